/*
 * Computes the dates of a task that recurs counted from its completion. All three public
 * operations pass a count of intervals (0, 1 or ATimes - 1) to one private Step, which reads the
 * rule's calendar, frequency and kind on each call. Day and week units are plain day arithmetic on
 * the date-time. Month and year units go through the calendar's IncMonth and IncYear. The result
 * is clamped to the calendar's supported days, and any exception or non-finite result becomes the
 * null date.
 */
#include "calendar/recurrence/RecurrenceOnCompletionTimePattern.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/recurrence/RecurrenceInfoIntf.h"
#include "foundation/dates/DateUtils.h"
#include "platform/core/NullValues.h"

#include <algorithm>
#include <cmath>
#include <limits>

TDateTime TRecurrenceOnCompletionTimePattern::GetAdjustedRecurrenceStartDate(const IRecurrenceInfo *ARecurrenceInfo,
                                                                             TDateTime ADate)
{
    // Zero intervals skip the frequency and kind checks, so this only clamps ADate into the
    // calendar's range.
    return Step(ARecurrenceInfo, 0, ADate);
}

TDateTime TRecurrenceOnCompletionTimePattern::GetNextDueDate(const IRecurrenceInfo *ARecurrenceInfo,
                                                             TDateTime AFromDateTime)
{
    return Step(ARecurrenceInfo, 1, AFromDateTime);
}

TDateTime TRecurrenceOnCompletionTimePattern::GetRecurrenceEndDateAfterTimes(const IRecurrenceInfo *ARecurrenceInfo,
                                                                             int ATimes, TDateTime AStartDate)
{
    // Example: ATimes 3 gives 2 intervals, so a weekly rule of frequency 2 lands 28 days after
    // AStartDate; ATimes 0 or 1 gives AStartDate itself.
    return Step(ARecurrenceInfo, qint64(std::max(ATimes, 1)) - 1, AStartDate);
}

TDateTime TRecurrenceOnCompletionTimePattern::Step(const IRecurrenceInfo *ARecurrenceInfo, qint64 AIntervals,
                                                   TDateTime ADate)
{
    // A missing rule, a non-finite date or one at or past the null date answers the null date
    // before the rule is read.
    if (!ARecurrenceInfo || !std::isfinite(ADate) || ADate >= NullDateTime)
        return NullDateTime;
    try {
        const TCalendarArithmetic *calendar = ARecurrenceInfo->GetCalendarArithmetic();
        const int frequency = ARecurrenceInfo->GetRecurrenceFrequency();
        if (!calendar)
            return NullDateTime;
        const TDateTime minDate = calendar->SupportsMinDay();
        const TDateTime maxDate = calendar->SupportsMaxDay();
        // The product is taken in qint64: AIntervals is below 2^31 and frequency is an int, so it
        // cannot overflow.
        const qint64 units = AIntervals * frequency;
        TDateTime result = ADate;
        bool overflow = false;
        const TRecurrencePattern kind = ARecurrenceInfo->GetRecurrencePattern();
        if (AIntervals != 0
            && (frequency < 1 || (kind != rpDaily && kind != rpWeekly && kind != rpMonthly && kind != rpAnnually)))
            return NullDateTime;
        if (units == 0) {
            // No step: the date itself.
        } else if (kind == rpDaily || kind == rpWeekly) {
            // Example: weekly, frequency 2, one interval: 14 days are added and the time of day is
            // kept. Only the date part is compared with the last supported day.
            result = ADate + double(units) * (kind == rpWeekly ? 7 : 1);
            overflow = TDateUtils::DateOf(result) > maxDate;
        } else if (units > std::numeric_limits<int>::max()) {
            overflow = true;
        } else if (calendar->InRange(ADate)) {
            result = kind == rpMonthly ? calendar->IncMonth(int(units), ADate) : calendar->IncYear(int(units), ADate);
            // From a day within the range the only way out is past its end.
            overflow = result >= NullDateTime;
        } else {
            result = NullDateTime;
        }
        // Overflow answers the last supported day rather than the null date; the remaining checks
        // clamp a finite result to the first or last supported day.
        if (overflow)
            return maxDate;
        if (!std::isfinite(result) || result >= NullDateTime)
            return NullDateTime;
        if (result < minDate)
            return minDate;
        if (TDateUtils::DateOf(result) > maxDate)
            return maxDate;
        return result;
    } catch (...) {
        return NullDateTime;
    }
}
