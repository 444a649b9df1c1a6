#pragma once

#include <QtGui/QColor>

// The colours of the program's look that its own controls use. The skin
// handling registers its implementation; until then the application
// palette answers.
class IkwOfficeColorsProvider
{
public:
    virtual ~IkwOfficeColorsProvider() = default;
    virtual QColor GetCaptionColor() = 0;
    virtual QColor GetCaptionColorTo() = 0;
    virtual QColor GetCaptionFontColor() = 0;
};

// The theme colours of a title bar: gradient start, gradient end and text.
class TkwOfficeColors
{
public:
    TkwOfficeColors() = delete;

    // Without a provider: the palette's highlight colour, a darker shade of
    // it, and the highlighted-text colour.
    static QColor GetCaptionColor();
    static QColor GetCaptionColorTo();
    static QColor GetCaptionFontColor();

    // Registers the provider (not owned); nullptr puts the palette back.
    static void RegisterProvider(IkwOfficeColorsProvider *AProvider);
};
