/*
 * Builds and refreshes the colour pick lists of event and task labels from the label tables.
 * ReadLabelsInUse reads the non-deleted rows of a label table, ordered by C_Order, into plain
 * items. FillLabelItems rebuilds a list from these items, while UpdateLabelItems only renames the
 * items a list already holds.
 */
#include "calendar/eventtask/EventTaskUtils.h"

#include "calendar/eventtask/ColorItemList.h"
#include "calendar/eventtask/UpdateScope.h"
#include "calendar/labels/EventLabel.h"
#include "calendar/labels/EventTaskLabelGatewayBase.h"
#include "calendar/labels/TaskLabel.h"

#include <QtCore/QHash>

#include <memory>

namespace {

// One label in use, as a pick list shows it.
struct TLabelItem
{
    int ID = 0;
    QString Name;
    TColor Color = 0;
};

// The labels of TLabel's table that are in use, by their order.
template <class TLabel>
QList<TLabelItem> ReadLabelsInUse()
{
    QList<TLabelItem> labels;
    const IDataSetSourcePtr rows = TEventTaskLabelGatewayBase::FindAllExcludeDeleted(
        TLabel::ClassType().GetTableName(), dstOffline, QStringLiteral("*"), QStringLiteral("C_Order"));
    // One label object is bound to the row set, so each read at a cursor position gives that row's
    // key, name and colour.
    const std::unique_ptr<TLabel> label = TDomainObject::NewOnHolder<TLabel>(rows, false, false, true, true);
    for (rows->First(); !rows->Eof(); rows->Next())
        labels.append(TLabelItem{label->GetKey(), label->GetName(), static_cast<TColor>(label->GetColor())});
    return labels;
}

void FillLabelItems(IColorItemList &AItems, const QList<TLabelItem> &ALabels)
{
    TUpdateScope<IColorItemList> update(AItems);
    AItems.ClearItems();
    for (const TLabelItem &label : ALabels)
        AItems.AddColorItem(label.Name, label.Color, label.ID);
    // The list shows one drop-down row per label, e.g. 7 rows for 7 labels, and at least one row
    // even when there are no labels.
    AItems.SetDropDownRows(qMax(1, static_cast<int>(ALabels.size())));
}

void UpdateLabelItems(IColorItemList &AItems, const QList<TLabelItem> &ALabels)
{
    // Names are keyed by label ID; a duplicate ID keeps the name of the last row.
    QHash<int, QString> names;
    for (const TLabelItem &label : ALabels)
        names.insert(label.ID, label.Name);
    TUpdateScope<IColorItemList> update(AItems);
    // Order, colours and membership stay unchanged. An item whose value is not a number, or whose
    // ID is no longer among the labels, keeps its old text.
    for (int i = 0; i < AItems.ItemCount(); ++i) {
        bool isNumber = false;
        const int id = AItems.ItemValue(i).toInt(&isNumber);
        const auto name = names.constFind(id);
        if (isNumber && name != names.constEnd())
            AItems.SetItemDescription(i, *name);
    }
}

} // namespace

void TEventTaskUtils::FillEventLabelList(IColorItemList &AProperties)
{
    FillLabelItems(AProperties, ReadLabelsInUse<TEventLabel>());
}

void TEventTaskUtils::FillTaskLabelList(IColorItemList &AProperties)
{
    FillLabelItems(AProperties, ReadLabelsInUse<TTaskLabel>());
}

void TEventTaskUtils::UpdateEventLabelList(IColorItemList &AProperties)
{
    UpdateLabelItems(AProperties, ReadLabelsInUse<TEventLabel>());
}

void TEventTaskUtils::UpdateTaskLabelList(IColorItemList &AProperties)
{
    UpdateLabelItems(AProperties, ReadLabelsInUse<TTaskLabel>());
}
