// What each command of the main window does: most reach the current page,
// the active navigator pane or a service of a higher layer.
#include "shell/mainform/MainForm.h"

#include "calendar/ReminderManager.h"
#include "calendar/events/Event.h"
#include "calendar/tasks/Task.h"
#include "records/contacts/Contact.h"
#include "datafile/options/OptionsNotificationMgr.h"
#include "datafile/VxUtils.h"
#include "foundation/app/AppInfo.h"
#include "foundation/system/HelpUtils.h"
#include "foundation/options/KwPasswordGeneratorOptions.h"
#include "foundation/app/Local.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/options/Options.h"
#include "foundation/system/ShellUtils.h"
#include "foundation/widgets/UIUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "platform/bars/BarMRUListItem.h"
#include "platform/core/NullValues.h"
#include "platform/navbar/NavBar.h"
#include "records/users/FileOptions.h"
#include "records/users/GeneralFileOptions.h"
#include "records/types/InfoTypeMgr.h"
#include "shell/InfoClassOf.h"
#include "shell/CalendarViewServices.h"
#include "shell/ConnectedServices.h"
#include "shell/mainform/DBFileMgrCommands.h"
#include "shell/navigator/InfoNavigator.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/workpage/NavigatorFactory.h"
#include "shell/app/ProgramForms.h"
#include "shell/RecordEditingServices.h"
#include "shell/navigator/RecycleBinManager.h"
#include "shell/Service.h"
#include "shell/ToolsServices.h"
#include "shell/workpage/WorkPageCommandTargets.h"
#include "shell/workpage/WorkPageFactory.h"
#include "ui/login/ChangeModulePasswordForm.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QStatusBar>

namespace {

// Casts a work page to one of the command interfaces below; `dynamic_cast` on a pointer yields
// null when the page does not implement that interface, so every handler that uses it checks the
// result and does nothing on a page of another kind.
template <class I>
I *MainFormPageAs(TWorkPageBaseForm *APage)
{
    return dynamic_cast<I *>(APage);
}

// Runs AProc under the hourglass.
void MainFormBusy(const std::function<void()> &AProc)
{
    // The scope guard turns the hourglass off when `AProc` returns and also when it throws, so
    // `EmptyAllDeletedInfos`, which catches an exception from inside this call, never leaves the
    // busy cursor on.
    TUIUtils::DoBusy(true);
    auto done = qScopeGuard([] { TUIUtils::DoBusy(false); });
    AProc();
}

} // namespace

// Looks the action up by name at connection time; when `Act` finds nothing, the name is neither
// recorded in `FHandledCommands` nor connected, so a misspelt name is skipped without notice.
// Calling this twice for one name connects two handlers while the set holds the name once. `AName`
// is only read during the call, so a temporary buffer may be passed.
void TMainForm::OnCommand(const char *AName, std::function<void()> AHandler)
{
    TBarAction *action = Act(AName);
    if (!action)
        return;
    FHandledCommands.insert(action->objectName());
    connect(action, &QAction::triggered, this, [AHandler = std::move(AHandler)] { AHandler(); });
}

// The sub-menu holders are only recorded in `FHandledCommands` and get no slot. The `Connect...`
// groups that follow each connect their own commands through `OnCommand`.
void TMainForm::ConnectCommandHandlers()
{
    // Sub-menu holders have no effect of their own.
    for (const char *holder :
         {"actEditEventLabel", "actEditEventPriority", "actEditTaskPriority", "actEditTaskState",
          "actEditTaskCompletionPercent", "actEditTaskLabel", "actEditInfoAccess", "actEditInfoModifier",
          "actViewInfoSort", "actViewInfoDetails",
          "actViewInfoComment", "actViewInfoCardLayoutDirection", "actViewCalendarTaskPaneView",
          "actActionInfoFolder", "actActionInfoViewAttachment"})
        FHandledCommands.insert(QString::fromLatin1(holder));
    ConnectFileAndEditHandlers();
    ConnectPrintHandlers();
    ConnectViewHandlers();
    ConnectToolsHandlers();
    ConnectExportHandler();
    ConnectActionHandlers();
    ConnectHelpHandlers();
}

void TMainForm::ConnectFileAndEditHandlers()
{
    // The service is fetched again each time a command fires rather than once here. Only the
    // recent-files handler below tests it for null before use.
    const auto fileMgr = [] { return TService<IDBFileMgrCommands>::Get(); };
    OnCommand("actFileNew", [fileMgr] { fileMgr()->New(); });
    // Passes an empty name, unlike the recent-files list, which passes the path the user picked.
    OnCommand("actFileOpen", [fileMgr] { fileMgr()->Open(QString()); });
    OnCommand("actFileSaveAs", [fileMgr] { fileMgr()->SaveAs(); });
    OnCommand("actFileSaveAsQuelmarinPIMFile", [fileMgr] { fileMgr()->SaveAsQuelmarinPIMFile(); });
    OnCommand("actFileClose", [fileMgr] { fileMgr()->Close(); });
    // Both the plain password command and the protected-file command reach the same
    // `ChangePassword`.
    OnCommand("actFilePassword", [fileMgr] { fileMgr()->ChangePassword(); });
    OnCommand("actFilePasswordProtectedFile", [fileMgr] { fileMgr()->ChangePassword(); });
    // Module passwords go to the change-password form with the module kind; the file manager is
    // not involved.
    OnCommand("actFilePasswordProtectedDiary", [this] { TChangeModulePasswordForm::Execute(mkDiary, this); });
    OnCommand("actFilePasswordProtectedNotes", [this] { TChangeModulePasswordForm::Execute(mkNotes, this); });
    OnCommand("actFilePasswordProtectedPasswordManager",
              [this] { TChangeModulePasswordForm::Execute(mkPasswordManager, this); });
    OnCommand("actFileBackup", [this, fileMgr] {
        // As with restore, a false `CanCloseFile` means no backup is made.
        if (CanCloseFile())
            fileMgr()->Backup(this);
    });
    // A restore replaces the open file: the editors ask about their changes
    // before its window comes, and a Cancel there calls it off.
    OnCommand("actFileRestore", [this, fileMgr] {
        if (CanCloseFile())
            fileMgr()->Restore(this);
    });
    connect(mruliRecentFiles, &TBarMRUListItem::ItemClicked, this, [fileMgr](const QString &AFileName) {
        if (IDBFileMgrCommands *manager = fileMgr())
            manager->Open(AFileName);
    });
    OnCommand("actFileSynchronize", [this] {
        // Pending page edits are saved before the service is even looked up. As a result, they are
        // saved even when synchronising is unavailable or later cancelled.
        GetCurrWorkPage()->SafeSaveData();
        ISynchronizeForm *synchronize = TService<ISynchronizeForm>::Get();
        // The tests short-circuit: without the service, the editors are never asked about their
        // changes. A false result from `Execute` also skips every refresh below.
        if (!synchronize || !CanCloseFile() || !synchronize->Execute(nullptr, this))
            return;
        // The page, every navigator and the reminders are refreshed only after a synchronisation
        // that reported success.
        GetCurrWorkPage()->DoBeforeRefreshView();
        GetCurrWorkPage()->RefreshView();
        if (FNavigatorFactory)
            FNavigatorFactory->RefreshAllNavigators();
        TReminderManager::Sole()->Refresh();
    });
    OnCommand("actFileExit", [this] { close(); });

    // Clipboard, delete, select-all and find are forwarded to whatever page is current; each page
    // decides what the command means for it.
    OnCommand("actEditCut", [this] { GetCurrWorkPage()->Cut(); });
    OnCommand("actEditCopy", [this] { GetCurrWorkPage()->Copy(); });
    OnCommand("actEditPaste", [this] { GetCurrWorkPage()->Paste(); });
    OnCommand("actEditDelete", [this] { GetCurrWorkPage()->Delete(); });
    OnCommand("actEditSelectAll", [this] { GetCurrWorkPage()->SelectAll(); });
    OnCommand("actEditFind", [this] { GetCurrWorkPage()->Find(); });

    // Builds a handler that calls one `TInfoViewBaseForm` member on the current info view page. It
    // does nothing when there is no such page or when the action is hidden, so the shortcut of a
    // hidden command has no effect. `AName` is captured as a pointer, which holds because every
    // caller passes a string literal. Only `EditInfo` runs under the hourglass.
    const auto onList = [this](const char *AName, void (TInfoViewBaseForm::*AOperation)(), bool ABusy = false) {
        OnCommand(AName, [this, AName, AOperation, ABusy] {
            TInfoViewBaseForm *page = CurrInfoViewPage();
            if (!page || !Act(AName)->isVisible())
                return;
            if (ABusy)
                MainFormBusy([page, AOperation] { (page->*AOperation)(); });
            else
                (page->*AOperation)();
        });
    };
    onList("actEditInfoEdit", &TInfoViewBaseForm::EditInfo, true);
    onList("actEditInfoDelete", &TInfoViewBaseForm::DeleteInfo);
    onList("actEditInfoUndelete", &TInfoViewBaseForm::UndeleteInfo);
    onList("actEditInfoFolders", &TInfoViewBaseForm::SetInfoFolders);
    onList("actEditInfoCopyTo", &TInfoViewBaseForm::CopyInfoTo);
    onList("actActionInfoInsertChild", &TInfoViewBaseForm::InsertChildInfo);
    onList("actActionInfoInsertSameLevel", &TInfoViewBaseForm::InsertSameLevelInfo);
    onList("actActionInfoIndent", &TInfoViewBaseForm::Indent);
    onList("actActionInfoOutdent", &TInfoViewBaseForm::Outdent);
    onList("actActionInfoMoveUp", &TInfoViewBaseForm::MoveUp);
    onList("actActionInfoMoveDown", &TInfoViewBaseForm::MoveDown);
    onList("actActionInfoImportFromFile", &TInfoViewBaseForm::ImportFromFile);
    onList("actActionInfoExportToFile", &TInfoViewBaseForm::ExportToFile);
    onList("actActionInfoAttachFile", &TInfoViewBaseForm::InsertAttachFile);
    onList("actActionInfoAddLinkToFile", &TInfoViewBaseForm::InsertLinkToFile);
    onList("actViewInfoShowRecordsOfSubFolders", &TInfoViewBaseForm::ToggleShowRecordsOfSubFolders);
    // Written out by hand, but it makes the same page and visibility checks that `onList` makes.
    OnCommand("actViewInfoFields", [this] {
        if (TInfoViewBaseForm *page = CurrInfoViewPage(); page && Act("actViewInfoFields")->isVisible())
            page->SetShowFields();
    });
    onList("actViewInfoExpandAll", &TInfoViewBaseForm::ExpandAll);
    onList("actViewInfoCollapseAll", &TInfoViewBaseForm::CollapseAll);
    onList("actViewInfoSortRemoveSorting", &TInfoViewBaseForm::RemoveSorting);
    onList("actViewInfoDetailsShow", &TInfoViewBaseForm::ToggleShowDetails);
    onList("actViewInfoCommentShow", &TInfoViewBaseForm::ToggleShowComment);

    OnCommand("actEditInfoLocate", [this] { ExecuteLocateOrFilter(loftLocate); });
    OnCommand("actEditInfoFilter", [this] { ExecuteLocateOrFilter(loftFilter); });
    // Runs whichever of the two actions matches the page's current mode, so that action's own
    // handler does the work. It falls back to locate when no info view page is current.
    OnCommand("actEditInfoLocateOrFilter", [this] {
        TInfoViewBaseForm *page = CurrInfoViewPage();
        Act(page && page->GetLocateOrFilterType() == loftFilter ? "actEditInfoFilter" : "actEditInfoLocate")
            ->Execute();
    });
    // Clears both the box and the stored text, then re-runs locate or filter in the page's mode,
    // now with empty text.
    const auto cancel = [this] {
        ClearLocateOrFilterBox();
        FLocateOrFilterText.clear();
        TInfoViewBaseForm *page = CurrInfoViewPage();
        ExecuteLocateOrFilter(page ? page->GetLocateOrFilterType() : loftLocate);
    };
    OnCommand("actEditInfoCancelLocate", cancel);
    OnCommand("actEditInfoCancelFilter", cancel);

    OnCommand("actEditGlobalSearchEdit", [this] {
        if (auto *page = MainFormPageAs<IGlobalSearchResultForm>(GetCurrWorkPage()))
            page->EditInfo();
    });
    OnCommand("actEditEventEditSeries", [this] {
        if (auto *page = MainFormPageAs<IEventViewCommands>(GetCurrWorkPage()))
            page->EditSeries();
    });
    OnCommand("actEditEventEditThisOccurence", [this] {
        if (auto *page = MainFormPageAs<IEventViewCommands>(GetCurrWorkPage()))
            page->EditThisOccurence();
    });
    const auto setState = [this](int AState) {
        if (auto *page = MainFormPageAs<ITaskViewCommands>(GetCurrWorkPage()))
            page->SetState(AState);
    };
    // 2 is the same value that the loop below gives `actEditTaskCompleted`.
    OnCommand("actEditTaskMarkComplete", [setState] { setState(2); });
    // The init-capture `value = state++` is evaluated once per loop pass, so the names get 0 to 4
    // in list order: NotStarted 0, InProgress 1, Completed 2, Awaiting 3, Postponed 4. Reordering
    // the list changes the states the commands set.
    int state = 0;
    for (const char *name : {"actEditTaskNotStarted", "actEditTaskInProgress", "actEditTaskCompleted",
                             "actEditTaskAwaiting", "actEditTaskPostponed"})
        OnCommand(name, [setState, value = state++] { setState(value); });
    for (int percent : {0, 25, 50, 75, 100}) {
        // Builds names such as `actEditTaskCompletionPercent25`. The buffer may go away after
        // `OnCommand` returns, because the set stores the action's own object name.
        const QByteArray name = "actEditTaskCompletionPercent" + QByteArray::number(percent);
        OnCommand(name.constData(), [this, percent] {
            if (auto *page = MainFormPageAs<ITaskViewCommands>(GetCurrWorkPage()))
                page->SetCompletionPercent(percent);
        });
    }
}

void TMainForm::ConnectViewHandlers()
{
    OnCommand("actViewReminder", [] {
        QWidget *reminders = TProgramForms::ReminderForm();
        if (!reminders)
            return;
        // A minimised visible window is restored and a hidden one is shown; in every case it is
        // then raised and activated.
        if (reminders->isVisible() && reminders->isMinimized())
            reminders->showNormal();
        else if (!reminders->isVisible())
            reminders->show();
        reminders->raise();
        reminders->activateWindow();
    });
    OnCommand("actViewToolbar", [this] {
        TOptions *options = TOptions::Sole();
        // The bar's visibility is set from the option read back after the toggle, so the bar and
        // the stored option agree.
        options->SetShowToolbar(!options->GetShowToolbar());
        tbToolbar->setVisible(options->GetShowToolbar());
    });
    OnCommand("actViewStatusBar", [this] {
        TOptions *options = TOptions::Sole();
        options->SetShowStatusBar(!options->GetShowStatusBar());
        sbMain->setVisible(options->GetShowStatusBar());
    });
    OnCommand("actViewMinimize", [this] { MinimizeApp(); });
    OnCommand("actViewRestore", [this] { RestoreApp(); });
    OnCommand("actViewRefresh", [this] { RefreshView(); });
    OnCommand("actViewPasswordHidePassword", [this] {
        // The hide-password setting belongs to the open file's options. After the toggle, the
        // action's check mark is set from it, and listeners are told that only `okHidePassword`
        // changed.
        TGeneralFileOptions *options = TFileOptions::Sole()->GeneralFileOptionsObj();
        options->SetHidePasswordInView(!options->HidePasswordInView());
        Act("actViewPasswordHidePassword")->setChecked(options->HidePasswordInView());
        TOptionsNotificationMgr::Sole()->OptionsModified(TOptionsKinds{okHidePassword});
    });

    const auto onViewType = [this](const char *AName, TGridViewType AType) {
        OnCommand(AName, [this, AType] {
            // Picking the view type the page already shows does nothing.
            if (TInfoViewBaseForm *page = CurrInfoViewPage(); page && page->GetViewType() != AType)
                page->SetViewType(AType);
        });
    };
    onViewType("actViewInfoTableView", gvtTable);
    onViewType("actViewInfoCardView", gvtCard);
    onViewType("actViewInfoTreeView", gvtTree);
    OnCommand("actViewInfoCardLayoutDirectionHorizontal", [this] {
        if (TInfoViewBaseForm *page = CurrInfoViewPage())
            page->SetCardLayoutDirection(cldHorizontal);
    });
    OnCommand("actViewInfoCardLayoutDirectionVertical", [this] {
        if (TInfoViewBaseForm *page = CurrInfoViewPage())
            page->SetCardLayoutDirection(cldVertical);
    });
    OnCommand("actViewInfoSortAscending", [this] {
        if (TInfoViewBaseForm *page = CurrInfoViewPage())
            page->SortDirection(sdAscending);
    });
    OnCommand("actViewInfoSortDescending", [this] {
        if (TInfoViewBaseForm *page = CurrInfoViewPage())
            page->SortDirection(sdDescending);
    });
    // The column and range items carry their column or range in their tag.
    OnCommand("actViewInfoSortBy", [] {});
    OnCommand("actViewInfoDetailsFields", [] {});
    const auto showAtLeft = [this](bool AValue) {
        if (TInfoViewBaseForm *page = CurrInfoViewPage())
            page->ShowDetailsAtLeft(AValue);
    };
    // "Details at left" and "comment at right" share one setting, `ShowDetailsAtLeft(true)`; the
    // other two commands pass false.
    OnCommand("actViewInfoDetailsLeft", [showAtLeft] { showAtLeft(true); });
    OnCommand("actViewInfoCommentRight", [showAtLeft] { showAtLeft(true); });
    OnCommand("actViewInfoDetailsRight", [showAtLeft] { showAtLeft(false); });
    OnCommand("actViewInfoCommentLeft", [showAtLeft] { showAtLeft(false); });

    // `kind` is cast to `TCalendarViewKind` in list order, Day 0 up to TimeGrid 5, so the list
    // must follow the order of that enum.
    int kind = 0;
    for (const char *name : {"actViewCalendarDay", "actViewCalendarWeek", "actViewCalendarMonth",
                             "actViewCalendarWorkWeek", "actViewCalendarYear", "actViewCalendarTimeGrid"}) {
        OnCommand(name, [this, viewKind = static_cast<TCalendarViewKind>(kind++)] {
            auto *page = MainFormPageAs<ICalendarViewCommands>(GetCurrWorkPage());
            if (!page)
                return;
            // Window updates stay off while the view kind changes, and the guard turns them back
            // on even when `SetCalendarViewKind` throws.
            setUpdatesEnabled(false);
            auto done = qScopeGuard([this] { setUpdatesEnabled(true); });
            page->SetCalendarViewKind(viewKind);
        });
    }
    OnCommand("actViewCalendarTaskPane", [this] {
        TGeneralFileOptions *options = TFileOptions::Sole()->GeneralFileOptionsObj();
        auto *page = MainFormPageAs<ICalendarViewCommands>(GetCurrWorkPage());
        // The date navigator's row count is saved only when the pane is shown now, that is, just
        // before it is hidden.
        if (page && options->ShowCalendarTaskPane())
            page->SaveDateNavigatorRowCount();
        // The option is toggled and the file options are saved even when no calendar page is
        // current; a page that is current is then told the new state.
        options->SetShowCalendarTaskPane(!options->ShowCalendarTaskPane());
        TFileOptions::Sole()->Save();
        if (page)
            page->ShowTaskPane(options->ShowCalendarTaskPane());
    });
    // Applies one change to the file options, saves them, and refreshes the task pane when a
    // calendar page is current.
    const auto changeTaskPane = [this](const std::function<void(TGeneralFileOptions *)> &AChange) {
        AChange(TFileOptions::Sole()->GeneralFileOptionsObj());
        TFileOptions::Sole()->Save();
        if (auto *page = MainFormPageAs<ICalendarViewCommands>(GetCurrWorkPage()))
            page->RefreshTaskPane();
    };
    // The loop skips every `ViewCalendar` action outside the task-pane-view family, and also the
    // family's sub-menu holder itself.
    for (TBarAction *action : alMain->ActionsOfCategory(QStringLiteral("ViewCalendar"))) {
        const QString name = action->objectName();
        if (!name.startsWith(QLatin1String("actViewCalendarTaskPaneView")) || name == QLatin1String("actViewCalendarTaskPaneView"))
            continue;
        if (name.endsWith(QLatin1String("IncludeNoEndTimeTasks"))) {
            // The two toggles are connected by their fixed names, so `OnCommand` records them.
            OnCommand("actViewCalendarTaskPaneViewIncludeNoEndTimeTasks", [changeTaskPane] {
                changeTaskPane([](TGeneralFileOptions *AOptions) {
                    AOptions->SetShowNoEndTimeTaskInCalendarTaskPane(!AOptions->ShowNoEndTimeTaskInCalendarTaskPane());
                });
            });
        } else if (name.endsWith(QLatin1String("HideCompletedTasks"))) {
            OnCommand("actViewCalendarTaskPaneViewHideCompletedTasks", [changeTaskPane] {
                changeTaskPane([](TGeneralFileOptions *AOptions) {
                    AOptions->SetHideCompletedTaskInCalendarTaskPane(!AOptions->HideCompletedTaskInCalendarTaskPane());
                });
            });
        } else {
            // These actions are connected directly rather than through `OnCommand`, so they are
            // recorded here by hand. Each one sets the pane view kind from its own tag.
            FHandledCommands.insert(name);
            connect(action, &QAction::triggered, this, [changeTaskPane, action] {
                changeTaskPane([action](TGeneralFileOptions *AOptions) {
                    AOptions->SetCalendarTaskPaneViewKind(static_cast<TCalendarTaskPaneViewKind>(action->Tag()));
                });
            });
        }
    }
    const auto diaryView = [this](TDiaryViewKind AKind, const char *AName) {
        OnCommand(AName, [this, AKind, AName] {
            // The action is checked before the navigator is looked up, so it is checked even when
            // the active navigator is not a diary navigator.
            Act(AName)->setChecked(true);
            if (auto *navigator = dynamic_cast<IDiaryNavigator *>(GetActiveNavigator()))
                navigator->SetDiaryViewKind(AKind);
        });
    };
    diaryView(dvkDateView, "actViewDiaryDateView");
    diaryView(dvkFolderView, "actViewDiaryFolderView");
}

void TMainForm::ConnectToolsHandlers()
{
    OnCommand("actToolsAdvancedFind", [this] {
        // While global search is on, this command does nothing.
        if (TBarAction *global = Act("actToolsGlobalSearch"); global && global->isChecked())
            return;
        TWorkPageKind kind = wpkInfo;
        int infoTypeID = NullID;
        GetCurrWorkPageInfo(kind, infoTypeID);
        // The page's own info type is used when it has one; otherwise the current info type is
        // used.
        if (infoTypeID == NullID)
            infoTypeID = GetCurrInfoTypeID();
        // Toggles the view: from the advanced-find page it returns to the list of the same type.
        // Otherwise it opens advanced find, seeding it with the text in the locate box.
        if (kind == wpkAdvancedFind) {
            ShowWorkPage(wpkInfo, infoTypeID);
        } else {
            FDefaultSearchText = cbiLocateOrFilterText->currentText();
            ShowWorkPage(wpkAdvancedFind, infoTypeID);
        }
    });
    OnCommand("actToolsGlobalSearch", [this] {
        // The command checked or unchecked itself when it ran: whether the
        // global search shows already is the page's to tell.
        if (!MainFormPageAs<IGlobalSearchResultForm>(GetCurrWorkPage()))
            ShowWorkPage(wpkAdvancedFind, NullID);
        // Runs on every trigger, including when the global search page was already showing.
        UpdateWorkPageActions();
    });
    OnCommand("actToolsImport", [this] { ExecuteToolsImport(); });
    OnCommand("actToolsImportHolidays", [this] {
        IImportHolidaysForm *holidays = TService<IImportHolidaysForm>::Get();
        bool remindersChanged = false;
        // `remindersChanged` is filled by `Execute`. When there is no service or `Execute` returns
        // false, nothing is refreshed.
        if (!holidays || !holidays->Execute(this, remindersChanged))
            return;
        TWorkPageBaseForm *page = GetCurrWorkPage();
        page->DoBeforeRefreshView();
        // A calendar page is reloaded, an event list is refreshed, and any other page gets only
        // `DoBeforeRefreshView`. The cached Today and Calendar pages are then refreshed, skipping
        // the current one.
        if (auto *calendar = MainFormPageAs<ICalendarViewCommands>(page))
            calendar->Reload();
        else if (page->IsInfoWorkPage(InfoClassOf<TEvent>()))
            page->RefreshView();
        RefreshCachedCalendarPages(page);
        if (remindersChanged)
            TReminderManager::Sole()->Refresh();
    });
    OnCommand("actToolsEmptyAllDeletedInfos", [this] { EmptyAllDeletedInfos(); });
    OnCommand("actToolsPasswordGenerator", [] {
        IkwPasswordGeneratorForm *generator = TService<IkwPasswordGeneratorForm>::Get();
        TkwPasswordGeneratorOptions options;
        // The stored options are copied in, and written back only when `Execute` returns true, so
        // a cancelled dialog keeps the old settings.
        TOptions::Sole()->GetPasswordGeneratorOptions(options);
        if (generator && generator->Execute(options))
            TOptions::Sole()->SetPasswordGeneratorOptions(options);
    });
    OnCommand("actToolsOptions", [this] {
        TWorkPageKind kind = wpkInfo;
        int infoTypeID = NullID;
        GetCurrWorkPageInfo(kind, infoTypeID);
        // Options open on the current page kind and on the page's info type, falling back to the
        // current info type when the page has none.
        if (IOptionsForm *options = TService<IOptionsForm>::Get())
            options->Execute(kind, infoTypeID == NullID ? GetCurrInfoTypeID() : infoTypeID, this);
    });
}

void TMainForm::EmptyAllDeletedInfos()
{
    // No is the default button, so pressing Enter keeps the deleted records.
    if (!TMsgBoxUtils::ShowYesNo(TVxRSStore::Sole()->EmptyRecycleBinPrompt(), mbrNo, this))
        return;
    try {
        MainFormBusy([] { TRecycleBinManager::EmptyAllDeletedInfos(); });
    } catch (const ERecycleBinNotEmptied &AError) {
        TMsgBoxUtils::ShowWarning(AError.Message(), this);
    }
    TWorkPageBaseForm *page = GetCurrWorkPage();
    // Only a list page that shows deleted records needs a refresh here.
    if (auto *list = qobject_cast<TInfoViewBaseForm *>(page); list && list->IsShowDeletedInfos())
        list->RefreshView();
}

void TMainForm::ExecuteToolsImport()
{
    IImportForm *import = TService<IImportForm>::Get();
    if (!import)
        return;
    int infoTypeID = GetCurrInfoTypeID();
    int folderID = NullID;
    // A folder is taken from the navigator only while an info view page is current. If none is
    // found, it falls back to the type's default folder.
    if (CurrInfoViewPage() && FNavigatorFactory) {
        if (IInfoNavigator *navigator = FNavigatorFactory->GetActiveInfoNavigator())
            folderID = navigator->GetSelectedFolderID();
    }
    if (folderID == NullID)
        folderID = TInfoTypeMgr::Sole()->GetDefaultFolderID(infoTypeID);
    if (!import->Execute(infoTypeID, folderID, this))
        return;
    TWorkPageBaseForm *page = GetCurrWorkPage();
    page->DoBeforeRefreshView();
    const int contactTypeID = InfoClassOf<TContact>()->InfoTypeID();
    const int eventTypeID = InfoClassOf<TEvent>()->InfoTypeID();
    const int taskTypeID = InfoClassOf<TTask>()->InfoTypeID();
    // Contacts, events and tasks count as calendar data.
    const bool calendarData = infoTypeID == contactTypeID || infoTypeID == eventTypeID || infoTypeID == taskTypeID;
    auto *calendar = MainFormPageAs<ICalendarViewCommands>(page);
    if (calendarData && calendar) {
        calendar->Reload();
    } else if ((page->IsInfoWorkPage() && GetCurrInfoTypeID() == infoTypeID)
               || (infoTypeID == contactTypeID && page->IsInfoWorkPage(InfoClassOf<TEvent>()))
               || (infoTypeID == taskTypeID && FWorkPageFactory && page == FWorkPageFactory->TodayPage())) {
        page->RefreshView();
    }
    if (calendarData)
        RefreshCachedCalendarPages(page);
    // Reminders are refreshed after every successful import, whatever its type.
    TReminderManager::Sole()->Refresh();
}

// Refreshes the cached Today and Calendar pages, skipping null ones and the current page, which
// its caller has already reloaded or refreshed.
void TMainForm::RefreshCachedCalendarPages(TWorkPageBaseForm *ACurrentPage)
{
    if (!FWorkPageFactory)
        return;
    for (TWorkPageBaseForm *cached : {FWorkPageFactory->TodayPage(), FWorkPageFactory->CalendarPage()})
        if (cached && cached != ACurrentPage)
            cached->RefreshView();
}

void TMainForm::ExecuteNewInfo(const TInfoObjectClass *AInfoClass)
{
    IEditInfoBaseForm *editors = TService<IEditInfoBaseForm>::Get();
    if (!editors || !AInfoClass)
        return;
    // A new record always starts in the default folder of its class's info type.
    editors->ExecuteForNew(this, *AInfoClass, TInfoTypeMgr::Sole()->GetDefaultFolderID(AInfoClass->InfoTypeID()),
                           nullptr);
}

void TMainForm::ExecuteCalendarStep(int ADays, int AMonths)
{
    // Days are added before months. Moving one month on from 31 January gives the last day of
    // February, because `addMonths` keeps the day only when it exists in the target month.
    if (auto *page = MainFormPageAs<ICalendarViewCommands>(GetCurrWorkPage()))
        page->GotoDateValue(page->GetSelectedDate().addDays(ADays).addMonths(AMonths));
}

void TMainForm::ConnectActionHandlers()
{
    OnCommand("actActionNewInfo", [this] {
        if (CurrInfoViewPage()) {
            // On an info view page, this runs `actActionInfoInsert`, so that action's handler does
            // the work.
            Act("actActionInfoInsert")->Execute();
            return;
        }
        const int infoTypeID = GetCurrInfoTypeID();
        // Every class of the page with a matching info type opens its own editor, so two classes
        // sharing one type would open two editors.
        for (const TInfoObjectClass *infoClass : GetWorkPageInfoClasses()) {
            if (infoClass && infoClass->InfoTypeID() == infoTypeID)
                ExecuteNewInfo(infoClass);
        }
    });
    OnCommand("actActionInfoInsert", [this] {
        if (TInfoViewBaseForm *page = CurrInfoViewPage())
            MainFormBusy([page] { page->InsertInfo(); });
        else if (auto *calendar = MainFormPageAs<ICalendarViewAction>(GetCurrWorkPage()))
            calendar->NewEvent();
    });
    OnCommand("actActionDiaryNewBypast", [this] {
        if (auto *page = MainFormPageAs<IDiaryViewCommands>(GetCurrWorkPage()))
            page->NewBypastDiary();
    });
    const auto calendarNew = [this](const char *AName, void (ICalendarViewAction::*ANew)()) {
        OnCommand(AName, [this, ANew] {
            if (auto *page = MainFormPageAs<ICalendarViewAction>(GetCurrWorkPage()))
                (page->*ANew)();
        });
    };
    calendarNew("actCalendarViewActionNewEvent", &ICalendarViewAction::NewEvent);
    calendarNew("actCalendarViewActionNewWholeDayEvent", &ICalendarViewAction::NewWholeDayEvent);
    calendarNew("actCalendarViewActionNewRecurrenceEvent", &ICalendarViewAction::NewRecurrenceEvent);
    calendarNew("actCalendarViewActionNewTask", &ICalendarViewAction::NewTask);
    calendarNew("actCalendarViewActionNewDiary", &ICalendarViewAction::NewDiary);
    OnCommand("actActionCalendarToday", [this] {
        if (auto *page = MainFormPageAs<ICalendarViewCommands>(GetCurrWorkPage()))
            page->GotoToday();
    });
    OnCommand("actActionCalendarGotoDate", [this] {
        if (auto *page = MainFormPageAs<ICalendarViewCommands>(GetCurrWorkPage()))
            page->GotoDate();
    });
    OnCommand("actActionCalendarGotoPreviousDay", [this] { ExecuteCalendarStep(-1, 0); });
    OnCommand("actActionCalendarGotoNextDay", [this] { ExecuteCalendarStep(1, 0); });
    // A week step is seven days; month steps go through `addMonths` and follow its end-of-month
    // rule.
    OnCommand("actActionCalendarGotoPreviousWeek", [this] { ExecuteCalendarStep(-7, 0); });
    OnCommand("actActionCalendarGotoNextWeek", [this] { ExecuteCalendarStep(7, 0); });
    OnCommand("actActionCalendarGotoPreviousMonth", [this] { ExecuteCalendarStep(0, -1); });
    OnCommand("actActionCalendarGotoNextMonth", [this] { ExecuteCalendarStep(0, 1); });
    OnCommand("actActionStickyNotesEnsureItVisible", [this] {
        if (auto *page = MainFormPageAs<IStickyNoteViewCommands>(GetCurrWorkPage()))
            page->EnsureItVisible();
    });

    // Builds a handler that calls one `IInfoNavigator` member on the active info navigator.
    // Without a factory or an active info navigator, the command does nothing.
    const auto onFolder = [this](const char *AName, void (IInfoNavigator::*AOperation)()) {
        OnCommand(AName, [this, AOperation] {
            if (IInfoNavigator *navigator = FNavigatorFactory ? FNavigatorFactory->GetActiveInfoNavigator() : nullptr)
                (navigator->*AOperation)();
        });
    };
    onFolder("actActionInfoFolderNew", &IInfoNavigator::NewFolder);
    onFolder("actActionInfoFolderNewSub", &IInfoNavigator::NewSubFolder);
    onFolder("actActionInfoFolderDelete", &IInfoNavigator::DeleteFolder);
    onFolder("actActionInfoFolderProperties", &IInfoNavigator::RenameFolder);
    onFolder("actActionInfoFolderHidden", &IInfoNavigator::ToggleFolderHidden);
    onFolder("actActionInfoFolderMoveUp", &IInfoNavigator::MoveFolderUp);
    onFolder("actActionInfoFolderMoveDown", &IInfoNavigator::MoveFolderDown);
    onFolder("actActionInfoFolderMoveTo", &IInfoNavigator::MoveFolderTo);
    onFolder("actActionInfoFolderExpandAll", &IInfoNavigator::ExpandAllFolders);
    onFolder("actActionInfoFolderCollapseAll", &IInfoNavigator::CollapseAllFolders);
    const auto navigator = [this] { return FNavigatorFactory ? FNavigatorFactory->GetActiveInfoNavigator() : nullptr; };
    OnCommand("actActionInfoFolderSortByName", [navigator] {
        if (IInfoNavigator *pane = navigator())
            pane->SetFolderSortKind(ifskByName);
    });
    OnCommand("actActionInfoFolderSortByOrder", [navigator] {
        if (IInfoNavigator *pane = navigator())
            pane->SetFolderSortKind(ifskByOrder);
    });
    OnCommand("actActionInfoFolderShowHidden", [navigator] {
        // Flips the navigator's current show-hidden state.
        if (IInfoNavigator *pane = navigator())
            pane->SetShowHiddenFolders(!pane->GetShowHiddenFolders());
    });
    OnCommand("actNavBarShowMoreButtons", [this] { nbMain->ShowMoreButtons(); });
    OnCommand("actNavBarShowFewerButtons", [this] { nbMain->ShowFewerButtons(); });
}

void TMainForm::ConnectHelpHandlers()
{
    OnCommand("actHelpContents", [this] { ShowHelpContents(); });
    OnCommand("actHelpTipOfTheDay", [] {
        if (ITipOfTheDayForm *tips = TService<ITipOfTheDayForm>::Get())
            tips->Execute(TOptions::Sole());
    });
    OnCommand("actHelpCheckForSoftUpdates", [] {
        ICheckForSoftUpdates *updates = TService<ICheckForSoftUpdates>::Get();
        if (!updates)
            return;
        // When a window announcing a new version already exists, it is brought to the front and no
        // new check starts.
        if (QWidget *window = updates->NewVersionForm()) {
            window->show();
            window->raise();
            window->activateWindow();
        } else {
            updates->ExecuteCheck(TLocal::Sole()->LatestVerInfoFileURL());
        }
    });
    // Every URL and the mail address come from `TLocal`.
    OnCommand("actHelpVisitCompanyWebsite",
              [this] { TShellUtils::OpenURLOrTell(TLocal::Sole()->CompanyWebsiteURL(), this); });
    OnCommand("actHelpVisitSoftwareWebsite",
              [this] { TShellUtils::OpenURLOrTell(TLocal::Sole()->ProductWebsiteURL(), this); });
    OnCommand("actHelpOnlineHelp", [this] { TShellUtils::OpenURLOrTell(TLocal::Sole()->OnlineHelpURL(), this); });
    OnCommand("actHelpSendEmailToAuthor",
              [this] { TShellUtils::SendMailToOrTell(TLocal::Sole()->SupportEmail(), QString(), QString(), this); });
    OnCommand("actHelpAbout", [this] {
        if (IAboutForm *about = TService<IAboutForm>::Get())
            about->Execute(this);
    });
}
