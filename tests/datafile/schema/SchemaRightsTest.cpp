/*
 * Starts a Firebird test server for each test, gives it a new schema file, and creates the users
 * alice, bob and carol through a SYSDBA connection. Each user gets a role by running the schema's
 * user-section scripts, then gets a connection of their own. Alice then writes her records and the
 * rows that hang off them. The tests run SQL as each user and check the effects as SYSDBA on the
 * base tables. CountOrRefused and ChangedOrRefused turn a server refusal into -1, so a check can
 * tell a refused statement from one that matched no rows.
 */
#include "platform/fibplus/FIBError.h"
#include "platform/fibplus/FIBQuery.h"
#include "platform/fibplus/FIBUserManager.h"
#include "tests/datafile/schema/SchemaTestSupport.h"
#include "tests/support/firebird/FirebirdTestServer.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// Names of this file stay apart from those of the program's other files
// (they are compiled together in batches).
namespace SchemaRightsTests {

// The rights of the user sections against logged-in server users: two
// standard users, Alice and Bob, and a super user, Carol. Alice keeps private
// records with rows of every kind that belongs to a record; whatever SQL Bob
// runs, he neither reads nor changes them, while Carol sees them.

namespace {

using S = TSchemaTestSupport;

// Turns a UTF-8 C string into a QString; it is used for SQL text, object names and user names.
QString Q(const char *AText)
{
    return QString::fromUtf8(AText);
}

// IDs of Alice's private records and rows (all made through the views).
constexpr int CContact = 101;       // private contact (with a photo)
// Not private, so Bob's failure to see the private event cannot come from the linked contact's own
// flag.
constexpr int CPublicContact = 102; // public contact, linked from the private event
constexpr int CEvent = 201;         // private event with occurrence, attachment, links, reminders
// These IDs also appear as literals in the CProbes conditions (101, 201, 301, 501, 601, 701), so a
// changed ID must be changed there too.
constexpr int CTask = 301;
constexpr int CNote = 501;
constexpr int CStickyNote = 601;
constexpr int CPassword = 701;

// Each test gets a fresh server, schema file, users and connections, and Alice's rows already
// exist when the test starts.
class SchemaRightsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // GTEST_SKIP ends SetUp and skips the test, and TearDown still runs; that is why TearDown
        // checks every pointer and the file name before using them.
        if (!FServer.Start())
            GTEST_SKIP() << FServer.ErrorText().toStdString();
        FFile = S::NewSchemaFile(TSchemaFormat::Current);
        FSysdba = Open(QStringLiteral("SYSDBA"), FServer.Password());
        // The base rows go in as SYSDBA before any user exists, so they do not depend on any
        // role's rights.
        S::InsertBaseRows(FSysdba.get());
        TFIBUserManager users(FSysdba.get());
        for (const char *name : {"alice", "bob", "carol"}) {
            // Deleting a leftover user from an earlier run keeps AddUser from failing on a
            // duplicate name.
            if (users.UserExists(Q(name)))
                users.DeleteUser(Q(name));
            // Each password is the user name plus "-pw", which the Open calls below rely on.
            users.AddUser(Q(name), Q(name) + QStringLiteral("-pw"), {}, {}, {});
        }
        // Role scripts use the upper-case names, the form in which Firebird stores unquoted user
        // names.
        GiveRole(QStringLiteral("ALICE"), 3);
        GiveRole(QStringLiteral("BOB"), 3);
        GiveRole(QStringLiteral("CAROL"), 4);
        // The user connections open only after the role scripts have run, and the revoke test
        // reopens Alice's connection after changing her rights.
        FAlice = Open(QStringLiteral("alice"), QStringLiteral("alice-pw"));
        FBob = Open(QStringLiteral("bob"), QStringLiteral("bob-pw"));
        FCarol = Open(QStringLiteral("carol"), QStringLiteral("carol-pw"));
        // Alice writes her rows over her own connection, so setup itself already checks that her
        // role allows those writes.
        MakeAlicesRows();
    }

    void TearDown() override
    {
        // Each open connection is closed before the server stops, and SYSDBA's goes last.
        for (auto *db : {&FAlice, &FBob, &FCarol, &FSysdba})
            if (*db)
                (*db)->Disconnect();
        FServer.Stop();
        // The schema file is removed only after the server has stopped.
        if (!FFile.isEmpty())
            QFile::remove(FFile);
    }

    // Opens a new connection to the test file as the given user; the caller owns the result.
    std::unique_ptr<TFIBDatabase> Open(const QString &AUser, const QString &APassword)
    {
        auto db = std::make_unique<TFIBDatabase>();
        db->SetDatabaseName(FServer.DataSource(FFile));
        db->SetUserName(AUser);
        db->SetPassword(APassword);
        db->Connect();
        return db;
    }

    // As user administration does: the revoke section, a line break, then the role's section.
    void GiveRole(const QString &AUser, int ASection)
    {
        // Revoking first means that running GiveRole on a user who already has a role replaces it
        // rather than adding to it.
        S::RunScript(FSysdba.get(), S::UserSection(TSchemaFormat::Current, 2, AUser) + QStringLiteral("\r\n")
                                        + S::UserSection(TSchemaFormat::Current, ASection, AUser));
    }

    int NextID(TFIBDatabase *ADatabase, const char *AGenerator)
    {
        // GEN_ID(name, 1) advances the generator and returns the new value, so every call uses up
        // a key. The connection needs rights on the generator, which is why other tests also use
        // GEN_ID as a rights check.
        return S::Scalar(ADatabase, QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(Q(AGenerator))).toInt();
    }

    // Alice's records and rows, written as the program writes them: keys from
    // the generators, rows through the views.
    void MakeAlicesRows()
    {
        TFIBDatabase *a = FAlice.get();
        // The contact IDs stay fixed; this call only checks that Alice may use the generator and
        // that it gives a positive value.
        EXPECT_GT(NextID(a, "G_Contact_ID"), 0);
        // Derives the base table from the view name: "V_Contact".mid(2) is "Contact", which gives
        // "T_Contact". Modifier and creator 2 is Alice's user ID, the value the later test names
        // CAlice.
        const auto record = [&](const char *AView, int AId, int APrivate) {
            S::InsertRow(a, Q(AView), {{QStringLiteral("C_ID"), AId}, {QStringLiteral("C_Private"), APrivate}, {QStringLiteral("C_Modifier"), 2},
                                        {QStringLiteral("C_Creator"), 2}},
                         QStringLiteral("T_") + Q(AView).mid(2));
        };
        record("V_Contact", CContact, 1);
        record("V_Contact", CPublicContact, 0);
        record("V_Event", CEvent, 1);
        record("V_Task", CTask, 1);
        record("V_Note", CNote, 1);
        record("V_StickyNote", CStickyNote, 1);
        record("V_Password", CPassword, 1);
        // Unlike record, this lambda takes the table name explicitly, since some views
        // (V_Reminder_All, for one) do not map by name.
        const auto row = [&](const char *AView, const char *ATable, const QMap<QString, QVariant> &AValues) {
            S::InsertRow(a, Q(AView), AValues, Q(ATable));
        };
        // The event's single item; the delete test later expects T_EventItem to be empty.
        row("V_EventItem", "T_EventItem", {{QStringLiteral("C_ID"), NextID(a, "G_EventItem_ID")}, {QStringLiteral("C_EventID"), CEvent}});
        row("V_Attachment", "T_Attachment", {{QStringLiteral("C_ID"), NextID(a, "G_Attachment_ID")}, {QStringLiteral("C_InfoTypeID"), 2},
                                             {QStringLiteral("C_InfoID"), CEvent}, {QStringLiteral("C_URL"), QStringLiteral("secret.txt")}});
        // This row has no C_ID; the type, record and folder columns identify it. The probes find
        // it by C_InfoID.
        row("V_InfoFolder", "T_InfoFolder", {{QStringLiteral("C_InfoTypeID"), 2}, {QStringLiteral("C_InfoID"), CEvent}, {QStringLiteral("C_FolderID"), 1}});
        row("V_InfoContact", "T_InfoContact", {{QStringLiteral("C_InfoTypeID"), 2}, {QStringLiteral("C_InfoID"), CEvent},
                                               {QStringLiteral("C_ContactID"), CPublicContact}});
        // Ties the private contact to the private event, so both ends of this link are private.
        row("V_ContactEvent", "T_ContactEvent", {{QStringLiteral("C_ContactID"), CContact}, {QStringLiteral("C_EventID"), CEvent},
                                                 {QStringLiteral("C_AnniversaryType"), 1}});
        row("V_ContactPhoto", "T_ContactPhoto", {{QStringLiteral("C_ID"), NextID(a, "G_ContactPhoto_ID")}, {QStringLiteral("C_ContactID"), CContact}});
        // Her reminder of the event.
        row("V_Reminder", "T_Reminder", {{QStringLiteral("C_ID"), NextID(a, "G_Reminder_ID")}, {QStringLiteral("C_UserID"), 2},
                                         {QStringLiteral("C_InfoTypeID"), 2}, {QStringLiteral("C_InfoID"), CEvent},
                                         {QStringLiteral("C_Subject"), QStringLiteral("Secret event")}});
        // FileOptions and ViewSetting rows carry only a user ID, 2, so the probes find them by
        // C_UserID rather than by any record.
        row("V_FileOptions", "T_FileOptions", {{QStringLiteral("C_ID"), NextID(a, "G_FileOptions_ID")}, {QStringLiteral("C_UserID"), 2}});
        row("V_ViewSetting", "T_ViewSetting", {{QStringLiteral("C_ID"), NextID(a, "G_ViewSetting_ID")}, {QStringLiteral("C_UserID"), 2},
                                               {QStringLiteral("C_InfoTypeID"), 2}});
        // Exactly one row must change. The test for Alice later reads 'mine' back through
        // P_StickyNote.
        EXPECT_EQ(S::Exec(a, QStringLiteral("UPDATE V_StickyNote SET C_Settings = 'mine' WHERE C_ID = %1").arg(CStickyNote)), 1);
    }

    // The number of rows, or -1 when the server refuses.
    static int CountOrRefused(TFIBDatabase *ADatabase, const QString &ASQL)
    {
        // Only EFIBError counts as a refusal; any other exception still propagates and fails the
        // test.
        try {
            return S::Scalar(ADatabase, ASQL).toInt();
        } catch (const EFIBError &) {
            return -1;
        }
    }
    // Works like CountOrRefused for statements that change rows: it returns the number of changed
    // rows, or -1 when the server refuses.
    static qint64 ChangedOrRefused(TFIBDatabase *ADatabase, const QString &ASQL)
    {
        try {
            return S::Exec(ADatabase, ASQL);
        } catch (const EFIBError &) {
            return -1;
        }
    }

    // True when AWrite fails with the schema's exception for private records.
    template<typename F>
    static bool RefusedAsPrivate(F AWrite)
    {
        // Returns false when AWrite succeeds and also when it fails with some other message, so a
        // write that fails for another reason does not pass as refused.
        try {
            AWrite();
        } catch (const EFIBError &e) {
            return e.Message().contains(QStringLiteral("E_PRIVATERECORD"));
        }
        return false;
    }

    // A fingerprint of every row of Alice's, read as SYSDBA.
    QString AlicesRows()
    {
        // Reads as SYSDBA, so the fingerprint covers rows no user role can see. Comparing it
        // before and after catches any hidden change.
        QStringList parts;
        for (const char *sql : {
                 "SELECT LIST(C_ID || C_Private || C_Modifier || C_DeletedFlag) FROM T_Contact",
                 "SELECT LIST(C_ID || C_Private || C_Modifier || C_DeletedFlag || C_LabelID) FROM T_Event",
                 "SELECT LIST(C_ID || C_Private || C_DeletedFlag || C_Order || COALESCE(C_ParentID, 0)) FROM T_Task",
                 "SELECT LIST(C_ID || C_Private) FROM T_Note",
                 "SELECT LIST(C_ID || C_Private) FROM T_Password",
                 "SELECT LIST(C_ID || C_Private || C_ShowOnDesktop) FROM T_StickyNote",
                 "SELECT LIST(C_ID || C_EventID || C_LabelID) FROM T_EventItem",
                 "SELECT LIST(C_ID || C_InfoTypeID || C_InfoID || C_URL) FROM T_Attachment",
                 "SELECT LIST(C_InfoTypeID || C_InfoID || C_FolderID) FROM T_InfoFolder",
                 "SELECT LIST(C_InfoTypeID || C_InfoID || C_ContactID) FROM T_InfoContact",
                 "SELECT LIST(C_ContactID || C_EventID || C_AnniversaryType) FROM T_ContactEvent",
                 "SELECT LIST(C_ID || C_ContactID) FROM T_ContactPhoto",
                 "SELECT LIST(C_ID || C_UserID || C_InfoID || C_Subject) FROM T_Reminder",
                 "SELECT LIST(C_StickyNoteID || C_UserID) FROM T_UserStickyNote",
                 "SELECT LIST(C_ID || C_UserID) FROM T_FileOptions",
                 "SELECT LIST(C_ID || C_UserID) FROM T_ViewSetting"})
            parts.append(S::Scalar(FSysdba.get(), Q(sql)).toString());
        // Joining with '|' keeps the table order visible, so rows shifting from one table's list
        // to another still change the string.
        return parts.join(QLatin1Char('|'));
    }

    // Runs the server for this test; Start may fail, and SetUp then skips the test.
    TFirebirdTestServer FServer;
    // Path of the schema file; it stays empty when SetUp skips before creating the file.
    QString FFile;
    // Administrative connection used for setup, role scripts and every check of the base tables.
    std::unique_ptr<TFIBDatabase> FSysdba;
    // Connections of the three users, opened in SetUp; the revoke test replaces FAlice.
    std::unique_ptr<TFIBDatabase> FAlice;
    std::unique_ptr<TFIBDatabase> FBob;
    std::unique_ptr<TFIBDatabase> FCarol;
};

// Where each of Alice's private rows would show: the object and the condition
// that finds it.
struct TProbe
{
    // Label printed with failed expectations.
    const char *Name;
    // View the probe queries.
    const char *Object;
    // Condition that matches exactly one of Alice's rows.
    const char *Where;
    const char *SetClause;   // a harmless change for the update probe
    // GoogleTest uses PrintTo when it prints a TProbe value, so output shows the name rather than
    // raw bytes.
    friend void PrintTo(const TProbe &c, std::ostream *os) { *os << c.Name; }
};

// TaskAll and ReminderAll probe the same rows as Task and Reminder through second views, so each
// path to a row is checked separately.
const TProbe CProbes[] = {
    {"Contact", "V_Contact", "C_ID = 101", "C_Priority = 3"},
    {"Event", "V_Event", "C_ID = 201", "C_DeletedFlag = 1"},
    {"Task", "V_Task", "C_ID = 301", "C_Priority = 3"},
    {"TaskAll", "V_Task_All", "C_ID = 301", "C_DeletedFlag = 1"},
    {"Note", "V_Note", "C_ID = 501", "C_Priority = 3"},
    {"StickyNote", "V_StickyNote", "C_ID = 601", "C_Priority = 3"},
    {"Password", "V_Password", "C_ID = 701", "C_Priority = 3"},
    {"EventItem", "V_EventItem", "C_EventID = 201", "C_LabelID = 2"},
    {"Attachment", "V_Attachment", "C_InfoID = 201", "C_URL = 'x'"},
    {"InfoFolder", "V_InfoFolder", "C_InfoID = 201", "C_FolderID = 1"},
    {"InfoContact", "V_InfoContact", "C_InfoID = 201", "C_ContactID = 102"},
    {"ContactEvent", "V_ContactEvent", "C_EventID = 201", "C_AnniversaryType = 2"},
    {"ContactPhoto", "V_ContactPhoto", "C_ContactID = 101", "C_PhotoType = 3"},
    {"ReminderAll", "V_Reminder_All", "C_InfoID = 201", "C_Subject = 'x'"},
    {"Reminder", "V_Reminder", "C_InfoID = 201", "C_Subject = 'x'"},
    {"UserStickyNote", "V_UserStickyNote", "C_StickyNoteID = 601", "C_ShowOnDesktop = 1"},
    {"FileOptions", "V_FileOptions", "C_UserID = 2", "C_GeneralFileOptions = 'x'"},
    {"ViewSetting", "V_ViewSetting", "C_UserID = 2", "C_ViewSettingType = 3"},
};

// Alice is the owner and user 2, so every probe, including the views of one's own rows, must find
// exactly one row.
TEST_F(SchemaRightsTest, AliceReadsAndWritesHerRowsThroughTheViews)
{
    TFIBDatabase *a = FAlice.get();
    for (const TProbe &probe : CProbes)
        EXPECT_EQ(CountOrRefused(a, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(Q(probe.Object), Q(probe.Where))), 1) << probe.Name;
    EXPECT_EQ(S::Column(a, QStringLiteral("SELECT C_Settings FROM P_StickyNote WHERE C_ID = 601")), QStringList{QStringLiteral("mine")});
    // Through the views' own triggers, one row at a time.
    EXPECT_EQ(S::Exec(a, QStringLiteral("UPDATE V_Attachment SET C_URL = 'renamed.txt' WHERE C_InfoID = 201")), 1);
    // Moves the link onto her private contact, which her role must allow because both records are
    // hers.
    EXPECT_EQ(S::Exec(a, QStringLiteral("UPDATE V_InfoContact SET C_ContactID = 101 WHERE C_InfoID = 201")), 1);
    // Deletes the folder link, showing that the view's delete trigger works for her own rows.
    EXPECT_EQ(S::Exec(a, QStringLiteral("DELETE FROM V_InfoFolder WHERE C_InfoID = 201")), 1);
    // The changes are checked in the base tables as SYSDBA, so a view that only appeared to accept
    // them would fail here.
    EXPECT_EQ(S::Scalar(FSysdba.get(), QStringLiteral("SELECT C_URL FROM T_Attachment WHERE C_InfoID = 201")).toString(), QStringLiteral("renamed.txt"));
    EXPECT_EQ(S::Scalar(FSysdba.get(), QStringLiteral("SELECT C_ContactID FROM T_InfoContact WHERE C_InfoID = 201")).toInt(), 101);
    // Deleting the private event takes its rows along and logs it: the
    // triggers hold the rights a standard user lacks.
    EXPECT_EQ(S::Exec(a, QStringLiteral("DELETE FROM V_Event WHERE C_ID = 201")), 1);
    // The event's dependent rows of these kinds must all be gone after the event is deleted.
    for (const char *table : {"T_Attachment", "T_InfoContact", "T_Reminder"})
        EXPECT_EQ(S::Scalar(FSysdba.get(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE C_InfoID = 201").arg(Q(table))).toInt(), 0) << table;
    // T_EventItem held only the event's single item, so the whole table must be empty.
    EXPECT_EQ(S::Scalar(FSysdba.get(), QStringLiteral("SELECT COUNT(*) FROM T_EventItem")).toInt(), 0);
    // Deleting the event must write exactly three log rows with these type IDs.
    EXPECT_EQ(S::Scalar(FSysdba.get(), QStringLiteral("SELECT COUNT(*) FROM T_DeleteLog WHERE C_InfoTypeID IN (2, -2, -3)")).toInt(), 3);
}

TEST_F(SchemaRightsTest, BobNeitherReadsNorChangesAlicesPrivateRows)
{
    TFIBDatabase *b = FBob.get();
    // Fingerprint taken before Bob runs anything; it is compared twice below.
    const QString before = AlicesRows();

    // Every table: refused, but for the shared tables without records.
    const QStringList readable{QStringLiteral("T_COMMON"), QStringLiteral("T_USER"), QStringLiteral("T_GLOBALFILEOPTIONS"),
                               QStringLiteral("T_INFOTYPE"), QStringLiteral("T_CALENDAR"), QStringLiteral("T_SYNCINFO"),
                               QStringLiteral("T_DELETELOG"), QStringLiteral("T_FOLDER"), QStringLiteral("T_SOUND"),
                               QStringLiteral("T_EVENTLABEL"), QStringLiteral("T_TASKLABEL")};
    // RDB$VIEW_BLR is NULL only for tables, not views, and the system flag leaves out Firebird's
    // own tables.
    const QStringList tables = S::Column(FSysdba.get(), QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS "
                                                                       "WHERE RDB$VIEW_BLR IS NULL AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    // Pins the table count, so adding a table fails this test until someone decides whether Bob
    // may read it.
    EXPECT_EQ(tables.size(), 32);
    for (const QString &table : tables) {
        const bool allowed = readable.contains(table);
        // A value of 0 or more means the SELECT ran, so the check is whether it ran or not,
        // whatever the row count.
        EXPECT_EQ(CountOrRefused(b, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)) >= 0, allowed) << table.toStdString();
        if (!allowed) {
            EXPECT_EQ(ChangedOrRefused(b, QStringLiteral("DELETE FROM %1").arg(table)), -1) << table.toStdString();
            // Sets the table's first column to itself, a change that alters no data, so only
            // rights can make it fail.
            EXPECT_EQ(ChangedOrRefused(b, QStringLiteral("UPDATE %1 SET %2 = %2").arg(table, S::Column(FSysdba.get(),
                          QStringLiteral("SELECT FIRST 1 RDB$FIELD_NAME FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = '%1'").arg(table)).value(0))), -1)
                << table.toStdString();
        }
    }
    // Every view: nothing of Alice's to read, update or delete.
    for (const TProbe &probe : CProbes) {
        const QString object = Q(probe.Object);
        const QString where = Q(probe.Where);
        // A refusal (-1) and zero matched rows both pass, because either way Bob sees nothing of
        // Alice's.
        EXPECT_LE(CountOrRefused(b, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(object, where)), 0) << probe.Name;
        EXPECT_LE(ChangedOrRefused(b, QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(object, Q(probe.SetClause), where)), 0) << probe.Name;
        EXPECT_LE(ChangedOrRefused(b, QStringLiteral("DELETE FROM %1 WHERE %2").arg(object, where)), 0) << probe.Name;
    }
    // Must return exactly 0: the query runs for Bob but hides her private sticky note.
    EXPECT_EQ(CountOrRefused(b, QStringLiteral("SELECT COUNT(*) FROM P_StickyNote WHERE C_ID = 601")), 0);
    // Must be refused outright (-1), not just return zero rows.
    EXPECT_EQ(CountOrRefused(b, QStringLiteral("SELECT COUNT(*) FROM V_HiddenRecord")), -1);
    // His failed and zero-row statements must have left every row of Alice's unchanged.
    EXPECT_EQ(AlicesRows(), before);

    // Nor may he add rows to her private records, or move his rows onto them.
    const struct {
        const char *View;
        const char *Table;
        QMap<QString, QVariant> Values;
    } inserts[] = {
        {"V_EventItem", "T_EventItem", {{QStringLiteral("C_ID"), 900}, {QStringLiteral("C_EventID"), CEvent}}},
        {"V_Attachment", "T_Attachment", {{QStringLiteral("C_ID"), 900}, {QStringLiteral("C_InfoTypeID"), 2}, {QStringLiteral("C_InfoID"), CEvent}}},
        {"V_InfoFolder", "T_InfoFolder", {{QStringLiteral("C_InfoTypeID"), 3}, {QStringLiteral("C_InfoID"), CTask}, {QStringLiteral("C_FolderID"), 1}}},
        {"V_InfoContact", "T_InfoContact", {{QStringLiteral("C_InfoTypeID"), 5}, {QStringLiteral("C_InfoID"), 9}, {QStringLiteral("C_ContactID"), CContact}}},
        {"V_ContactEvent", "T_ContactEvent", {{QStringLiteral("C_ContactID"), CPublicContact}, {QStringLiteral("C_EventID"), CEvent},
                                              {QStringLiteral("C_AnniversaryType"), 2}}},
        {"V_ContactPhoto", "T_ContactPhoto", {{QStringLiteral("C_ID"), 900}, {QStringLiteral("C_ContactID"), CContact}}},
        {"V_Reminder_All", "T_Reminder", {{QStringLiteral("C_ID"), 900}, {QStringLiteral("C_UserID"), 2}, {QStringLiteral("C_InfoTypeID"), 7},
                                          {QStringLiteral("C_InfoID"), CPassword}}},
    };
    // The table name goes with each view because V_Reminder_All does not map to its table by name.
    for (const auto &insert : inserts)
        EXPECT_TRUE(RefusedAsPrivate([&] { S::InsertRow(b, Q(insert.View), insert.Values, Q(insert.Table)); })) << insert.View;
    // Bob's own attachment on a record that is not Alice's; the insert carries no EXPECT, so an
    // exception here fails the test.
    S::InsertRow(b, QStringLiteral("V_Attachment"), {{QStringLiteral("C_ID"), 901}, {QStringLiteral("C_InfoTypeID"), 5}, {QStringLiteral("C_InfoID"), 9}},
                 QStringLiteral("T_Attachment"));
    // Moving his own row onto her private note must also be refused as private.
    EXPECT_TRUE(RefusedAsPrivate([&] { S::Exec(b, QStringLiteral("UPDATE V_Attachment SET C_InfoID = %1 WHERE C_ID = 901").arg(CNote)); }));
    // The row is still his and still where he put it, so deleting it changes exactly one row.
    EXPECT_EQ(S::Exec(b, QStringLiteral("DELETE FROM V_Attachment WHERE C_ID = 901")), 1);
    EXPECT_EQ(AlicesRows(), before);
}

// The views of one's own rows take only rows of the connected user: Bob can
// neither add settings, view layouts, reminders or sticky-note desktop state
// under Alice's ID nor move his own rows to her, which would change what she
// sees; under his own ID he writes them as before.
TEST_F(SchemaRightsTest, BobWritesOwnRowsOnlyUnderHisOwnID)
{
    TFIBDatabase *b = FBob.get();
    // User IDs of the two standard users, the values used as C_Modifier and C_UserID elsewhere in
    // this file.
    constexpr int CBob = 3;
    constexpr int CAlice = 2;
    // A public sticky note of Bob's, so the reminder and desktop rows below point at a record that
    // is not private.
    S::InsertRow(b, QStringLiteral("V_StickyNote"), {{QStringLiteral("C_ID"), 602}, {QStringLiteral("C_Private"), 0},
                                                     {QStringLiteral("C_Modifier"), CBob}, {QStringLiteral("C_Creator"), CBob}},
                 QStringLiteral("T_StickyNote"));
    struct TOwnView
    {
        const char *View;
        const char *Table;
        const char *Generator;   // nullptr: no key column of its own
        QMap<QString, QVariant> Values;
    };
    const TOwnView views[] = {
        {"V_FileOptions", "T_FileOptions", "G_FileOptions_ID", {}},
        {"V_ViewSetting", "T_ViewSetting", "G_ViewSetting_ID", {{QStringLiteral("C_InfoTypeID"), 1}}},
        {"V_Reminder", "T_Reminder", "G_Reminder_ID", {{QStringLiteral("C_InfoTypeID"), 6}, {QStringLiteral("C_InfoID"), 602}}},
        {"V_UserStickyNote", "T_UserStickyNote", nullptr, {{QStringLiteral("C_StickyNoteID"), 602}}},
    };
    for (const TOwnView &view : views) {
        SCOPED_TRACE(view.View);
        const QString table = Q(view.Table);
        // Counts as SYSDBA, so the count does not depend on what Bob's views show him.
        const auto rowsOf = [&](int AUser) {
            return S::Scalar(FSysdba.get(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE C_UserID = %2").arg(table).arg(AUser)).toInt();
        };
        // Alice may already have rows in the table from setup, so the check compares against this
        // baseline and does not expect zero.
        const int aliceRows = rowsOf(CAlice);
        QMap<QString, QVariant> values = view.Values;
        // Bob takes the key from the generator, so the insert can fail only because of the user
        // ID.
        if (view.Generator)
            values.insert(QStringLiteral("C_ID"), NextID(b, view.Generator));
        values.insert(QStringLiteral("C_UserID"), CAlice);
        EXPECT_THROW(S::InsertRow(b, Q(view.View), values, table), EFIBError);
        EXPECT_EQ(rowsOf(CAlice), aliceRows);

        // The failed insert wrote nothing, so the same values, including the same C_ID, are reused
        // with Bob's ID.
        values.insert(QStringLiteral("C_UserID"), CBob);
        S::InsertRow(b, Q(view.View), values, table);
        // Exactly 1, since Bob had no rows in any of these tables before.
        EXPECT_EQ(rowsOf(CBob), 1);
        // Must be refused with an error (-1); matching zero rows would not count.
        EXPECT_EQ(ChangedOrRefused(b, QStringLiteral("UPDATE %1 SET C_UserID = %2 WHERE C_UserID = %3").arg(Q(view.View)).arg(CAlice).arg(CBob)), -1);
        EXPECT_EQ(rowsOf(CBob), 1);
        EXPECT_EQ(rowsOf(CAlice), aliceRows);
    }
}

TEST_F(SchemaRightsTest, CarolTheSuperUserSeesEverything)
{
    TFIBDatabase *c = FCarol.get();
    for (const TProbe &probe : CProbes) {
        const QString object = Q(probe.Object);
        // These views show only the connected user's rows, and Carol has none.
        const bool own = object == QLatin1String("V_Reminder") || object == QLatin1String("V_UserStickyNote")
                         || object == QLatin1String("V_FileOptions") || object == QLatin1String("V_ViewSetting");
        // The views of one's own rows show Carol's own rows only.
        EXPECT_EQ(CountOrRefused(c, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(object, Q(probe.Where))), own ? 0 : 1) << probe.Name;
    }
    // Unlike Bob, Carol reads a base table directly.
    EXPECT_EQ(CountOrRefused(c, QStringLiteral("SELECT COUNT(*) FROM T_Event WHERE C_ID = 201")), 1);
    EXPECT_EQ(CountOrRefused(c, QStringLiteral("SELECT COUNT(*) FROM P_StickyNote WHERE C_ID = 601")), 1);
    // She may also advance a generator, which the revoke test shows a user with no role cannot.
    EXPECT_GT(CountOrRefused(c, QStringLiteral("SELECT GEN_ID(G_Event_ID, 1) FROM RDB$DATABASE")), 0);
}

TEST_F(SchemaRightsTest, RevokedUserReadsNothingAndABinnedBirthdayStillClearsTheFlag)
{
    // Bob moves a public birthday event of Alice's contact to the bin: the
    // trigger's right on T_Contact does what Bob's rights would not.
    S::InsertRow(FAlice.get(), QStringLiteral("V_Event"), {{QStringLiteral("C_ID"), 210}, {QStringLiteral("C_Modifier"), 2}}, QStringLiteral("T_Event"));
    // The flag is set as SYSDBA, so only the trigger can clear it.
    S::Exec(FSysdba.get(), QStringLiteral("UPDATE T_Contact SET C_RemindBirthday = 1 WHERE C_ID = 102"));
    S::InsertRow(FAlice.get(), QStringLiteral("V_ContactEvent"),
                 {{QStringLiteral("C_ContactID"), CPublicContact}, {QStringLiteral("C_EventID"), 210}, {QStringLiteral("C_AnniversaryType"), 1}},
                 QStringLiteral("T_ContactEvent"));
    // Bob's update must go through and change exactly one row.
    EXPECT_EQ(S::Exec(FBob.get(), QStringLiteral("UPDATE V_Event SET C_DeletedFlag = 1 WHERE C_ID = 210")), 1);
    EXPECT_EQ(S::Scalar(FSysdba.get(), QStringLiteral("SELECT C_RemindBirthday FROM T_Contact WHERE C_ID = 102")).toInt(), 0);

    // Runs only the revoke section, with no role section after it, so Alice is left without a
    // role.
    S::RunScript(FSysdba.get(), S::UserSection(TSchemaFormat::Current, 2, QStringLiteral("ALICE")));
    FAlice->Disconnect();
    // Reopens Alice's connection, so the checks below run on a connection opened after the revoke.
    FAlice = Open(QStringLiteral("alice"), QStringLiteral("alice-pw"));
    // T_User and the generator were open to her role before, so these checks show she lost even
    // the shared rights.
    for (const char *sql : {"SELECT COUNT(*) FROM V_Contact", "SELECT COUNT(*) FROM V_Event", "SELECT COUNT(*) FROM P_StickyNote",
                            "SELECT COUNT(*) FROM T_User", "SELECT GEN_ID(G_Contact_ID, 1) FROM RDB$DATABASE"})
        EXPECT_EQ(CountOrRefused(FAlice.get(), Q(sql)), -1) << sql;
    // Running this procedure must also be refused.
    EXPECT_EQ(ChangedOrRefused(FAlice.get(), QStringLiteral("EXECUTE PROCEDURE P_PostEvent('EventLabel')")), -1);
}

} // namespace

} // namespace SchemaRightsTests
