// The column check list of the customise dialogs over a small list grid:
// moving columns, and what it writes into a grid setting.
#include "tests/shell/grid/GridLayoutTestGrid.h"

#include "persistence/views/GridViewSetting.h"
#include "shell/customize/CustomizeGridColumnsFrame.h"
#include "shell/grid/CxGridViewCustomizer.h"
#include "ui/KwCreateForm.h"

#include <QtGui/QAction>
#include <QtWidgets/QListWidget>

#include <gtest/gtest.h>

#include <memory>

namespace CustomizeGridColumnsFrameTest {

using GridLayoutTestGrid::TListGrid;

// Lists the column names of ASetting in their stored order, each without its first 15 characters,
// so a test can compare against keys such as "C_Name". With AVisibleOnly set, columns whose
// Visible() is false are left out.
QStringList SettingKeys(const TGridViewSetting &ASetting, bool AVisibleOnly = false)
{
    QStringList keys;
    for (int i = 0; i < ASetting.ColumnCount(); ++i)
        if (!AVisibleOnly || ASetting.GetColumns(i)->Visible())
            keys << ASetting.GetColumns(i)->ColumnName().mid(15);
    return keys;
}

} // namespace CustomizeGridColumnsFrameTest

using namespace CustomizeGridColumnsFrameTest;

TEST(CustomizeGridColumnsFrameTest, MovesAndCheckMarksAreWrittenAndTheFixedColumnKeepsItsPlace)
{
    TListGrid grid;
    TcxGridViewCustomizer customizer(&grid.Grid);
    TGridViewSetting setting;
    customizer.LoadFromGrid(setting);
    // Loading from the grid takes all five columns in grid order, with the icon column first.
    ASSERT_EQ(SettingKeys(setting), (QStringList{"Icon", "C_Name", "C_City", "C_Priority", "C_Email"}));
    // The frame edits the setting in place through the customizer, as a table view, and SaveData
    // later writes its list back into this same setting object.
    std::unique_ptr<TCustomizeGridColumnsFrame> frame(
        CreateForm<TCustomizeGridColumnsFrame>(nullptr, &setting, &customizer, gvtTable));
    // The icon column is not the user's to choose.
    ASSERT_EQ(frame->OfferedColumnNames().size(), 4);
    // A fresh frame disables Move Up and enables Move Down, as for a first row that can only go
    // down.
    EXPECT_FALSE(frame->actMoveUp->isEnabled());
    EXPECT_TRUE(frame->actMoveDown->isEnabled());

    // The list offers Name, City, Priority and Email, so row 0 is Name. After the move the order
    // is City, Name, Priority, Email.
    frame->clbColumns->setCurrentRow(0);
    frame->actMoveDown->trigger();  // Name below City
    // Row 3 is Email, the last row, so it cannot go further down. Moving it up gives City, Name,
    // Email, Priority.
    frame->clbColumns->setCurrentRow(3);
    EXPECT_FALSE(frame->actMoveDown->isEnabled());
    frame->actMoveUp->trigger();  // Email above Priority
    // After both moves row 0 holds City, so only City loses its check mark.
    frame->clbColumns->item(0)->setCheckState(Qt::Unchecked);  // City
    frame->SaveData();

    // The icon column keeps its first place. City stays in the setting at its new place and is
    // only marked hidden.
    EXPECT_EQ(SettingKeys(setting), (QStringList{"Icon", "C_City", "C_Name", "C_Email", "C_Priority"}));
    EXPECT_EQ(SettingKeys(setting, true), (QStringList{"Icon", "C_Name", "C_Email", "C_Priority"}));

    // Applied to the grid, the columns stand in that order behind the icon.
    customizer.ApplyToGrid(setting);
    // TableOrder still lists the hidden City column, so its visibility is checked on its own.
    EXPECT_EQ(grid.TableOrder(), (QStringList{"Icon", "C_City", "C_Name", "C_Email", "C_Priority"}));
    EXPECT_FALSE(grid.Column(QStringLiteral("C_City"))->Visible());
}

TEST(CustomizeGridColumnsFrameTest, ColumnsMoveOnlyWithinTheirBand)
{
    TListGrid grid;
    // Both captions share the "Address" part before the bar, which puts City and Priority into one
    // band while Name and Email stay outside it.
    grid.Column(QStringLiteral("C_City"))->SetCaption(QStringLiteral("Address | City"));
    grid.Column(QStringLiteral("C_Priority"))->SetCaption(QStringLiteral("Address | Priority"));
    TcxGridViewCustomizer customizer(&grid.Grid);
    TGridViewSetting setting;
    customizer.LoadFromGrid(setting);
    std::unique_ptr<TCustomizeGridColumnsFrame> frame(
        CreateForm<TCustomizeGridColumnsFrame>(nullptr, &setting, &customizer, gvtTable));
    struct TCase
    {
        const char *Name;
        int Row;
        bool Up;
        bool Down;
    };
    // Rows follow grid order: Name 0, City 1, Priority 2, Email 3. A column may only swap with a
    // neighbour of its own band, so City can only go down, Priority only up, and Name and Email
    // neither way.
    for (const TCase &c : {TCase{"Name, before the band", 0, false, false}, TCase{"City, first of the band", 1, false, true},
                           TCase{"Priority, last of the band", 2, true, false}, TCase{"Email, after it", 3, false, false}}) {
        frame->clbColumns->setCurrentRow(c.Row);
        EXPECT_EQ(frame->actMoveUp->isEnabled(), c.Up) << c.Name;
        EXPECT_EQ(frame->actMoveDown->isEnabled(), c.Down) << c.Name;
    }
}
