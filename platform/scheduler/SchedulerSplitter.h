#pragma once

#include <QtWidgets/QWidget>

// A splitter bar of the scheduler: a thin handle that reports where the
// pointer is while it is dragged; its owner decides what moves.
class TcxSchedulerSplitter : public QWidget
{
    Q_OBJECT

public:
    // Vertical: a bar between side-by-side parts, dragged left and right.
    TcxSchedulerSplitter(Qt::Orientation AOrientation, QWidget *AParent = nullptr);

    Qt::Orientation Orientation() const { return FOrientation; }
    bool IsDragging() const { return FDragging; }

signals:
    // The pointer's position in the parent's coordinates while dragging.
    void Dragged(const QPoint &APosInParent);

protected:
    void paintEvent(QPaintEvent *AEvent) override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void mouseMoveEvent(QMouseEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;

private:
    Qt::Orientation FOrientation;
    bool FDragging = false;
};
