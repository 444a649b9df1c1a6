/*
 * Checks the English texts TRecurrenceInfo and TTaskRecurrenceInfo give a rule: the full
 * description, the pattern text alone, and the long and short sub-pattern texts. FillDescribedRule
 * loads each case and writes one SubPattern number into the daily, monthly, annual and festival
 * fields at once, so whichever field the kind reads holds it. Each case without completion is also
 * described through a plain-rule copy, which must give the same text. The static sub-pattern
 * functions take the calendar, date and work days as arguments, while the instance forms take them
 * from the rule. A last test feeds in values a damaged row can hold and only requires that
 * describing them does not throw.
 */
#include "calendar/recurrence/RecurrenceInfo.h"

#include "calendar/GregorianCalendar.h"
#include "calendar/LunarCalendar.h"
#include "calendar/recurrence/TaskRecurrenceInfo.h"
#include "tests/calendar/recurrence/RecurrenceInfoFixture.h"
#include "platform/core/NullValues.h"
#include "tests/support/TestText.h"

namespace {

using RecurrenceInfoDescriptionTest = RecurrenceInfoFixture;

// One rule and its description. Dates and times are written in the fixed
// English formats ("m/d/yyyy", "h:nn AMPM"), lunar dates in the lunar
// calendar's built-in names; work days Monday to Friday.
struct RecurrenceInfoDescriptionCase
{
    const char *Name;
    TRecurrencePattern Pattern;
    int Frequency;
    int SubPattern;  // daily, monthly or annual ordinal, or the festival
    TDaysOfWeek Weekdays;
    int FirstDayOfWeek;
    int CalendarID;
    TDateTime Start;
    TRecurrenceRangeType Range;
    TDateTime End;
    TDateTime Begin;
    qint64 Duration;
    // Only the task rule reads this flag. Cases that set it are not repeated with the plain copy.
    bool OnCompletion;
    const char *Description;
};

TDateTime DescriptionDate(int AYear, int AMonth, int ADay)
{
    return TDateTimeConv::EncodeDate(AYear, AMonth, ADay);
}

TDateTime DescriptionTime(int AHour, int AMinute)
{
    return TDateTimeConv::EncodeTime(AHour, AMinute, 0, 0);
}

void FillDescribedRule(TTaskRecurrenceInfo &ARule, const RecurrenceInfoDescriptionCase &ACase)
{
    ARule.SetRecurrencePattern(ACase.Pattern);
    ARule.SetRecurrenceFrequency(ACase.Frequency);
    // The same number is cast into every sub-pattern enum. Only the enum that the case's kind
    // reads has to make sense.
    ARule.SetDailyPattern(static_cast<TRecurrenceDailyPattern>(ACase.SubPattern));
    ARule.SetMonthlyPattern(static_cast<TRecurrenceMonthlyPattern>(ACase.SubPattern));
    ARule.SetAnnuallyPattern(static_cast<TRecurrenceAnnuallyPattern>(ACase.SubPattern));
    ARule.SetFestivalIdentifier(ACase.SubPattern);
    ARule.SetWeeklyPattern(ACase.Weekdays);
    ARule.SetFirstDayOfWeek(ACase.FirstDayOfWeek);
    // Work days are Monday to Friday for every case, and they decide what the weekday and
    // weekend-day texts count.
    ARule.SetWorkdays(TDaysOfWeek::MondayToFriday());
    ARule.SetCalendarID(ACase.CalendarID);
    ARule.SetRecurrenceStartDate(ACase.Start);
    ARule.SetRecurrenceRangeType(ACase.Range);
    ARule.SetRecurrenceEndDate(ACase.End);
    // Both an end date and a count of 10 are set. The range type, and in the completion cases the
    // flag, decide which one the text shows.
    ARule.SetRecurrenceTimes(10);
    ARule.SetBeginTime(ACase.Begin);
    ARule.SetDurationMinutes(ACase.Duration);
    ARule.SetRecurrenceOnCompletionTime(ACase.OnCompletion);
}

// Calendar IDs the cases use. The expected texts treat 1 as the Gregorian calendar, 2 as the lunar
// one, and 3 as one with no built-in calendar.
constexpr int DescGregorian = 1;
constexpr int DescLunar = 2;
constexpr int DescUnknown = 3;
// Used by the cases whose kind does not read weekdays.
constexpr TDaysOfWeek NoWeekdays{};

TEST_F(RecurrenceInfoDescriptionTest, DescribesEveryKindInTheCataloguesWords)
{
    // Most cases start on this date or begin at nine. An end of 0 is passed where the range type
    // has no end date.
    const TDateTime jan1 = Date(2024, 1, 1);
    const TDateTime nine = Time(9, 0);
    // In these cases, a duration of -1 or 0 leaves out the time range, and a positive one may wrap
    // past midnight (23:30 plus 90 minutes ends at 1:00 AM). Weekdays are printed from the first
    // day of the week, so {5, 1} with first day 1 reads Monday, Friday, and first day 7 puts
    // Sunday first. A workday or weekend-day daily rule does not print its interval. For
    // festivals, Easter 2024 falls on 31 March, so 10 April is 10 days after.
    const RecurrenceInfoDescriptionCase cases[] = {
        // Daily: the time range shows when the occurrence has a length.
        {"every day", rpDaily, 1, rdpEveryDay, NoWeekdays, 7, DescGregorian, jan1, rrtNoEndDate, 0, nine, 30, false,
         "every day effective 1/1/2024 from 9:00 AM to 9:30 AM."},
        {"every 3 days to a date", rpDaily, 3, rdpEveryDay, NoWeekdays, 7, DescGregorian, jan1, rrtEndByDate,
         Date(2024, 1, 10), nine, -1, false, "every 3 day(s) effective 1/1/2024 to 1/10/2024."},
        {"every weekday", rpDaily, 2, rdpEveryWorkday, NoWeekdays, 7, DescGregorian, jan1, rrtNoEndDate, 0, nine, 0,
         false, "every weekday effective 1/1/2024."},
        {"every weekend day", rpDaily, 1, rdpEveryWorkend, NoWeekdays, 7, DescGregorian, jan1, rrtEndByTimes,
         Date(2024, 2, 4), nine, -1, false, "every weekend day effective 1/1/2024 to 2/4/2024."},
        // Weekly: the weekdays listed from the first day of the week.
        {"every week", rpWeekly, 1, 0, TDaysOfWeek{5, 1}, 1, DescGregorian, Date(2024, 1, 5), rrtNoEndDate, 0,
         Time(23, 30), 90, false, "every week on Monday, Friday effective 1/5/2024 from 11:30 PM to 1:00 AM."},
        {"every 2 weeks from Sunday", rpWeekly, 2, 0, TDaysOfWeek{1, 5, 7}, 7, DescGregorian, Date(2024, 1, 5),
         rrtNoEndDate, 0, nine, -1, false, "every 2 weeks on Sunday, Monday, Friday effective 1/5/2024."},
        // Monthly, Gregorian: the short sub-pattern of the start date.
        {"on the 31st", rpMonthly, 1, rmpOneDay, NoWeekdays, 7, DescGregorian, Date(2024, 1, 31), rrtNoEndDate, 0,
         nine, -1, false, "the 31th of every month effective 1/31/2024."},
        {"2nd Wednesday every 2 months", rpMonthly, 2, rmpOneWeek, NoWeekdays, 7, DescGregorian, Date(2024, 3, 13),
         rrtNoEndDate, 0, nine, -1, false, "the 2nd Wednesday of every 2 months effective 3/13/2024."},
        {"last Wednesday", rpMonthly, 1, rmpLastWeek, NoWeekdays, 7, DescGregorian, Date(2024, 3, 27), rrtNoEndDate,
         0, nine, -1, false, "the last Wednesday of every month effective 3/27/2024."},
        {"second last day", rpMonthly, 1, rmpLastOneDay, NoWeekdays, 7, DescGregorian, Date(2024, 3, 30),
         rrtNoEndDate, 0, nine, -1, false, "the last 2nd of every month effective 3/30/2024."},
        {"9th work day", rpMonthly, 1, rmpOneWorkday, NoWeekdays, 7, DescGregorian, Date(2024, 3, 13), rrtNoEndDate,
         0, nine, -1, false, "the 9th weekday of every month effective 3/13/2024."},
        {"13th last work day", rpMonthly, 1, rmpLastOneWorkday, NoWeekdays, 7, DescGregorian, Date(2024, 3, 13),
         rrtNoEndDate, 0, nine, -1, false, "the last 13th weekday of every month effective 3/13/2024."},
        {"5th weekend day", rpMonthly, 1, rmpOneWorkend, NoWeekdays, 7, DescGregorian, Date(2024, 3, 16),
         rrtNoEndDate, 0, nine, -1, false, "the 5th weekend day of every month effective 3/16/2024."},
        {"6th last weekend day", rpMonthly, 3, rmpLastOneWorkend, NoWeekdays, 7, DescGregorian, Date(2024, 3, 16),
         rrtNoEndDate, 0, nine, -1, false, "the last 6th weekend day of every 3 months effective 3/16/2024."},
        // Yearly, Gregorian: the month's name joins the sub-pattern.
        {"29 February", rpAnnually, 1, rapOneDayOfMonth, NoWeekdays, 7, DescGregorian, Date(2024, 2, 29),
         rrtNoEndDate, 0, nine, -1, false, "the 29th of February of every year effective 2/29/2024."},
        {"2nd Wednesday of March every 2 years", rpAnnually, 2, rapOneWeekOfMonth, NoWeekdays, 7, DescGregorian,
         Date(2024, 3, 13), rrtNoEndDate, 0, nine, -1, false,
         "the 2nd Wednesday of March of every 2 years effective 3/13/2024."},
        {"last Wednesday of March", rpAnnually, 1, rapLastWeekOfMonth, NoWeekdays, 7, DescGregorian,
         Date(2024, 3, 27), rrtNoEndDate, 0, nine, -1, false,
         "the last Wednesday of March of every year effective 3/27/2024."},
        {"last work day of March", rpAnnually, 1, rapLastOneWorkdayOfMonth, NoWeekdays, 7, DescGregorian,
         Date(2024, 3, 29), rrtNoEndDate, 0, nine, -1, false,
         "the last 1st weekday of March of every year effective 3/29/2024."},
        // Lunar: the calendar is named and dates are lunar (13 March 2024 is
        // the 4th of the 2nd month, 22 March 2023 the 1st of the leap 2nd).
        {"lunar 4th", rpMonthly, 1, rmpOneDay, NoWeekdays, 7, DescLunar, Date(2024, 3, 13), rrtNoEndDate, 0, nine,
         -1, false, "the 4th of every month by Lunar effective 2024年二月初四."},
        {"lunar every 2 months to a date", rpMonthly, 2, rmpOneDay, NoWeekdays, 7, DescLunar, Date(2024, 3, 13),
         rrtEndByDate, Date(2024, 3, 31), nine, -1, false,
         "the 4th of every 2 months by Lunar effective 2024年二月初四 to 2024年二月廿二."},
        {"lunar leap month", rpAnnually, 1, rapOneDayOfMonth, NoWeekdays, 7, DescLunar, Date(2023, 3, 22),
         rrtNoEndDate, 0, nine, -1, false, "the 1st of 闰二月 of every year by Lunar effective 2023年闰二月初一."},
        {"lunar every 3 years", rpAnnually, 3, rapOneDayOfMonth, NoWeekdays, 7, DescLunar, Date(2024, 2, 10),
         rrtNoEndDate, 0, nine, -1, false, "the 1st of 正月 of every 3 years by Lunar effective 2024年正月初一."},
        // Festivals: the distance without sign; a solar term steps in the
        // Gregorian calendar.
        {"after Easter", rpRegular, 1, TGregorianCalendar::EasterIdentifier, NoWeekdays, 7, DescGregorian,
         Date(2024, 4, 10), rrtNoEndDate, 0, nine, -1, false,
         "10 day(s) after Easter of every year effective 4/10/2024."},
        {"before Easter", rpRegular, 2, TGregorianCalendar::EasterIdentifier, NoWeekdays, 7, DescGregorian,
         Date(2024, 3, 28), rrtNoEndDate, 0, nine, -1, false,
         "3 day(s) before Easter of every 2 years effective 3/28/2024."},
        {"on Easter", rpRegular, 1, TGregorianCalendar::EasterIdentifier, NoWeekdays, 7, DescGregorian,
         Date(2024, 3, 31), rrtNoEndDate, 0, nine, -1, false, "Easter of every year effective 3/31/2024."},
        {"Easter not computed", rpRegular, 1, TGregorianCalendar::EasterIdentifier, NoWeekdays, 7, DescGregorian,
         Date(2150, 4, 10), rrtNoEndDate, 0, nine, -1, false, "Easter of every year effective 4/10/2150."},
        {"after a solar term", rpRegular, 1, 7, NoWeekdays, 7, DescLunar, Date(2024, 4, 6), rrtNoEndDate, 0, nine,
         -1, false, "2 day(s) after 清明 of every year effective 4/6/2024."},
        // A calendar the file lacks is described in the Gregorian calendar.
        {"unknown calendar", rpMonthly, 1, rmpOneDay, NoWeekdays, 7, DescUnknown, Date(2024, 1, 31), rrtNoEndDate,
         0, nine, -1, false, "the 31th of every month effective 1/31/2024."},
        {"not recurring", rpOnce, 1, 0, NoWeekdays, 7, DescGregorian, jan1, rrtNoEndDate, 0, nine, 30, false, ""},
        // Tasks recurring after completion name the unit of the kind.
        {"2 weeks after completion", rpWeekly, 2, 0, TDaysOfWeek{1}, 7, DescGregorian, jan1, rrtNoEndDate, 0, 0, -1,
         true, "2 weeks after this task is completed effective 1/1/2024."},
        {"1 month after completion, 10 times", rpMonthly, 1, 0, NoWeekdays, 7, DescGregorian, jan1, rrtEndByTimes,
         Date(2024, 10, 1), 0, -1, true,
         "1 month after this task is completed effective 1/1/2024, End after 10 occurrences."},
        {"3 days after completion to a date", rpDaily, 3, 0, NoWeekdays, 7, DescGregorian, jan1, rrtEndByDate,
         Date(2024, 2, 1), nine, 60, true,
         "3 days after this task is completed effective 1/1/2024 from 9:00 AM to 10:00 AM."},
        {"festival after completion", rpRegular, 1, 1, NoWeekdays, 7, DescGregorian, jan1, rrtNoEndDate, 0, 0, -1,
         true, "1 day after this task is completed effective 1/1/2024."},
        {"lunar year after completion", rpAnnually, 1, 0, NoWeekdays, 7, DescLunar, Date(2024, 2, 10), rrtNoEndDate,
         0, 0, -1, true, "1 year after this task is completed effective 2024年正月初一."},
    };
    for (const RecurrenceInfoDescriptionCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TTaskRecurrenceInfo rule;
        FillDescribedRule(rule, c);
        // The actual text is streamed with a failure, so a mismatch shows what was produced.
        EXPECT_EQ(rule.GetDescriptionOfRecurrenceInfo(), S(c.Description))
            << rule.GetDescriptionOfRecurrenceInfo().toStdString();
        // A plain rule describes the same pattern without the completion.
        if (!c.OnCompletion) {
            // The plain rule is copied from the task rule, so this also checks that copying keeps
            // every field the description reads.
            const TRecurrenceInfo plain(&rule);
            EXPECT_EQ(plain.GetDescriptionOfRecurrenceInfo(), S(c.Description));
        }
    }
}

TEST_F(RecurrenceInfoDescriptionTest, SubPatternTextsInTheLongAndTheShortForm)
{
    const TGregorianCalendar *gregorian = TGregorianCalendar::Sole();
    const TDaysOfWeek workdays = TDaysOfWeek::MondayToFriday();
    // Wednesday 13 March 2024: the 13th day, 19th from the end, 9th work
    // day, 13th work day from the end, 4th weekend day so far (2, 3, 9,
    // 10), 6th from the end (16, 17, 23, 24, 30, 31), the 2nd Wednesday.
    const TDateTime date = Date(2024, 3, 13);
    // The same number is cast to both the monthly and the annual enum, and each row gives the
    // matching text of both. 8 and -1 give empty texts.
    struct
    {
        int Pattern;
        const char *MonthlyLong;
        const char *MonthlyShort;
        const char *AnnualLong;
    } const cases[] = {
        {0, "The 13th of the month", "the 13th", "The 13th of March of the year"},
        {1, "The last 19th of the month", "the last 19th", "The last 19th of March of the year"},
        {2, "The 9th weekday of the month", "the 9th weekday", "The 9th weekday of March of the year"},
        {3, "The last 13th weekday of the month", "the last 13th weekday",
         "The last 13th weekday of March of the year"},
        {4, "The 4th weekend day of the month", "the 4th weekend day", "The 4th weekend day of March of the year"},
        {5, "The last 6th weekend day of the month", "the last 6th weekend day",
         "The last 6th weekend day of March of the year"},
        {6, "The 2nd Wednesday of the month", "the 2nd Wednesday", "The 2nd Wednesday of March of the year"},
        {7, "The last Wednesday of the month", "the last Wednesday", "The last Wednesday of March of the year"},
        {8, "", "", ""},
        {-1, "", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Pattern);
        const auto monthly = static_cast<TRecurrenceMonthlyPattern>(c.Pattern);
        const auto annual = static_cast<TRecurrenceAnnuallyPattern>(c.Pattern);
        // Long forms are capitalised and end in "of the month" or "of the year". Short forms are
        // lower case and stop after the ordinal, or after the month for annual rules.
        EXPECT_EQ(TRecurrenceInfo::GetDescriptionOfMonthlyPattern(monthly, gregorian, false, date, workdays),
                  S(c.MonthlyLong));
        EXPECT_EQ(TRecurrenceInfo::GetDescriptionOfMonthlyPattern(monthly, gregorian, true, date, workdays),
                  S(c.MonthlyShort));
        EXPECT_EQ(TRecurrenceInfo::GetDescriptionOfAnnuallyPattern(annual, gregorian, false, date, workdays),
                  S(c.AnnualLong));
    }
    // The short annual forms.
    EXPECT_EQ(TRecurrenceInfo::GetDescriptionOfAnnuallyPattern(rapOneWeekOfMonth, gregorian, true, date, workdays),
              S("the 2nd Wednesday of March"));
    // 13 March is the 6th weekend day from the end of the month, as in the table.
    EXPECT_EQ(TRecurrenceInfo::GetDescriptionOfAnnuallyPattern(rapLastOneWorkendOfMonth, gregorian, true, date,
                                                               workdays),
              S("the last 6th weekend day of March"));
    // Weekend days are the weekdays outside the work days given.
    EXPECT_EQ(TRecurrenceInfo::GetDescriptionOfMonthlyPattern(rmpOneWorkend, gregorian, true, date,
                                                              TDaysOfWeek{1, 2, 3, 4}),
              S("the 6th weekend day"));
    // Without a calendar there is nothing to describe.
    EXPECT_EQ(TRecurrenceInfo::GetDescriptionOfMonthlyPattern(rmpOneDay, nullptr, true, date, workdays), QString());
}

TEST_F(RecurrenceInfoDescriptionTest, InstanceFormsUseTheRulesCalendarWorkDaysAndStart)
{
    // The instance overloads read the calendar and work days from the rule, and the start date
    // unless a date is passed.
    TRecurrenceInfo rule;
    rule.SetCalendarID(LunarID);
    rule.SetWorkdays(TDaysOfWeek{1, 2, 3, 4});
    rule.SetRecurrenceStartDate(Date(2023, 4, 19));  // the 29th of the leap 2nd lunar month
    rule.SetMonthlyPattern(rmpLastOneDay);
    rule.SetAnnuallyPattern(rapOneDayOfMonth);
    // The start is the 29th of the leap lunar month and this text calls it the last 1st, so that
    // month has 29 days in the lunar tables.
    EXPECT_EQ(rule.GetDescriptionOfMonthlyPattern(false), S("The last 1st of the month"));
    // The short annual form names the lunar month, leap marker included, in the calendar's own
    // names.
    EXPECT_EQ(rule.GetDescriptionOfAnnuallyPattern(true), S("the 29th of 闰二月"));
    // A date passed in replaces the start date: 13 March 2024 is the 4th lunar day, as in the
    // description cases.
    EXPECT_EQ(rule.GetDescriptionOfMonthlyPattern(rmpOneDay, true, Date(2024, 3, 13)), S("the 4th"));
    // With work days Monday to Thursday, Friday 15 March 2024 is the 7th
    // weekend day of March (1, 2, 3, 8, 9, 10, 15).
    rule.SetCalendarID(GregorianID);
    EXPECT_EQ(rule.GetDescriptionOfMonthlyPattern(rmpOneWorkend, true, Date(2024, 3, 15)),
              S("the 7th weekend day"));
    EXPECT_EQ(rule.GetDescriptionOfAnnuallyPattern(rapOneWorkendOfMonth, false, Date(2024, 3, 15)),
              S("The 7th weekend day of March of the year"));
}

TEST_F(RecurrenceInfoDescriptionTest, PatternTextAlone)
{
    TRecurrenceInfo rule;
    rule.SetRecurrencePattern(rpWeekly);
    rule.SetRecurrenceFrequency(2);
    rule.SetWeeklyPattern(TDaysOfWeek{1, 5});
    rule.SetFirstDayOfWeek(1);
    // Only the pattern part is returned; unlike the full description, no start date, time or range
    // is added.
    EXPECT_EQ(rule.GetDescriptionOfPatternInfo(), S("every 2 weeks on Monday, Friday"));
    rule.SetRecurrencePattern(rpOnce);
    // A rule that does not recur has no pattern text.
    EXPECT_EQ(rule.GetDescriptionOfPatternInfo(), QString());
}

TEST_F(RecurrenceInfoDescriptionTest, RulesReadFromDamagedRowsAreStillDescribed)
{
    // A row's NULL columns: no start date, interval 0, no festival, a
    // sub-pattern out of range, a lunar date beyond the lunar tables.
    TRecurrenceInfo rule;
    rule.SetRecurrenceStartDate(NullDateTime);
    rule.SetRecurrenceEndDate(NullDateTime);
    rule.SetRecurrenceRangeType(rrtEndByDate);
    rule.SetRecurrenceFrequency(0);
    // Every calendar is combined with every recurring kind. The festival and an out-of-range
    // monthly value of 9 are written again on each pass.
    for (const int calendarID : {GregorianID, LunarID, UnknownID}) {
        rule.SetCalendarID(calendarID);
        for (const TRecurrencePattern pattern : {rpDaily, rpWeekly, rpMonthly, rpAnnually, rpRegular}) {
            SCOPED_TRACE(testing::Message() << "calendar " << calendarID << ", kind " << pattern);
            rule.SetRecurrencePattern(pattern);
            rule.SetFestivalIdentifier(-1);
            rule.SetMonthlyPattern(static_cast<TRecurrenceMonthlyPattern>(9));
            EXPECT_NO_THROW(rule.GetDescriptionOfRecurrenceInfo());
            // A second pass uses a start in 2080, which lies beyond the lunar tables. The null
            // start is then restored for the next kind.
            rule.SetRecurrenceStartDate(Date(2080, 1, 1));
            EXPECT_NO_THROW(rule.GetDescriptionOfRecurrenceInfo());
            rule.SetRecurrenceStartDate(NullDateTime);
        }
    }
    rule.SetCalendarID(GregorianID);
    rule.SetRecurrencePattern(rpDaily);
    // An interval of 0 is printed as it stands, not raised to 1.
    EXPECT_EQ(rule.GetDescriptionOfPatternInfo(), S("every 0 day(s)"));
}

} // namespace
