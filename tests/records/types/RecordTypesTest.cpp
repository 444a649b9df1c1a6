/*
 * Runs two parameterized checks over every row of CRecordTypes, one row per record type. The first
 * compares what the type's class object reports (names, tables, columns, titles, images,
 * shortcuts, IDs) against its row. The second takes one record through create, save, load,
 * recycle-bin delete, undelete and final delete in the open data file. The file comes from the
 * RecordTypesFileTest base: Conn reaches it through TVxDBFileBase::Sole, and Scalar, Execute and
 * RowsOfRecord read and write link and attachment rows by raw SQL. Each row's Fill procedure
 * supplies the type's own column values a new record needs before Save, and Load builds a record
 * through the class object by key.
 */
#include "calendar/events/Event.h"
#include "calendar/tasks/Task.h"
#include "records/contacts/Contact.h"
#include "records/notes/Diary.h"
#include "records/secrets/EmailAccount.h"
#include "records/secrets/FTPAccount.h"
#include "records/secrets/FavoriteURL.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Fields.h"
#include "records/core/InfoObjectLists.h"
#include "records/core/InfoObjectMapper.h"
#include "records/types/InfoTypeMgr.h"
#include "records/types/InfoTypeRegistry.h"
#include "records/notes/Note.h"
#include "records/secrets/Password.h"
#include "records/secrets/SoftRegCode.h"
#include "records/notes/StickyNote.h"
#include "tests/records/RecordTypesTestFile.h"

#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Names of this file stay apart from those of the program's other files
// (they are compiled together in batches).
namespace RecordTypesTests {

namespace {

// What a record of the type needs besides the record base's defaults before
// it can be stored (the columns the type's own new-record values will fill).
using TFillProc = void (*)(TInfoObject &ARecord);

// Looks the column up by its Latin-1 name and writes an integer. FieldByName's result is
// dereferenced directly, so every name passed here must be a column of the record.
void Set(TInfoObject &ARecord, const char *AField, int AValue)
{
    ARecord.FieldByName(QString::fromLatin1(AField))->SetAsInteger(AValue);
}

// Same lookup as Set, writing a boolean.
void SetFlag(TInfoObject &ARecord, const char *AField, bool AValue)
{
    ARecord.FieldByName(QString::fromLatin1(AField))->SetAsBoolean(AValue);
}

// Same lookup as Set, writing a TDateTime value.
void SetTime(TInfoObject &ARecord, const char *AField, TDateTime AValue)
{
    ARecord.FieldByName(QString::fromLatin1(AField))->SetAsDateTime(AValue);
}

// Used for types whose new records need nothing beyond the base defaults; the cast to void only
// marks the parameter as unused.
void FillNothing(TInfoObject &ARecord)
{
    (void)ARecord;
}

// Fills the contact's own columns with fixed values: every flag off and both calendar IDs 1. The
// lifecycle test also calls it on the contact it links to other records.
void FillContact(TInfoObject &ARecord)
{
    SetFlag(ARecord, "C_PhotoFlag", false);
    Set(ARecord, "C_FullNameOrder", 0);
    Set(ARecord, "C_TitleOrder", 0);
    Set(ARecord, "C_Gender", 0);
    Set(ARecord, "C_BirthdayCalendarID", 1);
    SetFlag(ARecord, "C_RemindBirthday", false);
    Set(ARecord, "C_AnniversaryCalendarID", 1);
    SetFlag(ARecord, "C_RemindAnniversary", false);
    Set(ARecord, "C_MailingAddressType", 0);
}

// The schedule columns events and tasks share.
void FillSchedule(TInfoObject &ARecord)
{
    SetFlag(ARecord, "C_ShowOnCalendar", true);
    Set(ARecord, "C_LabelID", 1);
    SetFlag(ARecord, "C_AllDayFlag", false);
    Set(ARecord, "C_RemindType", 0);
    Set(ARecord, "C_RecurrencePattern", 0);
    Set(ARecord, "C_CalendarID", 1);
    Set(ARecord, "C_Workdays", 31);
    Set(ARecord, "C_FirstDayOfWeek", 1);
}

void FillEvent(TInfoObject &ARecord)
{
    FillSchedule(ARecord);
    SetFlag(ARecord, "C_HasSpecialItem", false);
    SetTime(ARecord, "C_StartTime", 46000.375);
    SetTime(ARecord, "C_EndTime", 46000.5);
}

// Schedule columns plus the task's own; it sets C_EndTimeIsNull true rather than filling an end
// time.
void FillTask(TInfoObject &ARecord)
{
    FillSchedule(ARecord);
    Set(ARecord, "C_AssignedTo", 1);
    SetFlag(ARecord, "C_EndTimeIsNull", true);
    Set(ARecord, "C_State", 0);
    SetFlag(ARecord, "C_CompletedFlag", false);
    Set(ARecord, "C_CompletionPercent", 0);
    SetFlag(ARecord, "C_RecurrenceOnCompletionTime", false);
}

// Fills the date column and the separate year and month columns with fixed values.
void FillDiary(TInfoObject &ARecord)
{
    SetTime(ARecord, "C_Date", 46000.0);
    Set(ARecord, "C_Year", 2025);
    Set(ARecord, "C_Month", 12);
}

// A desktop note is stored with C_ShowOnDesktop on.
void FillStickyNote(TInfoObject &ARecord)
{
    SetFlag(ARecord, "C_ShowOnDesktop", true);
}

// Sets every security flag off, the outgoing authentication type to 0 and the outgoing server as
// the same as the incoming one.
void FillEmailAccount(TInfoObject &ARecord)
{
    SetFlag(ARecord, "C_IncomingUseSecurePasswordAuth", false);
    SetFlag(ARecord, "C_IncomingRequireSSL", false);
    Set(ARecord, "C_OutgoingAuthenticationType", 0);
    SetFlag(ARecord, "C_OutgoingSameAsIncoming", true);
    SetFlag(ARecord, "C_OutgoingUseSecurePasswordAuth", false);
    SetFlag(ARecord, "C_OutgoingRequireSSL", false);
}

// One row of the table of record types.
struct TRecordTypeCase
{
    // The type's name without the class prefix: the class must be T<Name>, its physical table
    // T_<Name>, and gtest names each instance after it.
    const char *Name;
    // Returns the type's class object; InfoClass calls it each time a test needs the class.
    const TDomainClass &(*ClassType)();
    // The info type ID the open file gives the type, also written as C_InfoTypeID in the link and
    // attachment tables.
    int ID;
    const char *GUID;
    // The view the class reads from (GetTableName).
    const char *ReadTable;
    // The view the class writes through (GetActualTableName); only StickyNote differs from its
    // read view, which is P_StickyNote.
    const char *WriteTable;
    // The name column, which must also be the default stretch column.
    const char *NameColumn;
    const char *Singular;
    const char *Plural;
    const char *AllTitle;
    const char *DeletedTitle;
    const char *MyTitle;
    // One image index expected from all three of the type's own image answers.
    int Image;
    // Empty for Event, which answers no go-to shortcut.
    const char *GotoShortCut;
    const char *NewShortCut;
    const char *CommentColumn;
    // Empty for Diary, Note and StickyNote, whose comment column is C_Content.
    const char *CommentPlainTextColumn;
    const char *CommentCaption;
    // Whether the type links contacts; when true, the lifecycle test creates one contact and links
    // it.
    bool AllowSetContacts;
    // True only for Task: it must answer order and parent columns and allow a tree view.
    bool Tree;
    // The expected abbreviation columns; only Contact has any.
    QStringList AbbrColumns;
    // Called on a new record after the default checks and before Save.
    TFillProc Fill;

    // Lets gtest print a failing parameter by its Name instead of its raw bytes.
    friend void PrintTo(const TRecordTypeCase &c, std::ostream *os) { *os << c.Name; }
};

// One row per record type, IDs 1 to 11 in order; each row becomes one instance of both tests
// below.
const TRecordTypeCase CRecordTypes[] = {
    {"Contact", &TContact::ClassType, 1, "{110E1CE1-5702-4992-8160-FE3E9D078F36}", "V_Contact", "V_Contact",
     "C_FullName", "Contact", "Contacts", "All Contacts", "Deleted Contacts", "My Contacts", 21, "Ctrl+1",
     "Shift+Ctrl+C", "C_Comment", "C_CommentPlainText", "C&omment", true, false,
     {QStringLiteral("C_FullNameAbbr"), QStringLiteral("C_TitleAbbr")}, FillContact},
    {"Event", &TEvent::ClassType, 2, "{F5E19E90-33F6-4115-92E6-075576E1DC86}", "V_Event", "V_Event", "C_Subject",
     "Event", "Events", "All Events", "Deleted Events", "My Events", 26, "", "Shift+Ctrl+E", "C_Comment",
     "C_CommentPlainText", "C&omment", true, false, {}, FillEvent},
    {"Task", &TTask::ClassType, 3, "{47666590-780C-470F-B438-15A3C1AA6DCD}", "V_Task", "V_Task", "C_Subject", "Task",
     "Tasks", "All Tasks", "Deleted Tasks", "My Tasks", 27, "Ctrl+1", "Shift+Ctrl+T", "C_Comment",
     "C_CommentPlainText", "C&omment", true, true, {}, FillTask},
    {"Diary", &TDiary::ClassType, 4, "{79217745-85A5-4CE2-8D49-4B258413DF85}", "V_Diary", "V_Diary",
     "C_ContentBrief", "Diary Entry", "Diary Entries", "All Diary Entries", "Deleted Diary Entries", "My Diary", 25,
     "Ctrl+1", "Shift+Ctrl+D", "C_Content", "", "Diary Entry C&ontent", true, false, {}, FillDiary},
    {"Note", &TNote::ClassType, 5, "{F0E23D57-9C71-416C-ACF2-188CD6A1F961}", "V_Note", "V_Note", "C_Title", "Note",
     "Notes", "All Notes", "Deleted Notes", "My Notes", 36, "Ctrl+1", "Shift+Ctrl+N", "C_Content", "",
     "Note C&ontent", true, false, {}, FillNothing},
    {"StickyNote", &TStickyNote::ClassType, 6, "{47B7F892-2151-4845-91AE-DFC602E2250A}", "P_StickyNote",
     "V_StickyNote", "C_Content", "Desktop Note", "Desktop Notes", "All Desktop Notes", "Deleted Desktop Notes",
     "My Desktop Notes", 45, "Ctrl+1", "Shift+Ctrl+K", "C_Content", "", "Desktop Note C&ontent", true, false, {}, FillStickyNote},
    {"Password", &TPassword::ClassType, 7, "{A1120A99-F390-4D3A-A399-873D53A42E07}", "V_Password", "V_Password",
     "C_Title", "Password", "Passwords", "All Passwords", "Deleted Passwords", "My Passwords", 37, "Ctrl+1",
     "Shift+Ctrl+P", "C_Comment", "C_CommentPlainText", "C&omment", false, false, {}, FillNothing},
    {"SoftRegCode", &TSoftRegCode::ClassType, 8, "{EB6503F3-D358-4BA4-A870-65608EEEDFBB}", "V_SoftRegCode",
     "V_SoftRegCode", "C_SoftwareName", "Software Registration Code", "Software Registration Codes",
     "All Software Registration Codes", "Deleted Software Registration Codes", "My Software Registration Codes", 46,
     "Ctrl+2", "Shift+Ctrl+C", "C_Comment", "C_CommentPlainText", "C&omment", false, false, {}, FillNothing},
    {"EmailAccount", &TEmailAccount::ClassType, 9, "{522D427E-5C2E-4062-9801-F8527A965D6D}", "V_EmailAccount",
     "V_EmailAccount", "C_EmailAddress", "Email Account", "Email Accounts", "All Email Accounts",
     "Deleted Email Accounts", "My Email Accounts", 47, "Ctrl+3", "Shift+Ctrl+E", "C_Comment", "C_CommentPlainText",
     "C&omment", false, false, {}, FillEmailAccount},
    {"FTPAccount", &TFTPAccount::ClassType, 10, "{51D66487-9855-47B3-9A37-F50D1C048641}", "V_FTPAccount",
     "V_FTPAccount", "C_Name", "FTP Account", "FTP Accounts", "All FTP Accounts", "Deleted FTP Accounts",
     "My FTP Accounts", 48, "Ctrl+4", "Shift+Ctrl+A", "C_Comment", "C_CommentPlainText", "C&omment", false, false,
     {}, FillNothing},
    {"FavoriteURL", &TFavoriteURL::ClassType, 11, "{B3DF3288-F6F2-40F3-A0A9-6A03386083AB}", "V_FavoriteURL",
     "V_FavoriteURL", "C_Title", "Favorite URL", "Favorite URLs", "All Favorite URLs", "Deleted Favorite URLs",
     "My Favorite URLs", 39, "Ctrl+5", "Shift+Ctrl+U", "C_Comment", "C_CommentPlainText", "C&omment", false, false,
     {}, FillNothing},
};

// The table's texts are UTF-8 C strings; they are converted at each comparison.
QString Text(const char *AText)
{
    return QString::fromUtf8(AText);
}

// Connection of the single open data file; usable only while the fixture holds the file open.
TkwConnectionBase *Conn()
{
    return TVxDBFileBase::Sole()->Conn();
}

// Runs a query and returns the first column of the first row as an integer, or -1 when no row
// comes back. COUNT(*) without grouping always returns one row, so here -1 appears only for other
// queries.
int Scalar(const QString &ASQL)
{
    const IDataSetSourcePtr rows = Conn()->ExecuteQuery(ASQL, dstReader);
    return rows->Eof() ? -1 : rows->Fields().Field(0)->AsInteger();
}

// Wraps the statement in its own transaction so the row is committed before the record is loaded
// or deleted again.
void Execute(const QString &ASQL)
{
    Conn()->BeginTrans();
    Conn()->ExecuteNonQuery(ASQL);
    Conn()->CommitTrans();
}

// The rows of a link or attachment table that belong to the record.
int RowsOfRecord(const char *ATable, int AInfoTypeID, int AKey)
{
    // For example, a task (type 3) with key 17 gives SELECT COUNT(*) FROM T_InfoFolder WHERE
    // C_InfoTypeID = 3 AND C_InfoID = 17.
    return Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE C_InfoTypeID = %2 AND C_InfoID = %3")
                      .arg(Text(ATable))
                      .arg(AInfoTypeID)
                      .arg(AKey));
}

// Has the class object create the object for AKey (NullID yields a new record, as the lifecycle
// test expects) and returns it as T only if it is one. Otherwise the created object is freed with
// the first pointer and nullptr is returned.
template <class T = TInfoObject>
std::unique_ptr<T> Load(const TDomainClass &AClass, int AKey)
{
    std::unique_ptr<TDomainObject> object = AClass.Create(AKey, false);
    T *record = dynamic_cast<T *>(object.get());
    if (!record)
        return nullptr;
    // Ownership passes to the returned pointer; release comes first so that the object is not
    // freed twice.
    object.release();
    return std::unique_ptr<T>(record);
}

} // namespace

class RecordTypesTest : public RecordTypesFileTest, public ::testing::WithParamInterface<TRecordTypeCase>
{
protected:
    // The first test checks that each class in the table inherits from TInfoObject, which is what
    // makes this downcast hold for these rows.
    const TInfoObjectClass &InfoClass() const
    {
        return static_cast<const TInfoObjectClass &>(GetParam().ClassType());
    }
};

// Several answers must equal the same column of the row, e.g. both the name field and the default
// stretch column equal NameColumn.
TEST_P(RecordTypesTest, AnswersItsRowOfTheTable)
{
    const TRecordTypeCase &c = GetParam();
    const TInfoObjectClass &info = InfoClass();
    // For example, the StickyNote row expects the class name TStickyNote.
    EXPECT_EQ(info.ClassName(), QStringLiteral("T") + Text(c.Name));
    EXPECT_TRUE(info.InheritsFrom(TInfoObject::ClassType()));
    EXPECT_EQ(info.InfoTypeGUID(), QUuid::fromString(Text(c.GUID)));
    EXPECT_EQ(info.InfoTypeGUIDString(), Text(c.GUID));
    // The registry must map the GUID back to this very class object, compared by address.
    EXPECT_EQ(TInfoTypeRegistry::GetInfoClass(info.InfoTypeGUID()), &info);

    // Tables and columns.
    EXPECT_EQ(info.GetTableName(), Text(c.ReadTable));
    EXPECT_EQ(info.GetActualTableName(), Text(c.WriteTable));
    // The physical table is T_ plus the name whatever the views are: for example T_StickyNote,
    // though reads go through P_StickyNote.
    EXPECT_EQ(info.GetPhysicalTableName(), QStringLiteral("T_") + Text(c.Name));
    EXPECT_EQ(info.GetKeyFieldName(), QStringLiteral("C_ID"));
    EXPECT_EQ(info.GetNameFieldName(), Text(c.NameColumn));
    EXPECT_EQ(info.DefaultStretchColumnFieldName(), Text(c.NameColumn));
    EXPECT_EQ(info.GetCommentFieldName(), Text(c.CommentColumn));
    EXPECT_EQ(info.GetCommentPlainTextFieldName(), Text(c.CommentPlainTextColumn));
    EXPECT_EQ(info.GetCommentFieldDisplayName(), Text(c.CommentCaption));
    EXPECT_EQ(info.GetAttachmentsFieldName(), QStringLiteral("C_Attachments"));
    // Order and parent columns exist only for tree types; every other type answers an empty
    // string.
    EXPECT_EQ(info.GetOrderFieldName(), c.Tree ? QStringLiteral("C_Order") : QString());
    EXPECT_EQ(info.GetParentIDFieldName(), c.Tree ? QStringLiteral("C_ParentID") : QString());
    EXPECT_EQ(info.CanShowAsTreeView(), c.Tree);
    EXPECT_EQ(info.GetAbbrFieldNames(), c.AbbrColumns);

    // Names and titles (English).
    EXPECT_EQ(info.InfoTypeName(), Text(c.Singular));
    EXPECT_EQ(info.InfoTypePluralName(), Text(c.Plural));
    EXPECT_EQ(info.RecordTypePluralName(), Text(c.Plural));
    EXPECT_EQ(info.TitleOfAll(), Text(c.AllTitle));
    EXPECT_EQ(info.TitleOfDeleted(), Text(c.DeletedTitle));
    EXPECT_EQ(info.TitleOfMyInfos(), Text(c.MyTitle));

    // Images: the type's own three, the base's for the bin and the folders.
    EXPECT_EQ(info.ImageIndex(), c.Image);
    EXPECT_EQ(info.ImageIndexOfAll(), c.Image);
    EXPECT_EQ(info.SelectedIndexOfAll(), c.Image);
    // These indices come from the record base and are the same for all eleven types; only the
    // three answers above follow the row.
    EXPECT_EQ(info.ImageIndexOfDeleted(), 20);
    EXPECT_EQ(info.SelectedIndexOfDeleted(), 20);
    EXPECT_EQ(info.ImageIndexOfRootFolder(), 43);
    EXPECT_EQ(info.SelectedIndexOfRootFolder(), 43);
    EXPECT_EQ(info.ImageIndexOfSubFolder(), 18);
    EXPECT_EQ(info.SelectedIndexOfSubFolder(), 19);

    EXPECT_EQ(info.GotoShortCut(), Text(c.GotoShortCut));
    EXPECT_EQ(info.NewInfoShortCut(), Text(c.NewShortCut));
    EXPECT_EQ(info.AllowSetContacts(), c.AllowSetContacts);
    // Every type allows a priority, whatever AllowSetContacts says.
    EXPECT_TRUE(info.AllowSetPriority());

    // The open file numbers the type as the schema does.
    EXPECT_EQ(info.InfoTypeID(), c.ID);
    // The record type ID is the same number as the info type ID.
    EXPECT_EQ(info.RecordTypeID(), c.ID);
}

// Each step reloads the record by key, so what is checked is the stored state and not the object
// in memory.
TEST_P(RecordTypesTest, IsCreatedSavedLoadedBinnedRestoredAndDeletedForGood)
{
    const TRecordTypeCase &c = GetParam();
    const TInfoObjectClass &info = InfoClass();
    // The saved record is put into the type's default folder, which the file must have.
    const int folderID = TInfoTypeMgr::Sole()->GetDefaultFolderID(c.ID);
    ASSERT_NE(folderID, NullID);

    // A contact to link, where the type links contacts.
    int contactKey = NullID;
    if (c.AllowSetContacts) {
        std::unique_ptr<TContact> contact = TDomainObject::New<TContact>();
        FillContact(*contact);
        contact->SetName(QStringLiteral("Ann Example"));
        // The contact is saved first so that it has a key the record can link to.
        contact->Save();
        contactKey = contact->GetKey();
    }

    // Created with the record base's defaults.
    std::unique_ptr<TInfoObject> record = Load(info, NullID);
    ASSERT_TRUE(record);
    // The created object must be exactly this class, compared by address.
    EXPECT_EQ(&record->DomainClassType(), &info);
    EXPECT_TRUE(record->IsNew());
    EXPECT_FALSE(record->DeletedFlag());
    EXPECT_FALSE(record->AttachmentFlag());
    EXPECT_FALSE(record->IsPrivate());
    EXPECT_EQ(record->Priority(), vxpNormal);
    // Creator and modifier both start as the open file's user.
    EXPECT_EQ(record->Creator(), TVxDBFileBase::Sole()->UserID());
    EXPECT_EQ(record->Modifier(), TVxDBFileBase::Sole()->UserID());
    EXPECT_FALSE(record->GUID().isEmpty());
    // Type-specific columns are filled only after the defaults have been checked, so those checks
    // see the base's values.
    c.Fill(*record);
    const QString name = QStringLiteral("A record of type ") + Text(c.Name);
    record->SetName(name);
    record->Folders().Add(folderID);
    if (contactKey != NullID)
        record->Contacts().Add(contactKey, QStringLiteral("Ann Example"));
    record->Save();
    // Save gives the new record its key.
    const int key = record->GetKey();
    ASSERT_NE(key, NullID);
    // One folder link row; a contact link row only where a contact was linked.
    EXPECT_EQ(RowsOfRecord("T_InfoFolder", c.ID, key), 1);
    EXPECT_EQ(RowsOfRecord("T_InfoContact", c.ID, key), contactKey != NullID ? 1 : 0);
    if (c.Tree) {
        // A tree record's order must be the default that GetDefaultOrder derives from its key.
        EXPECT_EQ(record->Order(), TInfoObject::GetDefaultOrder(key));
    }

    // Loaded through its read view.
    std::unique_ptr<TInfoObject> loaded = Load(info, key);
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded->IsNew());
    EXPECT_EQ(loaded->GetName(), name);
    EXPECT_EQ(loaded->GUID(), record->GUID());
    // FolderIDs gives the folder IDs as text; with one folder it is just that folder's number.
    EXPECT_EQ(loaded->FolderIDs(), QString::number(folderID));
    EXPECT_EQ(loaded->ContactNames(), contactKey != NullID ? QStringLiteral("Ann Example") : QString());
    ASSERT_EQ(loaded->Folders().Count(), 1);
    EXPECT_EQ(loaded->Folders().IDs(), QList<int>{folderID});
    EXPECT_FALSE(loaded->DeletedFlag());

    // An attachment row of the record.
    Execute(QStringLiteral("INSERT INTO V_Attachment (C_ID, C_InfoTypeID, C_InfoID, C_URL) "
                           "VALUES (GEN_ID(G_Attachment_ID, 1), %1, %2, 'notes.txt')")
                .arg(c.ID)
                .arg(key));
    // The row is inserted through the V_Attachment view with the next G_Attachment_ID value as its
    // key; counting in T_Attachment confirms that it reached the stored table.
    ASSERT_EQ(RowsOfRecord("T_Attachment", c.ID, key), 1);

    // The first delete moves it to the recycle bin, links kept.
    loaded->Delete();
    // The first Delete only flags the record as deleted, and it still loads.
    std::unique_ptr<TInfoObject> binned = Load(info, key);
    ASSERT_TRUE(binned);
    EXPECT_TRUE(binned->DeletedFlag());
    // The folder link row is kept while the record is in the bin.
    EXPECT_EQ(RowsOfRecord("T_InfoFolder", c.ID, key), 1);

    // Undelete brings it back.
    TInfoObjectMapper::ExecuteUnDelete(binned.get());
    // Undelete works on the binned object and clears the flag in storage.
    std::unique_ptr<TInfoObject> restored = Load(info, key);
    ASSERT_TRUE(restored);
    EXPECT_FALSE(restored->DeletedFlag());
    EXPECT_EQ(restored->GetName(), name);

    // Deleting it twice removes it for good with its link and attachment rows.
    restored->Delete();
    // The restored record must be binned again before the second Delete, which is the one that
    // removes it.
    std::unique_ptr<TInfoObject> again = Load(info, key);
    ASSERT_TRUE(again);
    ASSERT_TRUE(again->DeletedFlag());
    // Deleting a record that is already in the bin removes its stored row along with its folder,
    // contact and attachment rows.
    again->Delete();
    const QString physical = info.GetPhysicalTableName();
    // Counts in the physical table, so the result is what is stored, whatever the read view
    // selects.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE C_ID = %2").arg(physical).arg(key)), 0);
    EXPECT_EQ(RowsOfRecord("T_InfoFolder", c.ID, key), 0);
    EXPECT_EQ(RowsOfRecord("T_InfoContact", c.ID, key), 0);
    EXPECT_EQ(RowsOfRecord("T_Attachment", c.ID, key), 0);
    // The folder and the contact stay.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Folder WHERE C_ID = %1").arg(folderID)), 1);
    // The linked contact's own row is kept; only the link row went.
    if (contactKey != NullID) {
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Contact WHERE C_ID = %1").arg(contactKey)), 1);
    }
}

// One instance per table row, named after its Name, e.g.
// Types/RecordTypesTest.AnswersItsRowOfTheTable/Task.
INSTANTIATE_TEST_SUITE_P(Types, RecordTypesTest, ::testing::ValuesIn(CRecordTypes),
                         [](const ::testing::TestParamInfo<TRecordTypeCase> &AInfo) {
                             return std::string(AInfo.param.Name);
                         });

} // namespace RecordTypesTests
