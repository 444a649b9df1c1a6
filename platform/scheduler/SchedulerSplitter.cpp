/*
 * A thin bar that fills itself with the window colour and draws two Mid-coloured lines along its
 * long edges. Between a left press and its release it emits Dragged with the pointer in parent
 * coordinates on each move, and once more on release. It moves nothing itself.
 */
#include "platform/scheduler/SchedulerSplitter.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

TcxSchedulerSplitter::TcxSchedulerSplitter(Qt::Orientation AOrientation, QWidget *AParent)
    : QWidget(AParent)
    , FOrientation(AOrientation)
{
    // Vertical bars are dragged sideways, so they get the horizontal split cursor.
    setCursor(AOrientation == Qt::Vertical ? Qt::SplitHCursor : Qt::SplitVCursor);
}

void TcxSchedulerSplitter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setPen(palette().color(QPalette::Mid));
    if (FOrientation == Qt::Vertical) {
        painter.drawLine(0, 0, 0, height());
        painter.drawLine(width() - 1, 0, width() - 1, height());
    } else {
        painter.drawLine(0, 0, width(), 0);
        painter.drawLine(0, height() - 1, width(), height() - 1);
    }
}

void TcxSchedulerSplitter::mousePressEvent(QMouseEvent *AEvent)
{
    // Only the left button starts a drag; moves with other buttons emit nothing.
    if (AEvent->button() == Qt::LeftButton)
        FDragging = true;
}

void TcxSchedulerSplitter::mouseMoveEvent(QMouseEvent *AEvent)
{
    if (FDragging)
        emit Dragged(mapToParent(AEvent->position().toPoint()));
}

void TcxSchedulerSplitter::mouseReleaseEvent(QMouseEvent *AEvent)
{
    // Releasing another button leaves a drag going.
    if (AEvent->button() != Qt::LeftButton || !FDragging)
        return;
    emit Dragged(mapToParent(AEvent->position().toPoint()));
    // The flag is cleared after the last emit, so IsDragging is still true for receivers of the
    // final Dragged.
    FDragging = false;
}
