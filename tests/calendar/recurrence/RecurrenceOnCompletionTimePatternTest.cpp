/*
 * Checks the static helpers that move an on-completion rule one interval of its kind's unit (days,
 * weeks, months or years times the frequency) from a completion time, in the rule's calendar. The
 * first test is a table of cases. It covers month-end and 29 February clamping, a lunar leap
 * month, and results clamped to the calendar's last day. It also covers the null date, which is
 * the answer for kinds without a unit, interval 0, an unknown or absent calendar row, and a null
 * date. The second test checks the end date after a number of times, and that the adjusted start
 * only clamps to the calendar's range.
 */
#include "calendar/recurrence/RecurrenceOnCompletionTimePattern.h"

#include "calendar/recurrence/RecurrenceInfo.h"
#include "platform/core/NullValues.h"
#include "tests/calendar/recurrence/RecurrenceInfoFixture.h"

namespace {

using RecurrenceOnCompletionTimePatternTest = RecurrenceInfoFixture;

TEST_F(RecurrenceOnCompletionTimePatternTest, NextDueDateStepsOneIntervalOfTheKindsUnit)
{
    // One case: Frequency is the number of units to add, Calendar a row ID from the fixture, From
    // the completion time and Expected the required answer.
    struct TStep
    {
        const char *Name;
        TRecurrencePattern Kind;
        int Frequency;
        int Calendar;
        TDateTime From;
        TDateTime Expected;
    };
    // The afternoon time shows whether the time of day is carried over, as with Gregorian and
    // lunar day steps, or dropped, as in the lunar month case, which lands at midnight.
    const TDateTime afternoon = Time(15, 45);
    // Worked cases: 2024 is a leap year, so 28 February plus 2 days is 1 March; 31 January plus a
    // month clamps to 29 February; 29 February plus a year becomes 28 February 2025; 32767 years
    // from 2024 clamps to 31 December 9999 at midnight.
    const QList<TStep> steps = {
        {"2 days", rpDaily, 2, GregorianID, Date(2024, 2, 28) + afternoon, Date(2024, 3, 1) + afternoon},
        {"3 weeks", rpWeekly, 3, GregorianID, Date(2024, 1, 5) + afternoon, Date(2024, 1, 26) + afternoon},
        {"a month to a shorter one", rpMonthly, 1, GregorianID, Date(2024, 1, 31) + afternoon,
         Date(2024, 2, 29) + afternoon},
        {"a year from 29 February", rpAnnually, 1, GregorianID, Date(2024, 2, 29) + afternoon,
         Date(2025, 2, 28) + afternoon},
        // Lunar 1/1 of 2025 to lunar 2/1, at midnight.
        {"a lunar month", rpMonthly, 1, LunarID, Date(2025, 1, 29) + afternoon, Date(2025, 2, 28)},
        // Lunar leap 6/10 of 2025 to the plain 6/10 of 2026.
        {"a lunar year from a leap month", rpAnnually, 1, LunarID, Date(2025, 8, 3), Date(2026, 7, 23)},
        {"a day in the lunar calendar", rpDaily, 1, LunarID, Date(2025, 8, 3) + afternoon,
         Date(2025, 8, 4) + afternoon},
        {"no unit for a festival rule", rpRegular, 1, GregorianID, Date(2024, 1, 5), NullDateTime},
        {"no unit for a single item", rpOnce, 1, GregorianID, Date(2024, 1, 5), NullDateTime},
        {"interval 0", rpDaily, 0, GregorianID, Date(2024, 1, 5), NullDateTime},
        {"a calendar the file lacks", rpDaily, 1, MissingID, Date(2024, 1, 5), NullDateTime},
        {"a row without arithmetic", rpMonthly, 1, UnknownID, Date(2024, 1, 5), NullDateTime},
        {"past the Gregorian end", rpAnnually, 32767, GregorianID, Date(2024, 1, 5), Date(9999, 12, 31)},
        {"past the lunar end", rpMonthly, 3, LunarID, Date(2051, 1, 1), Date(2051, 2, 10)},
        {"days past the lunar end", rpWeekly, 2, LunarID, Date(2051, 2, 1), Date(2051, 2, 10)},
        {"the null date", rpDaily, 1, GregorianID, NullDateTime, NullDateTime},
    };
    for (const TStep &step : steps) {
        SCOPED_TRACE(step.Name);
        // A fresh rule per case, with only kind, frequency and calendar set, so no other field can
        // steer the answer.
        TRecurrenceInfo rule;
        rule.SetRecurrencePattern(step.Kind);
        rule.SetRecurrenceFrequency(step.Frequency);
        rule.SetCalendarID(step.Calendar);
        // Compared as doubles because the results carry fractional times of day.
        EXPECT_DOUBLE_EQ(TRecurrenceOnCompletionTimePattern::GetNextDueDate(&rule, step.From), step.Expected);
    }
}

TEST_F(RecurrenceOnCompletionTimePatternTest, EndDateAfterTimesAndStartClampedToTheCalendar)
{
    TRecurrenceInfo rule;
    rule.SetRecurrencePattern(rpWeekly);
    rule.SetRecurrenceFrequency(2);
    rule.SetCalendarID(GregorianID);
    // Ten times means the first plus nine intervals: 9 × 14 = 126 days from 1 January 2024 (31 +
    // 29 + 31 + 30 = 121 reach 1 May) gives 6 May.
    EXPECT_EQ(TRecurrenceOnCompletionTimePattern::GetRecurrenceEndDateAfterTimes(&rule, 10, Date(2024, 1, 1)),
              Date(2024, 5, 6));  // 9 intervals of 2 weeks
    EXPECT_EQ(TRecurrenceOnCompletionTimePattern::GetRecurrenceEndDateAfterTimes(&rule, 1, Date(2024, 1, 1)),
              Date(2024, 1, 1));
    // A count of 0 gives the start itself, just as a count of 1 does.
    EXPECT_EQ(TRecurrenceOnCompletionTimePattern::GetRecurrenceEndDateAfterTimes(&rule, 0, Date(2024, 1, 1)),
              Date(2024, 1, 1));
    rule.SetRecurrencePattern(rpMonthly);
    rule.SetRecurrenceFrequency(32767);
    // 32767 intervals of 32767 months runs far past year 9999, so the answer is the calendar's
    // last day.
    EXPECT_EQ(TRecurrenceOnCompletionTimePattern::GetRecurrenceEndDateAfterTimes(&rule, 32767, Date(2024, 1, 1)),
              Date(9999, 12, 31));
    // Any kind's start is only held within the calendar's range.
    rule.SetRecurrencePattern(rpRegular);
    rule.SetCalendarID(LunarID);
    // 19 February 1901 is the first day the lunar calendar covers, so an earlier start is raised
    // to it.
    EXPECT_EQ(TRecurrenceOnCompletionTimePattern::GetAdjustedRecurrenceStartDate(&rule, Date(1900, 6, 1)),
              Date(1901, 2, 19));
    EXPECT_EQ(TRecurrenceOnCompletionTimePattern::GetAdjustedRecurrenceStartDate(&rule, Date(2024, 6, 1) + Time(9, 0)),
              Date(2024, 6, 1) + Time(9, 0));
    // The lunar calendar ends on 10 February 2051, so a later start is lowered to that day at
    // midnight.
    EXPECT_EQ(TRecurrenceOnCompletionTimePattern::GetAdjustedRecurrenceStartDate(&rule, Date(2060, 1, 1)),
              Date(2051, 2, 10));
    rule.SetCalendarID(MissingID);
    // A calendar ID with no row gives the null date, and so does a null rule below.
    EXPECT_EQ(TRecurrenceOnCompletionTimePattern::GetAdjustedRecurrenceStartDate(&rule, Date(2024, 6, 1)), NullDateTime);
    EXPECT_EQ(TRecurrenceOnCompletionTimePattern::GetNextDueDate(nullptr, Date(2024, 6, 1)), NullDateTime);
}

} // namespace
