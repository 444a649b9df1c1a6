/*
 * Looks up and caches the key of the Gregorian calendar row for the current connection. Get
 * answers the cached key while the current connection is the one the key was read from; otherwise
 * it queries T_Calendar and caches a key only when a row is found. The file observer callbacks
 * clear the cache on each open and each close.
 */
#include "records/contacts/GregorianCalendarKey.h"

#include "datafile/dbfile/VxDBFileBase.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/connection/DataSetSource.h"
#include "persistence/gateway/VxDataGateway.h"
#include "platform/core/Exception.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/Field.h"

TGregorianCalendarKey &TGregorianCalendarKey::Sole()
{
    static TGregorianCalendarKey key;
    return key;
}

int TGregorianCalendarKey::Get()
{
    if (!TVxDBFileBase::Sole(false))
        return NullID;
    const TkwConnectionBase *connection = nullptr;
    try {
        connection = GetCurrConnection();
    } catch (const Exception &) {
        return NullID;
    }
    // The cached key is tied to the connection pointer, and a null connection never matches, so
    // that case always queries.
    if (connection != nullptr && connection == FConnection)
        return FKey;
    try {
        const IDataSetSourcePtr rows = TVxDataGateway::FindByWhere(
            QStringLiteral("T_Calendar"), QStringLiteral("C_IsGregorianCalendar = 1"), dstReader,
            QStringLiteral("C_ID"), QStringLiteral("C_ID"));
        // When no row is found, the cache is left as it was, so the next call queries again.
        if (rows && !rows->Eof()) {
            FConnection = connection;
            FKey = rows->FieldByName(QStringLiteral("C_ID"))->AsInteger();
            return FKey;
        }
    } catch (const Exception &) {
        // No open connection: no calendar.
    }
    return NullID;
}

void TGregorianCalendarKey::Forget()
{
    FConnection = nullptr;
    FKey = NullID;
}

void TGregorianCalendarKey::DBFileOpened(TVxDBFileBase *ADBFile)
{
    (void)ADBFile;
    // Both events clear the cache, so a key read from one file is not answered for the next one,
    // even if its connection pointer compares equal.
    Forget();
}

void TGregorianCalendarKey::DBFileClosed(TVxDBFileBase *ADBFile)
{
    (void)ADBFile;
    Forget();
}
