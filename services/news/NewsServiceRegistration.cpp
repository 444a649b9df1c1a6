#include "services/news/NewsServiceRegistration.h"

#include "services/news/KwNewsCenter.h"
#include "services/news/VxNewsListener.h"
#include "shell/Service.h"

#include <memory>

void RegisterNewsService()
{
    TkwNewsCenter *center = TkwNewsCenter::Sole();
    if (!center->NewsListener())
        center->Init(std::make_unique<TVxNewsListener>());
    TService<IkwNewsCenter>::Register(center);
}

void UnregisterNewsService()
{
    TService<IkwNewsCenter>::Register(nullptr);
    if (TkwNewsCenter *center = TkwNewsCenter::Sole(false))
        center->Stop();
}
