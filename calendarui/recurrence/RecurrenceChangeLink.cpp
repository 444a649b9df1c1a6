/*
 * Fire passes the watched control as sender to the handler, and does nothing while the handler is
 * empty.
 */
#include "calendarui/recurrence/RecurrenceChangeLink.h"

TRecurrenceChangeLink::TRecurrenceChangeLink(QObject *AControl, const TNotifyEvent &AHandler)
    : QObject(AControl)
    , FControl(AControl)
    , FOnChange(AHandler)
{
}

void TRecurrenceChangeLink::Fire()
{
    if (FOnChange)
        FOnChange(FControl.data());
}
