#include "datafile/encryption/ToBeOpenedVxDBFile.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"
#include "tests/ui/datafilemgr/BackupRestoreTestSupport.h"
#include "ui/login/ChangePasswordForm.h"
#include "ui/datafilemgr/VxDBFileMgr.h"

#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

// Names of this file stay apart from those of the program's other files
// (they are compiled together in batches).
namespace VxDBFileMgrSaveTests {

namespace {

class VxDBFileMgrSaveTest : public BackupRestoreTest
{
protected:
    void SetUp() override
    {
        BackupRestoreTest::SetUp();
        TRecentFilesList none;
        TOptions::Sole()->SaveRecentFiles(none);
        FMgr = std::make_unique<TVxDBFileMgr>(nullptr);
    }
    void TearDown() override
    {
        FMgr.reset();
        BackupRestoreTest::TearDown();
    }

    TVxDBFileBase *Sole() { return TVxDBFileBase::Sole(); }

    // The file with a password, open, holding a marker.
    QString OpenBook(const QString &APassword)
    {
        const QString file = NewDataFile(QStringLiteral("Book.vktw"), APassword);
        Sole()->Open(file, APassword);
        SetMarker(Sole()->Conn(), QStringLiteral("book"));
        return file;
    }

    static QByteArray Bytes(const QString &AFile)
    {
        QFile file(AFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::unique_ptr<TVxDBFileMgr> FMgr;
};

// Answers the change-password dialog with the old and the new password.
int AnswerPasswordDialog(QDialog *ADialog, const QString &AOld, const QString &ANew)
{
    if (!qobject_cast<TChangePasswordForm *>(ADialog))
        return QDialog::Rejected;
    return ExecAndAnswer(ADialog, [AOld, ANew](QDialog *AForm) {
        if (auto *old = AForm->findChild<QLineEdit *>(QStringLiteral("edtOldPassword")); old && old->isEnabled())
            old->setText(AOld);
        AForm->findChild<QLineEdit *>(QStringLiteral("edtNewPassword"))->setText(ANew);
        AForm->findChild<QLineEdit *>(QStringLiteral("edtConfireNewPassword"))->setText(ANew);
        AForm->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        return -1;
    });
}

} // namespace

// Save As goes on with the copy (the same data and password); the file that
// was open is left encrypted at rest. The open file's own name is refused.
TEST_F(VxDBFileMgrSaveTest, SaveAsGoesOnWithTheCopy)
{
    const QString book = OpenBook(QStringLiteral("pw"));
    const QString copy = FHome + QStringLiteral("Copy.vktw");
    TBackupDialogs dialogs;

    dialogs.Files << book;
    EXPECT_FALSE(FMgr->SaveAs());
    EXPECT_EQ(Sole()->FilePathName(), book);

    dialogs.Files << copy;
    ASSERT_TRUE(FMgr->SaveAs());
    EXPECT_EQ(Sole()->FilePathName(), copy);
    EXPECT_EQ(Sole()->Password(), QStringLiteral("pw"));
    EXPECT_EQ(MarkerOf(Sole()->Conn()), QStringLiteral("book"));
    EXPECT_EQ(TToBeOpenedVxDBFile(book).Version(), TToBeOpenedVxDBFile::vfFirebirdEncrypted);
    EXPECT_EQ(TOptions::Sole()->GetRecentFile(1), copy);
    // Closing the file backed it up, as every close does.
    EXPECT_TRUE(QFileInfo::exists(FAutoBackupPath + QStringLiteral("Book.vktw")));
    EXPECT_TRUE(dialogs.Messages.isEmpty());

    // A copy that cannot be made: the user is told and goes on with his file.
    const QString unreachable = FHome + QStringLiteral("missing/Other.vktw");
    dialogs.Files << unreachable;
    EXPECT_FALSE(FMgr->SaveAs());
    ASSERT_EQ(dialogs.Messages.size(), 1);
    EXPECT_TRUE(dialogs.Messages.first().startsWith(
        QStringLiteral("Cannot copy file '%1' to '%2'.").arg(copy, unreachable)));
    EXPECT_EQ(Sole()->FilePathName(), copy);
    EXPECT_EQ(MarkerOf(Sole()->Conn()), QStringLiteral("book"));
}

// The mobile program's copy is offered as such, the open file goes on and
// the copy stays out of the recent files.
TEST_F(VxDBFileMgrSaveTest, SaveAsMobileFileKeepsTheOpenFile)
{
    const QString book = OpenBook(QStringLiteral("pw"));
    const QString mobile = FHome + QStringLiteral("Phone.qlnw");
    TBackupDialogs dialogs;
    dialogs.Files << mobile;

    ASSERT_TRUE(FMgr->SaveAsQuelmarinPIMFile());
    ASSERT_EQ(dialogs.FileDialogFilters.size(), 1);
    EXPECT_EQ(dialogs.FileDialogFilters.first(), QStringList{QStringLiteral("Morkepane Files (*.qlnw)")});
    EXPECT_EQ(Sole()->FilePathName(), book);
    EXPECT_EQ(MarkerOf(Sole()->Conn()), QStringLiteral("book"));
    // The copy is the file as it lies at rest: encrypted.
    EXPECT_EQ(TToBeOpenedVxDBFile(mobile).Version(), TToBeOpenedVxDBFile::vfFirebirdEncrypted);
    EXPECT_TRUE(TOptions::Sole()->GetRecentFile(1).isEmpty());
    EXPECT_TRUE(dialogs.Messages.isEmpty());
}

// Compacting closes the file without an automatic backup, reports success
// and opens the file again with its data.
TEST_F(VxDBFileMgrSaveTest, CompactReopensTheFile)
{
    const QString book = OpenBook(QStringLiteral("pw"));
    TBackupDialogs dialogs;
    FMgr->Compact();
    EXPECT_EQ(dialogs.Messages, QStringList{Format(TVxRSStore::Sole()->CompactSuccessPromptFmt(), {book})});
    ASSERT_TRUE(Sole()->Active());
    EXPECT_EQ(Sole()->FilePathName(), book);
    EXPECT_EQ(MarkerOf(Sole()->Conn()), QStringLiteral("book"));
    EXPECT_FALSE(QFileInfo::exists(FAutoBackupPath + QStringLiteral("Book.vktw")));
}

// The new password opens the file from then on; confirming the same
// password changes nothing.
TEST_F(VxDBFileMgrSaveTest, ChangePasswordSetsTheNewOne)
{
    const QString book = OpenBook(QStringLiteral("pw"));
    TBackupDialogs dialogs;
    dialogs.OnDialog = [](QDialog *ADialog) { return AnswerPasswordDialog(ADialog, "pw", "pw"); };
    FMgr->ChangePassword();
    EXPECT_EQ(Sole()->Password(), QStringLiteral("pw"));

    dialogs.OnDialog = [](QDialog *ADialog) { return AnswerPasswordDialog(ADialog, "pw", "new pw"); };
    FMgr->ChangePassword();
    EXPECT_EQ(Sole()->Password(), QStringLiteral("new pw"));
    Sole()->Close();

    dialogs.Passwords << QStringLiteral("pw") << QStringLiteral("new pw");
    ASSERT_TRUE(FMgr->Open(book));
    EXPECT_EQ(dialogs.RefusedPasswords, 1);
    EXPECT_EQ(MarkerOf(Sole()->Conn()), QStringLiteral("book"));
    EXPECT_TRUE(dialogs.Messages.isEmpty());
}

} // namespace VxDBFileMgrSaveTests
