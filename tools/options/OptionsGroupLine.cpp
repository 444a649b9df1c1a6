/*
 * Draws a group heading: the label paints its caption as usual, then a two-pixel etched rule runs
 * from just past the caption to the right edge. The rule is a dark line with a light line under
 * it.
 */
#include "tools/options/OptionsGroupLine.h"

#include <QtGui/QPainter>

TOptionsGroupLine::TOptionsGroupLine(const QString &AName, QWidget *AParent)
    : QLabel(AParent)
{
    setObjectName(AName);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setTextFormat(Qt::PlainText);
}

void TOptionsGroupLine::paintEvent(QPaintEvent *AEvent)
{
    QLabel::paintEvent(AEvent);
    // The rule starts 6 pixels after the end of the caption text.
    const int start = contentsRect().left() + fontMetrics().horizontalAdvance(text()) + 6;
    // A caption that fills the width leaves no room, so no rule is drawn.
    if (start >= width())
        return;
    QPainter painter(this);
    const int y = height() / 2;
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(start, y, width() - 1, y);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(start, y + 1, width() - 1, y + 1);
}
