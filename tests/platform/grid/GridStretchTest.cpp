// The stretch column of a table view: it takes the width the other columns
// leave, so that no empty grid stands right of the last column, while every
// item's own width (what a stored layout keeps) stays as it was set.
#include "GridTestContacts.h"

#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridHeaderView.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QTableView>

#include <gtest/gtest.h>

using GridTestContacts::TContactGrid;

namespace GridStretchTest {

// The width the header's shown sections take together.
int ShownColumnsWidth(const TContactGrid &AGrid)
{
    int width = 0;
    for (int i = 0; i < AGrid.View->Header()->count(); ++i)
        if (!AGrid.View->Header()->isSectionHidden(i))
            width += AGrid.View->Header()->sectionSize(i);
    return width;
}

int SectionOf(const TContactGrid &AGrid, const char *AField)
{
    return AGrid.View->Header()->sectionSize(AGrid.View->Model()->ColumnOf(AGrid.Column(AField)));
}

void Resize(TContactGrid &AGrid, int AWidth)
{
    AGrid.Grid.resize(AWidth, 300);
    QCoreApplication::processEvents();
}

} // namespace GridStretchTest

using namespace GridStretchTest;

TEST(GridStretchTest, TheStretchColumnFillsTheRoomTheOthersLeaveAndKeepsItsOwnWidth)
{
    TContactGrid grid;
    grid.Column("C_Name")->SetWidth(90);
    grid.Column("C_City")->SetWidth(70);
    grid.Column("C_Priority")->SetWidth(60);
    // Without a stretch column the columns keep their widths, the rest of the
    // grid stays empty.
    Resize(grid, 700);
    EXPECT_EQ(ShownColumnsWidth(grid), 220);

    grid.View->SetStretchItem(grid.Column("C_Name"));
    const struct
    {
        int GridWidth;
        const char *Why;
    } widths[] = {{700, "wide"}, {900, "wider"}, {400, "narrower"}, {700, "wide again"}};
    for (const auto &w : widths) {
        SCOPED_TRACE(w.Why);
        Resize(grid, w.GridWidth);
        const int room = grid.View->ClientWidth();
        EXPECT_EQ(ShownColumnsWidth(grid), room);
        EXPECT_EQ(SectionOf(grid, "C_Name"), room - 130);
        EXPECT_EQ(grid.View->ShownWidth(grid.Column("C_Name")), room - 130);
        EXPECT_EQ(SectionOf(grid, "C_City"), 70);
        EXPECT_EQ(grid.Column("C_Name")->Width(), 90) << "the stored width stays";
    }

    // Another column changes width or goes: the stretch column follows.
    grid.Column("C_City")->SetWidth(170);
    EXPECT_EQ(ShownColumnsWidth(grid), grid.View->ClientWidth());
    grid.Column("C_Priority")->SetVisible(false);
    EXPECT_EQ(SectionOf(grid, "C_Name"), grid.View->ClientWidth() - 170);

    // With no room left it shows at its own width rather than vanish.
    Resize(grid, 200);
    EXPECT_EQ(SectionOf(grid, "C_Name"), 90);

    // Given up, it shows at its own width again.
    Resize(grid, 700);
    grid.View->SetStretchItem(nullptr);
    EXPECT_EQ(SectionOf(grid, "C_Name"), 90);
    EXPECT_EQ(ShownColumnsWidth(grid), 260);
}

TEST(GridStretchTest, ChangesInsideAnUpdateBracketStretchOnceAtItsEnd)
{
    TContactGrid grid;
    grid.View->SetStretchItem(grid.Column("C_City"));
    Resize(grid, 600);
    grid.View->BeginUpdate();
    grid.Column("C_Name")->SetWidth(200);
    grid.Column("C_Priority")->SetWidth(100);
    grid.View->EndUpdate();
    EXPECT_EQ(SectionOf(grid, "C_City"), grid.View->ClientWidth() - 300);
    EXPECT_EQ(ShownColumnsWidth(grid), grid.View->ClientWidth());
}
