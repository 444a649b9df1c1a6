// The week, month and year views: their cells, the items in them, the
// compressed weekend, the year view's all-day filter, the "more" button and
// the keys that move the selected day.
#include "SchedulerTestFixture.h"

#include "platform/scheduler/SchedulerMonthView.h"
#include "platform/scheduler/SchedulerWeekView.h"
#include "platform/scheduler/SchedulerYearView.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

namespace DayCellsViewTest {

using namespace SchedulerTestFixture;

// Gathers the captions of the item pieces that overlap the day's cell and begin at or below its
// top, ordered from top to bottom. A piece that starts higher and only reaches into the cell is
// left out. When the day has no cell, the loop adds nothing and the list comes back empty.
QStringList CaptionsInDay(TcxSchedulerDayCellsView *AView, TDateTime ADay)
{
    const TcxSchedulerDayCellsView::TDayCell *cell = AView->DayCellOf(ADay);
    // Each top is paired with its caption so that sorting orders the pieces by their vertical
    // place first.
    QList<std::pair<int, QString>> found;
    for (const TcxSchedulerEventCell &piece : AView->EventCells())
        if (cell && cell->Rect.intersects(piece.Rect) && piece.Rect.top() >= cell->Rect.top())
            found.append({piece.Rect.top(), piece.Event->Caption()});
    // Pairs compare by top and then by caption, so two pieces on the same line come out in caption
    // order.
    std::sort(found.begin(), found.end());
    QStringList captions;
    for (const auto &item : found)
        captions.append(item.second);
    return captions;
}

// Items are added as late, early, trip, holiday, so Events(1) below is "early" and Events(2) is
// "trip". The day's list is expected in this order: the bar begun on the 12th, then the all-day
// item, then the timed items by start time, not by the order they were added.
TEST(MonthView, WeeksOfTheMonthWithItemsInStartOrderAndBarsOnTop)
{
    TSchedulerFixture f;
    f.Add(QStringLiteral("late"), D(2024, 3, 13, 15), D(2024, 3, 13, 16));
    f.Add(QStringLiteral("early"), D(2024, 3, 13, 8), D(2024, 3, 13, 9));
    f.Add(QStringLiteral("trip"), D(2024, 3, 12, 18), D(2024, 3, 14, 10));
    f.Add(QStringLiteral("holiday"), D(2024, 3, 13), D(2024, 3, 14), true);
    f.Scheduler->GoToDate(D(2024, 3, 13), TcxSchedulerViewMode::vmMonth);
    TcxSchedulerMonthView *view = f.Scheduler->ViewMonth();
    ASSERT_EQ(f.Scheduler->ActiveView(), view);

    // March 2024: all its days selected; five weeks from Monday 26 February.
    EXPECT_EQ(f.Scheduler->SelectedDays().size(), 31);
    // 1 March 2024 is a Friday, so the grid starts on Monday 26 February. Four February days plus
    // the 31 days of March give 35 cells, five rows of seven, ending on Sunday 31 March.
    EXPECT_EQ(view->FirstVisibleDate(), D(2024, 2, 26));
    EXPECT_EQ(view->LastVisibleDate(), D(2024, 3, 31));
    EXPECT_EQ(view->DayCells().size(), 35);
    EXPECT_EQ(view->WeekCount(), 5);

    EXPECT_EQ(CaptionsInDay(view, D(2024, 3, 13)),
              (QStringList{QStringLiteral("trip"), QStringLiteral("holiday"), QStringLiteral("early"), QStringLiteral("late")}));
    // The three-day item is one bar from Tuesday to Thursday.
    const QList<TcxSchedulerEventCell> trip = view->CellsOf(f.Storage.Events(2));
    ASSERT_EQ(trip.size(), 1);
    // The bar is inset two pixels from the left of Tuesday's cell and from the right of
    // Thursday's, as one piece over all three cells.
    EXPECT_EQ(trip.first().Rect.left(), view->DayCellOf(D(2024, 3, 12))->Rect.left() + 2);
    EXPECT_EQ(trip.first().Rect.right(), view->DayCellOf(D(2024, 3, 14))->Rect.right() - 2);
    // A piece that spans days shows no times; the one-hour "early" piece does.
    EXPECT_FALSE(trip.first().ShowTimes);
    EXPECT_TRUE(view->CellsOf(f.Storage.Events(1)).first().ShowTimes);
}

// One case of the month view's weekend layout, named for the test's output.
struct TCompressCase
{
    const char *Name;
    // Passed to SetCompressWeekEnd; when set, Saturday and Sunday are expected to share one
    // column.
    bool Compressed;
    // 0 is Sunday and 1 is Monday: a seven-column month of March 2024 starts on Sunday 25 February
    // from Sunday, and on Monday 26 February from Monday.
    int FirstDayOfWeek;       // the scheduler's
    TDateTime FirstShown;     // for March 2024
    // True when the case expects Saturday's cell stacked over Sunday's in one column.
    bool SaturdayOverSunday;
};

class MonthViewWeekEnd : public ::testing::TestWithParam<TCompressCase> {};

TEST_P(MonthViewWeekEnd, ColumnsAndTheWeekendCells)
{
    const TCompressCase &c = GetParam();
    TSchedulerFixture f;
    // Set before the view is shown, so the first visible date checked below already follows it.
    f.Scheduler->SetFirstDayOfWeek(c.FirstDayOfWeek);
    f.Scheduler->ViewMonth()->SetCompressWeekEnd(c.Compressed);
    // Ends at midnight of Monday 11, so it covers Friday 8 to Sunday 10.
    f.Add(QStringLiteral("weekend"), D(2024, 3, 8), D(2024, 3, 11), true);   // Friday to Sunday
    f.Scheduler->GoToDate(D(2024, 3, 13), TcxSchedulerViewMode::vmMonth);
    TcxSchedulerMonthView *view = f.Scheduler->ViewMonth();
    EXPECT_EQ(view->FirstVisibleDate(), c.FirstShown);
    const QRect saturday = view->DayCellOf(D(2024, 3, 9))->Rect;
    const QRect sunday = view->DayCellOf(D(2024, 3, 10))->Rect;
    const QRect friday = view->DayCellOf(D(2024, 3, 8))->Rect;
    // Stacked weekend: Saturday and Sunday share a left edge, and Sunday's top is one pixel below
    // Saturday's bottom. The two halves together are as tall as Friday's cell, and their column is
    // the view's rightmost, with its right edge at width minus one.
    if (c.SaturdayOverSunday) {
        EXPECT_EQ(saturday.left(), sunday.left());
        EXPECT_EQ(saturday.bottom() + 1, sunday.top());
        EXPECT_EQ(saturday.height() + sunday.height(), friday.height());
        EXPECT_EQ(saturday.right(), view->width() - 1);
        // The bar breaks where Sunday goes under Saturday.
        EXPECT_EQ(view->CellsOf(f.Storage.Events(0)).size(), 2);
    } else {
        // Seven columns: Saturday is a full-height cell on Friday's row, beside Sunday rather than
        // over it.
        EXPECT_EQ(saturday.top(), friday.top());
        EXPECT_EQ(saturday.height(), friday.height());
        EXPECT_NE(saturday.left(), sunday.left());
    }
}

// In the second case Sunday is the scheduler's first day, yet with a compressed weekend the grid
// is still expected to start on Monday 26 February.
INSTANTIATE_TEST_SUITE_P(
    Cases, MonthViewWeekEnd,
    ::testing::Values(TCompressCase{"CompressedFromMonday", true, 1, D(2024, 2, 26), true},
                      TCompressCase{"CompressedStartsOnMondayEvenForSunday", true, 0, D(2024, 2, 26), true},
                      TCompressCase{"SevenColumnsFromSunday", false, 0, D(2024, 2, 25), false},
                      TCompressCase{"SevenColumnsFromMonday", false, 1, D(2024, 2, 26), false}),
    [](const ::testing::TestParamInfo<TCompressCase> &AInfo) { return std::string(AInfo.param.Name); });

// One week-view layout case. Places[i] is the expected column and row of the i-th day counted from
// Monday 11 March.
struct TWeekLayoutCase
{
    const char *Name;
    // Passed to SetShowAs1Column.
    bool OneColumn;
    bool Compressed;
    // Column (0 left) and row of each day from the week's first.
    QList<std::pair<int, int>> Places;
};

class WeekViewLayout : public ::testing::TestWithParam<TWeekLayoutCase> {};

// Columns and rows are not read from the view but ranked from the cells' rectangles. A cell's
// column is the rank of its left edge among all distinct left edges, and its row is the rank of
// its top among the distinct tops in that column.
TEST_P(WeekViewLayout, DaysInColumnsAndRows)
{
    const TWeekLayoutCase &c = GetParam();
    TSchedulerFixture f;
    TcxSchedulerWeekView *view = f.Scheduler->ViewWeek();
    view->SetShowAs1Column(c.OneColumn);
    view->SetCompressWeekEnd(c.Compressed);
    f.Scheduler->GoToDate(D(2024, 3, 13), TcxSchedulerViewMode::vmWeek);
    // Going to Wednesday 13 March selects the whole week, Monday 11 to Sunday 17.
    EXPECT_EQ(f.Scheduler->SelectedDays(), TcxSchedulerDates::DaysBetween(D(2024, 3, 11), D(2024, 3, 17)));
    const QList<TcxSchedulerDayCellsView::TDayCell> &cells = view->DayCells();
    ASSERT_EQ(cells.size(), 7);
    // Only distinct edges are kept, so cells in the same column or on the same line count once.
    QList<int> lefts, tops;
    for (const auto &cell : cells) {
        if (!lefts.contains(cell.Rect.left()))
            lefts.append(cell.Rect.left());
        if (!tops.contains(cell.Rect.top()))
            tops.append(cell.Rect.top());
    }
    std::sort(lefts.begin(), lefts.end());
    std::sort(tops.begin(), tops.end());
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        // The cells come in date order from the week's first day.
        EXPECT_EQ(cells[i].Date, D(2024, 3, 11) + i);
        EXPECT_EQ(lefts.indexOf(cells[i].Rect.left()), c.Places[i].first);
        // Rows counted over the distinct tops of the column.
        QList<int> columnTops;
        for (const auto &cell : cells)
            if (cell.Rect.left() == cells[i].Rect.left() && !columnTops.contains(cell.Rect.top()))
                columnTops.append(cell.Rect.top());
        std::sort(columnTops.begin(), columnTops.end());
        // In the compressed two-column case, Saturday and Sunday share a column as halves with
        // different tops, so they rank as rows 2 and 3 under Thursday and Friday.
        EXPECT_EQ(columnTops.indexOf(cells[i].Rect.top()), c.Places[i].second);
    }
}

// Without compression, two columns put Monday to Thursday on the left and Friday to Sunday on the
// right. Compressed, Thursday moves to the right column, above the halved Saturday and Sunday. One
// column lists the seven days from top to bottom in both cases.
INSTANTIATE_TEST_SUITE_P(
    Cases, WeekViewLayout,
    ::testing::Values(
        TWeekLayoutCase{"TwoColumns", false, false, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}, {1, 2}}},
        TWeekLayoutCase{"TwoColumnsCompressed", false, true, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {1, 3}}},
        TWeekLayoutCase{"OneColumn", true, false, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}}},
        TWeekLayoutCase{"OneColumnCompressed", true, true, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}}}),
    [](const ::testing::TestParamInfo<TWeekLayoutCase> &AInfo) { return std::string(AInfo.param.Name); });

// For a selected day in June the year view shows all of 2024, so "next year" is outside it in both
// cases. With the all-day filter on, the timed "meeting" and the multi-day but timed "trip" drop
// out, leaving only "holiday".
TEST(YearView, AllDayFilterAndTheYearOfTheSelectedDay)
{
    struct TCase
    {
        bool AllDayOnly;
        QStringList Shown;
    };
    // Each case builds a fresh fixture, so the filter setting does not carry over from one case to
    // the next.
    for (const TCase &c : {TCase{false, {QStringLiteral("meeting"), QStringLiteral("holiday"), QStringLiteral("trip")}},
                           TCase{true, {QStringLiteral("holiday")}}}) {
        SCOPED_TRACE(c.AllDayOnly);
        TSchedulerFixture f;
        f.Add(QStringLiteral("meeting"), D(2024, 2, 6, 9), D(2024, 2, 6, 10));
        f.Add(QStringLiteral("holiday"), D(2024, 5, 1), D(2024, 5, 2), true);
        f.Add(QStringLiteral("trip"), D(2024, 7, 30, 8), D(2024, 8, 2, 18));
        f.Add(QStringLiteral("next year"), D(2025, 1, 1), D(2025, 1, 2), true);
        TcxSchedulerYearView *view = f.Scheduler->ViewYear();
        view->SetAllDayEventsOnly(c.AllDayOnly);
        f.Scheduler->GoToDate(D(2024, 6, 15), TcxSchedulerViewMode::vmYear);
        EXPECT_EQ(view->FirstVisibleDate(), D(2024, 1, 1));
        EXPECT_EQ(view->LastVisibleDate(), D(2024, 12, 31));
        // 2024 is a leap year, so there are 366 day cells.
        EXPECT_EQ(view->DayCells().size(), 366);
        // Sorted before comparing, since the test does not fix the order in which ShownEvents
        // lists the items.
        QStringList shown = TStorageFixture::Captions(view->ShownEvents());
        shown.sort();
        QStringList expected = c.Shown;
        expected.sort();
        EXPECT_EQ(shown, expected);
        if (!c.AllDayOnly) {
            // Over the end of July: a piece in each month's row.
            EXPECT_EQ(view->CellsOf(f.Storage.Events(2)).size(), 2);
        }
    }
}

// Rows are months and columns are weekdays. 1 January, 1 April and 1 July 2024 are all Mondays (91
// and 182 days apart, whole weeks), so they share a left edge. Thursday 1 February sits left of
// Friday 2 February, and February's row lies below January's.
TEST(YearView, DaysSitUnderTheirWeekdays)
{
    TSchedulerFixture f;
    f.Scheduler->GoToDate(D(2024, 6, 15), TcxSchedulerViewMode::vmYear);
    TcxSchedulerYearView *view = f.Scheduler->ViewYear();
    // Mondays of different months share a column; 1 January 2024 is a Monday.
    EXPECT_EQ(view->DayCellOf(D(2024, 1, 1))->Rect.left(), view->DayCellOf(D(2024, 4, 1))->Rect.left());
    EXPECT_EQ(view->DayCellOf(D(2024, 1, 8))->Rect.left(), view->DayCellOf(D(2024, 4, 8))->Rect.left());
    EXPECT_EQ(view->DayCellOf(D(2024, 1, 1))->Rect.left(), view->DayCellOf(D(2024, 7, 1))->Rect.left());
    EXPECT_LT(view->DayCellOf(D(2024, 2, 1))->Rect.left(), view->DayCellOf(D(2024, 2, 2))->Rect.left());
    EXPECT_LT(view->DayCellOf(D(2024, 1, 31))->Rect.top(), view->DayCellOf(D(2024, 2, 1))->Rect.top());
}

// Twelve half-hour items from 08:00 to 19:30 on 13 March overflow the month cell. The loop runs
// once with the handler accepting the click and once declining it.
TEST(DayCellsViews, TheMoreButtonSignalsAndMayBeHandled)
{
    for (const bool handled : {true, false}) {
        SCOPED_TRACE(handled);
        TSchedulerFixture f;
        // Each item starts on the hour 8 + i and ends half an hour later, so no two overlap.
        for (int i = 0; i < 12; ++i)
            f.Add(QStringLiteral("item %1").arg(i), D(2024, 3, 13, 8 + i), D(2024, 3, 13, 8 + i, 30));
        f.Scheduler->GoToDate(D(2024, 3, 13), TcxSchedulerViewMode::vmMonth);
        TcxSchedulerMonthView *view = f.Scheduler->ViewMonth();
        const TcxSchedulerDayCellsView::TDayCell *cell = view->DayCellOf(D(2024, 3, 13));
        ASSERT_GT(cell->HiddenCount, 0);
        // The hidden items plus the drawn ones must account for all twelve.
        EXPECT_EQ(cell->HiddenCount + CaptionsInDay(view, D(2024, 3, 13)).size(), 12);
        const TcxSchedulerHitTest hit = view->HitTest(cell->MoreButtonRect.center());
        EXPECT_EQ(hit.Kind, TcxSchedulerHitKind::hkMoreButton);
        // The button's hit carries the day at midnight, not a time within it.
        EXPECT_EQ(hit.Time, D(2024, 3, 13));

        QList<TDateTime> asked;
        // The test switches on the handler's return value: true leaves the month view in place,
        // false lets the control open the day.
        f.Scheduler->OnMoreEventsButtonClick = [&](TcxScheduler *, TDateTime ADate) {
            asked.append(ADate);
            return handled;
        };
        // Sent as a real mouse click, so the view's own button handling runs.
        QTest::mouseClick(view, Qt::LeftButton, {}, cell->MoreButtonRect.center());
        EXPECT_EQ(asked, QList<TDateTime>{D(2024, 3, 13)});
        // Not handled: the control shows the day.
        EXPECT_EQ(f.Scheduler->ViewMode(), handled ? TcxSchedulerViewMode::vmMonth : TcxSchedulerViewMode::vmDay);
    }
}

// A day selection ends at the next midnight. A click on the 12th gives the 12th 00:00 to the 13th
// 00:00. A shift-click on the 20th extends from that anchor to the 21st. A drag from the 7th back
// to the 4th gives the 4th to the 8th, with start and finish put in order.
TEST(DayCellsViews, ClickShiftClickAndDragSelectDays)
{
    TSchedulerFixture f;
    f.Scheduler->GoToDate(D(2024, 3, 13), TcxSchedulerViewMode::vmMonth);
    TcxSchedulerMonthView *view = f.Scheduler->ViewMonth();
    // Centre of a March day's content area, below its header.
    auto centre = [&](int ADay) { return view->DayCellOf(D(2024, 3, ADay))->ContentRect.center(); };
    QTest::mouseClick(view, Qt::LeftButton, {}, centre(12));
    EXPECT_EQ(Text(f.Scheduler->SelStart()), QStringLiteral("2024-03-12 00:00"));
    EXPECT_EQ(Text(f.Scheduler->SelFinish()), QStringLiteral("2024-03-13 00:00"));
    QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, centre(20));
    EXPECT_EQ(Text(f.Scheduler->SelFinish()), QStringLiteral("2024-03-21 00:00"));
    QTest::mousePress(view, Qt::LeftButton, {}, centre(7));
    QTest::mouseMove(view, centre(4));
    QTest::mouseRelease(view, Qt::LeftButton, {}, centre(4));
    EXPECT_EQ(Text(f.Scheduler->SelStart()), QStringLiteral("2024-03-04 00:00"));
    EXPECT_EQ(Text(f.Scheduler->SelFinish()), QStringLiteral("2024-03-08 00:00"));
}


// "everyone" has no resource and shows on every page. "anna" belongs to resource 1 (page 0), and
// the all-day "ben" on 14 to 16 March to resource 2 (page 1). The week of 13 March runs from the
// 11th to the 17th, so "ben" shows in the week view too.
TEST(DayCellsViews, ItemsPerResourcePage)
{
    TSchedulerFixture f;
    f.Storage.AddResource(1, QStringLiteral("Anna"));
    f.Storage.AddResource(2, QStringLiteral("Ben"));
    f.Add(QStringLiteral("everyone"), D(2024, 3, 13, 9), D(2024, 3, 13, 10));
    f.Add(QStringLiteral("anna"), D(2024, 3, 13, 11), D(2024, 3, 13, 12), false, 1);
    f.Add(QStringLiteral("ben"), D(2024, 3, 14), D(2024, 3, 16), true, 2);
    struct TCase
    {
        TcxSchedulerViewMode Mode;
        int Page;
        QStringList Shown;
    };
    const QList<TCase> cases{
        {TcxSchedulerViewMode::vmMonth, 0, {QStringLiteral("anna"), QStringLiteral("everyone")}},
        {TcxSchedulerViewMode::vmMonth, 1, {QStringLiteral("ben"), QStringLiteral("everyone")}},
        {TcxSchedulerViewMode::vmWeek, 1, {QStringLiteral("ben"), QStringLiteral("everyone")}},
        {TcxSchedulerViewMode::vmYear, 0, {QStringLiteral("anna"), QStringLiteral("everyone")}}};
    for (const TCase &c : cases) {
        // The trace value is the mode's number times ten plus the page.
        SCOPED_TRACE(static_cast<int>(c.Mode) * 10 + c.Page);
        f.Scheduler->GoToDate(D(2024, 3, 13), c.Mode);
        // The fixture is shared across cases, so each round sets the page again after GoToDate,
        // overwriting the previous case's page.
        f.Scheduler->SetResourcePageIndex(c.Page);
        QStringList shown = TStorageFixture::Captions(f.Scheduler->ActiveView()->ShownEvents());
        shown.sort();
        EXPECT_EQ(shown, c.Shown);
        // The free space under the pointer names the page's resource.
        auto *view = static_cast<TcxSchedulerDayCellsView *>(f.Scheduler->ActiveView());
        // 12 March has no items on any page, so its content area is free.
        const TcxSchedulerDayCellsView::TDayCell *free = view->DayCellOf(D(2024, 3, 12));
        ASSERT_NE(free, nullptr);
        const TcxSchedulerHitTest hit = view->HitTest(free->ContentRect.center());
        EXPECT_EQ(hit.Kind, TcxSchedulerHitKind::hkContent);
        EXPECT_EQ(hit.ResourceID, f.Scheduler->CurrentResourceID());
    }
}

// A drag released with Ctrl only reports a proposed move. The 10:00 to 11:30 item dropped on the
// 22nd keeps its time of day and its length and comes back as a copy, while the item itself still
// starts on the 13th.
TEST(DayCellsViews, CtrlDragProposesWholeDaysAndMovesNothing)
{
    TSchedulerFixture f;
    TcxSchedulerEvent *item = f.Add(QStringLiteral("review"), D(2024, 3, 13, 10), D(2024, 3, 13, 11, 30));
    f.Scheduler->GoToDate(D(2024, 3, 13), TcxSchedulerViewMode::vmMonth);
    TcxSchedulerMonthView *view = f.Scheduler->ViewMonth();
    QList<TcxSchedulerMoveResult> ends;
    f.Scheduler->OnEndDrag = [&](TcxScheduler *, const TcxSchedulerMoveResult &AResult) { ends.append(AResult); };
    // Grabbed at the centre of its piece in the cell for the 13th.
    const QPoint from = view->CellsOf(item).first().Rect.center();
    const QPoint to = view->DayCellOf(D(2024, 3, 22))->ContentRect.center();
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    // A short move first, then the long move to the target day.
    QTest::mouseMove(view, from + QPoint(12, 12));
    QTest::mouseMove(view, to);
    // Ctrl is held only on release; the result's Copy flag follows it.
    QTest::mouseRelease(view, Qt::LeftButton, Qt::ControlModifier, to);
    ASSERT_EQ(ends.size(), 1);
    EXPECT_EQ(ends.first().Event, item);
    EXPECT_EQ(Text(ends.first().NewStart), QStringLiteral("2024-03-22 10:00"));
    EXPECT_EQ(Text(ends.first().NewFinish), QStringLiteral("2024-03-22 11:30"));
    EXPECT_TRUE(ends.first().Copy);
    EXPECT_TRUE(ends.first().OverView);
    EXPECT_EQ(Text(item->Start()), QStringLiteral("2024-03-13 10:00"));

    // A double click on free space gives its day.
    QList<TcxSchedulerHitTest> clicks;
    f.Scheduler->OnDblClick = [&](TcxScheduler *, const TcxSchedulerHitTest &AHit) { clicks.append(AHit); };
    // Double-clicked in the free content area of the 26th.
    QTest::mouseDClick(view, Qt::LeftButton, {}, view->DayCellOf(D(2024, 3, 26))->ContentRect.center());
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks.first().Kind, TcxSchedulerHitKind::hkContent);
    EXPECT_EQ(Text(clicks.first().Time), QStringLiteral("2024-03-26 00:00"));
}

// At the calendar's two ends, for each view made of day cells, going to the date, painting and
// moving with the keys must all stay within 1 January of year one and 31 December 9999.
TEST(DayCellsViews, TheLastDaysOfYear9999AndTheFirstOfYearOne)
{
    TSchedulerFixture f;
    // Shared by all three rounds; it is the only item the views should show at the end date.
    f.Add(QStringLiteral("last"), D(9999, 12, 31, 9), D(9999, 12, 31, 10));
    for (const TcxSchedulerViewMode mode : {TcxSchedulerViewMode::vmWeek, TcxSchedulerViewMode::vmMonth,
                                           TcxSchedulerViewMode::vmYear}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // In the week view, the week holding 31 December 9999 would run past it; the selected days
        // are expected to stop at that day.
        f.Scheduler->GoToDate(D(9999, 12, 31), mode);
        // The selected days stop at the last day (a week view's row too).
        EXPECT_EQ(Text(f.Scheduler->LastSelectedDay()), QStringLiteral("9999-12-31 00:00"));
        // The last day, selected whole before the keys are pressed.
        f.Scheduler->SetTimeSelection(D(9999, 12, 31), D(9999, 12, 31) + 1);
        TcxSchedulerCustomView *view = f.Scheduler->ActiveView();
        // Painting the view must yield an image.
        EXPECT_FALSE(view->grab().isNull());
        EXPECT_EQ(TStorageFixture::Captions(view->ShownEvents()), QStringList{QStringLiteral("last")});
        view->setFocus();
        // Each of these keys would move forward; at the last day the selection start is expected
        // not to move.
        for (const Qt::Key key : {Qt::Key_PageDown, Qt::Key_Right, Qt::Key_Down, Qt::Key_End})
            QTest::keyClick(view, key);
        EXPECT_EQ(Text(f.Scheduler->SelStart()), QStringLiteral("9999-12-31 00:00"));

        // The same checks at the other end, with the keys that move back.
        f.Scheduler->GoToDate(D(1, 1, 1), mode);
        EXPECT_EQ(Text(f.Scheduler->FirstSelectedDay()), QStringLiteral("0001-01-01 00:00"));
        f.Scheduler->SetTimeSelection(D(1, 1, 1), D(1, 1, 2));
        view = f.Scheduler->ActiveView();
        EXPECT_FALSE(view->grab().isNull());
        view->setFocus();
        for (const Qt::Key key : {Qt::Key_PageUp, Qt::Key_Left, Qt::Key_Up})
            QTest::keyClick(view, key);
        EXPECT_EQ(Text(f.Scheduler->SelStart()), QStringLiteral("0001-01-01 00:00"));
    }
}

// One key press on a view, with the selection expected after it as text and the first day the view
// should then show.
struct TKeyCase
{
    const char *Name;
    TcxSchedulerViewMode Mode;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    // Compared against the fixture's Text of the selection start.
    QString SelStart;
    QString SelFinish;
    TDateTime FirstShown;   // the view's first day afterwards
};

class DayCellsViewKeys : public ::testing::TestWithParam<TKeyCase> {};

// From Wednesday 13 March 2024 selected.
TEST_P(DayCellsViewKeys, MoveTheSelectedDay)
{
    const TKeyCase &c = GetParam();
    TSchedulerFixture f;
    f.Scheduler->GoToDate(D(2024, 3, 13), c.Mode);
    // One day selected, the 13th to the 14th at midnight; every case counts from here.
    f.Scheduler->SetTimeSelection(D(2024, 3, 13), D(2024, 3, 14));
    TcxSchedulerCustomView *view = f.Scheduler->ActiveView();
    view->setFocus();
    // Created after the setup, so only the key press is counted.
    QSignalSpy changed(f.Scheduler.get(), &TcxScheduler::SelectionChanged);
    QTest::keyClick(view, c.Key, c.Modifiers);
    EXPECT_EQ(Text(f.Scheduler->SelStart()), c.SelStart);
    EXPECT_EQ(Text(f.Scheduler->SelFinish()), c.SelFinish);
    // One key press must give exactly one SelectionChanged.
    EXPECT_EQ(changed.count(), 1);
    // No key in these cases switches the view; only the dates change.
    EXPECT_EQ(f.Scheduler->ViewMode(), c.Mode);
    EXPECT_EQ(view->FirstVisibleDate(), c.FirstShown);
}

const TcxSchedulerViewMode Week = TcxSchedulerViewMode::vmWeek;
const TcxSchedulerViewMode Month = TcxSchedulerViewMode::vmMonth;
const TcxSchedulerViewMode Year = TcxSchedulerViewMode::vmYear;

// All from the 13th. Up and Down move a week (to the 6th or the 20th) in the month and year views.
// Shift extends the finish while the start stays: Shift+Down gives a finish of the 21st 00:00, and
// Shift+End runs to Sunday the 17th, finish the 18th. Home goes to Monday the 11th. PageDown moves
// a month in the month view (to 13 April, shown from Monday 1 April) and a year in the year view.
// In the week view, Down leaves the week, so the view moves to 18 March. Shift+Left gives the 12th
// to the 14th, keeping the 13th.
INSTANTIATE_TEST_SUITE_P(
    Keys, DayCellsViewKeys,
    ::testing::Values(
        TKeyCase{"MonthRight", Month, Qt::Key_Right, {}, "2024-03-14 00:00", "2024-03-15 00:00", D(2024, 2, 26)},
        TKeyCase{"MonthUpIsAWeek", Month, Qt::Key_Up, {}, "2024-03-06 00:00", "2024-03-07 00:00", D(2024, 2, 26)},
        TKeyCase{"MonthShiftDown", Month, Qt::Key_Down, Qt::ShiftModifier, "2024-03-13 00:00", "2024-03-21 00:00",
                 D(2024, 2, 26)},
        TKeyCase{"MonthPageDownShowsApril", Month, Qt::Key_PageDown, {}, "2024-04-13 00:00", "2024-04-14 00:00",
                 D(2024, 4, 1)},
        TKeyCase{"MonthHome", Month, Qt::Key_Home, {}, "2024-03-11 00:00", "2024-03-12 00:00", D(2024, 2, 26)},
        TKeyCase{"MonthShiftEnd", Month, Qt::Key_End, Qt::ShiftModifier, "2024-03-13 00:00", "2024-03-18 00:00",
                 D(2024, 2, 26)},
        TKeyCase{"WeekLeft", Week, Qt::Key_Left, {}, "2024-03-12 00:00", "2024-03-13 00:00", D(2024, 3, 11)},
        TKeyCase{"WeekDownLeavesTheWeek", Week, Qt::Key_Down, {}, "2024-03-20 00:00", "2024-03-21 00:00",
                 D(2024, 3, 18)},
        TKeyCase{"WeekPageUp", Week, Qt::Key_PageUp, {}, "2024-03-06 00:00", "2024-03-07 00:00", D(2024, 3, 4)},
        TKeyCase{"YearDown", Year, Qt::Key_Down, {}, "2024-03-20 00:00", "2024-03-21 00:00", D(2024, 1, 1)},
        TKeyCase{"YearPageDownIsAYear", Year, Qt::Key_PageDown, {}, "2025-03-13 00:00", "2025-03-14 00:00",
                 D(2025, 1, 1)},
        TKeyCase{"YearShiftLeft", Year, Qt::Key_Left, Qt::ShiftModifier, "2024-03-12 00:00", "2024-03-14 00:00",
                 D(2024, 1, 1)}),
    [](const ::testing::TestParamInfo<TKeyCase> &AInfo) { return std::string(AInfo.param.Name); });

} // namespace DayCellsViewTest
