#pragma once

#include "shell/infoview/ImportableFieldInfoProvider.h"
#include "tools/import/MatchRuleItem.h"

#include <memory>
#include <vector>

// The rule items of one kind of a rule file, in file order; owns them.
class TMatchRuleItems
{
public:
    TMatchRuleItems();
    ~TMatchRuleItems();
    TMatchRuleItems(const TMatchRuleItems &) = delete;
    TMatchRuleItems &operator=(const TMatchRuleItems &) = delete;

    // Appends the item; the item.
    TMatchRuleItem *Add(std::unique_ptr<TMatchRuleItem> AItem);
    // Removes and frees the item; nothing for an item not in the list.
    void Remove(TMatchRuleItem *AItem);
    // The first item about that rule key (letter case ignored); nullptr
    // when there is none.
    TMatchRuleItem *Find(const QString &ATargetFieldName) const;
    // True at the first item that matches.
    bool Match(const QString &ASourceFieldName, const TFieldNameDisplayNamePair &ATargetFieldInfo) const;

    TMatchRuleItem *Items(int AIndex) const;
    int Count() const { return int(FItems.size()); }

private:
    std::vector<std::unique_ptr<TMatchRuleItem>> FItems;
};
