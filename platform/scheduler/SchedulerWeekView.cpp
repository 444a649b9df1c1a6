#include "platform/scheduler/SchedulerWeekView.h"

#include <QtGui/QPainter>

TcxSchedulerWeekView::TcxSchedulerWeekView(TcxScheduler *AScheduler, QWidget *AParent)
    : TcxSchedulerCustomView(AScheduler, AParent)
{
}

TcxSchedulerWeekView::~TcxSchedulerWeekView() = default;

void TcxSchedulerWeekView::CalculateLayout()
{
    Cells().clear();
}

void TcxSchedulerWeekView::PaintView(QPainter &APainter)
{
    APainter.fillRect(QRect(QPoint(0, 0), LayoutSize()), palette().base());
}
