/*
 * Reads the folders of a record type and builds them into QTreeWidget trees. Each node keeps its
 * folder ID under Qt::UserRole of column 0, so NodeID, FindNode and the node tests can map nodes
 * back to folders. FillFolderList clears the tree, may add a root node, and adds the folders level
 * by level under the hidden and default-folder rules. It sorts them by name when the user chose
 * so, then puts an all-records node with NullID on top. The ID helpers walk parent links read from
 * the same folder query and stop at cycles.
 */
#include "ui/folders/FolderUtils.h"

#include "foundation/options/Options.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/domain/DomainObject.h"
#include "platform/core/NullValues.h"
#include "platform/core/TextCollation.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/ImageList.h"
#include "records/types/Folder.h"
#include "records/types/FolderGateway.h"
#include "records/core/InfoObject.h"
#include "records/types/InfoTypeMgr.h"
#include "ui/folders/FolderTreeOptions.h"
#include "ui/theme/ImagesForm.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItemIterator>

#include <algorithm>
#include <map>
#include <vector>

namespace {

// One folder as read for a tree.
struct TFolderRow
{
    // NullID means no folder; a ParentID of NullID marks a top-level folder.
    int ID = NullID;
    int ParentID = NullID;
    QString Name;
    bool IsDefault = false;
    bool Visible = true;
};

// The folders of the record type in their stored order (default flag,
// then order).
std::vector<TFolderRow> ReadTypeFolders(int AInfoTypeID)
{
    std::vector<TFolderRow> rows;
    const IDataSetSourcePtr source = TFolderGateway::FindAllByInfoTypeID(AInfoTypeID, dstOffline);
    // The folder object reads from whatever row the source is on, so each loop step sees the next
    // folder without creating a new object.
    auto folder = TDomainObject::NewOnHolder<TFolder>(source, false, false, true, true);
    for (source->First(); !source->Eof(); source->Next()) {
        TFolderRow row;
        row.ID = folder->GetKey();
        row.ParentID = folder->ParentID();
        row.Name = folder->GetName();
        row.IsDefault = folder->IsDefault();
        row.Visible = folder->Visible();
        rows.push_back(row);
    }
    return rows;
}

QIcon FolderNodeIcon(int AImageIndex, int ASelectedIndex)
{
    const TImagesForm *images = TImagesForm::Current();
    // Without an images form or its small list the node gets an empty icon.
    if (!images || !images->ilSmallMain)
        return QIcon();
    QIcon icon = images->ilSmallMain->Icon(AImageIndex);
    // The selected-state image is added only when it differs from the normal one and exists in the
    // list.
    if (ASelectedIndex != AImageIndex && images->ilSmallMain->HasImage(ASelectedIndex))
        icon.addPixmap(images->ilSmallMain->Pixmap(ASelectedIndex), QIcon::Selected);
    return icon;
}

QTreeWidgetItem *NewFolderNode(QTreeWidget *ATree, QTreeWidgetItem *AParentNode, const QString &AText, int AID,
                         int AImageIndex, int ASelectedIndex)
{
    // A null parent node makes a top-level item.
    auto *node = AParentNode ? new QTreeWidgetItem(AParentNode) : new QTreeWidgetItem(ATree);
    node->setText(0, AText);
    node->setData(0, Qt::UserRole, AID);
    node->setIcon(0, FolderNodeIcon(AImageIndex, ASelectedIndex));
    return node;
}

QList<QTreeWidgetItem *> FolderLevelNodes(QTreeWidget *ATree, QTreeWidgetItem *ANode)
{
    QList<QTreeWidgetItem *> nodes;
    // A null node stands for the tree's top level.
    const int count = ANode ? ANode->childCount() : ATree->topLevelItemCount();
    for (int i = 0; i < count; ++i)
        nodes.append(ANode ? ANode->child(i) : ATree->topLevelItem(i));
    return nodes;
}

// Expanded and selected states of a subtree, which moving its node loses.
void SaveFolderViewStates(QTreeWidgetItem *ANode, QHash<QTreeWidgetItem *, QPair<bool, bool>> &AStates)
{
    // Keyed by item pointer: the items are only moved, never recreated, so the keys stay valid
    // through the re-adding.
    AStates.insert(ANode, {ANode->isExpanded(), ANode->isSelected()});
    for (int i = 0; i < ANode->childCount(); ++i)
        SaveFolderViewStates(ANode->child(i), AStates);
}

void RestoreFolderViewStates(const QHash<QTreeWidgetItem *, QPair<bool, bool>> &AStates)
{
    for (auto it = AStates.cbegin(); it != AStates.cend(); ++it) {
        it.key()->setExpanded(it.value().first);
        it.key()->setSelected(it.value().second);
    }
}

void SortFolderLevel(QTreeWidget *ATree, QTreeWidgetItem *ANode, int ADefaultFolderID, bool ARecurse)
{
    const QList<QTreeWidgetItem *> nodes = FolderLevelNodes(ATree, ANode);
    QList<QTreeWidgetItem *> sorted = nodes;
    // stable_sort keeps the read order of folders that compare equal.
    std::stable_sort(sorted.begin(), sorted.end(), [ADefaultFolderID](QTreeWidgetItem *A, QTreeWidgetItem *B) {
        return TFolderUtils::CompareFolders(A->text(0), TFolderUtils::NodeID(A), B->text(0),
                                            TFolderUtils::NodeID(B), ADefaultFolderID) < 0;
    });
    // Nodes are taken out and re-added only when the order changes; moving them loses expansion
    // and selection, hence the saved states.
    if (sorted != nodes) {
        QTreeWidget *tree = ANode ? ANode->treeWidget() : ATree;
        // The current item is remembered because taking nodes out of the tree can move currency
        // elsewhere.
        QTreeWidgetItem *current = tree ? tree->currentItem() : nullptr;
        QHash<QTreeWidgetItem *, QPair<bool, bool>> states;
        for (QTreeWidgetItem *node : nodes)
            SaveFolderViewStates(node, states);
        for (QTreeWidgetItem *node : nodes) {
            // Both calls detach the node without deleting it, so it can be re-added in sorted
            // order.
            if (ANode)
                ANode->removeChild(node);
            else
                ATree->takeTopLevelItem(ATree->indexOfTopLevelItem(node));
        }
        if (ANode)
            ANode->addChildren(sorted);
        else
            ATree->addTopLevelItems(sorted);
        RestoreFolderViewStates(states);
        // The current item is put back only if it was inside the moved subtrees, and with NoUpdate
        // so the selection just restored stays as it is.
        if (tree && current && states.contains(current))
            tree->setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    }
    // Recursion walks the sorted list, so every child level is sorted as well.
    if (ARecurse)
        for (QTreeWidgetItem *node : sorted)
            SortFolderLevel(ATree, node, ADefaultFolderID, true);
}

} // namespace

int TFolderUtils::GetFolderIDOfAllInfos()
{
    // The all-records node carries NullID as its ID; see FillFolderList.
    return NullID;
}

QList<int> TFolderUtils::GetSubFolderIDs(int AInfoTypeID, int AParentFolderID, bool AIncludeParent)
{
    const std::vector<TFolderRow> rows = ReadTypeFolders(AInfoTypeID);
    // Maps each parent ID to its child IDs in read order; top-level folders sit under NullID.
    QHash<int, QList<int>> children;
    for (const TFolderRow &row : rows)
        children[row.ParentID].append(row.ID);
    QList<int> result;
    if (AIncludeParent)
        result.append(AParentFolderID);
    // Depth first; a folder met twice (a damaged tree) is not walked again.
    QSet<int> seen{AParentFolderID};
    std::vector<int> pending;
    const QList<int> top = children.value(AParentFolderID);
    // Pushed in reverse so the stack pops them in read order, a pre-order walk. If A has children
    // B and C and B has child D, the result is B, D, C, with A first when included.
    for (auto it = top.crbegin(); it != top.crend(); ++it)
        pending.push_back(*it);
    while (!pending.empty()) {
        const int id = pending.back();
        pending.pop_back();
        // AParentFolderID is in seen from the start, so a cycle leading back to it is not walked.
        if (seen.contains(id))
            continue;
        seen.insert(id);
        result.append(id);
        const QList<int> below = children.value(id);
        for (auto it = below.crbegin(); it != below.crend(); ++it)
            pending.push_back(*it);
    }
    return result;
}

bool TFolderUtils::IsOneOfChildFolders(int AInfoTypeID, int AFolderID, int AParentFolderID)
{
    QHash<int, int> parents;
    for (const TFolderRow &row : ReadTypeFolders(AInfoTypeID))
        parents.insert(row.ID, row.ParentID);
    QSet<int> seen;
    int id = AFolderID;
    // Walks up the parent links from AFolderID. It stops with false at a top-level folder, an
    // unknown ID or a cycle. With 5 under 3 under 1, asking about 5 and 1 checks parent 3, moves
    // on to 3, finds parent 1 and returns true. A folder never counts as its own child.
    while (parents.contains(id) && !seen.contains(id)) {
        seen.insert(id);
        const int parent = parents.value(id);
        if (parent == NullID)
            return false;
        if (parent == AParentFolderID)
            return true;
        id = parent;
    }
    return false;
}

bool TFolderUtils::IsDefaultFolder(int AInfoTypeID, int AFolderID)
{
    TInfoTypeMgr *mgr = TInfoTypeMgr::Sole(false);
    // False without a type manager or for NullID.
    return mgr && AFolderID != NullID && mgr->GetDefaultFolderID(AInfoTypeID) == AFolderID;
}

QTreeWidgetItem *TFolderUtils::AddFolderToList(const TInfoObjectClass &AInfoClass, const TFolder &AFolder,
                                               QTreeWidget *ATree, QTreeWidgetItem *AParentNode)
{
    return NewFolderNode(ATree, AParentNode, AFolder.GetName(), AFolder.GetKey(), AInfoClass.ImageIndexOfSubFolder(),
                   AInfoClass.SelectedIndexOfSubFolder());
}

QTreeWidgetItem *TFolderUtils::AddFolderToList(const TInfoObjectClass &AInfoClass, int AFolderID, QTreeWidget *ATree)
{
    // Returns null for NullID or for an ID whose loaded folder reports IsNew.
    if (AFolderID == NullID)
        return nullptr;
    auto folder = TDomainObject::New<TFolder>(AFolderID);
    if (folder->IsNew())
        return nullptr;
    // A top-level folder goes under the root node. FindNode gives null when the tree has no root
    // node or no parent node, and the new node is then top-level.
    QTreeWidgetItem *parent = folder->ParentID() == NullID ? FindNode(ATree, FolderRootNodeID)
                                                           : FindNode(ATree, folder->ParentID());
    return AddFolderToList(AInfoClass, *folder, ATree, parent);
}

void TFolderUtils::FillFolderList(int AInfoTypeID, QTreeWidget *ATree, bool AIncludeAllInfos,
                                  bool AIncludeFolderRoot, bool AIncludeDefaultFolder)
{
    TInfoTypeMgr *mgr = TInfoTypeMgr::Sole();
    const TInfoObjectClass *infoClass = mgr->GetInfoClass(AInfoTypeID);
    // Repaints are off during the rebuild; the guard turns them back on at every return, including
    // the early one below.
    ATree->setUpdatesEnabled(false);
    struct TUpdatesOn
    {
        QTreeWidget *Tree;
        ~TUpdatesOn() { Tree->setUpdatesEnabled(true); }
    } updatesOn{ATree};
    ATree->clear();
    // Without a class for the type, the tree is left empty.
    if (!infoClass)
        return;

    QTreeWidgetItem *root = nullptr;
    if (AIncludeFolderRoot)
        root = NewFolderNode(ATree, nullptr, TVxRSStore::Sole()->Folders(), FolderRootNodeID,
                       infoClass->ImageIndexOfRootFolder(), infoClass->SelectedIndexOfRootFolder());

    const bool showHidden = TFolderTreeOptions::ShowHiddenFolders(*infoClass);
    const std::vector<TFolderRow> rows = ReadTypeFolders(AInfoTypeID);
    int defaultFolderID = NullID;
    // Level by level from the top, each level in the order read; a folder
    // left out hides its sub-folders.
    QList<QPair<int, QTreeWidgetItem *>> level{{NullID, root}};
    QSet<int> added;
    while (!level.isEmpty()) {
        QList<QPair<int, QTreeWidgetItem *>> next;
        for (const auto &[parentID, parentNode] : level) {
            for (const TFolderRow &row : rows) {
                // added keeps a folder from being listed twice when the read rows repeat it.
                if (row.ParentID != parentID || added.contains(row.ID))
                    continue;
                // The default folder's ID is recorded for sorting even when the folder itself is
                // left out.
                if (row.IsDefault) {
                    defaultFolderID = row.ID;
                    if (!AIncludeDefaultFolder)
                        continue;
                }
                // A hidden folder is left out unless the user chose to show hidden folders.
                if (!row.Visible && !showHidden)
                    continue;
                added.insert(row.ID);
                QTreeWidgetItem *node = NewFolderNode(ATree, parentNode, row.Name, row.ID,
                                                infoClass->ImageIndexOfSubFolder(),
                                                infoClass->SelectedIndexOfSubFolder());
                next.append({row.ID, node});
            }
        }
        level = next;
    }

    // Sorts the whole tree recursively by collated name, with the default folder last on its
    // level.
    if (TFolderTreeOptions::SortFoldersByName(*infoClass))
        SortFolderList(ATree, defaultFolderID, true);

    // Inserted after sorting, so the all-records node stays first.
    if (AIncludeAllInfos) {
        auto *all = new QTreeWidgetItem();
        all->setText(0, infoClass->TitleOfAll());
        all->setData(0, Qt::UserRole, NullID);
        all->setIcon(0, FolderNodeIcon(infoClass->ImageIndexOfAll(), infoClass->SelectedIndexOfAll()));
        ATree->insertTopLevelItem(0, all);
    }
}

int TFolderUtils::NodeID(const QTreeWidgetItem *ANode)
{
    if (!ANode)
        return NullID;
    bool ok = false;
    // A node without an integer ID counts as NullID and so also tests as the all-records node.
    const int id = ANode->data(0, Qt::UserRole).toInt(&ok);
    return ok ? id : NullID;
}

QTreeWidgetItem *TFolderUtils::FindNode(const QTreeWidget *ATree, int AID)
{
    if (!ATree)
        return nullptr;
    // A pre-order search over the whole tree, where the first node with the ID wins; the
    // const_cast is needed because the iterator takes a non-const tree.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(ATree)); *it; ++it)
        if (NodeID(*it) == AID)
            return *it;
    return nullptr;
}

bool TFolderUtils::IsAllInfosNode(const QTreeWidgetItem *ANode)
{
    return ANode && NodeID(ANode) == NullID;
}

bool TFolderUtils::IsMyInfosNode(const QTreeWidgetItem *ANode)
{
    return ANode && NodeID(ANode) == FolderRootNodeID;
}

bool TFolderUtils::IsCommonFolderNode(const QTreeWidgetItem *ANode)
{
    // Any non-null node other than all-records, including the root node.
    return ANode && !IsAllInfosNode(ANode);
}

void TFolderUtils::SortFolderList(QTreeWidget *ATree, int ADefaultFolderID, bool ARecurse)
{
    // A null tree is ignored; a null node passed to SortFolderLevel means the top level.
    if (ATree)
        SortFolderLevel(ATree, nullptr, ADefaultFolderID, ARecurse);
}

void TFolderUtils::SortFolderList(QTreeWidgetItem *ANode, int ADefaultFolderID, bool ARecurse)
{
    if (ANode)
        SortFolderLevel(ANode->treeWidget(), ANode, ADefaultFolderID, ARecurse);
}

int TFolderUtils::CompareFolders(const QString &AName1, int AID1, const QString &AName2, int AID2,
                                 int ADefaultFolderID)
{
    // The default folder sorts after every other folder; otherwise the names decide by the
    // program's collation. With default ID 7, ("Z", 3) against ("A", 7) gives -1.
    const bool default1 = ADefaultFolderID != NullID && AID1 == ADefaultFolderID;
    const bool default2 = ADefaultFolderID != NullID && AID2 == ADefaultFolderID;
    if (default1 != default2)
        return default1 ? 1 : -1;
    return TTextCollation::Compare(AName1, AName2);
}

void TFolderUtils::PrepareDialogTree(QTreeWidget *ATree)
{
    ATree->setHeaderHidden(true);
    ATree->setColumnCount(1);
    // The folder font from the options is applied only when it names a font; otherwise the tree
    // keeps its own.
    if (TOptions *options = TOptions::Sole(false)) {
        TFont font;
        options->GetFolderFont(font);
        if (!font.Name().isEmpty())
            ATree->setFont(font.ToQFont());
    }
}
