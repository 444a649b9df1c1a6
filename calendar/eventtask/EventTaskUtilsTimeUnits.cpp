/*
 * Converts between time units, minute counts and recurrence patterns, and builds the texts of time
 * units and durations. Units of fixed length, from minute to week, convert to minutes through
 * MinutesOfTimeUnit; months and years count as zero minutes. Duration texts come from the string
 * store's format strings, chosen by which of days, hours and minutes are non-zero.
 */
#include "calendar/eventtask/EventTaskUtils.h"

#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"

#include <limits>

namespace {

constexpr qint64 MinutesPerHour = 60;
constexpr qint64 MinutesPerDay = 1440;
constexpr qint64 MinutesPerWeek = 10080;

// Minutes of one unit; 0 for the units of no fixed length.
qint64 MinutesOfTimeUnit(TTimeUnit ATimeUnit)
{
    switch (ATimeUnit) {
    case tuMinute:
        return 1;
    case tuHour:
        return MinutesPerHour;
    case tuDay:
        return MinutesPerDay;
    case tuWeek:
        return MinutesPerWeek;
    default:
        // Months, years and any other unit give 0, so GetDurationMinutes returns 0 for them.
        return 0;
    }
}

} // namespace

qint64 TEventTaskUtils::GetDurationMinutes(TTimeUnit ATimeUnit, qint64 ATimeAmount)
{
    qint64 result = 0;
    // The product saturates instead of wrapping. The factor is never negative, so an overflow
    // takes the sign of ATimeAmount. Example: 3 days give 3 * 1440 = 4320.
    if (__builtin_mul_overflow(ATimeAmount, MinutesOfTimeUnit(ATimeUnit), &result))
        return ATimeAmount < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return result;
}

void TEventTaskUtils::ExtractDurationMinutes(qint64 ADurationMinutes, TTimeUnit &ATimeUnit, qint64 &ATimeAmount)
{
    // The largest unit is tried first, so the coarsest exact unit wins. 2880 is no whole number of
    // weeks but is 2 days; 120 gives 2 hours.
    for (const TTimeUnit unit : {tuWeek, tuDay, tuHour}) {
        const qint64 size = MinutesOfTimeUnit(unit);
        if (ADurationMinutes >= size && ADurationMinutes % size == 0) {
            ATimeUnit = unit;
            ATimeAmount = ADurationMinutes / size;
            return;
        }
    }
    // Anything that is not a positive whole multiple of an hour stays in minutes, e.g. 90, 0 or a
    // negative count.
    ATimeUnit = tuMinute;
    ATimeAmount = ADurationMinutes;
}

TTimeUnit TEventTaskUtils::RecurrencePatternToTimeUnit(TRecurrencePattern APattern)
{
    switch (APattern) {
    case rpWeekly:
        return tuWeek;
    case rpMonthly:
        return tuMonth;
    case rpAnnually:
        return tuYear;
    default:
        // Daily and any unmatched pattern map to days. TimeUnitToRecurrencePattern maps minutes
        // and hours back to daily, so the two functions are inverses only for day, week, month and
        // year.
        return tuDay;
    }
}

TRecurrencePattern TEventTaskUtils::TimeUnitToRecurrencePattern(TTimeUnit ATimeUnit)
{
    switch (ATimeUnit) {
    case tuWeek:
        return rpWeekly;
    case tuMonth:
        return rpMonthly;
    case tuYear:
        return rpAnnually;
    default:
        return rpDaily;
    }
}

int TEventTaskUtils::GetDefaultRemindBeforeTimeAmount(TTimeUnit ATimeUnit)
{
    return ATimeUnit == tuMinute ? 30 : 1;
}

int TEventTaskUtils::GetDefaultDurationTimeAmount(TTimeUnit ATimeUnit)
{
    return ATimeUnit == tuMinute ? 30 : 1;
}

int TEventTaskUtils::GetDefaultRemindPauseTimeAmount(TTimeUnit ATimeUnit)
{
    return ATimeUnit == tuMinute ? 5 : 1;
}

QList<int> TEventTaskUtils::GetPresetTimeAmounts(TTimeUnit ATimeUnit)
{
    switch (ATimeUnit) {
    case tuMinute:
        return {0, 5, 10, 15, 30};
    case tuHour:
        return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 18};
    case tuDay:
        return {1, 2, 3, 4, 5, 6, 7};
    case tuWeek:
        return {1, 2};
    default:
        return {};
    }
}

QString TEventTaskUtils::GetDescriptionOfTimeUnit(TTimeUnit ATimeUnit, TSingularOrPluralKind ASingularOrPluralKind,
                                                  TStrCaseKind ACaseKind)
{
    const TVxRSStore &store = *TVxRSStore::Sole();
    struct TUnitWords
    {
        QString Singular, Plural, SingularOrPlural;
    };
    TUnitWords words;
    switch (ATimeUnit) {
    case tuMinute:
        words = {store.Minute(), store.Minutes(), store.MinuteOrMinutes()};
        break;
    case tuHour:
        words = {store.Hour(), store.Hours(), store.HourOrHours()};
        break;
    case tuDay:
        words = {store.Day(), store.Days(), store.DayOrDays()};
        break;
    case tuWeek:
        words = {store.Week(), store.Weeks(), store.WeekOrWeeks()};
        break;
    case tuMonth:
        words = {store.Month(), store.Months(), store.MonthOrMonths()};
        break;
    case tuYear:
        words = {store.Year(), store.Years(), store.YearOrYears()};
        break;
    default:
        // An unknown unit returns an empty string before any case transform.
        return QString();
    }
    QString word;
    switch (ASingularOrPluralKind) {
    case TSingularOrPluralKind::spkPlural:
        word = words.Plural;
        break;
    case TSingularOrPluralKind::spkSingularOrPlural:
        word = words.SingularOrPlural;
        break;
    default:
        word = words.Singular;
        break;
    }
    return TStrUtils::TransformStrByCase(word, ACaseKind);
}

QString TEventTaskUtils::GetDurationTimeDescription(qint64 AMinutes)
{
    const TVxRSStore &store = *TVxRSStore::Sole();
    if (AMinutes <= 0)
        return Format(store.RemindDueTimeInfo_MinuteFmt(), {AMinutes});
    const qint64 days = AMinutes / MinutesPerDay;
    const qint64 hours = (AMinutes - days * MinutesPerDay) / MinutesPerHour;
    // Example: 1530 minutes give 1 day, (1530 - 1440) / 60 = 1 hour and 1530 % 60 = 30 minutes,
    // which selects the day-hour-minute format.
    const qint64 minutes = AMinutes % MinutesPerHour;
    if (days > 0 && hours > 0 && minutes > 0)
        return Format(store.RemindDueTimeInfo_DayHourMinuteFmt(), {days, hours, minutes});
    if (days > 0 && hours > 0)
        return Format(store.RemindDueTimeInfo_DayHourFmt(), {days, hours});
    if (days > 0 && minutes > 0)
        return Format(store.RemindDueTimeInfo_DayMinuteFmt(), {days, minutes});
    if (hours > 0 && minutes > 0)
        return Format(store.RemindDueTimeInfo_HourMinuteFmt(), {hours, minutes});
    // From here on only one part is non-zero; for example, 120 minutes give the hour format with
    // 2.
    if (days > 0)
        return Format(store.RemindDueTimeInfo_DayFmt(), {days});
    if (hours > 0)
        return Format(store.RemindDueTimeInfo_HourFmt(), {hours});
    return Format(store.RemindDueTimeInfo_MinuteFmt(), {minutes});
}
