#pragma once

#include "records/users/GeneralFileOptionsTypes.h"

#include <QtCore/QDate>
#include <QtCore/QList>

class TInfoViewDataSet;

// What the main window's commands ask and tell the pages of other kinds
// (the event, task, diary and desktop-note lists, the calendar, the Today
// page): each page implements the interfaces of the commands it carries,
// and the main window finds them on the current page with dynamic_cast.

// The event list: opening the series or one occurrence of a recurring event.
class IEventViewCommands
{
public:
    virtual ~IEventViewCommands() = default;
    // A recurring event is selected.
    virtual bool RecurringEventSelected() = 0;
    virtual bool CanEditSeries() = 0;
    virtual void EditSeries() = 0;
    virtual void EditThisOccurence() = 0;
};

// The task list: states and percent complete of the selected tasks. A state
// is the task state's ordinal: not started, in progress, completed, awaiting,
// postponed (0 to 4).
class ITaskViewCommands
{
public:
    virtual ~ITaskViewCommands() = default;
    virtual void SetState(int AState) = 0;
    virtual void SetCompletionPercent(int APercent) = 0;
    // The focused task's state and percent; false when no task is focused.
    virtual bool GetFocusedTaskState(int &AState, int &APercent) = 0;
    // At most one task is selected and it is completed.
    virtual bool SingleSelectedTaskCompleted() = 0;
};

// The diary list.
class IDiaryViewCommands
{
public:
    virtual ~IDiaryViewCommands() = default;
    virtual void NewBypastDiary() = 0;
};

// The diary's navigator pane: its date or group view. Setting another view
// keeps it in the data file's settings and shows the diary list through it.
class IDiaryNavigator
{
public:
    virtual ~IDiaryNavigator() = default;
    virtual TDiaryViewKind GetDiaryViewKind() = 0;
    virtual void SetDiaryViewKind(TDiaryViewKind AKind) = 0;
};

// The desktop-note list.
class IStickyNoteViewCommands
{
public:
    virtual ~IStickyNoteViewCommands() = default;
    virtual void EnsureItVisible() = 0;
};

// A page that makes new calendar records at its selected time (the calendar
// and the Today page).
class ICalendarViewAction
{
public:
    virtual ~ICalendarViewAction() = default;
    virtual void NewEvent() = 0;
    virtual void NewWholeDayEvent() = 0;
    virtual void NewRecurrenceEvent() = 0;
    virtual void NewTask() = 0;
    virtual void NewDiary() = 0;
};

// The calendar page: its view, dates and task pad.
class ICalendarViewCommands
{
public:
    virtual ~ICalendarViewCommands() = default;
    virtual TCalendarViewKind GetCalendarViewKind() = 0;
    virtual void SetCalendarViewKind(TCalendarViewKind AKind) = 0;
    virtual void GotoToday() = 0;
    // Asks the user for a date and goes there.
    virtual void GotoDate() = 0;
    virtual QDate GetSelectedDate() = 0;
    virtual void GotoDateValue(const QDate &ADate) = 0;
    // Whether the quick go-to commands fit the current view.
    virtual bool CanQuickGotoNextDay() = 0;
    virtual bool CanQuickGotoNextWeek() = 0;
    virtual bool CanQuickGotoNextMonth() = 0;
    // The task pad: its date-navigator rows are saved before it hides; it
    // shows or hides, and lists its tasks again.
    virtual void SaveDateNavigatorRowCount() = 0;
    virtual void ShowTaskPane(bool AShow) = 0;
    virtual void RefreshTaskPane() = 0;
    // The date navigator shows or hides as the file's settings say.
    virtual void DetermineIfShowDateNavigator() = 0;
    // Reads everything again (after an import).
    virtual void Reload() = 0;
    // What the main window prints and exports of the page: the first and
    // last date the view shows; whether the task pad has the focus, its
    // list (not owned; nullptr without one) and its selected tasks' keys.
    virtual void GetCalendarViewDateRange(QDate &AStartDate, QDate &AEndDate) = 0;
    virtual bool TaskPadIsFocused() = 0;
    virtual TInfoViewDataSet *TaskPadViewDataSet() = 0;
    virtual QList<int> TaskPadSelectedRecordIDs() = 0;
};
