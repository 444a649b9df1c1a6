/*
 * Holds the fields of one recurrence rule, together with class-wide helpers that act on any rule
 * through the IRecurrenceInfo and IWritableRecurrenceInfo interfaces. The helpers copy and compare
 * rules, fill in defaults, choose the calendar a rule steps by, compute the end time and check
 * value ranges. An instance either copies a source rule or takes the defaults. The static helpers
 * read only interface getters and write only interface setters, so they serve other
 * implementations as well. Calendars are looked up by the stored calendar ID on every call, and
 * the range checks raise EInvalidRecurrenceInfoException with a catalogue message.
 */
#include "calendar/recurrence/RecurrenceInfo.h"

#include "calendar/Calendar.h"
#include "calendar/CalendarArithmetic.h"
#include "calendar/CalendarMgr.h"
#include "calendar/CalendarOptions.h"
#include "calendar/GregorianCalendar.h"
#include "calendar/recurrence/InvalidRecurrenceInfoException.h"
#include "foundation/dates/CalendarUtils.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"

#include <cmath>

// Without a source, the default next due time is taken at construction. With a source it goes
// unused, so 0 is passed instead.
TRecurrenceInfo::TRecurrenceInfo(const IRecurrenceInfo *ASource)
    : TRecurrenceInfo(ASource, GetDefaultDurationMinutes(), ASource ? 0 : GetDefaultNextDueTime())
{
}

TRecurrenceInfo::TRecurrenceInfo(const IRecurrenceInfo *ASource, qint64 ADefaultDurationMinutes,
                                 TDateTime ADefaultNextDueTime)
{
    // A null source means a fresh rule, which SetAsDefault builds from the given duration and due
    // time.
    if (ASource)
        CopyRecurrenceInfo(*ASource, *this);
    else
        SetAsDefault(*this, ADefaultDurationMinutes, ADefaultNextDueTime);
}

TRecurrenceInfo::~TRecurrenceInfo() = default;

// ---- Class defaults ------------------------------------------------------------

TDateTime TRecurrenceInfo::GetDefaultNextDueTime()
{
    return TDateUtils::GetNextHalfOrFullTime();
}

qint64 TRecurrenceInfo::GetDefaultDurationMinutes()
{
    // The duration a new rule gets, used by the one-argument constructor and by SetAsDefault().
    return 30;
}

// The instance forms route through the static class defaults; SetAsDefault() uses them.
TDateTime TRecurrenceInfo::DefaultNextDueTime() const
{
    return GetDefaultNextDueTime();
}

qint64 TRecurrenceInfo::DefaultDurationMinutes() const
{
    return GetDefaultDurationMinutes();
}

// ---- Fields ----------------------------------------------------------------------

TRecurrencePattern TRecurrenceInfo::GetRecurrencePattern() const { return FRecurrencePattern; }
TDateTime TRecurrenceInfo::GetBeginTime() const { return FBeginTime; }
qint64 TRecurrenceInfo::GetDurationMinutes() const { return FDurationMinutes; }
TRecurrenceRangeType TRecurrenceInfo::GetRecurrenceRangeType() const { return FRecurrenceRangeType; }
TDateTime TRecurrenceInfo::GetRecurrenceStartDate() const { return FRecurrenceStartDate; }
TDateTime TRecurrenceInfo::GetRecurrenceEndDate() const { return FRecurrenceEndDate; }
int TRecurrenceInfo::GetRecurrenceTimes() const { return FRecurrenceTimes; }
int TRecurrenceInfo::GetRecurrenceFrequency() const { return FRecurrenceFrequency; }
int TRecurrenceInfo::GetCalendarID() const { return FCalendarID; }
TDaysOfWeek TRecurrenceInfo::GetWorkdays() const { return FWorkdays; }
int TRecurrenceInfo::GetFirstDayOfWeek() const { return FFirstDayOfWeek; }
TRecurrenceDailyPattern TRecurrenceInfo::GetDailyPattern() const { return FDailyPattern; }
TRecurrenceWeeklyPattern TRecurrenceInfo::GetWeeklyPattern() const { return FWeeklyPattern; }
TRecurrenceMonthlyPattern TRecurrenceInfo::GetMonthlyPattern() const { return FMonthlyPattern; }
TRecurrenceAnnuallyPattern TRecurrenceInfo::GetAnnuallyPattern() const { return FAnnuallyPattern; }
int TRecurrenceInfo::GetFestivalIdentifier() const { return FFestivalIdentifier; }

// Copies every field, including the sub-patterns of other kinds, unlike CopyRecurrenceInfo.
void TRecurrenceInfo::GetRecurrenceValues(TRecurrenceValues &AValues) const
{
    AValues.RecurrencePattern = FRecurrencePattern;
    AValues.BeginTime = FBeginTime;
    AValues.DurationMinutes = FDurationMinutes;
    AValues.RecurrenceRangeType = FRecurrenceRangeType;
    AValues.RecurrenceStartDate = FRecurrenceStartDate;
    AValues.RecurrenceEndDate = FRecurrenceEndDate;
    AValues.RecurrenceTimes = FRecurrenceTimes;
    AValues.RecurrenceFrequency = FRecurrenceFrequency;
    AValues.CalendarID = FCalendarID;
    AValues.Workdays = FWorkdays;
    AValues.FirstDayOfWeek = FFirstDayOfWeek;
    AValues.DailyPattern = FDailyPattern;
    AValues.WeeklyPattern = FWeeklyPattern;
    AValues.MonthlyPattern = FMonthlyPattern;
    AValues.AnnuallyPattern = FAnnuallyPattern;
    AValues.FestivalIdentifier = FFestivalIdentifier;
}

TCalendarArithmetic *TRecurrenceInfo::GetCalendarArithmetic() const
{
    // Looked up on each call. An unknown calendar ID yields null, which SameRecurrenceCalendar and
    // StepsByGregorianFestival both handle.
    const TCalendar *calendar = TCalendarMgr::Sole()->ItemByCalendarID(FCalendarID);
    return calendar ? calendar->GetCalendarArithmetic() : nullptr;
}

void TRecurrenceInfo::SetRecurrencePattern(TRecurrencePattern AValue) { FRecurrencePattern = AValue; }
void TRecurrenceInfo::SetBeginTime(TDateTime AValue) { FBeginTime = AValue; }
void TRecurrenceInfo::SetDurationMinutes(qint64 AValue) { FDurationMinutes = AValue; }
void TRecurrenceInfo::SetRecurrenceRangeType(TRecurrenceRangeType AValue) { FRecurrenceRangeType = AValue; }
void TRecurrenceInfo::SetRecurrenceStartDate(TDateTime AValue) { FRecurrenceStartDate = AValue; }
void TRecurrenceInfo::SetRecurrenceEndDate(TDateTime AValue) { FRecurrenceEndDate = AValue; }
void TRecurrenceInfo::SetRecurrenceTimes(int AValue) { FRecurrenceTimes = AValue; }
void TRecurrenceInfo::SetRecurrenceFrequency(int AValue) { FRecurrenceFrequency = AValue; }
void TRecurrenceInfo::SetFirstDayOfWeek(int AValue) { FFirstDayOfWeek = AValue; }
void TRecurrenceInfo::SetWorkdays(TDaysOfWeek AValue) { FWorkdays = AValue; }
void TRecurrenceInfo::SetCalendarID(int AValue) { FCalendarID = AValue; }
void TRecurrenceInfo::SetDailyPattern(TRecurrenceDailyPattern AValue) { FDailyPattern = AValue; }
void TRecurrenceInfo::SetWeeklyPattern(TRecurrenceWeeklyPattern AValue) { FWeeklyPattern = AValue; }
void TRecurrenceInfo::SetMonthlyPattern(TRecurrenceMonthlyPattern AValue) { FMonthlyPattern = AValue; }
void TRecurrenceInfo::SetAnnuallyPattern(TRecurrenceAnnuallyPattern AValue) { FAnnuallyPattern = AValue; }
void TRecurrenceInfo::SetFestivalIdentifier(int AValue) { FFestivalIdentifier = AValue; }

// ---- Copy, equality, defaults ------------------------------------------------------

void TRecurrenceInfo::CopyRecurrenceInfo(const IRecurrenceInfo &ASource, IWritableRecurrenceInfo &ADest)
{
    // The common fields are always copied, but only the sub-pattern field of the rule's own kind.
    // The destination keeps its other sub-pattern fields, so copying a daily rule over a weekly
    // one leaves the old weekly day set in place.
    const TRecurrencePattern pattern = ASource.GetRecurrencePattern();
    ADest.SetRecurrencePattern(pattern);
    ADest.SetBeginTime(ASource.GetBeginTime());
    ADest.SetDurationMinutes(ASource.GetDurationMinutes());
    ADest.SetRecurrenceRangeType(ASource.GetRecurrenceRangeType());
    ADest.SetRecurrenceStartDate(ASource.GetRecurrenceStartDate());
    ADest.SetRecurrenceEndDate(ASource.GetRecurrenceEndDate());
    ADest.SetRecurrenceTimes(ASource.GetRecurrenceTimes());
    ADest.SetRecurrenceFrequency(ASource.GetRecurrenceFrequency());
    ADest.SetWorkdays(ASource.GetWorkdays());
    ADest.SetFirstDayOfWeek(ASource.GetFirstDayOfWeek());
    ADest.SetCalendarID(ASource.GetCalendarID());
    switch (pattern) {
    case rpDaily: ADest.SetDailyPattern(ASource.GetDailyPattern()); break;
    case rpWeekly: ADest.SetWeeklyPattern(ASource.GetWeeklyPattern()); break;
    case rpMonthly: ADest.SetMonthlyPattern(ASource.GetMonthlyPattern()); break;
    case rpAnnually: ADest.SetAnnuallyPattern(ASource.GetAnnuallyPattern()); break;
    case rpRegular: ADest.SetFestivalIdentifier(ASource.GetFestivalIdentifier()); break;
    // A pattern with no sub-pattern, such as rpOnce, copies only the common fields.
    default: break;
    }
}

void TRecurrenceInfo::CopyFrom(const IRecurrenceInfo &ASource)
{
    CopyRecurrenceInfo(ASource, *this);
}

namespace {

// Whether two rules count months and years in the same calendar.
bool SameRecurrenceCalendar(const IRecurrenceInfo &ARule1, const IRecurrenceInfo &ARule2)
{
    const TCalendarArithmetic *arithmetic1 = ARule1.GetCalendarArithmetic();
    const TCalendarArithmetic *arithmetic2 = ARule2.GetCalendarArithmetic();
    // A row without a built-in calendar has no GUID to compare: the rows
    // themselves must be the same.
    if (!arithmetic1 || !arithmetic2)
        return ARule1.GetCalendarID() == ARule2.GetCalendarID();
    // The same arithmetic object, or two that report the same calendar GUID, count as one
    // calendar.
    return arithmetic1 == arithmetic2 || arithmetic1->GetCalendarGUID() == arithmetic2->GetCalendarGUID();
}

} // namespace

bool TRecurrenceInfo::SameRecurrenceInfo(const IRecurrenceInfo &ARule1, const IRecurrenceInfo &ARule2)
{
    const TRecurrencePattern pattern = ARule1.GetRecurrencePattern();
    // Two one-off rules are equal whatever their other fields hold.
    if (pattern == rpOnce && ARule2.GetRecurrencePattern() == rpOnce)
        return true;
    // Begin times go through SameTime and the start and end dates through SameDate, not exact
    // comparison. Only the sub-pattern of the shared kind is compared, below.
    if (pattern != ARule2.GetRecurrencePattern()
        || !TDateUtils::SameTime(ARule1.GetBeginTime(), ARule2.GetBeginTime())
        || ARule1.GetDurationMinutes() != ARule2.GetDurationMinutes()
        || ARule1.GetRecurrenceRangeType() != ARule2.GetRecurrenceRangeType()
        || !TDateUtils::SameDate(ARule1.GetRecurrenceStartDate(), ARule2.GetRecurrenceStartDate())
        || !TDateUtils::SameDate(ARule1.GetRecurrenceEndDate(), ARule2.GetRecurrenceEndDate())
        || ARule1.GetRecurrenceTimes() != ARule2.GetRecurrenceTimes()
        || ARule1.GetRecurrenceFrequency() != ARule2.GetRecurrenceFrequency()
        || !SameRecurrenceCalendar(ARule1, ARule2)
        || !(ARule1.GetWorkdays() == ARule2.GetWorkdays())
        || ARule1.GetFirstDayOfWeek() != ARule2.GetFirstDayOfWeek())
        return false;
    switch (pattern) {
    case rpDaily: return ARule1.GetDailyPattern() == ARule2.GetDailyPattern();
    case rpWeekly: return ARule1.GetWeeklyPattern() == ARule2.GetWeeklyPattern();
    case rpMonthly: return ARule1.GetMonthlyPattern() == ARule2.GetMonthlyPattern();
    case rpAnnually: return ARule1.GetAnnuallyPattern() == ARule2.GetAnnuallyPattern();
    case rpRegular: return ARule1.GetFestivalIdentifier() == ARule2.GetFestivalIdentifier();
    // Kinds without a sub-pattern are equal once the common fields match.
    default: return true;
    }
}

bool TRecurrenceInfo::Equals(const TRecurrenceInfo *AValue) const
{
    // A null argument is never equal.
    return AValue && SameRecurrenceInfo(*this, *AValue);
}

void TRecurrenceInfo::SetAsDefault(IWritableRecurrenceInfo &ADest, qint64 ADurationMinutes, TDateTime ADateTime)
{
    // Defaults: weekly every week on the start's weekday with no end date, but with a count of 10
    // kept for when the range type is switched.
    constexpr int times = 10;
    constexpr int frequency = 1;
    // The date part of ADateTime becomes the start date and its time part the begin time.
    const TDateTime startDate = TDateUtils::DateOf(ADateTime);
    ADest.SetRecurrencePattern(rpWeekly);
    ADest.SetBeginTime(TDateUtils::TimeOf(ADateTime));
    ADest.SetDurationMinutes(ADurationMinutes);
    ADest.SetRecurrenceRangeType(rrtNoEndDate);
    ADest.SetRecurrenceStartDate(startDate);
    ADest.SetRecurrenceTimes(times);
    ADest.SetRecurrenceFrequency(frequency);
    // The date of the tenth weekly occurrence, so that switching the range to
    // an end date or a count shows values that agree.
    ADest.SetRecurrenceEndDate(startDate + (times - 1) * frequency * 7);
    // The calendar is always the Gregorian one, as the calendar manager reports it.
    ADest.SetCalendarID(TCalendarMgr::Sole()->GetGregorianCalendarID());
    // Work days and the first day of the week come from the current calendar options, not from the
    // source time.
    ICalendarOptions &options = TCalendarOptionsFactory::GetCalendarOptions();
    ADest.SetWorkdays(options.GetWorkdays());
    ADest.SetFirstDayOfWeek(options.GetFirstDayOfWeek());
    // Every sub-pattern field is filled, not only the weekly one, so a later switch of kind finds
    // set values.
    ADest.SetDailyPattern(rdpEveryDay);
    // The weekly day set holds only the start date's weekday.
    ADest.SetWeeklyPattern(TDaysOfWeek{TCalendarUtils::GetDayOfWeek(startDate)});
    ADest.SetMonthlyPattern(rmpOneDay);
    ADest.SetAnnuallyPattern(rapOneDayOfMonth);
    ADest.SetFestivalIdentifier(-1);
}

void TRecurrenceInfo::SetAsDefault()
{
    SetAsDefault(*this, DefaultDurationMinutes(), DefaultNextDueTime());
}

// ---- Calendars ---------------------------------------------------------------------

namespace {

// Whether the rule steps by a festival that is given as a Gregorian day.
bool StepsByGregorianFestival(const IRecurrenceInfo &ARule, const TCalendarArithmetic *ACalendarArithmetic)
{
    // Needs a festival rule and a known calendar; a null arithmetic gives false.
    return ARule.GetRecurrencePattern() == rpRegular && ACalendarArithmetic
           && ACalendarArithmetic->IsGregorianFestival(ARule.GetFestivalIdentifier());
}

} // namespace

TCalendarArithmetic *TRecurrenceInfo::GetRecurrenceByCalendarArithmetic(const IRecurrenceInfo &ARule)
{
    TCalendarArithmetic *arithmetic = ARule.GetCalendarArithmetic();
    // A festival given as a Gregorian day is stepped in the Gregorian calendar even when the rule
    // names another calendar. Otherwise the rule's own arithmetic is returned, which may be null.
    if (StepsByGregorianFestival(ARule, arithmetic))
        return TGregorianCalendar::Sole();
    return arithmetic;
}

TCalendar *TRecurrenceInfo::GetRecurrenceByCalendar(const IRecurrenceInfo &ARule)
{
    TCalendarMgr *calendars = TCalendarMgr::Sole();
    // Mirrors GetRecurrenceByCalendarArithmetic, but returns the calendar object from the manager;
    // an unknown ID gives null.
    if (StepsByGregorianFestival(ARule, ARule.GetCalendarArithmetic()))
        return calendars->GetGregorianCalendar();
    return calendars->ItemByCalendarID(ARule.GetCalendarID());
}

TCalendarArithmetic *TRecurrenceInfo::GetRecurrenceByCalendarArithmetic() const
{
    // The member forms pass this rule to the static ones.
    return GetRecurrenceByCalendarArithmetic(*this);
}

TCalendar *TRecurrenceInfo::GetRecurrenceByCalendar() const
{
    return GetRecurrenceByCalendar(*this);
}

int TRecurrenceInfo::GetDaysBetweenRecurrenceStartDateAndFestivalDate(const IRecurrenceInfo &ARule)
{
    const TCalendarArithmetic *arithmetic = ARule.GetCalendarArithmetic();
    const TDateTime startDate = ARule.GetRecurrenceStartDate();
    // No calendar or an invalid start date gives 0, as does an invalid festival date below.
    if (!arithmetic || TDateUtils::InvalidDate(startDate))
        return 0;
    const TDateTime festivalDate = arithmetic->FestivalDayOfYear(ARule.GetFestivalIdentifier(), startDate);
    if (TDateUtils::InvalidDate(festivalDate))
        return 0;
    // Start minus festival in whole days, with the time parts dropped. A start on the 12th and a
    // festival on the 10th give 2; a start before the festival gives a negative count.
    return static_cast<int>(TDateUtils::DateOf(startDate) - TDateUtils::DateOf(festivalDate));
}

TDateTime TRecurrenceInfo::GetEndTime() const
{
    return GetEndTime(FBeginTime, FDurationMinutes);
}

TDateTime TRecurrenceInfo::GetEndTime(TDateTime ABeginTime, qint64 ADurationMinutes)
{
    // A duration of -1, or an invalid begin time, returns the begin time unchanged as the end.
    if (ADurationMinutes == -1 || TDateUtils::InvalidTime(ABeginTime))
        return ABeginTime;
    // Whole milliseconds of the day, so that the sum is exact; the duration
    // is reduced to less than a day first, so that it cannot overflow.
    constexpr qint64 msecsPerDay = 24 * 60 * 60 * 1000;
    constexpr qint64 minutesPerDay = 24 * 60;
    // Example: 23:30 begins at 84,600,000 ms. Adding 90 minutes (5,400,000 ms) gives 90,000,000,
    // and modulo 86,400,000 that leaves 3,600,000, which is 01:00.
    const qint64 begin = std::llround(TDateUtils::TimeOf(ABeginTime) * msecsPerDay);
    qint64 end = (begin + (ADurationMinutes % minutesPerDay) * 60 * 1000) % msecsPerDay;
    // A negative duration can push the sum below zero, so one day is added back: 00:10 minus 20
    // minutes gives -600,000, which becomes 85,800,000, or 23:50.
    if (end < 0)
        end += msecsPerDay;
    // The result is only a time of day in [0, 1); the date part of the begin time is dropped.
    return static_cast<TDateTime>(end) / msecsPerDay;
}

// ---- Checks ------------------------------------------------------------------------

void TRecurrenceInfo::CheckDurationTimeAmount(qint64 AAmount)
{
    // The bounds are inclusive; outside them the Deal method throws.
    if (AAmount < MinDurationTimeAmount || AAmount > MaxDurationTimeAmount)
        DealInvalidDurationTimeAmount();
}

void TRecurrenceInfo::CheckRecurrenceFrequency(int AFrequency)
{
    if (AFrequency < MinRecurrenceFrequency || AFrequency > MaxRecurrenceFrequency)
        DealInvalidRecurrenceFrequency();
}

void TRecurrenceInfo::CheckRecurrenceTimes(int ATimes)
{
    if (ATimes < MinRecurrenceTimes || ATimes > MaxRecurrenceTimes)
        DealInvalidRecurrenceTimes();
}

void TRecurrenceInfo::CheckData() const
{
    // Only an empty weekly day set is checked here; intervals, counts and durations have their own
    // Check methods.
    if (FRecurrencePattern == rpWeekly && FWeeklyPattern.IsEmpty())
        DealInvalidRecurrenceInfo();
}

void TRecurrenceInfo::DealInvalidRecurrenceInfo()
{
    // Each Deal method throws and never returns. The three range messages are filled with their
    // minimum and maximum.
    throw EInvalidRecurrenceInfoException(TVxRSStore::Sole()->InvalidRecurrenceInfo());
}

void TRecurrenceInfo::DealInvalidDurationTimeAmount()
{
    throw EInvalidRecurrenceInfoException(Format(TVxRSStore::Sole()->InvalidDurationTimeAmountFmt(),
                                                 {MinDurationTimeAmount, MaxDurationTimeAmount}));
}

void TRecurrenceInfo::DealInvalidRecurrenceFrequency()
{
    throw EInvalidRecurrenceInfoException(Format(TVxRSStore::Sole()->InvalidRecurrenceFrequencyFmt(),
                                                 {MinRecurrenceFrequency, MaxRecurrenceFrequency}));
}

void TRecurrenceInfo::DealInvalidRecurrenceTimes()
{
    throw EInvalidRecurrenceInfoException(Format(TVxRSStore::Sole()->InvalidRecurrenceTimesFmt(),
                                                 {MinRecurrenceTimes, MaxRecurrenceTimes}));
}
