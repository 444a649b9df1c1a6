// The main window's menus, toolbar and pop-up menus: which commands each
// shows, in which order, and where the built items (sort columns, detail
// field ranges, quick actions, record types) go.
#include "shell/mainform/MainForm.h"

#include "foundation/text/StrUtils.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "platform/bars/BarItemLinks.h"
#include "platform/bars/BarMRUListItem.h"
#include "platform/bars/BarSplitButton.h"
#include "platform/navbar/NavBar.h"
#include "shell/CalendarViewServices.h"
#include "shell/actions/InfoActionsBuilder.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/Service.h"
#include "ui/controls/KwDxPopupMenu.h"
#include "ui/priority/PriorityMenuManager.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QToolBar>

namespace {

// A toolbar item that runs a command and shows its caption, picture and
// state, but shows and hides on its own.
QAction *MainFormProxyItem(QObject *AOwner, const QString &AName, TBarAction *ATarget, bool AFollowVisible = false)
{
    // AOwner owns the new item but not ATarget. The lambdas below pass item or ATarget as the Qt
    // context object, so each connection ends when that object is destroyed.
    auto *item = new QAction(AOwner);
    item->setObjectName(AName);
    // sync copies the caption, icon and enabled state, and makes the tooltip the caption passed
    // through StripHotkey. It never touches visibility, so without AFollowVisible the caller
    // decides when the item shows.
    const auto sync = [item, ATarget] {
        item->setText(ATarget->text());
        item->setIcon(ATarget->icon());
        item->setEnabled(ATarget->isEnabled());
        item->setToolTip(TStrUtils::StripHotkey(ATarget->text()));
    };
    // When following, the item starts with ATarget's current visibility and then copies every
    // later visibleChanged signal.
    if (AFollowVisible) {
        item->setVisible(ATarget->isVisible());
        QObject::connect(ATarget, &QAction::visibleChanged, item, [item, ATarget] {
            item->setVisible(ATarget->isVisible());
        });
    }
    // Sync once now so the item is right before any change signal arrives. QAction::changed then
    // re-syncs after each later change to the target.
    sync();
    QObject::connect(ATarget, &QAction::changed, item, sync);
    // Clicking the proxy calls the target's Execute instead of triggering the target QAction.
    QObject::connect(item, &QAction::triggered, ATarget, [ATarget] { ATarget->Execute(); });
    return item;
}

} // namespace

// The menu's parent is the window, and it gets an object name. This lets AddItems find it later by
// name with findChild among direct children. Create it with NewSubMenu before any AddItems list
// names it.
QMenu *TMainForm::NewSubMenu(const char *AName, const char *AHolder)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QString::fromLatin1(AName));
    // With a holder command, the menu takes that command's caption and becomes its drop-down
    // through setMenu, so listing the command shows the sub-menu. A null holder, or a name Act
    // cannot resolve, leaves the menu untitled and attached to nothing.
    if (AHolder) {
        if (TBarAction *holder = Act(AHolder)) {
            menu->setTitle(holder->text());
            holder->setMenu(menu);
        }
    }
    return menu;
}

// The names are placed in the order given. Each is tried first as a command of alMain, then as a
// sub-menu that is a direct child of the window. A name that is neither is skipped with a warning,
// so a misspelt entry drops out without stopping the build.
void TMainForm::AddItems(QWidget *AMenuOrBar, std::initializer_list<const char *> AItems)
{
    for (const char *item : AItems) {
        // A name starting with '|' is a separator. It is added only if the target is a QMenu or a
        // QToolBar; any other widget gets nothing.
        if (item[0] == '|') {
            if (auto *menu = qobject_cast<QMenu *>(AMenuOrBar))
                menu->addSeparator();
            else if (auto *bar = qobject_cast<QToolBar *>(AMenuOrBar))
                bar->addSeparator();
            continue;
        }
        const QString name = QString::fromLatin1(item);
        // A command wins over a sub-menu with the same name, because the action list is checked
        // first.
        if (TBarAction *action = alMain->ActionByName(name)) {
            AMenuOrBar->addAction(action);
        } else if (auto *menu = findChild<QMenu *>(name, Qt::FindDirectChildrenOnly)) {
            // A sub-menu with no holder command, such as siActionNew, appears in a menu only
            // through its own menuAction.
            AMenuOrBar->addAction(menu->menuAction());
        } else {
            qWarning("The main window has no menu item %s", item);
        }
    }
}

void TMainForm::CreatePriorityMenus()
{
    // The selected records of the current list, by key; the chosen priority
    // is set as one batch of the list, each record read, changed and saved.
    const TPrioritySelectionFunc selection = [this](TPrioritySelection &ASelection, bool AForExecution) {
        // With no current page, or a page without an info class, ASelection is left untouched.
        TInfoViewBaseForm *page = CurrInfoViewPage();
        if (!page || !page->GetInfoClass())
            return;
        // The check for records deleted by another user runs only when AForExecution is true.
        if (AForExecution)
            page->CheckIfSelectedRecordsDeletedByOtherUser();
        ASelection.InfoClass = page->GetInfoClass();
        ASelection.IDs = page->SelectedRecordIDs();
    };
    // AApply runs inside the page's DoBatchModifyRecords. With no current page it is never called.
    const TPriorityExecuteCaller execute = [this](const std::function<void()> &AApply) {
        if (TInfoViewBaseForm *page = CurrInfoViewPage())
            page->DoBatchModifyRecords(AApply);
    };
    // Both priority sub-menus must already exist, which is why CreateMenus calls this only after
    // the NewSubMenu calls.
    FPriorityMenuManager = std::make_unique<TPriorityMenuManager>(
        QList<QMenu *>{siEditEventPriority, siEditTaskPriority}, selection, false, execute);
}

void TMainForm::CreateAttachmentMenu()
{
    // The attachments of the current list's focused record (the command
    // shows only when it alone is selected and has attachments).
    if (IAttachmentMenuManagerFactory *factory = TService<IAttachmentMenuManagerFactory>::Get())
        FAttachmentMenuManager = factory->Create(siActionInfoViewAttachment, [this]() -> TInfoObject * {
            // The provider returns null whenever there is no current page.
            TInfoViewBaseForm *page = CurrInfoViewPage();
            return page ? page->FocusedInfoObject() : nullptr;
        });
}

void TMainForm::CreateMenus()
{
    // The menu bar shows the top-level menus in the order addMenu is called below.
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("tbMainMenu"));
    const auto addMenu = [this, bar](const QString &AName, const QString &ATitle) {
        QMenu *menu = bar->addMenu(ATitle);
        menu->setObjectName(AName);
        return menu;
    };
    siFilePopup = addMenu(QStringLiteral("siFilePopup"), QStringLiteral("&File"));
    siEditPopup = addMenu(QStringLiteral("siEditPopup"), QStringLiteral("&Edit"));
    siViewPopup = addMenu(QStringLiteral("siViewPopup"), QStringLiteral("&View"));
    siGoto = addMenu(QStringLiteral("siGoto"), QStringLiteral("&Go"));
    siToolsPopup = addMenu(QStringLiteral("siToolsPopup"), QStringLiteral("&Tools"));
    siActionPopup = addMenu(QStringLiteral("siActionPopup"), QStringLiteral("&Actions"));
    siHelpPopup = addMenu(QStringLiteral("siHelpPopup"), QStringLiteral("&Help"));

    // Sub-menus; those of a command show as that command.
    siFilePasswordProtection = NewSubMenu("siFilePasswordProtection", nullptr);
    siFilePasswordProtection->setTitle(QStringLiteral("Pass&word Protection"));
    siEditEventLabel = NewSubMenu("siEditEventLabel", "actEditEventLabel");
    siEditEventPriority = NewSubMenu("siEditEventPriority", "actEditEventPriority");
    siEditTaskPriority = NewSubMenu("siEditTaskPriority", "actEditTaskPriority");
    siEditTaskState = NewSubMenu("siEditTaskState", "actEditTaskState");
    siEditTaskCompletionPercent = NewSubMenu("siEditTaskCompletionPercent", "actEditTaskCompletionPercent");
    siEditTaskLabel = NewSubMenu("siEditTaskLabel", "actEditTaskLabel");
    siEditInfoAccess = NewSubMenu("siEditInfoAccess", "actEditInfoAccess");
    siEditInfoModifier = NewSubMenu("siEditInfoModifier", "actEditInfoModifier");
    siViewInfoCardLayoutDirection = NewSubMenu("siViewInfoCardLayoutDirection", "actViewInfoCardLayoutDirection");
    siViewInfoSort = NewSubMenu("siViewInfoSort", "actViewInfoSort");
    siViewInfoDetails = NewSubMenu("siViewInfoDetails", "actViewInfoDetails");
    siViewInfoComment = NewSubMenu("siViewInfoComment", "actViewInfoComment");
    siViewCalendarTaskPaneView = NewSubMenu("siViewCalendarTaskPaneView", "actViewCalendarTaskPaneView");
    siViewInterfaceStyle = NewSubMenu("siViewInterfaceStyle", "actViewInterfaceStyle");
    // siActionNew has no holder command. It borrows the icon of actActionNewInfo, which must
    // resolve, because the result of Act is used directly here.
    siActionNew = NewSubMenu("siActionNew", nullptr);
    siActionNew->setTitle(QStringLiteral("&New"));
    siActionNew->setIcon(Act("actActionNewInfo")->icon());
    siActionFolder = NewSubMenu("siActionFolder", "actActionInfoFolder");
    siActionInfoViewAttachment = NewSubMenu("siActionInfoViewAttachment", "actActionInfoViewAttachment");

    AddItems(siFilePasswordProtection, {"actFilePasswordProtectedFile", "actFilePasswordProtectedDiary",
                                        "actFilePasswordProtectedNotes", "actFilePasswordProtectedPasswordManager"});
    AddItems(siEditTaskState, {"actEditTaskNotStarted", "actEditTaskInProgress", "actEditTaskCompleted",
                               "actEditTaskAwaiting", "actEditTaskPostponed"});
    AddItems(siEditTaskCompletionPercent,
             {"actEditTaskCompletionPercent0", "actEditTaskCompletionPercent25", "actEditTaskCompletionPercent50",
              "actEditTaskCompletionPercent75", "actEditTaskCompletionPercent100"});
    AddItems(siEditInfoAccess, {"actEditInfoAccessPublic", "actEditInfoAccessPrivate"});
    AddItems(siViewInfoCardLayoutDirection,
             {"actViewInfoCardLayoutDirectionHorizontal", "actViewInfoCardLayoutDirectionVertical"});
    // This separator is the first entry of the sort menu, above the direction commands. It is
    // stored as a member so other code can find that position.
    sepitmViewInfoSortBy = siViewInfoSort->addSeparator();
    sepitmViewInfoSortBy->setObjectName(QStringLiteral("sepitmViewInfoSortBy"));
    AddItems(siViewInfoSort, {"actViewInfoSortAscending", "actViewInfoSortDescending", "|",
                              "actViewInfoSortRemoveSorting"});
    AddItems(siViewInfoDetails, {"actViewInfoDetailsShow", "|", "actViewInfoDetailsLeft", "actViewInfoDetailsRight"});
    // The details menu ends with this stored separator, after the left and right placement
    // commands.
    sepitmViewInfoDetailsFields = siViewInfoDetails->addSeparator();
    AddItems(siViewInfoComment, {"actViewInfoCommentShow", "|", "actViewInfoCommentLeft", "actViewInfoCommentRight"});
    AddItems(siViewCalendarTaskPaneView,
             {"actViewCalendarTaskPaneViewAll", "actViewCalendarTaskPaneViewToday",
              "actViewCalendarTaskPaneViewSelectedDays", "actViewCalendarTaskPaneViewNext7Days",
              "actViewCalendarTaskPaneViewNext30Days", "actViewCalendarTaskPaneViewOverdue",
              "actViewCalendarTaskPaneViewCompletedTasksOfSelectedDays", "actViewCalendarTaskPaneViewNoDueDate", "|",
              "actViewCalendarTaskPaneViewIncludeNoEndTimeTasks", "actViewCalendarTaskPaneViewHideCompletedTasks"});
    AddItems(siActionFolder, {"actActionInfoFolderNew", "actActionInfoFolderNewSub", "actActionInfoFolderDelete",
                              "actActionInfoFolderProperties", "actActionInfoFolderHidden", "|",
                              "actActionInfoFolderMoveUp", "actActionInfoFolderMoveDown", "actActionInfoFolderMoveTo",
                              "|", "actActionInfoFolderExpandAll", "actActionInfoFolderCollapseAll", "|",
                              "actActionInfoFolderSortByName", "actActionInfoFolderSortByOrder", "|",
                              "actActionInfoFolderShowHidden"});

    AddItems(siFilePopup, {"actFileNew", "actFileOpen", "actFileConnectToServer", "actFileSaveAs",
                           "actFileSaveAsQuelmarinPIMFile", "actFileClose", "|", "actFilePassword",
                           "siFilePasswordProtection", "|", "actFileUsers", "actFileBackup", "actFileRestore", "|",
                           "actFileSynchronize", "|", "actFilePageSetup", "actFilePrint", "actFilePrintPreview", "|",
                           "actFileExit"});
    // The recent-files item is created only after the File menu is filled, so the actFileExit it
    // receives is already an entry of siFilePopup.
    mruliRecentFiles = new TBarMRUListItem(siFilePopup, actFileExit, QStringLiteral("mruliRecentFiles"));
    AddItems(siEditPopup, {"actEditCut", "actEditCopy", "actEditPaste", "actEditDelete", "actEditSelectAll", "|",
                           "actEditFind", "|", "actEditInfoEdit", "actEditEventEditSeries",
                           "actEditEventEditThisOccurence", "actEditInfoDelete", "actEditInfoUndelete",
                           "actEditGlobalSearchEdit", "|", "actEditEventLabel", "actEditEventPriority", "|",
                           "actEditTaskMarkComplete", "|", "actEditTaskPriority", "actEditTaskState",
                           "actEditTaskCompletionPercent", "actEditTaskLabel", "|", "actEditInfoFolders",
                           "actEditInfoCopyTo", "|", "actEditInfoAccess", "actEditInfoModifier"});
    AddItems(siViewPopup, {"actViewReminder", "actViewToolbar", "actViewStatusBar", "|",
                           "actViewHideOtherUsersPrivateData", "actViewHideOtherUsersTasks", "|",
                           "actViewPasswordHidePassword", "|", "actViewInfoEditMode", "actViewInfoBrowseMode", "|",
                           "actViewInfoShowRecordsOfSubFolders", "actViewInfoFields", "|", "actViewInfoTableView",
                           "actViewInfoTreeView", "actViewInfoCardView", "actViewInfoCardLayoutDirection", "|",
                           "actViewInfoExpandAll", "actViewInfoCollapseAll", "|", "actViewInfoSort", "|",
                           "actViewInfoDetails", "actViewInfoComment", "|", "actViewCalendarDay",
                           "actViewCalendarWorkWeek", "actViewCalendarWeek", "actViewCalendarMonth",
                           "actViewCalendarYear", "actViewCalendarTimeGrid", "|", "actViewCalendarDateNavigator",
                           "actViewCalendarTaskPane", "actViewCalendarTaskPaneView", "|", "actViewRefresh", "|",
                           "actViewInterfaceStyle"});
    AddItems(siToolsPopup, {"actToolsAdvancedFind", "actToolsGlobalSearch", "|", "actToolsImport", "actToolsExport",
                            "actToolsImportHolidays", "|", "actToolsEmptyAllDeletedInfos", "|",
                            "actToolsPasswordGenerator", "actToolsOptions", "actToolsSpellingOptions"});
    // "siActionNew" is not a command name. It resolves to the sub-menu created above through
    // findChild.
    AddItems(siActionPopup, {"siActionNew", "actActionInfoFolder", "actActionInfoInsert", "actActionDiaryNewBypast",
                             "actActionInfoImportFromFile", "actActionInfoFolderNew", "|", "actActionInfoExportToFile",
                             "|", "actActionInfoInsertChild", "actActionInfoInsertSameLevel", "actActionInfoIndent",
                             "actActionInfoOutdent", "actActionInfoMoveUp", "actActionInfoMoveDown", "|",
                             "actActionContactNewEvent", "actActionContactNewTask", "actActionContactNewDiary",
                             "actActionContactNewNote", "|", "actCalendarViewActionNewEvent",
                             "actCalendarViewActionNewWholeDayEvent", "actCalendarViewActionNewRecurrenceEvent",
                             "actCalendarViewActionNewTask", "actCalendarViewActionNewDiary", "|",
                             "actActionCalendarToday", "actActionCalendarGotoDate", "|",
                             "actActionCalendarGotoPreviousDay", "actActionCalendarGotoNextDay",
                             "actActionCalendarGotoPreviousWeek", "actActionCalendarGotoNextWeek",
                             "actActionCalendarGotoPreviousMonth", "actActionCalendarGotoNextMonth", "|",
                             "actActionInfoAttachFile", "actActionInfoAddLinkToFile", "actActionInfoViewAttachment",
                             "|", "actActionStickyNotesEnsureItVisible"});
    // This stored separator ends the Actions menu. BuildInfoActions passes it to
    // TInfoActionsBuilder as its anchor.
    sepitmInfoActionsMainMenu = siActionPopup->addSeparator();
    AddItems(siHelpPopup, {"actHelpContents", "actHelpTipOfTheDay", "|", "actHelpCheckForSoftUpdates", "|",
                           "actHelpVisitCompanyWebsite", "actHelpVisitSoftwareWebsite", "actHelpOnlineHelp",
                           "actHelpSendEmailToAuthor", "|", "actHelpAbout"});

    // Keep this order. The two menu managers need the sub-menus created above. CreatePopupMenus
    // connects to pmLocateOrFilter, which CreateToolbar creates, so the toolbar must be built
    // first.
    CreatePriorityMenus();
    CreateAttachmentMenu();
    CreateToolbar();
    CreatePopupMenus();
    // Every command's shortcut works in the window, wherever it shows.
    addActions(QList<QAction *>(alMain->Actions().cbegin(), alMain->Actions().cend()));
}

void TMainForm::CreateToolbar()
{
    tbToolbar = new QToolBar(QStringLiteral("Toolbar"), this);
    tbToolbar->setObjectName(QStringLiteral("tbToolbar"));
    // The window's context menu shows and hides the toolbar with this command.
    tbToolbar->toggleViewAction()->setObjectName(QStringLiteral("actToolbarShown"));
    // The toolbar is fixed in place and shows only icons; captions appear only through tooltips.
    tbToolbar->setMovable(false);
    tbToolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    addToolBar(Qt::TopToolBarArea, tbToolbar);

    // None of these three menus has a holder command. Only pmLocateOrFilter is filled here, while
    // the other two are left empty.
    pmFileOpenToolbar = NewSubMenu("pmFileOpenToolbar", nullptr);
    pmLocateOrFilter = NewSubMenu("pmLocateOrFilter", nullptr);
    pmActionInfoInsertToolbar = NewSubMenu("pmActionInfoInsertToolbar", nullptr);
    AddItems(pmLocateOrFilter, {"actEditInfoLocate", "actEditInfoFilter", "|", "actEditInfoCancelLocate",
                                "actEditInfoCancelFilter"});

    AddItems(tbToolbar, {"actFileNew"});
    // The Open button proxies actFileOpen and follows its visibility (the true argument). Its
    // drop-down is pmFileOpenToolbar.
    TBarSplitButton::Add(tbToolbar, MainFormProxyItem(this, QStringLiteral("itmFileOpenToolbar"), Act("actFileOpen"), true),
                         pmFileOpenToolbar);
    AddItems(tbToolbar, {"|", "actFilePrint", "actFilePrintPreview", "|", "actEditCut", "actEditCopy", "actEditPaste",
                         "|"});
    // The New button proxies actActionNewInfo but does not follow its visibility.
    siActionInfoInsertToolbar = MainFormProxyItem(this, QStringLiteral("siActionInfoInsertToolbar"),
                                                  Act("actActionNewInfo"));
    siActionInfoInsertToolbar->setToolTip(QString());
    TBarSplitButton::Add(tbToolbar, siActionInfoInsertToolbar, pmActionInfoInsertToolbar);
    // This plain insert button proxies actActionInfoInsert. It starts hidden, and since it does
    // not follow the command's visibility, it shows only when other code makes it visible.
    itmActionInfoInsertToolbar = MainFormProxyItem(this, QStringLiteral("itmActionInfoInsertToolbar"),
                                                   Act("actActionInfoInsert"));
    itmActionInfoInsertToolbar->setVisible(false);
    tbToolbar->addAction(itmActionInfoInsertToolbar);
    AddItems(tbToolbar, {"actEditInfoEdit", "actEditInfoDelete", "|"});

    // The locate-or-filter box: its drop-down holds the letters.
    cbiLocateOrFilterText = new QComboBox(tbToolbar);
    cbiLocateOrFilterText->setObjectName(QStringLiteral("cbiLocateOrFilterText"));
    cbiLocateOrFilterText->setEditable(true);
    // NoInsert keeps Enter from adding the typed text to the letter list, so the drop-down always
    // holds the 26 letters A to Z.
    cbiLocateOrFilterText->setInsertPolicy(QComboBox::NoInsert);
    // Sizes the box for about 14 characters.
    cbiLocateOrFilterText->setMinimumContentsLength(14);
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        cbiLocateOrFilterText->addItem(QString(QLatin1Char(letter)));
    // Index -1 leaves the edit empty so the placeholder shows, instead of the first letter "A".
    // This happens before the connect below, so it does not call LocateOrFilterTextEdited.
    cbiLocateOrFilterText->setCurrentIndex(-1);
    // The letters are a list to pick from, not completions: a typed letter
    // stays as typed (a completer would turn "w" into the item "W", and
    // Enter would then pick that item).
    cbiLocateOrFilterText->setCompleter(nullptr);
    cbiLocateOrFilterText->lineEdit()->setPlaceholderText(TStrUtils::StripHotkey(Act("actEditInfoLocate")->text()));
    // editTextChanged fires both for typing and for picking a letter from the drop-down, so both
    // paths reach LocateOrFilterTextEdited.
    connect(cbiLocateOrFilterText, &QComboBox::editTextChanged, this, &TMainForm::LocateOrFilterTextEdited);
    itmLocateOrFilterText = tbToolbar->addWidget(cbiLocateOrFilterText);
    itmLocateOrFilterText->setObjectName(QStringLiteral("itmLocateOrFilterText"));
    // The button runs actEditInfoLocateOrFilter but starts with the caption of actEditInfoLocate.
    // The same caption is used for the box's placeholder.
    siLocateOrFilter = MainFormProxyItem(this, QStringLiteral("siLocateOrFilter"), Act("actEditInfoLocateOrFilter"));
    siLocateOrFilter->setText(Act("actEditInfoLocate")->text());
    TBarSplitButton::Add(tbToolbar, siLocateOrFilter, pmLocateOrFilter);

    AddItems(tbToolbar, {"actActionCalendarToday", "|", "actViewCalendarDay", "actViewCalendarWorkWeek", "|",
                         "actViewCalendarWeek", "actViewCalendarMonth", "actViewCalendarYear",
                         "actViewCalendarTimeGrid", "|"});
    // These two are plain actions, not proxies. Only the icons of the previous-day and next-day
    // commands are copied into them.
    itmCalendarPrev = new QAction(this);
    itmCalendarPrev->setObjectName(QStringLiteral("itmCalendarPrev"));
    itmCalendarPrev->setIcon(Act("actActionCalendarGotoPreviousDay")->icon());
    itmCalendarNext = new QAction(this);
    itmCalendarNext->setObjectName(QStringLiteral("itmCalendarNext"));
    itmCalendarNext->setIcon(Act("actActionCalendarGotoNextDay")->icon());
    tbToolbar->addAction(itmCalendarPrev);
    tbToolbar->addAction(itmCalendarNext);
    AddItems(tbToolbar, {"|", "actViewDiaryDateView", "actViewDiaryFolderView", "|", "actViewPasswordHidePassword",
                         "|", "actViewRefresh", "|", "actToolsAdvancedFind", "|", "actHelpContents"});
}

void TMainForm::CreatePopupMenus()
{
    // None of these pop-ups has a holder command, so none shows in the menu bar. The window still
    // owns them, and AddItems can find them by name.
    pmFolder = NewSubMenu("pmFolder", nullptr);
    pmInfoViewList = NewSubMenu("pmInfoViewList", nullptr);
    pmInfoViewDetails = NewSubMenu("pmInfoViewDetails", nullptr);
    pmTrayIcon = NewSubMenu("pmTrayIcon", nullptr);
    pmNavBar = NewSubMenu("pmNavBar", nullptr);

    AddItems(pmInfoViewList,
             {"actEditInfoEdit", "actEditEventEditSeries", "actEditEventEditThisOccurence", "actActionInfoInsert",
              "actActionDiaryNewBypast", "actActionInfoImportFromFile", "actEditInfoDelete", "actEditInfoUndelete",
              "|", "actActionInfoExportToFile", "|", "actActionInfoInsertChild", "actActionInfoInsertSameLevel",
              "actActionInfoIndent", "actActionInfoOutdent", "actActionInfoMoveUp", "actActionInfoMoveDown", "|",
              "actActionContactNewEvent", "actActionContactNewTask", "actActionContactNewDiary",
              "actActionContactNewNote", "|", "actEditEventLabel", "actEditEventPriority", "|",
              "actEditTaskMarkComplete", "|", "actEditTaskPriority", "actEditTaskState", "actEditTaskCompletionPercent",
              "actEditTaskLabel", "|", "actActionInfoAttachFile", "actActionInfoAddLinkToFile",
              "actActionInfoViewAttachment", "|", "actActionStickyNotesEnsureItVisible", "|", "actEditInfoFolders",
              "|", "actEditInfoAccess", "actEditInfoModifier"});
    // This stored separator ends the list pop-up. It mirrors sepitmInfoActionsMainMenu, so both
    // menus get the same built entries.
    sepitmPopupInfoActions = pmInfoViewList->addSeparator();
    AddItems(pmInfoViewDetails, {"actViewInfoDetailsShow", "|", "actViewInfoDetailsLeft", "actViewInfoDetailsRight"});
    // The details pop-up ends with its own stored separator, matching sepitmViewInfoDetailsFields
    // in the View menu.
    sepitmPopupDetailsFields = pmInfoViewDetails->addSeparator();
    AddItems(pmFolder, {"actActionInfoFolderNew", "actActionInfoFolderNewSub", "actActionInfoFolderDelete",
                        "actActionInfoFolderProperties", "actActionInfoFolderHidden", "|", "actActionInfoFolderMoveUp",
                        "actActionInfoFolderMoveDown", "actActionInfoFolderMoveTo", "|",
                        "actActionInfoFolderExpandAll", "actActionInfoFolderCollapseAll", "|",
                        "actActionInfoFolderSortByName", "actActionInfoFolderSortByOrder", "|",
                        "actActionInfoFolderShowHidden"});
    AddItems(pmTrayIcon, {"|", "actViewMinimize", "actViewRestore", "|", "actHelpContents", "actFileExit"});
    AddItems(pmNavBar, {"actNavBarShowMoreButtons", "actNavBarShowFewerButtons", "|", "actNavBarOptions"});

    // Each TkwDxPopupMenu gets its name and is linked with SetDxPopupMenu to the matching QMenu
    // built above.
    const auto standardMenu = [this](const QString &AName, QMenu *ALinked) {
        auto *menu = new TkwDxPopupMenu(this, AName);
        menu->SetDxPopupMenu(ALinked);
        return menu;
    };
    pmInfoViewList2 = standardMenu(QStringLiteral("pmInfoViewList2"), pmInfoViewList);
    pmInfoViewDetails2 = standardMenu(QStringLiteral("pmInfoViewDetails2"), pmInfoViewDetails);
    pmTrayIcon2 = standardMenu(QStringLiteral("pmTrayIcon2"), pmTrayIcon);
    pmFolder2 = standardMenu(QStringLiteral("pmFolder2"), pmFolder);

    // What each menu computes as it opens.
    connect(siEditPopup, &QMenu::aboutToShow, this, &TMainForm::UpdateEditMenu);
    connect(siActionPopup, &QMenu::aboutToShow, this, &TMainForm::UpdateActionMenu);
    connect(pmInfoViewList, &QMenu::aboutToShow, this, &TMainForm::UpdateInfoListPopup);
    // The folder sub-menu and the folder pop-up share one update slot, because both list the same
    // folder commands.
    for (QMenu *menu : {siActionFolder, pmFolder})
        connect(menu, &QMenu::aboutToShow, this, &TMainForm::UpdateFolderMenu);
    connect(siViewInfoSort, &QMenu::aboutToShow, this, &TMainForm::UpdateSortMenu);
    // One slot refreshes the two details menus and the comment menu together.
    for (QMenu *menu : {siViewInfoDetails, pmInfoViewDetails, siViewInfoComment})
        connect(menu, &QMenu::aboutToShow, this, &TMainForm::UpdateDetailsMenus);
    for (QMenu *menu : {siEditTaskState, siEditTaskCompletionPercent})
        connect(menu, &QMenu::aboutToShow, this, &TMainForm::UpdateTaskMenus);
    connect(siViewCalendarTaskPaneView, &QMenu::aboutToShow, this, &TMainForm::UpdateTaskPaneViewMenu);
    connect(siGoto, &QMenu::aboutToShow, this, &TMainForm::UpdateGotoMenu);
    connect(pmLocateOrFilter, &QMenu::aboutToShow, this, &TMainForm::UpdateLocateOrFilterMenu);
    // More is enabled only while there are fewer large buttons than visible groups, and Fewer only
    // while there is at least one. For example, with 5 visible groups: 5 large buttons enable only
    // Fewer, 0 enable only More, and 2 enable both.
    connect(pmNavBar, &QMenu::aboutToShow, this, [this] {
        const int visible = static_cast<int>(nbMain->VisibleGroups().size());
        Act("actNavBarShowMoreButtons")->setEnabled(nbMain->LargeButtonCount() < visible);
        Act("actNavBarShowFewerButtons")->setEnabled(nbMain->LargeButtonCount() > 0);
    });
}

void TMainForm::BuildInfoActions()
{
    // Once the window is finalized, nothing is rebuilt.
    if (FFinalized)
        return;
    // record stays null unless the current page has exactly its focused record selected. The
    // builder is still called with null, so the menus are rebuilt even when there is no single
    // record.
    TInfoObject *record = nullptr;
    if (TInfoViewBaseForm *page = CurrInfoViewPage(); page && page->SelectedFocusedRecordOnly())
        record = page->FocusedInfoObject();
    // Each menu is rebuilt only if both the menu and its anchor separator exist, so calling this
    // before CreateMenus does nothing.
    if (siActionPopup && sepitmInfoActionsMainMenu) {
        TBarItemLinks links(siActionPopup);
        TInfoActionsBuilder::BuildInfoActions(record, links, sepitmInfoActionsMainMenu);
    }
    if (pmInfoViewList && sepitmPopupInfoActions) {
        TBarItemLinks links(pmInfoViewList);
        TInfoActionsBuilder::BuildInfoActions(record, links, sepitmPopupInfoActions);
    }
}
