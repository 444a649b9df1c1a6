#include "platform/navbar/NavBarGrip.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

TNavBarGrip::TNavBarGrip(QWidget *AParent)
    : QWidget(AParent)
{
    setObjectName(QStringLiteral("navBarGrip"));
    setCursor(Qt::SizeVerCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize TNavBarGrip::sizeHint() const
{
    return {20, 7};
}

void TNavBarGrip::paintEvent(QPaintEvent * /*AEvent*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    painter.setPen(palette().color(QPalette::Mid));
    const int y = height() / 2;
    const int x = width() / 2;
    for (int i = -2; i <= 2; ++i)
        painter.drawPoint(x + i * 4, y);
}

void TNavBarGrip::mousePressEvent(QMouseEvent *AEvent)
{
    if (AEvent->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(AEvent);
    FDragging = true;
    FAnchorY = qRound(AEvent->globalPosition().y());
}

void TNavBarGrip::mouseMoveEvent(QMouseEvent *AEvent)
{
    if (!FDragging)
        return QWidget::mouseMoveEvent(AEvent);
    const int y = qRound(AEvent->globalPosition().y());
    while (y - FAnchorY <= -FStep) {
        FAnchorY -= FStep;
        if (OnStep)
            OnStep(+1);
    }
    while (y - FAnchorY >= FStep) {
        FAnchorY += FStep;
        if (OnStep)
            OnStep(-1);
    }
}

void TNavBarGrip::mouseReleaseEvent(QMouseEvent *AEvent)
{
    FDragging = false;
    QWidget::mouseReleaseEvent(AEvent);
}
