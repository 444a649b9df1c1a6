#include "platform/verticalgrid/VerticalGridDelegate.h"

#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "platform/grid/ImageComboBoxEditProperties.h"
#include "platform/grid/InplaceEditorText.h"
#include "platform/verticalgrid/VerticalGrid.h"
#include "platform/verticalgrid/VerticalGridRow.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTreeWidget>

namespace {

TcxEditorRow *VerticalGridEditorRowAt(TcxVerticalGrid *AGrid, const QModelIndex &AIndex)
{
    if (AIndex.column() != 1)
        return nullptr;
    QTreeWidgetItem *item = AGrid->Tree()->itemFromIndex(AIndex);
    return qobject_cast<TcxEditorRow *>(AGrid->RowOfTreeItem(item));
}

TField *VerticalGridFieldOf(TcxVerticalGrid *AGrid, const TcxEditorRow *ARow)
{
    TDataSet *dataSet = AGrid->DataSet();
    if (!dataSet || !dataSet->Active() || dataSet->IsEmpty() || ARow->FieldName().isEmpty())
        return nullptr;
    return dataSet->FindField(ARow->FieldName());
}

} // namespace

TcxVerticalGridDelegate::TcxVerticalGridDelegate(TcxVerticalGrid *AGrid) : QStyledItemDelegate(AGrid), FGrid(AGrid) {}

QWidget *TcxVerticalGridDelegate::createEditor(QWidget *AParent, const QStyleOptionViewItem &AOption,
                                               const QModelIndex &AIndex) const
{
    (void)AOption;
    TcxEditorRow *row = VerticalGridEditorRowAt(FGrid, AIndex);
    TField *field = row ? VerticalGridFieldOf(FGrid, row) : nullptr;
    if (!row || !field || !FGrid->Editing() || !row->Editing() || field->ReadOnly() || !FGrid->DataSet()->CanModify()
        || (row->Properties() && row->Properties()->ReadOnly()))
        return nullptr;
    if (auto *properties = qobject_cast<TcxImageComboBoxProperties *>(row->Properties())) {
        auto *combo = new QComboBox(AParent);
        for (const TcxImageComboBoxItem &entry : properties->Items())
            combo->addItem(properties->DisplayIcon(entry.Value), entry.Description, entry.Value);
        return combo;
    }
    return new QLineEdit(AParent);
}

void TcxVerticalGridDelegate::setEditorData(QWidget *AEditor, const QModelIndex &AIndex) const
{
    TcxEditorRow *row = VerticalGridEditorRowAt(FGrid, AIndex);
    TField *field = row ? VerticalGridFieldOf(FGrid, row) : nullptr;
    // The grid fills an open box again at every change of its record: what
    // the person typed there stays.
    if (!field || !TcxInplaceEditorText::MayFill(AEditor))
        return;
    if (auto *combo = qobject_cast<QComboBox *>(AEditor)) {
        if (auto *properties = qobject_cast<TcxImageComboBoxProperties *>(row->Properties()))
            combo->setCurrentIndex(properties->IndexOfValue(field->Value()));
    } else if (auto *edit = qobject_cast<QLineEdit *>(AEditor)) {
        edit->setText(field->AsString());
    }
    TcxInplaceEditorText::Filled(AEditor);
}

void TcxVerticalGridDelegate::setModelData(QWidget *AEditor, QAbstractItemModel *AModel,
                                           const QModelIndex &AIndex) const
{
    (void)AModel;
    TcxEditorRow *row = VerticalGridEditorRowAt(FGrid, AIndex);
    if (!row)
        return;
    if (auto *combo = qobject_cast<QComboBox *>(AEditor)) {
        if (combo->currentIndex() >= 0)
            FGrid->SetRowValue(row, combo->currentData());
    } else if (auto *edit = qobject_cast<QLineEdit *>(AEditor)) {
        FGrid->SetRowValue(row, edit->text());
    }
}
