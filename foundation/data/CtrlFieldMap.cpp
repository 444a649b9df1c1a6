/*
 * Keeps an ordered list of owned entries, each tying a control, held by a guarded pointer, to a
 * field name and a table name. It finds the first live control for a field by comparing normalised
 * field names and table names, both ignoring letter case.
 */
#include "foundation/data/CtrlFieldMap.h"

#include "platform/core/Exception.h"

#include <utility>

TCtrlFieldMapItem::TCtrlFieldMapItem(QWidget *ACtrl, const QString &AFieldName, const QString &ATableName)
    : FCtrl(ACtrl), FFieldName(AFieldName), FTableName(ATableName)
{
}

TCtrlFieldMap::TCtrlFieldMap(TFieldNameNormalizer ANormalizer) : FNormalizer(std::move(ANormalizer)) {}

TCtrlFieldMap::~TCtrlFieldMap() = default;

void TCtrlFieldMap::Add(QWidget *ACtrl, const QString &AFieldName, const QString &ATableName)
{
    FItems.push_back(std::make_unique<TCtrlFieldMapItem>(ACtrl, AFieldName, ATableName));
}

const TCtrlFieldMapItem &TCtrlFieldMap::Item(int AIndex) const
{
    CheckIndex(AIndex, Count());
    return *FItems[std::size_t(AIndex)];
}

void TCtrlFieldMap::Clear()
{
    FItems.clear();
}

QString TCtrlFieldMap::NormalizeFieldName(const QString &AFieldName) const
{
    // An empty normaliser leaves names as given.
    return FNormalizer ? FNormalizer(AFieldName) : AFieldName;
}

bool TCtrlFieldMap::SameFieldName(const QString &AName1, const QString &AName2) const
{
    return NormalizeFieldName(AName1).compare(NormalizeFieldName(AName2), Qt::CaseInsensitive) == 0;
}

QWidget *TCtrlFieldMap::FindCtrl(const QString &AFieldName, const QString &ATableName, bool AMatchTableName,
                                 const QString &ADefaultTableName) const
{
    const auto sameTable = [](const QString &A, const QString &B) {
        return A.compare(B, Qt::CaseInsensitive) == 0;
    };
    // Entries whose control is gone are passed over.
    for (const auto &item : FItems) {
        // A destroyed control makes its guarded pointer null, so the entry is passed over and the
        // search goes on.
        if (!item->Ctrl() || !SameFieldName(item->FieldName(), AFieldName))
            continue;
        // An entry with an empty table name, searched with default table "ORDERS" and ATableName
        // "orders", matches through the default.
        if (!AMatchTableName || sameTable(item->TableName(), ATableName)
            || (item->TableName().isEmpty() && sameTable(ADefaultTableName, ATableName)))
            return item->Ctrl();
    }
    return nullptr;
}
