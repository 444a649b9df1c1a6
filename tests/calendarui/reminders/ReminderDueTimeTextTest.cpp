/*
 * Checks the text that describes how far a reminder's due time lies from a fixed now. The cases
 * cover timed and whole-day reminders, future and overdue, from minutes up to years. Each case
 * compares the text returned by TReminderDueTimeText::Get with the expected one.
 */
#include "calendarui/reminders/ReminderDueTimeText.h"

#include <gtest/gtest.h>

namespace ReminderDueTimeTextTest {

// Date plus time of day as one TDateTime. Time parts default to midnight, so whole-day cases pass
// only the date.
TDateTime At(int AYear, int AMonth, int ADay, int AHour = 0, int AMinute = 0, int ASecond = 0)
{
    return TDateTimeConv::EncodeDate(AYear, AMonth, ADay) + TDateTimeConv::EncodeTime(AHour, AMinute, ASecond, 0);
}

TEST(ReminderDueTimeText, TextsByDistanceAndKind)
{
    // Fixed at 9:30 on 15 December so each distance is exact. For example, 11:35 the same day is 2
    // hours 5 minutes ahead. 6:30 the day before is 1 day 3 hours back, which is expected as two
    // overdue days, rounded up. Seconds within the current minute, either side, give Immediately.
    const TDateTime now = At(2026, 12, 15, 9, 30);
    const struct
    {
        const char *Name;
        TDateTime Due;
        bool WholeDay;
        const char *Expected;
    } cases[] = {
        {"hours and minutes ahead", At(2026, 12, 15, 11, 35), false, "2 hour(s) 5 minute(s)"},
        {"whole hours", At(2026, 12, 15, 12, 30), false, "3 hour(s)"},
        {"minutes only", At(2026, 12, 15, 9, 45), false, "15 minute(s)"},
        {"a day and hours ago rounds up", At(2026, 12, 14, 6, 30), false, "Overdue 2 day(s)"},
        {"exactly three days", At(2026, 12, 18, 9, 30), false, "3 day(s)"},
        {"within the current minute", At(2026, 12, 15, 9, 30, 40), false, "Immediately"},
        {"just past is not overdue", At(2026, 12, 15, 9, 29, 30), false, "Immediately"},
        {"whole day tomorrow", At(2026, 12, 16), true, "Tomorrow"},
        {"whole day today, started hours ago", At(2026, 12, 15), true, "Today"},
        {"whole day in three days", At(2026, 12, 18), true, "3 day(s)"},
        {"whole day yesterday", At(2026, 12, 14), true, "Overdue 2 day(s)"},
        {"a month and days", At(2027, 1, 20, 9, 30), false, "1 month(s) 5 day(s)"},
        {"two months", At(2027, 2, 14, 12, 30), false, "2 month(s)"},
        {"a year", At(2027, 12, 15, 15, 30), false, "1 year(s)"},
        {"a year and days", At(2027, 12, 25, 9, 30), false, "1 year(s) 9 day(s)"},
        {"a year and a month", At(2028, 1, 15, 21, 30), false, "1 year(s) 1 month(s)"},
        {"a year, months and days", At(2028, 3, 1, 9, 30), false, "1 year(s) 2 month(s) 15 day(s)"},
        {"a year ago", At(2025, 12, 15, 3, 30), false, "Overdue 1 year(s)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TReminderDueTimeText::Get(c.Due, c.WholeDay, now).toStdString(), c.Expected) << c.Name;
}

} // namespace ReminderDueTimeTextTest
