/*
 * Tests the folder rename and folder delete dialogs against the test database. TFolderDialogScript
 * installs itself as the dialog presenter for as long as it lives and records the text of every
 * message shown. It answers message boxes and message forms from a queue, then from a default
 * button. Every other dialog runs its real modal loop, and the test's Steps act on it from a
 * zero-delay timer; a dialog still visible after that is rejected. The FolderDialogs fixture keeps
 * only the default note folder before each test, builds folders and notes through domain objects
 * and reads results back with SQL. It can also install a trigger that makes the database refuse
 * folder changes of one note, and TearDown removes that trigger again.
 */
#include "editors/EditFolderForm.h"
#include "editors/QueryDeleteFolderForm.h"
#include "records/types/Folder.h"
#include "tests/editors/EditorsTestSupport.h"
#include "tests/support/TestText.h"
#include "ui/folders/FolderUtils.h"

#include <QtCore/QPointer>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

#include <deque>

namespace FolderDialogsTest {

// Message forms are answered from Answers, then with AnswerButton (their
// texts kept); the folder dialogs run their real modal loop while the test's
// steps act on them.
class TFolderDialogScript : public IkwDialogPresenter
{
public:
    // Installing in the constructor and clearing in the destructor ties the presenter to this
    // object's scope; copying is deleted so a copy's destructor cannot uninstall a script that is
    // still in use.
    TFolderDialogScript() { TkwDialogPresenter::Install(this); }
    ~TFolderDialogScript() override { TkwDialogPresenter::Install(nullptr); }
    TFolderDialogScript(const TFolderDialogScript &) = delete;
    TFolderDialogScript &operator=(const TFolderDialogScript &) = delete;

    // There are three paths: a QMessageBox is answered without being shown, a form with a child
    // label named "Message" gets its named button clicked, and any other dialog is counted in
    // Dialogs and driven by Steps.
    int Exec(QDialog *ADialog) override
    {
        if (auto *box = qobject_cast<QMessageBox *>(ADialog)) {
            Messages.append(box->text());
            const QString answer = NextAnswer();
            // The answer text picks the standard button; any other text, such as "OK", gives
            // QMessageBox::Ok.
            return answer == QLatin1String("Yes")      ? QMessageBox::Yes
                   : answer == QLatin1String("No")     ? QMessageBox::No
                   : answer == QLatin1String("Cancel") ? QMessageBox::Cancel
                                                       : QMessageBox::Ok;
        }
        if (auto *label = ADialog->findChild<QLabel *>(QStringLiteral("Message"))) {
            Messages.append(label->text());
            const QString answer = NextAnswer();
            // The click is queued with a zero timer so that it runs after exec() below has started
            // the modal loop; a name with no matching button rejects the form instead, so exec()
            // still returns. With ADialog as the context, the timer is dropped if the dialog is
            // destroyed first.
            QTimer::singleShot(0, ADialog, [ADialog, answer] {
                if (auto *button = ADialog->findChild<QPushButton *>(answer))
                    button->click();
                else
                    ADialog->reject();
            });
            return ADialog->exec();
        }
        ++Dialogs;
        // Steps runs inside the modal loop, so the dialog is shown and its buttons act as they
        // would for a user. A dialog that Steps leaves open, or that no Steps touched, is rejected
        // so exec() returns.
        QTimer::singleShot(0, ADialog, [this, ADialog] {
            if (Steps)
                Steps(ADialog);
            if (ADialog->isVisible())
                ADialog->reject();
        });
        return ADialog->exec();
    }

    // Queued answers are used first, in order; once the queue is empty, every later message gets
    // AnswerButton.
    QString NextAnswer()
    {
        if (Answers.empty())
            return AnswerButton;
        const QString answer = Answers.front();
        Answers.pop_front();
        return answer;
    }

    // These are the test's actions on each non-message dialog, run between its showing and its
    // closing.
    std::function<void(QDialog *)> Steps;
    std::deque<QString> Answers;
    // The default answer serves both as a QMessageBox answer and as the object name of the button
    // clicked on a message form.
    QString AnswerButton = QStringLiteral("Yes");
    // This holds the text of every message shown, in order, whichever path answered it.
    QStringList Messages;
    // This counts only dialogs driven by Steps, not messages.
    int Dialogs = 0;
};

class FolderDialogs : public EditorsFileTest
{
protected:
    void SetUp() override
    {
        EditorsFileTest::SetUp();
        // Only the note type's default folder is left, so the folder trees start the same in each
        // test.
        Exec(QStringLiteral("DELETE FROM T_Folder WHERE C_InfoTypeID = %1 AND C_ID <> %2")
                 .arg(NoteTypeID())
                 .arg(DefaultFolder()));
    }

    // This is the move target expected when a top-level folder is deleted, as the case table in
    // the target test checks.
    static int DefaultFolder() { return TInfoTypeMgr::Sole()->GetDefaultFolderID(NoteTypeID()); }
    // AParentID defaults to NullID for a top-level folder; the returned value is the saved
    // folder's key.
    static int NewFolder(const QString &AName, int AParentID = NullID)
    {
        auto folder = TDomainObject::New<TFolder>();
        folder->SetInfoTypeID(NoteTypeID());
        folder->SetName(AName);
        folder->SetParentID(AParentID);
        folder->Save();
        return folder->GetKey();
    }
    static bool FolderExists(int AFolderID)
    {
        // This is true only when exactly one row has that key, so a deleted folder gives false.
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Folder WHERE C_ID = %1").arg(AFolderID)).toInt() == 1;
    }
    static QString FolderName(int AFolderID)
    {
        return Scalar(QStringLiteral("SELECT C_Name FROM T_Folder WHERE C_ID = %1").arg(AFolderID)).toString();
    }
    // The folders a note is filed in, by key, sorted.
    static QList<int> FoldersOf(int ANoteID)
    {
        auto note = TDomainObject::New<TNote>(ANoteID);
        QList<int> ids = note->Folders().IDs();
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    static bool InRecycleBin(int ANoteID)
    {
        // COALESCE treats a NULL deleted flag as 0, so a note that was never flagged counts as not
        // binned.
        return Scalar(QStringLiteral("SELECT COALESCE(C_DeletedFlag, 0) FROM T_Note WHERE C_ID = %1").arg(ANoteID))
                   .toInt()
               != 0;
    }
    // The database refuses every change of the folders of one record.
    static void RefuseChangesOf(int ANoteID)
    {
        // Any earlier trigger and exception are dropped first, so creating them again does not
        // fail on names that already exist.
        AcceptChanges();
        Exec(QStringLiteral("CREATE EXCEPTION E_TEST_REFUSED 'The record is locked by another user.'"));
        // The trigger tests OLD on a delete and NEW on an insert or update, because a delete has
        // no new row and an insert has no old one. Any change of that note's T_InfoFolder rows
        // raises the exception.
        Exec(QStringLiteral("CREATE TRIGGER TR_TEST_REFUSE FOR T_InfoFolder BEFORE INSERT OR UPDATE OR DELETE AS "
                            "BEGIN IF ((DELETING AND OLD.C_InfoID = %1) OR (NOT DELETING AND NEW.C_InfoID = %1)) "
                            "THEN EXCEPTION E_TEST_REFUSED; END")
                 .arg(ANoteID));
    }
    static void AcceptChanges()
    {
        // Each object is dropped only if the system tables list it, so this runs harmlessly when
        // nothing was created. The trigger goes first because it uses the exception.
        if (Scalar(S("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'TR_TEST_REFUSE'")).toInt() > 0)
            Exec(S("DROP TRIGGER TR_TEST_REFUSE"));
        if (Scalar(S("SELECT COUNT(*) FROM RDB$EXCEPTIONS WHERE RDB$EXCEPTION_NAME = 'E_TEST_REFUSED'")).toInt() > 0)
            Exec(S("DROP EXCEPTION E_TEST_REFUSED"));
    }
    void TearDown() override
    {
        // The refusing trigger is removed even when a test stopped before removing it itself.
        AcceptChanges();
        EditorsFileTest::TearDown();
    }
    // The list is taken by value and returned sorted, for comparing with FoldersOf.
    static QList<int> Sorted(QList<int> AIDs)
    {
        std::sort(AIDs.begin(), AIDs.end());
        return AIDs;
    }
};

TEST_F(FolderDialogs, RenameSavesTheNameTrimmedAndKeepsTheDialogOpenOnAFailedCheck)
{
    const int folder = NewFolder(S("Clients"));
    TFolderDialogScript script;
    QString shownOldName;
    bool stayedOpen = false;
    // "OK" is the button clicked on the message that refuses the blank name.
    script.AnswerButton = QStringLiteral("OK");
    script.Steps = [&](QDialog *ADialog) {
        auto *form = qobject_cast<TEditFolderForm *>(ADialog);
        // A failed ASSERT returns only from the lambda; the script then rejects the dialog, so the
        // test still ends.
        ASSERT_NE(form, nullptr);
        shownOldName = form->stOldName->text();
        form->edtNewName->setText(S("   "));
        form->btnOK->click();
        // This is read right after the click within the same modal loop, so it shows whether the
        // refused name closed the form.
        stayedOpen = form->isVisible();
        form->edtNewName->setText(S("  Key clients  "));
        form->btnOK->click();
    };
    EXPECT_TRUE(TEditFolderForm::Execute(folder));
    EXPECT_EQ(shownOldName, S("Clients"));
    EXPECT_TRUE(stayedOpen);
    // Only the blank name produced a message; the padded name "  Key clients  " is saved as "Key
    // clients" without a question.
    EXPECT_EQ(script.Messages.size(), 1);
    EXPECT_EQ(FolderName(folder), S("Key clients"));
}

TEST_F(FolderDialogs, RenameCancelledKeepsTheName)
{
    const int folder = NewFolder(S("Clients"));
    TFolderDialogScript script;
    script.Steps = [](QDialog *ADialog) {
        auto *form = qobject_cast<TEditFolderForm *>(ADialog);
        form->edtNewName->setText(S("Other"));
        form->btnCancel->click();
    };
    EXPECT_FALSE(TEditFolderForm::Execute(folder));
    EXPECT_EQ(FolderName(folder), S("Clients"));
}

// No Steps are set: an empty folder gets only the plain question, and Dialogs staying 0 shows that
// the delete form never opened. "No" keeps the folder and "Yes" deletes it.
TEST_F(FolderDialogs, AnEmptyFolderIsDeletedAfterThePlainQuestionOnly)
{
    const int folder = NewFolder(S("Empty"));
    TFolderDialogScript script;
    script.AnswerButton = QStringLiteral("No");
    EXPECT_FALSE(TQueryDeleteFolderForm::Execute(NoteTypeID(), folder));
    EXPECT_TRUE(FolderExists(folder));
    script.AnswerButton = QStringLiteral("Yes");
    EXPECT_TRUE(TQueryDeleteFolderForm::Execute(NoteTypeID(), folder));
    EXPECT_FALSE(FolderExists(folder));
    EXPECT_EQ(script.Dialogs, 0);
    ASSERT_EQ(script.Messages.size(), 2);
    EXPECT_EQ(script.Messages[0], S("Are you sure you want to delete 'Empty'?"));
}

TEST_F(FolderDialogs, TheTargetIsTheParentOrTheDefaultFolderAndNeverTheDeletedBranch)
{
    const int top = NewFolder(S("Projects"));
    const int sub = NewFolder(S("Alpha"), top);
    const int subSub = NewFolder(S("Alpha notes"), sub);
    // A note filed in top and sub makes the folders non-empty, so the full delete form opens
    // instead of the plain question.
    NewNote(S("plan"), {top, sub});
    struct TCase
    {
        int Folder;
        int Target;
        QList<int> Hidden;
    };
    // Deleting top targets the default folder and hides the whole branch; deleting sub targets its
    // parent top and hides sub and subSub.
    for (const TCase &c : {TCase{top, DefaultFolder(), {top, sub, subSub}}, TCase{sub, top, {sub, subSub}}}) {
        // A fresh script per case starts Dialogs and Messages at zero, and its destructor
        // uninstalls it before the next case installs another.
        TFolderDialogScript script;
        int target = 0;
        QList<int> shown;
        QString prompt;
        script.Steps = [&](QDialog *ADialog) {
            auto *form = qobject_cast<TQueryDeleteFolderForm *>(ADialog);
            ASSERT_NE(form, nullptr);
            target = form->TargetFolderID();
            prompt = form->lblPrompt->text();
            // This collects which of these folders have a node in the form's tree; the deleted
            // folder and its descendants must be absent and the default folder present.
            for (int id : {top, sub, subSub, DefaultFolder()})
                if (TFolderUtils::FindNode(form->tvFolderList, id))
                    shown.append(id);
            EXPECT_TRUE(form->rbMoveRecordsToOtherFolder->isChecked());
            EXPECT_FALSE(form->pbProgress->isVisible());
            form->btnCancel->click();
        };
        EXPECT_FALSE(TQueryDeleteFolderForm::Execute(NoteTypeID(), c.Folder));
        EXPECT_EQ(script.Dialogs, 1);
        EXPECT_EQ(target, c.Target) << c.Folder;
        for (int id : c.Hidden)
            EXPECT_FALSE(shown.contains(id)) << id;
        EXPECT_TRUE(shown.contains(DefaultFolder()));
        EXPECT_TRUE(prompt.contains(S("records")));
        EXPECT_TRUE(FolderExists(c.Folder));
    }
}

// A note only in gone ends up only in target; a note already in target is not filed there twice; a
// note also in other keeps other and gains target. NoteCount staying 3 shows that the move deletes
// no note.
TEST_F(FolderDialogs, MovingRecordsFilesEachInTheTargetOnce)
{
    const int gone = NewFolder(S("Old"));
    const int target = NewFolder(S("New"));
    const int other = NewFolder(S("Other"));
    const int onlyHere = NewNote(S("only here"), {gone});
    const int alsoInTarget = NewNote(S("also in target"), {gone, target});
    const int alsoElsewhere = NewNote(S("also elsewhere"), {gone, other});
    TFolderDialogScript script;
    script.Steps = [&](QDialog *ADialog) {
        auto *form = qobject_cast<TQueryDeleteFolderForm *>(ADialog);
        // The target is chosen by making its tree node current; OK then moves the records and
        // deletes the folder.
        form->tvFolderList->setCurrentItem(TFolderUtils::FindNode(form->tvFolderList, target));
        form->btnOk->click();
    };
    EXPECT_TRUE(TQueryDeleteFolderForm::Execute(NoteTypeID(), gone));
    EXPECT_FALSE(FolderExists(gone));
    EXPECT_EQ(FoldersOf(onlyHere), QList<int>({target}));
    EXPECT_EQ(FoldersOf(alsoInTarget), QList<int>({target}));
    EXPECT_EQ(FoldersOf(alsoElsewhere), Sorted({target, other}));
    EXPECT_EQ(NoteCount(), 3);
}

TEST_F(FolderDialogs, DeletingRecordsKeepsThoseFiledInAnotherFolder)
{
    const int gone = NewFolder(S("Old"));
    const int other = NewFolder(S("Other"));
    const int onlyHere = NewNote(S("only here"), {gone});
    const int alsoElsewhere = NewNote(S("also elsewhere"), {gone, other});
    TFolderDialogScript script;
    script.Steps = [&](QDialog *ADialog) {
        auto *form = qobject_cast<TQueryDeleteFolderForm *>(ADialog);
        // Choosing to delete records disables the folder tree, since no target is needed.
        form->rbDeleteRecordsOfFolder->setChecked(true);
        EXPECT_FALSE(form->tvFolderList->isEnabled());
        form->btnOk->click();
    };
    EXPECT_TRUE(TQueryDeleteFolderForm::Execute(NoteTypeID(), gone));
    EXPECT_FALSE(FolderExists(gone));
    // Only the note filed nowhere else goes to the recycle bin; the other one just loses the
    // deleted folder.
    EXPECT_TRUE(InRecycleBin(onlyHere));
    EXPECT_FALSE(InRecycleBin(alsoElsewhere));
    EXPECT_EQ(FoldersOf(alsoElsewhere), QList<int>({other}));
}

// Notes open in their editors with unsaved changes, their folder deleted:
// moving the records asks no editor; deleting them lets the editor of each
// record that goes ask first (not that of a record only leaving the folder).
// Cancel leaves everything as it was with the dialog open; Save stores the
// changes before the note goes, Don't Save lets them go.
TEST_F(FolderDialogs, DeletingRecordsLetsTheEditorsOfThoseThatGoAskFirst)
{
    struct TCase
    {
        const char *Name;
        bool Delete;
        const char *EditorAnswer;
        QStringList Asked;
        // The note filed only in the folder afterwards, "<title> | binned or
        // kept", and whether the dialog stayed open after OK.
        QString OnlyHere;
        bool DialogStays;
    };
    // The first case moves records, and the other three delete them, answering the editor's save
    // question with Cancel, Yes (Save) and No (Don't Save).
    const TCase cases[] = {
        {"records moved", false, "", {}, QStringLiteral("only here | kept"), false},
        {"records deleted, Cancel",
         true,
         "Cancel",
         {QStringLiteral("Do you want to save changes to 'only here changed'?")},
         QStringLiteral("only here | kept"),
         true},
        {"records deleted, Save",
         true,
         "Yes",
         {QStringLiteral("Do you want to save changes to 'only here changed'?")},
         QStringLiteral("only here changed | binned"),
         false},
        {"records deleted, Don't Save",
         true,
         "No",
         {QStringLiteral("Do you want to save changes to 'only here changed'?")},
         QStringLiteral("only here | binned"),
         false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // The names carry the case name, so each iteration makes folders of its own.
        const int gone = NewFolder(S("Old, ") + QString::fromLatin1(c.Name));
        const int other = NewFolder(S("Other, ") + QString::fromLatin1(c.Name));
        const int onlyHere = NewNote(S("only here"), {gone});
        const int alsoElsewhere = NewNote(S("also elsewhere"), {gone, other});
        // QPointer becomes null if the editor is destroyed, so the later checks can tell a closed
        // editor from one that is still open.
        QPointer<TTestNoteEditForm> onlyHereEditor = OpenEdit(onlyHere);
        QPointer<TTestNoteEditForm> alsoElsewhereEditor = OpenEdit(alsoElsewhere);
        onlyHereEditor->TypeTitle(S("only here changed"));
        alsoElsewhereEditor->TypeTitle(S("also elsewhere changed"));

        TFolderDialogScript script;
        // Only the deleting cases queue an answer; it goes to the first message, which is the
        // "only here" editor's save question.
        if (*c.EditorAnswer)
            script.Answers = {QString::fromLatin1(c.EditorAnswer)};
        bool stays = false;
        script.Steps = [&](QDialog *ADialog) {
            auto *form = qobject_cast<TQueryDeleteFolderForm *>(ADialog);
            if (c.Delete)
                form->rbDeleteRecordsOfFolder->setChecked(true);
            else
                form->tvFolderList->setCurrentItem(TFolderUtils::FindNode(form->tvFolderList, other));
            form->btnOk->click();
            // This is checked straight after OK: a Cancel answer to the editor leaves the form
            // open, idle and with OK enabled, and the test then cancels it.
            stays = form->isVisible();
            if (stays) {
                EXPECT_FALSE(form->Working());
                EXPECT_TRUE(form->btnOk->isEnabled());
                form->btnCancel->click();
            }
        };
        // Execute returns true when the folder went, and false in the Cancel case, where the
        // dialog was closed by Cancel.
        EXPECT_EQ(TQueryDeleteFolderForm::Execute(NoteTypeID(), gone), !c.DialogStays);
        Settle();
        EXPECT_EQ(script.Messages.join(u'\n').toStdString(), c.Asked.join(u'\n').toStdString());
        EXPECT_EQ(stays, c.DialogStays);
        EXPECT_EQ(FolderExists(gone), c.DialogStays);
        // The stored title and the bin state are joined into one string per case; for example, the
        // Save case expects "only here changed | binned".
        EXPECT_EQ((StoredTitle(onlyHere) + (InRecycleBin(onlyHere) ? S(" | binned") : S(" | kept"))).toStdString(),
                  c.OnlyHere.toStdString());
        // The "only here" editor should be closed, or showing another record, exactly when its
        // note was deleted.
        const bool onlyHereGoes = c.Delete && !c.DialogStays;
        EXPECT_EQ(onlyHereEditor && onlyHereEditor->isVisible() && onlyHereEditor->InfoID() == onlyHere,
                  !onlyHereGoes);
        if (!onlyHereGoes) {
            EXPECT_TRUE(onlyHereEditor->IsModified());
        }
        // The note filed elsewhere as well stays, its editor untouched.
        EXPECT_FALSE(InRecycleBin(alsoElsewhere));
        EXPECT_EQ(StoredTitle(alsoElsewhere).toStdString(), "also elsewhere");
        ASSERT_TRUE(alsoElsewhereEditor);
        EXPECT_TRUE(alsoElsewhereEditor->isVisible());
        EXPECT_TRUE(alsoElsewhereEditor->IsModified());
        // All editors are closed so that none carries over into the next case.
        TEditInfoFormRegistry::Sole()->CloseAll();
        Settle();
    }
}

// The database refuses to change the second record (as when another user
// holds it): the work stops there, the first record stays moved, the
// folder stays, the user learns how far it got, and Cancel closes the dialog.
TEST_F(FolderDialogs, AFailureHalfWayKeepsTheFolderAndLetsTheUserClose)
{
    const int gone = NewFolder(S("Old"));
    const int target = NewFolder(S("New"));
    const int first = NewNote(S("first"), {gone});
    const int broken = NewNote(S("second"), {gone});
    const int third = NewNote(S("third"), {gone});
    RefuseChangesOf(broken);
    TFolderDialogScript script;
    // "OK" answers the message that reports how far the move got.
    script.AnswerButton = QStringLiteral("OK");
    bool okEnabled = true;
    bool cancelEnabled = false;
    bool choicesEnabled = true;
    // Initial values contrary to the expected ones, so that a Steps run that never reached these
    // reads fails the checks.
    int progress = -1;
    script.Steps = [&](QDialog *ADialog) {
        auto *form = qobject_cast<TQueryDeleteFolderForm *>(ADialog);
        form->tvFolderList->setCurrentItem(TFolderUtils::FindNode(form->tvFolderList, target));
        form->btnOk->click();
        // These are read after the failed OK: OK and the choices are disabled, Cancel is enabled,
        // and the progress bar stands at the one record done.
        okEnabled = form->btnOk->isEnabled();
        cancelEnabled = form->btnCancel->isEnabled();
        choicesEnabled = form->rbMoveRecordsToOtherFolder->isEnabled() || form->tvFolderList->isEnabled();
        progress = form->pbProgress->value();
        EXPECT_FALSE(form->Working());
        form->btnCancel->click();
    };
    EXPECT_FALSE(TQueryDeleteFolderForm::Execute(NoteTypeID(), gone));
    EXPECT_FALSE(okEnabled);
    EXPECT_TRUE(cancelEnabled);
    EXPECT_FALSE(choicesEnabled);
    EXPECT_EQ(progress, 1);
    EXPECT_TRUE(FolderExists(gone));
    // The first note stays moved and the third, never reached, is still in gone.
    EXPECT_EQ(FoldersOf(first), QList<int>({target}));
    EXPECT_EQ(FoldersOf(third), QList<int>({gone}));
    AcceptChanges();
    ASSERT_EQ(script.Messages.size(), 1);
    EXPECT_TRUE(script.Messages[0].contains(S("1 of 3 records were moved"))) << script.Messages[0].toStdString();
}

// A record another user deleted while the dialog was open is not brought
// back by the move.
TEST_F(FolderDialogs, ARecordDeletedMeanwhileIsNotBroughtBack)
{
    // A note is deleted straight from T_Note after the form opened; the move must not recreate it,
    // while the kept note moves as usual and Execute still succeeds.
    const int gone = NewFolder(S("Old"));
    const int target = NewFolder(S("New"));
    const int kept = NewNote(S("kept"), {gone});
    const int vanished = NewNote(S("vanished"), {gone});
    TFolderDialogScript script;
    script.Steps = [&](QDialog *ADialog) {
        auto *form = qobject_cast<TQueryDeleteFolderForm *>(ADialog);
        Exec(QStringLiteral("DELETE FROM T_Note WHERE C_ID = %1").arg(vanished));
        form->tvFolderList->setCurrentItem(TFolderUtils::FindNode(form->tvFolderList, target));
        form->btnOk->click();
    };
    EXPECT_TRUE(TQueryDeleteFolderForm::Execute(NoteTypeID(), gone));
    EXPECT_EQ(FoldersOf(kept), QList<int>({target}));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Note WHERE C_ID = %1").arg(vanished)).toInt(), 0);
}

} // namespace FolderDialogsTest
