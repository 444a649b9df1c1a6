#include "ui/combos/KwColorImageList.h"

#include <QtGui/QImage>

#include <gtest/gtest.h>

// Every call appends a swatch, also for a colour already in the list; the
// frame is black, the inside the colour (the window colour for clNone and
// clDefault), the border and olive pixels transparent.
TEST(KwColorImageListTest, EveryCallAppendsAFramedSwatch)
{
    TkwColorImageList list;
    const int red = list.IndexOfColor(TColorText::RGB(255, 0, 0));
    const int redAgain = list.IndexOfColor(TColorText::RGB(255, 0, 0));
    const int none = list.IndexOfColor(TColors::clNone);
    const int olive = list.IndexOfColor(0x008080);
    EXPECT_EQ(red, 0);
    EXPECT_EQ(redAgain, 1);
    EXPECT_EQ(list.Count(), 4);

    const QImage swatch = list.Pixmap(red).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(swatch.size(), QSize(16, 16));
    EXPECT_EQ(qAlpha(swatch.pixel(0, 0)), 0);
    EXPECT_EQ(swatch.pixel(1, 1), qRgb(0, 0, 0));
    EXPECT_EQ(swatch.pixel(15, 15), qRgb(0, 0, 0));
    EXPECT_EQ(swatch.pixel(8, 8), qRgb(255, 0, 0));

    const QImage blank = list.Pixmap(none).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(QColor(blank.pixel(8, 8)), TColorText::ToQColor(TColors::clWindow));

    const QImage transparent = list.Pixmap(olive).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(transparent.pixel(8, 8)), 0);
    EXPECT_EQ(transparent.pixel(1, 1), qRgb(0, 0, 0));
}
