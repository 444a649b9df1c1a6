#include "calendar/CalendarLayer.h"

#include "calendar/BuiltInCalendars.h"
#include "calendar/CalendarMgr.h"
#include "calendar/CalendarRegistry.h"
#include "calendar/events/EventsRegistration.h"
#include "calendar/KwCalendarStore.h"
#include "calendar/LunarCalendarLangChangedListener.h"
#include "calendar/ReminderManager.h"
#include "calendar/tasks/TasksRegistration.h"
#include "datafile/services/CalendarServices.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "foundation/i18n/KwMultiLang.h"

namespace {
// The calendars a new data file gets a row for, in the registry's order.
QList<TCalendarInfo> KnownCalendars()
{
    QList<TCalendarInfo> calendars;
    for (const QUuid &guid : TCalendarRegistry::GetCalendarGUIDs())
        calendars.append({guid, TCalendarRegistry::GetCalendarName(guid), TCalendarRegistry::IsGregorianCalendar(guid)});
    return calendars;
}
} // namespace

void RegisterCalendarLayer()
{
    RegisterBuiltInCalendars();
    TkwMultiLang::Sole()->RegisterAppLanguageChangedListener(TLunarCalendarLangChangedListener::Sole());
    TCalendarServices::Register(KnownCalendars);
    TVxDBFileBase::RegisterObserver(TCalendarMgr::Sole());
    RegisterCalendarStoreProvider([]() -> IkwCalendarStore * { return TCalendarMgr::Sole(false); });
    RegisterEvents();
    RegisterTasks();
    TVxDBFileBase::RegisterObserver(TReminderManager::Sole());
}

void UnregisterCalendarLayer()
{
    RegisterCalendarStoreProvider({});
    if (TReminderManager *reminders = TReminderManager::Sole(false))
        TVxDBFileBase::UnregisterObserver(reminders);
    if (TCalendarMgr *calendarMgr = TCalendarMgr::Sole(false))
        TVxDBFileBase::UnregisterObserver(calendarMgr);
    TCalendarServices::Register({});
    TkwMultiLang *engine = TkwMultiLang::Sole(false);
    TLunarCalendarLangChangedListener *listener = TLunarCalendarLangChangedListener::Sole(false);
    if (engine && listener)
        engine->UnRegisterAppLanguageChangedListener(listener);
}
