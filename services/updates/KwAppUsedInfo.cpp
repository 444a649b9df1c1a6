/*
 * Keeps a per-service start counter in an INI file through a TIniFile that each instance owns.
 * UpdateAppUsedInfo reads the stored build, first-use day and count, restarts them when the
 * running build differs, and then calls UpdateFile. AlreadyUsedDaysAndTimes only reads. Today and
 * the running build come from injectable providers guarded by one mutex, with the current date and
 * the file build number as fallbacks.
 */
#include "services/updates/KwAppUsedInfo.h"

#include "foundation/app/KwVersionInfo.h"
#include "platform/core/NullValues.h"
#include "platform/ini/IniFile.h"

#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>

#include <cmath>

namespace {

const QString CAppUsedGeneral = QStringLiteral("General");
const QString CAppBuildVer = QStringLiteral("AppBuildVer");
const QString CFirstUsedDate = QStringLiteral("FirstUsedDate");
const QString CUsedTimes = QStringLiteral("UsedTimes");

// Held while a provider runs, so a provider must not call SetTodayProvider, SetBuildProvider,
// Today or RunningBuild.
QMutex g_AppUsedProvidersLock;
TkwAppUsedInfo::TTodayProvider g_TodayProvider;
TkwAppUsedInfo::TBuildProvider g_BuildProvider;

} // namespace

TkwAppUsedInfo::TkwAppUsedInfo(const QString &AIniFile)
    : FIniFile(std::make_unique<TIniFile>(AIniFile))
{
}

TkwAppUsedInfo::~TkwAppUsedInfo() = default;

int TkwAppUsedInfo::AppBuildVer() const
{
    return FIniFile->ReadInteger(CAppUsedGeneral, CAppBuildVer, -1);
}

void TkwAppUsedInfo::SetAppBuildVer(int AValue)
{
    FIniFile->WriteInteger(CAppUsedGeneral, CAppBuildVer, AValue);
}

TDateTime TkwAppUsedInfo::FirstUsedDate() const
{
    // Whole day numbers; anything else a hand or a damaged file left reads
    // as no day at all.
    const int day = FIniFile->ReadInteger(CAppUsedGeneral, CFirstUsedDate, static_cast<int>(NullDateTime));
    // Every stored value of 0 or below reads as NullDateTime.
    return day <= 0 ? NullDateTime : static_cast<TDateTime>(day);
}

void TkwAppUsedInfo::SetFirstUsedDate(TDateTime AValue)
{
    // floor drops the time of day, so 45000.75 is stored as 45000.
    FIniFile->WriteInteger(CAppUsedGeneral, CFirstUsedDate, static_cast<int>(std::floor(AValue)));
}

int TkwAppUsedInfo::UsedTimes() const
{
    return FIniFile->ReadInteger(CAppUsedGeneral, CUsedTimes, 0);
}

void TkwAppUsedInfo::SetUsedTimes(int AValue)
{
    FIniFile->WriteInteger(CAppUsedGeneral, CUsedTimes, AValue);
}

void TkwAppUsedInfo::UpdateAppUsedInfo(const QString &AIniFile, int AMaxUsedTimes)
{
    TkwAppUsedInfo info(AIniFile);
    const int build = RunningBuild();
    const TDateTime today = Today();
    // A new build, or a missing file where AppBuildVer reads -1, restarts the counter at today and
    // 1.
    if (info.AppBuildVer() != build) {
        info.SetAppBuildVer(build);
        info.SetFirstUsedDate(today);
        info.SetUsedTimes(1);
    } else {
        if (info.FirstUsedDate() == NullDateTime)
            info.SetFirstUsedDate(today);
        int times = info.UsedTimes();
        // With AMaxUsedTimes 10, a stored 9 becomes 10 and a stored 10 stays 10; a count already
        // above the cap is kept, not lowered.
        if (times <= 0)
            times = 1;
        else if (times < AMaxUsedTimes)
            ++times;
        info.SetUsedTimes(times);
    }
    // Only this function calls UpdateFile; AlreadyUsedDaysAndTimes reads without it.
    info.FIniFile->UpdateFile();
}

bool TkwAppUsedInfo::AlreadyUsedDaysAndTimes(const QString &AIniFile, int ADays, int ATimes)
{
    const TkwAppUsedInfo info(AIniFile);
    const TDateTime first = info.FirstUsedDate();
    // Day numbers add directly: a first use on day 100 with ADays 7 passes from day 107 on. An
    // unknown first day always fails.
    return first != NullDateTime && first + ADays <= Today() && info.UsedTimes() >= ATimes;
}

void TkwAppUsedInfo::SetTodayProvider(TTodayProvider AProvider)
{
    const QMutexLocker locker(&g_AppUsedProvidersLock);
    g_TodayProvider = std::move(AProvider);
}

void TkwAppUsedInfo::SetBuildProvider(TBuildProvider AProvider)
{
    const QMutexLocker locker(&g_AppUsedProvidersLock);
    g_BuildProvider = std::move(AProvider);
}

TDateTime TkwAppUsedInfo::Today()
{
    const QMutexLocker locker(&g_AppUsedProvidersLock);
    // The provider's value is floored like the stored day, so a test value with a time of day
    // still compares as a whole day.
    return g_TodayProvider ? std::floor(g_TodayProvider()) : TDateTimeConv::Date();
}

int TkwAppUsedInfo::RunningBuild()
{
    const QMutexLocker locker(&g_AppUsedProvidersLock);
    return g_BuildProvider ? g_BuildProvider() : TkwVersionInfo::GetFileBuildVer();
}
