#pragma once

#include <QtWidgets/QStyledItemDelegate>

class TcxVerticalGrid;

// Edits the value column of a vertical grid: a line editor, or a drop-down
// list for a row whose properties offer values; the value goes straight to
// the row's field. Row headers and category rows are never edited.
class TcxVerticalGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit TcxVerticalGridDelegate(TcxVerticalGrid *AGrid);

    QWidget *createEditor(QWidget *AParent, const QStyleOptionViewItem &AOption,
                          const QModelIndex &AIndex) const override;
    void setEditorData(QWidget *AEditor, const QModelIndex &AIndex) const override;
    void setModelData(QWidget *AEditor, QAbstractItemModel *AModel, const QModelIndex &AIndex) const override;

private:
    TcxVerticalGrid *FGrid;
};
