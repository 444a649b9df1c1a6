#pragma once

#include <QtCore/QString>
#include <QtCore/QtGlobal>
#include <QtGui/QColor>

// A colour as the settings files keep it: 0x00BBGGRR for a colour of its own,
// or a system colour (0xFF000000 plus the index of a role of the desktop's
// palette, such as the colour of window text), or one of the two special
// values clNone and clDefault.
using TColor = qint32;

namespace TColors {
inline constexpr TColor SystemColor = static_cast<TColor>(0xFF000000u);

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clMoneyGreen = 0xC0DCC0;
inline constexpr TColor clSkyBlue = 0xF0CAA6;
inline constexpr TColor clCream = 0xF0FBFF;
inline constexpr TColor clMedGray = 0xA4A0A0;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

inline constexpr TColor clScrollBar = SystemColor | 0;
inline constexpr TColor clBackground = SystemColor | 1;
inline constexpr TColor clActiveCaption = SystemColor | 2;
inline constexpr TColor clInactiveCaption = SystemColor | 3;
inline constexpr TColor clMenu = SystemColor | 4;
inline constexpr TColor clWindow = SystemColor | 5;
inline constexpr TColor clWindowFrame = SystemColor | 6;
inline constexpr TColor clMenuText = SystemColor | 7;
inline constexpr TColor clWindowText = SystemColor | 8;
inline constexpr TColor clCaptionText = SystemColor | 9;
inline constexpr TColor clActiveBorder = SystemColor | 10;
inline constexpr TColor clInactiveBorder = SystemColor | 11;
inline constexpr TColor clAppWorkSpace = SystemColor | 12;
inline constexpr TColor clHighlight = SystemColor | 13;
inline constexpr TColor clHighlightText = SystemColor | 14;
inline constexpr TColor clBtnFace = SystemColor | 15;
inline constexpr TColor clBtnShadow = SystemColor | 16;
inline constexpr TColor clGrayText = SystemColor | 17;
inline constexpr TColor clBtnText = SystemColor | 18;
inline constexpr TColor clInactiveCaptionText = SystemColor | 19;
inline constexpr TColor clBtnHighlight = SystemColor | 20;
inline constexpr TColor cl3DDkShadow = SystemColor | 21;
inline constexpr TColor cl3DLight = SystemColor | 22;
inline constexpr TColor clInfoText = SystemColor | 23;
inline constexpr TColor clInfoBk = SystemColor | 24;
inline constexpr TColor clHotLight = SystemColor | 26;
inline constexpr TColor clGradientActiveCaption = SystemColor | 27;
inline constexpr TColor clGradientInactiveCaption = SystemColor | 28;
inline constexpr TColor clMenuHighlight = SystemColor | 29;
inline constexpr TColor clMenuBar = SystemColor | 30;
} // namespace TColors

// The text form of colours in settings files: the name of a colour constant
// ("clBlack", "clWindowText", ...) when the colour has one, else "$" and eight
// upper-case hexadecimal digits of the value.
class TColorText
{
public:
    TColorText() = delete;

    static QString ColorToString(TColor AColor);
    // A constant's name (letter case ignored), or a number: decimal, or
    // hexadecimal after "$" or "0x". EConvertError for anything else.
    static TColor StringToColor(const QString &AText);
    // The same without raising: false for a text that is no colour.
    static bool TryStringToColor(const QString &AText, TColor &AColor);
    // The constant's name; false when the colour has none.
    static bool ColorToIdent(TColor AColor, QString &AIdent);
    static bool IdentToColor(const QString &AIdent, TColor &AColor);

    // The colour on screen: a system colour through the application's
    // palette, clNone and clDefault as transparent.
    static QColor ToQColor(TColor AColor);
    // A colour of its own (never a system colour).
    static TColor FromQColor(const QColor &AColor);
    // 0x00BBGGRR from the three channels.
    static constexpr TColor RGB(int ARed, int AGreen, int ABlue)
    {
        return (ARed & 0xFF) | ((AGreen & 0xFF) << 8) | ((ABlue & 0xFF) << 16);
    }
};
