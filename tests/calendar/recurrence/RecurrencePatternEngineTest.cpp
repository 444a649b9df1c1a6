// The engines' contract beyond the dates of the golden cases: which engine a
// rule gets, that the rule is read afresh on every question, that rules which
// cannot produce dates answer nothing, and the overloads that ask from now.

#include "calendar/CalendarArithmetic.h"
#include "calendar/recurrence/AnnuallyRecurrence.h"
#include "calendar/recurrence/DailyRecurrence.h"
#include "calendar/recurrence/MonthlyRecurrence.h"
#include "calendar/recurrence/RecurrenceInfo.h"
#include "calendar/recurrence/RecurrenceInfoWithCalendar.h"
#include "calendar/recurrence/RecurrencePatternFactory.h"
#include "calendar/recurrence/RegularRecurrence.h"
#include "calendar/recurrence/TaskRecurrenceInfo.h"
#include "calendar/recurrence/WeeklyRecurrence.h"
#include "foundation/dates/DateUtils.h"
#include "platform/core/NullValues.h"
#include "tests/calendar/recurrence/RecurrenceInfoFixture.h"

#include <functional>
#include <limits>
#include <random>

namespace {

// Adds SetDaily to the fixture: it fills every field a daily engine reads, so each test can change
// one field and see its effect alone.
class RecurrencePatternEngineTest : public RecurrenceInfoFixture
{
protected:
    // Every day from 1 January 2024 at 10:00 for 30 minutes, Gregorian.
    void SetDaily(TRecurrenceInfo &ARule)
    {
        ARule.SetRecurrencePattern(rpDaily);
        ARule.SetDailyPattern(rdpEveryDay);
        ARule.SetRecurrenceFrequency(1);
        ARule.SetRecurrenceStartDate(Date(2024, 1, 1));
        ARule.SetBeginTime(Time(10, 0));
        ARule.SetDurationMinutes(30);
        // With no end date, the only bound on occurrences is the calendar's range.
        ARule.SetRecurrenceRangeType(rrtNoEndDate);
        ARule.SetCalendarID(GregorianID);
        ARule.SetWorkdays(TDaysOfWeek::MondayToFriday());
    }
};

TEST_F(RecurrencePatternEngineTest, TheFactoryGivesTheEngineOfTheRulesKind)
{
    TRecurrenceInfo rule;
    // Every engine is made from the same rule object, changed to the kind asked for just before
    // creation.
    const auto engineFor = [&rule](int AKind) {
        rule.SetRecurrencePattern(TRecurrencePattern(AKind));
        return TRecurrencePatternFactory::CreateRecurrencePattern(&rule);
    };
    EXPECT_NE(dynamic_cast<TDailyRecurrence *>(engineFor(rpDaily).get()), nullptr);
    EXPECT_NE(dynamic_cast<TWeeklyRecurrence *>(engineFor(rpWeekly).get()), nullptr);
    EXPECT_NE(dynamic_cast<TMonthlyRecurrence *>(engineFor(rpMonthly).get()), nullptr);
    EXPECT_NE(dynamic_cast<TAnnuallyRecurrence *>(engineFor(rpAnnually).get()), nullptr);
    EXPECT_NE(dynamic_cast<TRegularRecurrence *>(engineFor(rpRegular).get()), nullptr);
    EXPECT_EQ(engineFor(rpOnce), nullptr);
    // Kinds outside the known set get no engine rather than a default one.
    EXPECT_EQ(engineFor(6), nullptr);  // a stored value the program does not know
    EXPECT_EQ(engineFor(-1), nullptr);
    EXPECT_EQ(TRecurrencePatternFactory::CreateRecurrencePattern(nullptr), nullptr);
    // The engine keeps the very rule it was given, which is what lets later tests change the rule
    // under a live engine.
    EXPECT_EQ(engineFor(rpMonthly)->RecurrenceInfo(), &rule);
}

TEST_F(RecurrencePatternEngineTest, EveryQuestionReadsTheRuleAfresh)
{
    TRecurrenceInfo rule;
    SetDaily(rule);
    const std::unique_ptr<TRecurrencePatternBase> engine = TRecurrencePatternFactory::CreateRecurrencePattern(&rule);
    // 12:00 is past the 10:00 occurrence of 1 January, so the next is 2 January.
    EXPECT_EQ(engine->GetNextDueDate(Date(2024, 1, 1) + Time(12, 0)), Date(2024, 1, 2));

    // The same engine now steps 7 days: 1 January plus 7 gives 8 January.
    rule.SetRecurrenceFrequency(7);
    EXPECT_EQ(engine->GetNextDueDate(Date(2024, 1, 1) + Time(12, 0)), Date(2024, 1, 8));
    rule.SetRecurrenceStartDate(Date(2024, 1, 3));
    EXPECT_EQ(engine->GetNextDueDate(Date(2024, 1, 1) + Time(12, 0)), Date(2024, 1, 3));
    // From 3 January every 7 days: 3, 10, 17, 24 and 31 January, so 5.
    EXPECT_EQ(engine->GetRecurrenceTimesBetweenDates(Date(2024, 1, 3), Date(2024, 1, 31)), 5);
    rule.SetCalendarID(MissingID);
    EXPECT_EQ(engine->GetNextDueDate(Date(2024, 1, 1) + Time(12, 0)), NullDateTime);
    rule.SetCalendarID(LunarID);
    // Switching to the lunar calendar keeps the same answer, because a daily rule steps in days,
    // which both calendars share.
    EXPECT_EQ(engine->GetNextDueDate(Date(2024, 1, 1) + Time(12, 0)), Date(2024, 1, 3));
    rule.SetRecurrenceRangeType(rrtEndByDate);
    rule.SetRecurrenceEndDate(Date(2024, 1, 9));
    EXPECT_EQ(engine->GetNextDueDate(Date(2024, 1, 5)), NullDateTime);  // 10 January lies past the end
    EXPECT_EQ(engine->GetPrevDueDate(Date(2024, 1, 20)), NullDateTime);  // and so does 17 January
    // From 10 January the previous one, 3 January, lies within the end, so it is given; from 20
    // January the previous candidate lies past the end and the answer is null rather than an
    // earlier day.
    EXPECT_EQ(engine->GetPrevDueDate(Date(2024, 1, 10)), Date(2024, 1, 3));
}

TEST_F(RecurrencePatternEngineTest, RulesThatCannotProduceDatesAnswerNothing)
{
    // Each change spoils an otherwise sound daily, weekly, monthly or yearly
    // rule: a calendar row without arithmetic, a row the file lacks, an
    // interval below 1, stored sub-patterns out of range.
    struct TSpoiler
    {
        const char *Name;
        TRecurrencePattern Kind;
        // Applied after the engine is made, so each case also checks that the engine sees the
        // change.
        std::function<void(TRecurrenceInfo &)> Spoil;
    };
    const QList<TSpoiler> spoilers = {
        {"row without arithmetic", rpDaily, [](TRecurrenceInfo &R) { R.SetCalendarID(UnknownID); }},
        {"row the file lacks", rpMonthly, [](TRecurrenceInfo &R) { R.SetCalendarID(MissingID); }},
        {"negative interval", rpWeekly, [](TRecurrenceInfo &R) { R.SetRecurrenceFrequency(-2); }},
        {"interval 0, yearly", rpAnnually, [](TRecurrenceInfo &R) { R.SetRecurrenceFrequency(0); }},
        {"daily sub-pattern 7", rpDaily, [](TRecurrenceInfo &R) { R.SetDailyPattern(TRecurrenceDailyPattern(7)); }},
        {"monthly sub-pattern 8", rpMonthly,
         [](TRecurrenceInfo &R) { R.SetMonthlyPattern(TRecurrenceMonthlyPattern(8)); }},
        {"yearly sub-pattern -1", rpAnnually,
         [](TRecurrenceInfo &R) { R.SetAnnuallyPattern(TRecurrenceAnnuallyPattern(-1)); }},
        {"weekend days of a full week", rpDaily,
         [](TRecurrenceInfo &R) {
             R.SetDailyPattern(rdpEveryWorkend);
             // With all seven days as work days, no weekend day remains for the weekend
             // sub-pattern to pick.
             R.SetWorkdays(TDaysOfWeek::All());
         }},
        {"festival the calendar lacks", rpRegular,
         [](TRecurrenceInfo &R) {
             R.SetCalendarID(LunarID);
             // Identifier 25 lies past the 1 to 24 range the lunar rules elsewhere in this file
             // use.
             R.SetFestivalIdentifier(25);
         }},
    };
    for (const TSpoiler &spoiler : spoilers) {
        SCOPED_TRACE(spoiler.Name);
        TRecurrenceInfo rule;
        SetDaily(rule);
        rule.SetRecurrencePattern(spoiler.Kind);
        // Every sub-pattern is set to a valid value, so whichever kind the case picks is sound
        // before it is spoiled.
        rule.SetWeeklyPattern(TDaysOfWeek{1, 3});
        rule.SetMonthlyPattern(rmpOneDay);
        rule.SetAnnuallyPattern(rapOneDayOfMonth);
        rule.SetFestivalIdentifier(1);
        const std::unique_ptr<TRecurrencePatternBase> engine = TRecurrencePatternFactory::CreateRecurrencePattern(&rule);
        ASSERT_NE(engine, nullptr);
        // This proves the case starts from a working rule, so the null answers below come from the
        // spoil alone.
        EXPECT_TRUE(engine->HasNextDueDate(Date(2024, 2, 1))) << "sound before the change";
        spoiler.Spoil(rule);
        EXPECT_EQ(engine->GetAdjustedRecurrenceStartDate(Date(2024, 1, 1)), NullDateTime);
        EXPECT_EQ(engine->GetThisOrNextDueDate(Date(2024, 2, 1)), NullDateTime);
        EXPECT_FALSE(engine->HasNextDueDate(Date(2024, 2, 1)));
        EXPECT_EQ(engine->GetPrevDueDate(Date(2024, 2, 1)), NullDateTime);
        EXPECT_FALSE(engine->IsADueDate(Date(2024, 1, 1)));
        // Even the end after a count, which for a sound rule is at least the start, gives the null
        // date here.
        EXPECT_EQ(engine->GetRecurrenceEndDateAfterTimes(5, Date(2024, 1, 1)), NullDateTime);
        EXPECT_EQ(engine->GetRecurrenceTimesBetweenDates(Date(2024, 1, 1), Date(2024, 12, 31)), 0);
    }
}

TEST_F(RecurrencePatternEngineTest, CountsBelowOneAndDatesWithoutAnswer)
{
    TRecurrenceInfo rule;
    SetDaily(rule);
    // Every third day from 1 January 2024: 1, 4, 7 January and so on.
    rule.SetRecurrenceFrequency(3);
    const std::unique_ptr<TRecurrencePatternBase> engine = TRecurrencePatternFactory::CreateRecurrencePattern(&rule);
    // A count below 1 stands for the first occurrence.
    EXPECT_EQ(engine->GetRecurrenceEndDateAfterTimes(0, Date(2024, 1, 1)), Date(2024, 1, 1));
    EXPECT_EQ(engine->GetRecurrenceEndDateAfterTimes(-5, Date(2024, 1, 1)), Date(2024, 1, 1));
    // The largest count the interval can reach ends at the calendar's end.
    EXPECT_EQ(engine->GetRecurrenceEndDateAfterTimes(std::numeric_limits<int>::max(), Date(2024, 1, 1)),
              Date(9999, 12, 31));
    // The null date asks nothing; an end past the calendar counts up to its end.
    EXPECT_EQ(engine->GetThisOrNextDueDate(NullDateTime), NullDateTime);
    EXPECT_EQ(engine->GetPrevDueDate(NullDateTime), NullDateTime);
    EXPECT_EQ(engine->GetAdjustedRecurrenceStartDate(NullDateTime), NullDateTime);
    EXPECT_EQ(engine->GetRecurrenceTimesBetweenDates(Date(2024, 1, 1), NullDateTime), 0);
    // Only December 9999 up to its 31st is counted; the 40 days past the calendar's end add
    // nothing, which leaves 11 occurrences three days apart.
    EXPECT_EQ(engine->GetRecurrenceTimesBetweenDates(Date(9999, 12, 1), Date(9999, 12, 31) + 40), 11);
    // The start's time of day plays no part in the adjusted start.
    EXPECT_EQ(engine->GetAdjustedRecurrenceStartDate(Date(2024, 1, 5) + Time(18, 0)), Date(2024, 1, 5));
}

TEST_F(RecurrencePatternEngineTest, OverloadsWithoutArgumentAskFromNow)
{
    TRecurrenceInfo rule;
    SetDaily(rule);
    // Today's date with no time; the expectations below allow for the clock time of the run, since
    // whether today's 10:00 occurrence still counts depends on it.
    const TDateTime today = TDateTimeConv::Date();
    rule.SetRecurrenceStartDate(today - 10);
    const std::unique_ptr<TRecurrencePatternBase> engine = TRecurrencePatternFactory::CreateRecurrencePattern(&rule);
    EXPECT_TRUE(engine->HasThisOrNextDueDate());
    EXPECT_TRUE(engine->HasNextDueDate());
    const TDateTime next = engine->GetNextDueDate();
    EXPECT_TRUE(next == today || next == today + 1);
    EXPECT_GE(engine->GetThisOrNextDueDate(), today);
    EXPECT_LE(engine->GetThisOrNextDueDate(), today + 1);
    // With the start ten days back, every day since has had an occurrence, so the previous one
    // from now is yesterday's.
    EXPECT_EQ(engine->GetPrevDueDate(), today - 1);

    rule.SetRecurrenceRangeType(rrtEndByDate);
    // Ending two days ago leaves nothing from now on, for the same engine.
    rule.SetRecurrenceEndDate(today - 2);
    EXPECT_FALSE(engine->HasThisOrNextDueDate());
    EXPECT_FALSE(engine->HasNextDueDate());
}

TEST_F(RecurrencePatternEngineTest, StoredValuesOfAnyKindNeverMakeAQuestionRaise)
{
    // Whatever a damaged row holds: every answer is the null date, a count
    // of at least 0, or a day within the calendar's range.
    std::mt19937 random(4105);
    const auto any = [&random](int ALow, int AHigh) { return std::uniform_int_distribution<int>(ALow, AHigh)(random); };
    // Dates inside, at and outside the calendars' ranges, plus the null date, mixed in with
    // ordinary dates around 2024.
    const TDateTime dates[] = {Date(2024, 2, 29), Date(1901, 2, 19), Date(2050, 12, 31), Date(100, 1, 1),
                               Date(9999, 12, 31), Date(1899, 12, 30) - 400, NullDateTime, -700000.0};
    for (int i = 0; i < 600; ++i) {
        TRecurrenceInfo rule;
        // Kinds 1 to 5 are drawn, and each of them must get an engine, as the assertion below
        // requires.
        rule.SetRecurrencePattern(TRecurrencePattern(any(1, 5)));
        // Calendar 0 has no row and 3 has no arithmetic, so half the draws use a calendar that
        // cannot produce dates.
        rule.SetCalendarID(any(0, 3));
        // One rule in four gets an interval from -5 to 40000; the rest get 1 to 3.
        rule.SetRecurrenceFrequency(any(0, 3) == 0 ? any(-5, 40000) : any(1, 3));
        rule.SetRecurrenceStartDate(any(0, 2) == 0 ? dates[any(0, 7)] : Date(2024, 1, 1) + any(-400, 400));
        rule.SetRecurrenceEndDate(any(0, 2) == 0 ? dates[any(0, 7)] : Date(2024, 6, 1) + any(-400, 400));
        rule.SetRecurrenceRangeType(TRecurrenceRangeType(any(0, 3)));
        rule.SetBeginTime(any(0, 1439) / 1440.0);
        // One rule in five gets the largest qint64 duration.
        rule.SetDurationMinutes(any(0, 4) == 0 ? std::numeric_limits<qint64>::max() : any(-2, 3000));
        rule.SetFirstDayOfWeek(any(-1, 9));
        rule.SetWorkdays(TDaysOfWeek::FromByte(any(0, 255)));
        rule.SetDailyPattern(TRecurrenceDailyPattern(any(-1, 3)));
        rule.SetWeeklyPattern(TDaysOfWeek::FromByte(any(0, 255)));
        rule.SetMonthlyPattern(TRecurrenceMonthlyPattern(any(-1, 8)));
        rule.SetAnnuallyPattern(TRecurrenceAnnuallyPattern(any(-1, 8)));
        rule.SetFestivalIdentifier(any(-1, 25));
        const std::unique_ptr<TRecurrencePatternBase> engine = TRecurrencePatternFactory::CreateRecurrencePattern(&rule);
        ASSERT_NE(engine, nullptr);
        const auto sound = [](TDateTime ADate) {
            // Accepts the null date or a day from 1 January 100 to 31 December 9999.
            return ADate == NullDateTime || (ADate >= Date(100, 1, 1) && ADate <= Date(9999, 12, 31));
        };
        for (int q = 0; q < 4; ++q) {
            const TDateTime at = any(0, 3) == 0 ? dates[any(0, 7)] : Date(2024, 1, 1) + any(-500, 900) + any(0, 99) / 100.0;
            // The trace number i * 10 + q names both the rule and the question within it.
            SCOPED_TRACE(i * 10 + q);
            EXPECT_TRUE(sound(engine->GetThisOrNextDueDate(at)));
            EXPECT_TRUE(sound(engine->GetNextDueDate(at)));
            EXPECT_TRUE(sound(engine->GetPrevDueDate(at)));
            EXPECT_TRUE(sound(engine->GetAdjustedRecurrenceStartDate(at)));
            EXPECT_TRUE(sound(engine->GetRecurrenceEndDateAfterTimes(any(-3, 40000), at)));
            // Counts from the rule's own start must never fall below 0.
            EXPECT_GE(engine->GetRecurrenceTimesBetweenDates(rule.GetRecurrenceStartDate(), at), 0);
            // The answer is not checked; the call only has to return.
            engine->IsADueDate(at);
        }
    }
}

TEST_F(RecurrencePatternEngineTest, EveryDayAnswersAsEveryWorkDayOfAWeekOfWorkDays)
{
    // Every day stepped by the day and every work day of a week of seven work
    // days found through the engine's shape must agree, at both ends of
    // either calendar's range and whatever the length of an occurrence.
    for (const int calendarID : {GregorianID, LunarID}) {
        TRecurrenceInfo everyDay;
        SetDaily(everyDay);
        everyDay.SetCalendarID(calendarID);
        // The calendar's first and last supported days bound the starts and the query days below.
        const TCalendarArithmetic *calendar = everyDay.GetCalendarArithmetic();
        ASSERT_NE(calendar, nullptr);
        const TDateTime first = calendar->SupportsMinDay();
        const TDateTime last = calendar->SupportsMaxDay();
        // Differs from everyDay only in the work-day sub-pattern and an all-days week; the loop
        // below sets the other varied fields on both rules alike.
        TRecurrenceInfo everyWorkday(&everyDay);
        everyWorkday.SetDailyPattern(rdpEveryWorkday);
        everyWorkday.SetWorkdays(TDaysOfWeek::All());
        // Made once; since engines read their rules afresh, the loop's changes reach both.
        const auto stepped = TRecurrencePatternFactory::CreateRecurrencePattern(&everyDay);
        const auto searched = TRecurrencePatternFactory::CreateRecurrencePattern(&everyWorkday);
        // Starts from before the first supported day, just after it, near the last, and past the
        // last.
        for (const TDateTime start : {first - 30, first + 2, last - 3, last + 5}) {
            // Durations include -1 and 3000 minutes, which is more than two days, so an occurrence
            // can overlap the next day.
            for (const qint64 minutes : {-1, 0, 30, 3000}) {
                // 0 gives no end; 1 ends the day before the calendar's last.
                for (const int end : {0, 1}) {
                    for (TRecurrenceInfo *rule : {&everyDay, &everyWorkday}) {
                        rule->SetRecurrenceStartDate(start);
                        rule->SetDurationMinutes(minutes);
                        rule->SetRecurrenceRangeType(end ? rrtEndByDate : rrtNoEndDate);
                        rule->SetRecurrenceEndDate(last - 1);
                    }
                    for (const TDateTime day : {first - 1, first, first + 3, last - 2, last, last + 1})
                        for (const TDateTime time : {Time(0, 0), Time(10, 0), Time(10, 15), Time(23, 59)}) {
                            SCOPED_TRACE(QStringLiteral("calendar %1, start %2, %3 minutes, end %4, at %5")
                                             .arg(calendarID)
                                             .arg(start)
                                             .arg(minutes)
                                             .arg(end)
                                             .arg(day + time)
                                             .toStdString());
                            EXPECT_EQ(stepped->GetThisOrNextDueDate(day + time),
                                      searched->GetThisOrNextDueDate(day + time));
                            EXPECT_EQ(stepped->GetNextDueDate(day + time), searched->GetNextDueDate(day + time));
                            EXPECT_EQ(stepped->IsADueDate(day + time), searched->IsADueDate(day + time));
                        }
                }
            }
        }
        // Both ends answered, not only agreed on.
        everyDay.SetRecurrenceRangeType(rrtNoEndDate);
        everyDay.SetDurationMinutes(30);
        everyDay.SetRecurrenceStartDate(first - 30);
        // The start lies 30 days before the range, so the first due day is the calendar's first
        // day itself.
        EXPECT_EQ(stepped->GetThisOrNextDueDate(first - 1), first);
        EXPECT_EQ(stepped->GetNextDueDate(last - 1 + Time(10, 0)), last);
        // Past the last day, no next date exists.
        EXPECT_EQ(stepped->GetNextDueDate(last + Time(10, 0)), NullDateTime);
        everyDay.SetRecurrenceStartDate(last + 5);
        // A start past the calendar's end leaves nothing due anywhere.
        EXPECT_EQ(stepped->GetThisOrNextDueDate(first), NullDateTime);
    }
}

// A rule that answers through its getters only: the engines read it with
// the interface's own body of GetRecurrenceValues.
class TGetterOnlyRule : public IRecurrenceInfo
{
public:
    // Holds a reference, so the wrapped rule must outlive it; every getter forwards, but
    // GetRecurrenceValues is not overridden.
    explicit TGetterOnlyRule(const TRecurrenceInfo &ARule) : FRule(ARule) {}
    TRecurrencePattern GetRecurrencePattern() const override { return FRule.GetRecurrencePattern(); }
    TDateTime GetBeginTime() const override { return FRule.GetBeginTime(); }
    qint64 GetDurationMinutes() const override { return FRule.GetDurationMinutes(); }
    TRecurrenceRangeType GetRecurrenceRangeType() const override { return FRule.GetRecurrenceRangeType(); }
    TDateTime GetRecurrenceStartDate() const override { return FRule.GetRecurrenceStartDate(); }
    TDateTime GetRecurrenceEndDate() const override { return FRule.GetRecurrenceEndDate(); }
    int GetRecurrenceTimes() const override { return FRule.GetRecurrenceTimes(); }
    int GetRecurrenceFrequency() const override { return FRule.GetRecurrenceFrequency(); }
    int GetCalendarID() const override { return FRule.GetCalendarID(); }
    TCalendarArithmetic *GetCalendarArithmetic() const override { return FRule.GetCalendarArithmetic(); }
    TDaysOfWeek GetWorkdays() const override { return FRule.GetWorkdays(); }
    int GetFirstDayOfWeek() const override { return FRule.GetFirstDayOfWeek(); }
    TRecurrenceDailyPattern GetDailyPattern() const override { return FRule.GetDailyPattern(); }
    TRecurrenceWeeklyPattern GetWeeklyPattern() const override { return FRule.GetWeeklyPattern(); }
    TRecurrenceMonthlyPattern GetMonthlyPattern() const override { return FRule.GetMonthlyPattern(); }
    TRecurrenceAnnuallyPattern GetAnnuallyPattern() const override { return FRule.GetAnnuallyPattern(); }
    int GetFestivalIdentifier() const override { return FRule.GetFestivalIdentifier(); }

private:
    const TRecurrenceInfo &FRule;
};

// Compares the sixteen fields one by one; a field added to TRecurrenceValues must be added here
// too, or the test below will not check it.
bool SameValues(const TRecurrenceValues &A, const TRecurrenceValues &B)
{
    return A.RecurrencePattern == B.RecurrencePattern && A.BeginTime == B.BeginTime
           && A.DurationMinutes == B.DurationMinutes && A.RecurrenceRangeType == B.RecurrenceRangeType
           && A.RecurrenceStartDate == B.RecurrenceStartDate && A.RecurrenceEndDate == B.RecurrenceEndDate
           && A.RecurrenceTimes == B.RecurrenceTimes && A.RecurrenceFrequency == B.RecurrenceFrequency
           && A.CalendarID == B.CalendarID && A.Workdays == B.Workdays && A.FirstDayOfWeek == B.FirstDayOfWeek
           && A.DailyPattern == B.DailyPattern && A.WeeklyPattern == B.WeeklyPattern
           && A.MonthlyPattern == B.MonthlyPattern && A.AnnuallyPattern == B.AnnuallyPattern
           && A.FestivalIdentifier == B.FestivalIdentifier;
}

TEST_F(RecurrencePatternEngineTest, RulesReadInOneCallAnswerAsThroughTheirGetters)
{
    // Rules of every kind with values no default holds: the values a rule
    // copies at once are those its getters answer, and the engines give the
    // same dates whichever way they read them.
    std::mt19937 random(4107);
    const auto any = [&random](int ALow, int AHigh) { return std::uniform_int_distribution<int>(ALow, AHigh)(random); };
    for (int i = 0; i < 120; ++i) {
        TTaskRecurrenceInfo rule;
        // Cycles through the five engine kinds, 24 rules each.
        rule.SetRecurrencePattern(TRecurrencePattern(1 + i % 5));
        rule.SetCalendarID(any(0, 3) == 0 ? LunarID : GregorianID);
        rule.SetRecurrenceFrequency(any(1, 3));
        rule.SetRecurrenceStartDate(Date(2024, 1, 1) + any(0, 60));
        rule.SetRecurrenceEndDate(Date(2024, 9, 1) + any(0, 200));
        rule.SetRecurrenceTimes(any(1, 40));
        rule.SetRecurrenceRangeType(TRecurrenceRangeType(any(0, 2)));
        rule.SetBeginTime(any(0, 1439) / 1440.0);
        rule.SetDurationMinutes(any(-1, 3000));
        rule.SetFirstDayOfWeek(any(1, 7));
        rule.SetWorkdays(TDaysOfWeek::FromByte(any(2, 254)));
        rule.SetDailyPattern(TRecurrenceDailyPattern(any(0, 2)));
        rule.SetWeeklyPattern(TDaysOfWeek::FromByte(any(2, 254)));
        rule.SetMonthlyPattern(TRecurrenceMonthlyPattern(any(0, 7)));
        rule.SetAnnuallyPattern(TRecurrenceAnnuallyPattern(any(0, 7)));
        // Lunar rules get a festival from 1 to 24 and Gregorian ones festival 1, so every festival
        // rule is one its calendar can answer.
        rule.SetFestivalIdentifier(rule.GetCalendarID() == LunarID ? any(1, 24) : 1);
        rule.SetRecurrenceOnCompletionTime(true);
        const TGetterOnlyRule getters(rule);
        // A third source for the same values: the rule passed on together with its own calendar
        // arithmetic.
        const TRecurrenceInfoWithCalendar wrapped(rule, rule.GetCalendarArithmetic());
        TRecurrenceValues copied, asked, passedOn;
        rule.GetRecurrenceValues(copied);
        getters.GetRecurrenceValues(asked);
        // The copy, the interface's default gathering through getters, and the wrapper must all
        // give equal values.
        wrapped.GetRecurrenceValues(passedOn);
        SCOPED_TRACE(i);
        EXPECT_TRUE(SameValues(copied, asked));
        EXPECT_TRUE(SameValues(passedOn, asked));

        const auto engine = TRecurrencePatternFactory::CreateRecurrencePattern(&rule);
        // Through the wrapper, the engine can only read the rule by its getters.
        const auto throughGetters = TRecurrencePatternFactory::CreateRecurrencePattern(&getters);
        for (int q = 0; q < 5; ++q) {
            // Query times fall in quarter-hour steps (1/96 of a day) across about 500 days.
            const TDateTime at = Date(2024, 1, 1) + any(0, 500) + any(0, 95) / 96.0;
            EXPECT_EQ(engine->GetThisOrNextDueDate(at), throughGetters->GetThisOrNextDueDate(at));
            EXPECT_EQ(engine->GetNextDueDate(at), throughGetters->GetNextDueDate(at));
            EXPECT_EQ(engine->GetPrevDueDate(at), throughGetters->GetPrevDueDate(at));
            EXPECT_EQ(engine->GetRecurrenceTimesBetweenDates(rule.GetRecurrenceStartDate(), at),
                      throughGetters->GetRecurrenceTimesBetweenDates(rule.GetRecurrenceStartDate(), at));
            EXPECT_EQ(engine->GetRecurrenceEndDateAfterTimes(q + 2, at),
                      throughGetters->GetRecurrenceEndDateAfterTimes(q + 2, at));
        }
    }
}

} // namespace

namespace {

QString DayText(TDateTime ADate)
{
    // Dates at or above the null date read as "-"; comparing texts makes a failure show readable
    // ISO dates.
    return ADate >= NullDateTime ? QStringLiteral("-") : TDateTimeConv::ToQDate(ADate).toString(Qt::ISODate);
}

} // namespace

// A festival rule started before the first year its festival is known in
// (Easter from 31 December 1899; a solar term of the lunar calendar from
// December 1900) starts with the first festival from there on: the list,
// the previous and next dates, the n-th occurrence and the count all name
// one sequence.
TEST_F(RecurrencePatternEngineTest, FestivalRulesStartedBeforeTheFestivalsFirstYearAgree)
{
    struct TCase
    {
        const char *Name;
        int CalendarID;
        int Festival;
        TDateTime Start;
        int Frequency;
    };
    const TCase cases[] = {
        {"Easter", GregorianID, 1, Date(1899, 12, 31) + Time(10, 0), 1},
        {"Easter every other year", GregorianID, 1, Date(1899, 12, 31) + Time(10, 0), 2},
        {"first solar term", LunarID, 1, Date(1900, 12, 1) + Time(8, 0), 1},
        {"sixth solar term", LunarID, 6, Date(1900, 12, 31), 1},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TRecurrenceInfo rule;
        rule.SetRecurrencePattern(rpRegular);
        rule.SetCalendarID(c.CalendarID);
        rule.SetFestivalIdentifier(c.Festival);
        rule.SetRecurrenceFrequency(c.Frequency);
        rule.SetRecurrenceStartDate(c.Start);
        // The begin time is the start's time of day, so the sixth solar term case, which starts at
        // midnight, begins at 00:00.
        rule.SetBeginTime(c.Start - TDateUtils::DateOf(c.Start));
        rule.SetDurationMinutes(60);
        rule.SetRecurrenceRangeType(rrtNoEndDate);
        const auto engine = TRecurrencePatternFactory::CreateRecurrencePattern(&rule);
        ASSERT_NE(engine, nullptr);

        // The festival's own dates from its first year on.
        const TCalendarArithmetic *calendar = rule.GetCalendarArithmetic();
        ASSERT_NE(calendar, nullptr);
        QList<TDateTime> festivals;
        // Collects four festival days from the year after the start's year, stepping by the
        // frequency: for Easter every other year that is 1900, 1902, 1904 and 1906.
        for (int year = TDateTimeConv::ToQDate(c.Start).year() + 1; festivals.size() < 4; year += c.Frequency) {
            const TDateTime day = calendar->FestivalDayOfYear(year, c.Festival);
            // Each year must yield a real day, one below the null date.
            ASSERT_LT(day, NullDateTime) << year;
            festivals << day;
        }
        // The first festival lies more than a day after the start's date, so the start day itself
        // is never due.
        ASSERT_GT(festivals.first(), TDateUtils::DateOf(c.Start) + 1);

        EXPECT_EQ(DayText(engine->GetAdjustedRecurrenceStartDate(c.Start)), DayText(festivals.first()));
        QList<TDateTime> listed;
        // Each next date is asked from the occurrence's own begin time, so the search moves past
        // that festival and on to the next.
        for (TDateTime day = engine->GetThisOrNextDueDate(c.Start); listed.size() < festivals.size();
             day = engine->GetNextDueDate(day + rule.GetBeginTime()))
            listed << TDateUtils::DateOf(day);
        EXPECT_EQ(listed, festivals);
        for (int i = 0; i < festivals.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(DayText(engine->GetRecurrenceEndDateAfterTimes(i + 1, c.Start)), DayText(festivals[i]));
            // The count includes a festival on its own day and drops to i on the day before it.
            EXPECT_EQ(engine->GetRecurrenceTimesBetweenDates(c.Start, festivals[i]), i + 1);
            EXPECT_EQ(engine->GetRecurrenceTimesBetweenDates(c.Start, festivals[i] - 1), i);
            EXPECT_EQ(DayText(engine->GetPrevDueDate(festivals[i] + 1)), DayText(festivals[i]));
            // Asked on a festival day, the previous date is the one before it, and the first
            // festival has none.
            EXPECT_EQ(DayText(engine->GetPrevDueDate(festivals[i])), i == 0 ? QStringLiteral("-")
                                                                                 : DayText(festivals[i - 1]));
            EXPECT_TRUE(engine->IsADueDate(festivals[i]));
            EXPECT_FALSE(engine->IsADueDate(festivals[i] - 1));
        }
        // Between the start and the first festival nothing is due.
        const TDateTime between = TDateUtils::DateOf(c.Start) + 15;
        EXPECT_EQ(DayText(engine->GetPrevDueDate(between)), QStringLiteral("-"));
        EXPECT_EQ(DayText(engine->GetNextDueDate(between)), DayText(festivals.first()));
        EXPECT_FALSE(engine->IsADueDate(TDateUtils::DateOf(c.Start)));
        // No festival falls between the start and 15 days later, so the count there is 0.
        EXPECT_EQ(engine->GetRecurrenceTimesBetweenDates(c.Start, between), 0);
    }
}
