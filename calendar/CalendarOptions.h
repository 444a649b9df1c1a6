#pragma once

#include "foundation/dates/CalendarTypes.h"
#include "foundation/dates/DaysOfWeek.h"

#include <QtCore/QUuid>

class TCalendar;

// The calendar settings, as the calendar model reads them.
class ICalendarOptions
{
public:
    virtual ~ICalendarOptions() = default;
    // A spare (alternate) calendar is chosen.
    virtual bool GetHasSpareCalendar() = 0;
    // Its GUID; EConvertError when there is none (ask GetHasSpareCalendar).
    virtual QUuid GetSpareCalendarGUID() = 0;
    // That calendar of the open data file; nullptr when there is none.
    virtual TCalendar *GetSpareCalendar() = 0;
    // The language allows all calendars at once.
    virtual bool GetAllowUseAllCalendars() = 0;
    // 1 (Monday) .. 7 (Sunday).
    virtual int GetFirstDayOfWeek() = 0;
    virtual TDaysOfWeek GetWorkdays() = 0;
    virtual TDaysOfWeek GetWorkends() = 0;
    virtual TFirstWeekOfYear GetFirstWeekOfYear() = 0;
};

// The calendar options of the per-user options store (TOptions).
class TCalendarOptionsFactory
{
public:
    TCalendarOptionsFactory() = delete;

    static ICalendarOptions &GetCalendarOptions();
    // Stores the calendar's GUID as the spare calendar; nullptr chooses none.
    static void SetSpareCalendar(const TCalendar *ACalendar);
};
