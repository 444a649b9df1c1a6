// The main window as the data-file manager's client: the recent-files list,
// whether the open file may close, the pages and editors freed before it
// closes, what follows a file's opening (the start-up page, the tip of the
// day, the label menus, the commands of the file's mode and user) and the
// last file opened at start-up.
#include "shell/mainform/MainForm.h"

#include "calendar/ReminderManager.h"
#include "foundation/options/Options.h"
#include "shell/CalendarViewServices.h"
#include "shell/ConnectedServices.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/app/KwApplication.h"
#include "shell/mainform/MainFormEvent.h"
#include "shell/mainform/MainFormFileSettings.h"
#include "shell/mainform/MainFormPrivate.h"
#include "shell/workpage/NavigatorFactory.h"
#include "shell/RecordEditingServices.h"
#include "shell/Service.h"
#include "shell/workpage/WorkPageFactory.h"
#include "ui/datafilemgr/VxDBFileMgr.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QScopeGuard>

// --- The data-file manager's client ---------------------------------------------

TBarMRUListItem *TMainForm::GetRecentFilesItem()
{
    return mruliRecentFiles;
}

bool TMainForm::CanCloseFile()
{
    if (!GetCurrWorkPage()->CloseQuery())
        return false;
    IEditInfoFormRegistry *editors = TService<IEditInfoFormRegistry>::Get();
    return !editors || editors->CloseAllQuery();
}

void TMainForm::BeforeCloseFile()
{
    if (IEditInfoFormRegistry *editors = TService<IEditInfoFormRegistry>::Get())
        editors->CloseAll();
    FWorkPageFactory->ReleaseWorkPage(FLastWorkPage);
    FWorkPageFactory->ReleaseWorkPage(FCurrWorkPage);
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
        const bool locked = LockWindowUpdate();
        auto unlock = qScopeGuard([this, locked] {
            if (locked)
                UnlockWindowUpdate();
        });
        ShowStartupWorkPage();
    }

    QWidget *tipWindow = nullptr;
    if (FFirstShow && TOptions::Sole()->GetShowTipsAtStartup()) {
        if (ITipOfTheDayForm *tips = TService<ITipOfTheDayForm>::Get())
            tipWindow = tips->Execute(TOptions::Sole());
    }
    QWidget *reminderWindow = TProgramForms::ReminderForm();
    if (reminderWindow && reminderWindow->isVisible()) {
        reminderWindow->activateWindow();
    } else if (tipWindow) {
        tipWindow->activateWindow();
    } else if (isVisible()) {
        activateWindow();
        GetCurrWorkPage()->SetActiveControl();
    }

    TReminderManager::Sole()->SetActive(true);
    RebuildLabelMenus();

    TMainFormFileSettings::ApplyFileCommandStates(*alMain);
    // The commands of the file's mode and user: the rights first make
    // visible what they allow; the page's update then hides what the page,
    // the rights or the missing services do not offer.
    RebuildAssignToMenu();
    UpdateActionsByUserRights(false);
    UpdateWorkPageActions();
    ApplyTrayOptions();

    if (!FStartupFinished) {
        FStartupFinished = true;
        if (TkwApplication::ShowMainForm())
            TMainFormEvent::Post(this, TMainFormEvent::mfStartEditorPreCreation);
    }
    if (IkwNewsCenter *news = TService<IkwNewsCenter>::Get(); news && !news->HasStarted())
        TMainFormEvent::Post(this, TMainFormEvent::mfStartNewsService);
    if (IkwAdCenter *ads = TService<IkwAdCenter>::Get(); ads && !ads->HasStarted())
        TMainFormEvent::Post(this, TMainFormEvent::mfStartAdService);

    ::UpdateApplicationTitle();
    SetWorkPageCaption(GetCurrWorkPage()->WorkPageCaption());
}

void TMainForm::ShowStartupWorkPage()
{
    TWorkPageKind kind = wpkInfo;
    int infoTypeID = NullID;
    TMainFormFileSettings::GetStartupWorkPage(kind, infoTypeID);
    ShowWorkPage(kind, infoTypeID);
}

void TMainForm::RebuildLabelMenus()
{
    FEventLabelMenuManager.reset();
    FTaskLabelMenuManager.reset();
    ILabelMenuManagerFactory *factory = TService<ILabelMenuManagerFactory>::Get();
    if (!factory)
        return;
    const TSetLabelProc setLabel = [this](const TModifySelectedRecordsProc &AModify) {
        if (TInfoViewBaseForm *page = CurrInfoViewPage()) {
            const QList<int> ids = page->SelectedRecordIDs();
            page->DoBatchModifyRecords([&AModify, &ids] { AModify(ids); });
        }
    };
    // The records as for the priority menus: the focused record alone when
    // only it is selected, else the selected keys.
    const TSelectedRecordIDsFunc selected = [this](bool ACheckDeleted) {
        TInfoViewBaseForm *page = CurrInfoViewPage();
        if (!page || !page->GetInfoClass())
            return QList<int>();
        if (ACheckDeleted)
            page->CheckIfSelectedRecordsDeletedByOtherUser();
        return page->SelectedRecordIDs();
    };
    FEventLabelMenuManager = factory->CreateForSetLabel(siEditEventLabel, false, setLabel, selected);
    FTaskLabelMenuManager = factory->CreateForSetLabel(siEditTaskLabel, true, setLabel, selected);
}

void TMainForm::OpenLastFile()
{
    ApplySharedImages();
    // The window starts hidden (in the tray): the last file opens now, with
    // a remembered password where the user let one be remembered. When none
    // opens the program ends (once its message loop runs).
    if (!MainFormPrivate::FileOpen() && !FDBFileMgr->OpenLastFile(true)) {
        close();
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
        return;
    }
    ApplyTrayOptions();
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
    repaint();
    // The first show lasts until the file is open: the file-opened step
    // shows the tip of the day then. A show meanwhile opens nothing again.
    FOpeningAtFirstShow = true;
    bool opened = false;
    {
        const auto firstShowDone = qScopeGuard([this] {
            FOpeningAtFirstShow = false;
            FFirstShow = false;
        });
        // The command line's file, the most recent one, the sample or a new
        // file (unless one is open already); when the user leaves the
        // start-up chooser the program ends.
        opened = MainFormPrivate::FileOpen() || FDBFileMgr->OpenLastFile(false);
    }
    if (!opened)
        close();
}
