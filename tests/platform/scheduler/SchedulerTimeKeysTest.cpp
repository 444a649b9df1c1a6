// The keyboard of the time views: view x key -> time selection, shown days
// and signals.
#include "SchedulerTestFixture.h"

#include "platform/scheduler/SchedulerDayView.h"
#include "platform/scheduler/SchedulerTimeGridView.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

using namespace SchedulerTestFixture;

namespace SchedulerTimeKeysTest {

// One row of the table: a view mode, a starting time selection, a key with its modifiers, and what
// is expected afterwards. The selection ends are compared as whole "yyyy-MM-dd hh:mm" texts, while
// the first and last shown days are compared by their date part only.
struct TKeyCase
{
    // Printed by PrintTo and used by the name generators of the three instantiations as each
    // test's suffix, so it must be unique within an instantiation and hold only letters, digits
    // and underscores, as gtest requires of parameter names.
    const char *Name;
    TcxSchedulerViewMode Mode;
    // A null start makes the test open today, Tuesday 5 March 2024, and begin with no time
    // selection; "FromNothing" is the only row with null ends.
    TDateTime SelStart;     // null: no selection
    TDateTime SelFinish;
    // Kept as an int and cast to Qt::Key at the click.
    int Key;
    Qt::KeyboardModifiers Modifiers;
    const char *Start;      // expected selection
    const char *Finish;
    const char *FirstDay;   // expected shown days
    const char *LastDay;
};

// gtest finds this overload through argument-dependent lookup in the struct's namespace, so a
// failing row is reported by its name rather than as the struct's raw bytes.
void PrintTo(const TKeyCase &ACase, std::ostream *AOut)
{
    *AOut << ACase.Name;
}

// Holds no state: each run builds its own TSchedulerFixture, so every row starts from a fresh
// scheduler and an empty storage.
class SchedulerTimeKeys : public ::testing::TestWithParam<TKeyCase>
{
};

TEST_P(SchedulerTimeKeys, KeyMovesTheSelection)
{
    const TKeyCase &c = GetParam();
    TSchedulerFixture f;
    // Work hours of 8:00 to 17:00 give the first targets of Home and End, e.g. Home from 10:00
    // selects 08:00–08:30 and End selects 16:30–17:00.
    f.Scheduler->SetWorkStart(8.0 / 24);
    f.Scheduler->SetWorkFinish(17.0 / 24);
    // Day and work-week rows step by 30-minute rows, and time-grid rows by 60-minute slots, so
    // "RightASlot" turns 10:00–11:00 into 11:00–12:00.
    f.Scheduler->ViewDay()->SetTimeScale(30);
    f.Scheduler->ViewTimeGrid()->SetScale(60);
    const TDateTime date = TcxSchedulerDates::IsNull(c.SelStart) ? TSchedulerFixture::Today() : c.SelStart;
    f.Scheduler->GoToDate(date, c.Mode);
    // With 30-minute rows, top row 16 is 08:00 (16 × 30 = 480 minutes). The "FromAWholeDay" and
    // "FromNothing" rows expect the first arrow to land there.
    f.Scheduler->ViewDay()->SetTopRow(16);
    // The selection is placed after navigation and scrolling, so the key starts from exactly the
    // row's values.
    f.Scheduler->SetTimeSelection(c.SelStart, c.SelFinish);
    TcxSchedulerCustomView *view = f.Scheduler->ActiveView();
    view->setFocus();
    // An item selected before: arrows leave it.
    TcxSchedulerEvent *item = f.Add(QStringLiteral("item"), D(2024, 3, 5, 12), D(2024, 3, 5, 13));
    // The item is added and selected after the time selection, so the key starts with both. The
    // check on SelectedEventCount below requires the key to drop the item's selection.
    f.Scheduler->SelectEvent(item);
    // The shown days before the key. SelectedDaysChanged must fire once only if the list differs
    // afterwards: "RightShowsTheNextDay" moves from 5 to 6 March and expects one signal, while
    // "Down" stays on the same day and expects none.
    const QList<TDateTime> daysBefore = f.Scheduler->SelectedDays();
    // Both spies are created after all setup, so signals raised by GoToDate, SetTimeSelection and
    // SelectEvent are not counted.
    QSignalSpy selection(f.Scheduler.get(), &TcxScheduler::SelectionChanged);
    QSignalSpy days(f.Scheduler.get(), &TcxScheduler::SelectedDaysChanged);

    QTest::keyClick(view, static_cast<Qt::Key>(c.Key), c.Modifiers);

    EXPECT_EQ(Text(f.Scheduler->SelStart()), QString::fromLatin1(c.Start));
    EXPECT_EQ(Text(f.Scheduler->SelFinish()), QString::fromLatin1(c.Finish));
    EXPECT_EQ(Text(f.Scheduler->FirstSelectedDay()).left(10), QString::fromLatin1(c.FirstDay));
    EXPECT_EQ(Text(f.Scheduler->LastSelectedDay()).left(10), QString::fromLatin1(c.LastDay));
    EXPECT_EQ(days.count(), f.Scheduler->SelectedDays() == daysBefore ? 0 : 1);
    // The selection counts as moved if either end differs from the row's start.
    // "UpAtMidnightStays" keeps 00:00–00:30 and expects no SelectionChanged. "FromNothing" counts
    // as moved, because a null start differs from the new 08:00.
    const bool moved = !SameTime(f.Scheduler->SelStart(), c.SelStart) || !SameTime(f.Scheduler->SelFinish(), c.SelFinish);
    EXPECT_EQ(selection.count(), moved ? 1 : 0);
    EXPECT_EQ(f.Scheduler->SelectedEventCount(), 0);
    // No key may switch the view mode. For example, Down in the time grid moves the selection a
    // day yet stays in vmTimeGrid.
    EXPECT_EQ(f.Scheduler->ViewMode(), c.Mode);
}

// The null date-time, used for both ends in the "FromNothing" row.
const TDateTime cxNull = NullDateTime;
using M = TcxSchedulerViewMode;

// Day view, 30-minute rows. Up and Down move one row, and with Shift they grow or shrink the
// selection at the end that was moved last. Left, Right, PageUp and PageDown move a day and keep
// the time. Home and End first jump to the work-hour bounds, and when pressed again at those
// bounds they go to the day's first or last row (Home from 08:00 gives 00:00–00:30). On 31
// December 9999, Right and PageDown change nothing.
INSTANTIATE_TEST_SUITE_P(
    Day, SchedulerTimeKeys,
    ::testing::Values(
        TKeyCase{"Down", M::vmDay, D(2024, 3, 5, 10), D(2024, 3, 5, 10, 30), Qt::Key_Down, {}, "2024-03-05 10:30", "2024-03-05 11:00", "2024-03-05", "2024-03-05"},
        TKeyCase{"Up", M::vmDay, D(2024, 3, 5, 10), D(2024, 3, 5, 10, 30), Qt::Key_Up, {}, "2024-03-05 09:30", "2024-03-05 10:00", "2024-03-05", "2024-03-05"},
        TKeyCase{"ShiftDown", M::vmDay, D(2024, 3, 5, 10), D(2024, 3, 5, 10, 30), Qt::Key_Down, Qt::ShiftModifier, "2024-03-05 10:00", "2024-03-05 11:00", "2024-03-05", "2024-03-05"},
        TKeyCase{"ShiftUp", M::vmDay, D(2024, 3, 5, 10), D(2024, 3, 5, 10, 30), Qt::Key_Up, Qt::ShiftModifier, "2024-03-05 09:30", "2024-03-05 10:30", "2024-03-05", "2024-03-05"},
        // Shift+Up on a selection made downwards shrinks it from its end.
        TKeyCase{"ShiftUpShrinks", M::vmDay, D(2024, 3, 5, 10), D(2024, 3, 5, 11, 30), Qt::Key_Up, Qt::ShiftModifier, "2024-03-05 10:00", "2024-03-05 11:00", "2024-03-05", "2024-03-05"},
        TKeyCase{"UpAtMidnightStays", M::vmDay, D(2024, 3, 5), D(2024, 3, 5, 0, 30), Qt::Key_Up, {}, "2024-03-05 00:00", "2024-03-05 00:30", "2024-03-05", "2024-03-05"},
        TKeyCase{"DownAtTheLastRowStays", M::vmDay, D(2024, 3, 5, 23, 30), D(2024, 3, 6), Qt::Key_Down, {}, "2024-03-05 23:30", "2024-03-06 00:00", "2024-03-05", "2024-03-05"},
        TKeyCase{"RightShowsTheNextDay", M::vmDay, D(2024, 3, 5, 10), D(2024, 3, 5, 10, 30), Qt::Key_Right, {}, "2024-03-06 10:00", "2024-03-06 10:30", "2024-03-06", "2024-03-06"},
        TKeyCase{"Left", M::vmDay, D(2024, 3, 5, 10), D(2024, 3, 5, 10, 30), Qt::Key_Left, {}, "2024-03-04 10:00", "2024-03-04 10:30", "2024-03-04", "2024-03-04"},
        TKeyCase{"PageDown", M::vmDay, D(2024, 3, 5, 10), D(2024, 3, 5, 10, 30), Qt::Key_PageDown, {}, "2024-03-06 10:00", "2024-03-06 10:30", "2024-03-06", "2024-03-06"},
        TKeyCase{"PageUp", M::vmDay, D(2024, 3, 5, 10), D(2024, 3, 5, 10, 30), Qt::Key_PageUp, {}, "2024-03-04 10:00", "2024-03-04 10:30", "2024-03-04", "2024-03-04"},
        TKeyCase{"HomeToWorkStart", M::vmDay, D(2024, 3, 5, 10), D(2024, 3, 5, 10, 30), Qt::Key_Home, {}, "2024-03-05 08:00", "2024-03-05 08:30", "2024-03-05", "2024-03-05"},
        TKeyCase{"HomeAgainToMidnight", M::vmDay, D(2024, 3, 5, 8), D(2024, 3, 5, 8, 30), Qt::Key_Home, {}, "2024-03-05 00:00", "2024-03-05 00:30", "2024-03-05", "2024-03-05"},
        TKeyCase{"ShiftHome", M::vmDay, D(2024, 3, 5, 10), D(2024, 3, 5, 10, 30), Qt::Key_Home, Qt::ShiftModifier, "2024-03-05 08:00", "2024-03-05 10:30", "2024-03-05", "2024-03-05"},
        TKeyCase{"EndToWorkFinish", M::vmDay, D(2024, 3, 5, 10), D(2024, 3, 5, 10, 30), Qt::Key_End, {}, "2024-03-05 16:30", "2024-03-05 17:00", "2024-03-05", "2024-03-05"},
        TKeyCase{"EndAgainToTheLastRow", M::vmDay, D(2024, 3, 5, 16, 30), D(2024, 3, 5, 17), Qt::Key_End, {}, "2024-03-05 23:30", "2024-03-06 00:00", "2024-03-05", "2024-03-05"},
        // A whole day selected, or nothing: the first arrow shows the cursor at the top row.
        TKeyCase{"FromAWholeDay", M::vmDay, D(2024, 3, 5), D(2024, 3, 6), Qt::Key_Down, {}, "2024-03-05 08:00", "2024-03-05 08:30", "2024-03-05", "2024-03-05"},
        TKeyCase{"FromNothing", M::vmDay, cxNull, cxNull, Qt::Key_Down, {}, "2024-03-05 08:00", "2024-03-05 08:30", "2024-03-05", "2024-03-05"},
        // The last and the first day a file holds: the keys go no further.
        TKeyCase{"RightOnTheLastDayStays", M::vmDay, D(9999, 12, 31, 10), D(9999, 12, 31, 10, 30), Qt::Key_Right, {}, "9999-12-31 10:00", "9999-12-31 10:30", "9999-12-31", "9999-12-31"},
        TKeyCase{"PageDownOnTheLastDayStays", M::vmDay, D(9999, 12, 31, 10), D(9999, 12, 31, 10, 30), Qt::Key_PageDown, {}, "9999-12-31 10:00", "9999-12-31 10:30", "9999-12-31", "9999-12-31"}),
    [](const ::testing::TestParamInfo<TKeyCase> &AInfo) { return std::string(AInfo.param.Name); });

// Weeks start on Monday, so the work week of Tuesday 5 March 2024 shows 4–8 March, and Right from
// Friday 8 March shows 11–15 March. The last week shows 27–31 December 9999, and PageDown from the
// 28th stops on the 31st rather than moving seven days.
INSTANTIATE_TEST_SUITE_P(
    WorkWeek, SchedulerTimeKeys,
    ::testing::Values(
        TKeyCase{"RightInTheWeek", M::vmWorkWeek, D(2024, 3, 5, 10), D(2024, 3, 5, 10, 30), Qt::Key_Right, {}, "2024-03-06 10:00", "2024-03-06 10:30", "2024-03-04", "2024-03-08"},
        TKeyCase{"RightFromFridayToNextWeek", M::vmWorkWeek, D(2024, 3, 8, 10), D(2024, 3, 8, 10, 30), Qt::Key_Right, {}, "2024-03-11 10:00", "2024-03-11 10:30", "2024-03-11", "2024-03-15"},
        TKeyCase{"LeftFromMondayToLastWeek", M::vmWorkWeek, D(2024, 3, 4, 10), D(2024, 3, 4, 10, 30), Qt::Key_Left, {}, "2024-03-01 10:00", "2024-03-01 10:30", "2024-02-26", "2024-03-01"},
        TKeyCase{"ShiftRightOverTwoDays", M::vmWorkWeek, D(2024, 3, 5, 10), D(2024, 3, 5, 10, 30), Qt::Key_Right, Qt::ShiftModifier, "2024-03-05 10:00", "2024-03-06 10:30", "2024-03-04", "2024-03-08"},
        TKeyCase{"PageDownAWeek", M::vmWorkWeek, D(2024, 3, 5, 10), D(2024, 3, 5, 10, 30), Qt::Key_PageDown, {}, "2024-03-12 10:00", "2024-03-12 10:30", "2024-03-11", "2024-03-15"},
        TKeyCase{"RightFromTheLastFridayStays", M::vmWorkWeek, D(9999, 12, 31, 10), D(9999, 12, 31, 10, 30), Qt::Key_Right, {}, "9999-12-31 10:00", "9999-12-31 10:30", "9999-12-27", "9999-12-31"},
        TKeyCase{"PageDownInTheLastWeekStopsOnItsLastDay", M::vmWorkWeek, D(9999, 12, 28, 10), D(9999, 12, 28, 10, 30), Qt::Key_PageDown, {}, "9999-12-31 10:00", "9999-12-31 10:30", "9999-12-27", "9999-12-31"}),
    [](const ::testing::TestParamInfo<TKeyCase> &AInfo) { return std::string(AInfo.param.Name); });

// Time grid with 60-minute slots. Left and Right step one slot across midnight (00:00 on 6 March
// goes back to 23:00 on 5 March), and Up and Down step a whole day. The last slot, 23:00–00:00 on
// 31 December 9999, has a finish that prints as "10000-01-01 00:00", and Right keeps it unchanged.
INSTANTIATE_TEST_SUITE_P(
    TimeGrid, SchedulerTimeKeys,
    ::testing::Values(
        TKeyCase{"RightASlot", M::vmTimeGrid, D(2024, 3, 5, 10), D(2024, 3, 5, 11), Qt::Key_Right, {}, "2024-03-05 11:00", "2024-03-05 12:00", "2024-03-05", "2024-03-05"},
        TKeyCase{"ShiftRight", M::vmTimeGrid, D(2024, 3, 5, 10), D(2024, 3, 5, 11), Qt::Key_Right, Qt::ShiftModifier, "2024-03-05 10:00", "2024-03-05 12:00", "2024-03-05", "2024-03-05"},
        TKeyCase{"LeftOverMidnight", M::vmTimeGrid, D(2024, 3, 6), D(2024, 3, 6, 1), Qt::Key_Left, {}, "2024-03-05 23:00", "2024-03-06 00:00", "2024-03-05", "2024-03-05"},
        TKeyCase{"DownADay", M::vmTimeGrid, D(2024, 3, 5, 10), D(2024, 3, 5, 11), Qt::Key_Down, {}, "2024-03-06 10:00", "2024-03-06 11:00", "2024-03-05", "2024-03-05"},
        TKeyCase{"UpBeforeTheStartMovesTheTimeline", M::vmTimeGrid, D(2024, 3, 5, 10), D(2024, 3, 5, 11), Qt::Key_Up, {}, "2024-03-04 10:00", "2024-03-04 11:00", "2024-03-04", "2024-03-04"},
        TKeyCase{"Home", M::vmTimeGrid, D(2024, 3, 5, 10), D(2024, 3, 5, 11), Qt::Key_Home, {}, "2024-03-05 08:00", "2024-03-05 09:00", "2024-03-05", "2024-03-05"},
        TKeyCase{"End", M::vmTimeGrid, D(2024, 3, 5, 10), D(2024, 3, 5, 11), Qt::Key_End, {}, "2024-03-05 16:00", "2024-03-05 17:00", "2024-03-05", "2024-03-05"},
        TKeyCase{"DownOnTheLastDayStays", M::vmTimeGrid, D(9999, 12, 31, 10), D(9999, 12, 31, 11), Qt::Key_Down, {}, "9999-12-31 10:00", "9999-12-31 11:00", "9999-12-31", "9999-12-31"},
        TKeyCase{"PageDownStopsOnTheLastDay", M::vmTimeGrid, D(9999, 12, 28, 10), D(9999, 12, 28, 11), Qt::Key_PageDown, {}, "9999-12-31 10:00", "9999-12-31 11:00", "9999-12-28", "9999-12-28"},
        TKeyCase{"RightAtTheLastSlotStays", M::vmTimeGrid, D(9999, 12, 31, 23), D(9999, 12, 31) + 1, Qt::Key_Right, {}, "9999-12-31 23:00", "10000-01-01 00:00", "9999-12-31", "9999-12-31"}),
    [](const ::testing::TestParamInfo<TKeyCase> &AInfo) { return std::string(AInfo.param.Name); });

} // namespace SchedulerTimeKeysTest
