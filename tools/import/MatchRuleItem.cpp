/*
 * Checks a column name against one rule. The target field's rule key must be this rule's field.
 * The column name, trimmed and not empty, then goes to the subclass's MatchName.
 */
#include "tools/import/MatchRuleItem.h"

#include "tools/import/ImportMatchNames.h"

TMatchRuleItem::TMatchRuleItem(const QString &ATargetFieldName, const QString &ARule)
    : FTargetFieldName(ATargetFieldName), FRule(ARule)
{
}

TMatchRuleItem::~TMatchRuleItem() = default;

bool TMatchRuleItem::Match(const QString &ASourceFieldName, const TFieldNameDisplayNamePair &ATargetFieldInfo)
{
    if (!TImportMatchNames::Same(TImportMatchNames::RuleKey(ATargetFieldInfo), FTargetFieldName))
        return false;
    // A column without a name means no field.
    const QString name = TImportMatchNames::Trim(ASourceFieldName);
    return !name.isEmpty() && MatchName(name);
}
