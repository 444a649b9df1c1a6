#pragma once

#include "platform/core/DateTime.h"

#include <QtCore/QString>

// The due-time column of the reminder window: how far a due time lies from
// now, "3 day(s)", "2 hour(s) 5 minute(s)", "Overdue 2 day(s)", or "Today"
// and "Tomorrow" for a whole-day reminder.
class TReminderDueTimeText
{
public:
    TReminderDueTimeText() = delete;

    // Years of 365.25 days and months of 30.4375 days first; under a month,
    // days, hours and minutes, a span of a day or more rounded up to whole
    // days. "Immediately" within the current minute. A due time before ANow
    // is "Overdue ..." (never "Today", "Tomorrow" or "Immediately").
    static QString Get(TDateTime ADueTime, bool AWholeDay, TDateTime ANow);
};
