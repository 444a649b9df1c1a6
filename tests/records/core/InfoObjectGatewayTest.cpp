/*
 * Tests TInfoObjectGateway against real Firebird data files: record lists by folder, contact and
 * recycle bin, the filtering of ORDER BY text, emptying the recycle bin, walks up and down record
 * trees, order values and their SQL literals, and the planning of record moves. Two bare record
 * classes give the gateway the task table as an ordered tree and the note table as a flat list.
 * Rows are written with plain SQL through InsertRow, which fills the other required columns
 * itself, so each test names only the columns it checks. GatewayFileTest keeps one local file per
 * suite and empties its record tables before each test; GatewayServerTest makes a file on a
 * private server per test to check what each of two users sees of the other's private records.
 */
#include "datafile/DataFileLayer.h"
#include "datafile/dbfile/Vx5FirebirdDBFile.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "datafile/schema/VxDBFileSQLProvider.h"
#include "foundation/options/QMOptions.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/schema/DataSchema.h"
#include "persistence/mapping/DomainNotificationMgr.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/Exception.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/Field.h"
#include "records/contacts/ContactGateway.h"
#include "records/types/FolderGateway.h"
#include "records/core/InfoObject.h"
#include "records/core/InfoObjectGateway.h"
#include "tests/support/firebird/FirebirdTestServer.h"
#include "tests/support/firebird/FirebirdTestSupport.h"

#include <QtCore/QFile>
#include <QtCore/QMap>
#include <QtCore/QUuid>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <utility>

// Names of this file stay apart from those of the program's other files
// (they are compiled together in batches).
namespace InfoObjectGatewayTests {

// --- record classes of these tests -------------------------------------------
//
// A tree type over the task table and a flat type over the note table; the
// gateway needs no more of a record class than its tables and columns.

namespace {

// Names an order column and a parent column, so tree walks, GetRecordOrder and move planning work
// on tasks; the note class below names neither, and those calls refuse it with EInvalidOperation.
class TGatewayTaskClass : public TInfoObjectClass
{
public:
    using TInfoObjectClass::TInfoObjectClass;
    QString GetTableNameWithoutPrefix() const override { return QStringLiteral("Task"); }
    QString GetNameFieldName() const override { return QStringLiteral("C_Subject"); }
    QString GetOrderFieldName() const override { return QStringLiteral("C_Order"); }
    QString GetParentIDFieldName() const override { return QStringLiteral("C_ParentID"); }
    QUuid InfoTypeGUID() const override { return QUuid(QStringLiteral("{47666590-780C-470F-B438-15A3C1AA6DCD}")); }
};

class TGatewayNoteClass : public TInfoObjectClass
{
public:
    using TInfoObjectClass::TInfoObjectClass;
    QString GetTableNameWithoutPrefix() const override { return QStringLiteral("Note"); }
    QString GetNameFieldName() const override { return QStringLiteral("C_Title"); }
    QUuid InfoTypeGUID() const override { return QUuid(QStringLiteral("{F0E23D57-9C71-416C-ACF2-188CD6A1F961}")); }
};

} // namespace

class TGatewayTask : public TInfoObject
{
    QAB_DOMAIN_OBJECT(TGatewayTask)
};
QAB_DEFINE_DOMAIN_CLASS_WITH(TGatewayTask, TInfoObject, TGatewayTaskClass)

class TGatewayNote : public TInfoObject
{
    QAB_DOMAIN_OBJECT(TGatewayNote)
};
QAB_DEFINE_DOMAIN_CLASS_WITH(TGatewayNote, TInfoObject, TGatewayNoteClass)

namespace {

// Info type IDs as they appear in C_InfoTypeID of the link and folder tables; 5 for notes is the
// same value DefaultNoteFolder and the recycle-bin test use in their own queries.
constexpr int CTaskType = 3;
constexpr int CNoteType = 5;
constexpr int CContactType = 1;

const TInfoObjectClass &TaskClass()
{
    return static_cast<const TInfoObjectClass &>(TGatewayTask::ClassType());
}

const TInfoObjectClass &NoteClass()
{
    return static_cast<const TInfoObjectClass &>(TGatewayNote::ClassType());
}

// --- rows written with SQL -----------------------------------------------------

TkwConnectionBase *Conn()
{
    return GetCurrConnection();
}

// AWork in a transaction of its own; its result.
template <typename F>
auto InTransaction(F AWork)
{
    // Commits when AWork returns and rolls back and rethrows on any exception. AWork must return a
    // value, since its result is kept across the commit; this is why Exec and the privilege lambda
    // return something.
    TkwConnectionBase *conn = Conn();
    conn->BeginTrans();
    try {
        auto result = AWork();
        conn->CommitTrans();
        return result;
    } catch (...) {
        conn->RollbackTrans();
        throw;
    }
}

void Exec(const QString &ASQL)
{
    // ExecuteNonQuery's result is returned only to give InTransaction a value.
    InTransaction([&] { return Conn()->ExecuteNonQuery(ASQL); });
}

QVariant Scalar(const QString &ASQL)
{
    // Runs on the current connection without a transaction of its own; with no row the result is a
    // null QVariant, which reads as 0 through toInt.
    const IDataSetSourcePtr rows = Conn()->ExecuteQuery(ASQL, dstReader);
    return rows->Eof() ? QVariant() : rows->Fields().Field(0)->Value();
}

// Inserts a row into ATarget (a table or a view of ABaseTable) with the
// given column literals; every other NOT NULL column without a default gets
// a stand-in (0 for Booleans, 1 for other numbers, the current time, a new
// GUID, a short text).
void InsertRow(const QString &ATarget, const QString &ABaseTable, const QMap<QString, QString> &ALiterals)
{
    // Reads each column of the base table from the system tables: its domain, field type, whether
    // it is NOT NULL at column or domain level, and whether column or domain has a default. The
    // table name is uppercased because unquoted names are stored that way there.
    const IDataSetSourcePtr columns = Conn()->ExecuteQuery(
        QStringLiteral("SELECT TRIM(rf.RDB$FIELD_NAME) AS COL, TRIM(rf.RDB$FIELD_SOURCE) AS DOM, f.RDB$FIELD_TYPE AS "
                       "FTYPE, COALESCE(rf.RDB$NULL_FLAG, f.RDB$NULL_FLAG, 0) AS NOTNULL, "
                       "IIF(rf.RDB$DEFAULT_SOURCE IS NULL AND f.RDB$DEFAULT_SOURCE IS NULL, 0, 1) AS HASDEFAULT "
                       "FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                       "WHERE rf.RDB$RELATION_NAME = '%1' ORDER BY rf.RDB$FIELD_POSITION")
            .arg(ABaseTable.toUpper()),
        dstReader);
    QMap<QString, QString> values;
    // Keys are uppercased to match the names the system tables give, so a column passed as C_Title
    // is not filled a second time as C_TITLE.
    for (auto it = ALiterals.cbegin(); it != ALiterals.cend(); ++it)
        values.insert(it.key().toUpper(), it.value());
    for (; !columns->Eof(); columns->Next()) {
        const QString column = columns->FieldByName(u"COL")->AsString();
        // Only columns that are neither given, nullable nor defaulted need a value; the rest are
        // left to the engine.
        if (values.contains(column) || columns->FieldByName(u"NOTNULL")->AsInteger() == 0 ||
            columns->FieldByName(u"HASDEFAULT")->AsInteger() != 0)
            continue;
        const QString domain = columns->FieldByName(u"DOM")->AsString();
        const int type = columns->FieldByName(u"FTYPE")->AsInteger();
        QString literal;
        // The domain is checked before the field type, so a Boolean or GUID column gets its own
        // literal whatever its field type.
        if (domain == QLatin1String("D_BOOLEAN"))
            literal = QStringLiteral("0");
        else if (domain == QLatin1String("D_GUID"))
            literal = QStringLiteral("'%1'").arg(QUuid::createUuid().toString().toUpper());
        else if (type == 35)
            literal = QStringLiteral("CURRENT_TIMESTAMP");
        else if (type == 14 || type == 37)
            literal = QStringLiteral("'x'");
        else
            literal = QStringLiteral("1");
        values.insert(column, literal);
    }
    // QMap keeps its keys sorted and the literals are read in that same key order, so names and
    // values line up in the statement.
    const QStringList names = values.keys();
    QStringList literals;
    for (const QString &name : names)
        literals.append(values.value(name));
    // Goes into ATarget, which may be a view, while the column list came from ABaseTable.
    Exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
             .arg(ATarget, names.join(QLatin1Char(',')), literals.join(QLatin1Char(','))));
}

QString Num(int AValue)
{
    return QString::number(AValue);
}

// AModifier is written as creator and modifier alike; the server tests pass the logged-in user's
// ID here.
void InsertNote(int AID, const QString &ATitle, bool ADeleted = false, bool APrivate = false, int AModifier = 1)
{
    InsertRow(QStringLiteral("V_Note"), QStringLiteral("T_Note"),
              {{QStringLiteral("C_ID"), Num(AID)},
               {QStringLiteral("C_Title"), Conn()->StrToSQL(ATitle)},
               {QStringLiteral("C_DeletedFlag"), Conn()->BoolToSQL(ADeleted)},
               {QStringLiteral("C_Private"), Conn()->BoolToSQL(APrivate)},
               {QStringLiteral("C_Creator"), Num(AModifier)},
               {QStringLiteral("C_Modifier"), Num(AModifier)}});
}

void InsertTask(int AID, double AOrder, int AParentID = NullID)
{
    // The order goes in through OrderToSQL, so the stored double is exactly AOrder; NullID writes
    // a SQL NULL parent, making the task a root.
    InsertRow(QStringLiteral("V_Task"), QStringLiteral("T_Task"),
              {{QStringLiteral("C_ID"), Num(AID)},
               {QStringLiteral("C_Subject"), Conn()->StrToSQL(QStringLiteral("Task %1").arg(AID))},
               {QStringLiteral("C_Order"), TInfoObjectGateway::OrderToSQL(AOrder)},
               {QStringLiteral("C_ParentID"), AParentID == NullID ? QStringLiteral("NULL") : Num(AParentID)}});
}

void InsertContact(int AID, const QString &AName = QStringLiteral("Contact"), bool ADeleted = false,
                   bool APrivate = false, int AModifier = 1)
{
    InsertRow(QStringLiteral("V_Contact"), QStringLiteral("T_Contact"),
              {{QStringLiteral("C_ID"), Num(AID)},
               {QStringLiteral("C_FullName"), Conn()->StrToSQL(AName)},
               {QStringLiteral("C_DeletedFlag"), Conn()->BoolToSQL(ADeleted)},
               {QStringLiteral("C_Private"), Conn()->BoolToSQL(APrivate)},
               {QStringLiteral("C_Creator"), Num(AModifier)},
               {QStringLiteral("C_Modifier"), Num(AModifier)}});
}

void LinkFolder(int AInfoTypeID, int AInfoID, int AFolderID)
{
    // Link rows carry the type as well as the key, so the same key under two types gives two
    // independent links.
    Exec(QStringLiteral("INSERT INTO V_InfoFolder (C_InfoTypeID, C_InfoID, C_FolderID) VALUES (%1, %2, %3)")
             .arg(AInfoTypeID)
             .arg(AInfoID)
             .arg(AFolderID));
}

void LinkContact(int AInfoTypeID, int AInfoID, int AContactID)
{
    Exec(QStringLiteral("INSERT INTO V_InfoContact (C_InfoTypeID, C_InfoID, C_ContactID) VALUES (%1, %2, %3)")
             .arg(AInfoTypeID)
             .arg(AInfoID)
             .arg(AContactID));
}

// A folder of the type under the root, made with SQL; its key.
int InsertFolder(int AInfoTypeID, const QString &AName)
{
    // The next key after the highest folder key, with an order 100 above the key: key 12 would get
    // order 112.
    const int id = Scalar(QStringLiteral("SELECT MAX(C_ID) + 1 FROM T_Folder")).toInt();
    InsertRow(QStringLiteral("T_Folder"), QStringLiteral("T_Folder"),
              {{QStringLiteral("C_ID"), Num(id)},
               {QStringLiteral("C_InfoTypeID"), Num(AInfoTypeID)},
               {QStringLiteral("C_Name"), Conn()->StrToSQL(AName)},
               {QStringLiteral("C_Order"), Num(id + 100)}});
    return id;
}

// The values of a column, in the order of the rows.
QList<int> Keys(const IDataSetSourcePtr &ARows, const QString &AColumn = QStringLiteral("C_ID"))
{
    QList<int> keys;
    // Reads the cursor to its end, so the rows can be walked only once.
    for (; !ARows->Eof(); ARows->Next())
        keys.append(ARows->FieldByName(AColumn)->AsInteger());
    return keys;
}

QList<int> Sorted(QList<int> AKeys)
{
    std::sort(AKeys.begin(), AKeys.end());
    return AKeys;
}

// Tasks and contacts name a calendar (a new file has those the calendar
// layer registered, none in these tests).
void EnsureCalendar()
{
    // Only the first call in a file adds calendar 1; its other required columns come from
    // InsertRow.
    if (Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Calendar")).toInt() == 0)
        InsertRow(QStringLiteral("T_Calendar"), QStringLiteral("T_Calendar"), {{QStringLiteral("C_ID"), "1"}});
}

// Key and name of each row, in the order of the rows.
QList<QPair<int, QString>> KeysAndNames(const IDataSetSourcePtr &ARows)
{
    QList<QPair<int, QString>> rows;
    for (; !ARows->Eof(); ARows->Next())
        rows.append({ARows->FieldByName(QStringLiteral("C_ID"))->AsInteger(),
                     ARows->FieldByName(QStringLiteral("C_FullName"))->AsString()});
    return rows;
}

// A record's linked contacts as every reader of them reads them: the contact
// gateway, the default contact look-up and the statement itself. Each reader
// must give the same rows as the statement that looked for the links of
// every contact, in key order (that statement's own order is the order the
// rows lie in the table, which is key order only until deleted rows' space
// is used again).
QList<QPair<int, QString>> LinkedContacts(int AInfoTypeID, int AInfoID)
{
    // The gateway's rows are the reference; the other two readers are compared with EXPECT, so a
    // mismatch is reported while the caller still gets a result to check.
    const QList<QPair<int, QString>> rows = KeysAndNames(TContactGateway::FindByInfoID(AInfoTypeID, AInfoID, dstReader));
    EXPECT_EQ(KeysAndNames(TDefaultContactLookup().FindByInfoID(AInfoTypeID, AInfoID, dstOffline)), rows);
    const QString everyContact =
        QStringLiteral("SELECT C_ID, C_FullName FROM V_Contact WHERE EXISTS (SELECT C_InfoID FROM V_InfoContact "
                       "WHERE C_InfoTypeID = %1 AND C_InfoID = %2 AND C_ContactID = C_ID) ORDER BY C_ID")
            .arg(AInfoTypeID)
            .arg(AInfoID);
    // The ORDER BY C_ID makes this statement's order the key order the others must match.
    EXPECT_EQ(KeysAndNames(Conn()->ExecuteQuery(everyContact, dstReader)), rows);
    return rows;
}

// How many rows of T_Contact this connection has read by walking the table
// (not through an index) so far; read in a transaction of its own, which
// sees the engine's counters as they are now.
qint64 ContactTableWalkReads()
{
    // COALESCE makes a table with no statistics yet read as 0, so two readings can always be
    // subtracted.
    return InTransaction([] {
        return Scalar(QStringLiteral(
                          "SELECT COALESCE(SUM(r.MON$RECORD_SEQ_READS), 0) FROM MON$TABLE_STATS t "
                          "JOIN MON$RECORD_STATS r ON r.MON$STAT_ID = t.MON$RECORD_STAT_ID "
                          "JOIN MON$ATTACHMENTS a ON a.MON$STAT_ID = t.MON$STAT_ID "
                          "WHERE a.MON$ATTACHMENT_ID = CURRENT_CONNECTION AND t.MON$TABLE_NAME = 'T_CONTACT'"))
            .toLongLong();
    });
}

// --- one data file per suite ---------------------------------------------------

class GatewayFileTest : public ::testing::Test
{
protected:
    // Registration comes before the sole file is made and the connection provider is installed
    // before any helper runs, since every helper reaches the file through GetCurrConnection.
    static void SetUpTestSuite()
    {
        TFirebirdTestSupport::PrepareEngine();
        RegisterDataFileLayer();
        TVxDBFileBase::RegisterSoleClass(DBFileClassOf<TVx5FirebirdDBFile>());
        TVxDBFileBase::InstallCurrConnectionProvider();
        // Key and table names of the domain classes follow the schema's prefixes.
        TkwDataSchema::Sole();
        FileName() = TFirebirdTestSupport::NewFileName(QStringLiteral("recgateway"));
        // A new local file with an empty password, kept until TearDownTestSuite frees the sole.
        TVxDBFileBase::Sole()->New(FileName(), QString());
        EnsureCalendar();
    }

    static void TearDownTestSuite()
    {
        // The sole file is freed before the provider is cleared and the file removed, so nothing
        // still holds the file when it is deleted.
        TVxDBFileBase::FreeSole();
        SetCurrConnectionProvider({});
        QFile::remove(FileName());
    }

    void SetUp() override
    {
        // Each test starts with no tasks, notes, contacts or added folders; the default folders
        // stay, since DefaultNoteFolder and the tests that link to it rely on them.
        Exec(QStringLiteral("DELETE FROM T_Task"));
        Exec(QStringLiteral("DELETE FROM T_Note"));
        Exec(QStringLiteral("DELETE FROM T_Contact"));
        Exec(QStringLiteral("DELETE FROM T_Folder WHERE C_IsDefault = 0"));
    }

    static QString &FileName()
    {
        static QString name;
        return name;
    }

    static int DefaultNoteFolder()
    {
        // 5 is CNoteType: the file's own default folder for notes.
        return Scalar(QStringLiteral("SELECT C_ID FROM T_Folder WHERE C_IsDefault = 1 AND C_InfoTypeID = 5")).toInt();
    }
};

} // namespace

// --- record lists ---------------------------------------------------------------

TEST_F(GatewayFileTest, ListsLiveRecordsByFolderContactAndTheRecycleBin)
{
    // Two folders, four notes with note 3 in the recycle bin and note 2 in both folders, and a
    // contact linked to notes 1 and 3.
    const int work = InsertFolder(CNoteType, QStringLiteral("Work"));
    const int home = InsertFolder(CNoteType, QStringLiteral("Home"));
    InsertContact(50);
    InsertNote(1, QStringLiteral("b"));
    InsertNote(2, QStringLiteral("c"));
    InsertNote(3, QStringLiteral("a"), true);
    InsertNote(4, QStringLiteral("d"));
    LinkFolder(CNoteType, 1, work);
    LinkFolder(CNoteType, 2, work);
    LinkFolder(CNoteType, 2, home);
    LinkFolder(CNoteType, 3, work);
    // A task with the same key in the folder's key range is of another type.
    InsertTask(4, 1.0);
    LinkFolder(CTaskType, 4, work);
    LinkContact(CNoteType, 1, 50);
    LinkContact(CNoteType, 3, 50);

    const QString table = NoteClass().GetTableName();
    const QString byTitle = QStringLiteral(" ORDER BY C_Title");
    // Live notes sorted by title b, c, d give 1, 2, 4; note 3, titled a, would come first but is
    // deleted.
    EXPECT_EQ(Keys(TInfoObjectGateway::FindAllExcludeDeleted(table, dstReader, byTitle)), QList<int>({1, 2, 4}));
    EXPECT_EQ(Keys(TInfoObjectGateway::FindAllExcludeDeleted(table, dstOffline, QStringLiteral(" ORDER BY C_Title DESC"))),
              QList<int>({4, 2, 1}));
    EXPECT_EQ(Keys(TInfoObjectGateway::FindDeleted(table, dstReader, byTitle)), QList<int>({3}));
    EXPECT_EQ(Keys(TInfoObjectGateway::FindByFolderID(table, CNoteType, byTitle, dstReader, work)),
              QList<int>({1, 2}));
    EXPECT_EQ(Keys(TInfoObjectGateway::FindByFolderID(table, CNoteType, byTitle, dstReader, home)), QList<int>({2}));
    // Each record once, however many of the folders hold it.
    EXPECT_EQ(Keys(TInfoObjectGateway::FindByFolderIDs(table, CNoteType, byTitle, dstReader, {home, work, home})),
              QList<int>({1, 2}));
    // An empty folder list gives an empty result rather than an error.
    EXPECT_TRUE(TInfoObjectGateway::FindByFolderIDs(table, CNoteType, byTitle, dstReader, {})->Eof());
    // Note 3 is linked to contact 50 too but lies in the recycle bin; the same contact key under
    // the contact type has no links.
    EXPECT_EQ(Keys(TInfoObjectGateway::FindByContactID(table, CNoteType, QString(), dstReader, 50)), QList<int>({1}));
    EXPECT_TRUE(TInfoObjectGateway::FindByContactID(table, CContactType, QString(), dstReader, 50)->Eof());
    // The task table through its own view.
    EXPECT_EQ(Keys(TInfoObjectGateway::FindByFolderID(TaskClass().GetTableName(), CTaskType, QString(), dstReader, work)),
              QList<int>({4}));
}

TEST_F(GatewayFileTest, LinkedContactsAreReadFromTheLinksByKey)
{
    // Contacts made in key order, as the program makes them.
    InsertContact(10, QStringLiteral("Ann"));
    InsertContact(20, QStringLiteral("Bea"));
    InsertContact(30, QStringLiteral("Cid"));
    InsertContact(40, QStringLiteral("Dan (in the recycle bin)"), true);
    // Three hundred more contacts make the table large enough that a walk over it would read far
    // more rows than the limit checked at the end.
    for (int contact = 100; contact < 400; ++contact)
        InsertContact(contact, QStringLiteral("Other %1").arg(contact));
    InsertNote(1, QStringLiteral("three links"));
    InsertNote(2, QStringLiteral("no links"));
    InsertNote(3, QStringLiteral("a binned contact"));
    InsertNote(4, QStringLiteral("binned itself"), true);
    // Links made out of key order.
    for (const int contact : {30, 10, 399, 20})
        LinkContact(CNoteType, 1, contact);
    LinkContact(CNoteType, 3, 40);
    LinkContact(CNoteType, 3, 20);
    LinkContact(CNoteType, 4, 30);
    LinkContact(CContactType, 10, 20);  // a contact linked to a contact
    LinkContact(CTaskType, 1, 10);      // the same key of another type

    using TRows = QList<QPair<int, QString>>;
    // The cases show links are read as stored: a binned contact and a binned record keep theirs, a
    // contact linked to a contact counts, the type separates equal keys, and a missing record has
    // none.
    const struct
    {
        const char *Name;
        int InfoTypeID;
        int InfoID;
        TRows Expected;
    } cases[] = {
        {"SeveralLinks", CNoteType, 1,
         {{10, QStringLiteral("Ann")}, {20, QStringLiteral("Bea")}, {30, QStringLiteral("Cid")},
          {399, QStringLiteral("Other 399")}}},
        {"NoLinks", CNoteType, 2, {}},
        {"DeletedContactStillLinked", CNoteType, 3,
         {{20, QStringLiteral("Bea")}, {40, QStringLiteral("Dan (in the recycle bin)")}}},
        {"DeletedRecord", CNoteType, 4, {{30, QStringLiteral("Cid")}}},
        {"ContactOfAContact", CContactType, 10, {{20, QStringLiteral("Bea")}}},
        {"OtherTypeSameKey", CTaskType, 1, {{10, QStringLiteral("Ann")}}},
        {"MissingRecord", CNoteType, 99, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(LinkedContacts(c.InfoTypeID, c.InfoID), c.Expected);
    }

    // The contacts are found by their keys: the engine does not walk them.
    const qint64 before = ContactTableWalkReads();
    // Four of 304 contacts are fetched; fewer than 10 sequential reads shows they were found by
    // key rather than by a walk over all 304.
    ASSERT_EQ(KeysAndNames(TContactGateway::FindByInfoID(CNoteType, 1, dstReader)).size(), 4);
    const qint64 walked = ContactTableWalkReads() - before;
    EXPECT_LT(walked, 10) << "rows of T_Contact read by a walk over the table";
}

TEST_F(GatewayFileTest, LongFolderListsGoInPiecesOfOneStatement)
{
    const int work = InsertFolder(CNoteType, QStringLiteral("Work"));
    InsertNote(1, QStringLiteral("a"));
    InsertNote(2, QStringLiteral("b"));
    LinkFolder(CNoteType, 1, work);
    LinkFolder(CNoteType, 2, DefaultNoteFolder());

    // 3200 keys: missing folders around the two real ones, which lie in the
    // second and the third piece.
    QList<int> folders;
    for (int i = 0; i < 3200; ++i)
        folders.append(100000 + i);
    // The other 3198 keys name no folder; three IN lists show the list was split, and the result
    // still finds both notes across the pieces.
    folders[1600] = work;
    folders[3100] = DefaultNoteFolder();
    const QString condition = TInfoObjectGateway::FolderIDsCondition(*Conn(), CNoteType, folders);
    EXPECT_EQ(condition.count(QStringLiteral(" IN (")), 3);
    EXPECT_EQ(Keys(TInfoObjectGateway::FindByFolderIDs(NoteClass().GetTableName(), CNoteType,
                                                       QStringLiteral(" ORDER BY C_ID"), dstReader, folders)),
              QList<int>({1, 2}));
}

namespace {

struct TOrderTextCase
{
    const char *Name;
    const char *OrderBy;
    const char *Expected;
    // Prints only the case name in gtest messages.
    friend void PrintTo(const TOrderTextCase &c, std::ostream *os) { *os << c.Name; }
};

class GatewayOrderText : public GatewayFileTest, public ::testing::WithParamInterface<TOrderTextCase>
{
};

} // namespace

TEST_P(GatewayOrderText, KeepsOnlyColumnsOfTheTableAndStillLists)
{
    // Each case checks the filtered text, then that the raw text still lists both notes, then that
    // the table still holds both rows, so nothing after the ORDER BY ran.
    const TOrderTextCase &c = GetParam();
    InsertNote(1, QStringLiteral("b"));
    InsertNote(2, QStringLiteral("a"));
    const QString table = NoteClass().GetTableName();
    EXPECT_EQ(TInfoObjectGateway::SafeOrderBy(*Conn(), table, QString::fromUtf8(c.OrderBy)),
              QString::fromUtf8(c.Expected));
    EXPECT_EQ(Sorted(Keys(TInfoObjectGateway::FindAllExcludeDeleted(table, dstReader, QString::fromUtf8(c.OrderBy)))),
              QList<int>({1, 2}));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Note")).toInt(), 2);
}

// Kept columns keep their spelling; DESC is uppercased, ASC dropped and the columns joined by a
// bare comma. A column the note table lacks, like C_Subject, is left out; a trailing statement, an
// expression or an unknown word empties the whole text; text without ORDER BY gets the prefix.
INSTANTIATE_TEST_SUITE_P(
    Cases, GatewayOrderText,
    ::testing::Values(
        TOrderTextCase{"Empty", "", ""},
        TOrderTextCase{"OneColumn", " ORDER BY C_Title", " ORDER BY C_Title"},
        TOrderTextCase{"Directions", " ORDER BY c_title desc, C_ID ASC", " ORDER BY c_title DESC,C_ID"},
        TOrderTextCase{"UnknownColumnLeftOut", " ORDER BY C_Subject, C_Title", " ORDER BY C_Title"},
        TOrderTextCase{"StatementAfterIt", " ORDER BY C_Title; DELETE FROM T_Note", ""},
        TOrderTextCase{"Expression", " ORDER BY (SELECT 1 FROM RDB$DATABASE)", ""},
        TOrderTextCase{"UnknownDirection", " ORDER BY C_Title NULLS", ""},
        TOrderTextCase{"WithoutOrderBy", "C_Title DESC", " ORDER BY C_Title DESC"}),
    [](const ::testing::TestParamInfo<TOrderTextCase> &info) { return info.param.Name; });

TEST_F(GatewayFileTest, EmptyingTheRecycleBinRemovesOnlyDeletedRecordsWithTheirLinks)
{
    InsertNote(1, QStringLiteral("live"));
    InsertNote(2, QStringLiteral("binned"), true);
    InsertNote(3, QStringLiteral("binned too"), true);
    LinkFolder(CNoteType, 1, DefaultNoteFolder());
    LinkFolder(CNoteType, 2, DefaultNoteFolder());
    // A deleted task with key 2, the same key as a deleted note, must survive emptying the notes'
    // bin.
    InsertTask(2, 1.0);
    Exec(QStringLiteral("UPDATE T_Task SET C_DeletedFlag = 1"));

    // Notes 2 and 3 are deleted, so 2 rows go; note 2's folder link goes with it, while note 1's
    // stays.
    EXPECT_EQ(InTransaction([] { return TInfoObjectGateway::ClearDeletedInfos(NoteClass()); }), 2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT LIST(C_ID) FROM T_Note")).toString(), QStringLiteral("1"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT LIST(C_InfoID) FROM T_InfoFolder WHERE C_InfoTypeID = 5")).toString(),
              QStringLiteral("1"));
    // Another type's bin stays as it is.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Task")).toInt(), 1);
}

// --- trees ------------------------------------------------------------------------

TEST_F(GatewayFileTest, ChildrenDeepestFirstAndAncestorsNearestFirst)
{
    // 1 -> 2 -> 4, 1 -> 3, and a lone root 5.
    InsertTask(1, 1);
    InsertTask(2, 2, 1);
    InsertTask(3, 3, 1);
    InsertTask(4, 4, 2);
    InsertTask(5, 5);
    const QString table = TaskClass().GetTableName();
    // The 99 never shows up in the results, so each call replaces the list's contents rather than
    // appending to them.
    QList<int> ids{99};
    // The deepest first; siblings of one depth come in the engine's order.
    TInfoObjectGateway::GetChildRecordIDs(table, QStringLiteral("C_ID"), ids, true, 1, QStringLiteral("C_ParentID"));
    ASSERT_EQ(ids.size(), 3);
    EXPECT_EQ(ids.first(), 4);
    EXPECT_EQ(Sorted(ids.mid(1)), QList<int>({2, 3}));
    // With false only the direct children come back; a leaf such as 5 has none.
    TInfoObjectGateway::GetChildRecordIDs(table, QStringLiteral("C_ID"), ids, false, 1, QStringLiteral("C_ParentID"));
    EXPECT_EQ(Sorted(ids), QList<int>({2, 3}));
    TInfoObjectGateway::GetChildRecordIDs(table, QStringLiteral("C_ID"), ids, true, 5, QStringLiteral("C_ParentID"));
    EXPECT_TRUE(ids.isEmpty());

    // Ancestors of 4 nearest first: its parent 2, then the root 1; with false only the parent.
    TInfoObjectGateway::GetParentRecordIDs(table, QStringLiteral("C_ID"), ids, true, 4, QStringLiteral("C_ParentID"));
    EXPECT_EQ(ids, QList<int>({2, 1}));
    TInfoObjectGateway::GetParentRecordIDs(table, QStringLiteral("C_ID"), ids, false, 4, QStringLiteral("C_ParentID"));
    EXPECT_EQ(ids, QList<int>({2}));
    TInfoObjectGateway::GetParentRecordIDs(table, QStringLiteral("C_ID"), ids, true, 1, QStringLiteral("C_ParentID"));
    EXPECT_TRUE(ids.isEmpty());

    // A damaged tree that runs in a circle is walked once round.
    Exec(QStringLiteral("UPDATE T_Task SET C_ParentID = 4 WHERE C_ID = 1"));
    TInfoObjectGateway::GetParentRecordIDs(table, QStringLiteral("C_ID"), ids, true, 4, QStringLiteral("C_ParentID"));
    EXPECT_EQ(ids, QList<int>({2, 1}));
    TInfoObjectGateway::GetChildRecordIDs(table, QStringLiteral("C_ID"), ids, true, 1, QStringLiteral("C_ParentID"));
    ASSERT_EQ(ids.size(), 3);
    EXPECT_EQ(ids.first(), 4);
    EXPECT_EQ(Sorted(ids.mid(1)), QList<int>({2, 3}));
}

// --- orders -----------------------------------------------------------------------

TEST(InfoObjectGatewayOrders, SameValuesMidpointsAndLiterals)
{
    using G = TInfoObjectGateway;
    // Sameness is relative: a difference of 1E-13 of the value counts as the same order and one of
    // 1E-11 does not, both at 1 and at 1E300; 0 and 1E-12 count as the same too.
    EXPECT_TRUE(G::SameOrder(1, 1 + 1E-13));
    EXPECT_FALSE(G::SameOrder(1, 1 + 1E-11));
    EXPECT_TRUE(G::SameOrder(0, 1E-12));
    EXPECT_TRUE(G::SameOrder(1E300, 1E300 * (1 + 1E-13)));
    EXPECT_FALSE(G::SameOrder(1E300, 1E300 * (1 + 1E-11)));
    const double top = std::numeric_limits<double>::max();
    // The midpoint of two maximal doubles is the maximum itself rather than an overflow.
    EXPECT_EQ(G::MidOrder(top, top), top);
    // A midpoint is usable only when it is distinguishable from both ends: 1.5 between 1 and 2 is,
    // the midpoint of 1 and 1+1E-13 is not, and NaN never is.
    EXPECT_TRUE(G::MidOrderUsable(G::MidOrder(1, 2), 1, 2));
    EXPECT_FALSE(G::MidOrderUsable(G::MidOrder(1, 1 + 1E-13), 1, 1 + 1E-13));
    EXPECT_FALSE(G::MidOrderUsable(std::nan(""), 1, 2));
    // NaN becomes NULL and whole numbers are written plainly; other values are written as an
    // integer times a power of two, as 1.5 = 3 × 2^-1, which leaves the engine no decimal to read.
    EXPECT_EQ(G::OrderToSQL(std::nan("")), QStringLiteral("NULL"));
    EXPECT_EQ(G::OrderToSQL(-3), QStringLiteral("-3"));
    EXPECT_EQ(G::OrderToSQL(1.5), QStringLiteral("(CAST(3 AS DOUBLE PRECISION) * POWER(2e0, -1))"));
}

TEST_F(GatewayFileTest, OrdersKeepEveryDigitThroughTheDatabase)
{
    // The engine's reading of decimal literals is off in the last place for
    // about a quarter of all doubles; the order literals never are.
    QList<double> values{3 * TInfoObjectClass::GetDefaultOrder(1),
                         TInfoObjectClass::GetDefaultOrder(2147483647),
                         1.0 / 3,
                         -0.1,
                         1E-300,
                         1 + 1E-13,
                         -4.5225179652565844e-16,
                         9007199254740993.0 * 4,
                         std::numeric_limits<double>::max(),
                         std::numeric_limits<double>::denorm_min(),
                         -std::numeric_limits<double>::min() * 0.75,
                         0,
                         -42};
    // A fixed seed makes the 300 extra values the same on every run; odd steps draw exponents from
    // -320 to 300, even steps keep only the remainder by 12, -11 to 11, so huge, tiny and ordinary
    // magnitudes are all covered.
    std::mt19937_64 random(20261213);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    std::uniform_int_distribution<int> exponent(-320, 300);
    for (int i = 0; i < 300; ++i)
        values.append(mantissa(random) * std::pow(10.0, i % 2 ? exponent(random) : exponent(random) % 12));
    for (double value : std::as_const(values)) {
        const QString literal = TInfoObjectGateway::OrderToSQL(value);
        SCOPED_TRACE(literal.toStdString());
        // Each literal must come back from the engine as the very same double, compared exactly.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT %1 FROM RDB$DATABASE").arg(literal)).toDouble(), value);
    }

    // Stored and read back as the record's order.
    InsertTask(1, 1);
    // The same holds once written to C_Order and read through GetRecordOrder.
    for (double value : {1.0 / 3, 3 * TInfoObjectClass::GetDefaultOrder(1), 1 + 1E-13}) {
        Exec(QStringLiteral("UPDATE V_Task SET C_Order = %1 WHERE C_ID = 1").arg(TInfoObjectGateway::OrderToSQL(value)));
        EXPECT_EQ(TInfoObjectGateway::GetRecordOrder(TaskClass(), 1), value);
    }
    // A missing task reads as NaN; the note class has no order column and is refused.
    EXPECT_TRUE(std::isnan(TInfoObjectGateway::GetRecordOrder(TaskClass(), 999)));
    EXPECT_THROW(TInfoObjectGateway::GetRecordOrder(NoteClass(), 1), EInvalidOperation);
}

namespace {

// One move case: the starting orders, the moved and target keys, whether the move is after or
// before the target, the plan the gateway must produce and the key order it leads to.
struct TMoveCase
{
    const char *Name;
    QList<std::pair<int, double>> Orders;  // key, order
    int Moved;
    int Target;
    bool After;
    // The plan.
    bool NeedsSetNewOrder;
    double NewOrder;
    int ExchangeWith;    // the null ID for no swap
    double ExchangeOrder;
    int ReExchangeWith;  // the null ID for no second swap
    double ReExchangeOrder;
    // The keys by order once the plan is carried out.
    QList<int> Result;
    friend void PrintTo(const TMoveCase &c, std::ostream *os) { *os << c.Name; }
};

// Short names for the table below: N marks no swap partner, NaN an order the plan must leave as
// NaN.
constexpr int N = NullID;
const double NaN = std::numeric_limits<double>::quiet_NaN();

// Also listens to task updates for the whole test, so FUpdated records each task the gateway
// rewrites itself while planning, as when it spreads crowded orders.
class GatewayMove : public GatewayFileTest, public ::testing::WithParamInterface<TMoveCase>, public IDomainObserver
{
protected:
    void SetUp() override
    {
        GatewayFileTest::SetUp();
        TDomainNotificationMgr::Sole().UpdateNotification(this, TGatewayTask::ClassType(), true);
    }
    void TearDown() override
    {
        TDomainNotificationMgr::Sole().UpdateNotification(this, TGatewayTask::ClassType(), false);
    }
    void DomainInserted(TDomainObject *) override {}
    // Only updates are collected; inserts and deletes are ignored.
    void DomainUpdated(TDomainObject *AObject) override { FUpdated.append(AObject->GetKey()); }
    void DomainDeleted(TDomainObject *) override {}

    static QMap<int, double> StoredOrders()
    {
        QMap<int, double> orders;
        const IDataSetSourcePtr rows = Conn()->ExecuteQuery(QStringLiteral("SELECT C_ID, C_Order FROM T_Task"), dstReader);
        for (; !rows->Eof(); rows->Next())
            orders.insert(rows->FieldByName(u"C_ID")->AsInteger(), rows->FieldByName(u"C_Order")->AsFloat());
        return orders;
    }

    // What the record mapper does with a plan.
    static QList<int> Apply(QMap<int, double> AOrders, int AMoved, TRecordNewOrderInfo APlan)
    {
        // Replays the plan on a copy of the orders. A swap gives the moved record its partner's
        // order and the partner NewOrder; NewOrder then becomes the order the moved record took,
        // so a second swap hands that order on. With 1:10, 2:20, 3:30 and 1 moved after 3, the
        // first swap gives 1:20, 2:10, the second 1:30, 3:20, so the keys read 2, 3, 1.
        if (APlan.NeedsSetNewOrder)
            AOrders[AMoved] = APlan.NewOrder;
        if (APlan.NeedsExchangeOrder) {
            AOrders[AMoved] = APlan.OrderOfExchangeWithRecord;
            AOrders[APlan.ExchangeOrderWithRecordID] = APlan.NewOrder;
            APlan.NewOrder = APlan.OrderOfExchangeWithRecord;
        }
        if (APlan.ReNeedsExchangeOrder) {
            AOrders[AMoved] = APlan.OrderOfReExchangeWithRecord;
            AOrders[APlan.ReExchangeOrderWithRecordID] = APlan.NewOrder;
        }
        QList<int> keys = AOrders.keys();
        // Stable sort over keys taken in ascending order, so equal orders keep key order.
        std::stable_sort(keys.begin(), keys.end(), [&](int a, int b) { return AOrders[a] < AOrders[b]; });
        return keys;
    }

    QList<int> FUpdated;
};

void ExpectOrder(double AActual, double AExpected, const char *AWhat)
{
    SCOPED_TRACE(AWhat);
    // NaN equals nothing, not even NaN, so an expected NaN is checked with isnan.
    if (std::isnan(AExpected))
        EXPECT_TRUE(std::isnan(AActual)) << AActual;
    else
        EXPECT_EQ(AActual, AExpected);
}

} // namespace

TEST_P(GatewayMove, PlansTheMoveAndCarriedOutItPutsTheRecordInPlace)
{
    const TMoveCase &c = GetParam();
    for (const auto &[key, order] : c.Orders)
        InsertTask(key, order);
    TRecordNewOrderInfo plan = TRecordNewOrderInfo::Fresh();
    if (c.After)
        TInfoObjectGateway::GetNewOrderAfterARecord(TaskClass(), c.Moved, plan, c.Target);
    else
        TInfoObjectGateway::GetNewOrderBeforeARecord(TaskClass(), c.Moved, plan, c.Target);

    EXPECT_EQ(plan.NeedsSetNewOrder, c.NeedsSetNewOrder);
    ExpectOrder(plan.NewOrder, c.NewOrder, "NewOrder");
    EXPECT_EQ(plan.NeedsExchangeOrder, c.ExchangeWith != N);
    EXPECT_EQ(plan.ExchangeOrderWithRecordID, c.ExchangeWith);
    ExpectOrder(plan.OrderOfExchangeWithRecord, c.ExchangeOrder, "OrderOfExchangeWithRecord");
    EXPECT_EQ(plan.ReNeedsExchangeOrder, c.ReExchangeWith != N);
    EXPECT_EQ(plan.ReExchangeOrderWithRecordID, c.ReExchangeWith);
    ExpectOrder(plan.OrderOfReExchangeWithRecord, c.ReExchangeOrder, "OrderOfReExchangeWithRecord");
    EXPECT_EQ(Apply(StoredOrders(), c.Moved, plan), c.Result);
}

// A neighbour of the moved record swaps orders with it; moving the first of three after the last,
// or the last before the first, swaps twice; a move to where the record already is plans nothing;
// otherwise the record takes the midpoint of the target and its other neighbour, so 4 after 1 gets
// (10 + 20) / 2 = 15 and 5 before 3 gets (20 + 30) / 2 = 25. The huge orders check that the
// midpoint stays exact near the top of the double range.
INSTANTIATE_TEST_SUITE_P(
    Cases, GatewayMove,
    ::testing::Values(
        TMoveCase{"AfterItsFollowerSwaps", {{1, 10}, {2, 20}, {3, 30}}, 1, 2, true,
                  false, 10, 2, 20, N, NaN, {2, 1, 3}},
        TMoveCase{"AfterTheLastGoesBeforeItAndSwaps", {{1, 10}, {2, 20}, {3, 30}}, 1, 3, true,
                  false, 10, 2, 20, 3, 30, {2, 3, 1}},
        TMoveCase{"AfterItsPredecessorStays", {{1, 10}, {2, 20}, {3, 30}}, 2, 1, true,
                  false, 20, N, NaN, N, NaN, {1, 2, 3}},
        TMoveCase{"AfterARecordTakesTheMidpoint", {{1, 10}, {2, 20}, {3, 30}, {4, 40}}, 4, 1, true,
                  true, 15, N, NaN, N, NaN, {1, 4, 2, 3}},
        TMoveCase{"AfterTheRecordBeforeItsPredecessorSwapsWithIt", {{1, 10}, {2, 20}, {3, 30}, {4, 40}}, 3, 1, true,
                  false, 30, 2, 20, N, NaN, {1, 3, 2, 4}},
        TMoveCase{"BeforeItsPredecessorSwaps", {{1, 10}, {2, 20}, {3, 30}}, 2, 1, false,
                  false, 20, 1, 10, N, NaN, {2, 1, 3}},
        TMoveCase{"BeforeTheFirstGoesAfterItAndSwaps", {{1, 10}, {2, 20}, {3, 30}}, 3, 1, false,
                  false, 30, 2, 20, 1, 10, {3, 1, 2}},
        TMoveCase{"BeforeARecordTakesTheMidpoint", {{1, 10}, {2, 20}, {3, 30}, {4, 40}, {5, 50}}, 5, 3, false,
                  true, 25, N, NaN, N, NaN, {1, 2, 5, 3, 4}},
        TMoveCase{"BeforeTheRecordAfterItsFollowerSwapsWithIt", {{1, 10}, {2, 20}, {3, 30}, {4, 40}}, 1, 3, false,
                  false, 10, 2, 20, N, NaN, {2, 1, 3, 4}},
        TMoveCase{"BeforeItsFollowerStays", {{1, 10}, {2, 20}, {3, 30}}, 1, 2, false,
                  false, 10, N, NaN, N, NaN, {1, 2, 3}},
        TMoveCase{"NextToItselfStays", {{1, 10}, {2, 20}}, 2, 2, true,
                  false, 20, N, NaN, N, NaN, {1, 2}},
        TMoveCase{"HugeDefaultOrders", {{1, 1 * 8.371160997540839E298}, {2, 2 * 8.371160997540839E298},
                                        {3, 3 * 8.371160997540839E298}, {4, 4 * 8.371160997540839E298}}, 4, 1, true,
                  true, 1.5 * 8.371160997540839E298, N, NaN, N, NaN, {1, 4, 2, 3}}),
    [](const ::testing::TestParamInfo<TMoveCase> &info) { return info.param.Name; });

TEST_F(GatewayMove, NeighboursWithoutRoomBetweenThemAreSpreadFirst)
{
    // 1 and 1+1E-13 count as the same order, so there is no room after 1 until task 2 is moved.
    InsertTask(1, 1);
    InsertTask(2, 1 + 1E-13);
    InsertTask(3, 2);
    InsertTask(4, 3);
    TRecordNewOrderInfo plan = TRecordNewOrderInfo::Fresh();
    TInfoObjectGateway::GetNewOrderAfterARecord(TaskClass(), 4, plan, 1);
    // The second neighbour went halfway towards its follower (about 1.5);
    // the moved record goes halfway between the two (about 1.25).
    const double second = TInfoObjectGateway::MidOrder(1 + 1E-13, 2);
    // Task 2 is rewritten in the file during planning and reported as updated, and the plan for
    // the moved record uses the gap this opens.
    EXPECT_EQ(TInfoObjectGateway::GetRecordOrder(TaskClass(), 2), second);
    EXPECT_NEAR(second, 1.5, 1E-12);
    EXPECT_TRUE(plan.NeedsSetNewOrder);
    EXPECT_EQ(plan.NewOrder, TInfoObjectGateway::MidOrder(1, second));
    // The target's order, 1, is kept in the plan as well.
    EXPECT_EQ(plan.MoveToBeforeOrAfterRecordOrder, 1.0);
    EXPECT_EQ(FUpdated, QList<int>({2}));
}

TEST_F(GatewayMove, CrowdedRowsAreShiftedTowardsTheNextGap)
{
    // 2 and 3 sit on 1 with no room between them; the gap before 5 takes them.
    InsertTask(1, 1);
    InsertTask(2, 1 + 1E-13);
    InsertTask(3, 1 + 2E-13);
    InsertTask(5, 5);
    InsertTask(9, 9);
    TRecordNewOrderInfo plan = TRecordNewOrderInfo::Fresh();
    // Moving 9 before 2 needs a gap between 1 and 2; 2 and 3 are shifted towards 5, to about 3,
    // keeping their order, and 9 takes about 2, midway between 1 and the shifted 2.
    TInfoObjectGateway::GetNewOrderBeforeARecord(TaskClass(), 9, plan, 2);
    const QMap<int, double> orders = StoredOrders();
    EXPECT_EQ(orders.value(1), 1.0);
    EXPECT_NEAR(orders.value(2), 3, 1E-9);
    EXPECT_NEAR(orders.value(3), 3, 1E-9);
    EXPECT_GT(orders.value(3), orders.value(2));
    EXPECT_EQ(Sorted(FUpdated), QList<int>({2, 3}));
    EXPECT_TRUE(plan.NeedsSetNewOrder);
    EXPECT_NEAR(plan.NewOrder, 2, 1E-9);
    EXPECT_EQ(Apply(orders, 9, plan), QList<int>({1, 9, 2, 3, 5}));
}

TEST_F(GatewayMove, ANeighbourhoodWithoutAnyRoomFailsAndKeepsEveryOrder)
{
    InsertTask(1, 1);
    InsertTask(2, 1 + 1E-13);
    InsertTask(3, 1 + 2E-13);
    InsertTask(4, 1 + 3E-13);
    const QMap<int, double> before = StoredOrders();
    TRecordNewOrderInfo plan = TRecordNewOrderInfo::Fresh();
    try {
        // Four orders within 3E-13 of 1 leave no room anywhere in the neighbourhood, so planning
        // fails; the unchanged orders and the empty update list show nothing was written before
        // the error.
        TInfoObjectGateway::GetNewOrderAfterARecord(TaskClass(), 4, plan, 1);
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Adjust order error!"));
    }
    EXPECT_EQ(StoredOrders(), before);
    EXPECT_TRUE(FUpdated.isEmpty());
}

TEST_F(GatewayMove, MissingRecordsAndTypesWithoutOrderAreRefused)
{
    InsertTask(1, 10);
    InsertTask(2, 20);
    TRecordNewOrderInfo plan = TRecordNewOrderInfo::Fresh();
    // Key 7 exists neither as moved record nor as target; the note class has no order at all.
    EXPECT_THROW(TInfoObjectGateway::GetNewOrderAfterARecord(TaskClass(), 7, plan, 1), EInvalidOperation);
    EXPECT_THROW(TInfoObjectGateway::GetNewOrderBeforeARecord(TaskClass(), 1, plan, 7), EInvalidOperation);
    EXPECT_THROW(TInfoObjectGateway::GetNewOrderAfterARecord(NoteClass(), 1, plan, 2), EInvalidOperation);
}

// --- two users of a file on a server -------------------------------------------------

namespace {

// A data file on the private test server with the standard users ALICE (2)
// and BOB (3), each given the rights of a standard user as user
// administration gives them.
class GatewayServerTest : public ::testing::Test
{
protected:
    // Skips the test when the private server does not start. The options' port is saved and
    // pointed at that server, the file is made and closed by a TVx5FirebirdDBFile of its own, and
    // the sole then logs in as SYSDBA to set up the users.
    void SetUp() override
    {
        if (!FServer.Start())
            GTEST_SKIP() << FServer.ErrorText().toStdString();
        TFirebirdTestSupport::PrepareEngine();
        RegisterDataFileLayer();
        TVxDBFileBase::RegisterSoleClass(DBFileClassOf<TVx5FirebirdDBFile>());
        TVxDBFileBase::InstallCurrConnectionProvider();
        TkwDataSchema::Sole();
        FPort = TQMOptions::Sole()->DBPort();
        TQMOptions::Sole()->SetDBPort(FServer.Port());
        FFile = TFirebirdTestSupport::NewFileName(QStringLiteral("recgateway-server"));
        {
            TVx5FirebirdDBFile file;
            file.New(FFile, CFilePassword);
            file.Close(nullptr, false, false);
        }
        Login(QStringLiteral("SYSDBA"), FServer.Password());
        EnsureCalendar();
        IDBUserManagerPtr users = Conn()->UserManager();
        ASSERT_TRUE(users);
        // T_User keys 2 and 3 are the IDs the tests expect UserID to report after each login.
        int id = 2;
        for (const QString &name : {QStringLiteral("ALICE"), QStringLiteral("BOB")}) {
            // A server user of that name is deleted first, so AddUser always starts from a new
            // one.
            if (users->UserExists(name))
                users->DeleteUser(name);
            users->AddUser(name, name.toLower() + QStringLiteral("-pw"), {}, {}, {});
            InsertRow(QStringLiteral("T_User"), QStringLiteral("T_User"),
                      {{QStringLiteral("C_ID"), Num(id++)},
                       {QStringLiteral("C_Name"), Conn()->StrToSQL(name)},
                       {QStringLiteral("C_Active"), QStringLiteral("1")},
                       {QStringLiteral("C_Rights"), QStringLiteral("0")}});
            InTransaction([&] {
                // Privileges are revoked before the standard ones are granted, so the user holds
                // only the standard rights.
                Conn()->ExecuteMultiQuery(TVxDBFileSQLProvider::GetRevokePrivilegesSQL(name));
                Conn()->ExecuteMultiQuery(TVxDBFileSQLProvider::GetGrantPrivilegesToStandardUsersSQL(name));
                return true;
            });
        }
        // Set last, so TearDown restores the port only when setup got this far.
        FPrepared = true;
    }

    void TearDown() override
    {
        TVxDBFileBase::FreeSole();
        SetCurrConnectionProvider({});
        FServer.Stop();
        if (FPrepared)
            TQMOptions::Sole()->SetDBPort(FPort);
        if (!FFile.isEmpty())
            QFile::remove(FFile);
    }

    void Login(const QString &AUser, const QString &APassword)
    {
        TVxDBFileBase::Sole()->ConnectToServer(QStringLiteral("127.0.0.1"), FFile, AUser, APassword, CFilePassword);
    }

    // File password, apart from the server users' passwords passed to Login.
    const QString CFilePassword = QStringLiteral("file-pw");
    TFirebirdTestServer FServer;
    QString FFile;
    // 3050 until SetUp reads the saved port.
    int FPort = 3050;
    bool FPrepared = false;
};

} // namespace

TEST_F(GatewayServerTest, ListsLeaveOutOtherUsersPrivateRecords)
{
    // Read as SYSDBA, before the first user logs in.
    const int folder =
        Scalar(QStringLiteral("SELECT C_ID FROM T_Folder WHERE C_IsDefault = 1 AND C_InfoTypeID = 5")).toInt();
    Login(QStringLiteral("alice"), QStringLiteral("alice-pw"));
    ASSERT_EQ(TVxDBFileBase::Sole()->UserID(), 2);
    InsertContact(50);
    InsertNote(1, QStringLiteral("public"), false, false, 2);
    InsertNote(2, QStringLiteral("private"), false, true, 2);
    InsertNote(3, QStringLiteral("private, binned"), true, true, 2);
    InsertNote(4, QStringLiteral("public, binned"), true, false, 2);
    for (int note : {1, 2, 3}) {
        LinkFolder(CNoteType, note, folder);
        LinkContact(CNoteType, note, 50);
    }

    const QString table = NoteClass().GetTableName();
    const auto lists = [&] {
        return QList<QList<int>>{
            Sorted(Keys(TInfoObjectGateway::FindAllExcludeDeleted(table, dstReader, QStringLiteral(" ORDER BY C_ID")))),
            Sorted(Keys(TInfoObjectGateway::FindDeleted(table, dstReader, QString()))),
            Sorted(Keys(TInfoObjectGateway::FindByFolderID(table, CNoteType, QString(), dstReader, folder))),
            Sorted(Keys(TInfoObjectGateway::FindByFolderIDs(table, CNoteType, QString(), dstOffline, {folder}))),
            Sorted(Keys(TInfoObjectGateway::FindByContactID(table, CNoteType, QString(), dstReader, 50))),
            Keys(TFolderGateway::FindByInfoID(CNoteType, 2, dstReader))};
    };
    // The first user sees her private note 2 in every live list and in its folder, while both
    // binned notes stay in the bin list.
    EXPECT_EQ(lists(), (QList<QList<int>>{{1, 2}, {3, 4}, {1, 2}, {1, 2}, {1, 2}, {folder}}));

    Login(QStringLiteral("bob"), QStringLiteral("bob-pw"));
    ASSERT_EQ(TVxDBFileBase::Sole()->UserID(), 3);
    // The other user sees only the public notes, 1 live and 4 binned, and gets no folder for the
    // private note 2; his ClearDeletedInfos then removes note 4 alone.
    EXPECT_EQ(lists(), (QList<QList<int>>{{1}, {4}, {1}, {1}, {1}, {}}));
    // Bob empties his recycle bin: Alice's private record stays in it.
    EXPECT_EQ(InTransaction([] { return TInfoObjectGateway::ClearDeletedInfos(NoteClass()); }), 1);

    // Back as the first user: the private binned note 3 is still in the bin.
    Login(QStringLiteral("alice"), QStringLiteral("alice-pw"));
    EXPECT_EQ(Sorted(Keys(TInfoObjectGateway::FindDeleted(table, dstReader, QString()))), QList<int>({3}));
}

TEST_F(GatewayServerTest, LinkedContactsLeaveOutOtherUsersPrivateContactsAndRecords)
{
    Login(QStringLiteral("alice"), QStringLiteral("alice-pw"));
    ASSERT_EQ(TVxDBFileBase::Sole()->UserID(), 2);
    InsertContact(50, QStringLiteral("Public"), false, false, 2);
    InsertContact(51, QStringLiteral("Alice's own"), false, true, 2);
    InsertContact(52, QStringLiteral("Binned"), true, false, 2);
    InsertNote(1, QStringLiteral("public"), false, false, 2);
    InsertNote(2, QStringLiteral("private"), false, true, 2);
    // Each note is linked to the three contacts in reverse key order.
    for (const int note : {1, 2})
        for (const int contact : {52, 51, 50})
            LinkContact(CNoteType, note, contact);

    using TRows = QList<QPair<int, QString>>;
    const TRows all = {{50, QStringLiteral("Public")}, {51, QStringLiteral("Alice's own")}, {52, QStringLiteral("Binned")}};
    // The first user sees all three, her private contact and the binned one included, in key
    // order.
    EXPECT_EQ(LinkedContacts(CNoteType, 1), all);
    EXPECT_EQ(LinkedContacts(CNoteType, 2), all);

    Login(QStringLiteral("bob"), QStringLiteral("bob-pw"));
    ASSERT_EQ(TVxDBFileBase::Sole()->UserID(), 3);
    // The other user loses the private contact 51 but keeps the binned 52.
    EXPECT_EQ(LinkedContacts(CNoteType, 1), (TRows{{50, QStringLiteral("Public")}, {52, QStringLiteral("Binned")}}));
    EXPECT_EQ(LinkedContacts(CNoteType, 2), TRows()) << "the links of a private record of another user";
}

} // namespace InfoObjectGatewayTests
