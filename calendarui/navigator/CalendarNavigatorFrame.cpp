/*
 * Builds the side frame of a work page. It has a title bar, a column of links that run "new item"
 * commands on the page shown, and one options panel: Today options for a wpkToday frame, calendar
 * view options otherwise. The controls read and write the general file options. WriteOption saves
 * a change and broadcasts it, and OptionsModified, registered in AfterConstruction, reloads or
 * relays out the controls when options change. FLoading counts fill-ins done by code, and every
 * click handler ignores events while it is above zero. Each panel has a fixed height;
 * GetBestHeight sums them, and FOnBestHeightChanged tells the host after every rearrangement.
 */
#include "calendarui/navigator/CalendarNavigatorFrame.h"

#include "datafile/options/OptionsNotificationMgr.h"
#include "records/users/FileOptions.h"
#include "records/users/GeneralFileOptions.h"
#include "records/users/UserRights.h"
#include "shell/workpage/WorkPageBaseForm.h"
#include "shell/workpage/WorkPageCommandTargets.h"
#include "shell/workpage/WorkPageNavigator.h"
#include "shell/workpage/WorkPageNavigatorListener.h"
#include "ui/controls/KwPanel.h"
#include "ui/controls/KwWordWrapCheckBox.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

// Where the option controls start from the panel's left side.
constexpr int COptionsLeft = 8;
// The gap from the panel's top (and below the last control).
constexpr int COptionsMargin = 4;
// The fixed height of the title bar pnlActionSepBar.
constexpr int CTitleHeight = 22;

// Null when Sole(false) gives no file options or they have no row. Every reader falls back on
// that.
TGeneralFileOptions *NavigatorFileOptions()
{
    TFileOptions *options = TFileOptions::Sole(false);
    return options && options->HasRow() ? options->GeneralFileOptionsObj() : nullptr;
}

TCalendarViewKind CurrCalendarViewKind()
{
    const TGeneralFileOptions *options = NavigatorFileOptions();
    // Without options, the frame lays out as for the month view.
    return options ? options->CalendarViewKind() : cvkMonth;
}

TKwPanel *NewNavigatorPanel(QWidget *AParent, const QString &AName)
{
    auto *panel = new TKwPanel(AParent);
    panel->setObjectName(AName);
    panel->SetNoSkin(true);
    return panel;
}

TKwPanel *NewSeparatorBar(QWidget *AParent, const QString &AName)
{
    auto *panel = new TKwPanel(AParent);
    panel->setObjectName(AName);
    panel->SetOffice2003SectionStyle(true);
    // A one-pixel line between the links and the options.
    panel->setFixedHeight(1);
    return panel;
}

// A blue link that runs the action and follows its caption, state and
// visibility.
QToolButton *NewActionLink(QWidget *AParent, QAction *AAction)
{
    auto *link = new QToolButton(AParent);
    // The link's name swaps the action's three-letter prefix, so actNewEvent gives lnkNewEvent.
    link->setObjectName(QStringLiteral("lnk") + AAction->objectName().mid(3));
    link->setDefaultAction(AAction);
    link->setToolButtonStyle(Qt::ToolButtonTextOnly);
    link->setAutoRaise(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet(QStringLiteral("QToolButton { color: blue; border: none; padding: 1px 0px; }"
                                       "QToolButton:disabled { color: gray; }"
                                       "QToolButton:hover { text-decoration: underline; }"));
    // The link starts with the action's visibility; NewItemAction keeps the two in step
    // afterwards.
    link->setVisible(AAction->isVisible());
    return link;
}

// Places the control at the left margin, ATop pixels down, as large as it
// wants to be; a text that wraps is kept within ARoom pixels and grows
// downwards instead.
int PlaceAt(QWidget *AControl, int ATop, int ARoom)
{
    // A label wraps only when its one line does not fit.
    auto *label = qobject_cast<QLabel *>(AControl);
    // Word wrap is switched off first, so sizeHint measures the text on one line.
    if (label)
        label->setWordWrap(false);
    QSize size = AControl->sizeHint();
    if (label && ARoom > 0 && size.width() > ARoom)
        label->setWordWrap(true);
    // For example, with ARoom 150 and a one-line hint of 220 wide, the control becomes 150 wide
    // and as high as heightForWidth(150). When ARoom is zero or less, nothing wraps. The result is
    // the first pixel below the control.
    if (ARoom > 0 && size.width() > ARoom && AControl->hasHeightForWidth())
        size = QSize(ARoom, AControl->heightForWidth(ARoom));
    AControl->setGeometry(COptionsLeft, ATop, size.width(), size.height());
    return ATop + size.height();
}

} // namespace

TCalendarNavigatorFrame::TCalendarNavigatorFrame(QWidget *AOwner, TWorkPageKind AKind)
    : TkwBaseFrame(AOwner), FKind(AKind)
{
    // Only the controls are built here. The options listener and the option values wait for
    // AfterConstruction.
    CreateComponents();
}

TCalendarNavigatorFrame::~TCalendarNavigatorFrame()
{
    // Unregisters only when AfterConstruction registered, and only if the notification manager
    // still exists.
    if (FRequireRemoveOnOptionsModifiedEvent)
        if (TOptionsNotificationMgr *notifications = TOptionsNotificationMgr::Sole(false))
            notifications->RemoveOnOptionsModifiedEvent(
                TOptionsModifiedEvent(this, &TCalendarNavigatorFrame::OptionsModified));
}

QAction *TCalendarNavigatorFrame::NewItemAction(const char *AName, const QString &ACaption,
                                                void (ICalendarViewAction::*AMethod)())
{
    auto *action = new QAction(ACaption, this);
    action->setObjectName(QString::fromLatin1(AName));
    // Runs the command on the page shown, if that page implements ICalendarViewAction; otherwise a
    // click does nothing.
    connect(action, &QAction::triggered, this, [this, AMethod] {
        if (ICalendarViewAction *page = ShownPageAction())
            (page->*AMethod)();
    });
    QToolButton *link = NewActionLink(pnlAction, action);
    connect(action, &QAction::changed, this, [this, link, action] {
        // Only a change of visibility alters the panel height, so the links are rearranged and the
        // host told only then.
        if (link->isVisibleTo(pnlAction) != action->isVisible()) {
            link->setVisible(action->isVisible());
            ArrangeLinks();
            NotifyBestHeightChanged();
        }
    });
    pnlAction->layout()->addWidget(link);
    // FLinks is what ArrangeLinks sums and LinkOf searches.
    FLinks << link;
    return action;
}

void TCalendarNavigatorFrame::CreateComponents()
{
    setObjectName(QStringLiteral("CalendarNavigatorFrame"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    pnlActionSepBar = new TKwPanel(this);
    pnlActionSepBar->setObjectName(QStringLiteral("pnlActionSepBar"));
    pnlActionSepBar->SetOffice2003CaptionStyle(true);
    pnlActionSepBar->SetCaptionAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    pnlActionSepBar->setFixedHeight(CTitleHeight);

    pnlAction = NewNavigatorPanel(this, QStringLiteral("pnlAction"));
    auto *actionLayout = new QVBoxLayout(pnlAction);
    // The link margins line up with COptionsLeft and COptionsMargin, which the option panels use.
    actionLayout->setContentsMargins(COptionsLeft, COptionsMargin, COptionsMargin, COptionsMargin);
    actionLayout->setSpacing(0);
    actNewEvent = NewItemAction("actNewEvent", QStringLiteral("&New Event"), &ICalendarViewAction::NewEvent);
    actNewWholeDayEvent = NewItemAction("actNewWholeDayEvent", QStringLiteral("New A&ll Day Event"),
                                        &ICalendarViewAction::NewWholeDayEvent);
    actNewRecurrenceEvent = NewItemAction("actNewRecurrenceEvent", QStringLiteral("New &Recurring Event"),
                                          &ICalendarViewAction::NewRecurrenceEvent);
    actNewTask = NewItemAction("actNewTask", QStringLiteral("New Tas&k"), &ICalendarViewAction::NewTask);
    actNewDiary = NewItemAction("actNewDiary", QStringLiteral("New &Diary Entry"), &ICalendarViewAction::NewDiary);

    pnlOptionsSepBar = NewSeparatorBar(this, QStringLiteral("pnlOptionsSepBar"));

    // The calendar options: placed by LayoutCalendarOptions.
    pnlCalendarOptions = NewNavigatorPanel(this, QStringLiteral("pnlCalendarOptions"));
    const auto newCheckBox = [](QWidget *AParent, const char *AName, const QString &ACaption) {
        auto *box = new TkwWordWrapCheckBox(ACaption, AParent);
        box->setObjectName(QString::fromLatin1(AName));
        return box;
    };
    cbWorkTimeOnly = newCheckBox(pnlCalendarOptions, "cbWorkTimeOnly", QStringLiteral("Work time &only"));
    cbCompressWeekEnd = newCheckBox(pnlCalendarOptions, "cbCompressWeekEnd", QStringLiteral("&Compress weekend"));
    cbAllDayEventsOnly =
        newCheckBox(pnlCalendarOptions, "cbAllDayEventsOnly", QStringLiteral("All day events &only"));
    rb1Column = new QRadioButton(QStringLiteral("Show in &1 column"), pnlCalendarOptions);
    rb1Column->setObjectName(QStringLiteral("rb1Column"));
    rb2Columns = new QRadioButton(QStringLiteral("Show in &2 columns"), pnlCalendarOptions);
    rb2Columns->setObjectName(QStringLiteral("rb2Columns"));
    // clicked fires only on user clicks, not on setChecked, so code that loads values does not
    // write them back.
    connect(cbWorkTimeOnly, &QCheckBox::clicked, this, [this] { WorkTimeOnlyClicked(); });
    connect(cbCompressWeekEnd, &QCheckBox::clicked, this, [this] { CompressWeekEndClicked(); });
    connect(cbAllDayEventsOnly, &QCheckBox::clicked, this, [this] { AllDayEventsOnlyClicked(); });
    // Each radio button tells ColumnsClicked which layout it stands for: 1 column gives true, 2
    // columns gives false.
    connect(rb1Column, &QRadioButton::clicked, this, [this] { ColumnsClicked(true); });
    connect(rb2Columns, &QRadioButton::clicked, this, [this] { ColumnsClicked(false); });

    // The Today options, one below the other.
    pnlTodayOptions = NewNavigatorPanel(this, QStringLiteral("pnlTodayOptions"));
    lblShowDaysInToday = new QLabel(QStringLiteral("&Show entries in these days:"), pnlTodayOptions);
    lblShowDaysInToday->setObjectName(QStringLiteral("lblShowDaysInToday"));
    cbShowDaysInToday = new QComboBox(pnlTodayOptions);
    cbShowDaysInToday->setObjectName(QStringLiteral("cbShowDaysInToday"));
    cbShowDaysInToday->setMaxVisibleItems(16);
    lblShowDaysInToday->setBuddy(cbShowDaysInToday);
    cbShowNoEndTimeTask =
        newCheckBox(pnlTodayOptions, "cbShowNoEndTimeTask", QStringLiteral("&Include tasks with no due date"));
    cbHideCompletedTask = newCheckBox(pnlTodayOptions, "cbHideCompletedTask", QStringLiteral("Hide &completed tasks"));
    // currentIndexChanged also fires when code changes the index, which is why fill-ins raise
    // FLoading.
    connect(cbShowDaysInToday, &QComboBox::currentIndexChanged, this,
            [this](int AIndex) { ShowDaysInTodayChanged(AIndex); });
    connect(cbShowNoEndTimeTask, &QCheckBox::clicked, this, [this] { TodayTaskOptionClicked(); });
    connect(cbHideCompletedTask, &QCheckBox::clicked, this, [this] { TodayTaskOptionClicked(); });

    layout->addWidget(pnlActionSepBar);
    layout->addWidget(pnlAction);
    layout->addWidget(pnlOptionsSepBar);
    layout->addWidget(pnlCalendarOptions);
    layout->addWidget(pnlTodayOptions);
    // The stretch takes any height left below the panels.
    layout->addStretch(1);
}

void TCalendarNavigatorFrame::AfterConstruction()
{
    TkwBaseFrame::AfterConstruction();
    TOptionsNotificationMgr::Sole()->AddOnOptionsModifiedEvent(
        TOptionsModifiedEvent(this, &TCalendarNavigatorFrame::OptionsModified));
    // Lets the destructor know there is a registration to remove.
    FRequireRemoveOnOptionsModifiedEvent = true;

    if (FKind == wpkToday) {
        pnlTodayOptions->show();
        pnlCalendarOptions->hide();
        // Adding the first item makes index 0 current and fires currentIndexChanged. Without
        // FLoading, that would store one day as the option.
        ++FLoading;
        const auto loaded = qScopeGuard([this] { --FLoading; });
        for (int days = 1; days <= 100; ++days)
            cbShowDaysInToday->addItem(QString::number(days));
    } else {
        pnlCalendarOptions->show();
        pnlTodayOptions->hide();
    }
    // Must follow the fill, since the days combo needs its items before an index can be set.
    if (FKind == wpkToday)
        LoadTodayOptions();

    // Tasks and diary entries have their own pages.
    actNewTask->setVisible(false);
    actNewDiary->setVisible(false);
    // The new-item actions are enabled only when the user may edit data.
    TUserRights::SetActionsEnabled(
        {actNewEvent, actNewWholeDayEvent, actNewRecurrenceEvent, actNewTask, actNewDiary},
        TUserRights::CanEditData(), true);
    ArrangeControls();
}

QToolButton *TCalendarNavigatorFrame::LinkOf(const QAction *AAction) const
{
    for (QToolButton *link : FLinks)
        if (link->defaultAction() == AAction)
            return link;
    return nullptr;
}

void TCalendarNavigatorFrame::SetTitle(const QString &ATitle)
{
    // The caption gets one leading space.
    pnlActionSepBar->SetCaption(QLatin1Char(' ') + ATitle);
}

int TCalendarNavigatorFrame::GetBestHeight() const
{
    // The options panel counts toward the height whether or not it is visible; the other panels
    // count only when visible.
    const TKwPanel *options = FKind == wpkToday ? pnlTodayOptions : pnlCalendarOptions;
    int height = 0;
    for (const QWidget *panel : {static_cast<const QWidget *>(pnlActionSepBar), static_cast<const QWidget *>(pnlAction),
                                 static_cast<const QWidget *>(pnlOptionsSepBar)})
        if (panel->isVisibleTo(this))
            height += panel->height();
    return height + options->height();
}

// --- layout ------------------------------------------------------------------

void TCalendarNavigatorFrame::ArrangeControls()
{
    ArrangeLinks();
    if (FKind == wpkToday) {
        const int room = OptionsRoom();
        // The combo sits 2 pixels below the label. For example, a 16-pixel label at top 4 puts the
        // combo at 22; a 22-high combo then ends at bottom() 43, so the first check box starts 6
        // pixels lower, at 50.
        int top = PlaceAt(lblShowDaysInToday, COptionsMargin, room) + 2;
        const QSize comboSize = cbShowDaysInToday->sizeHint();
        // The combo is at least 64 pixels wide.
        cbShowDaysInToday->setGeometry(COptionsLeft, top, std::max(comboSize.width(), 64), comboSize.height());
        top = PlaceAt(cbShowNoEndTimeTask, cbShowDaysInToday->geometry().bottom() + 1 + 6, room) + 2;
        top = PlaceAt(cbHideCompletedTask, top, room);
        // The panel height is the last control's bottom plus the margin.
        pnlTodayOptions->setFixedHeight(top + COptionsMargin);
        pnlOptionsSepBar->show();
        NotifyBestHeightChanged();
    } else {
        LayoutCalendarOptions();
    }
}

int TCalendarNavigatorFrame::OptionsRoom() const
{
    // The width left for option texts, for example 180 - 8 - 4 = 168 for a 180-pixel frame.
    return width() - COptionsLeft - COptionsMargin;
}

void TCalendarNavigatorFrame::resizeEvent(QResizeEvent *AEvent)
{
    TkwBaseFrame::resizeEvent(AEvent);
    // The option texts wrap to the new width.
    if (AEvent->oldSize().width() != width())
        ArrangeControls();
}

void TCalendarNavigatorFrame::ArrangeLinks()
{
    const QMargins margins = pnlAction->layout()->contentsMargins();
    // The links stack with no spacing, so the height is the margins plus the hint of each link
    // whose action is visible. For example, margins 4 + 4 and three 20-pixel links give 68.
    int height = margins.top() + margins.bottom();
    for (QToolButton *link : FLinks)
        if (link->defaultAction()->isVisible())
            height += link->sizeHint().height();
    pnlAction->setFixedHeight(height);
}

void TCalendarNavigatorFrame::LayoutCalendarOptions()
{
    if (FKind == wpkToday)
        return;
    QWidget *mainWindow = window();
    // Window updates are frozen while controls move and come back through the guard, but only if
    // they were on before.
    const bool lock = mainWindow->updatesEnabled();
    if (lock)
        mainWindow->setUpdatesEnabled(false);
    ++FLoading;
    {
        // The guard runs at the end of the block, before NotifyBestHeightChanged.
        const auto done = qScopeGuard([this, mainWindow, lock] {
            --FLoading;
            if (lock)
                mainWindow->setUpdatesEnabled(true);
        });
        pnlOptionsSepBar->show();
        pnlCalendarOptions->show();

        const TGeneralFileOptions *options = NavigatorFileOptions();
        const TCalendarViewKind kind = CurrCalendarViewKind();
        const int room = OptionsRoom();
        int top = COptionsMargin;
        // The week view adds the column choice above the check boxes, with 8 pixels after it.
        if (kind == cvkWeek) {
            rb1Column->show();
            rb2Columns->show();
            top = PlaceAt(rb1Column, COptionsMargin, room) + 2;
            top = PlaceAt(rb2Columns, top, room) + 8;
        } else {
            rb1Column->hide();
            rb2Columns->hide();
        }
        // All three check boxes share one slot. For each view kind at most one of them is shown,
        // so the panel height can be taken from cbAllDayEventsOnly.
        for (QCheckBox *box : {cbWorkTimeOnly, cbCompressWeekEnd, cbAllDayEventsOnly})
            PlaceAt(box, top, room);
        pnlCalendarOptions->setFixedHeight(cbAllDayEventsOnly->geometry().bottom() + 1 + COptionsMargin);

        cbWorkTimeOnly->setVisible(kind == cvkDay || kind == cvkWorkWeek || kind == cvkTimeGrid);
        cbCompressWeekEnd->setVisible(kind == cvkWeek || kind == cvkMonth);
        cbAllDayEventsOnly->setVisible(kind == cvkYear);
        // Re-enabled for every kind; only the two-column week view disables it below.
        cbCompressWeekEnd->setEnabled(true);
        // Without options, the boxes keep their last checked state.
        if (options) {
            switch (kind) {
            case cvkDay:
            case cvkWorkWeek:
                cbWorkTimeOnly->setChecked(options->DayViewWorkTimeOnly());
                break;
            case cvkWeek: {
                cbCompressWeekEnd->setChecked(options->WeekViewCompressWeekEnd());
                const bool oneColumn = options->WeekViewShowAs1Column();
                rb1Column->setChecked(oneColumn);
                rb2Columns->setChecked(!oneColumn);
                cbCompressWeekEnd->setEnabled(oneColumn);
                break;
            }
            case cvkMonth:
                cbCompressWeekEnd->setChecked(options->MonthViewCompressWeekEnd());
                break;
            case cvkYear:
                cbAllDayEventsOnly->setChecked(options->YearViewAllDayEventsOnly());
                break;
            case cvkTimeGrid:
                cbWorkTimeOnly->setChecked(options->TimeGridViewWorkTimeOnly());
                break;
            }
        }
    }
    // Sent after the guard has restored window updates.
    NotifyBestHeightChanged();
}

void TCalendarNavigatorFrame::LoadTodayOptions()
{
    if (FKind != wpkToday)
        return;
    const TGeneralFileOptions *options = NavigatorFileOptions();
    if (!options)
        return;
    ++FLoading;
    const auto loaded = qScopeGuard([this] { --FLoading; });
    // A stored value outside 1 to 100 is clamped. For example, 0 selects index 0 (one day) and 250
    // selects index 99.
    cbShowDaysInToday->setCurrentIndex(std::clamp(options->ShowDaysInToday(), 1, 100) - 1);
    cbShowNoEndTimeTask->setChecked(options->ShowNoEndTimeTaskInTodayTaskView());
    cbHideCompletedTask->setChecked(options->HideCompletedTaskInTodayTaskView());
}

void TCalendarNavigatorFrame::NotifyBestHeightChanged()
{
    if (FOnBestHeightChanged)
        FOnBestHeightChanged();
}

void TCalendarNavigatorFrame::OptionsModified(TOptionsKinds AModifiedOptionsKinds)
{
    // A change of view kind changes which controls show, so the panel is laid out again;
    // okCalendar changes trigger neither branch.
    if (AModifiedOptionsKinds.Contains(okCalendarViewKind))
        LayoutCalendarOptions();
    if (AModifiedOptionsKinds.Contains(okToday))
        LoadTodayOptions();
}

// --- clicks ------------------------------------------------------------------

void TCalendarNavigatorFrame::WriteOption(const std::function<void(TGeneralFileOptions &)> &AChange,
                                          TOptionsKind AKind)
{
    // Without a file options row, nothing is saved and nothing is broadcast.
    TFileOptions *fileOptions = TFileOptions::Sole(false);
    if (!fileOptions || !fileOptions->HasRow())
        return;
    if (AChange) {
        // An empty AChange only broadcasts AKind. For example, a Work time click in a view with no
        // matching option saves nothing.
        AChange(*fileOptions->GeneralFileOptionsObj());
        fileOptions->Save();
    }
    TOptionsNotificationMgr::Sole()->OptionsModified({AKind});
}

void TCalendarNavigatorFrame::WorkTimeOnlyClicked()
{
    // Ignores clicks while code is loading the controls.
    if (FLoading > 0)
        return;
    const bool checked = cbWorkTimeOnly->isChecked();
    // The same box stands for the day view option (day and work week views) or the time grid
    // option, depending on the view shown.
    switch (CurrCalendarViewKind()) {
    case cvkDay:
    case cvkWorkWeek:
        WriteOption([checked](TGeneralFileOptions &AOptions) { AOptions.SetDayViewWorkTimeOnly(checked); },
                    okCalendar);
        break;
    case cvkTimeGrid:
        WriteOption([checked](TGeneralFileOptions &AOptions) { AOptions.SetTimeGridViewWorkTimeOnly(checked); },
                    okCalendar);
        break;
    default:
        WriteOption({}, okCalendar);
        break;
    }
}

void TCalendarNavigatorFrame::CompressWeekEndClicked()
{
    if (FLoading > 0)
        return;
    const bool checked = cbCompressWeekEnd->isChecked();
    // The compress box writes the week or the month view option, depending on the view shown.
    switch (CurrCalendarViewKind()) {
    case cvkWeek:
        WriteOption([checked](TGeneralFileOptions &AOptions) { AOptions.SetWeekViewCompressWeekEnd(checked); },
                    okCalendar);
        break;
    case cvkMonth:
        WriteOption([checked](TGeneralFileOptions &AOptions) { AOptions.SetMonthViewCompressWeekEnd(checked); },
                    okCalendar);
        break;
    default:
        WriteOption({}, okCalendar);
        break;
    }
}

void TCalendarNavigatorFrame::AllDayEventsOnlyClicked()
{
    if (FLoading > 0)
        return;
    const bool checked = cbAllDayEventsOnly->isChecked();
    WriteOption([checked](TGeneralFileOptions &AOptions) { AOptions.SetYearViewAllDayEventsOnly(checked); },
                okCalendar);
}

void TCalendarNavigatorFrame::ColumnsClicked(bool AOneColumn)
{
    if (FLoading > 0)
        return;
    // Compressing the weekend is allowed only in the one-column week view.
    cbCompressWeekEnd->setEnabled(AOneColumn);
    WriteOption([AOneColumn](TGeneralFileOptions &AOptions) { AOptions.SetWeekViewShowAs1Column(AOneColumn); },
                okCalendar);
}

void TCalendarNavigatorFrame::ShowDaysInTodayChanged(int AIndex)
{
    if (FLoading > 0 || AIndex < 0)
        return;
    // The combo holds days 1 to 100, so index 6 stores 7 days.
    WriteOption([AIndex](TGeneralFileOptions &AOptions) { AOptions.SetShowDaysInToday(AIndex + 1); }, okToday);
}

void TCalendarNavigatorFrame::TodayTaskOptionClicked()
{
    if (FLoading > 0)
        return;
    const bool showNoEndTime = cbShowNoEndTimeTask->isChecked();
    const bool hideCompleted = cbHideCompletedTask->isChecked();
    // Both task options are saved together under one Today notification.
    WriteOption(
        [showNoEndTime, hideCompleted](TGeneralFileOptions &AOptions) {
            AOptions.SetShowNoEndTimeTaskInTodayTaskView(showNoEndTime);
            AOptions.SetHideCompletedTaskInTodayTaskView(hideCompleted);
        },
        okToday);
}

// --- new items ---------------------------------------------------------------

ICalendarViewAction *TCalendarNavigatorFrame::ShownPageAction() const
{
    // Gives null when there is no navigator, no listener, or the current page does not implement
    // ICalendarViewAction.
    if (!FParentWorkPageNavigator)
        return nullptr;
    IWorkPageNavigatorListener *listener = FParentWorkPageNavigator->GetListener();
    if (!listener)
        return nullptr;
    return dynamic_cast<ICalendarViewAction *>(listener->GetCurrWorkPage());
}
