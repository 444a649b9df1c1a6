#include "services/ServicesLayer.h"

#include "services/updates/CheckForSoftUpdates.h"

void RegisterServicesLayer()
{
    TCheckForSoftUpdates::Register(true);
}

void UnregisterServicesLayer()
{
    TCheckForSoftUpdates::Register(false);
}
