/*
 * Turns the locale's short date settings into a Qt display format and reads typed text back into a
 * date. DisplayFormat walks the settings' format in runs of one letter, keeping day, month and
 * year as numeric fields and copying separators and quoted text as Qt literals. FieldOrder and
 * DateTextLiterals both read the resulting display format: one gives the order of day, month and
 * year, the other the literal characters that Parse accepts as separators. Parse splits the text
 * into digit runs, assigns each run a role from its length and position, and reports a QValidator
 * state.
 */
#include "platform/editors/CxDateText.h"

#include "platform/core/DateTimeFormat.h"
#include "platform/core/TwoDigitYear.h"

namespace {

// A literal of a Qt date format: quoted when it holds letters or quotes.
QString DateTextLiteral(const QString &AText)
{
    // The text passes unquoted only when no character is a letter or a quote, so "." stays "."
    // while "г." becomes "'г.'".
    bool plain = true;
    for (const QChar c : AText)
        plain = plain && !c.isLetter() && c != u'\'';
    if (plain)
        return AText;
    QString quoted = AText;
    // A quote inside a Qt literal is written twice.
    quoted.replace(QStringLiteral("'"), QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
}

// The characters of the literal text of a Qt date format.
QString DateTextLiterals(const QString &AFormat)
{
    QString literals;
    bool quoted = false;
    for (const QChar c : AFormat) {
        // Each quote toggles the quoted state and is not itself collected; everything inside
        // quotes, and any unquoted character other than d, M and y, counts as literal text.
        if (c == u'\'')
            quoted = !quoted;
        else if (quoted || (c != u'd' && c != u'M' && c != u'y'))
            literals.append(c);
    }
    return literals;
}

bool IsDateSeparator(QChar AChar, const QString &ALiterals)
{
    // The format's own literal characters count as separators even when they are letters, such as
    // "年".
    return AChar.isSpace() || AChar.isPunct() || AChar.isSymbol() || ALiterals.contains(AChar);
}

} // namespace

QString TcxDateText::DisplayFormat(const TDateFormatSettings &ASettings)
{
    const QString &format = ASettings.ShortDateFormat;
    QString result;
    bool day = false, month = false, year = false;
    const int n = static_cast<int>(format.size());
    int i = 0;
    while (i < n) {
        const QChar c = format.at(i);
        if (c == u'\'' || c == u'"') {
            // A quote with no closing partner makes the literal run to the end of the format; i
            // then skips past the closing quote.
            const int close = static_cast<int>(format.indexOf(c, i + 1));
            const int end = close < 0 ? n : close;
            result += DateTextLiteral(format.mid(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        int run = 1;
        // The run is counted case-insensitively, so "MMM" or "Yy" forms one field.
        while (i + run < n && format.at(i + run).toLower() == c.toLower())
            ++run;
        const QChar letter = c.toLower();
        if (letter == u'd' && run <= 2) {
            result += run == 1 ? QStringLiteral("d") : QStringLiteral("dd");
            day = true;
        } else if (letter == u'm') {
            // A month name is typed as its number.
            result += run == 1 ? QStringLiteral("M") : QStringLiteral("MM");
            month = true;
        } else if (letter == u'y') {
            result += QStringLiteral("yyyy");
            year = true;
        } else if (c == u'/') {
            for (int k = 0; k < run; ++k)
                result += DateTextLiteral(ASettings.DateSeparator);
        } else if (!c.isLetter()) {
            result += DateTextLiteral(format.mid(i, run));
        }
        // Any other letter (weekday names, eras) has no place in a typed date.
        i += run;
    }
    // A format that lacks day, month or year cannot be typed in full, so an ISO-ordered format is
    // used instead.
    if (!day || !month || !year)
        return QStringLiteral("yyyy-MM-dd");
    return result.trimmed();
}

QString TcxDateText::FieldOrder(const QString &ADisplayFormat)
{
    QString order;
    bool quoted = false;
    for (const QChar c : ADisplayFormat) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && (c == u'd' || c == u'M' || c == u'y') && !order.contains(c))
            order.append(c);
    }
    // Any format without all three fields falls back to year, month, day.
    return order.size() == 3 ? order : QStringLiteral("yMd");
}

QValidator::State TcxDateText::Parse(const QString &AText, const QString &ADisplayFormat, int AThisYear,
                                     QDate &ADate)
{
    const QString order = FieldOrder(ADisplayFormat);
    const QString literals = DateTextLiterals(ADisplayFormat);

    QStringList numbers;
    bool inNumber = false;
    for (const QChar c : AText) {
        if (c.isDigit()) {
            if (!inNumber)
                numbers.append(QString());
            // digitValue maps any Unicode decimal digit to its ASCII digit, so toInt can read the
            // run later.
            numbers.last().append(QChar(u'0' + c.digitValue()));
            inNumber = true;
        } else if (IsDateSeparator(c, literals)) {
            inNumber = false;
        } else {
            return QValidator::Invalid;
        }
    }
    // A fourth number can never fit the format.
    if (numbers.size() > 3)
        return QValidator::Invalid;
    // Text made only of separators may still grow into a date; empty or blank text is acceptable
    // and gives the null date.
    if (numbers.isEmpty()) {
        if (!AText.trimmed().isEmpty())
            return QValidator::Intermediate;
        ADate = QDate();
        return QValidator::Acceptable;
    }

    // A number of three or four digits is the year: first, it is followed
    // by month and day; last, it follows day and month in the format's order.
    int longNumber = -1;
    for (int k = 0; k < numbers.size(); ++k) {
        // Trace for "5/6/2024" with order "yMd": the long run is at index 2, so roles become "Mdy"
        // (May 6). A long run in the middle, or a second long run, is rejected.
        if (numbers.at(k).size() > 4 || (numbers.at(k).size() >= 3 && (longNumber >= 0 || k == 1)))
            return QValidator::Invalid;
        if (numbers.at(k).size() >= 3)
            longNumber = k;
    }
    QString dayMonth = order;
    dayMonth.remove(u'y');
    const QString roles = longNumber == 0 ? QStringLiteral("yMd") : longNumber == 2 ? dayMonth + u'y' : order;

    int day = 0, month = 0, year = AThisYear;
    if (numbers.size() == 3) {
        for (int k = 0; k < 3; ++k) {
            const int value = numbers.at(k).toInt();
            if (roles.at(k) == u'd')
                day = value;
            else if (roles.at(k) == u'M')
                month = value;
            else
                year = numbers.at(k).size() <= 2 ? TTwoDigitYear::FullYear(value, AThisYear) : value;
        }
    } else if (numbers.size() == 2 && longNumber < 0) {
        // Day and month of this year, in the format's order without the year.
        for (int k = 0; k < 2; ++k)
            (dayMonth.at(k) == u'd' ? day : month) = numbers.at(k).toInt();
    } else {
        // A single number, or two numbers where one is a long year such as "2024/5", is not yet a
        // whole date.
        return QValidator::Intermediate;
    }
    const QDate date(year, month, day);
    // QDate rejects month 0, day 0 or 30 February; ADate is left untouched for every result except
    // Acceptable.
    if (!date.isValid())
        return QValidator::Intermediate;
    ADate = date;
    return QValidator::Acceptable;
}
