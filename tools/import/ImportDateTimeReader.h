#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/DateTimeFormat.h"
#include "platform/core/Variant.h"

#include <QtCore/QString>

// Reads the date-time values of import files. A text is read in the user's
// short date format (the order of day, month and year it gives, "/", "-",
// "." or the locale's separator between them; between three numbers also
// blanks, alone or after one of these, as "d. mmmm yyyy" gives them with
// numeric months: "17. 03 2010"), optionally followed by a
// time ("h:nn", "h:nn:ss", with AM/PM); a time alone gives a time of day
// without date. A first number of four digits is a year (year, month, day
// follow), and ISO texts ("2024-03-15", "2024-03-15T10:30:00", with a zone
// that is ignored) are always read. Two-digit years fall within the 80
// years before and the 19 years after the current year, as the date edit
// reads them (birthdays and anniversaries lie in the past); a date without
// year lies in the current year.
class TImportDateTimeReader
{
public:
    TImportDateTimeReader() = delete;

    // False (AValue untouched) when the text is no date or time, or names a
    // day or time that does not exist ("0/0/00", "2/30/2024", "25:00").
    static bool TryReadText(const QString &AText, const TDateFormatSettings &ASettings, TDateTime &AValue);
    static bool TryReadText(const QString &AText, TDateTime &AValue);   // system settings
    // A date, time or date-time variant as it is; a number as days since 30
    // December 1899; a text as TryReadText with the system settings;
    // anything else (null included) false.
    static bool TryReadValue(const Variant &AValue, TDateTime &AResult);
};
