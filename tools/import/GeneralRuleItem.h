#pragma once

#include "tools/import/MatchRuleItem.h"

#include <QtCore/QStringList>

// The column names that mean a field, written as comma text.
class TGeneralRuleItem : public TMatchRuleItem
{
public:
    TGeneralRuleItem(const QString &ATargetFieldName, const QString &ARule);

    const QStringList &MatchedFieldNames() const { return FMatchedFieldNames; }
    // Adds the name (without its outer blanks) unless it is among the names
    // already (letter case ignored) and writes the rule anew; false when it
    // added nothing.
    bool AddMatchedFieldName(const QString &AMatchedFieldName);

protected:
    bool MatchName(const QString &ATrimmedSourceFieldName) override;

private:
    int IndexOfName(const QString &ATrimmedName) const;

    QStringList FMatchedFieldNames;
};
