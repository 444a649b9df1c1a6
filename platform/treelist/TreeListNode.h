#pragma once

#include "platform/core/Variant.h"

#include <QtCore/QList>

class TcxTreeList;
class TcxTreeListColumn;

// One node of a data-aware tree list: a row of the data set placed under the
// row whose key its parent field names. The root has no row and holds the
// top-level nodes. The tree list's model owns the nodes and makes them anew
// when the rows change; keep a node only while the tree is unchanged (keep
// its key otherwise).
class TcxTreeListNode
{
public:
    TcxTreeListNode(TcxTreeList *ATreeList, TcxTreeListNode *AParent, int ARecordIndex, Variant AKey);
    TcxTreeListNode(const TcxTreeListNode &) = delete;
    TcxTreeListNode &operator=(const TcxTreeListNode &) = delete;

    TcxTreeList *TreeList() const { return FTreeList; }
    bool IsRoot() const { return FParent == nullptr; }
    // nullptr for the root only; a top-level node answers the root.
    TcxTreeListNode *Parent() const { return FParent; }
    int Count() const { return static_cast<int>(FChildren.size()); }
    bool HasChildren() const { return !FChildren.isEmpty(); }
    TcxTreeListNode *Items(int AIndex) const;
    const QList<TcxTreeListNode *> &Children() const { return FChildren; }
    // Place among the parent's children, from 0 (0 for the root).
    int Index() const { return FIndex; }
    // 0 for a top-level node, -1 for the root.
    int Level() const;
    TcxTreeListNode *GetFirstChild() const { return FChildren.isEmpty() ? nullptr : FChildren.first(); }
    TcxTreeListNode *GetLastChild() const { return FChildren.isEmpty() ? nullptr : FChildren.last(); }
    TcxTreeListNode *GetPrevSibling() const;
    TcxTreeListNode *GetNextSibling() const;
    // The next node in the full walk (children first), nullptr after the last.
    TcxTreeListNode *GetNext() const;
    bool IsAncestorOf(const TcxTreeListNode *ANode) const;

    // The row among the data set's visible rows, -1 for the root.
    int RecordIndex() const { return FRecordIndex; }
    // The key field's value of the row (null for the root).
    const Variant &KeyValue() const { return FKey; }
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
    Qt::CheckState CheckState() const { return FCheckState; }
    bool Checked() const { return FCheckState == Qt::Checked; }
    // Through the tree list, which tells its OnNodeCheckChanged.
    void SetCheckState(Qt::CheckState AValue);
    void SetChecked(bool AValue) { SetCheckState(AValue ? Qt::Checked : Qt::Unchecked); }

private:
    friend class TcxTreeListDataModel;
    void SetAllExpanded(bool AValue, bool ARecursive);

    TcxTreeList *FTreeList;
    TcxTreeListNode *FParent;
    QList<TcxTreeListNode *> FChildren;
    int FIndex = 0;
    int FRecordIndex;
    Variant FKey;
    Qt::CheckState FCheckState = Qt::Unchecked;
};
