// The calendar page: creation, settings, the bridge, the task pane, what
// the main window asks, and what destruction stores.
#include "calendarui/calendarview/CalendarForm.h"

#include "calendar/events/Event.h"
#include "calendarui/calendarmenus/AttachmentMenuManager.h"
#include "calendarui/calendarmenus/EventLabelMenuManager.h"
#include "calendarui/calendarview/VxCxSchedulerStorage.h"
#include "datafile/options/OptionsNotificationMgr.h"
#include "datafile/services/VxTimer.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/options/Options.h"
#include "foundation/widgets/UIUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/graphics/Font.h"
#include "platform/grid/Grid.h"
#include "platform/scheduler/Scheduler.h"
#include "platform/scheduler/SchedulerControlBox.h"
#include "platform/scheduler/SchedulerDateNavigator.h"
#include "platform/scheduler/SchedulerDayView.h"
#include "platform/scheduler/SchedulerMonthView.h"
#include "platform/scheduler/SchedulerTimeGridView.h"
#include "platform/scheduler/SchedulerWeekView.h"
#include "platform/scheduler/SchedulerYearView.h"
#include "records/users/FileOptions.h"
#include "records/users/GeneralFileOptions.h"
#include "shell/CalendarViewListener.h"
#include "shell/workpage/WorkPageClass.h"
#include "shell/tasks/KwDBTreeList.h"
#include "shell/taskpane/CalendarTaskPaneFrame.h"
#include "ui/KwCreateForm.h"
#include "ui/theme/KwSkinChangedEvent.h"
#include "ui/priority/PriorityMenuManager.h"

#include <QtGui/QAction>
#include <QtWidgets/QApplication>

// Today and the selected date start equal, so RefreshViewWhenDateChanges sees the page as showing
// today.
TCalendarForm::TCalendarForm(QWidget *AOwner)
    : TWorkPageBaseForm(AOwner)
{
    setObjectName(QStringLiteral("CalendarForm"));
    FToday = TDateUtils::DateOf(TVxTimer::Now());
    FSelDate = FToday;
    CreateControls();
}

TCalendarForm::~TCalendarForm()
{
    FreeMenuManagers();
    TOptionsNotificationMgr::Sole()->DetachObserver(this);
    // Settings are stored only while an options row exists; a failing save is swallowed so that
    // destruction still completes.
    if (TGeneralFileOptions *options = FileOptions()) {
        SaveDateNavigatorRowCountSetting();
        options->SetDateNavigatorColCount(schdlrMain->DateNavigator()->ColCount());
        options->SetCalendarViewKind(FCalendarViewKind);
        try {
            TFileOptions::Sole()->Save();
        } catch (const Exception &) {
            // The page goes anyway; the settings stay as they were.
        }
    }
    // Storage is detached from the scheduler and freed before the pane is removed.
    FreeStorage();
    if (fraTaskPane) {
        // The control box lets go of the pane before the pane is deleted, and the pointer is
        // nulled for the checks that use it.
        schdlrMain->ControlBox()->SetControl(nullptr);
        delete fraTaskPane;
        fraTaskPane = nullptr;
    }
}

const TWorkPageClass &TCalendarForm::Class()
{
    // One static page class, built on first use; its factory makes the page through CreateForm.
    static const TWorkPageClass pageClass(QStringLiteral("TCalendarForm"), [](QWidget *AOwner) -> TWorkPageBaseForm * {
        return CreateForm<TCalendarForm>(AOwner);
    });
    return pageClass;
}

void TCalendarForm::AfterConstruction()
{
    TWorkPageBaseForm::AfterConstruction();
    // Attached here and detached in the destructor.
    TOptionsNotificationMgr::Sole()->AttachObserver(this);
    schdlrMain->FullRefresh();
    ApplyCaptionFonts();
    ApplyCalendarFont();
    ApplySchedulerSettings();
    TWorkPageBaseForm::SetWorkPageCaption(TVxRSStore::Sole()->Calendar());
    CreateStorage();
    InitEventImages();
    InitItemEditingCommands();

    connect(schdlrMain->DateNavigator(), &TcxSchedulerDateNavigator::SelectionChanged, this,
            &TCalendarForm::DateNavigatorSelectionChanged);
    connect(schdlrMain, &TcxScheduler::ViewTypeChanged, this, [this] { ViewTypeChanged(); });
    connect(schdlrMain, &TcxScheduler::SelectionChanged, this, &TCalendarForm::SelectionChanged);
    connect(schdlrMain, &TcxScheduler::SelectedDaysChanged, this, &TCalendarForm::SelectionChanged);
    // The sender is ignored; the handler's result is passed back to the scheduler.
    schdlrMain->OnMoreEventsButtonClick = [this](TcxScheduler *, TDateTime ADate) {
        return MoreEventsButtonClick(ADate);
    };

    // The pane's own New Task and New Diary Entry serve; the box waits for
    // the pane.
    actNewTask->setVisible(false);
    actNewDiary->setVisible(false);
    schdlrMain->ControlBox()->hide();
    ApplyEditRights();
    UpdateQuickGotoActions();
}

TGeneralFileOptions *TCalendarForm::FileOptions()
{
    TFileOptions *options = TFileOptions::Sole(false);
    // nullptr without an options row; callers then use defaults such as the month view, a visible
    // navigator and a visible pane.
    return options && options->HasRow() ? options->GeneralFileOptionsObj() : nullptr;
}

// --- The bridge

void TCalendarForm::CreateStorage()
{
    // The bridge is tied to the scheduler and its storage is handed over. FreeStorage undoes this
    // in reverse so the scheduler never holds a freed storage.
    FVxCxSchedulerStorage = std::make_unique<TVxCxSchedulerStorage>(schdlrMain);
    schdlrMain->SetStorage(FVxCxSchedulerStorage->Storage());
}

void TCalendarForm::FreeStorage()
{
    schdlrMain->SetStorage(nullptr);
    FVxCxSchedulerStorage.reset();
}

void TCalendarForm::Reload()
{
    FYearViewShowed = false;
    // The update bracket keeps the scheduler from redrawing between freeing the old storage and
    // making the new one.
    schdlrMain->BeginUpdate();
    FreeStorage();
    CreateStorage();
    ShowStoredKindAfterReload();
    schdlrMain->EndUpdate();
}

// --- Settings

void TCalendarForm::ApplySchedulerSettings()
{
    TOptions *options = TOptions::Sole();
    // The options number weekdays Monday 1 ... Sunday 7, the control Sunday
    // 0 ... Saturday 6.
    schdlrMain->SetFirstDayOfWeek(options->GetFirstDayOfWeek() % 7);
    // An option value outside these four cases leaves the control's setting unchanged.
    switch (options->GetFirstWeekOfYear()) {
    case TFirstWeekOfYear::fwoySystem:
        schdlrMain->SetFirstWeekOfYear(TcxSchedulerFirstWeekOfYear::fwySystem);
        break;
    case TFirstWeekOfYear::fwoyJan1:
        schdlrMain->SetFirstWeekOfYear(TcxSchedulerFirstWeekOfYear::fwyJan1);
        break;
    case TFirstWeekOfYear::fwoyFirstFullWeek:
        schdlrMain->SetFirstWeekOfYear(TcxSchedulerFirstWeekOfYear::fwyFirstFullWeek);
        break;
    case TFirstWeekOfYear::fwoyFirstFourDays:
        schdlrMain->SetFirstWeekOfYear(TcxSchedulerFirstWeekOfYear::fwyFirstFourDays);
        break;
    }
    TcxSchedulerDays days = 0;
    const TDaysOfWeek workdays = options->GetWorkdays();
    // Same renumbering into a bit set: Monday to Friday (1 to 5) sets bits 1 to 5, mask 0x3E;
    // Saturday sets bit 6 and Sunday bit 0.
    for (int day = 1; day <= 7; ++day)
        if (workdays.Contains(day))
            days |= 1u << (day % 7);
    schdlrMain->SetWorkDays(days);
    schdlrMain->SetWorkStart(TDateUtils::TimeOf(options->GetWorkStart()));
    schdlrMain->SetWorkFinish(TDateUtils::TimeOf(options->GetWorkFinish()));

    // File-specific view settings apply only with an options row; otherwise the views keep what
    // they have.
    if (TGeneralFileOptions *fileOptions = FileOptions()) {
        schdlrMain->ViewDay()->SetWorkTimeOnly(fileOptions->DayViewWorkTimeOnly());
        schdlrMain->ViewDay()->SetTimeScale(fileOptions->DayViewTimeScale());
        schdlrMain->ViewWeek()->SetShowAs1Column(fileOptions->WeekViewShowAs1Column());
        schdlrMain->ViewWeek()->SetCompressWeekEnd(fileOptions->WeekViewCompressWeekEnd());
        schdlrMain->ViewMonth()->SetCompressWeekEnd(fileOptions->MonthViewCompressWeekEnd());
        schdlrMain->ViewYear()->SetAllDayEventsOnly(fileOptions->YearViewAllDayEventsOnly());
        schdlrMain->ViewTimeGrid()->SetWorkTimeOnly(fileOptions->TimeGridViewWorkTimeOnly());
    }
}

void TCalendarForm::ApplyCalendarFont()
{
    TFont font;
    TOptions::Sole()->GetCalendarFont(font);
    schdlrMain->setFont(font.ToQFont());
}

void TCalendarForm::OptionsModified(TOptionsKinds AModifiedOptionsKinds)
{
    if (AModifiedOptionsKinds.Contains(okCalendar)) {
        ApplySchedulerSettings();
        // The work-week view is set again so it follows the new workdays.
        if (FCalendarViewKind == cvkWorkWeek)
            SetCalendarViewKind(cvkWorkWeek);
        schdlrMain->FullRefresh();
        UpdateDateCaptions();
        UpdateRangeCaptions();
    }
    // Whether tasks show in the calendar changes what the storage loads, so the whole bridge is
    // rebuilt.
    if (AModifiedOptionsKinds.Contains(okTasksInCalendarView))
        Reload();
    if (AModifiedOptionsKinds.Contains(okFont))
        ApplyCalendarFont();
}

// --- Showing

void TCalendarForm::showEvent(QShowEvent *AEvent)
{
    TWorkPageBaseForm::showEvent(AEvent);
    // FormShow runs only on the first show; later shows skip it.
    if (!FFormShowed) {
        FFormShowed = true;
        FormShow();
    }
}

void TCalendarForm::FormShow()
{
    const TGeneralFileOptions *options = FileOptions();
    ShowCalendarViewKind(options ? options->CalendarViewKind() : cvkMonth, 0, NullDateTime,
                         TDateUtils::DateOf(TVxTimer::Now()));
    // The pane is made on first show, not in the constructor, and gets the page as its action
    // target and a callback for the visible date range.
    fraTaskPane = CreateForm<TCalendarTaskPaneFrame>(
        this, static_cast<ICalendarViewAction *>(this),
        [this](QDate &AStart, QDate &AEnd) { GetCalendarViewDateRange(AStart, AEnd); });
    schdlrMain->ControlBox()->SetControl(fraTaskPane);
    DetermineIfShowDateNavigator();
    DetermineIfShowTaskPane();
    if (options)
        schdlrMain->DateNavigator()->SetColCount(qMax(1, options->DateNavigatorColCount()));
}

void TCalendarForm::DetermineIfShowDateNavigator()
{
    const TGeneralFileOptions *options = FileOptions();
    schdlrMain->DateNavigator()->setVisible(!options || options->ShowCalendarDateNavigator());
}

void TCalendarForm::DetermineIfShowTaskPane()
{
    const TGeneralFileOptions *options = FileOptions();
    const bool show = !options || options->ShowCalendarTaskPane();
    schdlrMain->ControlBox()->setVisible(show);
    // The row count is applied only while the pane shows, matching
    // SaveDateNavigatorRowCountSetting, which stores it only then.
    if (show && options)
        schdlrMain->DateNavigator()->SetRowCount(qMax(1, options->DateNavigatorRowCount()));
}

void TCalendarForm::ShowTaskPane(bool /*AShow*/)
{
    // The main window has set the option; the page follows it.
    DetermineIfShowTaskPane();
}

void TCalendarForm::SaveDateNavigatorRowCountSetting()
{
    TGeneralFileOptions *options = FileOptions();
    if (options && options->ShowCalendarTaskPane())
        options->SetDateNavigatorRowCount(schdlrMain->DateNavigator()->RowCount());
}

void TCalendarForm::RefreshTaskPaneView()
{
    if (fraTaskPane)
        fraTaskPane->Refresh();
}

bool TCalendarForm::TaskPadIsFocused()
{
    // False before the first show, when no pane exists yet; the two accessors below give empty
    // results then too.
    return fraTaskPane && fraTaskPane->GetIsFocused();
}

TInfoViewDataSet *TCalendarForm::TaskPadViewDataSet()
{
    return fraTaskPane ? fraTaskPane->TaskViewDataSet() : nullptr;
}

QList<int> TCalendarForm::TaskPadSelectedRecordIDs()
{
    return fraTaskPane ? fraTaskPane->GetSelectedRecordIDs() : QList<int>();
}

// --- What the main window asks

void TCalendarForm::AppLanguageChanged()
{
    TWorkPageBaseForm::AppLanguageChanged();
    TWorkPageBaseForm::SetWorkPageCaption(TVxRSStore::Sole()->Calendar());
    SetWorkPageCaption(TVxRSStore::Sole()->Calendar());
    UpdateDateCaptions();
    UpdateRangeCaptions();
    // Either label menu manager may be absent, so each is checked.
    if (FEventLabelMenuManager)
        FEventLabelMenuManager->AppLanguageChanged();
    if (FFilterEventLabelMenuManager)
        FFilterEventLabelMenuManager->AppLanguageChanged();
    schdlrMain->FullRefresh();
}

QObject *TCalendarForm::GetComponentToPrint(bool /*APreview*/)
{
    // With the task pane focused, its tree or grid is printed, whichever its view type shows;
    // otherwise the scheduler.
    if (TaskPadIsFocused()) {
        if (fraTaskPane->GetGridViewType() == gvtTree)
            return fraTaskPane->tlList;
        return fraTaskPane->grdList;
    }
    return schdlrMain;
}

void TCalendarForm::RefreshView()
{
    TWorkPageBaseForm::RefreshView();
    FToday = TDateUtils::DateOf(TVxTimer::Now());
    Reload();
    RefreshTaskPaneView();
}

void TCalendarForm::RefreshViewWhenDateChanges()
{
    // Taken before RefreshView moves FToday. For example, a page showing the 5th when the day
    // turns to the 6th has showedToday true, FToday becomes the 6th, and the page goes there. A
    // page showing another date is not moved.
    const bool showedToday = TDateUtils::SameDate(FToday, FSelDate);
    RefreshView();
    if (showedToday)
        GotoDate(FToday);
}

bool TCalendarForm::CanProcessDateChangedEventNow() const
{
    return !TUIUtils::HasShowingCaretWindow();
}

void TCalendarForm::SetActiveControl()
{
    if (schdlrMain->isVisible())
        schdlrMain->setFocus();
}

bool TCalendarForm::event(QEvent *AEvent)
{
    // A skin change repaints the scheduler; the event then goes on to the base class as usual.
    if (AEvent->type() == TkwSkinChangedEvent::EventType)
        schdlrMain->FullRefresh();
    return TWorkPageBaseForm::event(AEvent);
}

void TCalendarForm::AddListener(ICalendarViewListener *AListener)
{
    // Null and duplicate listeners are ignored, so each is held once; RemoveListener takes away
    // every copy.
    if (AListener && !FListeners.contains(AListener))
        FListeners << AListener;
}

void TCalendarForm::RemoveListener(ICalendarViewListener *AListener)
{
    FListeners.removeAll(AListener);
}
