/*
 * Checks the static helpers of TkwCxGridUtils. These cover comparing band prefixes of captions,
 * caption and order rules for banded columns, and converting between column names and field names.
 * The rest covers the grid-mode row threshold and copying or syncing table columns into a card
 * view or a second table view. The parameterised cases give the caption comparison a table of
 * inputs, and the remaining tests build their own grids.
 */
#include "GridLayoutTestGrid.h"

#include "platform/core/NullValues.h"
#include "platform/grid/GridBand.h"
#include "platform/grid/GridBandedColumn.h"
#include "platform/grid/GridBandedTableView.h"
#include "platform/grid/GridItemOptions.h"
#include "platform/grid/ImageComboBoxEditProperties.h"
#include "shell/grid/KwCxGridManager.h"
#include "shell/grid/KwCxGridTableViewWrapper.h"
#include "shell/grid/KwCxGridUtils.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

using GridLayoutTestGrid::TListGrid;

// One caption-comparison case: Name labels the instance, and Same is the expected result for the
// two captions.
struct TColumnInSameBandCase
{
    const char *Name;
    const char *Caption1;
    const char *Caption2;
    bool Same;
};

class KwCxGridUtilsSameBandTest : public testing::TestWithParam<TColumnInSameBandCase>
{
};

// The part before the last " | " is compared without regard to case. Two captions without any bar
// count as the same band, while a bar on one side only does not.
TEST_P(KwCxGridUtilsSameBandTest, ComparesTheTextUpToTheLastBar)
{
    EXPECT_EQ(TkwCxGridUtils::ColumnInSameBand(QString::fromUtf8(GetParam().Caption1),
                                               QString::fromUtf8(GetParam().Caption2)),
              GetParam().Same);
}

INSTANTIATE_TEST_SUITE_P(Captions, KwCxGridUtilsSameBandTest,
                         testing::Values(TColumnInSameBandCase{"CaseIgnored", "A | B", "a | C", true},
                                         TColumnInSameBandCase{"BarElsewhere", "A | B", "AB | C", false},
                                         TColumnInSameBandCase{"NoBars", "Name", "City", true},
                                         TColumnInSameBandCase{"OneBar", "A | B", "A B", false},
                                         TColumnInSameBandCase{"OtherBand", "A | B", "C | B", false}),
                         CaseName);

TEST(KwCxGridUtilsTest, ABandedColumnsCaptionLeadsWithItsBandPath)
{
    TcxGrid grid;
    auto *view = new TcxGridBandedTableView(&grid, QStringLiteral("grdListMainBandedView"));
    TcxGridBand *contact = view->CreateBand(QStringLiteral("Contact"));
    TcxGridBand *name = view->CreateBand(QStringLiteral("Name"));
    name->SetParentBand(contact);
    TcxGridBandedColumn *first = view->CreateBandedColumn(name, QStringLiteral("grdListMainBandedViewC_FirstName"));
    first->SetCaption(QStringLiteral("First Name"));
    // The caption lists the band path from the outer band down, joined by " | ", then the column's
    // own caption.
    EXPECT_EQ(TkwCxGridUtils::GetColumnCaption(first), QStringLiteral("Contact | Name | First Name"));
    TcxGridBandedColumn *flag = view->CreateBandedColumn(view->CreateBand(), QStringLiteral("grdListMainBandedViewIcon"));
    TkwCxGridManager::GetTableViewWrapper(view)->SetKwAlternateCaption(flag, QStringLiteral("Icon"));
    // Icon has no caption, so the plain caption is empty; the actual caption falls back to the
    // alternate caption.
    EXPECT_EQ(TkwCxGridUtils::GetColumnCaption(flag), QString());
    EXPECT_EQ(TkwCxGridUtils::GetColumnActualCaption(flag), QStringLiteral("Icon"));

    EXPECT_EQ(TkwCxGridUtils::GetFirstCxGridBandedTableViewInGrid(&grid), view);
    // The banded view is also found as the first table view, and the grid has no card view.
    EXPECT_EQ(TkwCxGridUtils::GetFirstCxGridTableViewInGrid(&grid), view);
    EXPECT_EQ(TkwCxGridUtils::GetFirstCxGridCardViewInGrid(&grid), nullptr);

    // Display order: bands first, then the columns inside a band.
    TcxGridBandedColumn *last = view->CreateBandedColumn(name, QStringLiteral("grdListMainBandedViewC_LastName"));
    EXPECT_LT(TkwCxGridUtils::CompareColumnOrder(first, last), 0);
    // flag sits in a band created after Contact and Name, so it orders after first.
    EXPECT_GT(TkwCxGridUtils::CompareColumnOrder(flag, first), 0);
    TkwCxGridUtils::SetColumnPosition(last, 0);
    EXPECT_EQ(last->ColIndex(), 0);
    EXPECT_GT(TkwCxGridUtils::CompareColumnOrder(first, last), 0);
    // A null column compares as equal.
    EXPECT_EQ(TkwCxGridUtils::CompareColumnOrder(first, nullptr), 0);
}

TEST(KwCxGridUtilsTest, ColumnsAreFoundByFieldAndNamedByKey)
{
    TListGrid grid;
    // The column name is the view name followed by the field.
    EXPECT_EQ(TkwCxGridUtils::MakeColumnNameOfField(grid.Table, QStringLiteral("C_City")),
              QStringLiteral("grdListMainViewC_City"));
    // The prefix removed is as long as the view name, 15 characters here, whatever characters it
    // holds.
    EXPECT_EQ(TkwCxGridUtils::ExtractFieldNameInColumnName(grid.Table, QStringLiteral("xxxxxxxxxxxxxxxC_City")),
              QStringLiteral("C_City"));
    // A first column of the field that may not sort is passed over when sorting.
    TcxCustomGridTableItem *second = grid.Table->CreateItem(QStringLiteral("grdListMainViewC_City2"));
    second->SetFieldName(QStringLiteral("C_City"));
    grid.Column(QStringLiteral("C_City"))->Options()->SetSorting(false);
    // The field match ignores case. Without the sort requirement, the first column of the field
    // wins even though it may not sort.
    EXPECT_EQ(TkwCxGridUtils::GetColumnByFieldName(grid.Table, QStringLiteral("c_city"), false),
              grid.Column(QStringLiteral("C_City")));
    // With sorting required, the non-sortable C_City column is passed over for the second column
    // bound to C_City.
    EXPECT_EQ(TkwCxGridUtils::GetColumnByFieldName(grid.Table, QStringLiteral("C_City"), true), second);
    EXPECT_EQ(TkwCxGridUtils::GetColumnByFieldName(grid.Table, QStringLiteral("C_Nothing"), false), nullptr);
    EXPECT_EQ(TkwCxGridUtils::GetColumnByFieldName(static_cast<TcxTreeList *>(nullptr), QStringLiteral("C_City")),
              nullptr);
    EXPECT_EQ(TkwCxGridUtils::GetRecordIDOfNode(nullptr), NullID);

    EXPECT_EQ(TkwCxGridUtils::GetCardLayoutDirection(TcxCardLayoutDirection::ldVertical), cldVertical);
    EXPECT_EQ(TkwCxGridUtils::GetCxCardLayoutDirection(cldHorizontal), TcxCardLayoutDirection::ldHorizontal);
    // 199 rows leave grid mode off and 200 turn it on, so the switch happens at 200.
    TkwCxGridUtils::AutoSetGridModeProperty(grid.Table, 199);
    EXPECT_FALSE(grid.Table->GridMode());
    TkwCxGridUtils::AutoSetGridModeProperty(grid.Table, 200);
    EXPECT_TRUE(grid.Table->GridMode());
}

TEST(KwCxGridUtilsTest, CopiesFollowTheTableView)
{
    TListGrid grid;
    TkwCxGridTableViewWrapper *wrapper = TkwCxGridManager::GetTableViewWrapper(grid.Table);
    EXPECT_EQ(TkwCxGridManager::GetTableViewWrapper(grid.Table), wrapper);
    wrapper->SetAvailableInCardView(grid.Column(QStringLiteral("Icon")), false);
    wrapper->SetKwAlternateCaption(grid.Column(QStringLiteral("C_Priority")), QStringLiteral("Importance"));
    grid.Column(QStringLiteral("C_Priority"))->SetCaption(QString());
    auto priorities = std::make_unique<TcxImageComboBoxProperties>();
    priorities->SetShowDescriptions(false);
    priorities->SetAlignment(TcxAlignmentHorz::taCenter);
    grid.Column(QStringLiteral("C_Priority"))->SetProperties(std::move(priorities));
    grid.Column(QStringLiteral("C_City"))->SetVisible(false);
    grid.Column(QStringLiteral("C_Email"))->Options()->SetEditing(false);

    // The card rows follow the table's order without Icon, which is not available in card view.
    TkwCxGridUtils::CopyFieldsFromTableViewToCardView(grid.Table, grid.Card);
    ASSERT_EQ(grid.CardOrder(), (QStringList{"C_Name", "C_City", "C_Priority", "C_Email"}));
    TcxGridCardViewRow *priority = grid.Card->Rows(2);
    // C_Priority's caption was emptied, so the row takes the alternate caption "Importance".
    EXPECT_EQ(priority->Caption(), QStringLiteral("Importance"));
    EXPECT_EQ(priority->FieldName(), QStringLiteral("C_Priority"));
    auto *copied = qobject_cast<TcxImageComboBoxProperties *>(priority->Properties());
    ASSERT_NE(copied, nullptr);
    // The editor properties keep their type, but the row's settings are the defaults (descriptions
    // shown, left aligned), not the column's.
    EXPECT_TRUE(copied->ShowDescriptions());
    EXPECT_EQ(copied->Alignment(), TcxAlignmentHorz::taLeftJustify);
    // Row 1 is C_City, which was hidden in the table; row 3 is C_Email, whose editing was turned
    // off.
    EXPECT_FALSE(grid.Card->Rows(1)->Visible());
    EXPECT_FALSE(grid.Card->Rows(3)->Options()->Editing());

    grid.Column(QStringLiteral("C_Name"))->SetCaption(QStringLiteral("Full Name"));
    grid.Column(QStringLiteral("C_Email"))->SetIndex(1);
    TkwCxGridUtils::SyncCaptionsFromTableViewToCardView(grid.Table, grid.Card);
    TkwCxGridUtils::SyncLayoutFromTableViewToCardView(grid.Table, grid.Card);
    EXPECT_EQ(grid.Card->FindItemByName(QStringLiteral("grdListCardViewC_Name"))->Caption(), QStringLiteral("Full Name"));
    // Moving Email to index 1 gives the table order Icon, Email, Name, City, Priority, and the
    // card follows it without Icon.
    EXPECT_EQ(grid.CardOrder(), (QStringList{"C_Email", "C_Name", "C_City", "C_Priority"}));

    // A second table view takes every column, without the text handlers.
    grid.Column(QStringLiteral("C_City"))->OnGetDisplayText = [](TcxCustomGridTableItem *, int, QString &) {};
    auto *copy = new TcxGridTableView(&grid.Grid, QStringLiteral("grdCopyView"));
    TkwCxGridUtils::CopyTableViewFields(grid.Table, copy);
    // The copy has the same item count as the source, including Icon.
    ASSERT_EQ(copy->ItemCount(), grid.Table->ItemCount());
    // Names are re-prefixed with the copy's view name, in the source's current order, where Email
    // is at index 1.
    EXPECT_EQ(copy->Items(1)->Name(), QStringLiteral("grdCopyViewC_Email"));
    // The display-text handler is not copied, while hidden visibility is.
    EXPECT_EQ(copy->FindItemByName(QStringLiteral("grdCopyViewC_City"))->OnGetDisplayText, nullptr);
    EXPECT_FALSE(copy->FindItemByName(QStringLiteral("grdCopyViewC_City"))->Visible());
}
