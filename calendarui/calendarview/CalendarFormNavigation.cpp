// The calendar page's navigation: today, a date, the quick steps and the
// day view's time scale.
#include "calendarui/calendarview/CalendarForm.h"

#include "calendarui/calendarview/GoToDateForm.h"
#include "datafile/services/VxTimer.h"
#include "foundation/dates/DateUtils.h"
#include "platform/scheduler/Scheduler.h"
#include "platform/scheduler/SchedulerDayView.h"
#include "records/users/FileOptions.h"
#include "records/users/GeneralFileOptions.h"

#include <QtCore/QDate>
#include <QtGui/QAction>

// Goes to today's date with the time stripped and keeps the current view kind.
void TCalendarForm::GotoToday()
{
    GotoDate(TDateUtils::DateOf(TVxTimer::Now()));
}

void TCalendarForm::GotoDate(TDateTime ADate)
{
    // A duration of 0 and a null time let SelectTime choose the default selection for ADate.
    ShowCalendarViewKind(FCalendarViewKind, 0, NullDateTime, ADate);
}

// The dialog proposes the scheduler's selection start, or FSelDate when that selection is invalid.
// It starts with the current kind. On Cancel nothing changes.
void TCalendarForm::GotoDate()
{
    TDateTime date = GetSelectedDateTime();
    if (TDateUtils::InvalidDateTime(date))
        date = FSelDate;
    TCalendarViewKind kind = FCalendarViewKind;
    if (TCalendarGotoDateForm::Execute(date, kind, this))
        ShowCalendarViewKind(kind, 0, NullDateTime, date);
}

QDate TCalendarForm::GetSelectedDate()
{
    // Uses the same fallback to FSelDate as GotoDate and returns a QDate.
    TDateTime date = GetSelectedDateTime();
    if (TDateUtils::InvalidDateTime(date))
        date = FSelDate;
    return TDateTimeConv::ToQDate(date);
}

void TCalendarForm::GotoDateValue(const QDate &ADate)
{
    // An invalid date is ignored, so a failed step leaves the view as it is.
    if (ADate.isValid())
        GotoDate(TDateTimeConv::FromQDate(ADate));
}

bool TCalendarForm::CanQuickGotoNextDay()
{
    // Day steps are offered only in the day and time-grid kinds.
    return FCalendarViewKind == cvkDay || FCalendarViewKind == cvkTimeGrid;
}

bool TCalendarForm::CanQuickGotoNextWeek()
{
    // Week steps are offered in every kind except month and year.
    return FCalendarViewKind != cvkMonth && FCalendarViewKind != cvkYear;
}

bool TCalendarForm::CanQuickGotoNextMonth()
{
    // Month steps are offered in the day, month and time-grid kinds.
    return FCalendarViewKind == cvkDay || FCalendarViewKind == cvkMonth || FCalendarViewKind == cvkTimeGrid;
}

void TCalendarForm::UpdateQuickGotoActions()
{
    // Returns early when called before CreateActions has set the actions.
    if (!actGotoPreviousDay)
        return;
    const bool day = CanQuickGotoNextDay();
    const bool week = CanQuickGotoNextWeek();
    const bool month = CanQuickGotoNextMonth();
    actGotoPreviousDay->setVisible(day);
    actGotoNextDay->setVisible(day);
    actGotoPreviousWeek->setVisible(week);
    actGotoNextWeek->setVisible(week);
    actGotoPreviousMonth->setVisible(month);
    actGotoNextMonth->setVisible(month);
}

void TCalendarForm::GotoThisDay()
{
    ShowCalendarViewKind(cvkDay, 0, NullDateTime, TDateTimeConv::FromQDate(GetSelectedDate()));
}

void TCalendarForm::GotoStep(int ADays, int AMonths)
{
    // Days are added before months. With QDate, 31 January plus one month gives the last day of
    // February, for example 29 February 2024.
    GotoDateValue(GetSelectedDate().addDays(ADays).addMonths(AMonths));
}

void TCalendarForm::TimeScaleExecute(QAction *AAction)
{
    const int scale = AAction->data().toInt();
    // The scale is saved to the file options only when a row exists. The day view is changed
    // either way.
    if (TFileOptions *options = TFileOptions::Sole(false); options && options->HasRow()) {
        options->GeneralFileOptionsObj()->SetDayViewTimeScale(scale);
        options->Save();
    }
    schdlrMain->ViewDay()->SetTimeScale(scale);
}

void TCalendarForm::pmTimeRulerPopup()
{
    int scale = schdlrMain->ViewDay()->TimeScale();
    // The saved file option wins over the day view's own scale. When no action's minutes match,
    // none is checked.
    if (TFileOptions *options = TFileOptions::Sole(false); options && options->HasRow())
        scale = options->GeneralFileOptionsObj()->DayViewTimeScale();
    for (QAction *action : std::as_const(TimeScaleActions))
        action->setChecked(action->data().toInt() == scale);
}
