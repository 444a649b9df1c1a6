/*
 * Runs the record mapper against a real Firebird data file that is created once for the whole
 * suite. The tests save notes with contact and folder links and with attachments, bin, restore and
 * remove records and task sub-trees, and move tasks by order and parent. Every connection the data
 * file opens is a recording subclass that appends each non-query statement to one shared list, so
 * a test can count what an operation sent. SetUp clears that list and empties T_Task before each
 * test. Helpers write contact, folder and task rows with plain SQL and read results back.
 * TKeyObserver collects the keys that the notification manager announces for one class.
 */
#include "records/core/InfoObjectMapper.h"

#include "calendar/events/EventsRegistration.h"
#include "calendar/tasks/Task.h"
#include "calendar/tasks/TasksRegistration.h"
#include "datafile/services/CalendarServices.h"
#include "datafile/DataFileLayer.h"
#include "datafile/connection/KwFIBConnection.h"
#include "datafile/dbfile/Vx5FirebirdDBFile.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "foundation/attachments/KwAttachmentListEx.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/connection/DataSetSource.h"
#include "persistence/mapping/DomainNotificationMgr.h"
#include "persistence/mapping/DomainObserverEx.h"
#include "persistence/schema/FieldValueExceptions.h"
#include "persistence/mapping/MapperRegistry.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exception.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Fields.h"
#include "records/core/AssociatedInfoTypeUtils.h"
#include "records/attachments/Attachment.h"
#include "records/attachments/AttachmentMapper.h"
#include "records/core/InfoObjectGateway.h"
#include "records/core/InfoObjectLists.h"
#include "records/notes/Note.h"
#include "records/RecordsLayer.h"
#include "records/notes/StickyNote.h"
#include "records/attachments/ToBeInsertedAttachments.h"
#include "tests/support/firebird/FirebirdTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QPair>
#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUuid>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

// Names of this file stay apart from those of the program's other files
// (they are compiled together in batches).
namespace InfoObjectMapperTests {

namespace {

// Every statement the mapper sends through the open file's connection.
QStringList &Statements()
{
    // A function-local static, shared by every recording connection in the process. SetUp clears
    // it, and so does any test that counts statements after its own setup.
    static QStringList statements;
    return statements;
}

// Overrides both ExecuteNonQuery overloads so that the SQL text is recorded before the base class
// runs it. Only the text is kept, with its "?" placeholders; the parameter values are not. Only
// statements that reach these two overloads are recorded.
class TRecordingConnection : public TkwFIBConnection
{
public:
    using TkwFIBConnection::TkwFIBConnection;
    int ExecuteNonQuery(const QString &ASQL) override
    {
        // Appended before the base call, so a statement that then fails is still in the list.
        Statements().append(ASQL);
        return TkwFIBConnection::ExecuteNonQuery(ASQL);
    }
    int ExecuteNonQuery(const QString &ASQL, const QList<Variant> &AParams) override
    {
        // Same as the overload without parameters: the text is recorded whatever AParams holds.
        Statements().append(ASQL);
        return TkwFIBConnection::ExecuteNonQuery(ASQL, AParams);
    }
};

// The current format on a connection that records its statements.
class TRecordingDBFile : public TVx5FirebirdDBFile
{
public:
    // Swaps in the recording connection for the one the current format would return, while keeping
    // that connection's key-field lookup.
    std::unique_ptr<TkwConnectionBase> NewConnection() override
    {
        // Built only so that its OnGetKeyFields callback can be copied; it is destroyed when the
        // function returns.
        const std::unique_ptr<TkwConnectionBase> plain = TVx5FirebirdDBFile::NewConnection();
        // Opened with the file's UTF-8 connect string, so it reaches the same database as the
        // plain connection would.
        auto conn = std::make_unique<TRecordingConnection>(GetUTF8Connect());
        // Without this callback the recording connection would not know the key fields that the
        // plain connection reports.
        conn->SetOnGetKeyFields(plain->OnGetKeyFields());
        return conn;
    }
};

// Collects what the notification manager tells about records by key.
class TKeyObserver : public IDomainObserverEx, public IDomainObserver
{
public:
    // Subscribes to four notifications for AClass by passing true. The destructor passes false to
    // unsubscribe, so the observer must stay in scope until the test stops looking at its lists.
    explicit TKeyObserver(const TDomainClass &AClass) : FClass(AClass)
    {
        TDomainNotificationMgr &mgr = TDomainNotificationMgr::Sole();
        mgr.DeletedFlagChangedNotification(this, FClass, true);
        mgr.RecordDeletedNotification(this, FClass, true);
        mgr.UpdateNotification(this, FClass, true);
        mgr.DeleteNotification(this, FClass, true);
    }
    ~TKeyObserver() override
    {
        TDomainNotificationMgr &mgr = TDomainNotificationMgr::Sole();
        mgr.DeletedFlagChangedNotification(this, FClass, false);
        mgr.RecordDeletedNotification(this, FClass, false);
        mgr.UpdateNotification(this, FClass, false);
        mgr.DeleteNotification(this, FClass, false);
    }
    // One entry per announcement: the keys whose deleted flag changed together and the flag they
    // now hold. A sub-tree bin shows up here as a single entry.
    void DeletedFlagChanged(const TDomainClass &, const QList<int> &AKeys, bool ANewDeletedFlag) override
    {
        FlagChanges.append({AKeys, ANewDeletedFlag});
    }
    // Keys of rows that were removed for good in one announcement.
    void RecordDeleted(const TDomainClass &, const QList<int> &AKeys) override { Deletions.append(AKeys); }
    void DomainInserted(TDomainObject *) override {}
    // DomainUpdated and DomainDeleted receive a whole object, so only its key is kept. Insertions
    // are ignored.
    void DomainUpdated(TDomainObject *AObject) override { Updated.append(AObject->GetKey()); }
    void DomainDeleted(TDomainObject *AObject) override { Deleted.append(AObject->GetKey()); }

    // Filled in the order the notifications arrive. Tests clear them between steps when they need
    // a fresh view.
    QList<QPair<QList<int>, bool>> FlagChanges;
    QList<QList<int>> Deletions;
    QList<int> Updated;
    QList<int> Deleted;

private:
    // A reference that the constructor and destructor both use, so the class object must outlive
    // the observer.
    const TDomainClass &FClass;
};

// Takes the list by value and returns it sorted. Tests use it wherever the mapper or the query
// promises no order.
QList<int> Sorted(QList<int> AKeys)
{
    std::sort(AKeys.begin(), AKeys.end());
    return AKeys;
}

QString NewGUID()
{
    // Braced and upper-cased. Callers place it inside quotes as the C_GUID literal.
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

// One new data file of the current format for the suite, made as the
// program makes it, with the record mapper registered for the record types
// the tests use.
class InfoObjectMapperTest : public ::testing::Test
{
protected:
    // The same IDs that the tests' SQL puts in C_InfoTypeID: 5 for notes in link and attachment
    // rows, 3 for tasks.
    static constexpr int NoteTypeID = 5;
    static constexpr int TaskTypeID = 3;

    // The order matters. The engine is prepared first, then the calendar service and the layers
    // are registered, then the record mapper is bound to the three record classes and the
    // attachment mapper is registered. The recording file class is installed before New creates
    // the file, so every connection it opens records statements.
    static void SetUpTestSuite()
    {
        TFirebirdTestSupport::PrepareEngine();
        // Exactly one calendar is offered for the whole suite. TearDownTestSuite later registers
        // an empty provider in its place.
        TCalendarServices::Register([] {
            return QList<TCalendarInfo>{
                {QUuid::fromString(QStringLiteral("{18BDB340-2564-4BF5-8C92-B18201693949}")),
                 QStringLiteral("Gregorian"), true}};
        });
        RegisterDataFileLayer();
        RegisterRecordsLayer();
        RegisterEvents();
        RegisterTasks();
        // Notes, tasks and sticky notes all go through TInfoObjectMapper. No other class gets this
        // mapper here.
        for (const TDomainClass *cls : {&TNote::ClassType(), &TTask::ClassType(), &TStickyNote::ClassType()})
            TMapperRegistry::RegisterMapperClass(*cls, DataMapperClassOf<TInfoObjectMapper>());
        TAttachmentMapper::Register();
        TVxDBFileBase::RegisterSoleClass(DBFileClassOf<TRecordingDBFile>());
        TVxDBFileBase::InstallCurrConnectionProvider();
        // A fresh file name whose prefix is "recmapper", kept so that TearDownTestSuite can delete
        // the file.
        FileName() = TFirebirdTestSupport::NewFileName(QStringLiteral("recmapper"));
        TVxDBFileBase::Sole()->New(FileName(), QString());
    }

    // Frees the sole data file before the layers and providers it used are unregistered, and
    // deletes the file from disk last.
    static void TearDownTestSuite()
    {
        TVxDBFileBase::FreeSole();
        UnregisterRecordsLayer();
        SetCurrConnectionProvider({});
        TCalendarServices::Register({});
        QFile::remove(FileName());
    }

    // A function-local static, so the name survives between the two static suite hooks.
    static QString &FileName()
    {
        static QString name;
        return name;
    }

    // Tasks are deleted because tests reuse the same fixed task IDs, such as 1 to 7. Notes,
    // contacts and folders stay in the file, because their keys come from the mapper or from
    // counters that never repeat within a run.
    void SetUp() override
    {
        ASSERT_TRUE(FFiles.isValid());
        // Run through Exec, so this DELETE is recorded too. That is why Statements() is cleared
        // afterwards.
        Exec(QStringLiteral("DELETE FROM T_Task"));
        Statements().clear();
    }

    static TkwConnectionBase *Conn() { return TVxDBFileBase::Sole()->Conn(); }

    // Each statement gets its own transaction and is committed, so the next query sees its result.
    // If a test has already opened a transaction on the same connection, the calls are nested
    // inside it.
    static void Exec(const QString &ASQL)
    {
        Conn()->BeginTrans();
        Conn()->ExecuteNonQuery(ASQL);
        Conn()->CommitTrans();
    }

    // Returns the first column of the first row. With no rows it returns an invalid QVariant,
    // which converts to 0, 0.0 or an empty string.
    static QVariant Scalar(const QString &ASQL)
    {
        const IDataSetSourcePtr rows = Conn()->ExecuteQuery(ASQL, dstReader);
        if (rows->Eof())
            return QVariant();
        return rows->Fields().Field(0)->Value();
    }

    // ASQL is the text after FROM, for example "T_Task WHERE C_DeletedFlag = 1", so it can include
    // a WHERE clause.
    static int Count(const QString &ASQL) { return Scalar(QStringLiteral("SELECT COUNT(*) FROM ") + ASQL).toInt(); }

    // The first column of every row.
    static QList<int> Keys(const QString &ASQL)
    {
        QList<int> keys;
        const IDataSetSourcePtr rows = Conn()->ExecuteQuery(ASQL, dstReader);
        // Starts at First and reads with AsInteger, so the query's first column must hold
        // integers.
        for (rows->First(); !rows->Eof(); rows->Next())
            keys.append(rows->Fields().Field(0)->AsInteger());
        return keys;
    }

    static int AddContact(const QString &AName)
    {
        // Starts at 500 and pre-increments, so the first contact is 501, then 502, and so on. The
        // counter is never reset, which keeps IDs unique across the tests of one run.
        static int next = 500;
        const int id = ++next;
        // Fills every non-null column with a fixed value. The ID fills %1, and the GUID and name
        // fill %2 and %3 with arg's two-string overload. The name is placed between quotes as
        // given.
        Exec(QStringLiteral("INSERT INTO T_Contact (C_ID, C_Private, C_CreationTime, C_LastModificationTime, C_GUID, "
                            "C_DeletedFlag, C_AttachmentFlag, C_PhotoFlag, C_Priority, C_FullNameOrder, C_TitleOrder, "
                            "C_Gender, C_BirthdayCalendarID, C_RemindBirthday, C_AnniversaryCalendarID, "
                            "C_RemindAnniversary, C_MailingAddressType, C_FullName) VALUES (%1, 0, CURRENT_TIMESTAMP, "
                            "CURRENT_TIMESTAMP, '%2', 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 0, '%3')")
                 .arg(id)
                 .arg(NewGUID(), AName));
        return id;
    }

    static int AddFolder(int AInfoTypeID, const QString &AName)
    {
        // Its own counter, starting at 901, so folder IDs never meet the contact IDs that start at
        // 501.
        static int next = 900;
        const int id = ++next;
        // %1 appears twice, so each folder's C_Order equals its ID. Folders therefore sort in the
        // order they were added.
        Exec(QStringLiteral("INSERT INTO T_Folder (C_ID, C_CreationTime, C_LastModificationTime, C_GUID, C_InfoTypeID, "
                            "C_Order, C_Name, C_IsDefault) VALUES (%1, CURRENT_TIMESTAMP, CURRENT_TIMESTAMP, '%2', %3, "
                            "%1, '%4', 0)")
                 .arg(id)
                 .arg(NewGUID())
                 .arg(AInfoTypeID)
                 .arg(AName));
        return id;
    }

    // A task row with its order and parent (the null ID: a root task).
    static void AddTask(int AID, double AOrder, int AParentID = NullID)
    {
        // The order goes through the gateway's OrderToSQL, so these rows hold the same order text
        // the mapper would write. The default NullID becomes SQL NULL, which makes a root task.
        Exec(TaskInsert(QString::number(AID), TInfoObjectGateway::OrderToSQL(AOrder),
                        AParentID == NullID ? QStringLiteral("NULL") : QString::number(AParentID),
                        QStringLiteral("'") + NewGUID() + QStringLiteral("'")));
    }

    // Takes strings rather than numbers so that callers can pass SQL expressions as well as
    // literals. The batch test passes ":i + 10" and a GEN_UUID expression inside an EXECUTE BLOCK.
    // The multi-argument arg fills %1 to %4 in order, so the GUID ends up in the C_GUID position.
    static QString TaskInsert(const QString &AID, const QString &AOrder, const QString &AParent, const QString &AGUID)
    {
        // Both timestamps are fixed in 2020. Tests that check for new stamps compare against later
        // dates.
        return QStringLiteral("INSERT INTO T_Task (C_ID, C_Private, C_CreationTime, C_LastModificationTime, C_GUID, "
                              "C_Order, C_DeletedFlag, C_AttachmentFlag, C_ParentID, C_EndTimeIsNull, C_AllDayFlag, "
                              "C_Priority, C_State, C_CompletedFlag, C_CompletionPercent, C_RemindType, "
                              "C_RecurrencePattern, C_RecurrenceOnCompletionTime, C_CalendarID, C_Workdays, "
                              "C_FirstDayOfWeek, C_Subject) VALUES (%1, 0, '2020-01-01 10:00:00', "
                              "'2020-01-01 10:00:00', %4, %2, 0, 0, %3, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 'Task')")
            .arg(AID, AOrder, AParent, AGUID);
    }

    // Returns 0.0 for a missing row, because Scalar then yields an invalid value.
    static double TaskOrder(int AID)
    {
        return Scalar(QStringLiteral("SELECT C_Order FROM T_Task WHERE C_ID = %1").arg(AID)).toDouble();
    }

    // True only when the flag is exactly 1. A missing row reads as 0, which gives false.
    static bool TaskDeleted(int AID)
    {
        return Scalar(QStringLiteral("SELECT C_DeletedFlag FROM T_Task WHERE C_ID = %1").arg(AID)).toInt() == 1;
    }

    // Sorted by ID, so tests can compare against a literal list.
    static QList<int> DeletedTasks()
    {
        return Keys(QStringLiteral("SELECT C_ID FROM T_Task WHERE C_DeletedFlag = 1 ORDER BY C_ID"));
    }

    // A saved note named ATitle.
    static std::unique_ptr<TNote> NewNote(const QString &ATitle)
    {
        // New without a key creates a record that counts as new until Save assigns it a key. Every
        // caller calls Save itself.
        std::unique_ptr<TNote> note = TDomainObject::New<TNote>();
        note->SetName(ATitle);
        return note;
    }

    // Writes into this test's temporary folder and returns the full path. A failed open is only an
    // EXPECT failure, so the path is returned either way.
    QString WriteFile(const QString &AName, const QByteArray &AData)
    {
        const QString path = FFiles.filePath(AName);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(AData);
        return path;
    }

    static QByteArray AttachmentData(int AKey)
    {
        // Reads the stored bytes of one attachment row by its key. If the row is missing, the
        // result is an empty array.
        const IDataSetSourcePtr rows =
            Conn()->ExecuteQuery(QStringLiteral("SELECT C_Data FROM T_Attachment WHERE C_ID = %1").arg(AKey), dstReader);
        return rows->Eof() ? QByteArray() : rows->Fields().Field(0)->AsBytes();
    }

    static QString StoredAttachments(const TDomainClass &AClass, int AKey)
    {
        // Reads the attachment text through the class's write view name, as the mapper stores it.
        // Returns an empty string when there is no row.
        const IDataSetSourcePtr rows = Conn()->ExecuteQuery(
            QStringLiteral("SELECT C_Attachments FROM %1 WHERE C_ID = %2")
                .arg(TInfoObjectMapper::GetWriteViewName(AClass))
                .arg(AKey),
            dstReader);
        return rows->Eof() ? QString() : rows->Fields().Field(0)->AsString();
    }

    // Created for each fixture instance, so every test gets its own folder. QTemporaryDir removes
    // the folder with its files when the test ends.
    QTemporaryDir FFiles;
};

} // namespace

TEST_F(InfoObjectMapperTest, LinkRowsAndTheirTextColumnsFollowTheLists)
{
    // The names given to Add are the ones the record keeps in its list. The rows made here carry
    // the same names.
    const int bob = AddContact(QStringLiteral("Bob"));
    const int ann = AddContact(QStringLiteral("Ann"));
    const int work = AddFolder(NoteTypeID, QStringLiteral("Work"));
    const int home = AddFolder(NoteTypeID, QStringLiteral("Home"));

    std::unique_ptr<TNote> note = NewNote(QStringLiteral("Linked"));
    note->Contacts().Add(bob, QStringLiteral("Bob"));
    note->Contacts().Add(ann, QStringLiteral("Ann"));
    note->Folders().Add(work, QStringLiteral("Work"), false);
    note->Folders().Add(home, QStringLiteral("Home"), false);
    // One save writes the note row, one link row for each contact and folder, and the note's text
    // columns C_Contacts and C_Folders.
    note->Save();
    const int key = note->GetKey();

    const QString links = QStringLiteral("V_InfoContact WHERE C_InfoTypeID = 5 AND C_InfoID = %1").arg(key);
    const QString files = QStringLiteral("V_InfoFolder WHERE C_InfoTypeID = 5 AND C_InfoID = %1").arg(key);
    EXPECT_EQ(Sorted(Keys(QStringLiteral("SELECT C_ContactID FROM ") + links)), Sorted({bob, ann}));
    EXPECT_EQ(Sorted(Keys(QStringLiteral("SELECT C_FolderID FROM ") + files)), Sorted({work, home}));
    // Contacts are joined with ", " in the order they were added: Bob, then Ann.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_Contacts FROM V_Note WHERE C_ID = %1").arg(key)).toString(),
              QStringLiteral("Bob, Ann"));
    // Folders are stored as IDs joined by a bare comma, in the order they were added: work before
    // home.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_Folders FROM V_Note WHERE C_ID = %1").arg(key)).toString(),
              QStringLiteral("%1,%2").arg(work).arg(home));

    // Loaded again through the mapper: contacts as read, folders by name.
    std::unique_ptr<TNote> loaded = TDomainObject::New<TNote>(key);
    EXPECT_EQ(Sorted(loaded->Contacts().IDs()), Sorted({bob, ann}));
    // Not sorted. Folders come back ordered by name, so Home comes before Work, whatever order
    // they were added in.
    EXPECT_EQ(loaded->Folders().IDs(), (QList<int>{home, work}));

    // A changed list rewrites its rows; the other list's rows stay.
    loaded->Contacts().DeleteByID(bob);
    loaded->Save();
    EXPECT_EQ(Keys(QStringLiteral("SELECT C_ContactID FROM ") + links), QList<int>{ann});
    EXPECT_EQ(Count(files), 2);

    // A record whose lists were never loaded keeps its link rows on update.
    std::unique_ptr<TNote> untouched = TDomainObject::New<TNote>(key);
    untouched->SetName(QStringLiteral("Renamed"));
    untouched->Save();
    EXPECT_EQ(Count(links), 1);
    EXPECT_EQ(Count(files), 2);
}

TEST_F(InfoObjectMapperTest, NewAttachmentFilesAreStoredUnderTheNewRecordsKey)
{
    const QString first = WriteFile(QStringLiteral("first.txt"), "first contents");
    // The size argument of 9 keeps the leading zero byte. Without it the text would stop at the
    // first \0, and the check below would compare an empty array.
    const QString second = WriteFile(QStringLiteral("second.bin"), QByteArray("\0\1\2second", 9));
    TkwAttachmentListEx list;
    list.Add(first);
    list.Add(second);
    // A link is written only as text. It gets no row, which is why only two rows are expected
    // below.
    list.AddLink(FFiles.filePath(QStringLiteral("linked.doc")));

    std::unique_ptr<TNote> note = NewNote(QStringLiteral("With files"));
    note->SetAttachments(list.GetAsString());
    note->Save();
    const int key = note->GetKey();

    const QList<int> rows =
        Keys(QStringLiteral("SELECT C_ID FROM V_Attachment WHERE C_InfoTypeID = 5 AND C_InfoID = %1 ORDER BY C_ID")
                 .arg(key));
    // Rows are ordered by C_ID, which follows the order of the list: first.txt, then second.bin.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(AttachmentData(rows.at(0)), QByteArray("first contents"));
    EXPECT_EQ(AttachmentData(rows.at(1)), QByteArray("\0\1\2second", 9));

    TkwAttachmentListEx stored;
    // The stored text is parsed back. It holds three lines, the first named by its file name only,
    // and its existing keys are the two rows just read.
    stored.SetAsString(StoredAttachments(TNote::ClassType(), key));
    ASSERT_EQ(stored.GetCount(), 3);
    EXPECT_EQ(stored.GetAttachments(0), QStringLiteral("first.txt"));
    EXPECT_EQ(stored.GetExistsAttachmentKeys(), rows);
    EXPECT_TRUE(stored.GetIsLink(2));
    // At least one stored attachment sets the note's attachment flag to 1.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_AttachmentFlag FROM V_Note WHERE C_ID = %1").arg(key)).toInt(), 1);

    // A removed line takes its row with it on the next save.
    stored.Delete(0);
    note->SetAttachments(stored.GetAsString());
    note->Save();
    EXPECT_EQ(Keys(QStringLiteral("SELECT C_ID FROM V_Attachment WHERE C_InfoID = %1 AND C_InfoTypeID = 5").arg(key)),
              QList<int>{rows.at(1)});
}

TEST_F(InfoObjectMapperTest, NewAttachmentLinesFromTheDataFileAreNeverReadFromDisk)
{
    // Texts as a data file made elsewhere may hold them: new-attachment lines
    // naming files of this computer, with key -1 or a key that is no number.
    const QString secret = WriteFile(QStringLiteral("secret.key"), "private key");
    const QString other = WriteFile(QStringLiteral("other.key"), "other secret");
    // Two texts: a single planted file with key -1, and two planted files whose keys field is the
    // non-numeric ",". Both name files that exist in this test's folder.
    const QStringList texts = {secret + QStringLiteral("\r\n?Keys=-1\r\n"),
                               secret + QStringLiteral("\r\n") + other + QStringLiteral("\r\n?Keys=,\r\n")};
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        // A new record with such a text...
        std::unique_ptr<TNote> note = NewNote(QStringLiteral("Foreign"));
        note->SetAttachments(text);
        note->Save();
        // Neither a new record nor an updated one may read a file named only by text it did not
        // receive from an Add in this run.
        EXPECT_EQ(Count(QStringLiteral("V_Attachment WHERE C_InfoTypeID = 5 AND C_InfoID = %1").arg(note->GetKey())),
                  0);
        TkwAttachmentListEx saved;
        saved.SetAsString(StoredAttachments(TNote::ClassType(), note->GetKey()));
        EXPECT_EQ(saved.GetCount(), 0);
        // The planted paths are not only left unread but are also dropped from the stored text.
        EXPECT_FALSE(StoredAttachments(TNote::ClassType(), note->GetKey()).contains(QStringLiteral("secret")));

        // ... and a stored record that holds one, saved with another change
        // of its attachments.
        Exec(QStringLiteral("UPDATE V_Note SET C_Attachments = '%1' WHERE C_ID = %2").arg(text).arg(note->GetKey()));
        std::unique_ptr<TNote> stored = TDomainObject::New<TNote>(note->GetKey());
        TkwAttachmentListEx list;
        list.SetAsString(stored->Attachments());
        // Adding a link makes the attachment text change, so the save really processes the
        // attachments rather than skipping them.
        list.AddLink(FFiles.filePath(QStringLiteral("link.txt")));
        stored->SetAttachments(list.GetAsString());
        stored->Save();
        // Only rows holding data are counted, because a link row, if the mapper wrote one, would
        // have no data.
        EXPECT_EQ(Count(QStringLiteral("T_Attachment WHERE C_Data IS NOT NULL AND C_InfoID = %1").arg(note->GetKey())),
                  0);
        list.SetAsString(StoredAttachments(TNote::ClassType(), note->GetKey()));
        // Only the new link survives. The planted line is dropped again.
        ASSERT_EQ(list.GetCount(), 1);
        EXPECT_TRUE(list.GetIsLink(0));
    }
    // The same file chosen by the user in this run is stored.
    TkwAttachmentListEx chosen;
    // Add in this session is what makes the same path readable. The record then stores one row.
    chosen.Add(secret);
    std::unique_ptr<TNote> note = NewNote(QStringLiteral("Chosen"));
    note->SetAttachments(chosen.GetAsString());
    note->Save();
    EXPECT_EQ(Count(QStringLiteral("V_Attachment WHERE C_InfoTypeID = 5 AND C_InfoID = %1").arg(note->GetKey())), 1);
}

// A file the user attached to one record is remembered for that record only:
// a planted line naming the same file in another record is never read from
// the disk, before or after the first record was saved.
TEST_F(InfoObjectMapperTest, AFileChosenForOneRecordIsNeverUploadedIntoAnother)
{
    // The same path is planted into one note's text and, later, chosen by the user for another
    // note.
    const QString secret = WriteFile(QStringLiteral("chosen-once.key"), "only for note A");
    std::unique_ptr<TNote> planted = NewNote(QStringLiteral("Planted"));
    planted->Save();
    Exec(QStringLiteral("UPDATE V_Note SET C_Attachments = '%1' WHERE C_ID = %2")
             .arg(secret + QStringLiteral("\r\n?Keys=-1\r\n"))
             .arg(planted->GetKey()));

    // The user attaches the file to note A (not saved yet, then saved).
    TkwAttachmentListEx chosen;
    chosen.Add(secret);
    std::unique_ptr<TNote> noteA = NewNote(QStringLiteral("Note A"));
    noteA->SetAttachments(chosen.GetAsString());
    // Two passes: one before note A has been saved and one after. The mapper must keep the choice
    // tied to note A in both states.
    for (const bool saveA : {false, true}) {
        SCOPED_TRACE(saveA ? "note A saved" : "note A not saved yet");
        if (saveA)
            noteA->Save();
        // Note B is saved with another change of its attachments.
        std::unique_ptr<TNote> noteB = TDomainObject::New<TNote>(planted->GetKey());
        TkwAttachmentListEx list;
        list.SetAsString(noteB->Attachments());
        ASSERT_EQ(list.GetCount(), 1);
        // A line that comes from stored text never counts as added in this session, even though
        // the same path was added to note A.
        EXPECT_FALSE(list.GetIsAddedInSession(0));
        list.AddLink(FFiles.filePath(QStringLiteral("link-%1.txt").arg(saveA)));
        noteB->SetAttachments(list.GetAsString());
        noteB->Save();
        EXPECT_EQ(Count(QStringLiteral("T_Attachment WHERE C_InfoTypeID = 5 AND C_InfoID = %1").arg(planted->GetKey())), 0);
        // Note B's save rewrote its text without the planted line. The line is planted again so
        // that the next pass starts from the same state.
        Exec(QStringLiteral("UPDATE V_Note SET C_Attachments = '%1' WHERE C_ID = %2")
                 .arg(secret + QStringLiteral("\r\n?Keys=-1\r\n"))
                 .arg(planted->GetKey()));
    }
    // Note A saved once in the second pass, so exactly one row holds its file.
    EXPECT_EQ(Count(QStringLiteral("T_Attachment WHERE C_InfoTypeID = 5 AND C_InfoID = %1").arg(noteA->GetKey())), 1);
    // The choice never reaches the stored text.
    EXPECT_FALSE(StoredAttachments(TNote::ClassType(), noteA->GetKey()).contains(QStringLiteral("?Chosen")));
}

TEST_F(InfoObjectMapperTest, CopyOfARecordCopiesItsStoredAttachments)
{
    TkwAttachmentListEx list;
    list.Add(WriteFile(QStringLiteral("report.pdf"), "report data"));
    std::unique_ptr<TNote> original = NewNote(QStringLiteral("Original"));
    original->SetAttachments(list.GetAsString());
    original->Save();
    list.SetAsString(original->Attachments());
    // The original's stored key for its one attachment, read back from the text after the save.
    const int originalRow = list.GetKey(0);

    // Clone(false) and SetAsNew make the copy save as a new record. The copy's attachment text
    // still names the original's row key.
    std::unique_ptr<TDomainObject> copyObject = original->Clone(false);
    auto *copy = static_cast<TNote *>(copyObject.get());
    copy->SetAsNew();
    copy->Save();
    ASSERT_NE(copy->GetKey(), original->GetKey());

    list.SetAsString(StoredAttachments(TNote::ClassType(), copy->GetKey()));
    ASSERT_EQ(list.GetCount(), 1);
    const int copyRow = list.GetKey(0);
    // The copy gets its own attachment row, keyed to the copy, and the original's row keeps its
    // own data.
    EXPECT_NE(copyRow, originalRow);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_InfoID FROM T_Attachment WHERE C_ID = %1").arg(copyRow)).toInt(),
              copy->GetKey());
    EXPECT_EQ(AttachmentData(copyRow), QByteArray("report data"));
    EXPECT_EQ(AttachmentData(originalRow), QByteArray("report data"));
}

// A file the user chose that cannot be read when the record is saved --
// gone, a folder in its place, or failing while its data are loaded just
// before the commit -- fails the save with a message naming it. The save is
// undone as a whole: stored attachments (also one the user removed in the
// same edit) stay, no row is left without data, and the record keeps its
// working text so that it can be saved once the file is back.
TEST_F(InfoObjectMapperTest, AChosenFileThatCannotBeReadFailsTheSaveAndLosesNothing)
{
    // Three ways a chosen file can fail: it was deleted, a folder sits at its path, or it opens
    // but the read fails.
    enum TBreak { bkGone, bkFolder, bkFailsWhenLoaded };
    for (const TBreak broken : {bkGone, bkFolder, bkFailsWhenLoaded}) {
        SCOPED_TRACE(int(broken));
        TkwAttachmentListEx list;
        list.Add(WriteFile(QStringLiteral("kept.txt"), "kept data"));
        list.Add(WriteFile(QStringLiteral("removed.txt"), "removed data"));
        std::unique_ptr<TNote> note = NewNote(QStringLiteral("Stored files"));
        note->SetAttachments(list.GetAsString());
        // Saved first with two stored files. One is kept and one is removed in the failing edit,
        // to show that the rollback keeps both rows.
        note->Save();
        const int key = note->GetKey();
        const QString storedText = StoredAttachments(TNote::ClassType(), key);
        const QString rows = QStringLiteral("T_Attachment WHERE C_InfoTypeID = 5 AND C_InfoID = %1").arg(key);
        ASSERT_EQ(Count(rows), 2);

        QString chosen = WriteFile(QStringLiteral("chosen.txt"), "chosen data");
        // The working text drops removed.txt (index 1) and adds chosen.txt. The save must delete
        // one row and insert another.
        list.SetAsString(note->Attachments());
        list.Delete(1);
        list.Add(chosen);
        const QString working = list.GetAsString();
        note->SetAttachments(working);
        if (broken == bkGone || broken == bkFolder) {
            ASSERT_TRUE(QFile::remove(chosen));
        }
        if (broken == bkFolder) {
            ASSERT_TRUE(QDir().mkdir(chosen));
        }
        // Rebuilt from the saved working text so that chosen.txt is replaced by the /proc path,
        // which passes the checks made when the file is chosen.
        if (broken == bkFailsWhenLoaded) {
            // Opens and locks like a file but fails when read (EIO).
            chosen = QStringLiteral("/proc/self/mem");
            list.SetAsString(working);
            list.Delete(1);
            list.Add(chosen);
            note->SetAttachments(list.GetAsString());
        }
        // Taken after every change, so the check below compares with exactly what Save was handed.
        const QString before = note->Attachments();

        try {
            // Must throw EReadError. If it returns normally, the test fails, and the message must
            // quote the failing path.
            note->Save();
            ADD_FAILURE() << "the save went through";
        } catch (const EReadError &e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("'") + chosen + QStringLiteral("'")))
                << e.Message().toStdString();
        }
        // Everything is rolled back: the stored text, both old rows, no row left without data, the
        // record's own text, and its modified state.
        EXPECT_EQ(StoredAttachments(TNote::ClassType(), key), storedText);
        EXPECT_EQ(Count(rows), 2);
        EXPECT_EQ(Count(rows + QStringLiteral(" AND C_Data IS NULL")), 0);
        EXPECT_EQ(note->Attachments(), before);
        EXPECT_TRUE(note->GetModified());

        // Only the folder case restores the file and saves again. This shows that the record kept
        // everything it needs to finish the same edit.
        if (broken == bkFolder) {
            // The file back in place: the same record saves as chosen.
            ASSERT_TRUE(QDir().rmdir(chosen));
            WriteFile(QStringLiteral("chosen.txt"), "chosen data");
            note->Save();
            list.SetAsString(StoredAttachments(TNote::ClassType(), key));
            // Two lines now: kept.txt and chosen.txt. The row of removed.txt is gone, so the row
            // count stays at 2.
            ASSERT_EQ(list.GetCount(), 2);
            EXPECT_EQ(list.GetAttachments(1), QStringLiteral("chosen.txt"));
            EXPECT_EQ(AttachmentData(list.GetKey(1)), QByteArray("chosen data"));
            EXPECT_EQ(Count(rows), 2);
        }
        // The temporary folder is the same for every pass of the loop, so chosen.txt is removed
        // before the next pass writes it again. In the deleted-file case it is already gone.
        QFile::remove(FFiles.filePath(QStringLiteral("chosen.txt")));
    }

    // A new record with such a file is not written at all.
    TkwAttachmentListEx list;
    const QString gone = WriteFile(QStringLiteral("gone.txt"), "gone");
    list.Add(gone);
    ASSERT_TRUE(QFile::remove(gone));
    std::unique_ptr<TNote> note = NewNote(QStringLiteral("Never written"));
    note->SetAttachments(list.GetAsString());
    // A new record fails before its row is written. It stays new, and no note with its title
    // exists.
    EXPECT_THROW(note->Save(), EReadError);
    EXPECT_TRUE(note->IsNew());
    EXPECT_EQ(Count(QStringLiteral("V_Note WHERE C_Title = 'Never written'")), 0);
}

// The files remembered for a save are read just before the commit; one that
// went away by then raises the error rather than leaving its row empty.
TEST_F(InfoObjectMapperTest, FilesThatCannotBeReadBeforeTheCommitRaise)
{
    std::unique_ptr<TNote> note = NewNote(QStringLiteral("Owner"));
    note->Save();
    const QString file = WriteFile(QStringLiteral("vanishing.txt"), "data");
    // Used directly: InsertAttachment remembers the file and returns a row key that is not NullID.
    // The file is read only when Execute runs.
    TToBeInsertedAttachments pending;
    ASSERT_NE(pending.InsertAttachment(NoteTypeID, note->GetKey(), file), NullID);
    ASSERT_TRUE(QFile::remove(file));
    // The file was deleted between the two calls. Execute throws rather than leaving an empty row.
    EXPECT_THROW(pending.Execute(), EReadError);
}

TEST_F(InfoObjectMapperTest, DeleteBinsFirstAndThenRemovesForGoodWithLinksAndAttachments)
{
    // Created before the note and destroyed at the end of the test, so it sees every Delete and
    // undelete that follows.
    TKeyObserver observer(TNote::ClassType());
    const int contact = AddContact(QStringLiteral("Carl"));
    const int folder = AddFolder(NoteTypeID, QStringLiteral("Bin test"));
    TkwAttachmentListEx list;
    list.Add(WriteFile(QStringLiteral("bin.txt"), "bin"));
    std::unique_ptr<TNote> note = NewNote(QStringLiteral("To bin"));
    note->Contacts().Add(contact, QStringLiteral("Carl"));
    note->Folders().Add(folder, QStringLiteral("Bin test"), false);
    note->SetAttachments(list.GetAsString());
    note->Save();
    const int key = note->GetKey();
    const QString row = QStringLiteral("T_Note WHERE C_ID = %1").arg(key);
    const QString belonging = QStringLiteral(" WHERE C_InfoTypeID = 5 AND C_InfoID = %1").arg(key);
    // Backdated to 2001, so a later year proves that the bin stamped a new time.
    Exec(QStringLiteral("UPDATE T_Note SET C_LastModificationTime = '2001-01-01 00:00:00' WHERE C_ID = %1").arg(key));

    // First delete: into the recycle bin, stamped; links and attachments stay.
    note->Delete();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_DeletedFlag FROM ") + row).toInt(), 1);
    EXPECT_GT(Scalar(QStringLiteral("SELECT C_LastModificationTime FROM ") + row).toDateTime().date().year(), 2001);
    EXPECT_TRUE(note->DeletedFlag());
    // Binning leaves the object unmodified, and the note's link and attachment rows all stay, so a
    // restore loses nothing.
    EXPECT_FALSE(note->GetModified());
    EXPECT_EQ(Count(QStringLiteral("T_InfoContact") + belonging), 1);
    EXPECT_EQ(Count(QStringLiteral("T_InfoFolder") + belonging), 1);
    EXPECT_EQ(Count(QStringLiteral("T_Attachment") + belonging), 1);
    EXPECT_EQ(observer.Deleted, QList<int>{key});

    // Undelete brings it back and announces it as updated.
    TInfoObjectMapper::ExecuteUnDelete(note.get());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_DeletedFlag FROM ") + row).toInt(), 0);
    EXPECT_FALSE(note->DeletedFlag());
    EXPECT_TRUE(observer.Updated.contains(key));
    // A live record is not undeleted again.
    observer.Updated.clear();
    // Called on a record that is already live: nothing is written or announced.
    TInfoObjectMapper::ExecuteUnDelete(note.get());
    EXPECT_TRUE(observer.Updated.isEmpty());

    // Deleted twice: gone with its link and attachment rows.
    note->Delete();
    note->Delete();
    EXPECT_EQ(Count(row), 0);
    EXPECT_EQ(Count(QStringLiteral("T_InfoContact") + belonging), 0);
    EXPECT_EQ(Count(QStringLiteral("T_InfoFolder") + belonging), 0);
    EXPECT_EQ(Count(QStringLiteral("T_Attachment") + belonging), 0);
    EXPECT_EQ(observer.Deleted, (QList<int>{key, key, key}));
    EXPECT_TRUE(observer.FlagChanges.isEmpty());  // no family in a list of notes
}

TEST_F(InfoObjectMapperTest, TaskTreeBinsTheSubTreeAndRestoresTheAncestors)
{
    // 1 -> (2 -> 4 -> 5), 3
    AddTask(1, 1.0);
    // Children are added with their parent: 2 and 3 under 1, 4 under 2, 5 under 4. Task 6 is a
    // separate root that must never be touched.
    AddTask(2, 2.0, 1);
    AddTask(3, 3.0, 1);
    AddTask(4, 4.0, 2);
    AddTask(5, 5.0, 4);
    AddTask(6, 6.0);
    // Created after the rows are inserted, so only the mapper's own changes are seen.
    TKeyObserver observer(TTask::ClassType());

    std::unique_ptr<TTask> root = TDomainObject::New<TTask>(1);
    root->Delete();
    EXPECT_EQ(DeletedTasks(), (QList<int>{1, 2, 3, 4, 5}));
    ASSERT_EQ(observer.FlagChanges.size(), 1);
    // The root's own bin is announced separately. This one flag entry holds the four descendants
    // of task 1.
    EXPECT_EQ(Sorted(observer.FlagChanges.at(0).first), (QList<int>{2, 3, 4, 5}));
    EXPECT_TRUE(observer.FlagChanges.at(0).second);

    // Undeleting the great-grandchild brings back its parent line only.
    std::unique_ptr<TTask> leaf = TDomainObject::New<TTask>(5);
    TInfoObjectMapper::ExecuteUnDelete(leaf.get());
    // Restoring 5 also restores 4, 2 and 1, its line of ancestors. Its cousin 3 stays binned.
    EXPECT_EQ(DeletedTasks(), QList<int>{3});
    ASSERT_EQ(observer.FlagChanges.size(), 2);
    // Not sorted: the keys arrive in the order of the walk up from 5 — parent 4, then 2, then 1.
    EXPECT_EQ(observer.FlagChanges.at(1).first, (QList<int>{4, 2, 1}));
    EXPECT_FALSE(observer.FlagChanges.at(1).second);

    // Removing a binned sub-tree for good takes every level with it.
    const int contact = AddContact(QStringLiteral("Dora"));
    // A contact link on task 5, the deepest task, to show that removal for good also clears links
    // several levels down.
    Exec(TAssociatedInfoTypeUtils::GetInsertAssociatedInfoSQL(TAssociatedInfoType::iaitContact, TaskTypeID, contact, 5));
    std::unique_ptr<TTask> middle = TDomainObject::New<TTask>(2);
    middle->Delete();
    // Binning 2 takes 4 and 5 along, and 3 is still binned from before, so 2 to 5 are binned.
    EXPECT_EQ(DeletedTasks(), (QList<int>{2, 3, 4, 5}));
    middle->Delete();
    // The second Delete removes 2, 4 and 5 and the contact link of 5. The Deletions entry carries
    // only the descendants 4 and 5.
    EXPECT_EQ(Keys(QStringLiteral("SELECT C_ID FROM T_Task ORDER BY C_ID")), (QList<int>{1, 3, 6}));
    EXPECT_EQ(Count(QStringLiteral("T_InfoContact WHERE C_InfoTypeID = 3")), 0);
    ASSERT_EQ(observer.Deletions.size(), 1);
    EXPECT_EQ(Sorted(observer.Deletions.at(0)), (QList<int>{4, 5}));
}

TEST_F(InfoObjectMapperTest, LongKeyListsGoInBatchesInsideTheOneTransaction)
{
    constexpr int children = 3200;
    AddTask(1, 1.0);
    // The 3200 children of task 1 get IDs 10 to 3209 and equal orders, all inserted by one EXECUTE
    // BLOCK so that setup stays fast.
    Exec(QStringLiteral("EXECUTE BLOCK AS DECLARE i INT = 0; BEGIN WHILE (i < %1) DO BEGIN ").arg(children) +
         TaskInsert(QStringLiteral(":i + 10"), QStringLiteral(":i + 10"), QStringLiteral("1"),
                    QStringLiteral("'{' || UUID_TO_CHAR(GEN_UUID()) || '}'")) +
         QStringLiteral("; i = i + 1; END END"));
    TKeyObserver observer(TTask::ClassType());
    std::unique_ptr<TTask> root = TDomainObject::New<TTask>(1);

    // Inside a transaction that is then rolled back, nothing stays binned.
    Conn()->BeginTrans();
    root->Delete();
    EXPECT_EQ(Count(QStringLiteral("T_Task WHERE C_DeletedFlag = 1")), children + 1);
    Conn()->RollbackTrans();
    EXPECT_EQ(Count(QStringLiteral("T_Task WHERE C_DeletedFlag = 1")), 0);

    // Cleared so that only the statements of the second bin are counted.
    Statements().clear();
    std::unique_ptr<TTask> again = TDomainObject::New<TTask>(1);
    again->Delete();
    EXPECT_EQ(Count(QStringLiteral("T_Task WHERE C_DeletedFlag = 1")), children + 1);
    ASSERT_FALSE(observer.FlagChanges.isEmpty());
    EXPECT_EQ(observer.FlagChanges.last().first.size(), children);
    // Three SET C_DeletedFlag statements for 3201 tasks. This matches batches of at most 1500
    // keys, such as 1500, 1500 and 201, each one statement.
    EXPECT_EQ(Statements().filter(QStringLiteral("SET C_DeletedFlag")).size(), 3);

    // Removed for good: the sub-tree's keys in batches as well.
    again->Delete();
    EXPECT_EQ(Count(QStringLiteral("T_Task")), 0);
    ASSERT_EQ(observer.Deletions.size(), 1);
    EXPECT_EQ(observer.Deletions.at(0).size(), children);
}

TEST_F(InfoObjectMapperTest, MovesKeepEveryDigitOfTheOrders)
{
    // Neighbours closer than two decimals: the midpoint must be stored exactly.
    AddTask(1, 0.001);
    AddTask(2, 0.002);
    AddTask(4, 5.0);
    AddTask(3, 7.0);
    TKeyObserver observer(TTask::ClassType());
    // Arguments as the tests use them: class, moved key, whether the parent changes, the new
    // parent, true to place the record after the target or false to place it before, and the
    // target key. Here task 3 goes after task 1, between orders 0.001 and 0.002.
    TInfoObjectMapper::ExecuteMoveRecord(static_cast<const TInfoObjectClass &>(TTask::ClassType()), 3, false, NullID,
                                         true, 1);
    // Exact equality: the midpoint must come back from the file unchanged, not rounded by the SQL
    // text. The neighbours keep their orders.
    EXPECT_EQ(TaskOrder(3), TInfoObjectGateway::MidOrder(0.001, 0.002));
    EXPECT_EQ(TaskOrder(1), 0.001);
    EXPECT_EQ(TaskOrder(2), 0.002);
    EXPECT_EQ(observer.Updated, QList<int>{3});

    // Moving 3 before 2 where it stands already changes nothing.
    observer.Updated.clear();
    // Backdated so that a move that does change something would show up as a stamp after 2002.
    Exec(QStringLiteral("UPDATE T_Task SET C_LastModificationTime = '2001-01-01 00:00:00'"));
    // Task 3 already stands just before task 2, so placing it before 2 writes nothing and
    // announces nothing.
    TInfoObjectMapper::ExecuteMoveRecord(static_cast<const TInfoObjectClass &>(TTask::ClassType()), 3, false, NullID,
                                         false, 2);
    EXPECT_EQ(TaskOrder(3), TInfoObjectGateway::MidOrder(0.001, 0.002));
    EXPECT_EQ(Count(QStringLiteral("T_Task WHERE C_LastModificationTime > '2002-01-01'")), 0);
    EXPECT_TRUE(observer.Updated.isEmpty());
}

// Binning, restoring and moving a record stamp its modification time to the
// millisecond, as a save does: made later within the same second as an
// edit, they stay the later change when two files compare their times.
TEST_F(InfoObjectMapperTest, BinRestoreAndMoveStampTheTimeToTheMillisecondAsASaveDoes)
{
    AddTask(1, 1.0);
    AddTask(2, 2.0);
    const auto &taskClass = static_cast<const TInfoObjectClass &>(TTask::ClassType());
    // The program's own clock, converted to QDateTime, so that it compares directly with the stamp
    // read back from the file.
    const auto now = [] { return TDateTimeConv::ToQDateTime(TDateTimeConv::Now()); };
    struct TCase
    {
        const char *Name;
        int Task;
        std::function<void()> Change;
    };
    // Each case changes one task: binning task 1, restoring task 1, and moving task 2 before task
    // 1.
    const QList<TCase> cases{
        {"bin", 1, [] { TDomainObject::New<TTask>(1)->Delete(); }},
        {"restore", 1,
         [] {
             std::unique_ptr<TTask> task = TDomainObject::New<TTask>(1);
             TInfoObjectMapper::ExecuteUnDelete(task.get());
         }},
        {"move", 2, [&taskClass] { TInfoObjectMapper::ExecuteMoveRecord(taskClass, 2, false, NullID, false, 1); }},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // A tenth of a second or more into a second: a time cut to the
        // whole second would lie before the time taken before the change.
        while (now().time().msec() < 100 || now().time().msec() >= 700)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const QDateTime before = now();
        c.Change();
        const QDateTime after = now();
        const QDateTime stamped =
            Scalar(QStringLiteral("SELECT C_LastModificationTime FROM T_Task WHERE C_ID = %1").arg(c.Task)).toDateTime();
        const auto text = [](const QDateTime &ATime) { return ATime.toString(Qt::ISODateWithMs).toStdString(); };
        EXPECT_GE(stamped, before) << text(stamped) << " is before " << text(before);
        EXPECT_LE(stamped, after) << text(stamped) << " is after " << text(after);
    }
    // One parameterised stamp statement per case, three in all. The time is sent as a value rather
    // than as SQL text.
    EXPECT_EQ(Statements().filter(QStringLiteral("C_LastModificationTime = ?")).size(), 3);
}

TEST_F(InfoObjectMapperTest, MoveBetweenTooCloseNeighboursSpreadsThemFirst)
{
    // 1 and 1 + 1E-13 are too close to fit a record between them. Task 4 goes after task 1, so
    // task 2 has to move first.
    const double close = 1 + 1E-13;
    AddTask(1, 1.0);
    AddTask(2, close);
    AddTask(3, 2.0);
    AddTask(4, 5.0);
    TInfoObjectMapper::ExecuteMoveRecord(static_cast<const TInfoObjectClass &>(TTask::ClassType()), 4, false, NullID,
                                         true, 1);
    const double spread = TInfoObjectGateway::MidOrder(close, 2.0);
    // Task 2 first moves to the midpoint between its old order and task 3's 2.0. Task 4 then takes
    // the midpoint between 1.0 and that new order. Tasks 1 and 3 keep theirs.
    EXPECT_EQ(TaskOrder(2), spread);
    EXPECT_EQ(TaskOrder(4), TInfoObjectGateway::MidOrder(1.0, spread));
    EXPECT_EQ(TaskOrder(1), 1.0);
    EXPECT_EQ(TaskOrder(3), 2.0);
}

TEST_F(InfoObjectMapperTest, MovesSwapNeighboursAndCarryTheSubTreeToANewParent)
{
    AddTask(1, 10.0);
    AddTask(2, 20.0);
    AddTask(3, 30.0, 2);
    AddTask(4, 40.0, 3);
    const auto &taskClass = static_cast<const TInfoObjectClass &>(TTask::ClassType());

    // The target directly follows the moved record: the two swap places.
    TKeyObserver observer(TTask::ClassType());
    // Task 1 goes after task 2, which directly follows it. The two orders are swapped, 10 to 20
    // and 20 to 10, and both tasks are announced as updated.
    TInfoObjectMapper::ExecuteMoveRecord(taskClass, 1, false, NullID, true, 2);
    EXPECT_EQ(TaskOrder(1), 20.0);
    EXPECT_EQ(TaskOrder(2), 10.0);
    EXPECT_EQ(observer.Updated, (QList<int>{1, 2}));

    // After the last record: placed before it, then swapped with it.
    TInfoObjectMapper::ExecuteMoveRecord(taskClass, 2, false, NullID, true, 4);
    EXPECT_GT(TaskOrder(2), TaskOrder(4));
    EXPECT_GT(TaskOrder(4), TaskOrder(3));

    // Task 3 goes under task 1 with its child.
    Exec(QStringLiteral("UPDATE T_Task SET C_LastModificationTime = '2001-01-01 00:00:00'"));
    // Only task 3 is stamped. Its child 4 follows it under task 1 and keeps parent 3, with no
    // write of its own.
    TInfoObjectMapper::ExecuteMoveRecord(taskClass, 3, true, 1, true, 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_ParentID FROM T_Task WHERE C_ID = 3")).toInt(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_ParentID FROM T_Task WHERE C_ID = 4")).toInt(), 3);
    EXPECT_GT(TaskOrder(3), TaskOrder(1));
    EXPECT_EQ(Keys(QStringLiteral("SELECT C_ID FROM T_Task WHERE C_LastModificationTime > '2002-01-01'")),
              QList<int>{3});
    // To the root again.
    TInfoObjectMapper::ExecuteMoveRecord(taskClass, 3, true, NullID, false, 1);
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT C_ParentID FROM T_Task WHERE C_ID = 3")).isNull());
    EXPECT_LT(TaskOrder(3), TaskOrder(1));

    // Types that are no tree are refused.
    EXPECT_THROW(TInfoObjectMapper::ExecuteMoveRecord(static_cast<const TInfoObjectClass &>(TNote::ClassType()), 1,
                                                      false, NullID, true, 2),
                 EInvalidOperation);
}

// A task cannot go under itself or under one of its own sub-tasks: neither a
// move nor a save writes such a parent, and the refusal says why.
TEST_F(InfoObjectMapperTest, MovesAndSavesThatWouldCloseACircleOfParentsAreRefused)
{
    // 1 -> 2 -> 3, and 4 at the top.
    AddTask(1, 10.0);
    AddTask(2, 20.0, 1);
    AddTask(3, 30.0, 2);
    AddTask(4, 40.0);
    Exec(QStringLiteral("UPDATE T_Task SET C_LastModificationTime = '2001-01-01 00:00:00'"));
    const auto &taskClass = static_cast<const TInfoObjectClass &>(TTask::ClassType());
    // COALESCE turns NULL into 0, so root tasks read as 0 and the list lines up with C_ID order.
    const auto parents = [] {
        return Keys(QStringLiteral("SELECT COALESCE(C_ParentID, 0) FROM T_Task ORDER BY C_ID"));
    };
    const QList<int> before = parents();
    const QString message = QStringLiteral("Cannot place a task under itself or under one of its own sub-tasks.");
    struct TCase
    {
        int Moved;
        int NewParent;
    };
    // Each pair would close a circle: 1 under itself or under its descendants 2 and 3, 2 under its
    // child 3, and 3 under itself.
    for (const TCase &c : {TCase{1, 1}, TCase{1, 2}, TCase{1, 3}, TCase{2, 3}, TCase{3, 3}}) {
        SCOPED_TRACE(QStringLiteral("%1 under %2").arg(c.Moved).arg(c.NewParent).toStdString());
        try {
            // The target equals the new parent, so each case places the task after its new parent.
            TInfoObjectMapper::ExecuteMoveRecord(taskClass, c.Moved, true, c.NewParent, true, c.NewParent);
            ADD_FAILURE() << "the move was not refused";
        } catch (const EkwInvalidFieldValueException &AError) {
            EXPECT_EQ(AError.Message(), message);
            EXPECT_EQ(AError.FieldName(), QStringLiteral("C_ParentID"));
        }
        // The same parent set through a save is refused as well. The record stays modified, no
        // parent changes, and nothing is stamped.
        std::unique_ptr<TTask> task = TDomainObject::New<TTask>(c.Moved);
        task->EnsureEditMode();
        task->SetParentID(c.NewParent);
        EXPECT_THROW(task->Save(), EkwInvalidFieldValueException);
        EXPECT_TRUE(task->GetModified());
        EXPECT_EQ(parents(), before);
        EXPECT_EQ(Count(QStringLiteral("T_Task WHERE C_LastModificationTime > '2002-01-01'")), 0);
    }

    // Sideways and upwards are fine: 3 under 1, 1 under 4 with its sub-tree,
    // and a task saved under its own parent again.
    TInfoObjectMapper::ExecuteMoveRecord(taskClass, 3, true, 1, true, 2);
    std::unique_ptr<TTask> first = TDomainObject::New<TTask>(1);
    first->EnsureEditMode();
    first->SetParentID(4);
    first->Save();
    std::unique_ptr<TTask> second = TDomainObject::New<TTask>(2);
    second->EnsureEditMode();
    second->SetContent(QStringLiteral("Renamed"));
    second->Save();
    // By C_ID: 1 under 4, 2 under 1, 3 under 1, and 4 at the root.
    EXPECT_EQ(parents(), (QList<int>{4, 1, 1, 0}));
}

// Only a save that may change a task's parent walks up the tree: a deep task
// is renamed, and so is a task of a circle of parents the file holds already
// (a walk up from its parent would find the task itself). A new parent in
// the task's own sub-tree is refused still, with other changes too; set back
// to the stored parent, the other changes save.
TEST_F(InfoObjectMapperTest, OnlyASaveThatMayChangeTheParentWalksUpTheTree)
{
    // 1 -> 2 -> 3 -> 4 -> 5; 6 and 7 each the other's parent.
    for (int id = 1; id <= 5; ++id)
        AddTask(id, id, id == 1 ? NullID : id - 1);
    AddTask(6, 6.0);
    AddTask(7, 7.0, 6);
    // Task 6's parent is set to 7 after both rows exist, closing a two-task circle that the mapper
    // could not have written.
    Exec(QStringLiteral("UPDATE T_Task SET C_ParentID = 7 WHERE C_ID = 6"));
    const auto content = [](int AID) {
        return Scalar(QStringLiteral("SELECT C_Subject FROM T_Task WHERE C_ID = %1").arg(AID)).toString();
    };
    const auto parent = [](int AID) {
        return Scalar(QStringLiteral("SELECT C_ParentID FROM T_Task WHERE C_ID = %1").arg(AID)).toInt();
    };

    // Only the content changes, so neither save walks up the tree. Task 6 saves even though its
    // ancestors lead back to itself.
    for (int id : {5, 6}) {
        std::unique_ptr<TTask> task = TDomainObject::New<TTask>(id);
        task->EnsureEditMode();
        task->SetContent(QStringLiteral("Renamed %1").arg(id));
        EXPECT_NO_THROW(task->Save()) << id;
        EXPECT_EQ(content(id), QStringLiteral("Renamed %1").arg(id));
    }
    EXPECT_EQ(parent(5), 4);
    EXPECT_EQ(parent(6), 7);

    std::unique_ptr<TTask> second = TDomainObject::New<TTask>(2);
    second->EnsureEditMode();
    second->SetContent(QStringLiteral("Moved"));
    second->SetParentID(5);
    // Task 5 is below task 2, so this save is refused. The content change made with it is not
    // written either.
    EXPECT_THROW(second->Save(), EkwInvalidFieldValueException);
    EXPECT_EQ(parent(2), 1);
    EXPECT_NE(content(2), QStringLiteral("Moved"));
    // The stored parent again: the same record now saves its content change.
    second->SetParentID(1);
    second->Save();
    EXPECT_EQ(parent(2), 1);
    EXPECT_EQ(content(2), QStringLiteral("Moved"));
}

// A file whose parents run in a circle already (1 and 2 each the other's
// parent, 3 its own, 4 under 1): binning, restoring and removing for good
// all end, and each reaches the records of the circle once.
TEST_F(InfoObjectMapperTest, TreeWalksEndOnAFileWhoseParentsRunInACircle)
{
    AddTask(1, 1.0);
    AddTask(2, 2.0, 1);
    AddTask(3, 3.0);
    AddTask(4, 4.0, 1);
    AddTask(5, 5.0);
    // Makes 1 and 2 each the other's parent, and then makes 3 its own parent.
    Exec(QStringLiteral("UPDATE T_Task SET C_ParentID = 2 WHERE C_ID = 1"));
    Exec(QStringLiteral("UPDATE T_Task SET C_ParentID = 3 WHERE C_ID = 3"));
    const auto &taskClass = static_cast<const TInfoObjectClass &>(TTask::ClassType());

    QList<int> walked;
    // The walk down from 1 finds 2 and 4. Task 1, which is 2's child, is not listed again, so the
    // walk ends.
    TInfoObjectGateway::GetChildRecordIDs(taskClass.GetTableName(), taskClass.GetKeyFieldName(), walked, true, 1,
                                          taskClass.GetParentIDFieldName());
    EXPECT_EQ(Sorted(walked), (QList<int>{2, 4}));
    // Up from 4: parent 1, then 2, then 1 again, where the walk stops, giving 1 and 2 in walk
    // order.
    TInfoObjectGateway::GetParentRecordIDs(taskClass.GetTableName(), taskClass.GetKeyFieldName(), walked, true, 4,
                                           taskClass.GetParentIDFieldName());
    EXPECT_EQ(walked, (QList<int>{1, 2}));

    // A task may still go under one of the circle: the walk up ends.
    TInfoObjectMapper::ExecuteMoveRecord(taskClass, 5, true, 2, true, 4);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_ParentID FROM T_Task WHERE C_ID = 5")).toInt(), 2);

    std::unique_ptr<TTask> one = TDomainObject::New<TTask>(1);
    // Binning 1 takes 2 and 4, and 5, which is now under 2.
    one->Delete();
    EXPECT_EQ(DeletedTasks(), (QList<int>{1, 2, 4, 5}));
    std::unique_ptr<TTask> four = TDomainObject::New<TTask>(4);
    // Restoring 4 restores 1 and 2, its ancestors in the circle. Task 5 stays binned.
    TInfoObjectMapper::ExecuteUnDelete(four.get());
    EXPECT_EQ(DeletedTasks(), QList<int>{5});
    one = TDomainObject::New<TTask>(1);
    // Binned and then removed: every task of the circle and its sub-tree goes, leaving only 3.
    one->Delete();
    one->Delete();
    EXPECT_EQ(Keys(QStringLiteral("SELECT C_ID FROM T_Task ORDER BY C_ID")), QList<int>{3});

    std::unique_ptr<TTask> three = TDomainObject::New<TTask>(3);
    // Task 3, which is its own parent, is also binned and removed without the walk going on
    // forever.
    three->Delete();
    three->Delete();
    EXPECT_EQ(Count(QStringLiteral("T_Task")), 0);
}

TEST_F(InfoObjectMapperTest, StickyNotesAreBinnedAndRemovedThroughTheirView)
{
    // Inserted straight into the table, so the test starts from a stored sticky note with key 77.
    Exec(QStringLiteral("INSERT INTO T_StickyNote (C_ID, C_Private, C_CreationTime, C_LastModificationTime, C_GUID, "
                        "C_DeletedFlag, C_AttachmentFlag, C_Priority, C_ShowOnDesktop, C_Content) VALUES (77, 0, "
                        "CURRENT_TIMESTAMP, CURRENT_TIMESTAMP, '%1', 0, 0, 1, 1, 'Call back')")
             .arg(NewGUID()));
    std::unique_ptr<TStickyNote> sticky = TDomainObject::New<TStickyNote>(77);
    ASSERT_FALSE(sticky->IsNew());

    // Cleared so that only the bin, restore, bin and remove statements of this test are checked.
    Statements().clear();
    sticky->Delete();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_DeletedFlag FROM T_StickyNote WHERE C_ID = 77")).toInt(), 1);
    TInfoObjectMapper::ExecuteUnDelete(sticky.get());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_DeletedFlag FROM T_StickyNote WHERE C_ID = 77")).toInt(), 0);
    sticky->Delete();
    sticky->Delete();
    EXPECT_EQ(Count(QStringLiteral("T_StickyNote WHERE C_ID = 77")), 0);

    // Every statement names the view itself, none the procedure.
    const QStringList written = Statements().filter(QStringLiteral("StickyNote"), Qt::CaseInsensitive);
    // At least one statement for each of the four operations, matched case-insensitively.
    EXPECT_GE(written.size(), 4);
    for (const QString &sql : written) {
        EXPECT_FALSE(sql.contains(QStringLiteral("P_StickyNote"), Qt::CaseInsensitive)) << sql.toStdString();
        EXPECT_TRUE(sql.contains(QStringLiteral("V_StickyNote"))) << sql.toStdString();
    }
}

// Plain functions, so no fixture or data file is needed.
TEST(AssociatedInfoTypeUtilsTest, StatementsNameThePrivacyViews)
{
    // A single info key uses "=". A list of keys uses "IN" with the keys joined by bare commas.
    EXPECT_EQ(TAssociatedInfoTypeUtils::GetDeleteAssociatedInfosSQL(TAssociatedInfoType::iaitFolder, 5, 9),
              QStringLiteral("DELETE FROM V_InfoFolder WHERE C_InfoTypeID = 5 AND C_InfoID = 9"));
    EXPECT_EQ(TAssociatedInfoTypeUtils::GetDeleteAssociatedInfosSQL(TAssociatedInfoType::iaitContact, 3, {4, 5}),
              QStringLiteral("DELETE FROM V_InfoContact WHERE C_InfoTypeID = 3 AND C_InfoID IN (4,5)"));
    // The argument order is type, info type, contact and info, but VALUES lists info type, info
    // and contact: 5, 9, 12.
    EXPECT_EQ(TAssociatedInfoTypeUtils::GetInsertAssociatedInfoSQL(TAssociatedInfoType::iaitContact, 5, 12, 9),
              QStringLiteral("INSERT INTO V_InfoContact (C_InfoTypeID, C_InfoID, C_ContactID) VALUES (5, 9, 12)"));
    // The info key comes before the info type in the arguments, 9 then 5, but the WHERE clause
    // tests the type first.
    EXPECT_EQ(TAssociatedInfoTypeUtils::GetFindAssociatedInfosSQL(TAssociatedInfoType::iaitContact,
                                                                  QStringLiteral("C_FullName"), 9, 5),
              QStringLiteral("SELECT r.C_ID, r.C_FullName FROM V_InfoContact x JOIN V_Contact r ON r.C_ID = "
                             "x.C_ContactID WHERE x.C_InfoTypeID = 5 AND x.C_InfoID = 9 ORDER BY x.C_ContactID"));
    // The parameter form leaves both keys as placeholders, with the info type bound first and the
    // info key second.
    EXPECT_EQ(TAssociatedInfoTypeUtils::GetFindAssociatedInfosParamSQL(TAssociatedInfoType::iaitContact,
                                                                       QStringLiteral("C_FullName")),
              QStringLiteral("SELECT r.C_ID, r.C_FullName FROM V_InfoContact x JOIN V_Contact r ON r.C_ID = "
                             "x.C_ContactID WHERE x.C_InfoTypeID = ? AND x.C_InfoID = ? ORDER BY x.C_ContactID"));
    // One statement holds at most one batch of keys.
    EXPECT_THROW(TAssociatedInfoTypeUtils::GetDeleteAssociatedInfosSQL(TAssociatedInfoType::iaitFolder, 5,
                                                                       QList<int>(1501, 1)),
                 EArgumentOutOfRangeException);
    EXPECT_THROW(TAssociatedInfoTypeUtils::GetDeleteAssociatedInfosSQL(TAssociatedInfoType::iaitFolder, 5, QList<int>()),
                 EArgumentOutOfRangeException);
}

} // namespace InfoObjectMapperTests
