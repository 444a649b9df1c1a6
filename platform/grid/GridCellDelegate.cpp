/*
 * Paints and edits grid cells in a delegate that works with the view and its model. A site index
 * whose record is negative gets Qt's standard handling. A record cell's style option is filled by
 * InitCellOption, either from CellText for plain items or from one multiData request. Items with
 * image combo box properties are edited in a QComboBox whose entries carry the properties' values.
 * Every other item gets the shared editor factory's editor, and TcxInplaceEditorText guards
 * refilling an open editor.
 */
#include "platform/grid/GridCellDelegate.h"

#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridEditorFactory.h"
#include "platform/grid/GridItem.h"
#include "platform/grid/GridView.h"
#include "platform/grid/ImageComboBoxEditProperties.h"
#include "platform/grid/InplaceEditorText.h"

#include <QtWidgets/QComboBox>

namespace {

// Gives nullptr when the column has no item or its properties are of another kind; this choice
// decides between the drop-down list and the factory's editor.
TcxImageComboBoxProperties *GridCellComboProperties(TcxCustomGridTableView *AView, const QModelIndex &AIndex)
{
    TcxCustomGridTableItem *item = AView->Model()->ItemOfColumn(AIndex.column());
    return item ? qobject_cast<TcxImageComboBoxProperties *>(item->Properties()) : nullptr;
}

} // namespace

TcxGridCellDelegate::TcxGridCellDelegate(TcxCustomGridTableView *AView) : QStyledItemDelegate(AView), FView(AView)
{
    // Editors other than the drop-down list come from this shared factory, through
    // QStyledItemDelegate::createEditor.
    setItemEditorFactory(TcxGridEditorFactory::Sole());
}

void TcxGridCellDelegate::paint(QPainter *APainter, const QStyleOptionViewItem &AOption,
                                const QModelIndex &AIndex) const
{
    const int record = FView->RecordOfSiteIndex(AIndex);
    if (record < 0) {
        // A group row: its text in the group style, underlined when asked.
        QStyledItemDelegate::paint(APainter, AOption, AIndex);
        return;
    }
    if (FView->OnCustomDrawCell) {
        // The hook gets a copy filled the way the cell would be painted, plus the record and the
        // column's item. A true return means the hook painted the cell, so the standard painting
        // is skipped.
        QStyleOptionViewItem option = AOption;
        initStyleOption(&option, AIndex);
        if (FView->OnCustomDrawCell(FView, APainter, option, record,
                                    FView->Model()->ItemOfColumn(AIndex.column())))
            return;
    }
    // The standard painting calls initStyleOption again on its own copy of the option.
    QStyledItemDelegate::paint(APainter, AOption, AIndex);
}

void TcxGridCellDelegate::initStyleOption(QStyleOptionViewItem *AOption, const QModelIndex &AIndex) const
{
    if (FView->RecordOfSiteIndex(AIndex) < 0) {
        QStyledItemDelegate::initStyleOption(AOption, AIndex);
        return;
    }
    InitCellOption(AOption, AIndex);
}

void TcxGridCellDelegate::InitCellOption(QStyleOptionViewItem *AOption, const QModelIndex &AIndex) const
{
    const int record = FView->RecordOfSiteIndex(AIndex);
    AOption->index = AIndex;
    // Both paths below always set the text, so the display feature is switched on for either.
    AOption->features |= QStyleOptionViewItem::HasDisplay;
    // Any incoming background brush is dropped: the model answers no background role, so a record
    // cell paints none of its own.
    if (AOption->backgroundBrush.style() != Qt::NoBrush)
        AOption->backgroundBrush = QBrush();
    // A selected record's font (the view's selection style) over the view's
    // font, as the model gives it for the font role; asked of the view itself,
    // as every painted cell asks it.
    if (FView->HasSelectionStyleFont() && FView->IsRecordSelected(record)) {
        // resolve keeps the attributes the style font sets and takes the rest from the option's
        // font; the metrics must follow, or sizes and elision would be measured with the old font.
        AOption->font = FView->SelectionStyleFont().resolve(AOption->font);
        AOption->fontMetrics = QFontMetrics(AOption->font);
    }
    TcxCustomGridTableItem *item = FView->Model()->ItemOfColumn(AIndex.column());
    if (item && !item->Properties()) {
        // A plain text: no picture, the view's alignment.
        AOption->text = FView->Model()->CellText(record, AIndex.column());
        // A picture left in the option is dropped, so a plain-text cell never shows one.
        if (!AOption->icon.isNull())
            AOption->icon = QIcon();
        AOption->features &= ~QStyleOptionViewItem::HasDecoration;
        return;
    }
    // A single multiData call answers all three roles, so the model looks up the item and the row
    // once.
    QModelRoleData roles[] = {QModelRoleData(Qt::DisplayRole), QModelRoleData(Qt::DecorationRole),
                              QModelRoleData(Qt::TextAlignmentRole)};
    AIndex.multiData(roles);
    AOption->text = roles[0].data().toString();
    // Without an alignment from the model, the option keeps the alignment it came with.
    if (roles[2].data().isValid())
        AOption->displayAlignment = roles[2].data().value<Qt::Alignment>();
    const QVariant decoration = roles[1].data();
    if (decoration.isValid()) {
        AOption->icon = decoration.value<QIcon>();
        AOption->features |= QStyleOptionViewItem::HasDecoration;
        // The reserved picture size becomes the icon's actual size, never larger than the size the
        // option asked for.
        AOption->decorationSize = AOption->icon.actualSize(AOption->decorationSize, QIcon::Normal, QIcon::On);
    } else {
        AOption->icon = QIcon();
        AOption->features &= ~QStyleOptionViewItem::HasDecoration;
    }
}

QWidget *TcxGridCellDelegate::createEditor(QWidget *AParent, const QStyleOptionViewItem &AOption,
                                           const QModelIndex &AIndex) const
{
    if (TcxImageComboBoxProperties *properties = GridCellComboProperties(FView, AIndex)) {
        // Each properties item gives one entry, in order: its icon, its description as text, and
        // its value as data, which setEditorData and setModelData match against the field's value.
        auto *combo = new QComboBox(AParent);
        for (const TcxImageComboBoxItem &entry : properties->Items())
            combo->addItem(properties->DisplayIcon(entry.Value), entry.Description, entry.Value);
        return combo;
    }
    return QStyledItemDelegate::createEditor(AParent, AOption, AIndex);
}

void TcxGridCellDelegate::setEditorData(QWidget *AEditor, const QModelIndex &AIndex) const
{
    // The view fills an open box again at every change of its row: what the
    // person typed there stays.
    if (!TcxInplaceEditorText::MayFill(AEditor))
        return;
    // The entry is found by the edit-role value (the field's value), not by its text.
    if (auto *combo = qobject_cast<QComboBox *>(AEditor); combo && GridCellComboProperties(FView, AIndex))
        combo->setCurrentIndex(GridCellComboProperties(FView, AIndex)->IndexOfValue(AIndex.data(Qt::EditRole)));
    else
        QStyledItemDelegate::setEditorData(AEditor, AIndex);
    // Filled is told after each fill; MayFill decides whether a later fill runs.
    TcxInplaceEditorText::Filled(AEditor);
}

void TcxGridCellDelegate::setModelData(QWidget *AEditor, QAbstractItemModel *AModel, const QModelIndex &AIndex) const
{
    if (auto *combo = qobject_cast<QComboBox *>(AEditor); combo && GridCellComboProperties(FView, AIndex)) {
        // When no entry is chosen (index -1), nothing is written. A chosen entry writes its value,
        // not its description, and the base handling is skipped.
        if (combo->currentIndex() >= 0)
            AModel->setData(AIndex, combo->currentData(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(AEditor, AModel, AIndex);
}
