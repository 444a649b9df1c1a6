// The day view's layout: overlapping items side by side, the rows of each
// time scale with and without work-time-only, the all-day band, the
// resource pages, the work week, and what a point hits.
#include "SchedulerTestFixture.h"

#include "platform/scheduler/SchedulerDayView.h"

#include <QtGui/QWheelEvent>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include <cmath>

using namespace SchedulerTestFixture;

namespace SchedulerDayViewTest {

// Fixture for the day view on the fixture's today, which the tests below treat as 5 March 2024.
// Rows are half an hour and scrolled to midnight, so SlotRect row r starts at r × 30 minutes: row
// 11 is 05:30 and row 20 is 10:00.
struct TDayView : TSchedulerFixture
{
    // Initialised after the base class, whose Scheduler it reads.
    TcxSchedulerDayView *View = Scheduler->ViewDay();

    TDayView()
    {
        Scheduler->GoToDate(Today(), TcxSchedulerViewMode::vmDay);
        // Half-hour rows; the row numbers used in the tests count on this scale.
        View->SetTimeScale(30);
        // Scrolled to the first row, so SlotRect rows begin at midnight.
        View->SetTopRow(0);
    }

    // Lane and lane count of an item's piece, from its place in the column.
    std::pair<int, int> LaneOf(TcxSchedulerEvent *AEvent, int AColumn = 0)
    {
        // Row 0 of the column, used only for its left edge and width.
        const QRect slot = View->SlotRect(AColumn, 0);
        const QList<TcxSchedulerEventCell> cells = View->CellsOf(AEvent);
        // Each item tested here lies in one column and is expected to have exactly one piece.
        EXPECT_EQ(cells.size(), 1);
        // With no piece, the check above has already failed; -1, -1 then matches no expected lane.
        if (cells.isEmpty())
            return {-1, -1};
        // Six pixels of the slot are not shared out among the lanes.
        const double usable = slot.width() - 6;
        const QRect rect = cells.first().Rect;
        // Each lane is taken as the piece's width plus one pixel of gap. For example, a slot 206
        // wide leaves 200, and a piece 99 wide gives round(200 / 100) = 2 lanes.
        const int count = static_cast<int>(std::lround(usable / (rect.width() + 1)));
        // The piece's offset from the slot's left, less one pixel, counted in lane widths. In the
        // example, a piece starting at slot left + 101 gives round(100 / 100) = lane 1.
        const int lane = static_cast<int>(std::lround((rect.left() - slot.left() - 1) / (usable / count)));
        return {lane, count};
    }
};

// --- Overlapping items side by side

struct TOverlapCase
{
    // Named for the test's output.
    const char *Name;
    // Items as start and finish minutes of 5 March.
    QList<std::pair<int, int>> Items;
    // Expected lane and lane count of each item.
    QList<std::pair<int, int>> Lanes;
};

class SchedulerDayViewOverlap : public ::testing::TestWithParam<TOverlapCase>
{
};

TEST_P(SchedulerDayViewOverlap, ItemsShareTheColumnByLanes)
{
    const TOverlapCase &c = GetParam();
    TDayView f;
    QList<TcxSchedulerEvent *> events;
    // Each item's caption is its index; start and finish are minutes after the fixture's today.
    for (const auto &item : c.Items)
        events.append(f.Add(QString::number(events.size()), TSchedulerFixture::Today() + item.first * TcxSchedulerDates::MinuteLength,
                            TSchedulerFixture::Today() + item.second * TcxSchedulerDates::MinuteLength));
    // Each item's lane and lane count are checked in turn; on failure the message names the item.
    for (int i = 0; i < events.size(); ++i)
        EXPECT_EQ(f.LaneOf(events[i]), c.Lanes[i]) << "item " << i;
}

// Touching items (09:00-10:00 and 10:00-11:00) do not overlap, so each gets the whole column.
// Within a group, the lane count is that of the whole overlapping group. In Chain, C (11:30-12:00)
// overlaps only B, so it takes lane 0 yet still shares a two-lane column.
INSTANTIATE_TEST_SUITE_P(
    Cases, SchedulerDayViewOverlap,
    ::testing::Values(
        TOverlapCase{"Apart", {{540, 600}, {600, 660}}, {{0, 1}, {0, 1}}},
        TOverlapCase{"Two", {{540, 600}, {570, 630}}, {{0, 2}, {1, 2}}},
        TOverlapCase{"ThreeAtOnce", {{540, 600}, {540, 600}, {540, 600}}, {{0, 3}, {1, 3}, {2, 3}}},
        // The long item keeps lane 0; the two short ones reuse lane 1.
        TOverlapCase{"LaneReused", {{540, 720}, {540, 600}, {600, 660}}, {{0, 2}, {1, 2}, {1, 2}}},
        // A chain: A overlaps B, B overlaps C; C goes back to lane 0.
        TOverlapCase{"Chain", {{540, 660}, {600, 720}, {690, 720}}, {{0, 2}, {1, 2}, {0, 2}}},
        // A later group on its own takes the whole column again.
        TOverlapCase{"SeparateGroups", {{540, 600}, {560, 600}, {780, 840}}, {{0, 2}, {1, 2}, {0, 1}}}),
    [](const ::testing::TestParamInfo<TOverlapCase> &AInfo) { return std::string(AInfo.param.Name); });

// --- Rows per time scale, whole day or work time only

struct TRowsCase
{
    // Row length in minutes.
    int Scale;
    bool WorkTimeOnly;
    // Passed to SetWorkStart as minutes times MinuteLength.
    int WorkStart;    // minutes
    int WorkFinish;
    // Expected minute of the first row: with work time only, this is the work start rounded down
    // to the scale.
    int FirstMinute;  // of the first row
    int Rows;
};

class SchedulerDayViewRows : public ::testing::TestWithParam<TRowsCase>
{
};

// Checks the first row's minute and the row count. It then checks that a hit in the first row and
// in the last reachable row gives those rows' times, each row one scale long.
TEST_P(SchedulerDayViewRows, RowsFromWorkStartToFinish)
{
    const TRowsCase &c = GetParam();
    TDayView f;
    f.Scheduler->SetWorkStart(c.WorkStart * TcxSchedulerDates::MinuteLength);
    f.Scheduler->SetWorkFinish(c.WorkFinish * TcxSchedulerDates::MinuteLength);
    f.View->SetWorkTimeOnly(c.WorkTimeOnly);
    // The scale is set after the work hours and the filter it counts rows from.
    f.View->SetTimeScale(c.Scale);
    EXPECT_EQ(f.View->FirstRowMinute(), c.FirstMinute);
    EXPECT_EQ(f.View->RowCount(), c.Rows);

    // The first row and the last reachable row hit their slot times.
    f.View->SetTopRow(0);
    TcxSchedulerHitTest hit = f.View->HitTest(f.View->SlotRect(0, 0).center());
    EXPECT_EQ(hit.Kind, TcxSchedulerHitKind::hkContent);
    EXPECT_EQ(Text(hit.Time), Text(TSchedulerFixture::Today() + c.FirstMinute * TcxSchedulerDates::MinuteLength));
    // The slot ends one scale after it starts.
    EXPECT_EQ(Text(hit.SlotFinish), Text(TSchedulerFixture::Today() + (c.FirstMinute + c.Scale) * TcxSchedulerDates::MinuteLength));
    f.View->SetTopRow(c.Rows);   // clamped to the last page
    // Zero-based index of the last row.
    const int last = c.Rows - 1;
    hit = f.View->HitTest(f.View->SlotRect(0, last).center());
    EXPECT_EQ(Text(hit.Time), Text(TSchedulerFixture::Today() + (c.FirstMinute + last * c.Scale) * TcxSchedulerDates::MinuteLength));
}

// Whole day: 1440 / 60 = 24 rows and 1440 / 5 = 288. Work time 08:00-17:00 is 540 minutes, giving
// 9 rows of 60 and 108 of 5. Off the grid, 500-1030 at a scale of 60 runs from 480 (rounded down)
// to 1080 (rounded up), 10 rows. At 30 it runs to 1050, 19 rows. At 6 it runs from 498 (83 × 6) to
// 1032, 89 rows. Work until midnight, 1080 to 1440, gives 6 rows.
INSTANTIATE_TEST_SUITE_P(Cases, SchedulerDayViewRows,
                         ::testing::Values(TRowsCase{60, false, 480, 1020, 0, 24}, TRowsCase{5, false, 480, 1020, 0, 288},
                                           TRowsCase{60, true, 480, 1020, 480, 9}, TRowsCase{30, true, 480, 1020, 480, 18},
                                           TRowsCase{15, true, 480, 1020, 480, 36}, TRowsCase{10, true, 480, 1020, 480, 54},
                                           TRowsCase{6, true, 480, 1020, 480, 90}, TRowsCase{5, true, 480, 1020, 480, 108},
                                           // Work hours off the scale's grid: whole rows round them out.
                                           TRowsCase{60, true, 500, 1030, 480, 10}, TRowsCase{30, true, 500, 1030, 480, 19},
                                           TRowsCase{6, true, 500, 1030, 498, 89},
                                           // Work until midnight.
                                           TRowsCase{60, true, 1080, 1440, 1080, 6}));

// --- The all-day band and the columns

TEST(SchedulerDayViewBand, AllDayAndMultiDayItemsInTheBandTimedInTheirColumns)
{
    TDayView f;
    // Three consecutive days become the view's three columns.
    f.Scheduler->SelectDays(D(2024, 3, 4), D(2024, 3, 6));
    TcxSchedulerEvent *allDay = f.Add(QStringLiteral("all day"), D(2024, 3, 5), D(2024, 3, 6), true);
    // Runs from 15:00 on the 4th to 11:00 on the 5th, so it spans two days and belongs in the
    // band.
    TcxSchedulerEvent *multi = f.Add(QStringLiteral("trip"), D(2024, 3, 4, 15), D(2024, 3, 5, 11));
    TcxSchedulerEvent *timed = f.Add(QStringLiteral("call"), D(2024, 3, 6, 9), D(2024, 3, 6, 10));
    // Finishing at midnight keeps it a one-day item of the 5th.
    TcxSchedulerEvent *night = f.Add(QStringLiteral("night"), D(2024, 3, 5, 22), D(2024, 3, 6));  // ends at midnight
    ASSERT_EQ(f.View->ColumnDays(), (QList<TDateTime>{D(2024, 3, 4), D(2024, 3, 5), D(2024, 3, 6)}));
    const QRect band = f.View->AllDayBandRect();

    // Probes each column with a one-pixel-wide strip three pixels inside its left edge, so a piece
    // is listed under every column it crosses.
    auto columnsOf = [&](TcxSchedulerEvent *AEvent) {
        QList<int> columns;
        for (const TcxSchedulerEventCell &cell : f.View->CellsOf(AEvent))
            for (int i = 0; i < 3; ++i)
                if (cell.Rect.intersects(QRect(f.View->SlotRect(i, 0).left() + 3, 0, 1, 10000)))
                    columns.append(i);
        return columns;
    };
    // True when the item's first piece lies wholly inside the band.
    auto inBand = [&](TcxSchedulerEvent *AEvent) {
        const QList<TcxSchedulerEventCell> cells = f.View->CellsOf(AEvent);
        return !cells.isEmpty() && band.contains(cells.first().Rect);
    };
    EXPECT_TRUE(inBand(allDay));
    EXPECT_EQ(columnsOf(allDay), QList<int>{1});
    EXPECT_TRUE(inBand(multi));
    EXPECT_EQ(columnsOf(multi), (QList<int>{0, 1}));       // one piece over two columns
    EXPECT_TRUE(f.View->CellsOf(multi).first().ShowTimes);   // off the time axis: its time is written
    EXPECT_FALSE(inBand(timed));
    EXPECT_EQ(columnsOf(timed), QList<int>{2});
    // Two band items on the same day take two lanes.
    const QRect a = f.View->CellsOf(allDay).first().Rect;
    const QRect m = f.View->CellsOf(multi).first().Rect;
    EXPECT_NE(a.top(), m.top());
    // 22:00 to midnight stays in its day's column (once scrolled to).
    EXPECT_TRUE(f.View->CellsOf(night).isEmpty());
    f.View->MakeTimeVisible(D(2024, 3, 5, 23));
    EXPECT_FALSE(inBand(night));
    EXPECT_EQ(columnsOf(night), QList<int>{1});

    // Days shown apart: an item on the day between shows nowhere, one over
    // all of them is one bar that goes on past the last column.
    f.Scheduler->SetSelectedDays({D(2024, 3, 4), D(2024, 3, 6)});
    TcxSchedulerEvent *between = f.Add(QStringLiteral("between"), D(2024, 3, 5), D(2024, 3, 6), true);
    TcxSchedulerEvent *week = f.Add(QStringLiteral("week"), D(2024, 3, 4), D(2024, 3, 8), true);
    // The 5th has no column, so an item only on that day has no piece.
    EXPECT_TRUE(f.View->CellsOf(between).isEmpty());
    const QList<TcxSchedulerEventCell> pieces = f.View->CellsOf(week);
    ASSERT_EQ(pieces.size(), 1);
    // 4 to 8 March is one piece over both columns; it starts on the first shown day and ends after
    // the last.
    EXPECT_EQ(columnsOf(week), (QList<int>{0, 1}));
    EXPECT_FALSE(pieces[0].ContinuesBefore);
    EXPECT_TRUE(pieces[0].ContinuesAfter);
}

// Twelve all-day items on a short view fill more lanes than the band may show. The band takes at
// most a third of the view's height, shows a window of lanes, and scrolls that window by wheel or
// by code.
TEST(SchedulerDayViewBand, ACrowdedBandScrollsInAThirdOfTheHeight)
{
    TDayView f;
    // 400 pixels high, so the band's limit of a third of the view's height is small.
    f.Scheduler->resize(900, 400);
    for (int i = 0; i < 12; ++i)
        f.Add(QStringLiteral("all day %1").arg(i), D(2024, 3, 5), D(2024, 3, 6), true);
    // The layout is done now, before the lane counts are read.
    f.View->EnsureLayout();
    EXPECT_EQ(f.View->AllDayRowCount(), 12);
    const int shown = f.View->AllDayVisibleRowCount();
    EXPECT_LT(shown, 12);
    EXPECT_LE(f.View->AllDayBandRect().height(), f.View->height() / 3);
    const QStringList first = TStorageFixture::Captions(f.View->ShownEvents());
    // ShownEvents holds only the items in the band's visible lanes, starting from lane 0.
    EXPECT_EQ(first.size(), shown);
    EXPECT_EQ(first.first(), QStringLiteral("all day 0"));

    // The wheel over the band scrolls its lanes; over the rows, the rows.
    const int top = f.View->TopRow();
    const QPoint band = f.View->AllDayBandRect().center();
    // One wheel notch (-120) downward at the band's centre.
    QWheelEvent down(band, f.View->mapToGlobal(band), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(f.View, &down);
    EXPECT_EQ(f.View->AllDayTopRow(), 1);
    EXPECT_EQ(f.View->TopRow(), top);
    EXPECT_EQ(TStorageFixture::Captions(f.View->ShownEvents()).first(), QStringLiteral("all day 1"));
    f.View->SetAllDayTopRow(100);
    // 100 is clamped so that the last lane sits at the bottom: 12 minus the shown count.
    EXPECT_EQ(f.View->AllDayTopRow(), 12 - shown);
    EXPECT_TRUE(TStorageFixture::Captions(f.View->ShownEvents()).contains(QStringLiteral("all day 11")));
}

// The work week is drawn by the day view itself, with one column for each work day of the week
// holding the date. Switching between the work week and the day view emits no ViewTypeChanged.
TEST(SchedulerDayViewBand, WorkWeekShowsTheWorkDaysOfTheWeekAndAnswersDay)
{
    TDayView f;
    QSignalSpy viewChanged(f.Scheduler.get(), &TcxScheduler::ViewTypeChanged);
    // Bit n is weekday n counted from Sunday (0), so 0x3E sets bits 1 to 5, Monday to Friday.
    f.Scheduler->SetWorkDays(0x3E);   // Monday to Friday
    // Thursday 7 March; its week runs from Monday 4 to Sunday 10, so the work days are the 4th to
    // the 8th.
    f.Scheduler->GoToDate(D(2024, 3, 7), TcxSchedulerViewMode::vmWorkWeek);
    EXPECT_EQ(f.Scheduler->ActiveView(), f.View);   // the day view draws it
    EXPECT_EQ(f.Scheduler->ViewMode(), TcxSchedulerViewMode::vmWorkWeek);
    EXPECT_EQ(viewChanged.count(), 0);
    EXPECT_EQ(f.View->ColumnDays(), TcxSchedulerDates::DaysBetween(D(2024, 3, 4), D(2024, 3, 8)));
    // Other work days and a week starting on Sunday.
    f.Scheduler->SetFirstDayOfWeek(0);
    f.Scheduler->SetWorkDays((1u << 0) | (1u << 2) | (1u << 6));   // Sunday, Tuesday, Saturday
    f.Scheduler->GoToDate(D(2024, 3, 7), TcxSchedulerViewMode::vmWorkWeek);
    EXPECT_EQ(f.View->ColumnDays(), (QList<TDateTime>{D(2024, 3, 3), D(2024, 3, 5), D(2024, 3, 9)}));
    f.Scheduler->GoToDate(D(2024, 3, 7), TcxSchedulerViewMode::vmDay);
    EXPECT_EQ(f.Scheduler->ViewMode(), TcxSchedulerViewMode::vmDay);
    EXPECT_EQ(f.View->ColumnDays(), QList<TDateTime>{D(2024, 3, 7)});
}

// --- Resource pages

struct TResourceCase
{
    // Named for the test's output.
    const char *Name;
    int Resources;     // 0: none, else IDs 1..n named R1..
    // The resource page index set on the scheduler.
    int Page;
    // Expected captions, sorted.
    QStringList Shown;
};

class SchedulerDayViewResources : public ::testing::TestWithParam<TResourceCase>
{
};

// Items with no resource show on every page, and those with a resource only on that resource's
// page. Without resources there is one page and everything shows.
TEST_P(SchedulerDayViewResources, ItemsOfThePageAndSharedOnes)
{
    const TResourceCase &c = GetParam();
    TDayView f;
    for (int i = 1; i <= c.Resources; ++i)
        f.Storage.AddResource(i, QStringLiteral("R%1").arg(i));
    // No resource, so "shared" shows on every page.
    f.Add(QStringLiteral("shared"), D(2024, 3, 5, 9), D(2024, 3, 5, 10));
    f.Add(QStringLiteral("one"), D(2024, 3, 5, 10), D(2024, 3, 5, 11), false, 1);
    f.Add(QStringLiteral("two"), D(2024, 3, 5, 11), D(2024, 3, 5, 12), false, 2);
    // Resource 2 also has an all-day item, shown only on page 1.
    f.Add(QStringLiteral("allday two"), D(2024, 3, 5), D(2024, 3, 6), true, 2);
    f.Scheduler->SetResourcePageIndex(c.Page);
    QStringList shown = TStorageFixture::Captions(f.View->ShownEvents());
    shown.sort();
    EXPECT_EQ(shown, c.Shown);
    // Without resources there is still one page.
    EXPECT_EQ(f.Scheduler->ResourcePageCount(), std::max(1, c.Resources));
    if (c.Resources > 0) {
        // The page index is clamped: page 5 of 2 gives min(5, 1) + 1 = ID 2. Page 2 of 3 gives
        // resource 3, which has no items.
        EXPECT_EQ(f.Scheduler->CurrentResourceID().toInt(), std::min(c.Page, c.Resources - 1) + 1);
        // A click on free space selects time of the page's resource.
        f.Scheduler->ClearTimeSelection();
        // Row 30 is 15:00 at half-hour rows, free on every page.
        QTest::mouseClick(f.View, Qt::LeftButton, {}, f.View->SlotRect(0, 30).center());
        EXPECT_EQ(f.Scheduler->SelResourceID(), f.Scheduler->CurrentResourceID());
    } else {
        EXPECT_TRUE(f.Scheduler->CurrentResourceID().isNull());
    }
}

// The resource bar's two arrow buttons: previous is disabled on the first page and next on the
// last. With no resources left, the bar hides.
TEST(SchedulerDayViewResourcePages, PreviousAndNextButtons)
{
    TDayView f;
    f.Storage.AddResource(1, QStringLiteral("Ann"));
    f.Storage.AddResource(2, QStringLiteral("Bob"));
    QList<QToolButton *> buttons = f.Scheduler->findChildren<QToolButton *>();
    // Keeps only visible buttons with an arrow; any other buttons the control holds are left out.
    buttons.removeIf([](QToolButton *AButton) { return AButton->arrowType() == Qt::NoArrow || !AButton->isVisibleTo(AButton->window()); });
    ASSERT_EQ(buttons.size(), 2);
    // The left-arrow button is the previous page, whichever order findChildren returned the
    // buttons in.
    QToolButton *previous = buttons[0]->arrowType() == Qt::LeftArrow ? buttons[0] : buttons[1];
    QToolButton *next = previous == buttons[0] ? buttons[1] : buttons[0];
    EXPECT_FALSE(previous->isEnabled());
    next->click();
    EXPECT_EQ(f.Scheduler->ResourcePageIndex(), 1);
    EXPECT_EQ(f.Scheduler->CurrentResourceName(), QStringLiteral("Bob"));
    // Two resources make two pages, so page 1 is the last.
    EXPECT_FALSE(next->isEnabled());
    previous->click();
    EXPECT_EQ(f.Scheduler->CurrentResourceID().toInt(), 1);
    // Without resources the bar goes.
    f.Storage.ClearResources();
    EXPECT_FALSE(next->isVisibleTo(f.Scheduler.get()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SchedulerDayViewResources,
    ::testing::Values(TResourceCase{"NoResources", 0, 0, {"allday two", "one", "shared", "two"}},
                      TResourceCase{"FirstPage", 2, 0, {"one", "shared"}},
                      TResourceCase{"SecondPage", 2, 1, {"allday two", "shared", "two"}},
                      TResourceCase{"PastTheLastPage", 2, 5, {"allday two", "shared", "two"}},
                      TResourceCase{"ResourceWithoutItems", 3, 2, {"shared"}}),
    [](const ::testing::TestParamInfo<TResourceCase> &AInfo) { return std::string(AInfo.param.Name); });

// --- Hit test and the time selection

TEST(SchedulerDayViewHit, ItemFreeSpaceTimeRulerHeaderAndBand)
{
    // What a point hits in the day view: an item and its edges, free time, the time ruler, the day
    // header and the all-day band. The scheduler also answers for points in its own coordinates.
    TDayView f;
    // 02:00 to 03:00, which is rows 4 and 5 at half-hour rows.
    TcxSchedulerEvent *event = f.Add(QStringLiteral("A"), D(2024, 3, 5, 2), D(2024, 3, 5, 3));
    const QRect cell = f.View->CellsOf(event).first().Rect;
    TcxSchedulerHitTest hit = f.View->HitTest(cell.center());
    EXPECT_EQ(hit.Kind, TcxSchedulerHitKind::hkEvent);
    EXPECT_EQ(hit.Event, event);
    EXPECT_EQ(hit.Edge, TcxSchedulerEventEdge::eeNone);
    // A pixel inside the piece's top edge hits the start edge, and a pixel inside its bottom edge
    // hits the finish.
    EXPECT_EQ(f.View->HitTest(QPoint(cell.center().x(), cell.top() + 1)).Edge, TcxSchedulerEventEdge::eeStart);
    EXPECT_EQ(f.View->HitTest(QPoint(cell.center().x(), cell.bottom() - 1)).Edge, TcxSchedulerEventEdge::eeFinish);

    // Free space at 05:30 (row 11 at 30 minutes).
    const QRect slot = f.View->SlotRect(0, 11);
    // Three pixels in from the right of row 11 (05:30), where there are no items.
    hit = f.View->HitTest(QPoint(slot.right() - 3, slot.center().y()));
    EXPECT_EQ(hit.Kind, TcxSchedulerHitKind::hkContent);
    EXPECT_EQ(Text(hit.Time), QStringLiteral("2024-03-05 05:30"));
    // The slot ends one scale, 30 minutes, later.
    EXPECT_EQ(Text(hit.SlotFinish), QStringLiteral("2024-03-05 06:00"));
    EXPECT_FALSE(hit.AllDayArea);

    // x = 5 lies in the time ruler left of the columns; the hit still carries the row's time.
    hit = f.View->HitTest(QPoint(5, slot.center().y()));
    EXPECT_EQ(hit.Kind, TcxSchedulerHitKind::hkTimeRuler);
    EXPECT_EQ(Text(hit.Time), QStringLiteral("2024-03-05 05:30"));

    // y = 3 lies in the day header, which gives the column's day at midnight.
    hit = f.View->HitTest(QPoint(slot.center().x(), 3));
    EXPECT_EQ(hit.Kind, TcxSchedulerHitKind::hkHeader);
    EXPECT_EQ(Text(hit.Time), QStringLiteral("2024-03-05 00:00"));

    hit = f.View->HitTest(QPoint(slot.center().x(), f.View->AllDayBandRect().center().y()));
    EXPECT_EQ(hit.Kind, TcxSchedulerHitKind::hkContent);
    EXPECT_TRUE(hit.AllDayArea);
    // A band hit spans the whole day, up to the next midnight.
    EXPECT_EQ(Text(hit.SlotFinish), QStringLiteral("2024-03-06 00:00"));

    // The control answers for its own coordinates.
    const QPoint inControl = f.View->mapTo(f.Scheduler.get(), cell.center());
    EXPECT_EQ(f.Scheduler->HitTest(inControl).Event, event);
}

// The time selection by mouse and by code, and the null selection before any selection and after
// clearing.
TEST(SchedulerDayViewHit, TimeSelectionByDragAndShiftClickAndTheNullSelection)
{
    TDayView f;
    EXPECT_TRUE(TcxSchedulerDates::IsNull(f.Scheduler->SelStart()));
    EXPECT_TRUE(TcxSchedulerDates::IsNull(f.Scheduler->SelFinish()));
    QSignalSpy changed(f.Scheduler.get(), &TcxScheduler::SelectionChanged);

    // A drag from 10:00 to 11:00 selects 10:00-11:30.
    QTest::mousePress(f.View, Qt::LeftButton, {}, f.View->SlotRect(0, 20).center());
    QTest::mouseMove(f.View, f.View->SlotRect(0, 22).center());
    QTest::mouseRelease(f.View, Qt::LeftButton, {}, f.View->SlotRect(0, 22).center());
    EXPECT_EQ(Text(f.Scheduler->SelStart()), QStringLiteral("2024-03-05 10:00"));
    EXPECT_EQ(Text(f.Scheduler->SelFinish()), QStringLiteral("2024-03-05 11:30"));
    // At least two SelectionChanged signals during the drag.
    EXPECT_GE(changed.count(), 2);

    // Shift-click extends from the anchor, also upwards.
    QTest::mouseClick(f.View, Qt::LeftButton, Qt::ShiftModifier, f.View->SlotRect(0, 18).center());
    EXPECT_EQ(Text(f.Scheduler->SelStart()), QStringLiteral("2024-03-05 09:00"));
    EXPECT_EQ(Text(f.Scheduler->SelFinish()), QStringLiteral("2024-03-05 10:30"));

    // A click in the band selects the whole day.
    QTest::mouseClick(f.View, Qt::LeftButton, {}, QPoint(f.View->SlotRect(0, 0).center().x(), f.View->AllDayBandRect().center().y()));
    EXPECT_EQ(Text(f.Scheduler->SelStart()), QStringLiteral("2024-03-05 00:00"));
    EXPECT_EQ(Text(f.Scheduler->SelFinish()), QStringLiteral("2024-03-06 00:00"));

    // Set and read back by code; cleared it reads null again.
    f.Scheduler->SetTimeSelection(D(2024, 3, 5, 14), D(2024, 3, 5, 13));
    EXPECT_EQ(Text(f.Scheduler->SelStart()), QStringLiteral("2024-03-05 13:00"));
    EXPECT_EQ(Text(f.Scheduler->SelFinish()), QStringLiteral("2024-03-05 14:00"));
    // Counted before clearing, to show that clearing emits exactly one more SelectionChanged.
    const int before = static_cast<int>(changed.count());
    f.Scheduler->ClearTimeSelection();
    EXPECT_EQ(changed.count(), before + 1);
    EXPECT_TRUE(TcxSchedulerDates::IsNull(f.Scheduler->SelStart()));
    EXPECT_TRUE(TcxSchedulerDates::IsNull(f.Scheduler->SelFinish()));
    // With a null start, the selection stays null.
    f.Scheduler->SetTimeSelection(NullDateTime, D(2024, 3, 5, 13));
    EXPECT_TRUE(TcxSchedulerDates::IsNull(f.Scheduler->SelStart()));
}

// Doubling the scheduler's font is expected to make rows taller and, once the view repaints, to
// lay the view out again.
TEST(SchedulerDayViewHit, TheFontSizesRowsAndHeaders)
{
    TDayView f;
    const int rowHeight = f.View->SlotRect(0, 0).height();
    const int layouts = f.View->LayoutCount();
    QFont font = f.Scheduler->font();
    font.setPointSize(font.pointSize() * 2);
    f.Scheduler->setFont(font);
    // Repainted so the new font is laid out before the rows are measured.
    f.View->repaint();
    EXPECT_GT(f.View->SlotRect(0, 0).height(), rowHeight);
    EXPECT_GT(f.View->LayoutCount(), layouts);
}

// A second storage is set while an item is selected, then freed mid-drag as it leaves scope. The
// scheduler is expected to drop its items, end the drag without OnEndDrag, and read null for its
// storage. Then an item deleted inside an update batch must leave the selection at once.
TEST(SchedulerDayViewHit, StorageReplacedOrFreedWhileShown)
{
    TDayView f;
    TcxSchedulerEvent *event = f.Add(QStringLiteral("A"), D(2024, 3, 5, 9), D(2024, 3, 5, 10));
    // Selected in the fixture's storage, to check that replacing the storage clears the selection.
    f.Scheduler->SelectEvent(event);
    EXPECT_EQ(f.View->ShownEvents().size(), 1);
    {
        // Lives only until the closing brace below, while a drag of its item is under way.
        auto other = std::make_unique<TcxSchedulerStorage>();
        TcxSchedulerEvent *b = other->CreateEvent();
        b->MoveTo(D(2024, 3, 5, 11), D(2024, 3, 5, 12));
        // Replacing the storage empties the selection and shows only the new storage's item.
        f.Scheduler->SetStorage(other.get());
        EXPECT_EQ(f.Scheduler->SelectedEventCount(), 0);
        EXPECT_EQ(f.View->ShownEvents(), QList<TcxSchedulerEvent *>{b});
        // Freed in the middle of a drag of one of its items.
        const QPoint at = f.View->CellsOf(b).first().Rect.center();
        QTest::mousePress(f.View, Qt::LeftButton, {}, at);
        // A 30-pixel move starts the drag.
        QTest::mouseMove(f.View, at + QPoint(0, 30));
        ASSERT_TRUE(f.View->IsDragging());
    }
    int ends = 0;
    // Set after the storage is gone; counts any drag ends that are reported.
    f.Scheduler->OnEndDrag = [&](TcxScheduler *, const TcxSchedulerMoveResult &) { ++ends; };
    // Move and release after the storage is freed; no end is reported and the drag is over.
    QTest::mouseMove(f.View, QPoint(200, 300));
    QTest::mouseRelease(f.View, Qt::LeftButton, {}, QPoint(200, 300));
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(f.View->IsDragging());
    // The storage went away while shown: nothing left, nothing dangling.
    EXPECT_EQ(f.Scheduler->Storage(), nullptr);
    EXPECT_EQ(f.Scheduler->SelectedEventCount(), 0);
    EXPECT_TRUE(f.View->ShownEvents().isEmpty());
    // Painting with no storage left.
    f.View->repaint();
    // A deleted item leaves the selection at once.
    f.Scheduler->SetStorage(&f.Storage);
    f.Scheduler->SelectEvent(event);
    QSignalSpy selection(f.Scheduler.get(), &TcxScheduler::EventSelectionChanged);
    // Even inside BeginUpdate / EndUpdate, the deletion leaves the selection at once, with one
    // EventSelectionChanged.
    f.Storage.BeginUpdate();
    event->Delete();
    EXPECT_EQ(f.Scheduler->SelectedEventCount(), 0);
    EXPECT_EQ(selection.count(), 1);
    // Repainted while the update is still open.
    f.View->repaint();
    f.Storage.EndUpdate();
    // After EndUpdate, the deleted item is no longer shown.
    EXPECT_TRUE(f.View->ShownEvents().isEmpty());
}

} // namespace SchedulerDayViewTest
