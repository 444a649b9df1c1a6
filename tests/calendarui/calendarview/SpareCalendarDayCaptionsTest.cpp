// The day texts of the spare calendar that the calendar views draw beside
// their own: which day-name options each place asks for, and when there is
// no text at all.
#include "tests/calendarui/eventlist/EventListFixture.h"

#include "calendar/Calendar.h"
#include "calendar/CalendarArithmetic.h"
#include "calendar/CalendarGUIDs.h"
#include "calendar/CalendarMgr.h"
#include "calendarui/calendarview/SpareCalendarDayCaptions.h"
#include "foundation/options/Options.h"
#include "platform/scheduler/SchedulerDateCaptions.h"
#include "records/users/FileOptions.h"
#include "records/users/GeneralFileOptions.h"

// The Bits column follows the flags as the rows show it: 1 comes with WithMonth, 2 with
// WithFestival and 4 with MonthNameOnFirstDay. The work week header drops 1 even though it asks
// for the month. ShowLunarOption 2 adds 8, 1 adds 16, and 7 adds nothing.
TEST(SpareCalendarDayCaptionsOptionsTest, EachPlaceAsksForItsOptions)
{
    struct TCase
    {
        const char *Name;
        bool WithMonth;
        bool WithFestival;
        bool MonthNameOnFirstDay;
        TCalendarViewKind ViewKind;
        int ShowLunarOption;
        int Bits;
    };
    const std::vector<TCase> cases = {
        {"header in day view", true, true, false, cvkDay, 0, 1 | 2},
        {"header in week view", true, true, false, cvkWeek, 0, 1 | 2},
        {"header in work week view: no month", true, true, false, cvkWorkWeek, 0, 2},
        {"month view cell", false, true, true, cvkMonth, 0, 2 | 4},
        {"time grid caption", true, true, false, cvkTimeGrid, 0, 1 | 2},
        {"lunar and sexagenary", false, true, true, cvkMonth, 2, 2 | 4 | 8},
        {"sexagenary only", true, true, false, cvkDay, 1, 1 | 2 | 16},
        {"an unknown mode adds nothing", true, true, false, cvkDay, 7, 1 | 2},
    };
    // Each case is labelled with its Name, so a failing row names itself.
    for (const TCase &c : cases)
        EXPECT_EQ(int(TSpareCalendarDayCaptions::DayNameOptions(c.WithMonth, c.WithFestival, c.MonthNameOnFirstDay,
                                                                c.ViewKind, c.ShowLunarOption)),
                  c.Bits)
            << c.Name;
}

namespace EventListFixture {

// The spare-calendar provider is installed into TcxSchedulerDateCaptions for each test, and the
// shared singletons it reads are put back afterwards.
class SpareCalendarDayCaptionsTest : public EventListFileTest
{
protected:
    void SetUp() override
    {
        EventListFileTest::SetUp();
        TSpareCalendarDayCaptions::Register();
    }
    void TearDown() override
    {
        // The empty provider and the reset options keep later tests from seeing spare-calendar
        // captions or a changed view kind.
        TcxSchedulerDateCaptions::RegisterProvider({});
        TOptions::Sole()->SetHasSpareCalendar(false);
        TOptions::Sole()->SetShowLunarOption(0);
        General()->SetCalendarViewKind(cvkMonth);
        EventListFileTest::TearDown();
    }

    static TGeneralFileOptions *General() { return TFileOptions::Sole()->GeneralFileOptionsObj(); }
};

TEST_F(SpareCalendarDayCaptionsTest, TheSpareCalendarNamesTheDayWhereItReaches)
{
    // The extra 0.5 is noon. The captions are asked for a time of day while the arithmetic gets
    // the bare date, so the captions must go by the day alone.
    const TDateTime springFestival = TDateTimeConv::EncodeDate(2024, 2, 10) + 0.5;
    TOptions::Sole()->SetHasSpareCalendar(false);
    // With no spare calendar there is no text.
    EXPECT_TRUE(TcxSchedulerDateCaptions::HeaderCaption(springFestival).isEmpty());

    TOptions::Sole()->SetSpareCalendarGUID(CLunarCalendarGUID);
    const TCalendar *lunar = TCalendarMgr::Sole()->GetSpareCalendar();
    ASSERT_NE(lunar, nullptr);
    const TCalendarArithmetic *arithmetic = lunar->GetCalendarArithmetic();
    ASSERT_NE(arithmetic, nullptr);
    const TDateTime day = TDateTimeConv::EncodeDate(2024, 2, 10);

    // In month view the cell asks for festival and month-name-on-first-day, the 2 | 4 row of the
    // table. The header asks for month and festival, the 1 | 2 row.
    General()->SetCalendarViewKind(cvkMonth);
    const QString cell = TcxSchedulerDateCaptions::MonthDayCellCaption(springFestival);
    EXPECT_FALSE(cell.isEmpty());
    EXPECT_EQ(cell, arithmetic->GetDayName(day, gdnoIncludeFestival | gdnoOnlyMonthNameForFirstDayOfMonth));
    EXPECT_EQ(TcxSchedulerDateCaptions::HeaderCaption(springFestival),
              arithmetic->GetDayName(day, gdnoIncludeMonth | gdnoIncludeFestival));
    // An ordinary day differs from the festival.
    const QString nextDay = TcxSchedulerDateCaptions::MonthDayCellCaption(springFestival + 1);
    EXPECT_FALSE(nextDay.isEmpty());
    EXPECT_NE(nextDay, cell);

    // Sexagenary names only: also on the festival day.
    TOptions::Sole()->SetShowLunarOption(1);
    // Option 1 adds gdnoOnlyChineseEra even on the festival day.
    EXPECT_EQ(TcxSchedulerDateCaptions::MonthDayCellCaption(springFestival),
              arithmetic->GetDayName(day, gdnoIncludeFestival | gdnoOnlyMonthNameForFirstDayOfMonth
                                              | gdnoOnlyChineseEra));
    TOptions::Sole()->SetShowLunarOption(0);

    // The work week header drops the month.
    General()->SetCalendarViewKind(cvkWorkWeek);
    EXPECT_EQ(TcxSchedulerDateCaptions::HeaderCaption(springFestival),
              arithmetic->GetDayName(day, gdnoIncludeFestival));

    // Nothing in year view, nor beyond the calendar's years.
    General()->SetCalendarViewKind(cvkYear);
    EXPECT_TRUE(TcxSchedulerDateCaptions::HeaderCaption(springFestival).isEmpty());
    General()->SetCalendarViewKind(cvkDay);
    // Day view does give text, so the empty result above comes from the year view kind alone.
    EXPECT_FALSE(TcxSchedulerDateCaptions::HeaderCaption(springFestival).isEmpty());
    const TDateTime late = TDateTimeConv::EncodeDate(9999, 6, 1);
    // This checks that the date really lies beyond the arithmetic's range, so the empty caption
    // below is the out-of-range case.
    ASSERT_FALSE(arithmetic->InRange(late));
    EXPECT_TRUE(TcxSchedulerDateCaptions::TimeGridDayCaption(late).isEmpty());
}

} // namespace EventListFixture
