#include "platform/scheduler/SchedulerYearView.h"

#include <QtGui/QPainter>

TcxSchedulerYearView::TcxSchedulerYearView(TcxScheduler *AScheduler, QWidget *AParent)
    : TcxSchedulerCustomView(AScheduler, AParent)
{
}

TcxSchedulerYearView::~TcxSchedulerYearView() = default;

void TcxSchedulerYearView::CalculateLayout()
{
    Cells().clear();
}

void TcxSchedulerYearView::PaintView(QPainter &APainter)
{
    APainter.fillRect(QRect(QPoint(0, 0), LayoutSize()), palette().base());
}
