#pragma once

#include "platform/treelist/TreeList.h"

#include <QtCore/QPointer>
#include <QtWidgets/QStyleOptionViewItem>

#include <functional>

class QMimeData;
class QMouseEvent;
class QPainter;
class TImageList;
class TkwDBTreeList;

// A click on a node's check image, raised after the mouse handling is over.
using TOnTreeListStateClickEvent = std::function<void(TkwDBTreeList *ASender, int ARecordID)>;
// A mouse button went down on the tree (ADoubleClick for the second click of
// a double click), after the tree's own handling.
using TkwTreeListMouseDownEvent = std::function<void(TkwDBTreeList *ASender, QMouseEvent *AEvent, bool ADoubleClick)>;
// Before a data cell is painted: the handler may change the option (font,
// colours, background) that the tree paints with, or paint the cell itself
// and answer true.
using TkwTreeListCustomDrawCellEvent =
    std::function<bool(TkwDBTreeList *ASender, QPainter *APainter, QStyleOptionViewItem &AOption,
                       TcxTreeListNode *ANode, TcxTreeListColumn *AColumn)>;

enum class TkwTreeListDragState
{
    dsDragEnter,
    dsDragMove
};

// A drag over the tree: AFromSelf when it started in this tree; APos in
// viewport coordinates; the handler sets AAccept.
using TkwTreeListDragOverEvent =
    std::function<void(TkwDBTreeList *ASender, bool AFromSelf, const QPoint &APos, TkwTreeListDragState AState,
                       Qt::KeyboardModifiers AModifiers, bool &AAccept)>;
// A drop on the tree; the handler sets AHandled when it carried the drop out.
using TkwTreeListDragDropEvent = std::function<void(TkwDBTreeList *ASender, bool AFromSelf, const QPoint &APos,
                                                    Qt::KeyboardModifiers AModifiers, bool &AHandled)>;

// The data-aware tree list of the task lists: a check image in front of
// every node showing a Boolean field (ShowCheckBox, CheckBoxFieldName), a
// click on it reported once the mouse handling is over (OnStateClick), the
// siblings kept in the order of a numeric column (OrderColumnIndex) while no
// column is sorted, and the rows in the skin's even and odd colours. Drags
// are never carried out by the tree itself: its drag-over and drop events
// decide.
class TkwDBTreeList : public TcxTreeList
{
    Q_OBJECT
    Q_PROPERTY(bool ShowCheckBox READ ShowCheckBox WRITE SetShowCheckBox)
    Q_PROPERTY(QString CheckBoxFieldName READ CheckBoxFieldName WRITE SetCheckBoxFieldName)

public:
    explicit TkwDBTreeList(QWidget *AParent = nullptr, const QString &AName = QString());
    ~TkwDBTreeList() override;

    bool ShowCheckBox() const { return FShowCheckBox; }
    // On: the check images are made and shown; off: they go.
    void SetShowCheckBox(bool AValue);
    const QString &CheckBoxFieldName() const { return FCheckBoxFieldName; }
    void SetCheckBoxFieldName(const QString &AValue);
    // The column named the tree list's name followed by CheckBoxFieldName;
    // looked up again while it is missing (columns made later).
    TcxTreeListColumn *CheckBoxColumn() const;
    // Unchecked (0 and 1), checked (2) and grayed (3), 16 by 16; nullptr
    // while ShowCheckBox is off.
    TImageList *CheckImages() const { return FCheckImages; }

    // The column whose numeric value orders the siblings while no column is
    // sorted; -1 (none) at creation.
    int OrderColumnIndex() const { return FOrderColumnIndex; }
    void SetOrderColumnIndex(int AValue);

    // Some node of the tree has children.
    bool HasChildren() const;

    // The check image of a node: 2 when its value in the check-box column is
    // true, 0 otherwise; -1 (none) without check boxes or that column.
    int NodeStateImageIndex(const TcxTreeListNode *ANode) const;
    // The check image of a node as a check box (checked for image 2, grayed
    // for 3, unchecked otherwise); the tree's own without the images.
    bool NodeCheckBox(const TcxTreeListNode *ANode, Qt::CheckState &AState) const override;
    // A cell as the tree paints it, with what the custom drawing of its
    // data cells changes (text, font, colours).
    QStyleOptionViewItem CellViewOption(const TcxTreeListNode *ANode, const TcxTreeListColumn *AColumn) const override;
    // Where a node's check image stands, in viewport coordinates (empty when
    // it shows none or is not shown).
    QRect NodeStateImageRect(const TcxTreeListNode *ANode) const;

    // The skin's even and odd row colours, taken again.
    void ApplySkinColors();

    TOnTreeListStateClickEvent OnStateClick;
    TkwTreeListMouseDownEvent OnMouseDown;
    TkwTreeListCustomDrawCellEvent OnCustomDrawDataCell;
    TkwTreeListDragOverEvent OnDragOver;
    TkwTreeListDragDropEvent OnDragDrop;

    // --- own order by the order column
    bool HasOwnNodeOrder() const override;
    bool NodeBefore(const TcxTreeListNode *A, const TcxTreeListNode *B) const override;

    // Whether a drag's data was made by this tree (its name comes first).
    bool IsOwnDrag(const QMimeData *AData, QObject *ASource) const;

protected:
    bool event(QEvent *AEvent) override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent *AEvent) override;
    void dragEnterEvent(QDragEnterEvent *AEvent) override;
    void dragMoveEvent(QDragMoveEvent *AEvent) override;
    void dragLeaveEvent(QDragLeaveEvent *AEvent) override;
    void dropEvent(QDropEvent *AEvent) override;

private:
    void CreateCheckImages();
    void StateClick(int ARecordID);
    bool DragOver(QDropEvent *AEvent, TkwTreeListDragState AState);

    bool FShowCheckBox = false;
    QString FCheckBoxFieldName;
    mutable QPointer<TcxTreeListColumn> FCheckBoxColumn;
    TImageList *FCheckImages = nullptr;
    int FOrderColumnIndex = -1;
};
