#pragma once

#include <QtCore/QString>

class QTreeWidget;
class QTreeWidgetItem;

// Trees whose nodes carry a record ID: the number is kept as the data of the
// node's first column (Qt::UserRole). "The list's order" is the order of the
// nodes from top to bottom with every node's children after it. The null ID
// (-2147483648) stands for no node.
class TTreeViewUtils
{
public:
    TTreeViewUtils() = delete;

    static constexpr int NullID = -2147483647 - 1;

    // The node's ID; the null ID for no node.
    static int GetID(const QTreeWidgetItem *ATreeNode);
    // Stores AID as the node's ID.
    static void SetID(QTreeWidgetItem *ATreeNode, int AID);
    // The first node, in the list's order, whose ID is AID.
    static QTreeWidgetItem *FindNode(const QTreeWidget *ATreeNodes, int AID);
    // Among the children of AParentNode (the top-level nodes for nullptr), the
    // first whose ID is not AExcludeID and whose text equals ANodeText, with
    // or without regard to letter case (the user's locale).
    static QTreeWidgetItem *FindNode(const QTreeWidget *ATreeNodes, const QTreeWidgetItem *AParentNode,
                                     const QString &ANodeText, bool ACaseSensitive, int AExcludeID);
    // The ID of the first selected node in the list's order; the null ID when none is.
    static int GetSelectedID(const QTreeWidget *ATreeNodes);
    // Makes the node of that ID the current and selected one, when it exists.
    static void SelectNode(QTreeWidget *ATreeNodes, int AID);
    // Some node has children.
    static bool HasChildNode(const QTreeWidget *ATreeView);
    // Shows the lines and buttons of the top level only when some node has children.
    static void AutoDetermineIfShowRoot(QTreeWidget *ATreeView);
};
