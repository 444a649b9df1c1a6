// The calendar page's views: showing a kind at a date, the kind taken from
// the active view, and the date navigator's handler.
#include "calendarui/calendarview/CalendarForm.h"

#include "calendarui/calendarview/VxCxSchedulerStorage.h"
#include "datafile/options/OptionsNotificationMgr.h"
#include "datafile/services/VxTimer.h"
#include "foundation/dates/DateUtils.h"
#include "platform/core/Exception.h"
#include "platform/scheduler/Scheduler.h"
#include "platform/scheduler/SchedulerDateNavigator.h"
#include "platform/scheduler/SchedulerDates.h"
#include "platform/scheduler/SchedulerDayView.h"
#include "platform/scheduler/SchedulerMonthView.h"
#include "platform/scheduler/SchedulerTimeGridView.h"
#include "platform/scheduler/SchedulerWeekView.h"
#include "platform/scheduler/SchedulerYearView.h"
#include "records/users/FileOptions.h"
#include "records/users/GeneralFileOptions.h"
#include "shell/CalendarViewListener.h"
#include "shell/taskpane/CalendarTaskPaneFrame.h"

#include <QtCore/QDate>
#include <QtCore/QScopeGuard>

namespace {

// Drops the time part, so every date handled by ShowCalendarViewKind is a midnight.
TDateTime CalendarDayOf(TDateTime AValue)
{
    return TDateUtils::DateOf(AValue);
}

} // namespace

bool TCalendarForm::IsTimeKind(TCalendarViewKind AKind) const
{
    return AKind == cvkDay || AKind == cvkWorkWeek || AKind == cvkTimeGrid;
}

void TCalendarForm::BringUpView(TCalendarViewKind AKind, TDateTime ADate)
{
    // before is the kind of the view active before the switch, or the current kind when no view is
    // active.
    const TCalendarViewKind before = KindOfActiveView(FCalendarViewKind);
    switch (AKind) {
    case cvkDay:
        schdlrMain->GoToDate(ADate, TcxSchedulerViewMode::vmDay);
        break;
    case cvkWeek:
        schdlrMain->GoToDate(ADate, TcxSchedulerViewMode::vmWeek);
        break;
    case cvkMonth: {
        // The whole month selected, the date itself in the view.
        const QDate date = TDateTimeConv::ToQDate(ADate);
        // For 14 March 2024, first is 1 March and first.addDays(31 - 1) is 31 March, so the whole
        // month is selected.
        const QDate first(date.year(), date.month(), 1);
        schdlrMain->GoToDate(ADate, TcxSchedulerViewMode::vmMonth);
        schdlrMain->SelectDays(TDateTimeConv::FromQDate(first),
                               TDateTimeConv::FromQDate(first.addDays(first.daysInMonth() - 1)));
        break;
    }
    case cvkWorkWeek:
        // Coming from the year or time-grid view, the work week is reached by way of the week
        // view.
        if (before == cvkYear || before == cvkTimeGrid)
            schdlrMain->GoToDate(ADate, TcxSchedulerViewMode::vmWeek);
        schdlrMain->GoToDate(ADate, TcxSchedulerViewMode::vmWorkWeek);
        break;
    case cvkYear:
        // Once the form has been shown, the year view is reached by way of the month view unless
        // the month or year view was active.
        if (FFormShowed && before != cvkMonth && before != cvkYear)
            schdlrMain->GoToDate(ADate, TcxSchedulerViewMode::vmMonth);
        schdlrMain->GoToDate(ADate, TcxSchedulerViewMode::vmYear);
        schdlrMain->DateNavigator()->SetDate(ADate);
        break;
    case cvkTimeGrid:
        schdlrMain->GoToDate(ADate, TcxSchedulerViewMode::vmTimeGrid);
        schdlrMain->DateNavigator()->SetDate(ADate);
        break;
    }
}

void TCalendarForm::SelectTime(int ADuration, TDateTime ATime, TDateTime ADate)
{
    const TcxSchedulerViewMode mode = schdlrMain->ViewMode();
    const bool timeView = mode == TcxSchedulerViewMode::vmDay || mode == TcxSchedulerViewMode::vmWorkWeek
                          || mode == TcxSchedulerViewMode::vmTimeGrid;
    if (timeView) {
        const TDateTime now = TVxTimer::Now();
        if (TDateUtils::InvalidDateTime(ATime) && TDateUtils::SameDate(ADate, now)) {
            // The next half or full hour of today, for half an hour; after
            // 23:30 that is 00:00 of the shown day.
            const TDateTime start = ADate + TDateUtils::TimeOf(TDateUtils::GetNextHalfOrFullTime(now));
            schdlrMain->SetTimeSelection(start, start + 30.0 / 1440.0);
            return;
        }
        if (!TDateUtils::InvalidDateTime(ATime) && ADuration > 0
            && TDateUtils::SameDate(schdlrMain->SelStart(), ADate)) {
            const TDateTime start = ADate + ATime;
            schdlrMain->SetTimeSelection(start, start + ADuration / 1440.0);
            return;
        }
    }
    schdlrMain->SetTimeSelection(ADate, ADate + 1.0);
}

// Records ADate as FSelDate and wraps the switch in BeginUpdate/EndUpdate. While
// FDisableNotifyListeners is raised, the selection and view handlers skip their own kind changes.
// The scope guard lowers the counter, sets and stores AKind and ends the update even if a step
// throws. Captions are refreshed after the guard has run.
void TCalendarForm::ShowCalendarViewKind(TCalendarViewKind AKind, int ADuration, TDateTime ATime, TDateTime ADate)
{
    ADate = CalendarDayOf(ADate);
    FSelDate = ADate;
    schdlrMain->BeginUpdate();
    // A counter, not a flag, so nested calls stack and only the outermost one lets listeners hear.
    ++FDisableNotifyListeners;
    {
        auto finally = qScopeGuard([this, AKind] {
            --FDisableNotifyListeners;
            SetCalendarViewKindValue(AKind);
            schdlrMain->EndUpdate();
        });
        schdlrMain->ClearSelectedDays();
        BringUpView(AKind, ADate);
        SelectTime(ADuration, ATime, ADate);
        // Reports the new range directly. The kind is not touched here because the counter is
        // still raised.
        DateNavigatorSelectionChanged(schdlrMain->FirstSelectedDay(), schdlrMain->LastSelectedDay());
    }
    UpdateDateCaptions();
    UpdateRangeCaptions();
}

// Sets the kind, saves it to the file options when a row exists and announces okCalendarViewKind.
// It then notifies listeners (unless a show step is running) and updates the quick-step actions.
void TCalendarForm::SetCalendarViewKindValue(TCalendarViewKind AKind)
{
    FCalendarViewKind = AKind;
    if (TFileOptions *fileOptions = TFileOptions::Sole(false); fileOptions && fileOptions->HasRow()) {
        fileOptions->GeneralFileOptionsObj()->SetCalendarViewKind(AKind);
        fileOptions->Save();
        TOptionsNotificationMgr::Sole()->OptionsModified({okCalendarViewKind});
    }
    NotifyListeners();
    UpdateQuickGotoActions();
}

void TCalendarForm::NotifyListeners()
{
    if (FDisableNotifyListeners > 0)
        return;
    // The loop runs over a copy, so a listener that registers or unregisters during its callback
    // does not disturb it.
    const QList<ICalendarViewListener *> listeners = FListeners;
    for (ICalendarViewListener *listener : listeners)
        listener->CalendarViewKindChanged(FCalendarViewKind);
}

// When switching between two time kinds with a valid selection, the selected span carries over.
// For example, a SelFinish 0.0625 day after selStart rounds to 90 minutes. For the year kind,
// task-pane refresh is held off during the show, then the flag goes back to its earlier value and
// one refresh is made.
void TCalendarForm::SetCalendarViewKind(TCalendarViewKind AKind)
{
    const bool suppress = AKind == cvkYear;
    const bool wasSuppressed = FDisableTaskPaneRefresh;
    if (suppress)
        FDisableTaskPaneRefresh = true;
    {
        auto restore = qScopeGuard([this, wasSuppressed] { FDisableTaskPaneRefresh = wasSuppressed; });
        const TDateTime selStart = GetSelectedDateTime();
        const TDateTime date = CalendarDayOf(TDateUtils::InvalidDateTime(selStart) ? FSelDate : selStart);
        if (IsTimeKind(FCalendarViewKind) && IsTimeKind(AKind) && !TDateUtils::InvalidDateTime(selStart)) {
            const int duration = qRound((schdlrMain->SelFinish() - selStart) * 1440.0);
            ShowCalendarViewKind(AKind, duration, TDateUtils::TimeOf(selStart), date);
        } else {
            ShowCalendarViewKind(AKind, 0, NullDateTime, date);
        }
    }
    if (AKind == cvkYear) {
        if (fraTaskPane && fraTaskPane->DependsOnSelectedDays())
            RefreshTaskPaneView();
        // The first time the year view is shown, the navigator's whole range is reported once.
        if (!FYearViewShowed) {
            FYearViewShowed = true;
            DateNavigatorSelectionChanged(schdlrMain->DateNavigator()->FirstDate(),
                                          schdlrMain->DateNavigator()->LastDate());
        }
    }
}

// Re-shows the stored kind. If the stored kind is day or month and the scheduler is in that same
// mode, the previously selected days are restored and their data is forced to load from the first
// to the last day.
void TCalendarForm::ShowStoredKindAfterReload()
{
    const TDateTime selStart = GetSelectedDateTime();
    const TDateTime date = CalendarDayOf(TDateUtils::InvalidDateTime(selStart) ? FSelDate : selStart);
    const TcxSchedulerViewMode mode = schdlrMain->ViewMode();
    const bool keepSelection = (FCalendarViewKind == cvkDay && mode == TcxSchedulerViewMode::vmDay)
                               || (FCalendarViewKind == cvkMonth && mode == TcxSchedulerViewMode::vmMonth);
    const QList<TDateTime> days = schdlrMain->SelectedDays();
    // The last report would hide the new bridge's range from it.
    FLastDateNavigatorSelectionChangedStartTime = NullDateTime;
    FLastDateNavigatorSelectionChangedFinishTime = NullDateTime;
    SetCalendarViewKind(FCalendarViewKind);
    if (keepSelection && !days.isEmpty()) {
        schdlrMain->DateNavigator()->BeginUpdate();
        // The navigator's BeginUpdate/EndUpdate bracket the restore of the selected days as one
        // batch.
        schdlrMain->SetSelectedDays(days);
        schdlrMain->DateNavigator()->EndUpdate();
        FVxCxSchedulerStorage->ForceLoadData(days.first(), days.last());
        UpdateDateCaptions();
        UpdateRangeCaptions();
    }
    Q_UNUSED(date);
}

TCalendarViewKind TCalendarForm::KindOfActiveView(TCalendarViewKind ADefault) const
{
    // With no active view, the caller's default is returned.
    if (!schdlrMain->ActiveView())
        return ADefault;
    switch (schdlrMain->ViewMode()) {
    case TcxSchedulerViewMode::vmDay:
    case TcxSchedulerViewMode::vmWorkWeek:
        // The work week is drawn by the day view.
        return cvkDay;
    case TcxSchedulerViewMode::vmWeek:
        return cvkWeek;
    case TcxSchedulerViewMode::vmMonth:
        return cvkMonth;
    case TcxSchedulerViewMode::vmYear:
        return cvkYear;
    case TcxSchedulerViewMode::vmTimeGrid:
        return cvkTimeGrid;
    }
    return ADefault;
}

// Returns at once when the range equals the last one reported. Otherwise it loads the data for the
// view's range, refreshes the captions and refreshes the task pane when the pane depends on the
// selected days and is not held off.
void TCalendarForm::DateNavigatorSelectionChanged(TDateTime AStart, TDateTime AFinish)
{
    if (AStart == FLastDateNavigatorSelectionChangedStartTime && AFinish == FLastDateNavigatorSelectionChangedFinishTime)
        return;
    FLastDateNavigatorSelectionChangedStartTime = AStart;
    FLastDateNavigatorSelectionChangedFinishTime = AFinish;

    // Called inside the show-kind step the kind is set at its end.
    if (FDisableNotifyListeners == 0) {
        TCalendarViewKind kind = KindOfActiveView(FCalendarViewKind);
        if (kind != FCalendarViewKind)
            SetCalendarViewKindValue(kind);
    }

    TDateTime start = NullDateTime;
    TDateTime finish = NullDateTime;
    GetCalendarViewDateRange(start, finish);
    // Nothing is loaded when there is no storage or the view has no valid start day.
    if (FVxCxSchedulerStorage && !TDateUtils::InvalidDateTime(start)) {
        try {
            FVxCxSchedulerStorage->ForceLoadData(start, finish);
        } catch (const Exception &) {
            // The months stay unloaded; the next look at them tries again.
        }
    }
    UpdateRangeCaptions();
    UpdateDateCaptions();
    if (fraTaskPane && fraTaskPane->DependsOnSelectedDays() && !FDisableTaskPaneRefresh)
        RefreshTaskPaneView();
}

// Adopts the active view's kind, except during a show step. A work-week kind stays as it is when
// the active view reports day, since vmWorkWeek also maps to cvkDay.
void TCalendarForm::ViewTypeChanged()
{
    if (FDisableNotifyListeners > 0)
        return;
    const TCalendarViewKind kind = KindOfActiveView(FCalendarViewKind);
    if (kind != FCalendarViewKind && !(kind == cvkDay && FCalendarViewKind == cvkWorkWeek))
        SetCalendarViewKindValue(kind);
}

void TCalendarForm::SelectionChanged()
{
    // FProcessingMainSelectionChanged stops this handler from re-entering itself through the calls
    // below.
    if (FProcessingMainSelectionChanged || FDisableNotifyListeners > 0)
        return;
    FProcessingMainSelectionChanged = true;
    auto done = qScopeGuard([this] { FProcessingMainSelectionChanged = false; });
    const TcxSchedulerViewMode mode = schdlrMain->ViewMode();
    // The year mode reports the navigator's first-to-last range. The time-grid mode reports the
    // first selected day as a one-day range. Other modes only refresh the date captions.
    if (mode == TcxSchedulerViewMode::vmYear) {
        DateNavigatorSelectionChanged(schdlrMain->DateNavigator()->FirstDate(),
                                      schdlrMain->DateNavigator()->LastDate());
    } else if (mode == TcxSchedulerViewMode::vmTimeGrid) {
        const TDateTime first = schdlrMain->FirstSelectedDay();
        DateNavigatorSelectionChanged(first, first);
    }
    UpdateDateCaptions();
}

bool TCalendarForm::MoreEventsButtonClick(TDateTime ADate)
{
    // Opens the clicked date in the day view. Returning true tells the caller the click was
    // handled.
    ShowCalendarViewKind(cvkDay, 0, NullDateTime, ADate);
    return true;
}

TDateTime TCalendarForm::GetSelectedDateTime() const
{
    return schdlrMain->SelStart();
}

void TCalendarForm::GetCalendarViewDateRange(TDateTime &AStart, TDateTime &AFinish) const
{
    AStart = schdlrMain->FirstSelectedDay();
    AFinish = schdlrMain->LastSelectedDay();
    if (TDateUtils::InvalidDateTime(AStart))
        return;
    // In year mode the range widens to the whole year of the start day. For example, a start on 10
    // May 2024 gives 1 January to 31 December 2024.
    if (schdlrMain->ViewMode() == TcxSchedulerViewMode::vmYear) {
        const int year = TDateTimeConv::ToQDate(AStart).year();
        AStart = TDateTimeConv::FromQDate(QDate(year, 1, 1));
        AFinish = TDateTimeConv::FromQDate(QDate(year, 12, 31));
    }
}

void TCalendarForm::GetCalendarViewDateRange(QDate &AStartDate, QDate &AEndDate)
{
    TDateTime start = NullDateTime;
    TDateTime finish = NullDateTime;
    GetCalendarViewDateRange(start, finish);
    // An invalid start gives two null QDates.
    if (TDateUtils::InvalidDateTime(start)) {
        AStartDate = AEndDate = QDate();
        return;
    }
    AStartDate = TDateTimeConv::ToQDate(start);
    AEndDate = TDateTimeConv::ToQDate(finish);
}
