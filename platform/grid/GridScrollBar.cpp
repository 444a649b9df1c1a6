/*
 * Skips the repaint that a range change would cause when the handle's rectangle and end flags stay
 * as they were last painted. It also draws an idle bar from a kept pixmap while nothing it depends
 * on has changed. paintEvent records what it shows in FPainted, which sliderChange compares
 * against; the pixmap is redrawn only when the TLook key differs.
 */
#include "platform/grid/GridScrollBar.h"

#include <QtGui/QPainter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionSlider>

TcxGridScrollBar::TcxGridScrollBar(Qt::Orientation AOrientation, QWidget *AParent) : QScrollBar(AOrientation, AParent)
{
}

TcxGridScrollBar::TShown TcxGridScrollBar::Shown() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    TShown shown;
    // The handle's rectangle comes from the current style, so a change of range, page step, value
    // or size all show up in it.
    shown.Handle = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    shown.AtMinimum = value() == minimum();
    shown.AtMaximum = value() == maximum();
    return shown;
}

void TcxGridScrollBar::sliderChange(SliderChange AChange)
{
    // The range alone changed and the bar would paint what it shows now.
    if (AChange == SliderRangeChange && FHasPainted && isVisible() && Shown() == FPainted)
        return;
    QScrollBar::sliderChange(AChange);
}

void TcxGridScrollBar::paintEvent(QPaintEvent *AEvent)
{
    FPainted = Shown();
    FHasPainted = true;
    // Pressed or hovered parts show as the scroll bar itself knows them.
    if (underMouse() || isSliderDown() || repeatAction() != SliderNoAction) {
        FDrawn = QPixmap();
        QScrollBar::paintEvent(AEvent);
        return;
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    const TLook look{FPainted,           size(), devicePixelRatioF(), int(option.state), palette().cacheKey(),
                     style()};
    // Any difference in handle, size, device pixel ratio, state flags, palette or style object
    // redraws the pixmap; a 100x16 bar at ratio 2 gets a 200x32 pixmap.
    if (FDrawn.isNull() || !(look == FDrawnLook)) {
        FDrawn = QPixmap(size() * look.Ratio);
        FDrawn.setDevicePixelRatio(look.Ratio);
        FDrawn.fill(Qt::transparent);
        QPainter drawing(&FDrawn);
        style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &drawing, this);
        FDrawnLook = look;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, FDrawn);
}
