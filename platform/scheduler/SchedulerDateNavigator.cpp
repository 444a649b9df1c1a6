/*
 * A month calendar drawn as RowCount by ColCount months, each a grid of six week rows that starts
 * on the week's first day, with mouse and keyboard selection of a run of days. The selection is a
 * sorted list of dates without duplicates; FDate is the focused day and FAnchor the end that a
 * Shift extension keeps. Each change goes through Changed, which repaints unless BeginUpdate holds
 * it back. Given a scheduler, the navigator takes the scheduler's selected days when they change,
 * hands a user's selection back through ShowSelectionInScheduler, and follows the scheduler's
 * start of week and today whenever one of its views paints.
 */
#include "platform/scheduler/SchedulerDateNavigator.h"

#include "platform/scheduler/Scheduler.h"
#include "platform/scheduler/SchedulerDates.h"
#include "platform/scheduler/SchedulerDayView.h"
#include "platform/scheduler/SchedulerFormatController.h"
#include "platform/scheduler/SchedulerMonthView.h"
#include "platform/scheduler/SchedulerSideLayout.h"
#include "platform/scheduler/SchedulerTimeGridView.h"
#include "platform/scheduler/SchedulerWeekView.h"
#include "platform/scheduler/SchedulerYearView.h"

#include <QtCore/QLocale>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPolygon>

#include <algorithm>
#include <cmath>

namespace {

// Six rows of seven days hold any month, whatever weekday it starts on: a 31-day month starting in
// the grid's last column needs 6 + 31 = 37 cells, more than the 35 of five rows.
constexpr int NavigatorWeekRows = 6;

QDate NavFirstOfMonth(const QDate &ADate)
{
    return QDate(ADate.year(), ADate.month(), 1);
}

// Whole months from one month to another.
int NavMonthsBetween(const QDate &AFrom, const QDate &ATo)
{
    // Days are ignored, and the result is negative when ATo is earlier: from November 2023 to
    // February 2024 it gives 1 * 12 + (2 - 11) = 3.
    return (ATo.year() - AFrom.year()) * 12 + (ATo.month() - AFrom.month());
}

} // namespace

TcxSchedulerDateNavigator::TcxSchedulerDateNavigator(QWidget *AParent)
    : QWidget(AParent)
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without a scheduler the navigator starts on today's date, focused, anchored and alone
    // selected, with today's month shown first.
    FDate = TDateTimeConv::ToQDate(TDateTimeConv::Date());
    FFirstMonth = NavFirstOfMonth(FDate);
    FAnchor = FDate;
    FSelection = {FDate};
}

TcxSchedulerDateNavigator::TcxSchedulerDateNavigator(TcxScheduler *AScheduler, QWidget *AParent)
    : TcxSchedulerDateNavigator(AParent)
{
    // FScheduler is set even when null, so that Today, WeekNumberOf and ActualStartOfWeek fall
    // back to the system's values; only a real scheduler gets the side layout, the signal and the
    // event filters.
    FScheduler = AScheduler;
    if (!AScheduler)
        return;
    FSideLayout = new TcxSchedulerSideLayout(AScheduler, this);
    connect(AScheduler, &TcxScheduler::SelectedDaysChanged, this, &TcxSchedulerDateNavigator::SchedulerDaysChanged);
    // The navigator learns of changed scheduler settings only through the paints of these views
    // (see eventFilter); a null view is skipped.
    for (QWidget *view : std::initializer_list<QWidget *>{AScheduler->ViewDay(), AScheduler->ViewWeek(), AScheduler->ViewMonth(),
                                                         AScheduler->ViewYear(), AScheduler->ViewTimeGrid()})
        if (view)
            view->installEventFilter(this);
    // The values first seen, against which FollowSchedulerSettings compares later ones.
    FShownStartOfWeek = ActualStartOfWeek();
    FShownToday = Today();
}

bool TcxSchedulerDateNavigator::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // A paint of any watched view is the moment to check the scheduler's week start and today; the
    // event is not consumed and still reaches the view.
    if (AEvent->type() == QEvent::Paint)
        FollowSchedulerSettings();
    return QWidget::eventFilter(AWatched, AEvent);
}

void TcxSchedulerDateNavigator::FollowSchedulerSettings()
{
    const int startOfWeek = ActualStartOfWeek();
    const QDate today = Today();
    if (startOfWeek == FShownStartOfWeek && today == FShownToday)
        return;
    // Nothing repaints when neither changed; a new today only repaints, while a new start of week
    // moves the days of every grid, so PeriodChanged tells listeners that the first and last shown
    // days changed.
    const bool weeksMoved = startOfWeek != FShownStartOfWeek;
    FShownStartOfWeek = startOfWeek;
    FShownToday = today;
    Changed();
    if (weeksMoved)
        emit PeriodChanged();
}

TcxSchedulerDateNavigator::~TcxSchedulerDateNavigator() = default;

QDate TcxSchedulerDateNavigator::Today() const
{
    // ToDate turns an out-of-range value into an invalid date, so such a today marks no cell.
    return ToDate(FScheduler ? FScheduler->Today() : TDateTimeConv::Date());
}

void TcxSchedulerDateNavigator::SchedulerDaysChanged()
{
    // The scheduler's days replace the selection whole, and the focus and anchor move to the first
    // of them.
    if (FScheduler)
        SetSelectedDays(FScheduler->SelectedDays());
}

void TcxSchedulerDateNavigator::ShowSelectionInScheduler(TcxScheduler *AScheduler, TDateTime AStart, TDateTime AFinish)
{
    // Without a scheduler or with a null bound the scheduler is left as it is; reversed bounds are
    // swapped and the times of day dropped.
    if (!AScheduler || TcxSchedulerDates::IsNull(AStart) || TcxSchedulerDates::IsNull(AFinish))
        return;
    if (AFinish < AStart)
        std::swap(AStart, AFinish);
    const TDateTime start = TcxSchedulerDates::DateOf(AStart);
    const TDateTime finish = TcxSchedulerDates::DateOf(AFinish);
    const TcxSchedulerViewMode mode = AScheduler->ViewMode();
    // The mode change and the selection are made inside one BeginUpdate/EndUpdate of the
    // scheduler.
    AScheduler->BeginUpdate();
    // Year and time-grid views keep their mode and only go to the first day.
    if (mode == TcxSchedulerViewMode::vmYear || mode == TcxSchedulerViewMode::vmTimeGrid) {
        AScheduler->GoToDate(start, mode);
    } else {
        // Days counted inclusive of both ends, rounded so that a fractional difference still
        // counts whole days.
        const int count = static_cast<int>(std::lround(finish - start)) + 1;
        // Whole weeks: a multiple of seven days that starts on the scheduler's first day of the
        // week; seven days from a Wednesday, with weeks starting Monday, are not.
        const bool wholeWeeks =
            count % 7 == 0 && TcxSchedulerDates::WeekStart(start, AScheduler->StartOfWeek()) == start;
        // With weeks starting Monday: Monday to Sunday (7, whole) goes to the week view; two such
        // weeks (14) or any 15 days go to the month view; 10 days from a Wednesday go to the day
        // view.
        if (wholeWeeks && count == 7) {
            AScheduler->GoToDate(start, TcxSchedulerViewMode::vmWeek);
        } else if (wholeWeeks || count > 14) {
            AScheduler->GoToDate(start, TcxSchedulerViewMode::vmMonth);
            AScheduler->SelectDays(start, finish);
        } else {
            AScheduler->GoToDate(start, TcxSchedulerViewMode::vmDay);
            AScheduler->SelectDays(start, finish);
        }
    }
    AScheduler->EndUpdate();
}

TDateTime TcxSchedulerDateNavigator::ToDateTime(const QDate &ADate)
{
    // An invalid date becomes NullDate, so callers read an unset QDate as no date.
    return ADate.isValid() ? TDateTimeConv::FromQDate(ADate) : NullDate;
}

QDate TcxSchedulerDateNavigator::ToDate(TDateTime AValue)
{
    // The null date-time and anything beyond 9999 or before year 1.
    if (AValue >= 2958466.0 || AValue < -693593.0)
        return QDate();
    return TDateTimeConv::ToQDate(AValue);
}

QString TcxSchedulerDateNavigator::WeekdayLetter(int ADayOfWeek)
{
    const int weekday = ADayOfWeek % 7 == 0 ? 7 : ADayOfWeek % 7;   // QLocale: Monday 1 ... Sunday 7
    const QLocale locale;
    // The narrow name is used only when it starts with a letter; otherwise the first character of
    // the short name is shown, so each column still gets a letter.
    const QString narrow = locale.dayName(weekday, QLocale::NarrowFormat);
    if (!narrow.isEmpty() && narrow.at(0).isLetter())
        return narrow;
    return locale.dayName(weekday, QLocale::ShortFormat).left(1);
}

// --- Months shown

void TcxSchedulerDateNavigator::SetRowCount(int AValue)
{
    // Fewer than one row counts as one; an unchanged count does nothing.
    AValue = std::max(1, AValue);
    if (AValue == FRowCount)
        return;
    FRowCount = AValue;
    SetFirstMonth(FFirstMonth);   // still within the supported years
    updateGeometry();
    Changed();
    // The side layout is applied again once the size hint has changed; PeriodChanged follows
    // because more or fewer months are now shown.
    if (FSideLayout)
        FSideLayout->Apply();
    emit PeriodChanged();
}

void TcxSchedulerDateNavigator::SetColCount(int AValue)
{
    // The same steps as SetRowCount, for the columns.
    AValue = std::max(1, AValue);
    if (AValue == FColCount)
        return;
    FColCount = AValue;
    SetFirstMonth(FFirstMonth);   // still within the supported years
    updateGeometry();
    Changed();
    if (FSideLayout)
        FSideLayout->Apply();
    emit PeriodChanged();
}

void TcxSchedulerDateNavigator::SetFirstMonth(const QDate &AMonth)
{
    // An invalid month is ignored.
    if (!AMonth.isValid())
        return;
    // The months shown stay within the years 1 to 9999.
    const QDate lastFirst = QDate(9999, 12, 1).addMonths(-(MonthCount() - 1));
    // The first month is clamped so that the last shown month is at most December 9999: with 12
    // months shown the first is at most January 9999. The std::max keeps the range well formed
    // when more months are shown than the years hold.
    const QDate month = std::clamp(NavFirstOfMonth(AMonth), QDate(1, 1, 1), std::max(QDate(1, 1, 1), lastFirst));
    // A request that lands on the current month, for example after clamping, emits nothing.
    if (month == FFirstMonth)
        return;
    FFirstMonth = month;
    Changed();
    emit PeriodChanged();
}

QDate TcxSchedulerDateNavigator::GridStart(const QDate &AMonth) const
{
    const QDate first = NavFirstOfMonth(AMonth);
    const int weekday = first.dayOfWeek() % 7;   // Sunday 0
    // With weeks starting Monday (1) and the first a Sunday (0), offset = (0 - 1 + 7) % 7 = 6, so
    // the grid starts six days before the first of the month.
    const int offset = (weekday - ActualStartOfWeek() + 7) % 7;
    return first.addDays(-offset);
}

QDate TcxSchedulerDateNavigator::FirstDisplayedDay() const
{
    return GridStart(FFirstMonth);
}

QDate TcxSchedulerDateNavigator::LastDisplayedDay() const
{
    // The last grid's six rows end 41 days after its start, so the days after the last shown month
    // that fill its grid are included.
    return GridStart(MonthOfIndex(MonthCount() - 1)).addDays(NavigatorWeekRows * 7 - 1);
}

TDateTime TcxSchedulerDateNavigator::FirstDate() const
{
    return ToDateTime(FirstDisplayedDay());
}

TDateTime TcxSchedulerDateNavigator::LastDate() const
{
    return ToDateTime(LastDisplayedDay());
}

// --- Focused date and selection

TDateTime TcxSchedulerDateNavigator::Date() const
{
    return ToDateTime(FDate);
}

void TcxSchedulerDateNavigator::SetDate(TDateTime AValue)
{
    // An invalid or out-of-range value is ignored; otherwise the focus and anchor move there and
    // the months scroll to show it, while the selection stays as it was.
    const QDate date = ToDate(AValue);
    if (!date.isValid())
        return;
    FDate = date;
    FAnchor = date;
    ScrollToShow(date);
    Changed();
}

TDateTime TcxSchedulerDateNavigator::SelectionStart() const
{
    // The selection is sorted, so its first and last entries are its bounds; an empty one gives
    // NullDate for both.
    return FSelection.isEmpty() ? NullDate : ToDateTime(FSelection.first());
}

TDateTime TcxSchedulerDateNavigator::SelectionFinish() const
{
    return FSelection.isEmpty() ? NullDate : ToDateTime(FSelection.last());
}

void TcxSchedulerDateNavigator::SelectRange(const QDate &AFrom, const QDate &ATo)
{
    // The bounds may come in either order; the selection becomes each day between them inclusive,
    // already sorted and without duplicates, as IsSelected needs. Only a repaint follows, no
    // signal.
    const QDate from = std::min(AFrom, ATo);
    const QDate to = std::max(AFrom, ATo);
    FSelection.clear();
    for (QDate day = from; day <= to; day = day.addDays(1))
        FSelection.append(day);
    Changed();
}

void TcxSchedulerDateNavigator::SetSelection(TDateTime AStart, TDateTime AFinish)
{
    const QDate start = ToDate(AStart);
    const QDate finish = ToDate(AFinish);
    // Both bounds null clears the selection; one null gives a one-day selection of the other.
    if (!start.isValid() && !finish.isValid()) {
        ClearSelection();
        return;
    }
    const QDate from = start.isValid() ? start : finish;
    const QDate to = finish.isValid() ? finish : start;
    SelectRange(from, to);
    FDate = FSelection.first();
    FAnchor = FDate;
    // SelectionChanged is not emitted here, unlike after a user's selection.
    ScrollToShow(FDate);
}

void TcxSchedulerDateNavigator::SetSelectedDays(const QList<TDateTime> &ADays)
{
    QList<QDate> days;
    days.reserve(ADays.size());
    for (TDateTime value : ADays) {
        const QDate day = ToDate(value);
        if (day.isValid())
            days.append(day);
    }
    // Sorted and made unique, since IsSelected binary-searches the list; invalid days were dropped
    // above.
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    FSelection = days;
    // An empty result keeps the focus and anchor where they were.
    if (!FSelection.isEmpty()) {
        FDate = FSelection.first();
        FAnchor = FDate;
        ScrollToShow(FDate);
    }
    Changed();
}

QList<TDateTime> TcxSchedulerDateNavigator::SelectedDays() const
{
    QList<TDateTime> result;
    result.reserve(FSelection.size());
    for (const QDate &day : FSelection)
        result.append(ToDateTime(day));
    return result;
}

bool TcxSchedulerDateNavigator::IsSelected(const QDate &ADate) const
{
    // Correct only because every setter keeps FSelection sorted ascending.
    return std::binary_search(FSelection.cbegin(), FSelection.cend(), ADate);
}

void TcxSchedulerDateNavigator::ClearSelection()
{
    if (FSelection.isEmpty())
        return;
    FSelection.clear();
    Changed();
}

// --- Week conventions

void TcxSchedulerDateNavigator::SetShowWeekNumbers(bool AValue)
{
    if (AValue == FShowWeekNumbers)
        return;
    FShowWeekNumbers = AValue;
    // Week numbers add a column of CellWidth to every month (see Metrics), so the size hint
    // changes.
    updateGeometry();
    Changed();
    if (FSideLayout)
        FSideLayout->Apply();
}

int TcxSchedulerDateNavigator::WeekNumberOf(const QDate &ARowStart) const
{
    // Without a scheduler the system's first-week rule applies; each row is numbered by its first
    // day.
    const TcxSchedulerFirstWeekOfYear rule =
        FScheduler ? FScheduler->FirstWeekOfYear() : TcxSchedulerFirstWeekOfYear::fwySystem;
    return TcxSchedulerDates::WeekNumber(ToDateTime(ARowStart), ActualStartOfWeek(), rule);
}

void TcxSchedulerDateNavigator::SetStartOfWeek(int AValue)
{
    // Accepted values are -1 (follow the scheduler or the system format) and 0 to 6 with Sunday 0;
    // others are ignored.
    if (AValue < -1 || AValue > 6 || AValue == FStartOfWeek)
        return;
    FStartOfWeek = AValue;
    Changed();
    emit PeriodChanged();
}

int TcxSchedulerDateNavigator::ActualStartOfWeek() const
{
    // A fixed value wins; -1 follows the scheduler, or the system format when there is none.
    if (FStartOfWeek >= 0)
        return FStartOfWeek;
    return FScheduler ? FScheduler->StartOfWeek() : TSchedulerFormatController::StartOfWeek();
}

// --- Updates

void TcxSchedulerDateNavigator::BeginUpdate()
{
    // Calls nest: only the EndUpdate that brings the count back to zero repaints.
    ++FUpdateCount;
}

void TcxSchedulerDateNavigator::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate is ignored, so the count never goes negative.
    if (FUpdateCount == 0)
        return;
    if (--FUpdateCount == 0)
        update();
}

void TcxSchedulerDateNavigator::Changed()
{
    // While updates are held the repaint is skipped here and made by the last EndUpdate.
    if (FUpdateCount == 0)
        update();
}

// --- Scrolling

void TcxSchedulerDateNavigator::ScrollToShow(const QDate &ADate)
{
    if (!ADate.isValid())
        return;
    // Scrolls only as far as needed: a date before the first month becomes the first month, one
    // after the last becomes the last. With three months from March shown, a date in July makes
    // May the first month.
    const int offset = NavMonthsBetween(FFirstMonth, NavFirstOfMonth(ADate));
    if (offset < 0)
        SetFirstMonth(NavFirstOfMonth(ADate));
    else if (offset >= MonthCount())
        SetFirstMonth(NavFirstOfMonth(ADate).addMonths(-(MonthCount() - 1)));
}

void TcxSchedulerDateNavigator::ScrollMonths(int AMonths)
{
    // SetFirstMonth clamps, so scrolling past the supported years stops at their ends.
    SetFirstMonth(FFirstMonth.addMonths(AMonths));
}

void TcxSchedulerDateNavigator::TellUserSelection()
{
    if (FScheduler) {
        // Saved because SchedulerDaysChanged, reached through the scheduler's SelectedDaysChanged,
        // moves the focus and anchor to the first selected day.
        const QDate focused = FDate;
        const QDate anchor = FAnchor;
        ShowSelectionInScheduler(FScheduler, SelectionStart(), SelectionFinish());
        // The scheduler's days came back as the selection; the keyboard
        // goes on from where it was.
        FDate = focused;
        FAnchor = anchor;
        ScrollToShow(FDate);
    }
    // Emitted with or without a scheduler, with the bounds as they stand after the scheduler's
    // days came back.
    emit SelectionChanged(SelectionStart(), SelectionFinish());
}

// --- Geometry

TcxSchedulerDateNavigator::TMetrics TcxSchedulerDateNavigator::Metrics() const
{
    const QFontMetrics fm = fontMetrics();
    TMetrics m;
    m.Margin = 6;
    // Cells are sized from the font: two digits wide plus 10 pixels, so a font change alters every
    // size.
    m.CellWidth = fm.horizontalAdvance(QStringLiteral("00")) + 10;
    m.CellHeight = fm.height() + 4;
    m.HeaderHeight = fm.height() + 8;
    m.DayNamesHeight = fm.height() + 4;
    // Day columns start after the margin and, when shown, one cell-wide column of week numbers.
    m.DaysLeft = m.Margin + (FShowWeekNumbers ? m.CellWidth : 0);
    return m;
}

QSize TcxSchedulerDateNavigator::MonthSize() const
{
    const TMetrics m = Metrics();
    // One month is margins either side of seven columns wide, and header, day names, six rows and
    // a bottom margin high.
    return {m.DaysLeft + 7 * m.CellWidth + m.Margin, m.HeaderHeight + m.DayNamesHeight + NavigatorWeekRows * m.CellHeight + m.Margin};
}

QSize TcxSchedulerDateNavigator::sizeHint() const
{
    const QSize month = MonthSize();
    // The preferred size holds every month; the minimum size holds just one.
    return {month.width() * FColCount, month.height() * FRowCount};
}

QSize TcxSchedulerDateNavigator::minimumSizeHint() const
{
    return MonthSize();
}

QPoint TcxSchedulerDateNavigator::Origin() const
{
    const int used = MonthSize().width() * FColCount;
    // The months are centred horizontally when the widget is wider than they need, and keep to the
    // left edge when it is narrower.
    return {std::max(0, (width() - used) / 2), 0};
}

QRect TcxSchedulerDateNavigator::MonthRect(int AIndex) const
{
    if (AIndex < 0 || AIndex >= MonthCount())
        return {};
    const QSize month = MonthSize();
    const QPoint origin = Origin();
    // Months fill rows left to right: with three columns, index 4 is in row 1, column 1.
    return {origin.x() + (AIndex % FColCount) * month.width(), origin.y() + (AIndex / FColCount) * month.height(),
            month.width(), month.height()};
}

QRect TcxSchedulerDateNavigator::DayRect(const QDate &ADate) const
{
    if (!ADate.isValid())
        return {};
    const int last = MonthCount() - 1;
    // With March first, a late-February day gets index -1 and is placed in March's grid when it is
    // on or after that grid's start.
    int index = NavMonthsBetween(FFirstMonth, NavFirstOfMonth(ADate));
    if (index < 0 || index > last) {
        // A neighbour day is drawn only before the first and after the last month.
        if (index == -1 && ADate >= FirstDisplayedDay())
            index = 0;
        else if (index == last + 1 && ADate <= LastDisplayedDay())
            index = last;
        else
            return {};
    }
    // Each day is placed in its own month's grid, so a day that trails one shown month and begins
    // the next is drawn once, in the next; PaintMonth skips such cells.
    const QDate start = GridStart(MonthOfIndex(index));
    const qint64 offset = start.daysTo(ADate);
    if (offset < 0 || offset >= NavigatorWeekRows * 7)
        return {};
    const TMetrics m = Metrics();
    const QRect month = MonthRect(index);
    const int x = month.left() + m.DaysLeft + static_cast<int>(offset % 7) * m.CellWidth;
    const int y = month.top() + m.HeaderHeight + m.DayNamesHeight + static_cast<int>(offset / 7) * m.CellHeight;
    return {x, y, m.CellWidth, m.CellHeight};
}

TcxSchedulerDateNavigator::THitTest TcxSchedulerDateNavigator::HitTest(const QPoint &APos) const
{
    THitTest result;
    const TMetrics m = Metrics();
    for (int index = 0; index < MonthCount(); ++index) {
        const QRect month = MonthRect(index);
        if (!month.contains(APos))
            continue;
        const QDate monthDate = MonthOfIndex(index);
        if (APos.y() < month.top() + m.HeaderHeight) {
            // The scroll buttons are areas of header height plus margin, at the left of the first
            // month and the right of the first row's last month; elsewhere the header is hit as
            // Header with its month.
            if (index == 0 && APos.x() < month.left() + m.HeaderHeight + m.Margin)
                result.Kind = THitKind::PrevButton;
            else if (index == FColCount - 1 && APos.x() >= month.right() - m.HeaderHeight - m.Margin)
                result.Kind = THitKind::NextButton;
            else
                result.Kind = THitKind::Header;
            result.Date = monthDate;
            return result;
        }
        const int x = APos.x() - (month.left() + m.DaysLeft);
        const int y = APos.y() - (month.top() + m.HeaderHeight + m.DayNamesHeight);
        // In the week numbers or the margins no day is hit.
        if (x < 0 || y < 0 || x >= 7 * m.CellWidth || y >= NavigatorWeekRows * m.CellHeight)
            return result;
        const QDate day = GridStart(monthDate).addDays((y / m.CellHeight) * 7 + x / m.CellWidth);
        // The day must lie within the supported years and be drawn in this month, so a leading or
        // trailing day that belongs to another shown month does not hit here.
        if (day >= QDate(1, 1, 1) && day <= QDate(9999, 12, 31) && DayRect(day).contains(APos)) {
            result.Kind = THitKind::Day;
            result.Date = day;
        }
        return result;
    }
    return result;
}

// --- Painting

void TcxSchedulerDateNavigator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The whole widget is filled first, as WA_OpaquePaintEvent tells Qt that every pixel is
    // painted.
    painter.fillRect(rect(), palette().base());
    for (int index = 0; index < MonthCount(); ++index)
        PaintMonth(painter, index);
}

void TcxSchedulerDateNavigator::PaintMonth(QPainter &APainter, int AIndex) const
{
    const TMetrics m = Metrics();
    const QRect month = MonthRect(AIndex);
    const QDate monthDate = MonthOfIndex(AIndex);
    const QLocale locale;
    const QPalette &pal = palette();

    // Header: month and year, the scroll buttons in the outer months.
    const QRect header(month.left(), month.top(), month.width(), m.HeaderHeight);
    APainter.fillRect(header.adjusted(1, 1, -1, -1), pal.button());
    QFont bold = font();
    bold.setBold(true);
    APainter.setFont(bold);
    APainter.setPen(pal.color(QPalette::ButtonText));
    APainter.drawText(header, Qt::AlignCenter,
                      locale.standaloneMonthName(monthDate.month()) + QLatin1Char(' ') + QString::number(monthDate.year()));
    APainter.setFont(font());
    // The arrows are a quarter of the header height and lie inside the areas HitTest treats as the
    // scroll buttons.
    const int arrow = m.HeaderHeight / 4;
    const int midY = header.center().y();
    APainter.setBrush(pal.color(QPalette::ButtonText));
    APainter.setPen(Qt::NoPen);
    if (AIndex == 0) {
        const int x = header.left() + m.Margin + arrow;
        APainter.drawPolygon(QPolygon({QPoint(x, midY), QPoint(x + arrow, midY - arrow), QPoint(x + arrow, midY + arrow)}));
    }
    if (AIndex == FColCount - 1) {
        const int x = header.right() - m.Margin - arrow;
        APainter.drawPolygon(QPolygon({QPoint(x, midY), QPoint(x - arrow, midY - arrow), QPoint(x - arrow, midY + arrow)}));
    }
    APainter.setBrush(Qt::NoBrush);

    // Day names from the first day of the week, a line beneath.
    const int namesTop = month.top() + m.HeaderHeight;
    APainter.setPen(pal.color(QPalette::Text));
    for (int column = 0; column < 7; ++column) {
        const QRect cell(month.left() + m.DaysLeft + column * m.CellWidth, namesTop, m.CellWidth, m.DayNamesHeight);
        // Column c shows weekday (start + c) % 7 with Sunday 0: with Monday first, column 6 is
        // Sunday.
        APainter.drawText(cell, Qt::AlignCenter, WeekdayLetter((ActualStartOfWeek() + column) % 7));
    }
    APainter.setPen(pal.color(QPalette::Mid));
    APainter.drawLine(month.left() + m.DaysLeft, namesTop + m.DayNamesHeight - 1, month.left() + m.DaysLeft + 7 * m.CellWidth,
                      namesTop + m.DayNamesHeight - 1);

    // Week numbers, of the rows that show days of the month.
    const QDate start = GridStart(monthDate);
    if (FShowWeekNumbers) {
        APainter.setPen(pal.color(QPalette::PlaceholderText));
        for (int row = 0; row < NavigatorWeekRows; ++row) {
            const QDate rowStart = start.addDays(row * 7);
            // A row is numbered only when at least one of its days is drawn in this month, so rows
            // holding only the next month's days stay blank except in the last month shown.
            bool shown = false;
            for (int day = 0; day < 7 && !shown; ++day) {
                const QRect rect = DayRect(rowStart.addDays(day));
                shown = !rect.isEmpty() && month.contains(rect.center());
            }
            // Rows wholly outside the supported years are skipped too.
            if (!shown || rowStart.addDays(6) < QDate(1, 1, 1) || rowStart > QDate(9999, 12, 31))
                continue;
            const QRect cell(month.left() + m.Margin, month.top() + m.HeaderHeight + m.DayNamesHeight + row * m.CellHeight,
                             m.CellWidth, m.CellHeight);
            APainter.drawText(cell, Qt::AlignCenter, QString::number(WeekNumberOf(rowStart)));
        }
    }

    // Days.
    const QDate today = Today();
    for (int cell = 0; cell < NavigatorWeekRows * 7; ++cell) {
        const QDate day = start.addDays(cell);
        const QRect rect = DayRect(day);
        // Cells whose day is drawn in a neighbouring month's grid are skipped, so no day is drawn
        // twice.
        if (rect.isEmpty() || !month.contains(rect.center()))
            continue;
        // Days of other months, drawn only before the first and after the last month, take the
        // placeholder colour unless selected.
        const bool inMonth = day.month() == monthDate.month();
        if (IsSelected(day)) {
            APainter.fillRect(rect, pal.highlight());
            APainter.setPen(pal.color(QPalette::HighlightedText));
        } else {
            APainter.setPen(pal.color(inMonth ? QPalette::Text : QPalette::PlaceholderText));
        }
        APainter.drawText(rect, Qt::AlignCenter, QString::number(day.day()));
        // Today gets a red frame, and the focused day, while the widget has focus, a dotted frame
        // inside it in a colour readable on the highlight.
        if (day == today) {
            APainter.setPen(QPen(QColor(Qt::red), 1));
            APainter.drawRect(rect.adjusted(0, 0, -1, -1));
        }
        if (day == FDate && hasFocus()) {
            QPen pen(pal.color(IsSelected(day) ? QPalette::HighlightedText : QPalette::Text), 1, Qt::DotLine);
            APainter.setPen(pen);
            APainter.drawRect(rect.adjusted(1, 1, -2, -2));
        }
    }
}

// --- Mouse

void TcxSchedulerDateNavigator::mousePressEvent(QMouseEvent *AEvent)
{
    if (AEvent->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(AEvent);
        return;
    }
    const THitTest hit = HitTest(AEvent->position().toPoint());
    switch (hit.Kind) {
    case THitKind::PrevButton:
        ScrollMonths(-1);
        break;
    case THitKind::NextButton:
        ScrollMonths(1);
        break;
    case THitKind::Day:
        // Shift extends from the anchor; otherwise, or with no anchor, the pressed day becomes the
        // anchor and the selection a single day.
        if (!(AEvent->modifiers() & Qt::ShiftModifier) || !FAnchor.isValid())
            FAnchor = hit.Date;
        FDate = hit.Date;
        SelectRange(FAnchor, hit.Date);
        // The press already changed the selection, so the release reports it even without a move.
        FDragging = true;
        FDragChanged = true;
        break;
    default:
        break;
    }
    AEvent->accept();
}

void TcxSchedulerDateNavigator::mouseMoveEvent(QMouseEvent *AEvent)
{
    if (!FDragging)
        return;
    const THitTest hit = HitTest(AEvent->position().toPoint());
    // Only a move onto a new day selects again; the range always runs from the anchor kept at the
    // press.
    if (hit.Kind != THitKind::Day || hit.Date == FDate)
        return;
    FDate = hit.Date;
    SelectRange(FAnchor, hit.Date);
}

void TcxSchedulerDateNavigator::mouseReleaseEvent(QMouseEvent *AEvent)
{
    if (AEvent->button() != Qt::LeftButton || !FDragging)
        return;
    FDragging = false;
    // The selection goes to the scheduler and the listeners once, on release, not on each move.
    if (FDragChanged) {
        FDragChanged = false;
        TellUserSelection();
    }
}

// --- Keyboard

void TcxSchedulerDateNavigator::keyPressEvent(QKeyEvent *AEvent)
{
    QDate target;
    switch (AEvent->key()) {
    case Qt::Key_Left:
        target = FDate.addDays(-1);
        break;
    case Qt::Key_Right:
        target = FDate.addDays(1);
        break;
    case Qt::Key_Up:
        target = FDate.addDays(-7);
        break;
    case Qt::Key_Down:
        target = FDate.addDays(7);
        break;
    // Page keys move a month; QDate keeps the day where it can and otherwise takes the month's
    // last day, so 31 January goes to 28 or 29 February.
    case Qt::Key_PageUp:
        target = FDate.addMonths(-1);
        break;
    case Qt::Key_PageDown:
        target = FDate.addMonths(1);
        break;
    default:
        QWidget::keyPressEvent(AEvent);
        return;
    }
    // A step out of the supported years, or any key during a mouse drag, is swallowed without
    // moving.
    if (!target.isValid() || target < QDate(1, 1, 1) || target > QDate(9999, 12, 31) || FDragging) {
        AEvent->accept();
        return;
    }
    // The same Shift rule as a mouse press.
    if (!(AEvent->modifiers() & Qt::ShiftModifier) || !FAnchor.isValid())
        FAnchor = target;
    FDate = target;
    SelectRange(FAnchor, target);
    ScrollToShow(target);
    // Each key press reports at once, unlike the mouse, which reports on release.
    TellUserSelection();
    AEvent->accept();
}

void TcxSchedulerDateNavigator::focusInEvent(QFocusEvent *AEvent)
{
    QWidget::focusInEvent(AEvent);
    // Repaints so that the dotted focus frame appears or goes.
    update();
}

void TcxSchedulerDateNavigator::focusOutEvent(QFocusEvent *AEvent)
{
    QWidget::focusOutEvent(AEvent);
    update();
}

void TcxSchedulerDateNavigator::showEvent(QShowEvent *AEvent)
{
    QWidget::showEvent(AEvent);
    // The side layout is applied again once the navigator is shown.
    if (FSideLayout)
        FSideLayout->Apply();
}

void TcxSchedulerDateNavigator::resizeEvent(QResizeEvent *AEvent)
{
    QWidget::resizeEvent(AEvent);
    if (FSideLayout)
        FSideLayout->NavigatorResized();
}

void TcxSchedulerDateNavigator::changeEvent(QEvent *AEvent)
{
    QWidget::changeEvent(AEvent);
    // A new font changes every metric and so the size hint.
    if (AEvent->type() == QEvent::FontChange)
        updateGeometry();
}
