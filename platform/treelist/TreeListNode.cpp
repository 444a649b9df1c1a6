#include "platform/treelist/TreeListNode.h"

#include "platform/treelist/TreeList.h"
#include "platform/treelist/TreeListDataModel.h"

#include <utility>

TcxTreeListNode::TcxTreeListNode(TcxTreeList *ATreeList, TcxTreeListNode *AParent, int ARecordIndex, Variant AKey)
    : FTreeList(ATreeList), FParent(AParent), FRecordIndex(ARecordIndex), FKey(std::move(AKey))
{
}

TcxTreeListNode *TcxTreeListNode::Items(int AIndex) const
{
    return AIndex >= 0 && AIndex < FChildren.size() ? FChildren.at(AIndex) : nullptr;
}

int TcxTreeListNode::Level() const
{
    int level = -1;
    for (const TcxTreeListNode *node = FParent; node; node = node->FParent)
        ++level;
    return level;
}

TcxTreeListNode *TcxTreeListNode::GetPrevSibling() const
{
    return FParent && FIndex > 0 ? FParent->Items(FIndex - 1) : nullptr;
}

TcxTreeListNode *TcxTreeListNode::GetNextSibling() const
{
    return FParent ? FParent->Items(FIndex + 1) : nullptr;
}

TcxTreeListNode *TcxTreeListNode::GetNext() const
{
    if (HasChildren())
        return FChildren.first();
    for (const TcxTreeListNode *node = this; node && node->FParent; node = node->FParent)
        if (TcxTreeListNode *sibling = node->GetNextSibling())
            return sibling;
    return nullptr;
}

bool TcxTreeListNode::IsAncestorOf(const TcxTreeListNode *ANode) const
{
    for (const TcxTreeListNode *node = ANode ? ANode->FParent : nullptr; node; node = node->FParent)
        if (node == this)
            return true;
    return false;
}

Variant TcxTreeListNode::Values(const TcxTreeListColumn *AColumn) const
{
    return FTreeList->DataModel()->Value(this, AColumn);
}

QString TcxTreeListNode::Texts(const TcxTreeListColumn *AColumn) const
{
    return FTreeList->DataModel()->Text(this, AColumn);
}

bool TcxTreeListNode::Expanded() const
{
    return IsRoot() || FTreeList->NodeExpanded(this);
}

void TcxTreeListNode::SetExpanded(bool AValue)
{
    FTreeList->SetNodeExpanded(this, AValue);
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
    for (const TcxTreeListNode *node = this; node && node->FParent && !stop; node = node->FParent)
        stop = node->GetNextSibling();
    for (TcxTreeListNode *node = GetFirstChild(); node && node != stop; node = node->GetNext())
        if (node->HasChildren())
            node->SetExpanded(AValue);
}

bool TcxTreeListNode::Focused() const
{
    return !IsRoot() && FTreeList->FocusedNode() == this;
}

void TcxTreeListNode::SetFocused(bool AValue)
{
    if (AValue)
        FTreeList->SetFocusedNode(this);
    else if (Focused())
        FTreeList->SetFocusedNode(nullptr);
}

bool TcxTreeListNode::Selected() const
{
    return FTreeList->NodeSelected(this);
}

void TcxTreeListNode::SetSelected(bool AValue)
{
    FTreeList->SetNodeSelected(this, AValue);
}

void TcxTreeListNode::MakeVisible()
{
    FTreeList->MakeNodeVisible(this);
}

void TcxTreeListNode::SetCheckState(Qt::CheckState AValue)
{
    FTreeList->SetNodeCheckState(this, AValue);
}
