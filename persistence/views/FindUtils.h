#pragma once

#include "persistence/views/FindTypes.h"

// The shared helpers of the search panels: joining WHERE texts, the lists of
// condition kinds and of field groups (items tagged with their kind or
// array index) and their display names.
class TFindUtils
{
public:
    TFindUtils() = delete;

    // "(%s) AND (%s)" or "(%s) OR (%s)"; empty for any other kind. The
    // operands are not looked at: callers combine only non-empty texts.
    static QString CombineCondition(TConditionCombinationKind ACombinationKind, const QString &ACondition1,
                                    const QString &ACondition2);

    static void FillConditionKindList(TFieldDataKind AFieldDataKind, TFindListItems &AStrings);
    static void FillTextConditionKindList(TFindListItems &AStrings);
    static void FillDateConditionKindList(TFindListItems &AStrings);
    static QString GetTextConditionKindName(TTextConditionKind AKind);
    static QString GetDateConditionKindName(TDateConditionKind AKind);
    // -1 when no item is tagged with the kind.
    static int IndexOfTextConditionKind(const TFindListItems &AStrings, TTextConditionKind AKind);
    static int IndexOfDateConditionKind(const TFindListItems &AStrings, TDateConditionKind AKind);
    static TTextConditionKind GetTextConditionKind(const TFindListItems &AStrings, int AItemIndex);
    static TDateConditionKind GetDateConditionKind(const TFindListItems &AStrings, int AItemIndex);

    // Each group's display name, tagged with its index in the array.
    static void FillFindFieldList(const TFindFieldInfoDynArray &AFindFieldInfos, TFindListItems &AStrings);
    static int GetFindFieldInfoIndex(const TFindListItems &AStrings, int AItemIndex);
    // Appends a group of exactly one column.
    static void AddFindFieldInfoToArray(TFindFieldInfoDynArray &AArray, const QString &ADisplayName,
                                        const QString &AFieldName);
};
