#pragma once

#include <QtWidgets/QStyledItemDelegate>

class TcxCustomGridTableView;

// Paints and edits the cells of a table view: the view's custom-draw hook
// first, then the standard painting; an item whose properties offer a list
// of values (image combo box) is edited with a drop-down list.
class TcxGridCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit TcxGridCellDelegate(TcxCustomGridTableView *AView);

    void paint(QPainter *APainter, const QStyleOptionViewItem &AOption, const QModelIndex &AIndex) const override;
    // Fills a cell's style option from the model: the text, the picture and
    // the alignment, the only roles a grid view's model answers (one
    // request for all three).
    void InitCellOption(QStyleOptionViewItem *AOption, const QModelIndex &AIndex) const;
    QWidget *createEditor(QWidget *AParent, const QStyleOptionViewItem &AOption,
                          const QModelIndex &AIndex) const override;
    void setEditorData(QWidget *AEditor, const QModelIndex &AIndex) const override;
    void setModelData(QWidget *AEditor, QAbstractItemModel *AModel, const QModelIndex &AIndex) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *AOption, const QModelIndex &AIndex) const override;

private:
    TcxCustomGridTableView *FView;
};
