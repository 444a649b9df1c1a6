#pragma once

#include "platform/core/DateTime.h"

class IRecurrenceInfo;

// Tasks that recur counted from the moment they are completed: the rule's
// kind only chooses the unit (day, week, month or year of the rule's
// calendar) of its interval. Gregorian month and year steps keep the time of
// day, lunar ones give the day at midnight. Results stay within the
// calendar's supported range; a step past its end gives its last day. A rule
// whose calendar the open file lacks answers the null date, and so does a step
// of an interval below 1 or of a kind without unit (once, festival).
class TRecurrenceOnCompletionTimePattern
{
public:
    TRecurrenceOnCompletionTimePattern() = delete;

    // ADate clamped into the calendar's range.
    static TDateTime GetAdjustedRecurrenceStartDate(const IRecurrenceInfo *ARecurrenceInfo, TDateTime ADate);
    // One interval after AFromDateTime.
    static TDateTime GetNextDueDate(const IRecurrenceInfo *ARecurrenceInfo, TDateTime AFromDateTime);
    // ATimes - 1 intervals after AStartDate (a count below 1 counts as 1).
    static TDateTime GetRecurrenceEndDateAfterTimes(const IRecurrenceInfo *ARecurrenceInfo, int ATimes,
                                                    TDateTime AStartDate);

private:
    // AIntervals intervals of the rule's unit after ADate, clamped.
    static TDateTime Step(const IRecurrenceInfo *ARecurrenceInfo, qint64 AIntervals, TDateTime ADate);
};
