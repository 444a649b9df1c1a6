#include "GridTestContacts.h"

#include "platform/grid/GridCellDelegate.h"

#include <QtTest/QTest>
#include <QtWidgets/QTableView>

#include <gtest/gtest.h>

using GridTestContacts::TContactGrid;

namespace GridGroupingTest {

// The contacts grouped by city, the city column hidden as a group column is.
struct TGroupedGrid : TContactGrid
{
    TGroupedGrid()
    {
        Column("C_City")->SetVisible(false);
        Column("C_City")->OnGetDisplayText = [](TcxCustomGridTableItem *, int, QString &AText) {
            AText = QStringLiteral("City: ") + AText;
        };
        Column("C_City")->SetGroupIndex(0);
    }
    QTableView *Site() const { return qobject_cast<QTableView *>(View->Site()); }
    // The site's rows top to bottom: "[group text]" or the record's name.
    QStringList ShownRows() const
    {
        QStringList rows;
        for (int row = 0; row < Site()->model()->rowCount(); ++row) {
            const int record = View->RecordOfSiteRow(row);
            if (record < 0)
                rows << QLatin1Char('[') + Site()->model()->index(row, 0).data().toString() + QLatin1Char(']');
            else
                rows << View->RecordDisplayText(record, Column("C_Name"));
        }
        return rows;
    }
    QPoint RowCentre(int ARow) const
    {
        return Site()->visualRect(Site()->model()->index(ARow, 0)).center();
    }
};

} // namespace GridGroupingTest

using namespace GridGroupingTest;

TEST(GridGroupingTest, GroupsFollowTheCompareHookAndTakeTheColumnsDisplayText)
{
    TGroupedGrid grid;
    ASSERT_TRUE(grid.View->IsGrouped());
    // By value: Basel, Bern, Zurich; inside a group the data set's order.
    EXPECT_EQ(grid.ShownRows(), (QStringList{"[City: Basel]", "Adams", "[City: Bern]", "Miller", "Baker",
                                             "[City: Zurich]", "Adams"}));
    EXPECT_EQ(grid.View->GroupTexts(), (QStringList{"City: Basel", "City: Bern", "City: Zurich"}));

    // The hook orders by something else than the texts (here the city
    // name's length, longest first): the groups follow it.
    grid.View->OnDataControllerCompare = [&grid](TcxCustomGridTableView *AView, int A, int B,
                                                  TcxCustomGridTableItem *AItem) {
        EXPECT_EQ(AItem, grid.Column("C_City"));
        const int a = AView->RecordValue(A, AItem).toString().size();
        const int b = AView->RecordValue(B, AItem).toString().size();
        return a == b ? 0 : (a > b ? -1 : 1);
    };
    grid.View->RefreshGroups();
    EXPECT_EQ(grid.View->GroupTexts(), (QStringList{"City: Zurich", "City: Basel", "City: Bern"}));

    // A record changing its group moves; a record added shows in its group.
    grid.Data->First();
    grid.Data->Edit();
    grid.Data->FieldByName(QStringLiteral("C_City"))->SetAsString(QStringLiteral("Basel"));
    grid.Data->Post();
    grid.Data->Append();
    grid.Data->FieldByName(QStringLiteral("C_ID"))->SetAsInteger(5);
    grid.Data->FieldByName(QStringLiteral("C_Name"))->SetAsString(QStringLiteral("Young"));
    grid.Data->FieldByName(QStringLiteral("C_City"))->SetAsString(QStringLiteral("Zurich"));
    grid.Data->Post();
    EXPECT_EQ(grid.ShownRows(), (QStringList{"[City: Zurich]", "Adams", "Young", "[City: Basel]", "Miller",
                                             "Adams", "[City: Bern]", "Baker"}));

    // Without a group item the view shows the records alone again.
    grid.Column("C_City")->SetGroupIndex(-1);
    EXPECT_FALSE(grid.View->IsGrouped());
    EXPECT_EQ(grid.Site()->model()->rowCount(), grid.View->RecordCount());
}

TEST(GridGroupingTest, GroupRowsAreNeverSelectedNorFocused)
{
    TGroupedGrid grid;
    QFont groupFont = grid.Site()->font();
    groupFont.setBold(true);
    groupFont.setUnderline(true);
    grid.View->SetGroupStyleFont(groupFont);
    EXPECT_EQ(grid.Site()->model()->index(0, 0).data(Qt::FontRole).value<QFont>(), groupFont);
    EXPECT_FALSE(grid.Site()->model()->flags(grid.Site()->model()->index(0, 0)) & Qt::ItemIsSelectable);

    // A click on a record selects and focuses it; one on a group row changes nothing.
    QTest::mouseClick(grid.Site()->viewport(), Qt::LeftButton, Qt::NoModifier, grid.RowCentre(3));
    const int miller = grid.View->RecordOfSiteRow(3);
    EXPECT_EQ(grid.View->SelectedRecordIndexes(), QList<int>{miller});
    EXPECT_EQ(grid.View->FocusedRecordIndex(), miller);
    EXPECT_EQ(grid.Data->RecNo() - 1, miller);
    QTest::mouseClick(grid.Site()->viewport(), Qt::LeftButton, Qt::NoModifier, grid.RowCentre(2));
    EXPECT_EQ(grid.View->SelectedRecordIndexes(), QList<int>{miller});
    EXPECT_EQ(grid.View->FocusedRecordIndex(), miller);

    // Select all takes every record and no group row; the focus follows the data set.
    grid.View->SelectAll();
    EXPECT_EQ(grid.View->SelectedRecordCount(), grid.View->RecordCount());
    for (int row : {0, 2, 5})
        EXPECT_FALSE(grid.Site()->selectionModel()->isRowSelected(row, QModelIndex())) << row;
    grid.Data->Last();
    EXPECT_EQ(grid.View->FocusedRecordIndex(), grid.View->RecordCount() - 1);
    EXPECT_EQ(grid.View->RecordOfSiteRow(grid.Site()->currentIndex().row()), grid.View->RecordCount() - 1);
}

TEST(GridGroupingTest, SelectedRecordsCellsTakeTheSelectionFont)
{
    TGroupedGrid grid;
    QFont selectionFont = grid.Site()->font();
    selectionFont.setUnderline(true);
    grid.View->SetSelectionStyleFont(selectionFont);
    // Site row 3 is Miller's record, which is not record 3.
    const int miller = grid.View->RecordOfSiteRow(3);
    ASSERT_NE(miller, 3);
    grid.View->SelectRecord(miller);

    // The option each record's cell is painted with: the selection font for
    // the selected record's row alone, whatever its place among the groups.
    auto *delegate = static_cast<TcxGridCellDelegate *>(grid.Site()->itemDelegate());
    for (int row = 0; row < grid.Site()->model()->rowCount(); ++row) {
        if (grid.View->RecordOfSiteRow(row) < 0)
            continue;
        QStyleOptionViewItem option;
        option.initFrom(grid.Site());
        delegate->InitCellOption(&option, grid.Site()->model()->index(row, 0));
        EXPECT_EQ(option.font.underline(), row == 3) << row;
        EXPECT_EQ(option.text, grid.View->RecordDisplayText(grid.View->RecordOfSiteRow(row), grid.Column("C_Name")));
    }
}
