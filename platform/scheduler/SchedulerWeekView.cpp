/*
 * Places the seven days of a week, or the week after the selected day's week start, as rectangles
 * in one or two columns. Optionally the last two days share a single place. It also paints each
 * day's caption and moves by whole weeks. ShownRange and DaysForDate both take the week's first
 * day from WeekStartDay. That value is fixed at 1 with a compressed weekend and is otherwise the
 * scheduler's start of week. The setters only invalidate, and the base view calls
 * CalculateDayCells on the next layout.
 */
#include "platform/scheduler/SchedulerWeekView.h"

#include "platform/scheduler/Scheduler.h"
#include "platform/scheduler/SchedulerDateCaptions.h"
#include "platform/scheduler/SchedulerDates.h"

#include <QtCore/QLocale>
#include <QtGui/QPainter>

TcxSchedulerWeekView::TcxSchedulerWeekView(TcxScheduler *AScheduler, QWidget *AParent)
    : TcxSchedulerDayCellsView(AScheduler, AParent)
{
}

TcxSchedulerWeekView::~TcxSchedulerWeekView() = default;

void TcxSchedulerWeekView::SetShowAs1Column(bool AValue)
{
    if (AValue == FShowAs1Column)
        return;
    FShowAs1Column = AValue;
    // Invalidating makes the base view rebuild the day cells with the new arrangement.
    Invalidate();
}

void TcxSchedulerWeekView::SetCompressWeekEnd(bool AValue)
{
    if (AValue == FCompressWeekEnd)
        return;
    FCompressWeekEnd = AValue;
    Invalidate();
}

int TcxSchedulerWeekView::WeekStartDay() const
{
    return FCompressWeekEnd ? 1 : Scheduler()->StartOfWeek();
}

QList<TDateTime> TcxSchedulerWeekView::DaysForDate(TDateTime ADate) const
{
    const TDateTime start = TcxSchedulerDates::WeekStart(ADate, WeekStartDay());
    return TcxSchedulerDates::DaysBetween(start, start + 6);
}

void TcxSchedulerWeekView::ShownRange(TDateTime &AFirst, TDateTime &ALast) const
{
    // With no selected day, the week containing today is shown.
    const TDateTime day = TcxSchedulerDates::IsNull(Scheduler()->FirstSelectedDay()) ? Scheduler()->Today()
                                                                                     : Scheduler()->FirstSelectedDay();
    AFirst = TcxSchedulerDates::WeekStart(day, WeekStartDay());
    ALast = AFirst + 6;
}

void TcxSchedulerWeekView::CalculateDayCells(QList<TDayCell> &ACells)
{
    TDateTime first, last;
    ShownRange(first, last);
    const QSize size = LayoutSize();
    // Places: one per day, the weekend's two days in one when compressed.
    const int slotCount = FCompressWeekEnd ? 6 : 7;
    const int columns = FShowAs1Column ? 1 : 2;
    for (int i = 0; i < 7; ++i) {
        // With a compressed weekend, the seventh day shares the sixth day's place.
        const int slot = FCompressWeekEnd && i == 6 ? 5 : i;
        int column = 0;
        int row = slot;
        int rows = slotCount;
        if (columns == 2) {
            const int leftSlotCount = (slotCount + 1) / 2;   // 4 of 7, 3 of 6
            // In two columns with 7 places, places 0 to 3 go on the left and places 4 to 6 on the
            // right. Place 5, for example, lands in row 1 of 3 in the right column.
            column = slot < leftSlotCount ? 0 : 1;
            row = column == 0 ? slot : slot - leftSlotCount;
            rows = column == 0 ? leftSlotCount : slotCount - leftSlotCount;
        }
        // The integer proportions make neighbouring rectangles meet exactly, leaving no gaps or
        // overlaps.
        const int x0 = size.width() * column / columns;
        const int x1 = size.width() * (column + 1) / columns;
        const int y0 = size.height() * row / rows;
        const int y1 = size.height() * (row + 1) / rows;
        // The far corner is one pixel in because QRect's corner form includes it.
        QRect rect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
        if (FCompressWeekEnd && i >= 5)
            rect = WeekEndHalf(rect, i == 5);
        TDayCell cell;
        cell.Date = first + i;
        cell.Rect = rect;
        // Days outside the supported range get no cell, so the first or last week of the range has
        // fewer than seven cells.
        if (IsSupportedDay(cell.Date))
            ACells.append(cell);
    }
}

QString TcxSchedulerWeekView::DayCaptionText(const TDayCell &ACell) const
{
    const QDate date = TDateTimeConv::ToQDate(ACell.Date);
    return QLocale().toString(date, QStringLiteral("dddd, d MMMM"));
}

void TcxSchedulerWeekView::PaintDayCaption(QPainter &APainter, const TDayCell &ACell, bool ASelected, bool AToday)
{
    // A header: the button colour, today's in its own colour, a selected
    // today's in the highlight colour.
    const QPalette &pal = palette();
    const QRect rect = ACell.CaptionRect.adjusted(1, 1, -1, 0);
    QColor textColor = pal.color(QPalette::ButtonText);
    QColor providerColor = textColor;
    // On today's selected caption the provider text keeps the button text colour while the date
    // uses the highlighted text colour.
    if (AToday && ASelected) {
        APainter.fillRect(rect, pal.color(QPalette::Highlight));
        textColor = pal.color(QPalette::HighlightedText);
        providerColor = pal.color(QPalette::ButtonText);
    } else if (AToday) {
        APainter.fillRect(rect, TodayColor());
        textColor = Qt::black;
        providerColor = Qt::black;
    } else {
        APainter.fillRect(rect, pal.button());
    }
    PaintCaptionTexts(APainter, ACell.CaptionRect, DayCaptionText(ACell), TcxSchedulerDateCaptions::HeaderCaption(ACell.Date),
                      textColor, providerColor, Qt::AlignRight);
}

TDateTime TcxSchedulerWeekView::PeriodStep(TDateTime ADay, int ADirection) const
{
    // One period is seven days. ADirection gives the sign and the number of weeks.
    return ADay + 7 * ADirection;
}
