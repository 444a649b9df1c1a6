/*
 * Date arithmetic on TDateTime values, whose whole part counts days and whose fraction is the time
 * of day. It covers null checks, rounding to the second, splitting a value into date and time,
 * weekdays, week starts, week numbers under a first-week-of-year rule, month stepping, day lists
 * and time-scale text. DateOf and TimeOf round to the nearest second first, and most other helpers
 * build on them. WeekNumber combines WeekStart, ResolveRule and the first week-1 start of each
 * year.
 */
#include "platform/scheduler/SchedulerDates.h"

#include <QtCore/QDate>
#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>

#include <cmath>

bool TcxSchedulerDates::IsNull(TDateTime AValue)
{
    // Any value less than a day away from NullDateTime counts as null.
    return std::fabs(AValue - NullDateTime) < 1.0;
}

TDateTime TcxSchedulerDates::RoundToSecond(TDateTime AValue)
{
    return std::round(AValue / SecondLength) * SecondLength;
}

TDateTime TcxSchedulerDates::DateOf(TDateTime AValue)
{
    // Rounding comes before the floor, so a value less than half a second before midnight counts
    // as the next day.
    return std::floor(RoundToSecond(AValue));
}

TDateTime TcxSchedulerDates::TimeOf(TDateTime AValue)
{
    const TDateTime rounded = RoundToSecond(AValue);
    return rounded - std::floor(rounded);
}

bool TcxSchedulerDates::SameDateTime(TDateTime A, TDateTime B)
{
    if (IsNull(A) || IsNull(B))
        return IsNull(A) == IsNull(B);
    // Two nulls are equal, and a null never equals a non-null value.
    return std::fabs(A - B) < SecondLength / 2;
}

int TcxSchedulerDates::MinuteOfDay(TDateTime AValue)
{
    return static_cast<int>(std::lround(TimeOf(AValue) / MinuteLength));
}

int TcxSchedulerDates::DayOfWeek(TDateTime AValue)
{
    // 30 December 1899 was a Saturday.
    const long long day = static_cast<long long>(DateOf(AValue));
    // Day 0 is a Saturday (6), since (0 + 6) % 7 = 6. The second modulo keeps days before 1899 in
    // 0..6: day -7 gives -1, then 6.
    return static_cast<int>((((day + 6) % 7) + 7) % 7);
}

TDateTime TcxSchedulerDates::WeekStart(TDateTime ADate, int AStartOfWeek)
{
    const TDateTime date = DateOf(ADate);
    // Example: a Wednesday (3) with weeks starting on Monday (1) steps back 2 days.
    const int back = (DayOfWeek(date) - AStartOfWeek + 7) % 7;
    return date - back;
}

TcxSchedulerFirstWeekOfYear TcxSchedulerDates::ResolveRule(TcxSchedulerFirstWeekOfYear ARule)
{
    if (ARule != TcxSchedulerFirstWeekOfYear::fwySystem)
        return ARule;
    // The system rule follows the locale: Monday-first locales get the four-day rule, all others
    // get the week of 1 January.
    return QLocale().firstDayOfWeek() == Qt::Monday ? TcxSchedulerFirstWeekOfYear::fwyFirstFourDays
                                                    : TcxSchedulerFirstWeekOfYear::fwyJan1;
}

namespace {
// The first day of week 1 of a year under a rule.
TDateTime FirstWeekStartOfYear(int AYear, int AStartOfWeek, TcxSchedulerFirstWeekOfYear ARule)
{
    const TDateTime jan1 = TDateTimeConv::EncodeDate(AYear, 1, 1);
    const TDateTime start = TcxSchedulerDates::WeekStart(jan1, AStartOfWeek);
    // These are the days of 1 January's week that fall in the new year. Example: 1 January on a
    // Thursday with a Monday start gives 4, so the four-day rule keeps that week as week 1.
    const int daysInNewYear = 7 - static_cast<int>(jan1 - start);
    switch (ARule) {
    case TcxSchedulerFirstWeekOfYear::fwyFirstFourDays:
        return daysInNewYear >= 4 ? start : start + 7;
    case TcxSchedulerFirstWeekOfYear::fwyFirstFullWeek:
        return daysInNewYear == 7 ? start : start + 7;
    default:
        return start;
    }
}
} // namespace

int TcxSchedulerDates::WeekNumber(TDateTime ADate, int AStartOfWeek, TcxSchedulerFirstWeekOfYear ARule)
{
    const TcxSchedulerFirstWeekOfYear rule = ResolveRule(ARule);
    const TDateTime week = WeekStart(ADate, AStartOfWeek);
    int year = Year(ADate);
    // The week belongs to the year in which week 1 starts at or before it.
    if (year < 9999 && week >= FirstWeekStartOfYear(year + 1, AStartOfWeek, rule))
        ++year;
    else if (year > 1 && week < FirstWeekStartOfYear(year, AStartOfWeek, rule))
        --year;
    // Example: with a Monday start and the four-day rule, the week of 2024-12-30 is at or past the
    // start of week 1 of 2025, so the year steps up and the result is 1.
    return static_cast<int>((week - FirstWeekStartOfYear(year, AStartOfWeek, rule)) / 7) + 1;
}

int TcxSchedulerDates::Year(TDateTime ADate)
{
    int y, m, d;
    TDateTimeConv::DecodeDate(DateOf(ADate), y, m, d);
    return y;
}

int TcxSchedulerDates::Month(TDateTime ADate)
{
    int y, m, d;
    TDateTimeConv::DecodeDate(DateOf(ADate), y, m, d);
    return m;
}

int TcxSchedulerDates::Day(TDateTime ADate)
{
    int y, m, d;
    TDateTimeConv::DecodeDate(DateOf(ADate), y, m, d);
    return d;
}

TDateTime TcxSchedulerDates::FirstDayOfMonth(TDateTime ADate)
{
    int y, m, d;
    TDateTimeConv::DecodeDate(DateOf(ADate), y, m, d);
    return TDateTimeConv::EncodeDate(y, m, 1);
}

TDateTime TcxSchedulerDates::LastDayOfMonth(TDateTime ADate)
{
    int y, m, d;
    TDateTimeConv::DecodeDate(DateOf(ADate), y, m, d);
    // December 9999 has no following month to step back from.
    return TDateTimeConv::EncodeDate(y, m, QDate(y, m, 1).daysInMonth());
}

TDateTime TcxSchedulerDates::IncMonth(TDateTime ADate, int ACount)
{
    int y, m, d;
    TDateTimeConv::DecodeDate(DateOf(ADate), y, m, d);
    int months = y * 12 + (m - 1) + ACount;
    // Clamping keeps the result between January of year 1 and December of 9999.
    months = std::max(12, std::min(months, 9999 * 12 + 11));
    y = months / 12;
    m = months % 12 + 1;
    const int last = QDate(y, m, 1).daysInMonth();
    // The day is cut to the target month's length (31 January plus one month gives the last day of
    // February), and the time of day is kept.
    return TDateTimeConv::EncodeDate(y, m, std::min(d, last)) + TimeOf(ADate);
}

QList<TDateTime> TcxSchedulerDates::DaysBetween(TDateTime AStart, TDateTime AFinish)
{
    QList<TDateTime> days;
    // Both ends are included; the list is empty when the finish date is before the start date.
    for (TDateTime day = DateOf(AStart); day <= DateOf(AFinish); day += 1)
        days.append(day);
    return days;
}

QString TcxSchedulerDates::TimeText(int AMinuteOfDay)
{
    // The format is built once, at the first call; later locale changes do not affect it.
    static const QString format = [] {
        QString pattern = QLocale().timeFormat(QLocale::ShortFormat);
        // Seconds (and the separator before them) have no place on a scale.
        pattern.remove(QRegularExpression(QStringLiteral("[^hHmaApP ]?s+")));
        return pattern.trimmed();
    }();
    // This wraps any minute into 0..1439: -30 gives 1410 (23:30), and 1500 gives 60 (01:00).
    const int minute = ((AMinuteOfDay % (24 * 60)) + 24 * 60) % (24 * 60);
    return QLocale().toString(QTime(minute / 60, minute % 60), format);
}
