#include "services/ServicesLayer.h"

void RegisterServicesLayer()
{
}

void UnregisterServicesLayer()
{
}
