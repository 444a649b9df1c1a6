#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

class QTreeWidget;
class QTreeWidgetItem;
class TFolder;
class TInfoObjectClass;

// Folder trees of the record types ("groups" on screen) and folder-ID
// helpers. A folder tree is a tree widget whose nodes carry an integer ID
// (NodeID): a folder's key; the null ID for the all-records node; the null
// ID plus one for the folder-root node, under which the top-level folders
// hang when it is present. The default folder of a record type is always
// the last top-level folder.
class TFolderUtils
{
public:
    TFolderUtils() = delete;

    // The ID of the folder-root ("my records") node.
    static constexpr int FolderRootNodeID = int(0x80000001);

    // The null ID: the selection of all records.
    static int GetFolderIDOfAllInfos();
    // The IDs of all folders below the parent at any depth, each folder
    // followed by its own sub-folders (siblings in their stored order),
    // preceded by the parent's ID when asked.
    static QList<int> GetSubFolderIDs(int AInfoTypeID, int AParentFolderID, bool AIncludeParent);
    // The parent folder is an ancestor of the folder at any depth (a folder
    // is not its own child); false when a folder along the way is missing
    // or has no parent.
    static bool IsOneOfChildFolders(int AInfoTypeID, int AFolderID, int AParentFolderID);
    // The folder is the record type's default folder.
    static bool IsDefaultFolder(int AInfoTypeID, int AFolderID);

    // A node for the folder under AParentNode (at the top when nullptr),
    // with the folder's name, its ID and the record class's folder pictures.
    static QTreeWidgetItem *AddFolderToList(const TInfoObjectClass &AInfoClass, const TFolder &AFolder,
                                            QTreeWidget *ATree, QTreeWidgetItem *AParentNode);
    // Loads the folder and adds it under the node of its parent (a top-level
    // folder under the folder-root node when the tree has one, else at the
    // top); nullptr when there is no such folder.
    static QTreeWidgetItem *AddFolderToList(const TInfoObjectClass &AInfoClass, int AFolderID, QTreeWidget *ATree);

    // Fills the tree with the folders of the record type: hidden folders
    // (with their sub-folders) only when the file's options show them for
    // the type; the default folder only with AIncludeDefaultFolder; the
    // folder-root node and the all-records node (first) when asked; the
    // whole tree sorted when the type's folders are sorted by name.
    static void FillFolderList(int AInfoTypeID, QTreeWidget *ATree, bool AIncludeAllInfos, bool AIncludeFolderRoot,
                               bool AIncludeDefaultFolder);

    // The ID a node carries; the null ID for no node.
    static int NodeID(const QTreeWidgetItem *ANode);
    // The first node (in tree order) that carries the ID; nullptr when none.
    static QTreeWidgetItem *FindNode(const QTreeWidget *ATree, int AID);
    static bool IsAllInfosNode(const QTreeWidgetItem *ANode);
    static bool IsMyInfosNode(const QTreeWidgetItem *ANode);
    // A node under which a folder may be created: any but the all-records node.
    static bool IsCommonFolderNode(const QTreeWidgetItem *ANode);

    // Sorts the nodes of one level (the top level of ATree, or the children
    // of ANode) in folder order: the default folder last, the others by name
    // in the user's locale, ignoring letter case; with ARecurse every level
    // below too. Expanded and selected nodes stay so.
    static void SortFolderList(QTreeWidget *ATree, int ADefaultFolderID, bool ARecurse);
    static void SortFolderList(QTreeWidgetItem *ANode, int ADefaultFolderID, bool ARecurse);
    // The tree of a folder dialog: the folder font of the options, one
    // column without header.
    static void PrepareDialogTree(QTreeWidget *ATree);

    // The folder order of two names (negative: A first).
    static int CompareFolders(const QString &AName1, int AID1, const QString &AName2, int AID2, int ADefaultFolderID);
};
