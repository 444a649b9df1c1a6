#pragma once

#include "datafile/services/AppStatusShower.h"
#include "datafile/services/GeneralViewSettingRec.h"
#include "datafile/services/MainWindowServices.h"
#include "datafile/services/VxDBFileMgrClient.h"
#include "datafile/services/VxTimerListener.h"
#include "foundation/i18n/AppLanguageChangedListener.h"
#include "foundation/collections/MethodList.h"
#include "datafile/options/OptionsKind.h"
#include "shell/mainform/KwTrayIcon.h"
#include "shell/CalendarViewListener.h"
#include "shell/navigator/FindInfoFoldersConditionInfo.h"
#include "shell/infoview/InfoRecordNavigator.h"
#include "shell/navigator/InfoViewFilterInfo.h"
#include "shell/app/ProgramForms.h"
#include "shell/workpage/WorkPageBaseForm.h"
#include "shell/workpage/WorkPageNavigatorListener.h"
#include "shell/workpage/WorkPageShower.h"
#include "ui/forms/KwBaseMainForm.h"

#include <QtCore/QList>
#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>

#include <functional>
#include <initializer_list>

#include <memory>

class IAttachmentMenuManager;
class ILabelMenuManager;
class TPriorityMenuManager;
class QSessionManager;
class TkwAdControl;
class IWorkPageNavigator;
class QComboBox;
class QLabel;
class QMenu;
class QSplitter;
class QStatusBar;
class QToolBar;
class TBarAction;
class TBarActionList;
class TBarMRUListItem;
class TVxDBFileMgr;
class TInfoObjectClass;
class TInfoViewBaseForm;
class TKwPanel;
class TkwDxPopupMenu;
class TMainFormPrintCommands;
class TNavBar;
class TNavBarGroup;
class TNavigatorFactory;
class TWorkPageFactory;

// The program's one main window: the navigation bar of twelve groups on the
// left (this edition shows contacts, search and the recycle bin), each group
// carrying a navigator pane, the page area on the right where one work page
// is current, the menus, the toolbar, the status bar and the tray icon.
//
// Every other part of the program reaches the shell through it: it answers
// the data-file manager as its client, the navigator panes as their
// listener, the record editors as the record navigator of the current list,
// the day-change notifier, the calendar page and the data file's status
// prompts. Pages and navigator panes are made on demand and kept per data
// file; closing the file frees them all.
//
// Navigation: the user changes the group only after the first file opened,
// and only when the current page agrees to be left; the window itself
// changes groups to show a page of a kind (ShowWorkPage). Its deferred steps
// are posted to itself as TMainFormEvent.
class TMainForm : public TkwBaseMainForm,
                  public IVxTimerListener,
                  public IFindInfoFoldersConditionInfo,
                  public IAppStatusShower,
                  public IWorkPageShower,
                  public IInfoRecordNavigator,
                  public IInfoViewFilterInfo,
                  public IVxDBFileMgrClient,
                  public ICalendarViewListener,
                  public IWorkPageNavigatorListener,
                  public IAppLanguageChangedListener,
                  public IProgramMainForm,
                  public IMainWindowServices
{
    Q_OBJECT

public:
    explicit TMainForm(QWidget *AOwner = nullptr);
    ~TMainForm() override;

    // Registers the window's creator with the program's entry.
    static void Register();

    void AfterConstruction() override;
    void BeginLocalize() override;
    void EndLocalize() override;

    // --- State
    TWorkPageBaseForm *CurrWorkPage() const { return FCurrWorkPage; }
    bool StartupFinished() const { return FStartupFinished; }
    bool FirstShow() const { return FFirstShow; }
    TVxDBFileMgr *DBFileMgr() const { return FDBFileMgr.get(); }
    bool InProcessingNavBarChangeEvent() const { return FInProcessingNavBarChangeEvent; }
    // The quick-search text handed to the search page.
    const QString &DefaultSearchText() const { return FDefaultSearchText; }
    // The text of the locate-or-filter box.
    const QString &LocateOrFilterText() const { return FLocateOrFilterText; }
    void SetLocateOrFilterText(const QString &AValue) { FLocateOrFilterText = AValue; }
    TNavigatorFactory *NavigatorFactory() const { return FNavigatorFactory.get(); }
    TWorkPageFactory *WorkPageFactory() const { return FWorkPageFactory.get(); }
    IkwTrayIcon *TrayIcon() const { return FTrayIcon.get(); }
    // The record type of the current page: a record list's own, the event
    // type for the calendar and Today pages, the contact type elsewhere.
    int GetCurrInfoTypeID();
    // The group that shows pages of a kind and record type; nullptr when
    // none does.
    TNavBarGroup *GroupForWorkPage(TWorkPageKind AWorkPageKind, int AInfoTypeID) const;

    // Command visibility for the current page (also with none current):
    // by family, by what the page offers, and hidden where the service the
    // command needs is not registered.
    void UpdateWorkPageActions();
    // The status bar's text for the current page.
    void UpdateStatusBarText();
    // The idle update of one command (enabled from the page's answers);
    // true when it was handled here.
    bool UpdateActionState(TBarAction *AAction);
    // The states computed when a menu opens.
    void UpdateEditMenu();
    void UpdateActionMenu();
    void UpdateInfoListPopup();
    // The quick actions of the record focused alone on a record-list page
    // (none elsewhere), in the Action menu and in the list's pop-up menu.
    void BuildInfoActions();
    void UpdateFolderMenu();
    void UpdateSortMenu();
    void UpdateDetailsMenus();
    void UpdateTaskMenus();
    void UpdateTaskPaneViewMenu();
    void UpdateGotoMenu();
    void UpdateLocateOrFilterMenu();
    // The Go menu and the New menus, from the page list.
    void BuildGotoMenu();
    void BuildNewMenus();
    // The calendar's previous and next buttons for its view.
    void UpdateCalendarPrevNext(TCalendarViewKind AViewKind);
    // The command of that name; nullptr when there is none.
    TBarAction *Act(const char *AName) const;
    // Page Setup, Print, Print Preview and Export of the current page, with
    // the print system; nullptr after the shut-down step.
    TMainFormPrintCommands *PrintCommands() const { return FPrintCommands.get(); }

    // --- IProgramMainForm
    QWidget *Form() override { return this; }
    // Opens the last data file without showing the window (a start in the
    // tray); when none opens the window closes, else the program sits in
    // the tray (or minimised where there is none).
    void OpenLastFile() override;
    // The shut-down step, once whatever asks first (closing, the end of
    // the desktop session, a termination signal, destruction): stores the
    // window's settings and the options, frees every editor, page and
    // factory and the data-file manager, and closes the open file
    // (AEndSession: the session ends, so the file may skip slow steps).
    void Finalize(bool AEndSession) override;
    bool Finalized() const { return FFinalized; }

    // --- Tray, minimise and restore
    // True while the desktop session's end asks whether the window may close.
    bool EndSession() const { return FEndSession; }
    // Minimised, or hidden in the tray.
    bool AppMinimized() const;
    // actViewMinimize: to the tray when the options say so and the desktop
    // has one, else to the task bar.
    void MinimizeApp();
    // actViewRestore: asks for the file password first when the program is
    // locked; a cancelled prompt leaves it minimised.
    void RestoreApp();
    // The tray options after they changed: the icon's menu and clicks.
    void ApplyTrayOptions();
    void TrayIconClicked(IkwTrayIcon::TMouseButton AButton);
    // The desktop session is about to end: true when the current page and
    // every editor agree to close (EndSession is true meanwhile).
    bool QueryEndSession();
    // The session's end is confirmed: the shut-down step with the
    // end-of-session flag, then the window closes.
    void SessionEnded();

    // --- Languages and skins
    void BuildLanguageMenu();
    void LanguageClicked(const QString &ALanguageFileName);
    void BuildInterfaceStyleMenu(QMenu *AMenu);

    // --- Ads of the status bar
    void AddAds(const QStringList &AAdTexts, const QStringList &AAdURLs, const QList<int> &AAdDisplaySecondsArray);
    void RelayoutAds();

    // --- Server, users and rights
    // The file commands by network mode and login user.
    void UpdateFileActionsForUser();
    // The commands the login user's rights allow; ACheckFirst only hides.
    void UpdateActionsByUserRights(bool ACheckFirst);
    void UpdateViewMenu();
    void RebuildAssignToMenu();
    void RefreshView();
    // The navigation groups' order and visibility from the stored options
    // (AAtCreation: the contact group becomes active).
    void ApplyNavigationPaneOptions(bool AAtCreation);
    void StoreNavigationPaneOptions();
    void ExecuteNavigationPaneOptions();
    // The help of the current page in the browser, or a message that no
    // help is installed.
    void ShowHelpContents();

    // --- IVxTimerListener: the current page follows the day at once, the
    // other kept pages when they show again.
    void DateChanged() override;
    bool CanProcessDateChangedEventNow() override;

    // --- IFindInfoFoldersConditionInfo: the active navigator's, when it has one
    void GetFolderIDs(QList<int> &AFolderIDs) override;
    bool IncludeSubFolders() override;
    void GetFolderCondition(QString &ACondition) override;
    void GetInfoTypeIDs(QList<int> &AInfoTypeIDs) override;

    // --- IAppStatusShower: the tray icon's balloon
    void ShowAppStatus(const QString &AText) override;
    void HideAppStatus() override;

    // --- IWorkPageShower
    void ShowWorkPage(TWorkPageKind AWorkPageKind, int AInfoTypeID) override;
    void GetCurrWorkPageInfo(TWorkPageKind &AWorkPageKind, int &AInfoTypeID) override;

    // --- IInfoRecordNavigator: the current record list's
    int GetInfoTypeID() override;
    bool CanGoToFirstRecord(int AKey) override;
    bool CanGoToPriorRecord(int AKey) override;
    bool CanGoToNextRecord(int AKey) override;
    bool CanGoToLastRecord(int AKey) override;
    int GoToFirstRecord() override;
    int GoToPriorRecord(int AKey) override;
    int GoToNextRecord(int AKey) override;
    int GoToLastRecord() override;
    void AddInfoRecordOnChangedListener(const TInfoRecordOnChangedEvent &AListener) override;
    void RemoveInfoRecordOnChangedListener(const TInfoRecordOnChangedEvent &AListener) override;
    // Calls the record-changed listeners with this window, then refreshes
    // the status bar.
    void DoInfoRecordOnChanged();

    // --- IInfoViewFilterInfo: the active navigator's, when it has one
    void GetFilterInfo(QString &AFilterInfo) override;
    void SetFilterInfo(const QString &AFilterInfo) override;
    void GetFilterAsSQL(QString &AFilterSQL) override;

    // --- IVxDBFileMgrClient
    TBarMRUListItem *GetRecentFilesItem() override;
    bool CanCloseFile() override;
    void BeforeCloseFile() override;
    void AfterOpenFile() override;
    QObject *GetClientObject() override { return this; }

    // --- ICalendarViewListener
    void CalendarViewKindChanged(TCalendarViewKind AViewKind) override;

    // --- IWorkPageNavigatorListener
    TWorkPageBaseForm *PrepareWorkPage(const TWorkPageClass &APageClass) override;
    void ActivateWorkPage() override;
    TWorkPageBaseForm *GetCurrWorkPage() override;
    IWorkPageNavigator *GetActiveNavigator() override;
    bool CheckCurrWorkPageData(QString &AErrMsg) override;
    void SaveCurrWorkPageData() override;
    void SetWorkPageCaption(const QString &ACaption) override;

    // --- IAppLanguageChangedListener
    void AppLanguageChanged() override;

    // --- IMainWindowServices
    IVxDBFileMgrClient *GetDBFileMgrClient() override { return this; }
    IAppStatusShower *GetAppStatusShower() override { return this; }
    void UpdateApplicationTitle() override;
    // The layout of a bare task pane's grid.
    QString GetCalendarTaskPaneDefaultGridViewSetting() override;
    QString GetNavigationPanelCaption(const QString &APanelName) override;
    void PostOpenUserManagement() override;

    // --- Components
    TKwPanel *pnlBackground = nullptr;
    TNavBar *nbMain = nullptr;
    QSplitter *spltrNavbar = nullptr;
    TKwPanel *pnlClient = nullptr;
    QStatusBar *sbMain = nullptr;
    QLabel *lblStatusText = nullptr;  // panel 0
    TBarActionList *alMain = nullptr;
    QToolBar *tbToolbar = nullptr;
    // The main menu.
    QMenu *siFilePopup = nullptr;
    QMenu *siEditPopup = nullptr;
    QMenu *siViewPopup = nullptr;
    QMenu *siGoto = nullptr;
    QMenu *siToolsPopup = nullptr;
    QMenu *siActionPopup = nullptr;
    QMenu *siHelpPopup = nullptr;
    // Sub-menus.
    QMenu *siFilePasswordProtection = nullptr;
    QMenu *siEditEventLabel = nullptr;
    QMenu *siEditEventPriority = nullptr;
    QMenu *siEditTaskPriority = nullptr;
    QMenu *siEditTaskState = nullptr;
    QMenu *siEditTaskCompletionPercent = nullptr;
    QMenu *siEditTaskLabel = nullptr;
    QMenu *siEditInfoAccess = nullptr;
    QMenu *siEditInfoModifier = nullptr;
    QMenu *siViewInfoCardLayoutDirection = nullptr;
    QMenu *siViewInfoSort = nullptr;
    QMenu *siViewInfoDetails = nullptr;
    QMenu *siViewInfoComment = nullptr;
    QMenu *siViewCalendarTaskPaneView = nullptr;
    QMenu *siViewInterfaceStyle = nullptr;
    QMenu *siActionNew = nullptr;
    QMenu *siActionFolder = nullptr;
    QMenu *siActionInfoViewAttachment = nullptr;
    // Where the built items begin or end.
    QAction *sepitmViewInfoSortBy = nullptr;
    QAction *sepitmViewInfoDetailsFields = nullptr;
    QAction *sepitmPopupDetailsFields = nullptr;
    QAction *sepitmInfoActionsMainMenu = nullptr;
    QAction *sepitmPopupInfoActions = nullptr;
    // The toolbar's own items.
    QComboBox *cbiLocateOrFilterText = nullptr;
    QAction *itmLocateOrFilterText = nullptr;
    QAction *siLocateOrFilter = nullptr;
    QAction *siActionInfoInsertToolbar = nullptr;
    QAction *itmActionInfoInsertToolbar = nullptr;
    QAction *itmCalendarPrev = nullptr;
    QAction *itmCalendarNext = nullptr;
    TBarMRUListItem *mruliRecentFiles = nullptr;
    // The bar pop-up menus, and the standard pop-up menus that pages and
    // navigators are given (each shows the bar menu of the same name).
    QMenu *pmFileOpenToolbar = nullptr;
    QMenu *pmLocateOrFilter = nullptr;
    QMenu *pmActionInfoInsertToolbar = nullptr;
    QMenu *pmFolder = nullptr;
    QMenu *pmInfoViewList = nullptr;
    QMenu *pmInfoViewDetails = nullptr;
    QMenu *pmTrayIcon = nullptr;
    QMenu *pmNavBar = nullptr;
    TkwDxPopupMenu *pmInfoViewList2 = nullptr;
    TkwDxPopupMenu *pmInfoViewDetails2 = nullptr;
    TkwDxPopupMenu *pmTrayIcon2 = nullptr;
    TkwDxPopupMenu *pmFolder2 = nullptr;

    QMenu *siToolsLanguage = nullptr;
    QAction *siViewInterfaceStyleToolbar = nullptr;
    QMenu *pmViewInterfaceStyleToolbar = nullptr;
    TkwAdControl *AdCtrl1 = nullptr;
    TkwAdControl *AdCtrl2 = nullptr;
    QWidget *pnlAds = nullptr;  // panel 1

    // --- Commands named here (the rest of the command set builds on them)
    TBarAction *actFileExit = nullptr;
    TBarAction *actHelpTipOfTheDay = nullptr;

protected:
    bool event(QEvent *AEvent) override;
    void showEvent(QShowEvent *AEvent) override;
    void closeEvent(QCloseEvent *AEvent) override;
    void changeEvent(QEvent *AEvent) override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    // Creation.
    void CreateComponents();
    void CreateNavBarGroups();
    void CreateMenus();
    // The Event and Task priority sub-menus.
    void CreatePriorityMenus();
    void CreateAttachmentMenu();
    void CreateCommands();
    void CreateToolbar();
    void CreatePopupMenus();
    QMenu *NewSubMenu(const char *AName, const char *AHolder);
    void AddItems(QWidget *AMenuOrBar, std::initializer_list<const char *> AItems);
    void ConnectCommandHandlers();
    void ConnectFileAndEditHandlers();
    void ConnectViewHandlers();
    void ConnectToolsHandlers();
    void ConnectActionHandlers();
    void ConnectHelpHandlers();
    void ConnectPrintHandlers();
    void ConnectExportHandler();
    // The idle update of Page Setup, Print and Print Preview; false for
    // other commands.
    bool UpdatePrintActionState(TBarAction *AAction);
    void OnCommand(const char *AName, std::function<void()> AHandler);
    void HideUnhandledCommands();
    void UpdateInfoPageActions(TInfoViewBaseForm *APage);
    void UpdateNewInfoShortCut(bool AListPage);
    void RebuildSortMenu(TInfoViewBaseForm *APage);
    void RebuildDetailsFieldRanges(TInfoViewBaseForm *APage);
    void ExecuteNewInfo(const TInfoObjectClass *AInfoClass);
    // The cached Today and calendar pages other than the current one read
    // their records again (after an import).
    void RefreshCachedCalendarPages(TWorkPageBaseForm *ACurrentPage);
    void ExecuteToolsImport();
    // Empties every record type's recycle bin after the user agreed.
    void EmptyAllDeletedInfos();
    void ExecuteCalendarStep(int ADays, int AMonths);
    void ExecuteLocateOrFilter(TLocateOrFilterType AType);
    void LocateOrFilterTextEdited(const QString &AText);
    void ClearLocateOrFilterBox();
    // Puts AText in the box, and keeps it as the text to locate or filter
    // by, without firing the box's change event.
    void SetLocateOrFilterBoxText(const QString &AText);
    void CreateFactories();
    void ApplySharedImages();
    void ApplySettingsAndBuildMenus();
    void ApplySkinColors();
    void UpdateTopMenusVisibility();
    void StripToolbarHotKeys();

    // Navigation.
    bool NavBarActiveGroupChanging(TNavBarGroup *ANewGroup);
    void NavBarActiveGroupChanged(TNavBarGroup *AGroup);
    void AttachNavBarChanged();
    void DetachNavBarChanged();
    void ActivateGroupForWorkPage(TNavBarGroup *AGroup, TWorkPageKind AWorkPageKind, int AInfoTypeID);
    bool LockWindowUpdate();
    void UnlockWindowUpdate();
    void ReleaseLockIfHeld();
    TInfoViewBaseForm *CurrInfoViewPage() const;
    void SetUpNewWorkPage(TWorkPageBaseForm *APage, const TWorkPageClass &APageClass);
    // A page that missed a change of day while it was hidden refreshes.
    void CatchUpWithTheDay(TWorkPageBaseForm *APage);
    void InfoRecordChanged(IInfoRecordNavigator *ASender);
    IInfoViewFilterInfo *ActiveFilterInfo();
    IFindInfoFoldersConditionInfo *ActiveFoldersConditionInfo();

    // File opened and closed.
    void ShowStartupWorkPage();
    void RebuildLabelMenus();
    void OpenLastFileAtFirstShow();

    // Deferred steps.
    void HandleMainFormEvent(QEvent *AEvent);
    void RestoreFromMinimized();

    // Settings kept in the options store.
    void SaveWindowSettings();
    // Tray and closing.
    void AfterMinimize();
    bool LoginConditionsHold() const;
    void CommitDataRequested(QSessionManager &AManager);
    void OptionsModified(TOptionsKinds AKinds);
    // The ads panels at creation.
    void CreateAdControls();
    void ApplyAdColors();
    // The commands of this window's life, the server and the users.
    void ConnectLifecycleHandlers();

    // The file commands, with this window as their client.
    std::unique_ptr<TVxDBFileMgr> FDBFileMgr;
    std::unique_ptr<class TMainFormFileCommands> FFileCommands;
    std::unique_ptr<TNavigatorFactory> FNavigatorFactory;
    std::unique_ptr<TWorkPageFactory> FWorkPageFactory;
    TMethodList FInfoRecordOnChangedListeners;
    QPointer<TWorkPageBaseForm> FCurrWorkPage;
    QPointer<TWorkPageBaseForm> FLastWorkPage;
    // The kept pages that did not show when the day changed: each catches
    // up when it shows again.
    QList<QPointer<TWorkPageBaseForm>> FPagesBehindTheDay;
    // The navigator last answered by GetActiveNavigator, kept alive while
    // the caller holds it.
    std::shared_ptr<IWorkPageNavigator> FActiveNavigator;
    std::unique_ptr<IkwTrayIcon> FTrayIcon;
    std::unique_ptr<ILabelMenuManager> FEventLabelMenuManager;
    std::unique_ptr<ILabelMenuManager> FTaskLabelMenuManager;
    std::unique_ptr<TPriorityMenuManager> FPriorityMenuManager;
    std::unique_ptr<IAttachmentMenuManager> FAttachmentMenuManager;
    std::unique_ptr<TMainFormPrintCommands> FPrintCommands;
    QMetaObject::Connection FNavBarChangedConnection;
    QString FDefaultSearchText;
    QString FLocateOrFilterText;
    // The commands that do something here; the others stay hidden.
    QSet<QString> FHandledCommands;
    bool FSettingLocateOrFilterText = false;
    bool FStartupFinished = false;
    bool FFirstShow = false;
    bool FOpeningAtFirstShow = false;
    bool FInProcessingNavBarChangeEvent = false;
    bool FLockWindowSuccess = false;
    bool FImagesApplied = false;
    bool FStartupMenusBuilt = false;
    bool FWindowSettingsSaved = false;
    bool FFinalized = false;
    // The window is being destroyed: the shut-down step that runs from its
    // destructor shows nothing.
    bool FDestroying = false;
    bool FEndSession = false;
    // The desktop session's end was agreed to: a quit that follows ends it.
    bool FSessionEnding = false;
    // The window minimises through its own command (not the window manager).
    bool FMinimizingByCommand = false;
    Qt::WindowStates FStateBeforeMinimize = Qt::WindowNoState;
};
