#include "datafile/connection/KwFIBConnection.h"
#include "datafile/dbfile/DBFileExceptions.h"
#include "datafile/DataFileLayer.h"
#include "datafile/users/User.h"
#include "datafile/schema/VxDBFileSQLProvider.h"
#include "datafile/users/UserManager.h"
#include "datafile/users/UserRightsRecord.h"
#include "foundation/options/QMOptions.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/connection/DBExceptions.h"
#include "persistence/connection/DBUserManager.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/Format.h"
#include "platform/core/NullValues.h"
#include "platform/core/PlatformSettings.h"
#include "tests/datafile/dbfile/FirebirdDBFileTestSupport.h"
#include "tests/support/firebird/FirebirdTestServer.h"

#include <gtest/gtest.h>

#include <QtCore/QRegularExpression>

namespace {

// A current-format file on the tests' own server, open as the sole file for
// the administrator; other users log in through file objects of their own.
class UserManagerServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!FServer.Start())
            GTEST_SKIP() << FServer.ErrorText().toStdString();
        TPlatformSettings::Instance().SetUseSecretService(false);
        RegisterTestCalendars();
        FFile = NewCurrentFormatFile(QStringLiteral("users"), CFilePassword);
        FSharedSysdbaPassword = TQMOptions::Sole()->SYSDBAPassword();
        TQMOptions::Sole()->SetDBPort(FServer.Port());
        RegisterDataFileLayer();
        TVxDBFileBase::Sole()->ConnectToServer(QStringLiteral("127.0.0.1"), FFile, QStringLiteral("SYSDBA"),
                                               FServer.Password(), CFilePassword);
        FPrepared = true;
    }
    void TearDown() override
    {
        if (FPrepared) {
            TVxDBFileBase::RegisterSoleClass(TDBFileClass());
            TQMOptions::Sole()->SetDBPort(3050);
            TQMOptions::Sole()->SetSYSDBAPassword(FSharedSysdbaPassword);
        }
        FServer.Stop();
    }

    // The file opened as that user (throws when the log-in fails).
    std::unique_ptr<TVx5FirebirdDBFile> LogIn(const QString &AUser, const QString &APassword)
    {
        auto file = std::make_unique<TVx5FirebirdDBFile>();
        file->ConnectToServer(QStringLiteral("127.0.0.1"), FFile, AUser, APassword, CFilePassword);
        return file;
    }
    // Whether the user's connection may read the table itself.
    static bool CanRead(TVxDBFileBase &AFile, const QString &ATable)
    {
        try {
            AFile.Conn()->ExecuteReader(QStringLiteral("SELECT COUNT(*) FROM ") + ATable);
            return true;
        } catch (const std::exception &) {
            return false;
        }
    }
    static QVariant Scalar(const QString &ASQL)
    {
        IDataSetSourcePtr row = TVxDBFileBase::Sole()->Conn()->ExecuteReader(ASQL);
        return row->Eof() ? QVariant() : row->DataSet()->Fields().Field(0)->AsVariant();
    }
    static int PrivilegeCount(const QString &AUser)
    {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$USER_PRIVILEGES WHERE RDB$USER = %1")
                          .arg(TVxDBFileBase::Sole()->Conn()->StrToSQL(AUser)))
            .toInt();
    }
    static bool ServerHas(const QString &AUser)
    {
        return TVxDBFileBase::Sole()->Conn()->UserManager()->UserExists(AUser);
    }

    const QString CFilePassword = QStringLiteral("file-pw");
    TFirebirdTestServer FServer;
    QString FFile;
    QString FSharedSysdbaPassword;
    bool FPrepared = false;
};

TVxUserInfo Find(const TVxUserInfoDynArray &AUsers, const QString &AName)
{
    for (const TVxUserInfo &user : AUsers)
        if (user.Username == AName)
            return user;
    return {};
}

} // namespace

TEST_F(UserManagerServerTest, TwoUsersAreCreatedLogInWithTheirRightsAndAreRemoved)
{
    const int ann = TUserManager::AddUser(QStringLiteral("ann"), QStringLiteral("Ann Archer"), QStringLiteral("ann-pw"),
                                          true, false);
    const int bob = TUserManager::AddUser(QStringLiteral("Bob"), QStringLiteral("Bob Baker"), QStringLiteral("bob-pw"),
                                          true, true);
    EXPECT_NE(ann, bob);
    // Names in capitals; no password in the rows; the server keeps them.
    EXPECT_TRUE(ServerHas(QStringLiteral("ANN")));
    EXPECT_TRUE(ServerHas(QStringLiteral("BOB")));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_User WHERE C_Password IS NOT NULL")).toInt(), 0);
    {
        auto row = TDomainObject::New<TUser>(ann);
        EXPECT_EQ(row->GetName(), QStringLiteral("ANN"));
        EXPECT_EQ(row->FullName(), QStringLiteral("Ann Archer"));
        EXPECT_TRUE(row->Active());
        EXPECT_FALSE(row->Super());
        EXPECT_TRUE(row->CanEditFolder());
        EXPECT_FALSE(row->CanEditLabelType());
        EXPECT_TRUE(TDomainObject::New<TUser>(bob)->CanEditLabelType());
        // A new row starts with the default rights of its role.
        EXPECT_EQ(row->Rights(), TUserRightsRecord::DefaultCommonUserRights);
        EXPECT_EQ(TDomainObject::New<TUser>(bob)->Rights(), TUserRightsRecord::DefaultSuperUserRights);
    }

    // Each logs in with his own password and gets his role's privileges.
    auto annFile = LogIn(QStringLiteral("ann"), QStringLiteral("ann-pw"));
    auto bobFile = LogIn(QStringLiteral("BOB"), QStringLiteral("bob-pw"));
    EXPECT_EQ(annFile->UserID(), ann);
    EXPECT_EQ(bobFile->UserID(), bob);
    EXPECT_THROW(LogIn(QStringLiteral("ANN"), QStringLiteral("bob-pw")), EkwDBInvalidUserPassword);
    EXPECT_FALSE(CanRead(*annFile, QStringLiteral("T_Contact")));
    EXPECT_TRUE(CanRead(*annFile, QStringLiteral("V_Contact")));
    EXPECT_TRUE(CanRead(*bobFile, QStringLiteral("T_Contact")));

    // Connected users are told apart.
    const TVxUserInfoDynArray users = TUserManager::GetUsers();
    EXPECT_EQ(users.size(), 3);
    EXPECT_TRUE(Find(users, QStringLiteral("ANN")).Connected);
    EXPECT_TRUE(Find(users, QStringLiteral("SYSDBA")).Connected);
    EXPECT_TRUE(Find(users, QStringLiteral("BOB")).Super);
    EXPECT_EQ(TUserManager::GetUser(ann).FullName, QStringLiteral("Ann Archer"));
    EXPECT_EQ(TUserManager::GetUser(9999).Key, NullID);
    annFile->Close(nullptr, false, false);
    bobFile->Close(nullptr, false, false);
    EXPECT_FALSE(TUserManager::GetUser(ann).Connected);

    // A super user made standard loses the super user's privileges; the
    // rights his row was given stay (the user editor sets them).
    {
        auto row = TDomainObject::New<TUser>(bob);
        row->SetRights(0x1125u);
        row->Save();
    }
    TUserManager::ModifyUser(QStringLiteral("BOB"), QStringLiteral("Bob B."), true, false);
    {
        auto row = TDomainObject::New<TUser>(bob);
        EXPECT_EQ(row->Rights(), 0x1125u);
        EXPECT_FALSE(row->Super());
        EXPECT_FALSE(row->CanEditLabelType());
        EXPECT_EQ(row->FullName(), QStringLiteral("Bob B."));
    }
    bobFile = LogIn(QStringLiteral("BOB"), QStringLiteral("bob-pw"));
    EXPECT_FALSE(CanRead(*bobFile, QStringLiteral("T_Contact")));
    EXPECT_TRUE(CanRead(*bobFile, QStringLiteral("V_Contact")));
    bobFile->Close(nullptr, false, false);

    // A new password: the old one no longer logs in.
    TUserManager::ChangeUserPassword(QStringLiteral("ann"), QStringLiteral("ann-new"));
    EXPECT_THROW(LogIn(QStringLiteral("ANN"), QStringLiteral("ann-pw")), EkwDBInvalidUserPassword);
    LogIn(QStringLiteral("ANN"), QStringLiteral("ann-new"))->Close(nullptr, false, false);

    // Removed: row and privileges gone, the server login kept.
    ASSERT_GT(PrivilegeCount(QStringLiteral("ANN")), 0);
    TUserManager::DeleteUser(ann);
    EXPECT_EQ(TUserManager::GetUser(ann).Key, NullID);
    EXPECT_EQ(PrivilegeCount(QStringLiteral("ANN")), 0);
    EXPECT_TRUE(ServerHas(QStringLiteral("ANN")));
    // The login itself still works on the server, but the file lets him in
    // no more, and says so.
    try {
        LogIn(QStringLiteral("ann"), QStringLiteral("ann-new"));
        ADD_FAILURE() << "a removed user logged in";
    } catch (const EkwDBUserHasNoAccess &AError) {
        EXPECT_EQ(AError.Message(), Format(TVxRSStore::Sole()->UserHasNoAccessToFileFmt(), {QStringLiteral("ANN"), FFile}));
    }
}

TEST_F(UserManagerServerTest, TheLogInTellsAUserTheFileDoesNotKnowFromARefusedPassword)
{
    // A server login never added to this file.
    TVxDBFileBase::Sole()->Conn()->UserManager()->AddUser(QStringLiteral("ERIN"), QStringLiteral("e"), QString(),
                                                           QString(), QString());
    EXPECT_THROW(LogIn(QStringLiteral("erin"), QStringLiteral("e")), EkwDBUserHasNoAccess);
    // A wrong password stays a wrong password.
    EXPECT_THROW(LogIn(QStringLiteral("erin"), QStringLiteral("x")), EkwDBInvalidUserPassword);

    // A row removed behind the administration's back: privileges, but no row.
    const int fay = TUserManager::AddUser(QStringLiteral("fay"), QString(), QStringLiteral("f"), true, false);
    LogIn(QStringLiteral("FAY"), QStringLiteral("f"))->Close(nullptr, false, false);
    TkwConnectionBase *conn = TVxDBFileBase::Sole()->Conn();
    conn->BeginTrans();
    conn->ExecuteNonQuery(QStringLiteral("DELETE FROM T_User WHERE C_ID = %1").arg(fay));
    conn->CommitTrans();
    EXPECT_THROW(LogIn(QStringLiteral("FAY"), QStringLiteral("f")), EkwDBUserHasNoAccess);

    // An inactive user is refused like a wrong password.
    TUserManager::AddUser(QStringLiteral("gus"), QString(), QStringLiteral("g"), false, false);
    try {
        LogIn(QStringLiteral("GUS"), QStringLiteral("g"));
        ADD_FAILURE() << "an inactive user logged in";
    } catch (const EkwDBUserHasNoAccess &) {
        ADD_FAILURE() << "an inactive user was told he is unknown";
    } catch (const EkwDBInvalidUserPassword &) {
    }
}

TEST_F(UserManagerServerTest, ARowWithoutServerAccountNeedsAPasswordToBeMadeAgain)
{
    // A user name the server does not know cannot be saved without a password.
    EXPECT_THROW(TUserManager::ModifyUser(QStringLiteral("carol"), QString(), true, false), EkwDBException);
    EXPECT_FALSE(ServerHas(QStringLiteral("CAROL")));
    const int carol = TUserManager::AddUser(QStringLiteral("carol"), QString(), QStringLiteral("c"), true, false);
    TVxDBFileBase::Sole()->Conn()->UserManager()->DeleteUser(QStringLiteral("CAROL"));
    EXPECT_THROW(TUserManager::ModifyUser(QStringLiteral("CAROL"), QString(), true, false), EkwDBException);
    EXPECT_EQ(TUserManager::AddUser(QStringLiteral("CAROL"), QString(), QStringLiteral("c2"), true, false), carol);
    LogIn(QStringLiteral("CAROL"), QStringLiteral("c2"))->Close(nullptr, false, false);
}

TEST_F(UserManagerServerTest, TheAdministratorsNewPasswordGoesToTheSharedOptions)
{
    TUserManager::ChangeUserPassword(QStringLiteral("sysdba"), QStringLiteral("new-admin"));
    EXPECT_EQ(TQMOptions::Sole()->SYSDBAPassword(), QStringLiteral("new-admin"));
    LogIn(QStringLiteral("SYSDBA"), QStringLiteral("new-admin"))->Close(nullptr, false, false);
    EXPECT_THROW(LogIn(QStringLiteral("SYSDBA"), FServer.Password()), EkwDBInvalidUserPassword);
}

TEST_F(UserManagerServerTest, ARefusedGrantIsReportedAndRolledBack)
{
    TUserManager::AddUser(QStringLiteral("dave"), QString(), QStringLiteral("d"), true, true);
    const int before = PrivilegeCount(QStringLiteral("DAVE"));
    EXPECT_THROW(TUserManager::RunPrivilegesScript({QStringLiteral("REVOKE ALL ON T_Contact FROM DAVE"),
                                                    QStringLiteral("GRANT SELECT ON T_NoSuchTable TO DAVE")}),
                 std::exception);
    EXPECT_EQ(PrivilegeCount(QStringLiteral("DAVE")), before);
}

TEST_F(UserManagerServerTest, NamesWithScriptCharactersGetTheirLoginRowAndRights)
{
    // Every name the user editor lets through (no blank, nothing beyond
    // ASCII) names one user in each statement, whatever its characters.
    for (const QString &typed : {QStringLiteral("ann;b"), QStringLiteral("o'neil;--x"), QStringLiteral("q\"r;/*s")}) {
        SCOPED_TRACE(typed.toStdString());
        const QString name = typed.toUpper();
        const int key = TUserManager::AddUser(typed, QStringLiteral("Full name"), QStringLiteral("pw"), true, false);
        EXPECT_TRUE(ServerHas(name));
        EXPECT_EQ(TUserManager::GetUser(key).Username, name);
        const int standard = PrivilegeCount(name);
        EXPECT_GT(standard, 0);
        {
            auto file = LogIn(name, QStringLiteral("pw"));
            EXPECT_EQ(file->UserID(), key);
            EXPECT_FALSE(CanRead(*file, QStringLiteral("T_Contact")));
            EXPECT_TRUE(CanRead(*file, QStringLiteral("V_Contact")));
            file->Close(nullptr, false, false);
        }
        // Made a super user, then removed: his privileges go with his row.
        TUserManager::ModifyUser(name, QStringLiteral("Full name"), true, true);
        EXPECT_NE(PrivilegeCount(name), standard);
        TUserManager::DeleteUser(key);
        EXPECT_EQ(PrivilegeCount(name), 0);
        EXPECT_EQ(TUserManager::GetUser(key).Key, NullID);
    }
}

TEST_F(UserManagerServerTest, ALoginMadeForASaveThatFailsIsRemovedAgain)
{
    // The file refuses the row of that one name.
    TkwConnectionBase *conn = TVxDBFileBase::Sole()->Conn();
    conn->BeginTrans();
    conn->ExecuteNonQuery(QStringLiteral("ALTER TABLE T_User ADD CONSTRAINT CK_NoZed CHECK (C_Name <> 'ZED')"));
    conn->CommitTrans();

    EXPECT_THROW(TUserManager::AddUser(QStringLiteral("zed"), QString(), QStringLiteral("z"), true, false),
                 std::exception);
    EXPECT_FALSE(ServerHas(QStringLiteral("ZED")));
    EXPECT_EQ(PrivilegeCount(QStringLiteral("ZED")), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_User WHERE C_Name = 'ZED'")).toInt(), 0);

    // A login that was there before the failed save stays.
    TVxDBFileBase::Sole()->Conn()->UserManager()->AddUser(QStringLiteral("ZED"), QStringLiteral("z"), QString(),
                                                           QString(), QString());
    EXPECT_THROW(TUserManager::AddUser(QStringLiteral("zed"), QString(), QStringLiteral("z"), true, false),
                 std::exception);
    EXPECT_TRUE(ServerHas(QStringLiteral("ZED")));
}

namespace {

// The rights value of a user who may only read: basic, export and print.
constexpr quint32 CReadOnlyRights = 0x601;

// A user's own rows, which he writes even when he may change no record.
const QStringList COwnRowViews = {QStringLiteral("V_FILEOPTIONS"), QStringLiteral("V_VIEWSETTING"),
                                  QStringLiteral("V_REMINDER"), QStringLiteral("V_USERSTICKYNOTE")};

class ReadOnlyUserServerTest : public UserManagerServerTest
{
protected:
    // Every table and view of the file (those the revoke section names).
    static QStringList Relations()
    {
        QStringList names;
        static const QRegularExpression on(QStringLiteral("REVOKE ALL ON (\\w+) FROM"));
        for (const QString &statement : TVxDBFileSQLProvider::GetRevokePrivilegesStatements(QStringLiteral("x"))) {
            const QRegularExpressionMatch match = on.match(statement);
            if (match.hasMatch())
                names.append(match.captured(1).toUpper());
        }
        return names;
    }
    // The user's privileges on the file, one "privilege relation column" each.
    static QStringList Privileges(const QString &AUser)
    {
        QStringList result;
        IDataSetSourcePtr rows = TVxDBFileBase::Sole()->Conn()->ExecuteReader(
            QStringLiteral("SELECT TRIM(RDB$PRIVILEGE), TRIM(RDB$RELATION_NAME), TRIM(COALESCE(RDB$FIELD_NAME, '')) "
                           "FROM RDB$USER_PRIVILEGES WHERE RDB$USER = %1 ORDER BY 1, 2, 3")
                .arg(TVxDBFileBase::Sole()->Conn()->StrToSQL(AUser)));
        for (; !rows->Eof(); rows->Next())
            result.append(rows->Fields().Field(0)->AsString() + u' ' + rows->Fields().Field(1)->AsString() + u' '
                          + rows->Fields().Field(2)->AsString());
        return result;
    }
    static QString FirstColumn(const QString &ARelation)
    {
        return Scalar(QStringLiteral("SELECT FIRST 1 TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                                     "WHERE RDB$RELATION_NAME = '%1' ORDER BY RDB$FIELD_POSITION")
                          .arg(ARelation))
            .toString();
    }
    // The server's answer to a statement of that user's own connection: empty
    // when it ran, "no privilege" when the server refused it for want of a
    // privilege, otherwise the error.
    static QString Run(TkwFIBConnection &AConn, const QString &ASQL)
    {
        try {
            AConn.BeginTrans();
            AConn.ExecuteNonQuery(ASQL);
            AConn.CommitTrans();
            return QString();
        } catch (const std::exception &AError) {
            if (AConn.InTransaction())
                AConn.RollbackTrans();
            return TkwFIBConnection::IsNoPrivilegeError(AError) ? QStringLiteral("no privilege")
                                                                : QString::fromUtf8(AError.what());
        }
    }
    static bool CanSelect(TkwFIBConnection &AConn, const QString &ARelation)
    {
        try {
            AConn.ExecuteReader(QStringLiteral("SELECT COUNT(*) FROM ") + ARelation);
            return true;
        } catch (const std::exception &) {
            return false;
        }
    }
    std::unique_ptr<TkwFIBConnection> Connect(const QString &AUser)
    {
        auto conn = std::make_unique<TkwFIBConnection>(true);
        conn->Open(FServer.DataSource(FFile), AUser, AUser.toLower() + QStringLiteral("-pw"), false);
        return conn;
    }
    static void AdminExec(const QString &ASQL)
    {
        TkwConnectionBase *conn = TVxDBFileBase::Sole()->Conn();
        conn->BeginTrans();
        conn->ExecuteNonQuery(ASQL);
        conn->CommitTrans();
    }
    static void AddPublicContact(int AID)
    {
        AdminExec(QStringLiteral("INSERT INTO T_Contact (C_ID, C_Creator, C_Modifier, C_FullName, C_Company, "
                                 "C_Private, C_CreationTime, C_LastModificationTime, C_GUID, C_DeletedFlag, "
                                 "C_AttachmentFlag, C_PhotoFlag, C_Priority, C_FullNameOrder, C_TitleOrder, C_Gender, "
                                 "C_BirthdayCalendarID, C_RemindBirthday, C_AnniversaryCalendarID, "
                                 "C_RemindAnniversary, C_MailingAddressType) VALUES (%1, 1, 1, 'Contact', 'Old Co', "
                                 "0, CURRENT_TIMESTAMP, CURRENT_TIMESTAMP, '{00000000-0000-0000-0000-%2}', 0, 0, 0, "
                                 "2, 0, 0, 0, 1, 0, 1, 0, 0)")
                      .arg(AID)
                      .arg(AID, 12, 10, QLatin1Char('0')));
    }
};

} // namespace

TEST_F(ReadOnlyUserServerTest, TheServerRefusesEveryRecordWriteOfAUserWhoMayOnlyRead)
{
    AddPublicContact(1);
    const int rob = TUserManager::AddUser(QStringLiteral("rob"), QString(), QStringLiteral("rob-pw"), true, false);
    TUserManager::AddUser(QStringLiteral("sam"), QString(), QStringLiteral("sam-pw"), true, false);
    const QStringList standard = Privileges(QStringLiteral("ROB"));
    ASSERT_EQ(standard, Privileges(QStringLiteral("SAM")));

    TUserManager::SetUserRights(rob, CReadOnlyRights);
    EXPECT_EQ(TDomainObject::New<TUser>(rob)->Rights(), CReadOnlyRights);
    const QStringList readOnly = Privileges(QStringLiteral("ROB"));
    EXPECT_NE(readOnly, standard);

    auto robConn = Connect(QStringLiteral("ROB"));
    auto samConn = Connect(QStringLiteral("SAM"));
    // What the program's user met: any SQL client changed a public record.
    EXPECT_EQ(Run(*robConn, QStringLiteral("UPDATE V_CONTACT SET C_COMPANY = 'Changed' WHERE C_ID = 1")),
              QStringLiteral("no privilege"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_Company FROM T_Contact WHERE C_ID = 1")).toString(),
              QStringLiteral("Old Co"));
    // Every table and view: he reads what a standard user reads, and writes
    // only his own rows.
    const QStringList relations = Relations();
    ASSERT_GT(relations.size(), 40);
    for (const QString &relation : relations) {
        SCOPED_TRACE(relation.toStdString());
        EXPECT_EQ(CanSelect(*robConn, relation), CanSelect(*samConn, relation));
        // A view of a union, which nobody can write, whatever the grants.
        if (relation == QLatin1String("V_HIDDENRECORD"))
            continue;
        const QString column = FirstColumn(relation);
        ASSERT_FALSE(column.isEmpty());
        const QString expected = COwnRowViews.contains(relation) ? QString() : QStringLiteral("no privilege");
        EXPECT_EQ(Run(*robConn, QStringLiteral("DELETE FROM %1 WHERE 1 = 0").arg(relation)), expected);
        EXPECT_EQ(Run(*robConn, QStringLiteral("UPDATE %1 SET %2 = %2 WHERE 1 = 0").arg(relation, column)), expected);
        if (!COwnRowViews.contains(relation))
            EXPECT_EQ(Run(*robConn, QStringLiteral("INSERT INTO %1 (%2) VALUES (NULL)").arg(relation, column)),
                      QStringLiteral("no privilege"));
    }
    EXPECT_EQ(Run(*robConn, QStringLiteral("UPDATE T_GlobalFileOptions SET C_Categories = 'x'")),
              QStringLiteral("no privilege"));
    robConn->Close();

    // Saved again (a new password, an edit of his name): still read only.
    TUserManager::ChangeUserPassword(QStringLiteral("rob"), QStringLiteral("rob-pw"));
    EXPECT_EQ(Privileges(QStringLiteral("ROB")), readOnly);
    TUserManager::ModifyUser(QStringLiteral("rob"), QStringLiteral("Rob R."), true, false);
    EXPECT_EQ(Privileges(QStringLiteral("ROB")), readOnly);

    // The right given back: the standard user's grants, and his write works.
    TUserManager::SetUserRights(rob, TUserRightsRecord::DefaultCommonUserRights);
    EXPECT_EQ(Privileges(QStringLiteral("ROB")), standard);
    robConn = Connect(QStringLiteral("ROB"));
    EXPECT_EQ(Run(*robConn, QStringLiteral("UPDATE V_CONTACT SET C_COMPANY = 'Changed' WHERE C_ID = 1")), QString());
    robConn->Close();
    samConn->Close();
}

TEST_F(ReadOnlyUserServerTest, ASuperUserWhoMayOnlyReadGetsTheReadOnlyGrantsAndHisRoleBack)
{
    const int sue = TUserManager::AddUser(QStringLiteral("sue"), QString(), QStringLiteral("sue-pw"), true, true);
    const QStringList super = Privileges(QStringLiteral("SUE"));
    const int rob = TUserManager::AddUser(QStringLiteral("rob"), QString(), QStringLiteral("rob-pw"), true, false);
    TUserManager::SetUserRights(rob, CReadOnlyRights);

    TUserManager::SetUserRights(sue, TUserRightsRecord::DefaultSuperUserRights & ~0x2u);
    EXPECT_EQ(Privileges(QStringLiteral("SUE")), Privileges(QStringLiteral("ROB")));
    TUserManager::ModifyUser(QStringLiteral("sue"), QString(), true, true);
    EXPECT_EQ(Privileges(QStringLiteral("SUE")), Privileges(QStringLiteral("ROB")));

    TUserManager::SetUserRights(sue, TUserRightsRecord::DefaultSuperUserRights);
    EXPECT_EQ(Privileges(QStringLiteral("SUE")), super);
    // A rights value from before rights existed stands for the role's
    // default, which allows editing.
    TUserManager::SetUserRights(sue, 0);
    EXPECT_EQ(Privileges(QStringLiteral("SUE")), super);
}
