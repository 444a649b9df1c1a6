#pragma once

#include "persistence/gateway/VxDataGateway.h"
#include "platform/core/DateTime.h"

// The queries of changed occurrences (the view V_EventItem) on the open data
// file's connection.
class TEventItemGateway : public TVxDataGateway
{
public:
    TEventItemGateway() = delete;

    // Every column of the event's row for that scheduled time (at most one).
    static IDataSetSourcePtr Find(int AEventID, TDateTime AScheduledTime, TkwDataSetType ADataSetType);
    // Every column of the event's rows.
    static IDataSetSourcePtr FindByEventID(int AEventID, TkwDataSetType ADataSetType);
    // The key of the event's row for that scheduled time; the null ID when
    // there is none.
    static int GetEventItemID(int AEventID, TDateTime AScheduledTime);

    // The condition of Find.
    static QString FindWhere(int AEventID, TDateTime AScheduledTime);
};
