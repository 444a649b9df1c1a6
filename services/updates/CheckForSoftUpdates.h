#pragma once

#include "services/updates/LatestSoftVerInfo.h"
#include "shell/ConnectedServices.h"

class TFetchBreak;

// The check for a newer build on the product site: Help > Check for Updates
// (interactive: a busy cursor, then the prompt or a message) and the news
// thread's start-up check (GetLatestSoftVerInfo, silent).
class TCheckForSoftUpdates : public ICheckForSoftUpdates
{
public:
    // Fetches and reads the latest-version file: a failed fetch or a file
    // that does not describe a version raises
    // ECannotGetLatestSoftVerInfoException; AInfo is set otherwise. An empty
    // address fails without a request.
    static void GetLatestSoftVerInfo(const QString &AURL, ILatestSoftVerInfoPtr &AInfo,
                                     const TFetchBreak *ABreak = nullptr);

    // The interactive check: the prompt for a newer build, else "The
    // version you are using is already the latest one.", or the failure's
    // message.
    void ExecuteCheck(const QString &ALatestVerInfoURL) override;
    QWidget *NewVersionForm() override;

    // The service the main window finds (made on first use).
    static TCheckForSoftUpdates *Sole();
    // Registers the service and the prompt's end with the program (true),
    // or withdraws them (false).
    static void Register(bool ARegister);
    // Closes the prompt (the program's end).
    static void CloseNewVersionForm();
};
