/*
 * Answers the news centre's questions from program-wide singletons: the options for switches and
 * due dates, the local settings for addresses, the modal-form monitor for whether a window may
 * open now, and the install-statistics manager. Setting a due date writes it to the options and
 * saves them at once, ignoring a failed save. The new-version check fetches at once but hands back
 * the prompt as a function, so the caller decides when it is shown.
 */
#include "services/news/VxNewsListener.h"

#include "foundation/app/AppInfo.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/files/FileUtils.h"
#include "foundation/app/KwVersionInfo.h"
#include "foundation/app/Local.h"
#include "foundation/options/Options.h"
#include "services/news/NewsForm.h"
#include "services/updates/CheckForSoftUpdates.h"
#include "services/updates/HasNewSoftVersionPromptForm.h"
#include "services/updates/InstStatManager.h"
#include "ui/forms/ModalFormMonitor.h"

#include <QtCore/QDir>

#include <cmath>

namespace {

// No date stored, or today is on or after it.
bool IsNewsCheckDue(TDateTime ANextDate, TDateTime AToday)
{
    // Whole days only: today 45000.9 against a date of 45001.2 gives 45000 < 45001, so not yet
    // due; on 45001.0 it is.
    return TDateUtils::InvalidDate(ANextDate) || std::floor(AToday) >= std::floor(ANextDate);
}

void SaveNewsOptions(TOptions &AOptions)
{
    try
    {
        AOptions.Save();
    }
    catch (...)
    {
        // A read-only options file: the date is asked again at the next start.
    }
}

} // namespace

bool TVxNewsListener::CanShowNewsNow()
{
    const TModalFormMonitor *monitor = TModalFormMonitor::Sole(false);
    // With no monitor there is nothing to wait for.
    if (!monitor)
        return true;
    // Any modal form, dialog or message box on show puts the news off.
    return !monitor->GetHasShowingModalForm() && !monitor->GetHasShowingDialog()
        && !monitor->GetHasShowingMessageBox();
}

void TVxNewsListener::SetCheckForUpdatesNextDate(TDateTime AValue)
{
    TOptions *options = TOptions::Sole();
    options->SetCheckForUpdatesNextDate(AValue);
    SaveNewsOptions(*options);
}

void TVxNewsListener::SetCheckForNewsNextDate(TDateTime AValue)
{
    TOptions *options = TOptions::Sole();
    options->SetCheckForNewsNextDate(AValue);
    SaveNewsOptions(*options);
}

void TVxNewsListener::MarkInstStatSuccess()
{
    TInstStatManager::MarkInstStatSuccess();
}

void TVxNewsListener::ShowNews(const IkwNewsEntryPtr &ANews)
{
    TNewsForm::Execute(ANews, nullptr);
}

QString TVxNewsListener::GetNewsInfoURL()
{
    return TLocal::Sole()->NewsInfoURL();
}

QString TVxNewsListener::GetLatestVerInfoFileURL()
{
    return TLocal::Sole()->LatestVerInfoFileURL();
}

bool TVxNewsListener::CheckForUpdatesAtStartup()
{
    TOptions *options = TOptions::Sole();
    // Both must hold: the switch on and the due date reached.
    return options->GetCheckForUpdatesAtStartup() && IsNewsCheckDue(options->GetCheckForUpdatesNextDate(), Today());
}

bool TVxNewsListener::CheckForNewsAtStartup()
{
    return IsNewsCheckDue(TOptions::Sole()->GetCheckForNewsNextDate(), Today());
}

QString TVxNewsListener::GetInstStatURL()
{
    return TInstStatManager::GetInstStatURL();
}

QString TVxNewsListener::GetInstStatURLFileName()
{
    return TInstStatManager::GetInstStatURLFileName();
}

QString TVxNewsListener::GetNewsFolder()
{
    return NewsFolder();
}

std::function<void()> TVxNewsListener::GetNewVersionPrompt(const QString &AURL, const TFetchBreak *ABreak)
{
    ILatestSoftVerInfoPtr info;
    try
    {
        // Any failure of the fetch or its parsing gives no prompt instead of an error.
        TCheckForSoftUpdates::GetLatestSoftVerInfo(AURL, info, ABreak);
    }
    catch (...)
    {
        return {};  // the start-up check stays silent
    }
    // No prompt when nothing came back or the published version is not newer than this build's.
    if (!info || !info->IsNewerThan(TkwVersionInfo::GetFileBuildVer()))
        return {};
    // The lambda holds its own copy of the pointer, so the info lives until the prompt is shown.
    return [info] { THasNewSoftVersionPromptForm::Execute(info, nullptr); };
}

QString TVxNewsListener::NewsFolder()
{
    QString folder;
    if (TAppInfo::IsPortableEdition())
        folder = TAppInfo::ExePath() + QStringLiteral("News/");
    else
        folder = TFileUtils::GetApplicationDataPath() + QLatin1Char('/') + TkwVersionInfo::GetProductName()
               + QStringLiteral("/News/");
    // Made on each call; an existing folder is left as it is.
    QDir().mkpath(folder);
    return folder;
}
