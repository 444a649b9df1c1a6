#pragma once

#include "persistence/connection/ConnectionTypes.h"
#include "persistence/connection/DataSetSource.h"

#include <QtCore/QString>

// The queries on the users of the open data file (T_User), on its connection.
class TUserGateway
{
public:
    TUserGateway() = delete;

    // The active users' rows with the given columns and order.
    static IDataSetSourcePtr FindActiveUsers(TkwDataSetType ADataSetType, const QString &AColumns = QStringLiteral("*"),
                                             const QString &AOrderByColumns = QString());
    // The key of the user of that name (the server keeps names in capitals,
    // so the name is compared in upper case); the null ID when none.
    static int GetUserIDByName(const QString &AUsername);
    // The key of the user with exactly that full name; the null ID when none.
    static int GetUserIDByFullName(const QString &AFullName);
    // Whether the user of that name is a super user (false when there is none).
    static bool IsSuperUser(const QString &AUsername);
    // The number of user rows.
    static int UserCount();

    // Every user's row with the given columns and order (the query's order
    // when none is given).
    static IDataSetSourcePtr FindAllUsers(TkwDataSetType ADataSetType, const QString &AColumns = QStringLiteral("*"),
                                          const QString &AOrderByColumns = QString());
    // The row of that key with the given columns; no row when there is none.
    static IDataSetSourcePtr FindUser(int AKey, TkwDataSetType ADataSetType,
                                      const QString &AColumns = QStringLiteral("*"));
};
