/*
 * Holds rules in the order they were added and asks each in turn, so an earlier rule wins; with
 * none added, nothing matches.
 */
#include "tools/import/ImportFieldCompositeMatchRule.h"

void TImportFieldCompositeMatchRule::Add(std::shared_ptr<IImportFieldMatchRule> AMatchRule)
{
    // Null rules are dropped, so Match never calls through an empty pointer.
    if (AMatchRule)
        FMatchRules.append(std::move(AMatchRule));
}

bool TImportFieldCompositeMatchRule::Match(const QString &ASourceFieldName,
                                           const TFieldNameDisplayNamePair &ATargetFieldInfo)
{
    for (const std::shared_ptr<IImportFieldMatchRule> &rule : FMatchRules)
        if (rule->Match(ASourceFieldName, ATargetFieldInfo))
            return true;
    return false;
}
