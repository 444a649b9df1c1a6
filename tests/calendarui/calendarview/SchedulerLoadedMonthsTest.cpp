// The calendar storage's bookkeeping: month keys, the loaded months as
// ranges, what a request still has to load, and the partial reload lists.
#include "calendarui/calendarview/ReloadEventParas.h"
#include "calendarui/calendarview/SchedulerLoadedMonths.h"

#include "foundation/dates/DateUtils.h"
#include "platform/core/NullValues.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TDateTime LoadedMonthsDay(int AYear, int AMonth, int ADay)
{
    return TDateTimeConv::EncodeDate(AYear, AMonth, ADay);
}

// Builds a set by adding the given spans in the order listed.
TSchedulerLoadedMonths LoadedMonthsOf(std::initializer_list<TSchedulerMonthSpan> ASpans)
{
    TSchedulerLoadedMonths months;
    for (const TSchedulerMonthSpan &span : ASpans)
        months.AddSpan(span);
    return months;
}

// Writes each range as from..to in ISO dates, separated by spaces; an empty list gives an empty
// string.
QString RangesText(const QList<TSchedulerDateRange> &ARanges)
{
    QStringList parts;
    for (const TSchedulerDateRange &range : ARanges)
        parts << TDateTimeConv::ToQDate(range.FromDate).toString(Qt::ISODate) + QLatin1String("..")
                     + TDateTimeConv::ToQDate(range.ToDate).toString(Qt::ISODate);
    return parts.join(QLatin1Char(' '));
}

} // namespace

TEST(SchedulerLoadedMonthsTest, MonthKeysSortInTimeOrder)
{
    // Keys pad the year to four digits and the month to two, so year 5 gives 000503 and string
    // order matches time order.
    EXPECT_EQ(TSchedulerLoadedMonths::MonthKey(2024, 3), QStringLiteral("202403"));
    EXPECT_EQ(TSchedulerLoadedMonths::MonthKey(5, 3), QStringLiteral("000503"));
    EXPECT_EQ(TSchedulerLoadedMonths::MonthKey(9999, 12), QStringLiteral("999912"));
    // The time of day, 0.75, does not move 31 December into the next month.
    EXPECT_EQ(TSchedulerLoadedMonths::MonthKeyOf(LoadedMonthsDay(2023, 12, 31) + 0.75), QStringLiteral("202312"));

    const TSchedulerLoadedMonths months = LoadedMonthsOf({{998, 2, 998, 2}, {2024, 1, 2024, 1}, {5, 3, 5, 3}});
    // Keys come back sorted although the spans were added out of order: 000503, 099802, 202401.
    EXPECT_EQ(months.Keys(), (QStringList{"000503", "099802", "202401"}));
}

TEST(SchedulerLoadedMonthsTest, LoadedMonthsGroupIntoRangesOfConsecutiveMonths)
{
    struct TCase
    {
        const char *Name;
        std::vector<TSchedulerMonthSpan> Spans;
        const char *Ranges;
    };
    // Consecutive months join across a year end and through a gap filled later: adding February
    // after January and March makes a single range from January to March.
    const std::vector<TCase> cases = {
        {"nothing loaded", {}, ""},
        {"over the turn of the year", {{2023, 11, 2023, 12}, {2024, 1, 2024, 1}}, "2023-11-01..2024-01-31"},
        {"a gap makes two", {{2023, 6, 2023, 6}, {2024, 1, 2024, 1}}, "2023-06-01..2023-06-30 2024-01-01..2024-01-31"},
        {"February of a leap year", {{2024, 2, 2024, 2}}, "2024-02-01..2024-02-29"},
        {"filled gap joins", {{2024, 1, 2024, 1}, {2024, 3, 2024, 3}, {2024, 2, 2024, 2}}, "2024-01-01..2024-03-31"},
        {"years 9 and 10 in a row", {{9, 12, 10, 1}}, "0009-12-01..0010-01-31"},
    };
    for (const TCase &c : cases) {
        TSchedulerLoadedMonths months;
        for (const TSchedulerMonthSpan &span : c.Spans)
            months.AddSpan(span);
        // Each range runs from the first day of its first month to the last day of its last month,
        // so February 2024 ends on the 29th.
        EXPECT_EQ(RangesText(months.GetLoadedRanges()), QString::fromLatin1(c.Ranges)) << c.Name;
    }
}

TEST(SchedulerLoadedMonthsTest, ARequestLoadsFromItsFirstToItsLastMissingMonth)
{
    struct TCase
    {
        const char *Name;
        std::vector<TSchedulerMonthSpan> Loaded;
        TDateTime Date1;
        TDateTime Date2;
        std::optional<TSchedulerMonthSpan> Expected;
    };
    // Dates before year 1 are clamped to January of year 1 and dates after 9999 to its December,
    // so a request wholly past the end still gives December 9999.
    const std::vector<TCase> cases = {
        {"nothing loaded", {}, LoadedMonthsDay(2024, 1, 15), LoadedMonthsDay(2024, 3, 2), TSchedulerMonthSpan{2024, 1, 2024, 3}},
        {"dates in either order", {}, LoadedMonthsDay(2024, 3, 2) + 0.5, LoadedMonthsDay(2024, 1, 15),
         TSchedulerMonthSpan{2024, 1, 2024, 3}},
        {"all loaded: nothing", {{2024, 1, 2024, 3}}, LoadedMonthsDay(2024, 1, 1), LoadedMonthsDay(2024, 3, 31),
         std::nullopt},
        {"February to May after January to March: April and May", {{2024, 1, 2024, 3}}, LoadedMonthsDay(2024, 2, 1),
         LoadedMonthsDay(2024, 5, 31), TSchedulerMonthSpan{2024, 4, 2024, 5}},
        {"loaded months in between are asked again", {{2024, 3, 2024, 3}}, LoadedMonthsDay(2024, 2, 10),
         LoadedMonthsDay(2024, 4, 10), TSchedulerMonthSpan{2024, 2, 2024, 4}},
        {"over the turn of the year", {{2023, 12, 2023, 12}}, LoadedMonthsDay(2023, 11, 30),
         LoadedMonthsDay(2024, 1, 1), TSchedulerMonthSpan{2023, 11, 2024, 1}},
        {"before year 1: from January of year 1", {}, LoadedMonthsDay(1, 1, 1) - 400, LoadedMonthsDay(1, 2, 3),
         TSchedulerMonthSpan{1, 1, 1, 2}},
        {"after year 9999: to its December", {}, LoadedMonthsDay(9999, 11, 5), LoadedMonthsDay(9999, 12, 31) + 90,
         TSchedulerMonthSpan{9999, 11, 9999, 12}},
        {"wholly beyond year 9999: its December", {}, LoadedMonthsDay(9999, 12, 31) + 40,
         LoadedMonthsDay(9999, 12, 31) + 90, TSchedulerMonthSpan{9999, 12, 9999, 12}},
    };
    for (const TCase &c : cases) {
        TSchedulerLoadedMonths months;
        for (const TSchedulerMonthSpan &span : c.Loaded)
            months.AddSpan(span);
        // MonthsToLoad gives one span from the first to the last missing month: with January to
        // March loaded, February to May gives April to May; with only March loaded, February to
        // April gives all three months, March included.
        EXPECT_EQ(months.MonthsToLoad(c.Date1, c.Date2), c.Expected) << c.Name;
    }

    // The span's days: from the first day to the last day, at midnight.
    const TSchedulerMonthSpan span{2024, 4, 2024, 5};
    EXPECT_EQ(span.FromDate(), LoadedMonthsDay(2024, 4, 1));
    EXPECT_EQ(span.ToDate(), LoadedMonthsDay(2024, 5, 31));
}

TEST(SchedulerLoadedMonthsTest, AnyMonthAnOccurrenceCoversCounts)
{
    const TSchedulerLoadedMonths months = LoadedMonthsOf({{2024, 3, 2024, 3}});
    // A range counts as loaded when any one of its months is: 28 February to 2 April touches
    // March.
    EXPECT_TRUE(months.ContainsAnyMonthOf(LoadedMonthsDay(2024, 2, 28), LoadedMonthsDay(2024, 4, 2)));
    EXPECT_TRUE(months.ContainsAnyMonthOf(LoadedMonthsDay(2024, 3, 31), LoadedMonthsDay(2024, 4, 2)));
    EXPECT_FALSE(months.ContainsAnyMonthOf(LoadedMonthsDay(2024, 4, 1), LoadedMonthsDay(2024, 4, 30)));
    // A range ending on 29 February 2024 stops just before the loaded March, so nothing counts.
    EXPECT_FALSE(months.ContainsAnyMonthOf(LoadedMonthsDay(2023, 1, 1), LoadedMonthsDay(2024, 2, 29)));
}

// Each step acts on the lists as they stand after the steps before it.
TEST(ReloadEventParasTest, TheListsFollowEachStep)
{
    // 0.375 of a day is 09:00, so nine is 4 March 09:00 and tenth is 5 March 09:00.
    const TDateTime nine = LoadedMonthsDay(2024, 3, 4) + 0.375;
    const TDateTime tenth = LoadedMonthsDay(2024, 3, 5) + 0.375;

    TReloadEventParas paras;
    EXPECT_TRUE(paras.IsEmpty());
    paras.UnloadOneOccurrenceOfEvent(1, nine);
    paras.UnloadOneOccurrenceOfEvent(1, nine + 1e-9);  // the same occurrence
    paras.UnloadOneOccurrenceOfEvent(1, tenth);
    paras.UnloadOneOccurrenceOfEvent(2, NullDateTime);
    // Three entries are listed: event 1 at nine, event 1 at tenth, and event 2 with the null time.
    EXPECT_EQ(paras.GetRequireUnloadEventOccurrences().size(), 3);
    EXPECT_TRUE(paras.RequireUnload(1, nine));
    // Two days after nine matches neither listed occurrence of event 1.
    EXPECT_FALSE(paras.RequireUnload(1, nine + 2));
    EXPECT_TRUE(paras.RequireUnload(2, NullDateTime));
    EXPECT_FALSE(paras.RequireUnload(3, NullDateTime));

    // The whole event replaces its occurrences; listed once.
    paras.UnloadAllOccurrencesOfEvent(1);
    paras.UnloadAllOccurrencesOfEvent(1);
    EXPECT_EQ(paras.GetRequireUnloadEventIDs(), QList<int>{1});
    // Event 1's two occurrences are dropped, leaving only event 2's.
    EXPECT_EQ(paras.GetRequireUnloadEventOccurrences().size(), 1);
    // Once event 1 is listed whole, any time of it requires an unload.
    EXPECT_TRUE(paras.RequireUnload(1, nine + 7));
    // An occurrence of an event unloaded whole is not listed again.
    paras.UnloadOneOccurrenceOfEvent(1, nine);
    EXPECT_EQ(paras.GetRequireUnloadEventOccurrences().size(), 1);

    // A reload moves the event from the unload list, once.
    paras.UnloadOneOccurrenceOfEvent(4, nine);
    paras.ReloadAllOccurrencesOfEvent(4);
    paras.ReloadAllOccurrencesOfEvent(1);
    paras.ReloadAllOccurrencesOfEvent(4);
    // Reload IDs keep the order of first reload, 4 then 1, and ignore the repeat of 4; event 1
    // leaves the whole-event unload list and event 4's occurrence leaves the occurrence list.
    EXPECT_EQ(paras.GetRequireReloadEventIDs(), (QList<int>{4, 1}));
    EXPECT_TRUE(paras.GetRequireUnloadEventIDs().isEmpty());
    EXPECT_EQ(paras.GetRequireUnloadEventOccurrences().size(), 1);  // event 2's
    // A pending reload still makes RequireUnload true for any time of event 4.
    EXPECT_TRUE(paras.RequireUnload(4, tenth));

    // A pending reload wins over a later unload of the whole event.
    paras.UnloadAllOccurrencesOfEvent(4);
    EXPECT_TRUE(paras.GetRequireUnloadEventIDs().isEmpty());
    EXPECT_EQ(paras.GetRequireReloadEventIDs(), (QList<int>{4, 1}));
    paras.UnloadOneOccurrenceOfEvent(4, nine);
    // The new occurrence of event 4 is not listed either, so the count stays at event 2's single
    // entry.
    EXPECT_EQ(paras.GetRequireUnloadEventOccurrences().size(), 1);
}
