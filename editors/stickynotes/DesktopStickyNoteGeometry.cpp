/*
 * Rectangle arithmetic for a desktop-note window, with no state of its own. SystemMetrics supplies
 * the widths the other functions measure with. HitTest maps a point of the window to the edges a
 * press there sizes. KeepOnDesktop and EnsureInWorkArea correct a window rectangle against a
 * desktop or a work area.
 */
#include "editors/stickynotes/DesktopStickyNoteGeometry.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

TDesktopStickyNoteGeometry::TMetrics TDesktopStickyNoteGeometry::SystemMetrics()
{
    TMetrics metrics;
    // Without a style, or with a non-positive extent, the default scroll-bar widths of 16 stay.
    // The frame is never taken from the style.
    if (QStyle *style = QApplication::style()) {
        const int extent = style->pixelMetric(QStyle::PM_ScrollBarExtent);
        if (extent > 0) {
            metrics.ScrollBarWidth = extent;
            metrics.ScrollBarHeight = extent;
        }
    }
    return metrics;
}

Qt::Edges TDesktopStickyNoteGeometry::HitTest(const QPoint &APos, const QSize &ASize, const TMetrics &AMetrics)
{
    const int x = APos.x();
    const int y = APos.y();
    const int width = ASize.width();
    const int height = ASize.height();
    const int c = AMetrics.ScrollBarWidth;
    const int r = AMetrics.ScrollBarHeight;
    // Along the top and bottom edges the corners reach a scroll-bar width in;
    // along the left and right edges a scroll-bar height.
    const auto across = [&](Qt::Edge AEdge) -> Qt::Edges {
        // Comparisons are inclusive. With the defaults on a 200 x 100 window, the point (190, 2)
        // gives TopEdge | RightEdge, and (100, 2) gives TopEdge alone.
        if (x <= c)
            return AEdge | Qt::LeftEdge;
        if (x >= width - c)
            return AEdge | Qt::RightEdge;
        return AEdge;
    };
    const auto along = [&](Qt::Edge AEdge) -> Qt::Edges {
        if (y <= r)
            return AEdge | Qt::TopEdge;
        if (y >= height - r)
            return AEdge | Qt::BottomEdge;
        return AEdge;
    };
    // The top and bottom bands are tested first, so a corner point such as (2, 2) is handled by
    // across and gives TopEdge | LeftEdge. The frame band covers 0 to FrameY, which is five pixels
    // with the default of 4.
    if (y <= AMetrics.FrameY)
        return across(Qt::TopEdge);
    if (y >= height - AMetrics.FrameY)
        return across(Qt::BottomEdge);
    if (x <= AMetrics.FrameX)
        return along(Qt::LeftEdge);
    if (x >= width - AMetrics.FrameX)
        return along(Qt::RightEdge);
    return {};
}

QRect TDesktopStickyNoteGeometry::KeepOnDesktop(const QRect &ABounds, const QRect &ADesktop, const TMetrics &AMetrics)
{
    const int c = AMetrics.ScrollBarWidth;
    const int r = AMetrics.ScrollBarHeight;
    int left = ABounds.left();
    int top = ABounds.top();
    const int width = ABounds.width();
    const int height = ABounds.height();
    // Example with the desktop (0, 0, 1920, 1080), width 200 and c = 16. A left of -300 becomes 16
    // - 200 + 2 = -182, leaving 18 pixels visible. A left of 1950 becomes 1920 - 18 = 1902.
    if (left + width < ADesktop.left() + c + 2)
        left = ADesktop.left() + c - width + 2;
    if (left > ADesktop.left() + ADesktop.width() - c - 2)
        left = ADesktop.left() + ADesktop.width() - c - 2;
    if (top + height < ADesktop.top() + r + 2)
        top = ADesktop.top() + r - height + 2;
    if (top > ADesktop.top() + ADesktop.height() - r - 2)
        top = ADesktop.top() + ADesktop.height() - r - 2;
    return QRect(left, top, width, height);
}

QRect TDesktopStickyNoteGeometry::EnsureInWorkArea(const QRect &ABounds, const QRect &AWorkArea)
{
    int left = ABounds.left();
    int top = ABounds.top();
    const int width = ABounds.width();
    const int height = ABounds.height();
    // A window already inside the area is left untouched. Example with the area (0, 0, 1000, 800):
    // a 300-wide window at left 900 moves to 1000 - 300 - 20 = 680.
    if (left < AWorkArea.left())
        left = AWorkArea.left() + WorkAreaMargin;
    if (top < AWorkArea.top())
        top = AWorkArea.top() + WorkAreaMargin;
    if (left + width > AWorkArea.left() + AWorkArea.width())
        left = AWorkArea.left() + AWorkArea.width() - width - WorkAreaMargin;
    if (top + height > AWorkArea.top() + AWorkArea.height())
        top = AWorkArea.top() + AWorkArea.height() - height - WorkAreaMargin;
    // A window larger than the area keeps its left and top edges in it.
    left = qMax(left, AWorkArea.left());
    top = qMax(top, AWorkArea.top());
    return QRect(left, top, width, height);
}
