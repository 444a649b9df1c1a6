/*
 * Lays out and paints a horizontal timeline of equal-width time slots that begins at the first
 * selected day, or today when no day is selected. It converts between slot numbers, times and x
 * positions, and turns mouse, wheel and key input into scrolling and time selection. Slot 0 is the
 * first shown slot of FStartDate, and FLeftSlot is the slot at the left edge. A FLeftSlot of -1
 * makes the next layout put the work start at the left edge. CalculateLayout, reached through
 * EnsureLayout, sets FStartDate, FLeftSlot and the rectangles, and packs items into lanes before
 * painting or hit tests use them. The selection itself lives in the scheduler, while FSelAnchor
 * keeps its fixed end for Shift extension.
 */
#include "platform/scheduler/SchedulerTimeGridView.h"

#include "platform/scheduler/Scheduler.h"
#include "platform/scheduler/SchedulerDateCaptions.h"
#include "platform/scheduler/SchedulerDates.h"
#include "platform/scheduler/SchedulerEvent.h"

#include <QtCore/QLocale>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QWheelEvent>

#include <algorithm>
#include <cmath>

TcxSchedulerTimeGridView::TcxSchedulerTimeGridView(TcxScheduler *AScheduler, QWidget *AParent)
    : TcxSchedulerCustomView(AScheduler, AParent)
{
}

TcxSchedulerTimeGridView::~TcxSchedulerTimeGridView() = default;

TDateTime TcxSchedulerTimeGridView::StartDate() const
{
    const TDateTime first = Scheduler()->FirstSelectedDay();
    // When the scheduler has no selected day, the timeline starts at today.
    return TcxSchedulerDates::IsNull(first) ? Scheduler()->Today() : first;
}

TDateTime TcxSchedulerTimeGridView::FirstVisibleDate() const
{
    // Whole days come from integer division, so with 24 slots per day a FLeftSlot of 30 gives
    // StartDate + 1. A FLeftSlot of -1 before the first layout counts as 0.
    return StartDate() + std::max(0, FLeftSlot) / SlotsPerDay();
}

TDateTime TcxSchedulerTimeGridView::LastVisibleDate() const
{
    // This finds the day of the last visible slot. With left slot 20, 10 visible slots and 24 per
    // day, (20 + 10 - 1) / 24 = 1.
    return StartDate() + (std::max(0, FLeftSlot) + VisibleSlotCount() - 1) / SlotsPerDay();
}

void TcxSchedulerTimeGridView::SetWorkTimeOnly(bool AValue)
{
    if (AValue == FWorkTimeOnly)
        return;
    FWorkTimeOnly = AValue;
    // The slot numbering depends on the day's slot count, so the left edge is recomputed at the
    // work start on the next layout.
    FLeftSlot = -1;
    SettingsChanged();
}

void TcxSchedulerTimeGridView::SetScale(int AValue)
{
    // Any value other than 60, 30 or 15 is ignored without a change.
    if ((AValue != 60 && AValue != 30 && AValue != 15) || AValue == FScale)
        return;
    FScale = AValue;
    FLeftSlot = -1;
    SettingsChanged();
}

// --- Slots

int TcxSchedulerTimeGridView::FirstSlotMinute() const
{
    if (!FWorkTimeOnly)
        return 0;
    // The work start is rounded down to a scale boundary. For example, 8:40 with scale 30 gives
    // 520 / 30 * 30 = 510, which is 8:30.
    return TcxSchedulerDates::MinuteOfDay(Scheduler()->WorkStart()) / FScale * FScale;
}

int TcxSchedulerTimeGridView::SlotsPerDay() const
{
    if (!FWorkTimeOnly)
        return 24 * 60 / FScale;
    const TDateTime finishTime = Scheduler()->WorkFinish();
    // A finish of 1.0 or more counts as the end of the day, 1440 minutes.
    const int finish = finishTime >= 1.0 ? 24 * 60 : TcxSchedulerDates::MinuteOfDay(finishTime);
    // The finish is rounded up to a scale boundary, so 17:10 with scale 30 gives (1030 + 29) / 30
    // * 30 = 1050.
    const int last = (finish + FScale - 1) / FScale * FScale;
    // With a first minute of 480 that gives (1050 - 480) / 30 = 19 slots. The result is never
    // below 1, even when the finish is not after the start.
    return std::max(1, (last - FirstSlotMinute()) / FScale);
}

int TcxSchedulerTimeGridView::SlotWidth() const
{
    // Measured again only when the font changes.
    if (FSlotWidth < 0 || !(FSlotFont == font())) {
        FSlotFont = font();
        // The slot is wide enough for the time text of minute 1439 plus 10 pixels of padding, and
        // never narrower than 44 pixels.
        FSlotWidth = std::max(44, fontMetrics().horizontalAdvance(TcxSchedulerDates::TimeText(23 * 60 + 59)) + 10);
    }
    return FSlotWidth;
}

int TcxSchedulerTimeGridView::LaneHeight() const
{
    return fontMetrics().height() + 10;
}

int TcxSchedulerTimeGridView::VisibleSlotCount() const
{
    // The layout size wins when it is valid, for example while painting a page; otherwise the
    // widget width is used.
    const int width = LayoutSize().isValid() ? LayoutSize().width() : this->width();
    // The count rounds up so that a partly shown slot at the right edge counts. A width of 500
    // with 44-pixel slots gives 543 / 44 = 12.
    return std::max(1, (width + SlotWidth() - 1) / SlotWidth());
}

TDateTime TcxSchedulerTimeGridView::SlotTime(int ASlot) const
{
    const int perDay = SlotsPerDay();
    // This is a floor division, so negative slots fall on earlier days. With 24 slots per day,
    // slot -1 gives day -1 and index 23.
    const int day = ASlot >= 0 ? ASlot / perDay : -((-ASlot + perDay - 1) / perDay);
    const int index = ASlot - day * perDay;
    // Rounding to the second removes floating-point drift from the summed fractions of a day.
    return TcxSchedulerDates::RoundToSecond(FStartDate + day
                                            + (FirstSlotMinute() + index * FScale) * TcxSchedulerDates::MinuteLength);
}

double TcxSchedulerTimeGridView::SlotPosition(TDateTime ATime) const
{
    const TDateTime time = TcxSchedulerDates::RoundToSecond(ATime);
    const double day = std::floor(time - FStartDate);
    const double minute = (time - FStartDate - day) * 24 * 60;
    // Times before the first shown minute map to slot 0 of their day. Times after the last shown
    // minute map to SlotsPerDay, which is the next day's slot 0. For example, with work hours 8:00
    // to 17:00 at scale 60 (9 slots), 20:00 on day 1 gives (1200 - 480) / 60 = 12, clamped to 9,
    // so the position is 1 * 9 + 9 = 18.
    const double inDay = std::clamp((minute - FirstSlotMinute()) / FScale, 0.0, static_cast<double>(SlotsPerDay()));
    return day * SlotsPerDay() + inDay;
}

int TcxSchedulerTimeGridView::XOfTime(TDateTime ATime) const
{
    // A fractional slot position gives an x inside the slot. Times left of FLeftSlot give negative
    // x.
    return static_cast<int>(std::lround((SlotPosition(ATime) - FLeftSlot) * SlotWidth()));
}

int TcxSchedulerTimeGridView::SlotOfX(int AX) const
{
    // The floor makes negative x fall on the slot left of FLeftSlot rather than on FLeftSlot
    // itself.
    return FLeftSlot + static_cast<int>(std::floor(static_cast<double>(AX) / SlotWidth()));
}

QRect TcxSchedulerTimeGridView::SlotRect(int ASlot)
{
    // The layout has to be current because the vertical extent comes from FContentRect.
    EnsureLayout();
    return QRect((ASlot - FLeftSlot) * SlotWidth(), FContentRect.top(), SlotWidth(), FContentRect.height());
}

int TcxSchedulerTimeGridView::DayFirstSlot(TDateTime ADay) const
{
    const double slot = std::round(ADay - FStartDate) * SlotsPerDay();
    // The clamp keeps the conversion inside int, and leaves room to add one day's slots without
    // overflowing.
    return static_cast<int>(std::clamp(slot, -2147483647.0, 2147483647.0 - SlotsPerDay()));
}

void TcxSchedulerTimeGridView::SetLeftSlot(int ASlot)
{
    // The timeline scrolls no further than the last slot of 31 December 9999.
    ASlot = std::max(0, std::min(ASlot, DayFirstSlot(TcxSchedulerDates::LastSupportedDay) + SlotsPerDay() - 1));
    // An unchanged value skips the repaint.
    if (ASlot == FLeftSlot)
        return;
    FLeftSlot = ASlot;
    Invalidate();
}

void TcxSchedulerTimeGridView::MakeTimeVisible(TDateTime ATime)
{
    EnsureLayout();
    // The last visible slot may be cut off, so a slot counts as visible only before it. With left
    // slot 10 and 12 visible slots, slot 21 moves the left edge to 21 - 12 + 2 = 11.
    const int slot = static_cast<int>(std::floor(SlotPosition(ATime)));
    if (slot < FLeftSlot)
        SetLeftSlot(slot);
    else if (slot >= FLeftSlot + VisibleSlotCount() - 1)
        SetLeftSlot(slot - VisibleSlotCount() + 2);
}

// --- Layout

void TcxSchedulerTimeGridView::CalculateLayout()
{
    const QSize size = LayoutSize();
    const TDateTime start = StartDate();
    // A new first selected day restarts the timeline, and the left edge returns to the work start.
    if (start != FStartDate) {
        FStartDate = start;
        FLeftSlot = -1;
    }
    if (FLeftSlot < 0) {
        // The work start at the left edge.
        const int workSlot = (TcxSchedulerDates::MinuteOfDay(Scheduler()->WorkStart()) - FirstSlotMinute()) / FScale;
        // The clamp keeps the work-start slot inside the day even when the work start falls
        // outside the shown hours.
        FLeftSlot = std::clamp(workSlot, 0, SlotsPerDay() - 1);
    }
    // The scale has two rows, day captions above and slot times below, each the font height plus
    // 6.
    const int scaleHeight = 2 * (fontMetrics().height() + 6);
    FScaleRect = QRect(0, 0, size.width(), scaleHeight);
    FContentRect = QRect(0, scaleHeight, size.width(), std::max(0, size.height() - scaleHeight));

    const TDateTime from = SlotTime(FLeftSlot);
    // The range covers the partly shown last slot too, because VisibleSlotCount rounds up.
    const TDateTime to = SlotTime(FLeftSlot + VisibleSlotCount());
    const QList<TcxSchedulerEvent *> events = Scheduler()->VisibleEvents(from, to);
    // Lanes: each item in the first lane free at its start.
    QList<int> laneRight;
    const int laneHeight = LaneHeight();
    for (TcxSchedulerEvent *event : events) {
        int x1 = XOfTime(event->Start());
        int x2 = XOfTime(event->Finish());
        // Very short items get 8 pixels so they stay visible and can be hit.
        if (x2 - x1 < 8)
            x2 = x1 + 8;
        int lane = 0;
        // An item takes the first lane whose last item ends at or before the item's start x. If no
        // such lane exists, a new lane is appended.
        while (lane < laneRight.size() && laneRight[lane] > x1)
            ++lane;
        if (lane == laneRight.size())
            laneRight.append(0);
        laneRight[lane] = x2;
        // The rectangle is inset 1 pixel on each side and 4 pixels from the top, and lanes leave a
        // 3-pixel gap.
        const QRect rect(x1 + 1, FContentRect.top() + 4 + lane * laneHeight, x2 - x1 - 2, laneHeight - 3);
        const QRect shown = rect.intersected(FContentRect);
        // Items in lanes below the content height are clipped away and get no cell, but they still
        // occupy their lane.
        if (shown.isEmpty())
            continue;
        TcxSchedulerEventCell cell;
        cell.Event = event;
        cell.Rect = shown;
        // These flags tell the painter which sides were cut off by the view edges.
        cell.ContinuesBefore = shown.left() > rect.left();
        cell.ContinuesAfter = shown.right() < rect.right();
        Cells().append(cell);
    }
}

// --- Painting

void TcxSchedulerTimeGridView::PaintView(QPainter &APainter)
{
    const QPalette pal = palette();
    const QSize size = LayoutSize();
    APainter.fillRect(QRect(QPoint(0, 0), size), pal.color(QPalette::Base));
    const int slotWidth = SlotWidth();
    const int visible = VisibleSlotCount();
    const TDateTime selStart = Scheduler()->SelStart();
    const TDateTime selFinish = Scheduler()->SelFinish();
    const bool hasSelection = !TcxSchedulerDates::IsNull(selStart);
    // Columns outside work time are drawn slightly darker than the base colour.
    const QColor free = pal.color(QPalette::Base).darker(112);
    const QLocale locale;
    const int rowHeight = FScaleRect.height() / 2;
    const TDateTime today = Scheduler()->Today();

    APainter.fillRect(FScaleRect, pal.color(QPalette::Button));
    for (int i = 0; i < visible; ++i) {
        const int slot = FLeftSlot + i;
        const TDateTime time = SlotTime(slot);
        const int x = i * slotWidth;
        const QRect column(x, FContentRect.top(), slotWidth, FContentRect.height());
        // A slot counts as selected when its start lies in [SelStart, SelFinish). The one-second
        // margin absorbs rounding of the stored times.
        const bool selected = hasSelection && time >= selStart - TcxSchedulerDates::SecondLength
                              && time < selFinish - TcxSchedulerDates::SecondLength;
        APainter.fillRect(column, selected ? pal.color(QPalette::Highlight)
                                           : Scheduler()->IsWorkTime(time) ? pal.color(QPalette::Base) : free);
        const int minute = TcxSchedulerDates::MinuteOfDay(time);
        // Full-hour lines use the darker Mid colour, and lines inside an hour use Midlight.
        APainter.setPen(pal.color(minute % 60 == 0 ? QPalette::Mid : QPalette::Midlight));
        // Slot lines start at the second scale row, so they do not cut through the day captions.
        APainter.drawLine(x, FScaleRect.top() + rowHeight, x, FContentRect.bottom());
        APainter.setPen(pal.color(QPalette::ButtonText));
        APainter.drawText(QRect(x + 2, rowHeight, slotWidth - 4, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                          TcxSchedulerDates::TimeText(minute));
    }
    // Day captions over the slots of each day.
    const int perDay = SlotsPerDay();
    // The floor division yields the day numbers of the first and the last visible slot.
    const int firstDay = static_cast<int>(std::floor(static_cast<double>(FLeftSlot) / perDay));
    const int lastDay = static_cast<int>(std::floor(static_cast<double>(FLeftSlot + visible - 1) / perDay));
    for (int d = firstDay; d <= lastDay; ++d) {
        const TDateTime day = FStartDate + d;
        // Each caption spans its day's slots, clipped to the view, so a partly visible day still
        // gets a caption.
        const int x1 = std::max(0, (d * perDay - FLeftSlot) * slotWidth);
        const int x2 = std::min(size.width(), ((d + 1) * perDay - FLeftSlot) * slotWidth);
        const QRect rect(x1, 0, x2 - x1, rowHeight);
        if (day == today)
            APainter.fillRect(rect, QColor(0xF7, 0xD5, 0x8A));
        APainter.setPen(pal.color(QPalette::Mid));
        APainter.drawRect(rect.adjusted(0, 0, -1, -1));
        // The caption is the long locale date, followed by the caption provider's text when there
        // is any.
        QString caption = locale.toString(TDateTimeConv::ToQDate(day), QLocale::LongFormat);
        const QString alternate = TcxSchedulerDateCaptions::TimeGridDayCaption(day);
        if (!alternate.isEmpty())
            caption += QLatin1Char(' ') + alternate;
        APainter.setPen(day == today ? QColor(Qt::black) : pal.color(QPalette::ButtonText));
        APainter.drawText(rect.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          APainter.fontMetrics().elidedText(caption, Qt::ElideRight, rect.width() - 8));
    }
    APainter.setPen(pal.color(QPalette::Dark));
    APainter.drawLine(0, FContentRect.top(), size.width(), FContentRect.top());
    // The cells are the ones built by CalculateLayout.
    for (const TcxSchedulerEventCell &cell : EventCells())
        PaintEventCell(APainter, cell);

    TcxSchedulerEvent *event = nullptr;
    TDateTime start = 0, finish = 0;
    // During a drag, a dashed outline spans the proposed start to finish.
    if (DragProposal(event, start, finish)) {
        APainter.setPen(QPen(pal.color(QPalette::Text), 2, Qt::DashLine));
        APainter.setBrush(Qt::NoBrush);
        APainter.drawRect(QRect(XOfTime(start), FContentRect.top() + 2, XOfTime(finish) - XOfTime(start),
                                FContentRect.height() - 4));
    }
}

// --- Hit test

TcxSchedulerHitTest TcxSchedulerTimeGridView::HitTest(const QPoint &APos)
{
    EnsureLayout();
    // Items take precedence over the slot under them. Every result carries the current resource.
    TcxSchedulerHitTest hit = EventHitTest(APos);
    hit.ResourceID = Scheduler()->CurrentResourceID();
    if (hit.Kind == TcxSchedulerHitKind::hkEvent || !rect().contains(APos))
        return hit;
    const TDateTime time = SlotTime(SlotOfX(APos.x()));
    if (FScaleRect.contains(APos)) {
        hit.Kind = TcxSchedulerHitKind::hkHeader;
        // A header hit stands for the whole day, from 00:00 to the next day.
        hit.Time = TcxSchedulerDates::DateOf(time);
        hit.SlotFinish = hit.Time + 1;
        return hit;
    }
    hit.Kind = TcxSchedulerHitKind::hkContent;
    hit.Time = time;
    // A content hit spans one slot. For example, 9:30 at scale 15 gives a SlotFinish of 9:45.
    hit.SlotFinish = TcxSchedulerDates::RoundToSecond(time + FScale * TcxSchedulerDates::MinuteLength);
    return hit;
}

TDateTime TcxSchedulerTimeGridView::DragTimeAt(const QPoint &APos)
{
    EnsureLayout();
    // This returns the start of the slot under x, so drags snap to slot starts.
    return SlotTime(SlotOfX(APos.x()));
}

TDateTime TcxSchedulerTimeGridView::DragStep() const
{
    return FScale * TcxSchedulerDates::MinuteLength;
}

// --- Selection

void TcxSchedulerTimeGridView::SelectSlots(TDateTime AAnchor, TDateTime ATo)
{
    const TDateTime from = std::min(AAnchor, ATo);
    // One slot is added so that the later end's slot is included in either direction. Anchor 10:00
    // and target 9:00 at scale 60 select 9:00 to 11:00.
    const TDateTime to = std::max(AAnchor, ATo) + FScale * TcxSchedulerDates::MinuteLength;
    Scheduler()->SetTimeSelection(from, to, Scheduler()->CurrentResourceID());
}

void TcxSchedulerTimeGridView::ContentPressed(const TcxSchedulerHitTest &AHit, bool AExtend)
{
    // Hits that carry no time are ignored.
    if (!AHit.HitAtTime())
        return;
    if (AHit.Kind == TcxSchedulerHitKind::hkHeader) {
        // The day's shown hours.
        const TDateTime day = AHit.Time;
        // Clearing the anchor makes a later Shift press start from the selection's start instead.
        FSelAnchor = NullDateTime;
        // The selection covers the day's shown hours. With work hours only, starting at 8:00 with
        // 9 slots of 60 minutes, that is 8:00 to 17:00.
        Scheduler()->SetTimeSelection(day + FirstSlotMinute() * TcxSchedulerDates::MinuteLength,
                                      day + (FirstSlotMinute() + SlotsPerDay() * FScale) * TcxSchedulerDates::MinuteLength,
                                      Scheduler()->CurrentResourceID());
        return;
    }
    if (AExtend) {
        // If Shift is held and there is no anchor, the start of an existing selection becomes the
        // anchor.
        if (TcxSchedulerDates::IsNull(FSelAnchor) && !TcxSchedulerDates::IsNull(Scheduler()->SelStart()))
            FSelAnchor = Scheduler()->SelStart();
        if (!TcxSchedulerDates::IsNull(FSelAnchor)) {
            SelectSlots(FSelAnchor, AHit.Time);
            return;
        }
    }
    // A plain press, or a Shift press with nothing to extend, selects one slot and anchors there.
    FSelAnchor = AHit.Time;
    SelectSlots(AHit.Time, AHit.Time);
}

void TcxSchedulerTimeGridView::ContentDragged(const TcxSchedulerHitTest &AHit)
{
    // Dragging extends the selection only over the content and only after a press has set an
    // anchor.
    if (AHit.Kind != TcxSchedulerHitKind::hkContent || TcxSchedulerDates::IsNull(FSelAnchor))
        return;
    SelectSlots(FSelAnchor, AHit.Time);
}

// --- Keyboard: Left/Right a slot along the timeline, Up/Down a day.

bool TcxSchedulerTimeGridView::NavigationKey(QKeyEvent *AEvent)
{
    const int key = AEvent->key();
    const bool shift = AEvent->modifiers() & Qt::ShiftModifier;
    // Any modifier other than Shift or keypad, such as Ctrl, leaves the key to other handlers.
    if (AEvent->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))
        return false;
    if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Left && key != Qt::Key_Right
        && key != Qt::Key_PageUp && key != Qt::Key_PageDown && key != Qt::Key_Home && key != Qt::Key_End)
        return false;
    EnsureLayout();
    TcxScheduler *scheduler = Scheduler();
    const TDateTime step = FScale * TcxSchedulerDates::MinuteLength;
    const TDateTime selStart = scheduler->SelStart();
    const TDateTime selFinish = scheduler->SelFinish();
    TDateTime anchor = FSelAnchor;
    TDateTime cursor;
    if (TcxSchedulerDates::IsNull(selStart)) {
        cursor = SlotTime(FLeftSlot);
        anchor = cursor;
    } else {
        // An anchor that is null or lies outside the current selection (within one second) falls
        // back to the selection's start.
        if (TcxSchedulerDates::IsNull(anchor) || anchor < selStart - TcxSchedulerDates::SecondLength
            || anchor > selFinish - step + TcxSchedulerDates::SecondLength)
            anchor = selStart;
        // The cursor is the end of the selection away from the anchor. When the anchor is at the
        // start, the cursor is the last slot's start, SelFinish minus one step.
        cursor = TcxSchedulerDates::SameDateTime(anchor, selStart) ? TcxSchedulerDates::RoundToSecond(selFinish - step)
                                                                   : selStart;
    }
    // The small epsilon keeps a position that sits just below a whole slot number from flooring to
    // the slot before it.
    int slot = static_cast<int>(std::floor(SlotPosition(cursor) + 1e-6));
    const int perDay = SlotsPerDay();
    const int dayOfSlot = slot >= 0 ? slot / perDay : -((-slot + perDay - 1) / perDay);
    const int inDay = slot - dayOfSlot * perDay;
    const int workStart = std::clamp(
        (TcxSchedulerDates::MinuteOfDay(scheduler->WorkStart()) - FirstSlotMinute()) / FScale, 0, perDay - 1);
    const TDateTime finishTime = scheduler->WorkFinish();
    const int finishMinute = finishTime >= 1.0 ? 24 * 60 : TcxSchedulerDates::MinuteOfDay(finishTime);
    // The last work slot is the one containing the minute before the finish. A 17:00 finish at
    // scale 60 from minute 0 gives 1019 / 60 = 16.
    const int workLast = std::clamp((finishMinute - 1 - FirstSlotMinute()) / FScale, 0, perDay - 1);
    int dayStep = 0;
    switch (key) {
    case Qt::Key_Left:
        --slot;
        break;
    case Qt::Key_Right:
        ++slot;
        break;
    case Qt::Key_Up:
        dayStep = -1;
        break;
    case Qt::Key_Down:
        dayStep = 1;
        break;
    case Qt::Key_PageUp:
        dayStep = -7;
        break;
    case Qt::Key_PageDown:
        dayStep = 7;
        break;
    case Qt::Key_Home:
        // Home goes to the work-start slot first. When the cursor is already at or before the work
        // start, it goes to the day's first slot.
        slot = dayOfSlot * perDay + (inDay > workStart ? workStart : 0);
        break;
    case Qt::Key_End:
        // End goes to the last work slot first. When the cursor is already at or after it, it goes
        // to the day's last slot.
        slot = dayOfSlot * perDay + (inDay < workLast ? workLast : perDay - 1);
        break;
    default:
        break;
    }
    slot += dayStep * perDay;
    // The keys stay within the years 1 to 9999: a step of days stops on the
    // first or the last day at the same time of day.
    const int firstSlot = DayFirstSlot(TcxSchedulerDates::FirstSupportedDay);
    const int lastSlot = DayFirstSlot(TcxSchedulerDates::LastSupportedDay) + perDay - 1;
    // Day steps move back by whole days, so the time of day is kept at the ends of the supported
    // range.
    while (dayStep != 0 && slot > lastSlot)
        slot -= perDay;
    while (dayStep != 0 && slot < firstSlot)
        slot += perDay;
    // This clamp bounds Left, Right, Home and End, which move within the slot numbering.
    slot = std::clamp(slot, firstSlot, lastSlot);
    const TDateTime newCursor = SlotTime(slot);
    if (dayStep != 0 && !shift)
        anchor = newCursor;
    scheduler->UnselectEvents();
    // Before the timeline's first day: the timeline starts on that day.
    if (TcxSchedulerDates::DateOf(newCursor) < FStartDate) {
        // Selecting that day moves the timeline's start. EnsureLayout then updates FStartDate, so
        // the slot conversions below use the new start.
        scheduler->SetSelectedDays({TcxSchedulerDates::DateOf(newCursor)});
        EnsureLayout();
    }
    // Shift extends the selection from the anchor. Without Shift, a single slot is selected and
    // becomes the new anchor.
    if (shift) {
        FSelAnchor = anchor;
        SelectSlots(anchor, newCursor);
    } else {
        FSelAnchor = newCursor;
        SelectSlots(newCursor, newCursor);
    }
    MakeTimeVisible(newCursor);
    return true;
}

void TcxSchedulerTimeGridView::DragAutoScroll(const QPoint &APos)
{
    // Auto-scrolling happens only in the content band, below the scale.
    if (APos.y() < FContentRect.top() || APos.y() >= height())
        return;
    // A border one third of a slot wide on each side scrolls one slot per call.
    const int edge = SlotWidth() / 3;
    if (APos.x() >= 0 && APos.x() < edge)
        SetLeftSlot(FLeftSlot - 1);
    else if (APos.x() > width() - edge && APos.x() < width())
        SetLeftSlot(FLeftSlot + 1);
}

void TcxSchedulerTimeGridView::wheelEvent(QWheelEvent *AEvent)
{
    // Every 40 units of the summed wheel delta scroll one slot, so a usual 120-unit notch moves 3
    // slots. Forward turns scroll to earlier times. Smaller deltas truncate to no scroll.
    const int steps = (AEvent->angleDelta().y() + AEvent->angleDelta().x()) / 40;
    if (steps != 0)
        SetLeftSlot(FLeftSlot - steps);
    AEvent->accept();
}

void TcxSchedulerTimeGridView::resizeEvent(QResizeEvent *AEvent)
{
    TcxSchedulerCustomView::resizeEvent(AEvent);
    // The visible slot count depends on the width, so the layout must be rebuilt.
    Invalidate();
}

void TcxSchedulerTimeGridView::MakeEventVisible(TcxSchedulerEvent *AEvent)
{
    // Only the item's start is brought into view; a long item may still run past the right edge.
    MakeTimeVisible(AEvent->Start());
}
