#include "platform/core/PlatformSettings.h"

TPlatformSettings &TPlatformSettings::Instance()
{
    static TPlatformSettings settings;
    return settings;
}

void TPlatformSettings::Reset()
{
    *this = TPlatformSettings();
}
