#pragma once

#include "platform/core/Variant.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QtGlobal>

class TcxTreeList;
class TcxTreeListColumn;
class TcxTreeListRootNode;

// One node of a data-aware tree list: a row of the data set placed under the
// row whose key its parent field names. The root has no row and holds the
// top-level nodes. The tree list's model owns the nodes and makes them anew
// when the rows change; keep a node only while the tree is unchanged (keep
// its key otherwise).
class TcxTreeListNode
{
public:
    TcxTreeListNode(const TcxTreeListNode &) = delete;
    TcxTreeListNode &operator=(const TcxTreeListNode &) = delete;

    TcxTreeList *TreeList() const;
    bool IsRoot() const { return (FFlags & nfRoot) != 0; }
    // nullptr for the root only; a top-level node answers the root.
    TcxTreeListNode *Parent() const;
    int Count() const { return FCount; }
    bool HasChildren() const { return FCount > 0; }
    TcxTreeListNode *Items(int AIndex) const;
    QList<TcxTreeListNode *> Children() const;
    // Place among the parent's children, from 0 (0 for the root).
    int Index() const { return FIndex; }
    // 0 for a top-level node, -1 for the root.
    int Level() const;
    TcxTreeListNode *GetFirstChild() const { return Items(0); }
    TcxTreeListNode *GetLastChild() const { return Items(FCount - 1); }
    TcxTreeListNode *GetPrevSibling() const;
    TcxTreeListNode *GetNextSibling() const;
    // The next node in the full walk (children first), nullptr after the last.
    TcxTreeListNode *GetNext() const;
    bool IsAncestorOf(const TcxTreeListNode *ANode) const;

    // The row among the data set's visible rows, -1 for the root.
    int RecordIndex() const { return FRecordIndex; }
    // The key field's value of the row (null for the root).
    Variant KeyValue() const;
    // The value of a column's field for this row, read from the data set.
    Variant Values(const TcxTreeListColumn *AColumn) const;
    QString Texts(const TcxTreeListColumn *AColumn) const;

    bool Expanded() const;
    void SetExpanded(bool AValue);
    void Expand(bool ARecursive);
    void Collapse(bool ARecursive);
    bool Focused() const;
    void SetFocused(bool AValue);
    bool Selected() const;
    void SetSelected(bool AValue);
    // Expands every ancestor and scrolls the node into view.
    void MakeVisible();

    // The check box of the node (shown when the tree list shows check boxes).
    Qt::CheckState CheckState() const { return static_cast<Qt::CheckState>(FCheckState); }
    bool Checked() const { return CheckState() == Qt::Checked; }
    // Through the tree list, which tells its OnNodeCheckChanged.
    void SetCheckState(Qt::CheckState AValue);
    void SetChecked(bool AValue) { SetCheckState(AValue ? Qt::Checked : Qt::Unchecked); }

private:
    friend class TcxTreeListDataModel;
    friend class TcxTreeListRootNode;
    // Nodes are made by the model, many at once.
    TcxTreeListNode() = default;
    void SetAllExpanded(bool AValue, bool ARecursive);
    // The root of the placing the node belongs to.
    const TcxTreeListRootNode *Root() const;

    enum : quint8 { nfRoot = 1, nfNullKey = 2, nfIntegerKey = 4 };

    // Under ANode (the root or a node of the same placing).
    void SetParent(const TcxTreeListNode *ANode) { FParent = ANode->IsRoot() ? -1 : ANode->FRecordIndex; }

    // A node is small: a data set may have hundreds of thousands of rows.
    // The nodes of a placing lie in one array by record index, behind a
    // pointer to their root.
    // The parent's record index, -1 under the root.
    int FParent = -1;
    // An integer key; any other key is kept by the root.
    qint32 FKey = 0;
    // Its children: a slice of the root's array of record indexes.
    int FFirstChild = 0;
    int FCount = 0;
    int FIndex = 0;
    int FRecordIndex = -1;
    quint8 FCheckState = Qt::Unchecked;
    quint8 FFlags = nfNullKey;
};

// The root of one placing of the rows: it holds the top-level nodes and
// what every node of the placing shares (the nodes by record index, the
// children's slices, keys that are no integer).
class TcxTreeListRootNode final : public TcxTreeListNode
{
public:
    explicit TcxTreeListRootNode(TcxTreeList *ATreeList);

private:
    friend class TcxTreeListNode;
    friend class TcxTreeListDataModel;

    TcxTreeList *FTreeList;
    TcxTreeListNode *FNodes = nullptr;
    const int *FChildren = nullptr;
    QHash<int, Variant> FOtherKeys;   // by record index
};
