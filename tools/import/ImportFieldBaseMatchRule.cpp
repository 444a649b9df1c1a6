#include "tools/import/ImportFieldBaseMatchRule.h"

#include "tools/import/ImportMatchNames.h"

bool TImportFieldBaseMatchRule::Match(const QString &ASourceFieldName, const TFieldNameDisplayNamePair &ATargetFieldInfo)
{
    // A column without a name matches no field, not even one without caption.
    const QString name = TImportMatchNames::Trim(ASourceFieldName);
    return !name.isEmpty() && TImportMatchNames::Same(name, ATargetFieldInfo.DisplayName);
}
