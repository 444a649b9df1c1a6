/*
 * Keeps the rule items of a list in insertion order and owns them. Add returns a raw pointer that
 * stays valid until Remove erases that item or the list is destroyed, because the vector holds
 * unique_ptrs and moving them does not move the items. Find and Match scan from the front, so when
 * two items share a rule key, the earlier one answers Find.
 */
#include "tools/import/MatchRuleItems.h"

#include "platform/core/Exception.h"
#include "tools/import/ImportMatchNames.h"

#include <algorithm>

TMatchRuleItems::TMatchRuleItems() = default;

TMatchRuleItems::~TMatchRuleItems() = default;

TMatchRuleItem *TMatchRuleItems::Add(std::unique_ptr<TMatchRuleItem> AItem)
{
    FItems.push_back(std::move(AItem));
    return FItems.back().get();
}

void TMatchRuleItems::Remove(TMatchRuleItem *AItem)
{
    // Items are compared by address, so a pointer that belongs to another list, or was already
    // removed, finds nothing and leaves the list unchanged.
    const auto it = std::find_if(FItems.begin(), FItems.end(),
                                 [AItem](const std::unique_ptr<TMatchRuleItem> &AOwned) { return AOwned.get() == AItem; });
    if (it != FItems.end())
        FItems.erase(it);
}

TMatchRuleItem *TMatchRuleItems::Find(const QString &ATargetFieldName) const
{
    for (const std::unique_ptr<TMatchRuleItem> &item : FItems)
        if (TImportMatchNames::Same(item->TargetFieldName(), ATargetFieldName))
            return item.get();
    return nullptr;
}

bool TMatchRuleItems::Match(const QString &ASourceFieldName, const TFieldNameDisplayNamePair &ATargetFieldInfo) const
{
    for (const std::unique_ptr<TMatchRuleItem> &item : FItems)
        if (item->Match(ASourceFieldName, ATargetFieldInfo))
            return true;
    return false;
}

TMatchRuleItem *TMatchRuleItems::Items(int AIndex) const
{
    // The index is checked against the current count before the vector is indexed.
    CheckIndex(AIndex, qsizetype(FItems.size()));
    return FItems[size_t(AIndex)].get();
}
