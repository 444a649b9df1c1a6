/*
 * Copies a due reminder's values into a record the reminder window can keep on its own, and looks
 * up whether the reminded event occurrence has its own stored item.
 */
#include "calendarui/reminders/RemindingItemInfo.h"

#include "calendar/events/Event.h"
#include "calendar/events/EventItem.h"
#include "calendar/reminders/Reminder.h"
#include "persistence/gateway/VxDataGateway.h"

TRemindingItemInfo::TRemindingItemInfo(const TReminder &AReminder)
    : ReminderID(AReminder.GetKey())
    , EventTaskType(AReminder.EventTaskType())
    , InfoID(AReminder.InfoID())
    , Content(AReminder.Content())
    , Place(AReminder.Place())
    , WholeDayFlag(AReminder.WholeDayFlag())
    , ScheduledTime(AReminder.ScheduledTime())
    , DueTime(AReminder.DueTime())
    , RemindSoundFile(AReminder.RemindSoundFile())
{
}

int TRemindingItemInfo::EventItemID() const
{
    // Only an event with a scheduled occurrence whose record still exists can have such an item;
    // anything else answers the null ID without loading the event.
    if (EventTaskType != eottEvent || ScheduledTime == NullDateTime
        || !TVxDataGateway::ContainsDomainObject(TEvent::ClassType(), InfoID))
        return NullID;
    const std::unique_ptr<TEvent> event = TDomainObject::New<TEvent>(InfoID);
    const TEventItem *item = event->GetSpecialItem(ScheduledTime);
    return item ? item->GetKey() : NullID;
}
