/*
 * Checks the geometry helpers of desktop note windows: which resize edges a point hits, keeping a
 * window partly on the virtual desktop, bringing it into the work area, and turning a transparency
 * percentage into alpha. Each is a static function of TDesktopStickyNoteGeometry fed plain
 * rectangles and sizes, so no window is made.
 */
#include "editors/stickynotes/DesktopStickyNoteGeometry.h"

#include <gtest/gtest.h>

namespace DesktopStickyNoteGeometryTests
{

using TGeometry = TDesktopStickyNoteGeometry;

TGeometry::TMetrics Metrics()
{
    return TGeometry::TMetrics{4, 4, 16, 16};
}

// Writes the hit edges as letters in the fixed order T, B, L, R, so a corner reads TL or BR; no
// edge at all reads body.
QString EdgesText(Qt::Edges AEdges)
{
    QString text;
    if (AEdges.testFlag(Qt::TopEdge))
        text += QLatin1Char('T');
    if (AEdges.testFlag(Qt::BottomEdge))
        text += QLatin1Char('B');
    if (AEdges.testFlag(Qt::LeftEdge))
        text += QLatin1Char('L');
    if (AEdges.testFlag(Qt::RightEdge))
        text += QLatin1Char('R');
    return text.isEmpty() ? QStringLiteral("body") : text;
}

TEST(DesktopStickyNoteGeometryTest, HitRegionsOfA100By80Window)
{
    // Frame 4, scroll bars 16: the corners reach 16 pixels along each edge.
    const struct
    {
        QPoint Pos;
        const char *Expected;
    } cases[] = {
        {{50, 2}, "T"},   {{16, 0}, "TL"},  {{17, 4}, "T"},   {{84, 3}, "TR"},  {{83, 3}, "T"},
        {{50, 79}, "B"},  {{5, 77}, "BL"},  {{95, 76}, "BR"}, {{2, 40}, "L"},   {{4, 40}, "L"},
        {{2, 16}, "TL"},  {{2, 64}, "BL"},  {{2, 63}, "L"},   {{97, 40}, "R"},  {{96, 40}, "R"},
        {{98, 10}, "TR"}, {{99, 70}, "BR"}, {{5, 40}, "body"}, {{95, 40}, "body"}, {{50, 40}, "body"},
        {{50, 5}, "body"}, {{50, 75}, "body"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(EdgesText(TGeometry::HitTest(c.Pos, QSize(100, 80), Metrics())), QLatin1String(c.Expected))
            << c.Pos.x() << "," << c.Pos.y();
}

TEST(DesktopStickyNoteGeometryTest, AWindowOffTheDesktopKeepsAStripOnIt)
{
    const QRect desktop(0, 0, 1280, 1024);
    const struct
    {
        const char *Name;
        QRect Bounds;
        QPoint Expected;
    } cases[] = {
        {"inside", {100, 100, 200, 150}, {100, 100}},
        {"half off to the left", {-100, 100, 200, 150}, {-100, 100}},
        {"off to the left", {-500, 100, 200, 150}, {-182, 100}},
        {"off to the right", {1500, 100, 200, 150}, {1262, 100}},
        {"off the top", {100, -300, 200, 100}, {100, -82}},
        {"off the bottom", {100, 2000, 200, 100}, {100, 1006}},
        {"off a corner", {3000, -3000, 200, 100}, {1262, -82}},
    };
    // Eighteen pixels stay visible. A 200-wide window off the left ends at x −182 (−182 + 200 =
    // 18), and one off the right starts at 1280 − 18 = 1262. Vertically the numbers are −82 + 100
    // = 18 and 1024 − 18 = 1006. The second-screen check gives −1280 − 200 + 18 = −1462.
    for (const auto &c : cases) {
        const QRect kept = TGeometry::KeepOnDesktop(c.Bounds, desktop, Metrics());
        EXPECT_EQ(kept.topLeft(), c.Expected) << c.Name;
        EXPECT_EQ(kept.size(), c.Bounds.size()) << c.Name;
        // At least a scroll-bar width plus 2 pixels stays on the desktop.
        EXPECT_GE(kept.intersected(desktop).width(), 18) << c.Name;
        EXPECT_GE(kept.intersected(desktop).height(), 18) << c.Name;
    }
    // A desktop whose second screen lies left of the first.
    EXPECT_EQ(TGeometry::KeepOnDesktop({-1500, 100, 200, 100}, {-1280, 0, 2560, 1024}, Metrics()).left(), -1462);
}

TEST(DesktopStickyNoteGeometryTest, EnsureItVisibleBringsTheWindowIntoTheWorkArea)
{
    const QRect area(0, 0, 1280, 1000);
    const struct
    {
        const char *Name;
        QRect Bounds;
        QPoint Expected;
    } cases[] = {
        {"inside", {30, 30, 200, 100}, {30, 30}},
        {"left of it", {-50, 30, 200, 100}, {20, 30}},
        {"above it", {30, -5, 200, 100}, {30, 20}},
        {"past the right", {1200, 30, 200, 100}, {1060, 30}},
        {"past the bottom", {30, 950, 200, 100}, {30, 880}},
        {"past both", {1279, 999, 200, 100}, {1060, 880}},
        {"wider than the area", {0, 0, 1400, 100}, {0, 0}},
    };
    // A 20-pixel margin is kept. Past the right gives 1280 − 20 − 200 = 1060, and past the bottom
    // gives 1000 − 20 − 100 = 880. The margin counts from the area's own corner, so the offset
    // area expects (0 + 20, 30 + 20).
    for (const auto &c : cases)
        EXPECT_EQ(TGeometry::EnsureInWorkArea(c.Bounds, area), QRect(c.Expected, c.Bounds.size())) << c.Name;
    // A work area that does not start at the origin.
    EXPECT_EQ(TGeometry::EnsureInWorkArea({-10, 5, 100, 100}, {0, 30, 800, 570}).topLeft(), QPoint(20, 50));
}

TEST(DesktopStickyNoteGeometryTest, AlphaOfEachTransparency)
{
    // Each entry equals 255 × (100 − t) / 100 rounded half up; for example t = 10 gives 229.5,
    // which becomes 230, and t = 90 gives 25.5, which becomes 26.
    const int expected[] = {255, 230, 204, 179, 153, 128, 102, 77, 51, 26};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(TGeometry::AlphaOfTransparency(i * 10), expected[i]) << i * 10;
}

} // namespace DesktopStickyNoteGeometryTests
