#include "calendar/recurrence/RecurrenceInfo.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/CalendarGUIDs.h"
#include "calendar/GregorianCalendar.h"
#include "calendar/recurrence/TaskRecurrenceInfo.h"
#include "foundation/DateUtils.h"
#include "tests/calendar/recurrence/RecurrenceInfoFixture.h"

namespace {

using RecurrenceInfoCoreTest = RecurrenceInfoFixture;

TEST_F(RecurrenceInfoCoreTest, DefaultRuleOfANewItem)
{
    TRecurrenceInfo rule;
    TRecurrenceInfo::SetAsDefault(rule, TRecurrenceInfo::GetDefaultDurationMinutes(),
                                  TDateUtils::GetNextHalfOrFullTime(Date(2024, 3, 13) + Time(14, 10)));
    EXPECT_EQ(rule.GetRecurrencePattern(), rpWeekly);
    EXPECT_EQ(rule.GetWeeklyPattern(), (TDaysOfWeek{3}));
    EXPECT_EQ(rule.GetRecurrenceFrequency(), 1);
    EXPECT_TRUE(TDateUtils::SameTime(rule.GetBeginTime(), Time(14, 30)));
    EXPECT_EQ(rule.GetDurationMinutes(), 30);
    EXPECT_EQ(rule.GetRecurrenceRangeType(), rrtNoEndDate);
    EXPECT_EQ(rule.GetRecurrenceStartDate(), Date(2024, 3, 13));
    EXPECT_EQ(rule.GetRecurrenceTimes(), 10);
    EXPECT_EQ(rule.GetRecurrenceEndDate(), Date(2024, 5, 15));
    EXPECT_EQ(rule.GetCalendarID(), GregorianID);
    EXPECT_EQ(rule.GetCalendarArithmetic()->GetCalendarGUID(), CGregorianCalendarGUID);
    EXPECT_EQ(rule.GetFestivalIdentifier(), -1);
    EXPECT_EQ(rule.GetWorkdays(), TDaysOfWeek::MondayToFriday());
    EXPECT_EQ(rule.GetFirstDayOfWeek(), 7);
}

} // namespace
