#include "datafile/GlobalSearchServices.h"

#include <utility>

namespace
{
TGlobalSearchResultForm::TDefaultGridViewSettingProvider &GridViewSettingProvider()
{
    static TGlobalSearchResultForm::TDefaultGridViewSettingProvider provider;
    return provider;
}
} // namespace

QString TGlobalSearchResultForm::GetDefaultGridViewSetting()
{
    const TDefaultGridViewSettingProvider &provider = GridViewSettingProvider();
    return provider ? provider() : QString();
}

void TGlobalSearchResultForm::RegisterDefaultGridViewSettingProvider(TDefaultGridViewSettingProvider AProvider)
{
    GridViewSettingProvider() = std::move(AProvider);
}
