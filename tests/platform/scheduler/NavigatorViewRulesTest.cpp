// A selection the user makes in the date navigator shows its days in the
// scheduler before it is told; the scheduler's days show in the navigator.
#include "SchedulerTestFixture.h"

#include "platform/scheduler/SchedulerCustomView.h"
#include "platform/scheduler/SchedulerDateNavigator.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

namespace NavigatorViewRulesTest {

using namespace SchedulerTestFixture;

// Short names for the view modes the cases use.
const TcxSchedulerViewMode Day = TcxSchedulerViewMode::vmDay;
const TcxSchedulerViewMode WorkWeek = TcxSchedulerViewMode::vmWorkWeek;
const TcxSchedulerViewMode Week = TcxSchedulerViewMode::vmWeek;
const TcxSchedulerViewMode Month = TcxSchedulerViewMode::vmMonth;
const TcxSchedulerViewMode Year = TcxSchedulerViewMode::vmYear;
const TcxSchedulerViewMode TimeGrid = TcxSchedulerViewMode::vmTimeGrid;

// One navigator selection made by mouse: the view the scheduler starts in, the March 2024 days
// pressed and released on, and the view and selected-day range expected afterwards.
struct TRuleCase
{
    const char *Name;
    TcxSchedulerViewMode From;
    int PressDay;          // of March 2024
    int ReleaseDay;        // a drag when it differs
    TcxSchedulerViewMode Shown;
    int FirstDay;          // the scheduler's selected days, of March 2024
    // The last expected selected day, of March 2024.
    int LastDay;
};

class NavigatorSelectionToView : public ::testing::TestWithParam<TRuleCase> {};

// A lambda hears the navigator's SelectionChanged and records the scheduler's view mode at that
// moment, so the test can see that the view was switched before the notice went out.
TEST_P(NavigatorSelectionToView, ShowsTheDaysThenTellsTheRange)
{
    const TRuleCase &c = GetParam();
    TSchedulerFixture f;
    // Started on 1 March, so each case's days differ from the scheduler's own.
    f.Scheduler->GoToDate(D(2024, 3, 1), c.From);
    TcxSchedulerDateNavigator *nav = f.Scheduler->DateNavigator();
    // March is the navigator's first month, so DayRect finds every day of it.
    nav->SetFirstMonth(QDate(2024, 3, 1));

    QList<TcxSchedulerViewMode> modesWhenTold;
    QList<std::pair<TDateTime, TDateTime>> told;
    QObject::connect(nav, &TcxSchedulerDateNavigator::SelectionChanged, [&](TDateTime AStart, TDateTime AFinish) {
        modesWhenTold.append(f.Scheduler->ViewMode());
        told.append({AStart, AFinish});
    });
    const QPoint press = nav->DayRect(QDate(2024, 3, c.PressDay)).center();
    const QPoint release = nav->DayRect(QDate(2024, 3, c.ReleaseDay)).center();
    QTest::mousePress(nav, Qt::LeftButton, {}, press);
    // No move for a click, so only a press and a release reach the navigator.
    if (release != press)
        QTest::mouseMove(nav, release);
    QTest::mouseRelease(nav, Qt::LeftButton, {}, release);

    EXPECT_EQ(f.Scheduler->ViewMode(), c.Shown);
    EXPECT_EQ(Text(f.Scheduler->FirstSelectedDay()), Text(D(2024, 3, c.FirstDay)));
    EXPECT_EQ(Text(f.Scheduler->LastSelectedDay()), Text(D(2024, 3, c.LastDay)));
    // Told once, with the view already shown and the days it shows.
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(modesWhenTold.first(), c.Shown);
    EXPECT_EQ(told.first(), std::make_pair(nav->SelectionStart(), nav->SelectionFinish()));
    // After the notice, both sides hold the same days.
    EXPECT_EQ(nav->SelectedDays(), f.Scheduler->SelectedDays());
}

// Monday 11 to Sunday 17 is a whole week and shows in the week view; Monday 4 to Sunday 17 is two
// whole weeks and shows in the month view. Seven days off the week's start (Wednesday 13 to
// Tuesday 19) and fourteen days (6 to 19) are shown as day columns; fifteen days (6 to 20) switch
// to the month view. The year view and the time grid keep their mode and select only the pressed
// day.
INSTANTIATE_TEST_SUITE_P(
    Rules, NavigatorSelectionToView,
    ::testing::Values(
        TRuleCase{"OneDayFromMonth", Month, 13, 13, Day, 13, 13},
        TRuleCase{"OneDayFromWorkWeekIsTheDayView", WorkWeek, 13, 13, Day, 13, 13},
        TRuleCase{"AWholeWeekIsTheWeekView", Day, 11, 17, Week, 11, 17},
        TRuleCase{"TwoWholeWeeksAreTheMonthView", Day, 4, 17, Month, 4, 17},
        TRuleCase{"SevenDaysOffTheWeekAreDayColumns", Month, 13, 19, Day, 13, 19},
        TRuleCase{"FourteenDaysAreDayColumns", Week, 6, 19, Day, 6, 19},
        TRuleCase{"FifteenDaysAreTheMonthView", Day, 6, 20, Month, 6, 20},
        TRuleCase{"TheYearViewMovesToTheStart", Year, 13, 15, Year, 13, 13},
        TRuleCase{"TheTimeGridMovesToTheStart", TimeGrid, 20, 22, TimeGrid, 20, 20}),
    [](const ::testing::TestParamInfo<TRuleCase> &AInfo) { return std::string(AInfo.param.Name); });

// Selecting by code in the navigator changes neither the scheduler's view nor its days. The
// scheduler's own changes reach the navigator without a SelectionChanged.
TEST(NavigatorSelectionToView, SelectionsByCodeLeaveTheViewAlone)
{
    TSchedulerFixture f;
    f.Scheduler->GoToDate(D(2024, 3, 13), Day);
    TcxSchedulerDateNavigator *nav = f.Scheduler->DateNavigator();
    int told = 0;
    // Counts every notice; the test expects none by its end.
    QObject::connect(nav, &TcxSchedulerDateNavigator::SelectionChanged, [&] { ++told; });

    nav->SetSelection(D(2024, 3, 4), D(2024, 3, 24));
    EXPECT_EQ(f.Scheduler->ViewMode(), Day);
    EXPECT_EQ(f.Scheduler->SelectedDays(), QList<TDateTime>{D(2024, 3, 13)});

    // The scheduler's days show in the navigator, without a notice.
    f.Scheduler->GoToDate(D(2024, 4, 10), Month);
    // The month view of April selects 1 to 30 April, and the navigator takes that range.
    EXPECT_EQ(nav->SelectionStart(), D(2024, 4, 1));
    EXPECT_EQ(nav->SelectionFinish(), D(2024, 4, 30));
    EXPECT_GE(nav->LastDate(), D(2024, 4, 30));   // April shown
    f.Scheduler->ClearSelectedDays();
    // Clearing the scheduler's days clears the navigator's as well, to NullDateTime.
    EXPECT_EQ(nav->SelectionStart(), NullDateTime);
    EXPECT_EQ(told, 0);
}

// The navigator follows the scheduler's first day of the week with one PeriodChanged, and it moves
// its today frame with the scheduler's today without another.
TEST(NavigatorSelectionToView, TheNavigatorFollowsTheSchedulersWeekAndToday)
{
    TSchedulerFixture f;
    f.Scheduler->GoToDate(D(2024, 3, 13), Month);
    TcxSchedulerDateNavigator *nav = f.Scheduler->DateNavigator();
    nav->SetFirstMonth(QDate(2024, 3, 1));
    // 1 March 2024 is a Friday, so the grid's first cell is Monday 26 February.
    EXPECT_EQ(nav->FirstDate(), D(2024, 2, 26));   // Monday
    QSignalSpy period(nav, &TcxSchedulerDateNavigator::PeriodChanged);
    f.Scheduler->SetFirstDayOfWeek(0);   // no view painted in between
    EXPECT_EQ(nav->FirstDate(), D(2024, 2, 25));   // Sunday
    // The week change moved the navigator's first day back by one, with one PeriodChanged.
    EXPECT_EQ(period.count(), 1);
    // Today's frame moves with the scheduler's today.
    f.Scheduler->SetToday(D(2024, 3, 20));
    // The active view, not the navigator, is repainted before the navigator is grabbed.
    f.Scheduler->ActiveView()->repaint();
    const QImage image = nav->grab().toImage();
    const QRect today = nav->DayRect(QDate(2024, 3, 20));
    // The frame's left edge, at the middle height of the 20th, is expected in red.
    EXPECT_EQ(image.pixelColor(today.left(), today.center().y()), QColor(Qt::red));
    // Moving today did not change the navigator's period.
    EXPECT_EQ(period.count(), 1);
}

// Keys in the navigator select days as a drag would. From Wednesday 13, Right selects the 14th,
// six Shift+Right extend to the 20th, and Shift+Down adds a week to the 27th (fourteen days). One
// more Shift+Right makes fifteen days, which switches to the month view.
TEST(NavigatorSelectionToView, KeysInTheNavigatorFollowTheSameRules)
{
    TSchedulerFixture f;
    f.Scheduler->GoToDate(D(2024, 3, 13), Day);
    TcxSchedulerDateNavigator *nav = f.Scheduler->DateNavigator();
    nav->setFocus();
    // The navigator's keys start from the scheduler's selected day, the 13th.
    QTest::keyClick(nav, Qt::Key_Right);
    EXPECT_EQ(f.Scheduler->SelectedDays(), QList<TDateTime>{D(2024, 3, 14)});
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(nav, Qt::Key_Right, Qt::ShiftModifier);
    // Thursday to Wednesday: seven day columns.
    EXPECT_EQ(f.Scheduler->ViewMode(), Day);
    EXPECT_EQ(f.Scheduler->SelectedDays().size(), 7);
    QTest::keyClick(nav, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(f.Scheduler->SelectedDays().size(), 14);
    QTest::keyClick(nav, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(f.Scheduler->ViewMode(), Month);
    EXPECT_EQ(f.Scheduler->LastSelectedDay(), D(2024, 3, 28));
    // The keyboard goes on from the day it reached.
    QTest::keyClick(nav, Qt::Key_Left);
    // Left goes back from the 28th, the day the keys last reached, to a single day, the 27th.
    EXPECT_EQ(f.Scheduler->SelectedDays(), QList<TDateTime>{D(2024, 3, 27)});
}

} // namespace NavigatorViewRulesTest
