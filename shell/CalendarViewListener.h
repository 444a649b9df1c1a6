#pragma once

// The calendar's views: day, week, month, work week, year, time grid (by
// their stored values 0 to 5).
enum TCalendarViewKind : int;

// Told by the calendar page when the user switches its view.
class ICalendarViewListener
{
public:
    virtual ~ICalendarViewListener() = default;
    virtual void CalendarViewKindChanged(TCalendarViewKind AViewKind) = 0;
};
