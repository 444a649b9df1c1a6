#include "persistence/connection/CurrConnection.h"

#include "platform/core/Exception.h"

namespace {

TCurrConnectionProvider &Provider()
{
    static TCurrConnectionProvider provider;
    return provider;
}

} // namespace

TkwConnectionBase *GetCurrConnection()
{
    const TCurrConnectionProvider &provider = Provider();
    if (!provider)
        throw EInvalidOperation(QStringLiteral("No data file is open: there is no current database connection."));
    TkwConnectionBase *conn = provider();
    if (conn == nullptr)
        throw EInvalidOperation(QStringLiteral("No data file is open: there is no current database connection."));
    return conn;
}

void SetCurrConnectionProvider(const TCurrConnectionProvider &AProvider)
{
    Provider() = AProvider;
}
