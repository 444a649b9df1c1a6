/*
 * Holds the registered provider and a cached copy of its level in two file-local globals; reads
 * come from the cache, and only changes reach the provider.
 */
#include "foundation/options/FontOptions.h"

#include <QtGui/QFont>
#include <QtGui/QGuiApplication>

namespace {

IFontOptions *g_Provider = nullptr;
TFontSizeLevel g_Level = fslStandard;

} // namespace

void TkwFontOptions::RegisterFontOptions(IFontOptions *AFontOptions)
{
    g_Provider = AFontOptions;
    if (g_Provider)
        g_Level = g_Provider->GetFontSizeLevel();
}

TFontSizeLevel TkwFontOptions::GetFontSizeLevel()
{
    // After the provider is withdrawn the cached level stays but is ignored.
    return g_Provider ? g_Level : fslStandard;
}

void TkwFontOptions::SetFontSizeLevel(TFontSizeLevel AValue)
{
    if (!g_Provider || AValue == g_Level)
        return;
    g_Provider->SetFontSizeLevel(AValue);
    g_Level = AValue;
}

// Example: fslLargest with a standard size of 9 gives 15 points; fslSmall gives 7.
float TkwFontOptions::GetFontSize(TFontSizeLevel ALevel, float AStandardSize)
{
    switch (ALevel) {
    case fslSmall:
        return AStandardSize - 2;
    case fslLarge:
        return AStandardSize + 2;
    case fslLarger:
        return AStandardSize + 4;
    case fslLargest:
        return AStandardSize + 6;
    case fslStandard:
        break;
    }
    return AStandardSize;
}

float TkwFontOptions::GetFontSize(float AStandardSize)
{
    return GetFontSize(GetFontSizeLevel(), AStandardSize);
}

float TkwFontOptions::GetDefaultFontSize()
{
    // The cast fails for a plain QCoreApplication, whose font cannot be asked; pointSizeF is -1
    // for a font sized in pixels, which also ends at 9.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        const qreal size = QGuiApplication::font().pointSizeF();
        if (size > 0)
            return static_cast<float>(size);
    }
    return 9.0f;
}

float TkwFontOptions::GetFontSize()
{
    return GetFontSize(GetDefaultFontSize());
}
