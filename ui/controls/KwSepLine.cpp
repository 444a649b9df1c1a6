/*
 * Draws a two-pixel separator as two one-pixel lines: a dark one, then a light one. The colours
 * come from the theme in section style and from the palette otherwise. SetOrientation fixes the
 * thin side at two pixels and lets the long side expand. A skin change only repaints, because the
 * colours are read at each paint.
 */
#include "ui/controls/KwSepLine.h"

#include "foundation/widgets/KwOfficeColors.h"
#include "ui/theme/KwSkinChangedEvent.h"

#include <QtGui/QPainter>

TkwSepLine::TkwSepLine(QWidget *AParent)
    : QWidget(AParent)
{
    // Gives a 60-pixel length before SetOrientation, which keeps any length above two pixels.
    resize(60, 2);
    SetOrientation(sloHorizontal);
}

void TkwSepLine::SetOrientation(TkwSepLineOrientation AValue)
{
    FOrientation = AValue;
    // Clears the limits left by the previous orientation's fixed size; otherwise a fixed height of
    // 2 would remain when switching to vertical.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (AValue == sloHorizontal) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Example: a vertical 2x80 line switched to horizontal has width 2, so it becomes 60x2; a
        // wider widget keeps its width.
        resize(width() <= 2 ? 60 : width(), 2);
        setFixedHeight(2);
    } else {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        resize(2, height() <= 2 ? 60 : height());
        setFixedWidth(2);
    }
    update();
}

void TkwSepLine::SetOfficeSectionStyle(bool AValue)
{
    FOfficeSectionStyle = AValue;
    update();
}

QSize TkwSepLine::sizeHint() const
{
    return FOrientation == sloHorizontal ? QSize(60, 2) : QSize(2, 60);
}

bool TkwSepLine::event(QEvent *AEvent)
{
    if (AEvent->type() == TkwSkinChangedEvent::EventType) {
        update();
        return true;
    }
    return QWidget::event(AEvent);
}

void TkwSepLine::paintEvent(QPaintEvent * /*AEvent*/)
{
    QPainter painter(this);
    QColor first;
    QColor second;
    if (FOfficeSectionStyle) {
        first = TkwOfficeColors::GetSeparatorColor();
        second = TkwOfficeColors::GetSeparatorColorTo();
    } else {
        first = palette().color(QPalette::Dark);  // the etched look: shadow, then light
        second = palette().color(QPalette::Light);
    }
    if (FOrientation == sloHorizontal) {
        painter.setPen(first);
        // Row 0 gets the first colour and row 1 the second; the vertical case uses columns 0 and 1
        // the same way.
        painter.drawLine(0, 0, width(), 0);
        painter.setPen(second);
        painter.drawLine(0, 1, width(), 1);
    } else {
        painter.setPen(first);
        painter.drawLine(0, 0, 0, height());
        painter.setPen(second);
        painter.drawLine(1, 0, 1, height());
    }
}
