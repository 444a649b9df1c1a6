#pragma once

#include "platform/core/DateTime.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <memory>

class ICalendarViewListener;
class QMenu;
class QWidget;
class TInfoObject;
class TInfoViewDataSet;

// What the main window uses of the calendar and diary views (and of the
// holiday import). Their layer registers each through TService<I>
// (shell/Service.h) when it is built; the calendar and diary navigator panes
// register with TNavigatorFactory instead.

// TLabelMenuManager: a set-label sub-menu of events or tasks.
class ILabelMenuManager
{
public:
    virtual ~ILabelMenuManager() = default;
    // Translates the menu's items again.
    virtual void AppLanguageChanged() = 0;
};

// A change of the records a label menu acts on, given their keys.
using TModifySelectedRecordsProc = std::function<void(const QList<int> &AInfoIDs)>;
// Runs such a change over the current list's selected records (the focused
// record alone when only it is selected, else the selected keys) as one
// batch of the page; the main window gives it.
using TSetLabelProc = std::function<void(const TModifySelectedRecordsProc &AModify)>;
// The keys of the current list's selected records, as TSetLabelProc gives
// them; with ACheckDeleted the list first checks for records another user
// deleted (and stops the command when it finds some).
using TSelectedRecordIDsFunc = std::function<QList<int>(bool ACheckDeleted)>;

class ILabelMenuManagerFactory
{
public:
    virtual ~ILabelMenuManagerFactory() = default;
    // Fills AMenu with the event labels (ATaskLabels false) or the task
    // labels of the open file; a click sets the chosen label on the records
    // ASelectedRecordIDs gives, inside AOnSetLabel. On popup the label of the
    // first selected record is pressed.
    virtual std::unique_ptr<ILabelMenuManager> CreateForSetLabel(QMenu *AMenu, bool ATaskLabels,
                                                                 TSetLabelProc AOnSetLabel,
                                                                 TSelectedRecordIDsFunc ASelectedRecordIDs) = 0;
};

// TAttachmentMenuManager: the attachments sub-menu of the focused record.
class IAttachmentMenuManager
{
public:
    virtual ~IAttachmentMenuManager() = default;
};

// The record whose attachments the menu lists; nullptr when none.
using TFocusedInfoObjectFunc = std::function<TInfoObject *()>;

class IAttachmentMenuManagerFactory
{
public:
    virtual ~IAttachmentMenuManagerFactory() = default;
    virtual std::unique_ptr<IAttachmentMenuManager> Create(QMenu *AMenu, TFocusedInfoObjectFunc AFocusedInfoObject) = 0;
};

// TCalendarForm: what the main window tells the calendar page.
class ICalendarForm
{
public:
    virtual ~ICalendarForm() = default;
    // The page reports its view kind changes to the listener (not owned).
    virtual void AddListener(ICalendarViewListener *AListener) = 0;
};

// TImportHolidaysForm: imports a holiday file into the calendar.
class IImportHolidaysForm
{
public:
    virtual ~IImportHolidaysForm() = default;
    // True after an import; ARemindersChanged tells whether reminders were
    // added.
    virtual bool Execute(QWidget *AOwner, bool &ARemindersChanged) = 0;
};

// TSelectEventOrTaskTypeForm: asks whether events or tasks are printed or
// exported.
class ISelectEventOrTaskTypeForm
{
public:
    enum TReason { rfseottPrint, rfseottPrintPreview, rfseottExport };
    enum TAnswer { seottNone, seottEvents, seottTasks };
    virtual ~ISelectEventOrTaskTypeForm() = default;
    virtual TAnswer Execute(TReason AReason) = 0;
};

// TDateRangeEventViewDataSet and TDateRangeTaskViewDataSet: live lists of
// the events and tasks of a range of days (the Today page shows them); the
// main window makes them to print and export the calendar and the Today
// page. Both dates are days at midnight; the range ends before the day after
// AToDate. A query that fails raises to the caller.
class IDateRangeViewDataSetFactory
{
public:
    virtual ~IDateRangeViewDataSetFactory() = default;
    // One row per occurrence taking place in the range (changed occurrences
    // with their changed data, deleted ones left out), read from the events
    // that meet AWhereClause (empty: every event), with the columns ("*":
    // all) and order given.
    virtual std::unique_ptr<TInfoViewDataSet> CreateEventViewDataSet(TDateTime AFromDate, TDateTime AToDate,
                                                                     const QString &AWhereClause,
                                                                     const QString &AColumns,
                                                                     const QString &AOrderByColumns,
                                                                     bool AReadOnly) = 0;
    // The tasks due or completed in the range, under way across it, or open
    // and overdue; with AIncludeNoEndTimeTask those without an end time too,
    // with AHideCompletedTask no completed task.
    virtual std::unique_ptr<TInfoViewDataSet> CreateTaskViewDataSet(TDateTime AFromDate, TDateTime AToDate,
                                                                    bool AIncludeNoEndTimeTask,
                                                                    bool AHideCompletedTask) = 0;
};
