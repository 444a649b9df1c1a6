// Folder trees of a record type over a real data file: order, hidden
// folders, the extra nodes, and the walks over sub-folders.
#include "tests/ui/data/folders/FolderDialogsFixture.h"

#include "ui/folders/FolderUtils.h"

#include <QtWidgets/QTreeWidget>

namespace FolderUtilsTest {

using FolderUtilsTest = FolderRecordsFileTest;

// Names are sorted without regard to case, sub-folders under their parent, and the default folder
// comes last.
TEST_F(FolderUtilsTest, TreesSortByNameWithTheDefaultFolderLast)
{
    const int beta = NewFolder(QStringLiteral("Beta"));
    // Lowercase "alpha" still sorts ahead of "Beta".
    NewFolder(QStringLiteral("alpha"));
    // zeta is created before Gamma, yet sorting puts Gamma first under Beta.
    NewFolder(QStringLiteral("zeta"), beta);
    NewFolder(QStringLiteral("Gamma"), beta);
    QTreeWidget tree;
    // With the third flag true, the default folder is added after the others; the first two flags
    // add no extra nodes here.
    TFolderUtils::FillFolderList(NoteTypeID(), &tree, false, false, true);
    EXPECT_EQ(TreeTexts(&tree), (QStringList{QStringLiteral("alpha"), QStringLiteral("Beta"),
                                             QStringLiteral("  Gamma"), QStringLiteral("  zeta"),
                                             DefaultFolderName()}));

    // The extra nodes: all records first, the folder root over the folders.
    TFolderUtils::FillFolderList(NoteTypeID(), &tree, true, true, false);
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_TRUE(TFolderUtils::IsAllInfosNode(tree.topLevelItem(0)));
    EXPECT_FALSE(TFolderUtils::IsCommonFolderNode(tree.topLevelItem(0)));
    QTreeWidgetItem *root = tree.topLevelItem(1);
    EXPECT_TRUE(TFolderUtils::IsMyInfosNode(root));
    EXPECT_TRUE(TFolderUtils::IsCommonFolderNode(root));
    EXPECT_EQ(root->childCount(), 2) << "alpha and Beta, without the default folder";
}

TEST_F(FolderUtilsTest, StoredOrderWhenNotSortedByName)
{
    // Sorting by order lists the folders as they were stored, here in the order they were created.
    TFileOptions::Sole()->GeneralFileOptionsObj()->SetInfoFolderSortKind(NoteClass(), ifskByOrder);
    NewFolder(QStringLiteral("Second by name"));
    NewFolder(QStringLiteral("A first by name"));
    QTreeWidget tree;
    TFolderUtils::FillFolderList(NoteTypeID(), &tree, false, false, false);
    EXPECT_EQ(TreeTexts(&tree), (QStringList{QStringLiteral("Second by name"), QStringLiteral("A first by name")}));
}

TEST_F(FolderUtilsTest, HiddenFoldersTakeTheirSubFoldersAlong)
{
    // A hidden top-level folder with a visible sub-folder under it.
    const int hidden = NewFolder(QStringLiteral("Hidden"), NullID, false);
    NewFolder(QStringLiteral("Below hidden"), hidden);
    NewFolder(QStringLiteral("Shown"));
    QTreeWidget tree;
    TFolderUtils::FillFolderList(NoteTypeID(), &tree, false, false, false);
    // While hidden folders are hidden, the sub-folder goes too, even though it is visible itself.
    EXPECT_EQ(TreeTexts(&tree), QStringList{QStringLiteral("Shown")});

    // Once hidden folders are shown, both come back with the sub-folder nested under its parent.
    TFileOptions::Sole()->GeneralFileOptionsObj()->SetInfoFolderShowHidden(NoteClass(), true);
    TFolderUtils::FillFolderList(NoteTypeID(), &tree, false, false, false);
    EXPECT_EQ(TreeTexts(&tree),
              (QStringList{QStringLiteral("Hidden"), QStringLiteral("  Below hidden"), QStringLiteral("Shown")}));
}

TEST_F(FolderUtilsTest, SubFoldersAreWalkedDepthFirst)
{
    // Top holds A (with A1 below it) and B; Other is a separate top-level folder.
    const int top = NewFolder(QStringLiteral("Top"));
    const int a = NewFolder(QStringLiteral("A"), top);
    const int a1 = NewFolder(QStringLiteral("A1"), a);
    const int b = NewFolder(QStringLiteral("B"), top);
    const int other = NewFolder(QStringLiteral("Other"));

    // The walk is depth-first, A1 before its parent's sibling B; with the flag true the start
    // folder comes first.
    EXPECT_EQ(TFolderUtils::GetSubFolderIDs(NoteTypeID(), top, false), (QList<int>{a, a1, b}));
    EXPECT_EQ(TFolderUtils::GetSubFolderIDs(NoteTypeID(), top, true), (QList<int>{top, a, a1, b}));
    // A folder without children gives an empty list.
    EXPECT_TRUE(TFolderUtils::GetSubFolderIDs(NoteTypeID(), other, false).isEmpty());

    EXPECT_TRUE(TFolderUtils::IsOneOfChildFolders(NoteTypeID(), a1, top));
    EXPECT_TRUE(TFolderUtils::IsOneOfChildFolders(NoteTypeID(), a1, a));
    EXPECT_FALSE(TFolderUtils::IsOneOfChildFolders(NoteTypeID(), top, top)) << "no folder is its own child";
    EXPECT_FALSE(TFolderUtils::IsOneOfChildFolders(NoteTypeID(), top, a1));
    EXPECT_FALSE(TFolderUtils::IsOneOfChildFolders(NoteTypeID(), b, other));
    // An ID that matches no folder is not a child of anything.
    EXPECT_FALSE(TFolderUtils::IsOneOfChildFolders(NoteTypeID(), 987654, top)) << "a missing folder";

    EXPECT_TRUE(TFolderUtils::IsDefaultFolder(NoteTypeID(), DefaultFolderID()));
    EXPECT_FALSE(TFolderUtils::IsDefaultFolder(NoteTypeID(), top));
}

TEST_F(FolderUtilsTest, AFolderIsAddedUnderItsParentsNode)
{
    const int parent = NewFolder(QStringLiteral("Parent"));
    QTreeWidget tree;
    // The second flag adds the folder root, so top-level folders have a node to go under.
    TFolderUtils::FillFolderList(NoteTypeID(), &tree, false, true, false);
    const int child = NewFolder(QStringLiteral("Child"), parent);
    // The child is created after the tree was filled, and its node is added under its parent's
    // existing node.
    QTreeWidgetItem *node = TFolderUtils::AddFolderToList(NoteClass(), child, &tree);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(TFolderUtils::NodeID(node->parent()), parent);
    const int top = NewFolder(QStringLiteral("Top"));
    node = TFolderUtils::AddFolderToList(NoteClass(), top, &tree);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(TFolderUtils::IsMyInfosNode(node->parent())) << "top-level folders hang under the folder root";
    // An ID that matches no folder adds nothing and returns nullptr.
    EXPECT_EQ(TFolderUtils::AddFolderToList(NoteClass(), 987654, &tree), nullptr);
}

} // namespace FolderUtilsTest
