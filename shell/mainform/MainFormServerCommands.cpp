// The main window's commands that follow the open file and its user:
// network mode and the server's administrator, the user's rights, server
// connection and user management, record access and assignment, refresh,
// hiding other users' data, the view mode, the navigation-pane options and
// the help of the current page.
#include "shell/mainform/MainForm.h"

#include "datafile/services/HelpManager.h"
#include "datafile/options/OptionsNotificationMgr.h"
#include "datafile/users/User.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "datafile/VxUtils.h"
#include "datafile/picklists/ImageComboBoxProperties.h"
#include "foundation/app/AppInfo.h"
#include "foundation/system/HelpUtils.h"
#include "foundation/options/Options.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "platform/core/Exception.h"
#include "platform/core/NullValues.h"
#include "platform/navbar/NavBar.h"
#include "platform/navbar/NavBarGroup.h"
#include "records/users/FileOptions.h"
#include "records/core/InfoObject.h"
#include "records/users/GeneralFileOptions.h"
#include "records/users/UserRights.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/infoview/InfoViewUserCommands.h"
#include "shell/workpage/NavigationPaneOptions.h"
#include "shell/workpage/NavigationPaneOptionsForm.h"
#include "shell/workpage/NavigatorFactory.h"
#include "shell/RecordEditingServices.h"
#include "shell/Service.h"
#include "shell/workpage/WorkPageCommandTargets.h"
#include "shell/workpage/WorkPageNavigator.h"
#include "shell/workpage/WorkPageNavigatorRefreshable.h"
#include "ui/folders/FolderUtils.h"
#include "ui/richedit/KwAddictSpell.h"
#include "ui/users/UserManagerForm.h"
#include "ui/datafilemgr/VxDBFileMgr.h"

#include <QtCore/QLoggingCategory>
#include <QtGui/QActionGroup>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>

namespace {

// Category of the warnings logged when the login user or the user list cannot be read.
Q_LOGGING_CATEGORY(lcMainFormServer, "qab.shell.mainform.server")

TVxDBFileBase *ServerCmdOpenFile()
{
    // Yields nullptr unless a file object exists and is active. Every helper below therefore
    // treats an inactive file as no file.
    TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    return file && file->Active() ? file : nullptr;
}

bool ServerCmdNetworkMode()
{
    const TVxDBFileBase *file = ServerCmdOpenFile();
    // Network mode counts only for an open file; no file means local behaviour.
    return file && file->NetworkMode();
}

// The login user's answer; false when there is no user or it cannot be read.
bool ServerCmdLoginUserIs(bool (TUser::*AQuery)() const)
{
    // AQuery is a TUser member such as &TUser::SYSDBA or &TUser::Super. It is called on the login
    // user only after the open file is found.
    TVxDBFileBase *file = ServerCmdOpenFile();
    if (!file)
        return false;
    try {
        const TUser *user = file->LoginUser();
        // A file without a login user answers false rather than failing.
        return user && (user->*AQuery)();
    } catch (const std::exception &e) {
        // A std::exception from reading the user is logged and turned into false, so menu updates
        // never stop on it.
        qCWarning(lcMainFormServer) << "the login user cannot be read:" << e.what();
        return false;
    }
}

TGeneralFileOptions *ServerCmdFileOptions()
{
    // File options are looked up only while a file is open. A missing options object or general
    // object gives null, which turns every command that uses them into a no-op.
    TFileOptions *options = ServerCmdOpenFile() ? TFileOptions::Sole(false) : nullptr;
    return options ? options->GeneralFileOptionsObj() : nullptr;
}

} // namespace

void TMainForm::ConnectLifecycleHandlers()
{
    // This command is marked as handled but gets no OnCommand handler here; its submenu is filled
    // on pop-up below.
    FHandledCommands.insert(QStringLiteral("actViewInterfaceStyle"));
    OnCommand("actFileConnectToServer", [this] {
        // The server's file is connected first and takes the open file's
        // place only once it is open: a connection that fails, or a dialog
        // cancelled, leaves the person in the file he had.
        if (FDBFileMgr)
            FDBFileMgr->ConnectToServer(QString(), QString(), QString(), QString());
    });
    // The user-management dialog runs with the main window as parent.
    OnCommand("actFileUsers", [this] { TUserManagerForm::Execute(this); });
    // 0 makes the current record public and 1 makes it private, as the two commands below pass.
    // Nothing happens when the current page is not a record list with user commands.
    const auto access = [this](int AAccess) {
        if (auto *page = dynamic_cast<IInfoViewUserCommands *>(CurrInfoViewPage()))
            page->SetInfoAccess(AAccess);
    };
    OnCommand("actEditInfoAccessPublic", [access] { access(0); });
    OnCommand("actEditInfoAccessPrivate", [access] { access(1); });
    // The check marks are worked out each time the submenu opens. Without such a page, Public is
    // checked and Private unchecked.
    connect(siEditInfoAccess, &QMenu::aboutToShow, this, [this] {
        auto *page = dynamic_cast<IInfoViewUserCommands *>(CurrInfoViewPage());
        const bool isPrivate = page && page->CurrInfoIsPrivate();
        Act("actEditInfoAccessPrivate")->setChecked(isPrivate);
        Act("actEditInfoAccessPublic")->setChecked(!isPrivate);
    });
    // Each item's data holds the user ID stored by RebuildAssignToMenu. Without a page with user
    // commands, no item is checked.
    connect(siEditInfoModifier, &QMenu::aboutToShow, this, [this] {
        auto *page = dynamic_cast<IInfoViewUserCommands *>(CurrInfoViewPage());
        for (QAction *item : siEditInfoModifier->actions())
            item->setChecked(page && page->ModifierOfCurrInfoIs(item->data().toInt()));
    });
    // Toggles one boolean general file option through its getter and setter pair. It saves the
    // file options and refreshes the view so the lists are read again with the new hiding. Nothing
    // happens without an open file.
    const auto flip = [this](bool (TGeneralFileOptions::*AGet)() const, void (TGeneralFileOptions::*ASet)(bool)) {
        TGeneralFileOptions *options = ServerCmdFileOptions();
        if (!options)
            return;
        (options->*ASet)(!(options->*AGet)());
        TFileOptions::Sole()->Save();
        RefreshView();
    };
    OnCommand("actViewHideOtherUsersPrivateData", [flip] {
        flip(&TGeneralFileOptions::HideOtherUsersPrivateData, &TGeneralFileOptions::SetHideOtherUsersPrivateData);
    });
    OnCommand("actViewHideOtherUsersTasks", [flip] {
        flip(&TGeneralFileOptions::HideOtherUsersTasks, &TGeneralFileOptions::SetHideOtherUsersTasks);
    });
    // Does nothing when the mode is already the chosen one. Otherwise it announces the change as
    // okInfoViewMode through the options notification manager, instead of saving and refreshing
    // here as flip does.
    const auto viewMode = [](TInfoViewMode AMode) {
        TGeneralFileOptions *options = ServerCmdFileOptions();
        if (!options || options->InfoViewMode() == AMode)
            return;
        options->SetInfoViewMode(AMode);
        TOptionsNotificationMgr::Sole()->OptionsModified(TOptionsKinds{okInfoViewMode});
    };
    OnCommand("actViewInfoEditMode", [viewMode] { viewMode(ivmEdit); });
    OnCommand("actViewInfoBrowseMode", [viewMode] { viewMode(ivmBrowse); });
    // Toggles the date navigator option, saves it, and lets the current page re-decide, if it is a
    // calendar, whether the navigator shows.
    OnCommand("actViewCalendarDateNavigator", [this] {
        TGeneralFileOptions *options = ServerCmdFileOptions();
        if (!options)
            return;
        options->SetShowCalendarDateNavigator(!options->ShowCalendarDateNavigator());
        TFileOptions::Sole()->Save();
        if (auto *page = dynamic_cast<ICalendarViewCommands *>(GetCurrWorkPage()))
            page->DetermineIfShowDateNavigator();
    });
    OnCommand("actNavBarOptions", [this] { ExecuteNavigationPaneOptions(); });
    OnCommand("actToolsSpellingOptions", [this] { TkwAddictSpell::Sole()->SpellingOptions(this); });

    // The tray's and the View menu's states as they open.
    connect(siViewPopup, &QMenu::aboutToShow, this, &TMainForm::UpdateViewMenu);
    // The tray's menu runs the same update, so its Minimize and Restore states match the window.
    connect(pmTrayIcon, &QMenu::aboutToShow, this, &TMainForm::UpdateViewMenu);

    // The Language menu at the end of the Tools menu; the styles on pop-up.
    siToolsLanguage = NewSubMenu("siToolsLanguage", nullptr);
    siToolsLanguage->setTitle(QStringLiteral("&Language"));
    siToolsPopup->addSeparator();
    siToolsPopup->addMenu(siToolsLanguage);
    // The language menu is built once, here, while the style menus are rebuilt on every pop-up.
    BuildLanguageMenu();
    // The styles are rebuilt into the menu each time it opens, so they reflect the current style.
    connect(siViewInterfaceStyle, &QMenu::aboutToShow, this, [this] { BuildInterfaceStyleMenu(siViewInterfaceStyle); });
    // The toolbar offers the styles too, in every run alike.
    pmViewInterfaceStyleToolbar = NewSubMenu("pmViewInterfaceStyleToolbar", nullptr);
    connect(pmViewInterfaceStyleToolbar, &QMenu::aboutToShow, this,
            [this] { BuildInterfaceStyleMenu(pmViewInterfaceStyleToolbar); });
    tbToolbar->addSeparator();
    // The toolbar button is the submenu's own menu action. Its text is copied from
    // actViewInterfaceStyle and copied again after each language change.
    siViewInterfaceStyleToolbar = pmViewInterfaceStyleToolbar->menuAction();
    siViewInterfaceStyleToolbar->setObjectName(QStringLiteral("siViewInterfaceStyleToolbar"));
    siViewInterfaceStyleToolbar->setText(Act("actViewInterfaceStyle")->text());
    tbToolbar->addAction(siViewInterfaceStyleToolbar);
    // The ad controls are made only after the toolbar has its style button.
    CreateAdControls();
}

// --- Visibility by network mode and rights -----------------------------------------

void TMainForm::UpdateFileActionsForUser()
{
    // Hides or shows the file commands for the open file's mode and its login user. Without an
    // open file, network is false and the local set applies.
    TVxDBFileBase *file = ServerCmdOpenFile();
    const bool network = file && file->NetworkMode();
    // The SYSDBA question is asked only in network mode; outside it, sysdba is false without
    // reading the user.
    const bool sysdba = network && ServerCmdLoginUserIs(&TUser::SYSDBA);
    const auto show = [this](const char *AName, bool AVisible) {
        if (TBarAction *action = Act(AName))
            action->setVisible(AVisible);
    };
    // Saving a copy, the companion-file copy and restoring are offered only for a local file.
    show("actFileSaveAs", !network);
    show("actFileSaveAsQuelmarinPIMFile", !network);
    show("actFileRestore", !network);
    // The file password is offered locally, or on a server to SYSDBA only.
    show("actFilePassword", !network || sysdba);
    // The server runs a backup for its administrator only ("You must be
    // either SYSDBA or owner of the database"): nobody else is offered it.
    show("actFileBackup", !network || (file->ConnectedToLocalServer() && sysdba));
    // User management is offered only to SYSDBA of a server file.
    show("actFileUsers", network && sysdba);
    // Refresh is shown only in network mode, together with the separator before the info actions.
    show("actViewRefresh", network);
    if (sepitmPopupInfoActions)
        sepitmPopupInfoActions->setVisible(network);
}

void TMainForm::UpdateActionsByUserRights(bool ACheckFirst)
{
    // Collects the named commands that exist; names Act does not find are skipped rather than
    // passed on as null.
    const auto actions = [this](std::initializer_list<const char *> ANames) {
        QList<QAction *> result;
        for (const char *name : ANames) {
            if (TBarAction *action = Act(name))
                result << action;
        }
        return result;
    };
    // The edit right is read once and combined into several of the conditions below.
    const bool canEdit = TUserRights::CanEditData();
    TUserRights::SetActionsVisible(actions({"actFilePageSetup", "actFilePrint", "actFilePrintPreview"}),
                                   TUserRights::CanPrintData(), ACheckFirst);
    TUserRights::SetActionsVisible(
        actions({"actEditCut", "actEditCopy", "actEditPaste", "actEditDelete", "actEditEventEditSeries",
                 "actEditEventEditThisOccurence", "actEditEventLabel", "actEditEventPriority", "actEditInfoDelete",
                 "actEditInfoUndelete", "actEditInfoFolders", "actEditInfoCopyTo", "actEditInfoAccess",
                 "actEditTaskMarkComplete", "actEditTaskPriority", "actEditTaskState", "actEditTaskCompletionPercent",
                 "actEditTaskLabel", "actActionNewInfo", "actActionContactNewEvent", "actActionContactNewTask",
                 "actActionContactNewDiary", "actActionContactNewNote", "actActionDiaryNewBypast",
                 "actActionInfoInsert", "actActionInfoInsertChild", "actActionInfoInsertSameLevel",
                 "actActionInfoImportFromFile", "actActionInfoIndent", "actActionInfoOutdent", "actActionInfoMoveUp",
                 "actActionInfoMoveDown", "actActionInfoAttachFile", "actActionInfoAddLinkToFile",
                 "actCalendarViewActionNewEvent", "actCalendarViewActionNewWholeDayEvent",
                 "actCalendarViewActionNewRecurrenceEvent", "actCalendarViewActionNewTask",
                 "actCalendarViewActionNewDiary"}),
        canEdit, ACheckFirst);
    // Assign To needs both the edit right and the right to assign tasks to other users.
    TUserRights::SetActionsVisible(actions({"actEditInfoModifier"}),
                                   canEdit && TUserRights::CanAssignTaskToOtherUsers(), ACheckFirst);
    // Browse and edit modes need the edit and public-edit rights. A user who may see other users'
    // data must also be allowed to edit it; a user who cannot see it needs no such right.
    TUserRights::SetActionsVisible(
        actions({"actViewInfoBrowseMode", "actViewInfoEditMode"}),
        canEdit && TUserRights::CanEditPublicData()
            && (!TUserRights::CanAccessOtherUsersData() || TUserRights::CanEditOtherUsersData()),
        ACheckFirst);
    TUserRights::SetActionsVisible(actions({"actToolsImport"}), TUserRights::CanImportData(), ACheckFirst);
    TUserRights::SetActionsVisible(actions({"actToolsExport"}), TUserRights::CanExportData(), ACheckFirst);
    TUserRights::SetActionsVisible(actions({"actToolsEmptyAllDeletedInfos"}), TUserRights::CanDeleteRecycleBinData(),
                                   ACheckFirst);
    TUserRights::SetActionsVisible(
        actions({"actActionInfoFolderNew", "actActionInfoFolderNewSub", "actActionInfoFolderDelete",
                 "actActionInfoFolderProperties", "actActionInfoFolderHidden", "actActionInfoFolderMoveUp",
                 "actActionInfoFolderMoveDown", "actActionInfoFolderMoveTo"}),
        TUserRights::CanEditGroup(), ACheckFirst);
    // The New submenu appears only with at least two entries and the edit right. For example, one
    // entry hides it even for an editor.
    const bool newMenu = siActionNew->actions().size() >= 2 && canEdit;
    TUserRights::SetActionsVisible({siActionNew->menuAction()}, newMenu, ACheckFirst);
}

void TMainForm::UpdateViewMenu()
{
    // 1. Minimise and restore; the bars.
    Act("actViewMinimize")->setEnabled(!AppMinimized());
    // Minimize and Restore are enabled in turn, never both.
    Act("actViewRestore")->setEnabled(AppMinimized());
    // The reminder command is always shown unchecked when the menu opens.
    Act("actViewReminder")->setChecked(false);
    Act("actViewToolbar")->setChecked(TOptions::Sole()->GetShowToolbar());
    Act("actViewStatusBar")->setChecked(TOptions::Sole()->GetShowStatusBar());

    // 2. Other users' data, in network mode.
    TInfoViewBaseForm *listPage = CurrInfoViewPage();
    const bool network = ServerCmdNetworkMode();
    auto *userCommands = dynamic_cast<IInfoViewUserCommands *>(listPage);
    // True for the recycle bin, where undelete is offered, and for a list showing its search
    // panel.
    const bool deletedOrSearch =
        listPage && (listPage->ShowUndeleteInfoAction() || (userCommands && userCommands->ShowsSearchPanel()));
    // A task list is recognised by its record class name "TTask". No list page, or a page without
    // a class, counts as not a task list.
    const bool taskList = listPage && listPage->InfoClass()
                          && listPage->InfoClass()->ClassName() == QLatin1String("TTask");
    // Hiding other users' private data is offered in network mode to a Super user only, and never
    // for task lists, the recycle bin or a search.
    Act("actViewHideOtherUsersPrivateData")
        ->setVisible(!taskList && !deletedOrSearch && network && ServerCmdLoginUserIs(&TUser::Super));
    // Hiding other users' tasks is the task lists' counterpart, also in network mode and outside
    // the recycle bin and search.
    Act("actViewHideOtherUsersTasks")->setVisible(network && taskList && !deletedOrSearch);
    // Without an open file both options read as unchecked.
    TGeneralFileOptions *fileOptions = ServerCmdFileOptions();
    Act("actViewHideOtherUsersPrivateData")->setChecked(fileOptions && fileOptions->HideOtherUsersPrivateData());
    Act("actViewHideOtherUsersTasks")->setChecked(fileOptions && fileOptions->HideOtherUsersTasks());

    // 3. The record list's view mode (the recycle bin is always browsed).
    if (listPage) {
        const bool deleted = listPage->ShowUndeleteInfoAction();
        // Without file options the edit mode is assumed.
        const TInfoViewMode mode = fileOptions ? fileOptions->InfoViewMode() : ivmEdit;
        Act("actViewInfoEditMode")->setChecked(!deleted && mode == ivmEdit);
        // In the recycle bin Browse is checked and both mode commands are disabled, whatever the
        // option says.
        Act("actViewInfoBrowseMode")->setChecked(deleted || mode == ivmBrowse);
        Act("actViewInfoEditMode")->setEnabled(!deleted);
        Act("actViewInfoBrowseMode")->setEnabled(!deleted);
        // Records of sub-groups: for a group of the user's own, not in the
        // search nor for all records.
        const int folderID = listPage->FolderID();
        // Off in the search panel, for a list with no folder (NullID), and for the type's default
        // folder. For example, a list on the default folder leaves the command disabled and
        // unchecked.
        const bool subFolders = !(userCommands && userCommands->ShowsSearchPanel()) && folderID != NullID
                                && !TFolderUtils::IsDefaultFolder(listPage->InfoTypeID(), folderID);
        Act("actViewInfoShowRecordsOfSubFolders")->setEnabled(subFolders);
        Act("actViewInfoShowRecordsOfSubFolders")
            ->setChecked(subFolders && listPage->GetGeneralViewSetting().ShowRecordsOfSubFolders);
        // Exactly one of the three view commands is checked, matching the page's grid view type.
        const TGridViewType viewType = listPage->GetViewType();
        Act("actViewInfoTableView")->setChecked(viewType == gvtTable);
        Act("actViewInfoCardView")->setChecked(viewType == gvtCard);
        Act("actViewInfoTreeView")->setChecked(viewType == gvtTree);
        // The card layout direction applies only to the card view, so it is disabled in the other
        // two.
        Act("actViewInfoCardLayoutDirection")->setEnabled(viewType == gvtCard);
        const TCardLayoutDirection direction = listPage->GetCardLayoutDirection();
        Act("actViewInfoCardLayoutDirectionHorizontal")->setChecked(direction == cldHorizontal);
        Act("actViewInfoCardLayoutDirectionVertical")->setChecked(direction == cldVertical);
        // Expand All and Collapse All are shown only in the tree view.
        Act("actViewInfoExpandAll")->setVisible(viewType == gvtTree);
        Act("actViewInfoCollapseAll")->setVisible(viewType == gvtTree);
    }

    // 4. The calendar's panes.
    Act("actViewCalendarDateNavigator")->setChecked(fileOptions && fileOptions->ShowCalendarDateNavigator());
    Act("actViewCalendarTaskPane")->setChecked(fileOptions && fileOptions->ShowCalendarTaskPane());

    // 5. What the rights allow.
    UpdateActionsByUserRights(true);
}

// --- Assign To and refresh ------------------------------------------------------------

void TMainForm::RebuildAssignToMenu()
{
    // Cleared first, so the menu stays empty when no file is open or the users cannot be read.
    siEditInfoModifier->clear();
    if (!ServerCmdOpenFile())
        return;
    TImageComboBoxProperties users;
    try {
        // An Exception from reading the users is logged and leaves the menu empty rather than half
        // built.
        TVxUtils::FillUserList(users);
    } catch (const Exception &e) {
        qCWarning(lcMainFormServer) << "the users cannot be read:" << e.Message();
        return;
    }
    for (const TImageComboBoxItem &user : users.Items()) {
        QAction *item = siEditInfoModifier->addAction(user.Description);
        item->setCheckable(true);
        // The ID is stored as item data, which the menu's aboutToShow handler compares to check
        // the current modifier.
        const int userID = user.Value.toInt();
        item->setData(userID);
        // Only the ID is captured. The current page is looked up again when the item is chosen, so
        // the assignment goes to whatever record list is current then.
        connect(item, &QAction::triggered, this, [this, userID] {
            if (auto *page = dynamic_cast<IInfoViewUserCommands *>(CurrInfoViewPage()))
                page->SetInfoModifier(userID);
        });
    }
}

void TMainForm::RefreshView()
{
    // The Assign To menu is rebuilt first, so the users are read again, then the open record
    // editors are refreshed.
    RebuildAssignToMenu();
    if (IEditInfoFormRegistry *editors = TService<IEditInfoFormRegistry>::Get())
        editors->Refresh();
    TWorkPageBaseForm *page = GetCurrWorkPage();
    // The page is remembered before the navigator refresh and warned before it starts.
    page->DoBeforeRefreshView();
    if (auto *navigator = dynamic_cast<IWorkPageNavigatorRefreshable *>(GetActiveNavigator()))
        navigator->RefreshNavigator();
    // The navigator's refresh may replace the current page. The remembered page is refreshed only
    // if it is still current; otherwise it is left alone.
    if (GetCurrWorkPage() == page)
        page->RefreshView();
}

// --- Navigation-pane options ----------------------------------------------------------

void TMainForm::ApplyNavigationPaneOptions(bool AAtCreation)
{
    // The order and visibility are read from a freshly constructed TNavigationPaneOptions.
    const TNavigationPaneOptions options;
    // Finds the group whose Tag equals the panel kind; the first match wins, and none gives
    // nullptr.
    const auto groupOfKind = [this](int AKind) -> TNavBarGroup * {
        for (int i = 0; i < nbMain->GroupCount(); ++i) {
            if (nbMain->Group(i)->Tag() == AKind)
                return nbMain->Group(i);
        }
        return nullptr;
    };
    // Drawing stays off while groups move and change visibility, and is turned back on at the end.
    nbMain->setUpdatesEnabled(false);
    // Panel indexes count from the bottom. If CPanelCount were 5, last would be 4: index 0 goes to
    // position 4 and index 4 to position 0.
    const int last = TNavigationPaneOptions::CPanelCount - 1;
    // From the bottom group up, each moved to its place.
    for (int index = 0; index <= last; ++index) {
        TNavBarPanelKind kind = nbpkToday;
        // An index with no stored kind is skipped, leaving the groups around it where they are.
        if (!options.GetNavBarPanelKindByPanelIndex(index, kind))
            continue;
        if (TNavBarGroup *group = groupOfKind(kind))
            nbMain->MoveGroup(group, qBound(0, last - index, nbMain->GroupCount() - 1));
    }
    // Only at creation does the contact group become active; later calls keep the active group.
    if (AAtCreation)
        nbMain->SetActiveGroup(nbMain->GroupByName(QStringLiteral("pnlContact")));
    for (int i = 0; i < nbMain->GroupCount(); ++i) {
        TNavBarGroup *group = nbMain->Group(i);
        // Each group's visibility comes from the options by the kind held in its Tag.
        group->SetVisible(options.GetNavBarPanelVisible(static_cast<TNavBarPanelKind>(group->Tag())));
    }
    nbMain->setUpdatesEnabled(true);
}

void TMainForm::StoreNavigationPaneOptions()
{
    TNavigationPaneOptions options;
    const int last = TNavigationPaneOptions::CPanelCount - 1;
    // The reverse of ApplyNavigationPaneOptions: a group at position p is stored as panel index
    // last - p.
    for (int i = 0; i < nbMain->GroupCount(); ++i) {
        TNavBarGroup *group = nbMain->Group(i);
        const auto kind = static_cast<TNavBarPanelKind>(group->Tag());
        options.SetNavBarPanelIndex(kind, last - nbMain->IndexOfGroup(group));
        options.SetNavBarPanelVisible(kind, group->Visible());
    }
    // The options are written out before anything reads them back.
    options.Save();
}

void TMainForm::ExecuteNavigationPaneOptions()
{
    // The bar's present order and visibility are written to the options before the dialog runs.
    StoreNavigationPaneOptions();
    // Gives the dialog each panel's caption by the kind held in the group's Tag; an unknown kind
    // gives an empty string.
    const auto caption = [this](TNavBarPanelKind APanel) {
        for (int i = 0; i < nbMain->GroupCount(); ++i) {
            if (nbMain->Group(i)->Tag() == APanel)
                return nbMain->Group(i)->Caption();
        }
        return QString();
    };
    // A cancelled dialog leaves the bar as it is.
    if (!TNavigationPaneOptionsForm::Execute(caption, this))
        return;
    ApplyNavigationPaneOptions(false);
    // The maximum number of visible groups is lowered to the count now visible, never raised.
    const int visible = static_cast<int>(nbMain->VisibleGroups().size());
    if (nbMain->MaxVisibleGroups() > visible)
        nbMain->SetMaxVisibleGroups(visible);
}

// --- Help ---------------------------------------------------------------------------

void TMainForm::ShowHelpContents()
{
    // The defaults apply when the active navigator cannot describe its page.
    TWorkPageKind kind = wpkInfo;
    int infoTypeID = NullID;
    GetCurrWorkPageInfo(kind, infoTypeID);
    // A record page with no type of its own takes the current type, which falls back to the
    // contacts' type.
    if (kind == wpkInfo && infoTypeID == NullID)
        infoTypeID = GetCurrInfoTypeID();
    // Help that is missing or that the desktop cannot open: the person is told.
    THelpUtils::ShowHtmlHelpOrTell(TAppInfo::HelpFile(), THelpManager::GetHelpTopic(kind, infoTypeID), this);
}
