// The Today page: creation, what the main window asks, refresh, options,
// the splitter and the links.
#include "calendarui/today/TodayForm.h"

#include "calendar/events/Event.h"
#include "calendar/recurrence/RecurrenceInfo.h"
#include "calendar/tasks/Task.h"
#include "calendarui/today/SelectEventOrTaskTypeForm.h"
#include "calendarui/today/TodayEventViewFrame.h"
#include "calendarui/today/TodayLinkLabel.h"
#include "calendarui/today/TodayTaskViewFrame.h"
#include "datafile/options/OptionsNotificationMgr.h"
#include "datafile/services/VxTimer.h"
#include "datafile/services/WorkPageKind.h"
#include "editors/EditInfoBaseForm.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/options/Options.h"
#include "foundation/widgets/UIUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/NullValues.h"
#include "platform/grid/Grid.h"
#include "records/notes/Diary.h"
#include "records/eventtask/EventTaskTypes.h"
#include "records/types/InfoTypeMgr.h"
#include "records/users/UserRights.h"
#include "platform/grid/GridTableView.h"
#include "shell/tasks/KwDBTreeList.h"
#include "ui/controls/KwPanel.h"
#include "shell/InfoClassOf.h"
#include "shell/mainform/MainFormEvent.h"
#include "shell/workpage/WorkPageClass.h"
#include "ui/KwCreateForm.h"
#include "ui/theme/KwSkinChangedEvent.h"

#include <QtWidgets/QLayout>
#include <QtWidgets/QSplitter>

#include <algorithm>
#include <cmath>

// FToday holds only the date part of the current time. CreateControls builds the caption bar, the
// splitter and the links here, but the two list frames are made later in AfterConstruction.
TTodayForm::TTodayForm(QWidget *AOwner)
    : TWorkPageBaseForm(AOwner)
{
    setObjectName(QStringLiteral("TodayForm"));
    FToday = TDateUtils::DateOf(TVxTimer::Now());
    CreateControls();
}

// The observer is attached only in AfterConstruction, so the flag keeps a page destroyed before
// that call from detaching something it never attached.
TTodayForm::~TTodayForm()
{
    if (FObservingOptions)
        TOptionsNotificationMgr::Sole()->DetachObserver(this);
}

// The class object is a function-local static, built once on the first call; its factory makes
// each page through CreateForm.
const TWorkPageClass &TTodayForm::Class()
{
    static const TWorkPageClass pageClass(QStringLiteral("TTodayForm"), [](QWidget *AOwner) -> TWorkPageBaseForm * {
        return CreateForm<TTodayForm>(AOwner);
    });
    return pageClass;
}

// The order matters: the base runs first, then the frames are put into the empty view layouts that
// CreateSidePanel made. FormResize comes last so the splitter takes its stored share once
// everything exists. Only the two New links depend on the right to edit data; the three go-to
// links stay enabled.
void TTodayForm::AfterConstruction()
{
    TWorkPageBaseForm::AfterConstruction();
    TOptionsNotificationMgr::Sole()->AttachObserver(this);
    FObservingOptions = true;
    FTodayEventViewFrame = CreateForm<TTodayEventViewFrame>(pnlEventView);
    pnlEventView->layout()->addWidget(FTodayEventViewFrame);
    FTodayTaskViewFrame = CreateForm<TTodayTaskViewFrame>(pnlTaskView);
    pnlTaskView->layout()->addWidget(FTodayTaskViewFrame);
    TWorkPageBaseForm::SetWorkPageCaption(TVxRSStore::Sole()->VxToday());
    ApplyCaptionLabelFonts();
    ApplyFonts();
    connect(spltrTask, &QSplitter::splitterMoved, this, [this] { spltrTaskMoved(); });
    connect(lblGotoCalendar, &TTodayLinkLabel::Clicked, this, [this] { lblGotoCalendarClick(); });
    connect(lblGotoEvent, &TTodayLinkLabel::Clicked, this, [this] { lblGotoEventClick(); });
    connect(lblGotoTask, &TTodayLinkLabel::Clicked, this, [this] { lblGotoTaskClick(); });
    connect(lblNewEvent, &TTodayLinkLabel::Clicked, this, [this] { NewEvent(); });
    connect(lblNewTask, &TTodayLinkLabel::Clicked, this, [this] { NewTask(); });
    const bool canEdit = TUserRights::CanEditData();
    lblNewEvent->setEnabled(canEdit);
    lblNewTask->setEnabled(canEdit);
    FormResize();
}

void TTodayForm::AppLanguageChanged()
{
    TWorkPageBaseForm::AppLanguageChanged();
    ApplyFonts();
    TWorkPageBaseForm::SetWorkPageCaption(TVxRSStore::Sole()->VxToday());
    UpdateCaptionLabels();
    // The tree copied the grid's captions when it was made.
    if (FTodayTaskViewFrame)
        FTodayTaskViewFrame->AppLanguageChanged();
}

// The date labels sit right of the caption text (GetCaptionTextWidth() + 16), so a new caption
// moves them.
void TTodayForm::SetWorkPageCaption(const QString &AValue)
{
    TWorkPageBaseForm::SetWorkPageCaption(AValue);
    PlaceCaptionLabels();
}

// The user picks events or tasks. For tasks, the widget that is currently shown is printed: the
// tree in tree view, otherwise the grid. A cancelled choice or a missing frame gives nullptr.
QObject *TTodayForm::GetComponentToPrint(bool APreview)
{
    const TEventOrTaskType answer = TSelectEventOrTaskTypeForm::Execute(
        APreview ? rfseottPrintPreview : rfseottPrint, TUIUtils::MainForm());
    switch (answer) {
    case eottEvent:
        return FTodayEventViewFrame ? FTodayEventViewFrame->grdInfo : nullptr;
    case eottTask:
        if (!FTodayTaskViewFrame)
            return nullptr;
        if (FTodayTaskViewFrame->GetGridViewType() == gvtTree)
            return FTodayTaskViewFrame->tlList;
        return FTodayTaskViewFrame->grdInfo;
    case eottNone:
        break;
    }
    return nullptr;
}

// FToday is recomputed so that a page left open past midnight moves to the new day;
// NeedRefreshViewWhenDateChanges returns true for this reason.
void TTodayForm::RefreshView()
{
    TWorkPageBaseForm::RefreshView();
    FToday = TDateUtils::DateOf(TVxTimer::Now());
    UpdateCaptionLabels();
    if (FTodayEventViewFrame)
        FTodayEventViewFrame->Refresh();
    if (FTodayTaskViewFrame)
        FTodayTaskViewFrame->Refresh();
}

void TTodayForm::SetActiveControl()
{
    if (FTodayEventViewFrame && FTodayEventViewFrame->isVisible())
        FTodayEventViewFrame->grdInfoMainView->Site()->setFocus();
    else
        TWorkPageBaseForm::SetActiveControl();
}

// One call can carry several kinds, and each is handled on its own. Calendar options rebuild the
// date texts, Today options reload both lists, and font options restyle the links.
void TTodayForm::OptionsModified(TOptionsKinds AModifiedOptionsKinds)
{
    if (AModifiedOptionsKinds.Contains(okCalendar))
        UpdateCaptionLabels();
    if (AModifiedOptionsKinds.Contains(okToday)) {
        if (FTodayEventViewFrame)
            FTodayEventViewFrame->Refresh();
        if (FTodayTaskViewFrame)
            FTodayTaskViewFrame->Refresh();
    }
    if (AModifiedOptionsKinds.Contains(okFont))
        ApplyFonts();
}

// --- Splitter

void TTodayForm::FormResize()
{
    // Before the first layout the splitter can be 0 wide, and then nothing is written. Example:
    // width 1000 and share 0.4 give 400 for events and 1000 − 400 − 5 = 595 for tasks. The max
    // keeps the task side from going negative when the share nearly fills the width.
    const int width = spltrTask->width();
    if (width <= 0)
        return;
    const double percent = TOptions::Sole()->GetTodayEventWidthPercent();
    const int events = static_cast<int>(std::trunc(width * percent));
    spltrTask->setSizes({events, std::max(width - events - spltrTask->handleWidth(), 0)});
    pnlEvent->update();
    pnlTask->update();
}

// The stored share is the event panel's width over the whole splitter width, handle included,
// which is the same base that FormResize uses. For example, 400 of 1000 stores 0.4, and that gives
// 400 again on the next resize.
void TTodayForm::spltrTaskMoved()
{
    pnlEvent->update();
    pnlTask->update();
    const int width = spltrTask->width();
    if (width > 0)
        TOptions::Sole()->SetTodayEventWidthPercent(static_cast<double>(pnlEvent->width()) / width);
}

void TTodayForm::showEvent(QShowEvent *AEvent)
{
    // The dates are written when the page shows (they are no texts of the
    // form to translate).
    TWorkPageBaseForm::showEvent(AEvent);
    UpdateCaptionLabels();
}

// spltrTask stays null until CreateControls runs, and events can arrive before that.
bool TTodayForm::event(QEvent *AEvent)
{
    // The main window's skin changed: the splitter takes the new colour.
    if (AEvent->type() == TkwSkinChangedEvent::EventType && spltrTask)
        ColorSplitter();
    return TWorkPageBaseForm::event(AEvent);
}

// Each resize re-applies the stored share, so the event side keeps its proportion rather than a
// fixed width.
void TTodayForm::resizeEvent(QResizeEvent *AEvent)
{
    TWorkPageBaseForm::resizeEvent(AEvent);
    if (spltrTask)
        FormResize();
    PlaceCaptionLabels();
    PlaceLinks();
}

// --- Links

void TTodayForm::lblGotoCalendarClick()
{
    // Asks the main window to show the calendar page; NullID passes no info type.
    TMainFormEvent::Post(TUIUtils::MainForm(), TMainFormEvent::mfShowWorkPage, wpkCalendar, NullID);
}

void TTodayForm::lblGotoEventClick()
{
    // The info page is opened for the event type, selected by its type ID.
    TMainFormEvent::Post(TUIUtils::MainForm(), TMainFormEvent::mfShowWorkPage, wpkInfo,
                         InfoClassOf<TEvent>()->InfoTypeID());
}

void TTodayForm::lblGotoTaskClick()
{
    TMainFormEvent::Post(TUIUtils::MainForm(), TMainFormEvent::mfShowWorkPage, wpkInfo,
                         InfoClassOf<TTask>()->InfoTypeID());
}

// --- ICalendarViewAction

namespace {

// Opens the editor for a new record of AClass in that type's default folder. AInit may be null, as
// NewEvent and NewDiary pass it, and then no defaults are set.
void ExecuteForNew(const TInfoObjectClass &AClass, const std::function<void(TInfoObject *)> &AInit)
{
    TEditInfoBaseForm::ExecuteForNew(nullptr, AClass, TInfoTypeMgr::Sole()->GetDefaultFolderID(AClass.InfoTypeID()),
                                     AInit);
}

} // namespace

void TTodayForm::NewEvent()
{
    ExecuteForNew(*InfoClassOf<TEvent>(), nullptr);
}

// The whole-day flag is set, and reminders follow the options: a reminder before the start time
// only if events remind by default. The lead time always comes from the all-day option.
void TTodayForm::NewWholeDayEvent()
{
    ExecuteForNew(*InfoClassOf<TEvent>(), [](TInfoObject *ANew) {
        auto *event = dynamic_cast<TEvent *>(ANew);
        if (!event)
            return;
        TOptions *options = TOptions::Sole();
        event->SetWholeDayFlag(true);
        event->SetRemindType(options->GetDefaultRemindEvent() ? rtBeforeStartTime : rtNoRemind);
        event->SetRemindBeforeMinutes(options->GetDefaultRemindAllDayEventBeforeMinutes());
    });
}

void TTodayForm::NewRecurrenceEvent()
{
    ExecuteForNew(*InfoClassOf<TEvent>(), [](TInfoObject *ANew) {
        auto *event = dynamic_cast<TEvent *>(ANew);
        if (!event)
            return;
        const auto minutes =
            static_cast<qint64>(std::llround((event->GetEndTime() - event->GetStartTime()) * 1440.0));
        TRecurrenceInfo::SetAsDefault(*event, minutes, event->GetStartTime());
    });
}

// FToday is captured by value, so the initialiser does not use the form; the new task both starts
// and ends on the page's day.
void TTodayForm::NewTask()
{
    const TDateTime today = FToday;
    ExecuteForNew(*InfoClassOf<TTask>(), [today](TInfoObject *ANew) {
        if (auto *task = dynamic_cast<TTask *>(ANew)) {
            task->SetStartTime(today);
            task->SetEndTime(today);
        }
    });
}

// A diary entry gets no initial values.
void TTodayForm::NewDiary()
{
    ExecuteForNew(*InfoClassOf<TDiary>(), nullptr);
}
