// A row inserted, changed or removed while the list shows reaches the view as
// that row: no reset, the selection and the focus stay on their records.
#include "GridTestContacts.h"

#include "platform/grid/GridDataModel.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using GridTestContacts::TContactGrid;

namespace GridRowChangeTest {

// How the rows are ordered and which of them show.
enum class TViewKind { Sorted, Filtered, Grouped };
// Where the new row lands.
enum class TPlace { Top, Middle, End, Hidden };
// Which rows are selected, next to the place of the new row.
enum class TSelection { Above, On, Below, AboveAndBelow };

struct TContactRow
{
    int Id;
    const char *Name;
    const char *City;
    int Priority;
};

// Seven contacts, two of them (priority 0) outside the filtered view.
const TContactRow kContacts[] = {
    {11, "Davis", "Bern", 1},  {12, "Hughes", "Geneva", 2}, {13, "Baker", "Bern", 0},  {14, "Moore", "Zurich", 3},
    {15, "King", "Geneva", 1}, {16, "Fisher", "Basel", 0},  {17, "Scott", "Lugano", 2},
};

// A row that the view puts at APlace.
TContactRow NewRow(TViewKind AKind, TPlace APlace)
{
    const bool grouped = AKind == TViewKind::Grouped;
    switch (APlace) {
    case TPlace::Top: return {20, "Adler", grouped ? "Aarau" : "Thun", 1};
    case TPlace::Middle: return {21, "Jones", grouped ? "Geneva" : "Thun", 1};
    case TPlace::End: return {22, grouped ? "Abbott" : "Young", grouped ? "Zurzach" : "Thun", 1};
    case TPlace::Hidden: break;
    }
    return {23, "Evans", "Thun", 0};
}

// A contact grid over the seven contacts, ordered and filtered as AKind asks.
struct TRowGrid : TContactGrid
{
    explicit TRowGrid(TViewKind AKind)
    {
        Data->DisableControls();
        Data->Last();
        while (!Data->IsEmpty())
            Data->Delete();
        for (const TContactRow &row : kContacts)
            Add(row);
        Data->SetSortFieldNames(AKind == TViewKind::Grouped ? QStringLiteral("C_City;C_Name")
                                                              : QStringLiteral("C_Name"));
        if (AKind == TViewKind::Filtered) {
            Data->SetFilter(QStringLiteral("C_Priority > 0"));
            Data->SetFiltered(true);
        }
        Data->First();
        Data->EnableControls();
    }

    void Add(const TContactRow &ARow)
    {
        Data->Append();
        Data->FieldByName(u"C_ID")->SetAsInteger(ARow.Id);
        Data->FieldByName(u"C_Name")->SetAsString(QLatin1String(ARow.Name));
        Data->FieldByName(u"C_City")->SetAsString(QLatin1String(ARow.City));
        Data->FieldByName(u"C_Priority")->SetAsInteger(ARow.Priority);
        Data->Post();
    }

    // What the live list does with a record saved elsewhere: the row is
    // appended behind disabled controls and the cursor goes back.
    void AddLikeTheLiveList(const TContactRow &ARow)
    {
        const TBookmark bookmark = Data->GetBookmark();
        Data->DisableControls();
        Add(ARow);
        Data->GotoBookmark(bookmark);
        Data->EnableControls();
    }

    int RowOfKey(int AKey) const
    {
        for (int row = 0; row < View->RecordCount(); ++row)
            if (View->RecordKey(row).toInt() == AKey)
                return row;
        return -1;
    }
    std::set<int> SelectedKeys() const
    {
        std::set<int> keys;
        for (const Variant &key : View->SelectedRecordKeys())
            keys.insert(key.toInt());
        return keys;
    }
    int FocusedKey() const { return View->RecordKey(View->FocusedRecordIndex()).toInt(); }
    int CurrentKey() const { return Data->FieldByName(u"C_ID")->AsInteger(); }
    // The names shown, as the data set orders them.
    bool ShowsSortedRows(TViewKind AKind) const
    {
        QStringList rows;
        for (int row = 0; row < View->RecordCount(); ++row)
            rows << (AKind == TViewKind::Grouped ? View->RecordDisplayText(row, Column("C_City")) + QLatin1Char('|')
                                                 : QString())
                        + View->RecordDisplayText(row, Column("C_Name"));
        return std::is_sorted(rows.begin(), rows.end());
    }
};

struct TInsertCase
{
    TViewKind Kind;
    TPlace Place;
    TSelection Selection;
};

std::string InsertCaseName(const testing::TestParamInfo<TInsertCase> &AInfo)
{
    static const char *const kinds[] = {"Sorted", "Filtered", "Grouped"};
    static const char *const places[] = {"Top", "Middle", "End", "Hidden"};
    static const char *const selections[] = {"Above", "On", "Below", "AboveAndBelow"};
    return std::string(kinds[int(AInfo.param.Kind)]) + places[int(AInfo.param.Place)]
           + selections[int(AInfo.param.Selection)];
}

std::vector<TInsertCase> InsertCases()
{
    std::vector<TInsertCase> cases;
    for (TViewKind kind : {TViewKind::Sorted, TViewKind::Filtered, TViewKind::Grouped})
        for (TPlace place : {TPlace::Top, TPlace::Middle, TPlace::End})
            for (TSelection selection : {TSelection::Above, TSelection::On, TSelection::Below, TSelection::AboveAndBelow}) {
                // Nothing stands above the top row nor on or below the end.
                const bool above = selection == TSelection::Above || selection == TSelection::AboveAndBelow;
                const bool below = selection != TSelection::Above;
                if ((place == TPlace::Top && above) || (place == TPlace::End && below))
                    continue;
                cases.push_back({kind, place, selection});
            }
    for (TSelection selection : {TSelection::Above, TSelection::On, TSelection::Below})
        cases.push_back({TViewKind::Filtered, TPlace::Hidden, selection});
    return cases;
}

class GridRowInsertTest : public testing::TestWithParam<TInsertCase>
{
};

} // namespace GridRowChangeTest

using namespace GridRowChangeTest;

TEST_P(GridRowInsertTest, TheNewRowAloneReachesTheViewAndTheSelectionStays)
{
    const TInsertCase param = GetParam();
    TRowGrid grid(param.Kind);
    const int shownBefore = grid.View->RecordCount();
    const TContactRow row = NewRow(param.Kind, param.Place);

    // Where the row will go: computed on a copy of the rows.
    int place = -1;
    {
        TRowGrid preview(param.Kind);
        preview.View->SetDataSource(nullptr);
        preview.Add(row);
        for (int i = 0; i < preview.Data->RecordCount(); ++i)
            if (preview.Data->RowValue(i, 0).toInt() == row.Id)
                place = i;
    }
    if (param.Place == TPlace::Hidden) {
        ASSERT_EQ(place, -1);
        place = 3;   // the selection is taken around the middle
    } else if (param.Place == TPlace::Top) {
        ASSERT_EQ(place, 0);
    } else if (param.Place == TPlace::End) {
        ASSERT_EQ(place, shownBefore);
    } else {
        ASSERT_GT(place, 0);
        ASSERT_LT(place, shownBefore);
    }

    std::set<int> selected;
    const auto keyAt = [&](int ARow) { return grid.View->RecordKey(ARow).toInt(); };
    switch (param.Selection) {
    case TSelection::Above: selected = {keyAt(place - 1)}; break;
    case TSelection::On: selected = {keyAt(place)}; break;
    case TSelection::Below: selected = {keyAt(place + 1)}; break;
    case TSelection::AboveAndBelow: selected = {keyAt(place - 1), keyAt(place + 1)}; break;
    }
    const int focusedKey = *selected.rbegin();
    grid.View->SetFocusedRecordIndex(grid.RowOfKey(focusedKey));
    for (int key : selected)
        grid.View->SelectRecord(grid.RowOfKey(key));
    ASSERT_EQ(grid.SelectedKeys(), selected);
    ASSERT_EQ(grid.CurrentKey(), focusedKey);

    QSignalSpy resets(grid.View->Model(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(grid.View->Model(), &QAbstractItemModel::rowsInserted);
    grid.AddLikeTheLiveList(row);

    EXPECT_EQ(resets.count(), 0);
    if (param.Place == TPlace::Hidden) {
        EXPECT_EQ(inserted.count(), 0);
        EXPECT_EQ(grid.View->RecordCount(), shownBefore);
    } else {
        ASSERT_EQ(inserted.count(), 1);
        EXPECT_EQ(inserted.at(0).at(1).toInt(), place);
        EXPECT_EQ(inserted.at(0).at(2).toInt(), place);
        EXPECT_EQ(grid.View->RecordCount(), shownBefore + 1);
        EXPECT_EQ(grid.RowOfKey(row.Id), place);
    }
    EXPECT_TRUE(grid.ShowsSortedRows(param.Kind));
    EXPECT_EQ(grid.SelectedKeys(), selected);
    EXPECT_EQ(grid.FocusedKey(), focusedKey);
    EXPECT_EQ(grid.CurrentKey(), focusedKey);
    EXPECT_EQ(grid.View->Site()->currentIndex().row(), grid.RowOfKey(focusedKey));
}

INSTANTIATE_TEST_SUITE_P(Places, GridRowInsertTest, testing::ValuesIn(InsertCases()), InsertCaseName);

TEST(GridRowChangeTest, AChangedRowMovesOrRepaintsAloneAndKeepsTheSelection)
{
    TRowGrid grid(TViewKind::Filtered);
    // Rows: Davis, Hughes, King, Moore, Scott; King and Scott selected, Scott focused.
    grid.View->SetFocusedRecordIndex(grid.RowOfKey(17));
    grid.View->SelectRecord(grid.RowOfKey(15));
    grid.View->SelectRecord(grid.RowOfKey(17));
    QSignalSpy resets(grid.View->Model(), &QAbstractItemModel::modelReset);
    QSignalSpy moved(grid.View->Model(), &QAbstractItemModel::rowsMoved);
    QSignalSpy changed(grid.View->Model(), &QAbstractItemModel::dataChanged);
    QSignalSpy removed(grid.View->Model(), &QAbstractItemModel::rowsRemoved);

    // What the live list does with a record changed elsewhere: found with
    // the filter off, edited, then the filter and the cursor come back.
    const auto changeLikeTheLiveList = [&](int AKey, const char *AName, int APriority) {
        const TBookmark bookmark = grid.Data->GetBookmark();
        grid.Data->DisableControls();
        grid.Data->SetFiltered(false);
        ASSERT_TRUE(grid.Data->Locate(QStringLiteral("C_ID"), AKey));
        grid.Data->Edit();
        grid.Data->FieldByName(u"C_Name")->SetAsString(QLatin1String(AName));
        grid.Data->FieldByName(u"C_Priority")->SetAsInteger(APriority);
        grid.Data->Post();
        grid.Data->SetFiltered(true);
        if (grid.Data->BookmarkValid(bookmark))
            grid.Data->GotoBookmark(bookmark);
        grid.Data->EnableControls();
    };

    changeLikeTheLiveList(15, "Allen", 1);   // King moves to the top
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(grid.RowOfKey(15), 0);
    EXPECT_EQ(grid.SelectedKeys(), (std::set<int>{15, 17}));
    EXPECT_EQ(grid.FocusedKey(), 17);
    EXPECT_TRUE(grid.ShowsSortedRows(TViewKind::Filtered));

    changed.clear();
    changeLikeTheLiveList(14, "Moore", 5);   // in place: one row repainted
    EXPECT_EQ(moved.count(), 1);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), grid.RowOfKey(14));
    EXPECT_EQ(changed.at(0).at(1).toModelIndex().row(), grid.RowOfKey(14));

    changeLikeTheLiveList(12, "Hughes", 0);   // leaves the filter
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(grid.RowOfKey(12), -1);
    changeLikeTheLiveList(13, "Baker", 4);    // comes into it
    EXPECT_EQ(grid.RowOfKey(13), 1);

    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(grid.SelectedKeys(), (std::set<int>{15, 17}));
    EXPECT_EQ(grid.FocusedKey(), 17);
    EXPECT_EQ(grid.CurrentKey(), 17);
}

TEST(GridRowChangeTest, ARemovedRowGoesAloneAndTheFocusFollowsTheDataSet)
{
    TRowGrid grid(TViewKind::Sorted);
    // Rows: Baker, Davis, Fisher, Hughes, King, Moore, Scott.
    grid.View->SetFocusedRecordIndex(grid.RowOfKey(12));
    grid.View->SelectRecord(grid.RowOfKey(12));
    grid.View->SelectRecord(grid.RowOfKey(14));
    QSignalSpy resets(grid.View->Model(), &QAbstractItemModel::modelReset);
    QSignalSpy removed(grid.View->Model(), &QAbstractItemModel::rowsRemoved);

    // A record deleted elsewhere: the cursor comes back to where it was.
    const TBookmark bookmark = grid.Data->GetBookmark();
    grid.Data->DisableControls();
    ASSERT_TRUE(grid.Data->Locate(QStringLiteral("C_ID"), 16));
    grid.Data->Delete();
    grid.Data->GotoBookmark(bookmark);
    grid.Data->EnableControls();
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(1).toInt(), 2);
    EXPECT_EQ(grid.SelectedKeys(), (std::set<int>{12, 14}));
    EXPECT_EQ(grid.FocusedKey(), 12);

    // The focused row itself deleted in the list: the focus goes where the
    // data set's cursor went, and the other selected record stays selected.
    grid.Data->Delete();
    EXPECT_EQ(removed.count(), 2);
    EXPECT_EQ(grid.CurrentKey(), 15);
    EXPECT_EQ(grid.FocusedKey(), 15);
    EXPECT_EQ(grid.View->Site()->currentIndex().row(), grid.RowOfKey(15));
    EXPECT_EQ(grid.SelectedKeys(), (std::set<int>{14}));
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(grid.View->RecordCount(), 5);
}

TEST(GridRowChangeTest, ANewOrderReadsTheRowsAgainAndFindsTheSelectionByBookmark)
{
    TRowGrid grid(TViewKind::Sorted);
    grid.View->SelectRecord(grid.RowOfKey(13));
    grid.View->SelectRecord(grid.RowOfKey(17));
    QSignalSpy resets(grid.View->Model(), &QAbstractItemModel::modelReset);
    grid.Data->SetSortFieldNames(QStringLiteral("C_City;C_Name"));
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(grid.SelectedKeys(), (std::set<int>{13, 17}));
    EXPECT_TRUE(grid.ShowsSortedRows(TViewKind::Grouped));
}
