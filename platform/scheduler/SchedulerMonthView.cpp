/*
 * Lays out whole weeks that cover the selected days as a grid of day cells under a row of weekday
 * names. It shades the days outside the main month and captions each cell with its day number,
 * adding the month name on first days and in the first cell. With CompressWeekEnd, weeks start on
 * Monday and Saturday and Sunday share the sixth column. CalculateDayCells sets FMainMonth, which
 * PaintHeaders later uses for shading, so layout must run before painting. Paging moves by whole
 * months.
 */
#include "platform/scheduler/SchedulerMonthView.h"

#include "platform/scheduler/Scheduler.h"
#include "platform/scheduler/SchedulerDateCaptions.h"
#include "platform/scheduler/SchedulerDates.h"

#include <QtCore/QLocale>
#include <QtGui/QPainter>

#include <cmath>

TcxSchedulerMonthView::TcxSchedulerMonthView(TcxScheduler *AScheduler, QWidget *AParent)
    : TcxSchedulerDayCellsView(AScheduler, AParent)
{
}

TcxSchedulerMonthView::~TcxSchedulerMonthView() = default;

void TcxSchedulerMonthView::SetCompressWeekEnd(bool AValue)
{
    if (AValue == FCompressWeekEnd)
        return;
    FCompressWeekEnd = AValue;
    Invalidate();
}

int TcxSchedulerMonthView::WeekStartDay() const
{
    // A compressed week starts on Monday (1), so Saturday and Sunday land on i = 5 and 6 and can
    // share the last column.
    return FCompressWeekEnd ? 1 : Scheduler()->StartOfWeek();
}

QList<TDateTime> TcxSchedulerMonthView::DaysForDate(TDateTime ADate) const
{
    return TcxSchedulerDates::DaysBetween(TcxSchedulerDates::FirstDayOfMonth(ADate),
                                          MonthLastDay(ADate));
}

void TcxSchedulerMonthView::ShownRange(TDateTime &AFirst, TDateTime &ALast) const
{
    const QList<TDateTime> &days = Scheduler()->SelectedDays();
    // With no selected days, today's month is shown.
    TDateTime first = days.isEmpty() ? TcxSchedulerDates::FirstDayOfMonth(Scheduler()->Today()) : days.first();
    TDateTime last = days.isEmpty() ? MonthLastDay(Scheduler()->Today()) : days.last();
    AFirst = TcxSchedulerDates::WeekStart(first, WeekStartDay());
    // The range grows to whole weeks. For example, a month that starts on a Wednesday, with weeks
    // starting on Sunday, begins the preceding Sunday.
    ALast = TcxSchedulerDates::WeekStart(last, WeekStartDay()) + 6;
}

int TcxSchedulerMonthView::WeekCount() const
{
    TDateTime first, last;
    ShownRange(first, last);
    // Rounding absorbs fractional day differences. The span is always whole weeks, so 35 days
    // gives 5.
    return static_cast<int>(std::lround(last - first + 1)) / 7;
}

int TcxSchedulerMonthView::HeaderHeight() const
{
    return fontMetrics().height() + 6;
}

void TcxSchedulerMonthView::CalculateDayCells(QList<TDayCell> &ACells)
{
    TDateTime first, last;
    ShownRange(first, last);
    // The month most of the shown days belong to.
    FMainMonth = TcxSchedulerDates::FirstDayOfMonth(first + std::floor((last - first) / 2));
    const QSize size = LayoutSize();
    // At least one week, so the row division never divides by zero.
    const int weeks = std::max(1, WeekCount());
    const int columns = ColumnCount();
    const int top = HeaderHeight();
    const int height = std::max(0, size.height() - top);
    for (int week = 0; week < weeks; ++week) {
        // Integer proportional edges fill the height exactly and spread the remainder. A height of
        // 500 over 6 weeks gives edges at 0, 83, 166, 250 and so on.
        const int y0 = top + height * week / weeks;
        const int y1 = top + height * (week + 1) / weeks;
        for (int i = 0; i < 7; ++i) {
            // Sunday (i = 6) reuses column 5, and WeekEndHalf gives Saturday and Sunday each a
            // part of that rectangle, chosen by i == 5.
            const int column = FCompressWeekEnd && i == 6 ? 5 : i;
            const int x0 = size.width() * column / columns;
            const int x1 = size.width() * (column + 1) / columns;
            // QPoint corners are inclusive, so subtracting 1 stops neighbouring cells from
            // overlapping.
            QRect rect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
            if (FCompressWeekEnd && i >= 5)
                rect = WeekEndHalf(rect, i == 5);
            TDayCell cell;
            cell.Date = first + week * 7 + i;
            cell.Rect = rect;
            // Days the control does not support get no cell, which leaves a gap in the grid.
            if (IsSupportedDay(cell.Date))
                ACells.append(cell);
        }
    }
}

void TcxSchedulerMonthView::PaintHeaders(QPainter &APainter)
{
    const QPalette &pal = palette();
    const QSize size = LayoutSize();
    const int top = HeaderHeight();
    const int columns = ColumnCount();
    const QLocale locale;
    APainter.fillRect(QRect(0, 0, size.width(), top), pal.button());
    APainter.setPen(pal.color(QPalette::ButtonText));
    for (int column = 0; column < columns; ++column) {
        // Uses the same proportional column split as the day cells, so the headers line up with
        // them.
        const QRect rect(QPoint(size.width() * column / columns, 0), QPoint(size.width() * (column + 1) / columns - 1, top - 1));
        // Sunday is 0 here, but QLocale numbers Sunday as 7, hence the mapping on the next line.
        const int weekday = (WeekStartDay() + column) % 7;   // 0 Sunday
        QString text = locale.dayName(weekday == 0 ? 7 : weekday, QLocale::LongFormat);
        // The shared weekend column shows the short Saturday and Sunday names. Elsewhere, a long
        // name wider than the column minus 6 px falls back to the short name.
        if (FCompressWeekEnd && column == 5)
            text = locale.dayName(6, QLocale::ShortFormat) + QLatin1Char('/') + locale.dayName(7, QLocale::ShortFormat);
        else if (APainter.fontMetrics().horizontalAdvance(text) > rect.width() - 6)
            text = locale.dayName(weekday == 0 ? 7 : weekday, QLocale::ShortFormat);
        APainter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, text);
        APainter.setPen(pal.color(QPalette::Mid));
        APainter.drawLine(rect.topRight(), rect.bottomRight());
        APainter.setPen(pal.color(QPalette::ButtonText));
    }
    // The days of the other months are shaded.
    QColor shade = pal.color(QPalette::AlternateBase);
    // If AlternateBase matches Base, Base is darkened slightly so the shading stays visible.
    if (shade == pal.color(QPalette::Base))
        shade = pal.color(QPalette::Base).darker(106);
    for (const TDayCell &cell : MutableDayCells())
        if (std::fabs(TcxSchedulerDates::FirstDayOfMonth(cell.Date) - FMainMonth) >= 0.5)
            APainter.fillRect(cell.Rect, shade);
}

QString TcxSchedulerMonthView::DayCaptionText(const TDayCell &ACell) const
{
    const int day = TcxSchedulerDates::Day(ACell.Date);
    // The month's name on its first day and in the first cell.
    if (day == 1 || std::fabs(ACell.Date - FirstVisibleDate()) < 0.5)
        return QString::number(day) + QLatin1Char(' ') + QLocale().monthName(TcxSchedulerDates::Month(ACell.Date), QLocale::ShortFormat);
    return QString::number(day);
}

void TcxSchedulerMonthView::PaintDayCaption(QPainter &APainter, const TDayCell &ACell, bool ASelected, bool AToday)
{
    const QPalette &pal = palette();
    QColor textColor = pal.color(ASelected ? QPalette::HighlightedText : QPalette::Text);
    // Today's caption is filled with the highlight colour when selected, otherwise with the today
    // colour and black text.
    if (AToday) {
        APainter.fillRect(ACell.CaptionRect.adjusted(1, 1, -1, 0),
                          ASelected ? pal.color(QPalette::Highlight) : TodayColor());
        if (!ASelected)
            textColor = Qt::black;
    } else if (ASelected) {
        // A selected day that is not today keeps the normal text colour in its unfilled caption.
        textColor = pal.color(QPalette::Text);
    }
    const QString text = DayCaptionText(ACell);
    // The provider's text left-aligned in the caption line, in the cell's
    // text colour; the day number right-aligned in the same line.
    const QString extra = TcxSchedulerDateCaptions::MonthDayCellCaption(ACell.Date);
    PaintCaptionTexts(APainter, ACell.CaptionRect, text, extra, textColor, textColor, Qt::AlignRight);
}

TDateTime TcxSchedulerMonthView::PeriodStep(TDateTime ADay, int ADirection) const
{
    // Moving to the previous or next period changes the date by whole months.
    return TcxSchedulerDates::IncMonth(ADay, ADirection);
}
