#pragma once

#include "platform/core/DateTime.h"

#include <QtCore/QString>

// The date-time conventions of the program: the null (invalid) value, the
// comparisons that treat two nulls as equal, date and time parts, month
// bounds, the minute distance of reminders, the default start time of a new
// item and the short and long texts of the user's locale
// (TDateFormatSettings::System()).
class TDateUtils
{
public:
    TDateUtils() = delete;

    // True for the null value (TDBUtils::IsNullDate).
    static bool InvalidDate(TDateTime ADate);
    static bool InvalidTime(TDateTime ATime);
    static bool InvalidDateTime(TDateTime ADateTime);

    // Two nulls are equal, a null and a real value differ; otherwise the same
    // calendar day / less than a millisecond apart / times of day less than a
    // millisecond apart.
    static bool SameDate(TDateTime ADate1, TDateTime ADate2);
    static bool SameDateTime(TDateTime ADateTime1, TDateTime ADateTime2);
    static bool SameTime(TDateTime ATime1, TDateTime ATime2);

    // Whole minutes from AThen to ANow once both have lost their seconds and
    // milliseconds; negative when ANow is before AThen, 0 when either is null.
    static qint64 MinutesBetween(TDateTime ANow, TDateTime AThen);

    // From now (or from ANow): today at hh:30 when the minute is below 30,
    // else the next full hour, or tomorrow 0:00 after 23:30.
    static TDateTime GetNextHalfOrFullTime();
    static TDateTime GetNextHalfOrFullTime(TDateTime ANow);

    // ADateTime moved by AMinutes (negative: back), to the millisecond.
    static TDateTime IncMinute(TDateTime ADateTime, qint64 AMinutes);

    // The integral part (truncated toward zero) and the time of day.
    static TDateTime DateOf(TDateTime ADateTime);
    static TDateTime TimeOf(TDateTime ADateTime);
    // The day of ADate at the time of day of ATime.
    static TDateTime MergeDateTime(TDateTime ADate, TDateTime ATime);
    static void DecodeDate(TDateTime ADateTime, int &AYear, int &AMonth, int &ADay);

    // The first and the last day of a month, at 0:00. EConvertError for a
    // month outside 1 to 12 or a year outside 1 to 9999.
    static TDateTime FirstDayOfAMonth(int AYear, int AMonth);
    static TDateTime FirstDayOfAMonth(TDateTime ADayOfAMonth);
    static TDateTime LastDayOfAMonth(int AYear, int AMonth);
    static TDateTime LastDayOfAMonth(TDateTime ADayOfAMonth);

    // The last moment a data file holds: 31 December 9999, 23:59:59.
    static constexpr TDateTime LastStorableDateTime = 2958465.0 + 86399.0 / 86400.0;
    // The end of a range of whole days that runs up to, not including, the
    // midnight after ALastDay. The last day of year 9999 has no midnight
    // after it that a file or a filter can hold: its range ends at the last
    // storable moment instead.
    static TDateTime DayAfter(TDateTime ALastDay);

    // Texts in the locale's formats.
    static QString FormatShortTime(TDateTime ATime);
    // Short date, a blank, short time.
    static QString FormatShortDateTime(TDateTime ADateTime);
    // The long date format; with AIncludeDayName and no "dddd" in it, " dddd"
    // is appended.
    static QString GetLongDateFormat(bool AIncludeDayName);
    static QString GetLongDateIncludeDayNameFormat();
    static QString FormatLongDate(TDateTime ADateTime, bool AIncludeDayName);
    static QString FormatLongDateIncludeDayName(TDateTime ADateTime);
};
