#pragma once

#include "datafile/connection/KwFIBConnection.h"
#include "datafile/schema/VxDBFileSQLProvider.h"
#include "datafile/users/UserRightsRecord.h"
#include "foundation/options/QMOptions.h"
#include "persistence/connection/DBUserManager.h"
#include "tests/datafile/dbfile/FirebirdDBFileTestSupport.h"
#include "tests/support/firebird/FirebirdTestServer.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QString>

#include <memory>

// A data file of the current format on the private test server, shared by
// server users made for the test. The file is made through the embedded
// engine; the server is reached as the local server (the shared options'
// port points at it). Users get a T_User row and the grants of their role, as
// user administration gives them.
class ServerUsersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!FServer.Start())
            GTEST_SKIP() << FServer.ErrorText().toStdString();
        // The calendars the calendar layer would give the new file.
        RegisterTestCalendars();
        FFile = NewCurrentFormatFile(QStringLiteral("shared"), CFilePassword);
        TCalendarServices::Register({});
        FSharedPort = TQMOptions::Sole()->DBPort();
        TQMOptions::Sole()->SetDBPort(FServer.Port());
        FAdmin = std::make_unique<TkwFIBConnection>(true);
        FAdmin->Open(FServer.DataSource(FFile), QStringLiteral("SYSDBA"), FServer.Password(), false);
        FPrepared = true;
    }

    void TearDown() override
    {
        if (FAdmin)
            FAdmin->Close();
        FAdmin.reset();
        FServer.Stop();
        if (!FPrepared)
            return;
        TQMOptions::Sole()->SetDBPort(FSharedPort);
        QFile::remove(FFile);
    }

    // A server account (password: the name + "-pw") with its T_User row of
    // key AID: a super user or a standard one, with the stored rights value
    // (rights that allow no change of records get the read-only grants).
    void AddServerUser(int AID, const QString &AName, bool ASuper, quint32 ARights = 0)
    {
        IDBUserManagerPtr users = FAdmin->UserManager();
        if (users->UserExists(AName))
            users->DeleteUser(AName);
        users->AddUser(AName, Password(AName), QString(), QString(), QString());
        FAdmin->BeginTrans();
        FAdmin->ExecuteNonQuery(
            QStringLiteral("INSERT INTO T_User (C_ID, C_Name, C_FullName, C_Active, C_Super, C_ReadOnly, "
                           "C_CanEditFolder, C_CanEditLabelType, C_Rights, C_Level) VALUES (%1, %2, NULL, 1, %3, 0, "
                           "1, 1, %4, 0)")
                .arg(AID)
                .arg(FAdmin->StrToSQL(AName.toUpper()))
                .arg(ASuper ? 1 : 0)
                .arg(static_cast<qint32>(ARights)));
        FAdmin->ExecuteMultiQuery(TVxDBFileSQLProvider::GetRevokePrivilegesSQL(AName));
        const bool mayEdit =
            !TUserRightsRecord::IsValidUserRightsValue(ARights) || TUserRightsRecord(ARights).CanEditData();
        FAdmin->ExecuteMultiQuery(!mayEdit ? TVxDBFileSQLProvider::GetGrantPrivilegesToReadOnlyUsersSQL(AName)
                                  : ASuper ? TVxDBFileSQLProvider::GetGrantPrivilegesToSuperUsersSQL(AName)
                                           : TVxDBFileSQLProvider::GetGrantPrivilegesToStandardUsersSQL(AName));
        FAdmin->CommitTrans();
    }

    static QString Password(const QString &AName) { return AName.toLower() + QStringLiteral("-pw"); }

    // Runs a statement as the administrator in a transaction of its own.
    void AdminExec(const QString &ASQL)
    {
        FAdmin->BeginTrans();
        FAdmin->ExecuteNonQuery(ASQL);
        FAdmin->CommitTrans();
    }

    const QString CFilePassword = QStringLiteral("file-pw");
    TFirebirdTestServer FServer;
    QString FFile;
    std::unique_ptr<TkwFIBConnection> FAdmin;
    int FSharedPort = 3050;
    bool FPrepared = false;
};
