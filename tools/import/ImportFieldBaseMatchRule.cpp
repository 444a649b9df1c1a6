#include "tools/import/ImportFieldBaseMatchRule.h"

#include "tools/import/ImportMatchNames.h"

bool TImportFieldBaseMatchRule::Match(const QString &ASourceFieldName, const TFieldNameDisplayNamePair &ATargetFieldInfo)
{
    return TImportMatchNames::Same(TImportMatchNames::Trim(ASourceFieldName), ATargetFieldInfo.DisplayName);
}
