/*
 * Keeps a rule's matched column names as a list split from the rule's comma text, and writes the
 * rule text anew from that list whenever a name is added. Both matching and the duplicate check go
 * through IndexOfName, which trims each stored name and compares it with TImportMatchNames::Same.
 */
#include "tools/import/GeneralRuleItem.h"

#include "platform/core/StringList.h"
#include "tools/import/ImportMatchNames.h"

TGeneralRuleItem::TGeneralRuleItem(const QString &ATargetFieldName, const QString &ARule)
    : TMatchRuleItem(ATargetFieldName, ARule)
{
    TStringList names;
    names.SetCommaText(ARule);
    for (int i = 0; i < names.Count(); ++i)
        FMatchedFieldNames.append(names.Get(i));
}

bool TGeneralRuleItem::AddMatchedFieldName(const QString &AMatchedFieldName)
{
    const QString name = TImportMatchNames::Trim(AMatchedFieldName);
    // A blank name is refused just like a duplicate, and in both cases FMatchedFieldNames and
    // FRule stay unchanged.
    if (name.isEmpty() || IndexOfName(name) >= 0)
        return false;
    FMatchedFieldNames.append(name);
    TStringList names;
    names.AddStrings(FMatchedFieldNames);
    FRule = names.CommaText();
    return true;
}

bool TGeneralRuleItem::MatchName(const QString &ATrimmedSourceFieldName)
{
    return IndexOfName(ATrimmedSourceFieldName) >= 0;
}

int TGeneralRuleItem::IndexOfName(const QString &ATrimmedName) const
{
    for (int i = 0; i < FMatchedFieldNames.size(); ++i)
        if (TImportMatchNames::Same(TImportMatchNames::Trim(FMatchedFieldNames.at(i)), ATrimmedName))
            return i;
    return -1;
}
