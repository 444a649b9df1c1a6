#pragma once

#include "tools/import/ImportFieldMatchRule.h"

#include <QtCore/QList>

#include <memory>

// Several rules asked in order: true at the first that is true.
class TImportFieldCompositeMatchRule : public IImportFieldMatchRule
{
public:
    void Add(std::shared_ptr<IImportFieldMatchRule> AMatchRule);
    int Count() const { return int(FMatchRules.size()); }

    bool Match(const QString &ASourceFieldName, const TFieldNameDisplayNamePair &ATargetFieldInfo) override;

private:
    QList<std::shared_ptr<IImportFieldMatchRule>> FMatchRules;
};
