/*
 * Formats date-time values with the program's pattern letters, translates Qt locale formats into
 * those letters, and reads and writes one fixed, locale-independent form. FormatDateTime checks
 * the value, then a TFormatter splits it into fields once and walks the pattern. Letters that name
 * other formats ("c", "ddddd", "t") make Append recurse, at most kMaxNesting levels deep.
 * FromLocale builds settings through FromQtFormat, which uses Literal to quote text and
 * DetectSeparator to find the separators. System() gives the cached settings of the user's locale,
 * corrected by the C library's week rules, unless an override is set.
 */
#include "platform/core/DateTimeFormat.h"

#include "platform/core/Exception.h"

#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>

#include <langinfo.h>
#include <locale.h>

#include <cmath>
#include <memory>

namespace {

// Beyond this many days from 1899 (about year 99999) a value is no date-time.
constexpr double kMaxDays = 36500000.0;
// Formats that name other formats ("c", "ddddd", "t") expand at most this deep.
constexpr int kMaxNesting = 2;

// Only ASCII letters are format letters; any other letter, such as an accented one, is copied as
// text.
bool IsAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The sign goes before the zeros, so Pad(-5, 4) gives "-0005" rather than "00-5".
QString Pad(int AValue, int ADigits)
{
    if (AValue < 0)
        return QLatin1Char('-') + QString::number(-AValue).rightJustified(ADigits, u'0');
    return QString::number(AValue).rightJustified(ADigits, u'0');
}

// The match ignores case, so "AM/PM" and "Am/Pm" count as the specifier too.
bool StartsWithAt(const QString &AText, int AIndex, QLatin1StringView AWord)
{
    return QStringView(AText).mid(AIndex).startsWith(AWord, Qt::CaseInsensitive);
}

// True when the pattern has an am/pm specifier outside its quoted text, so
// that its hours count 1 to 12.
bool HasAmPmSpecifier(const QString &APattern)
{
    // Holds the quote that opened the current literal; only the same character closes it, so a '
    // inside "..." stays text.
    QChar quote;
    for (int i = 0; i < APattern.size(); ++i) {
        const QChar c = APattern.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if ((c == u'a' || c == u'A')
                   && (StartsWithAt(APattern, i, QLatin1StringView("am/pm"))
                       || StartsWithAt(APattern, i, QLatin1StringView("a/p"))
                       || StartsWithAt(APattern, i, QLatin1StringView("ampm")))) {
            return true;
        }
    }
    return false;
}

class TFormatter
{
public:
    // The value is decoded once and every token reads these fields. A time that rounds up to
    // midnight moves the date to the next day, matching DecodeTime's 0:00. The weekday runs from 1
    // (Monday) to 7 (Sunday), the order of the day-name arrays.
    TFormatter(const TDateFormatSettings &ASettings, TDateTime AValue)
        : FSettings(ASettings)
    {
        TDateTimeConv::DecodeDate(AValue, FYear, FMonth, FDay);
        TDateTimeConv::DecodeTime(AValue, FHour, FMin, FSec, FMSec);
        FWeekday = TDateTimeConv::ToQDate(AValue).dayOfWeek();
    }

    void Append(const QString &APattern, int ALevel)
    {
        // Worked out for each pattern, so a nested format such as the long time decides its own
        // 12- or 24-hour clock.
        const bool twelveHours = HasAmPmSpecifier(APattern);
        const int n = APattern.size();
        int i = 0;
        // Only letters update it, so in "hh:mm" the ':' leaves H in place and "mm" becomes
        // minutes, while in "mm/dd" it stays the month.
        QChar lastToken = u' ';
        while (i < n) {
            const QChar starter = APattern.at(i++);
            // The length of the run of the same character that starts here.
            const auto count = [&] {
                int c = 1;
                while (i < n && APattern.at(i) == starter) {
                    ++i;
                    ++c;
                }
                return c;
            };
            QChar token = starter;
            if (IsAsciiLetter(starter)) {
                token = starter.toUpper();
                if (token == u'M' && lastToken == u'H')
                    token = u'N';
                lastToken = token;
            }
            switch (token.unicode()) {
            case u'Y':
                // "yyy" counts as four digits. The double modulo keeps negative years in 0..99, so
                // year -5 gives (-5 + 100) % 100 = 95.
                if (count() <= 2)
                    FResult += Pad(((FYear % 100) + 100) % 100, 2);
                else
                    FResult += Pad(FYear, 4);
                break;
            case u'M': {
                const int c = count();
                // Five or more m's give the long month name.
                if (c == 1)
                    FResult += QString::number(FMonth);
                else if (c == 2)
                    FResult += Pad(FMonth, 2);
                else if (c == 3)
                    FResult += FSettings.ShortMonthName(FMonth);
                else
                    FResult += FSettings.LongMonthName(FMonth);
                break;
            }
            case u'D': {
                // Five d's write the short date format and six or more the long one; at the
                // nesting limit they write nothing.
                const int c = count();
                if (c == 1)
                    FResult += QString::number(FDay);
                else if (c == 2)
                    FResult += Pad(FDay, 2);
                else if (c == 3)
                    FResult += FSettings.ShortDayName(FWeekday);
                else if (c == 4)
                    FResult += FSettings.LongDayName(FWeekday);
                else if (ALevel < kMaxNesting)
                    Append(c == 5 ? FSettings.ShortDateFormat : FSettings.LongDateFormat, ALevel + 1);
                break;
            }
            case u'H': {
                int hour = FHour;
                // Hour 0 becomes 12, 13 becomes 1 and 12 stays 12.
                if (twelveHours) {
                    hour %= 12;
                    if (hour == 0)
                        hour = 12;
                }
                FResult += count() == 1 ? QString::number(hour) : Pad(hour, 2);
                break;
            }
            case u'N':
                FResult += count() == 1 ? QString::number(FMin) : Pad(FMin, 2);
                break;
            case u'S':
                FResult += count() == 1 ? QString::number(FSec) : Pad(FSec, 2);
                break;
            case u'Z':
                // "z" and "zz" are unpadded; "zzz" or longer pads to three digits, so 7 ms is
                // "007".
                FResult += count() <= 2 ? QString::number(FMSec) : Pad(FMSec, 3);
                break;
            case u'T': {
                // "t" is the short time format; "tt" or a longer run is the long time format.
                const int c = count();
                if (ALevel < kMaxNesting)
                    Append(c == 1 ? FSettings.ShortTimeFormat : FSettings.LongTimeFormat, ALevel + 1);
                break;
            }
            case u'C':
                // Consumes "cc..." as a single token. The time is added only when hours, minutes
                // or seconds are nonzero, so 0:00:00.500 prints the date alone.
                count();
                if (ALevel < kMaxNesting) {
                    Append(FSettings.ShortDateFormat, ALevel + 1);
                    if (FHour != 0 || FMin != 0 || FSec != 0) {
                        FResult += u' ';
                        Append(FSettings.LongTimeFormat, ALevel + 1);
                    }
                }
                break;
            case u'A':
                // i is just behind the 'a', and AppendAmPm moves it past the whole specifier, so
                // the m, /, p of "am/pm" are never read as tokens.
                AppendAmPm(APattern, i);
                break;
            case u'/':
                FResult += FSettings.DateSeparator;
                break;
            case u':':
                FResult += FSettings.TimeSeparator;
                break;
            case u'\'':
            case u'"': {
                // The literal runs to the same quote character; when that quote is missing, it
                // runs to the end of the pattern.
                const int close = APattern.indexOf(starter, i);
                const int end = close < 0 ? n : close;
                FResult += APattern.mid(i, end - i);
                i = close < 0 ? n : close + 1;
                break;
            }
            default:
                FResult += starter;
                break;
            }
        }
    }

    const QString &Result() const { return FResult; }

private:
    // AIndex is just behind the "a"; it moves past the specifier.
    void AppendAmPm(const QString &APattern, int &AIndex)
    {
        // The 'a' itself, one before AIndex.
        const int start = AIndex - 1;
        const bool pm = FHour >= 12;
        if (StartsWithAt(APattern, start, QLatin1StringView("am/pm"))) {
            // Copies the pattern's own letters, so the case of each half is kept: "AM/pm" writes
            // "AM" before noon and "pm" after.
            FResult += APattern.mid(pm ? start + 3 : start, 2);
            AIndex = start + 5;
        } else if (StartsWithAt(APattern, start, QLatin1StringView("a/p"))) {
            // Picks the character at the 'a' or at the 'p' two places later.
            FResult += APattern.at(pm ? start + 2 : start);
            AIndex = start + 3;
        } else if (StartsWithAt(APattern, start, QLatin1StringView("ampm"))) {
            FResult += pm ? FSettings.TimePMString : FSettings.TimeAMString;
            AIndex = start + 4;
        } else {
            // A lone 'a' without a specifier behind it is copied as text.
            FResult += APattern.at(start);
        }
    }

    // A reference: a TFormatter must not outlive the settings it was given, which FormatDateTime
    // keeps within one call.
    const TDateFormatSettings &FSettings;
    QString FResult;
    int FYear = 0, FMonth = 0, FDay = 0, FWeekday = 0;
    int FHour = 0, FMin = 0, FSec = 0, FMSec = 0;
};

// --- Qt formats -----------------------------------------------------------------

// A text written so that the formatter copies it unchanged.
QString Literal(const QString &AText)
{
    bool plain = true;
    for (const QChar c : AText)
        if (IsAsciiLetter(c) || c == u'/' || c == u':' || c == u'\'' || c == u'"')
            plain = false;
    if (plain)
        return AText;
    QString result;
    QString group;
    const auto flush = [&] {
        if (!group.isEmpty())
            result += u'"' + group + u'"';
        group.clear();
    };
    for (const QChar c : AText) {
        if (c == u'"') {
            flush();
            result += QStringLiteral("'\"'");
        } else {
            group += c;
        }
    }
    flush();
    return result;
}

// The first character of a Qt format, outside its quoted text, that is
// neither a letter nor white space; ADefault when there is none.
QString DetectSeparator(const QString &AQtFormat, const QString &ADefault)
{
    // Toggles on each single quote, the way Qt quotes text. Digits and format characters such as
    // direction marks are passed over, so "dd.MM.yyyy" gives ".".
    bool quoted = false;
    for (const QChar c : AQtFormat) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && !c.isLetter() && !c.isSpace() && !c.isDigit() && c.category() != QChar::Other_Format)
            return QString(c);
    }
    return ADefault;
}

} // namespace

bool TDateFormatSettings::ReadWeekRules(const QString &ALocaleName, TDateFormatSettings &ASettings)
{
    // Only the time category is loaded. An empty name passes "", which makes the C library take
    // the locale the environment names.
    locale_t loc = newlocale(LC_TIME_MASK, ALocaleName.toLocal8Bit().constData(), static_cast<locale_t>(nullptr));
    if (!loc)
        return false;
    // The origin date is a number (yyyymmdd) that comes back in place of a
    // pointer; the other two are the first byte of a text.
    union
    {
        unsigned int Word;
        const char *Text;
    } origin{};
    origin.Text = nl_langinfo_l(_NL_TIME_WEEK_1STDAY, loc);
    const char *firstWeekday = nl_langinfo_l(_NL_TIME_FIRST_WEEKDAY, loc);
    const char *firstWeek = nl_langinfo_l(_NL_TIME_WEEK_1STWEEK, loc);
    const unsigned int ymd = origin.Word;
    // The number splits into its parts: 19971130 gives 1997, 11, 30.
    const QDate originDate(static_cast<int>(ymd / 10000), static_cast<int>(ymd / 100 % 100),
                           static_cast<int>(ymd % 100));
    if (originDate.isValid() && firstWeekday && firstWeekday[0] >= 1 && firstWeekday[0] <= 7)
        ASettings.FirstDayOfWeek = (originDate.dayOfWeek() - 1 + firstWeekday[0] - 1) % 7 + 1;
    if (firstWeek && firstWeek[0] >= 1 && firstWeek[0] <= 7)
        ASettings.FirstWeekMinDays = firstWeek[0];
    // When the origin or a value is out of range, that setting is left as it was and true is still
    // returned.
    freelocale(loc);
    return true;
}

namespace {

// A local static, so it exists before its first use; null means no override is set.
std::unique_ptr<TDateFormatSettings> &Override()
{
    static std::unique_ptr<TDateFormatSettings> value;
    return value;
}

QString NameAt(const std::array<QString, 12> &ANames, int AIndex)
{
    // Out of range gives an empty text, for example weekday 0, which QDate::dayOfWeek() returns
    // for an invalid date.
    return AIndex >= 1 && AIndex <= 12 ? ANames[AIndex - 1] : QString();
}

QString NameAt(const std::array<QString, 7> &ANames, int AIndex)
{
    return AIndex >= 1 && AIndex <= 7 ? ANames[AIndex - 1] : QString();
}

} // namespace

QString TDateFormatSettings::ShortMonthName(int AMonth) const
{
    return NameAt(ShortMonthNames, AMonth);
}

QString TDateFormatSettings::LongMonthName(int AMonth) const
{
    return NameAt(LongMonthNames, AMonth);
}

QString TDateFormatSettings::ShortDayName(int AWeekday) const
{
    return NameAt(ShortDayNames, AWeekday);
}

QString TDateFormatSettings::LongDayName(int AWeekday) const
{
    return NameAt(LongDayNames, AWeekday);
}

QString TDateFormatSettings::FromQtFormat(const QString &AQtFormat, const QString &ADateSeparator,
                                          const QString &ATimeSeparator)
{
    QString result;
    const int n = AQtFormat.size();
    int i = 0;
    while (i < n) {
        const QChar c = AQtFormat.at(i);
        if (c == u'\'') {
            // Quoted text; '' stands for one quote, inside quotes or out.
            QString text;
            ++i;
            // Two quotes at the start of a quote give one literal quote: Qt's '' outside quoted
            // text.
            if (i < n && AQtFormat.at(i) == u'\'') {
                text = QStringLiteral("'");
                ++i;
            } else {
                while (i < n) {
                    if (AQtFormat.at(i) == u'\'') {
                        // Inside quoted text, '' is one quote, so 'it''s' gives it's.
                        if (i + 1 < n && AQtFormat.at(i + 1) == u'\'') {
                            text += u'\'';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    text += AQtFormat.at(i++);
                }
            }
            // Quoted so that letters of the text are not read as format letters.
            result += Literal(text);
            continue;
        }
        int run = 1;
        while (i + run < n && AQtFormat.at(i + run) == c)
            ++run;
        switch (c.unicode()) {
        case u'd':
            // Capped at four, because five or six d's would name whole date formats here.
            result += QString(qMin(run, 4), u'd');
            break;
        case u'M':
            result += QString(qMin(run, 4), u'm');
            break;
        case u'y':
            // Only "yy" is two-digit; "y", "yyy" and "yyyy" all become four-digit.
            result += run == 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
            break;
        case u'h':
        case u'H':
            // Both map to h; the formatter uses 1-12 only when the result holds an am/pm
            // specifier.
            result += run == 1 ? QStringLiteral("h") : QStringLiteral("hh");
            break;
        case u'm':
            // Qt's minute letter becomes n, because m here is the month unless it follows an hour.
            result += run == 1 ? QStringLiteral("n") : QStringLiteral("nn");
            break;
        case u's':
            result += run == 1 ? QStringLiteral("s") : QStringLiteral("ss");
            break;
        case u'z':
            // "zz" also becomes "zzz", padded.
            result += run == 1 ? QStringLiteral("z") : QStringLiteral("zzz");
            break;
        case u'A':
        case u'a': {
            // "AP", "ap", "A" and "a" (and the mixed cases) are the am/pm text.
            run = 1;
            if (i + 1 < n && (AQtFormat.at(i + 1) == u'P' || AQtFormat.at(i + 1) == u'p'))
                run = 2;
            result += c == u'A' ? QStringLiteral("AMPM") : QStringLiteral("ampm");
            break;
        }
        case u't':
            // The time zone has no letter here: drop it with the brackets
            // around it and the blanks that separate it from the rest.
            if (!result.isEmpty() && (result.back() == u'(' || result.back() == u'[')
                && i + run < n && (AQtFormat.at(i + run) == u')' || AQtFormat.at(i + run) == u']')) {
                result.chop(1);
                ++run;
            }
            if (!result.isEmpty() && result.back().isSpace()) {
                while (!result.isEmpty() && result.back().isSpace())
                    result.chop(1);
            } else {
                while (i + run < n && AQtFormat.at(i + run).isSpace())
                    ++run;
            }
            break;
        default:
            for (int k = 0; k < run; ++k) {
                // Each character of the run is handled alone and compared with the whole
                // separator, so a separator longer than one character never matches and stays
                // text.
                if (!ADateSeparator.isEmpty() && QString(c) == ADateSeparator)
                    result += u'/';
                else if (!ATimeSeparator.isEmpty() && QString(c) == ATimeSeparator)
                    result += u':';
                else
                    result += Literal(QString(c));
            }
            break;
        }
        i += run;
    }
    return result;
}

TDateFormatSettings TDateFormatSettings::Invariant()
{
    // The C locale gives the English month and day names.
    const QLocale c = QLocale::c();
    TDateFormatSettings s;
    s.ShortDateFormat = QStringLiteral("m/d/yyyy");
    s.LongDateFormat = QStringLiteral("dddd, mmmm d, yyyy");
    s.ShortTimeFormat = QStringLiteral("h:nn AMPM");
    s.LongTimeFormat = QStringLiteral("h:nn:ss AMPM");
    s.DateSeparator = QStringLiteral("/");
    s.TimeSeparator = QStringLiteral(":");
    s.TimeAMString = QStringLiteral("AM");
    s.TimePMString = QStringLiteral("PM");
    for (int m = 1; m <= 12; ++m) {
        s.ShortMonthNames[m - 1] = c.monthName(m, QLocale::ShortFormat);
        s.LongMonthNames[m - 1] = c.monthName(m, QLocale::LongFormat);
    }
    for (int d = 1; d <= 7; ++d) {
        s.ShortDayNames[d - 1] = c.dayName(d, QLocale::ShortFormat);
        s.LongDayNames[d - 1] = c.dayName(d, QLocale::LongFormat);
    }
    s.FirstDayOfWeek = 7;
    s.FirstWeekMinDays = 1;
    return s;
}

TDateFormatSettings TDateFormatSettings::FromLocale(const QLocale &ALocale)
{
    TDateFormatSettings s;
    const QString qtShortDate = ALocale.dateFormat(QLocale::ShortFormat);
    const QString qtLongTime = ALocale.timeFormat(QLocale::LongFormat);
    // The date separator comes from the short date and the time separator from the long time; for
    // all other formats a missing separator falls back to "/" or ":".
    s.DateSeparator = DetectSeparator(qtShortDate, QStringLiteral("/"));
    s.TimeSeparator = DetectSeparator(qtLongTime, QStringLiteral(":"));
    // Separators become "/" and ":" in the short date and in the times; the
    // long date keeps its punctuation as text.
    s.ShortDateFormat = FromQtFormat(qtShortDate, s.DateSeparator, QString());
    // No mapping, so the "." in a format such as "d. MMMM yyyy" stays literal text.
    s.LongDateFormat = FromQtFormat(ALocale.dateFormat(QLocale::LongFormat), QString(), QString());
    s.ShortTimeFormat = FromQtFormat(ALocale.timeFormat(QLocale::ShortFormat), QString(), s.TimeSeparator);
    s.LongTimeFormat = FromQtFormat(qtLongTime, QString(), s.TimeSeparator);
    s.TimeAMString = ALocale.amText();
    s.TimePMString = ALocale.pmText();
    for (int m = 1; m <= 12; ++m) {
        s.ShortMonthNames[m - 1] = ALocale.monthName(m, QLocale::ShortFormat);
        s.LongMonthNames[m - 1] = ALocale.monthName(m, QLocale::LongFormat);
    }
    for (int d = 1; d <= 7; ++d) {
        s.ShortDayNames[d - 1] = ALocale.dayName(d, QLocale::ShortFormat);
        s.LongDayNames[d - 1] = ALocale.dayName(d, QLocale::LongFormat);
    }
    // Qt numbers the weekdays from 1 (Monday) to 7 (Sunday), the same scheme as FirstDayOfWeek.
    s.FirstDayOfWeek = static_cast<int>(ALocale.firstDayOfWeek());
    s.FirstWeekMinDays = 0;
    return s;
}

const TDateFormatSettings &TDateFormatSettings::System()
{
    // The override is looked at on every call, before the cached value, so SetSystemOverride and
    // ClearSystemOverride take effect at once. A reference to an override is good only until the
    // next Set or Clear replaces or frees it.
    if (const auto &o = Override())
        return *o;
    // Built on the first call only; a local static is initialized once even with several threads.
    static const TDateFormatSettings system = [] {
        TDateFormatSettings s = FromLocale(QLocale::system());
        // When the environment's locale cannot be loaded, Qt's first day of the week and
        // FirstWeekMinDays 0 remain.
        ReadWeekRules(QString(), s);
        return s;
    }();
    return system;
}

void TDateFormatSettings::SetSystemOverride(const TDateFormatSettings &ASettings)
{
    // Frees any previous override together with the settings that earlier System() references to
    // it pointed at.
    Override() = std::make_unique<TDateFormatSettings>(ASettings);
}

void TDateFormatSettings::ClearSystemOverride()
{
    Override().reset();
}

QString FormatDateTime(const QString &APattern, TDateTime AValue, const TDateFormatSettings &ASettings)
{
    // kMaxDays keeps the value within what the date decoding can turn into a year, month and day.
    if (!std::isfinite(AValue) || std::fabs(AValue) > kMaxDays)
        throw EConvertError(QStringLiteral("Invalid date-time value: %1").arg(AValue));
    TFormatter formatter(ASettings, AValue);
    // Level 0 lets nested formats expand up to kMaxNesting levels deep.
    formatter.Append(APattern.isEmpty() ? QStringLiteral("c") : APattern, 0);
    return formatter.Result();
}

QString FormatDateTime(const QString &APattern, TDateTime AValue)
{
    return FormatDateTime(APattern, AValue, TDateFormatSettings::System());
}

bool TryStrToDateTimeFixed(const QString &AText, TDateTime &AValue)
{
    // The date is required. Minutes come only with hours, seconds only with minutes, and one to
    // three fraction digits only after seconds.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})(?: (\d{2}):(\d{2})(?::(\d{2})(?:\.(\d{1,3}))?)?)?$)"));
    const QRegularExpressionMatch match = pattern.match(AText.trimmed());
    if (!match.hasMatch())
        return false;
    // A group that did not match captures empty text, and toInt of that is 0, so a bare date gives
    // midnight.
    const auto part = [&](int AGroup) { return match.captured(AGroup).toInt(); };
    TDateTime date = 0;
    TDateTime time = 0;
    QString msec = match.captured(7);
    // The fraction is padded on the right, so ".5" is 500 ms and ".05" is 50 ms.
    while (msec.size() < 3 && !msec.isEmpty())
        msec += u'0';
    // The encoders reject out-of-range parts that the pattern accepts, such as month 13 or hour
    // 24.
    if (!TDateTimeConv::TryEncodeDate(part(1), part(2), part(3), date)
        || !TDateTimeConv::TryEncodeTime(part(4), part(5), part(6), msec.toInt(), time))
        return false;
    // Before 1899 the fraction is subtracted: day -2 at 6:00 is -2.25, as FromQDateTime writes it.
    AValue = date >= 0 ? date + time : date - time;
    return true;
}

TDateTime StrToDateTimeFixed(const QString &AText)
{
    TDateTime result = 0;
    if (!TryStrToDateTimeFixed(AText, result))
        throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(AText));
    return result;
}

QString DateTimeToStrFixed(TDateTime AValue)
{
    // The invariant settings keep "-" and ":" fixed. Milliseconds are not written, so parsing this
    // text back loses them.
    return FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), AValue, TDateFormatSettings::Invariant());
}
