/*
 * Checks the two static entry points of the desktop note arranger. SortedForProposals orders
 * existing window rectangles by column, starting from the right, and by top within a column.
 * FindPosition picks the top-left corner for a new window of a given size, 20 pixels in from the
 * work area's edges.
 */
#include "editors/stickynotes/DesktopStickyNoteArranger.h"

#include <gtest/gtest.h>

namespace DesktopStickyNoteArrangerTests
{

TEST(DesktopStickyNoteArrangerTest, TheRightMostColumnComesFirstTheUpperWindowFirst)
{
    const QRect leftColumn(800, 20, 100, 50);
    const QRect rightLower(1160, 300, 100, 50);
    const QRect rightUpper(1160, 20, 100, 50);
    // Overlapping columns once the tops are aligned count as one column.
    const QRect rightWide(1100, 150, 100, 50);
    EXPECT_EQ(TDesktopStickyNoteArranger::SortedForProposals({leftColumn, rightLower, rightUpper}),
              (QList<QRect>{rightUpper, rightLower, leftColumn}));
    // rightWide spans x 1100 to 1199, so it overlaps the column at 1160 to 1259; all three then
    // count as one column and sort by top: 20, 150, 300.
    EXPECT_EQ(TDesktopStickyNoteArranger::SortedForProposals({rightLower, rightWide, rightUpper}),
              (QList<QRect>{rightUpper, rightWide, rightLower}));
}

TEST(DesktopStickyNoteArrangerTest, WhereANewWindowGoes)
{
    const QRect area(0, 0, 1280, 1000);
    const QSize size(100, 50);
    const struct
    {
        const char *Name;
        QList<QRect> Old;
        QPoint Expected;
    } cases[] = {
        {"no window yet: the top right corner", {}, {1160, 20}},
        {"below the only window", {{1160, 20, 100, 50}}, {1160, 90}},
        {"below the lowest window of the right-most column",
         {{800, 20, 100, 300}, {1160, 90, 100, 50}, {1160, 20, 100, 50}},
         {1160, 160}},
        {"left of a window reaching the bottom", {{1160, 20, 100, 940}}, {1040, 20}},
        {"right of a window at the left edge that reaches the bottom", {{20, 20, 100, 940}}, {140, 20}},
        {"above a band along the bottom", {{20, 900, 1240, 80}}, {20, 800}},
        {"nothing free: the top right corner", {{0, 0, 1280, 1000}}, {1160, 20}},
        {"a proposal is kept 20 pixels inside", {{1200, 20, 60, 50}}, {1160, 90}},
    };
    // The corner is 1280 − 20 − 100 = 1160. Below a window with top 20 and height 50 is 20 + 50 +
    // 20 = 90. Left of the full-height window is 1160 − 20 − 100 = 1040.
    for (const auto &c : cases) {
        const QPoint pos = TDesktopStickyNoteArranger::FindPosition(c.Old, size, area);
        EXPECT_EQ(pos, c.Expected) << c.Name;
    }
    // A window larger than the work area never gets a negative position.
    EXPECT_EQ(TDesktopStickyNoteArranger::FindPosition({}, QSize(2000, 50), area), QPoint(0, 20));
}

} // namespace DesktopStickyNoteArrangerTests
