/*
 * Builds and runs the queries for changed occurrences on the current connection. FindWhere gives
 * the condition on event and scheduled time that Find and GetEventItemID share. FindByEventID
 * lists all of an event's rows with a bound parameter.
 */
#include "calendar/events/EventItemGateway.h"

#include "calendar/events/EventItemRec.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/Format.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/Field.h"

namespace {

// The name comes from the record class, so these queries use the same view name as the class.
QString EventItemTable()
{
    return TEventItemRec::ClassType().GetTableName();
}

} // namespace

QString TEventItemGateway::FindWhere(int AEventID, TDateTime AScheduledTime)
{
    // The scheduled time goes into the text in the connection's own SQL date-time form.
    return Format(QStringLiteral("C_EventID = %d AND C_ScheduledTime = %s"),
                  {AEventID, GetCurrConnection()->DateTimeToSQL(AScheduledTime)});
}

IDataSetSourcePtr TEventItemGateway::Find(int AEventID, TDateTime AScheduledTime, TkwDataSetType ADataSetType)
{
    return FindByWhere(EventItemTable(), FindWhere(AEventID, AScheduledTime), ADataSetType);
}

IDataSetSourcePtr TEventItemGateway::FindByEventID(int AEventID, TkwDataSetType ADataSetType)
{
    // The key as a parameter: one prepared statement serves every event.
    return GetCurrConnection()->ExecuteQuery(
        QStringLiteral("SELECT * FROM %1 WHERE C_EventID = ?").arg(EventItemTable()), {AEventID}, ADataSetType);
}

int TEventItemGateway::GetEventItemID(int AEventID, TDateTime AScheduledTime)
{
    // Only C_ID is read, through a reader.
    const IDataSetSourcePtr rows =
        FindByWhere(EventItemTable(), FindWhere(AEventID, AScheduledTime), dstReader, QStringLiteral("C_ID"));
    // No matching row and a NULL key both give the null ID.
    if (rows->Eof())
        return NullID;
    const TField *key = rows->FieldByName(u"C_ID");
    return key->IsNull() ? NullID : key->AsInteger();
}
