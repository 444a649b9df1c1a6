/*
 * Tests skins on two levels. TkwSkinFile parses one .skn text into a style, palette, painter
 * colours, skin info and a style sheet, raising errors that name the file and line. TKwDxSkins
 * lists the skin files in the program's Skins folder and picks the active one from the user's
 * stored choice, else the Skins.ini default, else the first name. It applies that skin through
 * TkwSkinController and stores the choice. The fixture points the program path at a temporary
 * folder, so each test starts with no skins and no stored choice.
 */
#include "foundation/app/AppInfo.h"
#include "foundation/widgets/KwOfficeColors.h"
#include "platform/core/Exception.h"
#include "platform/ini/IniFile.h"
#include "ui/theme/KwDxSkins.h"
#include "ui/controls/KwPanel.h"
#include "ui/theme/KwSkinChangedEvent.h"
#include "ui/theme/KwSkinController.h"
#include "ui/theme/KwSkinFile.h"
#include "ui/theme/KwSkinInfo.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// The folder of the shipped skins, given by the QAB_SKINS_DIR string macro; the shipped-skin tests
// and CopyShippedSkin read from it.
const QString ShippedSkins = QStringLiteral(QAB_SKINS_DIR);

// A program folder of its own with the given skin files ("Name" -> text),
// and a clean user choice; the look and the program folder are put back
// afterwards.
class SkinsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A temporary folder that could not be made would send every skin file elsewhere, so the
        // test stops here.
        ASSERT_TRUE(FProgram.isValid());
        // SkinFile and SkinsPath calls later in the test resolve against this path, which is why
        // the Skins folder is created under it next.
        TAppInfo::OverrideExePath(FProgram.path() + QLatin1Char('/'));
        QDir(FProgram.path()).mkpath(QStringLiteral("Skins"));
        // A choice left by an earlier test would decide which skin becomes active, so it is
        // removed before each test and again in TearDown.
        QFile::remove(TKwDxSkins::UserSkinsIniFile());
    }
    void TearDown() override
    {
        TKwDxSkins::ShutDown();
        QFile::remove(TKwDxSkins::UserSkinsIniFile());
        // An empty path removes the override, so later tests see the real program folder again.
        TAppInfo::OverrideExePath(QString());
    }

    void AddSkin(const QString &AName, const QString &AText)
    {
        // SkinFile maps a bare name to its .skn path in the Skins folder; the text is written as
        // UTF-8 and replaces any file of that name.
        QFile file(TKwDxSkins::SkinFile(AName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(AText.toUtf8());
    }
    void CopyShippedSkin(const QString &AName)
    {
        // QFile::copy does not overwrite, so copying the same skin twice in one test fails this
        // assertion.
        ASSERT_TRUE(QFile::copy(ShippedSkins + QLatin1Char('/') + AName + QStringLiteral(".skn"),
                                TKwDxSkins::SkinFile(AName)));
    }
    void SetDefaultSkin(const QString &AName)
    {
        // The default is kept in the Skins.ini of the skins folder, under General/DefaultSkin,
        // while the user's choice lives in its own file under General/Skin.
        TIniFile ini(TKwDxSkins::SkinsPath() + QStringLiteral("Skins.ini"));
        ini.WriteString(QStringLiteral("General"), QStringLiteral("DefaultSkin"), AName);
    }
    void ChooseSkin(const QString &AName)
    {
        TIniFile ini(TKwDxSkins::UserSkinsIniFile());
        ini.WriteString(QStringLiteral("General"), QStringLiteral("Skin"), AName);
    }
    QString StoredChoice()
    {
        TIniFile ini(TKwDxSkins::UserSkinsIniFile());
        // An empty string means no choice is stored.
        return ini.ReadString(QStringLiteral("General"), QStringLiteral("Skin"), QString());
    }

    QTemporaryDir FProgram;
};

// A control that counts the skin notices it gets.
class TSkinListener : public QLabel
{
public:
    using QLabel::QLabel;
    // Counts TkwSkinChangedEvent deliveries only; other events pass uncounted.
    int Notices = 0;

protected:
    // The event is counted and then still handed on, so the label behaves as any QLabel would.
    bool event(QEvent *AEvent) override
    {
        if (AEvent->type() == TkwSkinChangedEvent::EventType)
            ++Notices;
        return QLabel::event(AEvent);
    }
};

} // namespace

TEST(SkinFileTest, ReadsPaletteColoursAndStyleSheet)
{
    const TkwSkinFile skin = TkwSkinFile::Parse(QStringLiteral("; a comment\n"
                                                               "[Skin]\nStyle=Fusion\n"
                                                               "[Palette]\nWindow=#102030\nDisabled.Text=#808080\n"
                                                               "Unknown=#000000\n"
                                                               "[Painter]\nCaptionColor=#FF0000\nSeparatorColorTo=navy\n"
                                                               "[SkinInfo]\nContentOddColor=#ABCDEF\n"
                                                               "[Other]\nAnything=goes\n"
                                                               "[StyleSheet]\nQLabel[x=\"1\"] { color: red; }\n"
                                                               "[NotASection]\n"),
                                                QStringLiteral("test.skn"));
    // The leading ';' line, the unknown palette key and the unknown [Other] section are all
    // accepted without error.
    EXPECT_EQ(skin.Style(), QStringLiteral("Fusion"));
    EXPECT_EQ(skin.Palette().color(QPalette::Active, QPalette::Window), QColor(0x10, 0x20, 0x30));
    // A key with a group prefix such as Disabled.Text sets that colour group only; the bare key
    // Window is checked in the Active group.
    EXPECT_EQ(skin.Palette().color(QPalette::Disabled, QPalette::Text), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(skin.Colors().CaptionColor, QColor(Qt::red));
    EXPECT_EQ(skin.Colors().CaptionColorTo, QColor(Qt::red).darker(130));  // follows the caption colour
    // Colour names are accepted as well as hex values.
    EXPECT_EQ(skin.Colors().SeparatorColorTo, QColor(QStringLiteral("navy")));
    EXPECT_EQ(skin.Colors().SectionColor, QColor(0x10, 0x20, 0x30));  // the palette's window colour
    EXPECT_EQ(skin.SkinInfo().ContentOddColor, QColor(0xAB, 0xCD, 0xEF));
    // The text has no nav-pane header, so this is false; the shipped skins checked below have one.
    EXPECT_FALSE(skin.HasNavPaneHeader());
    // The style sheet runs to the end of the file, brackets and all.
    EXPECT_EQ(skin.StyleSheet(), QStringLiteral("QLabel[x=\"1\"] { color: red; }\n[NotASection]"));
}

TEST(SkinFileTest, DamagedAndMissingFilesRaise)
{
    try {
        TkwSkinFile::Parse(QStringLiteral("[Palette]\nWindow=#102030\nText=#12\n"), QStringLiteral("Bad.skn"));
        FAIL() << "a damaged colour was accepted";
    } catch (const EReadError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Bad.skn"))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("line 3"))) << e.Message().toStdString();
    }
    // An unclosed section bracket and a line without '=' both raise EReadError, while a missing
    // file raises EFOpenError, so callers can tell unreadable from absent.
    EXPECT_THROW(TkwSkinFile::Parse(QStringLiteral("[Palette\n"), QStringLiteral("x")), EReadError);
    EXPECT_THROW(TkwSkinFile::Parse(QStringLiteral("[Palette]\njust words\n"), QStringLiteral("x")), EReadError);
    EXPECT_THROW(TkwSkinFile::Load(QStringLiteral("/nonexistent/None.skn")), EFOpenError);
}

TEST(SkinFileTest, TheShippedSkinsRead)
{
    // Both shipped skins must load and each must carry a nav-pane header and a style sheet.
    for (const char *name : {"Light", "Dark"}) {
        const QString file = ShippedSkins + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".skn");
        TkwSkinFile skin;
        ASSERT_NO_THROW(skin = TkwSkinFile::Load(file)) << name;
        EXPECT_TRUE(skin.HasNavPaneHeader()) << name;
        EXPECT_FALSE(skin.StyleSheet().isEmpty()) << name;
    }
    // The Skins.ini shipped beside them names Light as the default.
    TIniFile ini(ShippedSkins + QStringLiteral("/Skins.ini"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("General"), QStringLiteral("DefaultSkin"), QString()),
              QStringLiteral("Light"));
}

TEST_F(SkinsTest, NoSkinFilesAndNoChoiceGiveNoSkin)
{
    // With an empty Skins folder there are no names and no active name, and StartUp leaves the
    // controller with an empty skin name.
    EXPECT_TRUE(TKwDxSkins::GetSkinNames().isEmpty());
    EXPECT_EQ(TKwDxSkins::GetActiveSkinName(), QString());
    TKwDxSkins::StartUp();  // keeps the default look
    EXPECT_EQ(TkwSkinController::Sole()->SkinName(), QString());
}

TEST_F(SkinsTest, AChoiceWhoseFileWasDeletedFallsBackToTheDefaultThenToTheFirst)
{
    AddSkin(QStringLiteral("Zeta"), QStringLiteral("[Palette]\nWindow=#000000\n"));
    AddSkin(QStringLiteral("Alpha"), QStringLiteral("[Palette]\nWindow=#FFFFFF\n"));
    AddSkin(QStringLiteral("Mid"), QStringLiteral("[Palette]\nWindow=#777777\n"));
    // Names come back sorted, not in the order the files were written.
    EXPECT_EQ(TKwDxSkins::GetSkinNames(), (QStringList{"Alpha", "Mid", "Zeta"}));
    ChooseSkin(QStringLiteral("Zeta"));
    SetDefaultSkin(QStringLiteral("Mid"));
    // The chosen skin wins over the default while its file exists.
    EXPECT_EQ(TKwDxSkins::GetActiveSkinName(), QStringLiteral("Zeta"));
    QFile::remove(TKwDxSkins::SkinFile(QStringLiteral("Zeta")));
    // With Zeta's file gone the default Mid is used; once the default also names a missing file,
    // the first name in sorted order, Alpha, is used.
    EXPECT_EQ(TKwDxSkins::GetActiveSkinName(), QStringLiteral("Mid"));
    SetDefaultSkin(QStringLiteral("Gone"));
    EXPECT_EQ(TKwDxSkins::GetActiveSkinName(), QStringLiteral("Alpha"));
}

TEST_F(SkinsTest, ASkinSwitchReachesEveryControlAndIsStored)
{
    CopyShippedSkin(QStringLiteral("Light"));
    CopyShippedSkin(QStringLiteral("Dark"));
    // A captioned panel plus a label nested one widget deeper show that a skin change reaches
    // children of children.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *caption = new TKwPanel(&window);
    caption->SetOffice2003CaptionStyle(true);
    caption->SetCaption(QStringLiteral("Contacts"));
    auto *inner = new QWidget(&window);
    auto *listener = new TSkinListener(QStringLiteral("deep"), inner);
    new QVBoxLayout(inner);
    inner->layout()->addWidget(listener);
    layout->addWidget(caption);
    layout->addWidget(inner);
    window.show();

    TKwDxSkins::StartUp();  // no choice yet: the first skin found
    // With no choice and no default here, Dark is picked because it sorts before Light.
    EXPECT_EQ(TkwSkinController::Sole()->SkinName(), QStringLiteral("Dark"));
    const int afterStart = listener->Notices;
    // StartUp may send more than one notice, so at least one is required; each later switch must
    // add exactly one.
    EXPECT_GE(afterStart, 1);

    TKwDxSkins::SetActiveSkin(QStringLiteral("Light"));
    EXPECT_EQ(listener->Notices, afterStart + 1);
    // SetActiveSkin stores the choice at once, without waiting for ShutDown.
    EXPECT_EQ(StoredChoice(), QStringLiteral("Light"));
    EXPECT_EQ(TkwOfficeColors::GetCaptionColor(), QColor(0x59, 0x87, 0xD6));
    // The panel's gradient start takes the new caption colour at once, without a repaint or a
    // fresh panel.
    EXPECT_EQ(caption->GradientColorStart(), QColor(0x59, 0x87, 0xD6));  // recoloured at once
    EXPECT_EQ(caption->FontColor(), QColor(Qt::white));
    // The application palette switches too, as does the skin info read through GetSkinInfo.
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(0xE8, 0xEE, 0xF7));
    EXPECT_EQ(TKwDxSkins::GetSkinInfo()->ContentOddColor(), QColor(0xF2, 0xF6, 0xFC));

    TKwDxSkins::SetActiveSkin(QStringLiteral("Dark"));
    EXPECT_EQ(caption->GradientColorStart(), QColor(0x4A, 0x55, 0x66));
    EXPECT_EQ(TKwDxSkins::GetActiveSkinName(), QStringLiteral("Dark"));
}

TEST_F(SkinsTest, ASkinThatCannotBeReadChangesNothing)
{
    CopyShippedSkin(QStringLiteral("Light"));
    AddSkin(QStringLiteral("Broken"), QStringLiteral("[Painter]\nCaptionColor=not-a-colour\n"));
    TKwDxSkins::SetActiveSkin(QStringLiteral("Light"));
    // A skin that fails to parse raises EReadError and an absent one EFOpenError; in both cases
    // the stored choice and the controller stay at Light.
    EXPECT_THROW(TKwDxSkins::SetActiveSkin(QStringLiteral("Broken")), EReadError);
    EXPECT_THROW(TKwDxSkins::SetActiveSkin(QStringLiteral("Missing")), EFOpenError);
    EXPECT_EQ(StoredChoice(), QStringLiteral("Light"));
    EXPECT_EQ(TkwSkinController::Sole()->SkinName(), QStringLiteral("Light"));

    // At start-up a damaged choice falls back to the next skin that reads,
    // and with none the default look stays.
    ChooseSkin(QStringLiteral("Broken"));
    // ShutDown first, so StartUp below runs as at a fresh program start.
    TKwDxSkins::ShutDown();
    EXPECT_NO_THROW(TKwDxSkins::StartUp());
    EXPECT_EQ(TkwSkinController::Sole()->SkinName(), QStringLiteral("Light"));
    // With Light removed only the broken skin is left, so StartUp finds none that reads and the
    // skin name ends empty.
    QFile::remove(TKwDxSkins::SkinFile(QStringLiteral("Light")));
    ChooseSkin(QStringLiteral("Broken"));
    TKwDxSkins::ShutDown();
    EXPECT_NO_THROW(TKwDxSkins::StartUp());
    EXPECT_EQ(TkwSkinController::Sole()->SkinName(), QString());
}
