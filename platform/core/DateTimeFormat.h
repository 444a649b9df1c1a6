#pragma once

#include "platform/core/DateTime.h"

#include <QtCore/QString>

#include <array>

class QLocale;

// The date and time conventions of a locale, with every format written in the
// program's format letters (see FormatDateTime).
struct TDateFormatSettings
{
    QString ShortDateFormat;
    QString LongDateFormat;
    QString ShortTimeFormat;
    QString LongTimeFormat;
    QString DateSeparator;  // what "/" writes
    QString TimeSeparator;  // what ":" writes
    QString TimeAMString;
    QString TimePMString;
    std::array<QString, 12> ShortMonthNames;  // [0] = January
    std::array<QString, 12> LongMonthNames;
    std::array<QString, 7> ShortDayNames;     // [0] = Monday ... [6] = Sunday
    std::array<QString, 7> LongDayNames;
    int FirstDayOfWeek = 7;    // weekday number, Monday = 1 ... Sunday = 7
    // The smallest number of days of the new year that week 1 holds: 1 (the
    // week of 1 January), 4 (the first week with four days) or 7 (the first
    // full week); 0 when the locale does not tell.
    int FirstWeekMinDays = 0;

    // Names of a month 1..12 or of a weekday 1 (Monday) .. 7 (Sunday); empty
    // text outside the range.
    QString ShortMonthName(int AMonth) const;
    QString LongMonthName(int AMonth) const;
    QString ShortDayName(int AWeekday) const;
    QString LongDayName(int AWeekday) const;

    // Fixed English settings: "m/d/yyyy", "dddd, mmmm d, yyyy", "h:nn AMPM",
    // "h:nn:ss AMPM", Sunday first, week 1 holds 1 January.
    static TDateFormatSettings Invariant();
    // The formats and names of a Qt locale (first day of the week from Qt;
    // FirstWeekMinDays 0: Qt does not know it).
    static TDateFormatSettings FromLocale(const QLocale &ALocale);
    // The user's settings: Qt's system locale, with the first day of the week
    // and the first-week rule from the C library's locale data. Read once;
    // SetSystemOverride replaces them (tests), ClearSystemOverride restores.
    static const TDateFormatSettings &System();
    static void SetSystemOverride(const TDateFormatSettings &ASettings);
    static void ClearSystemOverride();
    // Reads the first day of the week and the first-week rule of a C library
    // locale ("" = the one the environment names) into ASettings; false, and
    // ASettings unchanged, when that locale cannot be loaded.
    static bool ReadWeekRules(const QString &ALocaleName, TDateFormatSettings &ASettings);

    // A Qt date/time format ("dd/MM/yyyy", "h:mm AP") in the program's letters
    // ("dd/mm/yyyy", "h:nn AMPM"). Qt's time-zone letters are left out.
    // A character equal to ADateSeparator becomes "/", one equal to
    // ATimeSeparator ":" (an empty separator maps nothing); any other "/" or
    // ":" stays text.
    static QString FromQtFormat(const QString &AQtFormat, const QString &ADateSeparator = QStringLiteral("/"),
                                const QString &ATimeSeparator = QStringLiteral(":"));
};

// Formats a date-time with a pattern of these letters (any case unless noted):
//   c        short date, then a blank and the long time unless the time is 0:00:00
//   d dd     day of the month without / with a leading zero
//   ddd dddd short / long weekday name
//   ddddd    short date format     dddddd  long date format
//   m mm     month without / with a leading zero (minutes right after h or hh)
//   mmm mmmm short / long month name
//   yy yyyy  two-digit / four-digit year
//   h hh     hour (0-23, or 1-12 when the pattern has an am/pm specifier)
//   n nn     minute                s ss    second
//   z zzz    millisecond without / with leading zeros
//   t tt     short / long time format
//   am/pm a/p  "am"/"pm" or "a"/"p" in the letter case of the pattern
//   ampm     TimeAMString / TimePMString
//   /        DateSeparator        :        TimeSeparator
//   'x' "x"  literal text; any other character is copied.
// An empty pattern formats as "c". EConvertError for a value that is not a
// date-time (not finite, or more than 36,500,000 days from 1899).
QString FormatDateTime(const QString &APattern, TDateTime AValue, const TDateFormatSettings &ASettings);
QString FormatDateTime(const QString &APattern, TDateTime AValue);  // system settings

// The fixed form "yyyy-mm-dd hh:nn:ss" (also "yyyy-mm-dd", "yyyy-mm-dd hh:nn"
// and a fraction ".zzz" behind the seconds), independent of the locale.
bool TryStrToDateTimeFixed(const QString &AText, TDateTime &AValue);
TDateTime StrToDateTimeFixed(const QString &AText);  // EConvertError when not in that form
QString DateTimeToStrFixed(TDateTime AValue);       // "yyyy-mm-dd hh:nn:ss"
