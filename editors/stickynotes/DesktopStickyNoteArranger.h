#pragma once

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>

class TDesktopStickyNoteForm;

// Places the window of a note that has never been placed: sized to its text,
// below, left of, right of or above a window already placed (in that order
// of directions, trying the windows of the right-most column first, the
// upper first), where it covers none of them; else at the top right corner
// of the work area. Where the windowing system places windows (Wayland)
// nothing is moved.
class TDesktopStickyNoteArranger
{
public:
    // The gap between two windows.
    static constexpr int Gap = 20;

    // Places ANewForm among AForms (ANewForm may be one of them); every
    // other placed window stores its bounds first. The chosen position is
    // stored for the logged-in user at once.
    static void Execute(const QList<TDesktopStickyNoteForm *> &AForms, TDesktopStickyNoteForm *ANewForm);

    // The rules on rectangles: where a window of ANewSize goes among the
    // placed windows AOld inside AWorkArea (never a negative coordinate).
    static QPoint FindPosition(const QList<QRect> &AOld, const QSize &ANewSize, const QRect &AWorkArea);
    // AOld in the order the positions are tried: of two windows that overlap
    // horizontally the upper first, else the one further right.
    static QList<QRect> SortedForProposals(const QList<QRect> &AOld);

private:
    static bool ComesBefore(const QRect &A, const QRect &B);
};
