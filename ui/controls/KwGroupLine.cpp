/*
 * Paints a caption between two etched horizontal lines, each drawn as a dark line with a light
 * line one pixel below it. DrawnCaption pads the caption with blanks, and RightLineStart measures
 * it to place the right part of the line. paintEvent mirrors everything for right-to-left layout.
 * The height is fixed at the font's height plus one and follows font changes.
 */
#include "ui/controls/KwGroupLine.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>

TkwGroupLine::TkwGroupLine(QWidget *AParent)
    : QWidget(AParent)
{
    // Starts 120 pixels wide; UpdateHeight then fixes the height from the font.
    resize(120, height());
    UpdateHeight();
}

void TkwGroupLine::SetCaption(const QString &AValue)
{
    FCaption = AValue;
    update();
}

void TkwGroupLine::SetLabelLeft(int AValue)
{
    FLabelLeft = AValue;
    update();
}

void TkwGroupLine::SetAddSpacesBeforeLabelCaption(int AValue)
{
    FSpacesBefore = qMax(0, AValue);
    update();
}

void TkwGroupLine::SetAddSpacesAfterLabelCaption(int AValue)
{
    FSpacesAfter = qMax(0, AValue);
    update();
}

QString TkwGroupLine::DrawnCaption() const
{
    return QString(FSpacesBefore, QLatin1Char(' ')) + FCaption + QString(FSpacesAfter, QLatin1Char(' '));
}

int TkwGroupLine::RightLineStart() const
{
    QString measured = DrawnCaption();
    if (measured.isEmpty())
        measured = QStringLiteral(" ");
    // Example: with a padded caption 40 pixels wide and LabelLeft 16, this gives 16 + 41 + 2 = 59.
    const int w = fontMetrics().horizontalAdvance(measured) + 1;
    return FLabelLeft + w + 2;
}

QSize TkwGroupLine::sizeHint() const
{
    return {120, fontMetrics().height() + 1};
}

void TkwGroupLine::changeEvent(QEvent *AEvent)
{
    QWidget::changeEvent(AEvent);
    // A font change fixes the height again and repaints. A layout-direction change only repaints,
    // because the mirroring happens at paint time.
    if (AEvent->type() == QEvent::FontChange)
        UpdateHeight();
    if (AEvent->type() == QEvent::FontChange || AEvent->type() == QEvent::LayoutDirectionChange)
        update();
}

void TkwGroupLine::UpdateHeight()
{
    setFixedHeight(fontMetrics().height() + 1);
}

void TkwGroupLine::paintEvent(QPaintEvent * /*AEvent*/)
{
    QPainter painter(this);
    const QString caption = DrawnCaption();
    // The measured width plus one, that is RightLineStart without its 2-pixel gap and LabelLeft;
    // 41 in the example above.
    const int textWidth = RightLineStart() - 2 - FLabelLeft;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // In right-to-left layout, LabelLeft counts from the right edge.
    const int textLeft = rtl ? width() - FLabelLeft - textWidth : FLabelLeft;
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(textLeft, 0, textWidth, height()),
                     (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextExpandTabs,
                     caption);

    // Centres the pair of lines: at a height of 17, the dark line is at y 7 and the light one at
    // 8.
    const int y = (height() - 2) / 2;
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor highlight = palette().color(QPalette::Light);
    const int right = width();
    // Mirrored for right-to-left reading: the caption then sits at the right.
    const auto line = [&](const QColor &AColor, int AX1, int AY, int AX2) {
        painter.setPen(AColor);
        if (rtl)
            painter.drawLine(right - 1 - AX1, AY, right - 1 - AX2, AY);
        else
            painter.drawLine(AX1, AY, AX2, AY);
    };
    // The dark left line stops 2 pixels short of LabelLeft, and the light one runs on to
    // LabelLeft.
    line(shadow, 0, y, FLabelLeft - 2);
    line(highlight, 0, y + 1, FLabelLeft);
    // Both right lines run from the end of the measured caption to the widget's width.
    line(shadow, RightLineStart(), y, right);
    line(highlight, RightLineStart(), y + 1, right);
}
