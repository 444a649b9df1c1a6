#include "platform/scheduler/SchedulerDayView.h"

#include "platform/scheduler/Scheduler.h"
#include "platform/scheduler/SchedulerDates.h"

#include <QtGui/QPainter>
#include <QtWidgets/QScrollBar>

TcxSchedulerDayView::TcxSchedulerDayView(TcxScheduler *AScheduler, QWidget *AParent)
    : TcxSchedulerCustomView(AScheduler, AParent)
{
}

TcxSchedulerDayView::~TcxSchedulerDayView() = default;

TcxSchedulerViewMode TcxSchedulerDayView::ViewMode() const
{
    return FWorkWeek ? TcxSchedulerViewMode::vmWorkWeek : TcxSchedulerViewMode::vmDay;
}

QList<TDateTime> TcxSchedulerDayView::DaysForDate(TDateTime ADate) const
{
    if (!FWorkWeek)
        return {TcxSchedulerDates::DateOf(ADate)};
    QList<TDateTime> days;
    const TDateTime start = TcxSchedulerDates::WeekStart(ADate, Scheduler()->StartOfWeek());
    for (int i = 0; i < 7; ++i)
        if (TcxSchedulerDates::DayInSet(Scheduler()->WorkDays(), TcxSchedulerDates::DayOfWeek(start + i)))
            days.append(start + i);
    if (days.isEmpty())
        days.append(TcxSchedulerDates::DateOf(ADate));
    return days;
}

TDateTime TcxSchedulerDayView::FirstVisibleDate() const { return Scheduler()->FirstSelectedDay(); }
TDateTime TcxSchedulerDayView::LastVisibleDate() const { return Scheduler()->LastSelectedDay(); }

void TcxSchedulerDayView::SetTimeScale(int AValue)
{
    if (AValue != 60 && AValue != 30 && AValue != 15 && AValue != 10 && AValue != 6 && AValue != 5)
        return;
    FTimeScale = AValue;
    Invalidate();
}

void TcxSchedulerDayView::SetWorkTimeOnly(bool AValue)
{
    FWorkTimeOnly = AValue;
    Invalidate();
}

void TcxSchedulerDayView::SetWorkWeek(bool AValue)
{
    FWorkWeek = AValue;
    Invalidate();
}

int TcxSchedulerDayView::FirstRowMinute() const { return 0; }
int TcxSchedulerDayView::RowCount() const { return 24 * 60 / FTimeScale; }
void TcxSchedulerDayView::SetTopRow(int ARow) { FTopRow = ARow; }
void TcxSchedulerDayView::MakeTimeVisible(TDateTime) {}
QRect TcxSchedulerDayView::SlotRect(int, int) { return {}; }
QList<TDateTime> TcxSchedulerDayView::ColumnDays() { return FDays; }
QRect TcxSchedulerDayView::AllDayBandRect() { return FAllDayBand; }
int TcxSchedulerDayView::TimeRulerWidth() const { return 0; }
TcxSchedulerHitTest TcxSchedulerDayView::HitTest(const QPoint &APos) { return EventHitTest(APos); }
void TcxSchedulerDayView::CalculateLayout() { FDays = Scheduler()->SelectedDays(); }
void TcxSchedulerDayView::PaintView(QPainter &APainter) { APainter.fillRect(rect(), palette().base()); }
TDateTime TcxSchedulerDayView::DragTimeAt(const QPoint &) { return NullDateTime; }
TDateTime TcxSchedulerDayView::DragStep() const { return FTimeScale * TcxSchedulerDates::MinuteLength; }
bool TcxSchedulerDayView::NavigationKey(QKeyEvent *) { return false; }
void TcxSchedulerDayView::ContentPressed(const TcxSchedulerHitTest &, bool) {}
void TcxSchedulerDayView::ContentDragged(const TcxSchedulerHitTest &) {}
void TcxSchedulerDayView::wheelEvent(QWheelEvent *) {}
void TcxSchedulerDayView::resizeEvent(QResizeEvent *AEvent) { TcxSchedulerCustomView::resizeEvent(AEvent); }
