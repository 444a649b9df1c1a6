#pragma once

#include "calendar/eventtask/TimeUnit.h"
#include "foundation/StrUtils.h"
#include "records/EventTaskTypes.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QtGlobal>

// Helpers that events, tasks, the reminder window and the scheduling editors
// share: durations in time units and their words. Class methods only; it
// holds no state.
class TEventTaskUtils
{
public:
    TEventTaskUtils() = delete;

    // ---- time units ------------------------------------------------------
    // The minutes of ATimeAmount units: minute 1, hour 60, day 1440, week
    // 10080; months and years have no fixed length and give 0. A product
    // beyond the 64-bit range gives the largest (or, for a negative amount,
    // the least) 64-bit value.
    static qint64 GetDurationMinutes(TTimeUnit ATimeUnit, qint64 ATimeAmount);
    // The largest of week, day and hour that divides ADurationMinutes exactly
    // (the minutes being at least one such unit), with the quotient; else
    // minutes and the value itself (also for 0 and negative values).
    static void ExtractDurationMinutes(qint64 ADurationMinutes, TTimeUnit &ATimeUnit, qint64 &ATimeAmount);
    // Weekly: week, monthly: month, annually: year, any other pattern: day.
    static TTimeUnit RecurrencePatternToTimeUnit(TRecurrencePattern APattern);
    // Week: weekly, month: monthly, year: annually, any other unit: daily.
    static TRecurrencePattern TimeUnitToRecurrencePattern(TTimeUnit ATimeUnit);
    // 30 minutes, else 1 of the unit.
    static int GetDefaultRemindBeforeTimeAmount(TTimeUnit ATimeUnit);
    static int GetDefaultDurationTimeAmount(TTimeUnit ATimeUnit);
    // 5 minutes, else 1 of the unit.
    static int GetDefaultRemindPauseTimeAmount(TTimeUnit ATimeUnit);
    // The preset amounts offered for a unit, ascending: minutes 0, 5, 10, 15,
    // 30; hours 1 to 12 and 18; days 1 to 7; weeks 1 and 2; none for months
    // and years.
    static QList<int> GetPresetTimeAmounts(TTimeUnit ATimeUnit);
    // The catalogue word of the unit ("Day", "Days" or "Day(s)"), then
    // changed by ACaseKind.
    static QString GetDescriptionOfTimeUnit(TTimeUnit ATimeUnit, TSingularOrPluralKind ASingularOrPluralKind,
                                            TStrCaseKind ACaseKind);
    // Minutes in words: days, hours and minutes, leaving out the parts that
    // are 0 ("1 day(s) 30 minute(s)"); 0 and negative values in minutes.
    static QString GetDurationTimeDescription(qint64 AMinutes);
};
