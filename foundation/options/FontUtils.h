#pragma once

#include <QtCore/QString>

class TFont;

// Fonts as one-line texts, kept as values of the options file: the face name
// in double quotes, the size in points, the styles in brackets and, when
// asked for, the colour in brackets, joined by ", ":
//     "Tahoma", 9, [Bold|Italic], [clWindowText]
// The style names are Bold, Italic, Underline and Strikeout in this order,
// joined by "|"; the colour is a colour text of TColorText. Character set,
// pitch and pixel height are not kept.
class TFontUtils
{
public:
    TFontUtils() = delete;

    static QString FontToString(const TFont &AFont, bool AIncludeColor);
    // Reads a font text into AFont, field by field: face name, size, style
    // list, then (with AIncludeColor) the colour; the style is applied last.
    // Never raises: at the first field that cannot be read the reading stops,
    // and what was read before it stays set (a size that is no number
    // changes only the face name). A face name holding a comma cannot be
    // read back.
    static void StringToFont(const QString &AFontStr, TFont &AFont, bool AIncludeColor);
    // Face name, ", " and size: "Tahoma, 9".
    static QString GetFontDescription(const TFont &AFont);
    // "MS Sans Serif", 8 points, no style, default character set and pitch,
    // the colour of window text.
    static void AssignDefaultEnglishFontTo(TFont &AFont);
    // The desktop's menu font (face, size, style) in the colour of window
    // text, with the default character set.
    static void AssignSystemFontTo(TFont &AFont);
};
