#pragma once

#include "platform/scheduler/SchedulerTypes.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class QLineEdit;
class TcxScheduler;

// The base of the scheduler control's views. A view lays its items out once
// per change (LayoutCount counts the layouts), paints from that layout, hit
// tests it, and shares with the other views the mouse and keyboard
// behaviour on items: selection (Ctrl adds), double click, context menus,
// the Delete key, in-place caption editing, dragging (Ctrl copies) and
// resizing, Tab through the shown items. The control's hooks decide; the
// view never changes an item.
//
// A view class implements CalculateLayout (filling EventCells), PaintView,
// HitTest and the time arithmetic of drags (DragTimeAt, DragStep); it may
// answer keys of its own in NavigationKey.
class TcxSchedulerCustomView : public QWidget
{
    Q_OBJECT

public:
    TcxSchedulerCustomView(TcxScheduler *AScheduler, QWidget *AParent = nullptr);
    ~TcxSchedulerCustomView() override;

    TcxScheduler *Scheduler() const { return FScheduler; }
    // The mode this view shows (the day view answers vmDay or vmWorkWeek).
    virtual TcxSchedulerViewMode ViewMode() const = 0;
    bool Active() const;
    void SetActive(bool AValue);

    // The selected days that going to a date selects in this view (the day
    // itself unless a view shows more).
    virtual QList<TDateTime> DaysForDate(TDateTime ADate) const;
    // The first and the last day shown (00:00), from the layout.
    virtual TDateTime FirstVisibleDate() const;
    virtual TDateTime LastVisibleDate() const;
    // Views with a time axis keep a time selection of slots.
    virtual bool IsTimeView() const { return false; }

    // --- Layout: made again on the next paint or query after Invalidate.
    void Invalidate();
    // Marks the layout stale without a repaint (a view not shown).
    void InvalidateQuietly() { FLayoutValid = false; }
    void EnsureLayout();
    bool LayoutValid() const { return FLayoutValid; }
    int LayoutCount() const { return FLayoutCount; }
    // The laid-out pieces of the shown items, in drawing order.
    const QList<TcxSchedulerEventCell> &EventCells();
    // The pieces of one item.
    QList<TcxSchedulerEventCell> CellsOf(const TcxSchedulerEvent *AEvent);
    // The shown items in their order for Tab (each once).
    QList<TcxSchedulerEvent *> ShownEvents();

    // The view painted onto a painter at the rectangle (printing): laid out
    // for the rectangle's size, then laid out again for the widget.
    void PaintTo(QPainter &APainter, const QRect &ARect);

    // Hit test at a point of the view.
    virtual TcxSchedulerHitTest HitTest(const QPoint &APos);

    // --- State of the shared behaviour (for tests and the control).
    bool IsInplaceEditing() const;
    QLineEdit *InplaceEditor() const;
    // Opens the in-place editor on the item when OnBeforeEditing allows;
    // an initial text replaces the caption (typing), else the caption.
    bool StartInplaceEdit(TcxSchedulerEvent *AEvent, const QString &AInitialText = QString());
    void CancelInplaceEdit();
    bool IsDragging() const { return FDragKind != TDragKind::dkNone && FDragStarted; }

protected:
    // Fills the cells (EventCells) and whatever the view draws from.
    virtual void CalculateLayout() = 0;
    // Paints the view into the painter over ASize (the layout's size).
    virtual void PaintView(QPainter &APainter) = 0;
    // The time for the drag under a point (null: not over a time), and the
    // step the moved times are rounded to, as a part of a day.
    virtual TDateTime DragTimeAt(const QPoint &APos);
    virtual TDateTime DragStep() const { return 1.0; }
    // The pointer of a drag (of an item or of a selection) is near an edge:
    // a view that scrolls brings more into sight.
    virtual void DragAutoScroll(const QPoint &) {}
    // Keys of the view (arrows, Page Up/Down, Home/End); true when used.
    virtual bool NavigationKey(QKeyEvent *AEvent);
    // The hit test of the pieces alone (items and their edges).
    TcxSchedulerHitTest EventHitTest(const QPoint &APos);

    // Helpers for view classes.
    // A setting of the view changed: laid out again through the control,
    // so that the control's begin/end update holds it back.
    void SettingsChanged();
    QList<TcxSchedulerEventCell> &Cells() { return FCells; }
    // Paints one piece of an item (caption, location, times, pictures,
    // selection colours).
    void PaintEventCell(QPainter &APainter, const TcxSchedulerEventCell &ACell);
    QSize LayoutSize() const { return FLayoutSize; }
    // Painting onto a page (PaintTo) rather than the widget.
    bool IsPaintingToPage() const { return FPaintingToPage; }
    // Around a page's layout and painting: a view keeps what the page's
    // layout would change of its scrolling.
    virtual void BeginPagePaint() {}
    virtual void EndPagePaint() {}
    // While an item is dragged or resized: the item and its proposed times
    // (false otherwise), for the view to draw where it would go.
    bool DragProposal(TcxSchedulerEvent *&AEvent, TDateTime &AStart, TDateTime &AFinish) const;
    // The item pressed for a drag or resize (also before the drag starts).
    TcxSchedulerEvent *DraggedEvent() const { return FDragEvent; }

    void paintEvent(QPaintEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void mouseMoveEvent(QMouseEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent *AEvent) override;
    void contextMenuEvent(QContextMenuEvent *AEvent) override;
    void keyPressEvent(QKeyEvent *AEvent) override;
    bool event(QEvent *AEvent) override;
    void focusInEvent(QFocusEvent *AEvent) override;
    void focusOutEvent(QFocusEvent *AEvent) override;

    // A content press that is not on an item: the view selects time or
    // days (default: the day under the point). AExtend: Shift held.
    virtual void ContentPressed(const TcxSchedulerHitTest &AHit, bool AExtend);
    // The pointer moved with the button held over free space (default:
    // extends the selection as with Shift).
    virtual void ContentDragged(const TcxSchedulerHitTest &AHit);
    // The popup of a place (the hooks; the menu key shows the one of the
    // selection).
    void ShowPopup(const TcxSchedulerHitTest &AHit, const QPoint &AGlobalPos);

private:
    friend class TcxScheduler;
    // The item is being deleted: no pointer to it stays.
    void ForgetEvent(TcxSchedulerEvent *AEvent);
    // The storage is going: no item pointer stays.
    void ForgetAllEvents();
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

    enum class TDragKind { dkNone, dkMove, dkResizeStart, dkResizeFinish, dkSelect };
    void CommitInplaceEdit();
    void CloseInplaceEditor();
    void BeginItemDrag(const QPoint &APos);
    void UpdateItemDrag(const QPoint &APos);
    void EndItemDrag(const QPoint &APos, bool AOverView, bool ACopy);
    void CancelItemDrag();
    void ProposedTimes(const QPoint &APos, TDateTime &AStart, TDateTime &AFinish);
    bool StepFocusedEvent(bool ANext);
    void PopupForSelection();

    TcxScheduler *FScheduler;
    QList<TcxSchedulerEventCell> FCells;
    bool FLayoutValid = false;
    bool FPaintingToPage = false;
    int FLayoutCount = 0;
    QSize FLayoutSize;

    // Pointer state.
    TDragKind FDragKind = TDragKind::dkNone;
    bool FDragStarted = false;
    bool FToggleOnRelease = false;
    QPoint FPressPos;
    TcxSchedulerEvent *FDragEvent = nullptr;
    TDateTime FDragAnchorTime = NullDateTime;
    TDateTime FDragStart = NullDateTime;
    TDateTime FDragFinish = NullDateTime;
    TDateTime FDragNewStart = NullDateTime;
    TDateTime FDragNewFinish = NullDateTime;

    // In-place editor.
    QPointer<QLineEdit> FEditor;
    TcxSchedulerEvent *FEditEvent = nullptr;
};
