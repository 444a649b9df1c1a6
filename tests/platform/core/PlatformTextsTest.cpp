// The platform's texts that a person reads: English without a translation,
// and the registered lookup's text once the language above gives one, in
// the messages of the real file paths.
#include "platform/core/Exception.h"
#include "platform/core/FileStream.h"
#include "platform/core/PlatformTexts.h"
#include "platform/core/SafeSave.h"
#include "platform/core/Stream.h"

#include <QtCore/QDir>
#include <QtCore/QHash>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace PlatformTextsTest {

class PlatformTextsTest : public ::testing::Test
{
protected:
    void TearDown() override { TPlatformTexts::SetLookup({}); }

    // A language that translates the texts of AKeys, as the translation
    // engine's lookup gives them; every key asked for is noted.
    void UseLanguage(const QHash<QString, QString> &ATexts)
    {
        TPlatformTexts::SetLookup([this, ATexts](const QString &AKey, const QString &AEnglishText) {
            FAsked << AKey;
            return ATexts.value(AKey, AEnglishText);
        });
    }

    static QString OpenErrorOf(const QString &AFileName)
    {
        try {
            TFileStream stream(AFileName, fmOpenRead | fmShareDenyNone);
        } catch (const EFOpenError &e) {
            return e.Message();
        }
        return QStringLiteral("<opened>");
    }

    QStringList FAsked;
};

TEST_F(PlatformTextsTest, WithoutALanguageTheEnglishTextsShow)
{
    EXPECT_EQ(TPlatformTexts::SpellCheckCaption(), QStringLiteral("Spelling"));
    EXPECT_EQ(TPlatformTexts::CannotOpenFileFmt(), QStringLiteral("Cannot open file \"%0:s\". %1:s"));
    EXPECT_EQ(TPlatformTexts::TetheringServerNotOpened(), QStringLiteral("Error Opening Network Server"));

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString missing = QDir(folder.path()).filePath(QStringLiteral("missing.dat"));
    EXPECT_TRUE(OpenErrorOf(missing).startsWith(QStringLiteral("Cannot open file \"%1\". ").arg(missing)))
        << OpenErrorOf(missing).toStdString();
}

// The messages of a file that cannot be opened or written, and of a stream
// read beyond its end, come in the language in use, with the file's name
// and the system's reason in their places.
TEST_F(PlatformTextsTest, TheMessagesOfTheFilePathsComeInTheLanguageInUse)
{
    UseLanguage({{QStringLiteral("CannotOpenFileFmt"), QStringLiteral("无法打开文件“%0:s”。%1:s")},
                 {QStringLiteral("CannotCreateFileFmt"), QStringLiteral("无法创建文件“%0:s”。%1:s")},
                 {QStringLiteral("StreamReadError"), QStringLiteral("流读取错误")}});
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString missing = QDir(folder.path()).filePath(QStringLiteral("missing.dat"));
    const QString message = OpenErrorOf(missing);
    EXPECT_TRUE(message.startsWith(QStringLiteral("无法打开文件“%1”。").arg(missing))) << message.toStdString();
    EXPECT_GT(message.size(), QStringLiteral("无法打开文件“%1”。").arg(missing).size()) << "the reason is left out";

    const QString inNoFolder = QDir(folder.path()).filePath(QStringLiteral("none/new.dat"));
    QString error;
    EXPECT_FALSE(TSafeSave::TryWriteFile(inNoFolder, QByteArrayLiteral("x"), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("无法创建文件“%1”。").arg(inNoFolder))) << error.toStdString();

    const QString present = QDir(folder.path()).filePath(QStringLiteral("short.dat"));
    ASSERT_TRUE(TSafeSave::TryWriteFile(present, QByteArrayLiteral("ab"), &error)) << error.toStdString();
    TFileStream stream(present, fmOpenRead | fmShareDenyNone);
    char buffer[8];
    try {
        stream.ReadBuffer(buffer, sizeof buffer);
        ADD_FAILURE() << "a read beyond the end succeeded";
    } catch (const EReadError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("流读取错误"));
    }
    EXPECT_TRUE(FAsked.contains(QStringLiteral("StreamReadError")));

    // Without the language the English texts come back.
    TPlatformTexts::SetLookup({});
    EXPECT_TRUE(OpenErrorOf(missing).startsWith(QStringLiteral("Cannot open file \"%1\". ").arg(missing)));
}

} // namespace PlatformTextsTest
