#pragma once

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>

// Where a desktop-note window may stand and how a point of it reacts to the
// mouse: plain rectangle arithmetic, kept apart from the window so that the
// rules can be checked with any screen.
class TDesktopStickyNoteGeometry
{
public:
    TDesktopStickyNoteGeometry() = delete;

    // The margin kept to the work area's edges.
    static constexpr int WorkAreaMargin = 20;

    // The widths the edge rules measure with: the sizing frame (horizontal
    // and vertical) and the scroll bars (vertical bar's width, horizontal
    // bar's height).
    struct TMetrics
    {
        int FrameX = 4;
        int FrameY = 4;
        int ScrollBarWidth = 16;
        int ScrollBarHeight = 16;
    };
    // The style's scroll-bar extent, a frame of 4.
    static TMetrics SystemMetrics();

    // What a point of the window does: sizes it by those edges (none: the
    // body, which moves the window).
    static Qt::Edges HitTest(const QPoint &APos, const QSize &ASize, const TMetrics &AMetrics);

    // The bounds kept reachable on the desktop: at least a scroll-bar width
    // (height) plus 2 pixels of the window stay inside it on each side.
    static QRect KeepOnDesktop(const QRect &ABounds, const QRect &ADesktop, const TMetrics &AMetrics);
    // The bounds moved fully into the work area, 20 pixels from its edges
    // where they were outside (the left and top edges win over the right
    // and bottom ones when the window is larger than the area).
    static QRect EnsureInWorkArea(const QRect &ABounds, const QRect &AWorkArea);

    // The alpha of a transparency in percent: 255 - t x 255 / 100.
    static int AlphaOfTransparency(int ATransparency) { return 255 - ATransparency * 255 / 100; }
};
