/*
 * Implements the date-time helpers over TDateTime, a day count with the time of day as its
 * fraction. Each comparison tests for nulls through TDBUtils before any arithmetic. Calendar parts
 * go through TDateTimeConv and QDate, and the text helpers build format strings for
 * FormatDateTime.
 */
#include "foundation/dates/DateUtils.h"

#include "foundation/data/DBUtils.h"
#include "platform/core/DateTimeFormat.h"

#include <algorithm>
#include <cmath>

namespace {
// One millisecond as a fraction of a day (86,400,000 per day); the Same... comparisons use it as
// their tolerance.
constexpr double kOneMSec = 1.0 / 86400000.0;

// Minutes since 30 December 1899 0:00 of the value's day and its hour and
// minute (the seconds dropped).
qint64 WholeMinutes(TDateTime AValue)
{
    int hour, min, sec, msec;
    TDateTimeConv::DecodeTime(AValue, hour, min, sec, msec);
    const qint64 day = static_cast<qint64>(TDateTimeConv::FromQDate(TDateTimeConv::ToQDate(AValue)));
    // Day 45000 at 10:37:59 gives 45000 * 1440 + 637 = 64,800,637. The seconds drop out, so
    // 10:37:59 and 10:38:01 come out one minute apart.
    return day * 1440 + hour * 60 + min;
}
} // namespace

bool TDateUtils::InvalidDate(TDateTime ADate)
{
    return TDBUtils::IsNullDate(ADate);
}

bool TDateUtils::InvalidTime(TDateTime ATime)
{
    return TDBUtils::IsNullTime(ATime);
}

bool TDateUtils::InvalidDateTime(TDateTime ADateTime)
{
    return TDBUtils::IsNullDateTime(ADateTime);
}

bool TDateUtils::SameDate(TDateTime ADate1, TDateTime ADate2)
{
    const bool null1 = InvalidDate(ADate1);
    const bool null2 = InvalidDate(ADate2);
    if (null1 || null2)
        return null1 && null2;
    return DateOf(ADate1) == DateOf(ADate2);
}

bool TDateUtils::SameDateTime(TDateTime ADateTime1, TDateTime ADateTime2)
{
    const bool null1 = InvalidDateTime(ADateTime1);
    const bool null2 = InvalidDateTime(ADateTime2);
    if (null1 || null2)
        return null1 && null2;
    return std::fabs(ADateTime1 - ADateTime2) < kOneMSec;
}

bool TDateUtils::SameTime(TDateTime ATime1, TDateTime ATime2)
{
    const bool null1 = InvalidTime(ATime1);
    const bool null2 = InvalidTime(ATime2);
    if (null1 || null2)
        return null1 && null2;
    return std::fabs(TimeOf(ATime1) - TimeOf(ATime2)) < kOneMSec;
}

qint64 TDateUtils::MinutesBetween(TDateTime ANow, TDateTime AThen)
{
    if (InvalidDateTime(ANow) || InvalidDateTime(AThen))
        return 0;
    return WholeMinutes(ANow) - WholeMinutes(AThen);
}

TDateTime TDateUtils::GetNextHalfOrFullTime()
{
    return GetNextHalfOrFullTime(TDateTimeConv::Now());
}

TDateTime TDateUtils::GetNextHalfOrFullTime(TDateTime ANow)
{
    int hour, min, sec, msec;
    TDateTimeConv::DecodeTime(ANow, hour, min, sec, msec);
    const TDateTime today = TDateTimeConv::FromQDate(TDateTimeConv::ToQDate(ANow));
    // 14:29:59 gives 14:30, while 14:30:00 is no longer below 30 and gives 15:00.
    if (min < 30)
        return MergeDateTime(today, TDateTimeConv::EncodeTime(hour, 30, 0, 0));
    if (hour < 23)
        return MergeDateTime(today, TDateTimeConv::EncodeTime(hour + 1, 0, 0, 0));
    // From 23:30 on, the next day at 0:00 stands for the next full hour instead of an hour 24.
    return today + 1;
}

TDateTime TDateUtils::IncMinute(TDateTime ADateTime, qint64 AMinutes)
{
    constexpr double msecsPerDay = 24.0 * 60 * 60 * 1000;
    const double moved = ADateTime + static_cast<double>(AMinutes) / (24 * 60);
    // One minute is 1/1440 of a day, which a double holds only approximately, so the sum is
    // rounded to whole milliseconds.
    return std::round(moved * msecsPerDay) / msecsPerDay;
}

TDateTime TDateUtils::DateOf(TDateTime ADateTime)
{
    return std::trunc(ADateTime);
}

TDateTime TDateUtils::TimeOf(TDateTime ADateTime)
{
    // Days before 1899 count backwards but keep their time of day positive.
    return std::fabs(ADateTime - std::trunc(ADateTime));
}

TDateTime TDateUtils::MergeDateTime(TDateTime ADate, TDateTime ATime)
{
    const TDateTime date = DateOf(ADate);
    const TDateTime time = TimeOf(ATime);
    // Days before 1899 carry their time as a subtracted fraction: day -1 at 6:00 (0.25) becomes
    // -1.25, and DateOf and TimeOf give back -1 and 0.25.
    return date < 0 ? date - time : date + time;
}

void TDateUtils::DecodeDate(TDateTime ADateTime, int &AYear, int &AMonth, int &ADay)
{
    TDateTimeConv::DecodeDate(ADateTime, AYear, AMonth, ADay);
}

TDateTime TDateUtils::DayAfter(TDateTime ALastDay)
{
    // The min caps the result at LastStorableDateTime: 45000.75 gives 45001, while any moment on
    // the last storable day gives that day's last second.
    return std::min(DateOf(ALastDay) + 1.0, LastStorableDateTime);
}

TDateTime TDateUtils::FirstDayOfAMonth(int AYear, int AMonth)
{
    return TDateTimeConv::EncodeDate(AYear, AMonth, 1);
}

TDateTime TDateUtils::FirstDayOfAMonth(TDateTime ADayOfAMonth)
{
    int year, month, day;
    DecodeDate(ADayOfAMonth, year, month, day);
    return FirstDayOfAMonth(year, month);
}

TDateTime TDateUtils::LastDayOfAMonth(int AYear, int AMonth)
{
    const TDateTime first = FirstDayOfAMonth(AYear, AMonth);
    // daysInMonth accounts for leap years: February 2024 gives its first day + 29 - 1, which is 29
    // February.
    return first + TDateTimeConv::ToQDate(first).daysInMonth() - 1;
}

TDateTime TDateUtils::LastDayOfAMonth(TDateTime ADayOfAMonth)
{
    int year, month, day;
    DecodeDate(ADayOfAMonth, year, month, day);
    return LastDayOfAMonth(year, month);
}

QString TDateUtils::FormatShortTime(TDateTime ATime)
{
    return FormatDateTime(QStringLiteral("t"), ATime);
}

QString TDateUtils::FormatShortDateTime(TDateTime ADateTime)
{
    return FormatDateTime(QStringLiteral("ddddd t"), ADateTime);
}

QString TDateUtils::GetLongDateFormat(bool AIncludeDayName)
{
    QString format = TDateFormatSettings::System().LongDateFormat;
    // A plain substring test: any "dddd" in the format, quoted or not, prevents the append.
    if (AIncludeDayName && !format.contains(QStringLiteral("dddd")))
        format += QStringLiteral(" dddd");
    return format;
}

QString TDateUtils::GetLongDateIncludeDayNameFormat()
{
    return GetLongDateFormat(true);
}

QString TDateUtils::FormatLongDate(TDateTime ADateTime, bool AIncludeDayName)
{
    return FormatDateTime(GetLongDateFormat(AIncludeDayName), ADateTime);
}

QString TDateUtils::FormatLongDateIncludeDayName(TDateTime ADateTime)
{
    return FormatDateTime(GetLongDateIncludeDayNameFormat(), ADateTime);
}
