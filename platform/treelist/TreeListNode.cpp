/*
 * Gives tree-list nodes their navigation, keys and state by arithmetic over packed arrays, not by
 * pointers. The nodes of a placing lie in one array indexed by record index, with a pointer to
 * their root stored just before the first element. Parent, children and non-integer keys are all
 * reached through that root. The parent is found by its record index in the same array, children
 * are a slice of the root's FChildren record-index array, and other keys sit in FOtherKeys.
 * Expansion, focus, selection, visibility and check state are asked of the owning tree list, and
 * values and texts of its data model.
 */
#include "platform/treelist/TreeListNode.h"

#include "platform/treelist/TreeList.h"
#include "platform/treelist/TreeListDataModel.h"

#include <utility>

TcxTreeListRootNode::TcxTreeListRootNode(TcxTreeList *ATreeList) : FTreeList(ATreeList)
{
    // The root has no row: nfRoot makes Root() answer the root itself instead of reading before an
    // array, and nfNullKey makes KeyValue() null.
    FFlags = nfRoot | nfNullKey;
}

const TcxTreeListRootNode *TcxTreeListNode::Root() const
{
    if (IsRoot())
        return static_cast<const TcxTreeListRootNode *>(this);
    // The array of the placing's nodes follows a pointer to their root.
    const TcxTreeListNode *first = this - FRecordIndex;
    return *reinterpret_cast<TcxTreeListRootNode *const *>(reinterpret_cast<const char *>(first)
                                                           - sizeof(TcxTreeListRootNode *));
}

TcxTreeListNode *TcxTreeListNode::Parent() const
{
    if (IsRoot())
        return nullptr;
    if (FParent < 0)
        return const_cast<TcxTreeListRootNode *>(Root());
    // FParent is the parent's record index in the same array: record 7 with FParent 2 lands on the
    // element for record 2.
    return const_cast<TcxTreeListNode *>(this - FRecordIndex + FParent);
}

Variant TcxTreeListNode::KeyValue() const
{
    if (FFlags & nfNullKey)
        return Variant();
    if (FFlags & nfIntegerKey)
        return Variant(static_cast<int>(FKey));
    // A record index with no entry gives a default Variant.
    return Root()->FOtherKeys.value(FRecordIndex);
}

TcxTreeList *TcxTreeListNode::TreeList() const
{
    return Root()->FTreeList;
}

TcxTreeListNode *TcxTreeListNode::Items(int AIndex) const
{
    if (AIndex < 0 || AIndex >= FCount)
        return nullptr;
    const TcxTreeListRootNode *root = Root();
    // FChildren maps slice positions to record indexes: with FFirstChild 10, Items(2) reads
    // FChildren[12] and takes that record's node from FNodes.
    return &root->FNodes[root->FChildren[FFirstChild + AIndex]];
}

QList<TcxTreeListNode *> TcxTreeListNode::Children() const
{
    QList<TcxTreeListNode *> result;
    result.reserve(FCount);
    for (int i = 0; i < FCount; ++i)
        result.append(Items(i));
    return result;
}

int TcxTreeListNode::Level() const
{
    // Starting at -1 makes the root, which has no parent, report -1, and a top-level node, whose
    // only ancestor is the root, report 0.
    int level = -1;
    for (const TcxTreeListNode *node = Parent(); node; node = node->Parent())
        ++level;
    return level;
}

TcxTreeListNode *TcxTreeListNode::GetPrevSibling() const
{
    const TcxTreeListNode *parent = Parent();
    return parent && FIndex > 0 ? parent->Items(FIndex - 1) : nullptr;
}

TcxTreeListNode *TcxTreeListNode::GetNextSibling() const
{
    const TcxTreeListNode *parent = Parent();
    // Items' bounds check answers nullptr past the last sibling.
    return parent ? parent->Items(FIndex + 1) : nullptr;
}

TcxTreeListNode *TcxTreeListNode::GetNext() const
{
    if (HasChildren())
        return Items(0);
    // Climbs from this node until some node has a next sibling; that sibling is next in the
    // children-first walk. The root ends the climb, since it has no siblings.
    for (const TcxTreeListNode *node = this; node && node->Parent(); node = node->Parent())
        if (TcxTreeListNode *sibling = node->GetNextSibling())
            return sibling;
    return nullptr;
}

bool TcxTreeListNode::IsAncestorOf(const TcxTreeListNode *ANode) const
{
    // Starts at ANode's parent, so a node is not its own ancestor; a null ANode gives false.
    for (const TcxTreeListNode *node = ANode ? ANode->Parent() : nullptr; node; node = node->Parent())
        if (node == this)
            return true;
    return false;
}

Variant TcxTreeListNode::Values(const TcxTreeListColumn *AColumn) const
{
    return TreeList()->DataModel()->Value(this, AColumn);
}

QString TcxTreeListNode::Texts(const TcxTreeListColumn *AColumn) const
{
    return TreeList()->DataModel()->Text(this, AColumn);
}

bool TcxTreeListNode::Expanded() const
{
    // The root always reports expanded without asking the tree list.
    return IsRoot() || TreeList()->NodeExpanded(this);
}

void TcxTreeListNode::SetExpanded(bool AValue)
{
    TreeList()->SetNodeExpanded(this, AValue);
}

void TcxTreeListNode::Expand(bool ARecursive)
{
    SetAllExpanded(true, ARecursive);
}

void TcxTreeListNode::Collapse(bool ARecursive)
{
    SetAllExpanded(false, ARecursive);
}

void TcxTreeListNode::SetAllExpanded(bool AValue, bool ARecursive)
{
    if (!IsRoot())
        SetExpanded(AValue);
    if (!ARecursive)
        return;
    // Walked without recursion (a long chain of parents must not exhaust the
    // stack) up to the first node after this one's descendants.
    const TcxTreeListNode *stop = nullptr;
    // stop becomes the next sibling of this node or of its nearest ancestor that has one, which is
    // the first node of the walk past this subtree; it stays nullptr when the subtree runs to the
    // end.
    for (const TcxTreeListNode *node = this; node && node->Parent() && !stop; node = node->Parent())
        stop = node->GetNextSibling();
    // Only nodes with children are set; leaves have nothing to expand.
    for (TcxTreeListNode *node = GetFirstChild(); node && node != stop; node = node->GetNext())
        if (node->HasChildren())
            node->SetExpanded(AValue);
}

bool TcxTreeListNode::Focused() const
{
    // The root never reports focused.
    return !IsRoot() && TreeList()->FocusedNode() == this;
}

void TcxTreeListNode::SetFocused(bool AValue)
{
    if (AValue)
        TreeList()->SetFocusedNode(this);
    else if (Focused())
        TreeList()->SetFocusedNode(nullptr);
}

bool TcxTreeListNode::Selected() const
{
    return TreeList()->NodeSelected(this);
}

void TcxTreeListNode::SetSelected(bool AValue)
{
    TreeList()->SetNodeSelected(this, AValue);
}

void TcxTreeListNode::MakeVisible()
{
    TreeList()->MakeNodeVisible(this);
}

void TcxTreeListNode::SetCheckState(Qt::CheckState AValue)
{
    TreeList()->SetNodeCheckState(this, AValue);
}
