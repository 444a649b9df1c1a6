/*
 * Turns a TFont's point size into a pixel height and back at a fixed 96 pixels per inch. It also
 * copies face, size, styles and pitch between a TFont and a QFont; character set and colour take
 * no part in either Qt conversion but do count for equality.
 */
#include "platform/graphics/Font.h"

#include <cmath>

int TFont::Height() const
{
    // Size 8 gives 8 * 96 / 72 = 10.67, rounded to 11, so the height is -11.
    return -static_cast<int>(std::lround(FSize * static_cast<double>(PixelsPerInch) / 72.0));
}

void TFont::SetHeight(int AHeight)
{
    // Height -11 gives 11 * 72 / 96 = 8.25, rounded to 8, which is the size Height started from in
    // its example.
    FSize = static_cast<int>(std::lround(-AHeight * 72.0 / PixelsPerInch));
}

QFont TFont::ToQFont() const
{
    QFont font(FName);
    // A size of zero or less keeps QFont's default point size.
    if (FSize > 0)
        font.setPointSize(FSize);
    font.setBold(FStyle.testFlag(fsBold));
    font.setItalic(FStyle.testFlag(fsItalic));
    font.setUnderline(FStyle.testFlag(fsUnderline));
    font.setStrikeOut(FStyle.testFlag(fsStrikeOut));
    // The Monospace hint lets font matching pick a fixed-pitch face when FName is missing.
    // fpVariable is treated like fpDefault.
    if (FPitch == fpFixed) {
        font.setFixedPitch(true);
        font.setStyleHint(QFont::Monospace);
    }
    return font;
}

void TFont::AssignQFont(const QFont &AFont)
{
    FName = AFont.family();
    // A QFont set by pixel size reports -1 points, so the pixel size is converted instead: 16
    // pixels give 12 points. When the font has neither size, FSize keeps its value.
    if (AFont.pointSizeF() > 0)
        FSize = static_cast<int>(std::lround(AFont.pointSizeF()));
    else if (AFont.pixelSize() > 0)
        SetHeight(-AFont.pixelSize());
    TFontStyles style;
    if (AFont.bold())
        style |= fsBold;
    if (AFont.italic())
        style |= fsItalic;
    if (AFont.underline())
        style |= fsUnderline;
    if (AFont.strikeOut())
        style |= fsStrikeOut;
    FStyle = style;
    FPitch = AFont.fixedPitch() ? fpFixed : fpDefault;
}

bool operator==(const TFont &A, const TFont &B)
{
    return A.FName == B.FName && A.FSize == B.FSize && A.FStyle == B.FStyle && A.FCharset == B.FCharset
        && A.FPitch == B.FPitch && A.FColor == B.FColor;
}
