/*
 * Tests a contact grid of four records through its header, its data set, its selection calls,
 * mouse and key events and its custom-draw hook, checking what the view shows and which signals it
 * sends. In data-set order the records are Miller (Bern), Adams (Zurich), Baker (Bern) and Adams
 * (Basel). Record index i holds C_ID i + 1. The helpers click a header section by field name and
 * read the City column in shown order.
 */
#include "GridTestContacts.h"

#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridHeaderView.h"
#include "platform/grid/GridItemOptions.h"

#include <QtCore/QMimeData>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>

using GridTestContacts::TContactGrid;

namespace GridSortSelectionTest {

// Clicks the middle of the column's header section. The logical section comes from the model's
// ColumnOf, and sectionViewportPosition gives its place in the header viewport, so a moved or
// scrolled section is still hit. The modifier picks how the click changes the sort: Shift adds or
// turns a key, Control removes one.
void ClickHeader(TContactGrid &AGrid, const char *AField, Qt::KeyboardModifiers AModifiers = Qt::NoModifier)
{
    TcxGridHeaderView *header = AGrid.View->Header();
    const int logical = AGrid.View->Model()->ColumnOf(AGrid.Column(AField));
    const QPoint pos(header->sectionViewportPosition(logical) + header->sectionSize(logical) / 2,
                     header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, AModifiers, pos);
}

// Reads the City display text of each record in the order the view shows the records, so after a
// sort it lists the cities in their sorted places.
QStringList Cities(const TContactGrid &AGrid)
{
    QStringList cities;
    for (int i = 0; i < AGrid.View->RecordCount(); ++i)
        cities << AGrid.View->RecordDisplayText(i, AGrid.Column("C_City"));
    return cities;
}

} // namespace GridSortSelectionTest

using namespace GridSortSelectionTest;

// Each click below except the last sends exactly one SortingChanged, so six clicks give a count of
// 6.
TEST(GridSortSelectionTest, HeaderClicksSortBySeveralColumns)
{
    TContactGrid grid;
    QSignalSpy sorted(grid.View, &TcxCustomGridTableView::SortingChanged);
    ClickHeader(grid, "C_Name");
    EXPECT_EQ(grid.ShownNames(), (QStringList{"Adams", "Adams", "Baker", "Miller"}));
    EXPECT_EQ(Cities(grid), (QStringList{"Zurich", "Basel", "Bern", "Bern"}));   // stable
    // City joins the sort as the second key, which breaks the tie between the two Adams rows:
    // Basel comes before Zurich.
    ClickHeader(grid, "C_City", Qt::ShiftModifier);
    EXPECT_EQ(Cities(grid), (QStringList{"Basel", "Zurich", "Bern", "Bern"}));
    EXPECT_EQ(grid.View->SortedItems(), (QList<TcxCustomGridTableItem *>{grid.Column("C_Name"), grid.Column("C_City")}));
    EXPECT_EQ(grid.Column("C_City")->SortIndex(), 1);

    ClickHeader(grid, "C_City", Qt::ShiftModifier);   // turned round, still second
    EXPECT_EQ(grid.Column("C_City")->SortOrder(), TcxDataSortOrder::soDescending);
    EXPECT_EQ(Cities(grid), (QStringList{"Zurich", "Basel", "Bern", "Bern"}));
    // Control removes Name from the sort, and City moves up to be the only key.
    ClickHeader(grid, "C_Name", Qt::ControlModifier);   // out of the sort
    EXPECT_EQ(grid.View->SortedItems(), (QList<TcxCustomGridTableItem *>{grid.Column("C_City")}));
    ClickHeader(grid, "C_Name");   // alone again
    ClickHeader(grid, "C_Name");   // and descending
    EXPECT_EQ(grid.View->SortedItems(), (QList<TcxCustomGridTableItem *>{grid.Column("C_Name")}));
    EXPECT_EQ(grid.ShownNames(), (QStringList{"Miller", "Baker", "Adams", "Adams"}));
    EXPECT_EQ(sorted.count(), 6);   // one report per click

    // With sorting off for City, the click sends no signal and leaves City unsorted.
    grid.Column("C_City")->Options()->SetSorting(false);
    ClickHeader(grid, "C_City");
    EXPECT_EQ(sorted.count(), 6);
    EXPECT_EQ(grid.Column("C_City")->SortOrder(), TcxDataSortOrder::soNone);
}

// In grid mode the sort order is stored and reported, but the rows keep their data-set order.
TEST(GridSortSelectionTest, InGridModeASortIsOnlyReported)
{
    TContactGrid grid;
    grid.View->SetGridMode(true);
    QSignalSpy sorted(grid.View, &TcxCustomGridTableView::SortingChanged);
    ClickHeader(grid, "C_Name");
    EXPECT_EQ(sorted.count(), 1);
    EXPECT_EQ(grid.Column("C_Name")->SortOrder(), TcxDataSortOrder::soAscending);
    EXPECT_EQ(grid.ShownNames(), (QStringList{"Miller", "Adams", "Baker", "Adams"}));
    grid.View->ClearSorting();
    EXPECT_EQ(sorted.count(), 2);
    EXPECT_TRUE(grid.View->SortedItems().isEmpty());
}

// The view's focused record and the data set's current record follow each other both ways.
// Locating C_ID 3 focuses index 2, and FocusedRecordChanged carries the old index (0) and then the
// new one (2).
TEST(GridSortSelectionTest, TheFocusFollowsTheDataSetAndMovesIt)
{
    TContactGrid grid;
    QSignalSpy focused(grid.View, &TcxCustomGridTableView::FocusedRecordChanged);
    EXPECT_EQ(grid.View->FocusedRecordIndex(), 0);
    ASSERT_TRUE(grid.Data->Locate(QStringLiteral("C_ID"), 3));
    EXPECT_EQ(grid.View->FocusedRecordIndex(), 2);
    ASSERT_EQ(focused.count(), 1);
    EXPECT_EQ(focused.at(0).at(0).toInt(), 0);
    EXPECT_EQ(focused.at(0).at(1).toInt(), 2);

    // Focusing index 3 moves the data-set cursor to C_ID 4, and the Up key moves it back to C_ID
    // 3.
    grid.View->SetFocusedRecordIndex(3);
    EXPECT_EQ(grid.Data->FieldByName(u"C_ID")->AsInteger(), 4);
    EXPECT_EQ(focused.count(), 2);
    // The keyboard moves it too.
    QTest::keyClick(grid.View->Site(), Qt::Key_Up);
    EXPECT_EQ(grid.Data->FieldByName(u"C_ID")->AsInteger(), 3);
    EXPECT_TRUE(grid.View->HasFocusedRecord());
}

// Records are selected as 3 and then 1, but indexes come back in ascending order {1, 3}, with keys
// {2, 4}. The second bookmark maps back to record 3.
TEST(GridSortSelectionTest, SelectionIsReportedByIndexBookmarkAndKey)
{
    TContactGrid grid;
    QSignalSpy selection(grid.View, &TcxCustomGridTableView::SelectionChanged);
    grid.View->SelectRecord(3);
    grid.View->SelectRecord(1);
    EXPECT_EQ(grid.View->SelectedRecordIndexes(), (QList<int>{1, 3}));
    EXPECT_EQ(grid.View->SelectedRecordKeys(), (QList<Variant>{2, 4}));
    EXPECT_EQ(grid.View->SelectedBookmarks().size(), 2);
    EXPECT_EQ(grid.Data->BookmarkRecIndex(grid.View->SelectedBookmarks().at(1)), 3);
    EXPECT_TRUE(grid.View->IsRecordSelected(3));
    EXPECT_FALSE(grid.View->IsRecordSelected(0));
    // Only a lower bound is checked, since each SelectRecord call reports at least once.
    EXPECT_GE(selection.count(), 2);
    grid.View->ClearSelection();
    EXPECT_EQ(grid.View->SelectedRecordCount(), 0);

    // With multi-select off, a new selection replaces the old one.
    grid.View->SetMultiSelect(false);
    grid.View->SelectRecord(0);
    grid.View->SelectRecord(2);
    EXPECT_EQ(grid.View->SelectedRecordIndexes(), (QList<int>{2}));
}

// The selection follows its records by key, not by index, so it holds across a reread of the rows.
TEST(GridSortSelectionTest, TheSelectionStaysOnItsRecordsWhenTheRowsAreReadAgain)
{
    TContactGrid grid;
    grid.View->SelectRecord(1);
    grid.View->SelectRecord(3);
    ASSERT_EQ(grid.View->SelectedRecordKeys(), (QList<Variant>{2, 4}));

    // Walking the rows with the controls off reads them all again at the end.
    grid.Data->DisableControls();
    grid.Data->First();
    grid.Data->Last();
    grid.Data->EnableControls();
    EXPECT_EQ(grid.View->SelectedRecordKeys(), (QList<Variant>{2, 4}));

    // Re-sorted: the same records, at their new places.
    grid.View->SetGridMode(false);
    grid.View->SortByItem(grid.Column("C_Name"), false);
    QList<Variant> keys = grid.View->SelectedRecordKeys();
    // Keys come back in record order, which the new sort has changed, so they are sorted here
    // before the compare.
    std::sort(keys.begin(), keys.end(), [](const Variant &A, const Variant &B) { return A.toInt() < B.toInt(); });
    EXPECT_EQ(keys, (QList<Variant>{2, 4}));

    // A cleared selection stays cleared.
    grid.View->ClearSelection();
    grid.Data->DisableControls();
    grid.Data->First();
    grid.Data->EnableControls();
    EXPECT_EQ(grid.View->SelectedRecordCount(), 0);
}

// A double click on row 1's City cell must report record 1 and the City item. MouseDown says
// whether a record was hit. Delete arrives as KeyDown.
TEST(GridSortSelectionTest, MouseKeysAndDragReachTheOwner)
{
    TContactGrid grid;
    QSignalSpy doubleClicks(grid.View, &TcxCustomGridTableView::CellDblClick);
    QList<bool> mouseDowns;
    QObject::connect(grid.View, &TcxCustomGridTableView::MouseDown,
                     [&mouseDowns](QMouseEvent *, bool AHitRecord) { mouseDowns.append(AHitRecord); });
    QList<int> keys;
    QObject::connect(grid.View, &TcxCustomGridTableView::KeyDown,
                     [&keys](QKeyEvent *AEvent) { keys.append(AEvent->key()); });
    QTableView *site = grid.View->TableSite();
    const QModelIndex city = grid.View->Model()->index(1, grid.View->Model()->ColumnOf(grid.Column("C_City")));
    QTest::mouseDClick(site->viewport(), Qt::LeftButton, Qt::NoModifier, site->visualRect(city).center());
    ASSERT_EQ(doubleClicks.count(), 1);
    EXPECT_EQ(doubleClicks.at(0).at(0).toInt(), 1);
    EXPECT_EQ(doubleClicks.at(0).at(1).value<TcxCustomGridTableItem *>(), grid.Column("C_City"));
    // Empty space below the rows.
    QTest::mousePress(site->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, site->viewport()->height() - 3));
    // The double click itself sends presses before the press on empty space, so only the first and
    // last entries are checked.
    ASSERT_GE(mouseDowns.size(), 2);   // the double click, then the empty space
    EXPECT_TRUE(mouseDowns.front());
    EXPECT_FALSE(mouseDowns.last());
    QTest::keyClick(site, Qt::Key_Delete);
    EXPECT_EQ(keys, QList<int>{Qt::Key_Delete});

    grid.View->SetDragMode(TcxDragMode::dmAutomatic);
    EXPECT_TRUE(grid.View->Model()->flags(city).testFlag(Qt::ItemIsDragEnabled));
    // Both indexes belong to row 1, and the MIME text holds the view name and key 2 only once, so
    // one record gives one key. The caller owns the returned data.
    std::unique_ptr<QMimeData> mime(grid.View->Model()->mimeData({city, city.siblingAtColumn(0)}));
    EXPECT_EQ(QString::fromUtf8(mime->data(QString::fromLatin1(cxGridRecordKeysMimeType))),
              QStringLiteral("grdListMainView\n2"));
}

// The hook counts every cell it is asked to paint and returns true only for Priority cells. The
// grab must call it at least for 4 rows × 3 columns = 12 cells.
TEST(GridSortSelectionTest, TheCustomDrawHookPaintsInPlaceOfTheView)
{
    TContactGrid grid;
    int painted = 0;
    grid.View->OnCustomDrawCell = [&painted](TcxCustomGridTableView *, QPainter *, const QStyleOptionViewItem &,
                                             int, TcxCustomGridTableItem *AItem) {
        ++painted;
        return AItem && AItem->FieldName() == QStringLiteral("C_Priority");
    };
    const QPixmap shot = grid.Grid.grab();
    EXPECT_FALSE(shot.isNull());
    EXPECT_GE(painted, 12);   // every cell of the four rows
}
