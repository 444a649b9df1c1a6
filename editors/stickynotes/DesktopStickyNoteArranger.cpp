/*
 * Places the window of a new sticky note beside those already placed. Execute collects the bounds
 * of every other placed form, saving each first so the rectangles match the windows, asks
 * FindPosition for a point and writes it into the new note's bounds and store before moving the
 * window. FindPosition works on plain rectangles: it orders the old windows with
 * SortedForProposals and tries each direction on every window in that order, clamping each
 * proposal into the work area and taking the first that overlaps none of them.
 */
#include "editors/stickynotes/DesktopStickyNoteArranger.h"

#include "editors/stickynotes/DesktopStickyNoteForm.h"
#include "editors/stickynotes/DesktopWindowSystem.h"
#include "records/notes/StickyNote.h"
#include "records/notes/StickyNoteFormBounds.h"
#include "records/notes/StickyNoteMapper.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

// B's top is given to A so that only the columns count; for A at (300,0) and B at (100,200), both
// 50 by 50, the aligned rectangle misses B, so A comes first as the one further right.
bool TDesktopStickyNoteArranger::ComesBefore(const QRect &A, const QRect &B)
{
    // Aligned at the same top, do they share columns?
    const QRect aligned(A.left(), B.top(), A.width(), A.height());
    if (aligned.intersects(B))
        return A.top() < B.top();
    return A.left() > B.left();
}

QList<QRect> TDesktopStickyNoteArranger::SortedForProposals(const QList<QRect> &AOld)
{
    // An insertion sort: the pairwise rule is no total order, and a stable
    // walk of pairs gives every input a defined result.
    QList<QRect> sorted;
    for (const QRect &rect : AOld) {
        // Each rectangle moves back past those it comes before and stops at the first it does not;
        // equal ones keep their input order.
        qsizetype at = sorted.size();
        while (at > 0 && ComesBefore(rect, sorted.at(at - 1)))
            --at;
        sorted.insert(at, rect);
    }
    return sorted;
}

QPoint TDesktopStickyNoteArranger::FindPosition(const QList<QRect> &AOld, const QSize &ANewSize, const QRect &AWorkArea)
{
    const QList<QRect> candidates = SortedForProposals(AOld);
    // Right and bottom are clamped before left and top, so a window wider than the work area
    // starts Gap from its left edge: width 1100 in a work area from 0 to 1024 gives min(x, -96),
    // then 20.
    const auto keepInside = [&](QPoint APos) {
        APos.setX(qMin(APos.x(), AWorkArea.left() + AWorkArea.width() - Gap - ANewSize.width()));
        APos.setY(qMin(APos.y(), AWorkArea.top() + AWorkArea.height() - Gap - ANewSize.height()));
        APos.setX(qMax(APos.x(), AWorkArea.left() + Gap));
        APos.setY(qMax(APos.y(), AWorkArea.top() + Gap));
        return APos;
    };
    const auto isFree = [&](const QPoint &APos) {
        const QRect rect(APos, ANewSize);
        for (const QRect &old : candidates)
            if (rect.intersects(old))
                return false;
        return true;
    };
    using TProposal = QPoint (*)(const QRect &);
    const TProposal directions[] = {
        [](const QRect &C) { return QPoint(C.left(), C.top() + C.height() + Gap); },  // below
        [](const QRect &C) { return QPoint(C.left() - C.width() - Gap, C.top()); },   // left
        [](const QRect &C) { return QPoint(C.left() + C.width() + Gap, C.top()); },   // right
        [](const QRect &C) { return QPoint(C.left(), C.top() - C.height() - Gap); },  // above
    };
    // Without a free place the window goes to the top right corner, Gap from both edges.
    QPoint chosen(AWorkArea.left() + AWorkArea.width() - ANewSize.width() - Gap, AWorkArea.top() + Gap);
    bool found = false;
    // Every window is tried below before any is tried to the left, and so on through the four
    // directions.
    for (TProposal propose : directions) {
        for (const QRect &candidate : candidates) {
            const QPoint pos = keepInside(propose(candidate));
            if (isFree(pos)) {
                chosen = pos;
                found = true;
                break;
            }
        }
        if (found)
            break;
    }
    // A work area with a negative origin still yields no negative coordinate.
    return QPoint(qMax(chosen.x(), 0), qMax(chosen.y(), 0));
}

void TDesktopStickyNoteArranger::Execute(const QList<TDesktopStickyNoteForm *> &AForms,
                                         TDesktopStickyNoteForm *ANewForm)
{
    if (!ANewForm || !TDesktopWindowSystem::PlacesWindows())
        return;
    QList<QRect> old;
    for (TDesktopStickyNoteForm *form : AForms) {
        // The new form itself and windows not placed yet are left out of the obstacles.
        if (!form || form == ANewForm || form->StickyNote()->NeedSetPosition())
            continue;
        form->SaveStickyNoteFormSettings();
        old.append(form->StickyNote()->FormBoundsObj()->GetRect());
    }
    TStickyNote *note = ANewForm->StickyNote();
    note->SetAutoSize(true);
    TStickyNoteFormBounds *bounds = note->FormBoundsObj();
    QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen a 1024 by 768 work area is assumed.
    const QRect workArea = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QPoint pos = FindPosition(old, QSize(bounds->Width(), bounds->Height()), workArea);
    bounds->SetLeft(pos.x());
    bounds->SetTop(pos.y());
    // The position is stored before SetFormPosition reads the bounds back to move and size the
    // window.
    TStickyNoteMapper::SaveFormBounds(note);
    ANewForm->SetFormPosition();
    ANewForm->update();
}
