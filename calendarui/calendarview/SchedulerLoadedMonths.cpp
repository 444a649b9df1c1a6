/*
 * Keeps the set of loaded months twice, as sortable keys and as month counts, and works out which
 * months of a request still need loading. MonthsToLoad clamps both dates to the supported years,
 * walks the month counts from the earlier month to the later, and returns the span from the first
 * unloaded month to the last. AddSpan then records every month of such a span in both sets.
 * GetLoadedRanges walks the keys in sorted order and merges consecutive month counts into date
 * ranges.
 */
#include "calendarui/calendarview/SchedulerLoadedMonths.h"

#include "foundation/dates/DateUtils.h"
#include "platform/core/Format.h"

#include <algorithm>

namespace {

// Months counted from January of year 0, so that a month and the next one
// differ by one.
int LoadedMonthIndex(int AYear, int AMonth)
{
    // March 2024 gives 2024*12+2 = 24290, January 2024 gives 24288 and December 2023 gives 24287,
    // so crossing a year boundary still steps by one.
    return AYear * 12 + (AMonth - 1);
}

// The first and last supported days, 1 January 1 and 31 December 9999.
TDateTime LoadedMonthsFirstDay()
{
    static const TDateTime first = TDateTimeConv::EncodeDate(TSchedulerLoadedMonths::SupportMinYear, 1, 1);
    return first;
}

TDateTime LoadedMonthsLastDay()
{
    static const TDateTime last = TDateTimeConv::EncodeDate(TSchedulerLoadedMonths::SupportMaxYear, 12, 31);
    return last;
}

// The date of the value within the supported days.
TDateTime ClampedDate(TDateTime AValue)
{
    return std::clamp(TDateUtils::DateOf(AValue), LoadedMonthsFirstDay(), LoadedMonthsLastDay());
}

void DecodeMonthIndex(int AIndex, int &AYear, int &AMonth)
{
    // This reverses LoadedMonthIndex for non-negative counts: 24290 gives year 24290/12 = 2024 and
    // month 24290%12+1 = 3.
    AYear = AIndex / 12;
    AMonth = AIndex % 12 + 1;
}

} // namespace

TDateTime TSchedulerMonthSpan::FromDate() const
{
    return TDateUtils::FirstDayOfAMonth(FirstYear, FirstMonth);
}

TDateTime TSchedulerMonthSpan::ToDate() const
{
    return TDateUtils::LastDayOfAMonth(LastYear, LastMonth);
}

QString TSchedulerLoadedMonths::MonthKey(int AYear, int AMonth)
{
    return Format(QStringLiteral("%4.4d%2.2d"), {AYear, AMonth});
}

QString TSchedulerLoadedMonths::MonthKeyOf(TDateTime ADate)
{
    int year = 0, month = 0, day = 0;
    // Because of the clamp, a date outside the supported years yields the key of January of year 1
    // or of December of year 9999.
    TDateTimeConv::DecodeDate(ClampedDate(ADate), year, month, day);
    return MonthKey(year, month);
}

bool TSchedulerLoadedMonths::ContainsAnyMonthOf(TDateTime AFrom, TDateTime ATo) const
{
    // AddSpan fills FKeys and FMonths together, so an empty FKeys also means no month count can
    // match.
    if (FKeys.isEmpty())
        return false;
    int y1 = 0, m1 = 0, y2 = 0, m2 = 0, day = 0;
    // The dates may come in either order. Each month count from the earlier month to the later is
    // tested against FMonths.
    TDateTimeConv::DecodeDate(ClampedDate(std::min(AFrom, ATo)), y1, m1, day);
    TDateTimeConv::DecodeDate(ClampedDate(std::max(AFrom, ATo)), y2, m2, day);
    for (int i = LoadedMonthIndex(y1, m1); i <= LoadedMonthIndex(y2, m2); ++i)
        if (FMonths.contains(i))
            return true;
    return false;
}

QStringList TSchedulerLoadedMonths::Keys() const
{
    // QSet keeps no order, so the keys are copied and sorted. The fixed width makes string order
    // the same as time order.
    QStringList keys(FKeys.cbegin(), FKeys.cend());
    keys.sort();
    return keys;
}

std::optional<TSchedulerMonthSpan> TSchedulerLoadedMonths::MonthsToLoad(TDateTime ADate1, TDateTime ADate2) const
{
    // Time of day is dropped before comparing, so two times on the same day name one month.
    const TDateTime first = ClampedDate(std::min(TDateUtils::DateOf(ADate1), TDateUtils::DateOf(ADate2)));
    const TDateTime last = ClampedDate(std::max(TDateUtils::DateOf(ADate1), TDateUtils::DateOf(ADate2)));
    int y1 = 0, m1 = 0, y2 = 0, m2 = 0, day = 0;
    TDateTimeConv::DecodeDate(first, y1, m1, day);
    TDateTimeConv::DecodeDate(last, y2, m2, day);
    // A value of -1 means no unloaded month has been found yet. Valid counts start at 12, January
    // of year 1.
    int firstMissing = -1;
    int lastMissing = -1;
    // Loaded months inside the request do not split the result. With January and March unloaded
    // and February loaded, the span still runs from January to March.
    for (int i = LoadedMonthIndex(y1, m1); i <= LoadedMonthIndex(y2, m2); ++i) {
        int year = 0, month = 0;
        DecodeMonthIndex(i, year, month);
        if (ContainsMonth(year, month))
            continue;
        if (firstMissing < 0)
            firstMissing = i;
        lastMissing = i;
    }
    if (firstMissing < 0)
        return std::nullopt;
    TSchedulerMonthSpan span;
    DecodeMonthIndex(firstMissing, span.FirstYear, span.FirstMonth);
    DecodeMonthIndex(lastMissing, span.LastYear, span.LastMonth);
    return span;
}

void TSchedulerLoadedMonths::AddSpan(const TSchedulerMonthSpan &ASpan)
{
    const int first = LoadedMonthIndex(ASpan.FirstYear, ASpan.FirstMonth);
    const int last = LoadedMonthIndex(ASpan.LastYear, ASpan.LastMonth);
    for (int i = first; i <= last; ++i) {
        int year = 0, month = 0;
        DecodeMonthIndex(i, year, month);
        // Months outside years 1 to 9999 are dropped, so both sets hold only supported months and
        // every key stays four digits wide.
        if (year >= SupportMinYear && year <= SupportMaxYear) {
            FKeys.insert(MonthKey(year, month));
            FMonths.insert(i);
        }
    }
}

QList<TSchedulerDateRange> TSchedulerLoadedMonths::GetLoadedRanges() const
{
    QList<TSchedulerDateRange> ranges;
    int runFirst = -1;
    int previous = -1;
    // Appends the run from runFirst to previous as one range, from the first day of its first
    // month to the last day of its last month. Before the first key it does nothing.
    const auto closeRun = [&] {
        if (runFirst < 0)
            return;
        int y1 = 0, m1 = 0, y2 = 0, m2 = 0;
        DecodeMonthIndex(runFirst, y1, m1);
        DecodeMonthIndex(previous, y2, m2);
        ranges.append({TDateUtils::FirstDayOfAMonth(y1, m1), TDateUtils::LastDayOfAMonth(y2, m2)});
    };
    for (const QString &key : Keys()) {
        // The key is parsed back into year and month: "202403" gives 2024 and 3.
        const int index = LoadedMonthIndex(key.left(4).toInt(), key.mid(4, 2).toInt());
        // A month directly after the previous one extends the run, and any gap closes it. Keys
        // 202401, 202402 and 202405 give 1 January to 29 February 2024 and 1 May to 31 May 2024.
        if (runFirst >= 0 && index == previous + 1) {
            previous = index;
            continue;
        }
        closeRun();
        runFirst = index;
        previous = index;
    }
    // Closes the last run. With no keys, runFirst stays -1 and the list is empty.
    closeRun();
    return ranges;
}
