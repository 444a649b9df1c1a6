#pragma once

#include "foundation/widgets/KwOfficeColors.h"

#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QPalette>

// The colours a skin gives the program's grids and forms.
struct TkwSkinInfoColors
{
    QColor ContentEvenColor;
    QColor ContentOddColor;
    QColor FormContentColor;
    QColor FormContentTextColor;
    QColor FormStatusBarTextColor;
};

// One skin: the program's own ".skn" file, UTF-8 text in sections.
//
//   [Skin]        Style       the Qt widget style ("Fusion"); empty: the default
//   [Palette]     Window, WindowText, Base, AlternateBase, Text, Button,
//                 ButtonText, BrightText, Highlight, HighlightedText, Link,
//                 LinkVisited, ToolTipBase, ToolTipText, PlaceholderText,
//                 Light, Midlight, Mid, Dark, Shadow; "Disabled." before a
//                 role name gives its colour in disabled widgets
//   [Painter]     the nine theme colours (CaptionColor, CaptionColorTo,
//                 CaptionFontColor, SectionColor, SectionColorTo, BorderColor,
//                 SplitterColor, SeparatorColor, SeparatorColorTo) and the
//                 navigation-pane header (NavPaneHeaderColor,
//                 NavPaneHeaderColorTo, NavPaneHeaderTextColor)
//   [SkinInfo]    ContentEvenColor, ContentOddColor, FormContentColor,
//                 FormContentTextColor, FormStatusBarTextColor
//   [StyleSheet]  the rest of the file is a Qt style sheet
//
// Colours are written as "#RRGGBB" or a colour name. Lines starting with ";"
// are comments; unknown sections and keys are passed over. A colour that is
// not given comes from the palette (the theme colours as
// TkwOfficeColors::PaletteColors derives them); a skin without a
// navigation-pane header has none.
class TkwSkinFile
{
public:
    // Reads the file: EFOpenError when it cannot be read, EReadError naming
    // the file and the line when a line is not understood.
    static TkwSkinFile Load(const QString &AFileName);
    // The same over the text of a file (AFileName only names it in errors).
    static TkwSkinFile Parse(const QString &AText, const QString &AFileName);

    const QString &Style() const { return FStyle; }
    const QPalette &Palette() const { return FPalette; }
    const QString &StyleSheet() const { return FStyleSheet; }
    const TkwOfficeColorsRecord &Colors() const { return FColors; }
    const TkwSkinInfoColors &SkinInfo() const { return FSkinInfo; }
    // The navigation-pane header element; invalid colours when the skin has
    // none.
    bool HasNavPaneHeader() const { return FNavPaneHeaderColor.isValid(); }
    const QColor &NavPaneHeaderColor() const { return FNavPaneHeaderColor; }
    const QColor &NavPaneHeaderColorTo() const { return FNavPaneHeaderColorTo; }
    const QColor &NavPaneHeaderTextColor() const { return FNavPaneHeaderTextColor; }

private:
    QString FStyle;
    QPalette FPalette;
    QString FStyleSheet;
    TkwOfficeColorsRecord FColors;
    TkwSkinInfoColors FSkinInfo;
    QColor FNavPaneHeaderColor;
    QColor FNavPaneHeaderColorTo;
    QColor FNavPaneHeaderTextColor;
};
