#include "shell/app/ProgramEntry.h"

#include "calendar/CalendarLayer.h"
#include "converters/ConvertersLayer.h"
#include "datafile/services/AppParamInfo.h"
#include "datafile/DataFileLayer.h"
#include "datafile/services/MainWindowServices.h"
#include "datafile/options/StoreDataFileOptions.h"
#include "datafile/dbfile/VxDBFileLeftovers.h"
#include "datafile/services/VxTimer.h"
#include "datafile/VxUtils.h"
#include "foundation/i18n/KwMultiLang.h"
#include "foundation/app/Local.h"
#include "foundation/options/MRUItemsFileStore.h"
#include "foundation/options/Options.h"
#include "foundation/widgets/UIUtils.h"
#include "persistence/schema/DataSchema.h"
#include "platform/fibplus/FIBClient.h"
#include "records/contacts/Contact.h"
#include "records/RecordsLayer.h"
#include "records/notes/StickyNote.h"
#include "records/contacts/StoreContactOptions.h"
#include "shell/app/AbnormalExitGuard.h"
#include "shell/app/KwApplication.h"
#include "shell/workpage/NullWorkPageForm.h"
#include "shell/app/ProgramForms.h"
#include "shell/app/ProgramLayers.h"
#include "shell/RecordEditingServices.h"
#include "shell/Service.h"
#include "shell/app/TerminationSignals.h"
#include "shell/app/UnattendedDialogPresenter.h"
#include "shell/app/UniqueAppInstance.h"
#include "shell/mainform/VxAdListener.h"
#include "ui/controls/HookEditPopupMenu.h"
#include "ui/theme/ImagesForm.h"
#include "ui/KwCreateForm.h"
#include "ui/theme/KwDxSkins.h"
#include "ui/theme/KwIconTheme.h"
#include "ui/theme/KwImagesForm.h"
#include "ui/KwUiLayer.h"
#include "ui/forms/ModalFormMonitor.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTextStream>
#include <QtGui/QGuiApplication>

namespace {
Q_LOGGING_CATEGORY(lcProgramEntry, "qab.shell.entry")
} // namespace

TProgramEntry::TProgramEntry() = default;

TProgramEntry::~TProgramEntry()
{
    ShutDown();
}

bool TProgramEntry::StartUp()
{
    HandleTerminationSignals();
    StartUnits();

    FSteps << QStringLiteral("options");
    TOptions::StartUp();
    FOptionsStarted = true;
    if (!TOptions::Sole()->GetAllowMultipleInstances()) {
        FSteps << QStringLiteral("single instance");
        if (TUniqueAppInstance::Existed(TUniqueAppInstance::UniqueAppStr(), false, false))
            return false;
    }

    // What an instance killed while it worked left behind: copies of data
    // files (some of them decrypted) in the temporary folder and beside the
    // files. Those of instances still running stay.
    FSteps << QStringLiteral("leftovers");
    TVxDBFileLeftovers::RemoveAtStartUp();

    FSteps << QStringLiteral("translation");
    // The language's local settings hear every switch; then the user
    // interface takes the last chosen language.
    TLocal::Sole();
    TkwMultiLang::Sole()->Localize();

    FSteps << QStringLiteral("data schema");
    RegisterDataFileLayer();
    TStoreDataFileOptions::Register();
    RegisterRecordsLayer();
    TStoreContactOptions::Register();
    RegisterCalendarLayer();
    RegisterConvertersLayer();
    TkwDataSchema::Sole(true);
    FLayersStarted = true;

    FSteps << QStringLiteral("locale");
    RepairLocaleSettings();

    FSteps << QStringLiteral("title");
    UpdateApplicationTitle();

    if (TAppParamInfo::RequireMinimizeOnStartup() && TOptions::Sole()->GetMinimizeToSystemTray()) {
        FSteps << QStringLiteral("start minimised");
        TkwApplication::SetShowMainForm(false);
    }

    // The layers above the main window: their start is counted and their
    // services are ready before the windows that use them are made.
    if (!TProgramLayers::Names().isEmpty()) {
        FSteps << QStringLiteral("layers");
        TProgramLayers::StartUpAll();
        FUpperLayersStarted = true;
    }

    FSteps << QStringLiteral("forms");
    CreateForms();

    // The desktop notes' windows follow every data file from the first on;
    // an edition without desktop notes opens none it could not list.
    if (TAppSplitUtils::SupportsInfoType(TStickyNote::ClassType())) {
        if (IDesktopStickyNotes *notes = TService<IDesktopStickyNotes>::Get()) {
            FSteps << QStringLiteral("desktop notes");
            notes->CreateManager();
        }
    }

    if (FMainForm) {
        FSteps << QStringLiteral("show");
        if (TkwApplication::ShowMainForm())
            FMainForm->show();  // opens the last file when first shown
        else
            FMainFormEntry->OpenLastFile();
    }
    return true;
}

void TProgramEntry::HandleTerminationSignals()
{
    if (FTerminationSignals)
        return;
    FSteps << QStringLiteral("signals");
    // Ours first: the engine, once it runs, calls on the handler it finds.
    FTerminationSignals = std::make_unique<TTerminationSignals>([this](int) { EndByRequest(); });
    TFIBClient::LeaveSignalsToProgram();
    TAbnormalExitGuard::Install([this] { EndAbnormally(); });
}

void TProgramEntry::EndByRequest()
{
    FEndRequested = true;
    // Nobody answers from here on: a dialog that opens is cancelled and
    // logged. exit() ends the message loop and every loop of a dialog above
    // it without closing the windows first (a window's close could ask).
    TUnattendedDialogPresenter::Install();
    QCoreApplication::exit(0);
}

void TProgramEntry::EndAbnormally()
{
    qCWarning(lcProgramEntry, "The process is ending outside the program's message loop (the display connection "
                              "broke?): the program ends as on a termination signal");
    FEndRequested = true;
    TUnattendedDialogPresenter::Install();
    ShutDown();
}

void TProgramEntry::StartUnits()
{
    FSteps << QStringLiteral("units");
    TkwUiLayer::Start();
    TkwIconTheme::Apply();
    TKwDxSkins::StartUp();
    THookEditPopupMenu::Create();
    TMRUItemsFileStore::Register();
    TAppSplitUtils::RegisterDefaultInfoType(&TContact::ClassType());
    TVxAdListener::Register(true);
    InstallDialogWindowQuery(true);
    FUnitsStarted = true;
}

void TProgramEntry::InstallDialogWindowQuery(bool AInstall)
{
    if (!AInstall) {
        TVxTimer::SetDialogWindowQuery({});
        return;
    }
    TVxTimer::SetDialogWindowQuery([] {
        const TModalFormMonitor *monitor = TModalFormMonitor::Sole(false);
        return monitor && monitor->HasCurrDialogWindow();
    });
}

void TProgramEntry::CreateForms()
{
    if (const TProgramForms::TMainFormCreator &creator = TProgramForms::MainFormCreator()) {
        FMainFormEntry = creator();
        FMainForm = FMainFormEntry ? FMainFormEntry->Form() : nullptr;
        if (FMainForm) {
            TUIUtils::SetMainForm(FMainForm);
            // The main window may hide in the tray: closing the last
            // visible dialog then must not end the program; the window's
            // own close does.
            QGuiApplication::setQuitOnLastWindowClosed(false);
            QObject::connect(FMainForm, &QObject::destroyed, QCoreApplication::instance(), &QCoreApplication::quit);
        }
    }
    FKwImagesForm.reset(CreateForm<TkwImagesForm>());
    FImagesForm.reset(CreateForm<TImagesForm>());
    if (const TProgramForms::TFormCreator &creator = TProgramForms::RVStyleFormCreator())
        FRVStyleForm = creator();
    if (const TProgramForms::TFormCreator &creator = TProgramForms::ReminderFormCreator())
        FReminderForm = creator();
    else if (FMainForm)
        qCWarning(lcProgramEntry, "No reminder window is registered: due reminders will not show");
    TProgramForms::SetReminderForm(FReminderForm);
}

int TProgramEntry::Run()
{
    if (!FMainForm) {
        QTextStream(stdout) << QCoreApplication::applicationName()
                            << ": the libraries are built; there is no main window yet.\n";
        return 0;
    }
    if (!FEndRequested)
        QCoreApplication::exec();
    return 0;
}

void TProgramEntry::ShutDown()
{
    TAbnormalExitGuard::Uninstall();
    // The layers above the main window stop their threads first: none of
    // them hands work to a window that is going.
    if (FUpperLayersStarted) {
        TProgramLayers::ShutDownAll();
        FUpperLayersStarted = false;
    }
    // The windows, the last made first.
    delete FReminderForm.data();
    delete FRVStyleForm.data();
    FImagesForm.reset();
    FKwImagesForm.reset();
    if (FMainForm) {
        // A termination signal ends the program as the end of the desktop
        // session does: the window's shut-down step runs with that flag
        // (once; closing or destroying the window later does not repeat it).
        if (FEndRequested && FMainFormEntry) {
            // Nobody is there to answer the editors' questions: what passes
            // a record check is saved, the rest dropped (the log says which).
            if (IEditInfoFormRegistry *editors = TService<IEditInfoFormRegistry>::Get())
                editors->SaveAllUnattended();
            FMainFormEntry->Finalize(true);
        }
        QObject::disconnect(FMainForm, &QObject::destroyed, QCoreApplication::instance(), nullptr);
        delete FMainForm.data();
        QGuiApplication::setQuitOnLastWindowClosed(true);
    }
    FMainFormEntry = nullptr;
    TNullWorkPageForm::Free();
    if (IDesktopStickyNotes *notes = TService<IDesktopStickyNotes>::Get())
        notes->FreeManager();

    if (FLayersStarted) {
        UnregisterCalendarLayer();
        TStoreContactOptions::Unregister();
        UnregisterRecordsLayer();
        TStoreDataFileOptions::Unregister();
        FLayersStarted = false;
    }
    if (FOptionsStarted) {
        TOptions::ShutDown();
        FOptionsStarted = false;
    }
    TUniqueAppInstance::FreeGuard();
    if (FUnitsStarted) {
        InstallDialogWindowQuery(false);
        TVxAdListener::Register(false);
        TAppSplitUtils::RegisterDefaultInfoType(nullptr);
        TMRUItemsFileStore::UnRegister();
        THookEditPopupMenu::Free();
        TKwDxSkins::ShutDown();
        TkwUiLayer::Stop();
        FUnitsStarted = false;
    }
    FTerminationSignals.reset();
    TUnattendedDialogPresenter::Uninstall();
}
