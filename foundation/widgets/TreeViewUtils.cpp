/*
 * Keeps an integer record ID in each tree node, in column 0 under Qt::UserRole, and finds, selects
 * and inspects nodes by it. ID lookups walk every node, nested ones included, in pre-order through
 * QTreeWidgetItemIterator, while the text search looks at a single level. NullID stands both for a
 * missing node and for a node whose data does not convert to int.
 */
#include "foundation/widgets/TreeViewUtils.h"

#include <QtCore/QLocale>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItemIterator>

int TTreeViewUtils::GetID(const QTreeWidgetItem *ATreeNode)
{
    if (!ATreeNode)
        return NullID;
    bool ok = false;
    // Data that does not convert to int, no data included, reads as NullID, not as 0.
    const int id = ATreeNode->data(0, Qt::UserRole).toInt(&ok);
    return ok ? id : NullID;
}

void TTreeViewUtils::SetID(QTreeWidgetItem *ATreeNode, int AID)
{
    if (ATreeNode)
        ATreeNode->setData(0, Qt::UserRole, AID);
}

QTreeWidgetItem *TTreeViewUtils::FindNode(const QTreeWidget *ATreeNodes, int AID)
{
    if (!ATreeNodes)
        return nullptr;
    // The iterator needs a non-const tree, hence the const_cast; the nodes are only read. A search
    // for NullID finds the first node without a valid ID.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(ATreeNodes)); *it; ++it)
        if (GetID(*it) == AID)
            return *it;
    return nullptr;
}

QTreeWidgetItem *TTreeViewUtils::FindNode(const QTreeWidget *ATreeNodes, const QTreeWidgetItem *AParentNode,
                                          const QString &ANodeText, bool ACaseSensitive, int AExcludeID)
{
    if (!ATreeNodes)
        return nullptr;
    const QLocale locale;
    // Without case sensitivity both sides are lowercased with the default locale, so "Abc" and
    // "aBC" match.
    const QString wanted = ACaseSensitive ? ANodeText : locale.toLower(ANodeText);
    const int count = AParentNode ? AParentNode->childCount() : ATreeNodes->topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem *node = AParentNode ? AParentNode->child(i) : ATreeNodes->topLevelItem(i);
        // Passing NullID as AExcludeID also skips every node without a valid ID, since those read
        // as NullID too.
        if (GetID(node) == AExcludeID)
            continue;
        const QString text = node->text(0);
        if ((ACaseSensitive ? text : locale.toLower(text)) == wanted)
            return node;
    }
    return nullptr;
}

int TTreeViewUtils::GetSelectedID(const QTreeWidget *ATreeNodes)
{
    if (!ATreeNodes)
        return NullID;
    // Pre-order, first hit wins: with several nodes selected the earliest in the list's order
    // decides, and if that node has no valid ID the result is NullID even when later selected
    // nodes have one.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(ATreeNodes)); *it; ++it)
        if ((*it)->isSelected())
            return GetID(*it);
    return NullID;
}

void TTreeViewUtils::SelectNode(QTreeWidget *ATreeNodes, int AID)
{
    // An unknown ID leaves the current node and the selection as they were.
    if (QTreeWidgetItem *node = FindNode(ATreeNodes, AID))
        ATreeNodes->setCurrentItem(node);
}

bool TTreeViewUtils::HasChildNode(const QTreeWidget *ATreeView)
{
    if (!ATreeView)
        return false;
    // Checking the top level is enough: any deeper child means its top-level ancestor has
    // children.
    for (int i = 0; i < ATreeView->topLevelItemCount(); ++i)
        if (ATreeView->topLevelItem(i)->childCount() > 0)
            return true;
    return false;
}

void TTreeViewUtils::AutoDetermineIfShowRoot(QTreeWidget *ATreeView)
{
    // The decoration is set once from the current nodes, so it has to be set again after nodes are
    // added or removed.
    if (ATreeView)
        ATreeView->setRootIsDecorated(HasChildNode(ATreeView));
}
