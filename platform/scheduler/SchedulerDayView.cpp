/*
 * Shows one or more day columns on a time axis, for the day view and the work-week view. It has a
 * header row of dates, an all-day band for all-day and multi-day items with its own lane
 * scrolling, and rows of FTimeScale minutes, covering either the whole day or only working hours.
 * CalculateLayout takes the days from the scheduler's selected days and splits the width into
 * columns; FColumnLeft holds one more entry than FDays. It then routes each visible event either
 * to the band or to its day's column and builds event cells. Painting, hit testing, drags and keys
 * all read the same FColumnLeft, FContentRect, FTopRow and row geometry. FTopRow below 0 means no
 * scroll position yet, and the next layout puts the work start at the top. The time selection is
 * made of slots, with FSelAnchor as its fixed end.
 */
#include "platform/scheduler/SchedulerDayView.h"

#include "platform/scheduler/Scheduler.h"
#include "platform/scheduler/SchedulerDateCaptions.h"
#include "platform/scheduler/SchedulerDates.h"
#include "platform/scheduler/SchedulerEvent.h"

#include <QtCore/QLocale>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
constexpr int cxDayMinutes = 24 * 60;
} // namespace

TcxSchedulerDayView::TcxSchedulerDayView(TcxScheduler *AScheduler, QWidget *AParent)
    : TcxSchedulerCustomView(AScheduler, AParent)
{
    // The scroll bar never takes focus, so keys stay with the view. It stays hidden until
    // UpdateScrollBar finds more rows than fit.
    FScrollBar = new QScrollBar(Qt::Vertical, this);
    FScrollBar->setFocusPolicy(Qt::NoFocus);
    FScrollBar->hide();
    connect(FScrollBar, &QScrollBar::valueChanged, this, [this](int AValue) {
        // The guard skips a SetTopRow round trip when the value already matches. UpdateScrollBar
        // also blocks these signals while it sets the value.
        if (AValue != FTopRow)
            SetTopRow(AValue);
    });
}

TcxSchedulerDayView::~TcxSchedulerDayView() = default;

TcxSchedulerViewMode TcxSchedulerDayView::ViewMode() const
{
    // Work-week mode reports its own view mode, so GoToDate and similar calls keep showing work
    // weeks.
    return FWorkWeek ? TcxSchedulerViewMode::vmWorkWeek : TcxSchedulerViewMode::vmDay;
}

QList<TDateTime> TcxSchedulerDayView::DaysForDate(TDateTime ADate) const
{
    // In day mode the view is just the date's own day.
    if (!FWorkWeek)
        return {TcxSchedulerDates::DateOf(ADate)};
    QList<TDateTime> days;
    // Work days are taken in order from the week start, so the list is ascending, which the binary
    // searches in the layout rely on. With a Sunday start and mask 0x3E, the days are Monday to
    // Friday.
    const TDateTime start = TcxSchedulerDates::WeekStart(ADate, Scheduler()->StartOfWeek());
    for (int i = 0; i < 7; ++i)
        if (TcxSchedulerDates::DayInSet(Scheduler()->WorkDays(), TcxSchedulerDates::DayOfWeek(start + i)))
            days.append(start + i);
    // An empty work-day mask still yields one day, so the view always has a column.
    if (days.isEmpty())
        days.append(TcxSchedulerDates::DateOf(ADate));
    return days;
}

TDateTime TcxSchedulerDayView::FirstVisibleDate() const
{
    // Both visible-date accessors fall back to today when the scheduler has no selected days.
    const QList<TDateTime> &days = Scheduler()->SelectedDays();
    return days.isEmpty() ? Scheduler()->Today() : days.first();
}

TDateTime TcxSchedulerDayView::LastVisibleDate() const
{
    const QList<TDateTime> &days = Scheduler()->SelectedDays();
    return days.isEmpty() ? Scheduler()->Today() : days.last();
}

// --- Settings

void TcxSchedulerDayView::SetTimeScale(int AValue)
{
    // Only these divisors of 60 are accepted, so rows always fall on the hour. Any other value, or
    // the current one, is ignored.
    if ((AValue != 60 && AValue != 30 && AValue != 15 && AValue != 10 && AValue != 6 && AValue != 5)
        || AValue == FTimeScale)
        return;
    // Keep the same time of day at the top.
    const int topMinute = FTopRow < 0 ? -1 : FirstRowMinute() + FTopRow * FTimeScale;
    FTimeScale = AValue;
    if (topMinute >= 0)
        FTopRow = std::max(0, (topMinute - FirstRowMinute()) / FTimeScale);
    SettingsChanged();
}

void TcxSchedulerDayView::SetWorkTimeOnly(bool AValue)
{
    if (AValue == FWorkTimeOnly)
        return;
    // Resetting FTopRow to -1 lets the next layout scroll the work start to the top of the new set
    // of rows.
    FWorkTimeOnly = AValue;
    FTopRow = -1;
    SettingsChanged();
}

void TcxSchedulerDayView::SetWorkWeek(bool AValue)
{
    if (AValue == FWorkWeek)
        return;
    FWorkWeek = AValue;
    SettingsChanged();
}

// --- Rows

int TcxSchedulerDayView::FirstRowMinute() const
{
    // The whole day starts at minute 0. Work time only starts at the work start rounded down to
    // the scale: 08:10 with scale 30 gives 480 (08:00).
    if (!FWorkTimeOnly)
        return 0;
    const int start = TcxSchedulerDates::MinuteOfDay(Scheduler()->WorkStart());
    return start / FTimeScale * FTimeScale;
}

int TcxSchedulerDayView::RowCount() const
{
    // The whole day has 1440 / scale rows: 24 at 60 minutes, 288 at 5.
    if (!FWorkTimeOnly)
        return cxDayMinutes / FTimeScale;
    const TDateTime finishTime = Scheduler()->WorkFinish();
    // A WorkFinish of 1.0 or more means the end of the day, which MinuteOfDay would wrap to 0.
    const int finish = finishTime >= 1.0 ? cxDayMinutes : TcxSchedulerDates::MinuteOfDay(finishTime);
    // The finish is rounded up to the scale, and at least one row remains. Work time 08:10–17:20
    // at scale 30 gives 480 to 1050, which is 19 rows.
    const int last = (finish + FTimeScale - 1) / FTimeScale * FTimeScale;
    return std::max(1, (last - FirstRowMinute()) / FTimeScale);
}

int TcxSchedulerDayView::MinimumRowHeight() const
{
    // Rows are at least 18 px, and at least a text line plus 6 px.
    return std::max(18, fontMetrics().height() + 6);
}

int TcxSchedulerDayView::RowHeight() const
{
    // FRowHeight is set by the layout. Before the first layout, the minimum height is used.
    return FRowHeight > 0 ? FRowHeight : MinimumRowHeight();
}

int TcxSchedulerDayView::HeaderHeight() const
{
    return fontMetrics().height() + 8;
}

int TcxSchedulerDayView::TimeRulerWidth() const
{
    // Measured again only when the font changes.
    if (FRulerWidth < 0 || !(FRulerFont == font())) {
        FRulerFont = font();
        // The width of 23:59 in the locale's short form plus 14 px is taken as wide enough for any
        // hour label.
        FRulerWidth = fontMetrics().horizontalAdvance(TcxSchedulerDates::TimeText(23 * 60 + 59)) + 14;
    }
    return FRulerWidth;
}

int TcxSchedulerDayView::VisibleRowCount() const
{
    // Only whole rows count, and at least one, so a view shorter than a row still scrolls by rows.
    return std::max(1, FContentRect.height() / RowHeight());
}

void TcxSchedulerDayView::SetTopRow(int ARow)
{
    // The top row is clamped so that the last row can sit at the bottom but no further. Invalidate
    // is called only on a real change.
    const int maxTop = std::max(0, RowCount() - VisibleRowCount());
    ARow = std::clamp(ARow, 0, maxTop);
    if (ARow == FTopRow)
        return;
    FTopRow = ARow;
    Invalidate();
}

void TcxSchedulerDayView::MakeTimeVisible(TDateTime ATime)
{
    // The layout comes first, so FTopRow, RowHeight and FContentRect are current. Only the minute
    // of the day counts. The date is not looked at.
    EnsureLayout();
    const int row = (TcxSchedulerDates::MinuteOfDay(ATime) - FirstRowMinute()) / FTimeScale;
    // The view scrolls the least amount. A row above the view goes to the top; a row below goes to
    // the bottom. With 10 visible rows, top 16 and target row 30, the new top is 21.
    if (row < FTopRow)
        SetTopRow(row);
    else if (row >= FTopRow + VisibleRowCount())
        SetTopRow(row - VisibleRowCount() + 1);
}

TDateTime TcxSchedulerDayView::SlotTime(int ADayIndex, int ARow) const
{
    // The slot starts at the column's day plus the row's minute. With scale 30 and first minute 0,
    // row 17 is 08:30. An index outside FDays takes 0 as its day, through value().
    return FDays.value(ADayIndex) + (FirstRowMinute() + ARow * FTimeScale) * TcxSchedulerDates::MinuteLength;
}

QRect TcxSchedulerDayView::SlotRect(int ADayIndex, int ARow)
{
    EnsureLayout();
    if (ADayIndex < 0 || ADayIndex >= FDays.size())
        return {};
    // Rows above FTopRow get tops above the content area. The rectangle is not clipped.
    const int top = FContentRect.top() + (ARow - FTopRow) * RowHeight();
    return QRect(FColumnLeft.at(ADayIndex), top, FColumnLeft.at(ADayIndex + 1) - FColumnLeft.at(ADayIndex),
                 RowHeight());
}

QList<TDateTime> TcxSchedulerDayView::ColumnDays()
{
    EnsureLayout();
    return FDays;
}

QRect TcxSchedulerDayView::AllDayBandRect()
{
    EnsureLayout();
    return FAllDayBand;
}

int TcxSchedulerDayView::DayIndexOfX(int AX) const
{
    // Columns are half-open [left, next left), so a border pixel belongs to the column on its
    // right. The ruler and the scroll bar give -1.
    for (int i = 0; i < FDays.size(); ++i)
        if (AX >= FColumnLeft.at(i) && AX < FColumnLeft.at(i + 1))
            return i;
    return -1;
}

int TcxSchedulerDayView::RowOfY(int AY) const
{
    // Integer division truncates toward zero, and the clamp keeps the result within the rows, so
    // points just above or below the content still map to the first or last row.
    const int row = FTopRow + (AY - FContentRect.top()) / RowHeight();
    return std::clamp(row, 0, RowCount() - 1);
}

// --- Layout

void TcxSchedulerDayView::CalculateLayout()
{
    FDays = Scheduler()->SelectedDays();
    // With no selected days, today's day, or today's work week, is shown.
    if (FDays.isEmpty())
        FDays = DaysForDate(Scheduler()->Today());
    const QSize size = LayoutSize();
    const int header = HeaderHeight();
    const int ruler = TimeRulerWidth();
    // There is no room for the scroll bar while painting to a page.
    const bool scrollBar = !IsPaintingToPage();
    const int right = size.width() - (scrollBar ? FScrollBar->sizeHint().width() : 0);

    FColumnLeft.clear();
    const int width = std::max(1, right - ruler);
    // Each left edge is ruler + width × i / count, so rounding spreads over the columns and the
    // last edge is exactly the right side. With width 700 and 3 days, the edges are 0, 233, 466
    // and 700 past the ruler.
    for (int i = 0; i <= FDays.size(); ++i)
        FColumnLeft.append(ruler + static_cast<int>(static_cast<qint64>(width) * i / FDays.size()));

    // The band first: its height depends on the lanes it needs.
    Cells().clear();
    FAllDayBand = QRect(ruler, header, width, 0);
    // One walk of the storage for all the columns: the band's items, and
    // each other item in the column of its day (times rounded once).
    const QList<TcxSchedulerEvent *> events =
        FDays.isEmpty() ? QList<TcxSchedulerEvent *>() : Scheduler()->VisibleEvents(FDays.first(), FDays.last() + 1);
    QList<TcxSchedulerEvent *> band;
    QList<QList<TTimedItem>> columns(FDays.size());
    constexpr double secondsPerDay = cxDayMinutes * 60.0;
    for (TcxSchedulerEvent *event : events) {
        // Whole seconds from the start's day: the same rounding as
        // TcxSchedulerDates, one multiplication each.
        const TDateTime day = std::floor(event->Start() + TcxSchedulerDates::SecondLength / 2);
        const qint64 from = std::llround((event->Start() - day) * secondsPerDay);
        const qint64 to = std::llround((event->Finish() - day) * secondsPerDay);
        // An item goes to the band when it is all-day or runs past the next midnight. Start 22:00
        // and finish 01:00 next day gives to = 90000 > 86400, so it goes to the band. A finish
        // exactly at midnight gives 86400 and stays in the column.
        if (event->AllDayEvent() || to > 24 * 3600) {
            band.append(event);
            continue;
        }
        // The lookup needs FDays sorted. An item that starts on a day without a column is left
        // out.
        const auto it = std::lower_bound(FDays.cbegin(), FDays.cend(), day);
        if (it == FDays.cend() || *it != day)
            continue;
        columns[static_cast<int>(it - FDays.cbegin())].append({event, from / 60.0, to / 60.0});
    }
    LayoutAllDayItems(band);
    // The band takes at most a third of the height; more lanes scroll in it.
    const int laneHeight = fontMetrics().height() + 6;
    // At least one lane shows even with no band items. At most a third of the height is used. With
    // height 600 and lanes of 20 px, that is (200 − 4) / 20 = 9 lanes.
    FAllDayVisibleRows = std::clamp(FAllDayRows, 1, std::max(1, (size.height() / 3 - 4) / laneHeight));
    FAllDayTopRow = std::clamp(FAllDayTopRow, 0, std::max(0, FAllDayRows - FAllDayVisibleRows));
    FAllDayBand.setHeight(FAllDayVisibleRows * laneHeight + 4);
    // The shift places lane FAllDayTopRow at the top of the band.
    const int shift = FAllDayBand.top() - FAllDayTopRow * laneHeight;
    // At this point only band cells exist. Their tops are 2 + lane × laneHeight, so the lane comes
    // back by division, and cells of lanes out of sight are dropped.
    Cells().removeIf([&](const TcxSchedulerEventCell &ACell) {
        const int lane = (ACell.Rect.top() - 2) / laneHeight;
        return lane < FAllDayTopRow || lane >= FAllDayTopRow + FAllDayVisibleRows;
    });
    for (TcxSchedulerEventCell &cell : Cells())
        cell.Rect.translate(0, shift);

    // The content area spans from x 0, which includes the ruler, to the scroll bar, and from below
    // the band to the bottom.
    FContentRect = QRect(0, FAllDayBand.bottom() + 1, right, std::max(0, size.height() - FAllDayBand.bottom() - 1));
    // Rows that do not fill the height grow to fill it.
    FRowHeight = std::max(MinimumRowHeight(), FContentRect.height() / std::max(1, RowCount()));
    const int visible = std::max(1, FContentRect.height() / RowHeight());
    const int maxTop = std::max(0, RowCount() - visible);
    if (FTopRow < 0) {
        // First shown: the work start at the top.
        const int workRow = (TcxSchedulerDates::MinuteOfDay(Scheduler()->WorkStart()) - FirstRowMinute()) / FTimeScale;
        FTopRow = std::clamp(workRow, 0, maxTop);
    }
    // The clamp is applied again because the number of rows or the height may have changed since
    // FTopRow was set.
    FTopRow = std::clamp(FTopRow, 0, maxTop);
    // Timed items come after FTopRow is final, because their y positions depend on it.
    for (int i = 0; i < FDays.size(); ++i)
        LayoutTimedItems(i, columns.at(i));
    if (scrollBar)
        UpdateScrollBar();
}

void TcxSchedulerDayView::UpdateScrollBar()
{
    const int visible = VisibleRowCount();
    // Signals are blocked so that setValue does not call back into SetTopRow in the middle of the
    // layout.
    const QSignalBlocker blocker(FScrollBar);
    FScrollBar->setRange(0, std::max(0, RowCount() - visible));
    FScrollBar->setPageStep(visible);
    FScrollBar->setValue(FTopRow);
    FScrollBar->setGeometry(FContentRect.right() + 1, FContentRect.top(), FScrollBar->sizeHint().width(),
                            FContentRect.height());
    // The scroll bar shows only when there are more rows than fit.
    FScrollBar->setVisible(RowCount() > visible);
}

void TcxSchedulerDayView::LayoutAllDayItems(const QList<TcxSchedulerEvent *> &AEvents)
{
    // The lane count is reset first, so an empty view has no band lanes.
    FAllDayRows = 0;
    if (FDays.isEmpty())
        return;
    const int laneHeight = fontMetrics().height() + 6;
    // The columns an item covers are neighbours in the list of days (the
    // days are sorted), so each item is one piece. Items come in start
    // order: a lane is free for an item when the last column taken in it
    // lies before the item's first.
    std::vector<int> laneEnds;
    for (TcxSchedulerEvent *event : AEvents) {
        const TDateTime start = TcxSchedulerDates::RoundToSecond(event->Start());
        const TDateTime finish = TcxSchedulerDates::RoundToSecond(event->Finish());
        // The first day whose end lies after the start; the last day that
        // begins before the finish (or the start's day for an item without
        // duration).
        const int first = static_cast<int>(
            std::upper_bound(FDays.cbegin(), FDays.cend(), start - 1 + TcxSchedulerDates::SecondLength / 2) - FDays.cbegin());
        // Taking half a second off the finish makes an item ending at midnight end on the day
        // before. An item with no length uses its start.
        const TDateTime end = finish > start ? finish - TcxSchedulerDates::SecondLength / 2 : start;
        const int last = static_cast<int>(std::upper_bound(FDays.cbegin(), FDays.cend(), end) - FDays.cbegin()) - 1;
        // first > last when the item covers only days without columns, such as a Saturday-only
        // item in a Monday-to-Friday week.
        if (first > last)
            continue;
        int lane = 0;
        // Each item takes the lowest lane whose last column lies before its first column,
        // otherwise a new lane.
        while (lane < static_cast<int>(laneEnds.size()) && laneEnds[static_cast<size_t>(lane)] >= first)
            ++lane;
        if (lane == static_cast<int>(laneEnds.size()))
            laneEnds.push_back(last);
        else
            laneEnds[static_cast<size_t>(lane)] = last;
        TcxSchedulerEventCell cell;
        cell.Event = event;
        cell.Rect = QRect(FColumnLeft.at(first) + 2, 2 + lane * laneHeight,
                          FColumnLeft.at(last + 1) - FColumnLeft.at(first) - 4, laneHeight - 2);
        // An item continues past a shown end when it starts more than half a second before the
        // first column's midnight, or ends after the last column's next midnight.
        cell.ContinuesBefore = start < FDays.at(first) - TcxSchedulerDates::SecondLength / 2;
        cell.ContinuesAfter = finish > FDays.at(last) + 1 + TcxSchedulerDates::SecondLength / 2;
        cell.ShowTimes = !event->AllDayEvent();
        Cells().append(cell);
    }
    FAllDayRows = static_cast<int>(laneEnds.size());
}

void TcxSchedulerDayView::LayoutTimedItems(int ADayIndex, const QList<TTimedItem> &AItems)
{
    if (AItems.isEmpty())
        return;
    const TDateTime day = FDays.at(ADayIndex);
    const int rowHeight = RowHeight();
    const int firstMinute = FirstRowMinute();
    const int lastMinute = firstMinute + RowCount() * FTimeScale;
    const int columnLeft = FColumnLeft.at(ADayIndex);
    // Six pixels at the right of each column stay free of items.
    const int columnWidth = FColumnLeft.at(ADayIndex + 1) - columnLeft - 6;
    // With 30 px rows at scale 30, this is 1 px per minute. top is the y of the first row's
    // minute, even when that row is scrolled above the view.
    const double pixelsPerMinute = static_cast<double>(rowHeight) / FTimeScale;
    const int top = FContentRect.top() - FTopRow * rowHeight;

    // Places in minutes of the day, clamped to the shown rows; a short item
    // (or one outside the rows) takes at least half a row. Overlaps are
    // decided on these minutes, so that pixel rounding never makes two
    // items that only meet overlap.
    struct TPlaced
    {
        TcxSchedulerEvent *Event;
        double From;
        double To;
        int Lane;
    };
    // At least half a row, and at least a line of text.
    const double minimum = std::max(FTimeScale / 2.0, (fontMetrics().height() + 4) / pixelsPerMinute);
    QList<TPlaced> placed;
    placed.reserve(AItems.size());
    for (const TTimedItem &item : AItems) {
        double from = std::clamp(item.From, static_cast<double>(firstMinute), static_cast<double>(lastMinute));
        double to = std::clamp(item.To, static_cast<double>(firstMinute), static_cast<double>(lastMinute));
        // Clamping is to the shown rows. An item entirely after the last row collapses onto
        // lastMinute, so it is moved up to end there. Any other short item is lengthened downward.
        if (to - from < minimum) {
            if (from >= lastMinute)
                from = to - minimum;
            else
                to = from + minimum;
        }
        placed.append({item.Event, from, to, 0});
    }
    auto yOf = [&](double AMinute) { return top + static_cast<int>(std::lround((AMinute - firstMinute) * pixelsPerMinute)); };
    // Overlapping items side by side: clusters of items that overlap one
    // another, each item in the first lane free at its start.
    int clusterStart = 0;
    // Items come in start order. A cluster grows while the next item starts before the latest end
    // so far, so items that only meet, with From equal to the end, start a new cluster.
    while (clusterStart < placed.size()) {
        double clusterTo = placed[clusterStart].To;
        int clusterEnd = clusterStart + 1;
        while (clusterEnd < placed.size() && placed[clusterEnd].From < clusterTo) {
            clusterTo = std::max(clusterTo, placed[clusterEnd].To);
            ++clusterEnd;
        }
        QList<double> laneBottoms;
        for (int i = clusterStart; i < clusterEnd; ++i) {
            int lane = 0;
            // Each item takes the first lane whose bottom is at or above its start, otherwise a
            // new lane. The number of lanes in a cluster splits the column's width.
            while (lane < laneBottoms.size() && laneBottoms[lane] > placed[i].From)
                ++lane;
            if (lane == laneBottoms.size())
                laneBottoms.append(0);
            laneBottoms[lane] = placed[i].To;
            placed[i].Lane = lane;
        }
        const int laneCount = static_cast<int>(laneBottoms.size());
        for (int i = clusterStart; i < clusterEnd; ++i) {
            // With 3 lanes and width 150, lane 1 spans from +51 to +101, and its rectangle is 49
            // px wide, which leaves a 1 px gap between lanes.
            const int left = columnLeft + 1 + columnWidth * placed[i].Lane / laneCount;
            const int right = columnLeft + 1 + columnWidth * (placed[i].Lane + 1) / laneCount;
            const int y1 = yOf(placed[i].From);
            QRect rect(left, y1, right - left - 1, yOf(placed[i].To) - y1);
            // Rectangles are clipped to the content area. Items scrolled fully out of sight get no
            // cell.
            const QRect shown = rect.intersected(FContentRect);
            if (shown.isEmpty())
                continue;
            TcxSchedulerEventCell cell;
            cell.Event = placed[i].Event;
            cell.Rect = shown;
            // An item continues before or after when clipping cut it, or when it starts or ends
            // more than a second beyond the shown rows' times.
            cell.ContinuesBefore = shown.top() > rect.top()
                                   || placed[i].Event->Start() < day + firstMinute * TcxSchedulerDates::MinuteLength
                                                                     - TcxSchedulerDates::SecondLength;
            cell.ContinuesAfter = shown.bottom() < rect.bottom()
                                  || placed[i].Event->Finish() > day + lastMinute * TcxSchedulerDates::MinuteLength
                                                                     + TcxSchedulerDates::SecondLength;
            Cells().append(cell);
        }
        clusterStart = clusterEnd;
    }
}

// --- Painting

void TcxSchedulerDayView::PaintView(QPainter &APainter)
{
    // Painting order sets the layering: the background, the band and slots, the ruler, the
    // headers, items over all of these, and the drag proposal on top.
    const QRect all(QPoint(0, 0), LayoutSize());
    APainter.fillRect(all, palette().color(QPalette::Window));
    PaintContent(APainter);
    PaintTimeRuler(APainter);
    PaintHeaders(APainter);
    for (const TcxSchedulerEventCell &cell : EventCells())
        PaintEventCell(APainter, cell);

    // Where a dragged item would go.
    TcxSchedulerEvent *event = nullptr;
    TDateTime start = 0, finish = 0;
    // A band item is framed over every column it overlaps by more than a second, across the band's
    // full height.
    if (DragProposal(event, start, finish) && event->IsAllDayOrMultiDay()) {
        // A band item: a frame over the days it would cover.
        int first = -1, last = -1;
        for (int i = 0; i < FDays.size(); ++i)
            if (FDays.at(i) < finish - TcxSchedulerDates::SecondLength && FDays.at(i) + 1 > start + TcxSchedulerDates::SecondLength) {
                if (first < 0)
                    first = i;
                last = i;
            }
        if (first >= 0) {
            APainter.save();
            APainter.setPen(QPen(palette().color(QPalette::Text), 2, Qt::DashLine));
            APainter.setBrush(Qt::NoBrush);
            APainter.drawRect(QRect(FColumnLeft.at(first) + 2, FAllDayBand.top() + 2,
                                    FColumnLeft.at(last + 1) - FColumnLeft.at(first) - 4, FAllDayBand.height() - 4));
            APainter.restore();
        }
    } else if (event != nullptr) {
        APainter.save();
        APainter.setPen(QPen(palette().color(QPalette::Text), 2, Qt::DashLine));
        APainter.setBrush(Qt::NoBrush);
        for (int i = 0; i < FDays.size(); ++i) {
            const TDateTime day = FDays.at(i);
            // A timed proposal is framed per column, cut to the shown rows of that day.
            const TDateTime from = std::max(start, day + FirstRowMinute() * TcxSchedulerDates::MinuteLength);
            const TDateTime to = std::min(finish, day + (FirstRowMinute() + RowCount() * FTimeScale)
                                                             * TcxSchedulerDates::MinuteLength);
            if (to <= from)
                continue;
            const double pixelsPerDay = static_cast<double>(RowHeight()) / FTimeScale * cxDayMinutes;
            const int base = FContentRect.top() - FTopRow * RowHeight();
            // The position is pixels from midnight minus the first row's offset. With 30 px rows
            // at scale 30 (1440 px per day), 09:00 with a first row at 480 lands 60 px below the
            // first row's y.
            const int y1 = base + static_cast<int>((from - day) * pixelsPerDay - FirstRowMinute() * RowHeight() / FTimeScale);
            const int y2 = base + static_cast<int>((to - day) * pixelsPerDay - FirstRowMinute() * RowHeight() / FTimeScale);
            APainter.drawRect(QRect(FColumnLeft.at(i) + 2, y1, FColumnLeft.at(i + 1) - FColumnLeft.at(i) - 8, y2 - y1)
                                  .intersected(FContentRect));
        }
        APainter.restore();
    }
}

void TcxSchedulerDayView::PaintHeaders(QPainter &APainter)
{
    const int header = HeaderHeight();
    const QPalette pal = palette();
    APainter.fillRect(QRect(0, 0, LayoutSize().width(), header), pal.color(QPalette::Button));
    // The corner above the ruler, level with the band, is painted like the header.
    APainter.fillRect(QRect(0, header, TimeRulerWidth(), FAllDayBand.height()), pal.color(QPalette::Button));
    const TDateTime today = Scheduler()->Today();
    const TDateTime selStart = Scheduler()->SelStart();
    const TDateTime selFinish = Scheduler()->SelFinish();
    const QLocale locale;
    for (int i = 0; i < FDays.size(); ++i) {
        const TDateTime day = FDays.at(i);
        const QRect rect(FColumnLeft.at(i), 0, FColumnLeft.at(i + 1) - FColumnLeft.at(i), header);
        const bool isToday = day == today;
        const bool selected = !TcxSchedulerDates::IsNull(selStart) && selStart < day + 1 - TcxSchedulerDates::SecondLength
                              && selFinish > day + TcxSchedulerDates::SecondLength;
        QColor back = pal.color(QPalette::Button);
        QColor text = pal.color(QPalette::ButtonText);
        // Only today's header changes colour. Today uses the highlight colours when selected, and
        // otherwise the warm tint with black text.
        if (isToday && selected) {
            back = pal.color(QPalette::Highlight);
            text = pal.color(QPalette::HighlightedText);
        } else if (isToday) {
            back = QColor(0xF7, 0xD5, 0x8A);   // today: a warm tint
            text = Qt::black;
        }
        APainter.fillRect(rect, back);
        APainter.setPen(pal.color(QPalette::Mid));
        APainter.drawRect(rect.adjusted(0, 0, -1, -1));
        // The longest form of the date that fits.
        const QDate date = TDateTimeConv::ToQDate(day);
        // Formats are tried from longest to shortest, each measured with the alternate text
        // appended, until one fits.
        QString caption = locale.toString(date, QStringLiteral("dddd, d MMMM"));
        const int room = rect.width() - 8;
        const QString alternate = TcxSchedulerDateCaptions::HeaderCaption(day);
        auto fits = [&](const QString &AText) {
            const QString full = alternate.isEmpty() ? AText : AText + QLatin1Char(' ') + alternate;
            return APainter.fontMetrics().horizontalAdvance(full) <= room;
        };
        if (!fits(caption))
            caption = locale.toString(date, QStringLiteral("ddd d MMM"));
        if (!fits(caption))
            caption = locale.toString(date, QStringLiteral("ddd d"));
        if (!fits(caption))
            caption = locale.toString(date, QStringLiteral("d"));
        if (!alternate.isEmpty())
            caption += QLatin1Char(' ') + alternate;
        QFont font = APainter.font();
        // The fit was measured without bold. A bold caption for today that then overflows is cut
        // by elidedText, which measures with the bold font.
        font.setBold(isToday);
        APainter.save();
        APainter.setFont(font);
        APainter.setPen(text);
        APainter.drawText(rect.adjusted(4, 0, -4, 0), Qt::AlignCenter | Qt::TextSingleLine,
                          APainter.fontMetrics().elidedText(caption, Qt::ElideRight, room));
        APainter.restore();
    }
}

void TcxSchedulerDayView::PaintTimeRuler(QPainter &APainter)
{
    const QPalette pal = palette();
    const QRect ruler(0, FContentRect.top(), TimeRulerWidth(), FContentRect.height());
    APainter.fillRect(ruler, pal.color(QPalette::Button));
    APainter.save();
    // Clipping keeps labels from spilling out of the ruler.
    APainter.setClipRect(ruler);
    const QLocale locale;
    const int rowHeight = RowHeight();
    for (int row = FTopRow; row < RowCount(); ++row) {
        const int y = FContentRect.top() + (row - FTopRow) * rowHeight;
        if (y > FContentRect.bottom())
            break;
        const int minute = FirstRowMinute() + row * FTimeScale;
        // Every hour, and row 0, gets a full-width line and a label. Row 0 does so even when it
        // does not start on the hour, such as 08:30 in work-time-only mode. Other rows get a
        // half-width tick.
        const bool hour = minute % 60 == 0 || row == 0;
        APainter.setPen(pal.color(QPalette::Mid));
        APainter.drawLine(hour ? 2 : ruler.width() / 2, y, ruler.right() - 2, y);
        if (hour) {
            APainter.setPen(pal.color(QPalette::ButtonText));
            APainter.drawText(QRect(2, y + 1, ruler.width() - 6, rowHeight - 2), Qt::AlignRight | Qt::AlignTop,
                              TcxSchedulerDates::TimeText(minute));
        }
    }
    APainter.setPen(pal.color(QPalette::Dark));
    APainter.drawLine(ruler.right(), ruler.top(), ruler.right(), ruler.bottom());
    APainter.restore();
}

void TcxSchedulerDayView::PaintContent(QPainter &APainter)
{
    const QPalette pal = palette();
    const QColor work = pal.color(QPalette::Base);
    // Work slots are in the base colour, and other slots are about 12% darker.
    const QColor free = pal.color(QPalette::Base).darker(112);
    const QColor line = pal.color(QPalette::Midlight);
    const QColor highlight = pal.color(QPalette::Highlight);
    const TDateTime selStart = Scheduler()->SelStart();
    const TDateTime selFinish = Scheduler()->SelFinish();
    const bool hasSelection = !TcxSchedulerDates::IsNull(selStart);
    const int rowHeight = RowHeight();

    // The all-day band; whole selected days are marked there.
    APainter.fillRect(FAllDayBand, free);
    for (int i = 0; i < FDays.size(); ++i) {
        const TDateTime day = FDays.at(i);
        const QRect cell(FColumnLeft.at(i), FAllDayBand.top(), FColumnLeft.at(i + 1) - FColumnLeft.at(i),
                         FAllDayBand.height());
        // A band cell is highlighted only when the selection starts and ends at midnight and
        // covers that whole day.
        const bool wholeDay = hasSelection && TcxSchedulerDates::SameDateTime(selStart, TcxSchedulerDates::DateOf(selStart))
                              && TcxSchedulerDates::SameDateTime(selFinish, TcxSchedulerDates::DateOf(selFinish))
                              && selStart <= day + TcxSchedulerDates::SecondLength
                              && selFinish >= day + 1 - TcxSchedulerDates::SecondLength;
        if (wholeDay)
            APainter.fillRect(cell, highlight);
        APainter.setPen(pal.color(QPalette::Mid));
        APainter.drawLine(cell.left(), cell.top(), cell.left(), cell.bottom());
    }
    APainter.setPen(pal.color(QPalette::Dark));
    APainter.drawLine(0, FAllDayBand.bottom(), LayoutSize().width(), FAllDayBand.bottom());
    // More lanes above or below: small arrows in the ruler's corner.
    const int ruler = TimeRulerWidth();
    APainter.save();
    APainter.setRenderHint(QPainter::Antialiasing, true);
    APainter.setPen(Qt::NoPen);
    APainter.setBrush(pal.color(QPalette::ButtonText));
    // Triangles in the ruler's corner point up or down when band lanes are scrolled out of sight
    // above or below.
    if (FAllDayTopRow > 0) {
        const QPointF tip(ruler / 2.0, FAllDayBand.top() + 3);
        APainter.drawPolygon(QPolygonF({tip, tip + QPointF(-4, 5), tip + QPointF(4, 5)}));
    }
    if (FAllDayTopRow + FAllDayVisibleRows < FAllDayRows) {
        const QPointF tip(ruler / 2.0, FAllDayBand.bottom() - 3);
        APainter.drawPolygon(QPolygonF({tip, tip + QPointF(-4, -5), tip + QPointF(4, -5)}));
    }
    APainter.restore();

    APainter.save();
    APainter.setClipRect(FContentRect);
    for (int i = 0; i < FDays.size(); ++i) {
        const int left = FColumnLeft.at(i);
        const int width = FColumnLeft.at(i + 1) - left;
        for (int row = FTopRow; row < RowCount(); ++row) {
            const int y = FContentRect.top() + (row - FTopRow) * rowHeight;
            if (y > FContentRect.bottom())
                break;
            const TDateTime slot = SlotTime(i, row);
            const QRect rect(left, y, width, rowHeight);
            // A slot is highlighted when its start lies in [SelStart, SelFinish), with a second of
            // tolerance. A selection made of whole days that starts at midnight is excluded, so
            // 00:00 to the next 00:00 shows in the band, not in the slots.
            const bool selected = hasSelection && slot >= selStart - TcxSchedulerDates::SecondLength
                                  && slot < selFinish - TcxSchedulerDates::SecondLength
                                  && !(TcxSchedulerDates::SameDateTime(selFinish - selStart,
                                                                        std::round(selFinish - selStart))
                                       && TcxSchedulerDates::SameDateTime(selStart, TcxSchedulerDates::DateOf(selStart)));
            APainter.fillRect(rect, selected ? highlight : Scheduler()->IsWorkTime(slot) ? work : free);
            const int minute = FirstRowMinute() + row * FTimeScale;
            APainter.setPen(minute % 60 == 0 ? pal.color(QPalette::Mid) : line);
            APainter.drawLine(left, y, left + width, y);
        }
        APainter.setPen(pal.color(QPalette::Mid));
        APainter.drawLine(left, FContentRect.top(), left, FContentRect.bottom());
    }
    // The focus frame shows only while the view has focus, there is a time selection, and no item
    // is selected.
    if (hasFocus() && hasSelection && Scheduler()->SelectedEventCount() == 0) {
        // The focus: a dotted frame round the selected slots of each column.
        QPen pen(pal.color(QPalette::HighlightedText), 1, Qt::DotLine);
        APainter.setPen(pen);
        APainter.setBrush(Qt::NoBrush);
        for (int i = 0; i < FDays.size(); ++i) {
            int first = -1, last = -1;
            // All rows are scanned, including hidden ones. The frame is the union of the first and
            // the last selected slot of the column, and the clip limits it to the content area.
            for (int row = 0; row < RowCount(); ++row) {
                const TDateTime slot = SlotTime(i, row);
                if (slot >= selStart - TcxSchedulerDates::SecondLength && slot < selFinish - TcxSchedulerDates::SecondLength) {
                    if (first < 0)
                        first = row;
                    last = row;
                }
            }
            if (first >= 0)
                APainter.drawRect(SlotRect(i, first).united(SlotRect(i, last)).adjusted(1, 1, -2, -2));
        }
    }
    APainter.restore();
}

// --- Hit test

TcxSchedulerHitTest TcxSchedulerDayView::HitTest(const QPoint &APos)
{
    EnsureLayout();
    // Items are tested first, so they take clicks over the band and the slots.
    TcxSchedulerHitTest hit = EventHitTest(APos);
    hit.ResourceID = Scheduler()->CurrentResourceID();
    if (hit.Kind == TcxSchedulerHitKind::hkEvent)
        return hit;
    const int dayIndex = DayIndexOfX(APos.x());
    // Header and band hits carry the whole day. A point over the ruler or outside the columns
    // leaves the kind unset.
    if (APos.y() < HeaderHeight()) {
        if (dayIndex >= 0) {
            hit.Kind = TcxSchedulerHitKind::hkHeader;
            hit.Time = FDays.at(dayIndex);
            hit.SlotFinish = hit.Time + 1;
        }
        return hit;
    }
    if (APos.y() <= FAllDayBand.bottom()) {
        if (dayIndex >= 0) {
            hit.Kind = TcxSchedulerHitKind::hkContent;
            hit.AllDayArea = true;
            hit.Time = FDays.at(dayIndex);
            hit.SlotFinish = hit.Time + 1;
        }
        return hit;
    }
    if (!FContentRect.contains(APos))
        return hit;
    const int row = RowOfY(APos.y());
    // The ruler gives the row's time on the first column's day.
    if (APos.x() < TimeRulerWidth()) {
        hit.Kind = TcxSchedulerHitKind::hkTimeRuler;
        hit.Time = SlotTime(0, row);
        hit.SlotFinish = hit.Time + FTimeScale * TcxSchedulerDates::MinuteLength;
        return hit;
    }
    if (dayIndex < 0)
        return hit;
    hit.Kind = TcxSchedulerHitKind::hkContent;
    // Content hits are rounded to the second and span one slot. With scale 30, row 17 gives
    // 08:30–09:00.
    hit.Time = TcxSchedulerDates::RoundToSecond(SlotTime(dayIndex, row));
    hit.SlotFinish = TcxSchedulerDates::RoundToSecond(hit.Time + FTimeScale * TcxSchedulerDates::MinuteLength);
    return hit;
}

TDateTime TcxSchedulerDayView::DragTimeAt(const QPoint &APos)
{
    EnsureLayout();
    // x is clamped into the columns, so dragging past the left or right edge keeps to the first or
    // last day.
    const int dayIndex = DayIndexOfX(std::clamp(APos.x(), FColumnLeft.first(), FColumnLeft.last() - 1));
    if (dayIndex < 0)
        return NullDateTime;
    // Items of the all-day band move and size by whole days.
    if (DraggedEvent() != nullptr && DraggedEvent()->IsAllDayOrMultiDay())
        return FDays.at(dayIndex);
    // Over the band, a timed item takes the time of the top shown row of that day.
    if (APos.y() <= FAllDayBand.bottom())
        return TcxSchedulerDates::RoundToSecond(SlotTime(dayIndex, std::max(0, FTopRow)));
    return TcxSchedulerDates::RoundToSecond(SlotTime(dayIndex, RowOfY(APos.y())));
}

TDateTime TcxSchedulerDayView::DragStep() const
{
    // Band items move by whole days, and timed items move by one slot.
    if (DraggedEvent() != nullptr && DraggedEvent()->IsAllDayOrMultiDay())
        return 1.0;
    return FTimeScale * TcxSchedulerDates::MinuteLength;
}

// --- Time selection

void TcxSchedulerDayView::SelectSlots(TDateTime AAnchor, TDateTime ATo)
{
    const TDateTime step = FTimeScale * TcxSchedulerDates::MinuteLength;
    const TDateTime from = std::min(AAnchor, ATo);
    // The selection covers both ends' slots. With anchor 10:00, target 09:00 and step 30, it runs
    // from 09:00 to 10:30.
    const TDateTime to = std::max(AAnchor, ATo) + step;
    Scheduler()->SetTimeSelection(from, to, Scheduler()->CurrentResourceID());
}

void TcxSchedulerDayView::ContentPressed(const TcxSchedulerHitTest &AHit, bool AExtend)
{
    if (!AHit.HitAtTime())
        return;
    // The band and the header select whole days. With Shift, the selection starts from the current
    // selection's first day. The null anchor stops later drags from extending slot-wise.
    if (AHit.AllDayArea || AHit.Kind == TcxSchedulerHitKind::hkHeader) {
        // Whole days.
        TDateTime anchor = AHit.Time;
        if (AExtend && !TcxSchedulerDates::IsNull(Scheduler()->SelStart()))
            anchor = TcxSchedulerDates::DateOf(Scheduler()->SelStart());
        FSelAnchor = NullDateTime;
        Scheduler()->SetTimeSelection(std::min(anchor, AHit.Time), std::max(anchor, AHit.Time) + 1,
                                      Scheduler()->CurrentResourceID());
        return;
    }
    if (AExtend) {
        // Shift extends from the anchor, or from the current SelStart when there is no anchor.
        // Without either, the press starts a new one-slot selection.
        if (TcxSchedulerDates::IsNull(FSelAnchor) && !TcxSchedulerDates::IsNull(Scheduler()->SelStart()))
            FSelAnchor = Scheduler()->SelStart();
        if (!TcxSchedulerDates::IsNull(FSelAnchor)) {
            SelectSlots(FSelAnchor, AHit.Time);
            return;
        }
    }
    FSelAnchor = AHit.Time;
    SelectSlots(AHit.Time, AHit.Time);
}

void TcxSchedulerDayView::ContentDragged(const TcxSchedulerHitTest &AHit)
{
    // Drags extend only over content slots, and only after a slot press has set an anchor. The
    // view scrolls to keep the dragged time in sight.
    if (AHit.Kind != TcxSchedulerHitKind::hkContent || AHit.AllDayArea || TcxSchedulerDates::IsNull(FSelAnchor))
        return;
    SelectSlots(FSelAnchor, AHit.Time);
    MakeTimeVisible(AHit.Time);
}

// --- Keyboard

bool TcxSchedulerDayView::NavigationKey(QKeyEvent *AEvent)
{
    const int key = AEvent->key();
    const bool shift = AEvent->modifiers() & Qt::ShiftModifier;
    // Keys with other modifiers than Shift (keypad ignored), and keys other than these eight, are
    // left to other handlers.
    if (AEvent->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))
        return false;
    if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Left && key != Qt::Key_Right
        && key != Qt::Key_PageUp && key != Qt::Key_PageDown && key != Qt::Key_Home && key != Qt::Key_End)
        return false;
    EnsureLayout();
    TcxScheduler *scheduler = Scheduler();
    const TDateTime step = FTimeScale * TcxSchedulerDates::MinuteLength;
    const TDateTime selStart = scheduler->SelStart();
    const TDateTime selFinish = scheduler->SelFinish();
    const int firstMinute = FirstRowMinute();
    // Here lastMinute is the start of the last row, not its end.
    const int lastMinute = firstMinute + (RowCount() - 1) * FTimeScale;

    // The anchor stays, the cursor (the other end) moves. A whole-day
    // selection or none starts from the top row shown.
    TDateTime anchor = FSelAnchor;
    TDateTime cursor;
    // A slot selection is shorter than a day minus a second. Anything longer, or no selection,
    // counts as whole days.
    const bool slotSelection = !TcxSchedulerDates::IsNull(selStart) && selFinish - selStart < 1 - TcxSchedulerDates::SecondLength;
    if (!slotSelection) {
        const TDateTime day = TcxSchedulerDates::IsNull(selStart) ? FDays.first() : TcxSchedulerDates::DateOf(selStart);
        // From whole days, the cursor starts at the top shown row of the first selected day, or of
        // the first column, but no earlier than the work start rounded down to the scale.
        cursor = day + (firstMinute + FTopRow * FTimeScale) * TcxSchedulerDates::MinuteLength;
        cursor = std::max(cursor, day + TcxSchedulerDates::MinuteOfDay(scheduler->WorkStart()) / FTimeScale * FTimeScale
                                            * TcxSchedulerDates::MinuteLength);
        anchor = cursor;
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            // The first arrow press only shows where the cursor is.
            FSelAnchor = cursor;
            scheduler->UnselectEvents();
            SelectSlots(cursor, cursor);
            MakeTimeVisible(cursor);
            return true;
        }
    } else {
        // The anchor is kept only while it lies between the selection's start and its last slot.
        // Otherwise the start becomes the anchor, and the cursor is the opposite end.
        if (TcxSchedulerDates::IsNull(anchor) || anchor < selStart - TcxSchedulerDates::SecondLength
            || anchor > selFinish - step + TcxSchedulerDates::SecondLength)
            anchor = selStart;
        cursor = TcxSchedulerDates::SameDateTime(anchor, selStart) ? TcxSchedulerDates::RoundToSecond(selFinish - step)
                                                                   : selStart;
    }
    TDateTime day = TcxSchedulerDates::DateOf(cursor);
    int minute = TcxSchedulerDates::MinuteOfDay(cursor);
    // A cursor within the day's last second counts as the last row.
    if (cursor - day >= 1 - TcxSchedulerDates::SecondLength)
        minute = lastMinute;

    auto stepDay = [&](int ADirection) {
        TDateTime next = day + ADirection;
        // In a work week, left and right skip days outside the work days, trying up to 7 steps.
        if (FWorkWeek)
            for (int i = 0; i < 7 && !TcxSchedulerDates::DayInSet(scheduler->WorkDays(), TcxSchedulerDates::DayOfWeek(next)); ++i)
                next += ADirection;
        return next;
    };
    switch (key) {
    case Qt::Key_Up:
        minute = std::max(firstMinute, minute - FTimeScale);
        break;
    case Qt::Key_Down:
        minute = std::min(lastMinute, minute + FTimeScale);
        break;
    case Qt::Key_Left:
        day = stepDay(-1);
        break;
    case Qt::Key_Right:
        day = stepDay(1);
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // Page keys move both the day and the anchor by the period, so a Shift selection moves
        // whole. The period is 7 in a work week, otherwise the number of shown days.
        const int period = FWorkWeek ? 7 : static_cast<int>(FDays.size());
        day += key == Qt::Key_PageUp ? -period : period;
        anchor += key == Qt::Key_PageUp ? -period : period;
        break;
    }
    case Qt::Key_Home: {
        // The work start, then the first row.
        const int workStart = TcxSchedulerDates::MinuteOfDay(scheduler->WorkStart()) / FTimeScale * FTimeScale;
        // The first Home goes to the work start, and a second goes to the first row. With work
        // from 08:00, 14:00 goes to 08:00, then to 00:00.
        minute = minute > workStart ? std::max(firstMinute, workStart) : firstMinute;
        break;
    }
    case Qt::Key_End: {
        const TDateTime finishTime = scheduler->WorkFinish();
        const int workFinish = (finishTime >= 1.0 ? cxDayMinutes : TcxSchedulerDates::MinuteOfDay(finishTime));
        // workLast is the start of the last slot before the work finish. A 17:00 finish at scale
        // 30 gives 16:30. A second End goes to the last row.
        const int workLast = std::max(0, (workFinish - 1) / FTimeScale * FTimeScale);
        minute = minute < workLast ? std::min(lastMinute, workLast) : lastMinute;
        break;
    }
    default:
        break;
    }
    // The keys stay within the years 1 to 9999.
    day = std::clamp(day, TcxSchedulerDates::FirstSupportedDay, TcxSchedulerDates::LastSupportedDay);
    // The anchor's upper limit keeps a whole slot on the last supported day.
    anchor = std::clamp(anchor, TcxSchedulerDates::FirstSupportedDay, TcxSchedulerDates::LastSupportedDay + 1 - step);
    const TDateTime newCursor = TcxSchedulerDates::RoundToSecond(day + minute * TcxSchedulerDates::MinuteLength);

    // A day not shown moves the shown days.
    if (!FDays.contains(day)) {
        QList<TDateTime> days;
        if (FWorkWeek) {
            days = DaysForDate(day);
        } else {
            // The shown block of days moves so that the new day becomes its first column when
            // moving earlier, or its last when moving later. With shown days 10–12, Right from the
            // 12th gives 11–13.
            const TDateTime shift = day < FDays.first() ? day - FDays.first() : day - FDays.last();
            for (TDateTime d : FDays)
                days.append(d + shift);
        }
        scheduler->SetSelectedDays(days);
    }
    // Items are unselected so the keys act on the time selection. Without Shift, the selection
    // collapses to the cursor's slot.
    scheduler->UnselectEvents();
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

// --- Scrolling

void TcxSchedulerDayView::DragAutoScroll(const QPoint &APos)
{
    if (APos.x() < 0 || APos.x() >= width())
        return;
    // The hot zones are half a row high at the top and bottom of the content. Holding a drag there
    // scrolls one row per call.
    const int edge = RowHeight() / 2;
    if (APos.y() > FAllDayBand.bottom() && APos.y() < FContentRect.top() + edge)
        SetTopRow(FTopRow - 1);
    else if (APos.y() > FContentRect.bottom() - edge && APos.y() < height())
        SetTopRow(FTopRow + 1);
}

void TcxSchedulerDayView::wheelEvent(QWheelEvent *AEvent)
{
    // A standard notch of 120 scrolls 3 rows. Over the band, each event scrolls one lane whatever
    // its size. The event is always accepted, so parents do not scroll as well.
    const int steps = AEvent->angleDelta().y() / 40;
    if (steps != 0) {
        if (AEvent->position().y() <= FAllDayBand.bottom() && AEvent->position().y() >= FAllDayBand.top()) {
            SetAllDayTopRow(FAllDayTopRow - (steps > 0 ? 1 : -1));
        } else {
            SetTopRow(FTopRow - steps);
        }
    }
    AEvent->accept();
}

void TcxSchedulerDayView::SetAllDayTopRow(int ARow)
{
    // The band's top lane keeps the last lane at the bottom of the band at most.
    ARow = std::clamp(ARow, 0, std::max(0, FAllDayRows - FAllDayVisibleRows));
    if (ARow == FAllDayTopRow)
        return;
    FAllDayTopRow = ARow;
    Invalidate();
}

void TcxSchedulerDayView::resizeEvent(QResizeEvent *AEvent)
{
    TcxSchedulerCustomView::resizeEvent(AEvent);
    Invalidate();
}

void TcxSchedulerDayView::MakeEventVisible(TcxSchedulerEvent *AEvent)
{
    // The layout drops band cells of lanes out of sight, so the top lane is stepped from 0 until
    // the item has a cell, for at most FAllDayRows tries.
    if (AEvent->IsAllDayOrMultiDay()) {
        // Bring its lane of the band into sight.
        for (int lane = 0; lane < FAllDayRows && CellsOf(AEvent).isEmpty(); ++lane)
            SetAllDayTopRow(lane);
        return;
    }
    // Timed items scroll the rows so their start time is visible.
    MakeTimeVisible(AEvent->Start());
}
