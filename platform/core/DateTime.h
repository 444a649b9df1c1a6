#pragma once

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QTime>

// Days since 30 December 1899, the time of day as the fraction: a wall-clock
// time without a zone, as the data file keeps it.
using TDateTime = double;

// The conversions every date helper builds on.
class TDateTimeConv
{
public:
    TDateTimeConv() = delete;

    static TDateTime EncodeDate(int AYear, int AMonth, int ADay);  // EConvertError when invalid
    static bool TryEncodeDate(int AYear, int AMonth, int ADay, TDateTime &AResult);
    static TDateTime EncodeTime(int AHour, int AMin, int ASec, int AMSec);  // EConvertError when invalid
    static bool TryEncodeTime(int AHour, int AMin, int ASec, int AMSec, TDateTime &AResult);
    static void DecodeDate(TDateTime AValue, int &AYear, int &AMonth, int &ADay);
    static void DecodeTime(TDateTime AValue, int &AHour, int &AMin, int &ASec, int &AMSec);

    static TDateTime FromQDate(const QDate &ADate);
    // The date and time of the value as they stand, whatever its time zone
    // (also of a local time that Qt holds invalid inside a daylight-saving
    // gap: its date and time are still the ones it was made from).
    static TDateTime FromQDateTime(const QDateTime &ADateTime);
    // The value carries a date and a time of day: it is valid, or a local
    // time that Qt holds invalid only because the zone skips it.
    static bool HasWallTime(const QDateTime &ADateTime);
    static QDate ToQDate(TDateTime AValue);
    // The wall-clock time as a QDateTime in UTC, a zone without gaps or
    // repeated hours: its date() and time() are the stored ones in every
    // zone. A local QDateTime would be invalid for 02:30 on the night the
    // clocks go forward, or for midnight where the change falls at midnight.
    // Compare such values with each other, never with a local QDateTime;
    // the current time comes from Now().
    static QDateTime ToQDateTime(TDateTime AValue);

    static TDateTime Now();   // the local wall-clock time
    // Today, midnight: the day of the today clock, the system's date while
    // none is set.
    static TDateTime Date();

    // The program's clock, whose day is "today" wherever the program shows
    // or takes today (date edits, typed dates without a year, the calendar
    // views); the program's day-change notifier installs its own. Time stamps
    // keep the wall-clock time of Now(). nullptr: the system's date.
    using TTodayClock = TDateTime (*)();
    static void SetTodayClock(TTodayClock AClock);
};
