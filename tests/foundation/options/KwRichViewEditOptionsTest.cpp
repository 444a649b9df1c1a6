/*
 * Tests TkwRichViewEditOptions, the singleton that holds the rich-text editor's default paragraph,
 * background and margin values over an INI store given with SetIniFile. TMemoryIniFile keeps keys
 * in a map under "section/ident", so a test can inspect what was written and change values behind
 * the options' back. The fixture attaches that store in SetUp and detaches it in TearDown, so the
 * shared singleton never points at a freed store between tests. The tests cover defaults with no
 * section, reads that go to the store each time, clamping, and the background picture kept as a
 * bare file name found in the options folder.
 */
#include "foundation/options/KwRichViewEditOptions.h"

#include "foundation/app/AppInfo.h"
#include "foundation/options/KwIniFile.h"
#include "foundation/i18n/KwMultiLang.h"
#include "tests/foundation/AppFoldersTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMap>

#include <gtest/gtest.h>

namespace KwRichViewEditOptionsTestRows {

// The keys of one INI file in memory.
class TMemoryIniFile : public IkwIniFile
{
public:
    QString ReadString(const QString &ASection, const QString &AIdent, const QString &ADefault) override
    {
        // A missing key gives back the caller's default, which is how the first test sees every
        // fallback value.
        return Keys.value(ASection + QLatin1Char('/') + AIdent, ADefault);
    }
    void WriteString(const QString &ASection, const QString &AIdent, const QString &AValue) override
    {
        // insert replaces an existing key, so a later write wins and a test can overwrite a value
        // directly.
        Keys.insert(ASection + QLatin1Char('/') + AIdent, AValue);
    }
    QMap<QString, QString> Keys;
};

class KwRichViewEditOptionsTest : public AppFoldersTest
{
protected:
    void SetUp() override
    {
        AppFoldersTest::SetUp();
        // Attached after the base set-up and detached before the base tear-down, so the singleton
        // only ever uses the store while the fixture owns it.
        Options()->SetIniFile(&Ini);
    }
    void TearDown() override
    {
        Options()->SetIniFile(nullptr);
        AppFoldersTest::TearDown();
    }
    // Every test goes through the same process-wide instance, which is why the store must be reset
    // around each test.
    static TkwRichViewEditOptions *Options() { return TkwRichViewEditOptions::Sole(); }
    TMemoryIniFile Ini;
};

TEST_F(KwRichViewEditOptionsTest, DefaultsWhenTheSectionIsMissing)
{
    // With no RichViewEdit section, line spacing reads 100, the background colour reads NoneColor
    // and the margins read -1; the other values read 0.
    EXPECT_EQ(Options()->GetDefaultParaAlignment(), 0);
    EXPECT_EQ(Options()->GetDefaultParaFirstIndent(), 0);
    EXPECT_EQ(Options()->GetDefaultParaLineSpacing(), 100);
    EXPECT_EQ(Options()->GetDefaultParaLineSpacingType(), 0);
    EXPECT_EQ(Options()->GetDefaultBackgroundColor(), TkwRichViewEditOptions::NoneColor);
    EXPECT_EQ(Options()->GetDefaultBackgroundStyle(), 0);
    EXPECT_TRUE(Options()->GetDefaultBackgroundBitmap().isEmpty());
    EXPECT_EQ(Options()->GetDefaultLeftMargin(), -1);
    EXPECT_EQ(Options()->GetDefaultBottomMargin(), -1);

    // With a Chinese language file, lines are spaced at 130 %.
    TkwMultiLang::Sole()->Localize(QStringLiteral("chinese_simpl.lng"));
    ASSERT_TRUE(TkwMultiLang::Sole()->CurrIsChineseLanguage());
    EXPECT_EQ(Options()->GetDefaultParaLineSpacing(), 130);
    // A stored 100 wins over the 130 a Chinese language gives, so the language only sets the
    // default.
    Options()->SetDefaultParaLineSpacing(100);
    EXPECT_EQ(Options()->GetDefaultParaLineSpacing(), 100);
}

TEST_F(KwRichViewEditOptionsTest, EveryValueIsWrittenAndReadThrough)
{
    Options()->SetDefaultParaAlignment(3);
    Options()->SetDefaultParaFirstIndent(-12);
    Options()->SetDefaultParaLineSpacingType(200);   // beyond the stored range
    Options()->SetDefaultLeftMargin(0);
    Options()->SetDefaultBackgroundColor(0x00FF8040);
    EXPECT_EQ(Ini.Keys.value(QStringLiteral("RichViewEdit/DefaultParaAlignment")), QStringLiteral("3"));
    EXPECT_EQ(Ini.Keys.value(QStringLiteral("RichViewEdit/DefaultParaFirstIndent")), QStringLiteral("-12"));
    // The 200 written above reads back as 127, the top of the range that is kept.
    EXPECT_EQ(Options()->GetDefaultParaLineSpacingType(), 127);
    // A zero margin is a margin, not "keep the editor's".
    EXPECT_EQ(Options()->GetDefaultLeftMargin(), 0);
    // The colour value reads back exactly as written.
    EXPECT_EQ(Options()->GetDefaultBackgroundColor(), 0x00FF8040);

    // Nothing is cached: a value changed in the file reads at once.
    Ini.Keys.insert(QStringLiteral("RichViewEdit/DefaultParaAlignment"), QStringLiteral("2"));
    EXPECT_EQ(Options()->GetDefaultParaAlignment(), 2);
    // Without a file nothing is written and the defaults read.
    Options()->SetIniFile(nullptr);
    Options()->SetDefaultParaAlignment(1);
    EXPECT_EQ(Options()->GetDefaultParaAlignment(), 0);
}

TEST_F(KwRichViewEditOptionsTest, BackgroundPictureIsABareNameInTheOptionsFolder)
{
    // Only the file name is stored; the folder of the given path is dropped.
    Options()->SetDefaultBackgroundBitmap(QStringLiteral("/somewhere/else/DefaultBackground.bmp"));
    EXPECT_EQ(Ini.Keys.value(QStringLiteral("RichViewEdit/DefaultBackgroundBitmap")),
              QStringLiteral("DefaultBackground.bmp"));
    // Missing in the options folder: no picture.
    EXPECT_TRUE(Options()->GetDefaultBackgroundBitmap().isEmpty());

    // Once the picture exists in the options folder, the getter returns its full path there.
    const QString folder = TkwRichViewEditOptions::OptionsFolder();
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile file(folder + QStringLiteral("/DefaultBackground.bmp"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("BM");
    file.close();
    EXPECT_EQ(Options()->GetDefaultBackgroundBitmap(), folder + QStringLiteral("/DefaultBackground.bmp"));
    // A full path written by hand (even a Windows one) reads by its bare name.
    Ini.Keys.insert(QStringLiteral("RichViewEdit/DefaultBackgroundBitmap"),
                    QStringLiteral("C:\\Pictures\\DefaultBackground.bmp"));
    // The backslash path reads by its last name part even where '\' is not the separator.
    EXPECT_EQ(Options()->GetDefaultBackgroundBitmap(), folder + QStringLiteral("/DefaultBackground.bmp"));

    // An empty name empties the key, and the getter then returns no picture.
    Options()->SetDefaultBackgroundBitmap(QString());
    EXPECT_TRUE(Ini.Keys.value(QStringLiteral("RichViewEdit/DefaultBackgroundBitmap")).isEmpty());
    EXPECT_TRUE(Options()->GetDefaultBackgroundBitmap().isEmpty());
}

} // namespace KwRichViewEditOptionsTestRows
