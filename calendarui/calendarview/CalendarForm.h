#pragma once

#include "datafile/options/OptionsObserver.h"
#include "platform/core/DateTime.h"
#include "platform/core/NullValues.h"
#include "records/users/GeneralFileOptionsTypes.h"
#include "shell/CalendarViewServices.h"
#include "shell/workpage/WorkPageBaseForm.h"
#include "shell/workpage/WorkPageCommandTargets.h"

#include <QtCore/QList>
#include <QtCore/QPointer>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class TAttachmentMenuManager;
class TCalendarTaskPaneFrame;
class TcxScheduler;
class TcxSchedulerCustomView;
class TcxSchedulerEvent;
struct TcxSchedulerHitTest;
struct TcxSchedulerMoveResult;
class TDomainClipboard;
class TDomainObject;
class TEvent;
class TEventLabelMenuManager;
class TReloadEventParas;
class TGeneralFileOptions;
class TInfoObject;
class TPriorityMenuManager;
class TVxCxSchedulerStorage;
class TWorkPageClass;

// Kind of the next new event the page's editor initialises.
enum TNewEventKind { nekNormal, nekWholeDay, nekRecurrence };

// The calendar page of the main window: the open file's events in the
// scheduler control (day, week, month, work week, year and time-grid view),
// its date navigator, a caption bar with the shown date and range in the
// Gregorian and the spare calendar, and the task pane in the control box.
// The bridge (TVxCxSchedulerStorage) loads the months the views touch.
//
// The view kind is kept in the file's settings and announced to the
// listeners (the main window) once per change.
class TCalendarForm : public TWorkPageBaseForm,
                      public ICalendarForm,
                      public ICalendarViewCommands,
                      public ICalendarViewAction,
                      private IOptionsObserver
{
    Q_OBJECT

public:
    explicit TCalendarForm(QWidget *AOwner = nullptr);
    ~TCalendarForm() override;

    // The page's class, as the calendar pane asks the main window for it.
    static const TWorkPageClass &Class();

    // --- TWorkPageBaseForm
    void AppLanguageChanged() override;
    void SetWorkPageCaption(const QString &AValue) override;
    void GetEditState(bool &ACut, bool &ACopy, bool &APaste, bool &ADelete, bool &ASelectAll) override;
    void DoCut() override;
    void DoCopy() override;
    void DoPaste() override;
    void DoDelete() override;
    void DoSelectAll() override;
    bool IsCalendarWorkPage() const override { return true; }
    QObject *GetComponentToPrint(bool APreview) override;
    void RefreshView() override;
    void RefreshViewWhenDateChanges() override;
    bool NeedRefreshViewWhenDateChanges() const override { return true; }
    bool CanProcessDateChangedEventNow() const override;
    void SetActiveControl() override;

    // --- ICalendarForm
    void AddListener(ICalendarViewListener *AListener) override;
    void RemoveListener(ICalendarViewListener *AListener);

    // --- ICalendarViewCommands
    TCalendarViewKind GetCalendarViewKind() override { return FCalendarViewKind; }
    void SetCalendarViewKind(TCalendarViewKind AKind) override;
    void GotoToday() override;
    void GotoDate() override;
    QDate GetSelectedDate() override;
    void GotoDateValue(const QDate &ADate) override;
    bool CanQuickGotoNextDay() override;
    bool CanQuickGotoNextWeek() override;
    bool CanQuickGotoNextMonth() override;
    void SaveDateNavigatorRowCount() override { SaveDateNavigatorRowCountSetting(); }
    void ShowTaskPane(bool AShow) override;
    void RefreshTaskPane() override { RefreshTaskPaneView(); }
    void DetermineIfShowDateNavigator() override;
    void Reload() override;
    void GetCalendarViewDateRange(QDate &AStartDate, QDate &AEndDate) override;
    bool TaskPadIsFocused() override;
    TInfoViewDataSet *TaskPadViewDataSet() override;
    QList<int> TaskPadSelectedRecordIDs() override;

    // --- ICalendarViewAction (the item commands)
    void NewEvent() override;
    void NewWholeDayEvent() override;
    void NewRecurrenceEvent() override;
    void NewTask() override;
    void NewDiary() override;

    // --- The page's own operations
    TCalendarViewKind CalendarViewKind() const { return FCalendarViewKind; }
    // Shows ADate in the current kind.
    void GotoDate(TDateTime ADate);
    // The scheduler's selection start (date and time).
    TDateTime GetSelectedDateTime() const;
    // The first and last day the view shows: the whole year in year view,
    // else the first and last day selected in the date navigator.
    void GetCalendarViewDateRange(TDateTime &AStart, TDateTime &AFinish) const;
    void DetermineIfShowTaskPane();
    void SaveDateNavigatorRowCountSetting();
    void RefreshTaskPaneView();

    TcxScheduler *Scheduler() const { return schdlrMain; }
    TVxCxSchedulerStorage *VxCxSchedulerStorage() const { return FVxCxSchedulerStorage.get(); }
    TCalendarTaskPaneFrame *TaskPane() const { return fraTaskPane; }

    // --- Designed controls
    QWidget *pnlCaptionInfo = nullptr;
    QLabel *lblWeekYearMonthDayInfo = nullptr;
    QLabel *lblWeekNumDayNumInfo = nullptr;
    QLabel *lblSpareCalendarDateRangeInfo = nullptr;
    QLabel *lblGregorianDateRangeInfo = nullptr;
    TcxScheduler *schdlrMain = nullptr;
    QMenu *pmContent = nullptr;
    QMenu *pmEvent = nullptr;
    QMenu *pmTimeRuler = nullptr;

    // Navigation.
    QAction *actGotoToday = nullptr;
    QAction *actGotoDate = nullptr;
    QAction *actGotoThisDay = nullptr;
    QAction *actGotoPreviousDay = nullptr;
    QAction *actGotoNextDay = nullptr;
    QAction *actGotoPreviousWeek = nullptr;
    QAction *actGotoNextWeek = nullptr;
    QAction *actGotoPreviousMonth = nullptr;
    QAction *actGotoNextMonth = nullptr;
    // Time scale of the day view (tags 60, 30, 15, 10, 6, 5).
    QList<QAction *> TimeScaleActions;
    // New records (New Task and New Diary Entry stay hidden on the page).
    QAction *actNewEvent = nullptr;
    QAction *actNewWholeDayEvent = nullptr;
    QAction *actNewRecurrenceEvent = nullptr;
    QAction *actNewTask = nullptr;
    QAction *actNewDiary = nullptr;
    // Opening items.
    QAction *actEventOpen = nullptr;
    QAction *actEventOpenSeries = nullptr;
    QAction *actEventOpenThisOccurence = nullptr;
    // Deleting and the page's clipboard.
    QAction *actEventDelete = nullptr;
    QAction *actEventCut = nullptr;
    QAction *actEventCopy = nullptr;
    QAction *actEventPaste = nullptr;
    // The current record's attachments, categories, contacts and folders.
    QAction *actEventAttachFile = nullptr;
    QAction *actEventAddLinkToFile = nullptr;
    QAction *actEventCategories = nullptr;
    QAction *actEventContacts = nullptr;
    QAction *actEventFolders = nullptr;

    // The times of a new event from the selection's start and finish (the
    // item commands' rule): the selection itself in the time views; in the
    // others a day's work start for half an hour (today: the next half or
    // full hour), several days from the first's work start to the last's
    // work finish, a recurring event over whole days.
    struct TNewEventTimes
    {
        TDateTime Start = 0;
        TDateTime End = 0;
    };
    static TNewEventTimes NewEventTimes(TNewEventKind AKind, bool ATimeView, TDateTime AStart, TDateTime AFinish,
                                        TDateTime ANow, TDateTime AWorkStart, TDateTime AWorkFinish);

    // The times a pasted or copy-dragged event takes from the selection
    // start: a whole-day event keeps its number of whole days from the
    // selection's date on; another keeps its duration, starting at the
    // selection start in the time views and elsewhere at the selection's
    // date with its own time of day.
    struct TPastedEventTimes
    {
        TDateTime Start = 0;
        TDateTime End = 0;
    };
    static TPastedEventTimes PastedEventTimes(bool AWholeDay, bool ATimeView, TDateTime AStart, TDateTime AEnd,
                                              TDateTime ASelStart);

    // The page's own record clipboard (events cut or copied on the page
    // paste only here).
    static TDomainClipboard *EventClipboard();

    // Deletes the selected items: occurrences or series after the question,
    // one-off events after the confirmation; the bridge reloads what went.
    void DeleteSelectedItems();

    // The time-ruler menu as it opens: the stored scale pressed.
    void pmTimeRulerPopup();

    // Translates the page, then applies the settings, makes the bridge and
    // wires the scheduler.
    void AfterConstruction() override;

    // --- Context menus and the commands on the current record
    //     (CalendarFormContextMenus.cpp, CalendarFormItemCommandsRecord.cpp)

    // Sub-menus of the two context menus ("Filter" is in both).
    QMenu *siEventLabel = nullptr;
    QMenu *siEventImportance = nullptr;
    QMenu *siEventPriority = nullptr;  // stays hidden: events have importance
    QMenu *siViewAttachment = nullptr;
    QMenu *siFilter = nullptr;

    // The free-space menu as it opens: the filter built once, Go to This Day
    // outside day view, Paste only when something can be pasted, rights.
    void pmContentPopup();
    // The item menu as it opens: the sub-menus built once, Edit Series and
    // Edit This Occurrence for occurrences (else Edit), View Attachment for
    // an item with attachments, Cut and Copy by the edit state, rights.
    void pmEventPopup();
    // The New, Delete, clipboard and record actions hidden while the user
    // may not edit data; an action hidden already stays hidden.
    void ApplyEditRights();

    // The record of the first selected item, read anew on every call and
    // kept by the page until the next one; nullptr without a selection or
    // when the event is gone.
    TInfoObject *GetCurrInfoObject();
    // The scheduled time of the first selected item; the null date-time for
    // a one-off event or without a selection.
    TDateTime GetSelectedEventScheduledTime() const;

    // The commands on the current record; each first runs the check for
    // events another user deleted and works on a record object of its own.
    void EventAttachFile();
    void EventAddLinkToFile();
    void EventCategories();
    void EventContacts();
    void EventFolders();

    TEventLabelMenuManager *EventLabelMenuManager() const { return FEventLabelMenuManager.get(); }
    TPriorityMenuManager *PriorityMenuManager() const { return FPriorityMenuManager.get(); }
    TAttachmentMenuManager *AttachmentMenuManager() const { return FAttachmentMenuManager.get(); }
    TEventLabelMenuManager *FilterEventLabelMenuManager() const { return FFilterEventLabelMenuManager.get(); }

protected:
    bool event(QEvent *AEvent) override;
    void showEvent(QShowEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    // --- building (CalendarFormLayout.cpp)
    void CreateControls();
    void CreateCaptionBar();
    void CreateActions();
    void CreateMenus();
    QAction *NewAction(const char *AName, const QString &ACaption);

    // --- context menus and record commands
    void CreateSubMenus();
    void CreateEventMenuManagers();
    void CreateFilterMenuManager();
    void FreeMenuManagers();
    void ConnectRecordCommands();
    // A fresh record object of the first selected item's event, after the
    // check for events another user deleted; nullptr when the command stops.
    std::unique_ptr<TEvent> CreateCurrEventForCommand();
    void AddAttachmentsToCurrEvent(bool ALink);
    // Runs a menu manager's apply step; the silent stop of the deleted check
    // ends it quietly.
    static void RunStoppable(const std::function<void()> &AApply);

    // --- settings and life (CalendarForm.cpp)
    void FormShow();
    void ApplySchedulerSettings();
    void ApplyCalendarFont();
    void OptionsModified(TOptionsKinds AModifiedOptionsKinds) override;
    void CreateStorage();
    void FreeStorage();
    static TGeneralFileOptions *FileOptions();

    // --- views (CalendarFormViews.cpp)
    // The central step: the kind at the date, with a time of day (null:
    // none) selected for ADuration minutes in the time views.
    void ShowCalendarViewKind(TCalendarViewKind AKind, int ADuration, TDateTime ATime, TDateTime ADate);
    void BringUpView(TCalendarViewKind AKind, TDateTime ADate);
    void SelectTime(int ADuration, TDateTime ATime, TDateTime ADate);
    void SetCalendarViewKindValue(TCalendarViewKind AKind);
    void NotifyListeners();
    void ShowStoredKindAfterReload();
    TCalendarViewKind KindOfActiveView(TCalendarViewKind ADefault) const;
    bool IsTimeKind(TCalendarViewKind AKind) const;
    void DateNavigatorSelectionChanged(TDateTime AStart, TDateTime AFinish);
    void ViewTypeChanged();
    void SelectionChanged();
    bool MoreEventsButtonClick(TDateTime ADate);

    // --- opening items (CalendarFormItemCommandsOpen.cpp)
    enum TOpenItemMode { oimAsk, oimSeries, oimOccurrence };
    // The deleted-by-other-user check of the bridge; false when it stopped.
    bool CheckDeletedByOtherUser();
    void OpenItem(TcxSchedulerEvent *AItem, TOpenItemMode AMode);
    void OpenSelectedItems(TOpenItemMode AMode);
    void SchedulerDblClick(const TcxSchedulerHitTest &AHit);

    // --- new records (CalendarFormItemCommandsNew.cpp)
    void ExecuteNewEvent(TNewEventKind AKind);
    void InitNewEvent(TInfoObject *AInfoObject);

    // --- deleting, the page's clipboard and editing items in the control
    //     (CalendarFormItemCommandsDelete.cpp, CalendarFormItemCommandsClipboard.cpp,
    //     CalendarFormItemCommandsEditing.cpp)
    // Wires the delete and clipboard actions, their rights, and the
    // control's delete, in-place, drag and resize hooks.
    void InitItemEditingCommands();
    // The stored event of the first selected item; nullptr without one or
    // when it is gone.
    std::unique_ptr<TEvent> NewEventOfFirstSelectedItem() const;
    bool FirstSelectedItemIsOccurrence() const;
    void DeleteItem(int AEventID, TDateTime AScheduledTime, bool AOccurrence, TReloadEventParas &AParas);
    void CutEvent();
    void CopyEvent();
    void PasteEvents();
    // Prepares a pasted (or copy-dragged) event: its folders as a paste
    // leaves them, then times from the selection start.
    void BeforePasteEvent(TDomainObject *ADomainObject);
    // The item's caption, and for a one-off event its times and whole-day
    // flag, go to its event, which is saved.
    void WriteItemToEvent(TcxSchedulerEvent *AItem);
    bool SchedulerBeforeEditing(TcxSchedulerEvent *AItem);
    void SchedulerAfterEditing(TcxSchedulerEvent *AItem, const QString &AText);
    bool SchedulerBeforeDragOrSizing(TcxSchedulerEvent *AItem);
    // The end of a drag (ADrag; with Ctrl a copy) or a resize over the
    // view: the item takes the new times and goes to its event.
    void SchedulerEndMove(const TcxSchedulerMoveResult &AResult, bool ADrag);
    void CopyDraggedEvent(TcxSchedulerEvent *AItem, TDateTime AStart, TDateTime AFinish);

    // --- items' pictures (CalendarFormItemDrawing.cpp)
    void InitEventImages();

    // --- caption bar (CalendarFormCaptions.cpp)
    void UpdateDateCaptions();
    void UpdateRangeCaptions();
    void PlaceCaptionLabels();
    void ApplyCaptionFonts();

    // --- navigation actions (CalendarFormNavigation.cpp)
    void UpdateQuickGotoActions();
    void GotoThisDay();
    void GotoStep(int ADays, int AMonths);
    void TimeScaleExecute(QAction *AAction);

    TDateTime FToday = 0;
    TDateTime FSelDate = 0;
    std::unique_ptr<TVxCxSchedulerStorage> FVxCxSchedulerStorage;
    QList<ICalendarViewListener *> FListeners;
    TNewEventKind FNewEventKind = nekNormal;
    bool FFormShowed = false;
    bool FYearViewShowed = false;
    bool FDoingAfterEditing = false;
    // The storage ID of the item being dragged or resized (0: none).
    qint64 FDragingEvent = 0;
    TCalendarTaskPaneFrame *fraTaskPane = nullptr;  // owned (a child)
    TCalendarViewKind FCalendarViewKind = cvkMonth;
    bool FDisableTaskPaneRefresh = false;
    bool FProcessingMainSelectionChanged = false;
    int FDisableNotifyListeners = 0;
    TDateTime FLastDateNavigatorSelectionChangedStartTime = NullDateTime;
    TDateTime FLastDateNavigatorSelectionChangedFinishTime = NullDateTime;
    std::unique_ptr<TEventLabelMenuManager> FEventLabelMenuManager;
    std::unique_ptr<TPriorityMenuManager> FPriorityMenuManager;
    std::unique_ptr<TAttachmentMenuManager> FAttachmentMenuManager;
    std::unique_ptr<TEventLabelMenuManager> FFilterEventLabelMenuManager;
    std::unique_ptr<TEvent> FSelectedEvent;
};
