#include "services/news/NewsServiceRegistration.h"

#include "services/news/KwLocalNewsIniFile.h"
#include "services/news/KwNewsCenter.h"
#include "services/news/VxNewsListener.h"
#include "services/updates/InstStatManager.h"
#include "services/updates/KwAppUsedInfo.h"
#include "shell/app/ProgramLayers.h"
#include "shell/Service.h"

#include <memory>

namespace {

const QString CNewsStep = QStringLiteral("news");
constexpr int CNewsMaxUsedTimes = 3;

void StartUpNews()
{
    // What the options tell of earlier starts, for the install report the
    // news thread sends later in this run.
    TInstStatManager::RecordInstallation();
    // Counts this start in "News.ini".
    TkwAppUsedInfo::UpdateAppUsedInfo(TkwLocalNewsIniFile::FileName(TVxNewsListener::NewsFolder()),
                                      CNewsMaxUsedTimes);
}

void ShutDownNews()
{
    if (TkwNewsCenter *center = TkwNewsCenter::Sole(false))
        center->Stop();
}

} // namespace

void RegisterNewsService()
{
    TkwNewsCenter *center = TkwNewsCenter::Sole();
    if (!center->NewsListener())
        center->Init(std::make_unique<TVxNewsListener>());
    TService<IkwNewsCenter>::Register(center);
    TProgramLayers::Register(CNewsStep, StartUpNews, ShutDownNews);
}

void UnregisterNewsService()
{
    TService<IkwNewsCenter>::Register(nullptr);
    TProgramLayers::Unregister(CNewsStep);
    ShutDownNews();
}
