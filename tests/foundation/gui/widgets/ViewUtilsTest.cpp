/*
 * Tests the tree, list and graphics helpers against real Qt widgets and images using GoogleTest. A
 * fixture builds a small tree whose nodes carry integer IDs. The ID lookup, text search, selection
 * and root-decoration tests query that tree, and a parameterized suite runs each text-search case
 * against a fresh copy of it. The list tests attach the addresses of local ints as item data. The
 * gradient tests paint into a white image and read pixel colours back band by band.
 */
#include "foundation/widgets/GraphicsUtils.h"
#include "foundation/widgets/ListViewUtils.h"
#include "foundation/widgets/TreeViewUtils.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// --- Trees whose nodes carry record IDs
//
//   Work (1)
//     Clients (2)
//       Archive (7)
//     clients (3)
//   Home (4)
//     Archive (7)      a second node of the same ID, later in the list's order
//   work (5)

class TreeViewUtilsTest : public ::testing::Test
{
protected:
    QTreeWidget Tree;

    // Creates a top-level node when AParent is null, and otherwise appends a child after any
    // existing ones, so the order of the Add calls fixes the order that searches walk.
    QTreeWidgetItem *Add(QTreeWidgetItem *AParent, const QString &AText, int AID)
    {
        auto *node = AParent ? new QTreeWidgetItem(AParent) : new QTreeWidgetItem(&Tree);
        node->setText(0, AText);
        TTreeViewUtils::SetID(node, AID);
        return node;
    }

    // Runs before every test, including each parameterized case, so each one starts from the tree
    // pictured above, with both Archive nodes holding ID 7.
    void SetUp() override
    {
        QTreeWidgetItem *work = Add(nullptr, QStringLiteral("Work"), 1);
        Add(Add(work, QStringLiteral("Clients"), 2), QStringLiteral("Archive"), 7);
        Add(work, QStringLiteral("clients"), 3);
        Add(Add(nullptr, QStringLiteral("Home"), 4), QStringLiteral("Archive"), 7);
        Add(nullptr, QStringLiteral("work"), 5);
    }
};

TEST_F(TreeViewUtilsTest, FindNodeByIDTakesTheFirstInTheListsOrder)
{
    // Archive under Clients sits at depth three and Archive under Home at depth two, so getting
    // the Clients one shows a depth-first walk that stops at the first match.
    QTreeWidgetItem *archive = TTreeViewUtils::FindNode(&Tree, 7);
    ASSERT_NE(archive, nullptr);
    EXPECT_EQ(archive->parent()->text(0), QStringLiteral("Clients"));
    EXPECT_EQ(TTreeViewUtils::GetID(TTreeViewUtils::FindNode(&Tree, 5)), 5);
    EXPECT_EQ(TTreeViewUtils::FindNode(&Tree, 99), nullptr);
    // A failed lookup returns null and GetID maps null to the null ID, so a miss can be passed
    // straight to GetID.
    EXPECT_EQ(TTreeViewUtils::GetID(nullptr), TTreeViewUtils::NullID);
}

struct TFindTextCase
{
    const char *Name;
    int ParentID;  // the null ID: the top level
    const char *Text;
    bool CaseSensitive;
    // ID of a node to skip even when its text matches; the null ID skips nothing here, since every
    // node carries a real ID.
    int ExcludeID;
    int Expected;
    // Lets GoogleTest print a case by its name in failure output.
    friend void PrintTo(const TFindTextCase &c, std::ostream *os) { *os << c.Name; }
};

class TreeFindTextTest : public TreeViewUtilsTest, public ::testing::WithParamInterface<TFindTextCase>
{
};

TEST_P(TreeFindTextTest, FindsAmongTheChildrenOfTheParent)
{
    const TFindTextCase &c = GetParam();
    // The null ID searches the top level; any other parent ID must name an existing node.
    const QTreeWidgetItem *parent =
        c.ParentID == TTreeViewUtils::NullID ? nullptr : TTreeViewUtils::FindNode(&Tree, c.ParentID);
    const QTreeWidgetItem *found = TTreeViewUtils::FindNode(&Tree, parent, QString::fromUtf8(c.Text),
                                                            c.CaseSensitive, c.ExcludeID);
    EXPECT_EQ(TTreeViewUtils::GetID(found), c.Expected);
}

// Shortens the table below, where it means the top level, no exclusion or no match depending on
// the column.
constexpr int Null = TTreeViewUtils::NullID;

// ChildrenOnly finds nothing because Archive is a grandchild of Work, so the search stays among
// direct children. Ignoring case, Work (1) wins over work (5) by coming first, and excluding 1
// then yields 5. Case names become test names, so each must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, TreeFindTextTest,
    ::testing::Values(TFindTextCase{"TopLevelCaseSensitive", Null, "work", true, Null, 5},
                      TFindTextCase{"TopLevelIgnoringCase", Null, "WORK", false, Null, 1},
                      TFindTextCase{"IgnoringCaseSkipsTheExcluded", Null, "work", false, 1, 5},
                      TFindTextCase{"ChildrenOnly", 1, "Archive", false, Null, Null},
                      TFindTextCase{"ChildIgnoringCase", 1, "CLIENTS", false, Null, 2},
                      TFindTextCase{"ChildCaseSensitive", 1, "clients", true, Null, 3},
                      TFindTextCase{"OnlyMatchExcluded", 4, "Archive", true, 7, Null},
                      TFindTextCase{"Absent", Null, "Garden", false, Null, Null}),
    [](const ::testing::TestParamInfo<TFindTextCase> &info) { return std::string(info.param.Name); });

TEST_F(TreeViewUtilsTest, SelectedIDIsTheNullIDUntilANodeIsSelected)
{
    EXPECT_EQ(TTreeViewUtils::GetSelectedID(&Tree), TTreeViewUtils::NullID);
    TTreeViewUtils::SelectNode(&Tree, 3);
    EXPECT_EQ(TTreeViewUtils::GetSelectedID(&Tree), 3);
    EXPECT_EQ(Tree.currentItem(), TTreeViewUtils::FindNode(&Tree, 3));
    // An unknown ID leaves the current selection as it was instead of clearing it.
    TTreeViewUtils::SelectNode(&Tree, 99);
    EXPECT_EQ(TTreeViewUtils::GetSelectedID(&Tree), 3);
}

TEST_F(TreeViewUtilsTest, RootLinesOnlyWhenSomeNodeHasChildren)
{
    TTreeViewUtils::AutoDetermineIfShowRoot(&Tree);
    EXPECT_TRUE(Tree.rootIsDecorated());

    QTreeWidget flat;
    new QTreeWidgetItem(&flat, QStringList{QStringLiteral("only")});
    EXPECT_FALSE(TTreeViewUtils::HasChildNode(&flat));
    TTreeViewUtils::AutoDetermineIfShowRoot(&flat);
    EXPECT_FALSE(flat.rootIsDecorated());
}

// --- List views whose items carry a pointer

TEST(ListViewUtilsTest, FindItemByDataAndCheckedItems)
{
    // Only the addresses matter, since they serve as distinct item data.
    int first = 0;
    int second = 0;
    QTreeWidget columns;
    QListWidget plain;
    for (int *data : {&first, &second}) {
        auto *row = new QTreeWidgetItem(&columns, QStringList{QStringLiteral("row")});
        // Setting the state gives each item a check box that starts unchecked.
        row->setCheckState(0, Qt::Unchecked);
        TListViewUtils::SetItemData(row, data);
        auto *item = new QListWidgetItem(QStringLiteral("item"), &plain);
        item->setCheckState(Qt::Unchecked);
        TListViewUtils::SetItemData(item, data);
    }
    EXPECT_EQ(TListViewUtils::FindItemByData(&columns, &second), columns.topLevelItem(1));
    EXPECT_EQ(TListViewUtils::FindItemByData(&plain, &first), plain.item(0));
    EXPECT_EQ(TListViewUtils::FindItemByData(&plain, nullptr), nullptr);
    EXPECT_FALSE(TListViewUtils::HasCheckedItem(&columns));
    EXPECT_FALSE(TListViewUtils::HasCheckedItem(&plain));
    columns.topLevelItem(1)->setCheckState(0, Qt::Checked);
    plain.item(0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(TListViewUtils::HasCheckedItem(&columns));
    EXPECT_TRUE(TListViewUtils::HasCheckedItem(&plain));
}

TEST(ListViewUtilsTest, ForceDoAutoSizeRefitsTheColumnsOnceTheListHasAWindow)
{
    QTreeWidget list;
    list.setColumnCount(2);
    list.header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    TListViewUtils::ForceDoAutoSize(&list);  // no window yet: nothing
    // Showing the list and processing events gives it a laid-out window, so the width read next is
    // the real starting width.
    list.resize(400, 200);
    list.show();
    QCoreApplication::processEvents();
    const int before = list.header()->sectionSize(0);
    new QTreeWidgetItem(&list, QStringList{QString(60, QLatin1Char('W')), QStringLiteral("b")});
    TListViewUtils::ForceDoAutoSize(&list);
    EXPECT_GT(list.header()->sectionSize(0), before);
    EXPECT_GE(list.header()->sectionSize(0), QFontMetrics(list.font()).horizontalAdvance(QString(60, QLatin1Char('W'))));
}

// --- Gradient

QColor PixelAt(const QImage &AImage, int X, int Y)
{
    // RGB32 pixels are stored opaque, so they compare equal to a QColor built from red, green and
    // blue alone.
    return QColor(AImage.pixel(X, Y));
}

TEST(GraphicsUtilsTest, GradientBandsLeftToRightRoundHalvesToEven)
{
    QImage image(10, 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter lives in its own block so that painting has ended before any pixel is read.
        QPainter painter(&image);
        // 4 steps over 8 pixels: bands of 2 (drawn 3 wide); red changes by 2 in
        // 4 steps: 0, 0.5, 1, 1.5 -> 0, 0, 1, 2
        TGraphicsUtils::DrawGradient(&painter, QColor(10, 0, 0), QColor(12, 80, 0), 4, QRect(1, 0, 8, 4),
                                     gdFromLeftToRight);
    }
    EXPECT_EQ(PixelAt(image, 0, 0), QColor(Qt::white));
    // Green goes 0, 20, 40, 60 in steps of 80 / 4. Band i gets the start plus i steps, so the end
    // colour (12, 80, 0) itself is never drawn.
    const QColor expected[] = {QColor(10, 0, 0), QColor(10, 20, 0), QColor(11, 40, 0), QColor(12, 60, 0)};
    for (int band = 0; band < 4; ++band)
        for (int x = 1 + 2 * band; x < 3 + 2 * band; ++x)
            for (int y = 0; y < 4; ++y)
                EXPECT_EQ(PixelAt(image, x, y), expected[band]) << "x " << x << " y " << y;
    // the last band is one pixel thicker than its share
    EXPECT_EQ(PixelAt(image, 9, 0), expected[3]);
}

TEST(GraphicsUtilsTest, GradientTopToBottomAndZeroStepsAsOne)
{
    QImage image(3, 6, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // Three steps over six rows give two-row bands with blue 0, 30 and 60, so the end colour's
        // 90 is never reached.
        TGraphicsUtils::DrawGradient(&painter, QColor(0, 0, 0), QColor(0, 0, 90), 3, QRect(0, 0, 3, 6),
                                     gdFromTopToBottom);
    }
    EXPECT_EQ(PixelAt(image, 1, 0), QColor(0, 0, 0));
    EXPECT_EQ(PixelAt(image, 2, 3), QColor(0, 0, 30));
    EXPECT_EQ(PixelAt(image, 0, 5), QColor(0, 0, 60));

    // Refilling the image makes the next check see only the second drawing.
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // Zero steps paint the whole rectangle in the start colour, down to the bottom-right pixel
        // checked below.
        TGraphicsUtils::DrawGradient(&painter, QColor(5, 6, 7), QColor(200, 200, 200), 0, QRect(0, 0, 3, 6),
                                     gdFromTopToBottom);
    }
    EXPECT_EQ(PixelAt(image, 2, 5), QColor(5, 6, 7));
}

} // namespace
