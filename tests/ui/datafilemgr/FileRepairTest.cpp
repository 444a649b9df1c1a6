// The repair of a damaged data file: which automatic backups belong to it,
// the copies set aside, and the wizard's restore from a backup.
#include "datafile/dbfile/Vx2AccessDBFile.h"
#include "datafile/dbfile/VxFirebirdDBFile.h"
#include "foundation/app/AppInfo.h"
#include "foundation/files/FileUtils.h"
#include "platform/ado/AdoWorkingCopy.h"
#include "platform/core/Format.h"
#include "tests/support/jet/JetFileWriter.h"
#include "tests/ui/datafilemgr/BackupRestoreTestSupport.h"
#include "ui/datafilemgr/AutoBackupFileList.h"
#include "ui/datafilemgr/FileRepairForm.h"
#include "ui/KwCreateForm.h"
#include "ui/datafilemgr/VxDBFileChecker.h"
#include "ui/datafilemgr/VxDBFileRepair.h"

#include <QtCore/QDateTime>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QTreeWidget>

namespace FileRepairTest
{
// One row of the BelongsTo table: Name labels the generated test, Backup is the candidate path and
// Belongs is the expected answer for the damaged file /data/Book.vktw.
struct TBelongsCase
{
    const char *Name;
    const char *Backup;
    bool Belongs;
    // gtest prints a failing parameter through PrintTo, so a failure names the case instead of
    // dumping the struct's pointers.
    friend void PrintTo(const TBelongsCase &c, std::ostream *os) { *os << c.Name; }
};

class AutoBackupBelongsTo : public ::testing::TestWithParam<TBelongsCase>
{
};

// The damaged file sits in /data while every candidate sits in /b, so only the file name decides a
// match, never the folder.
TEST_P(AutoBackupBelongsTo, TheDamagedFile)
{
    EXPECT_EQ(TAutoBackupFileList::BelongsTo(QStringLiteral("/data/Book.vktw"), QString::fromLatin1(GetParam().Backup)),
              GetParam().Belongs);
}

// The cases pin the name rule. The base name and extension must match, letter case aside. Only a
// date may follow, with or without a dash, optionally followed by a dash and a time. So
// "Book-260114" and "Book-20260114-1230" belong, while "Book-26011" (five digits), "Book-old",
// "Bookshelf" and "Book-20260114-12x0" do not.
INSTANTIATE_TEST_SUITE_P(
    Names, AutoBackupBelongsTo,
    ::testing::Values(TBelongsCase{"SameName", "/b/Book.vktw", true}, TBelongsCase{"DatedCopy", "/b/Book-260114.vktw", true},
                      TBelongsCase{"DatedNoDash", "/b/Book260114.vktw", true},
                      TBelongsCase{"DateAndTime", "/b/Book-20260114-1230.vktw", true},
                      TBelongsCase{"OtherLetterCase", "/b/BOOK-260114.VKTW", true},
                      TBelongsCase{"OtherExtension", "/b/Book-260114.vktx", false},
                      TBelongsCase{"FiveDigits", "/b/Book-26011.vktw", false},
                      TBelongsCase{"WordsAfterName", "/b/Book-old.vktw", false},
                      TBelongsCase{"LongerName", "/b/Bookshelf.vktw", false},
                      TBelongsCase{"BadTime", "/b/Book-20260114-12x0.vktw", false},
                      TBelongsCase{"OtherFile", "/b/Diary-260114.vktw", false}),
    [](const ::testing::TestParamInfo<TBelongsCase> &info) { return std::string(info.param.Name); });

// ASSERT_TRUE leaves only this helper on failure, so the calling test goes on. The flush writes
// the bytes before the time is set, so closing the file later writes nothing that would move the
// modification time again.
void WriteFile(const QString &AName, const QByteArray &ABytes, const QDateTime &AWhen = QDateTime())
{
    QFile file(AName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ABytes);
    file.flush();
    if (AWhen.isValid())
        file.setFileTime(AWhen, QFileDevice::FileModificationTime);
}

// An unreadable or missing file yields empty bytes, so comparisons still run instead of failing
// inside the helper.
QByteArray ReadFile(const QString &AName)
{
    QFile file(AName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Book.vktw.invalid in folder two is expected to be dropped from the list, and Diary.vktw kept but
// placed after Book's backups.
TEST(AutoBackupFileList, OwnBackupsComeFirstThenNewestFirst)
{
    QTemporaryDir one;
    QTemporaryDir two;
    const QDateTime now = QDateTime::currentDateTime();
    WriteFile(one.filePath(QStringLiteral("Diary.vktw")), "d", now);
    WriteFile(one.filePath(QStringLiteral("Book-260101.vktw")), "b1", now.addDays(-10));
    WriteFile(two.filePath(QStringLiteral("Book-260105.vktw")), "b2", now.addDays(-5));
    WriteFile(two.filePath(QStringLiteral("Book.vktw.invalid")), "x", now);
    // Backups from both folders are merged: Book-260105 (5 days old) comes before Book-260101 (10
    // days old), then Diary.vktw, which does not belong, comes last.
    const QList<TAutoBackupFileList::TEntry> entries =
        TAutoBackupFileList::Collect(QStringLiteral("/data/Book.vktw"), {one.path(), two.path()});
    QStringList names;
    for (const auto &entry : entries)
        names << entry.FileName;
    EXPECT_EQ(names, (QStringList{"Book-260105.vktw", "Book-260101.vktw", "Diary.vktw"}));
}

// Both the plain ".invalid" name and the dated ".invalid" name are taken before the call, so the
// aside copy needs a third name.
TEST(VxDBFileRepair, AsideCopiesNeverReplaceEarlierOnes)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Book.vktw"));
    WriteFile(file, "damaged");
    WriteFile(file + QStringLiteral(".invalid"), "first");
    WriteFile(TFileUtils::AppendCurrentDateInfoToFileName(file) + QStringLiteral(".invalid"), "second");
    // After the call the two earlier copies keep their bytes, the folder holds three .invalid
    // files, and one Book copy is expected in the default invalid-files folder.
    ASSERT_TRUE(TVxDBFileRepair::BackupInvalidFile(file));
    EXPECT_EQ(ReadFile(file + QStringLiteral(".invalid")), QByteArray("first"));
    EXPECT_EQ(ReadFile(TFileUtils::AppendCurrentDateInfoToFileName(file) + QStringLiteral(".invalid")),
              QByteArray("second"));
    const QStringList invalid = QDir(dir.path()).entryList({QStringLiteral("*.invalid")}, QDir::Files);
    EXPECT_EQ(invalid.size(), 3);
    EXPECT_EQ(QDir(TAppInfo::DefaultAutoBackupInvalidFilesPath()).entryList({QStringLiteral("Book*")}, QDir::Files).size(), 1);
    // BackupInvalidFile copies; the damaged file stays in place unchanged.
    EXPECT_EQ(ReadFile(file), QByteArray("damaged"));
}

// Each test gets a fresh backup folder under the documents folder and a damaged file whose bytes
// are a fixed filler.
class FileRepairWizard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The Firebird class is made the sole class before any form or helper creates or checks a
        // data file.
        TVxDBFileBase::RegisterSoleClass(DBFileClassOf<TVx5FirebirdDBFile>());
        RegisterTestCalendars();
        FBackupDir = QDir(TFileUtils::GetMyDocumentsPath()).filePath(QStringLiteral("Quelmarin Tessaro AutoBackup"));
        // The folder is removed and recreated so backups left by an earlier run are never listed;
        // TearDown removes it again.
        QDir(FBackupDir).removeRecursively();
        QDir().mkpath(FBackupDir);
        FDamaged = TFirebirdTestSupport::NewFileName(QStringLiteral("Book")) + QStringLiteral(".vktw");
        WriteFile(FDamaged, QByteArray(4096, '\x5a'));
    }
    void TearDown() override { QDir(FBackupDir).removeRecursively(); }

    // completeBaseName drops only the last extension, so for a damaged "Book….vktw" and suffix
    // "-260101.vktw" the result is "Book…-260101.vktw" in the backup folder.
    QString BackupName(const char *ASuffix) const
    {
        return QDir(FBackupDir).filePath(QFileInfo(FDamaged).completeBaseName() + QLatin1String(ASuffix));
    }

    QString FBackupDir;
    QString FDamaged;
};

// A backup that does not check out is reported and no longer offered, but
// stays where it is as it is; a usable one is restored.
TEST_F(FileRepairWizard, AGarbageBackupIsSkippedAndAUsableOneRestored)
{
    const QDateTime now = QDateTime::currentDateTime();
    // The good backup is dated 3 days back and the garbage one 1 day back, so the garbage is the
    // newest backup and is tried first.
    const QString good = BackupName("-260101.vktw");
    QFile::copy(NewCurrentFormatFile(QStringLiteral("good"), QString()), good);
    QFile g(good);
    g.open(QIODevice::ReadWrite);
    g.setFileTime(now.addDays(-3), QFileDevice::FileModificationTime);
    g.close();
    const QString garbage = BackupName("-260105.vktw");
    WriteFile(garbage, "not a data file", now.addDays(-1));  // truncated / garbage, and newer

    TBackupDialogs dialogs;
    dialogs.MessageAnswer = [](const QString &) { return QMessageBox::Yes; };
    std::unique_ptr<TFileRepairForm> form(CreateForm<TFileRepairForm>(FDamaged, QString(), nullptr));
    form->ShowPage(TFileRepairForm::pgRestoreFromAutoBackupFile);
    SaveWindowPicture(form.get(), QStringLiteral("FileRepairForm"));
    // Only the newest backup is listed at first.
    ASSERT_EQ(form->ListedBackups(), QStringList{garbage});  // only the last one at first

    // The first restore tries the garbage backup: it is reported with the invalid-format message,
    // is neither changed nor set aside, and the list moves on to the good backup.
    form->RestoreNow();
    EXPECT_EQ(dialogs.Messages.last(),
              Format(TVxRSStore::Sole()->InvalidBackupFileFormatFmt(), {garbage, TAppInfo::ProductName()}));
    EXPECT_EQ(ReadFile(garbage), QByteArray("not a data file"));  // the user's backup is left alone
    EXPECT_FALSE(QFileInfo::exists(garbage + QStringLiteral(".invalid")));
    EXPECT_TRUE(QDir(TAppInfo::DefaultAutoBackupInvalidFilesPath())
                    .entryList({QFileInfo(garbage).completeBaseName() + QStringLiteral("*")}, QDir::Files)
                    .isEmpty());
    ASSERT_EQ(form->ListedBackups(), QStringList{good});
    // The damaged file still holds its filler after the failed try.
    EXPECT_EQ(ReadFile(FDamaged), QByteArray(4096, '\x5a'));  // a failed restore leaves the file alone

    // The second restore copies the good backup over the damaged file, and the filler bytes end up
    // in the ".invalid" copy beside it.
    const QByteArray goodBytes = ReadFile(good);
    form->RestoreNow();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(ReadFile(FDamaged), goodBytes);
    EXPECT_EQ(ReadFile(FDamaged + QStringLiteral(".invalid")), QByteArray(4096, '\x5a'));
    EXPECT_TRUE(QFileInfo::exists(good));  // the backup itself stays
}

// MajorVer selects the rows written into T_Common and whether a password check table exists;
// Generation selects the Jet header the file is written with.
struct TAccessBackupCase
{
    const char *Name;
    const char *Extension;
    int MajorVer;
    TJetHeader::TGeneration Generation;
    friend void PrintTo(const TAccessBackupCase &c, std::ostream *os) { *os << c.Name; }
};

// The wizard fixture supplies the backup folder and the registered sole class; the parameter adds
// the Access format.
class FileRepairAccessBackup : public FileRepairWizard, public ::testing::WithParamInterface<TAccessBackupCase>
{
};

// A damaged file of the Access generation is restored from its automatic
// backup, an Access file checked by the class of its own format (its header
// proving the password the user gives); the backup stays as it is.
TEST_P(FileRepairAccessBackup, AnAccessFileIsRestoredFromItsAccessBackup)
{
    const TAccessBackupCase &c = GetParam();
    const QString extension = QString::fromLatin1(c.Extension);
    const QString damaged = TFirebirdTestSupport::NewFileName(QStringLiteral("Old")) + extension;
    WriteFile(damaged, QByteArray(8192, '\x5a'));
    const QString backup =
        QDir(FBackupDir).filePath(QFileInfo(damaged).completeBaseName() + QStringLiteral("-260101") + extension);
    // The backup is built as tables in a working copy and then written out as a Jet file under the
    // backup name.
    TAdoWorkingCopy copy;
    copy.Execute(QStringLiteral("CREATE TABLE T_Common (C_ID INT, C_FileFlag VARCHAR(255), C_MajorVer INT, "
                                "C_MinorVer INT, C_RevisionVer INT, C_CreateOK YESNO, C_CloseOK YESNO)"));
    // C_RevisionVer is 8 for major version 2 and 0 otherwise; C_CreateOK and C_CloseOK hold -1.
    copy.Insert(QStringLiteral("T_Common"), {{"C_ID", 1}, {"C_FileFlag", TVxAccessDBFile::FileFlag()},
                                             {"C_MajorVer", c.MajorVer}, {"C_MinorVer", 0},
                                             {"C_RevisionVer", c.MajorVer == 2 ? 8 : 0}, {"C_CreateOK", -1},
                                             {"C_CloseOK", -1}});
    // Major version 1 files are written with this fixed real password; for version 2 a check value
    // of "pw" is stored in T_FileOptions and the real password is derived from "pw".
    QString real = QStringLiteral("vbqmpw");
    if (c.MajorVer == 2) {
        copy.Execute(QStringLiteral("CREATE TABLE T_FileOptions (C_ID INT, C_OtherOptions IMAGE)"));
        copy.Insert(QStringLiteral("T_FileOptions"),
                    {{"C_ID", 1}, {"C_OtherOptions", TVxFirebirdDBFile::BuildPasswordCheckValue(QStringLiteral("pw"))}});
        real = TVx2AccessDBFile().GetRealPassword(QStringLiteral("pw"));
    }
    TJetFileWriter::WriteWorkingCopy(backup, copy, c.Generation, real);
    const QByteArray backupBytes = ReadFile(backup);

    TBackupDialogs dialogs;
    dialogs.MessageAnswer = [](const QString &) { return QMessageBox::Yes; };
    // Passwords are answered in order: "wrong" first, then "pw". The test expects one login
    // prompt, one refused password and "pw" as the form's final password.
    dialogs.Passwords << QStringLiteral("wrong") << QStringLiteral("pw");
    std::unique_ptr<TFileRepairForm> form(CreateForm<TFileRepairForm>(damaged, QString(), nullptr));
    form->ShowPage(TFileRepairForm::pgRestoreFromAutoBackupFile);
    ASSERT_EQ(form->ListedBackups(), QStringList{backup});
    form->RestoreNow();
    EXPECT_EQ(form->result(), QDialog::Accepted) << dialogs.Messages.join(u'\n').toStdString();
    EXPECT_EQ(dialogs.LoginPrompts.size(), 1);
    EXPECT_EQ(dialogs.RefusedPasswords, 1);
    EXPECT_EQ(form->Password(), QStringLiteral("pw"));
    // The restore copies the backup over the damaged file, puts the old bytes aside as ".invalid",
    // and leaves the backup byte for byte as before.
    EXPECT_EQ(ReadFile(damaged), backupBytes);
    EXPECT_EQ(ReadFile(damaged + QStringLiteral(".invalid")), QByteArray(8192, '\x5a'));
    EXPECT_EQ(ReadFile(backup), backupBytes);
}

// Both Jet generations are covered for the first format; the second format is covered with Jet 4
// only.
INSTANTIATE_TEST_SUITE_P(Formats, FileRepairAccessBackup,
                         ::testing::Values(TAccessBackupCase{"FirstFormatJet3", ".vxf", 1, TJetHeader::jgJet3},
                                           TAccessBackupCase{"FirstFormatJet4", ".vxf", 1, TJetHeader::jgJet4},
                                           TAccessBackupCase{"SecondFormatJet4", ".vkt", 2, TJetHeader::jgJet4}),
                         [](const ::testing::TestParamInfo<TAccessBackupCase> &info) {
                             return std::string(info.param.Name);
                         });

// A freshly created file checks out; its first 8192 bytes alone fail the check.
TEST(VxDBFileChecker, TruncatedOrGarbageBackupsFail)
{
    TVxDBFileBase::RegisterSoleClass(DBFileClassOf<TVx5FirebirdDBFile>());
    RegisterTestCalendars();
    const QString good = NewCurrentFormatFile(QStringLiteral("checked"), QString());
    QString password;
    EXPECT_EQ(TVxDBFileChecker::Check(good, password), frrSuccess);
    const QString truncated = TFirebirdTestSupport::NewFileName(QStringLiteral("truncated")) + QStringLiteral(".vktw");
    WriteFile(truncated, ReadFile(good).left(8192));
    EXPECT_EQ(TVxDBFileChecker::Check(truncated, password), frrFailure);
    // Check only reads: the truncated file keeps its 8192 bytes.
    EXPECT_EQ(ReadFile(truncated).size(), 8192);  // the backup is never changed
}
} // namespace FileRepairTest
