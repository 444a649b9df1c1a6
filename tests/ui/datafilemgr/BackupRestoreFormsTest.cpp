/*
 * Tests the backup and restore dialogs against a real open data file. Each test makes a fresh book
 * holding a marker row, builds the form through CreateForm with the fixture's manager, and drives
 * it through widgets found by object name and through Confirm and Browse. A TBackupDialogs object
 * lives for the rest of each test: it answers every message box and file dialog and records them,
 * so the checks can read what the person would have been asked. Restore checks read the marker
 * back to see which contents came back.
 */
#include "foundation/files/FileUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"
#include "tests/ui/datafilemgr/BackupRestoreTestSupport.h"
#include "ui/datafilemgr/BackupForm.h"
#include "ui/KwCreateForm.h"
#include "ui/datafilemgr/RestoreForm.h"
#include "ui/datafilemgr/VxDBFileMgr.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

// Names of this file stay apart from those of the program's other files
// (they are compiled together in batches).
namespace BackupRestoreFormsTests {

namespace {

// Looks a child up by object name. A missing child records a failure that names AName, but the
// null pointer is still returned, because EXPECT does not stop the test.
template <class T>
T *Find(QWidget *AForm, const char *AName)
{
    T *child = AForm->findChild<T *>(QString::fromLatin1(AName));
    EXPECT_NE(child, nullptr) << AName;
    return child;
}

class BackupRestoreFormsTest : public BackupRestoreTest
{
protected:
    // The backup form proposes its name from this file (Book.vktw gives Book.vktwbak). The marker
    // "in the book" is what a restore is later expected to bring back.
    void OpenBook()
    {
        FFile = NewDataFile(QStringLiteral("Book.vktw"), QString());
        TVxDBFileBase::Sole()->Open(FFile, QString());
        SetMarker(TVxDBFileBase::Sole()->Conn(), QStringLiteral("in the book"));
    }
    // A backup file in the backup folder last written at AModified.
    QString BackupNamed(const QString &AName, const QDateTime &AModified)
    {
        // The single byte only makes the file non-empty. The data is flushed before the time is
        // set, so no pending write lands after setFileTime and moves the time.
        const QString file = FBackupPath + AName;
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("x");
        out.flush();
        out.setFileTime(AModified, QFileDevice::FileModificationTime);
        return file;
    }

    QString FFile;
    // The manager has no parent, and every form of a test is given this one instance.
    TVxDBFileMgr FMgr{nullptr};
};

} // namespace

// With no file at the plain name, the form proposes it undated. Once a file exists there, a new
// form proposes the dated name and checks the date box.
TEST_F(BackupRestoreFormsTest, BackupProposesTheBackupFileAndDatesItWhenItExists)
{
    OpenBook();
    const QString plain = FBackupPath + QStringLiteral("Book.vktwbak");
    {
        std::unique_ptr<TBackupForm> form(CreateForm<TBackupForm>(&FMgr, nullptr));
        EXPECT_EQ(form->BackupToFile(), plain);
        EXPECT_FALSE(Find<QCheckBox>(form.get(), "cbAppendDate")->isChecked());
        EXPECT_TRUE(Find<QLabel>(form.get(), "lblPleaseWait")->isHidden());
        form->show();
        // Two rounds, so that events posted while the first round runs are handled before the
        // edit's selection is checked.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_FALSE(Find<QLineEdit>(form.get(), "edtBackupToFile")->hasSelectedText());
        SaveWindowPicture(form.get(), QStringLiteral("BackupForm"));
    }
    // An empty file is enough: only its existence switches the next form to the dated name.
    QFile(plain).open(QIODevice::WriteOnly);
    std::unique_ptr<TBackupForm> form(CreateForm<TBackupForm>(&FMgr, nullptr));
    auto *date = Find<QCheckBox>(form.get(), "cbAppendDate");
    auto *dateTime = Find<QCheckBox>(form.get(), "cbAppendDateTime");
    EXPECT_TRUE(date->isChecked());
    EXPECT_EQ(form->BackupToFile(), TFileUtils::AppendCurrentDateInfoToFileName(plain));
    // The cursor sits at the end of the proposed name, so the date suffix is visible.
    EXPECT_EQ(Find<QLineEdit>(form.get(), "edtBackupToFile")->cursorPosition(), form->BackupToFile().size());

    // The two boxes exclude each other; each replaces the suffix.
    dateTime->setChecked(true);
    EXPECT_FALSE(date->isChecked());
    // Date-and-time replaces the date-only suffix instead of adding to it: stripping the suffix
    // gives back the plain name, yet the name differs from the dated one.
    EXPECT_EQ(TFileUtils::ExcludeDateTimeInfo(form->BackupToFile()), plain);
    EXPECT_NE(form->BackupToFile(), TFileUtils::AppendCurrentDateInfoToFileName(plain));
    dateTime->setChecked(false);
    EXPECT_EQ(form->BackupToFile(), plain);
}

// OK on an existing file asks first; after a Yes the file is backed up, the
// outcome shown and the dialog closed.
TEST_F(BackupRestoreFormsTest, BackupOKAsksBeforeOverwritingThenReports)
{
    OpenBook();
    const QString target = FBackupPath + QStringLiteral("Book.vktwbak");
    QFile(target).open(QIODevice::WriteOnly);
    std::unique_ptr<TBackupForm> form(CreateForm<TBackupForm>(&FMgr, nullptr));
    Find<QLineEdit>(form.get(), "edtBackupToFile")->setText(target);

    TBackupDialogs dialogs;
    // With No, the existing empty file keeps its size of 0, and the dialog is not accepted.
    dialogs.MessageAnswer = [](const QString &) { return QMessageBox::No; };
    form->Confirm();
    // The overwrite prompt is the only message; with No, no backup is attempted.
    EXPECT_EQ(dialogs.Messages, QStringList{Format(TVxRSStore::Sole()->OverwriteFilePromptFmt(), {target})});
    EXPECT_EQ(QFileInfo(target).size(), 0);
    EXPECT_NE(form->result(), QDialog::Accepted);

    dialogs.Messages.clear();
    dialogs.MessageAnswer = [](const QString &) { return QMessageBox::Yes; };
    form->Confirm();
    EXPECT_EQ(dialogs.Messages.last(), Format(TVxRSStore::Sole()->BackupSuccessPromptFmt(), {target}));
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_GT(QFileInfo(target).size(), 0);
    // Backing up does not leave the book closed.
    EXPECT_TRUE(TVxDBFileBase::Sole()->Active());
}

// Browse: the chosen name goes to the edit and its folder becomes the
// backup folder; an empty name runs Browse, and a cancelled one does nothing.
TEST_F(BackupRestoreFormsTest, BackupBrowseAndAnEmptyName)
{
    OpenBook();
    std::unique_ptr<TBackupForm> form(CreateForm<TBackupForm>(&FMgr, nullptr));
    TBackupDialogs dialogs;
    // Confirm with an empty name opens the file dialog. Files is empty, so that dialog is
    // cancelled, and nothing else happens.
    Find<QLineEdit>(form.get(), "edtBackupToFile")->clear();
    form->Confirm();
    EXPECT_EQ(dialogs.FileDialogs, 1);
    EXPECT_TRUE(dialogs.Messages.isEmpty());
    EXPECT_NE(form->result(), QDialog::Accepted);

    const QString elsewhere = FHome + QStringLiteral("Elsewhere/");
    QDir().mkpath(elsewhere);
    // Queued for the next file dialog, which takes it as the person's choice.
    dialogs.Files << elsewhere + QStringLiteral("Mine.vktwbak");
    form->Browse();
    EXPECT_EQ(form->BackupToFile(), elsewhere + QStringLiteral("Mine.vktwbak"));
    // The chosen file's folder, with its trailing slash, is stored as the new backup path.
    EXPECT_EQ(TOptions::Sole()->GetBackupPath(), elsewhere);
    // The file dialog is opened with DontConfirmOverwrite. Asking about overwriting is left to OK,
    // as the previous test shows.
    EXPECT_FALSE(dialogs.FileDialogAsksOverwrite.last());
}

// The dialog only proposes the backup folder: Cancel leaves nothing on disk;
// OK makes the folder and backs up into it.
TEST_F(BackupRestoreFormsTest, TheBackupFolderIsMadeOnlyWhenABackupGoesIntoIt)
{
    OpenBook();
    const QString folder = FHome + QStringLiteral("Not Yet/");
    const QString target = folder + QStringLiteral("Book.vktwbak");
    TOptions::Sole()->SetBackupPath(folder);
    // A listing of the home, taken before the form, to show that Cancel leaves nothing behind.
    const QStringList before = QDir(FHome).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    {
        std::unique_ptr<TBackupForm> form(CreateForm<TBackupForm>(&FMgr, nullptr));
        EXPECT_EQ(form->BackupToFile(), target);
        form->show();
        QCoreApplication::processEvents();
        Find<QPushButton>(form.get(), "btnCancel")->click();
        EXPECT_EQ(form->result(), QDialog::Rejected);
    }
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(QDir(FHome).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);

    std::unique_ptr<TBackupForm> form(CreateForm<TBackupForm>(&FMgr, nullptr));
    TBackupDialogs dialogs;
    // No MessageAnswer is set, so each box gets Ok. The target does not exist, so there is no
    // overwrite prompt and the only message is the success.
    form->Confirm();
    EXPECT_EQ(dialogs.Messages, QStringList{Format(TVxRSStore::Sole()->BackupSuccessPromptFmt(), {target})});
    EXPECT_TRUE(QFileInfo(target).isFile());
    EXPECT_EQ(form->result(), QDialog::Accepted);
}

TEST_F(BackupRestoreFormsTest, RestoreListsTheBackupsNewestFirst)
{
    OpenBook();
    const QDateTime now = QDateTime::currentDateTime();
    // The ages are 3 days, 60 seconds, 1 day and none. The expected order comes from the time, not
    // from the name.
    BackupNamed(QStringLiteral("Older.vktwbak"), now.addDays(-3));
    const QString newest = BackupNamed(QStringLiteral("Newest.vktwbak"), now.addSecs(-60));
    // The upper-case extension is still listed. Other.txt is left out although it is the newest
    // file.
    BackupNamed(QStringLiteral("Middle.VKTWBAK"), now.addDays(-1));
    BackupNamed(QStringLiteral("Other.txt"), now);

    std::unique_ptr<TRestoreForm> form(CreateForm<TRestoreForm>(&FMgr, nullptr));
    auto *list = Find<QTreeWidget>(form.get(), "lvDefaultBackupFiles");
    QStringList names;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        names << list->topLevelItem(i)->text(0);
    EXPECT_EQ(names, (QStringList{"Newest.vktwbak", "Middle.VKTWBAK", "Older.vktwbak"}));
    // The second column holds each backup's time.
    EXPECT_FALSE(list->topLevelItem(0)->text(1).isEmpty());
    EXPECT_TRUE(Find<QRadioButton>(form.get(), "rbFromDefaultFolder")->isChecked());
    EXPECT_FALSE(Find<QPushButton>(form.get(), "btnBrowse")->isEnabled());
    // The newest backup is the one selected at first.
    EXPECT_EQ(form->BackupFile(), newest);
    EXPECT_EQ(Find<QLabel>(form.get(), "lblTip")->text(),
              Format(TVxRSStore::Sole()->RestoreTipFmt(), {FBackupPath}));
    form->show();
    QCoreApplication::processEvents();
    SaveWindowPicture(form.get(), QStringLiteral("RestoreForm"));
}

// Without backups in the folder the other file is the only choice; Browse
// fills it and shows its time; OK asks (No by default) before it restores.
TEST_F(BackupRestoreFormsTest, RestoreFromAnotherFile)
{
    OpenBook();
    const QString backup = FHome + QStringLiteral("Saved.vktwbak");
    // Saved outside the backup folder, so that folder holds no backups. The marker saved is "in
    // the book".
    ASSERT_TRUE(FMgr.Backup(backup));
    SetMarker(TVxDBFileBase::Sole()->Conn(), QStringLiteral("changed later"));

    std::unique_ptr<TRestoreForm> form(CreateForm<TRestoreForm>(&FMgr, nullptr));
    EXPECT_FALSE(Find<QRadioButton>(form.get(), "rbFromDefaultFolder")->isEnabled());
    EXPECT_TRUE(Find<QRadioButton>(form.get(), "rbFromOtherFile")->isChecked());
    EXPECT_TRUE(Find<QLabel>(form.get(), "lblBackupTime")->isHidden());

    TBackupDialogs dialogs;
    dialogs.Files << backup;
    dialogs.MessageAnswer = [](const QString &) { return QMessageBox::No; };
    // The other-file name is empty, so Confirm first runs the file dialog, which takes the queued
    // backup. It then shows the restore warning, and with No the book keeps "changed later".
    form->Confirm();
    EXPECT_EQ(form->BackupFile(), backup);
    EXPECT_FALSE(Find<QLabel>(form.get(), "lblBackupTime")->isHidden());
    EXPECT_EQ(dialogs.Messages, QStringList{TVxRSStore::Sole()->RestoreWarning()});
    EXPECT_EQ(MarkerOf(TVxDBFileBase::Sole()->Conn()), QStringLiteral("changed later"));

    dialogs.Messages.clear();
    dialogs.MessageAnswer = [](const QString &) { return QMessageBox::Yes; };
    // With Yes, the restore brings back the marker saved in the backup.
    form->Confirm();
    EXPECT_EQ(dialogs.Messages.last(), Format(TVxRSStore::Sole()->RestoreSuccessPromptFmt(), {backup}));
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(MarkerOf(TVxDBFileBase::Sole()->Conn()), QStringLiteral("in the book"));
    form->show();
    QCoreApplication::processEvents();
    SaveWindowPicture(form.get(), QStringLiteral("RestoreFormOtherFile"));
}

} // namespace BackupRestoreFormsTests
