/*
 * Implements the engine's shared parts: per-question reading of the rule, kept lookups, day
 * arithmetic, clamping of the start and the public searches. Each public question opens a
 * TQuestion first. The outermost one reads the rule's values once into FValues and lets lookups be
 * kept in FLookups, marked by bits in FLooked. The searches adjust the rule's start to the first
 * occurrence S, check that the rule can produce dates and hand the day-by-day work to the
 * subclass's Do* steps. They then drop or clamp results outside the rule's range. Exceptions from
 * the rule or the calendar are caught and answered as the null date or 0.
 */
#include "calendar/recurrence/RecurrencePatternBase.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/recurrence/RecurrenceInfo.h"
#include "calendar/recurrence/RecurrenceInfoIntf.h"
#include "calendar/recurrence/RecurrenceInfoWithCalendar.h"
#include "foundation/dates/CalendarUtils.h"
#include "platform/core/NullValues.h"

#include <algorithm>
#include <cmath>
#include <limits>

TRecurrencePatternBase::TRecurrencePatternBase(const IRecurrenceInfo *ARecurrenceInfo)
    : FRecurrenceInfo(ARecurrenceInfo)
{
}

TRecurrencePatternBase::~TRecurrencePatternBase() = default;

// ---- Rule values ------------------------------------------------------------------

inline TRecurrencePatternBase::TQuestion::TQuestion(const TRecurrencePatternBase &AEngine)
    : FEngine(AEngine)
{
    // Only the outermost question clears the marks and reads the values; a question opened inside
    // it reuses what it has read. Without a rule, FValues keeps whatever it held before.
    if (FEngine.FQuestionDepth++ == 0) {
        FEngine.FLooked = 0;
        if (FEngine.FRecurrenceInfo)
            FEngine.FRecurrenceInfo->GetRecurrenceValues(FEngine.FValues);
    }
}

inline TRecurrencePatternBase::TQuestion::~TQuestion()
{
    // Clearing the marks on the outermost close means that, outside any question, Has answers
    // false and Keep refuses, so each lookup is redone on every call.
    if (--FEngine.FQuestionDepth == 0)
        FEngine.FLooked = 0;
}

TCalendarArithmetic *TRecurrencePatternBase::CalendarArithmetic() const
{
    // Every kept lookup follows the same steps: answer the kept value if marked, else compute it
    // and keep it when inside a question.
    if (Has(lkCalendar))
        return FLookups.Calendar;
    TCalendarArithmetic *calendar = FRecurrenceInfo ? FRecurrenceInfo->GetCalendarArithmetic() : nullptr;
    if (Keep(lkCalendar))
        FLookups.Calendar = calendar;
    return calendar;
}

TCalendarArithmetic *TRecurrencePatternBase::ByCalendarArithmetic() const
{
    if (Has(lkByCalendar))
        return FLookups.ByCalendar;
    // The rule's own calendar is found first; a by-calendar exists only when it does.
    TCalendarArithmetic *calendar = CalendarArithmetic();
    // Only a festival-relative rule may step in another calendar.
    if (calendar && Rule().RecurrencePattern == rpRegular)
        calendar = TRecurrenceInfo::GetRecurrenceByCalendarArithmetic(
            TRecurrenceInfoWithCalendar(*FRecurrenceInfo, calendar));
    if (Keep(lkByCalendar))
        FLookups.ByCalendar = calendar;
    return calendar;
}

TDateTime TRecurrencePatternBase::RecurrenceMinDate() const
{
    if (Has(lkMinDate))
        return FLookups.MinDate;
    const TDateTime minDate = GetRecurrenceMinDate();
    if (Keep(lkMinDate))
        FLookups.MinDate = minDate;
    return minDate;
}

TDateTime TRecurrencePatternBase::RecurrenceMaxDate() const
{
    if (Has(lkMaxDate))
        return FLookups.MaxDate;
    const TDateTime maxDate = GetRecurrenceMaxDate();
    if (Keep(lkMaxDate))
        FLookups.MaxDate = maxDate;
    return maxDate;
}

int TRecurrencePatternBase::FestivalOffset() const
{
    if (Has(lkFestivalOffset))
        return FLookups.FestivalOffset;
    // Passes the rule's own calendar, which may be nullptr when the open file lacks it.
    const int offset = TRecurrenceInfo::GetDaysBetweenRecurrenceStartDateAndFestivalDate(
        TRecurrenceInfoWithCalendar(*FRecurrenceInfo, CalendarArithmetic()));
    if (Keep(lkFestivalOffset))
        FLookups.FestivalOffset = offset;
    return offset;
}

bool TRecurrencePatternBase::FindKeptPosition(TDateTime ADate, int &APosition) const
{
    // Only one position is kept, keyed by its date; asking for any other date misses and leaves
    // the kept one alone.
    if (!Has(lkPosition) || FLookups.PositionDate != ADate)
        return false;
    APosition = FLookups.Position;
    return true;
}

void TRecurrencePatternBase::KeepPosition(TDateTime ADate, int APosition) const
{
    // Outside a question nothing is kept, so the next FindKeptPosition misses.
    if (!Keep(lkPosition))
        return;
    FLookups.PositionDate = ADate;
    FLookups.Position = APosition;
}

// ---- Day arithmetic -------------------------------------------------------------

qint64 TRecurrencePatternBase::CountDaysInSet(TDaysOfWeek ADays, TDateTime AFirst, TDateTime ALast)
{
    // Both ends are included, so the count is one more than the difference; a last day before the
    // first gives 0.
    const qint64 days = DaysBetween(AFirst, ALast) + 1;
    if (days <= 0)
        return 0;
    // Each full week contains every weekday of the set once; only the rest days need their
    // weekdays checked.
    qint64 count = days / 7 * TCalendarUtils::GetNumberOfDaysOfWeek(ADays);
    const int rest = int(days % 7);
    if (rest > 0) {
        // The last rest days: weekday numbers first..last, wrapping past Sunday.
        const int first = WeekdayOf(DayOf(ALast) - (rest - 1));
        const int last = first + rest - 1;
        if (last <= 7)
            count += TCalendarUtils::GetNumberOfDaysOfWeek(ADays, first, last);
        else
            count += TCalendarUtils::GetNumberOfDaysOfWeek(ADays, first, 7)
                     + TCalendarUtils::GetNumberOfDaysOfWeek(ADays, 1, last - 7);
    }
    return count;
}

TDateTime TRecurrencePatternBase::FirstDayInSet(TDaysOfWeek ADays, TDateTime AFirst, TDateTime ALast)
{
    // A linear walk, bounded by the span the caller gives; an empty set, or a span that has none
    // of its weekdays, ends at the null date.
    for (TDateTime day = DayOf(AFirst); day <= ALast; day += 1)
        if (ADays.Contains(WeekdayOf(day)))
            return day;
    return NullDateTime;
}

TDateTime TRecurrencePatternBase::LastDayInSet(TDaysOfWeek ADays, TDateTime AFirst, TDateTime ALast)
{
    for (TDateTime day = DayOf(ALast); day >= AFirst; day -= 1)
        if (ADays.Contains(WeekdayOf(day)))
            return day;
    return NullDateTime;
}

bool TRecurrencePatternBase::FitsStep(qint64 ACount)
{
    // The range is symmetric, so a count that fits can also be negated and still fit.
    return ACount >= -std::numeric_limits<int>::max() && ACount <= std::numeric_limits<int>::max();
}

// ---- Range ---------------------------------------------------------------------------

TDateTime TRecurrencePatternBase::GetRecurrenceMaxDate() const
{
    const TCalendarArithmetic *calendar = ByCalendarArithmetic();
    // Without a by-calendar the range ends at the null date.
    return calendar ? calendar->SupportsMaxDay() : NullDateTime;
}

TDateTime TRecurrencePatternBase::GetRecurrenceMinDate() const
{
    const TCalendarArithmetic *calendar = ByCalendarArithmetic();
    return calendar ? calendar->SupportsMinDay() : NullDateTime;
}

TDateTime TRecurrencePatternBase::GetFirstCandidateDate(TDateTime ADate) const
{
    const TDateTime maxDate = RecurrenceMaxDate();
    // The search starts no earlier than the first supported day and stops after CMaxCandidateSteps
    // days or past the last supported day.
    TDateTime day = std::max(DayOf(ADate), RecurrenceMinDate());
    for (int step = 0; step < CMaxCandidateSteps && day <= maxDate; ++step, day += 1)
        if (IsCandidateDate(day))
            return day;
    return NullDateTime;
}

int TRecurrencePatternBase::EveryNthDay() const
{
    // By default no rule takes the every-n-th-day shortcut in SearchDueDate.
    return 0;
}

bool TRecurrencePatternBase::CanProduceDates() const
{
    // The short-circuit order means ByCalendarArithmetic runs only once the rule's own calendar is
    // found, and IsValidPattern runs only when both calendars exist.
    return FRecurrenceInfo && CalendarArithmetic() && ByCalendarArithmetic() && IsValidPattern();
}

// ---- Adjusted start ----------------------------------------------------------------

TDateTime TRecurrencePatternBase::Adjust(TDateTime ADate, TDateTime AMinDate, TDateTime AMaxDate) const
{
    if (IsNullDate(ADate))
        return NullDateTime;
    const TDateTime first = std::max(DayOf(ADate), AMinDate);
    // A day that has the rule's shape needs no search.
    if (first <= AMaxDate && IsCandidateDate(first))
        return first;
    const TDateTime day = GetFirstCandidateDate(first);
    if (IsNullDate(day) || day > AMaxDate)
        return NullDateTime;
    return day;
}

TDateTime TRecurrencePatternBase::GetAdjustedRecurrenceStartDate(TDateTime ADate) const
{
    // The question is opened before the try block, so its destructor also runs when an exception
    // is caught.
    const TQuestion question(*this);
    try {
        if (!CanProduceDates())
            return NullDateTime;
        return Adjust(ADate, RecurrenceMinDate(), RecurrenceMaxDate());
    } catch (...) {
        return NullDateTime;
    }
}

// ---- Due-date searches ----------------------------------------------------------------

inline qint64 TRecurrencePatternBase::PassedUntil(qint64 AFrom, qint64 ABeginTime, bool ANextOnly) const
{
    // Not started: AFrom < begin. Not ended: AFrom <= begin, or AFrom before
    // the end; a length of -1 ends a minute before the begin and one of 0 at
    // the begin, so that only AFrom <= begin (AFrom < begin + 1 ms) remains.
    qint64 reach = 0;
    if (!ANextOnly) {
        // The upper bound keeps the product in milliseconds and the subtraction below within
        // qint64.
        const qint64 duration = std::clamp<qint64>(Rule().DurationMinutes, -1,
                                                   std::numeric_limits<qint64>::max() / (4 * CMSecsPerMinute));
        // Example: begin 9:00, length 60 minutes, AFrom 9:30 on day D: passed is 30 minutes before
        // D's midnight, so D is still ahead and the occurrence in progress counts. Without
        // ANextOnly, a length of 0 or -1 gives a reach of 1 ms.
        reach = std::max<qint64>(duration * CMSecsPerMinute, 1);
    }
    // With ANextOnly the reach is 0, so day D is ahead only when its begin moment lies strictly
    // after AFrom.
    return AFrom - ABeginTime - reach;
}

inline TDateTime TRecurrencePatternBase::DropOutOfRange(TDateTime ADate, TDateTime AMinDate, TDateTime AMaxDate,
                                                 qint64 ABeginTime) const
{
    if (IsNullDate(ADate) || ADate < AMinDate || ADate > AMaxDate)
        return NullDateTime;
    const TRecurrenceValues &rule = Rule();
    if (rule.RecurrenceRangeType != rrtNoEndDate) {
        const TDateTime endDate = rule.RecurrenceEndDate;
        // For a range with an end, a due date on the end's day is kept and one on a later day is
        // dropped; for rrtEndByTimes the end is the last occurrence's day.
        if (!IsNullDate(endDate) && MomentOf(ADate) > MomentOf(DayOf(endDate)) + ABeginTime)
            return NullDateTime;
    }
    return ADate;
}

TDateTime TRecurrencePatternBase::SearchDueDate(TDateTime AFromDateTime, bool ANextOnly) const
{
    const TQuestion question(*this);
    try {
        if (IsNullDate(AFromDateTime) || !FRecurrenceInfo)
            return NullDateTime;
        // A rule of every n-th day needs neither the engine's shape nor a
        // search for its first occurrence: the start's day is one.
        const int dayStep = EveryNthDay();
        TDateTime minDate = 0;
        TDateTime maxDate = 0;
        TDateTime start = NullDateTime;
        // In the every-n-th-day case the range is the rule's own calendar's, and S is the start's
        // own day, clamped to the first supported day, without Adjust.
        if (dayStep > 0) {
            const TCalendarArithmetic *calendar = CalendarArithmetic();
            const TDateTime startDate = Rule().RecurrenceStartDate;
            if (!calendar || IsNullDate(startDate))
                return NullDateTime;
            minDate = calendar->SupportsMinDay();
            maxDate = calendar->SupportsMaxDay();
            start = std::max(DayOf(startDate), minDate);
            if (start > maxDate)
                return NullDateTime;
        } else {
            if (!CanProduceDates())
                return NullDateTime;
            minDate = RecurrenceMinDate();
            maxDate = RecurrenceMaxDate();
            start = Adjust(Rule().RecurrenceStartDate, minDate, maxDate);
            if (IsNullDate(start))
                return NullDateTime;
        }
        const qint64 beginTime = BeginTimeOfDay();
        const qint64 passed = PassedUntil(MomentOf(AFromDateTime), beginTime, ANextOnly);
        TDateTime result;
        // When S has not yet passed, S itself is the answer.
        if (DayMoment(start) > passed) {
            result = start;
        } else {
            TDateTime day = DayOf(AFromDateTime);
            // When S has passed, the search starts the day after it, or the day after AFrom's day
            // when that day's occurrence has passed too; this keeps the Do* precondition that S
            // lies before the day asked.
            if (day <= start)
                day = start + 1;
            else if (DayMoment(day) <= passed)
                day += 1;
            if (day > maxDate)
                return NullDateTime;
            // Example: every 3 days from S, asked from S + 4: the rest is 1, so S + 6 is answered.
            result = dayStep > 0 ? FirstDayInStep(day, start, dayStep) : DoGetThisOrNextDueDate(day, start);
        }
        return DropOutOfRange(result, minDate, maxDate, beginTime);
    } catch (...) {
        return NullDateTime;
    }
}

TDateTime TRecurrencePatternBase::GetThisOrNextDueDate() const
{
    // The no-argument forms ask from the current moment.
    return GetThisOrNextDueDate(TDateTimeConv::Now());
}

TDateTime TRecurrencePatternBase::GetThisOrNextDueDate(TDateTime AFromDateTime) const
{
    return SearchDueDate(AFromDateTime, false);
}

TDateTime TRecurrencePatternBase::GetNextDueDate() const
{
    return GetNextDueDate(TDateTimeConv::Now());
}

TDateTime TRecurrencePatternBase::GetNextDueDate(TDateTime AFromDateTime) const
{
    return SearchDueDate(AFromDateTime, true);
}

bool TRecurrencePatternBase::HasThisOrNextDueDate() const
{
    return !IsNullDate(GetThisOrNextDueDate());
}

bool TRecurrencePatternBase::HasThisOrNextDueDate(TDateTime AFromDateTime) const
{
    return !IsNullDate(GetThisOrNextDueDate(AFromDateTime));
}

bool TRecurrencePatternBase::HasNextDueDate() const
{
    return !IsNullDate(GetNextDueDate());
}

bool TRecurrencePatternBase::HasNextDueDate(TDateTime AFromDateTime) const
{
    return !IsNullDate(GetNextDueDate(AFromDateTime));
}

bool TRecurrencePatternBase::IsADueDate(TDateTime ADate) const
{
    if (IsNullDate(ADate))
        return false;
    const TDateTime day = DayOf(ADate);
    // Asked from the day's midnight without ANextOnly, an occurrence on that day is found even
    // before its begin time.
    const TDateTime due = GetThisOrNextDueDate(day);
    return !IsNullDate(due) && DayOf(due) == day;
}

TDateTime TRecurrencePatternBase::GetPrevDueDate() const
{
    return GetPrevDueDate(TDateTimeConv::Now());
}

TDateTime TRecurrencePatternBase::GetPrevDueDate(TDateTime AFromDateTime) const
{
    const TQuestion question(*this);
    try {
        if (IsNullDate(AFromDateTime) || !CanProduceDates())
            return NullDateTime;
        const TDateTime minDate = RecurrenceMinDate();
        const TDateTime maxDate = RecurrenceMaxDate();
        const TDateTime start = Adjust(Rule().RecurrenceStartDate, minDate, maxDate);
        if (IsNullDate(start))
            return NullDateTime;
        // A day past the calendar's end asks for the last occurrence there.
        const TDateTime day = std::min(DayOf(AFromDateTime), maxDate + 1);
        // No occurrence lies before S.
        if (day <= start)
            return NullDateTime;
        return DropOutOfRange(DoGetPrevDueDate(day, start), minDate, maxDate, BeginTimeOfDay());
    } catch (...) {
        return NullDateTime;
    }
}

// ---- n-th occurrence and count -------------------------------------------------------

TDateTime TRecurrencePatternBase::GetRecurrenceEndDateAfterTimes(int ATimes, TDateTime AStartDate) const
{
    const TQuestion question(*this);
    try {
        if (!CanProduceDates())
            return NullDateTime;
        const TDateTime maxDate = RecurrenceMaxDate();
        // Anchored at AStartDate, adjusted, not at the rule's own start date.
        const TDateTime start = Adjust(AStartDate, RecurrenceMinDate(), maxDate);
        if (IsNullDate(start))
            return NullDateTime;
        const TDateTime result = DoGetRecurrenceEndDateAfterTimes(std::max(ATimes, 1), start);
        // The subclass may answer a day beyond the last supported day; that day is clamped to it,
        // and only a non-finite answer becomes the null date.
        if (!std::isfinite(result))
            return NullDateTime;
        // Past the calendar's end: the last date it supports.
        return std::min(result, maxDate);
    } catch (...) {
        return NullDateTime;
    }
}

int TRecurrencePatternBase::GetRecurrenceTimesBetweenDates(TDateTime AStartDate, TDateTime AEndDate) const
{
    const TQuestion question(*this);
    try {
        if (IsNullDate(AEndDate) || !CanProduceDates())
            return 0;
        const TDateTime maxDate = RecurrenceMaxDate();
        const TDateTime start = Adjust(AStartDate, RecurrenceMinDate(), maxDate);
        if (IsNullDate(start))
            return 0;
        // The end is counted by its day, clamped to the last supported day; a start past that end
        // counts 0.
        const TDateTime end = std::min(DayOf(AEndDate), maxDate);
        if (end < start)
            return 0;
        // A negative count from the subclass is answered as 0.
        return std::max(DoGetRecurrenceTimesBetweenDates(start, end), 0);
    } catch (...) {
        return 0;
    }
}
