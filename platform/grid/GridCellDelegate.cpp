#include "platform/grid/GridCellDelegate.h"

#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridItem.h"
#include "platform/grid/GridView.h"
#include "platform/grid/ImageComboBoxEditProperties.h"

#include <QtWidgets/QComboBox>

namespace {

TcxImageComboBoxProperties *GridCellComboProperties(TcxCustomGridTableView *AView, const QModelIndex &AIndex)
{
    TcxCustomGridTableItem *item = AView->Model()->ItemOfColumn(AIndex.column());
    return item ? qobject_cast<TcxImageComboBoxProperties *>(item->Properties()) : nullptr;
}

} // namespace

TcxGridCellDelegate::TcxGridCellDelegate(TcxCustomGridTableView *AView) : QStyledItemDelegate(AView), FView(AView) {}

void TcxGridCellDelegate::paint(QPainter *APainter, const QStyleOptionViewItem &AOption,
                                const QModelIndex &AIndex) const
{
    if (FView->OnCustomDrawCell) {
        QStyleOptionViewItem option = AOption;
        initStyleOption(&option, AIndex);
        if (FView->OnCustomDrawCell(FView, APainter, option, AIndex.row(),
                                    FView->Model()->ItemOfColumn(AIndex.column())))
            return;
    }
    QStyledItemDelegate::paint(APainter, AOption, AIndex);
}

QWidget *TcxGridCellDelegate::createEditor(QWidget *AParent, const QStyleOptionViewItem &AOption,
                                           const QModelIndex &AIndex) const
{
    if (TcxImageComboBoxProperties *properties = GridCellComboProperties(FView, AIndex)) {
        auto *combo = new QComboBox(AParent);
        for (const TcxImageComboBoxItem &entry : properties->Items())
            combo->addItem(properties->DisplayIcon(entry.Value), entry.Description, entry.Value);
        return combo;
    }
    return QStyledItemDelegate::createEditor(AParent, AOption, AIndex);
}

void TcxGridCellDelegate::setEditorData(QWidget *AEditor, const QModelIndex &AIndex) const
{
    if (auto *combo = qobject_cast<QComboBox *>(AEditor); combo && GridCellComboProperties(FView, AIndex)) {
        combo->setCurrentIndex(GridCellComboProperties(FView, AIndex)->IndexOfValue(AIndex.data(Qt::EditRole)));
        return;
    }
    QStyledItemDelegate::setEditorData(AEditor, AIndex);
}

void TcxGridCellDelegate::setModelData(QWidget *AEditor, QAbstractItemModel *AModel, const QModelIndex &AIndex) const
{
    if (auto *combo = qobject_cast<QComboBox *>(AEditor); combo && GridCellComboProperties(FView, AIndex)) {
        if (combo->currentIndex() >= 0)
            AModel->setData(AIndex, combo->currentData(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(AEditor, AModel, AIndex);
}
