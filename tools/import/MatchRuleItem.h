#pragma once

#include "shell/infoview/ImportableFieldInfoProvider.h"

#include <QtCore/QString>

// One rule of a rule file: what makes a column mean the field whose rule key
// is TargetFieldName.
class TMatchRuleItem
{
public:
    TMatchRuleItem(const QString &ATargetFieldName, const QString &ARule);
    virtual ~TMatchRuleItem();
    TMatchRuleItem(const TMatchRuleItem &) = delete;
    TMatchRuleItem &operator=(const TMatchRuleItem &) = delete;

    const QString &TargetFieldName() const { return FTargetFieldName; }
    const QString &Rule() const { return FRule; }

    // False unless the target's rule key is TargetFieldName (letter case
    // ignored); otherwise what the rule says of the column name.
    bool Match(const QString &ASourceFieldName, const TFieldNameDisplayNamePair &ATargetFieldInfo);

protected:
    // The rule applied to the column name without its outer blanks.
    virtual bool MatchName(const QString &ATrimmedSourceFieldName) = 0;

    QString FTargetFieldName;
    QString FRule;
};
