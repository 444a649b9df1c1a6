/*
 * Keeps the global search page's layout provider in a function-local static. Each request calls
 * the provider anew and answers an empty string while none is registered.
 */
#include "datafile/services/GlobalSearchServices.h"

#include <utility>

namespace
{
TGlobalSearchGridDefaults::TDefaultGridViewSettingProvider &GridViewSettingProvider()
{
    static TGlobalSearchGridDefaults::TDefaultGridViewSettingProvider provider;
    return provider;
}
} // namespace

QString TGlobalSearchGridDefaults::GetDefaultGridViewSetting()
{
    const TDefaultGridViewSettingProvider &provider = GridViewSettingProvider();
    return provider ? provider() : QString();
}

void TGlobalSearchGridDefaults::RegisterDefaultGridViewSettingProvider(TDefaultGridViewSettingProvider AProvider)
{
    GridViewSettingProvider() = std::move(AProvider);
}
