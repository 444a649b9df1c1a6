#include "services/ServicesLayer.h"

#include "services/ads/KwAdCenter.h"
#include "shell/Service.h"

void RegisterServicesLayer()
{
    TService<IkwAdCenter>::Register(TkwAdCenter::Sole());
}

void UnregisterServicesLayer()
{
    TService<IkwAdCenter>::Register(nullptr);
}
