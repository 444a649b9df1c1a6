/*
 * Runs the schema scripts of the current and V3 formats on fresh embedded databases and checks
 * what they create. Catalogue queries compare the views, triggers, procedures, generators and
 * granted rights with tables kept in this file. Rows inserted and then updated or deleted show
 * what the triggers cascade, log and post. Each test builds its own TSchemaDatabase, which owns
 * the file and every connection to it, so tests share no state. The event test pumps the Qt event
 * loop through WaitFor because alerts arrive as queued events.
 */
#include "platform/fibplus/FIBError.h"
#include "platform/fibplus/FIBEventAlerter.h"
#include "platform/fibplus/FIBQuery.h"
#include "tests/datafile/schema/SchemaTestSupport.h"
#include "tests/support/firebird/FirebirdTestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QMap>
#include <QtCore/QSet>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// The schema objects on the embedded engine: which views, triggers and
// procedures the scripts make, what the triggers do, the server events they
// post and the rights the user sections give. The embedded engine takes the
// user name of a connection as it is given, so the per-user rules are seen
// here too; the rights against logged-in users are in SchemaRightsTest.

namespace {

using S = TSchemaTestSupport;

// Shorthand that turns the UTF-8 literals of the tables below into QString.
QString Q(const char *AText)
{
    return QString::fromUtf8(AText);
}

// Lets queued event deliveries arrive until ACondition holds or the time is up.
template<typename F>
bool WaitFor(F ACondition, int AMilliseconds = 5000)
{
    // Events are processed in slices of at most 20 ms. The condition is tested again after the
    // loop, so the result is the final state even when time runs out. A condition that is always
    // false turns this into a plain wait of AMilliseconds.
    QElapsedTimer timer;
    timer.start();
    while (!ACondition() && timer.elapsed() < AMilliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return ACondition();
}

// A fresh schema database of one format with the base rows, SYSDBA connected.
class TSchemaDatabase
{
public:
    // Members are initialised in declaration order (Format, File, Sysdba), so the file exists
    // before the SYSDBA connection opens it. The base rows are in place before any test code runs.
    explicit TSchemaDatabase(TSchemaFormat AFormat)
        : Format(AFormat), File(S::NewSchemaFile(AFormat)), Sysdba(TFirebirdTestSupport::Connect(File))
    {
        S::InsertBaseRows(Sysdba.get());
    }
    // The extra connections and then SYSDBA are disconnected first, so no connection is left on
    // the file when it is removed.
    ~TSchemaDatabase()
    {
        for (auto &db : FOthers)
            db->Disconnect();
        Sysdba->Disconnect();
        QFile::remove(File);
    }

    // A connection under another user name (the embedded engine does not ask
    // for a password), after giving the user the rights of section 3 or 4.
    TFIBDatabase *Open(const QString &AUser, int ARightsSection = 3)
    {
        // Section 2 runs before the rights section. The rights test below shows that section 2
        // alone leaves a user with no rights, so the user ends up with only the rights of
        // ARightsSection.
        S::RunScript(Sysdba.get(), S::UserSection(Format, 2, AUser) + QStringLiteral("\r\n")
                                       + S::UserSection(Format, ARightsSection, AUser));
        // No password is set because the embedded engine accepts the user name as given.
        auto db = std::make_unique<TFIBDatabase>();
        db->SetDatabaseName(File);
        db->SetUserName(AUser);
        db->Connect();
        // FOthers owns the connection. The returned raw pointer stays valid until the
        // TSchemaDatabase is destroyed.
        FOthers.push_back(std::move(db));
        return FOthers.back().get();
    }

    // These members are public so tests can query and write as SYSDBA directly.
    TSchemaFormat Format;
    QString File;
    std::unique_ptr<TFIBDatabase> Sysdba;

private:
    std::vector<std::unique_ptr<TFIBDatabase>> FOthers;
};

struct TFormatCase
{
    const char *Name;
    TSchemaFormat Format;
    friend void PrintTo(const TFormatCase &c, std::ostream *os) { *os << c.Name; }
};

// The two formats that every format-parameterised suite runs. Name also becomes the test name
// suffix through CaseName.
const TFormatCase CFormats[] = {{"Current", TSchemaFormat::Current}, {"V3", TSchemaFormat::V3}};

// Name generator for each instantiation below. gtest requires test names made only of letters,
// digits and underscores, which is why case names such as "V3_Birthday" use underscores.
template<typename T>
std::string CaseName(const ::testing::TestParamInfo<T> &AInfo)
{
    return AInfo.param.Name;
}

// --- The objects of the scripts ----------------------------------------------

const char *const CPartViews[] = {"V_FileOptions", "V_ViewSetting", "V_Reminder", "V_UserStickyNote", "V_Contact",
                                  "V_Event", "V_Task", "V_Task_All", "V_Diary", "V_StickyNote", "V_Note",
                                  "V_Password", "V_SoftRegCode", "V_EmailAccount", "V_FTPAccount", "V_FavoriteURL"};
// The views of one's own rows, written through their insert and update triggers.
const char *const COwnRowViews[] = {"V_FileOptions", "V_ViewSetting", "V_Reminder", "V_UserStickyNote"};
// The views of the rows that belong to records, each written through its three triggers.
const char *const CRowViews[] = {"V_InfoFolder", "V_Attachment", "V_ContactPhoto", "V_InfoContact",
                                 "V_ContactEvent", "V_EventItem", "V_Reminder_All"};

struct TTriggerDef
{
    const char *Name;
    const char *Table;
    int Type;   // 1/2 before/after insert, 3/4 update, 5/6 delete
    // Whether the V3 script also creates the trigger. Only ADO_Folder and ADO_EventItem are false,
    // which gives the counts 23 and 21 checked below.
    bool InV3;
};

const TTriggerDef CTableTriggers[] = {
    {"ADO_Folder", "T_Folder", 6, false},          {"BDO_Contact", "T_Contact", 5, true},
    {"BUO_EventLabel", "T_EventLabel", 3, true},   {"BDO_Event", "T_Event", 5, true},
    {"BUO_Event", "T_Event", 3, true},             {"ADO_EventItem", "T_EventItem", 6, false},
    {"BUO_TaskLabel", "T_TaskLabel", 3, true},     {"BDO_Task", "T_Task", 5, true},
    {"ADO_Reminder", "T_Reminder", 6, true},       {"AIO_Reminder", "T_Reminder", 2, true},
    {"AUO_Reminder", "T_Reminder", 4, true},       {"BDO_Diary", "T_Diary", 5, true},
    {"BDO_Note", "T_Note", 5, true},               {"BDO_StickyNote", "T_StickyNote", 5, true},
    {"BUO_StickyNote", "T_StickyNote", 3, true},   {"ADO_StickyNote", "T_StickyNote", 6, true},
    {"AIO_StickyNote", "T_StickyNote", 2, true},   {"AUO_StickyNote", "T_StickyNote", 4, true},
    {"BDO_Password", "T_Password", 5, true},       {"BDO_SoftRegCode", "T_SoftRegCode", 5, true},
    {"BDO_EmailAccount", "T_EmailAccount", 5, true}, {"BDO_FTPAccount", "T_FTPAccount", 5, true},
    {"BDO_FavoriteURL", "T_FavoriteURL", 5, true},
};

class SchemaObjectsFormatTest : public ::testing::TestWithParam<TFormatCase>
{
};

// Each set is compared whole, so the test fails on a missing object and also on an extra object
// made by the script.
TEST_P(SchemaObjectsFormatTest, ViewsTriggersAndProceduresAreThoseOfTheScript)
{
    TSchemaDatabase db(GetParam().Format);
    const bool current = GetParam().Format == TSchemaFormat::Current;

    QSet<QString> views;
    for (const char *view : CPartViews)
        views.insert(Q(view).toUpper());
    for (const char *view : CRowViews)
        views.insert(Q(view).toUpper());
    // V_HiddenRecord is in neither list but is also a view of the script. Expected names are
    // upper-cased because the catalogue stores unquoted identifiers in upper case.
    views.insert(QStringLiteral("V_HIDDENRECORD"));
    const QStringList actualViews = S::Column(db.Sysdba.get(),
        QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE RDB$VIEW_BLR IS NOT NULL "
                       "AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    EXPECT_EQ(QSet<QString>(actualViews.cbegin(), actualViews.cend()), views);

    // Name, table, kind, position 0 and active.
    QSet<QString> triggers;
    int tableTriggers = 0;
    for (const TTriggerDef &def : CTableTriggers)
        if (current || def.InV3) {
            // Each expected row has the five fields of the catalogue query. For example,
            // {"BDO_Contact", "T_Contact", 5} gives "BDO_CONTACT T_CONTACT 5 0 0".
            triggers.insert(QStringLiteral("%1 %2 %3 0 0").arg(Q(def.Name).toUpper(), Q(def.Table).toUpper()).arg(def.Type));
            ++tableTriggers;
        }
    EXPECT_EQ(tableTriggers, current ? 23 : 21);
    // %2 is used twice, so the trigger carries the view's name. For example, V_InfoFolder gives
    // "BIO_V_INFOFOLDER V_INFOFOLDER 1 0 0". Row views get insert, update and delete triggers;
    // own-row views get only insert and update triggers.
    for (const char *view : CRowViews)
        for (const auto &[prefix, type] : {std::pair{"BIO_", 1}, std::pair{"BUO_", 3}, std::pair{"BDO_", 5}})
            triggers.insert(QStringLiteral("%1%2 %2 %3 0 0").arg(Q(prefix), Q(view).toUpper()).arg(type));
    for (const char *view : COwnRowViews)
        for (const auto &[prefix, type] : {std::pair{"BIO_", 1}, std::pair{"BUO_", 3}})
            triggers.insert(QStringLiteral("%1%2 %2 %3 0 0").arg(Q(prefix), Q(view).toUpper()).arg(type));
    const QStringList actualTriggers = S::Column(db.Sysdba.get(),
        QStringLiteral("SELECT TRIM(RDB$TRIGGER_NAME) || ' ' || TRIM(RDB$RELATION_NAME) || ' ' || RDB$TRIGGER_TYPE "
                       "|| ' ' || RDB$TRIGGER_SEQUENCE || ' ' || RDB$TRIGGER_INACTIVE FROM RDB$TRIGGERS "
                       "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    EXPECT_EQ(QSet<QString>(actualTriggers.cbegin(), actualTriggers.cend()), triggers);

    const QStringList procedures = S::Column(db.Sysdba.get(),
        QStringLiteral("SELECT RDB$PROCEDURE_NAME FROM RDB$PROCEDURES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"));
    // Both formats have exactly these two procedures.
    EXPECT_EQ(procedures, (QStringList{QStringLiteral("P_POSTEVENT"), QStringLiteral("P_STICKYNOTE")}));
    // The previous format's sticky notes have no GUID and no sync flag.
    const QStringList outputs = S::Column(db.Sysdba.get(),
        QStringLiteral("SELECT RDB$PARAMETER_NAME FROM RDB$PROCEDURE_PARAMETERS WHERE RDB$PROCEDURE_NAME = "
                       "'P_STICKYNOTE' AND RDB$PARAMETER_TYPE = 1 ORDER BY RDB$PARAMETER_NUMBER"));
    // The current format has 19 output columns and V3 has 17; the difference is the two columns
    // checked next.
    EXPECT_EQ(outputs.size(), current ? 19 : 17);
    EXPECT_EQ(outputs.contains(QStringLiteral("C_GUID")), current);
    EXPECT_EQ(outputs.contains(QStringLiteral("C_SYNCFLAG")), current);
    // These are the per-user desktop state columns. The sticky note test below shows the procedure
    // returning them per user.
    for (const char *own : {"C_SHOWONDESKTOP", "C_SETTINGS", "C_FORMBOUNDS"})
        EXPECT_TRUE(outputs.contains(Q(own))) << own;
}

INSTANTIATE_TEST_SUITE_P(Formats, SchemaObjectsFormatTest, ::testing::ValuesIn(CFormats), CaseName<TFormatCase>);

// --- Deleting records ----------------------------------------------------------

struct TRecordCase
{
    const char *Name;
    TSchemaFormat Format;
    const char *Table;
    int TypeID;
    friend void PrintTo(const TRecordCase &c, std::ostream *os) { *os << c.Name; }
};

// Builds 22 cases, one per table and format. TypeID is the table's position plus one, so T_Contact
// is 1, T_Event 2 and T_Task 3; the checks on reminders and photos rely on these numbers.
std::vector<TRecordCase> RecordCases()
{
    static const char *const tables[] = {"T_Contact", "T_Event", "T_Task", "T_Diary", "T_Note", "T_StickyNote",
                                         "T_Password", "T_SoftRegCode", "T_EmailAccount", "T_FTPAccount", "T_FavoriteURL"};
    // Reserved to 22 entries, so push_back never reallocates and the c_str pointers stored in the
    // cases stay valid.
    static std::vector<std::string> names;
    std::vector<TRecordCase> cases;
    names.reserve(22);
    for (const TFormatCase &format : CFormats)
        for (int i = 0; i < 11; ++i) {
            // Adding 2 skips the "T_" prefix, so format V3 with T_Event gives the test name
            // "V3_Event".
            names.push_back(std::string(format.Name) + "_" + (tables[i] + 2));
            cases.push_back({names.back().c_str(), format.Format, tables[i], i + 1});
        }
    return cases;
}

class SchemaDeleteRecordTest : public ::testing::TestWithParam<TRecordCase>
{
};

TEST_P(SchemaDeleteRecordTest, DeletingARecordRemovesItsRowsAndLogsIt)
{
    const TRecordCase &c = GetParam();
    TSchemaDatabase db(c.Format);
    TFIBDatabase *sys = db.Sysdba.get();
    const QString table = Q(c.Table);
    const int type = c.TypeID;
    const QString guid = S::NewGUID();
    // The GUID is set only in the current format, the only format whose delete log is checked
    // below.
    QMap<QString, QVariant> record{{QStringLiteral("C_ID"), 10}};
    if (c.Format == TSchemaFormat::Current)
        record.insert(QStringLiteral("C_GUID"), guid);
    S::InsertRow(sys, table, record);
    // Contact 500 exists so that the T_InfoContact rows have a contact to point at.
    S::InsertRow(sys, QStringLiteral("T_Contact"), {{QStringLiteral("C_ID"), 500}});
    // Rows of the record (ID 10) and of another record of the type (ID 11).
    for (int id : {10, 11}) {
        S::InsertRow(sys, QStringLiteral("T_InfoFolder"),
                     {{QStringLiteral("C_InfoTypeID"), type}, {QStringLiteral("C_InfoID"), id}, {QStringLiteral("C_FolderID"), 1}});
        S::InsertRow(sys, QStringLiteral("T_Attachment"),
                     {{QStringLiteral("C_ID"), id}, {QStringLiteral("C_InfoTypeID"), type}, {QStringLiteral("C_InfoID"), id}});
        S::InsertRow(sys, QStringLiteral("T_InfoContact"),
                     {{QStringLiteral("C_InfoTypeID"), type}, {QStringLiteral("C_InfoID"), id}, {QStringLiteral("C_ContactID"), 500}});
        S::InsertRow(sys, QStringLiteral("T_Reminder"),
                     {{QStringLiteral("C_ID"), id}, {QStringLiteral("C_UserID"), 2}, {QStringLiteral("C_InfoTypeID"), type},
                      {QStringLiteral("C_InfoID"), id}});
        S::InsertRow(sys, QStringLiteral("T_ContactPhoto"), {{QStringLiteral("C_ID"), id}, {QStringLiteral("C_ContactID"), id}});
    }

    // Exec returns the number of rows affected, so exactly one record must go.
    EXPECT_EQ(S::Exec(sys, QStringLiteral("DELETE FROM %1 WHERE C_ID = 10").arg(table)), 1);

    for (const char *rows : {"T_InfoFolder", "T_Attachment", "T_InfoContact"}) {
        EXPECT_EQ(S::Scalar(sys, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE C_InfoTypeID = %2 AND C_InfoID = 10").arg(Q(rows)).arg(type)).toInt(), 0) << rows;
        EXPECT_EQ(S::Scalar(sys, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE C_InfoTypeID = %2 AND C_InfoID = 11").arg(Q(rows)).arg(type)).toInt(), 1) << rows;
    }
    // Reminders go with events and tasks, photos with contacts.
    const bool remindable = type == 2 || type == 3;
    EXPECT_EQ(S::Scalar(sys, QStringLiteral("SELECT COUNT(*) FROM T_Reminder WHERE C_InfoID = 10")).toInt(), remindable ? 0 : 1);
    EXPECT_EQ(S::Scalar(sys, QStringLiteral("SELECT COUNT(*) FROM T_Reminder WHERE C_InfoID = 11")).toInt(), 1);
    // The photo of contact 10 goes only when the deleted record is a contact (type 1). In every
    // other case it stays.
    EXPECT_EQ(S::Scalar(sys, QStringLiteral("SELECT COUNT(*) FROM T_ContactPhoto WHERE C_ContactID = 10")).toInt(), type == 1 ? 0 : 1);
    EXPECT_EQ(S::Scalar(sys, QStringLiteral("SELECT COUNT(*) FROM T_ContactPhoto WHERE C_ContactID = 11")).toInt(), 1);

    if (c.Format == TSchemaFormat::Current) {
        // Rows with a positive type are record deletions. Exactly one is expected; for T_Event it
        // is "2" followed by the record's GUID.
        const QStringList log = S::Column(sys, QStringLiteral("SELECT C_InfoTypeID || ' ' || C_InfoGUID FROM T_DeleteLog "
                                                              "WHERE C_InfoTypeID > 0 AND C_DeletedTime <= CURRENT_TIMESTAMP"));
        EXPECT_EQ(log, QStringList{QStringLiteral("%1 %2").arg(type).arg(guid)});
        // The deleted reminder of an event or task is logged as a reminder.
        EXPECT_EQ(S::Scalar(sys, QStringLiteral("SELECT COUNT(*) FROM T_DeleteLog WHERE C_InfoTypeID = -3")).toInt(), remindable ? 1 : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Records, SchemaDeleteRecordTest, ::testing::ValuesIn(RecordCases()), CaseName<TRecordCase>);

// Negative types in the log: -1 for a folder, -2 for an event occurrence, -3 for a reminder. Both
// occurrences must be logged: one deleted directly, the other through the delete of its event.
TEST(SchemaObjectsTest, DeletedFoldersOccurrencesAndRemindersAreLogged)
{
    TSchemaDatabase db(TSchemaFormat::Current);
    TFIBDatabase *sys = db.Sysdba.get();
    const QString folder = S::NewGUID();
    const QString item = S::NewGUID();
    const QString cascaded = S::NewGUID();
    const QString reminder = S::NewGUID();
    S::InsertRow(sys, QStringLiteral("T_Folder"), {{QStringLiteral("C_ID"), 7}, {QStringLiteral("C_GUID"), folder}, {QStringLiteral("C_InfoTypeID"), 2}});
    S::InsertRow(sys, QStringLiteral("T_Event"), {{QStringLiteral("C_ID"), 1}});
    S::InsertRow(sys, QStringLiteral("T_EventItem"), {{QStringLiteral("C_ID"), 1}, {QStringLiteral("C_GUID"), item}, {QStringLiteral("C_EventID"), 1}});
    S::InsertRow(sys, QStringLiteral("T_EventItem"), {{QStringLiteral("C_ID"), 2}, {QStringLiteral("C_GUID"), cascaded}, {QStringLiteral("C_EventID"), 1}});
    S::InsertRow(sys, QStringLiteral("T_Reminder"), {{QStringLiteral("C_ID"), 1}, {QStringLiteral("C_GUID"), reminder}, {QStringLiteral("C_UserID"), 1},
                                                     {QStringLiteral("C_InfoTypeID"), 4}, {QStringLiteral("C_InfoID"), 1}});

    S::Exec(sys, QStringLiteral("DELETE FROM T_Folder WHERE C_ID = 7"));
    S::Exec(sys, QStringLiteral("DELETE FROM T_EventItem WHERE C_ID = 1"));
    S::Exec(sys, QStringLiteral("DELETE FROM T_Reminder WHERE C_ID = 1"));
    // The event's remaining occurrence goes with the event (its delete rule).
    S::Exec(sys, QStringLiteral("DELETE FROM T_Event WHERE C_ID = 1"));

    const QStringList log = S::Column(sys, QStringLiteral("SELECT C_InfoTypeID || ' ' || C_InfoGUID FROM T_DeleteLog WHERE C_InfoTypeID < 0 ORDER BY 1"));
    QStringList expected{QStringLiteral("-1 ") + folder, QStringLiteral("-2 ") + item, QStringLiteral("-2 ") + cascaded,
                         QStringLiteral("-3 ") + reminder};
    // The query orders by the same concatenated text, so the expected list is sorted before the
    // comparison.
    expected.sort();
    EXPECT_EQ(log, expected);
}

// --- Moving events to the recycle bin ----------------------------------------

struct TAnniversaryCase
{
    const char *Name;
    TSchemaFormat Format;
    // One (contact ID, anniversary type) pair per T_ContactEvent row linking a contact to event 1.
    std::vector<std::pair<int, int>> Links;   // contact ID, anniversary type
    // The expected "birthday,anniversary" flags of contact 1 after the event goes to the bin.
    // Contact 2 is always expected to stay at 1,1.
    int Birthday1, Anniversary1;               // flags of contact 1 afterwards
    friend void PrintTo(const TAnniversaryCase &c, std::ostream *os) { *os << c.Name; }
};

// A flag is cleared only when exactly one contact is linked. Type 1 clears C_RemindBirthday and
// type 2 clears C_RemindAnniversary. Two contacts, two links to the same contact, or no link at
// all leave both flags at 1.
const TAnniversaryCase CAnniversaryCases[] = {
    {"Birthday", TSchemaFormat::Current, {{1, 1}}, 0, 1},
    {"Anniversary", TSchemaFormat::Current, {{1, 2}}, 1, 0},
    {"TwoContacts", TSchemaFormat::Current, {{1, 1}, {2, 1}}, 1, 1},
    {"BothOfOneContact", TSchemaFormat::Current, {{1, 1}, {1, 2}}, 1, 1},
    {"NoContact", TSchemaFormat::Current, {}, 1, 1},
    {"V3_Birthday", TSchemaFormat::V3, {{1, 1}}, 0, 1},
    {"V3_TwoContacts", TSchemaFormat::V3, {{1, 1}, {2, 1}}, 1, 1},
};

class SchemaEventToBinTest : public ::testing::TestWithParam<TAnniversaryCase>
{
};

TEST_P(SchemaEventToBinTest, ClearsTheReminderFlagOfItsOnlyContact)
{
    const TAnniversaryCase &c = GetParam();
    TSchemaDatabase db(c.Format);
    TFIBDatabase *sys = db.Sysdba.get();
    for (int id : {1, 2})
        S::InsertRow(sys, QStringLiteral("T_Contact"),
                     {{QStringLiteral("C_ID"), id}, {QStringLiteral("C_RemindBirthday"), 1}, {QStringLiteral("C_RemindAnniversary"), 1}});
    S::InsertRow(sys, QStringLiteral("T_Event"), {{QStringLiteral("C_ID"), 1}});
    for (const auto &[contact, kind] : c.Links)
        S::InsertRow(sys, QStringLiteral("T_ContactEvent"),
                     {{QStringLiteral("C_ContactID"), contact}, {QStringLiteral("C_EventID"), 1}, {QStringLiteral("C_AnniversaryType"), kind}});
    const auto flags = [&](int AContact) {
        return S::Column(sys, QStringLiteral("SELECT C_RemindBirthday || ',' || C_RemindAnniversary FROM T_Contact WHERE C_ID = %1").arg(AContact)).value(0);
    };

    // Other changes leave the contacts alone.
    S::Exec(sys, QStringLiteral("UPDATE T_Event SET C_Priority = 2 WHERE C_ID = 1"));
    EXPECT_EQ(flags(1), QStringLiteral("1,1"));
    S::Exec(sys, QStringLiteral("UPDATE T_Event SET C_DeletedFlag = 1 WHERE C_ID = 1"));
    EXPECT_EQ(flags(1), QStringLiteral("%1,%2").arg(c.Birthday1).arg(c.Anniversary1));
    EXPECT_EQ(flags(2), QStringLiteral("1,1"));
    // Already in the bin: no second change.
    S::Exec(sys, QStringLiteral("UPDATE T_Contact SET C_RemindBirthday = 1, C_RemindAnniversary = 1"));
    S::Exec(sys, QStringLiteral("UPDATE T_Event SET C_DeletedFlag = 1 WHERE C_ID = 1"));
    EXPECT_EQ(flags(1), QStringLiteral("1,1"));
}

INSTANTIATE_TEST_SUITE_P(Cases, SchemaEventToBinTest, ::testing::ValuesIn(CAnniversaryCases), CaseName<TAnniversaryCase>);

// --- Labels -------------------------------------------------------------------

class SchemaLabelTest : public ::testing::TestWithParam<TFormatCase>
{
};

// Setting C_DeletedFlag on an event label moves its events (private ones included) and their
// occurrences to label 1. Tasks move only when their own task label is deleted.
TEST_P(SchemaLabelTest, DeletingALabelMovesItsEventsOccurrencesAndTasksToLabel1)
{
    TSchemaDatabase db(GetParam().Format);
    TFIBDatabase *sys = db.Sysdba.get();
    S::InsertRow(sys, QStringLiteral("T_Event"), {{QStringLiteral("C_ID"), 1}, {QStringLiteral("C_LabelID"), 2}});
    S::InsertRow(sys, QStringLiteral("T_Event"), {{QStringLiteral("C_ID"), 2}, {QStringLiteral("C_LabelID"), 2}, {QStringLiteral("C_Private"), 1}});
    S::InsertRow(sys, QStringLiteral("T_EventItem"), {{QStringLiteral("C_ID"), 1}, {QStringLiteral("C_EventID"), 1}, {QStringLiteral("C_LabelID"), 2}});
    S::InsertRow(sys, QStringLiteral("T_Task"), {{QStringLiteral("C_ID"), 1}, {QStringLiteral("C_LabelID"), 2}});
    const auto labels = [&] {
        return S::Column(sys, QStringLiteral("SELECT 'E' || C_ID || '=' || C_LabelID FROM T_Event UNION ALL "
                                             "SELECT 'I' || C_ID || '=' || C_LabelID FROM T_EventItem UNION ALL "
                                             "SELECT 'T' || C_ID || '=' || C_LabelID FROM T_Task ORDER BY 1"))
            .join(QLatin1Char(' '));
    };

    // Colour changes show that label updates other than deletion move nothing.
    S::Exec(sys, QStringLiteral("UPDATE T_EventLabel SET C_Color = 5 WHERE C_ID = 2"));
    S::Exec(sys, QStringLiteral("UPDATE T_TaskLabel SET C_Color = 5 WHERE C_ID = 2"));
    EXPECT_EQ(labels(), QStringLiteral("E1=2 E2=2 I1=2 T1=2"));
    S::Exec(sys, QStringLiteral("UPDATE T_EventLabel SET C_DeletedFlag = 1 WHERE C_ID = 2"));
    EXPECT_EQ(labels(), QStringLiteral("E1=1 E2=1 I1=1 T1=2"));
    S::Exec(sys, QStringLiteral("UPDATE T_TaskLabel SET C_DeletedFlag = 1 WHERE C_ID = 2"));
    EXPECT_EQ(labels(), QStringLiteral("E1=1 E2=1 I1=1 T1=1"));
}

INSTANTIATE_TEST_SUITE_P(Formats, SchemaLabelTest, ::testing::ValuesIn(CFormats), CaseName<TFormatCase>);

// --- Sticky notes -------------------------------------------------------------

class SchemaStickyNoteTest : public ::testing::TestWithParam<TFormatCase>
{
};

// Alice and Bob both get rights section 3. Alice's update through V_StickyNote writes the content
// to the shared row and writes the desktop flag, settings and bounds to her own T_UserStickyNote
// row, which has user ID 2.
TEST_P(SchemaStickyNoteTest, EachUserKeepsOwnDesktopStateAndTheSharedOneStays)
{
    TSchemaDatabase db(GetParam().Format);
    TFIBDatabase *sys = db.Sysdba.get();
    S::InsertRow(sys, QStringLiteral("T_StickyNote"),
                 {{QStringLiteral("C_ID"), 1}, {QStringLiteral("C_ShowOnDesktop"), 0}, {QStringLiteral("C_Settings"), QStringLiteral("shared")},
                  {QStringLiteral("C_FormBounds"), QStringLiteral("0,0,10,10")}, {QStringLiteral("C_Content"), QStringLiteral("old")}});
    TFIBDatabase *alice = db.Open(QStringLiteral("ALICE"));
    TFIBDatabase *bob = db.Open(QStringLiteral("BOB"));
    const auto shared = [&] {
        return S::Column(sys, QStringLiteral("SELECT C_ShowOnDesktop || ' ' || C_Settings || ' ' || C_FormBounds || ' ' || C_Content "
                                             "FROM T_StickyNote WHERE C_ID = 1")).value(0);
    };
    const auto own = [&] {
        return S::Column(sys, QStringLiteral("SELECT C_UserID || ' ' || C_ShowOnDesktop || ' ' || C_Settings || ' ' || C_FormBounds "
                                             "FROM T_UserStickyNote ORDER BY C_UserID"));
    };
    const QString seen = QStringLiteral("SELECT C_ShowOnDesktop || ' ' || C_Settings || ' ' || C_FormBounds || ' ' || C_Content "
                                        "FROM P_StickyNote WHERE C_ID = 1");

    EXPECT_EQ(S::Exec(alice, QStringLiteral("UPDATE V_StickyNote SET C_ShowOnDesktop = 1, C_Settings = 'mine', "
                                            "C_FormBounds = '5,5,9,9', C_Content = 'new' WHERE C_ID = 1")), 1);
    EXPECT_EQ(shared(), QStringLiteral("0 shared 0,0,10,10 new"));
    EXPECT_EQ(own(), QStringList{QStringLiteral("2 1 mine 5,5,9,9")});
    // The second update changes the user's row, it adds none.
    S::Exec(alice, QStringLiteral("UPDATE V_StickyNote SET C_Settings = 'mine2' WHERE C_ID = 1"));
    EXPECT_EQ(shared(), QStringLiteral("0 shared 0,0,10,10 new"));
    // After the second update, Alice's row keeps the new settings but holds the shared note's
    // desktop flag and bounds again.
    EXPECT_EQ(own(), QStringList{QStringLiteral("2 0 mine2 0,0,10,10")});

    // P_StickyNote returns Alice's own state to her, while Bob, who has no row of his own, sees
    // the shared values.
    EXPECT_EQ(S::Column(alice, seen), QStringList{QStringLiteral("0 mine2 0,0,10,10 new")});
    EXPECT_EQ(S::Column(bob, seen), QStringList{QStringLiteral("0 shared 0,0,10,10 new")});
    // A user without a T_User row changes the note but keeps no state.
    TFIBDatabase *stranger = db.Open(QStringLiteral("STRANGER"));
    S::Exec(stranger, QStringLiteral("UPDATE V_StickyNote SET C_Settings = 'x', C_Content = 'newer' WHERE C_ID = 1"));
    EXPECT_EQ(shared(), QStringLiteral("0 shared 0,0,10,10 newer"));
    EXPECT_EQ(own().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Formats, SchemaStickyNoteTest, ::testing::ValuesIn(CFormats), CaseName<TFormatCase>);

// --- Server events ------------------------------------------------------------

TEST(SchemaObjectsTest, ChangesPostEventsToTheOtherUsers)
{
    // Only Bob's connection listens. Every name Bob could receive is registered, including
    // user-suffixed names for users who never post, so a stray alert shows up in the map.
    TSchemaDatabase db(TSchemaFormat::Current);
    TFIBDatabase *sys = db.Sysdba.get();
    TFIBDatabase *alice = db.Open(QStringLiteral("ALICE"));
    TFIBDatabase *bob = db.Open(QStringLiteral("BOB"));

    QMap<QString, int> received;
    TFIBEventAlerter alerter(bob);
    alerter.SetOnEvent([&](const QString &AName, int ACount) { received[AName] += ACount; });
    const QStringList names{QStringLiteral("Reminder-ALICE"), QStringLiteral("Reminder-BOB"), QStringLiteral("EventLabel"),
                            QStringLiteral("X-ALICE"), QStringLiteral("X-BOB"), QStringLiteral("StickyNote-ALICE"),
                            QStringLiteral("StickyNote-BOB"), QStringLiteral("Y-ALICE"), QStringLiteral("Y-BOB"),
                            QStringLiteral("Y-CAROL"), QStringLiteral("Y-SYSDBA")};
    alerter.SetEvents(names);
    alerter.RegisterEvents();
    // The 200 ms wait lets anything delivered during registration arrive; clearing afterwards
    // means only later posts are counted.
    WaitFor([] { return false; }, 200);
    received.clear();
    // Waits up to 5 s for the expected name, then 200 ms more for alerts posted with it. It
    // returns and clears everything received, so an extra or repeated alert makes the map
    // comparison fail.
    const auto after = [&](const QString &AExpected) {
        EXPECT_TRUE(WaitFor([&] { return received.contains(AExpected); })) << AExpected.toStdString();
        WaitFor([] { return false; }, 200);   // anything else that was posted with it
        QMap<QString, int> got = received;
        received.clear();
        return got;
    };

    // A reminder of one's own posts nothing; one of another user posts once.
    S::InsertRow(alice, QStringLiteral("V_Reminder_All"),
                 {{QStringLiteral("C_ID"), 1}, {QStringLiteral("C_UserID"), 2}, {QStringLiteral("C_InfoTypeID"), 2}, {QStringLiteral("C_InfoID"), 9}},
                 QStringLiteral("T_Reminder"));
    S::InsertRow(alice, QStringLiteral("V_Reminder_All"),
                 {{QStringLiteral("C_ID"), 2}, {QStringLiteral("C_UserID"), 3}, {QStringLiteral("C_InfoTypeID"), 2}, {QStringLiteral("C_InfoID"), 9}},
                 QStringLiteral("T_Reminder"));
    // If the first insert had posted Reminder-ALICE, it would appear in the returned map and fail
    // this comparison.
    EXPECT_EQ(after(QStringLiteral("Reminder-BOB")), (QMap<QString, int>{{QStringLiteral("Reminder-BOB"), 1}}));
    // The update and the delete each touch both reminders but post only for Bob's.
    S::Exec(alice, QStringLiteral("UPDATE V_Reminder_All SET C_Subject = 's'"));
    EXPECT_EQ(after(QStringLiteral("Reminder-BOB")), (QMap<QString, int>{{QStringLiteral("Reminder-BOB"), 1}}));
    S::Exec(alice, QStringLiteral("DELETE FROM V_Reminder_All"));
    EXPECT_EQ(after(QStringLiteral("Reminder-BOB")), (QMap<QString, int>{{QStringLiteral("Reminder-BOB"), 1}}));

    // The label event of the label editors.
    S::Exec(alice, QStringLiteral("UPDATE T_EventLabel SET C_Color = 3 WHERE C_ID = 2"));
    S::Exec(alice, QStringLiteral("EXECUTE PROCEDURE P_PostEvent('EventLabel')"));
    EXPECT_EQ(after(QStringLiteral("EventLabel")), (QMap<QString, int>{{QStringLiteral("EventLabel"), 1}}));
    // With user names: the others, or everybody.
    S::Exec(alice, QStringLiteral("EXECUTE PROCEDURE P_PostEvent('X', 1, 0)"));
    EXPECT_EQ(after(QStringLiteral("X-BOB")), (QMap<QString, int>{{QStringLiteral("X-BOB"), 1}}));
    S::Exec(alice, QStringLiteral("EXECUTE PROCEDURE P_PostEvent('X', 1, 1)"));
    EXPECT_EQ(after(QStringLiteral("X-BOB")), (QMap<QString, int>{{QStringLiteral("X-ALICE"), 1}, {QStringLiteral("X-BOB"), 1}}));

    // Sticky notes: a private one of Alice is nobody else's business.
    S::InsertRow(alice, QStringLiteral("V_StickyNote"), {{QStringLiteral("C_ID"), 1}, {QStringLiteral("C_Private"), 1}, {QStringLiteral("C_Modifier"), 2}},
                 QStringLiteral("T_StickyNote"));
    // The private note (ID 1) posts nothing to Bob; the public one posts StickyNote-BOB once.
    S::InsertRow(alice, QStringLiteral("V_StickyNote"), {{QStringLiteral("C_ID"), 2}, {QStringLiteral("C_Modifier"), 2}}, QStringLiteral("T_StickyNote"));
    EXPECT_EQ(after(QStringLiteral("StickyNote-BOB")), (QMap<QString, int>{{QStringLiteral("StickyNote-BOB"), 1}}));
    // Made private by Alice: Bob saw it before, so he hears of it.
    S::Exec(alice, QStringLiteral("UPDATE V_StickyNote SET C_Private = 1 WHERE C_ID = 2"));
    EXPECT_EQ(after(QStringLiteral("StickyNote-BOB")), (QMap<QString, int>{{QStringLiteral("StickyNote-BOB"), 1}}));
    // Deleting her private notes: nobody else saw them.
    S::Exec(alice, QStringLiteral("DELETE FROM V_StickyNote"));
    // Bob's private note added by Bob: only Bob may see it, and he made the change.
    S::InsertRow(bob, QStringLiteral("V_StickyNote"), {{QStringLiteral("C_ID"), 3}, {QStringLiteral("C_Private"), 1}, {QStringLiteral("C_Modifier"), 3}},
                 QStringLiteral("T_StickyNote"));
    // SYSDBA posts a marker, and after() returning only that marker proves the delete and Bob's
    // own private insert posted no StickyNote alert.
    S::Exec(sys, QStringLiteral("EXECUTE PROCEDURE P_PostEvent('EventLabel')"));
    EXPECT_EQ(after(QStringLiteral("EventLabel")), (QMap<QString, int>{{QStringLiteral("EventLabel"), 1}}));

    // No other active user: nothing.
    S::Exec(sys, QStringLiteral("UPDATE T_User SET C_Active = 0 WHERE C_Name <> 'ALICE'"));
    // With every other user inactive, the per-user post yields nothing, while EventLabel with a
    // second argument of 0 is posted without a user suffix and still arrives.
    S::Exec(alice, QStringLiteral("EXECUTE PROCEDURE P_PostEvent('Y', 1, 0)"));
    S::Exec(alice, QStringLiteral("EXECUTE PROCEDURE P_PostEvent('EventLabel', 0, 0)"));
    EXPECT_EQ(after(QStringLiteral("EventLabel")), (QMap<QString, int>{{QStringLiteral("EventLabel"), 1}}));
}

// --- The rights sections ------------------------------------------------------

// The tables with records or rows of records: a standard user has no right on
// any of them (and none on the list of hidden records).
const char *const CPrivateTables[] = {
    "T_Contact", "T_ContactPhoto", "T_InfoContact", "T_InfoFolder", "T_Attachment", "T_Event", "T_ContactEvent",
    "T_EventItem", "T_Task", "T_Reminder", "T_Diary", "T_StickyNote", "T_UserStickyNote", "T_Note", "T_Password",
    "T_SoftRegCode", "T_EmailAccount", "T_FTPAccount", "T_FavoriteURL", "T_FileOptions", "T_ViewSetting", "V_HiddenRecord"};

class SchemaRightsSectionTest : public ::testing::TestWithParam<TFormatCase>
{
protected:
    // "OBJECT:PRIVILEGES" of the user, privileges in order, one entry per object.
    static QStringList Rights(TFIBDatabase *ADatabase, const QString &AUser)
    {
        // Reads the catalogue in its own transaction, which is committed before the list is built.
        TFIBTransaction transaction(ADatabase);
        transaction.StartTransaction();
        TFIBQuery query(ADatabase, &transaction);
        query.SetSQL(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME), TRIM(RDB$PRIVILEGE), TRIM(RDB$FIELD_NAME) "
                                    "FROM RDB$USER_PRIVILEGES WHERE RDB$USER = ? AND RDB$USER_TYPE = 8 ORDER BY 1, 2"));
        query.Param(0).SetAsString(AUser);
        query.ExecQuery();
        QMap<QString, QString> rights;
        for (; !query.Eof(); query.Next()) {
            // The key is the relation, or relation.column for a column-level grant such as
            // T_GLOBALFILEOPTIONS.C_CATEGORIES.
            QString key = query.AsString(0);
            if (!query.IsNull(2))
                key += QLatin1Char('.') + query.AsString(2);
            // Privilege letters are appended in query order. All five on one relation give
            // "DIRSU", so "V_CONTACT:DIRSU" means full rights.
            rights[key] += query.AsString(1);
        }
        query.Close();
        transaction.Commit();
        QStringList list;
        for (auto it = rights.cbegin(); it != rights.cend(); ++it)
            list.append(it.key() + QLatin1Char(':') + it.value());
        return list;
    }
};

// The user name contains a double quote, which checks that the sections handle a name the script
// has to quote.
TEST_P(SchemaRightsSectionTest, StandardUsersGetNoRightOnPrivateRowsAndRevokeTakesEverything)
{
    TSchemaDatabase db(GetParam().Format);
    const bool current = GetParam().Format == TSchemaFormat::Current;
    TFIBDatabase *sys = db.Sysdba.get();
    const QString user = QStringLiteral("O\"NEIL");
    S::RunScript(sys, S::UserSection(db.Format, 2, user) + QStringLiteral("\r\n") + S::UserSection(db.Format, 3, user));
    const QStringList rights = Rights(sys, user);

    // No entry may name a private table, meaning no entry may start with that table's name
    // followed by a colon.
    for (const QString &entry : rights)
        for (const char *table : CPrivateTables)
            EXPECT_FALSE(entry.startsWith(Q(table).toUpper() + QLatin1Char(':'))) << entry.toStdString();
    const QStringList generators = S::Column(sys, QStringLiteral("SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    // There are 23 generators in the current format and 21 in V3, and the user must have usage (G)
    // on each one.
    EXPECT_EQ(generators.size(), current ? 23 : 21);
    for (const QString &generator : generators)
        EXPECT_TRUE(rights.contains(generator + QStringLiteral(":G"))) << generator.toStdString();
    for (const char *read : {"T_COMMON:S", "T_USER:S", "T_CALENDAR:S", "T_INFOTYPE:S", "T_GLOBALFILEOPTIONS:S",
                             "T_GLOBALFILEOPTIONS.C_CATEGORIES:U", "P_STICKYNOTE:X", "P_POSTEVENT:X"})
        EXPECT_TRUE(rights.contains(Q(read))) << read;
    for (const char *view : {"V_CONTACT", "V_EVENT", "V_TASK_ALL", "V_EVENTITEM", "V_ATTACHMENT", "V_REMINDER_ALL", "V_INFOFOLDER"})
        EXPECT_TRUE(rights.contains(Q(view) + QStringLiteral(":DIRSU"))) << view;
    // T_EventLabel is writable in the current format but only readable in V3. T_DeleteLog is
    // granted only in the current format.
    EXPECT_TRUE(rights.contains(current ? QStringLiteral("T_EVENTLABEL:DIRSU") : QStringLiteral("T_EVENTLABEL:S")));
    EXPECT_EQ(rights.contains(QStringLiteral("T_DELETELOG:DIRSU")), current);

    // Section 2 run alone takes away every right granted by section 3.
    S::RunScript(sys, S::UserSection(db.Format, 2, user));
    EXPECT_EQ(Rights(sys, user), QStringList());

    // A super user: everything on every table and view.
    S::RunScript(sys, S::UserSection(db.Format, 2, QStringLiteral("CAROL")) + QStringLiteral("\r\n")
                          + S::UserSection(db.Format, 4, QStringLiteral("CAROL")));
    const QStringList superRights = Rights(sys, QStringLiteral("CAROL"));
    const QStringList relations = S::Column(sys, QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                                                                "AND RDB$RELATION_NAME <> 'V_HIDDENRECORD'"));
    // The number of user relations other than V_HiddenRecord is fixed per format, so an added or
    // dropped table or view fails here before the loop runs.
    EXPECT_EQ(relations.size(), (current ? 32 : 29) + 23);
    for (const QString &relation : relations)
        EXPECT_TRUE(superRights.contains(relation + QStringLiteral(":DIRSU"))) << relation.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Formats, SchemaRightsSectionTest, ::testing::ValuesIn(CFormats), CaseName<TFormatCase>);

} // namespace
