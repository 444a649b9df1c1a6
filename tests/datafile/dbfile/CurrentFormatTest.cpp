// A new data file of the current format, made from scratch through the
// embedded engine: its database parameters, every schema object, and every
// initial row, row by row.
#include "datafile/dbfile/DBFileExceptions.h"
#include "datafile/services/GlobalSearchServices.h"
#include "datafile/dbfile/Vx5FirebirdDBFile.h"
#include "datafile/schema/VxDBFileSQLProvider.h"
#include "persistence/connection/DBExceptions.h"
#include "persistence/connection/KwConnectionBase.h"
#include "tests/datafile/dbfile/FirebirdDBFileTestSupport.h"
#include "tests/datafile/schema/SchemaTestSupport.h"
#include "tests/support/firebird/FirebirdTestSupport.h"

#include <QtCore/QDateTime>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>

#include <gtest/gtest.h>

namespace
{
// The file password for the shared file. Tests also try its lower-case form, "secret1", which must
// be refused, so this value needs an upper-case letter.
const QString CPassword = QStringLiteral("Secret1");
// Returned by the grid-default provider while the shared file is made. SettingsRows expects this
// exact text in T_FileOptions, which shows the row was filled from the provider at creation.
const QString CSearchLayout = QStringLiteral("<TGeneralViewSettingRec Name=\"Search\"/>");

// The record types of a new file, by key.
const char *const CInfoTypeGUIDs[] = {
    "{110E1CE1-5702-4992-8160-FE3E9D078F36}", "{F5E19E90-33F6-4115-92E6-075576E1DC86}",
    "{47666590-780C-470F-B438-15A3C1AA6DCD}", "{79217745-85A5-4CE2-8D49-4B258413DF85}",
    "{F0E23D57-9C71-416C-ACF2-188CD6A1F961}", "{47B7F892-2151-4845-91AE-DFC602E2250A}",
    "{A1120A99-F390-4D3A-A399-873D53A42E07}", "{EB6503F3-D358-4BA4-A870-65608EEEDFBB}",
    "{522D427E-5C2E-4062-9801-F8527A965D6D}", "{51D66487-9855-47B3-9A37-F50D1C048641}",
    "{B3DF3288-F6F2-40F3-A0A9-6A03386083AB}"};

// The colours of the built-in labels by label type.
const int CLabelColors[] = {536870912, 8689404,  14982788, 6610596, 13952740, 7649020,
                            16051844,  8703700,  16033476, 12897956, 7661308, 12582860};

// One file is made for the whole suite and shared by every test in it. Each test gets its own
// connection, so no test may change the file's rows.
class CurrentFormatTest : public ::testing::Test
{
protected:
    // Runs once, before any test. The providers are registered only around the creation call, so
    // the file's rows record what they answered then. FBefore and FAfter bracket the creation, and
    // the folder-timestamp test checks against them.
    static void SetUpTestSuite()
    {
        // The calendar rows written into the file come from the calendars registered here.
        // CalendarRowsFollowTheRegisteredCalendars expects two of them.
        RegisterTestCalendars();
        TGlobalSearchGridDefaults::RegisterDefaultGridViewSettingProvider([] { return CSearchLayout; });
        // One second of slack before creation, so a stored creation time compares as not earlier
        // than FBefore.
        FBefore = QDateTime::currentDateTime().addSecs(-1);
        FFile = NewCurrentFormatFile(QStringLiteral("current"), CPassword);
        FAfter = QDateTime::currentDateTime().addSecs(1);
        // An empty provider replaces the test layout once the file exists, so the layout does not
        // outlive the file's making.
        TGlobalSearchGridDefaults::RegisterDefaultGridViewSettingProvider({});
        TCalendarServices::Register({});
    }

    // A fresh connection for each test. Tests that need the file free of it (isql, opening through
    // the file class) reset FDb first.
    void SetUp() override { FDb = TFirebirdTestSupport::Connect(FFile); }
    // reset() on an already empty unique_ptr does nothing, so tests that reset FDb themselves
    // still tear down cleanly.
    void TearDown() override { FDb.reset(); }

    // The tests join a row's columns with '|' in SQL, so each row comes back as one string and a
    // whole table compares as one list.
    QStringList Rows(const QString &ASQL) const { return TSchemaTestSupport::Column(FDb.get(), ASQL); }
    QString Scalar(const QString &ASQL) const
    {
        // Trimmed so that padded values, such as fixed-width text, compare equal to the plain
        // expected strings.
        return TSchemaTestSupport::Scalar(FDb.get(), ASQL).toString().trimmed();
    }
    // The names the script creates with "CREATE <AKind> <name>", upper case, sorted.
    static QStringList ScriptNames(const QString &AKind)
    {
        // The expected names are read from the creation script at the current version, not from a
        // copied list.
        const QString script = TVxDBFileSQLProvider::GetCreateTablesSQL(TVxDBFileSQLVer::current);
        // The multiline anchor takes only statements that begin a line, so a name that appears
        // later inside a statement is not captured. For example, "create table T_User (" yields
        // "T_USER"; the case-insensitive option lets lower-case keywords match.
        const QRegularExpression re(QStringLiteral("^\\s*CREATE\\s+%1\\s+(\\w+)").arg(AKind),
                                    QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
        QStringList names;
        for (auto it = re.globalMatch(script); it.hasNext();)
            names << it.next().captured(1).toUpper();
        // Sorted so the list compares equal to FileNames' list whatever order each side comes in.
        names.sort();
        return names;
    }
    QStringList FileNames(const QString &ASQL) const
    {
        // Catalog queries return rows in no set order; sorting here pairs with the sort in
        // ScriptNames.
        QStringList names = Rows(ASQL);
        names.sort();
        return names;
    }

    // Static members, set once in SetUpTestSuite and read by every test.
    static inline QString FFile;
    static inline QDateTime FBefore;
    static inline QDateTime FAfter;
    std::unique_ptr<TFIBDatabase> FDb;
};
} // namespace

// Pages no longer than a memory page: a page is then written whole even by a
// program that is killed while it writes.
TEST_F(CurrentFormatTest, DatabaseHasPageSize4096Dialect3AndUtf8)
{
    // The monitoring tables report the attached file itself, not server defaults.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT MON$PAGE_SIZE FROM MON$DATABASE")), QStringLiteral("4096"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT MON$SQL_DIALECT FROM MON$DATABASE")), QStringLiteral("3"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT RDB$CHARACTER_SET_NAME FROM RDB$DATABASE")), QStringLiteral("UTF8"));
}

TEST_F(CurrentFormatTest, EverySchemaObjectOfTheScriptExists)
{
    const QStringList tables = ScriptNames(QStringLiteral("TABLE"));
    // The exact count keeps the script parsing honest: a regex that missed statements would shrink
    // both lists alike. Adding a table to the script means changing this number.
    ASSERT_EQ(tables.size(), 32);
    // A relation with no view BLR is a table. RDB$SYSTEM_FLAG may be NULL for user objects, hence
    // the COALESCE.
    EXPECT_EQ(FileNames(QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS "
                                       "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL")),
              tables);
    const QStringList views = ScriptNames(QStringLiteral("VIEW"));
    ASSERT_FALSE(views.isEmpty());
    EXPECT_EQ(FileNames(QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS "
                                       "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NOT NULL")),
              views);
    const QStringList triggers = ScriptNames(QStringLiteral("TRIGGER"));
    ASSERT_FALSE(triggers.isEmpty());
    EXPECT_EQ(FileNames(QStringLiteral("SELECT RDB$TRIGGER_NAME FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")),
              triggers);
    // No trigger the script creates may be inactive, so the expected list is empty.
    EXPECT_EQ(FileNames(QStringLiteral("SELECT RDB$TRIGGER_NAME FROM RDB$TRIGGERS "
                                       "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$TRIGGER_INACTIVE = 1")),
              QStringList());
    // Procedures and generators are compared as given; an empty script list then expects no such
    // objects in the file.
    EXPECT_EQ(FileNames(QStringLiteral("SELECT RDB$PROCEDURE_NAME FROM RDB$PROCEDURES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")),
              ScriptNames(QStringLiteral("PROCEDURE")));
    EXPECT_EQ(FileNames(QStringLiteral("SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")),
              ScriptNames(QStringLiteral("GENERATOR")));
    // The catalog stores the constraint name in upper case, so it is matched upper case here,
    // while the refused-file case drops it in mixed case.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$REF_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = 'FK_TASK_PARENTID'")),
              QStringLiteral("1"));
}

TEST_F(CurrentFormatTest, CommonRowNamesThisFormatAndIsFinished)
{
    // Exactly one row. Its flag and version 5.0.0 are what the refused-file cases alter, and
    // C_CreateOK 1 marks that creation finished.
    EXPECT_EQ(Rows(QStringLiteral("SELECT C_ID||'|'||C_FileFlag||'|'||C_MajorVer||'|'||C_MinorVer||'|'||"
                                  "C_RevisionVer||'|'||C_CreateOK FROM T_Common")),
              QStringList{QStringLiteral("1|{9B3E51D7-2C84-4F6A-8E0D-7A1C5F93B2E4}|5|0|0|1")});
    // C_GUID differs from file to file, so only its shape is checked: it parses to a non-null UUID
    // and is written with braces.
    EXPECT_TRUE(QUuid::fromString(Scalar(QStringLiteral("SELECT C_GUID FROM T_Common"))) != QUuid());
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT C_GUID FROM T_Common")).startsWith(u'{'));
    // The offset is stored in minutes; for example, UTC+2 gives 7200 / 60 = 120. The check assumes
    // the offset did not change between creation and this test.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_Timezone FROM T_Common")),
              QString::number(QDateTime::currentDateTime().offsetFromUtc() / 60));
}

TEST_F(CurrentFormatTest, AdministratorRowKeepsNoPassword)
{
    // Joining a NULL with || makes the whole row NULL, so each nullable column goes through
    // COALESCE and NULL shows as 'null'.
    EXPECT_EQ(Rows(QStringLiteral("SELECT C_ID||'|'||C_Name||'|'||COALESCE(C_Password, 'null')||'|'||C_Active||'|'||"
                                  "C_Super||'|'||C_ReadOnly||'|'||C_CanEditFolder||'|'||C_CanEditLabelType||'|'||"
                                  "C_Rights||'|'||C_Level||'|'||COALESCE(C_FullName, 'null') FROM T_User")),
              QStringList{QStringLiteral("1|SYSDBA|null|1|1|0|1|1|0|0|null")});
}

TEST_F(CurrentFormatTest, SettingsRows)
{
    // IIF reports only whether module options are set, never their content.
    EXPECT_EQ(Rows(QStringLiteral("SELECT C_ID||'|'||COALESCE(C_GeneralFileOptions, 'null')||'|'||"
                                  "COALESCE(C_Categories, 'null')||'|'||COALESCE(C_CustomFields, 'null')||'|'||"
                                  "IIF(C_ModuleOptions IS NULL, 'null', 'set') FROM T_GlobalFileOptions")),
              QStringList{QStringLiteral("1|null|null|null|null")});
    // The password's check value is written; it proves the password only.
    auto conn = TVx5FirebirdDBFile().NewConnection();
    // Opened with an empty user and password; the check value is then read as raw bytes.
    conn->Open(FFile, QString(), QString(), false);
    IDataSetSourcePtr row = conn->ExecuteReader(QStringLiteral("SELECT C_OtherOptions FROM T_GlobalFileOptions"));
    const QByteArray check = row->FieldByName(u"C_OtherOptions")->AsBytes();
    conn->Close();
    // The check is case-sensitive: the lower-case password fails on the next line.
    EXPECT_TRUE(TVxFirebirdDBFile::PasswordCheckValueMatches(check, CPassword));
    EXPECT_FALSE(TVxFirebirdDBFile::PasswordCheckValueMatches(check, CPassword.toLower()));
    // The stored bytes do not contain the plain password.
    EXPECT_FALSE(check.contains(CPassword.toLatin1()));

    // The calendar task pane answers no layout (no calendar views): NULL.
    EXPECT_EQ(Rows(QStringLiteral("SELECT C_ID||'|'||C_UserID||'|'||COALESCE(C_GeneralFileOptions, 'null')||'|'||"
                                  "COALESCE(C_CalendarTaskPaneGVSetting, 'null')||'|'||"
                                  "COALESCE(C_GlobalSearchResultGVSetting, 'null') FROM T_FileOptions")),
              QStringList{QStringLiteral("1|1|null|null|") + CSearchLayout});
}

TEST_F(CurrentFormatTest, CalendarRowsFollowTheRegisteredCalendars)
{
    // Ordered by C_ID so the expected list has a fixed order.
    EXPECT_EQ(Rows(QStringLiteral("SELECT C_ID||'|'||C_CalendarGUID||'|'||C_IsGregorianCalendar FROM T_Calendar "
                                  "ORDER BY C_ID")),
              (QStringList{QStringLiteral("1|{18BDB340-2564-4BF5-8C92-B18201693949}|1"),
                           QStringLiteral("2|{F4507597-E5E4-434A-AF5A-7507613FEF82}|0")}));
}

TEST_F(CurrentFormatTest, RecordTypesAndTheirDefaultFolders)
{
    QStringList types;
    QStringList folders;
    // For each k from 1 to 11, type k takes the k-th GUID. Its folder has ID k, creator and
    // modifier 1, the type's GUID, sync flag 0, no parent, type k, order k, no name, and is
    // default and visible. For example, k = 3 gives "3|1|1|<guid 3>|0|null|3|3|null|1|1".
    for (int k = 1; k <= 11; ++k) {
        const QString guid = QString::fromLatin1(CInfoTypeGUIDs[k - 1]);
        types << QStringLiteral("%1|%2").arg(k).arg(guid);
        folders << QStringLiteral("%1|1|1|%2|0|null|%1|%1|null|1|1").arg(k).arg(guid);
    }
    EXPECT_EQ(Rows(QStringLiteral("SELECT C_ID||'|'||C_InfoTypeGUID FROM T_InfoType ORDER BY C_ID")), types);
    EXPECT_EQ(Rows(QStringLiteral("SELECT C_ID||'|'||C_Creator||'|'||C_Modifier||'|'||C_GUID||'|'||C_SyncFlag||'|'||"
                                  "COALESCE(C_ParentID, 'null')||'|'||C_InfoTypeID||'|'||C_Order||'|'||"
                                  "COALESCE(C_Name, 'null')||'|'||C_IsDefault||'|'||C_Visible FROM T_Folder ORDER BY C_ID")),
              folders);
    // One moment for all folders, taken while the file was made.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(DISTINCT C_CreationTime) FROM T_Folder")), QStringLiteral("1"));
    // Unchanged folders: each one's modification time equals its creation time.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Folder WHERE C_CreationTime <> C_LastModificationTime")),
              QStringLiteral("0"));
    // Cast to text as "yyyy-MM-dd HH:mm:ss.ffff"; left(19) keeps whole seconds.
    const QString stamp = Scalar(QStringLiteral("SELECT CAST(MIN(C_CreationTime) AS VARCHAR(24)) FROM T_Folder"));
    const QDateTime created = QDateTime::fromString(stamp.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    ASSERT_TRUE(created.isValid()) << stamp.toStdString();
    // The stamp has lost its fraction, so FBefore loses its milliseconds too. For example,
    // 10:00:04.700 becomes 10:00:04.000, and a stamp of 10:00:04 still passes.
    EXPECT_GE(created, FBefore.addMSecs(-FBefore.time().msec()));
    EXPECT_LE(created, FAfter);
}

TEST_F(CurrentFormatTest, EventAndTaskLabels)
{
    QStringList labels;
    // Rows 1 to 12 have flag 0, order equal to ID, label type ID − 1, and the colour at that
    // index. Rows 13 to 50 have flag 1, type -1, and the same colour as the first entry.
    for (int i = 0; i < 12; ++i)
        labels << QStringLiteral("%1|0|%1|null|%2|%3").arg(i + 1).arg(i).arg(CLabelColors[i]);
    for (int id = 13; id <= 50; ++id)
        labels << QStringLiteral("%1|1|%1|null|-1|536870912").arg(id);
    // Event and task labels are expected to be identical.
    for (const char *table : {"T_EventLabel", "T_TaskLabel"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(Rows(QStringLiteral("SELECT C_ID||'|'||C_DeletedFlag||'|'||C_Order||'|'||COALESCE(C_Name, 'null')||'|'||"
                                      "C_LabelType||'|'||C_Color FROM %1 ORDER BY C_ID")
                           .arg(QString::fromLatin1(table))),
                  labels);
    }
}

TEST_F(CurrentFormatTest, GeneratorsStandAtTheHighestKeyAndOtherTablesAreEmpty)
{
    const struct {
        const char *Generator;
        int Value;
    } generators[] = {{"G_User_ID", 1}, {"G_FileOptions_ID", 1}, {"G_InfoType_ID", 11}, {"G_Folder_ID", 11},
                      {"G_Calendar_ID", 2}, {"G_Contact_ID", 0}, {"G_Password_ID", 0}};
    for (const auto &g : generators)
        EXPECT_EQ(Scalar(QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(QString::fromLatin1(g.Generator))),
                  QString::number(g.Value))
            << g.Generator;
    // Tables that a new file leaves without rows.
    for (const char *table : {"T_Contact", "T_Event", "T_Task", "T_Password", "T_InfoFolder", "T_ViewSetting"})
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))), QStringLiteral("0"))
            << table;
}

TEST_F(CurrentFormatTest, IsqlOpensTheFile)
{
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    if (isql.isEmpty())
        GTEST_SKIP() << "isql-fb is not installed";
    // Released so that the test connection does not hold the file while another process opens it.
    FDb.reset();
    QProcess process;
    // -bail stops at the first error so the exit code reports it; -q suppresses the prompts.
    process.start(isql, {QStringLiteral("-user"), QStringLiteral("SYSDBA"), QStringLiteral("-bail"), QStringLiteral("-q"),
                         FFile});
    ASSERT_TRUE(process.waitForStarted(30000));
    process.write("SELECT COUNT(*) AS TYPE_COUNT FROM T_InfoType;\nQUIT;\n");
    // Closing stdin ends isql's input after QUIT.
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    // Only checks that "11" appears somewhere in the output.
    EXPECT_TRUE(QString::fromLocal8Bit(process.readAllStandardOutput()).contains(QStringLiteral("11")));
}

// The reminder rows of a record are looked up, rewritten and deleted by
// record type and key on every save of an event or a task, and a user's rows
// are read by remind time: the engine's plans for those statements go
// through the indexes instead of reading every row.
TEST_F(CurrentFormatTest, ReminderRowsAreFoundThroughTheirIndexes)
{
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    if (isql.isEmpty())
        GTEST_SKIP() << "isql-fb is not installed";
    FDb.reset();
    struct TCase
    {
        const char *Statement;
        const char *Index;
    };
    // Each statement pairs with the index its plan must name. Under SET PLANONLY the statements
    // are only planned, so the DELETE removes nothing.
    const TCase cases[] = {
        {"SELECT C_ID, C_UserID FROM V_Reminder_All WHERE C_InfoTypeID = 2 AND C_InfoID = 5", "I_REMINDER_ITID_IID"},
        {"DELETE FROM T_Reminder WHERE C_InfoTypeID = 3 AND C_InfoID = 5", "I_REMINDER_ITID_IID"},
        {"SELECT * FROM V_Reminder WHERE C_RemindTime <= '2026-03-02' AND C_UserID = 1", "I_REMINDER_UID_RT"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Statement);
        QProcess process;
        process.start(isql, {QStringLiteral("-user"), QStringLiteral("SYSDBA"), QStringLiteral("-q"), FFile});
        ASSERT_TRUE(process.waitForStarted(30000));
        process.write(QByteArray("SET PLANONLY ON;\n") + c.Statement + ";\nQUIT;\n");
        process.closeWriteChannel();
        ASSERT_TRUE(process.waitForFinished(60000));
        // Standard error is appended so a planning error also shows in the failure message.
        const QString output = QString::fromLocal8Bit(process.readAllStandardOutput() + process.readAllStandardError());
        EXPECT_TRUE(output.contains(QLatin1String(c.Index))) << output.toStdString();
    }
}

TEST_F(CurrentFormatTest, OpensWithItsPasswordAndIsRefusedWithAnother)
{
    // Released so that the file class opens the file without the test connection attached.
    FDb.reset();
    TVx5FirebirdDBFile dbFile;
    dbFile.Open(FFile, CPassword);
    EXPECT_TRUE(dbFile.Active());
    dbFile.Close(nullptr, false, false);
    // A password differing only in case is refused, as is an empty one.
    EXPECT_THROW(dbFile.Open(FFile, QStringLiteral("secret1")), EkwDBInvalidPassword);
    EXPECT_THROW(dbFile.Open(FFile, QString()), EkwDBInvalidPassword);
    EXPECT_FALSE(dbFile.Active());
    // The file reports that it needs a password.
    EXPECT_TRUE(dbFile.RequirePassword(FFile));
}

// A conversion that stopped half-way left the file without the task tree's
// constraint; a file of an older major version is not opened as it is.
struct TRefusedFileCase
{
    const char *Name;
    const char *Damage;
    // Chooses which exception Open must throw.
    bool InvalidFormat;   // else: cannot be upgraded here
    // Makes googletest print the case name instead of the struct's raw bytes.
    friend void PrintTo(const TRefusedFileCase &c, std::ostream *os) { *os << c.Name; }
};

class CurrentFormatRefusedFile : public ::testing::TestWithParam<TRefusedFileCase>
{
};

TEST_P(CurrentFormatRefusedFile, IsRefused)
{
    const TRefusedFileCase &c = GetParam();
    // Each case damages its own new file without a password, so the shared suite file stays
    // untouched.
    const QString file = NewCurrentFormatFile(QStringLiteral("refused"), QString());
    {
        // The inner scope ends this connection before the file class opens the file.
        auto db = TFirebirdTestSupport::Connect(file);
        TSchemaTestSupport::Exec(db.get(), QString::fromLatin1(c.Damage));
    }
    TVx5FirebirdDBFile dbFile;
    if (c.InvalidFormat)
        EXPECT_THROW(dbFile.Open(file, QString()), EkwDBInvalidFileFormat);
    else
        EXPECT_THROW(dbFile.Open(file, QString()), EVxDBFileCannotUpgrade);
    // A refused open leaves nothing active.
    EXPECT_FALSE(dbFile.Active());
}

// Major version 3 is older than the current 5 and cannot be upgraded here. Version 6, a foreign
// flag, or a missing task constraint make the format invalid. Test names come from each case's
// Name.
INSTANTIATE_TEST_SUITE_P(
    Files, CurrentFormatRefusedFile,
    ::testing::Values(TRefusedFileCase{"WithoutTaskParentConstraint", "ALTER TABLE T_Task DROP CONSTRAINT FK_Task_ParentID", true},
                      TRefusedFileCase{"PreviousMajorVersion", "UPDATE T_Common SET C_MajorVer = 3", false},
                      TRefusedFileCase{"NewerMajorVersion", "UPDATE T_Common SET C_MajorVer = 6", true},
                      TRefusedFileCase{"OtherFileFlag", "UPDATE T_Common SET C_FileFlag = 'other'", true}),
    [](const ::testing::TestParamInfo<TRefusedFileCase> &info) { return std::string(info.param.Name); });
