// Which commands of the main window show, are enabled and are checked: when
// a page becomes current, while the program is idle and when a menu opens.
#include "shell/mainform/MainForm.h"

#include "calendar/events/Event.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "foundation/app/Local.h"
#include "foundation/text/StrUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "platform/core/Format.h"
#include "records/contacts/Contact.h"
#include "records/notes/Diary.h"
#include "records/users/FileOptions.h"
#include "records/users/GeneralFileOptions.h"
#include "records/core/InfoObject.h"
#include "records/users/UserRights.h"
#include "shell/CalendarViewServices.h"
#include "shell/mainform/CommandServiceRules.h"
#include "shell/InfoClassOf.h"
#include "shell/navigator/InfoNavigator.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/mainform/MainFormCommandInfo.h"
#include "shell/mainform/MainFormModuleConfig.h"
#include "shell/workpage/NavigatorFactory.h"
#include "shell/ToolsServices.h"
#include "shell/workpage/WorkPageCommandTargets.h"
#include "shell/workpage/WorkPageFactory.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QToolBar>

namespace {

// True only when a database file exists, is open and is in network mode, and a null from
// Sole(false) counts as not networked.
bool MainFormNetworkMode()
{
    const TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    return file && file->Active() && file->NetworkMode();
}

// Does nothing for a null action, so lookups of commands that may not be in the list need no
// check.
void MainFormSetVisible(TBarAction *AAction, bool AVisible)
{
    if (AAction)
        AAction->setVisible(AVisible);
}

} // namespace

// Runs when the current work page changes. Commands are first shown by family and then by what the
// page offers, and only after that do the edition, rights, handler and service steps hide them.
// Those hiding steps must stay after every step that shows a command, or a command they hid would
// come back. The toolbar drop-down choice and the top menus read the visibility that is settled at
// that point.
void TMainForm::UpdateWorkPageActions()
{
    TWorkPageBaseForm *page = FCurrWorkPage;
    // Null when the current page is not a list page, and most list-only commands below test this.
    TInfoViewBaseForm *listPage = CurrInfoViewPage();
    // True when there is a page and it is the work page of any of the given classes, and an empty
    // list gives false.
    const auto onListOf = [page](std::initializer_list<const TInfoObjectClass *> AClasses) {
        return page && std::any_of(AClasses.begin(), AClasses.end(),
                                   [page](const TInfoObjectClass *AClass) { return page->IsInfoWorkPage(AClass); });
    };
    const bool calendarPage = page && page->IsCalendarWorkPage();
    // A list of any of these four classes counts as a password page for the ViewPassword family.
    const QStringList passwordClasses = {QStringLiteral("TPassword"), QStringLiteral("TEmailAccount"),
                                         QStringLiteral("TFTPAccount"), QStringLiteral("TFavoriteURL")};
    const bool passwordPage = listPage && listPage->InfoClass()
                              && passwordClasses.contains(listPage->InfoClass()->ClassName());
    // Compares the list page's class name, giving false when there is no list page or no class.
    const auto classNamed = [listPage](const char *AName) {
        return listPage && listPage->InfoClass() && listPage->InfoClass()->ClassName() == QLatin1String(AName);
    };

    // 1. By family.
    for (TBarAction *action : alMain->Actions()) {
        // Categories not named in this chain keep whatever visibility they had.
        const QString category = action->Category();
        // Each family is shown by one test: any list page, the list's class, or an interface the
        // page implements. For example, EditTask shows on a TTask list and also on any list page
        // offering ITaskViewCommands.
        if (category == QLatin1String("EditInfo") || category == QLatin1String("ActionInfo")
            || category == QLatin1String("ViewInfo"))
            action->setVisible(listPage);
        else if (category == QLatin1String("ActionContact"))
            action->setVisible(onListOf({InfoClassOf<TContact>()}));
        else if (category == QLatin1String("EditEvent"))
            action->setVisible(onListOf({InfoClassOf<TEvent>()}) || dynamic_cast<IEventViewCommands *>(listPage));
        else if (category == QLatin1String("EditTask"))
            action->setVisible(classNamed("TTask") || dynamic_cast<ITaskViewCommands *>(listPage));
        else if (category == QLatin1String("ViewDiary") || category == QLatin1String("ActionDiary"))
            action->setVisible(onListOf({InfoClassOf<TDiary>()}) || dynamic_cast<IDiaryViewCommands *>(listPage));
        else if (category == QLatin1String("ActionNote"))
            action->setVisible(classNamed("TNote"));
        else if (category == QLatin1String("ViewPassword"))
            action->setVisible(passwordPage);
        else if (category == QLatin1String("ActionCalendar") || category == QLatin1String("ViewCalendar"))
            action->setVisible(calendarPage);
        else if (category == QLatin1String("CalendarViewAction"))
            action->setVisible(dynamic_cast<ICalendarViewAction *>(page) != nullptr);
        else if (category == QLatin1String("EditGlobalSearch"))
            action->setVisible(dynamic_cast<IGlobalSearchResultForm *>(page) != nullptr);
    }
    // 2. The calendar's previous and next buttons; the diary shows its views
    // itself when it is activated.
    if (auto *calendar = dynamic_cast<ICalendarViewCommands *>(page)) {
        // The buttons follow the calendar's current view kind, and any other page hides both.
        UpdateCalendarPrevNext(calendar->GetCalendarViewKind());
    } else {
        itmCalendarPrev->setVisible(false);
        itmCalendarNext->setVisible(false);
    }
    MainFormSetVisible(Act("actViewDiaryDateView"), false);
    MainFormSetVisible(Act("actViewDiaryFolderView"), false);

    // 3. and 4. What the page offers.
    TBarAction *newInfo = Act("actActionNewInfo");
    // A list page takes its captions and view commands from itself. Any other page gets a generic
    // New caption and loses the locate or filter box.
    if (listPage) {
        UpdateInfoPageActions(listPage);
    } else {
        if (page) {
            // Matches the page's info type ID against every work page class. If several match the
            // last one wins, and if none match the name stays empty.
            const int infoTypeID = GetCurrInfoTypeID();
            QString name;
            for (const TInfoObjectClass *infoClass : GetWorkPageInfoClasses()) {
                if (infoClass && infoClass->InfoTypeID() == infoTypeID)
                    name = infoClass->InfoTypeName();
            }
            newInfo->setText(Format(TVxRSStore::Sole()->InsertInfoCaptionFmt(), {name}));
        }
        // With no page at all, New and Refresh are hidden.
        newInfo->setVisible(page != nullptr);
        MainFormSetVisible(Act("actViewRefresh"), page != nullptr);
        ClearLocateOrFilterBox();
        itmLocateOrFilterText->setVisible(false);
        siLocateOrFilter->setVisible(false);
    }
    // Passes whether a list page is current, which decides whether Insert or New holds Ctrl+N.
    UpdateNewInfoShortCut(listPage != nullptr);

    // 5. Pages with their own commands.
    MainFormSetVisible(Act("actEditInfoAccess"), listPage && MainFormNetworkMode());
    const bool globalSearch = dynamic_cast<IGlobalSearchResultForm *>(page) != nullptr;
    Act("actToolsGlobalSearch")->setChecked(globalSearch);
    // Defaults used when there is no page, so the advanced find check depends only on the global
    // search test.
    TWorkPageKind kind = wpkInfo;
    int infoTypeID = NullID;
    if (page)
        GetCurrWorkPageInfo(kind, infoTypeID);
    // A global search result page also checks advanced find, so both tools commands show checked
    // there.
    Act("actToolsAdvancedFind")->setChecked((page && kind == wpkAdvancedFind) || globalSearch);
    MainFormSetVisible(Act("actActionStickyNotesEnsureItVisible"),
                       dynamic_cast<IStickyNoteViewCommands *>(page) != nullptr);

    // The file password names the open file; the update check needs the
    // address of the latest version's text.
    if (const TVxDBFileBase *file = TVxDBFileBase::Sole(false); file && file->Active())
        Act("actFilePasswordProtectedFile")
            ->setText(Format(TVxRSStore::Sole()->SetPasswordForFileActionTitleFmt(),
                             {QFileInfo(file->FilePathName()).fileName()}));
    // This only hides the command, and with an address set it leaves the visibility that earlier
    // steps gave it.
    if (TLocal::Sole()->LatestVerInfoFileURL().isEmpty())
        MainFormSetVisible(Act("actHelpCheckForSoftUpdates"), false);

    // 6. Not in this edition; commands nothing here carries out; commands
    // whose service is missing.
    for (const QString &name : TMainFormModuleConfig::CommandsHiddenOnPageChange())
        MainFormSetVisible(alMain->ActionByName(name), false);
    // 7. The open file's mode and user, and the user's rights.
    UpdateFileActionsForUser();
    // These three run after every step above that shows commands, so their hiding is not undone by
    // those steps.
    UpdateActionsByUserRights(true);
    HideUnhandledCommands();
    TCommandServiceRules::Apply(*alMain);
    // With two or more insert choices the toolbar uses the drop-down tied to New, and with fewer
    // it uses the plain Insert button. Each one also follows its command's visibility as it stands
    // after the rules.
    const bool dropDown = pmActionInfoInsertToolbar->actions().size() >= 2;
    siActionInfoInsertToolbar->setVisible(dropDown && Act("actActionNewInfo")->isVisible());
    itmActionInfoInsertToolbar->setVisible(!dropDown && Act("actActionInfoInsert")->isVisible());
    // The quick actions of the page's focused record; none elsewhere.
    BuildInfoActions();
    // Must come after every visibility change above, since it hides top menus and toolbar
    // separators by the actions' final state.
    UpdateTopMenusVisibility();
    // 8. The status bar.
    UpdateStatusBarText();
}

// Sets captions, the tree, import and export, sort and details commands, and the locate or filter
// box from the given list page and its class's default view setting.
void TMainForm::UpdateInfoPageActions(TInfoViewBaseForm *APage)
{
    const TInfoObjectClass *infoClass = APage->InfoClass();
    // Tree commands need a class that can show as a tree, and with no class every class-based
    // command below falls back to hidden or default.
    const bool treeClass = infoClass && infoClass->CanShowAsTreeView();
    MainFormSetVisible(Act("actViewInfoTreeView"), treeClass);
    if (infoClass) {
        const QString comment = infoClass->GetCommentFieldDisplayName();
        Act("actViewInfoComment")->setText(comment);
        // The comment field's display name is used as it is for the toggle and without its hotkey
        // inside the Show caption.
        Act("actViewInfoCommentShow")->setText(Format(TVxRSStore::Sole()->ShowFmt(), {TStrUtils::StripHotkey(comment)}));
    }
    const QString insertCaption = APage->GetInsertInfoCaption();
    Act("actActionInfoInsert")->setText(insertCaption);
    // New and Insert share the page's insert caption, and New is shown on every list page.
    Act("actActionNewInfo")->setText(insertCaption);
    Act("actActionNewInfo")->setVisible(true);

    // Tree editing also needs the tree view and edit rights. UpdateActionMenu later hides MoveUp
    // and MoveDown while the list is sorted.
    const bool tree = treeClass && APage->GetViewType() == gvtTree && TUserRights::CanEditData();
    for (const char *name : {"actActionInfoInsertChild", "actActionInfoInsertSameLevel", "actActionInfoIndent",
                             "actActionInfoOutdent", "actActionInfoMoveUp", "actActionInfoMoveDown"})
        MainFormSetVisible(Act(name), tree);

    const bool importExport = APage->ShowImportExportFileAction();
    MainFormSetVisible(Act("actActionInfoImportFromFile"), importExport);
    MainFormSetVisible(Act("actActionInfoExportToFile"), importExport);
    // The captions are set even when import and export are hidden.
    Act("actActionInfoImportFromFile")->setText(APage->GetImportFromFileCaption());
    Act("actActionInfoExportToFile")->setText(APage->GetExportToFileCaption());

    RebuildSortMenu(APage);

    // A page with no class uses a default-constructed setting, whose Allow flags then decide the
    // commands below.
    const TGeneralViewSettingRec setting =
        infoClass ? infoClass->DefaultGeneralViewSetting() : TGeneralViewSettingRec();
    MainFormSetVisible(Act("actViewInfoDetails"), setting.AllowToggleShowDetails);
    MainFormSetVisible(Act("actViewInfoComment"), setting.AllowToggleShowComment);
    // Ranges are rebuilt from the page only when details can be toggled and a range set. Otherwise
    // null just clears them from both menus.
    RebuildDetailsFieldRanges(setting.AllowToggleShowDetails && setting.AllowSetShowDetailsFieldRange ? APage
                                                                                                        : nullptr);
    // Side choices show only when both details and comment can be toggled.
    const bool both = setting.AllowToggleShowDetails && setting.AllowToggleShowComment;
    for (const char *name : {"actViewInfoDetailsLeft", "actViewInfoDetailsRight", "actViewInfoCommentLeft",
                             "actViewInfoCommentRight"})
        MainFormSetVisible(Act(name), both);

    ClearLocateOrFilterBox();
    itmLocateOrFilterText->setVisible(setting.AllowLocateOrFilter);
    MainFormSetVisible(Act("actEditInfoLocateOrFilter"), setting.AllowLocateOrFilter);
    siLocateOrFilter->setVisible(setting.AllowLocateOrFilter);
    // The button takes the caption of whichever command, filter or locate, the page uses.
    siLocateOrFilter->setText(Act(APage->GetLocateOrFilterType() == loftFilter ? "actEditInfoFilter"
                                                                                : "actEditInfoLocate")
                                  ->text());
}

void TMainForm::UpdateNewInfoShortCut(bool AListPage)
{
    // Ctrl+N belongs to one command at a time: the list's Insert on a list,
    // New elsewhere.
    const QKeySequence key(QStringLiteral("Ctrl+N"));
    Act("actActionInfoInsert")->setShortcut(AListPage ? key : QKeySequence());
    Act("actActionNewInfo")->setShortcut(AListPage ? QKeySequence() : key);
}

// Hides every table command that FHandledCommands does not name, so a command with no handler
// stays hidden. It never shows anything.
void TMainForm::HideUnhandledCommands()
{
    for (const TMainFormCommandInfo &info : TMainFormCommands::Infos()) {
        const QString name = QString::fromLatin1(info.Name);
        if (!FHandledCommands.contains(name))
            MainFormSetVisible(alMain->ActionByName(name), false);
    }
}

void TMainForm::UpdateStatusBarText()
{
    // A list page shows its record count, and every other page shows the help hint.
    if (TInfoViewBaseForm *page = CurrInfoViewPage())
        lblStatusText->setText(Format(TVxRSStore::Sole()->RecordCountInfoFmt(), {page->RecordCount()}));
    else
        lblStatusText->setText(TVxRSStore::Sole()->NeedHelpPressF1());
}

// A top menu shows when any of its actions is visible and not a separator, so a menu holding only
// separators is hidden.
void TMainForm::UpdateTopMenusVisibility()
{
    for (QMenu *menu : {siFilePopup, siEditPopup, siViewPopup, siGoto, siToolsPopup, siActionPopup, siHelpPopup}) {
        bool any = false;
        for (QAction *action : menu->actions())
            any = any || (action->isVisible() && !action->isSeparator());
        menu->menuAction()->setVisible(any);
    }
    // A toolbar separator shows only between two shown buttons.
    QAction *pending = nullptr;
    bool anyBefore = false;
    for (QAction *action : tbToolbar->actions()) {
        if (action->isSeparator()) {
            action->setVisible(false);
            if (anyBefore && !pending)
                pending = action;
        } else if (action->isVisible()) {
            if (pending)
                pending->setVisible(true);
            pending = nullptr;
            anyBefore = true;
        }
    }
}

// Returns true when it set the action's state and false when it left the action alone.
bool TMainForm::UpdateActionState(TBarAction *AAction)
{
    const QString &name = AAction->objectName();
    TInfoViewBaseForm *listPage = CurrInfoViewPage();
    // All five names are shorter than 20 characters, so the length test only skips the lookup for
    // longer names. The list's order matches CanEdit's five outputs: cut, copy, paste, delete,
    // select all.
    if (name.startsWith(QLatin1String("actEdit")) && name.size() < 20) {
        static const QStringList editNames = {QStringLiteral("actEditCut"), QStringLiteral("actEditCopy"),
                                              QStringLiteral("actEditPaste"), QStringLiteral("actEditDelete"),
                                              QStringLiteral("actEditSelectAll")};
        const int index = editNames.indexOf(name);
        if (index >= 0) {
            // Zero-initialised, so an output that CanEdit leaves unset reads as disabled.
            bool states[5] = {};
            GetCurrWorkPage()->CanEdit(states[0], states[1], states[2], states[3], states[4]);
            AAction->setEnabled(states[index]);
            return true;
        }
    }
    // Print commands are checked before the list-page test, so they are handled on any page.
    if (UpdatePrintActionState(AAction))
        return true;
    // The remaining names need a list page, and without one they are reported as not handled.
    if (!listPage)
        return false;
    if (name == QLatin1String("actActionInfoInsert")) {
        AAction->setEnabled(listPage->CanInsertInfo());
        return true;
    }
    if (name == QLatin1String("actEditInfoEdit")) {
        AAction->setEnabled(listPage->CanOpenEditForms());
        return true;
    }
    if (name == QLatin1String("actEditInfoDelete")) {
        AAction->setEnabled(listPage->CanDeleteInfo());
        return true;
    }
    return false;
}

// Runs when the Edit menu opens. It sets enabled and visible states from the current page, then
// reapplies the rights, handler and service hiding so those rules win over anything shown here.
void TMainForm::UpdateEditMenu()
{
    TWorkPageBaseForm *page = GetCurrWorkPage();
    TBarAction *editDelete = Act("actEditDelete");
    // The generic delete is hidden first and shown again only on calendar pages, since list pages
    // use their own delete command.
    editDelete->setVisible(false);
    if (TInfoViewBaseForm *listPage = CurrInfoViewPage()) {
        Act("actEditInfoEdit")->setEnabled(listPage->CanOpenEditForms());
        Act("actEditInfoDelete")->setEnabled(listPage->CanDeleteInfo());
        Act("actEditInfoUndelete")->setVisible(listPage->ShowUndeleteInfoAction());
        Act("actEditInfoUndelete")->setEnabled(listPage->CanUndeleteInfo());
        Act("actEditInfoCopyTo")->setEnabled(listPage->CanCopyInfoTo());
        Act("actEditInfoFolders")->setEnabled(listPage->CanSetInfoFolders());
        const bool canEdit = listPage->CanEditInfo();
        Act("actEditInfoAccess")->setEnabled(canEdit);
        Act("actEditInfoModifier")->setEnabled(canEdit);
        if (auto *events = dynamic_cast<IEventViewCommands *>(listPage)) {
            const bool recurring = events->RecurringEventSelected();
            // The series and this-occurrence edits show for a recurring selection and are enabled
            // only when the series may be edited.
            const bool series = recurring && events->CanEditSeries();
            for (const char *item : {"actEditEventEditSeries", "actEditEventEditThisOccurence"}) {
                Act(item)->setVisible(recurring);
                Act(item)->setEnabled(series);
            }
            Act("actEditEventLabel")->setEnabled(canEdit);
            Act("actEditEventPriority")->setEnabled(canEdit);
        }
        if (auto *tasks = dynamic_cast<ITaskViewCommands *>(listPage)) {
            Act("actEditTaskMarkComplete")->setEnabled(canEdit && !tasks->SingleSelectedTaskCompleted());
            for (const char *item :
                 {"actEditTaskPriority", "actEditTaskState", "actEditTaskCompletionPercent", "actEditTaskLabel"})
                Act(item)->setEnabled(canEdit);
            // The modifier command shows only on task lists, and there only in network mode.
            Act("actEditInfoModifier")->setVisible(MainFormNetworkMode());
        } else {
            Act("actEditInfoModifier")->setVisible(false);
        }
    } else if (page->IsCalendarWorkPage()) {
        editDelete->setVisible(true);
        editDelete->setEnabled(page->CanDelete());
    }
    if (auto *globalSearch = dynamic_cast<IGlobalSearchResultForm *>(page))
        Act("actEditGlobalSearchEdit")->setEnabled(globalSearch->CanEditInfo());
    UpdateActionsByUserRights(true);
    HideUnhandledCommands();
    TCommandServiceRules::Apply(*alMain);
}

// Runs when the Action menu opens. It sets the list's insert, tree, attach and contact commands,
// or the calendar's quick gotos, then reapplies the folder states and the hiding rules.
void TMainForm::UpdateActionMenu()
{
    TWorkPageBaseForm *page = GetCurrWorkPage();
    if (TInfoViewBaseForm *listPage = CurrInfoViewPage()) {
        const TInfoObjectClass *infoClass = listPage->InfoClass();
        const bool tree = infoClass && infoClass->CanShowAsTreeView() && listPage->GetViewType() == gvtTree;
        const bool treeCommands = tree && TUserRights::CanEditData();
        for (const char *name : {"actActionInfoInsertChild", "actActionInfoInsertSameLevel", "actActionInfoIndent",
                                 "actActionInfoOutdent"})
            Act(name)->setVisible(treeCommands);
        // Unlike UpdateInfoPageActions, this also hides MoveUp and MoveDown while the list is
        // sorted.
        const bool moves = treeCommands && !listPage->IsSorted();
        Act("actActionInfoMoveUp")->setVisible(moves);
        Act("actActionInfoMoveDown")->setVisible(moves);
        Act("actActionInfoInsert")->setEnabled(listPage->CanInsertInfo());
        Act("actActionInfoInsertChild")->setEnabled(listPage->CanInsertChildInfo());
        Act("actActionInfoInsertSameLevel")->setEnabled(listPage->CanInsertSameLevelInfo());
        // With no navigator factory or no active navigator, New Folder is disabled.
        IInfoNavigator *navigator = FNavigatorFactory ? FNavigatorFactory->GetActiveInfoNavigator() : nullptr;
        Act("actActionInfoFolderNew")->setEnabled(navigator && navigator->CanNewFolder());
        Act("actActionInfoIndent")->setEnabled(listPage->CanIndent());
        Act("actActionInfoOutdent")->setEnabled(listPage->CanOutdent());
        Act("actActionInfoMoveUp")->setEnabled(listPage->CanMoveUp());
        Act("actActionInfoMoveDown")->setEnabled(listPage->CanMoveDown());
        const bool attach = listPage->CanInsertAttachFile();
        Act("actActionInfoAttachFile")->setEnabled(attach);
        Act("actActionInfoAddLinkToFile")->setEnabled(attach);
        Act("actActionInfoViewAttachment")
            ->setVisible(listPage->SelectedFocusedRecordOnly() && listPage->FocusedRecordHasAttachments());
        Act("actActionInfoImportFromFile")->setEnabled(listPage->CanInsertInfo());
        Act("actActionInfoExportToFile")->setEnabled(listPage->HasSelectedRecord());
        Act("actActionStickyNotesEnsureItVisible")->setEnabled(listPage->CanEditInfo());
        if (listPage->IsInfoWorkPage(InfoClassOf<TContact>())) {
            // The contact's related new records need a selected record and are off whenever the
            // undelete command is offered.
            const bool related = !listPage->ShowUndeleteInfoAction() && listPage->HasSelectedRecord();
            for (const char *name : {"actActionContactNewEvent", "actActionContactNewTask", "actActionContactNewDiary",
                                     "actActionContactNewNote"})
                Act(name)->setEnabled(related);
        }
    } else if (auto *calendar = dynamic_cast<ICalendarViewCommands *>(page)) {
        // Each previous and next pair shows or hides together on one CanQuickGoto query.
        const bool day = calendar->CanQuickGotoNextDay();
        const bool week = calendar->CanQuickGotoNextWeek();
        const bool month = calendar->CanQuickGotoNextMonth();
        Act("actActionCalendarGotoNextDay")->setVisible(day);
        Act("actActionCalendarGotoPreviousDay")->setVisible(day);
        Act("actActionCalendarGotoNextWeek")->setVisible(week);
        Act("actActionCalendarGotoPreviousWeek")->setVisible(week);
        Act("actActionCalendarGotoNextMonth")->setVisible(month);
        Act("actActionCalendarGotoPreviousMonth")->setVisible(month);
    }
    // UpdateFolderMenu applies the rights itself, and the handler and service rules still run
    // after it.
    UpdateFolderMenu();
    UpdateActionsByUserRights(true);
    HideUnhandledCommands();
    TCommandServiceRules::Apply(*alMain);
}

// Refreshes the Edit and Action states first. It then moves Edit and the two event edit commands
// to the top when Edit is enabled, or to just before Delete when it is not.
void TMainForm::UpdateInfoListPopup()
{
    UpdateEditMenu();
    UpdateActionMenu();
    QAction *edit = Act("actEditInfoEdit");
    QAction *series = Act("actEditEventEditSeries");
    QAction *occurrence = Act("actEditEventEditThisOccurence");
    for (QAction *item : {edit, series, occurrence})
        pmInfoViewList->removeAction(item);
    // An empty menu gives null, which appends the three.
    QAction *before = edit->isEnabled() ? (pmInfoViewList->actions().isEmpty() ? nullptr : pmInfoViewList->actions().first())
                                        : Act("actEditInfoDelete");
    pmInfoViewList->insertActions(before, {edit, series, occurrence});
}

// Sets the folder commands from the active navigator, and every query reads false when there is
// none.
void TMainForm::UpdateFolderMenu()
{
    IInfoNavigator *navigator = FNavigatorFactory ? FNavigatorFactory->GetActiveInfoNavigator() : nullptr;
    // Calls a navigator query through a member pointer and gives false when there is no navigator.
    const auto ask = [navigator](bool (IInfoNavigator::*AQuery)()) { return navigator && (navigator->*AQuery)(); };
    Act("actActionInfoFolderNew")->setEnabled(ask(&IInfoNavigator::CanNewFolder));
    Act("actActionInfoFolderNewSub")->setEnabled(ask(&IInfoNavigator::CanNewSubFolder));
    Act("actActionInfoFolderDelete")->setEnabled(ask(&IInfoNavigator::CanDeleteFolder));
    Act("actActionInfoFolderProperties")->setEnabled(ask(&IInfoNavigator::CanRenameFolder));
    Act("actActionInfoFolderMoveUp")->setEnabled(ask(&IInfoNavigator::CanMoveFolderUp));
    Act("actActionInfoFolderMoveDown")->setEnabled(ask(&IInfoNavigator::CanMoveFolderDown));
    Act("actActionInfoFolderMoveTo")->setEnabled(ask(&IInfoNavigator::CanMoveFolderTo));
    Act("actActionInfoFolderExpandAll")->setEnabled(ask(&IInfoNavigator::CanExpandAllFolders));
    Act("actActionInfoFolderCollapseAll")->setEnabled(ask(&IInfoNavigator::CanCollapseAllFolders));
    const bool sort = ask(&IInfoNavigator::CanSortFolders);
    Act("actActionInfoFolderSortByName")->setEnabled(sort);
    Act("actActionInfoFolderSortByOrder")->setEnabled(sort);
    // Hiding a folder is enabled by the same query as deleting one.
    Act("actActionInfoFolderHidden")->setEnabled(ask(&IInfoNavigator::CanDeleteFolder));
    Act("actActionInfoFolderHidden")->setChecked(ask(&IInfoNavigator::SelectedFolderHidden));
    // With no navigator the kind defaults to by name, but both checks below still come out false.
    const TInfoFolderSortKind sortKind = navigator ? navigator->GetFolderSortKind() : ifskByName;
    Act("actActionInfoFolderSortByName")->setChecked(navigator && sortKind == ifskByName);
    Act("actActionInfoFolderSortByOrder")->setChecked(navigator && sortKind == ifskByOrder);
    const bool showHidden = ask(&IInfoNavigator::GetShowHiddenFolders);
    Act("actActionInfoFolderShowHidden")->setEnabled(navigator != nullptr);
    Act("actActionInfoFolderShowHidden")->setChecked(showHidden);
    // Move-to, expand, collapse, sort and show-hidden show only when a folder can be created and
    // folders can be sorted. Up and down also need sorting by order.
    const bool full = Act("actActionInfoFolderNew")->isEnabled() && sort;
    const bool byOrder = full && sortKind == ifskByOrder;
    Act("actActionInfoFolderMoveUp")->setVisible(byOrder);
    Act("actActionInfoFolderMoveDown")->setVisible(byOrder);
    for (const char *name : {"actActionInfoFolderMoveTo", "actActionInfoFolderExpandAll",
                             "actActionInfoFolderCollapseAll", "actActionInfoFolderSortByName",
                             "actActionInfoFolderSortByOrder", "actActionInfoFolderShowHidden"})
        Act(name)->setVisible(full);
    UpdateActionsByUserRights(true);
}

// Deletes the column items above the sort separator, then inserts one checkable item per column
// before it, so the items after the separator stay. Each item stores its column index, which
// UpdateSortMenu reads back.
void TMainForm::RebuildSortMenu(TInfoViewBaseForm *APage)
{
    // Iterates over a copy of the list, so deleting items does not disturb the loop.
    const QList<QAction *> items = siViewInfoSort->actions();
    for (QAction *item : items) {
        if (item == sepitmViewInfoSortBy)
            break;
        delete item;
    }
    const QList<TInfoListColumn> columns = APage ? APage->GetInfoListColumns() : QList<TInfoListColumn>();
    for (int column = 0; column < columns.size(); ++column) {
        auto *item = new QAction(columns.at(column).Caption, siViewInfoSort);
        item->setCheckable(true);
        item->setData(column);
        // Captures only the column index and sorts whichever list page is current when the item is
        // triggered.
        connect(item, &QAction::triggered, this, [this, column] {
            if (TInfoViewBaseForm *page = CurrInfoViewPage())
                page->SortBy(column);
        });
        siViewInfoSort->insertAction(sepitmViewInfoSortBy, item);
    }
}

// Runs when the sort menu opens. A column item shows only when its index lies within the page's
// columns and that column is visible and sortable, and it is checked when sorted. With no page,
// every item hides.
void TMainForm::UpdateSortMenu()
{
    TInfoViewBaseForm *page = CurrInfoViewPage();
    const QList<TInfoListColumn> columns = page ? page->GetInfoListColumns() : QList<TInfoListColumn>();
    for (QAction *item : siViewInfoSort->actions()) {
        if (item == sepitmViewInfoSortBy)
            break;
        const int column = item->data().toInt();
        const bool known = column >= 0 && column < columns.size();
        item->setVisible(known && columns.at(column).Visible && columns.at(column).Sortable);
        item->setChecked(known && columns.at(column).Sorted);
    }
    const bool sorted = page && page->IsSorted();
    // The direction items are enabled only on a sorted list and checked to match its direction.
    const TSortDirection direction = page ? page->GetSortDirection() : sdNone;
    Act("actViewInfoSortAscending")->setEnabled(sorted);
    Act("actViewInfoSortDescending")->setEnabled(sorted);
    Act("actViewInfoSortAscending")->setChecked(sorted && direction == sdAscending);
    Act("actViewInfoSortDescending")->setChecked(sorted && direction == sdDescending);
}

// Clears the range items after the fields separator in both the View menu and the details popup,
// then adds one per range type of the page. A null page only clears them.
void TMainForm::RebuildDetailsFieldRanges(TInfoViewBaseForm *APage)
{
    for (QMenu *menu : {siViewInfoDetails, pmInfoViewDetails}) {
        QAction *separator = menu == siViewInfoDetails ? sepitmViewInfoDetailsFields : sepitmPopupDetailsFields;
        const QList<QAction *> items = menu->actions();
        // Starts just after the separator. A missing separator gives indexOf -1, so i starts at 0
        // and the i > 0 test skips the deletion.
        for (qsizetype i = items.indexOf(separator) + 1; i > 0 && i < items.size(); ++i)
            delete items.at(i);
        if (!APage)
            continue;
        for (const TShowInfoFieldRangeType &range : APage->GetShowInfoFieldRangeTypes()) {
            auto *item = menu->addAction(range.Caption);
            item->setCheckable(true);
            item->setData(range.Value);
            // Each item keeps its range value and applies it to the current list page when
            // triggered.
            connect(item, &QAction::triggered, this, [this, value = range.Value] {
                if (TInfoViewBaseForm *page = CurrInfoViewPage())
                    page->SetShowDetailsFieldRange(value);
            });
        }
    }
}

// Runs when a details menu opens and does nothing without a list page. It checks the show and side
// items from the page's current setting.
void TMainForm::UpdateDetailsMenus()
{
    TInfoViewBaseForm *page = CurrInfoViewPage();
    if (!page)
        return;
    const TGeneralViewSettingRec setting = page->GetGeneralViewSetting();
    const bool both = setting.ShowDetails && setting.ShowComment;
    Act("actViewInfoDetailsShow")->setChecked(setting.ShowDetails);
    // Details and comment sit on opposite sides, so details at the left also checks CommentRight.
    Act(setting.ShowDetailsAtLeft ? "actViewInfoDetailsLeft" : "actViewInfoDetailsRight")->setChecked(true);
    Act("actViewInfoCommentShow")->setChecked(setting.ShowComment);
    Act(setting.ShowDetailsAtLeft ? "actViewInfoCommentRight" : "actViewInfoCommentLeft")->setChecked(true);
    const TGeneralViewSettingRec allowed =
        page->InfoClass() ? page->InfoClass()->DefaultGeneralViewSetting() : TGeneralViewSettingRec();
    // Side choices show only when both panes are shown now and the class allows toggling both.
    const bool sides = both && allowed.AllowToggleShowDetails && allowed.AllowToggleShowComment;
    for (const char *name : {"actViewInfoDetailsLeft", "actViewInfoDetailsRight", "actViewInfoCommentLeft",
                             "actViewInfoCommentRight"})
        Act(name)->setVisible(sides);
    for (QMenu *menu : {siViewInfoDetails, pmInfoViewDetails}) {
        QAction *separator = menu == siViewInfoDetails ? sepitmViewInfoDetailsFields : sepitmPopupDetailsFields;
        const QList<QAction *> items = menu->actions();
        for (qsizetype i = items.indexOf(separator) + 1; i > 0 && i < items.size(); ++i) {
            // The range items are those after the separator. The one whose stored value matches
            // the current range is checked, and all of them hide while details are off.
            items.at(i)->setChecked(items.at(i)->data().toInt() == setting.ShowDetailsFieldRange);
            items.at(i)->setVisible(setting.ShowDetails);
        }
    }
}

// Checks the task state and percent items from the focused task. With no task page or no focused
// state, -1 checks none of them.
void TMainForm::UpdateTaskMenus()
{
    auto *tasks = dynamic_cast<ITaskViewCommands *>(GetCurrWorkPage());
    int state = -1;
    int percent = -1;
    if (!tasks || !tasks->GetFocusedTaskState(state, percent))
        state = percent = -1;
    int index = 0;
    // The index follows the five names in order, so state 0 checks NotStarted and state 2 checks
    // Completed.
    for (const char *name : {"actEditTaskNotStarted", "actEditTaskInProgress", "actEditTaskCompleted",
                             "actEditTaskAwaiting", "actEditTaskPostponed"})
        Act(name)->setChecked(index++ == state);
    // Only exact values are checked, so a percent of 30 checks none of the five.
    for (int value : {0, 25, 50, 75, 100}) {
        const QByteArray name = "actEditTaskCompletionPercent" + QByteArray::number(value);
        Act(name.constData())->setChecked(value == percent);
    }
}

// Reads the task pane settings from the open file's options and changes nothing when there are
// none.
void TMainForm::UpdateTaskPaneViewMenu()
{
    TFileOptions *fileOptions = TFileOptions::Sole(false);
    if (!fileOptions)
        return;
    TGeneralFileOptions *options = fileOptions->GeneralFileOptionsObj();
    for (TBarAction *action : alMain->ActionsOfCategory(QStringLiteral("ViewCalendar"))) {
        const QString name = action->objectName();
        // Names longer than the 27-character prefix that do not end in Tasks are the view kind
        // items, which leaves out the two option items below. Each is checked when its tag equals
        // the stored view kind.
        if (name.startsWith(QLatin1String("actViewCalendarTaskPaneView")) && name.size() > 27
            && !name.endsWith(QLatin1String("Tasks")))
            action->setChecked(action->Tag() == options->CalendarTaskPaneViewKind());
    }
    TBarAction *includeNoEnd = Act("actViewCalendarTaskPaneViewIncludeNoEndTimeTasks");
    includeNoEnd->setChecked(options->ShowNoEndTimeTaskInCalendarTaskPane());
    // The include option is hidden for the no-due-date view.
    includeNoEnd->setVisible(options->CalendarTaskPaneViewKind() != ctpvkNoDueDate);
    Act("actViewCalendarTaskPaneViewHideCompletedTasks")->setChecked(options->HideCompletedTaskInCalendarTaskPane());
}

// Day and time grid use the day commands, week and work week the week commands, and month the
// month commands. Year leaves both null, which hides both buttons.
void TMainForm::UpdateCalendarPrevNext(TCalendarViewKind AViewKind)
{
    const char *previous = nullptr;
    const char *next = nullptr;
    switch (AViewKind) {
    case cvkDay:
    case cvkTimeGrid:
        previous = "actActionCalendarGotoPreviousDay";
        next = "actActionCalendarGotoNextDay";
        break;
    case cvkWeek:
    case cvkWorkWeek:
        previous = "actActionCalendarGotoPreviousWeek";
        next = "actActionCalendarGotoNextWeek";
        break;
    case cvkMonth:
        previous = "actActionCalendarGotoPreviousMonth";
        next = "actActionCalendarGotoNextMonth";
        break;
    case cvkYear:
        break;
    }
    for (auto [item, target] : {std::pair{itmCalendarPrev, previous}, std::pair{itmCalendarNext, next}}) {
        // Drops the button's earlier connections to this form, so repeated calls never leave one
        // button running two commands.
        item->disconnect(this);
        item->setVisible(target != nullptr);
        if (!target)
            continue;
        TBarAction *action = Act(target);
        item->setText(TStrUtils::StripHotkey(action->text()));
        // The button runs its target command and shows that command's caption without the hotkey.
        connect(item, &QAction::triggered, this, [action] { action->Execute(); });
    }
}
