#include "platform/scheduler/SchedulerMonthView.h"

#include <QtGui/QPainter>

TcxSchedulerMonthView::TcxSchedulerMonthView(TcxScheduler *AScheduler, QWidget *AParent)
    : TcxSchedulerCustomView(AScheduler, AParent)
{
}

TcxSchedulerMonthView::~TcxSchedulerMonthView() = default;

void TcxSchedulerMonthView::CalculateLayout()
{
    Cells().clear();
}

void TcxSchedulerMonthView::PaintView(QPainter &APainter)
{
    APainter.fillRect(QRect(QPoint(0, 0), LayoutSize()), palette().base());
}
