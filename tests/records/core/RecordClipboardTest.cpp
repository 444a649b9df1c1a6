/*
 * Tests copying, cutting and pasting of notes and tasks through the sole domain clipboard, with
 * the paste manager's BeforePaste as the hook that sets each pasted record's folders or parent. A
 * paste makes new records from the rows stored in the data file, so unsaved edits are not carried
 * over, and a cut deletes all of the chosen records or none. Before each test the fixture empties
 * the clipboard and clears the paste folder. Helpers build notes, note folders and tasks, and read
 * note keys back by title straight from T_Note. The last test closes and reopens the file, after
 * which nothing can be pasted.
 */
#include "calendar/tasks/Task.h"
#include "persistence/domain/DomainClipboard.h"
#include "persistence/connection/KwConnectionBase.h"
#include "persistence/mapping/MapperRegistry.h"
#include "platform/core/Exception.h"
#include "records/types/Folder.h"
#include "records/core/InfoObjectLists.h"
#include "records/notes/Note.h"
#include "records/notes/NoteMapper.h"
#include "records/core/PasteInfoObjectMgr.h"
#include "tests/records/MessageBoxLog.h"
#include "tests/records/RecordTypesTestFile.h"

#include <memory>

namespace {

// Info type ID of notes; note folders are created with it, and the test expects the notes' default
// folder to have this key too.
constexpr int CNoteType = 5;

// Refuses to delete the note of one key.
class TRefusingNoteMapper : public TNoteMapper
{
public:
    // A static so the test can set it however the registry builds the mapper.
    static int &RefusedKey()
    {
        static int key = NullID;
        return key;
    }
    void CheckForDelete(TDomainObject *AObject) override
    {
        if (AObject->GetKey() == RefusedKey())
            throw Exception(QStringLiteral("This note must stay."));
        TNoteMapper::CheckForDelete(AObject);
    }
};

class RecordClipboardTest : public RecordTypesFileTest
{
protected:
    // Creates the suite's file through the shared base; the second string is passed to Open again
    // when the last test reopens the file.
    static void SetUpTestSuite() { SetUpFile(QStringLiteral("clipboard"), QStringLiteral("clip")); }

    void SetUp() override
    {
        // The clipboard and the paste manager are singletons, so their state would otherwise carry
        // over between tests.
        TDomainClipboard::Sole()->ClearAll();
        TPasteInfoObjectMgr::Sole()->SetDefaultFolderID(NullID);
    }

    static int NewNote(const QString &ATitle, const QList<int> &AFolders = {})
    {
        auto note = TDomainObject::New<TNote>();
        note->SetTitle(ATitle);
        for (int folder : AFolders)
            note->Folders().Add(folder);
        note->Save();
        return note->GetKey();
    }

    static int NewFolder(const QString &AName)
    {
        auto folder = TDomainObject::New<TFolder>();
        // Folders belong to a record type; these are note folders.
        folder->SetInfoTypeID(CNoteType);
        folder->SetName(AName);
        folder->Save();
        return folder->GetKey();
    }

    static int NewTask(const QString &ASubject, int AParentID = NullID)
    {
        auto task = TDomainObject::New<TTask>();
        task->SetContent(ASubject);
        task->SetParentID(AParentID);
        // Sets the calendar, reminder, recurrence and week fields before Save; the loop below puts
        // 0 into five more integer columns.
        task->SetCalendarID(1);
        task->SetRemindType(rtNoRemind);
        task->SetRecurrencePattern(rpOnce);
        task->SetWorkdays(TDaysOfWeek::MondayToFriday());
        task->SetFirstDayOfWeek(1);
        task->SetWholeDayFlag(false);
        for (const char *name : {"C_EndTimeIsNull", "C_State", "C_CompletedFlag", "C_CompletionPercent",
                                 "C_RecurrenceOnCompletionTime"})
            task->FieldByName(QString::fromLatin1(name))->SetAsInteger(0);
        task->Save();
        return task->GetKey();
    }

    // The keys of the notes titled so, in key order.
    static QList<int> NotesTitled(const QString &ATitle)
    {
        QList<int> keys;
        // Reads the table directly and skips recycled rows, so cut notes drop out until they are
        // pasted; the title is quoted by StrToSQL.
        IDataSetSourcePtr rows = TVxDBFileBase::Sole()->Conn()->ExecuteReader(
            QStringLiteral("SELECT C_ID FROM T_Note WHERE C_Title = %1 AND C_DeletedFlag = 0 ORDER BY C_ID")
                .arg(TVxDBFileBase::Sole()->Conn()->StrToSQL(ATitle)));
        for (; !rows->Eof(); rows->Next())
            keys << rows->FieldByName(u"C_ID")->AsInteger();
        return keys;
    }

    static bool Paste(const TDomainClass &AClass)
    {
        // BeforePaste runs for each new record and sets its folders or parent.
        return TDomainClipboard::Sole()->Paste(
            AClass, TBeforePasteDomainObjectProc(TPasteInfoObjectMgr::Sole(), &TPasteInfoObjectMgr::BeforePaste));
    }

    // Loads the note again and returns its folder keys.
    static QList<int> FolderIDs(int ANoteKey) { return TDomainObject::New<TNote>(ANoteKey)->Folders().IDs(); }
};

TEST_F(RecordClipboardTest, PastingMakesNewRecordsOfTheStoredRow)
{
    const int key = NewNote(QStringLiteral("Stored"));
    // An edited but unsaved object of the stored note.
    auto edited = TDomainObject::New<TNote>(key);
    edited->SetTitle(QStringLiteral("Unsaved edit"));
    TDomainClipboard *clipboard = TDomainClipboard::Sole();
    // Nothing has been copied for notes yet, so a paste fails.
    EXPECT_FALSE(clipboard->CanPaste(TNote::ClassType()));
    EXPECT_FALSE(Paste(TNote::ClassType()));
    clipboard->Copy(*edited);
    EXPECT_TRUE(clipboard->CanPaste(TNote::ClassType()));
    // The clipboard holds copies per class; tasks have none.
    EXPECT_FALSE(clipboard->CanPaste(TTask::ClassType()));

    // Two pastes make two new notes titled from the saved row, not the edit; the original keeps
    // its key and comes first in key order.
    EXPECT_TRUE(Paste(TNote::ClassType()));
    EXPECT_TRUE(Paste(TNote::ClassType()));
    const QList<int> copies = NotesTitled(QStringLiteral("Stored"));
    ASSERT_EQ(copies.size(), 3);
    EXPECT_EQ(copies[0], key);
    EXPECT_NE(copies[1], copies[2]);
    EXPECT_TRUE(NotesTitled(QStringLiteral("Unsaved edit")).isEmpty());

    // Clearing one class leaves nothing to paste for it.
    clipboard->Clear(TNote::ClassType());
    EXPECT_FALSE(clipboard->CanPaste(TNote::ClassType()));
}

TEST_F(RecordClipboardTest, CuttingSeveralIsAllOrNothing)
{
    const int first = NewNote(QStringLiteral("Cut one"));
    const int kept = NewNote(QStringLiteral("Cut two"));
    // The refusing mapper is used only for this cut; the normal mapper is registered again before
    // any check.
    TMapperRegistry::RegisterMapperClass(TNote::ClassType(), DataMapperClassOf<TRefusingNoteMapper>());
    TRefusingNoteMapper::RefusedKey() = kept;
    TMessageBoxLog log;
    // One refusal makes the cut delete neither note, show the error message once and leave nothing
    // to paste.
    const bool cut = TDomainClipboard::Sole()->Cut(TNote::ClassType(), {first, kept});
    TMapperRegistry::RegisterMapperClass(TNote::ClassType(), DataMapperClassOf<TNoteMapper>());
    EXPECT_FALSE(cut);
    EXPECT_EQ(TMessageBoxLog::Count(QStringLiteral("This note must stay.")), 1);
    EXPECT_FALSE(TDomainObject::New<TNote>(first)->DeletedFlag());
    EXPECT_FALSE(TDomainClipboard::Sole()->CanPaste(TNote::ClassType()));
    // An empty key list cuts nothing and returns false.
    EXPECT_FALSE(TDomainClipboard::Sole()->Cut(TNote::ClassType(), {}));

    // Allowed: both go to the recycle bin and come back as new records.
    EXPECT_TRUE(TDomainClipboard::Sole()->Cut(TNote::ClassType(), {first, kept}));
    EXPECT_TRUE(TDomainObject::New<TNote>(first)->DeletedFlag());
    EXPECT_TRUE(TDomainObject::New<TNote>(kept)->DeletedFlag());
    // A paste after the cut makes one live note per title again.
    EXPECT_TRUE(Paste(TNote::ClassType()));
    EXPECT_EQ(NotesTitled(QStringLiteral("Cut one")).size(), 1);
    EXPECT_EQ(NotesTitled(QStringLiteral("Cut two")).size(), 1);

    auto single = TDomainObject::New<TNote>(NewNote(QStringLiteral("Cut single")));
    // Cutting a single object works the same way.
    EXPECT_TRUE(TDomainClipboard::Sole()->Cut(*single));
    EXPECT_TRUE(NotesTitled(QStringLiteral("Cut single")).isEmpty());
    EXPECT_TRUE(Paste(TNote::ClassType()));
    EXPECT_EQ(NotesTitled(QStringLiteral("Cut single")).size(), 1);
}

TEST_F(RecordClipboardTest, PastedRecordsGoToFoldersThatExist)
{
    const int a = NewFolder(QStringLiteral("A"));
    const int b = NewFolder(QStringLiteral("B"));
    const int c = NewFolder(QStringLiteral("C"));
    const int note = NewNote(QStringLiteral("Filed"), {a, b});
    TDomainClipboard::Sole()->Copy(TNote::ClassType(), {note});

    // Into a folder it is in already: the other folders stay.
    TPasteInfoObjectMgr::Sole()->SetDefaultFolderID(a);
    ASSERT_TRUE(Paste(TNote::ClassType()));
    QList<int> pasted = NotesTitled(QStringLiteral("Filed"));
    QList<int> folders = FolderIDs(pasted.last());
    // Sorted so the check does not depend on the order the folders come back in.
    std::sort(folders.begin(), folders.end());
    EXPECT_EQ(folders, (QList<int>{a, b}));

    // Into another folder: that one only.
    TPasteInfoObjectMgr::Sole()->SetDefaultFolderID(c);
    ASSERT_TRUE(Paste(TNote::ClassType()));
    EXPECT_EQ(FolderIDs(NotesTitled(QStringLiteral("Filed")).last()), QList<int>{c});

    // Its folders deleted meanwhile: the type's default folder.
    TPasteInfoObjectMgr::Sole()->SetDefaultFolderID(NullID);
    TDomainObject::New<TFolder>(a, true)->Delete();
    TDomainObject::New<TFolder>(b, true)->Delete();
    // With no paste folder and both folders deleted, the new note goes to the type's default
    // folder; four notes titled Filed now exist, the original and three pastes.
    ASSERT_TRUE(Paste(TNote::ClassType()));
    pasted = NotesTitled(QStringLiteral("Filed"));
    EXPECT_EQ(pasted.size(), 4);
    EXPECT_EQ(FolderIDs(pasted.last()), QList<int>{CNoteType});
}

TEST_F(RecordClipboardTest, APastedTaskWhoseParentIsBinnedIsATopLevelTask)
{
    const int parent = NewTask(QStringLiteral("Parent"));
    const int child = NewTask(QStringLiteral("Child"), parent);
    TDomainClipboard::Sole()->Copy(*TDomainObject::New<TTask>(child));
    ASSERT_TRUE(Paste(TTask::ClassType()));
    IDataSetSourcePtr rows = TVxDBFileBase::Sole()->Conn()->ExecuteReader(
        QStringLiteral("SELECT C_ID, C_ParentID, C_Order FROM T_Task WHERE C_Subject = 'Child' ORDER BY C_ID"));
    // The last row in key order is the newest paste.
    rows->Last();
    const int firstPaste = rows->FieldByName(u"C_ID")->AsInteger();
    EXPECT_NE(firstPaste, child);
    // The copy keeps its live parent.
    EXPECT_EQ(rows->FieldByName(u"C_ParentID")->AsInteger(), parent);
    // The default place in the order, that of its own key.
    EXPECT_DOUBLE_EQ(rows->FieldByName(u"C_Order")->AsFloat(), TInfoObjectClass::GetDefaultOrder(firstPaste));

    TDomainObject::New<TTask>(parent)->Delete();  // the parent (and the child) to the recycle bin
    // The parent is now binned, so the pasted task has no parent and is itself live, not recycled.
    ASSERT_TRUE(Paste(TTask::ClassType()));
    rows = TVxDBFileBase::Sole()->Conn()->ExecuteReader(
        QStringLiteral("SELECT C_ParentID, C_DeletedFlag FROM T_Task WHERE C_Subject = 'Child' ORDER BY C_ID"));
    rows->Last();
    EXPECT_TRUE(rows->FieldByName(u"C_ParentID")->IsNull());
    EXPECT_FALSE(rows->FieldByName(u"C_DeletedFlag")->AsBoolean());
}

TEST_F(RecordClipboardTest, NothingIsPastedAfterTheFileClosed)
{
    const int note = NewNote(QStringLiteral("Before close"));
    TDomainClipboard::Sole()->Copy(TNote::ClassType(), {note});
    TPasteInfoObjectMgr::Sole()->SetDefaultFolderID(CNoteType);
    // Closing the file empties the clipboard and resets the paste folder.
    TVxDBFileBase::Sole()->Close(nullptr, false, false);
    EXPECT_FALSE(TDomainClipboard::Sole()->CanPaste(TNote::ClassType()));
    EXPECT_EQ(TPasteInfoObjectMgr::Sole()->DefaultFolderID(), NullID);

    // Reopening the file does not bring the copy back: the paste fails and no new note appears.
    TVxDBFileBase::Sole()->Open(FileName(), QStringLiteral("clip"));
    EXPECT_FALSE(Paste(TNote::ClassType()));
    EXPECT_EQ(NotesTitled(QStringLiteral("Before close")).size(), 1);
}

} // namespace
