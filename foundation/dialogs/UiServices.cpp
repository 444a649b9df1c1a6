/*
 * One unowned pointer holds the registered services; Register overwrites it.
 */
#include "foundation/dialogs/UiServices.h"

namespace {
IkwUiServices *g_services = nullptr;
}

IkwUiServices *TkwUiServices::Get()
{
    return g_services;
}

void TkwUiServices::Register(IkwUiServices *AServices)
{
    g_services = AServices;
}
