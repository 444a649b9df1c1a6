/*
 * Tests TFormBounds, the saved placement of a window. FromString reads five comma-separated
 * integers: window state, left, top, width and height. ToString writes the same form, and Exists
 * tells a usable record from one that was not read. ClampToDesktop moves a frame so that part of
 * it stays on the union of the screens. The text cases show -1 as the mark of an unread
 * coordinate. The clamp cases trace how far a frame may hang off each edge of the desktop.
 */
#include "foundation/options/FormBounds.h"

#include <gtest/gtest.h>

namespace {

// One input text and the state and four coordinates FromString must give for it.
struct TTextCase
{
    const char *Name;
    const char *Text;
    TWindowState State;
    int Left, Top, Width, Height;
};

// Blanks around numbers are ignored. A field that is no number reads -1 on its own while the
// others are kept. Four or six fields leave all four coordinates at -1 and the state normal. An
// unknown state 9 falls back to normal with the coordinates still read.
const TTextCase TextCases[] = {
    {"Normal", "0,10,20,300,200", wsNormal, 10, 20, 300, 200},
    {"Maximized", "2,-8,-8,1200,900", wsMaximized, -8, -8, 1200, 900},
    {"Blanks", " 0 , 1 , 2 , 3 , 4 ", wsNormal, 1, 2, 3, 4},
    {"NotANumber", "0,x,20,300,200", wsNormal, -1, 20, 300, 200},
    {"FourFields", "0,10,20,300", wsNormal, -1, -1, -1, -1},
    {"SixFields", "0,10,20,300,200,7", wsNormal, -1, -1, -1, -1},
    {"Empty", "", wsNormal, -1, -1, -1, -1},
    {"UnknownState", "9,10,20,300,200", wsNormal, 10, 20, 300, 200},
};

class FormBoundsText : public ::testing::TestWithParam<TTextCase>
{
};

} // namespace

TEST_P(FormBoundsText, ReadsTheFiveNumbers)
{
    const TTextCase &c = GetParam();
    const TFormBounds bounds = TFormBounds::FromString(QString::fromLatin1(c.Text));
    EXPECT_EQ(bounds.WindowState, c.State);
    EXPECT_EQ(bounds.Left, c.Left);
    EXPECT_EQ(bounds.Top, c.Top);
    EXPECT_EQ(bounds.Width, c.Width);
    EXPECT_EQ(bounds.Height, c.Height);
}

INSTANTIATE_TEST_SUITE_P(FormBounds, FormBoundsText, ::testing::ValuesIn(TextCases),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(FormBounds, WritesFiveNumbersJoinedByCommas)
{
    EXPECT_EQ((TFormBounds{wsMaximized, -8, 12, 1200, 900}.ToString()), QStringLiteral("2,-8,12,1200,900"));
    // All zeros still counts as existing, but a -1 width does not, so -1 rather than 0 marks
    // absence.
    EXPECT_TRUE(TFormBounds::FromString(QStringLiteral("0,0,0,0,0")).Exists());
    EXPECT_FALSE(TFormBounds::FromString(QStringLiteral("0,0,0,-1,0")).Exists());
}

namespace {

struct TClampCase
{
    const char *Name;
    QRect Desktop;  // the union of the screens
    QRect Frame;
    QRect Expected;
};

// Caption height passed to every clamp. The top of the frame is held at the desktop top plus 2
// minus this, so a frame at -500 on a desktop starting at 0 lands at -28.
constexpr int Caption = 30;

// A frame may hang off by three times a quarter of its size, so at least a quarter stays visible.
// For width 800 the quarter is 200: past the right edge 1920 the left becomes 1720, and past the
// left edge 0 it becomes -600. For height 600 the quarter is 150, so the top stops at 1080 - 150 =
// 930. In OddWidth, 803 / 4 = 200, so the left is -600 rather than -603. A frame larger than the
// desktop shrinks to it, and an empty or negative size becomes 1 by 1.
const TClampCase ClampCases[] = {
    {"InsideStaysAsItIs", QRect(0, 0, 1920, 1080), QRect(100, 100, 800, 600), QRect(100, 100, 800, 600)},
    {"SecondScreenGoneOnTheRight", QRect(0, 0, 1920, 1080), QRect(2500, 100, 800, 600),
     QRect(1720, 100, 800, 600)},
    {"SecondScreenGoneBelow", QRect(0, 0, 1920, 1080), QRect(100, 1500, 800, 600), QRect(100, 930, 800, 600)},
    {"FarLeft", QRect(0, 0, 1920, 1080), QRect(-3000, 100, 800, 600), QRect(-600, 100, 800, 600)},
    {"CaptionAboveTheTop", QRect(0, 0, 1920, 1080), QRect(100, -500, 800, 600), QRect(100, 2 - Caption, 800, 600)},
    {"LargerThanTheDesktop", QRect(0, 0, 1280, 720), QRect(0, 0, 1920, 1080), QRect(0, 0, 1280, 720)},
    {"NoSize", QRect(0, 0, 1920, 1080), QRect(10, 10, 0, -5), QRect(10, 10, 1, 1)},
    {"LeftScreenWithNegativeOrigin", QRect(-1280, 0, 3200, 1080), QRect(-1000, 100, 800, 600),
     QRect(-1000, 100, 800, 600)},
    {"BeyondTheLeftScreen", QRect(-1280, 0, 3200, 1080), QRect(-3000, 100, 800, 600),
     QRect(-1880, 100, 800, 600)},
    {"RightEdgeOfTheUnion", QRect(-1280, 0, 3200, 1080), QRect(1900, 100, 800, 600), QRect(1720, 100, 800, 600)},
    {"ScreenAbove", QRect(0, -1080, 1920, 2160), QRect(100, -900, 800, 600), QRect(100, -900, 800, 600)},
    {"AboveTheScreenAbove", QRect(0, -1080, 1920, 2160), QRect(100, -2000, 800, 600),
     QRect(100, -1078 - Caption, 800, 600)},
    {"OddWidthRoundsTowardZero", QRect(0, 0, 1000, 1000), QRect(-5000, 5000, 803, 603),
     QRect(-600, 850, 803, 603)},
};

class FormBoundsClamp : public ::testing::TestWithParam<TClampCase>
{
};

} // namespace

TEST_P(FormBoundsClamp, KeepsTheWindowReachable)
{
    const TClampCase &c = GetParam();
    // The caption height is passed in rather than taken from a window, so these cases need no
    // screen.
    EXPECT_EQ(TFormBounds::ClampToDesktop(c.Frame, c.Desktop, Caption), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(FormBounds, FormBoundsClamp, ::testing::ValuesIn(ClampCases),
                         [](const auto &info) { return std::string(info.param.Name); });
