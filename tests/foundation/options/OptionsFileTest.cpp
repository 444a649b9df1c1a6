/*
 * Tests TOptionsFile, which opens an INI options file in one of two modes. Written through, each
 * write reaches the disk at once and each read sees the disk. In memory, changes wait for Save or
 * for the object's end. Ini() is the store both modes use. Save writes only when a change is
 * pending. The object's end does not raise even where Save did.
 */
#include "foundation/options/OptionsFile.h"

#include "platform/ini/CustomIniFile.h"
#include "platform/ini/IniFileException.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray ReadFile(const QString &AFileName)
{
    QFile file(AFileName);
    // "<missing>" tells an absent file apart from an empty one in the comparisons.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void WriteFile(const QString &AFileName, const QByteArray &AText)
{
    QFile file(AFileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(AText);
}

class OptionsFileTest : public ::testing::Test
{
protected:
    // A file inside the fixture's temporary folder, so each test starts with no options file.
    QString File() const { return FDir.filePath(QStringLiteral("quelmarin-addressbook.ini")); }
    QTemporaryDir FDir;
};

} // namespace

TEST_F(OptionsFileTest, WriteThroughReachesTheFileAtOnce)
{
    TOptionsFile options(File(), false);
    EXPECT_FALSE(options.InMemory());
    options.Ini().WriteBool(QStringLiteral("General"), QStringLiteral("AutoBackup"), false);
    // The write reaches the file before any save, in plain LF form.
    EXPECT_EQ(ReadFile(File()), QByteArray("[General]\nAutoBackup=0\n"));
    WriteFile(File(), "[General]\nAutoBackup=1\n");
    // The read sees the edit made on disk, so nothing is cached in this mode.
    EXPECT_TRUE(options.Ini().ReadBool(QStringLiteral("General"), QStringLiteral("AutoBackup"), false));
}

TEST_F(OptionsFileTest, InMemoryARunThatChangesNothingLeavesTheFileUntouched)
{
    WriteFile(File(), "; kept\r\n[General]\r\nAutoBackup=1\r\n");
    const QDateTime written = QFileInfo(File()).lastModified();
    {
        TOptionsFile options(File(), true);
        EXPECT_TRUE(options.InMemory());
        EXPECT_TRUE(options.Ini().ReadBool(QStringLiteral("General"), QStringLiteral("AutoBackup"), false));
        // Writing the value the file already holds is no change, so Save leaves the file
        // untouched: its comment, its CRLF line ends and its modification time stay as they were.
        options.Ini().WriteBool(QStringLiteral("General"), QStringLiteral("AutoBackup"), true);
        options.Save();
    }
    EXPECT_EQ(ReadFile(File()), QByteArray("; kept\r\n[General]\r\nAutoBackup=1\r\n"));
    EXPECT_EQ(QFileInfo(File()).lastModified(), written);
}

TEST_F(OptionsFileTest, InMemoryAChangeIsWrittenOnceAtSave)
{
    WriteFile(File(), "[General]\nAutoBackup=1\n");
    TOptionsFile options(File(), true);
    options.Ini().WriteBool(QStringLiteral("General"), QStringLiteral("AutoBackup"), false);
    // Before Save the disk still shows the old value.
    EXPECT_EQ(ReadFile(File()), QByteArray("[General]\nAutoBackup=1\n"));
    options.Save();
    EXPECT_EQ(ReadFile(File()), QByteArray("[General]\nAutoBackup=0\n"));

    QFile::remove(File());
    // After a save nothing is pending, so a second Save does not bring back the removed file.
    options.Save();
    EXPECT_FALSE(QFile::exists(File()));
}

TEST_F(OptionsFileTest, InMemoryTheStoreSavesWhenItGoes)
{
    {
        TOptionsFile options(File(), true);
        options.Ini().WriteInteger(QStringLiteral("View"), QStringLiteral("NavBarWidth"), 200);
    }
    EXPECT_EQ(ReadFile(File()), QByteArray("[View]\nNavBarWidth=200\n"));
}

TEST_F(OptionsFileTest, ASaveThatCannotWriteRaisesAndTheEndDoesNot)
{
    // The folder does not exist, so the write at Save cannot succeed.
    const QString file = FDir.filePath(QStringLiteral("missing folder/options.ini"));
    auto options = std::make_unique<TOptionsFile>(file, true);
    options->Ini().WriteBool(QStringLiteral("General"), QStringLiteral("AutoBackup"), false);
    EXPECT_THROW(options->Save(), EIniFileException);
    // The failed Save already raised, and ending the object must not raise a second time.
    EXPECT_NO_THROW(options.reset());
}

TEST_F(OptionsFileTest, AFileOnAFixedDiskIsWrittenThrough)
{
    // The one-argument constructor picks the mode itself; a file in the temporary folder is
    // written through.
    EXPECT_FALSE(TOptionsFile(File()).InMemory());
}
