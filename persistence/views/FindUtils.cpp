/*
 * Builds and reads the combo-box item lists of the search panels. Each condition-kind list holds
 * every enumeration value in ordinal order, tagged with that ordinal, and the field-group list is
 * tagged with array indexes. Reading goes through the tags rather than the item positions, so a
 * reordered list still maps to the right kind or group. An item index outside the list falls back
 * to the "any" kind or to -1. CombineCondition wraps two WHERE texts in parentheses so the
 * operators inside each keep their grouping.
 */
#include "persistence/views/FindUtils.h"

#include "foundation/strings/KwRSStore.h"

namespace {

// A linear search by tag. When tags repeat, the first matching item wins; the result is -1 when
// none matches or the list is empty.
int IndexOfFindListTag(const TFindListItems &AStrings, int ATag)
{
    for (int i = 0; i < AStrings.size(); ++i)
        if (AStrings[i].Tag == ATag)
            return i;
    return -1;
}

// Guards the item index, for example -1 from a combo box with nothing selected, and returns
// ADefault instead of reading outside the list.
int FindListTagAt(const TFindListItems &AStrings, int AItemIndex, int ADefault)
{
    return AItemIndex >= 0 && AItemIndex < AStrings.size() ? AStrings[AItemIndex].Tag : ADefault;
}

} // namespace

QString TFindUtils::CombineCondition(TConditionCombinationKind ACombinationKind, const QString &ACondition1,
                                     const QString &ACondition2)
{
    switch (ACombinationKind) {
    case cckAnd:
        // Each operand is parenthesised so an OR inside one cannot bind across the AND: "a=1 OR
        // b=2" and "c=3" give "(a=1 OR b=2) AND (c=3)".
        return QStringLiteral("(%1) AND (%2)").arg(ACondition1, ACondition2);
    case cckOr:
        return QStringLiteral("(%1) OR (%2)").arg(ACondition1, ACondition2);
    }
    // Reached only for a value outside the enumeration.
    return QString();
}

void TFindUtils::FillConditionKindList(TFieldDataKind AFieldDataKind, TFindListItems &AStrings)
{
    // Every kind other than fdkText, fdkDateTime included, gets the date list.
    if (AFieldDataKind == fdkText)
        FillTextConditionKindList(AStrings);
    else
        FillDateConditionKindList(AStrings);
}

void TFindUtils::FillTextConditionKindList(TFindListItems &AStrings)
{
    // Cleared first, so the list holds exactly the enumeration's items. The loop relies on
    // txtckAny and txtckEquals being the first and last ordinals.
    AStrings.clear();
    for (int kind = txtckAny; kind <= txtckEquals; ++kind)
        AStrings.append({GetTextConditionKindName(static_cast<TTextConditionKind>(kind)), kind});
}

void TFindUtils::FillDateConditionKindList(TFindListItems &AStrings)
{
    AStrings.clear();
    for (int kind = dtckAny; kind <= dtckEquals; ++kind)
        AStrings.append({GetDateConditionKindName(static_cast<TDateConditionKind>(kind)), kind});
}

QString TFindUtils::GetTextConditionKindName(TTextConditionKind AKind)
{
    // The display names come from the shared string store, and both kind lists use the same "any"
    // name.
    const TkwRSStore *store = TkwRSStore::Sole();
    switch (AKind) {
    case txtckAny:
        return store->ConditionName_Any();
    case txtckContains:
        return store->ConditionName_Contains();
    case txtckStartsWith:
        return store->ConditionName_StartsWith();
    case txtckEquals:
        return store->ConditionName_Equals();
    }
    return QString();
}

QString TFindUtils::GetDateConditionKindName(TDateConditionKind AKind)
{
    const TkwRSStore *store = TkwRSStore::Sole();
    switch (AKind) {
    case dtckAny:
        return store->ConditionName_Any();
    case dtckEarlierThan:
        return store->ConditionName_EarlierThan();
    case dtckEarlierThanOrEquals:
        return store->ConditionName_EarlierThanOrEquals();
    case dtckLaterThan:
        return store->ConditionName_LaterThan();
    case dtckLaterThanOrEquals:
        return store->ConditionName_LaterThanOrEquals();
    case dtckEquals:
        return store->ConditionName_EqualTo();
    }
    return QString();
}

int TFindUtils::IndexOfTextConditionKind(const TFindListItems &AStrings, TTextConditionKind AKind)
{
    return IndexOfFindListTag(AStrings, AKind);
}

int TFindUtils::IndexOfDateConditionKind(const TFindListItems &AStrings, TDateConditionKind AKind)
{
    return IndexOfFindListTag(AStrings, AKind);
}

TTextConditionKind TFindUtils::GetTextConditionKind(const TFindListItems &AStrings, int AItemIndex)
{
    // An invalid item index yields txtckAny, which puts no condition on the text.
    return static_cast<TTextConditionKind>(FindListTagAt(AStrings, AItemIndex, txtckAny));
}

TDateConditionKind TFindUtils::GetDateConditionKind(const TFindListItems &AStrings, int AItemIndex)
{
    return static_cast<TDateConditionKind>(FindListTagAt(AStrings, AItemIndex, dtckAny));
}

void TFindUtils::FillFindFieldList(const TFindFieldInfoDynArray &AFindFieldInfos, TFindListItems &AStrings)
{
    AStrings.clear();
    // The tag is the array index, so GetFindFieldInfoIndex stays correct even if the item list is
    // reordered later.
    for (int i = 0; i < AFindFieldInfos.size(); ++i)
        AStrings.append({AFindFieldInfos[i].DisplayName, i});
}

int TFindUtils::GetFindFieldInfoIndex(const TFindListItems &AStrings, int AItemIndex)
{
    // Returns -1 when the item index is outside the list, and a caller must check for it before
    // indexing the field-info array.
    return FindListTagAt(AStrings, AItemIndex, -1);
}

void TFindUtils::AddFindFieldInfoToArray(TFindFieldInfoDynArray &AArray, const QString &ADisplayName,
                                         const QString &AFieldName)
{
    AArray.append({ADisplayName, QStringList{AFieldName}});
}
