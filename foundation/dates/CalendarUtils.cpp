/*
 * Works out weekdays, weekday sets, week and day numbers, and the locale's date order for
 * TDateTime values. Weekday, month and day of year come from a QDate made by TDateTimeConv.
 * Stepping by days is plain addition to the TDateTime, which keeps its time of day. Sets are
 * TDaysOfWeek masks, so numbers outside 1 to 7 test false, and any first weekday a caller gives
 * passes through NormalizeWeekday. Names, the first-week rule and the short date format come from
 * TDateFormatSettings::System().
 */
#include "foundation/dates/CalendarUtils.h"

#include "foundation/dates/DateUtils.h"
#include "foundation/text/StringsUtils.h"
#include "platform/core/DateTimeFormat.h"
#include "platform/core/NullValues.h"
#include "platform/core/StringList.h"

#include <QtCore/QStringList>

namespace {

// 1..7 for any integer: 0 is Sunday, 8 Monday.
int NormalizeWeekday(int ADayOfWeek)
{
    // C++ % keeps the sign of the dividend, so 7 is added before the second %: 0 gives -1 % 7 =
    // -1, then 6, then 7 (Sunday); -8 gives -2, then 5, then 6 (Saturday).
    return ((ADayOfWeek - 1) % 7 + 7) % 7 + 1;
}

bool IsWeekday(int ADayOfWeek)
{
    return ADayOfWeek >= 1 && ADayOfWeek <= 7;
}

int MonthOf(TDateTime ADate)
{
    return TDateTimeConv::ToQDate(ADate).month();
}

// The first day (weekday AFirstDayOfWeek) of the week that holds ADate.
TDateTime StartOfWeek(TDateTime ADate, int AFirstDayOfWeek)
{
    // The days back to the last first weekday; the +7 keeps this non-negative for numbers 1 to 7.
    // For example, Tuesday (2) with a Saturday (6) start goes back (2 - 6 + 7) % 7 = 3 days.
    const int back = (TCalendarUtils::GetDayOfWeek(ADate) - AFirstDayOfWeek + 7) % 7;
    return TDateUtils::DateOf(ADate) - back;
}

template <typename TNameOf>
QString JoinNames(TDaysOfWeek ADaysOfWeek, int AFirstDayOfWeek, TNameOf ANameOf)
{
    QStringList names;
    // Seven successor steps from the normalized start visit each weekday once, in display order;
    // an empty set joins to an empty text.
    int day = NormalizeWeekday(AFirstDayOfWeek);
    for (int i = 0; i < 7; ++i) {
        if (ADaysOfWeek.Contains(day))
            names << ANameOf(day);
        day = TCalendarUtils::GetSuccDayOfWeek(day);
    }
    return names.join(QStringLiteral(", "));
}

} // namespace

int TCalendarUtils::GetDayOfWeek(TDateTime ADate)
{
    return TDateTimeConv::ToQDate(ADate).dayOfWeek();
}

int TCalendarUtils::GetSuccDayOfWeek(int ADayOfWeek)
{
    return NormalizeWeekday(ADayOfWeek + 1);
}

bool TCalendarUtils::DayOfWeekIs(TDateTime ADate, TDaysOfWeek ADaysOfWeek)
{
    return ADaysOfWeek.Contains(GetDayOfWeek(ADate));
}

bool TCalendarUtils::IsWorkday(TDateTime ADate, TDaysOfWeek AWorkdays)
{
    return DayOfWeekIs(ADate, AWorkdays);
}

bool TCalendarUtils::IsWorkend(TDateTime ADate, TDaysOfWeek AWorkends)
{
    return DayOfWeekIs(ADate, AWorkends);
}

TDateTime TCalendarUtils::GetNextDayOfWeek(TDateTime AFromDate, TDaysOfWeek ADaysOfWeek)
{
    if (ADaysOfWeek.IsEmpty())
        return NullDateTime;
    const TDateTime from = TDateUtils::DateOf(AFromDate);
    // Steps 1 to 7 meet every weekday once, so a non-empty set always matches. A set holding only
    // the weekday of AFromDate gives the date a week later.
    for (int i = 1; i <= 7; ++i)
        if (DayOfWeekIs(from + i, ADaysOfWeek))
            return from + i;
    return NullDateTime;  // not reached: a non-empty set holds a weekday
}

TDateTime TCalendarUtils::GetPrevDayOfWeek(TDateTime AFromDate, TDaysOfWeek ADaysOfWeek)
{
    if (ADaysOfWeek.IsEmpty())
        return NullDateTime;
    const TDateTime from = TDateUtils::DateOf(AFromDate);
    for (int i = 1; i <= 7; ++i)
        if (DayOfWeekIs(from - i, ADaysOfWeek))
            return from - i;
    return NullDateTime;
}

TDateTime TCalendarUtils::GetNextWorkday(TDateTime AFromDate, TDaysOfWeek AWorkdays)
{
    return GetNextDayOfWeek(AFromDate, AWorkdays);
}

TDateTime TCalendarUtils::GetNextWorkend(TDateTime AFromDate, TDaysOfWeek AWorkends)
{
    return GetNextDayOfWeek(AFromDate, AWorkends);
}

int TCalendarUtils::GetNumberOfDaysOfWeek(TDaysOfWeek ADaysOfWeek)
{
    return GetNumberOfDaysOfWeek(ADaysOfWeek, 1, 7);
}

int TCalendarUtils::GetNumberOfDaysOfWeek(TDaysOfWeek ADaysOfWeek, int AFirst, int ALast)
{
    int count = 0;
    for (int day = qMax(AFirst, 1); day <= qMin(ALast, 7); ++day)
        if (ADaysOfWeek.Contains(day))
            ++count;
    return count;
}

TDaysOfWeek TCalendarUtils::GetOtherDaysOfWeek(TDaysOfWeek ADaysOfWeek)
{
    // The ~ works on the promoted int, and FromByte then masks with 0xFE: Monday to Friday (62)
    // gives 192, which is Saturday and Sunday.
    return TDaysOfWeek::FromByte(~ADaysOfWeek.ToByte());
}

TDateTime TCalendarUtils::GetSpecialDayOfWeek(int ATarget, int ABarrier, TDateTime ADate)
{
    if (!IsWeekday(ATarget))
        return NullDateTime;
    if (GetDayOfWeek(ADate) == ATarget)
        return ADate;
    // Going back, ATarget comes within six days unless ABarrier comes first.
    for (int back = 0; back < 7; ++back) {
        const int day = GetDayOfWeek(ADate - back);
        if (day == ATarget)
            return ADate - back;
        if (day == ABarrier)
            break;
    }
    for (int forward = 1; forward <= 7; ++forward)
        if (GetDayOfWeek(ADate + forward) == ATarget)
            return ADate + forward;
    return NullDateTime;  // not reached
}

QString TCalendarUtils::GetWeekdayLongName(int ADayOfWeek)
{
    return TDateFormatSettings::System().LongDayName(ADayOfWeek);
}

QString TCalendarUtils::GetWeekdayShortName(int ADayOfWeek)
{
    return TDateFormatSettings::System().ShortDayName(ADayOfWeek);
}

QString TCalendarUtils::GetWeekdayLongName(TDaysOfWeek ADaysOfWeek, int AFirstDayOfWeek)
{
    return JoinNames(ADaysOfWeek, AFirstDayOfWeek, [](int ADay) { return GetWeekdayLongName(ADay); });
}

QString TCalendarUtils::GetWeekdayShortName(TDaysOfWeek ADaysOfWeek, int AFirstDayOfWeek)
{
    return JoinNames(ADaysOfWeek, AFirstDayOfWeek, [](int ADay) { return GetWeekdayShortName(ADay); });
}

void TCalendarUtils::FillWeekdayList(TStringList &AStrings, int AFirstDayOfWeek)
{
    AStrings.BeginUpdate();
    try {
        AStrings.Clear();
        int day = NormalizeWeekday(AFirstDayOfWeek);
        for (int i = 0; i < 7; ++i) {
            TStringsUtils::AddObject(AStrings, GetWeekdayLongName(day), day);
            day = GetSuccDayOfWeek(day);
        }
    } catch (...) {
        AStrings.EndUpdate();
        throw;
    }
    AStrings.EndUpdate();
}

int TCalendarUtils::GetWeekNumber(TDateTime ADate, int AFirstDayOfWeek, TFirstWeekOfYear AFirstWeekOfYear)
{
    const int firstDay = NormalizeWeekday(AFirstDayOfWeek);
    TFirstWeekOfYear rule = AFirstWeekOfYear;
    if (rule == TFirstWeekOfYear::fwoySystem)
        rule = GetSystemFirstWeekOfYear();

    const QDate date = TDateTimeConv::ToQDate(ADate);
    const TDateTime jan1 = TDateTimeConv::FromQDate(QDate(date.year(), 1, 1));
    TDateTime start = StartOfWeek(jan1, firstDay);
    // With 1 January on a Friday and a Monday start, start is 28 December. Both the full-week rule
    // and the four-day rule (the fourth day, 31 December, is still before 1 January) move week 1
    // to 4 January.
    if ((rule == TFirstWeekOfYear::fwoyFirstFullWeek && start < jan1)
        || (rule == TFirstWeekOfYear::fwoyFirstFourDays && start + 3 < jan1))
        start += 7;

    // Under the 1 January rule, a December week whose last day is in January counts as next year's
    // week 1; under the four-day rule, its fourth day decides. For example, a Monday 30 December
    // with a Monday start counts as week 1 under the four-day rule. The full-week rule keeps every
    // December day in its own year.
    if (date.month() == 12) {
        const TDateTime ownWeek = StartOfWeek(ADate, firstDay);
        if ((rule == TFirstWeekOfYear::fwoyJan1 && MonthOf(ownWeek + 6) == 1)
            || (rule == TFirstWeekOfYear::fwoyFirstFourDays && MonthOf(ownWeek + 3) == 1))
            return 1;
    }
    // January days before week 1 give at most -6 days. The cast and the division both truncate
    // toward zero, so such days come out as week 1: 1 January against a 4 January start gives -3 /
    // 7 + 1 = 1.
    const qint64 days = static_cast<qint64>(ADate - start);  // truncated toward zero
    return static_cast<int>(days / 7 + 1);
}

int TCalendarUtils::GetDayNumber(TDateTime ADate)
{
    return TDateTimeConv::ToQDate(ADate).dayOfYear();
}

TFirstWeekOfYear TCalendarUtils::GetSystemFirstWeekOfYear()
{
    switch (TDateFormatSettings::System().FirstWeekMinDays) {
    case 7:
        return TFirstWeekOfYear::fwoyFirstFullWeek;
    case 4:
        return TFirstWeekOfYear::fwoyFirstFourDays;
    default:
        return TFirstWeekOfYear::fwoyJan1;
    }
}

TCalendarYMDOrderKind TCalendarUtils::GetSystemYMDOrderKind()
{
    return GetYMDOrderKind(TDateFormatSettings::System().ShortDateFormat);
}

TCalendarYMDOrderKind TCalendarUtils::GetYMDOrderKind(const QString &AShortDateFormat)
{
    QString order;
    QChar quote;
    // An open quote skips characters until the same quote closes it, or to the end when it never
    // closes. Only the first appearance of each letter counts, in either case: "dd.MM.yyyy" gives
    // "dmy", and "yyyy-MM-dd" gives "ymd".
    for (const QChar c : AShortDateFormat) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            continue;
        }
        const QChar letter = c.toLower();
        if ((letter == u'y' || letter == u'm' || letter == u'd') && !order.contains(letter))
            order += letter;
    }
    if (order == u"ymd")
        return TCalendarYMDOrderKind::cokYMD;
    if (order == u"ydm")
        return TCalendarYMDOrderKind::cokYDM;
    if (order == u"myd")
        return TCalendarYMDOrderKind::cokMYD;
    if (order == u"dym")
        return TCalendarYMDOrderKind::cokDYM;
    if (order == u"dmy")
        return TCalendarYMDOrderKind::cokDMY;
    return TCalendarYMDOrderKind::cokMDY;
}
