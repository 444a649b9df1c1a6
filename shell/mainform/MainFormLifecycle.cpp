// The main window around its life: the tray icon with minimising and
// restoring (and the password asked again), closing, the end of the desktop
// session and the once-only shut-down step.
#include "shell/mainform/MainForm.h"

#include "datafile/options/OptionsNotificationMgr.h"
#include "datafile/dbfile/DBFileExceptions.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "datafile/VxUtils.h"
#include "foundation/app/AppInfo.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/options/Options.h"
#include "foundation/widgets/UIUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "platform/core/Format.h"
#include "platform/navbar/NavBar.h"
#include "datafile/services/AppParamInfo.h"
#include "shell/CalendarViewServices.h"
#include "shell/mainform/DBFileMgrCommands.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/mainform/MainFormFileCommands.h"
#include "shell/mainform/MainFormPrivate.h"
#include "shell/workpage/NavigatorFactory.h"
#include "shell/RecordEditingServices.h"
#include "shell/Service.h"
#include "shell/workpage/WorkPageFactory.h"
#include "shell/printing/MainFormPrintCommands.h"
#include "ui/login/LoginForm.h"
#include "ui/datafilemgr/VxDBFileMgr.h"

#include <QtCore/QLoggingCategory>
#include <QtGui/QCloseEvent>
#include <QtGui/QSessionManager>
#include <QtWidgets/QApplication>

namespace {

Q_LOGGING_CATEGORY(lcMainFormLifecycle, "qab.shell.mainform")

bool LifecycleFileHasPassword()
{
    const TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    return file && file->Active() && !file->Password().isEmpty();
}

} // namespace

// --- Tray, minimise and restore -------------------------------------------------

bool TMainForm::AppMinimized() const
{
    return isMinimized() || !isVisible();
}

bool TMainForm::LoginConditionsHold() const
{
    TOptions *options = TOptions::Sole(false);
    return options && options->GetMinimizeToSystemTray() && options->GetRequireLoginFromMinimum()
           && LifecycleFileHasPassword();
}

void TMainForm::ApplyTrayOptions()
{
    if (!FTrayIcon)
        return;
    // The icon's menu only while a file is open (its New commands need one).
    FTrayIcon->SetPopupMenu(MainFormPrivate::FileOpen() && !FFinalized ? pmTrayIcon : nullptr);
    FTrayIcon->SetOnClick([this](IkwTrayIcon::TMouseButton AButton) { TrayIconClicked(AButton); });
}

void TMainForm::OptionsModified(TOptionsKinds AKinds)
{
    if (AKinds.Contains(okGeneral))
        ApplyTrayOptions();
}

void TMainForm::MinimizeApp()
{
    if (FFinalized || AppMinimized())
        return;
    FStateBeforeMinimize = windowState() & ~Qt::WindowMinimized;
    FMinimizingByCommand = true;
    showMinimized();
    FMinimizingByCommand = false;
    AfterMinimize();
}

void TMainForm::changeEvent(QEvent *AEvent)
{
    TkwBaseMainForm::changeEvent(AEvent);
    if (AEvent->type() != QEvent::WindowStateChange || FMinimizingByCommand || FFinalized)
        return;
    const auto *change = static_cast<QWindowStateChangeEvent *>(AEvent);
    // Minimised through the window manager: the same as the command.
    if (isMinimized() && !(change->oldState() & Qt::WindowMinimized)) {
        FStateBeforeMinimize = change->oldState();
        QMetaObject::invokeMethod(this, [this] {
            if (isMinimized())
                AfterMinimize();
        }, Qt::QueuedConnection);
    }
}

void TMainForm::AfterMinimize()
{
    TOptions *options = TOptions::Sole();
    const bool toTray = options->GetMinimizeToSystemTray() && FTrayIcon && FTrayIcon->Available();
    // Only the tray icon stays; where the desktop has no tray the window
    // stays on the task bar.
    if (toTray)
        hide();
    GetCurrWorkPage()->SafeSaveData();
    if (options->GetMinToTrayIconPrompt()
        && (options->GetMinimizeToSystemTray() || TAppParamInfo::RequireMinimizeOnStartup())) {
        if (FTrayIcon && FTrayIcon->SupportsBalloonTips())
            FTrayIcon->ShowBalloonTip(Format(TVxRSStore::Sole()->MinToTrayIconTitleFmt(), {TAppInfo::ProductName()}),
                                      TVxRSStore::Sole()->MinToTrayIconMsg(), 10, IkwTrayIcon::biInformation);
        options->SetMinToTrayIconPrompt(false);
    }
    // Open editors stop stepping through the list while the program is
    // locked.
    if (LoginConditionsHold())
        DoInfoRecordOnChanged();
}

void TMainForm::RestoreApp()
{
    if (FFinalized)
        return;
    // A password prompt that shows already comes to the front, no second one.
    if (auto *login = qobject_cast<TLoginForm *>(QApplication::activeModalWidget())) {
        TUIUtils::BringToFront(login);
        return;
    }
    if (!AppMinimized()) {
        raise();
        activateWindow();
        return;
    }
    const bool locked = LoginConditionsHold();
    if (locked && !TLoginForm::ExecuteForReLogin(nullptr))
        return;  // stays minimised
    const bool wasHidden = !isVisible();
    const Qt::WindowStates state = FStateBeforeMinimize & ~Qt::WindowMinimized;
    setWindowState(state);
    show();
    raise();
    activateWindow();
    if (MainFormPrivate::FileOpen() && wasHidden) {
        ActivateWorkPage();
    }
    if (locked)
        DoInfoRecordOnChanged();
}

void TMainForm::TrayIconClicked(IkwTrayIcon::TMouseButton AButton)
{
    if (FFinalized)
        return;
    if (MainFormPrivate::FileOpen()) {
        if (AButton == IkwTrayIcon::mbRight)
            return;  // the icon shows its menu
        if (AppMinimized())
            RestoreApp();
        else
            MinimizeApp();
        return;
    }
    // Without a file: back to the front, no menu.
    if (AppMinimized()) {
        setWindowState(FStateBeforeMinimize & ~Qt::WindowMinimized);
        show();
    }
    raise();
    activateWindow();
}

// --- Closing and the end of the session --------------------------------------------

void TMainForm::closeEvent(QCloseEvent *AEvent)
{
    if (FFinalized) {
        TkwBaseMainForm::closeEvent(AEvent);
        return;
    }
    // The close box (a close the window system asks for) minimises when the
    // options say so; Exit and the program's own closes still close.
    if (AEvent->spontaneous() && !FEndSession && TOptions::Sole()->GetMinimizeOnClose()) {
        AEvent->ignore();
        MinimizeApp();
        return;
    }
    if (!CanCloseFile()) {
        AEvent->ignore();
        return;
    }
    Finalize(false);
    TkwBaseMainForm::closeEvent(AEvent);
    // The program ends with its main window, not with its last visible
    // window (the window may sit in the tray while a dialog closes).
    if (AEvent->isAccepted() && TUIUtils::MainForm() == this)
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

bool TMainForm::QueryEndSession()
{
    if (FFinalized)
        return true;
    FEndSession = true;
    const bool agreed = CanCloseFile();
    FEndSession = false;
    FSessionEnding = agreed;
    return agreed;
}

void TMainForm::CommitDataRequested(QSessionManager &AManager)
{
    // Only the question: the shut-down step waits until the session really
    // ends (the program is then told to quit), so a log-out that is
    // cancelled later leaves the file open and the program running.
    if (!AManager.allowsInteraction()) {
        FSessionEnding = true;
        return;
    }
    const bool agreed = QueryEndSession();
    AManager.release();
    if (!agreed)
        AManager.cancel();
}

void TMainForm::SessionEnded()
{
    Finalize(true);
    close();
}

void TMainForm::Finalize(bool AEndSession)
{
    if (FFinalized)
        return;
    FFinalized = true;

    // 1. and 2. The first run is over; the window's settings and the options.
    if (TOptions *options = TOptions::Sole(false); options && options->GetFirstTimeToUse())
        options->SetFirstTimeToUse(false);
    SaveWindowSettings();

    // 3. and 4. Every editor without asking; the list's rich-text dialogs.
    if (IEditInfoFormRegistry *editors = TService<IEditInfoFormRegistry>::Get())
        editors->CloseAll();
    if (TInfoViewBaseForm *page = CurrInfoViewPage())
        page->CloseRichViewDialogs();

    // 5. The pages, the factories, the data-file manager and the listeners.
    nbMain->OnActiveGroupChanging = nullptr;
    DetachNavBarChanged();
    FEventLabelMenuManager.reset();
    FTaskLabelMenuManager.reset();
    FAttachmentMenuManager.reset();
    FActiveNavigator.reset();
    if (FWorkPageFactory) {
        FWorkPageFactory->ReleaseWorkPage(FLastWorkPage);
        FWorkPageFactory->ReleaseWorkPage(FCurrWorkPage);
    }
    FWorkPageFactory.reset();
    FNavigatorFactory.reset();
    FPrintCommands.reset();
    if (TService<IDBFileMgrCommands>::Get() == FFileCommands.get())
        TService<IDBFileMgrCommands>::Register(nullptr);
    FFileCommands.reset();
    FDBFileMgr.reset();
    FInfoRecordOnChangedListeners.Clear();
    if (FTrayIcon)
        FTrayIcon->SetPopupMenu(nullptr);

    // 6. The open file closes: its observers are told, a local file is
    // encrypted at rest and backed up. A file that could not be encrypted is
    // closed all the same; the log says so, and the user is told while a
    // window can still show it (not at the end of the session).
    if (TVxDBFileBase *file = TVxDBFileBase::Sole(false); file && file->Active()) {
        try {
            file->Close(nullptr, true, AEndSession);
        } catch (const EVxDBFileNotEncrypted &e) {
            if (!AEndSession && !FDestroying)
                TMsgBoxUtils::ShowInfo(e.Message(), this);
        } catch (const std::exception &e) {
            qCWarning(lcMainFormLifecycle) << "closing the data file failed:" << e.what();
        }
    }
}
