#pragma once

#include "platform/core/DateTime.h"

#include <QtCore/QString>

#include <functional>

class TkwConnectionBase;

// The condition (a WHERE text that the list data set also reads as its
// filter) of one view kind of the calendar's task pane. "Completed" means
// C_State = 2; a range of days runs from its first day's midnight up to, not
// including, the midnight after its last day.
//
// The view kind is taken as stored: a value outside the eight kinds lists
// every task.
class TCalendarTaskPaneFilter
{
public:
    // How a date is written into the text (the connection's literal).
    using TDateLiteral = std::function<QString(TDateTime)>;

    struct TInput
    {
        int ViewKind = 0;                // TCalendarTaskPaneViewKind, as stored
        bool HideCompleted = false;      // HideCompletedTaskInCalendarTaskPane
        bool IncludeNoDueDate = false;   // ShowNoEndTimeTaskInCalendarTaskPane
        TDateTime Today = 0;             // the current day (any time of it)
        // The first and last day the calendar shows (the times are ignored).
        TDateTime FirstShownDay = 0;
        TDateTime LastShownDay = 0;
    };

    TCalendarTaskPaneFilter() = delete;

    static QString GetFilter(const TInput &AInput, const TDateLiteral &ADateLiteral);
    // Dates as the connection's SQL literals.
    static QString GetFilter(const TInput &AInput, const TkwConnectionBase &AConn);

    // The first and last day of a kind that lists a range of days (today,
    // the shown days, the next 7 or 30 days); false for the other kinds.
    static bool GetDayRange(const TInput &AInput, TDateTime &AFirstDay, TDateTime &ALastDay);
    // The kinds that follow the days the calendar shows.
    static bool DependsOnSelectedDays(int AViewKind);
};
