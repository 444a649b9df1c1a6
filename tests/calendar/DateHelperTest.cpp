/*
 * Tests TDateHelper, which answers questions about the month that contains a date in a given
 * calendar. Date and DateTime build values through TDateTimeConv, and Text turns results into
 * strings to the minute so that failures are readable. The DateHelperDay table runs each lambda
 * against a helper built on a February 2024 date. The plain tests check the helper's own position
 * in its month, a lunar month spanning two Gregorian months, a date the lunar calendar cannot
 * place, and a null calendar.
 */
#include "calendar/DateHelper.h"

#include "calendar/GregorianCalendar.h"
#include "calendar/LunarCalendar.h"
#include "foundation/dates/DaysOfWeek.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exception.h"
#include "platform/core/NullValues.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

TDateTime Date(int AYear, int AMonth, int ADay)
{
    return TDateTimeConv::EncodeDate(AYear, AMonth, ADay);
}

TDateTime DateTime(int AYear, int AMonth, int ADay, int AHour, int AMinute)
{
    return Date(AYear, AMonth, ADay) + TDateTimeConv::EncodeTime(AHour, AMinute, 0, 0);
}

// Readable failures: "2024-02-29 00:00" or "null".
QString Text(TDateTime ADate)
{
    if (ADate == NullDateTime)
        return QStringLiteral("null");
    return TDateTimeConv::ToQDateTime(ADate).toString(QStringLiteral("yyyy-MM-dd hh:mm"));
}

const TDaysOfWeek MondayToFriday = TDaysOfWeek::MondayToFriday();
// Weekdays run from 1 for Monday to 7 for Sunday: FirstMonday asks for day 1 and gets 5 February,
// a Monday.
const TDaysOfWeek Weekend = {6, 7};

const TGregorianCalendar &Gregorian()
{
    // Static, so the pointer handed to each helper stays valid for the whole run.
    static const TGregorianCalendar calendar;
    return calendar;
}

// ---- Days answered by a helper on a Gregorian date -------------------------------

struct TDayCase
{
    const char *Name;
    TDateTime HelperDate;
    // Called with a helper built on HelperDate. The result is compared through Text, so a
    // differing time of day fails the case.
    std::function<TDateTime(const TDateHelper &)> Call;
    TDateTime Expected;
    friend void PrintTo(const TDayCase &c, std::ostream *os) { *os << c.Name; }
};

class DateHelperDay : public testing::TestWithParam<TDayCase>
{
};

// Tenth workday as a worked case: 1–2, 5–9 and 12–14 February are workdays, which makes the 14th
// the tenth.
TEST_P(DateHelperDay, Gregorian)
{
    const TDayCase &c = GetParam();
    // Results carry no time of day even though Feb15 is 09:30. Only GetDayAfter without clamping
    // keeps the helper's time, so FiveDaysAfterCrossesTheYear expects 10:00 on 3 January.
    const TDateHelper helper(&Gregorian(), c.HelperDate);
    EXPECT_EQ(Text(c.Call(helper)), Text(c.Expected));
}

// February 2024: 29 days, Thursday the 1st, Wednesdays 7, 14, 21, 28,
// 21 days Monday to Friday, weekend days 3, 4, 10, 11, 17, 18, 24, 25.
const TDateTime Feb15 = DateTime(2024, 2, 15, 9, 30);

// Ordinals past the count clamp to the last match, and reverse ones to the first. Four Wednesdays
// give the 28th for index 5 and the 7th for reverse 5. The 21 workdays give the 29th for index 25,
// and the 8 weekend days give 25 and 3 for 20. Ordinal 0, weekday 0 or 8 and an empty workday set
// give null, but day index 0 gives the 1st. With clamping, five days after 29 December stops at 31
// December.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateHelperDay,
    testing::Values(
        TDayCase{"FifthWednesdayOfFebruaryIsTheFourth", Date(2024, 2, 10),
                 [](const TDateHelper &h) { return h.GetWeekdayOfMonthByIndex(3, 5); }, Date(2024, 2, 28)},
        TDayCase{"SecondWednesday", Feb15, [](const TDateHelper &h) { return h.GetWeekdayOfMonthByIndex(3, 2); },
                 Date(2024, 2, 14)},
        TDayCase{"LastWednesday", Feb15, [](const TDateHelper &h) { return h.GetWeekdayOfMonthByReverseIndex(3, 1); },
                 Date(2024, 2, 28)},
        TDayCase{"FifthLastWednesdayIsTheFirst", Feb15,
                 [](const TDateHelper &h) { return h.GetWeekdayOfMonthByReverseIndex(3, 5); }, Date(2024, 2, 7)},
        TDayCase{"WeekdayOrdinalZero", Feb15, [](const TDateHelper &h) { return h.GetWeekdayOfMonthByIndex(3, 0); },
                 NullDateTime},
        TDayCase{"WeekdayReverseOrdinalZero", Feb15,
                 [](const TDateHelper &h) { return h.GetWeekdayOfMonthByReverseIndex(3, 0); }, NullDateTime},
        TDayCase{"HugeWeekdayOrdinal", Feb15,
                 [](const TDateHelper &h) { return h.GetWeekdayOfMonthByIndex(1, 2000000000); }, Date(2024, 2, 26)},
        TDayCase{"WeekdayEight", Feb15, [](const TDateHelper &h) { return h.GetWeekdayOfMonthByIndex(8, 1); },
                 NullDateTime},
        TDayCase{"TwentyFifthWorkdayIsTheLast", Feb15,
                 [](const TDateHelper &h) { return h.GetWorkdayOfMonthByIndex(MondayToFriday, 25); },
                 Date(2024, 2, 29)},
        TDayCase{"TenthWorkday", Feb15,
                 [](const TDateHelper &h) { return h.GetWorkdayOfMonthByIndex(MondayToFriday, 10); },
                 Date(2024, 2, 14)},
        TDayCase{"ThirdLastWorkday", Feb15,
                 [](const TDateHelper &h) { return h.GetWorkdayOfMonthByReverseIndex(MondayToFriday, 3); },
                 Date(2024, 2, 27)},
        TDayCase{"NoWorkdays", Feb15, [](const TDateHelper &h) { return h.GetWorkdayOfMonthByIndex({}, 1); },
                 NullDateTime},
        TDayCase{"FirstWeekendDay", Feb15, [](const TDateHelper &h) { return h.GetWorkendOfMonthByIndex(Weekend, 1); },
                 Date(2024, 2, 3)},
        TDayCase{"LastWeekendDay", Feb15,
                 [](const TDateHelper &h) { return h.GetWorkendOfMonthByReverseIndex(Weekend, 1); },
                 Date(2024, 2, 25)},
        TDayCase{"TwentiethWeekendDayIsTheLast", Feb15,
                 [](const TDateHelper &h) { return h.GetWorkendOfMonthByIndex(Weekend, 20); }, Date(2024, 2, 25)},
        TDayCase{"TwentiethLastWeekendDayIsTheFirst", Feb15,
                 [](const TDateHelper &h) { return h.GetWorkendOfMonthByReverseIndex(Weekend, 20); },
                 Date(2024, 2, 3)},
        TDayCase{"FirstMonday", Feb15, [](const TDateHelper &h) { return h.GetFirstWeekdayOfMonth(1); },
                 Date(2024, 2, 5)},
        TDayCase{"LastThursday", Feb15, [](const TDateHelper &h) { return h.GetLastWeekdayOfMonth(4); },
                 Date(2024, 2, 29)},
        TDayCase{"LastFriday", Feb15, [](const TDateHelper &h) { return h.GetLastWeekdayOfMonth(5); },
                 Date(2024, 2, 23)},
        TDayCase{"FirstWeekdayZero", Feb15, [](const TDateHelper &h) { return h.GetFirstWeekdayOfMonth(0); },
                 NullDateTime},
        TDayCase{"DayThirtyOfFebruary", Feb15, [](const TDateHelper &h) { return h.GetDayOfMonthByIndex(30); },
                 Date(2024, 2, 29)},
        TDayCase{"DayZero", Feb15, [](const TDateHelper &h) { return h.GetDayOfMonthByIndex(0); }, Date(2024, 2, 1)},
        TDayCase{"SecondLastDay", Feb15, [](const TDateHelper &h) { return h.GetDayOfMonthByReverseIndex(2); },
                 Date(2024, 2, 28)},
        TDayCase{"FortiethLastDay", Feb15, [](const TDateHelper &h) { return h.GetDayOfMonthByReverseIndex(40); },
                 Date(2024, 2, 1)},
        TDayCase{"FiveDaysAfterStaysInTheYear", DateTime(2024, 12, 29, 10, 0),
                 [](const TDateHelper &h) { return h.GetDayAfter(5, true); }, Date(2024, 12, 31)},
        TDayCase{"FiveDaysAfterCrossesTheYear", DateTime(2024, 12, 29, 10, 0),
                 [](const TDateHelper &h) { return h.GetDayAfter(5, false); }, DateTime(2025, 1, 3, 10, 0)},
        TDayCase{"FiveDaysBeforeStaysInTheYear", Date(2025, 1, 2),
                 [](const TDateHelper &h) { return h.GetDayBefore(5, true); }, Date(2025, 1, 1)}),
    [](const testing::TestParamInfo<TDayCase> &info) { return std::string(info.param.Name); });

// ---- Positions of the helper's own date -----------------------------------------

TEST(DateHelperTest, PositionsOfTheLastDayOfJanuary)
{
    // 31 January 2024 is the fifth and last Wednesday of the month.
    const TDateHelper helper(&Gregorian(), DateTime(2024, 1, 31, 18, 0));
    // Wednesdays fall on 3, 10, 17, 24 and 31 January, so the 31st is the fifth. Monday to Friday
    // gives 5 per full week plus 29 to 31, 23 in all.
    EXPECT_EQ(helper.GetDaysOfMonth(), 31);
    EXPECT_EQ(helper.GetDayReverseIndexOfMonth(), 1);
    EXPECT_EQ(helper.GetWeekdayIndexOfMonth(), 5);
    // True only when no later day of that weekday remains in the month; the 31st is a Wednesday,
    // not a Tuesday.
    EXPECT_TRUE(helper.GetIsLastWeekdayOfMonth(3));
    EXPECT_FALSE(helper.GetIsLastWeekdayOfMonth(2));
    EXPECT_EQ(helper.GetWorkdayIndexOfMonth(MondayToFriday), 23);
    EXPECT_EQ(helper.GetWorkdayReverseIndexOfMonth(MondayToFriday), 1);
}

TEST(DateHelperTest, CountsFromBothEndsMeetAtTheDate)
{
    // Thursday 15 February 2024.
    const TDateHelper helper(&Gregorian(), Feb15);
    // Thursdays 1, 8 and 15 make it the third, and 29 − 15 + 1 = 15 from the end.
    EXPECT_EQ(helper.GetWeekdayIndexOfMonth(), 3);
    EXPECT_EQ(helper.GetDayReverseIndexOfMonth(), 15);
    // Ten workdays come before the 15th, and there are 11 from the 15th to the 29th, counting the
    // date itself in both directions.
    EXPECT_EQ(helper.GetWorkdayIndexOfMonth(MondayToFriday), 11);
    EXPECT_EQ(helper.GetWorkdayReverseIndexOfMonth(MondayToFriday), 11);
    // The 15th is not a weekend day yet still gets a position: four weekend days (3, 4, 10, 11)
    // come before it and four (17, 18, 24, 25) after.
    EXPECT_EQ(helper.GetWorkendIndexOfMonth(Weekend), 4);
    EXPECT_EQ(helper.GetWorkendReverseIndexOfMonth(Weekend), 4);
    // Thursdays 22 and 29 still follow.
    EXPECT_FALSE(helper.GetIsLastWeekdayOfMonth(4));
}

TEST(DateHelperTest, LastWeekdayByDate)
{
    EXPECT_TRUE(TDateHelper::GetIsLastWeekdayOfMonth(&Gregorian(), 4, Date(2024, 2, 29)));
    EXPECT_TRUE(TDateHelper::GetIsLastWeekdayOfMonth(&Gregorian(), 5, Date(2024, 2, 23)));
    EXPECT_FALSE(TDateHelper::GetIsLastWeekdayOfMonth(&Gregorian(), 5, Date(2024, 2, 16)));
    // The static form answers false for a null calendar instead of throwing like the constructor.
    EXPECT_FALSE(TDateHelper::GetIsLastWeekdayOfMonth(nullptr, 4, Date(2024, 2, 29)));
}

TEST(DateHelperTest, LunarMonth)
{
    // Lunar 2024, month 1, runs from 10 February to 9 March 2024 (29 days);
    // 20 February is its 11th day.
    const TLunarCalendar lunar;
    const TDateHelper helper(&lunar, Date(2024, 2, 20));
    EXPECT_EQ(helper.Year(), 2024);
    EXPECT_EQ(helper.Month(), 1);
    EXPECT_EQ(helper.Day(), 11);
    EXPECT_EQ(helper.GetDaysOfMonth(), 29);
    EXPECT_EQ(Text(helper.GetDayOfMonthByIndex(1)), Text(Date(2024, 2, 10)));
    EXPECT_EQ(Text(helper.GetDayOfMonthByReverseIndex(1)), Text(Date(2024, 3, 9)));
    // 29 − 11 + 1 = 19, and Tuesdays 13 and 20 February make the date the second Tuesday of the
    // lunar month.
    EXPECT_EQ(helper.GetDayReverseIndexOfMonth(), 19);
    EXPECT_EQ(helper.GetWeekdayIndexOfMonth(), 2);
    // 10 February 2024 is a Saturday.
    EXPECT_EQ(Text(helper.GetFirstWeekdayOfMonth(6)), Text(Date(2024, 2, 10)));
    EXPECT_EQ(Text(helper.GetLastWeekdayOfMonth(6)), Text(Date(2024, 3, 9)));
    // Saturdays 10, 17 and 24 February and 2 and 9 March make five, so index 9 clamps to 9 March.
    EXPECT_EQ(Text(helper.GetWeekdayOfMonthByIndex(6, 9)), Text(Date(2024, 3, 9)));
    // Mondays to Fridays: 12 February to 8 March, 20 days.
    EXPECT_EQ(Text(helper.GetWorkdayOfMonthByIndex(MondayToFriday, 21)), Text(Date(2024, 3, 8)));
    // Monday to Friday from 12 February gives five days, then the 19th and 20th, so the date is
    // the seventh.
    EXPECT_EQ(helper.GetWorkdayIndexOfMonth(MondayToFriday), 7);
    // A week after 2 March lies in lunar month 2.
    EXPECT_TRUE(TDateHelper::GetIsLastWeekdayOfMonth(&lunar, 6, Date(2024, 3, 9)));
    EXPECT_TRUE(TDateHelper::GetIsLastWeekdayOfMonth(&lunar, 6, Date(2024, 3, 2)) == false);
}

TEST(DateHelperTest, DateOutsideTheCalendarKnowsNoMonth)
{
    const TLunarCalendar lunar;
    const TDateHelper helper(&lunar, Date(1800, 6, 1));
    // The lunar calendar cannot place this date, so each count is 0 and each day lookup is null,
    // with no exception.
    EXPECT_EQ(helper.GetDaysOfMonth(), 0);
    EXPECT_EQ(helper.GetDayOfMonthByIndex(1), NullDateTime);
    EXPECT_EQ(helper.GetDayOfMonthByReverseIndex(1), NullDateTime);
    EXPECT_EQ(helper.GetWorkdayOfMonthByIndex(MondayToFriday, 1), NullDateTime);
    EXPECT_EQ(helper.GetFirstWeekdayOfMonth(1), NullDateTime);
    EXPECT_EQ(helper.GetWeekdayOfMonthByIndex(1, 1), NullDateTime);
    EXPECT_EQ(helper.GetWorkdayIndexOfMonth(MondayToFriday), 0);
    EXPECT_EQ(helper.GetDayReverseIndexOfMonth(), 0);
    EXPECT_EQ(helper.GetWeekdayIndexOfMonth(), 0);
}

TEST(DateHelperTest, NeedsACalendar)
{
    // The constructor refuses a null calendar.
    EXPECT_THROW(TDateHelper(nullptr, Date(2024, 1, 1)), EInvalidOperation);
}

} // namespace
