#pragma once

#include <QtGui/QColor>

// The nine theme colours, in this order.
struct TkwOfficeColorsRecord
{
    QColor CaptionColor;
    QColor CaptionColorTo;
    QColor CaptionFontColor;
    QColor SectionColor;
    QColor SectionColorTo;
    QColor BorderColor;
    QColor SplitterColor;
    QColor SeparatorColor;
    QColor SeparatorColorTo;
};

// The colours of the program's look as its painter gives them. The skin
// handling of the window layer registers its painter; until then (and
// without a GUI application) the application palette answers.
class IkwOfficeColorsProvider
{
public:
    virtual ~IkwOfficeColorsProvider() = default;
    virtual TkwOfficeColorsRecord GetColors() = 0;
};

// The theme colours that the program's own controls paint with: captions
// (title strips), sections (content areas), borders, splitters and
// separator lines. Read anew on every call, so a skin switch shows at once.
class TkwOfficeColors
{
public:
    TkwOfficeColors() = delete;

    static QColor GetCaptionColor();
    static QColor GetCaptionColorTo();
    static QColor GetCaptionFontColor();
    static QColor GetSectionColor();
    static QColor GetSectionColorTo();
    static QColor GetBorderColor();
    static QColor GetSplitterColor();
    static QColor GetSeparatorColor();
    static QColor GetSeparatorColorTo();
    // All nine at once.
    static TkwOfficeColorsRecord GetColors();

    // The colours that the application palette gives: captions in the
    // highlight colour (to a darker shade) with the highlighted-text colour,
    // sections in the window colour (to the button colour), borders and
    // separators in the mid and light shades, the splitter in the button
    // colour. Qt's default light colours while there is no GUI application.
    static TkwOfficeColorsRecord PaletteColors();

    // Registers the painter (not owned); nullptr puts the palette back.
    static void RegisterProvider(IkwOfficeColorsProvider *AProvider);
};
