#pragma once

#include "platform/graphics/Color.h"

#include <QtCore/QFlags>
#include <QtCore/QString>
#include <QtGui/QFont>

enum TFontStyle : unsigned {
    fsBold = 0x1,
    fsItalic = 0x2,
    fsUnderline = 0x4,
    fsStrikeOut = 0x8,
};
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFontStyles)

enum TFontPitch : int { fpDefault, fpVariable, fpFixed };

// The character sets a font can ask for; only the default one means anything
// here (text is Unicode), the value is kept as given.
inline constexpr int DEFAULT_CHARSET = 1;

// A font as the settings keep it: face name, size in points, styles, character
// set, pitch and colour. ToQFont and ToQColor give what a widget shows.
class TFont
{
public:
    // The resolution that sizes in points are turned into pixel heights with.
    static constexpr int PixelsPerInch = 96;

    TFont() = default;

    const QString &Name() const { return FName; }
    void SetName(const QString &AName) { FName = AName; }
    int Size() const { return FSize; }
    void SetSize(int ASize) { FSize = ASize; }
    // The character height in pixels, negative as the size gives it
    // (-round(size * PixelsPerInch / 72)); setting it sets the size.
    int Height() const;
    void SetHeight(int AHeight);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles AStyle) { FStyle = AStyle; }
    int Charset() const { return FCharset; }
    void SetCharset(int ACharset) { FCharset = ACharset; }
    TFontPitch Pitch() const { return FPitch; }
    void SetPitch(TFontPitch APitch) { FPitch = APitch; }
    TColor Color() const { return FColor; }
    void SetColor(TColor AColor) { FColor = AColor; }

    // Face, size (points), styles and pitch as a Qt font.
    QFont ToQFont() const;
    // Face, size (points, rounded; from the pixel size when the font has no
    // point size), styles and pitch of a Qt font; character set and colour
    // stay as they were.
    void AssignQFont(const QFont &AFont);
    QColor ToQColor() const { return TColorText::ToQColor(FColor); }

    friend bool operator==(const TFont &A, const TFont &B);

private:
    QString FName = QStringLiteral("Tahoma");
    int FSize = 8;
    TFontStyles FStyle;
    int FCharset = DEFAULT_CHARSET;
    TFontPitch FPitch = fpDefault;
    TColor FColor = TColors::clWindowText;
};
