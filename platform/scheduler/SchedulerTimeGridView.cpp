#include "platform/scheduler/SchedulerTimeGridView.h"

#include "platform/scheduler/Scheduler.h"
#include "platform/scheduler/SchedulerDates.h"

#include <QtGui/QPainter>

TcxSchedulerTimeGridView::TcxSchedulerTimeGridView(TcxScheduler *AScheduler, QWidget *AParent)
    : TcxSchedulerCustomView(AScheduler, AParent)
{
}

TcxSchedulerTimeGridView::~TcxSchedulerTimeGridView() = default;

TDateTime TcxSchedulerTimeGridView::FirstVisibleDate() const { return Scheduler()->FirstSelectedDay(); }
TDateTime TcxSchedulerTimeGridView::LastVisibleDate() const { return Scheduler()->FirstSelectedDay(); }

void TcxSchedulerTimeGridView::SetWorkTimeOnly(bool AValue)
{
    FWorkTimeOnly = AValue;
    Invalidate();
}

void TcxSchedulerTimeGridView::SetScale(int AValue)
{
    if (AValue != 60 && AValue != 30 && AValue != 15)
        return;
    FScale = AValue;
    Invalidate();
}

TcxSchedulerHitTest TcxSchedulerTimeGridView::HitTest(const QPoint &APos) { return EventHitTest(APos); }
void TcxSchedulerTimeGridView::CalculateLayout() {}
void TcxSchedulerTimeGridView::PaintView(QPainter &APainter) { APainter.fillRect(rect(), palette().base()); }
TDateTime TcxSchedulerTimeGridView::DragTimeAt(const QPoint &) { return NullDateTime; }
TDateTime TcxSchedulerTimeGridView::DragStep() const { return FScale * TcxSchedulerDates::MinuteLength; }
bool TcxSchedulerTimeGridView::NavigationKey(QKeyEvent *) { return false; }
void TcxSchedulerTimeGridView::ContentPressed(const TcxSchedulerHitTest &, bool) {}
void TcxSchedulerTimeGridView::ContentDragged(const TcxSchedulerHitTest &) {}
int TcxSchedulerTimeGridView::SlotsPerDay() const { return 24; }
int TcxSchedulerTimeGridView::FirstSlotMinute() const { return 0; }
int TcxSchedulerTimeGridView::SlotWidth() const { return 40; }
TDateTime TcxSchedulerTimeGridView::SlotTime(int) const { return NullDateTime; }
int TcxSchedulerTimeGridView::SlotOfX(int) const { return 0; }
int TcxSchedulerTimeGridView::XOfTime(TDateTime) const { return 0; }
void TcxSchedulerTimeGridView::SelectSlots(TDateTime, TDateTime) {}
