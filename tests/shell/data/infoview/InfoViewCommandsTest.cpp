// The record-list page's record commands over a real data file: records
// dropped on folders, the edit commands' state in a folder and in the recycle
// bin, paste of another record type, restore from the recycle bin, privacy
// that does not change, and comments exported to a folder.
#include "tests/ui/data/RecordsFileFixture.h"

#include "datafile/mappers/VxModificationTrackObjectBase.h"
#include "persistence/domain/DomainClipboard.h"
#include "platform/core/DateTimeFormat.h"
#include "platform/core/NullValues.h"
#include "platform/grid/GridTableView.h"
#include "records/types/Folder.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/infoview/InfoViewDataSet.h"
#include "shell/RecordEditingServices.h"
#include "shell/Service.h"
#include "shell/customize/ViewSetting.h"
#include "tests/support/TestText.h"
#include "ui/KwCreateForm.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMessageBox>

#include <memory>

namespace InfoViewCommandsTest {

// An editor entry, so that the page offers its editing commands.
class TNoEditors : public IEditInfoBaseForm
{
public:
    // Registers this object as the one editor entry while it lives and clears the entry when it is
    // destroyed, so no other test sees it.
    TNoEditors() { TService<IEditInfoBaseForm>::Register(this); }
    ~TNoEditors() override { TService<IEditInfoBaseForm>::Register(nullptr); }
    // Opens nothing: no widget is returned and the init procedure is never called, so the page's
    // commands can run without an editor window.
    QWidget *ExecuteForNew(QWidget *, const TInfoObjectClass &, int, const TInitNewInfoObjectProc &) override
    {
        return nullptr;
    }
    void ExecuteForEdit(QWidget *, const TInfoObjectClass &, int, int) override {}
};

// Message boxes answered with Yes/OK (their texts kept); a folder browser
// answered with Folder (or cancelled when it is empty), after AfterChoice.
class TAnswers : public IkwDialogPresenter
{
public:
    // Installs this object as the dialog presenter for its lifetime; copying is deleted because a
    // copy's destructor would uninstall the presenter while the original is still in use.
    TAnswers() { TkwDialogPresenter::Install(this); }
    ~TAnswers() override { TkwDialogPresenter::Install(nullptr); }
    TAnswers(const TAnswers &) = delete;
    TAnswers &operator=(const TAnswers &) = delete;

    int Exec(QDialog *ADialog) override
    {
        if (auto *box = qobject_cast<QMessageBox *>(ADialog)) {
            Messages.append(box->text());
            // A box offering Yes gets Yes, so confirmations go ahead; any other box gets OK. The
            // text is kept first so tests can check what was said.
            return box->standardButtons().testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
        }
        if (auto *files = qobject_cast<QFileDialog *>(ADialog)) {
            // An empty Folder stands for a cancelled folder choice.
            if (Folder.isEmpty())
                return QDialog::Rejected;
            files->setDirectory(Folder);
            files->selectFile(Folder);
            // Runs after the choice is set but before Accepted reaches the caller, so a test can
            // change the file system between the choice and the writing.
            if (AfterChoice)
                AfterChoice();
            return QDialog::Accepted;
        }
        // Any other kind of dialog is turned down.
        return QDialog::Rejected;
    }

    QString Folder;
    std::function<void()> AfterChoice;
    QStringList Messages;
};

class InfoViewCommandsTest : public RecordsFileTest
{
protected:
    // Removes saved view settings and each non-default folder, and empties the shared clipboard,
    // so nothing an earlier test left behind shows up in this one's lists or paste state.
    void SetUp() override
    {
        RecordsFileTest::SetUp();
        Exec(QStringLiteral("DELETE FROM T_ViewSetting"));
        Exec(QStringLiteral("DELETE FROM T_Folder WHERE C_IsDefault = 0"));
        TDomainClipboard::Sole()->ClearAll();
    }
    void TearDown() override
    {
        // The page goes first, while the clipboard and the editor entry still exist.
        FPage.reset();
        TDomainClipboard::Sole()->ClearAll();
    }

    // Replaces any earlier page (the old one is deleted by reset), shows it for notes and handles
    // queued events so the page is set up before the test acts on it.
    TInfoViewBaseForm *NewPage()
    {
        FPage.reset(CreateForm<TInfoViewBaseForm>());
        FPage->SetInfoClass(&NoteClass());
        FPage->resize(700, 500);
        FPage->show();
        QApplication::processEvents();
        return FPage.get();
    }

    static int NewNoteFolder(const QString &AName)
    {
        auto folder = TDomainObject::New<TFolder>();
        folder->SetInfoTypeID(NoteTypeID());
        folder->SetName(AName);
        // The key read below is the one given by this save.
        folder->Save();
        return folder->GetKey();
    }

    static QList<int> FoldersOf(int ANoteKey)
    {
        // Reads the note afresh by key; the IDs are sorted so comparisons with expected lists do
        // not depend on storage order.
        QList<int> ids = TDomainObject::New<TNote>(ANoteKey)->Folders().IDs();
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    // The rows of these keys selected, the first of them focused.
    void Select(const QList<int> &AKeys)
    {
        TcxGridTableView *view = FPage->grdListMainView;
        // The focus first: the page makes a newly focused record the only
        // selected one.
        for (int row = 0; row < view->RecordCount(); ++row)
            if (view->RecordKey(row).toInt() == AKeys.first()) {
                view->SetFocusedRecordIndex(row);
                break;
            }
        // Lets the page react to the new focus, and drop the old selection, before the selection
        // is rebuilt below.
        QApplication::processEvents();
        // Every row whose key is in AKeys is selected, the focused one included.
        view->ClearSelection();
        for (int row = 0; row < view->RecordCount(); ++row)
            if (AKeys.contains(view->RecordKey(row).toInt()))
                view->SelectRecord(row);
        QApplication::processEvents();
    }

    // Declared before FPage, so it is destroyed after it: the page never outlives the registered
    // editor entry.
    TNoEditors FEditors;
    std::unique_ptr<TInfoViewBaseForm> FPage;
};

TEST_F(InfoViewCommandsTest, RecordsDroppedOnAFolderAreMovedOrFiledThere)
{
    const int a = NewNoteFolder(QStringLiteral("A"));
    const int b = NewNoteFolder(QStringLiteral("B"));
    struct TCase
    {
        const char *Name;
        QList<int> FiledIn;
        int From;
        int To;
        bool MapTo;
        QList<int> Expected;
    };
    // FiledIn is the note's folders before the drop, From the folder shown and dragged from, To
    // the drop target, and MapTo asks to file in To as well; Expected is the sorted result. In the
    // last case the note is already in B, so moving it from A onto B leaves just {b}, with no
    // second b.
    for (const TCase &c : {TCase{"dropped where it came from", {a}, a, a, false, {a}},
                           TCase{"moved from A to B", {a}, a, b, false, {b}},
                           TCase{"filed in B as well", {a}, a, b, true, {a, b}},
                           TCase{"in A and B, moved from A onto B", {a, b}, a, b, false, {b}}}) {
        // Each case starts from no notes and a new page, so only this case's note is listed.
        Exec(QStringLiteral("DELETE FROM T_Note"));
        const int key = NewNote(S(c.Name), c.FiledIn);
        TInfoViewBaseForm *page = NewPage();
        page->ShowInfos(c.From);
        Select({key});
        // A refused move stops the test here rather than checking folders that were never changed.
        ASSERT_TRUE(page->CanMoveSelectedInfoObjectToFolder(c.From, c.To)) << c.Name;
        page->MoveSelectedInfoObjectToFolder(c.From, c.To, c.MapTo);
        EXPECT_EQ(FoldersOf(key), c.Expected) << c.Name;
    }
}

TEST_F(InfoViewCommandsTest, SeveralDroppedRecordsAreMovedTogether)
{
    const int a = NewNoteFolder(QStringLiteral("A"));
    const int b = NewNoteFolder(QStringLiteral("B"));
    const int first = NewNote(QStringLiteral("First"), {a});
    const int second = NewNote(QStringLiteral("Second"), {a});
    const int stays = NewNote(QStringLiteral("Stays"), {a});
    TInfoViewBaseForm *page = NewPage();
    page->ShowInfos(a);
    Select({first, second});
    // Only the two selected notes move; the third, also in A, is not selected and keeps A.
    page->MoveSelectedInfoObjectToFolder(a, b, false);
    EXPECT_EQ(FoldersOf(first), QList<int>{b});
    EXPECT_EQ(FoldersOf(second), QList<int>{b});
    EXPECT_EQ(FoldersOf(stays), QList<int>{a});
    // The list of folder A follows the moves.
    EXPECT_EQ(page->RecordCount(), 1);
}

TEST_F(InfoViewCommandsTest, EditCommandsFollowTheSelectionTheRecycleBinAndTheClipboard)
{
    const int key = NewNote(QStringLiteral("Kept"));
    const int binned = NewNote(QStringLiteral("Binned"));
    // Flagging the row in the table puts the note in the recycle bin without any page command.
    Exec(QStringLiteral("UPDATE T_Note SET C_DeletedFlag = 1 WHERE C_ID = %1").arg(binned));
    TInfoViewBaseForm *page = NewPage();
    bool cut = false, copy = false, paste = false, del = false, all = false;

    // Without a list nothing is offered.
    page->GetEditState(cut, copy, paste, del, all);
    EXPECT_FALSE(cut || copy || paste || del || all);

    page->ShowAllInfos();
    Select({key});
    page->GetEditState(cut, copy, paste, del, all);
    EXPECT_TRUE(cut && copy && del && all);
    EXPECT_FALSE(paste) << "the clipboard is empty";

    // Objects of another class on the clipboard: no paste here.
    TDomainClipboard::Sole()->Copy(*TDomainObject::New<TFolder>(NewNoteFolder(QStringLiteral("Copied"))));
    page->GetEditState(cut, copy, paste, del, all);
    EXPECT_FALSE(paste);

    // Copying the selected note gives the clipboard an object of the page's own class, which turns
    // paste on.
    page->DoCopy();
    page->GetEditState(cut, copy, paste, del, all);
    EXPECT_TRUE(paste);

    // In the recycle bin cut, copy and paste are refused, while delete and restore stay available.
    page->ShowDeletedInfos();
    Select({binned});
    page->GetEditState(cut, copy, paste, del, all);
    EXPECT_FALSE(cut || copy || paste);
    EXPECT_TRUE(del);
    EXPECT_TRUE(page->ShowUndeleteInfoAction());
    EXPECT_TRUE(page->CanUndeleteInfo());
}

TEST_F(InfoViewCommandsTest, PasteFilesTheCopiesInTheFolderShown)
{
    const int a = NewNoteFolder(QStringLiteral("A"));
    const int b = NewNoteFolder(QStringLiteral("B"));
    const int key = NewNote(QStringLiteral("Original"), {a});
    TInfoViewBaseForm *page = NewPage();
    page->ShowInfos(a);
    Select({key});
    page->DoCopy();
    page->ShowInfos(b);
    // With folder B shown, the paste creates a new note in B: B's list has one row, the table two
    // notes, and the original is still only in A.
    page->DoPaste();
    EXPECT_EQ(page->RecordCount(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Note")).toInt(), 2);
    EXPECT_EQ(FoldersOf(key), QList<int>{a});
}

TEST_F(InfoViewCommandsTest, RestoringFromTheRecycleBinTakesTheRecordsOutOfIt)
{
    QList<int> keys;
    for (const char *title : {"One", "Two", "Three"})
        keys.append(NewNote(S(title)));
    Exec(QStringLiteral("UPDATE T_Note SET C_DeletedFlag = 1"));
    TInfoViewBaseForm *page = NewPage();
    page->ShowDeletedInfos();
    ASSERT_EQ(page->RecordCount(), 3);
    // The first and third are restored; only the second stays in the bin.
    Select({keys[0], keys[2]});
    page->UndeleteInfo();
    EXPECT_EQ(page->RecordCount(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Note WHERE C_DeletedFlag = 1")).toInt(), 1);
    EXPECT_TRUE(page->InfoViewDataSet()->AlwaysReadOnly()) << "the recycle bin stays read-only";
}

TEST_F(InfoViewCommandsTest, PrivacyAndModifierAreSetOnlyWhereTheyDiffer)
{
    const int key = NewNote(QStringLiteral("Secret"));
    const int other = NewNote(QStringLiteral("Other"));
    TInfoViewBaseForm *page = NewPage();
    page->ShowAllInfos();
    Select({key});
    EXPECT_FALSE(page->CurrInfoIsPrivate());
    page->SetInfoAccess(1);
    EXPECT_TRUE(page->CurrInfoIsPrivate());
    // Already private: nothing is saved again (a save would stamp the time).
    Exec(QStringLiteral("UPDATE T_Note SET C_LastModificationTime = '2001-01-01 00:00:00' WHERE C_ID = %1").arg(key));
    page->SetInfoAccess(1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT EXTRACT(YEAR FROM C_LastModificationTime) FROM T_Note WHERE C_ID = %1")
                         .arg(key))
                  .toInt(),
              2001);

    // Several records: each read, changed and saved.
    Select({key, other});
    // At this point only key is private; after this call neither note is.
    page->SetInfoAccess(0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Note WHERE C_Private = 1")).toInt(), 0);
    page->SetInfoModifier(1);
    EXPECT_TRUE(page->ModifierOfCurrInfoIs(1));
    EXPECT_FALSE(page->ModifierOfCurrInfoIs(2));
}

TEST_F(InfoViewCommandsTest, CategoriesOfSeveralRecordsAreLeftAlone)
{
    const int first = NewNote(QStringLiteral("First"));
    const int second = NewNote(QStringLiteral("Second"));
    TInfoViewBaseForm *page = NewPage();
    page->ShowAllInfos();
    Select({first, second});
    TAnswers answers;
    // With two records selected no dialog appears (no message is recorded) and no categories are
    // written.
    page->SetInfoCategories();
    EXPECT_TRUE(answers.Messages.isEmpty());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Note WHERE C_Categories IS NOT NULL")).toInt(), 0);
}

TEST_F(InfoViewCommandsTest, CommentsOfSeveralRecordsAreExportedOneFileEach)
{
    QList<int> keys;
    for (const char *title : {"One", "Two", "Three"}) {
        const int key = NewNote(S(title));
        auto note = TDomainObject::New<TNote>(key);
        // Each note gets its own saved comment, so each exported file has content.
        note->SetCommentHtml(QStringLiteral("<p>%1 comment</p>").arg(S(title)));
        note->Save();
        keys.append(key);
    }
    // The expected names below use the first note's creation date, formatted yymmdd, for all three
    // files.
    const QString date =
        FormatDateTime(QStringLiteral("yymmdd"), TDomainObject::New<TNote>(keys[0])->CreationTime());
    TInfoViewBaseForm *page = NewPage();
    page->ShowAllInfos();
    Select(keys);

    QTemporaryDir folder;
    TAnswers answers;
    answers.Folder = folder.path();
    // One file per record; names that clash get [1], [2], … before the extension: Note<date>.rtf,
    // Note<date>[1].rtf, Note<date>[2].rtf.
    page->ExportToFile();
    // Sorted by name, so the list compares in a fixed order.
    QStringList files = QDir(folder.path()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(files, (QStringList{QStringLiteral("Note%1.rtf").arg(date), QStringLiteral("Note%1[1].rtf").arg(date),
                                  QStringLiteral("Note%1[2].rtf").arg(date)}));
    // Joined so that any second message would show up in the compared text.
    EXPECT_EQ(answers.Messages.join(QLatin1Char('|')).toStdString(),
              "Export was successful! 3 records have been exported.");

    // A folder that is a file by the time the comments are written: nothing
    // written, and each file that failed is named.
    answers.Messages.clear();
    const QString gone = folder.path() + QStringLiteral("/gone");
    QDir().mkpath(gone);
    answers.Folder = gone;
    // After the folder is chosen it is removed and a plain file of the same name put in its place,
    // so each of the three writes fails.
    answers.AfterChoice = [gone] {
        QDir(gone).removeRecursively();
        QFile file(gone);
        file.open(QIODevice::WriteOnly);
    };
    page->ExportToFile();
    // All three failures come in one message, with the full path of each failed file.
    ASSERT_EQ(answers.Messages.size(), 1);
    EXPECT_EQ(answers.Messages[0].count(QStringLiteral("Failed to export to file")), 3);
    EXPECT_TRUE(answers.Messages[0].contains(gone + QStringLiteral("/Note%1.rtf").arg(date)));
}

} // namespace InfoViewCommandsTest
