/*
 * Lays out and drives the views that show whole days as cells: CalculateLayout asks the subclass
 * for each cell's Date and Rect through CalculateDayCells, splits every cell into a caption line
 * and a content area, collects the events of ShownRange and hands both to
 * TcxSchedulerDayCellLayout, whose pieces become event cells and whose hidden counts become "more"
 * buttons. DayCells and HitTest go through EnsureLayout, so they see cells for the current state.
 * The time selection is always whole days. FSelAnchor holds its fixed end for clicks, drags and
 * keys, while CursorDay gives the end that moves. Subclasses supply ShownRange, CalculateDayCells
 * and PeriodStep.
 */
#include "platform/scheduler/SchedulerDayCellsView.h"

#include "platform/scheduler/Scheduler.h"
#include "platform/scheduler/SchedulerDates.h"
#include "platform/scheduler/SchedulerDayCellLayout.h"
#include "platform/scheduler/SchedulerEvent.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QPolygon>

#include <algorithm>
#include <cmath>

TcxSchedulerDayCellsView::TcxSchedulerDayCellsView(TcxScheduler *AScheduler, QWidget *AParent)
    : TcxSchedulerCustomView(AScheduler, AParent)
{
}

TcxSchedulerDayCellsView::~TcxSchedulerDayCellsView() = default;

// Both visible-date accessors take one end of the subclass's ShownRange, so they always agree with
// the days that get cells.
TDateTime TcxSchedulerDayCellsView::FirstVisibleDate() const
{
    TDateTime first, last;
    ShownRange(first, last);
    return first;
}

TDateTime TcxSchedulerDayCellsView::LastVisibleDate() const
{
    TDateTime first, last;
    ShownRange(first, last);
    return last;
}

// Lays out first when needed, so the list matches the scheduler's current dates and size.
const QList<TcxSchedulerDayCellsView::TDayCell> &TcxSchedulerDayCellsView::DayCells()
{
    EnsureLayout();
    return FDayCells;
}

// DateOf rounds to the second, so 23:59:59.9999 finds the next day's cell. The half-day tolerance
// absorbs floating-point drift between the stored cell dates and the asked day. The pointer is
// into the cell list that the next layout rebuilds.
const TcxSchedulerDayCellsView::TDayCell *TcxSchedulerDayCellsView::DayCellOf(TDateTime ADate)
{
    const TDateTime day = TcxSchedulerDates::DateOf(ADate);
    for (const TDayCell &cell : DayCells())
        if (std::fabs(cell.Date - day) < 0.5)
            return &cell;
    return nullptr;
}

// The default accepts every event. CalculateLayout only asks when FiltersEvents returns true.
bool TcxSchedulerDayCellsView::AcceptsEvent(const TcxSchedulerEvent *) const
{
    return true;
}

// With false, CalculateLayout skips the per-event filter walk entirely.
bool TcxSchedulerDayCellsView::FiltersEvents() const
{
    return false;
}

// One text line plus 4 px. CalculateLayout also caps it at the cell's height.
int TcxSchedulerDayCellsView::CaptionHeight() const
{
    return fontMetrics().height() + 4;
}

// One item line plus 5 px, which is where the 2 px gap under each piece goes. CalculateLayout
// raises it to at least 2, so a piece rectangle is never inverted.
int TcxSchedulerDayCellsView::LineHeight() const
{
    return fontMetrics().height() + 5;
}

TDateTime TcxSchedulerDayCellsView::TodayDate() const
{
    return TcxSchedulerDates::DateOf(Scheduler()->Today());
}

// Both ends are inclusive, with half a day of tolerance. With ShownRange 1st to 28th, any time on
// the 28th counts as shown, and the 29th does not.
bool TcxSchedulerDayCellsView::IsDayShown(TDateTime ADay) const
{
    TDateTime first, last;
    ShownRange(first, last);
    const TDateTime day = TcxSchedulerDates::DateOf(ADay);
    return day >= first - 0.5 && day <= last + 0.5;
}

// A day counts as selected when it overlaps the selection by more than a second. A selection from
// the 5th 00:00 to the 7th 00:00 marks the 5th and 6th. The 7th fails, because day < finish − 1 s
// is false. A null SelStart means no selection.
bool TcxSchedulerDayCellsView::IsDaySelected(TDateTime ADay) const
{
    const TDateTime start = Scheduler()->SelStart();
    if (TcxSchedulerDates::IsNull(start))
        return false;
    const TDateTime day = TcxSchedulerDates::DateOf(ADay);
    return day + 1 > start + TcxSchedulerDates::SecondLength && day < Scheduler()->SelFinish() - TcxSchedulerDates::SecondLength;
}

// --- Layout

TDateTime TcxSchedulerDayCellsView::MonthLastDay(TDateTime ADate)
{
    // The month length comes from QDate on the month's first day. For a 29-day month this is first
    // + 28.
    const TDateTime first = TcxSchedulerDates::FirstDayOfMonth(ADate);
    return first + TDateTimeConv::ToQDate(first).daysInMonth() - 1;
}

// middle is the top plus half the height, rounded up, so an odd pixel goes to Saturday. With top 0
// and height 21, middle is 11: Saturday gets rows 0–10 and Sunday gets rows 11–20.
QRect TcxSchedulerDayCellsView::WeekEndHalf(const QRect &APlace, bool ASaturday)
{
    const int middle = APlace.top() + (APlace.height() + 1) / 2;
    return ASaturday ? QRect(QPoint(APlace.left(), APlace.top()), QPoint(APlace.right(), middle - 1))
                     : QRect(QPoint(APlace.left(), middle), APlace.bottomRight());
}

void TcxSchedulerDayCellsView::CalculateLayout()
{
    // Cleared because CalculateDayCells fills the list it is given, and cells from the previous
    // dates must not stay.
    FDayCells.clear();
    CalculateDayCells(FDayCells);
    const int captionHeight = CaptionHeight();
    const int lineHeight = std::max(2, LineHeight());
    QList<TcxSchedulerDayCellLayout::TDay> days;
    days.reserve(FDayCells.size());
    for (TDayCell &cell : FDayCells) {
        // The caption takes the top line of the cell, capped at the cell's height for very short
        // cells. The content starts below it, inset 2 px at the sides and 1 px at the bottom
        // border.
        cell.CaptionRect = QRect(cell.Rect.left(), cell.Rect.top(), cell.Rect.width(), std::min(captionHeight, cell.Rect.height()));
        cell.ContentRect = QRect(QPoint(cell.Rect.left() + 2, cell.CaptionRect.bottom() + 1),
                                 QPoint(cell.Rect.right() - 2, cell.Rect.bottom() - 1));
        // The layout's days are built in the same order as FDayCells, so HiddenCounts[i] later
        // belongs to cell i.
        days.append({cell.Date, cell.ContentRect});
    }
    if (FDayCells.isEmpty())
        return;

    TDateTime first, last;
    ShownRange(first, last);
    // The end is last + 1, so items on the last shown day up to its midnight are included.
    QList<TcxSchedulerEvent *> events = Scheduler()->VisibleEvents(first, last + 1);
    if (FiltersEvents())
        events.removeIf([this](const TcxSchedulerEvent *AEvent) { return !AcceptsEvent(AEvent); });
    // items runs parallel to events, so a piece's Item index picks its event back out of events.
    QList<TcxSchedulerDayCellLayout::TItem> items;
    items.reserve(events.size());
    for (const TcxSchedulerEvent *event : events)
        items.append({event->Start(), event->Finish(), event->AllDayEvent()});
    const TcxSchedulerDayCellLayout::TResult result = TcxSchedulerDayCellLayout::Calculate(days, items, lineHeight);

    QList<TcxSchedulerEventCell> &cells = Cells();
    cells.reserve(result.Pieces.size());
    for (const TcxSchedulerDayCellLayout::TPiece &piece : result.Pieces) {
        TcxSchedulerEventCell cell;
        cell.Event = events.at(piece.Item);
        cell.Rect = piece.Rect;
        cell.ContinuesBefore = piece.ContinuesBefore;
        cell.ContinuesAfter = piece.ContinuesAfter;
        // Only single-day lines show their times. Bars (all-day or multi-day) do not.
        cell.ShowTimes = !piece.Bar;
        cells.append(cell);
    }
    const int button = std::max(8, std::min(captionHeight, lineHeight));
    for (int i = 0; i < FDayCells.size(); ++i) {
        TDayCell &cell = FDayCells[i];
        // value(i) yields 0 for a missing entry, which leaves the button rectangle empty.
        cell.HiddenCount = result.HiddenCounts.value(i);
        if (cell.HiddenCount > 0)
            cell.MoreButtonRect = QRect(cell.Rect.right() - button - 1, cell.Rect.bottom() - button * 2 / 3 - 1, button,
                                        button * 2 / 3);
    }
}

// --- Hit test

TcxSchedulerHitTest TcxSchedulerDayCellsView::HitTest(const QPoint &APos)
{
    // The first cell that contains the point wins.
    const QList<TDayCell> &cells = DayCells();
    TcxSchedulerHitTest hit;
    for (const TDayCell &cell : cells) {
        if (!cell.Rect.contains(APos))
            continue;
        // The "more" button lies over the content area, so it is tested before items.
        if (cell.MoreButtonRect.contains(APos)) {
            hit.Kind = TcxSchedulerHitKind::hkMoreButton;
        } else {
            // An item, or the free space; either way the day under the
            // point is the time (drags count in whole days from it).
            hit = EventHitTest(APos);
            if (hit.Kind != TcxSchedulerHitKind::hkEvent)
                hit.Kind = TcxSchedulerHitKind::hkContent;
        }
        // Every kind of hit inside a cell carries that day, from its midnight to the next, which
        // drags and selection use as whole days.
        hit.Time = cell.Date;
        hit.SlotFinish = cell.Date + 1;
        hit.ResourceID = Scheduler()->CurrentResourceID();
        return hit;
    }
    // A point outside every cell returns the default hit.
    return hit;
}

// --- Painting

QString TcxSchedulerDayCellsView::DayCaptionText(const TDayCell &ACell) const
{
    // Only the day of the month, for example "7". Subclasses give richer captions.
    return QString::number(TcxSchedulerDates::Day(ACell.Date));
}

void TcxSchedulerDayCellsView::PaintCaptionTexts(QPainter &APainter, const QRect &ARect, const QString &AText,
                                                 const QString &AProviderText, const QColor &ATextColor,
                                                 const QColor &AProviderColor, Qt::Alignment AAlignment)
{
    // The text is inset 3 px on each side of the caption rectangle.
    const QRect text = ARect.adjusted(3, 0, -3, 0);
    if (AProviderText.isEmpty()) {
        APainter.setPen(ATextColor);
        APainter.drawText(text, AAlignment | Qt::AlignVCenter | Qt::TextSingleLine, AText);
        return;
    }
    // With right alignment, the two texts are drawn separately, each in its own colour. In a
    // narrow rectangle they may overlap.
    if (AAlignment & Qt::AlignRight) {
        // The alternate text where the own text does not go, the own text over it.
        APainter.setPen(AProviderColor);
        APainter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, AProviderText);
        APainter.setPen(ATextColor);
        APainter.drawText(text, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, AText);
        return;
    }
    // In any other alignment, both texts form one string in ATextColor, and AProviderColor is not
    // used.
    APainter.setPen(ATextColor);
    APainter.drawText(text, AAlignment | Qt::AlignVCenter | Qt::TextSingleLine, AText + QLatin1Char(' ') + AProviderText);
}

void TcxSchedulerDayCellsView::PaintDayCaption(QPainter &APainter, const TDayCell &ACell, bool ASelected, bool AToday)
{
    const QPalette &pal = palette();
    QColor textColor = pal.color(ASelected ? QPalette::HighlightedText : QPalette::Text);
    // Today's caption gets a fill. When selected it uses the highlight colour and the highlighted
    // text colour. Otherwise it uses the fixed warm tint with black text, so the text reads on
    // that tint whatever the palette.
    if (AToday) {
        APainter.fillRect(ACell.CaptionRect, ASelected ? pal.color(QPalette::Highlight) : TodayColor());
        if (!ASelected)
            textColor = Qt::black;
    }
    PaintCaptionTexts(APainter, ACell.CaptionRect, DayCaptionText(ACell), QString(), textColor, textColor, Qt::AlignRight);
}

// Cell views have no headers by default. Subclasses with column headers override this.
void TcxSchedulerDayCellsView::PaintHeaders(QPainter &)
{
}

// A framed box with a filled downward triangle. save/restore keeps the antialiasing and brushes
// from reaching later painting. For a 20×13 button, w = 5 and h = 4, so the triangle runs from 5
// px left of centre to 5 px right, 2 px above centre, down to 3 px below.
void TcxSchedulerDayCellsView::PaintMoreButton(QPainter &APainter, const QRect &ARect)
{
    APainter.save();
    APainter.setRenderHint(QPainter::Antialiasing, true);
    APainter.setPen(palette().color(QPalette::Dark));
    APainter.setBrush(palette().color(QPalette::Button));
    APainter.drawRect(ARect.adjusted(0, 0, -1, -1));
    APainter.setBrush(palette().color(QPalette::ButtonText));
    APainter.setPen(Qt::NoPen);
    const QPoint c = ARect.center();
    const int w = std::max(2, ARect.width() / 4);
    const int h = std::max(2, ARect.height() / 3);
    APainter.drawPolygon(QPolygon({QPoint(c.x() - w, c.y() - h / 2), QPoint(c.x() + w, c.y() - h / 2), QPoint(c.x(), c.y() + h / 2 + 1)}));
    APainter.restore();
}

void TcxSchedulerDayCellsView::PaintView(QPainter &APainter)
{
    const QPalette &pal = palette();
    // Painting order sets the layering: the background, headers, then each cell's tint, border and
    // caption, then items over the cells, "more" buttons over items, and the focus and drag frames
    // on top.
    APainter.fillRect(QRect(QPoint(0, 0), LayoutSize()), pal.base());
    PaintHeaders(APainter);
    const TDateTime today = TodayDate();
    QColor selectedColor = pal.color(QPalette::Highlight);
    // Alpha 70 keeps the selected days' tint light enough for the borders and captions to show.
    selectedColor.setAlpha(70);
    for (const TDayCell &cell : FDayCells) {
        const bool selected = IsDaySelected(cell.Date);
        if (selected)
            APainter.fillRect(cell.Rect, selectedColor);
        APainter.setPen(pal.color(QPalette::Mid));
        APainter.drawRect(cell.Rect.adjusted(0, 0, -1, -1));
        PaintDayCaption(APainter, cell, selected, std::fabs(cell.Date - today) < 0.5);
    }
    for (const TcxSchedulerEventCell &cell : Cells())
        PaintEventCell(APainter, cell);
    for (const TDayCell &cell : FDayCells)
        if (!cell.MoreButtonRect.isEmpty())
            PaintMoreButton(APainter, cell.MoreButtonRect);

    // The keyboard's day, while the view has the focus and no item does.
    if (hasFocus() && Scheduler()->SelectedEventCount() == 0) {
        // The dotted frame marks the day the arrow keys move from.
        const TDateTime cursor = CursorDay();
        for (const TDayCell &cell : FDayCells)
            if (std::fabs(cell.Date - cursor) < 0.5) {
                APainter.setPen(QPen(pal.color(QPalette::Text), 1, Qt::DotLine));
                APainter.setBrush(Qt::NoBrush);
                APainter.drawRect(cell.Rect.adjusted(2, 2, -3, -3));
            }
    }

    // Where a dragged item would go.
    TcxSchedulerEvent *event = nullptr;
    TDateTime start, finish;
    if (DragProposal(event, start, finish)) {
        const TcxSchedulerDayCellLayout::TItem item{start, finish, event->AllDayEvent()};
        // FirstDay and LastDay apply the same rule as the layout, so a proposal ending at midnight
        // does not frame the following day.
        const TDateTime firstDay = TcxSchedulerDayCellLayout::FirstDay(item);
        const TDateTime lastDay = TcxSchedulerDayCellLayout::LastDay(item);
        APainter.setPen(QPen(pal.color(QPalette::Text), 2, Qt::DashLine));
        APainter.setBrush(Qt::NoBrush);
        for (const TDayCell &cell : FDayCells)
            if (cell.Date >= firstDay - 0.5 && cell.Date <= lastDay + 0.5)
                APainter.drawRect(cell.Rect.adjusted(1, 1, -2, -2));
    }
}

// --- Selection and keys

void TcxSchedulerDayCellsView::SelectDay(TDateTime ADay, bool AExtend)
{
    // The anchor restarts on a plain click, and also when there is no anchor or no selection to
    // extend. The selection runs from the earlier day's midnight to the midnight after the later
    // day. With anchor on the 10th and day the 7th, it runs from the 7th 00:00 to the 11th 00:00.
    const TDateTime day = TcxSchedulerDates::DateOf(ADay);
    if (!AExtend || TcxSchedulerDates::IsNull(FSelAnchor) || TcxSchedulerDates::IsNull(Scheduler()->SelStart()))
        FSelAnchor = day;
    const TDateTime from = std::min(FSelAnchor, day);
    const TDateTime to = std::max(FSelAnchor, day);
    Scheduler()->SetTimeSelection(from, to + 1, Scheduler()->CurrentResourceID());
}

void TcxSchedulerDayCellsView::ContentPressed(const TcxSchedulerHitTest &AHit, bool AExtend)
{
    // Only hits that carry a time select. A miss outside every cell changes nothing.
    if (AHit.HitAtTime())
        SelectDay(AHit.Time, AExtend);
}

void TcxSchedulerDayCellsView::ContentDragged(const TcxSchedulerHitTest &AHit)
{
    // A drag always extends from the anchor set by the press.
    if (AHit.HitAtTime())
        SelectDay(AHit.Time, true);
}

void TcxSchedulerDayCellsView::BringDayIntoView(TDateTime ADay)
{
    // Goes to the day in this view's own mode, so the view type stays the same.
    Scheduler()->GoToDate(ADay, ViewMode());
}

TDateTime TcxSchedulerDayCellsView::CursorDay() const
{
    // The end of the time selection away from its anchor; the first shown
    // day without a selection.
    const TDateTime selStart = Scheduler()->SelStart();
    // Without a selection, the keys start from the first shown day.
    if (TcxSchedulerDates::IsNull(selStart))
        return FirstVisibleDate();
    const TDateTime first = TcxSchedulerDates::DateOf(selStart);
    // Subtracting a second makes a finish at midnight count as the day before. max keeps last from
    // falling before first. For a selection from the 3rd 00:00 to the 6th 00:00, last is the 5th.
    const TDateTime last = std::max(first, TcxSchedulerDates::DateOf(Scheduler()->SelFinish() - TcxSchedulerDates::SecondLength));
    // When the anchor is on the first day, the cursor is the last day. When the anchor is
    // elsewhere, such as after extending backwards, the cursor is the first day.
    const bool anchoredAtFirst = !TcxSchedulerDates::IsNull(FSelAnchor) && std::fabs(FSelAnchor - first) < 0.5;
    return anchoredAtFirst ? last : first;
}

bool TcxSchedulerDayCellsView::NavigationKey(QKeyEvent *AEvent)
{
    // The keypad flag is ignored, so keypad arrows act like the others. Any modifier other than
    // Shift leaves the key to other handlers.
    const Qt::KeyboardModifiers modifiers = AEvent->modifiers() & ~Qt::KeypadModifier;
    if (modifiers & ~Qt::ShiftModifier)
        return false;
    const bool extend = modifiers & Qt::ShiftModifier;
    const TDateTime day = CursorDay();
    const TDateTime selStart = Scheduler()->SelStart();
    // If the anchor is null, or lies outside the current selection, it moves to the selection's
    // first day, so that Shift extends from a day that is actually selected.
    if (!TcxSchedulerDates::IsNull(selStart)) {
        const TDateTime first = TcxSchedulerDates::DateOf(selStart);
        const TDateTime last = std::max(first, TcxSchedulerDates::DateOf(Scheduler()->SelFinish() - TcxSchedulerDates::SecondLength));
        if (TcxSchedulerDates::IsNull(FSelAnchor) || FSelAnchor < first - 0.5 || FSelAnchor > last + 0.5)
            FSelAnchor = first;
    }
    const int startOfWeek = Scheduler()->StartOfWeek();
    TDateTime target;
    switch (AEvent->key()) {
    case Qt::Key_Left:
        target = day - 1;
        break;
    case Qt::Key_Right:
        target = day + 1;
        break;
    case Qt::Key_Up:
        target = day - 7;
        break;
    case Qt::Key_Down:
        target = day + 7;
        break;
    case Qt::Key_PageUp:
        target = PeriodStep(day, -1);
        break;
    case Qt::Key_PageDown:
        target = PeriodStep(day, 1);
        break;
    case Qt::Key_Home:
        target = TcxSchedulerDates::WeekStart(day, startOfWeek);
        break;
    case Qt::Key_End:
        target = TcxSchedulerDates::WeekStart(day, startOfWeek) + 6;
        break;
    default:
        return false;
    }
    // The limits equal FirstSupportedDay and LastSupportedDay + 1. A move past year 1 or year 9999
    // is consumed, but nothing changes.
    if (target < -693593.0 || target >= 2958466.0)
        return true;
    // The anchor is saved and put back around BringDayIntoView, so that whatever moving the view
    // triggers does not lose it for a Shift extension.
    const TDateTime anchor = FSelAnchor;
    if (!IsDayShown(target))
        BringDayIntoView(target);
    FSelAnchor = anchor;
    SelectDay(target, extend);
    return true;
}
