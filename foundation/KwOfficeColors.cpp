#include "foundation/KwOfficeColors.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QPalette>

namespace {
IkwOfficeColorsProvider *g_provider = nullptr;

// The application palette's colour of ARole; Qt's default light colours
// while there is no GUI application (no palette to ask).
QColor PaletteColor(QPalette::ColorRole ARole)
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QGuiApplication::palette().color(QPalette::Active, ARole);
    return ARole == QPalette::HighlightedText ? QColor(Qt::white) : QColor(0x30, 0x8c, 0xc6);
}
} // namespace

QColor TkwOfficeColors::GetCaptionColor()
{
    return g_provider ? g_provider->GetCaptionColor() : PaletteColor(QPalette::Highlight);
}

QColor TkwOfficeColors::GetCaptionColorTo()
{
    return g_provider ? g_provider->GetCaptionColorTo() : PaletteColor(QPalette::Highlight).darker(130);
}

QColor TkwOfficeColors::GetCaptionFontColor()
{
    return g_provider ? g_provider->GetCaptionFontColor() : PaletteColor(QPalette::HighlightedText);
}

void TkwOfficeColors::RegisterProvider(IkwOfficeColorsProvider *AProvider)
{
    g_provider = AProvider;
}
