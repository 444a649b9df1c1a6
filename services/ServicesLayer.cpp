#include "services/ServicesLayer.h"

#include "services/news/NewsServiceRegistration.h"
#include "services/updates/CheckForSoftUpdates.h"

void RegisterServicesLayer()
{
    TCheckForSoftUpdates::Register(true);
    RegisterNewsService();
}

void UnregisterServicesLayer()
{
    UnregisterNewsService();
    TCheckForSoftUpdates::Register(false);
}
