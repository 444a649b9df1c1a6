#include "platform/treelist/TreeListNode.h"

#include "platform/treelist/TreeList.h"
#include "platform/treelist/TreeListDataModel.h"

#include <utility>

TcxTreeListNode::TcxTreeListNode(TcxTreeList *ATreeList)
{
    FUp.TreeList = ATreeList;
    FFlags = nfRoot | nfNullKey;
}

TcxTreeListNode::~TcxTreeListNode()
{
    if (!(FFlags & (nfNullKey | nfIntegerKey)))
        delete FKey.Other;
}

void TcxTreeListNode::SetKey(const Variant &AKey)
{
    if (!(FFlags & (nfNullKey | nfIntegerKey)))
        delete FKey.Other;
    FFlags &= ~(nfNullKey | nfIntegerKey);
    FKeyType = 0;
    if (AKey.isNull()) {
        FFlags |= nfNullKey;
        return;
    }
    const int type = AKey.typeId();
    if (type == QMetaType::Int || type == QMetaType::LongLong) {
        FFlags |= nfIntegerKey;
        FKeyType = static_cast<quint16>(type);
        FKey.Integer = AKey.toLongLong();
        return;
    }
    FKey.Other = new Variant(AKey);
}

Variant TcxTreeListNode::KeyValue() const
{
    if (FFlags & nfNullKey)
        return Variant();
    if (FFlags & nfIntegerKey)
        return FKeyType == QMetaType::Int ? Variant(static_cast<int>(FKey.Integer)) : Variant(qlonglong(FKey.Integer));
    return *FKey.Other;
}

TcxTreeList *TcxTreeListNode::TreeList() const
{
    const TcxTreeListNode *node = this;
    while (!node->IsRoot())
        node = node->FUp.Parent;
    return node->FUp.TreeList;
}

TcxTreeListNode *TcxTreeListNode::Items(int AIndex) const
{
    return AIndex >= 0 && AIndex < FCount ? FChildren[AIndex] : nullptr;
}

QList<TcxTreeListNode *> TcxTreeListNode::Children() const
{
    return QList<TcxTreeListNode *>(FChildren, FChildren + FCount);
}

int TcxTreeListNode::Level() const
{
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
    return parent ? parent->Items(FIndex + 1) : nullptr;
}

TcxTreeListNode *TcxTreeListNode::GetNext() const
{
    if (HasChildren())
        return FChildren[0];
    for (const TcxTreeListNode *node = this; node && node->Parent(); node = node->Parent())
        if (TcxTreeListNode *sibling = node->GetNextSibling())
            return sibling;
    return nullptr;
}

bool TcxTreeListNode::IsAncestorOf(const TcxTreeListNode *ANode) const
{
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
    for (const TcxTreeListNode *node = this; node && node->Parent() && !stop; node = node->Parent())
        stop = node->GetNextSibling();
    for (TcxTreeListNode *node = GetFirstChild(); node && node != stop; node = node->GetNext())
        if (node->HasChildren())
            node->SetExpanded(AValue);
}

bool TcxTreeListNode::Focused() const
{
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
