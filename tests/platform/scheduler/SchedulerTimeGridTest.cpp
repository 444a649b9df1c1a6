// The time-grid view: slots of the whole day or of the work hours, items in
// lanes along the timeline, and what a point hits.
#include "SchedulerTestFixture.h"

#include "platform/scheduler/SchedulerTimeGridView.h"

#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

using namespace SchedulerTestFixture;

namespace SchedulerTimeGridTest {

struct TGrid : TSchedulerFixture
{
    TcxSchedulerTimeGridView *View = Scheduler->ViewTimeGrid();

    TGrid()
    {
        Scheduler->SetWorkStart(8.0 / 24);
        Scheduler->SetWorkFinish(17.0 / 24);
        Scheduler->GoToDate(Today(), TcxSchedulerViewMode::vmTimeGrid);
    }
};

struct TSlotsCase
{
    int Scale;
    bool WorkTimeOnly;
    int FirstMinute;
    int SlotsPerDay;
    const char *LeftTime;   // the slot at the left edge when first shown
    const char *SecondDayFirst;   // the slot after the first day's last
};

class SchedulerTimeGridSlots : public ::testing::TestWithParam<TSlotsCase>
{
};

TEST_P(SchedulerTimeGridSlots, WholeDayOrWorkHours)
{
    const TSlotsCase &c = GetParam();
    TGrid f;
    f.View->SetScale(c.Scale);
    f.View->SetWorkTimeOnly(c.WorkTimeOnly);
    EXPECT_EQ(f.View->FirstSlotMinute(), c.FirstMinute);
    EXPECT_EQ(f.View->SlotsPerDay(), c.SlotsPerDay);
    f.View->EnsureLayout();
    const int left = f.View->LeftSlot();
    const QRect first = f.View->SlotRect(left);
    TcxSchedulerHitTest hit = f.View->HitTest(first.center());
    EXPECT_EQ(hit.Kind, TcxSchedulerHitKind::hkContent);
    EXPECT_EQ(Text(hit.Time), QString::fromLatin1(c.LeftTime));
    EXPECT_EQ(Text(hit.SlotFinish), Text(hit.Time + c.Scale * TcxSchedulerDates::MinuteLength));
    // Past the first day's last slot comes the next day's first.
    f.View->SetLeftSlot(c.SlotsPerDay - 1);
    hit = f.View->HitTest(f.View->SlotRect(c.SlotsPerDay).center());
    EXPECT_EQ(Text(hit.Time), QString::fromLatin1(c.SecondDayFirst));
    EXPECT_EQ(Text(f.View->FirstVisibleDate()).left(10), QStringLiteral("2024-03-05"));
    const int lastSlot = f.View->LeftSlot() + f.View->VisibleSlotCount() - 1;
    EXPECT_EQ(f.View->LastVisibleDate(), D(2024, 3, 5) + lastSlot / c.SlotsPerDay);
    EXPECT_GE(f.View->LastVisibleDate(), D(2024, 3, 6));
}

INSTANTIATE_TEST_SUITE_P(Cases, SchedulerTimeGridSlots,
                         ::testing::Values(TSlotsCase{60, false, 0, 24, "2024-03-05 08:00", "2024-03-06 00:00"},
                                           TSlotsCase{30, false, 0, 48, "2024-03-05 08:00", "2024-03-06 00:00"},
                                           TSlotsCase{60, true, 480, 9, "2024-03-05 08:00", "2024-03-06 08:00"},
                                           TSlotsCase{15, true, 480, 36, "2024-03-05 08:00", "2024-03-06 08:00"}));

TEST(SchedulerTimeGridItems, LanesAlongTheTimeline)
{
    TGrid f;
    TcxSchedulerEvent *a = f.Add(QStringLiteral("a"), D(2024, 3, 5, 9), D(2024, 3, 5, 11));
    TcxSchedulerEvent *b = f.Add(QStringLiteral("b"), D(2024, 3, 5, 10), D(2024, 3, 5, 12));
    TcxSchedulerEvent *c = f.Add(QStringLiteral("c"), D(2024, 3, 5, 11), D(2024, 3, 5, 13));   // after a: lane 0 again
    TcxSchedulerEvent *hidden = f.Add(QStringLiteral("yesterday"), D(2024, 3, 4, 9), D(2024, 3, 4, 10));
    const QRect ra = f.View->CellsOf(a).value(0).Rect;
    const QRect rb = f.View->CellsOf(b).value(0).Rect;
    const QRect rc = f.View->CellsOf(c).value(0).Rect;
    EXPECT_TRUE(f.View->CellsOf(hidden).isEmpty());
    EXPECT_EQ(ra.top(), rc.top());
    EXPECT_GT(rb.top(), ra.bottom());
    EXPECT_LT(ra.left(), rb.left());
    EXPECT_LT(rb.left(), rc.left());
    // Two hours are two slots wide, and the item starts at its slot.
    const QRect slot9 = f.View->SlotRect(9);
    EXPECT_NEAR(ra.left(), slot9.left(), 2);
    EXPECT_NEAR(ra.width(), 2 * slot9.width(), 3);
    EXPECT_FALSE(f.View->CellsOf(a).first().ShowTimes);
    EXPECT_EQ(f.View->HitTest(ra.center()).Event, a);
    // The scale's day caption row is a header of the day.
    const TcxSchedulerHitTest header = f.View->HitTest(QPoint(slot9.center().x(), 3));
    EXPECT_EQ(header.Kind, TcxSchedulerHitKind::hkHeader);
    EXPECT_EQ(Text(header.Time), QStringLiteral("2024-03-05 00:00"));

    // Work hours only: an evening item is drawn at the day's end, not lost.
    f.View->SetWorkTimeOnly(true);
    TcxSchedulerEvent *evening = f.Add(QStringLiteral("evening"), D(2024, 3, 5, 19), D(2024, 3, 5, 20));
    f.View->SetLeftSlot(0);
    const QList<TcxSchedulerEventCell> cells = f.View->CellsOf(evening);
    ASSERT_EQ(cells.size(), 1);
    EXPECT_NEAR(cells.first().Rect.left(), f.View->SlotRect(9).left(), 2);
}

TEST(SchedulerTimeGridItems, DragAlongTheTimelineProposesSlotTimes)
{
    TGrid f;
    TcxSchedulerEvent *a = f.Add(QStringLiteral("a"), D(2024, 3, 5, 9), D(2024, 3, 5, 10));
    std::optional<TcxSchedulerMoveResult> result;
    f.Scheduler->OnEndDrag = [&](TcxScheduler *, const TcxSchedulerMoveResult &AResult) { result = AResult; };
    const QRect cell = f.View->CellsOf(a).value(0).Rect;
    const QPoint from = cell.center();
    const QPoint to = from + QPoint(3 * f.View->SlotRect(9).width(), 0);
    QTest::mousePress(f.View, Qt::LeftButton, {}, from);
    QTest::mouseMove(f.View, from + QPoint(5, 0));
    QTest::mouseMove(f.View, to);
    QTest::mouseRelease(f.View, Qt::LeftButton, {}, to);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(Text(result->NewStart), QStringLiteral("2024-03-05 12:00"));
    EXPECT_EQ(Text(result->NewFinish), QStringLiteral("2024-03-05 13:00"));
    EXPECT_EQ(Text(a->Start()), QStringLiteral("2024-03-05 09:00"));
}

// 31 December 9999, the last day a file holds: the timeline shows that day's
// item and scrolls no further than the day's last slot.
TEST(SchedulerTimeGridItems, TheLastDayOfYear9999)
{
    TGrid f;
    f.Add(QStringLiteral("last"), D(9999, 12, 31, 10), D(9999, 12, 31, 11));
    f.Scheduler->GoToDate(D(9999, 12, 31), TcxSchedulerViewMode::vmTimeGrid);
    f.View->EnsureLayout();
    EXPECT_EQ(TStorageFixture::Captions(f.View->ShownEvents()), QStringList{QStringLiteral("last")});
    for (int i = 0; i < 200; ++i) {
        QWheelEvent wheel(QPointF(10, 40), f.View->mapToGlobal(QPointF(10, 40)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(f.View, &wheel);
    }
    EXPECT_EQ(f.View->LeftSlot(), f.View->SlotsPerDay() - 1);
    EXPECT_EQ(Text(f.View->FirstVisibleDate()), QStringLiteral("9999-12-31 00:00"));
}

} // namespace SchedulerTimeGridTest
