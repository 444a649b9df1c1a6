// File > Restore replaces the open file: an editor with unsaved changes asks
// about them when the command is chosen, before the Restore window comes,
// and its Cancel calls the restore off.
#include "tests/tools/ProgramWindowsFixture.h"
#include "tests/ui/datafilemgr/BackupRestoreTestSupport.h"

#include "datafile/dbfile/VxDBFileBase.h"
#include "editors/EditContactForm.h"
#include "editors/KwDBComboBox.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "platform/core/Format.h"
#include "ui/datafilemgr/RestoreForm.h"
#include "ui/datafilemgr/VxDBFileMgr.h"

#include <QtCore/QPointer>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace RestoreAndOpenEditorsTest {

class RestoreAndOpenEditorsTest : public ProgramWindowsTest
{
protected:
    // The main window closes the file when it goes; each test opens it again.
    void SetUp() override
    {
        if (!TVxDBFileBase::Sole()->Active())
            TVxDBFileBase::Sole()->Open(FileName(), QString());
        ProgramWindowsTest::SetUp();
    }
    static TEditContactForm *ContactEditor(int AKey)
    {
        auto *editor = static_cast<TEditContactForm *>(TEditInfoBaseForm::ExecuteForEdit(
            nullptr, static_cast<const TInfoObjectClass &>(TContact::ClassType()), AKey, NullID));
        Settle();
        return editor;
    }
    static QVariant StoredJobTitle(int AKey)
    {
        return Scalar(QStringLiteral("SELECT C_JobTitle FROM T_Contact WHERE C_ID = %1").arg(AKey));
    }
    static int Contacts() { return Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Contact")).toInt(); }
};

// What the person answers to the editor's question, and what he does in the
// Restore window that may follow.
struct TCase
{
    const char *Name;
    int Answer;          // to "Do you want to save changes to ...?"
    bool RestoreWindow;  // whether the Restore window comes
    bool Restore;        // whether he restores in it (else he cancels it)
    bool JobTitleStored; // whether the typed Job Title is in the file afterwards
    bool EditorOpen;     // whether the editor is still open with the text
};

class RestoreAsksEditorsTest : public RestoreAndOpenEditorsTest, public ::testing::WithParamInterface<TCase>
{
};

TEST_P(RestoreAsksEditorsTest, TheEditorsQuestionComesBeforeTheRestoreWindow)
{
    const TCase &c = GetParam();
    const int key = NewContact(QStringLiteral("Eve Stone"));
    TMainForm *main = ShownMainForm();
    const QString dataFile = TVxDBFileBase::Sole()->FilePathName();
    // A backup of the file as it is now: Eve without a job title, and no
    // contact made after it.
    const QString backup = FProgram.filePath(QStringLiteral("Before.vktwbak"));
    ASSERT_TRUE(main->DBFileMgr()->Backup(backup));
    const int later = NewContact(QStringLiteral("Made Later"));
    Settle();

    QPointer<TEditContactForm> editor = ContactEditor(key);
    ASSERT_NE(editor, nullptr);
    editor->edtWorkPosition->setEditText(QStringLiteral("Buyer"));
    editor->edtWorkPosition->UpdateRecord();
    ASSERT_TRUE(editor->Contact()->GetModified());

    QStringList steps;
    {
        TBackupDialogs dialogs;
        dialogs.MessageAnswer = [&](const QString &AText) {
            if (AText == TVxRSStore::Sole()->RestoreWarning()) {
                steps << QStringLiteral("restore warning");
                return int(QMessageBox::Yes);
            }
            steps << AText;
            return AText.startsWith(QStringLiteral("Do you want to save changes")) ? c.Answer : int(QMessageBox::Ok);
        };
        dialogs.OnDialog = [&](QDialog *ADialog) {
            auto *restore = qobject_cast<TRestoreForm *>(ADialog);
            if (!restore)
                return int(QDialog::Rejected);
            steps << QStringLiteral("Restore window");
            if (!c.Restore)
                return int(QDialog::Rejected);
            restore->findChild<QRadioButton *>(QStringLiteral("rbFromOtherFile"))->setChecked(true);
            restore->findChild<QLineEdit *>(QStringLiteral("edtRestoreFromFile"))->setText(backup);
            restore->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
            return restore->result();
        };
        TBarAction *action = main->alMain->ActionByName(QStringLiteral("actFileRestore"));
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
        Settle();
    }

    QStringList expected{QStringLiteral("Do you want to save changes to 'Eve Stone'?")};
    if (c.RestoreWindow)
        expected << QStringLiteral("Restore window");
    if (c.Restore)
        expected << QStringLiteral("restore warning")
                 << Format(TVxRSStore::Sole()->RestoreSuccessPromptFmt(), {backup});
    EXPECT_EQ(steps.join(u'|').toStdString(), expected.join(u'|').toStdString());

    ASSERT_TRUE(TVxDBFileBase::Sole()->Active());
    EXPECT_EQ(TVxDBFileBase::Sole()->FilePathName(), dataFile);
    EXPECT_EQ(StoredJobTitle(key).toString(), c.JobTitleStored ? QStringLiteral("Buyer") : QString());
    // Restored, the file is the backup: the contact made after it is gone.
    EXPECT_EQ(Contacts(), c.Restore ? 1 : 2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Contact WHERE C_ID = %1").arg(later)).toInt(),
              c.Restore ? 0 : 1);
    if (c.EditorOpen) {
        ASSERT_TRUE(editor && editor->isVisible()) << "the editor is still open";
        EXPECT_EQ(editor->edtWorkPosition->currentText(), QStringLiteral("Buyer"));
    } else {
        EXPECT_TRUE(!editor || !editor->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, RestoreAsksEditorsTest,
    ::testing::Values(
        // Cancel: no Restore window, the typed text stays in its editor.
        TCase{"CancelCallsTheRestoreOff", QMessageBox::Cancel, false, false, false, true},
        // Save: stored first; the Restore window then cancelled leaves the
        // file and the editor as they are.
        TCase{"SaveThenTheRestoreWindowCancelled", QMessageBox::Yes, true, false, true, true},
        // Don't Save: the restore replaces the file, the editor is closed.
        TCase{"DontSaveThenRestored", QMessageBox::No, true, true, false, false}),
    [](const ::testing::TestParamInfo<TCase> &AInfo) { return std::string(AInfo.param.Name); });

} // namespace RestoreAndOpenEditorsTest
