#include "platform/graphics/Font.h"

#include <gtest/gtest.h>

TEST(Font, HeightFollowsTheSizeAtNinetySixPixelsPerInch)
{
    TFont font;
    font.SetSize(8);
    EXPECT_EQ(font.Height(), -11);
    font.SetHeight(-16);
    EXPECT_EQ(font.Size(), 12);
}

TEST(Font, TravelsToAQtFontAndBack)
{
    TFont font;
    font.SetName(QStringLiteral("DejaVu Sans"));
    font.SetSize(11);
    font.SetStyle(fsBold | fsUnderline);
    font.SetColor(TColors::clNavy);
    font.SetCharset(134);

    const QFont qfont = font.ToQFont();
    EXPECT_EQ(qfont.family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(qfont.pointSize(), 11);
    EXPECT_TRUE(qfont.bold());
    EXPECT_TRUE(qfont.underline());
    EXPECT_FALSE(qfont.italic());

    TFont back;
    back.SetColor(TColors::clNavy);
    back.SetCharset(134);
    back.AssignQFont(qfont);
    EXPECT_EQ(back, font);
}

TEST(Font, APixelSizedQtFontGivesItsSizeInPoints)
{
    QFont qfont(QStringLiteral("DejaVu Sans"));
    qfont.setPixelSize(16);
    TFont font;
    font.AssignQFont(qfont);
    EXPECT_EQ(font.Size(), 12);
}
