// The main window's making (its components, navigation groups, commands,
// page and navigator factories, and the settings and menus it starts with),
// its events and its deferred steps, and the window settings it stores.
#include "shell/mainform/MainForm.h"

#include "shell/infoview/ContactViewForm.h"
#include "shell/tasks/TaskViewForm.h"
#include "shell/navigator/AdvancedFindNavigatorFrame.h"
#include "shell/navigator/InfoNavigatorFrame.h"
#include "shell/navigator/MultiTypesInfoNavigatorFrame.h"

#include "datafile/options/OptionsNotificationMgr.h"
#include "datafile/services/VxTimer.h"
#include "foundation/app/AppInfo.h"
#include "foundation/options/Options.h"
#include "foundation/widgets/UIUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "foundation/text/StrUtils.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "platform/core/Format.h"
#include "platform/navbar/NavBar.h"
#include "platform/navbar/NavBarGroup.h"
#include "shell/mainform/MainFormFileCommands.h"
#include "ui/datafilemgr/VxDBFileMgr.h"
#include "shell/CalendarViewServices.h"
#include "shell/ConnectedServices.h"
#include "shell/app/KwApplication.h"
#include "shell/mainform/KwTrayIcon.h"
#include "shell/mainform/MainFormCommandInfo.h"
#include "shell/mainform/MainFormEvent.h"
#include "shell/mainform/MainFormModuleConfig.h"
#include "shell/workpage/NavBarPanelInfo.h"
#include "shell/workpage/NavigatorFactory.h"
#include "shell/navigator/RecycleBinNavigatorFrame.h"
#include "shell/RecordEditingServices.h"
#include "shell/app/RestoreRequestEvent.h"
#include "shell/Service.h"
#include "shell/app/UniqueAppInstance.h"
#include "shell/workpage/WorkPageBaseForm.h"
#include "shell/workpage/WorkPageClass.h"
#include "shell/workpage/WorkPageFactory.h"
#include "shell/workpage/WorkPageNavigator.h"
#include "shell/printing/MainFormPrintCommands.h"
#include "ui/theme/ImagesForm.h"
#include "ui/KwCreateForm.h"
#include "ui/controls/KwPanel.h"
#include "ui/theme/KwSkinChangedEvent.h"
#include "ui/priority/PriorityMenuManager.h"
#include "foundation/widgets/KwOfficeColors.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QScopeGuard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QSplitterHandle>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>

namespace {

// The captions of the navigation groups, in the order of their table.
const char *const CGroupCaptions[] = {"Today", "Calendar", "Contacts", "Events", "Tasks", "Diary", "Notes",
                                      "Desktop Notes", "Password Manager", "Favorite URLs", "Search",
                                      "Recycle Bin"};

// Drops single '&' hot-key markers but keeps a doubled one as a literal '&'. For "&Save && Close",
// "&&" first becomes \x01, giving "&Save \x01 Close"; removing '&' gives "Save \x01 Close", and
// \x01 turns back into "&", giving "Save & Close".
QString WithoutHotKey(QString AText)
{
    AText.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    AText.remove(QLatin1Char('&'));
    AText.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return AText;
}

} // namespace

// --- Creation ---------------------------------------------------------------

TMainForm::TMainForm(QWidget *AOwner)
    : TkwBaseMainForm(AOwner)
{
    setObjectName(QStringLiteral("MainForm"));
    // CreateComponents builds every widget the later steps use. The first ApplySharedImages only
    // sets the image lists here, because the Go and New menus are not built yet.
    CreateComponents();
    ApplySharedImages();

    // The pane's own menu of its button area is the window's.
    connect(nbMain, &TNavBar::CustomizationMenuRequested, this, [this](const QPoint &APos) {
        // The pane's customisation request shows the window's pmNavBar at the requested point.
        pmNavBar->popup(APos);
    });
    // Kept for showEvent, which queues OpenLastFileAtFirstShow while this flag is set.
    FFirstShow = TkwApplication::ShowMainForm();
    // The page factory asks for the active navigator through a lambda, at the time it needs one,
    // so the navigator factory need not exist yet when pages are made; without it the answer is
    // nullptr.
    CreateFactories();
    FDBFileMgr = std::make_unique<TVxDBFileMgr>(this);
    // The file commands keep the manager's pointer, so the manager is made first and must outlive
    // them.
    FFileCommands = std::make_unique<TMainFormFileCommands>(FDBFileMgr.get());
    TService<IDBFileMgrCommands>::Register(FFileCommands.get());
    TVxTimer::RegisterListener(this);

    // Create picks an installed creator, the desktop's icon, or an icon that shows nothing, so
    // FTrayIcon is never null afterwards.
    FTrayIcon = TkwTrayIcon::Create(this);
    FTrayIcon->SetIdentity(TUniqueAppInstance::UniqueAppStr());
    FTrayIcon->SetEnabled(true);
    // The options decide the icon's menu and click handling, so this comes after the icon exists
    // and is enabled.
    ApplyTrayOptions();
    TMainWindowServices::Register(this);
    // The same method pair is removed in the destructor, which keeps the options manager from
    // calling a destroyed window.
    TOptionsNotificationMgr::Sole()->AddOnOptionsModifiedEvent(
        TOptionsModifiedEvent(this, &TMainForm::OptionsModified));
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::commitDataRequest, this, &TMainForm::CommitDataRequested,
                Qt::DirectConnection);

    // The edition's modules, while the window does not listen to group
    // changes yet.
    ConnectCommandHandlers();
    ConnectLifecycleHandlers();
    // Every idle update of a command goes through UpdateActionState first.
    alMain->OnUpdate = [this](TBarAction *AAction) { return UpdateActionState(AAction); };
    TMainFormModuleConfig::Apply(*nbMain, *alMain, siFilePasswordProtection);
    // True: at creation the contact group becomes active.
    ApplyNavigationPaneOptions(true);
    ApplySettingsAndBuildMenus();

    // Set only after the settings have activated their starting group, so the changes made during
    // construction pass no veto and no change handler.
    nbMain->OnActiveGroupChanging = [this](TNavBarGroup *ANewGroup) { return NavBarActiveGroupChanging(ANewGroup); };
    AttachNavBarChanged();
    // With two widgets, handle(1) is the visible bar between the pane and the page area; Qt always
    // hides handle(0).
    spltrNavbar->handle(1)->installEventFilter(this);

    // Stored bounds come last and override the 960 by 640 default from CreateComponents.
    TOptions::Sole()->LoadFormBoundsByOptions(this);
    RegisterWorkPageShower(this);
}

TMainForm::~TMainForm()
{
    // Sole(false) can answer nullptr, and then there is no list to be removed from.
    if (TOptionsNotificationMgr *notifications = TOptionsNotificationMgr::Sole(false))
        notifications->RemoveOnOptionsModifiedEvent(TOptionsModifiedEvent(this, &TMainForm::OptionsModified));
    TVxTimer::UnregisterListener(this);
    // Each registration is dropped only while it still points here, so one made by another window
    // stays.
    if (GetWorkPageShower() == this)
        RegisterWorkPageShower(nullptr);
    if (TMainWindowServices::Get() == this)
        TMainWindowServices::Register(nullptr);
    // No effect when the step ran already (closed, session ended, signal).
    FDestroying = true;
    Finalize(FSessionEnding);
}

void TMainForm::Register()
{
    // The program's entry calls this creator later to make the main window through CreateForm.
    TProgramForms::RegisterMainForm([]() -> IProgramMainForm * { return CreateForm<TMainForm>(); });
    TInfoNavigatorFrame::Register();
    TMultiTypesInfoNavigatorFrame::Register();
    TRecycleBinNavigatorFrame::Register();
    TAdvancedFindNavigatorFrame::Register();
    TContactViewForm::Register();
    TTaskViewForm::Register();
}

void TMainForm::AfterConstruction()
{
    // The base step comes first; the captions below depend on the translation it loads.
    TkwBaseMainForm::AfterConstruction();
    // The translated captions, and what the toolbar took from its commands
    // before they were translated.
    TMainFormModuleConfig::ApplyCaptions(*alMain);
    // The box's placeholder repeats the locate command's caption without its hot-key marker.
    cbiLocateOrFilterText->lineEdit()->setPlaceholderText(TStrUtils::StripHotkey(Act("actEditInfoLocate")->text()));
    StripToolbarHotKeys();
}

void TMainForm::BeginLocalize()
{
    // Repaints stay off while texts change and come back on in EndLocalize, so each Begin needs a
    // matching End.
    menuBar()->setUpdatesEnabled(false);
    tbToolbar->setUpdatesEnabled(false);
}

void TMainForm::EndLocalize()
{
    menuBar()->setUpdatesEnabled(true);
    tbToolbar->setUpdatesEnabled(true);
}

void TMainForm::CreateComponents()
{
    // This size holds only until the stored bounds load at the end of the constructor.
    resize(960, 640);
    pnlBackground = new TKwPanel(this);
    pnlBackground->setObjectName(QStringLiteral("pnlBackground"));
    pnlBackground->SetNoSkin(true);
    auto *backgroundLayout = new QHBoxLayout(pnlBackground);
    // The 3-pixel margin leaves a frame of pnlBackground visible, filled with the splitter colour
    // by ApplySkinColors.
    backgroundLayout->setContentsMargins(3, 3, 3, 3);
    setCentralWidget(pnlBackground);

    spltrNavbar = new QSplitter(Qt::Horizontal, pnlBackground);
    spltrNavbar->setObjectName(QStringLiteral("spltrNavbar"));
    // Without collapsing, neither side can shrink below its minimum width (120 for the pane, 50
    // for the pages).
    spltrNavbar->setChildrenCollapsible(false);
    spltrNavbar->setHandleWidth(4);
    backgroundLayout->addWidget(spltrNavbar);

    nbMain = new TNavBar(spltrNavbar);
    nbMain->setObjectName(QStringLiteral("nbMain"));
    nbMain->setMinimumWidth(120);
    pnlClient = new TKwPanel(spltrNavbar);
    pnlClient->setObjectName(QStringLiteral("pnlClient"));
    pnlClient->SetNoSkin(true);
    pnlClient->setMinimumWidth(50);
    auto *clientLayout = new QGridLayout(pnlClient);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    spltrNavbar->addWidget(nbMain);
    spltrNavbar->addWidget(pnlClient);
    // Only the page area takes extra width when the window resizes; the pane keeps its width.
    spltrNavbar->setStretchFactor(0, 0);
    spltrNavbar->setStretchFactor(1, 1);
    CreateNavBarGroups();

    sbMain = new QStatusBar(this);
    sbMain->setObjectName(QStringLiteral("sbMain"));
    setStatusBar(sbMain);
    lblStatusText = new QLabel(sbMain);
    lblStatusText->setObjectName(QStringLiteral("lblStatusText"));
    // A stretch of 1 lets the status text fill the room left beside other status widgets.
    sbMain->addWidget(lblStatusText, 1);

    // The commands must exist before CreateMenus, which places them in menus and the toolbar.
    alMain = new TBarActionList(this, QStringLiteral("alMain"));
    CreateCommands();
    CreateMenus();
}

void TMainForm::CreateNavBarGroups()
{
    const QList<TNavBarPanelInfo> &infos = NavBarPanelInfos();
    // The table's index serves as the group's tag, image index and caption index. CGroupCaptions
    // has twelve entries, so the table may hold at most twelve panels.
    for (int kind = 0; kind < infos.size(); ++kind) {
        TNavBarGroup *group = nbMain->AddGroup(infos.at(kind).PanelName, QString::fromLatin1(CGroupCaptions[kind]));
        group->SetTag(kind);
        group->SetLargeImageIndex(kind);
        group->SetSmallImageIndex(kind);
    }
}

void TMainForm::CreateCommands()
{
    TMainFormCommands::Create(*alMain);
    // Looked up by name, so each is nullptr if TMainFormCommands::Create made no command of that
    // name.
    actFileExit = Act("actFileExit");
    actHelpTipOfTheDay = Act("actHelpTipOfTheDay");
}

TBarAction *TMainForm::Act(const char *AName) const
{
    return alMain->ActionByName(QString::fromLatin1(AName));
}

void TMainForm::CreateFactories()
{
    // The navigator factory gets the window twice: once as a parent and once as the listener,
    // along with the pane and the folder pop-up menu.
    FNavigatorFactory = std::make_unique<TNavigatorFactory>(this, nbMain, this, pmFolder2);
    FWorkPageFactory = std::make_unique<TWorkPageFactory>(
        pnlClient, [this] { return FNavigatorFactory ? FNavigatorFactory->GetActiveNavigator() : nullptr; },
        [this](TWorkPageBaseForm *APage, const TWorkPageClass &APageClass) { SetUpNewWorkPage(APage, APageClass); });
}

void TMainForm::ApplySharedImages()
{
    const TImagesForm *images = TImagesForm::Current();
    // The images apply only once, and only when an images form exists; showEvent calls this again,
    // so a form that appears later is still used.
    if (FImagesApplied || !images)
        return;
    FImagesApplied = true;
    nbMain->SetLargeImages(images->ilNavBarImages);
    nbMain->SetSmallImages(images->ilNavBarSmallImages);
    alMain->SetImages(images->ilSmallMain);
    // The menus built from the page list take their pictures now.
    if (siGoto && FStartupMenusBuilt) {
        BuildGotoMenu();
        BuildNewMenus();
        siActionNew->setIcon(Act("actActionNewInfo")->icon());
        itmCalendarPrev->setIcon(Act("actActionCalendarGotoPreviousDay")->icon());
        itmCalendarNext->setIcon(Act("actActionCalendarGotoNextDay")->icon());
    }
}

void TMainForm::ApplySettingsAndBuildMenus()
{
    BeginLocalize();
    // The guard calls EndLocalize on every way out, including an exception, so repaints are never
    // left off.
    auto done = qScopeGuard([this] { EndLocalize(); });
    TOptions *options = TOptions::Sole();

    ::UpdateApplicationTitle();
    ApplySkinColors();
    QFont navBarFont = font();
    // The pane uses the window's font at the menu bar's point size.
    navBarFont.setPointSizeF(menuBar()->font().pointSizeF());
    nbMain->setFont(navBarFont);

    tbToolbar->setVisible(options->GetShowToolbar());
    sbMain->setVisible(options->GetShowStatusBar());
    // Each side keeps at least its minimum width. In a 960-pixel window a stored width of 200
    // gives {200, 760}, and a stored 50 gives {120, 840}.
    const int navBarWidth = qMax(nbMain->minimumWidth(), options->GetNavBarWidth());
    spltrNavbar->setSizes({navBarWidth, qMax(pnlClient->minimumWidth(), width() - navBarWidth)});

    nbMain->SetActiveGroup(nbMain->GroupByName(QStringLiteral("pnlContact")));
    const int splitterPosition = options->GetNavBarSplitterPosition();
    // Only -1 through the number of visible groups is accepted. With 5 visible groups a stored 7
    // is ignored and the pane keeps its default.
    if (splitterPosition >= -1 && splitterPosition <= nbMain->VisibleGroups().size())
        nbMain->SetMaxVisibleGroups(splitterPosition);

    // The task pad's view commands carry their view kinds.
    const char *const taskPaneViews[] = {
        "actViewCalendarTaskPaneViewAll",       "actViewCalendarTaskPaneViewToday",
        "actViewCalendarTaskPaneViewSelectedDays", "actViewCalendarTaskPaneViewNext7Days",
        "actViewCalendarTaskPaneViewOverdue",   "actViewCalendarTaskPaneViewCompletedTasksOfSelectedDays",
        "actViewCalendarTaskPaneViewNext30Days", "actViewCalendarTaskPaneViewNoDueDate"};
    // Each view command's tag is its position in the list, 0 through 7; a name with no command is
    // skipped.
    for (int kind = 0; kind < 8; ++kind) {
        if (TBarAction *action = alMain->ActionByName(QString::fromLatin1(taskPaneViews[kind])))
            action->SetTag(kind);
    }

    if (TBarAction *website = alMain->ActionByName(QStringLiteral("actHelpVisitSoftwareWebsite")))
        website->setText(Format(TVxRSStore::Sole()->VisitSoftwareWebsiteFmt(), {TAppInfo::ProductName()}));

    BuildGotoMenu();
    BuildNewMenus();
    // From here on ApplySharedImages rebuilds these menus when images arrive late.
    FStartupMenusBuilt = true;
    UpdateWorkPageActions();
    // The toolbar buttons took their tool tips from the commands, which may carry hot-key markers.
    StripToolbarHotKeys();
}

void TMainForm::ApplySkinColors()
{
    const QColor splitter = TkwOfficeColors::GetSplitterColor();
    QPalette palette = pnlBackground->palette();
    palette.setColor(QPalette::Window, splitter);
    pnlBackground->setPalette(palette);
    pnlBackground->setAutoFillBackground(true);
    // The handle colour is set through a style sheet so that it matches the background frame.
    spltrNavbar->setStyleSheet(
        QStringLiteral("QSplitter::handle { background-color: %1; }").arg(splitter.name()));
}

void TMainForm::StripToolbarHotKeys()
{
    for (QAction *action : tbToolbar->actions()) {
        // Only actions shown through a widget button get a tool tip; others are skipped.
        if (QWidget *button = tbToolbar->widgetForAction(action))
            button->setToolTip(WithoutHotKey(action->toolTip()));
    }
}

// --- Events -----------------------------------------------------------------------

bool TMainForm::event(QEvent *AEvent)
{
    // The request is always consumed here. Handled is set only when the window is minimised or
    // hidden; a visible, normal window leaves it unset.
    if (AEvent->type() == TRestoreRequestEvent::EventType) {
        // A second start of the program while this one is minimised: restore
        // once the second start has been answered.
        auto *request = static_cast<TRestoreRequestEvent *>(AEvent);
        if (isMinimized() || !isVisible()) {
            // Posting defers the restore until this event returns, so the second start is answered
            // first.
            TMainFormEvent::Post(this, TMainFormEvent::mfRestore);
            request->Handled = true;
        }
        return true;
    }
    if (TMainFormEvent::IsMainFormEvent(AEvent->type())) {
        HandleMainFormEvent(AEvent);
        return true;
    }
    // A skin change updates the colours but still goes on to the base handler.
    if (AEvent->type() == TkwSkinChangedEvent::EventType) {
        ApplySkinColors();
        ApplyAdColors();
    }
    return TkwBaseMainForm::event(AEvent);
}

void TMainForm::HandleMainFormEvent(QEvent *AEvent)
{
    const auto *event = static_cast<TMainFormEvent *>(AEvent);
    switch (event->Message()) {
    case TMainFormEvent::mfShowWorkPage:
        // Only the low byte of Param1 holds the page kind; 0x0103 gives kind 3.
        ShowWorkPage(static_cast<TWorkPageKind>(event->Param1() & 0xFF), event->Param2());
        break;
    case TMainFormEvent::mfRestore:
        RestoreFromMinimized();
        break;
    case TMainFormEvent::mfOpenUserManagement:
        // The user management command runs only when it exists and is visible, so a hidden command
        // is never triggered.
        if (TBarAction *users = alMain->ActionByName(QStringLiteral("actFileUsers")); users && users->isVisible())
            users->Execute();
        break;
    case TMainFormEvent::mfStartEditorPreCreation:
        if (IEditInfoFormsCreatorThread *creator = TService<IEditInfoFormsCreatorThread>::Get())
            creator->Create();
        break;
    case TMainFormEvent::mfStartNewsService:
        // A news or ad center is started only once, however many start events arrive.
        if (IkwNewsCenter *news = TService<IkwNewsCenter>::Get(); news && !news->HasStarted())
            news->Start();
        break;
    case TMainFormEvent::mfStartAdService:
        if (IkwAdCenter *ads = TService<IkwAdCenter>::Get(); ads && !ads->HasStarted())
            ads->Start();
        break;
    }
}

void TMainForm::RestoreFromMinimized()
{
    // A window already shown and not minimised needs nothing.
    if (!isMinimized() && isVisible())
        return;
    if (TBarAction *restore = alMain->ActionByName(QStringLiteral("actViewRestore"))) {
        // The command is enabled first so it can run whatever its idle state was. It is preferred
        // because RestoreApp asks for the file password when the program is locked.
        restore->setEnabled(true);
        restore->Execute();
        return;
    }
    // Without that command the window is shown directly and its current page reactivated.
    TUIUtils::ShowForm(this);
    ActivateWorkPage();
}

void TMainForm::showEvent(QShowEvent *AEvent)
{
    TkwBaseMainForm::showEvent(AEvent);
    ApplySharedImages();
    // A page hidden while the window was away is shown again and raised above its siblings.
    if (FCurrWorkPage && !FCurrWorkPage->isVisible()) {
        FCurrWorkPage->show();
        FCurrWorkPage->raise();
    }
    if (FFirstShow)
        QMetaObject::invokeMethod(this, [this] { OpenLastFileAtFirstShow(); }, Qt::QueuedConnection);
}

void TMainForm::SaveWindowSettings()
{
    // Only the first call stores anything, whether it comes from closing, from the session's end
    // or from destruction.
    if (FWindowSettingsSaved)
        return;
    FWindowSettingsSaved = true;
    // Sole(false) can answer nullptr, and then nothing is stored.
    TOptions *options = TOptions::Sole(false);
    if (!options)
        return;
    options->SaveFormBoundsToOptions(this);
    options->SetNavBarWidth(nbMain->width());
    // The maximum visible group count is stored as the splitter position;
    // ApplySettingsAndBuildMenus reads it back within the range -1 to the visible count.
    options->SetNavBarSplitterPosition(nbMain->MaxVisibleGroups());
    // A failure while writing is caught so the rest of the shut-down still runs; the stored
    // settings stay as they were.
    try {
        // Saves the options file with the groups' order.
        StoreNavigationPaneOptions();
    } catch (const std::exception &) {
        // The options file cannot be written now; the settings stay as they
        // were.
    }
}
