/*
 * Lays out one calendar year as twelve month rows of day cells, each day in one of 37 weekday
 * columns so the first of every month sits under its weekday letter. These are overrides of the
 * day-cells view: CalculateDayCells supplies the cell rectangles, PaintHeaders draws the weekday
 * and month strips, and PaintDayCaption draws each day number. CalculateDayCells and PaintHeaders
 * recompute the same split of LayoutSize from font metrics, so headers and cells line up. Year
 * comes from the first selected day or today, and ShownRange and PeriodStep are derived from it.
 */
#include "platform/scheduler/SchedulerYearView.h"

#include "platform/scheduler/Scheduler.h"
#include "platform/scheduler/SchedulerDateNavigator.h"
#include "platform/scheduler/SchedulerDates.h"
#include "platform/scheduler/SchedulerEvent.h"

#include <QtCore/QLocale>
#include <QtGui/QPainter>

#include <algorithm>

TcxSchedulerYearView::TcxSchedulerYearView(TcxScheduler *AScheduler, QWidget *AParent)
    : TcxSchedulerDayCellsView(AScheduler, AParent)
{
}

TcxSchedulerYearView::~TcxSchedulerYearView() = default;

void TcxSchedulerYearView::SetAllDayEventsOnly(bool AValue)
{
    // An unchanged value returns early and causes no repaint.
    if (AValue == FAllDayEventsOnly)
        return;
    FAllDayEventsOnly = AValue;
    Invalidate();
}

int TcxSchedulerYearView::Year() const
{
    // A null first selected day falls back to today, so Year always yields a year.
    const TDateTime day = TcxSchedulerDates::IsNull(Scheduler()->FirstSelectedDay()) ? Scheduler()->Today()
                                                                                     : Scheduler()->FirstSelectedDay();
    return TcxSchedulerDates::Year(day);
}

void TcxSchedulerYearView::ShownRange(TDateTime &AFirst, TDateTime &ALast) const
{
    const int year = Year();
    // Both ends are inclusive dates covering the whole year.
    AFirst = TDateTimeConv::EncodeDate(year, 1, 1);
    ALast = TDateTimeConv::EncodeDate(year, 12, 31);
}

bool TcxSchedulerYearView::AcceptsEvent(const TcxSchedulerEvent *AEvent) const
{
    // With the filter off every event is accepted; with it on, only all-day ones.
    return !FAllDayEventsOnly || AEvent->AllDayEvent();
}

int TcxSchedulerYearView::CaptionHeight() const
{
    return fontMetrics().height();
}

int TcxSchedulerYearView::LineHeight() const
{
    // Two thirds of the font height, never below 5 pixels: a 15-pixel font gives 10, and a 6-pixel
    // font gives 4, which is raised to 5.
    return std::max(5, fontMetrics().height() * 2 / 3);
}

int TcxSchedulerYearView::MonthNameWidth() const
{
    // The widest standalone month name in the default locale, plus 10 pixels that leave room for
    // the 4-pixel insets used by PaintHeaders.
    int width = 0;
    const QLocale locale;
    for (int month = 1; month <= 12; ++month)
        width = std::max(width, fontMetrics().horizontalAdvance(locale.standaloneMonthName(month)));
    return width + 10;
}

int TcxSchedulerYearView::HeaderHeight() const
{
    return fontMetrics().height() + 6;
}

void TcxSchedulerYearView::CalculateDayCells(QList<TDayCell> &ACells)
{
    const int year = Year();
    const QSize size = LayoutSize();
    const int left = MonthNameWidth();
    const int top = HeaderHeight();
    // Both sizes are clamped to zero so a widget smaller than the header strips yields empty cells
    // rather than negative ones.
    const int width = std::max(0, size.width() - left);
    const int height = std::max(0, size.height() - top);
    const int startOfWeek = Scheduler()->StartOfWeek();
    for (int month = 1; month <= 12; ++month) {
        const TDateTime first = TDateTimeConv::EncodeDate(year, month, 1);
        // The column of the 1st is its weekday counted from the start of the week, kept in 0..6 by
        // adding 7 first. For example, weekday 1 with a week starting on 3 gives (1 - 3 + 7) % 7 =
        // 5. At most 6 plus 30 more days reaches column 36, the last of the 37.
        const int offset = (TcxSchedulerDates::DayOfWeek(first) - startOfWeek + 7) % 7;
        // The day count is the distance to MonthLastDay plus one, so a 31-day month gives 31
        // cells.
        const int days = static_cast<int>(MonthLastDay(first) - first) + 1;
        // Row edges come from integer proportions of the height, so the twelve rows tile it
        // exactly. With a height of 600, month 1 spans top to top+49 and month 2 spans top+50 to
        // top+99.
        const int y0 = top + height * (month - 1) / 12;
        const int y1 = top + height * month / 12;
        for (int day = 0; day < days; ++day) {
            const int column = offset + day;
            TDayCell cell;
            cell.Date = first + day;
            // Each right edge is the next column's left edge minus one, so neighbouring cells
            // never overlap. PaintHeaders uses the same formula, which keeps the letters over
            // their columns.
            cell.Rect = QRect(QPoint(left + width * column / DayColumns, y0),
                              QPoint(left + width * (column + 1) / DayColumns - 1, y1 - 1));
            ACells.append(cell);
        }
    }
}

void TcxSchedulerYearView::PaintHeaders(QPainter &APainter)
{
    const QPalette &pal = palette();
    const QSize size = LayoutSize();
    const int left = MonthNameWidth();
    const int top = HeaderHeight();
    const int width = std::max(0, size.width() - left);
    const int height = std::max(0, size.height() - top);
    const QLocale locale;
    // The top strip spans the full width and the left strip spans the month-name column; both use
    // the button brush.
    APainter.fillRect(QRect(0, 0, size.width(), top), pal.button());
    APainter.fillRect(QRect(0, top, left, height), pal.button());
    APainter.setPen(pal.color(QPalette::ButtonText));
    const int startOfWeek = Scheduler()->StartOfWeek();
    QColor weekend = pal.color(QPalette::Base).darker(106);
    for (int column = 0; column < DayColumns; ++column) {
        const int weekday = (startOfWeek + column) % 7;   // 0 Sunday
        const QRect rect(QPoint(left + width * column / DayColumns, 0), QPoint(left + width * (column + 1) / DayColumns - 1, top - 1));
        APainter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, TcxSchedulerDateNavigator::WeekdayLetter(weekday));
        // Weekday 0 or 6 shades the whole column below the header with a Base color darkened by a
        // factor of 106.
        if (weekday == 0 || weekday == 6)
            APainter.fillRect(QRect(rect.left(), top, rect.width(), height), weekend);
    }
    for (int month = 1; month <= 12; ++month) {
        // Each month label uses the same row edges as CalculateDayCells, inset 4 pixels on the
        // left and right.
        const QRect rect(QPoint(4, top + height * (month - 1) / 12), QPoint(left - 4, top + height * month / 12 - 1));
        APainter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, locale.standaloneMonthName(month));
    }
}

void TcxSchedulerYearView::PaintDayCaption(QPainter &APainter, const TDayCell &ACell, bool ASelected, bool AToday)
{
    const QPalette &pal = palette();
    QColor textColor = pal.color(QPalette::Text);
    // Today's caption gets a filled background: Highlight when it is also selected, otherwise
    // TodayColor. The text switches to HighlightedText or black to stay readable on that fill.
    if (AToday) {
        // The fill leaves a 1-pixel margin on the left, top and right of the caption.
        APainter.fillRect(ACell.CaptionRect.adjusted(1, 1, -1, 0), ASelected ? pal.color(QPalette::Highlight) : TodayColor());
        textColor = ASelected ? pal.color(QPalette::HighlightedText) : QColor(Qt::black);
    }
    APainter.setPen(textColor);
    APainter.drawText(ACell.CaptionRect.adjusted(1, 0, -1, 0), Qt::AlignCenter | Qt::TextSingleLine,
                      QString::number(TcxSchedulerDates::Day(ACell.Date)));
}

TDateTime TcxSchedulerYearView::PeriodStep(TDateTime ADay, int ADirection) const
{
    // One step is twelve months, so a direction of -1 moves to the same day of the previous year.
    return TcxSchedulerDates::IncMonth(ADay, 12 * ADirection);
}
