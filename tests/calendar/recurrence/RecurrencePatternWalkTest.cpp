// Generated rules of every kind, in both calendars, with intervals 1 to 3:
// what the engines answer by jumping whole intervals must equal a plain walk
// that steps every occurrence with the calendar arithmetic and lists the days
// of each month.

#include "calendar/CalendarArithmetic.h"
#include "calendar/DateHelper.h"
#include "calendar/recurrence/RecurrenceInfo.h"
#include "calendar/recurrence/RecurrencePatternBase.h"
#include "calendar/recurrence/RecurrencePatternFactory.h"
#include "foundation/dates/CalendarUtils.h"
#include "foundation/dates/DateUtils.h"
#include "platform/core/NullValues.h"
#include "tests/calendar/recurrence/RecurrenceInfoFixture.h"

#include <QtCore/QList>

#include <algorithm>
#include <random>

namespace walk_reference {

// Cross-checks the recurrence engines against a slow reference computed here, over a span of
// CSpanDays from each rule's first occurrence. Draw fills a TRecurrenceInfo at random. Check then
// asks the factory's engine for its adjusted start, its listing, its n-th occurrences, its counts
// and its searches, and compares each with Walk. Walk steps through every occurrence in turn: day
// by day for daily and weekly rules, by IncMonth or IncYear from the start with Place choosing the
// day for monthly and annual ones, and by festival years for regular ones. HasShape and
// FirstWithShape find the first day a rule can fall on, which both sides must agree is the real
// start.
constexpr int CSpanDays = 731;  // two years

int Weekday(TDateTime ADate)
{
    return TCalendarUtils::GetDayOfWeek(ADate);
}

QString Text(TDateTime ADate)
{
    // NullDateTime and anything later print as '-', so a missing answer compares equal to a
    // missing expectation.
    if (ADate >= NullDateTime)
        return QStringLiteral("-");
    return TDateTimeConv::ToQDate(ADate).toString(Qt::ISODate);
}

// The days of the calendar month of ADate.
QList<TDateTime> DaysOfMonth(const TCalendarArithmetic *ACalendar, TDateTime ADate)
{
    // The month is taken as GetDaysOfMonth consecutive days from GetDayOfMonthByIndex(1), in the
    // calendar the rule uses.
    const TDateHelper helper(ACalendar, ADate);
    QList<TDateTime> days;
    const TDateTime first = helper.GetDayOfMonthByIndex(1);
    for (int i = 0; i < helper.GetDaysOfMonth(); ++i)
        days.append(first + i);
    return days;
}

// The day of the month of AMonthDay placed as AStart is in its own month.
TDateTime Place(const TCalendarArithmetic *ACalendar, int ASubPattern, TDaysOfWeek AWorkdays, TDateTime AMonthDay,
                TDateTime AStart)
{
    const QList<TDateTime> days = DaysOfMonth(ACalendar, AMonthDay);
    const QList<TDateTime> startDays = DaysOfMonth(ACalendar, AStart);
    if (days.isEmpty() || startDays.isEmpty())
        return NullDateTime;
    // index is AStart's zero-based position in its month, so AStart must be a whole day for
    // indexOf to find it.
    const int index = int(startDays.indexOf(AStart));
    const auto pick = [](const QList<TDateTime> &APool, int AOrdinal) {
        // pick returns the AOrdinal-th entry counted from 1, clamped to the last entry when the
        // pool is shorter; an empty pool gives NullDateTime.
        return APool.isEmpty() ? NullDateTime : APool[std::min<qsizetype>(AOrdinal, APool.size()) - 1];
    };
    const auto inSet = [](const QList<TDateTime> &AFrom, TDaysOfWeek ASet) {
        QList<TDateTime> pool;
        for (TDateTime day : AFrom)
            if (ASet.Contains(Weekday(day)))
                pool.append(day);
        return pool;
    };
    // Sub-patterns 2 and 3 count work days, and 4 and 5 count the remaining days of the week.
    const TDaysOfWeek set = ASubPattern <= 3 ? AWorkdays : TCalendarUtils::GetOtherDaysOfWeek(AWorkdays);
    switch (ASubPattern) {
    case 0:
        // Keeps the same day number, clamped to the month's length: a start on the 31st (index 30)
        // lands on the 30th of a 30-day month.
        return days[std::min<qsizetype>(index + 1, days.size()) - 1];
    case 1: {
        // Keeps the same distance from the month's end. reverse is 1 for the last day, so a start
        // on day 30 of 31 (reverse 2) lands on the second-to-last day of any month, clamped to day
        // 1.
        const int reverse = int(startDays.size()) - index;
        return days[std::max<qsizetype>(days.size() - reverse + 1, 1) - 1];
    }
    case 2:
    case 4:
        // Takes the n-th set day of the month, where n counts set days from the start of AStart's
        // month through AStart. Because AStart has the rule's shape, n is at least 1, and a month
        // with fewer set days gives its last one.
        return pick(inSet(days, set), int(inSet(startDays.mid(0, index + 1), set).size()));
    case 3:
    case 5: {
        QList<TDateTime> pool = inSet(days, set);
        std::reverse(pool.begin(), pool.end());
        // Counts backwards instead: n counts set days from AStart to its month's end, and the pool
        // is reversed so that pick counts from the month's last set day.
        return pick(pool, int(inSet(startDays.mid(index), set).size()));
    }
    case 6:
        // Takes the n-th day on AStart's weekday, with n = index / 7 + 1. A start on the 15th
        // (index 14) gives the third such day, and a month with fewer gives its last.
        return pick(inSet(days, TDaysOfWeek{Weekday(AStart)}), index / 7 + 1);
    case 7:
        return inSet(days, TDaysOfWeek{Weekday(AStart)}).last();
    }
    return NullDateTime;
}

// Whether ADay has the shape of the rule's due dates, interval ignored.
bool HasShape(const IRecurrenceInfo &ARule, TDateTime ADay)
{
    const TDaysOfWeek work = ARule.GetWorkdays();
    const TDaysOfWeek weekend = TCalendarUtils::GetOtherDaysOfWeek(work);
    const int weekday = Weekday(ADay);
    switch (ARule.GetRecurrencePattern()) {
    case rpDaily:
        // Only the every-day daily pattern accepts any day; the other daily patterns keep to the
        // work days or to the rest of the week.
        return ARule.GetDailyPattern() == rdpEveryDay || (ARule.GetDailyPattern() == rdpEveryWorkday ? work : weekend).Contains(weekday);
    case rpWeekly:
        return ARule.GetWeeklyPattern().Contains(weekday);
    case rpMonthly:
    case rpAnnually: {
        const int sub = ARule.GetRecurrencePattern() == rpMonthly ? int(ARule.GetMonthlyPattern())
                                                                  : int(ARule.GetAnnuallyPattern());
        if (sub == 2 || sub == 3)
            return work.Contains(weekday);
        if (sub == 4 || sub == 5)
            return weekend.Contains(weekday);
        // Sub-pattern 7 needs the rule start's weekday on a day among the month's last seven.
        // Sub-patterns 0, 1 and 6 accept every day, so for them the rule's start date is its first
        // occurrence.
        if (sub == 7) {
            const QList<TDateTime> days = DaysOfMonth(ARule.GetCalendarArithmetic(), ADay);
            return weekday == Weekday(ARule.GetRecurrenceStartDate()) && days.last() - ADay < 7;
        }
        return true;
    }
    default:
        // Any other kind, regular included, accepts every day.
        return true;
    }
}

TDateTime FirstWithShape(const IRecurrenceInfo &ARule, TDateTime ADay)
{
    // Searches forward from ADay without a bound, so the rule must have at least one day of its
    // shape. Drawn rules satisfy this: they keep at least one non-work day and never use an empty
    // weekly set.
    for (TDateTime day = ADay;; day += 1)
        if (HasShape(ARule, day))
            return day;
}

// Every occurrence from AStart (which has the rule's shape) to ALast, by
// walking: day by day for the daily and weekly kinds, month or year steps of
// the arithmetic from the start for the others.
QList<TDateTime> Walk(const IRecurrenceInfo &ARule, TDateTime AStart, TDateTime ALast)
{
    const TCalendarArithmetic *calendar = ARule.GetCalendarArithmetic();
    const int f = ARule.GetRecurrenceFrequency();
    QList<TDateTime> result;
    switch (ARule.GetRecurrencePattern()) {
    case rpDaily:
        // For daily rules the interval applies only to the every-day pattern, as every f-th day
        // counted from AStart; the work-day and weekend patterns take every matching day.
        for (TDateTime day = AStart; day <= ALast; day += 1)
            if (HasShape(ARule, day)
                && (ARule.GetDailyPattern() != rdpEveryDay || qint64(day - AStart) % f == 0))
                result.append(day);
        break;
    case rpWeekly: {
        const int w = ARule.GetFirstDayOfWeek();
        // weekStart goes back to the latest day that begins a week under w: with w = 1 and a
        // weekday of 3, it goes back 2 days. Weeks are counted between those starts, and every
        // f-th week from AStart's week is kept.
        const auto weekStart = [w](TDateTime ADay) { return ADay - (Weekday(ADay) - w + 7) % 7; };
        for (TDateTime day = AStart; day <= ALast; day += 1)
            if (HasShape(ARule, day) && qint64(weekStart(day) - weekStart(AStart)) / 7 % f == 0)
                result.append(day);
        break;
    }
    case rpMonthly:
    case rpAnnually: {
        const bool monthly = ARule.GetRecurrencePattern() == rpMonthly;
        const int sub = monthly ? int(ARule.GetMonthlyPattern()) : int(ARule.GetAnnuallyPattern());
        // Each period lies k months or years after AStart rather than after the previous
        // occurrence, and Place always measures from AStart, so clamping in a short month never
        // carries over into later months.
        for (int k = 0;; k += f) {
            const TDateTime period = monthly ? calendar->IncMonth(k, AStart) : calendar->IncYear(k, AStart);
            // The arithmetic gives NullDateTime when it can go no further, which ends the walk
            // just as passing ALast does.
            if (period >= NullDateTime)
                break;
            const TDateTime day = Place(calendar, sub, ARule.GetWorkdays(), period, AStart);
            if (day > ALast)
                break;
            result.append(day);
        }
        break;
    }
    case rpRegular: {
        // Both built-in calendars give their festivals as Gregorian days.
        const int festival = ARule.GetFestivalIdentifier();
        const QDate start = TDateTimeConv::ToQDate(ARule.GetRecurrenceStartDate());
        const TDateTime startFestival = calendar->FestivalDayOfYear(start.year(), festival);
        // The rule start's distance in days from its own year's festival is applied again in every
        // later year.
        const qint64 offset = qint64(TDateUtils::DateOf(ARule.GetRecurrenceStartDate()) - startFestival);
        // Years here are Gregorian, read through QDate, and are stepped by the interval.
        for (int year = TDateTimeConv::ToQDate(AStart).year();; year += f) {
            const TDateTime day = calendar->FestivalDayOfYear(year, festival);
            if (day >= NullDateTime)
                break;
            TDateTime placed = day + offset;
            // A placed day that leaves its year is held at that year's edge: an offset of +3 from
            // a festival on 30 December would give 2 January, so 31 December is used instead.
            if (TDateTimeConv::ToQDate(placed).year() != year)
                placed = TDateTimeConv::FromQDate(offset > 0 ? QDate(year, 12, 31) : QDate(year, 1, 1));
            if (placed > ALast)
                break;
            result.append(placed);
        }
        break;
    }
    default:
        break;
    }
    return result;
}


class RecurrencePatternWalkTest : public RecurrenceInfoFixture
{
protected:
    // A rule of AKind with ASubPattern (the weekly set for rpWeekly, the
    // festival for rpRegular) drawn at random around 2023 to 2026.
    void Draw(std::mt19937 &ARandom, TRecurrencePattern AKind, int ASubPattern, bool ALunar, TRecurrenceInfo &ARule)
    {
        // Start dates fall in the 1461 days from 1 January 2023, frequencies run from 1 to 3, and
        // the first day of the week from 1 to 7.
        std::uniform_int_distribution<int> day(0, 4 * 365);
        std::uniform_int_distribution<int> frequency(1, 3);
        std::uniform_int_distribution<int> weekday(1, 7);
        std::uniform_int_distribution<int> mask(1, 127);
        // The begin times and durations include edge values: a zero, a negative and a
        // longer-than-a-day duration, and a begin late enough that 120 or 1500 minutes run into
        // the next day.
        static const TDateTime begins[] = {Time(0, 0), Time(9, 30), Time(23, 0)};
        static const qint64 durations[] = {-1, 0, 30, 120, 1500};
        ARule.SetRecurrencePattern(AKind);
        ARule.SetCalendarID(ALunar ? LunarID : GregorianID);
        ARule.SetRecurrenceStartDate(Date(2023, 1, 1) + day(ARandom));
        ARule.SetRecurrenceFrequency(frequency(ARandom));
        ARule.SetBeginTime(begins[ARandom() % 3]);
        ARule.SetDurationMinutes(durations[ARandom() % 5]);
        ARule.SetFirstDayOfWeek(weekday(ARandom));
        // Monday to Friday mostly, sometimes any non-empty set that leaves a
        // weekend day.
        ARule.SetWorkdays(ARandom() % 3 ? TDaysOfWeek::MondayToFriday() : TDaysOfWeek::FromByte(mask(ARandom) << 1));
        // A drawn set of all seven days is replaced, since the weekend patterns, and
        // FirstWithShape with them, would then find no day at all.
        if (ARule.GetWorkdays() == TDaysOfWeek::All())
            ARule.SetWorkdays(TDaysOfWeek::MondayToFriday());
        ARule.SetDailyPattern(TRecurrenceDailyPattern(ASubPattern));
        // One sub-pattern value feeds every kind's setting, and only the weekly set shifts it into
        // bits 1 to 7.
        ARule.SetWeeklyPattern(TDaysOfWeek::FromByte(ASubPattern << 1));
        ARule.SetMonthlyPattern(TRecurrenceMonthlyPattern(ASubPattern));
        ARule.SetAnnuallyPattern(TRecurrenceAnnuallyPattern(ASubPattern));
        ARule.SetFestivalIdentifier(ASubPattern);
        // A third of the rules end by a date within the span.
        if (ARandom() % 3 == 0) {
            ARule.SetRecurrenceRangeType(rrtEndByDate);
            // day / 2 is at most 730, so the end date falls inside the checked span.
            ARule.SetRecurrenceEndDate(ARule.GetRecurrenceStartDate() + day(ARandom) / 2);
        } else {
            ARule.SetRecurrenceRangeType(rrtNoEndDate);
        }
    }

    // Compares every answer of the rule's engine with the walk.
    void Check(std::mt19937 &ARandom, const TRecurrenceInfo &ARule)
    {
        const std::unique_ptr<TRecurrencePatternBase> engine = TRecurrencePatternFactory::CreateRecurrencePattern(&ARule);
        ASSERT_NE(engine, nullptr);
        // The first day with the rule's shape is taken as the true first occurrence, and the
        // engine's adjusted start must equal it.
        const TDateTime start = FirstWithShape(ARule, ARule.GetRecurrenceStartDate());
        ASSERT_EQ(Text(engine->GetAdjustedRecurrenceStartDate(ARule.GetRecurrenceStartDate())), Text(start));
        const TDateTime last = start + CSpanDays;
        // Searches near the span's end may find an occurrence years later.
        const QList<TDateTime> far = Walk(ARule, start, last + 1200);
        QList<TDateTime> walk;
        // walk keeps only the occurrences within the span, while far also serves the searches
        // below, whose answers may lie after the span.
        for (TDateTime day : far)
            if (day <= last)
                walk.append(day);
        ASSERT_FALSE(walk.isEmpty());
        const bool ends = ARule.GetRecurrenceRangeType() == rrtEndByDate;
        // Without an end date the limit is NullDateTime, which every real day is below.
        const TDateTime end = ends ? ARule.GetRecurrenceEndDate() : NullDateTime;
        const TDateTime begin = TDateUtils::TimeOf(ARule.GetBeginTime());

        // The occurrences as a calendar lists them.
        QStringList expected, listed;
        for (TDateTime day : walk)
            if (day <= end)
                expected.append(Text(day));
        // Lists as a calendar would: this-or-next from the start, then next from each occurrence's
        // begin moment. The loop stops after last, which NullDateTime also is, or once it has one
        // entry more than the walk, so an engine that never moves on cannot hang the test.
        for (TDateTime day = engine->GetThisOrNextDueDate(start); day <= last;
             day = engine->GetNextDueDate(day + begin)) {
            listed.append(Text(day));
            if (listed.size() > walk.size())
                break;
        }
        EXPECT_EQ(listed.join(QLatin1Char(' ')).toStdString(), expected.join(QLatin1Char(' ')).toStdString());

        // n-th occurrences and counts up to each occurrence and the day before.
        for (int i = 0; i < walk.size(); ++i) {
            // These compare with the walk before it is cut at the end date, so n-th occurrences
            // and counts are expected to ignore the rule's range end. Counting to walk[i] - 1
            // checks that the day before occurrence i + 1 still gives only i.
            EXPECT_EQ(Text(engine->GetRecurrenceEndDateAfterTimes(i + 1, ARule.GetRecurrenceStartDate())),
                      Text(walk[i]))
                << "n-th " << i + 1;
            EXPECT_EQ(engine->GetRecurrenceTimesBetweenDates(ARule.GetRecurrenceStartDate(), walk[i]), i + 1)
                << "count to " << Text(walk[i]).toStdString();
            EXPECT_EQ(engine->GetRecurrenceTimesBetweenDates(ARule.GetRecurrenceStartDate(), walk[i] - 1), i)
                << "count to the day before " << Text(walk[i]).toStdString();
        }

        // Searches from moments within the span.
        std::uniform_int_distribution<int> day(-3, CSpanDays - 120);
        std::uniform_int_distribution<int> minute(0, 24 * 60 - 1);
        const qint64 duration = ARule.GetDurationMinutes();
        // Probe moments fall at any minute from three days before the start to 120 days before the
        // span's end.
        for (int probe = 0; probe < 12; ++probe) {
            const TDateTime from = start + day(ARandom) + minute(ARandom) / 1440.0;
            const TDateTime fromDay = TDateUtils::DateOf(from);
            // Both the probe and the begin time are reduced to whole minutes, so fractions of a
            // day do not disturb the comparisons.
            const qint64 fromMinute = std::llround((from - fromDay) * 1440);
            const qint64 beginMinute = std::llround(begin * 1440);
            // Tells whether an occurrence on ADay counts from the probe moment. next needs the
            // occurrence to begin strictly after it, while this-or-next also takes one that begins
            // exactly then or is still running. For example, with begin 9:30 (minute 570),
            // duration 120 and a probe at 10:00 that day (minute 600), this-or-next finds the day
            // and next does not.
            const auto ahead = [&](TDateTime ADay, bool ANextOnly) {
                const qint64 at = qint64(ADay - fromDay) * 1440 + beginMinute;
                return ANextOnly ? fromMinute < at : fromMinute <= at || fromMinute < at + duration;
            };
            for (const bool nextOnly : {false, true}) {
                TDateTime found = NullDateTime;
                // The rule's first occurrence is tested by ahead alone, even when it lies before
                // the probe's day. Later occurrences must fall after the probe's day, or on it and
                // pass ahead.
                if (ahead(start, nextOnly)) {
                    found = start;
                } else {
                    for (TDateTime day : far)
                        if (day > start && day >= fromDay && (day > fromDay || ahead(day, nextOnly))) {
                            found = day;
                            break;
                        }
                }
                // Anything after the end date counts as no occurrence.
                if (found > end)
                    found = NullDateTime;
                const TDateTime answer = nextOnly ? engine->GetNextDueDate(from) : engine->GetThisOrNextDueDate(from);
                EXPECT_EQ(Text(answer).toStdString(), Text(found).toStdString())
                    << (nextOnly ? "next from " : "this or next from ")
                    << TDateTimeConv::ToQDateTime(from).toString(Qt::ISODate).toStdString();
            }
            TDateTime previous = NullDateTime;
            // The previous occurrence is the last one on a day strictly before the probe's day,
            // whatever the probe's time.
            for (TDateTime day : walk)
                if (day < fromDay)
                    previous = day;
            if (previous > end)
                previous = NullDateTime;
            EXPECT_EQ(Text(engine->GetPrevDueDate(from)).toStdString(), Text(previous).toStdString())
                << "previous from " << Text(from).toStdString();
        }
    }
};

TEST_F(RecurrencePatternWalkTest, JumpsAgreeWithAPlainWalkForEveryKind)
{
    // The fixed seed makes every run draw the same rules, so a failure can be reproduced from its
    // trace.
    std::mt19937 random(20240105);
    int rules = 0;
    const auto run = [&](TRecurrencePattern AKind, int ASubPattern, bool ALunar, int ACount) {
        for (int i = 0; i < ACount; ++i) {
            TRecurrenceInfo rule;
            Draw(random, AKind, ASubPattern, ALunar, rule);
            SCOPED_TRACE(QStringLiteral("kind %1 sub %2 %3 from %4 every %5, weeks from %6, work days %7")
                             .arg(AKind)
                             .arg(ASubPattern)
                             .arg(ALunar ? QStringLiteral("lunar") : QStringLiteral("gregorian"))
                             .arg(Text(rule.GetRecurrenceStartDate()))
                             .arg(rule.GetRecurrenceFrequency())
                             .arg(rule.GetFirstDayOfWeek())
                             .arg(rule.GetWorkdays().ToByte())
                             .toStdString());
            Check(random, rule);
            ++rules;
            // Once anything has failed, each batch stops after its current rule, so the output is
            // not flooded with repeats of the same failure.
            if (HasFatalFailure() || HasFailure())
                return;
        }
    };
    for (const bool lunar : {false, true}) {
        for (int sub = 0; sub <= 2; ++sub)
            run(rpDaily, sub, lunar, 8);
        // Draw shifts these bytes into bits 1 to 7: 0x01 is a single day and 0x7F is all seven.
        for (int set : {0x01, 0x11, 0x15, 0x40, 0x7F, 0x23})
            run(rpWeekly, set, lunar, 4);
        for (int sub = 0; sub <= 7; ++sub)
            run(rpMonthly, sub, lunar, 8);
        for (int sub = 0; sub <= 7; ++sub)
            run(rpAnnually, sub, lunar, 6);
    }
    // Easter in the Gregorian calendar; solar terms in the lunar one.
    run(rpRegular, 1, false, 16);
    for (int term = 1; term <= 24; ++term)
        run(rpRegular, term, true, 1);
    // A full run draws 360 rules: 160 per calendar (24 daily, 24 weekly, 64 monthly, 48 annual),
    // plus 16 Gregorian and 24 lunar regular ones. Fewer than 300 means that batches stopped
    // early.
    EXPECT_GE(rules, 300);
}

} // namespace walk_reference
