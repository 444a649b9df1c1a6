#pragma once

#include "persistence/connection/DataSetSource.h"
#include "platform/core/DateTime.h"

// The queries on the reminder rows, on the open file's connection.
class TReminderGateway
{
public:
    TReminderGateway() = delete;

    // The key of user AUserID's row of the record; the null ID when there is
    // none. Read through V_Reminder_All, which also shows other users' rows
    // of the records the logged-in user may see.
    static int GetInfoReminderIDForAUser(int AInfoTypeID, int AInfoID, int AUserID);
    // The logged-in user's rows (V_Reminder) that fire at or before
    // ARemindMaxDateTime, as an offline data set; read through the index by
    // user and remind time while the sole file is open.
    static IDataSetSourcePtr FindRemindsInRange(TDateTime ARemindMaxDateTime);
};
