#pragma once

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtGui/QValidator>

struct TDateFormatSettings;

// The text of the date edit: the format it shows and how it reads what the
// user types.
//
// The shown format is the locale's short date format with its own order and
// separator, its year always with four digits and its month as a number.
//
// A typed text is up to three numbers in the format's order, split by any
// run of separators (the locale's, "/", ".", "-", blanks, or the format's own
// text such as "年"): day, month and year. A number of three or four digits
// is the year as typed, whatever the locale: first, it is followed by month
// and day; last, it follows day and month in the format's order. A year of
// one or two digits lies within 80 years before and 19 years after the
// current year (TTwoDigitYear::FullYear). Two numbers are day and month of the current year.
class TcxDateText
{
public:
    TcxDateText() = delete;

    // The Qt display format ("M/d/yyyy", "dd.MM.yyyy", "yyyy/M/d").
    static QString DisplayFormat(const TDateFormatSettings &ASettings);
    // The order of day, month and year in a display format: "Mdy", "dMy",
    // "yMd"; "yMd" when the format lacks one of them.
    static QString FieldOrder(const QString &ADisplayFormat);

    // Acceptable with ADate set (the null date for an empty text) when the
    // text gives a date; Intermediate while it may still become one (also an
    // impossible date such as 30 February); Invalid for a text that no typing
    // can complete (letters, a fourth number, too many digits).
    static QValidator::State Parse(const QString &AText, const QString &ADisplayFormat, int AThisYear,
                                   QDate &ADate);
};
