/*
 * Turns import cell values into TDateTime. TryReadValue dispatches on the variant's type and sends
 * text to TryReadText. TryReadText tries an ISO date-time first, then a time alone, then a date
 * with an optional time. The date part goes to ReadImportDatePart, which orders the numbers by the
 * locale's short date format through ImportDateOrderOf and widens short years through
 * ImportFullYear; each time part goes to ReadImportTimePart. Parts are joined with
 * TDateUtils::MergeDateTime, and any part that fails makes TryReadText return false before AValue
 * is assigned.
 */
#include "tools/import/ImportDateTimeReader.h"

#include "foundation/dates/DateUtils.h"
#include "platform/core/DateTime.h"
#include "platform/core/TwoDigitYear.h"

#include <QtCore/QDate>
#include <QtCore/QRegularExpression>

namespace {

// The order in which a short date format names day, month and year: a
// text of the three letters 'd', 'm' and 'y'.
QString ImportDateOrderOf(const QString &AShortDateFormat)
{
    // "dd.MM.yyyy" gives "dmy" and "M/d/yy" gives "mdy"; a repeated letter counts once. A format
    // lacking any of the three letters falls back to "mdy".
    QString order;
    for (const QChar c : AShortDateFormat) {
        const QChar letter = c.toLower();
        if ((letter == QLatin1Char('d') || letter == QLatin1Char('m') || letter == QLatin1Char('y'))
            && !order.contains(letter))
            order.append(letter);
    }
    return order.size() == 3 ? order : QStringLiteral("mdy");
}

// A year of one or two digits as the date edit reads it; longer ones as
// they stand.
int ImportFullYear(int AYear, int ADigits)
{
    // Three or four digits already form the year, so "0024" is year 24; only one or two digits are
    // widened against the current year.
    if (ADigits > 2)
        return AYear;
    return TTwoDigitYear::FullYear(AYear, TDateTimeConv::ToQDate(TDateTimeConv::Date()).year());
}

bool ReadImportTimePart(const QString &AText, const TDateFormatSettings &ASettings, TDateTime &ATime)
{
    // Accepts "h:m", "h:m:s" and "h:m:s.f" with one to three fraction digits, then an optional
    // marker after optional blanks; the static pattern is compiled once.
    static const QRegularExpression timeForm(
        QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2})(?:[.,](\\d{1,3}))?)?\\s*(\\S*)$"));
    const QRegularExpressionMatch m = timeForm.match(AText);
    if (!m.hasMatch())
        return false;
    int hour = m.captured(1).toInt();
    const int minute = m.captured(2).toInt();
    const int second = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    // The fraction is padded on the right to milliseconds, so ".5" gives 500 and ".05" gives 50.
    const int msec = m.captured(4).isEmpty() ? 0 : m.captured(4).leftJustified(3, QLatin1Char('0')).toInt();
    const QString marker = m.captured(5);
    // A marker must name AM or PM, either in English letters or as the locale's strings, and it
    // needs an hour from 1 to 12; "13:00 PM" and "9:00 xyz" both fail.
    if (!marker.isEmpty()) {
        const bool am = marker.compare(QLatin1String("AM"), Qt::CaseInsensitive) == 0
                        || marker.compare(QLatin1String("A"), Qt::CaseInsensitive) == 0
                        || (!ASettings.TimeAMString.isEmpty()
                            && marker.compare(ASettings.TimeAMString, Qt::CaseInsensitive) == 0);
        const bool pm = marker.compare(QLatin1String("PM"), Qt::CaseInsensitive) == 0
                        || marker.compare(QLatin1String("P"), Qt::CaseInsensitive) == 0
                        || (!ASettings.TimePMString.isEmpty()
                            && marker.compare(ASettings.TimePMString, Qt::CaseInsensitive) == 0);
        if ((!am && !pm) || hour < 1 || hour > 12)
            return false;
        // 12 AM becomes hour 0, 12 PM stays 12, and 3 PM becomes 15.
        if (am && hour == 12)
            hour = 0;
        else if (pm && hour != 12)
            hour += 12;
    }
    // Without a marker the hour is taken as written. Checking the ranges of hour, minute and
    // second is left to TryEncodeTime.
    return TDateTimeConv::TryEncodeTime(hour, minute, second, msec, ATime);
}

bool ReadImportDatePart(const QString &AText, const TDateFormatSettings &ASettings, TDateTime &ADate)
{
    // Slash, backslash, hyphen and dot are always separators. The locale's separator is added,
    // escaped for the character class, only when it differs from those.
    QString separators = QStringLiteral("/\\-.");
    if (!ASettings.DateSeparator.isEmpty() && !QStringLiteral("/-.").contains(ASettings.DateSeparator))
        separators += QRegularExpression::escape(ASettings.DateSeparator);
    // This pattern is built on every call, not held as a static, because its separator set depends
    // on ASettings.
    const QRegularExpression dateForm(
        QStringLiteral("^(\\d{1,4})[%1](\\d{1,4})(?:[%1](\\d{1,4}))?[%1]?$").arg(separators));
    const QRegularExpressionMatch m = dateForm.match(AText);
    if (!m.hasMatch())
        return false;
    QStringList numbers{m.captured(1), m.captured(2)};
    if (!m.captured(3).isEmpty())
        numbers.append(m.captured(3));
    int year = 0;
    int month = 0;
    int day = 0;
    // With a leading year, a text such as "2010/03/17" gives year 2010, month 3 and day 17
    // whatever the format says.
    if (numbers.size() == 3 && numbers[0].size() > 2) {
        // A leading year: year, month, day whatever the locale says.
        year = numbers[0].toInt();
        month = numbers[1].toInt();
        day = numbers[2].toInt();
    } else if (numbers.size() == 3) {
        // With the order "dmy", "17.03.10" gives day 17, month 3, and the year from
        // ImportFullYear(10, 2).
        const QString order = ImportDateOrderOf(ASettings.ShortDateFormat);
        for (int i = 0; i < 3; ++i) {
            const int value = numbers[i].toInt();
            if (order[i] == QLatin1Char('d'))
                day = value;
            else if (order[i] == QLatin1Char('m'))
                month = value;
            else
                year = ImportFullYear(value, numbers[i].size());
        }
    } else {
        // Without a year only the locale's own separator makes a date, so
        // that a number such as "1.5" is not taken for one.
        if (numbers[0].size() > 2 || numbers[1].size() > 2 || ASettings.DateSeparator.isEmpty()
            || !AText.contains(ASettings.DateSeparator))
            return false;
        // Removing 'y' leaves "dm" or "md" (or "dd"/"mm"-free orders as built). With "dm", "17.3"
        // is day 17 and month 3; with "md" the two swap.
        const QString order = ImportDateOrderOf(ASettings.ShortDateFormat).remove(QLatin1Char('y'));
        const int first = numbers[0].toInt();
        const int second = numbers[1].toInt();
        day = order.startsWith(QLatin1Char('d')) ? first : second;
        month = order.startsWith(QLatin1Char('d')) ? second : first;
        year = TDateTimeConv::ToQDate(TDateTimeConv::Date()).year();
    }
    // Impossible days, such as month 0 or day 30 of month 2, fail in TryEncodeDate.
    return TDateTimeConv::TryEncodeDate(year, month, day, ADate);
}

} // namespace

bool TImportDateTimeReader::TryReadText(const QString &AText, const TDateFormatSettings &ASettings,
                                        TDateTime &AValue)
{
    // Outer blanks are ignored, and text that is empty after trimming is never a date.
    const QString text = AText.trimmed();
    if (text.isEmpty())
        return false;

    // ISO: a date, then "T" or a blank and a time, and maybe a zone.
    static const QRegularExpression isoForm(QStringLiteral(
        "^(\\d{4})-(\\d{2})-(\\d{2})(?:[T ](\\d{2}:\\d{2}(?::\\d{2}(?:[.,]\\d{1,9})?)?)(?:Z|[+-]\\d{2}:?\\d{2})?)?$"));
    // A zone suffix is matched but not captured, so the date and time are kept as written, with no
    // conversion.
    const QRegularExpressionMatch iso = isoForm.match(text);
    if (iso.hasMatch()) {
        TDateTime date = 0;
        if (!TDateTimeConv::TryEncodeDate(iso.captured(1).toInt(), iso.captured(2).toInt(), iso.captured(3).toInt(),
                                          date))
            return false;
        TDateTime time = 0;
        QString timeText = iso.captured(4);
        // A fraction longer than three digits is cut to three, so "10:30:00.123456" becomes
        // "10:30:00.123", which ReadImportTimePart can accept.
        const int fraction = timeText.indexOf(QRegularExpression(QStringLiteral("[.,]\\d{4,}$")));
        if (fraction >= 0)
            timeText = timeText.left(fraction + 4);  // milliseconds at most
        // An ISO date without a time keeps time 0.
        if (!timeText.isEmpty() && !ReadImportTimePart(timeText, ASettings, time))
            return false;
        AValue = TDateUtils::MergeDateTime(date, time);
        return true;
    }

    // A date, a time, or a date and a time after the first blank.
    TDateTime time = 0;
    // A text that is only a time gives a TDateTime with no date part.
    if (ReadImportTimePart(text, ASettings, time)) {
        AValue = time;
        return true;
    }
    // Three numbers set apart by blanks, alone or after a separator ("17 03
    // 2010", "17. 03 2010", "2010. 03. 17."): a short date format that spells
    // the month out ("d mmm yy", "d. mmmm yyyy") writes these with numeric
    // months. A time may follow.
    static const QRegularExpression spacedDateForm(QStringLiteral(
        "^(\\d{1,4})[/\\\\.-]?\\s+(\\d{1,4})[/\\\\.-]?\\s+(\\d{1,4})[/\\\\.-]?(?:\\s+(\\S.*))?$"));
    const QRegularExpressionMatch spaced = spacedDateForm.match(text);
    const int blank = text.indexOf(QRegularExpression(QStringLiteral("\\s")));
    // A spaced date such as "17. 03 2010" is rebuilt as "17/03/2010" so that ReadImportDatePart
    // sees "/" separators. Otherwise the text before the first blank is the date and the rest is
    // the time: "3/17/2010 9:05 PM" splits into "3/17/2010" and "9:05 PM".
    const QString datePart = spaced.hasMatch() ? QStringList{spaced.captured(1), spaced.captured(2),
                                                             spaced.captured(3)}.join(QLatin1Char('/'))
                             : blank < 0       ? text
                                               : text.left(blank);
    const QString timePart = spaced.hasMatch() ? spaced.captured(4)
                             : blank < 0       ? QString()
                                               : text.mid(blank).trimmed();
    TDateTime date = 0;
    if (!ReadImportDatePart(datePart, ASettings, date))
        return false;
    // When there is no time part, time stays 0 and the result is midnight of the date.
    if (!timePart.isEmpty() && !ReadImportTimePart(timePart, ASettings, time))
        return false;
    AValue = TDateUtils::MergeDateTime(date, time);
    return true;
}

bool TImportDateTimeReader::TryReadText(const QString &AText, TDateTime &AValue)
{
    // Reads with TDateFormatSettings::System(), the user's system settings.
    return TryReadText(AText, TDateFormatSettings::System(), AValue);
}

bool TImportDateTimeReader::TryReadValue(const Variant &AValue, TDateTime &AResult)
{
    // Null or invalid variants give false without writing AResult.
    if (AValue.isNull() || !AValue.isValid())
        return false;
    switch (AValue.typeId()) {
    case QMetaType::QDate:
        AResult = TDateTimeConv::FromQDate(AValue.toDate());
        return true;
    case QMetaType::QDateTime:
        AResult = TDateTimeConv::FromQDateTime(AValue.toDateTime());
        return true;
    case QMetaType::QTime: {
        const QTime t = AValue.toTime();
        // A QTime is encoded through TryEncodeTime, giving a time of day with no date.
        return TDateTimeConv::TryEncodeTime(t.hour(), t.minute(), t.second(), t.msec(), AResult);
    }
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
        // A number is taken as a TDateTime value as it stands, with no range check.
        AResult = AValue.toDouble();
        return true;
    case QMetaType::QString:
        return TryReadText(AValue.toString(), AResult);
    default:
        // Any other type, a bool for example, is rejected.
        return false;
    }
}
