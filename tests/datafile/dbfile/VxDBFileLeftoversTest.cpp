#include "datafile/services/AppParamInfo.h"
#include "datafile/dbfile/VxDBFileLeftovers.h"
#include "foundation/files/FileUtils.h"
#include "foundation/options/Options.h"
#include "foundation/options/RecentFilesList.h"
#include "tests/support/EndedProcess.h"
#include "tests/support/TestEnvironment.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

// Names of this file stay apart from those of the program's other files
// (they are compiled together in batches).
namespace VxDBFileLeftoversTests {

namespace {

QString Folder(const QString &AName)
{
    return TTestEnvironment::HomeDir() + QStringLiteral("/leftovers/") + AName;
}

QString MadeFolder(const QString &AName)
{
    const QString folder = Folder(AName);
    EXPECT_TRUE(QDir().mkpath(folder));
    return folder;
}

void Touch(const QString &AFile)
{
    QFile file(AFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << AFile.toStdString();
    file.write("data");
}

// The recent files, the backup folders, the command line and a temporary
// folder of one test (other test programs use the common one); the options
// as they were afterwards.
class VxDBFileLeftoversTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FBackupPath = TOptions::Sole()->GetBackupPath(false);
        FAutoBackupPath = TOptions::Sole()->GetAutoBackupPath(false);
        FHadTemp = qEnvironmentVariableIsSet("TMPDIR");
        FOldTemp = qgetenv("TMPDIR");
        ASSERT_TRUE(FTemp.isValid());
        qputenv("TMPDIR", QFile::encodeName(FTemp.path()));
    }
    void TearDown() override
    {
        if (FHadTemp)
            qputenv("TMPDIR", FOldTemp);
        else
            qunsetenv("TMPDIR");
        TRecentFilesList none;
        TOptions::Sole()->SaveRecentFiles(none);
        TOptions::Sole()->SetBackupPath(FBackupPath);
        TOptions::Sole()->SetAutoBackupPath(FAutoBackupPath);
        TAppParamInfo::SetParameters({});
    }
    void SetRecentFiles(const QStringList &AFiles)
    {
        TRecentFilesList list;
        for (auto it = AFiles.crbegin(); it != AFiles.crend(); ++it)
            list.Add(*it);
        TOptions::Sole()->SaveRecentFiles(list);
    }

    QString FBackupPath;
    QString FAutoBackupPath;
    bool FHadTemp = false;
    QByteArray FOldTemp;
    QTemporaryDir FTemp;
};

} // namespace

// The folders of the local recent files and of the file on the command line,
// the backup folders and the documents folder; a server's file and a folder
// that does not exist are not searched, and nothing is created.
TEST_F(VxDBFileLeftoversTest, SearchesTheFoldersWhereCopiesOfDataFilesAreMade)
{
    const QString recent = MadeFolder(QStringLiteral("recent"));
    const QString server = MadeFolder(QStringLiteral("server"));
    const QString backup = MadeFolder(QStringLiteral("backup"));
    const QString commandLine = MadeFolder(QStringLiteral("command line"));
    SetRecentFiles({recent + QStringLiteral("/Book.vktw"), QStringLiteral("localhost/3051:") + server
                    + QStringLiteral("/Shared.vktw"), Folder(QStringLiteral("gone")) + QStringLiteral("/Old.vktw")});
    TOptions::Sole()->SetBackupPath(backup);
    TOptions::Sole()->SetAutoBackupPath(Folder(QStringLiteral("auto backup")));
    Touch(commandLine + QStringLiteral("/Other.vktw"));
    TAppParamInfo::SetParameters({commandLine + QStringLiteral("/Other.vktw")});

    const QStringList folders = TVxDBFileLeftovers::DataFileFolders();
    EXPECT_EQ(folders, (QStringList{recent, backup, commandLine,
                                    QDir::cleanPath(TFileUtils::GetMyDocumentsPath(false))}));
    EXPECT_FALSE(QFileInfo::exists(Folder(QStringLiteral("auto backup"))));
    EXPECT_FALSE(QFileInfo::exists(Folder(QStringLiteral("gone"))));
}

// A start removes the copies a killed instance left beside a recent file, in
// the automatic-backup folder and in the temporary folder; those of this
// running process stay.
TEST_F(VxDBFileLeftoversTest, AStartRemovesTheCopiesOfAnEndedInstance)
{
    const QString recent = MadeFolder(QStringLiteral("start/recent"));
    const QString autoBackup = MadeFolder(QStringLiteral("start/auto backup"));
    SetRecentFiles({recent + QStringLiteral("/Book.vktw")});
    TOptions::Sole()->SetAutoBackupPath(autoBackup);
    const qint64 ended = EndedProcessId();
    const QString own = TFileUtils::GetTempFileName();  // this process makes names
    const QString kept = recent + QStringLiteral("/.Book.vktw.new-%1-0123456789ab").arg(::getpid());
    const QStringList gone{recent + QStringLiteral("/.Book.vktw.new-%1-0123456789ab").arg(ended),
                           autoBackup + QStringLiteral("/.Book.vktw.new-%1-0123456789ab").arg(ended),
                           TFileUtils::GetTempPath() + QStringLiteral("KWT%1-abcdef.tmp").arg(ended)};
    for (const QString &file : gone)
        Touch(file);
    Touch(recent + QStringLiteral("/Book.vktw"));
    Touch(kept);

    EXPECT_EQ(TVxDBFileLeftovers::RemoveAtStartUp(), gone.size());
    for (const QString &file : gone)
        EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
    EXPECT_TRUE(QFileInfo::exists(recent + QStringLiteral("/Book.vktw")));
    EXPECT_TRUE(QFileInfo::exists(kept));
    EXPECT_TRUE(QFileInfo::exists(own));
    QFile::remove(own);
}

// A save of the options file killed before its rename (where the file
// system has no unnamed files) left its temporary copy beside the file: the
// next start removes it, and only it.
TEST_F(VxDBFileLeftoversTest, AStartRemovesTheCopyAKilledSaveOfTheOptionsFileLeft)
{
    const QString options = TOptions::Sole()->FileName();
    TOptions::Sole()->SetBackupPath(MadeFolder(QStringLiteral("options")));
    ASSERT_TRUE(QFileInfo(options).isFile());
    const QString leftover = options + QStringLiteral(".Kq3ZbX");
    const QString other = options + QStringLiteral(".bak");
    Touch(leftover);
    Touch(other);

    EXPECT_EQ(TVxDBFileLeftovers::RemoveAtStartUp(), 1);
    EXPECT_FALSE(QFileInfo::exists(leftover));
    EXPECT_TRUE(QFileInfo::exists(other));
    EXPECT_TRUE(QFileInfo::exists(options));
    QFile::remove(other);
}

} // namespace VxDBFileLeftoversTests
