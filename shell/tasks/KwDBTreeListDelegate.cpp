/*
 * Paints and sizes the tree list's cells so that a node with a state image gets a fixed strip of
 * StateImageWidth pixels at the left of the tree column. paint draws the image in that strip and
 * moves the option's rectangle past it, sizeHint widens the cell by the strip, and
 * updateEditorGeometry places the editor after it; all three use StateWidth or the same
 * NodeStateImageIndex test. After the strip, paint hands the cell to the tree's
 * OnCustomDrawDataCell event, which may change the option or paint the whole cell itself.
 * setEditorData lets a text editor turn down being filled again.
 */
#include "shell/tasks/KwDBTreeListDelegate.h"

#include "platform/graphics/ImageList.h"
#include "platform/grid/GridEditorFactory.h"
#include "platform/grid/InplaceEditorText.h"
#include "platform/treelist/TreeListDataModel.h"
#include "platform/treelist/TreeListNode.h"
#include "shell/tasks/KwDBTreeList.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

TkwDBTreeListDelegate::TkwDBTreeListDelegate(TkwDBTreeList *ATreeList) : QStyledItemDelegate(ATreeList), FTreeList(ATreeList)
{
    // Editors come from TcxGridEditorFactory::Sole() instead of Qt's default factory, and
    // setItemEditorFactory does not take ownership of it.
    setItemEditorFactory(TcxGridEditorFactory::Sole());
}

int TkwDBTreeListDelegate::StateWidth(const QModelIndex &AIndex) const
{
    // Only the tree column carries state images, so every other column gets no strip.
    if (AIndex.column() != FTreeList->TreeColumn())
        return 0;
    const TcxTreeListNode *node = FTreeList->DataModel()->NodeOfIndex(AIndex);
    // A negative image index means the node has no state image.
    return FTreeList->NodeStateImageIndex(node) >= 0 ? StateImageWidth : 0;
}

void TkwDBTreeListDelegate::paint(QPainter *APainter, const QStyleOptionViewItem &AOption,
                                  const QModelIndex &AIndex) const
{
    // A copy is painted so the caller's option stays untouched, and initStyleOption fills in text
    // and state from the model before the tree's event sees it.
    QStyleOptionViewItem option = AOption;
    initStyleOption(&option, AIndex);
    TcxTreeListDataModel *model = FTreeList->DataModel();
    TcxTreeListNode *node = model->NodeOfIndex(AIndex);
    if (AIndex.column() == FTreeList->TreeColumn()) {
        const int image = FTreeList->NodeStateImageIndex(node);
        if (image >= 0 && FTreeList->CheckImages()) {
            const int size = FTreeList->CheckImages()->Height();
            // The image is centred in the strip both ways. A 16-pixel image, for example, starts
            // (20 - 16) / 2 = 2 pixels in.
            const QRect target(option.rect.left() + (StateImageWidth - size) / 2,
                               option.rect.top() + (option.rect.height() - size) / 2, size, size);
            APainter->drawPixmap(target, FTreeList->CheckImages()->Pixmap(image));
            // Text, background and focus are drawn to the right of the strip.
            option.rect.setLeft(option.rect.left() + StateImageWidth);
        }
    }
    // A true result means the event painted the cell itself, so the style draws nothing. Otherwise
    // the event may only have changed the option, such as its colours or text.
    if (FTreeList->OnCustomDrawDataCell
        && FTreeList->OnCustomDrawDataCell(FTreeList, APainter, option, node, model->ColumnAt(AIndex.column())))
        return;
    const QWidget *widget = option.widget;
    // Drawing through the view's own style keeps its look, and the application style is used when
    // the option has no widget.
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &option, APainter, widget);
}

QSize TkwDBTreeListDelegate::sizeHint(const QStyleOptionViewItem &AOption, const QModelIndex &AIndex) const
{
    QSize result = QStyledItemDelegate::sizeHint(AOption, AIndex);
    const int width = StateWidth(AIndex);
    if (width > 0)
        result = QSize(result.width() + width, std::max(result.height(), StateImageWidth));
    return result;
}

void TkwDBTreeListDelegate::updateEditorGeometry(QWidget *AEditor, const QStyleOptionViewItem &AOption,
                                                 const QModelIndex &AIndex) const
{
    QStyleOptionViewItem option = AOption;
    // The editor covers the cell minus the strip, the same area where paint draws the text.
    option.rect.setLeft(option.rect.left() + StateWidth(AIndex));
    QStyledItemDelegate::updateEditorGeometry(AEditor, option, AIndex);
}

void TkwDBTreeListDelegate::setEditorData(QWidget *AEditor, const QModelIndex &AIndex) const
{
    // When MayFill says no, nothing is copied from the model into the editor.
    if (!TcxInplaceEditorText::MayFill(AEditor))
        return;
    QStyledItemDelegate::setEditorData(AEditor, AIndex);
    // Filled is called only after a fill that actually went through.
    TcxInplaceEditorText::Filled(AEditor);
}
