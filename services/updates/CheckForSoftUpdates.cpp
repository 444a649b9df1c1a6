/*
 * Fetches the latest-version description over HTTP, builds a version-information object from it
 * and, for the interactive check, shows either the new-version prompt or a message.
 * GetLatestSoftVerInfo turns a fetch exception into ECannotGetLatestSoftVerInfoException, and
 * ExecuteCheck catches exceptions and shows their message. The service is a single function-local
 * object registered with TService and TProgramLayers.
 */
#include "services/updates/CheckForSoftUpdates.h"

#include "foundation/system/FetchBreak.h"
#include "foundation/system/GetURLException.h"
#include "foundation/system/InternetUtils.h"
#include "foundation/strings/KwRSStore.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/widgets/UIUtils.h"
#include "services/updates/HasNewSoftVersionPromptForm.h"
#include "shell/app/ProgramLayers.h"
#include "shell/Service.h"

#include <exception>

void TCheckForSoftUpdates::GetLatestSoftVerInfo(const QString &AURL, ILatestSoftVerInfoPtr &AInfo,
                                                const TFetchBreak *ABreak)
{
    QString text;
    try {
        text = TInternetUtils::GetHttpURL(AURL, ABreak);
    } catch (const EGetURLException &) {
        throw ECannotGetLatestSoftVerInfoException();
    }
    AInfo = std::make_shared<TLatestSoftVerInfo>(text);
}

void TCheckForSoftUpdates::ExecuteCheck(const QString &ALatestVerInfoURL)
{
    // info stays null whenever an exception was caught, so the null test below chooses between the
    // failure message and the result.
    ILatestSoftVerInfoPtr info;
    QString failure;
    TUIUtils::DoBusy(true);
    try {
        GetLatestSoftVerInfo(ALatestVerInfoURL, info);
    } catch (const Exception &e) {
        failure = e.Message();
    } catch (const std::exception &e) {
        failure = QString::fromLocal8Bit(e.what());
    }
    // The busy state ends before any message box or prompt appears.
    TUIUtils::DoBusy(false);
    if (!info) {
        TMsgBoxUtils::ShowInfo(failure);
        return;
    }
    if (info->HasNewVersion())
        THasNewSoftVersionPromptForm::Execute(info);
    else
        TMsgBoxUtils::ShowInfo(TkwRSStore::Sole()->NoNewSoftVersion());
}

QWidget *TCheckForSoftUpdates::NewVersionForm()
{
    return THasNewSoftVersionPromptForm::Instance();
}

TCheckForSoftUpdates *TCheckForSoftUpdates::Sole()
{
    // A function-local static is made on the first call and lives to program exit, so every caller
    // gets the same pointer.
    static TCheckForSoftUpdates service;
    return &service;
}

void TCheckForSoftUpdates::Register(bool ARegister)
{
    const QString step = QStringLiteral("update check");
    if (ARegister) {
        TService<ICheckForSoftUpdates>::Register(Sole());
        // The same step name must be passed to Unregister to withdraw this entry.
        TProgramLayers::Register(step, {}, [] { CloseNewVersionForm(); });
    } else {
        // Registering nullptr withdraws the service.
        TService<ICheckForSoftUpdates>::Register(nullptr);
        TProgramLayers::Unregister(step);
    }
}

void TCheckForSoftUpdates::CloseNewVersionForm()
{
    // Deleting a null pointer does nothing, so this is harmless when no prompt is open; the
    // destructor clears the tracked pointer.
    delete THasNewSoftVersionPromptForm::Instance();
}
