#include "calendar/CalendarOptions.h"

#include "calendar/Calendar.h"
#include "calendar/CalendarMgr.h"
#include "foundation/options/Options.h"

namespace {

// The store's calendar settings; the spare calendar is looked up in the
// calendars of the open data file.
class TStoreCalendarOptions : public ICalendarOptions
{
public:
    bool GetHasSpareCalendar() override { return Options().GetHasSpareCalendar(); }
    QUuid GetSpareCalendarGUID() override { return Options().GetSpareCalendarGUID(); }
    TCalendar *GetSpareCalendar() override
    {
        TCalendarMgr *calendars = TCalendarMgr::Sole(false);
        if (!calendars || !GetHasSpareCalendar())
            return nullptr;
        return calendars->ItemByCalendarGUID(GetSpareCalendarGUID());
    }
    bool GetAllowUseAllCalendars() override { return Options().GetAllowUseAllCalendars(); }
    int GetFirstDayOfWeek() override { return Options().GetFirstDayOfWeek(); }
    TDaysOfWeek GetWorkdays() override { return Options().GetWorkdays(); }
    TDaysOfWeek GetWorkends() override { return Options().GetWorkends(); }
    TFirstWeekOfYear GetFirstWeekOfYear() override { return Options().GetFirstWeekOfYear(); }

private:
    static TOptions &Options() { return *TOptions::Sole(); }
};

} // namespace

ICalendarOptions &TCalendarOptionsFactory::GetCalendarOptions()
{
    static TStoreCalendarOptions options;
    return options;
}

void TCalendarOptionsFactory::SetSpareCalendar(const TCalendar *ACalendar)
{
    QUuid guid;
    if (ACalendar && ACalendar->TryGetCalendarGUID(guid))
        TOptions::Sole()->SetSpareCalendarGUID(guid);
    else
        TOptions::Sole()->SetHasSpareCalendar(false);
}
