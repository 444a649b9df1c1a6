#include "services/ServicesLayer.h"

#include "services/news/NewsServiceRegistration.h"

void RegisterServicesLayer()
{
    RegisterNewsService();
}

void UnregisterServicesLayer()
{
    UnregisterNewsService();
}
