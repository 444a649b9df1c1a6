#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/NullValues.h"
#include "records/eventtask/EventTaskTypes.h"

#include <QtCore/QString>

class TReminder;

// What the reminder window keeps of one due reminder, copied from the
// scanner's row (which it must not hold on to).
class TRemindingItemInfo
{
public:
    TRemindingItemInfo() = default;
    // A copy of the row's values.
    explicit TRemindingItemInfo(const TReminder &AReminder);

    int ReminderID = NullID;
    TEventOrTaskType EventTaskType = eottNone;
    int InfoID = NullID;
    QString Content;
    QString Place;
    bool WholeDayFlag = false;
    // The occurrence reminded of; the null date-time for one-off records.
    TDateTime ScheduledTime = NullDateTime;
    TDateTime DueTime = NullDateTime;
    QString RemindSoundFile;

    // For an event's occurrence with its own changed copy, that copy's ID;
    // else the null ID (read from the file).
    int EventItemID() const;
};
