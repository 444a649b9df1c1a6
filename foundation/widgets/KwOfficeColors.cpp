/*
 * Answers every theme-colour query from one record: a registered provider's GetColors when one is
 * set, else colours derived from the application palette. Each single-colour getter calls
 * GetColors anew and picks one field, so nine separate getter calls ask the provider nine times,
 * and a provider change shows on the next call. The provider pointer is the only shared state.
 * RegisterProvider replaces it without taking ownership, and nullptr sends every query back to the
 * palette path.
 */
#include "foundation/widgets/KwOfficeColors.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QPalette>

namespace {
// Not owned; the registered provider has to stay alive while set, because GetColors calls through
// it after only a null test.
IkwOfficeColorsProvider *g_provider = nullptr;

QPalette CurrentPalette()
{
    // qobject_cast gives null both when no application object exists and when it is only a
    // QCoreApplication, so the palette is asked for only in the GUI case.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QGuiApplication::palette();
    // No palette to ask: Qt's default light colours.
    QPalette palette(QColor(0xef, 0xef, 0xef), QColor(0xef, 0xef, 0xef));
    palette.setColor(QPalette::Highlight, QColor(0x30, 0x8c, 0xc6));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Window, QColor(0xef, 0xef, 0xef));
    return palette;
}
} // namespace

TkwOfficeColorsRecord TkwOfficeColors::PaletteColors()
{
    // The palette is fetched once per call, so all nine colours of one record come from the same
    // palette.
    const QPalette palette = CurrentPalette();
    // The Active colour group is read whether or not a window has focus, so inactive-window
    // colours never appear here.
    const auto color = [&palette](QPalette::ColorRole ARole) { return palette.color(QPalette::Active, ARole); };
    TkwOfficeColorsRecord result;
    result.CaptionColor = color(QPalette::Highlight);
    // darker(130) divides the colour's value by 1.3, keeping hue and saturation: a highlight of
    // value 198 ends at about 152.
    result.CaptionColorTo = color(QPalette::Highlight).darker(130);
    result.CaptionFontColor = color(QPalette::HighlightedText);
    result.SectionColor = color(QPalette::Window);
    result.SectionColorTo = color(QPalette::Button);
    result.BorderColor = color(QPalette::Mid);
    result.SplitterColor = color(QPalette::Button);
    result.SeparatorColor = color(QPalette::Mid);
    result.SeparatorColorTo = color(QPalette::Light);
    return result;
}

TkwOfficeColorsRecord TkwOfficeColors::GetColors()
{
    // While a provider is set, PaletteColors is not consulted at all.
    return g_provider ? g_provider->GetColors() : PaletteColors();
}

QColor TkwOfficeColors::GetCaptionColor()
{
    return GetColors().CaptionColor;
}

QColor TkwOfficeColors::GetCaptionColorTo()
{
    return GetColors().CaptionColorTo;
}

QColor TkwOfficeColors::GetCaptionFontColor()
{
    return GetColors().CaptionFontColor;
}

QColor TkwOfficeColors::GetSectionColor()
{
    return GetColors().SectionColor;
}

QColor TkwOfficeColors::GetSectionColorTo()
{
    return GetColors().SectionColorTo;
}

QColor TkwOfficeColors::GetBorderColor()
{
    return GetColors().BorderColor;
}

QColor TkwOfficeColors::GetSplitterColor()
{
    return GetColors().SplitterColor;
}

QColor TkwOfficeColors::GetSeparatorColor()
{
    return GetColors().SeparatorColor;
}

QColor TkwOfficeColors::GetSeparatorColorTo()
{
    return GetColors().SeparatorColorTo;
}

void TkwOfficeColors::RegisterProvider(IkwOfficeColorsProvider *AProvider)
{
    g_provider = AProvider;
}
