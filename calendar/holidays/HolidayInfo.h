#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/NullValues.h"
#include "records/eventtask/EventTaskTypes.h"

#include <QtCore/QString>

// One holiday of a holiday file: the yearly rule an imported event gets, with
// the tick of the import dialog.
struct THolidayInfo
{
    QString HolidayName;
    // rpAnnually for a day of a calendar month, rpRegular for a day relative
    // to a festival.
    TRecurrencePattern RecurrencePattern = rpAnnually;
    // The holiday's day in the year before the current one.
    TDateTime RecurrenceStartDate = 0;
    // The calendar row (T_Calendar) the rule counts in.
    int CalendarID = NullID;
    TRecurrenceAnnuallyPattern AnnuallyPattern = rapOneDayOfMonth;
    // The festival of a festival-relative holiday (1: Easter); the null ID
    // for the others.
    int FestivalIdentifier = NullID;
    // Set by the import dialog; only ticked holidays are imported.
    bool Checked = false;
};
