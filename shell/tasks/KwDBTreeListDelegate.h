#pragma once

#include <QtWidgets/QStyledItemDelegate>

class TkwDBTreeList;

// Paints and edits the cells of a TkwDBTreeList: the check image in front
// of each node in the tree's column, then the cell as the tree's custom-draw
// event leaves its option (or as the event painted it).
class TkwDBTreeListDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // Width taken by the check image in front of a node: the image and a
    // margin on each side.
    static constexpr int StateImageWidth = 20;

    explicit TkwDBTreeListDelegate(TkwDBTreeList *ATreeList);

    void paint(QPainter *APainter, const QStyleOptionViewItem &AOption, const QModelIndex &AIndex) const override;
    QSize sizeHint(const QStyleOptionViewItem &AOption, const QModelIndex &AIndex) const override;
    void updateEditorGeometry(QWidget *AEditor, const QStyleOptionViewItem &AOption,
                              const QModelIndex &AIndex) const override;
    // The tree fills an open box again at every change of its task: what the
    // person typed there stays.
    void setEditorData(QWidget *AEditor, const QModelIndex &AIndex) const override;

private:
    // The width of the check image in front of this cell, 0 for none.
    int StateWidth(const QModelIndex &AIndex) const;

    TkwDBTreeList *FTreeList;
};
