/*
 * The program's main window. It builds the navigation bar, the client panel, the status bar and
 * the command list, and keeps one work page at a time in the client panel. TNavigatorFactory maps
 * navigation groups to navigators, and TWorkPageFactory makes, caches and releases pages. A group
 * switch first goes through NavBarActiveGroupChanging, which can refuse it and locks window
 * updates, and then through NavBarActiveGroupChanged, which shows the page. PrepareWorkPage must
 * run before ActivateWorkPage, since the second releases the page the first put aside in
 * FLastWorkPage. The data-file manager calls CanCloseFile, BeforeCloseFile and AfterOpenFile
 * around each file, and some start-up steps are posted as main-form events so they run later from
 * the event loop.
 */
#include "shell/MainForm.h"

#include "shell/ContactViewForm.h"
#include "shell/tasks/TaskViewForm.h"
#include "shell/AdvancedFindNavigatorFrame.h"
#include "shell/InfoNavigatorFrame.h"
#include "shell/MultiTypesInfoNavigatorFrame.h"

#include "calendar/ReminderManager.h"
#include "calendar/events/Event.h"
#include "datafile/OptionsNotificationMgr.h"
#include "datafile/VxDBFileBase.h"
#include "datafile/VxTimer.h"
#include "datafile/VxUtils.h"
#include "foundation/AppInfo.h"
#include "foundation/KwMultiLang.h"
#include "foundation/Options.h"
#include "foundation/StrUtils.h"
#include "foundation/UIUtils.h"
#include "foundation/VxRSStore.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "platform/bars/BarMRUListItem.h"
#include "platform/core/Format.h"
#include "platform/core/NullValues.h"
#include "platform/navbar/NavBar.h"
#include "platform/navbar/NavBarGroup.h"
#include "records/Contact.h"
#include "records/Diary.h"
#include "records/InfoTypeMgr.h"
#include "shell/MainFormFileCommands.h"
#include "ui/VxDBFileMgr.h"
#include "shell/CalendarViewServices.h"
#include "shell/CommandServiceRules.h"
#include "shell/ConnectedServices.h"
#include "shell/InfoClassOf.h"
#include "shell/InfoViewBaseForm.h"
#include "shell/KwApplication.h"
#include "shell/KwTrayIcon.h"
#include "shell/MainFormCommandInfo.h"
#include "shell/MainFormEvent.h"
#include "shell/MainFormFileSettings.h"
#include "shell/MainFormModuleConfig.h"
#include "shell/NavBarPanelInfo.h"
#include "shell/NavigatorFactory.h"
#include "shell/RecycleBinNavigatorFrame.h"
#include "shell/NullWorkPageForm.h"
#include "shell/RecordEditingServices.h"
#include "shell/RestoreRequestEvent.h"
#include "shell/Service.h"
#include "shell/ToolsServices.h"
#include "shell/UniqueAppInstance.h"
#include "shell/WorkPageBaseForm.h"
#include "shell/WorkPageClass.h"
#include "shell/WorkPageFactory.h"
#include "shell/WorkPageNavigator.h"
#include "shell/printing/MainFormPrintCommands.h"
#include "shell/taskpane/CalendarTaskPaneFrame.h"
#include "ui/ImagesForm.h"
#include "ui/KwCreateForm.h"
#include "ui/KwDxPopupMenu.h"
#include "ui/KwPanel.h"
#include "ui/KwSkinChangedEvent.h"
#include "ui/priority/PriorityMenuManager.h"
#include "foundation/KwOfficeColors.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QScopeGuard>
#include <QtGui/QGuiApplication>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QSplitterHandle>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>

namespace {

// Object names of the two groups that have no navigator page of their own;
// NavBarActiveGroupChanged compares against them and GroupForWorkPage looks them up.
const QString CAdvancedFindGroup = QStringLiteral("pnlAdvancedFind");
const QString CRecycleBinGroup = QStringLiteral("pnlRecycleBin");

// The captions of the navigation groups, in the order of their table.
const char *const CGroupCaptions[] = {"Today", "Calendar", "Contacts", "Events", "Tasks", "Diary", "Notes",
                                      "Desktop Notes", "Password Manager", "Favorite URLs", "Search",
                                      "Recycle Bin"};

// Removes single '&' mnemonic markers but keeps an escaped "&&" as one literal '&'; for example
// "Save && &Close" becomes "Save \x01 &Close", then "Save \x01 Close", then "Save & Close".
QString WithoutHotKey(QString AText)
{
    // The \x01 placeholder shields escaped ampersands from the removal below; a \x01 already
    // present in the text also comes back as '&'.
    AText.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    AText.remove(QLatin1Char('&'));
    AText.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return AText;
}

// True only when the data-file singleton exists and reports itself active; a null from Sole(false)
// counts as no file open.
bool FileOpen()
{
    const TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    return file && file->Active();
}

} // namespace

// --- Creation ---------------------------------------------------------------

TMainForm::TMainForm(QWidget *AOwner)
    : TkwBaseMainForm(AOwner)
{
    setObjectName(QStringLiteral("MainForm"));
    // Widgets come first: the image step, the factories and the module configuration below all use
    // nbMain, alMain and pnlClient.
    CreateComponents();
    ApplySharedImages();

    // The pane's own menu of its button area is the window's.
    connect(nbMain, &TNavBar::CustomizationMenuRequested, this, [this](const QPoint &APos) {
        // The customization menu opens at the position the navigation bar reports.
        pmNavBar->popup(APos);
    });
    // Kept until OpenLastFileAtFirstShow clears it; showEvent queues that call, and AfterOpenFile
    // reads the flag to decide on the tip of the day.
    FFirstShow = TkwApplication::ShowMainForm();
    // Needs nbMain, pnlClient and pmFolder2, so it must follow CreateComponents; BeforeCloseFile
    // calls it again to replace both factories.
    CreateFactories();
    FDBFileMgr = std::make_unique<TVxDBFileMgr>(this);
    // The file commands work on the manager, and the service registry receives a raw pointer;
    // ownership stays with FFileCommands.
    FFileCommands = std::make_unique<TMainFormFileCommands>(FDBFileMgr.get());
    TService<IDBFileMgrCommands>::Register(FFileCommands.get());
    // The destructor removes this listener again.
    TVxTimer::RegisterListener(this);

    FTrayIcon = TkwTrayIcon::Create(this);
    FTrayIcon->SetIdentity(TUniqueAppInstance::UniqueAppStr());
    FTrayIcon->SetEnabled(true);
    // Applies the tray settings once the icon exists; OpenLastFile and AfterOpenFile apply them
    // again after a file opens.
    ApplyTrayOptions();
    // The destructor clears this registration only if it still points at this window.
    TMainWindowServices::Register(this);
    TOptionsNotificationMgr::Sole()->AddOnOptionsModifiedEvent(
        TOptionsModifiedEvent(this, &TMainForm::OptionsModified));
    // With a direct connection, CommitDataRequested runs inside the session manager's signal,
    // before the signal returns.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::commitDataRequest, this, &TMainForm::CommitDataRequested,
                Qt::DirectConnection);

    // The edition's modules, while the window does not listen to group
    // changes yet.
    ConnectCommandHandlers();
    ConnectLifecycleHandlers();
    // The action list asks this window for each action's state through UpdateActionState.
    alMain->OnUpdate = [this](TBarAction *AAction) { return UpdateActionState(AAction); };
    // The edition's module configuration adjusts the navigation groups, the command list and
    // siFilePasswordProtection.
    TMainFormModuleConfig::Apply(*nbMain, *alMain, siFilePasswordProtection);
    ApplyNavigationPaneOptions(true);
    ApplySettingsAndBuildMenus();

    // Installed after the module setup and after ApplySettingsAndBuildMenus has selected the
    // contacts group. That selection therefore meets no veto and creates no navigator or page.
    nbMain->OnActiveGroupChanging = [this](TNavBarGroup *ANewGroup) { return NavBarActiveGroupChanging(ANewGroup); };
    AttachNavBarChanged();
    // QSplitter's handle 0 is never shown, so handle 1 is the one between the navigation bar and
    // the client panel; eventFilter watches it for mouse presses.
    spltrNavbar->handle(1)->installEventFilter(this);

    // Restores the saved window bounds last, after every child widget exists.
    TOptions::Sole()->LoadFormBoundsByOptions(this);
    RegisterWorkPageShower(this);
}

TMainForm::~TMainForm()
{
    // Sole(false) can yield null late in shutdown, in which case there is nothing to unregister
    // from.
    if (TOptionsNotificationMgr *notifications = TOptionsNotificationMgr::Sole(false))
        notifications->RemoveOnOptionsModifiedEvent(TOptionsModifiedEvent(this, &TMainForm::OptionsModified));
    TVxTimer::UnregisterListener(this);
    // Clears the global shower only if this window still holds it, so a newer registration is left
    // alone.
    if (GetWorkPageShower() == this)
        RegisterWorkPageShower(nullptr);
    if (TMainWindowServices::Get() == this)
        TMainWindowServices::Register(nullptr);
    // No effect when the step ran already (closed, session ended, signal).
    Finalize(FSessionEnding);
}

// Registers the main-form factory and the navigator frame and view form classes the window's
// navigators and pages rely on.
void TMainForm::Register()
{
    // The registry receives a creator function rather than an instance; the form is built only
    // when the program asks for it.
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
    // Base construction first; the translated captions are then laid over the action list, and the
    // toolbar tooltips are re-derived from the new texts.
    TkwBaseMainForm::AfterConstruction();
    // The translated captions.
    TMainFormModuleConfig::ApplyCaptions(*alMain);
    StripToolbarHotKeys();
}

// Paired with EndLocalize; ApplySettingsAndBuildMenus pairs them through a scope guard so updates
// are turned back on in every case.
void TMainForm::BeginLocalize()
{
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
    // Starting size; the saved bounds loaded at the end of the constructor replace it.
    resize(960, 640);
    pnlBackground = new TKwPanel(this);
    pnlBackground->setObjectName(QStringLiteral("pnlBackground"));
    pnlBackground->SetNoSkin(true);
    auto *backgroundLayout = new QHBoxLayout(pnlBackground);
    // The 3-pixel margin leaves a frame of pnlBackground visible, which ApplySkinColors paints in
    // the splitter colour.
    backgroundLayout->setContentsMargins(3, 3, 3, 3);
    setCentralWidget(pnlBackground);

    spltrNavbar = new QSplitter(Qt::Horizontal, pnlBackground);
    spltrNavbar->setObjectName(QStringLiteral("spltrNavbar"));
    // Neither side can collapse, so the navigation bar keeps at least 120 pixels and the client at
    // least 50.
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
    // PrepareWorkPage adds pages into this layout through pnlClient->layout().
    auto *clientLayout = new QGridLayout(pnlClient);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    spltrNavbar->addWidget(nbMain);
    spltrNavbar->addWidget(pnlClient);
    // Stretch factors 0 and 1 give all extra width to the client panel when the window is resized;
    // the navigation bar keeps its width.
    spltrNavbar->setStretchFactor(0, 0);
    spltrNavbar->setStretchFactor(1, 1);
    CreateNavBarGroups();

    sbMain = new QStatusBar(this);
    sbMain->setObjectName(QStringLiteral("sbMain"));
    setStatusBar(sbMain);
    lblStatusText = new QLabel(sbMain);
    lblStatusText->setObjectName(QStringLiteral("lblStatusText"));
    sbMain->addWidget(lblStatusText, 1);

    // The action list must exist before CreateCommands fills it, and the commands must exist
    // before CreateMenus builds menus from them.
    alMain = new TBarActionList(this, QStringLiteral("alMain"));
    CreateCommands();
    CreateMenus();
}

// One group per panel info, in table order. The index is used as the group's tag, its large and
// small image index, and the index into CGroupCaptions; for example, index 2 gets the caption
// "Contacts" and image 2.
void TMainForm::CreateNavBarGroups()
{
    const QList<TNavBarPanelInfo> &infos = NavBarPanelInfos();
    for (int kind = 0; kind < infos.size(); ++kind) {
        TNavBarGroup *group = nbMain->AddGroup(infos.at(kind).PanelName, QString::fromLatin1(CGroupCaptions[kind]));
        group->SetTag(kind);
        group->SetLargeImageIndex(kind);
        group->SetSmallImageIndex(kind);
    }
}

void TMainForm::CreateCommands()
{
    // The commands are created in the list by name; the two members below keep direct pointers to
    // two of them.
    TMainFormCommands::Create(*alMain);
    actFileExit = Act("actFileExit");
    actHelpTipOfTheDay = Act("actHelpTipOfTheDay");
}

// Looks the action up by its object name on every call; nothing is cached here.
TBarAction *TMainForm::Act(const char *AName) const
{
    return alMain->ActionByName(QString::fromLatin1(AName));
}

void TMainForm::CreateFactories()
{
    // Built around nbMain and the folder popup menu; the work-page factory below reaches it only
    // through a lambda.
    FNavigatorFactory = std::make_unique<TNavigatorFactory>(this, nbMain, this, pmFolder2);
    // New pages are parented to pnlClient. The navigator lambda tolerates a null FNavigatorFactory
    // while BeforeCloseFile replaces the factories, and SetUpNewWorkPage wires each new page.
    FWorkPageFactory = std::make_unique<TWorkPageFactory>(
        pnlClient, [this] { return FNavigatorFactory ? FNavigatorFactory->GetActiveNavigator() : nullptr; },
        [this](TWorkPageBaseForm *APage, const TWorkPageClass &APageClass) { SetUpNewWorkPage(APage, APageClass); });
}

// Runs at most once per window, and only once the images form exists. It is called from the
// constructor, showEvent and OpenLastFile, so the first of those to find the images form applies
// them.
void TMainForm::ApplySharedImages()
{
    const TImagesForm *images = TImagesForm::Current();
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
        // These submenu items copied their icons from the actions when they were made, so they
        // have to be refreshed by hand.
        siActionNew->setIcon(Act("actActionNewInfo")->icon());
        itmCalendarPrev->setIcon(Act("actActionCalendarGotoPreviousDay")->icon());
        itmCalendarNext->setIcon(Act("actActionCalendarGotoNextDay")->icon());
    }
}

void TMainForm::ApplySettingsAndBuildMenus()
{
    BeginLocalize();
    // EndLocalize runs on every exit, including an exception from the settings below.
    auto done = qScopeGuard([this] { EndLocalize(); });
    TOptions *options = TOptions::Sole();

    ::UpdateApplicationTitle();
    ApplySkinColors();
    QFont navBarFont = font();
    // The navigation bar uses the window font at the menu bar's point size.
    navBarFont.setPointSizeF(menuBar()->font().pointSizeF());
    nbMain->setFont(navBarFont);

    tbToolbar->setVisible(options->GetShowToolbar());
    sbMain->setVisible(options->GetShowStatusBar());
    // A saved width below the minimum is raised to it. For example, a saved 80 becomes 120, and
    // the client gets the rest of the window width but never less than 50.
    const int navBarWidth = qMax(nbMain->minimumWidth(), options->GetNavBarWidth());
    spltrNavbar->setSizes({navBarWidth, qMax(pnlClient->minimumWidth(), width() - navBarWidth)});

    // The contacts group is the initial selection; at this point no change handler is attached
    // yet.
    nbMain->SetActiveGroup(nbMain->GroupByName(QStringLiteral("pnlContact")));
    const int splitterPosition = options->GetNavBarSplitterPosition();
    // Only values from -1 up to the number of visible groups are applied. With five visible
    // groups, 3 is taken and 7 is ignored.
    if (splitterPosition >= -1 && splitterPosition <= nbMain->VisibleGroups().size())
        nbMain->SetMaxVisibleGroups(splitterPosition);

    // The task pad's view commands carry their view kinds.
    const char *const taskPaneViews[] = {
        "actViewCalendarTaskPaneViewAll",       "actViewCalendarTaskPaneViewToday",
        "actViewCalendarTaskPaneViewSelectedDays", "actViewCalendarTaskPaneViewNext7Days",
        "actViewCalendarTaskPaneViewOverdue",   "actViewCalendarTaskPaneViewCompletedTasksOfSelectedDays",
        "actViewCalendarTaskPaneViewNext30Days", "actViewCalendarTaskPaneViewNoDueDate"};
    // Each view command's tag is its position in the list above; for example, "…Next7Days" gets 3
    // and "…NoDueDate" gets 7.
    for (int kind = 0; kind < 8; ++kind) {
        if (TBarAction *action = alMain->ActionByName(QString::fromLatin1(taskPaneViews[kind])))
            action->SetTag(kind);
    }

    // The command's caption is built from a translated format and the product name;
    // AppLanguageChanged rebuilds it the same way.
    if (TBarAction *website = alMain->ActionByName(QStringLiteral("actHelpVisitSoftwareWebsite")))
        website->setText(Format(TVxRSStore::Sole()->VisitSoftwareWebsiteFmt(), {TAppInfo::ProductName()}));

    BuildGotoMenu();
    BuildNewMenus();
    // From now on ApplySharedImages rebuilds these menus when the images arrive late.
    FStartupMenusBuilt = true;
    UpdateWorkPageActions();
    // Runs after the captions and menus are set, because it reads the actions' current tooltips.
    StripToolbarHotKeys();
}

// Called at setup and again on each skin-change event. The background panel and the splitter
// handle both take the splitter colour, so the margin frame and the handle match.
void TMainForm::ApplySkinColors()
{
    const QColor splitter = TkwOfficeColors::GetSplitterColor();
    QPalette palette = pnlBackground->palette();
    palette.setColor(QPalette::Window, splitter);
    pnlBackground->setPalette(palette);
    pnlBackground->setAutoFillBackground(true);
    spltrNavbar->setStyleSheet(
        QStringLiteral("QSplitter::handle { background-color: %1; }").arg(splitter.name()));
}

// Toolbar buttons show their action's tooltip without mnemonic markers; actions with no button
// widget are skipped.
void TMainForm::StripToolbarHotKeys()
{
    for (QAction *action : tbToolbar->actions()) {
        if (QWidget *button = tbToolbar->widgetForAction(action))
            button->setToolTip(WithoutHotKey(action->toolTip()));
    }
}


// --- Pages ------------------------------------------------------------------

int TMainForm::GetCurrInfoTypeID()
{
    // Checked in this order: the info class of a record-list page, then the event type for the
    // calendar or Today page, otherwise the contact type. The contact type is also the answer when
    // there is no page at all.
    if (TInfoViewBaseForm *page = CurrInfoViewPage(); page && page->InfoClass())
        return page->InfoClass()->InfoTypeID();
    TWorkPageBaseForm *page = FCurrWorkPage;
    // The Today page is compared only while a work-page factory exists.
    if (page && (page->IsCalendarWorkPage() || (FWorkPageFactory && page == FWorkPageFactory->TodayPage())))
        return InfoClassOf<TEvent>()->InfoTypeID();
    return InfoClassOf<TContact>()->InfoTypeID();
}

TInfoViewBaseForm *TMainForm::CurrInfoViewPage() const
{
    // Null when there is no current page or when it is not a record-list page.
    return qobject_cast<TInfoViewBaseForm *>(FCurrWorkPage.data());
}

// The work-page factory calls this for every page it creates. A page may match several of the
// branches below, since the interfaces are tested independently.
void TMainForm::SetUpNewWorkPage(TWorkPageBaseForm *APage, const TWorkPageClass &APageClass)
{
    if (auto *listPage = qobject_cast<TInfoViewBaseForm *>(APage)) {
        listPage->SetInfoClass(APageClass.InfoClass());
        listPage->SetInfoViewListPopupMenu(pmInfoViewList2);
        listPage->SetInfoViewDetailsPopupMenu(pmInfoViewDetails2);
        listPage->SetInfoViewFilterInfo(this);
        listPage->SetFindInfoFoldersConditionInfo(this);
        // Changes to the page's focused record reach InfoRecordChanged, which rebuilds the quick
        // actions and tells this window's own listeners.
        listPage->AddInfoRecordOnChangedListener(TInfoRecordOnChangedEvent(this, &TMainForm::InfoRecordChanged));
        // The quick actions of the focused record follow the selection.
        listPage->OnSelectionChanged = [this, page = QPointer<TInfoViewBaseForm>(listPage)] {
            if (page && page == CurrInfoViewPage())
                BuildInfoActions();
        };
        // Supplies the text taken from the locate box when the advanced-find group was opened.
        listPage->OnGetDefaultSearchText = [this] { return FDefaultSearchText; };
    }
    // dynamic_cast is used because these page interfaces are not QObject types.
    if (auto *calendarPage = dynamic_cast<ICalendarForm *>(APage))
        calendarPage->AddListener(this);
    if (auto *globalSearchPage = dynamic_cast<IGlobalSearchResultForm *>(APage))
        globalSearchPage->SetFindInfoFoldersConditionInfo(this);
}

void TMainForm::InfoRecordChanged(IInfoRecordNavigator * /*ASender*/)
{
    BuildInfoActions();
    DoInfoRecordOnChanged();
}

TWorkPageBaseForm *TMainForm::PrepareWorkPage(const TWorkPageClass &APageClass)
{
    // The busy state lasts for the page change and is switched off by the guard on every exit.
    TUIUtils::DoBusy(true);
    auto notBusy = qScopeGuard([] { TUIUtils::DoBusy(false); });
    // With no page yet, a blank page is put in, so FLastWorkPage is never null after this step and
    // ActivateWorkPage always has a previous page to release.
    if (!FCurrWorkPage) {
        // Always a page to replace: a blank one without its caption strip.
        auto *blank = CreateForm<TWorkPageBaseForm>(pnlClient);
        blank->pnlCaption->hide();
        pnlClient->layout()->addWidget(blank);
        // The blank page is visible only if the window is, which keeps hidden start-ups hidden.
        blank->setVisible(isVisible());
        FCurrWorkPage = blank;
    }
    // The outgoing page is kept until ActivateWorkPage shows the new one and releases it.
    FLastWorkPage = FCurrWorkPage;
    FCurrWorkPage = FWorkPageFactory->GetWorkPage(APageClass);
    UpdateWorkPageActions();
    DoInfoRecordOnChanged();
    return FCurrWorkPage;
}

// Completes the switch started by PrepareWorkPage: it shows and raises the new page, releases the
// previous one, and then moves focus into the new one.
void TMainForm::ActivateWorkPage()
{
    // The diary's list offers its date and group views, except in the
    // recycle bin and while it searches.
    if (TInfoViewBaseForm *page = CurrInfoViewPage();
        page && page->IsInfoWorkPage(InfoClassOf<TDiary>()) && !page->IsShowDeletedInfos()
        && !page->ShowingAdvancedFind()) {
        // These two commands are only made visible here; nothing here hides them again.
        for (const char *name : {"actViewDiaryDateView", "actViewDiaryFolderView"})
            if (TBarAction *action = Act(name))
                action->setVisible(true);
    }
    // A kept page shows the day it is shown on.
    CatchUpWithTheDay(FCurrWorkPage);
    if (isVisible() && FCurrWorkPage) {
        FCurrWorkPage->show();
        FCurrWorkPage->raise();
    }
    // When the factory returned the same page again, FLastWorkPage is cleared instead, so neither
    // this step nor BeforeCloseFile releases the page in use.
    if (FLastWorkPage != FCurrWorkPage)
        FWorkPageFactory->ReleaseWorkPage(FLastWorkPage);
    else
        FLastWorkPage = nullptr;
    // Focus moves only after the page is shown and raised, and only while the window is visible.
    if (isVisible() && FCurrWorkPage)
        FCurrWorkPage->SetActiveControl();
}

// Never returns null: with no page, the shared null page stands in, so callers call CheckData,
// CloseQuery and similar methods on it without checks.
TWorkPageBaseForm *TMainForm::GetCurrWorkPage()
{
    if (FCurrWorkPage)
        return FCurrWorkPage;
    return TNullWorkPageForm::Sole(true);
}

IWorkPageNavigator *TMainForm::GetActiveNavigator()
{
    // Holding the shared pointer in FActiveNavigator keeps the navigator alive while callers use
    // the raw pointer returned; BeforeCloseFile drops it.
    FActiveNavigator = FNavigatorFactory ? FNavigatorFactory->GetActiveNavigator() : nullptr;
    return FActiveNavigator.get();
}

bool TMainForm::CheckCurrWorkPageData(QString &AErrMsg)
{
    return GetCurrWorkPage()->CheckData(AErrMsg);
}

void TMainForm::SaveCurrWorkPageData()
{
    GetCurrWorkPage()->SaveData();
}

// Gives the caption to the page and builds the window title. With a file open and a caption
// "Contacts", the title becomes "<app name> - Contacts"; otherwise it is the application name
// alone.
void TMainForm::SetWorkPageCaption(const QString &ACaption)
{
    GetCurrWorkPage()->SetWorkPageCaption(ACaption);
    const QString title = QCoreApplication::applicationName();
    setWindowTitle(FileOpen() && !ACaption.isEmpty() ? title + QStringLiteral(" - ") + ACaption : title);
}

// --- Navigation ---------------------------------------------------------------

TNavBarGroup *TMainForm::GroupForWorkPage(TWorkPageKind AWorkPageKind, int AInfoTypeID) const
{
    // Pages of a fixed kind map to fixed group names. Record pages need a type ID: the diary is
    // matched directly, and other types go to the first panel whose own class, or any class in its
    // comma-separated name list, has that ID. Null means no group matches.
    switch (AWorkPageKind) {
    case wpkToday:
        return nbMain->GroupByName(QStringLiteral("pnlToday"));
    case wpkCalendar:
        return nbMain->GroupByName(QStringLiteral("pnlCalendars"));
    case wpkAdvancedFind:
        return nbMain->GroupByName(CAdvancedFindGroup);
    case wpkRecycleBin:
        return nbMain->GroupByName(CRecycleBinGroup);
    case wpkInfo:
        break;
    }
    if (AInfoTypeID == NullID)
        return nullptr;
    if (AInfoTypeID == InfoClassOf<TDiary>()->InfoTypeID())
        return nbMain->GroupByName(QStringLiteral("pnlDiary"));
    for (const TNavBarPanelInfo &info : NavBarPanelInfos()) {
        bool matches = info.InfoClass && info.InfoClass->InfoTypeID() == AInfoTypeID;
        if (!matches && !info.InfoClassNames.isEmpty()) {
            const QList<const TInfoObjectClass *> classes =
                TInfoTypeMgr::Sole()->GetInfoClasses(info.InfoClassNames.split(QLatin1Char(',')));
            for (const TInfoObjectClass *infoClass : classes)
                matches = matches || (infoClass && infoClass->InfoTypeID() == AInfoTypeID);
        }
        if (matches)
            return nbMain->GroupByName(info.PanelName);
    }
    return nullptr;
}

void TMainForm::ShowWorkPage(TWorkPageKind AWorkPageKind, int AInfoTypeID)
{
    // Does nothing when no group matches, for example a record page kind with NullID.
    if (TNavBarGroup *group = GroupForWorkPage(AWorkPageKind, AInfoTypeID))
        ActivateGroupForWorkPage(group, AWorkPageKind, AInfoTypeID);
}

void TMainForm::GetCurrWorkPageInfo(TWorkPageKind &AWorkPageKind, int &AInfoTypeID)
{
    // These defaults are returned when there is no active navigator or it cannot report its page.
    AWorkPageKind = wpkInfo;
    AInfoTypeID = NullID;
    const std::shared_ptr<IWorkPageNavigator> navigator =
        FNavigatorFactory ? FNavigatorFactory->GetActiveNavigator() : nullptr;
    if (auto *shower = dynamic_cast<IWorkPageShower *>(navigator.get()))
        shower->GetCurrWorkPageInfo(AWorkPageKind, AInfoTypeID);
}

void TMainForm::ActivateGroupForWorkPage(TNavBarGroup *AGroup, TWorkPageKind AWorkPageKind, int AInfoTypeID)
{
    // A hidden group is made visible while the change handler and the veto callback are both
    // removed. The previously active group and the number of visible groups are then put back, so
    // showing it neither switches pages nor reshuffles the buttons.
    if (!AGroup->Visible()) {
        // Shown without a change of the active group or of the buttons.
        DetachNavBarChanged();
        // The callback is moved out and the member is set to null, so SetVisible and
        // SetActiveGroup below cannot trigger the veto; it is moved back at the end of the block.
        auto changing = std::move(nbMain->OnActiveGroupChanging);
        nbMain->OnActiveGroupChanging = nullptr;
        nbMain->setUpdatesEnabled(false);
        TNavBarGroup *active = nbMain->ActiveGroup();
        const int maxVisibleGroups = nbMain->MaxVisibleGroups();
        AGroup->SetVisible(true);
        if (active)
            nbMain->SetActiveGroup(active);
        nbMain->SetMaxVisibleGroups(maxVisibleGroups);
        nbMain->setUpdatesEnabled(true);
        nbMain->OnActiveGroupChanging = std::move(changing);
    }
    // The change handler stays detached for the rest of this method, and the guard reattaches it.
    // This selection therefore does not go through NavBarActiveGroupChanged; the requested page is
    // shown directly below instead.
    DetachNavBarChanged();
    auto reattach = qScopeGuard([this] { AttachNavBarChanged(); });
    if (!AGroup->Active()) {
        // The window may change the group before the first file opened.
        const bool startupFinished = FStartupFinished;
        FStartupFinished = true;
        auto restore = qScopeGuard([this, startupFinished] { FStartupFinished = startupFinished; });
        nbMain->SetActiveGroup(AGroup);
    }
    // Checked again because the switch above can be refused, in which case no page is shown.
    if (AGroup->Active()) {
        const std::shared_ptr<IWorkPageNavigator> navigator = FNavigatorFactory->GetNavigator(AGroup);
        if (auto *shower = dynamic_cast<IWorkPageShower *>(navigator.get()))
            shower->ShowWorkPage(AWorkPageKind, AInfoTypeID);
    }
}

bool TMainForm::NavBarActiveGroupChanging(TNavBarGroup *ANewGroup)
{
    // Refuses changes before start-up is finished and while a change is already being handled,
    // which also stops re-entrant switches.
    if (!FStartupFinished || FInProcessingNavBarChangeEvent)
        return false;
    if (!GetCurrWorkPage()->CloseQuery())
        return false;
    // The lock is taken only when the changed handler is attached, since only that handler
    // releases it. The navigator for the new group is created ahead of time.
    if (FNavBarChangedConnection) {
        // False when updates were already off, so ReleaseLockIfHeld later does not re-enable
        // updates that another lock holds.
        FLockWindowSuccess = LockWindowUpdate();
        FNavigatorFactory->GetNavigator(ANewGroup);
    }
    return true;
}

void TMainForm::NavBarActiveGroupChanged(TNavBarGroup *AGroup)
{
    // A nested call does no navigation and only releases the lock taken for it.
    if (FInProcessingNavBarChangeEvent) {
        ReleaseLockIfHeld();
        return;
    }
    FInProcessingNavBarChangeEvent = true;
    // The guard clears the re-entry flag and releases any lock on every exit, including early
    // returns and exceptions.
    auto done = qScopeGuard([this] {
        FInProcessingNavBarChangeEvent = false;
        ReleaseLockIfHeld();
    });
    const QString name = AGroup->objectName();
    if (name == CAdvancedFindGroup) {
        // The locate box text becomes the advanced-find page's default search text.
        FDefaultSearchText = FLocateOrFilterText;
        // The type is read from the page still shown. For example, leaving a contacts list opens
        // advanced find, or below the recycle bin, for the contact type.
        ShowWorkPage(GetAdvancedFindWorkPageKindInfo().WorkPageKind, GetCurrInfoTypeID());
    } else if (name == CRecycleBinGroup) {
        ShowWorkPage(GetRecycleBinWorkPageKindInfo().WorkPageKind, GetCurrInfoTypeID());
    } else if (const std::shared_ptr<IWorkPageNavigator> navigator = FNavigatorFactory->GetNavigator(AGroup)) {
        // Any other group shows its navigator's own default page.
        navigator->ShowWorkPage();
    }
}

void TMainForm::AttachNavBarChanged()
{
    // Idempotent: a second attach does not connect twice, because the stored connection handle is
    // checked first.
    if (!FNavBarChangedConnection)
        FNavBarChangedConnection =
            connect(nbMain, &TNavBar::ActiveGroupChanged, this, &TMainForm::NavBarActiveGroupChanged);
}

void TMainForm::DetachNavBarChanged()
{
    if (FNavBarChangedConnection) {
        disconnect(FNavBarChangedConnection);
        // Clears the handle so the checks in AttachNavBarChanged and NavBarActiveGroupChanging see
        // the detached state.
        FNavBarChangedConnection = {};
    }
}

bool TMainForm::LockWindowUpdate()
{
    // Returns false without changing anything when updates are already off, so nested locks never
    // unlock one another.
    if (!updatesEnabled())
        return false;  // another lock holds it
    setUpdatesEnabled(false);
    return true;
}

void TMainForm::UnlockWindowUpdate()
{
    setUpdatesEnabled(true);
}

void TMainForm::ReleaseLockIfHeld()
{
    // Unlocks only a lock that this window took itself in NavBarActiveGroupChanging.
    if (!FLockWindowSuccess)
        return;
    FLockWindowSuccess = false;
    UnlockWindowUpdate();
}

bool TMainForm::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // A record list writes its layout back before the navigation bar takes
    // its new width.
    if (AEvent->type() == QEvent::MouseButtonPress && AWatched == spltrNavbar->handle(1)) {
        // Pressing the splitter handle makes the current record list save its view settings before
        // the drag changes the layout.
        if (TInfoViewBaseForm *page = CurrInfoViewPage())
            page->UpdateGeneralViewSetting();
    }
    // The event is never consumed here; it always continues to the base filter.
    return TkwBaseMainForm::eventFilter(AWatched, AEvent);
}

// --- The data-file manager's client ---------------------------------------------

TBarMRUListItem *TMainForm::GetRecentFilesItem()
{
    return mruliRecentFiles;
}

bool TMainForm::CanCloseFile()
{
    // The current page is asked first, then every open editor. A missing editor registry counts as
    // agreement.
    if (!GetCurrWorkPage()->CloseQuery())
        return false;
    IEditInfoFormRegistry *editors = TService<IEditInfoFormRegistry>::Get();
    return !editors || editors->CloseAllQuery();
}

// Closes all editors and releases both pages, then discards the navigator and both factories and
// builds fresh factories, so the window can keep running without a file. Reminders stop and the
// tray icon loses its popup menu.
void TMainForm::BeforeCloseFile()
{
    if (IEditInfoFormRegistry *editors = TService<IEditInfoFormRegistry>::Get())
        editors->CloseAll();
    FWorkPageFactory->ReleaseWorkPage(FLastWorkPage);
    FWorkPageFactory->ReleaseWorkPage(FCurrWorkPage);
    // The held navigator is dropped before the factories that made it.
    FActiveNavigator.reset();
    FWorkPageFactory.reset();
    FNavigatorFactory.reset();
    CreateFactories();
    TReminderManager::Sole()->SetActive(false);
    UpdateWorkPageActions();
    update();
    if (FTrayIcon)
        FTrayIcon->SetPopupMenu(nullptr);
}

void TMainForm::AfterOpenFile()
{
    {
        // The start-up page is shown under a window lock. The inner block ends the lock before any
        // window is activated below.
        const bool locked = LockWindowUpdate();
        auto unlock = qScopeGuard([this, locked] {
            if (locked)
                UnlockWindowUpdate();
        });
        ShowStartupWorkPage();
    }

    QWidget *tipWindow = nullptr;
    // The tip of the day appears only during the first show and only if the options ask for it.
    if (FFirstShow && TOptions::Sole()->GetShowTipsAtStartup()) {
        if (ITipOfTheDayForm *tips = TService<ITipOfTheDayForm>::Get())
            tipWindow = tips->Execute(TOptions::Sole());
    }
    QWidget *reminderWindow = TProgramForms::ReminderForm();
    // Activation order: a visible reminder window first, then the tip window, then the main window
    // with focus in its page.
    if (reminderWindow && reminderWindow->isVisible()) {
        reminderWindow->activateWindow();
    } else if (tipWindow) {
        tipWindow->activateWindow();
    } else if (isVisible()) {
        activateWindow();
        GetCurrWorkPage()->SetActiveControl();
    }

    // Reminders run again once a file is open; BeforeCloseFile switched them off.
    TReminderManager::Sole()->SetActive(true);
    // The label menus are made anew for each file; when no factory service exists they stay
    // absent.
    RebuildLabelMenus();

    TMainFormFileSettings::ApplyFileCommandStates(*alMain);
    // The commands of the file's mode and user: the rights first make
    // visible what they allow; the page's update then hides what the page,
    // the rights or the missing services do not offer.
    RebuildAssignToMenu();
    UpdateActionsByUserRights(false);
    UpdateWorkPageActions();
    ApplyTrayOptions();

    // Start-up finishes with the first opened file. The editor pre-creation is posted only then,
    // and only when the main form is shown, so it runs after this step from the event loop.
    if (!FStartupFinished) {
        FStartupFinished = true;
        if (TkwApplication::ShowMainForm())
            TMainFormEvent::Post(this, TMainFormEvent::mfStartEditorPreCreation);
    }
    // The news and ad services are started through posted events, and only while they have not
    // started.
    if (IkwNewsCenter *news = TService<IkwNewsCenter>::Get(); news && !news->HasStarted())
        TMainFormEvent::Post(this, TMainFormEvent::mfStartNewsService);
    if (IkwAdCenter *ads = TService<IkwAdCenter>::Get(); ads && !ads->HasStarted())
        TMainFormEvent::Post(this, TMainFormEvent::mfStartAdService);

    ::UpdateApplicationTitle();
    // Re-applies the page caption so the title includes it now that FileOpen is true.
    SetWorkPageCaption(GetCurrWorkPage()->WorkPageCaption());
}

void TMainForm::ShowStartupWorkPage()
{
    // With these defaults, a start-up setting that leaves them unchanged selects no group and
    // shows no page.
    TWorkPageKind kind = wpkInfo;
    int infoTypeID = NullID;
    TMainFormFileSettings::GetStartupWorkPage(kind, infoTypeID);
    ShowWorkPage(kind, infoTypeID);
}

void TMainForm::RebuildLabelMenus()
{
    // Old managers are dropped first, so without a factory service no label menu remains from the
    // previous file.
    FEventLabelMenuManager.reset();
    FTaskLabelMenuManager.reset();
    ILabelMenuManagerFactory *factory = TService<ILabelMenuManagerFactory>::Get();
    if (!factory)
        return;
    // Applies a change to the selected records of the current record list as one batch; nothing
    // happens when the current page is not a record list.
    const TSetLabelProc setLabel = [this](const TModifySelectedRecordsProc &AModify) {
        if (TInfoViewBaseForm *page = CurrInfoViewPage()) {
            const QList<int> ids = page->SelectedRecordIDs();
            // The IDs are read before the batch starts and are captured by reference, which is
            // valid because the callback runs inside DoBatchModifyRecords.
            page->DoBatchModifyRecords([&AModify, &ids] { AModify(ids); });
        }
    };
    // The records as for the priority menus: the focused record alone when
    // only it is selected, else the selected keys.
    const TSelectedRecordIDsFunc selected = [this](bool ACheckDeleted) {
        // An empty list when there is no record list or it has no info class; when asked, records
        // deleted by another user are checked before the IDs are read.
        TInfoViewBaseForm *page = CurrInfoViewPage();
        if (!page || !page->GetInfoClass())
            return QList<int>();
        if (ACheckDeleted)
            page->CheckIfSelectedRecordsDeletedByOtherUser();
        return page->SelectedRecordIDs();
    };
    // The two managers differ only in their menu item and the boolean flag passed.
    FEventLabelMenuManager = factory->CreateForSetLabel(siEditEventLabel, false, setLabel, selected);
    FTaskLabelMenuManager = factory->CreateForSetLabel(siEditTaskLabel, true, setLabel, selected);
}

void TMainForm::OpenLastFile()
{
    // Images are applied here because a hidden start may never reach showEvent.
    ApplySharedImages();
    // The window starts hidden (in the tray): the last file opens now, with
    // a remembered password where the user let one be remembered. When none
    // opens the program ends (once its message loop runs).
    if (!FileOpen() && !FDBFileMgr->OpenLastFile(true)) {
        // The queued quit takes effect only once the message loop runs; closing alone may not end
        // the program while the window is hidden in the tray.
        close();
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
        return;
    }
    ApplyTrayOptions();
    // Clears the remembered pre-minimise state before minimising.
    FStateBeforeMinimize = Qt::WindowNoState;
    if (!FTrayIcon->Available() || !TOptions::Sole()->GetMinimizeToSystemTray()) {
        // No tray to sit in: minimised on the task bar.
        FMinimizingByCommand = true;
        showMinimized();
        FMinimizingByCommand = false;
    }
    AfterMinimize();
}

void TMainForm::OpenLastFileAtFirstShow()
{
    if (!FFirstShow || FOpeningAtFirstShow)
        return;
    // Paints the window before the possibly long file open starts.
    repaint();
    // The first show lasts until the file is open: the file-opened step
    // shows the tip of the day then. A show meanwhile opens nothing again.
    FOpeningAtFirstShow = true;
    // The scoped block ends the guard, clearing both flags, before close is called below. During
    // the open itself FFirstShow is still set, so the tip of the day can appear.
    bool opened = false;
    {
        const auto firstShowDone = qScopeGuard([this] {
            FOpeningAtFirstShow = false;
            FFirstShow = false;
        });
        // The command line's file, the most recent one, the sample or a new
        // file (unless one is open already); when the user leaves the
        // start-up chooser the program ends.
        opened = FileOpen() || FDBFileMgr->OpenLastFile(false);
    }
    if (!opened)
        close();
}

// --- Record navigation for the editors --------------------------------------------

int TMainForm::GetInfoTypeID()
{
    // NullID when the current page is not a record list.
    TInfoViewBaseForm *page = CurrInfoViewPage();
    return page ? page->GetInfoTypeID() : NullID;
}

bool TMainForm::CanGoToFirstRecord(int AKey)
{
    TInfoViewBaseForm *page = CurrInfoViewPage();
    // All four checks answer false while the application is locked or when no record list is
    // current; otherwise the page decides.
    return !TVxUtils::AppLocked() && page && page->CanGoToFirstRecord(AKey);
}

bool TMainForm::CanGoToPriorRecord(int AKey)
{
    TInfoViewBaseForm *page = CurrInfoViewPage();
    return !TVxUtils::AppLocked() && page && page->CanGoToPriorRecord(AKey);
}

bool TMainForm::CanGoToNextRecord(int AKey)
{
    TInfoViewBaseForm *page = CurrInfoViewPage();
    return !TVxUtils::AppLocked() && page && page->CanGoToNextRecord(AKey);
}

bool TMainForm::CanGoToLastRecord(int AKey)
{
    TInfoViewBaseForm *page = CurrInfoViewPage();
    return !TVxUtils::AppLocked() && page && page->CanGoToLastRecord(AKey);
}

int TMainForm::GoToFirstRecord()
{
    TInfoViewBaseForm *page = CurrInfoViewPage();
    // Each move returns the key of the record reached, or NullID when no record list is current.
    return page ? page->GoToFirstRecord() : NullID;
}

int TMainForm::GoToPriorRecord(int AKey)
{
    TInfoViewBaseForm *page = CurrInfoViewPage();
    return page ? page->GoToPriorRecord(AKey) : NullID;
}

int TMainForm::GoToNextRecord(int AKey)
{
    TInfoViewBaseForm *page = CurrInfoViewPage();
    return page ? page->GoToNextRecord(AKey) : NullID;
}

int TMainForm::GoToLastRecord()
{
    TInfoViewBaseForm *page = CurrInfoViewPage();
    return page ? page->GoToLastRecord() : NullID;
}

void TMainForm::AddInfoRecordOnChangedListener(const TInfoRecordOnChangedEvent &AListener)
{
    FInfoRecordOnChangedListeners.Add(AListener);
}

void TMainForm::RemoveInfoRecordOnChangedListener(const TInfoRecordOnChangedEvent &AListener)
{
    FInfoRecordOnChangedListeners.Remove(AListener);
}

void TMainForm::DoInfoRecordOnChanged()
{
    // Each listener gets this window as the navigator; the status bar text is refreshed after all
    // of them have been called.
    FInfoRecordOnChangedListeners.CallAll<void(IInfoRecordNavigator *)>(static_cast<IInfoRecordNavigator *>(this));
    UpdateStatusBarText();
}

// --- Delegated to the active navigator ----------------------------------------------

IInfoViewFilterInfo *TMainForm::ActiveFilterInfo()
{
    // Null when there is no active navigator or it does not offer filter information; going
    // through GetActiveNavigator also refreshes FActiveNavigator.
    return dynamic_cast<IInfoViewFilterInfo *>(GetActiveNavigator());
}

IFindInfoFoldersConditionInfo *TMainForm::ActiveFoldersConditionInfo()
{
    return dynamic_cast<IFindInfoFoldersConditionInfo *>(GetActiveNavigator());
}

void TMainForm::GetFilterInfo(QString &AFilterInfo)
{
    // Cleared first, so the caller gets an empty string when no navigator answers; the other
    // out-parameter getters below follow the same rule.
    AFilterInfo.clear();
    if (IInfoViewFilterInfo *info = ActiveFilterInfo())
        info->GetFilterInfo(AFilterInfo);
}

void TMainForm::SetFilterInfo(const QString &AFilterInfo)
{
    if (IInfoViewFilterInfo *info = ActiveFilterInfo())
        info->SetFilterInfo(AFilterInfo);
}

void TMainForm::GetFilterAsSQL(QString &AFilterSQL)
{
    AFilterSQL.clear();
    if (IInfoViewFilterInfo *info = ActiveFilterInfo())
        info->GetFilterAsSQL(AFilterSQL);
}

void TMainForm::GetFolderIDs(QList<int> &AFolderIDs)
{
    AFolderIDs.clear();
    if (IFindInfoFoldersConditionInfo *info = ActiveFoldersConditionInfo())
        info->GetFolderIDs(AFolderIDs);
}

bool TMainForm::IncludeSubFolders()
{
    IFindInfoFoldersConditionInfo *info = ActiveFoldersConditionInfo();
    // False when no navigator offers folder conditions.
    return info && info->IncludeSubFolders();
}

void TMainForm::GetFolderCondition(QString &ACondition)
{
    ACondition.clear();
    if (IFindInfoFoldersConditionInfo *info = ActiveFoldersConditionInfo())
        info->GetFolderCondition(ACondition);
}

void TMainForm::GetInfoTypeIDs(QList<int> &AInfoTypeIDs)
{
    AInfoTypeIDs.clear();
    if (IFindInfoFoldersConditionInfo *info = ActiveFoldersConditionInfo())
        info->GetInfoTypeIDs(AInfoTypeIDs);
}

// --- Day change, calendar, status, language ----------------------------------------

void TMainForm::DateChanged()
{
    // The current page refreshes at once if it needs to. Cached pages that need a refresh are
    // queued, each at most once, and catch up when they are shown again.
    TWorkPageBaseForm *page = GetCurrWorkPage();
    if (page->NeedRefreshViewWhenDateChanges())
        page->RefreshViewWhenDateChanges();
    if (!FWorkPageFactory)
        return;
    for (TWorkPageBaseForm *kept : FWorkPageFactory->CachedPages())
        if (kept != page && kept->NeedRefreshViewWhenDateChanges() && !FPagesBehindTheDay.contains(kept))
            FPagesBehindTheDay.append(kept);
}

void TMainForm::CatchUpWithTheDay(TWorkPageBaseForm *APage)
{
    // Entries whose pages were destroyed become null and are dropped first. removeAll returns how
    // many entries matched, so a page that was not queued is not refreshed, and a queued page is
    // refreshed exactly once.
    FPagesBehindTheDay.removeAll(nullptr);
    if (!APage || !FPagesBehindTheDay.removeAll(APage))
        return;
    APage->RefreshViewWhenDateChanges();
}

bool TMainForm::CanProcessDateChangedEventNow()
{
    return GetCurrWorkPage()->CanProcessDateChangedEventNow();
}

void TMainForm::CalendarViewKindChanged(TCalendarViewKind AViewKind)
{
    const char *name = nullptr;
    // Each calendar view kind maps to the command that shows it as checked; any other kind returns
    // without changes.
    switch (AViewKind) {
    case cvkDay: name = "actViewCalendarDay"; break;
    case cvkWeek: name = "actViewCalendarWeek"; break;
    case cvkMonth: name = "actViewCalendarMonth"; break;
    case cvkWorkWeek: name = "actViewCalendarWorkWeek"; break;
    case cvkYear: name = "actViewCalendarYear"; break;
    case cvkTimeGrid: name = "actViewCalendarTimeGrid"; break;
    }
    if (!name)
        return;
    if (TBarAction *action = alMain->ActionByName(QString::fromLatin1(name)))
        action->setChecked(true);
    // The previous and next buttons follow the view kind only while a calendar page is current.
    if (FCurrWorkPage && FCurrWorkPage->IsCalendarWorkPage())
        UpdateCalendarPrevNext(AViewKind);
}

void TMainForm::ShowAppStatus(const QString &AText)
{
    // Status text appears as a tray balloon only where the tray icon supports balloon tips;
    // otherwise it is not shown at all.
    if (FTrayIcon && FTrayIcon->SupportsBalloonTips())
        FTrayIcon->ShowBalloonTip(TAppInfo::ProductName(), AText, 30, IkwTrayIcon::biInformation);
}

void TMainForm::HideAppStatus()
{
    if (FTrayIcon && FTrayIcon->SupportsBalloonTips())
        FTrayIcon->HideBalloonTip();
}

void TMainForm::UpdateApplicationTitle()
{
    const QString title = QCoreApplication::applicationName();
    const QString caption = GetCurrWorkPage()->WorkPageCaption();
    // Same title rule as SetWorkPageCaption; the tray hint always gets the bare application name.
    setWindowTitle(FileOpen() && !caption.isEmpty() ? title + QStringLiteral(" - ") + caption : title);
    if (FTrayIcon)
        FTrayIcon->SetHint(title);
}

QString TMainForm::GetCalendarTaskPaneDefaultGridViewSetting()
{
    return TCalendarTaskPaneFrame::GetDefaultGridViewSetting();
}

QString TMainForm::GetNavigationPanelCaption(const QString &APanelName)
{
    // An empty caption when no group has that panel name.
    const TNavBarGroup *group = nbMain->GroupByName(APanelName);
    return group ? group->Caption() : QString();
}

void TMainForm::PostOpenUserManagement()
{
    // Posted, so user management opens later from the event loop; HandleMainFormEvent runs it only
    // while its command is visible.
    TMainFormEvent::Post(this, TMainFormEvent::mfOpenUserManagement);
}

void TMainForm::AppLanguageChanged()
{
    nbMain->setFont(font());
    // The page's texts first: the menus rebuilt below (Sort By) take the
    // page's column captions. The switch then leaves the page as it is.
    TkwMultiLang *languages = TkwMultiLang::Sole();
    if (TWorkPageBaseForm *page = GetCurrWorkPage(); page && !languages->IsLocalized(page)) {
        languages->SuppressLocalize(page);
        languages->Localize(page, true, QString());
    }
    ::UpdateApplicationTitle();
    if (TBarAction *website = alMain->ActionByName(QStringLiteral("actHelpVisitSoftwareWebsite")))
        website->setText(Format(TVxRSStore::Sole()->VisitSoftwareWebsiteFmt(), {TAppInfo::ProductName()}));
    SetWorkPageCaption(GetCurrWorkPage()->WorkPageCaption());
    UpdateStatusBarText();
    if (FEventLabelMenuManager)
        FEventLabelMenuManager->AppLanguageChanged();
    if (FTaskLabelMenuManager)
        FTaskLabelMenuManager->AppLanguageChanged();
    // What the toolbar took from its commands when it was made.
    if (siViewInterfaceStyleToolbar)
        siViewInterfaceStyleToolbar->setText(Act("actViewInterfaceStyle")->text());
    // The locate box placeholder repeats the locate command's caption without its mnemonic.
    cbiLocateOrFilterText->lineEdit()->setPlaceholderText(TStrUtils::StripHotkey(Act("actEditInfoLocate")->text()));
    StripToolbarHotKeys();
    // The captions are applied again after the language switch, and only then are the Go To and
    // New menus rebuilt from them.
    TMainFormModuleConfig::ApplyCaptions(*alMain);
    BuildGotoMenu();
    BuildNewMenus();
    UpdateWorkPageActions();
    // The ad layout follows the changed texts.
    RelayoutAds();
}

// --- Events -----------------------------------------------------------------------

bool TMainForm::event(QEvent *AEvent)
{
    // A restore request is marked handled only while this window is minimised or hidden, but it is
    // always consumed. The restore itself is posted so it runs after the request returns.
    if (AEvent->type() == TRestoreRequestEvent::EventType) {
        // A second start of the program while this one is minimised: restore
        // once the second start has been answered.
        auto *request = static_cast<TRestoreRequestEvent *>(AEvent);
        if (isMinimized() || !isVisible()) {
            TMainFormEvent::Post(this, TMainFormEvent::mfRestore);
            request->Handled = true;
        }
        return true;
    }
    // Every posted main-form event is dispatched and consumed here; none reach the base class.
    if (TMainFormEvent::IsMainFormEvent(AEvent->type())) {
        HandleMainFormEvent(AEvent);
        return true;
    }
    // On a skin change, colours are reapplied and the event still goes on to the base class.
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
        // Only the low byte of Param1 gives the page kind, and Param2 gives the info type; for
        // example, Param1 0x0103 selects kind 3.
        ShowWorkPage(static_cast<TWorkPageKind>(event->Param1() & 0xFF), event->Param2());
        break;
    case TMainFormEvent::mfRestore:
        RestoreFromMinimized();
        break;
    case TMainFormEvent::mfOpenUserManagement:
        // The user management command runs only while it is visible.
        if (TBarAction *users = alMain->ActionByName(QStringLiteral("actFileUsers")); users && users->isVisible())
            users->Execute();
        break;
    case TMainFormEvent::mfStartEditorPreCreation:
        if (IEditInfoFormsCreatorThread *creator = TService<IEditInfoFormsCreatorThread>::Get())
            creator->Create();
        break;
    case TMainFormEvent::mfStartNewsService:
        // Checked again at delivery because the service may have started between posting and
        // handling.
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
    // Does nothing when the window is already visible and not minimised.
    if (!isMinimized() && isVisible())
        return;
    if (TBarAction *restore = alMain->ActionByName(QStringLiteral("actViewRestore"))) {
        // The restore command is enabled before it is executed, so it runs whatever its current
        // state; the direct show below is used only when the command does not exist.
        restore->setEnabled(true);
        restore->Execute();
        return;
    }
    TUIUtils::ShowForm(this);
    ActivateWorkPage();
}

void TMainForm::showEvent(QShowEvent *AEvent)
{
    // The base show comes first; images and the current page follow, since both may have been
    // skipped while the window was hidden.
    TkwBaseMainForm::showEvent(AEvent);
    ApplySharedImages();
    // Pages added while the window was hidden were left hidden by PrepareWorkPage and
    // ActivateWorkPage, so the page is shown and raised now.
    if (FCurrWorkPage && !FCurrWorkPage->isVisible()) {
        FCurrWorkPage->show();
        FCurrWorkPage->raise();
    }
    if (FFirstShow)
        QMetaObject::invokeMethod(this, [this] { OpenLastFileAtFirstShow(); }, Qt::QueuedConnection);
}

void TMainForm::SaveWindowSettings()
{
    // Saves only once per window, and not at all when the options object no longer exists.
    if (FWindowSettingsSaved)
        return;
    FWindowSettingsSaved = true;
    TOptions *options = TOptions::Sole(false);
    if (!options)
        return;
    options->SaveFormBoundsToOptions(this);
    options->SetNavBarWidth(nbMain->width());
    // The number of visible groups is stored as the splitter position that
    // ApplySettingsAndBuildMenus reads back at the next start.
    options->SetNavBarSplitterPosition(nbMain->MaxVisibleGroups());
    try {
        // Saves the options file with the groups' order.
        StoreNavigationPaneOptions();
    } catch (const std::exception &) {
        // The options file cannot be written now; the settings stay as they
        // were.
    }
}
