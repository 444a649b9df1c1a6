// Files made before an index joined the schema script: the script's indexes
// are found in its text, and a file that lacks some gets them when it is
// opened by someone who may change its structure (the owner of a local file,
// the administrator alone on a server), while anyone else opens it as it is.
#include "datafile/schema/SchemaIndexUpkeep.h"
#include "datafile/dbfile/Vx5FirebirdDBFile.h"
#include "datafile/schema/VxDBFileSQLProvider.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/dataset/Field.h"
#include "tests/datafile/dbfile/FirebirdDBFileTestSupport.h"
#include "tests/datafile/schema/SchemaTestSupport.h"
#include "tests/datafile/users/ServerUsersTestSupport.h"
#include "tests/support/firebird/FirebirdTestSupport.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

namespace
{
const QString CIndexFilePassword = QStringLiteral("Secret1");
const QStringList CReminderIndexes = {QStringLiteral("I_REMINDER_ITID_IID"), QStringLiteral("I_REMINDER_UID_RT")};

// The plain indexes of the file with their segments and the engine's own
// number of each ("I_TASK_ORDER 12 C_ORDER"): the number changes when an
// index is dropped and made again.
QStringList IndexSnapshot(TFIBDatabase *ADatabase)
{
    QStringList rows = TSchemaTestSupport::Column(
        ADatabase,
        QStringLiteral("SELECT TRIM(i.RDB$INDEX_NAME) || ' ' || i.RDB$INDEX_ID || ' ' || "
                       "(SELECT LIST(TRIM(s.RDB$FIELD_NAME), ',') FROM RDB$INDEX_SEGMENTS s "
                       "WHERE s.RDB$INDEX_NAME = i.RDB$INDEX_NAME) "
                       "FROM RDB$INDICES i WHERE COALESCE(i.RDB$SYSTEM_FLAG, 0) = 0 "
                       "AND NOT EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS rc "
                       "WHERE rc.RDB$INDEX_NAME = i.RDB$INDEX_NAME)"));
    rows.sort();
    return rows;
}

// Those of CReminderIndexes the file holds.
QStringList ReminderIndexesOf(TkwConnectionBase *AConn)
{
    QStringList names;
    const IDataSetSourcePtr rows = AConn->ExecuteReader(
        QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE RDB$INDEX_NAME STARTING WITH "
                       "'I_REMINDER_' ORDER BY 1"));
    for (; !rows->Eof(); rows->Next())
        names << rows->Fields().Field(0)->AsString();
    return names;
}

std::string Text(const QStringList &AList)
{
    return AList.join(u'\n').toStdString();
}

QString DropReminderIndexes()
{
    return QStringLiteral("DROP INDEX I_Reminder_ITID_IID;\nDROP INDEX I_Reminder_UID_RT;");
}
} // namespace

TEST(SchemaIndexUpkeepTest, TheIndexesOfAScriptAreFoundInItsText)
{
    struct TCase
    {
        const char *Script;
        QStringList Names;
    };
    const TCase cases[] = {
        {"CREATE TABLE T_A (C_ID INT);\nCREATE INDEX I_A_ID ON T_A (C_ID);\n", {"I_A_ID"}},
        {"  create unique descending index I_B_X on T_B(C_X, C_Y);", {"I_B_X"}},
        {"CREATE ASC INDEX I_C\n  ON T_C (C_1,\n C_2);\nCREATE INDEX I_D ON T_D (C_1);", {"I_C", "I_D"}},
        // A commented-out statement and one inside a line are not the script's.
        {"-- CREATE INDEX I_Old ON T_A (C_ID);\nSELECT 'CREATE INDEX I_X ON T (C)' FROM RDB$DATABASE;", {}},
        {"CREATE INDEX I_Broken ON T_A;", {}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Script);
        QStringList names;
        for (const TSchemaIndexUpkeep::TIndexDef &index : TSchemaIndexUpkeep::DeclaredIn(QString::fromUtf8(c.Script)))
            names << index.Name;
        EXPECT_EQ(names.join(u' ').toStdString(), c.Names.join(u' ').toStdString());
    }
    const QList<TSchemaIndexUpkeep::TIndexDef> current =
        TSchemaIndexUpkeep::DeclaredIn(TVxDBFileSQLProvider::GetCreateTablesSQL(TVxDBFileSQLVer::current));
    QStringList statements;
    for (const TSchemaIndexUpkeep::TIndexDef &index : current)
        statements << index.Statement;
    EXPECT_TRUE(statements.contains(QStringLiteral("CREATE INDEX I_Reminder_ITID_IID ON T_Reminder (C_InfoTypeID, C_InfoID)")))
        << statements.join(u'\n').toStdString();
    EXPECT_TRUE(statements.contains(QStringLiteral("CREATE INDEX I_Reminder_UID_RT ON T_Reminder (C_UserID, C_RemindTime)")));
}

// A local file made without the reminder indexes gets them at its first
// open, exactly as a new file has them, and the next open changes nothing.
TEST(SchemaIndexUpkeepTest, ALocalFileWithoutTheIndexesGetsThemOnceWhenOpened)
{
    RegisterTestCalendars();
    const QString file = NewCurrentFormatFile(QStringLiteral("indexes"), CIndexFilePassword);
    TCalendarServices::Register({});
    QStringList asNew;
    {
        std::unique_ptr<TFIBDatabase> db = TFirebirdTestSupport::Connect(file);
        asNew = IndexSnapshot(db.get());
        TSchemaTestSupport::RunScript(db.get(), DropReminderIndexes());
        ASSERT_EQ(IndexSnapshot(db.get()).size(), asNew.size() - 2);
    }

    TVx5FirebirdDBFile dbFile;
    dbFile.Open(file, CIndexFilePassword);
    EXPECT_EQ(Text(ReminderIndexesOf(dbFile.Conn())), Text(CReminderIndexes));
    dbFile.Close(nullptr, false, false);
    QStringList afterFirst;
    {
        std::unique_ptr<TFIBDatabase> db = TFirebirdTestSupport::Connect(file);
        afterFirst = IndexSnapshot(db.get());
    }
    // The same indexes on the same columns (the engine's numbers aside).
    const auto withoutNumbers = [](QStringList AList) {
        for (QString &row : AList)
            row = row.section(u' ', 0, 0) + u' ' + row.section(u' ', 2);
        return AList;
    };
    EXPECT_EQ(Text(withoutNumbers(afterFirst)), Text(withoutNumbers(asNew)));

    dbFile.Open(file, CIndexFilePassword);
    dbFile.Close(nullptr, false, false);
    std::unique_ptr<TFIBDatabase> db = TFirebirdTestSupport::Connect(file);
    EXPECT_EQ(Text(IndexSnapshot(db.get())), Text(afterFirst));
    db.reset();
    QFile::remove(file);
}

namespace
{
class SchemaIndexUpkeepServerTest : public ServerUsersTest
{
protected:
    void SetUp() override
    {
        ServerUsersTest::SetUp();
        if (IsSkipped())
            return;
        AddServerUser(2, QStringLiteral("alice"), false);
        AddServerUser(3, QStringLiteral("reader"), false);
        AdminExec(QStringLiteral("UPDATE T_User SET C_ReadOnly = 1 WHERE C_ID = 3"));
        FAdmin->BeginTrans();
        FAdmin->ExecuteMultiQuery(DropReminderIndexes());
        FAdmin->CommitTrans();
    }

    std::unique_ptr<TVx5FirebirdDBFile> LogIn(const QString &AUser, const QString &APassword)
    {
        auto file = std::make_unique<TVx5FirebirdDBFile>();
        file->SetExclusive(false);
        file->ConnectToServer(QStringLiteral("127.0.0.1"), FFile, AUser, APassword, CFilePassword);
        return file;
    }
};
} // namespace

// Standard users, one of them allowed only to read, work in a shared file
// that lacks the indexes without any error; the administrator adds them
// only once nobody else is connected.
TEST_F(SchemaIndexUpkeepServerTest, OnAServerOnlyTheAdministratorAloneAddsThem)
{
    for (const QString &user : {QStringLiteral("alice"), QStringLiteral("reader")}) {
        SCOPED_TRACE(user.toStdString());
        std::unique_ptr<TVx5FirebirdDBFile> file = LogIn(user, Password(user));
        ASSERT_TRUE(file->Active());
        EXPECT_EQ(Text(ReminderIndexesOf(file->Conn())), "");
        const IDataSetSourcePtr rows = file->Conn()->ExecuteReader(QStringLiteral("SELECT COUNT(*) FROM V_Reminder"));
        EXPECT_EQ(rows->Fields().Field(0)->AsInteger(), 0);
        file->Close(nullptr, false, false);
    }

    {
        std::unique_ptr<TVx5FirebirdDBFile> alice = LogIn(QStringLiteral("alice"), Password(QStringLiteral("alice")));
        std::unique_ptr<TVx5FirebirdDBFile> admin = LogIn(QStringLiteral("SYSDBA"), FServer.Password());
        ASSERT_TRUE(admin->Active());
        EXPECT_EQ(Text(ReminderIndexesOf(admin->Conn())), "");
        admin->Close(nullptr, false, false);
        alice->Close(nullptr, false, false);
    }

    std::unique_ptr<TVx5FirebirdDBFile> admin = LogIn(QStringLiteral("SYSDBA"), FServer.Password());
    EXPECT_EQ(Text(ReminderIndexesOf(admin->Conn())), Text(CReminderIndexes));
    admin->Close(nullptr, false, false);
    std::unique_ptr<TVx5FirebirdDBFile> alice = LogIn(QStringLiteral("alice"), Password(QStringLiteral("alice")));
    EXPECT_EQ(Text(ReminderIndexesOf(alice->Conn())), Text(CReminderIndexes));
    alice->Close(nullptr, false, false);
}
