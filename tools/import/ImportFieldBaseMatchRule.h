#pragma once

#include "tools/import/ImportFieldMatchRule.h"

// The caption rule: a column whose name, without its outer blanks, is the
// field's caption (letter case ignored).
class TImportFieldBaseMatchRule : public IImportFieldMatchRule
{
public:
    bool Match(const QString &ASourceFieldName, const TFieldNameDisplayNamePair &ATargetFieldInfo) override;
};
