/*
 * Behaviour shared by the scheduler's views: a cached layout of item cells, hit tests on those
 * cells, mouse selection, item drag and resize, keyboard handling and in-place caption editing.
 * EnsureLayout builds the layout lazily through the view's CalculateLayout and stores it in
 * FCells, which painting and hit tests both read; a size change, Invalidate or forgetting items
 * makes it stale. A left press records the drag kind and the press point, moving past the
 * start-drag distance calls BeginItemDrag, later moves update the proposed times, and the release
 * hands them to OnEndDrag or OnEndSizing without touching the item. The editor is a QLineEdit over
 * the item's first cell; its filtered Enter, Escape and focus loss commit or cancel it through
 * CloseInplaceEditor.
 */
#include "platform/scheduler/SchedulerCustomView.h"

#include "platform/scheduler/Scheduler.h"
#include "platform/scheduler/SchedulerDates.h"
#include "platform/scheduler/SchedulerEvent.h"
#include "platform/scheduler/SchedulerEventPainter.h"
#include "platform/scheduler/SchedulerStorage.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <cmath>

TcxSchedulerCustomView::TcxSchedulerCustomView(TcxScheduler *AScheduler, QWidget *AParent)
    : QWidget(AParent), FScheduler(AScheduler)
{
    // Strong focus lets the view take keys and Tab; mouse tracking makes mouseMoveEvent run with
    // no button down, which sets the resize cursor. With the opaque attribute Qt does not erase
    // the background, so PaintView has to fill the whole widget itself.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TcxSchedulerCustomView::~TcxSchedulerCustomView() = default;

bool TcxSchedulerCustomView::Active() const
{
    return FScheduler->ActiveView() == this;
}

// Only activation has an effect; false is ignored. Activation goes through GoToDate with this
// view's mode, so the selected days are recomputed from the first selected day, or from today when
// none is selected.
void TcxSchedulerCustomView::SetActive(bool AValue)
{
    if (AValue)
        FScheduler->GoToDate(TcxSchedulerDates::IsNull(FScheduler->FirstSelectedDay()) ? FScheduler->Today()
                                                                                     : FScheduler->FirstSelectedDay(),
                             ViewMode());
}

// Default: a single day, the date with its time of day dropped by DateOf.
QList<TDateTime> TcxSchedulerCustomView::DaysForDate(TDateTime ADate) const
{
    return {TcxSchedulerDates::DateOf(ADate)};
}

// The visible range is the scheduler's selected days; FirstSelectedDay is null when no day is
// selected.
TDateTime TcxSchedulerCustomView::FirstVisibleDate() const
{
    return FScheduler->FirstSelectedDay();
}

TDateTime TcxSchedulerCustomView::LastVisibleDate() const
{
    return FScheduler->LastSelectedDay();
}

// --- Layout

void TcxSchedulerCustomView::Invalidate()
{
    // Marks the cached cells stale, so the next paint or cell query rebuilds them; update()
    // schedules that paint.
    FLayoutValid = false;
    update();
}

void TcxSchedulerCustomView::SettingsChanged()
{
    // The settings are shared by all views, so a change goes through the scheduler rather than
    // relaying out this view alone.
    FScheduler->LayoutChanged();
}

void TcxSchedulerCustomView::EnsureLayout()
{
    // While PaintTo holds a page layout in FCells, the widget layout must not replace it.
    // Otherwise the layout is rebuilt when it is invalid or when the widget's size differs from
    // the size it was computed for.
    if (FPaintingToPage || (FLayoutValid && FLayoutSize == size()))
        return;
    FLayoutSize = size();
    FCells.clear();
    CalculateLayout();
    FLayoutValid = true;
    // Counts widget layouts only; PaintTo computes its page layout directly and does not count it.
    ++FLayoutCount;
}

// Every cell query passes through EnsureLayout, so callers can ask for cells before the first
// paint.
const QList<TcxSchedulerEventCell> &TcxSchedulerCustomView::EventCells()
{
    EnsureLayout();
    return FCells;
}

QList<TcxSchedulerEventCell> TcxSchedulerCustomView::CellsOf(const TcxSchedulerEvent *AEvent)
{
    QList<TcxSchedulerEventCell> cells;
    // An item split into pieces has one cell per piece; they come back in layout order, so first()
    // is the first piece laid out.
    for (const TcxSchedulerEventCell &cell : EventCells())
        if (cell.Event == AEvent)
            cells.append(cell);
    return cells;
}

QList<TcxSchedulerEvent *> TcxSchedulerCustomView::ShownEvents()
{
    QList<TcxSchedulerEvent *> events;
    // Each item appears once, in the order of its first cell; contains() makes this quadratic in
    // the number of cells.
    for (const TcxSchedulerEventCell &cell : EventCells())
        if (!events.contains(cell.Event))
            events.append(cell.Event);
    return events;
}

// Paints the view into a rectangle of another painter, such as a page, with a layout computed for
// that rectangle's size.
void TcxSchedulerCustomView::PaintTo(QPainter &APainter, const QRect &ARect)
{
    APainter.save();
    // The view's origin moves to the rectangle's corner and drawing is clipped to it, so PaintView
    // works as if the rectangle were the whole widget.
    APainter.translate(ARect.topLeft());
    APainter.setClipRect(QRect(QPoint(0, 0), ARect.size()));
    // Lay out for the page, paint, and come back to the widget's layout.
    BeginPagePaint();
    // Set before laying out, so that any EnsureLayout reached from CalculateLayout or PaintView
    // keeps the page cells instead of rebuilding them for the widget size.
    FPaintingToPage = true;
    FLayoutSize = ARect.size();
    FCells.clear();
    CalculateLayout();
    PaintView(APainter);
    FPaintingToPage = false;
    EndPagePaint();
    APainter.restore();
    // FLayoutSize still holds the page size, which may equal size(), so the flag is cleared to
    // force the widget cells to be rebuilt.
    FLayoutValid = false;
    EnsureLayout();
}

// Drops every item pointer the view holds. The edit and the drag end first because they refer to
// items, and the cells are cleared without a new layout until the next paint or query.
void TcxSchedulerCustomView::ForgetAllEvents()
{
    CancelInplaceEdit();
    CancelItemDrag();
    FCells.clear();
    FLayoutValid = false;
    update();
}

// For a single item going away: only an edit or drag of that item stops, and the layout is
// discarded only if the item has a cell; otherwise the cells stay.
void TcxSchedulerCustomView::ForgetEvent(TcxSchedulerEvent *AEvent)
{
    if (FEditEvent == AEvent)
        CancelInplaceEdit();
    if (FDragEvent == AEvent)
        CancelItemDrag();
    // Reads FCells directly rather than EventCells, so no layout is built just for this check.
    for (const TcxSchedulerEventCell &cell : FCells)
        if (cell.Event == AEvent) {
            // The loop breaks straight after this because the list it iterates has just been
            // cleared.
            FCells.clear();
            FLayoutValid = false;
            update();
            break;
        }
}

// --- Hit tests

TcxSchedulerHitTest TcxSchedulerCustomView::EventHitTest(const QPoint &APos)
{
    // Only item cells are tested here; when no cell contains the point, the default result comes
    // back.
    TcxSchedulerHitTest hit;
    const QList<TcxSchedulerEventCell> &cells = EventCells();
    // The last drawn piece lies on top.
    for (auto it = cells.crbegin(); it != cells.crend(); ++it) {
        if (!it->Rect.contains(APos))
            continue;
        hit.Kind = TcxSchedulerHitKind::hkEvent;
        hit.Event = it->Event;
        hit.ResourceID = FScheduler->CurrentResourceID();
        // Top and bottom grips apply only to a timed, single-day item in a time view other than
        // the time grid, drawn without times; every other cell uses its left and right ends.
        const bool vertical = IsTimeView() && ViewMode() != TcxSchedulerViewMode::vmTimeGrid && !it->ShowTimes
                              && !it->Event->IsAllDayOrMultiDay();
        // A 4-pixel band at each end is the resize grip; a piece that continues past its cell has
        // no grip on that side.
        const int edge = 4;
        if (vertical) {
            // In a cell less than 8 pixels tall the two bands overlap, and the start grip is
            // chosen first.
            if (APos.y() < it->Rect.top() + edge && !it->ContinuesBefore)
                hit.Edge = TcxSchedulerEventEdge::eeStart;
            else if (APos.y() > it->Rect.bottom() - edge && !it->ContinuesAfter)
                hit.Edge = TcxSchedulerEventEdge::eeFinish;
        } else if (it->Rect.width() > 3 * edge) {
            // Horizontal grips exist only on cells wider than 12 pixels, so a narrow cell keeps a
            // middle that moves it; a 10-pixel cell, for example, has no grips.
            if (APos.x() < it->Rect.left() + edge && !it->ContinuesBefore)
                hit.Edge = TcxSchedulerEventEdge::eeStart;
            else if (APos.x() > it->Rect.right() - edge && !it->ContinuesAfter)
                hit.Edge = TcxSchedulerEventEdge::eeFinish;
        }
        return hit;
    }
    return hit;
}

// The base answer covers items only and carries no time.
TcxSchedulerHitTest TcxSchedulerCustomView::HitTest(const QPoint &APos)
{
    return EventHitTest(APos);
}

// Uses the time HitTest reports; BeginItemDrag refuses a drag when that time is null.
TDateTime TcxSchedulerCustomView::DragTimeAt(const QPoint &APos)
{
    const TcxSchedulerHitTest hit = HitTest(APos);
    return hit.Time;
}

// Handles no key by default; returning true makes keyPressEvent accept the key.
bool TcxSchedulerCustomView::NavigationKey(QKeyEvent *)
{
    return false;
}

// Gives the painting code the item's proposed times. False during a time-selection drag, with no
// dragged item, or while the proposed start is null.
bool TcxSchedulerCustomView::DragProposal(TcxSchedulerEvent *&AEvent, TDateTime &AStart, TDateTime &AFinish) const
{
    if (!IsDragging() || FDragKind == TDragKind::dkSelect || FDragEvent == nullptr
        || TcxSchedulerDates::IsNull(FDragNewStart))
        return false;
    AEvent = FDragEvent;
    AStart = FDragNewStart;
    AFinish = FDragNewFinish;
    return true;
}

// --- Painting

void TcxSchedulerCustomView::paintEvent(QPaintEvent *)
{
    // The layout is ensured before the painter is created, so PaintView and the hit tests see the
    // same cells.
    EnsureLayout();
    QPainter painter(this);
    painter.setFont(font());
    PaintView(painter);
}

void TcxSchedulerCustomView::PaintEventCell(QPainter &APainter, const TcxSchedulerEventCell &ACell)
{
    // An item is drawn focused only if it is selected, is the last one selected, and the view has
    // focus.
    const bool selected = FScheduler->IsEventSelected(ACell.Event);
    // The selected test comes first, so last() is called only on a non-empty list.
    const bool focused = selected && hasFocus() && FScheduler->SelectedEventList().last() == ACell.Event;
    TcxSchedulerEventPainter::Paint(APainter, FScheduler, ACell, selected, focused);
}

void TcxSchedulerCustomView::resizeEvent(QResizeEvent *AEvent)
{
    QWidget::resizeEvent(AEvent);
    // An open editor follows its item's first cell, which CellsOf recomputes for the new size; if
    // the item has no cell now, the editor keeps its old place.
    if (FEditor && FEditEvent != nullptr) {
        const QList<TcxSchedulerEventCell> cells = CellsOf(FEditEvent);
        if (!cells.isEmpty())
            FEditor->setGeometry(cells.first().Rect);
    }
}

// --- Mouse

void TcxSchedulerCustomView::ContentPressed(const TcxSchedulerHitTest &AHit, bool AExtend)
{
    // A hit without a time leaves the selection unchanged.
    if (!AHit.HitAtTime())
        return;
    const TDateTime day = TcxSchedulerDates::DateOf(AHit.Time);
    if (AExtend && !TcxSchedulerDates::IsNull(FScheduler->SelStart())) {
        const TDateTime anchor = TcxSchedulerDates::DateOf(FScheduler->SelStart());
        const TDateTime from = std::min(anchor, day);
        const TDateTime to = std::max(anchor, day);
        FScheduler->SetTimeSelection(from, to + 1, AHit.ResourceID);
    } else {
        FScheduler->SetTimeSelection(day, day + 1, AHit.ResourceID);
    }
}

// Dragging over free space extends from the press, because the press has already set SelStart.
void TcxSchedulerCustomView::ContentDragged(const TcxSchedulerHitTest &AHit)
{
    ContentPressed(AHit, true);
}

void TcxSchedulerCustomView::mousePressEvent(QMouseEvent *AEvent)
{
    // An open edit is committed first, so its hook runs before any selection change.
    if (FEditor)
        CommitInplaceEdit();
    setFocus(Qt::MouseFocusReason);
    const QPoint pos = AEvent->position().toPoint();
    const TcxSchedulerHitTest hit = HitTest(pos);
    const bool ctrl = AEvent->modifiers() & Qt::ControlModifier;
    const bool shift = AEvent->modifiers() & Qt::ShiftModifier;
    // Every press starts with no drag; the kind chosen below decides what mouseMoveEvent does.
    FDragKind = TDragKind::dkNone;
    FDragStarted = false;
    FDragEvent = nullptr;
    FToggleOnRelease = false;
    FPressPos = pos;
    switch (hit.Kind) {
    case TcxSchedulerHitKind::hkEvent:
        // Without Ctrl, pressing an unselected item makes it the only selection, while pressing a
        // selected item keeps the whole selection.
        if (AEvent->button() == Qt::LeftButton && ctrl) {
            // Ctrl on a selected item: it leaves the selection on release,
            // unless the press starts a copy drag.
            if (FScheduler->IsEventSelected(hit.Event))
                FToggleOnRelease = true;
            else
                FScheduler->SelectEvent(hit.Event, true);
        } else if (!FScheduler->IsEventSelected(hit.Event)) {
            FScheduler->SelectEvent(hit.Event);
        }
        // The grip found by the hit test chooses resize start, resize finish or move; the drag
        // itself waits until the pointer has travelled far enough.
        if (AEvent->button() == Qt::LeftButton && FScheduler->IsEventSelected(hit.Event)) {
            FDragEvent = hit.Event;
            FDragKind = hit.Edge == TcxSchedulerEventEdge::eeStart    ? TDragKind::dkResizeStart
                        : hit.Edge == TcxSchedulerEventEdge::eeFinish ? TDragKind::dkResizeFinish
                                                                      : TDragKind::dkMove;
        }
        break;
    case TcxSchedulerHitKind::hkContent:
    case TcxSchedulerHitKind::hkHeader:
        // Left press on free space: without Ctrl the items leave the selection, Shift extends the
        // day selection, and a selection drag follows.
        if (AEvent->button() == Qt::LeftButton) {
            if (!ctrl)
                FScheduler->UnselectEvents();
            ContentPressed(hit, shift);
            FDragKind = TDragKind::dkSelect;
        } else if (AEvent->button() == Qt::RightButton) {
            // A right press inside the time selection keeps it for the menu. The window is
            // [SelStart, SelFinish) moved back one second, so a time one second before SelStart
            // counts as inside and one second before SelFinish as outside.
            FScheduler->UnselectEvents();
            const bool inside = !TcxSchedulerDates::IsNull(FScheduler->SelStart()) && hit.HitAtTime()
                                && hit.Time >= FScheduler->SelStart() - TcxSchedulerDates::SecondLength
                                && hit.Time < FScheduler->SelFinish() - TcxSchedulerDates::SecondLength;
            if (!inside)
                ContentPressed(hit, false);
        }
        break;
    case TcxSchedulerHitKind::hkMoreButton:
        if (AEvent->button() == Qt::LeftButton) {
            // The hook can claim the click; otherwise the view switches to the day view at that
            // date.
            const bool handled = FScheduler->OnMoreEventsButtonClick
                                 && FScheduler->OnMoreEventsButtonClick(FScheduler, hit.Time);
            if (!handled)
                FScheduler->GoToDate(hit.Time, TcxSchedulerViewMode::vmDay);
        }
        break;
    default:
        break;
    }
    AEvent->accept();
}

void TcxSchedulerCustomView::mouseMoveEvent(QMouseEvent *AEvent)
{
    const QPoint pos = AEvent->position().toPoint();
    if (!(AEvent->buttons() & Qt::LeftButton)) {
        // The pointer shows where a resize would start.
        const TcxSchedulerHitTest hit = EventHitTest(pos);
        const bool vertical = hit.Kind == TcxSchedulerHitKind::hkEvent && IsTimeView()
                              && ViewMode() != TcxSchedulerViewMode::vmTimeGrid
                              && !hit.Event->IsAllDayOrMultiDay();
        if (hit.Edge != TcxSchedulerEventEdge::eeNone)
            setCursor(vertical ? Qt::SizeVerCursor : Qt::SizeHorCursor);
        else
            unsetCursor();
        return;
    }
    switch (FDragKind) {
    case TDragKind::dkSelect:
        ContentDragged(HitTest(pos));
        break;
    case TDragKind::dkMove:
    case TDragKind::dkResizeStart:
    case TDragKind::dkResizeFinish:
        // A drag starts only once the pointer has moved the platform's start-drag distance
        // (Manhattan length). BeginItemDrag gets the press point, so the anchor time is where the
        // item was grabbed.
        if (!FDragStarted) {
            if ((pos - FPressPos).manhattanLength() < QApplication::startDragDistance())
                return;
            BeginItemDrag(FPressPos);
            // The before-hook or a point without a time can refuse the drag; either way FDragKind
            // is cleared, so later moves do nothing.
            if (!FDragStarted)
                return;
        }
        UpdateItemDrag(pos);
        break;
    case TDragKind::dkNone:
        break;
    }
}

void TcxSchedulerCustomView::mouseReleaseEvent(QMouseEvent *AEvent)
{
    const QPoint pos = AEvent->position().toPoint();
    // The release point is applied before ending, so the result matches it even without a last
    // move; a release outside the view is reported with OverView false.
    if (AEvent->button() == Qt::LeftButton && FDragStarted && FDragEvent != nullptr) {
        UpdateItemDrag(pos);
        EndItemDrag(pos, rect().contains(pos), AEvent->modifiers() & Qt::ControlModifier);
    } else if (AEvent->button() == Qt::LeftButton && FToggleOnRelease && FDragEvent != nullptr) {
        FScheduler->SelectEvent(FDragEvent, true);
    }
    FToggleOnRelease = false;
    FDragKind = TDragKind::dkNone;
    FDragStarted = false;
    FDragEvent = nullptr;
    unsetCursor();
}

void TcxSchedulerCustomView::mouseDoubleClickEvent(QMouseEvent *AEvent)
{
    if (AEvent->button() != Qt::LeftButton)
        return;
    CancelItemDrag();
    const TcxSchedulerHitTest hit = HitTest(AEvent->position().toPoint());
    // Only items and free space reach OnDblClick; other hit kinds are ignored.
    if (hit.Kind != TcxSchedulerHitKind::hkEvent && hit.Kind != TcxSchedulerHitKind::hkContent)
        return;
    if (FScheduler->OnDblClick)
        FScheduler->OnDblClick(FScheduler, hit);
}

void TcxSchedulerCustomView::contextMenuEvent(QContextMenuEvent *AEvent)
{
    // Mouse-triggered menus use the hit at the pointer; any other reason shows the menu for the
    // current selection.
    if (AEvent->reason() == QContextMenuEvent::Mouse) {
        ShowPopup(HitTest(AEvent->pos()), AEvent->globalPos());
    } else {
        PopupForSelection();
    }
    AEvent->accept();
}

void TcxSchedulerCustomView::ShowPopup(const TcxSchedulerHitTest &AHit, const QPoint &AGlobalPos)
{
    switch (AHit.Kind) {
    case TcxSchedulerHitKind::hkEvent:
        // An unselected item becomes the only selection before its menu shows; a selected item
        // keeps the group.
        if (!FScheduler->IsEventSelected(AHit.Event))
            FScheduler->SelectEvent(AHit.Event);
        if (FScheduler->OnEventPopupMenu)
            FScheduler->OnEventPopupMenu(FScheduler, AHit, AGlobalPos);
        break;
    case TcxSchedulerHitKind::hkContent:
    case TcxSchedulerHitKind::hkHeader:
        if (FScheduler->OnContentPopupMenu)
            FScheduler->OnContentPopupMenu(FScheduler, AHit, AGlobalPos);
        break;
    case TcxSchedulerHitKind::hkTimeRuler:
        if (FScheduler->OnTimeRulerPopupMenu)
            FScheduler->OnTimeRulerPopupMenu(FScheduler, AHit, AGlobalPos);
        break;
    default:
        break;
    }
}

// Builds a hit for a keyboard menu: the last selected item at the centre of its first cell, or the
// time selection at the view's centre. The view's centre is also used when the item has no cell.
void TcxSchedulerCustomView::PopupForSelection()
{
    TcxSchedulerHitTest hit;
    QPoint pos(width() / 2, height() / 2);
    if (FScheduler->SelectedEventCount() > 0) {
        TcxSchedulerEvent *event = FScheduler->SelectedEventList().last();
        hit.Kind = TcxSchedulerHitKind::hkEvent;
        hit.Event = event;
        const QList<TcxSchedulerEventCell> cells = CellsOf(event);
        if (!cells.isEmpty())
            pos = cells.first().Rect.center();
    } else {
        hit.Kind = TcxSchedulerHitKind::hkContent;
        hit.Time = FScheduler->SelStart();
        hit.SlotFinish = FScheduler->SelFinish();
    }
    hit.ResourceID = FScheduler->CurrentResourceID();
    ShowPopup(hit, mapToGlobal(pos));
}

// --- Drag and resize

void TcxSchedulerCustomView::BeginItemDrag(const QPoint &APos)
{
    // The move or size hook is asked first; a refusal, or a press point without a time, ends the
    // drag for the rest of this press.
    const bool move = FDragKind == TDragKind::dkMove;
    const TcxSchedulerAllowEventFunc &allow = move ? FScheduler->OnBeforeDragEvent : FScheduler->OnBeforeSizingEvent;
    if (allow && !allow(FScheduler, FDragEvent)) {
        FDragKind = TDragKind::dkNone;
        FDragEvent = nullptr;
        return;
    }
    // The anchor is the time under the press point; a move shifts the item by the rounded distance
    // from it.
    FDragAnchorTime = DragTimeAt(APos);
    if (TcxSchedulerDates::IsNull(FDragAnchorTime)) {
        FDragKind = TDragKind::dkNone;
        FDragEvent = nullptr;
        return;
    }
    // The original times are kept for ProposedTimes, and the proposal starts equal to them, so the
    // item shows unchanged until the pointer moves.
    FDragStart = FDragEvent->Start();
    FDragFinish = FDragEvent->Finish();
    FDragNewStart = FDragStart;
    FDragNewFinish = FDragFinish;
    FDragStarted = true;
}

void TcxSchedulerCustomView::ProposedTimes(const QPoint &APos, TDateTime &AStart, TDateTime &AFinish)
{
    // Starts from the last proposal, so a point without a time keeps it.
    AStart = FDragNewStart;
    AFinish = FDragNewFinish;
    const TDateTime time = DragTimeAt(APos);
    if (TcxSchedulerDates::IsNull(time))
        return;
    const TDateTime step = DragStep();
    switch (FDragKind) {
    case TDragKind::dkMove: {
        // A move keeps the length and shifts by whole steps. With a 30-minute step, a pointer 40
        // minutes past the anchor rounds to one step, so 9:00–10:00 becomes 9:30–10:30.
        const TDateTime delta = std::round((time - FDragAnchorTime) / step) * step;
        AStart = TcxSchedulerDates::RoundToSecond(FDragStart + delta);
        AFinish = TcxSchedulerDates::RoundToSecond(FDragFinish + delta);
        break;
    }
    case TDragKind::dkResizeStart:
        // The start follows the pointer without snapping but stops one step before the finish, so
        // the item keeps at least one step.
        AStart = TcxSchedulerDates::RoundToSecond(std::min(time, FDragFinish - step));
        AFinish = FDragFinish;
        break;
    case TDragKind::dkResizeFinish:
        AStart = FDragStart;
        // The finish lies one step after the pointed time, so the slot under the pointer is
        // included, and never less than one step after the start. With a 30-minute step, a pointer
        // at 11:00 gives 11:30.
        AFinish = TcxSchedulerDates::RoundToSecond(std::max(time + step, FDragStart + step));
        break;
    default:
        break;
    }
}

void TcxSchedulerCustomView::UpdateItemDrag(const QPoint &APos)
{
    // Auto-scroll runs first, so any scroll it makes is in place before the point becomes a time;
    // the view repaints only when the proposal changes.
    DragAutoScroll(APos);
    TDateTime start, finish;
    ProposedTimes(APos, start, finish);
    if (start != FDragNewStart || finish != FDragNewFinish) {
        FDragNewStart = start;
        FDragNewFinish = finish;
        update();
    }
}

void TcxSchedulerCustomView::EndItemDrag(const QPoint &APos, bool AOverView, bool ACopy)
{
    // Only reports: the item is not changed, and the hook decides what to do with the proposal.
    // Copy is set only for a move made with Ctrl.
    TcxSchedulerMoveResult result;
    result.Event = FDragEvent;
    result.NewStart = FDragNewStart;
    result.NewFinish = FDragNewFinish;
    result.Copy = FDragKind == TDragKind::dkMove && ACopy;
    result.OverView = AOverView;
    // EventUnderPointer and ResourceID are filled only when the release is over the view.
    if (AOverView) {
        const TcxSchedulerHitTest hit = HitTest(APos);
        result.EventUnderPointer = hit.Event;
        result.ResourceID = hit.ResourceID;
    }
    // The kind is read before the state is reset, and the state is reset before the hook runs, so
    // a hook that changes the storage finds no drag in progress.
    const bool move = FDragKind == TDragKind::dkMove;
    FDragStarted = false;
    FDragKind = TDragKind::dkNone;
    FDragEvent = nullptr;
    update();
    const TcxSchedulerMoveEndFunc &hook = move ? FScheduler->OnEndDrag : FScheduler->OnEndSizing;
    if (hook)
        hook(FScheduler, result);
}

void TcxSchedulerCustomView::CancelItemDrag()
{
    // Leaves the item and the hooks untouched; the repaint removes the drawn proposal.
    if (FDragKind == TDragKind::dkNone)
        return;
    FDragKind = TDragKind::dkNone;
    FDragStarted = false;
    FDragEvent = nullptr;
    unsetCursor();
    update();
}

// --- Keyboard

bool TcxSchedulerCustomView::StepFocusedEvent(bool ANext)
{
    // Moves the single selection to the shown item after or before the last selected one; with
    // none, or one not shown, it starts at the first or last item. Returns false past either end
    // and leaves the selection alone; with 3 items and index 2, Tab gives 3, which is out of
    // range.
    const QList<TcxSchedulerEvent *> events = ShownEvents();
    if (events.isEmpty())
        return false;
    int index = -1;
    if (FScheduler->SelectedEventCount() > 0)
        index = events.indexOf(FScheduler->SelectedEventList().last());
    if (index < 0)
        index = ANext ? 0 : static_cast<int>(events.size()) - 1;
    else
        index += ANext ? 1 : -1;
    if (index < 0 || index >= events.size())
        return false;
    FScheduler->SelectEvent(events.at(index));
    return true;
}

// Tab is caught in event() because QWidget::event uses it to move the focus before keyPressEvent
// sees it.
bool TcxSchedulerCustomView::event(QEvent *AEvent)
{
    // Tab steps through the shown items before the focus goes on.
    if (AEvent->type() == QEvent::KeyPress && !FEditor && !FDragStarted) {
        auto *key = static_cast<QKeyEvent *>(AEvent);
        // Shift+Tab can arrive as Backtab or as Tab with Shift; plain Tab allows no modifier at
        // all.
        const bool tab = key->key() == Qt::Key_Tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
        const bool backtab = key->key() == Qt::Key_Backtab
                             || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
        if (tab || backtab) {
            if (StepFocusedEvent(tab))
                return true;
            // Past the last item: the next Tab into the view starts again.
            FScheduler->UnselectEvents();
        }
    }
    return QWidget::event(AEvent);
}

void TcxSchedulerCustomView::keyPressEvent(QKeyEvent *AEvent)
{
    if (FEditor) {
        // Keys that reach the view while its editor is open belong to it.
        QApplication::sendEvent(FEditor.data(), AEvent);
        return;
    }
    const int key = AEvent->key();
    const Qt::KeyboardModifiers modifiers = AEvent->modifiers();
    // Escape cancels a drag, pending or started; otherwise the key is ignored so the parent can
    // use it.
    if (key == Qt::Key_Escape) {
        if (FDragKind != TDragKind::dkNone) {
            CancelItemDrag();
            AEvent->accept();
            return;
        }
        AEvent->ignore();
        return;
    }
    // While an item is being dragged, all other keys are swallowed.
    if (FDragStarted) {
        AEvent->accept();
        return;
    }
    // Delete only calls the hook; the items stay until the hook removes them.
    if (key == Qt::Key_Delete && modifiers == Qt::NoModifier) {
        if (FScheduler->SelectedEventCount() > 0 && FScheduler->OnDeleteEvents)
            FScheduler->OnDeleteEvents(FScheduler);
        AEvent->accept();
        return;
    }
    // Enter acts as a double-click on the last selected item, or else on the time selection; with
    // neither, nothing is reported.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
        TcxSchedulerHitTest hit;
        hit.ResourceID = FScheduler->CurrentResourceID();
        if (FScheduler->SelectedEventCount() > 0) {
            hit.Kind = TcxSchedulerHitKind::hkEvent;
            hit.Event = FScheduler->SelectedEventList().last();
        } else if (!TcxSchedulerDates::IsNull(FScheduler->SelStart())) {
            hit.Kind = TcxSchedulerHitKind::hkContent;
            hit.Time = FScheduler->SelStart();
            hit.SlotFinish = FScheduler->SelFinish();
        }
        if (hit.Kind != TcxSchedulerHitKind::hkNone && FScheduler->OnDblClick)
            FScheduler->OnDblClick(FScheduler, hit);
        AEvent->accept();
        return;
    }
    if (key == Qt::Key_F2 && modifiers == Qt::NoModifier) {
        if (FScheduler->SelectedEventCount() > 0)
            StartInplaceEdit(FScheduler->SelectedEventList().last());
        AEvent->accept();
        return;
    }
    if (key == Qt::Key_Menu || (key == Qt::Key_F10 && modifiers == Qt::ShiftModifier)) {
        PopupForSelection();
        AEvent->accept();
        return;
    }
    if (NavigationKey(AEvent)) {
        AEvent->accept();
        return;
    }
    // A printable key without Ctrl or Alt opens the editor on the last selected item, with that
    // character replacing the caption.
    const QString text = AEvent->text();
    if (!text.isEmpty() && text.at(0).isPrint() && !(modifiers & (Qt::ControlModifier | Qt::AltModifier))
        && FScheduler->SelectedEventCount() > 0) {
        StartInplaceEdit(FScheduler->SelectedEventList().last(), text);
        AEvent->accept();
        return;
    }
    QWidget::keyPressEvent(AEvent);
}

void TcxSchedulerCustomView::focusInEvent(QFocusEvent *AEvent)
{
    QWidget::focusInEvent(AEvent);
    // Repaints so that the focused item's drawing follows the focus.
    update();
}

void TcxSchedulerCustomView::focusOutEvent(QFocusEvent *AEvent)
{
    QWidget::focusOutEvent(AEvent);
    update();
}

// --- In-place editing

bool TcxSchedulerCustomView::IsInplaceEditing() const
{
    return !FEditor.isNull();
}

QLineEdit *TcxSchedulerCustomView::InplaceEditor() const
{
    return FEditor.data();
}

bool TcxSchedulerCustomView::StartInplaceEdit(TcxSchedulerEvent *AEvent, const QString &AInitialText)
{
    // Only one editor can be open at a time.
    if (AEvent == nullptr || FEditor)
        return false;
    // The item must have a cell in this view before the hook is asked.
    const QList<TcxSchedulerEventCell> cells = CellsOf(AEvent);
    if (cells.isEmpty())
        return false;
    if (FScheduler->OnBeforeEditing && !FScheduler->OnBeforeEditing(FScheduler, AEvent))
        return false;
    // The hook may have changed the storage.
    const QList<TcxSchedulerEventCell> shown = CellsOf(AEvent);
    if (shown.isEmpty())
        return false;
    FEditEvent = AEvent;
    auto *editor = new QLineEdit(this);
    editor->setFrame(false);
    QRect rect = shown.first().Rect;
    // The editor covers the first cell, made at least as tall as the editor's size hint.
    rect.setHeight(std::max(rect.height(), editor->sizeHint().height()));
    editor->setGeometry(rect);
    // An initial text replaces the caption, with the cursor at its end; without one, the caption
    // is shown fully selected.
    editor->setText(AInitialText.isEmpty() ? AEvent->Caption() : AInitialText);
    if (AInitialText.isEmpty())
        editor->selectAll();
    // The filter lets eventFilter see Enter, Escape and focus loss before the line edit handles
    // them.
    editor->installEventFilter(this);
    FEditor = editor;
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
    return true;
}

bool TcxSchedulerCustomView::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched == FEditor.data()) {
        if (AEvent->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(AEvent);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                CommitInplaceEdit();
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                CancelInplaceEdit();
                return true;
            }
        } else if (AEvent->type() == QEvent::ShortcutOverride) {
            auto *key = static_cast<QKeyEvent *>(AEvent);
            // The editor keeps Enter and Escape from the window's buttons.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape) {
                AEvent->accept();
                return true;
            }
        } else if (AEvent->type() == QEvent::FocusOut) {
            auto *focus = static_cast<QFocusEvent *>(AEvent);
            if (focus->reason() != Qt::PopupFocusReason && FEditEvent != nullptr)
                QMetaObject::invokeMethod(this, [this] { CommitInplaceEdit(); }, Qt::QueuedConnection);
        }
    }
    return QWidget::eventFilter(AWatched, AEvent);
}

void TcxSchedulerCustomView::CloseInplaceEditor()
{
    // FEditEvent and FEditor are cleared and the filter removed first, so the focus-out sent while
    // the editor hides finds no edit to commit.
    FEditEvent = nullptr;
    if (QLineEdit *editor = FEditor.data()) {
        FEditor.clear();
        editor->removeEventFilter(this);
        // The focus comes back before the editor hides, so that hiding it
        // moves the focus nowhere else.
        if (editor->hasFocus())
            setFocus(Qt::OtherFocusReason);
        editor->hide();
        // deleteLater, because this can run inside a key event the editor itself is delivering.
        editor->deleteLater();
    }
    update();
}

void TcxSchedulerCustomView::CommitInplaceEdit()
{
    if (!FEditor || FEditEvent == nullptr)
        return;
    // The item and text are taken before closing, because closing clears them. The hook runs once
    // the editor is gone, so it can open another edit.
    TcxSchedulerEvent *event = FEditEvent;
    const QString text = FEditor->text();
    CloseInplaceEditor();
    if (FScheduler->OnAfterEditing)
        FScheduler->OnAfterEditing(FScheduler, event, text);
}

void TcxSchedulerCustomView::CancelInplaceEdit()
{
    // Closes without calling OnAfterEditing.
    if (!FEditor)
        return;
    CloseInplaceEditor();
}
