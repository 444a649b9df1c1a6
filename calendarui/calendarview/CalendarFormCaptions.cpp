// The calendar page's caption bar: the shown date with its week and day
// number, and the shown range in the Gregorian and the spare calendar.
#include "calendarui/calendarview/CalendarForm.h"

#include "calendar/Calendar.h"
#include "calendar/CalendarArithmetic.h"
#include "calendar/CalendarOptions.h"
#include "calendar/GregorianCalendar.h"
#include "calendar/VxCalendarUtils.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"
#include "platform/scheduler/Scheduler.h"
#include "platform/scheduler/SchedulerDateNavigator.h"
#include "ui/controls/KwPanel.h"

#include <QtGui/QFontMetrics>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>

namespace {

// Gap in pixels, counted twice between the page caption's text and the date labels and once
// between the range labels and the panel's right edge.
constexpr int CCaptionLabelMargin = 8;

// One date's name, or "A to B" for two different dates.
QString CalendarRangeName(const TCalendarArithmetic &ACalendar, TDateTime AStart, TDateTime AFinish)
{
    // When both dates fall on the same day, only the start's short name is returned.
    const QString first = ACalendar.GetShortDateName(AStart);
    if (TDateUtils::SameDate(AStart, AFinish))
        return first;
    // Otherwise the resource's range format receives the two short names, the start first and the
    // finish second.
    return Format(TVxRSStore::Sole()->DateRangeFmt(), {first, ACalendar.GetShortDateName(AFinish)});
}

} // namespace

// The four caption labels take the application's menu font and the caption panel's text colour,
// set through each label's own palette.
void TCalendarForm::ApplyCaptionFonts()
{
    const QFont font = QApplication::font("QMenu");
    const QColor color = pnlCaption->palette().color(QPalette::WindowText);
    for (QLabel *label : {lblWeekYearMonthDayInfo, lblWeekNumDayNumInfo, lblSpareCalendarDateRangeInfo,
                          lblGregorianDateRangeInfo}) {
        label->setFont(font);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, color);
        label->setPalette(palette);
    }
}

void TCalendarForm::UpdateDateCaptions()
{
    // The scheduler's selection start comes first, and the date navigator's selection start is
    // used when it is invalid; when both are invalid, the two date labels are emptied.
    TDateTime date = GetSelectedDateTime();
    if (TDateUtils::InvalidDateTime(date))
        date = schdlrMain->DateNavigator()->SelectionStart();
    if (TDateUtils::InvalidDateTime(date)) {
        lblWeekYearMonthDayInfo->clear();
        lblWeekNumDayNumInfo->clear();
    } else {
        lblWeekYearMonthDayInfo->setText(TVxCalendarUtils::GetWeekYearMonthDayInfo(date));
        lblWeekNumDayNumInfo->setText(TVxCalendarUtils::GetWeekNumDayNumInfo(date));
    }
    // Placement runs after every text change because PlaceCaptionLabels resizes each label to its
    // text before moving it.
    PlaceCaptionLabels();
}

void TCalendarForm::UpdateRangeCaptions()
{
    // Both ends start as the null date-time, so a range that GetCalendarViewDateRange leaves
    // untouched counts as invalid below.
    TDateTime start = NullDateTime;
    TDateTime finish = NullDateTime;
    GetCalendarViewDateRange(start, finish);
    // Only the start is tested; an invalid start empties both range labels and hides the spare
    // one.
    if (TDateUtils::InvalidDateTime(start)) {
        lblGregorianDateRangeInfo->clear();
        lblSpareCalendarDateRangeInfo->clear();
        lblSpareCalendarDateRangeInfo->hide();
        PlaceCaptionLabels();
        return;
    }
    lblGregorianDateRangeInfo->setText(CalendarRangeName(*TGregorianCalendar::Sole(), start, finish));
    // The spare calendar comes from the calendar options and may be absent, which leaves spare
    // null.
    TCalendarArithmetic *spare = nullptr;
    if (TCalendar *calendar = TCalendarOptionsFactory::GetCalendarOptions().GetSpareCalendar())
        spare = calendar->GetCalendarArithmetic();
    // The spare range is shown only when both ends lie inside the spare calendar's range;
    // otherwise its label is hidden, and PlaceCaptionLabels then centres the Gregorian range over
    // the full panel height.
    if (spare && spare->InRange(start) && spare->InRange(finish)) {
        lblSpareCalendarDateRangeInfo->setText(
            spare->AppendCalendarNameOnDateName(CalendarRangeName(*spare, start, finish)));
        lblSpareCalendarDateRangeInfo->show();
    } else {
        lblSpareCalendarDateRangeInfo->clear();
        lblSpareCalendarDateRangeInfo->hide();
    }
    PlaceCaptionLabels();
}

void TCalendarForm::SetWorkPageCaption(const QString &AValue)
{
    // The left offset of the date labels depends on the caption's text width, so the labels are
    // placed again after the caption changes.
    TWorkPageBaseForm::SetWorkPageCaption(AValue);
    PlaceCaptionLabels();
}

void TCalendarForm::PlaceCaptionLabels()
{
    // Resize and caption changes can arrive before the caption labels exist; the first label's
    // absence stops the placement.
    if (!lblWeekYearMonthDayInfo)
        return;
    const int height = pnlCaption->height();
    // The panel is split into two rows of half its height, and each label is centred in its row;
    // for example, with height 40 and a label 14 high, the tops are (20-14)/2=3 and 20+3=23.
    const int row = height / 2;
    // The date texts 8 pixels right of the caption, one above the other.
    const int left = GetCaptionTextWidth() + 2 * CCaptionLabelMargin;
    for (QLabel *label : {lblWeekYearMonthDayInfo, lblWeekNumDayNumInfo})
        label->adjustSize();
    lblWeekYearMonthDayInfo->move(left, (row - lblWeekYearMonthDayInfo->height()) / 2);
    lblWeekNumDayNumInfo->move(left, row + (row - lblWeekNumDayNumInfo->height()) / 2);

    // The range right-aligned 8 pixels from the right edge; with the spare
    // calendar's range beneath it, the Gregorian one moves to the top row.
    const int right = pnlCaption->width() - CCaptionLabelMargin;
    lblGregorianDateRangeInfo->adjustSize();
    lblSpareCalendarDateRangeInfo->adjustSize();
    // isVisibleTo tests the spare label's own shown state relative to the panel, so it holds even
    // while the page itself is hidden; with height 40 and label 14, the Gregorian top is 3 when
    // the spare label is shown and (40-14)/2=13 when it is not.
    const int gregorianTop = lblSpareCalendarDateRangeInfo->isVisibleTo(pnlCaption)
                                 ? (row - lblGregorianDateRangeInfo->height()) / 2
                                 : (height - lblGregorianDateRangeInfo->height()) / 2;
    lblGregorianDateRangeInfo->move(right - lblGregorianDateRangeInfo->width(), gregorianTop);
    lblSpareCalendarDateRangeInfo->move(right - lblSpareCalendarDateRangeInfo->width(),
                                        row + (row - lblSpareCalendarDateRangeInfo->height()) / 2);
}

void TCalendarForm::resizeEvent(QResizeEvent *AEvent)
{
    TWorkPageBaseForm::resizeEvent(AEvent);
    // A width change moves the right-aligned range labels, so placement follows every resize.
    PlaceCaptionLabels();
}
