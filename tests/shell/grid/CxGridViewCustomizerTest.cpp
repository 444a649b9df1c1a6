/*
 * Checks that TcxGridViewCustomizer carries a list layout between a TListGrid and a
 * TGridViewSetting in both directions: column order, width, visibility and fixed flag, sort
 * fields, and card width and direction. It also covers switching between the table and card views
 * and the rules for stale, surplus or non-customisable entries. SettingColumns and SortFields
 * flatten a setting into strings so a whole layout can be compared in one assertion. Every test
 * builds its own grid, so no state is shared between tests.
 */
#include "GridLayoutTestGrid.h"

#include "platform/grid/GridItemOptions.h"
#include "shell/grid/CxGridViewCustomizer.h"
#include "shell/grid/KwCxGridManager.h"
#include "shell/grid/KwCxGridTableViewWrapper.h"
#include "shell/grid/KwCxGridUtils.h"

#include <gtest/gtest.h>

using GridLayoutTestGrid::TListGrid;

namespace CxGridViewCustomizerTest {

// The columns of a setting as "key:width:visible:fixed".
QStringList SettingColumns(const TGridViewSetting &ASetting)
{
    // Each entry is "key:width:visible:fixed", with the two flags written as 1 or 0.
    QStringList result;
    for (int i = 0; i < ASetting.ColumnCount(); ++i) {
        const TGridColumnInfo *column = ASetting.GetColumns(i);
        // mid(15) drops the 15 characters of "grdListMainView"; the card prefix "grdListCardView"
        // is also 15 long, so card names shorten the same way.
        result << QStringLiteral("%1:%2:%3:%4")
                      .arg(column->ColumnName().mid(15))
                      .arg(column->Width())
                      .arg(column->Visible() ? 1 : 0)
                      .arg(column->Fixed() ? 1 : 0);
    }
    return result;
}

// Sort fields as "field:direction", with the direction printed as a number: the tests expect 1 for
// ascending and 2 for descending.
QStringList SortFields(const TGridViewSetting &ASetting)
{
    QStringList result;
    for (int i = 0; i < ASetting.SortInfo()->FieldCount(); ++i)
        result << QStringLiteral("%1:%2").arg(ASetting.SortInfo()->GetFieldName(i)).arg(ASetting.SortInfo()->GetSortDirection(i));
    return result;
}

} // namespace CxGridViewCustomizerTest

using namespace CxGridViewCustomizerTest;

// GetGridViewSetting returns the layout as a string, and the setting is built back from that
// string. The equality checks therefore test the round trip, not just the live grid.
TEST(CxGridViewCustomizerTest, ALayoutLoadedFromTheGridReadsBackThroughItsXml)
{
    TListGrid grid;
    grid.Column(QStringLiteral("C_Email"))->SetIndex(1);
    grid.Column(QStringLiteral("C_City"))->SetVisible(false);
    grid.Column(QStringLiteral("C_Name"))->SetWidth(150);
    grid.Column(QStringLiteral("C_City"))->SetSortOrder(TcxDataSortOrder::soDescending);
    grid.Column(QStringLiteral("C_Name"))->SetSortOrder(TcxDataSortOrder::soAscending);
    grid.Card->SetCardWidth(260);
    grid.Card->SetLayoutDirection(TcxCardLayoutDirection::ldVertical);

    TGridViewSetting stored(QString(), TcxGridViewCustomizer::GetGridViewSetting(&grid.Grid));
    // C_Email moved to index 1 shifts Name, City and Priority down one place. Icon, which the
    // fixture hides from customization, is stored with fixed 1.
    EXPECT_EQ(SettingColumns(stored), (QStringList{"Icon:22:1:1", "C_Email:80:1:0", "C_Name:150:1:0",
                                                   "C_City:80:0:0", "C_Priority:80:1:0"}));
    // Sort fields keep the order in which sorting was set: City first, then Name.
    EXPECT_EQ(SortFields(stored), (QStringList{"C_City:2", "C_Name:1"}));
    EXPECT_EQ(stored.CardWidth(), 260);
    EXPECT_EQ(stored.CardLayoutDirection(), cldVertical);

    // A fresh list takes the stored layout.
    TListGrid other;
    TcxGridViewCustomizer::ApplyToGrid(&other.Grid, stored);
    EXPECT_EQ(other.TableOrder(), (QStringList{"Icon", "C_Email", "C_Name", "C_City", "C_Priority"}));
    EXPECT_FALSE(other.Column(QStringLiteral("C_City"))->Visible());
    EXPECT_EQ(other.Column(QStringLiteral("C_Name"))->Width(), 150);
    EXPECT_EQ(other.Table->SortedItems(),
              (QList<TcxCustomGridTableItem *>{other.Column(QStringLiteral("C_City")), other.Column(QStringLiteral("C_Name"))}));
    // Sorted by city descending, then name.
    EXPECT_EQ(other.Table->RecordDisplayText(0, other.Column(QStringLiteral("C_Name"))), QStringLiteral("Baker"));
    EXPECT_EQ(other.Card->CardWidth(), 260);
    EXPECT_EQ(other.Card->LayoutDirection(), TcxCardLayoutDirection::ldVertical);
    // A grid that took the stored layout yields exactly the same string again.
    EXPECT_EQ(TcxGridViewCustomizer::GetGridViewSetting(&other.Grid), stored.AsString());
}

TEST(CxGridViewCustomizerTest, TableToCardAndBackKeepsTheColumnsOrderAndWidths)
{
    TListGrid grid;
    TkwCxGridTableViewWrapper *wrapper = TkwCxGridManager::GetTableViewWrapper(grid.Table);
    // Icon is kept out of the card view, so the card gets four rows from the five table columns.
    wrapper->SetAvailableInCardView(grid.Column(QStringLiteral("Icon")), false);
    wrapper->SetIsCaptionRowInCardView(grid.Column(QStringLiteral("C_Name")), true);
    grid.Column(QStringLiteral("C_Priority"))->SetIndex(1);
    grid.Column(QStringLiteral("C_Email"))->SetWidth(190);

    // To the card view: its rows are made from the table view's columns.
    TkwCxGridUtils::CopyFieldsFromTableViewToCardView(grid.Table, grid.Card);
    // The level shows the card view, and the data source moves from the table to the card.
    grid.Level->SetGridView(grid.Card);
    grid.Card->SetDataSource(&grid.Source);
    grid.Table->SetDataSource(nullptr);
    // Table order is Icon, C_Priority, C_Name, C_City, C_Email. The card row for C_Name is the
    // caption row and comes first, ahead of C_Priority.
    EXPECT_EQ(grid.CardOrder(), (QStringList{"C_Name", "C_Priority", "C_City", "C_Email"}));
    EXPECT_EQ(grid.Card->Rows(0)->Kind(), TcxCardViewRowKind::rkCaption);
    TGridViewSetting inCards;
    TcxGridViewCustomizer::LoadFromGrid(&grid.Grid, inCards);

    // A stored layout that hides the caption row and moves it keeps it on top.
    TGridViewSetting moved;
    moved.SetAsString(inCards.AsString());
    // Index 4 and hidden are asked for the caption row; the checks below show it stays at row 0
    // and visible.
    moved.SetColumnIndex(QStringLiteral("grdListMainViewC_Name"), 4);
    moved.FindColumn(QStringLiteral("grdListMainViewC_Name"))->SetVisible(false);
    TcxGridViewCustomizer::ApplyToGrid(&grid.Grid, moved);
    EXPECT_EQ(grid.Card->Rows(0)->Name(), QStringLiteral("grdListCardViewC_Name"));
    EXPECT_TRUE(grid.Card->Rows(0)->Visible());

    // And back to the table: the order and widths are those stored.
    TcxGridViewCustomizer::ApplyToGrid(&grid.Grid, inCards);
    grid.Level->SetGridView(grid.Table);
    grid.Table->SetDataSource(&grid.Source);
    EXPECT_EQ(grid.TableOrder(), (QStringList{"Icon", "C_Priority", "C_Name", "C_City", "C_Email"}));
    EXPECT_EQ(grid.Column(QStringLiteral("C_Email"))->Width(), 190);
    EXPECT_EQ(TcxGridViewCustomizer::GetGridViewSetting(&grid.Grid), inCards.AsString());
}

TEST(CxGridViewCustomizerTest, EntriesApplyByTheirRules)
{
    TListGrid grid;
    TGridViewSetting setting;
    setting.AddColumn(QStringLiteral("grdListMainViewC_Email"), 120, true, false);
    setting.AddColumn(QStringLiteral("grdListMainViewGone"), 50, true, false);      // no such column: skipped
    setting.AddColumn(QStringLiteral("grdListMainViewIcon"), 99, false, true);      // fixed, not customisable
    setting.AddColumn(QStringLiteral("grdListMainViewC_Name"), 70, false, true);    // fixed, customisable: shown
    setting.AddColumn(QStringLiteral("grdListMainViewC_City"), 60, true, false);
    grid.Column(QStringLiteral("C_Priority"))->SetVisibleForCustomization(false);
    setting.AddColumn(QStringLiteral("grdListMainViewC_Priority"), 60, true, false);   // not customisable: hidden
    // Six entries for five columns: nothing moves.
    TcxGridViewCustomizer::ApplyToGrid(&grid.Grid, setting);
    EXPECT_EQ(grid.TableOrder(), (QStringList{"Icon", "C_Name", "C_City", "C_Priority", "C_Email"}));
    EXPECT_EQ(grid.Column(QStringLiteral("C_Email"))->Width(), 120);
    EXPECT_TRUE(grid.Column(QStringLiteral("Icon"))->Visible());
    // Icon ignores its entry (width 99, hidden) and keeps width 22 and visible.
    EXPECT_EQ(grid.Column(QStringLiteral("Icon"))->Width(), 22);
    EXPECT_TRUE(grid.Column(QStringLiteral("C_Name"))->Visible());
    EXPECT_FALSE(grid.Column(QStringLiteral("C_Priority"))->Visible());

    // Five entries: positions are entry indexes, the missing column counts too.
    setting.ClearColumns();
    setting.AddColumn(QStringLiteral("grdListMainViewC_City"), 60, true, false);
    setting.AddColumn(QStringLiteral("grdListMainViewGone"), 50, true, false);
    setting.AddColumn(QStringLiteral("grdListMainViewC_Email"), 60, true, false);
    setting.AddColumn(QStringLiteral("grdListMainViewC_Name"), 60, true, false);
    setting.AddColumn(QStringLiteral("grdListMainViewIcon"), 60, true, true);
    // With horizontal sizing off, Email keeps the 120 from the first apply instead of the 60 in
    // this entry.
    grid.Column(QStringLiteral("C_Email"))->Options()->SetHorzSizing(false);
    TcxGridViewCustomizer::ApplyToGrid(&grid.Grid, setting);
    EXPECT_EQ(grid.TableOrder(), (QStringList{"C_City", "Icon", "C_Email", "C_Name", "C_Priority"}));
    EXPECT_EQ(grid.Column(QStringLiteral("C_Email"))->Width(), 120);   // may not be sized
}

TEST(CxGridViewCustomizerTest, ASortOnAColumnThatCannotSortIsDropped)
{
    TListGrid grid;
    TGridViewSetting setting;
    setting.SortInfo()->AddField(QStringLiteral("C_Removed"), sdAscending);   // the file no longer has it
    setting.SortInfo()->AddField(QStringLiteral("C_City"), sdDescending);
    // The lower-case "c_name" still matches C_Name. C_Removed has no column and C_City may not
    // sort, so only Name stays sorted.
    setting.SortInfo()->AddField(QStringLiteral("c_name"), sdAscending);
    grid.Column(QStringLiteral("C_City"))->Options()->SetSorting(false);
    TcxGridViewCustomizer::ApplyToGrid(&grid.Grid, setting);
    EXPECT_EQ(grid.Table->SortedItems(), QList<TcxCustomGridTableItem *>{grid.Column(QStringLiteral("C_Name"))});
    TGridViewSetting loaded;
    TcxGridViewCustomizer::LoadFromGrid(&grid.Grid, loaded);
    // The reloaded setting names the field as the column spells it.
    EXPECT_EQ(SortFields(loaded), QStringList{"C_Name:1"});

    // Without any sortable column the list opens unsorted.
    TGridViewSetting missing;
    missing.SortInfo()->AddField(QStringLiteral("C_Removed"), sdAscending);
    // A setting whose only sort field is unknown clears the earlier sort by Name rather than
    // keeping it.
    TcxGridViewCustomizer::ApplyToGrid(&grid.Grid, missing);
    EXPECT_TRUE(grid.Table->SortedItems().isEmpty());
}

TEST(CxGridViewCustomizerTest, ColumnQuestionsAndTheStretchColumn)
{
    TListGrid grid;
    TcxGridViewCustomizer customizer(&grid.Grid);
    EXPECT_EQ(customizer.TableView(), grid.Table);
    EXPECT_EQ(customizer.CardView(), grid.Card);
    TkwCxGridManager::GetTableViewWrapper(grid.Table)->SetKwAlternateCaption(grid.Column(QStringLiteral("Icon")),
                                                                            QStringLiteral("Icon"));
    // Icon has no caption of its own, so its alternate caption answers; City's caption is the
    // fixture's field name without "C_". Unknown names give an empty string.
    EXPECT_EQ(customizer.GetColumnCaptionByColumnName(QStringLiteral("grdListMainViewIcon")), QStringLiteral("Icon"));
    EXPECT_EQ(customizer.GetColumnCaptionByColumnName(QStringLiteral("grdListMainViewC_City")), QStringLiteral("City"));
    EXPECT_EQ(customizer.GetColumnCaptionByColumnName(QStringLiteral("nothing")), QString());
    // The column-name lookup ignores case.
    EXPECT_EQ(customizer.GetFieldNameByColumnName(QStringLiteral("GRDLISTMAINVIEWC_CITY")), QStringLiteral("C_City"));
    EXPECT_TRUE(customizer.AllowSortByColumn(QStringLiteral("grdListMainViewC_City")));
    EXPECT_FALSE(customizer.AllowSortByColumn(QStringLiteral("grdListMainViewIcon")));   // not offered
    EXPECT_FALSE(customizer.AllowSortByColumn(QStringLiteral("nothing")));

    grid.Column(QStringLiteral("C_City"))->SetVisible(false);
    // The stretch column gets the client width minus the other visible columns: Icon 22, Name 80
    // and Priority 80. The hidden City is not counted.
    customizer.AutoSetStretchColumnWidth(QStringLiteral("grdListMainViewC_Email"));
    EXPECT_EQ(grid.Column(QStringLiteral("C_Email"))->Width(), grid.Table->ClientWidth() - 22 - 80 - 80);
}
