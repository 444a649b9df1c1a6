/*
 * Extends the base tree list with a check image in front of each node, reading a Boolean column,
 * plus the mouse, drag and skin handling around it. A plain left press on that image is swallowed
 * and reported later through a queued StateClick. Sibling order follows a numeric column while
 * OrderColumnIndex points at one. Drag-over and drop only ask the OnDragOver and OnDragDrop
 * handlers and always answer with a copy, so the tree itself never moves rows. A skin-change event
 * reapplies the row colours and redraws the check images in place.
 */
#include "shell/tasks/KwDBTreeList.h"

#include "platform/core/NullValues.h"
#include "platform/graphics/ImageList.h"
#include "platform/grid/GridTypes.h"
#include "platform/treelist/TreeListColumn.h"
#include "platform/treelist/TreeListDataModel.h"
#include "platform/treelist/TreeListNode.h"
#include "shell/tasks/KwDBTreeListDelegate.h"
#include "ui/theme/KwSkinChangedEvent.h"
#include "ui/theme/KwSkinController.h"

#include <QtCore/QMimeData>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>

namespace {

// One check image as the style draws a check box in the given state.
QPixmap KwDBTreeListCheckImage(const QWidget *AWidget, QStyle::StateFlag ACheck)
{
    // Draws onto a transparent 16 by 16 pixmap. If the style's indicator fits, it is centred; a 13
    // by 13 indicator, for example, lands at (1, 1). A larger or invalid indicator is drawn over
    // the whole pixmap.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QStyleOptionButton option;
    option.initFrom(AWidget);
    option.rect = QRect(0, 0, 16, 16);
    option.state = QStyle::State_Enabled | ACheck;
    const QRect indicator = AWidget->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, AWidget);
    if (indicator.isValid() && indicator.width() <= 16 && indicator.height() <= 16)
        option.rect = QRect((16 - indicator.width()) / 2, (16 - indicator.height()) / 2, indicator.width(),
                            indicator.height());
    AWidget->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, AWidget);
    return pixmap;
}

} // namespace

TkwDBTreeList::TkwDBTreeList(QWidget *AParent, const QString &AName) : TcxTreeList(AParent, AName)
{
    // Drops are accepted on both the widget and its viewport. The drop indicator stays off because
    // the handlers, not the tree, decide where a drop goes.
    setItemDelegate(new TkwDBTreeListDelegate(this));
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(false);
    ApplySkinColors();
}

TkwDBTreeList::~TkwDBTreeList()
{
    // The handlers are cleared first, so none of them is called once destruction of the tree has
    // begun.
    OnStateClick = nullptr;
    OnMouseDown = nullptr;
    OnCustomDrawDataCell = nullptr;
    OnDragOver = nullptr;
    OnDragDrop = nullptr;
}

// --- Check boxes

void TkwDBTreeList::SetShowCheckBox(bool AValue)
{
    // Setting the same value again changes nothing and causes no repaint.
    if (FShowCheckBox == AValue)
        return;
    FShowCheckBox = AValue;
    if (AValue) {
        CreateCheckImages();
    } else {
        // After this, CheckImages() returns nullptr.
        delete FCheckImages;
        FCheckImages = nullptr;
    }
    viewport()->update();
}

void TkwDBTreeList::CreateCheckImages()
{
    // The image list is made once and then cleared and refilled. Its address therefore stays the
    // same across skin changes for anyone holding CheckImages().
    if (!FCheckImages) {
        FCheckImages = new TImageList(this, 16, 16);
        FCheckImages->setObjectName(QStringLiteral("CheckImages"));
    }
    FCheckImages->Clear();
    const QPixmap unchecked = KwDBTreeListCheckImage(this, QStyle::State_Off);
    // Index 0 and index 1 are both unchecked, 2 is checked and 3 is grayed; callers rely on these
    // indices.
    FCheckImages->Add(QIcon(unchecked));
    FCheckImages->Add(QIcon(unchecked));
    FCheckImages->Add(QIcon(KwDBTreeListCheckImage(this, QStyle::State_On)));
    FCheckImages->Add(QIcon(KwDBTreeListCheckImage(this, QStyle::State_NoChange)));
}

void TkwDBTreeList::SetCheckBoxFieldName(const QString &AValue)
{
    FCheckBoxFieldName = AValue;
    // Dropping the cached column forces a fresh lookup on next use. The QPointer also goes null by
    // itself if the column is deleted.
    FCheckBoxColumn = nullptr;
    viewport()->update();
}

TcxTreeListColumn *TkwDBTreeList::CheckBoxColumn() const
{
    // The lookup name is the tree's name plus the field, for example "tlList" plus
    // "C_CompletedFlag". While no such column exists, every call looks it up again.
    if (!FCheckBoxColumn && !FCheckBoxFieldName.isEmpty())
        FCheckBoxColumn = ColumnByName(objectName() + FCheckBoxFieldName);
    return FCheckBoxColumn;
}

int TkwDBTreeList::NodeStateImageIndex(const TcxTreeListNode *ANode) const
{
    // The root node never shows a check image.
    if (!ANode || ANode->IsRoot() || !FShowCheckBox)
        return -1;
    TcxTreeListColumn *column = CheckBoxColumn();
    if (!column)
        return -1;
    const Variant value = ANode->Values(column);
    // Only a valid, non-null value that converts to true gives image 2. Null, false or a missing
    // value give image 0.
    return value.isValid() && !value.isNull() && value.toBool() ? 2 : 0;
}

bool TkwDBTreeList::NodeCheckBox(const TcxTreeListNode *ANode, Qt::CheckState &AState) const
{
    const int image = NodeStateImageIndex(ANode);
    if (image < 0)
        return TcxTreeList::NodeCheckBox(ANode, AState);
    AState = image == 2 ? Qt::Checked : image == 3 ? Qt::PartiallyChecked : Qt::Unchecked;
    return true;
}

QStyleOptionViewItem TkwDBTreeList::CellViewOption(const TcxTreeListNode *ANode,
                                                   const TcxTreeListColumn *AColumn) const
{
    QStyleOptionViewItem option = TcxTreeList::CellViewOption(ANode, AColumn);
    // Without a handler, a node or a column, the base option is returned unchanged. The handler's
    // return value is ignored here.
    if (!OnCustomDrawDataCell || !ANode || !AColumn)
        return option;
    // A handler that paints the cell itself paints on a scratch image; the
    // look it gives the cell is what it leaves in the option.
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&scratch);
    OnCustomDrawDataCell(const_cast<TkwDBTreeList *>(this), &painter, option, const_cast<TcxTreeListNode *>(ANode),
                         const_cast<TcxTreeListColumn *>(AColumn));
    return option;
}

QRect TkwDBTreeList::NodeStateImageRect(const TcxTreeListNode *ANode) const
{
    if (NodeStateImageIndex(ANode) < 0)
        return QRect();
    // The image sits at the left edge of the node's cell in the tree column, is StateImageWidth
    // wide and spans the full row height.
    const QRect cell = visualRect(DataModel()->IndexOfNode(ANode, TreeColumn()));
    if (!cell.isValid())
        return QRect();
    return QRect(cell.left(), cell.top(), TkwDBTreeListDelegate::StateImageWidth, cell.height());
}

void TkwDBTreeList::StateClick(int ARecordID)
{
    if (OnStateClick)
        OnStateClick(this, ARecordID);
}

// --- Order

void TkwDBTreeList::SetOrderColumnIndex(int AValue)
{
    if (FOrderColumnIndex == AValue)
        return;
    FOrderColumnIndex = AValue;
    // A change of index immediately re-sorts the nodes.
    RefreshNodeOrder();
}

bool TkwDBTreeList::HasOwnNodeOrder() const
{
    // Own ordering applies only while the index names an existing column.
    return FOrderColumnIndex >= 0 && Columns(FOrderColumnIndex) != nullptr;
}

bool TkwDBTreeList::NodeBefore(const TcxTreeListNode *A, const TcxTreeListNode *B) const
{
    const TcxTreeListColumn *column = Columns(FOrderColumnIndex);
    if (!column)
        return TcxTreeList::NodeBefore(A, B);
    // Ascending by the number; a node without one comes first, as zero.
    const Variant a = A->Values(column);
    const Variant b = B->Values(column);
    // Orders are compared as doubles. For example, a null order counts as 0 and so comes before an
    // order of 3; equal orders fall back to the base comparison.
    const double orderA = a.isNull() ? 0.0 : a.toDouble();
    const double orderB = b.isNull() ? 0.0 : b.toDouble();
    if (orderA != orderB)
        return orderA < orderB;
    return TcxTreeList::NodeBefore(A, B);
}

bool TkwDBTreeList::HasChildren() const
{
    // Checking only the top-level nodes is enough, because any deeper node with children has a
    // top-level ancestor that has children.
    for (TcxTreeListNode *node : Root()->Children())
        if (node->HasChildren())
            return true;
    return false;
}

// --- Skin

void TkwDBTreeList::ApplySkinColors()
{
    QColor even;
    QColor odd;
    // Without a skin controller, or with colours that are invalid, the palette keeps its own
    // colours. Rows alternate only when both colours are valid and differ.
    if (const TkwSkinController *controller = TkwSkinController::Sole(false)) {
        even = controller->CurrentSkinInfo().ContentEvenColor;
        odd = controller->CurrentSkinInfo().ContentOddColor;
    }
    QPalette colors = palette();
    if (even.isValid())
        colors.setColor(QPalette::Base, even);
    if (odd.isValid())
        colors.setColor(QPalette::AlternateBase, odd);
    setPalette(colors);
    setAlternatingRowColors(even.isValid() && odd.isValid() && even != odd);
}

bool TkwDBTreeList::event(QEvent *AEvent)
{
    // The skin event is consumed here and never reaches the base class. The check images are
    // redrawn only while they are shown.
    if (AEvent->type() == TkwSkinChangedEvent::EventType) {
        ApplySkinColors();
        if (FCheckImages)
            CreateCheckImages();
        return true;
    }
    return TcxTreeList::event(AEvent);
}

// --- Mouse

void TkwDBTreeList::mousePressEvent(QMouseEvent *AEvent)
{
    int recordID = NullID;
    bool stateHit = false;
    // Only a left press with no other button down and no Shift, Ctrl or Alt is tested against the
    // image. Any other press goes to the base class, where it selects as usual.
    if (AEvent->button() == Qt::LeftButton && AEvent->buttons() == Qt::LeftButton
        && (AEvent->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0) {
        const QPoint pos = AEvent->position().toPoint();
        TcxTreeListNode *node = NodeAt(pos);
        if (node && NodeStateImageRect(node).contains(pos)) {
            stateHit = true;
            bool ok = false;
            const int key = node->KeyValue().toInt(&ok);
            // A key that is not an integer still swallows the click, but no StateClick is raised.
            recordID = ok ? key : NullID;
        }
    }
    if (stateHit) {
        // A click on the check image leaves the focus and the selection as they are.
        if (focusPolicy() != Qt::NoFocus)
            setFocus(Qt::MouseFocusReason);
        AEvent->accept();
    } else {
        TcxTreeList::mousePressEvent(AEvent);
    }
    // OnMouseDown runs for every press, hits on the check image included, after the tree's own
    // handling.
    if (OnMouseDown)
        OnMouseDown(this, AEvent, false);
    if (stateHit && recordID != NullID)
        QMetaObject::invokeMethod(
            this, [this, recordID] { StateClick(recordID); }, Qt::QueuedConnection);
}

void TkwDBTreeList::mouseDoubleClickEvent(QMouseEvent *AEvent)
{
    const QPoint pos = AEvent->position().toPoint();
    TcxTreeListNode *node = NodeAt(pos);
    // A quick second click on a check image is a second click on it.
    if (AEvent->button() == Qt::LeftButton && node && NodeStateImageRect(node).contains(pos)) {
        // Treating the second click as a press raises a second StateClick. OnMouseDown then
        // reports it with ADoubleClick false, and the base double-click handling does not run.
        mousePressEvent(AEvent);
        return;
    }
    TcxTreeList::mouseDoubleClickEvent(AEvent);
    if (OnMouseDown)
        OnMouseDown(this, AEvent, true);
}

// --- Drag and drop

bool TkwDBTreeList::IsOwnDrag(const QMimeData *AData, QObject *ASource) const
{
    // When a source is known, only this tree or its viewport counts as the tree's own drag.
    if (ASource)
        return ASource == this || ASource == viewport();
    // Without a drag in progress (a drop sent by the program) the data tell.
    if (!AData || !AData->hasFormat(QString::fromLatin1(cxGridRecordKeysMimeType)))
        return false;
    const QByteArray data = AData->data(QString::fromLatin1(cxGridRecordKeysMimeType));
    // The own-drag test compares the first line of the record-key data with the tree's name;
    // "tlList\n..." matches a tree named tlList.
    return QString::fromUtf8(data).section(QLatin1Char('\n'), 0, 0) == objectName();
}

bool TkwDBTreeList::DragOver(QDropEvent *AEvent, TkwTreeListDragState AState)
{
    // Without a handler, or when the handler does not set the flag, the drag is refused.
    bool accept = false;
    if (OnDragOver)
        OnDragOver(this, IsOwnDrag(AEvent->mimeData(), AEvent->source()), AEvent->position().toPoint(), AState,
                   AEvent->modifiers(), accept);
    if (accept) {
        // Forcing a copy action keeps the drag source from deleting its rows after the drop.
        AEvent->setDropAction(Qt::CopyAction);
        AEvent->accept();
    } else {
        AEvent->ignore();
    }
    return accept;
}

void TkwDBTreeList::dragEnterEvent(QDragEnterEvent *AEvent)
{
    DragOver(AEvent, TkwTreeListDragState::dsDragEnter);
}

void TkwDBTreeList::dragMoveEvent(QDragMoveEvent *AEvent)
{
    // The view scrolls near its edges; the event decides.
    TcxTreeList::dragMoveEvent(AEvent);
    DragOver(AEvent, TkwTreeListDragState::dsDragMove);
}

void TkwDBTreeList::dragLeaveEvent(QDragLeaveEvent *AEvent)
{
    // Leaving is passed straight to the base class.
    TcxTreeList::dragLeaveEvent(AEvent);
}

void TkwDBTreeList::dropEvent(QDropEvent *AEvent)
{
    bool handled = false;
    if (OnDragDrop)
        OnDragDrop(this, IsOwnDrag(AEvent->mimeData(), AEvent->source()), AEvent->position().toPoint(),
                   AEvent->modifiers(), handled);
    // The tree never moves nodes itself: the rows follow the data.
    AEvent->setDropAction(Qt::CopyAction);
    if (handled)
        AEvent->accept();
    else
        AEvent->ignore();
    // A synthetic leave after the drop lets the base class end its drag-over handling, as it would
    // when a drag leaves the tree.
    QDragLeaveEvent leave;
    TcxTreeList::dragLeaveEvent(&leave);
}
