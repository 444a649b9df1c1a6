/*
 * WHERE clauses on T_User are built here for the current connection and handed to TVxDataGateway;
 * the count runs its own SELECT. Values enter the SQL through the connection's StrToSQL and
 * BoolToSQL, so quoting and boolean literals follow that connection. Lookups by name or full name
 * read only C_ID and take the first row, giving the null ID when none matches.
 */
#include "datafile/users/UserGateway.h"

#include "datafile/users/User.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/connection/KwConnectionBase.h"
#include "persistence/gateway/VxDataGateway.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/Field.h"

namespace {

const QString UserTable = QStringLiteral("T_User");

// The key of the first row that meets AWhere; the null ID when none does.
int FirstUserID(const QString &AWhere)
{
    // Only C_ID is read, as a reader.
    const IDataSetSourcePtr rows = TVxDataGateway::FindByWhere(UserTable, AWhere, dstReader, QStringLiteral("C_ID"));
    // No result set or no row: the null ID. With several matching rows the first one returned
    // wins.
    if (!rows || rows->Eof())
        return NullID;
    return rows->FieldByName(u"C_ID")->AsInteger();
}

} // namespace

IDataSetSourcePtr TUserGateway::FindActiveUsers(TkwDataSetType ADataSetType, const QString &AColumns,
                                                const QString &AOrderByColumns)
{
    // The literal for true comes from the connection, so the clause fits its SQL dialect.
    return TVxDataGateway::FindByWhere(UserTable, QStringLiteral("C_Active = ") + GetCurrConnection()->BoolToSQL(true),
                                       ADataSetType, AColumns, AOrderByColumns);
}

int TUserGateway::GetUserIDByName(const QString &AUsername)
{
    // Upper-cased before quoting: "guest" finds the row named GUEST. Surrounding spaces are not
    // trimmed here.
    return FirstUserID(QStringLiteral("C_Name = ") + GetCurrConnection()->StrToSQL(AUsername.toUpper()));
}

int TUserGateway::GetUserIDByFullName(const QString &AFullName)
{
    return FirstUserID(QStringLiteral("C_FullName = ") + GetCurrConnection()->StrToSQL(AFullName));
}

bool TUserGateway::IsSuperUser(const QString &AUsername)
{
    const int id = GetUserIDByName(AUsername);
    if (id == NullID)
        return false;
    // Loads the whole user row only to read C_Super.
    return TDomainObject::New<TUser>(id)->Super();
}

int TUserGateway::UserCount()
{
    const IDataSetSourcePtr rows =
        GetCurrConnection()->ExecuteReader(QStringLiteral("SELECT Count(*) AS UserCount FROM T_User"));
    // No result set or no row counts as zero users.
    if (!rows || rows->Eof())
        return 0;
    return rows->FieldByName(u"UserCount")->AsInteger();
}

IDataSetSourcePtr TUserGateway::FindAllUsers(TkwDataSetType ADataSetType, const QString &AColumns,
                                             const QString &AOrderByColumns)
{
    return TVxDataGateway::FindAll(UserTable, ADataSetType, AColumns, AOrderByColumns);
}

IDataSetSourcePtr TUserGateway::FindUser(int AKey, TkwDataSetType ADataSetType, const QString &AColumns)
{
    return TVxDataGateway::Find(UserTable, QStringLiteral("C_ID"), AKey, ADataSetType, AColumns);
}
