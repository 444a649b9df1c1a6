/*
 * Every answer is fixed; machine and service names are ignored.
 */
#include "foundation/system/ServiceUtils.h"

bool TServiceUtils::ServiceRunning(const QString &, const QString &)
{
    return false;
}

bool TServiceUtils::ServiceStopped(const QString &, const QString &)
{
    return false;
}

bool TServiceUtils::ServiceUninstalled(const QString &, const QString &)
{
    // The only question answered true.
    return true;
}

bool TServiceUtils::StartService(const QString &)
{
    return false;
}

bool TServiceUtils::StopService(const QString &)
{
    return false;
}
