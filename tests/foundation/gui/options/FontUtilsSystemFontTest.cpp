/*
 * Checks that TFontUtils::AssignSystemFontTo replaces a TFont's name, size, style, colour and
 * charset with the menu font, the window-text colour and the default charset. The menu font is set
 * to distinctive values and restored right after the call.
 */
#include "foundation/options/FontUtils.h"

#include "platform/graphics/Font.h"

#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

TEST(FontUtilsSystemFont, IsTheMenuFontInWindowTextColour)
{
    QFont menuFont(QStringLiteral("DejaVu Serif"));
    menuFont.setPointSize(13);
    menuFont.setItalic(true);
    const QFont saved = QApplication::font("QMenu");
    QApplication::setFont(menuFont, "QMenu");

    TFont font;
    font.SetName(QStringLiteral("Old"));
    font.SetStyle(fsBold);
    font.SetColor(TColors::clRed);
    font.SetCharset(134);
    TFontUtils::AssignSystemFontTo(font);
    QApplication::setFont(saved, "QMenu");

    EXPECT_EQ(font.Name(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(font.Size(), 13);
    EXPECT_EQ(font.Style(), TFontStyles(fsItalic));
    EXPECT_EQ(font.Color(), TColors::clWindowText);
    EXPECT_EQ(font.Charset(), DEFAULT_CHARSET);
}
