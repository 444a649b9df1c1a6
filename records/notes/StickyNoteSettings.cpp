/*
 * Converts a desktop note's appearance to and from its XML text through the serializer, fills it
 * with the user's defaults from the options, and copies the font fields between the settings and a
 * TFont. KeepInSteps clamps the transparency, and both its getter and its setter apply it.
 */
#include "records/notes/StickyNoteSettings.h"

#include "foundation/options/Options.h"
#include "foundation/xml/XmlSerializer.h"
#include "platform/graphics/Font.h"

TStickyNoteSettings::TStickyNoteSettings(const QString &AText)
{
    if (!AText.isEmpty())
        SetAsString(AText);
}

// Examples: -5 gives 0, 95 gives 90, and 37 gives 37 - 7 = 30. A multiple of ten within range
// passes unchanged.
int TStickyNoteSettings::KeepInSteps(int AValue)
{
    if (AValue < 0)
        return 0;
    if (AValue > 90)
        return 90;
    return AValue - AValue % 10;
}

QString TStickyNoteSettings::AsString()
{
    return TXmlSerializer::SerializeToText(this);
}

void TStickyNoteSettings::SetAsString(const QString &AValue)
{
    TXmlSerializer::Deserialize(this, AValue);
}

void TStickyNoteSettings::SetAsDefault()
{
    TOptions *options = TOptions::Sole();
    SetBackColor(options->GetDefaultStickyNoteBackColor());
    // The options fill this local font. SetFont then copies its seven attributes into the fields.
    TFont font;
    options->GetDefaultStickyNoteFont(font);
    SetFont(font);
    SetFormUseGradientBackground(true);
    // This goes through the setter, so the stored value is already in its steps: 30 stays 30.
    SetFormTransparency(30);
}

QString TStickyNoteSettings::GetDefaultStickyNoteSettings()
{
    TStickyNoteSettings settings;
    settings.SetAsDefault();
    return settings.AsString();
}

void TStickyNoteSettings::FontAssignTo(TFont &AFont) const
{
    AFont.SetCharset(FFontCharset);
    AFont.SetColor(FFontColor);
    AFont.SetHeight(FFontHeight);
    AFont.SetName(FFontName);
    AFont.SetPitch(static_cast<TFontPitch>(FFontPitch));
    AFont.SetSize(FFontSize);
    AFont.SetStyle(TFontStyles::fromInt(FFontStyle));
}

void TStickyNoteSettings::SetFont(const TFont &AFont)
{
    FFontCharset = AFont.Charset();
    FFontColor = AFont.Color();
    FFontHeight = AFont.Height();
    FFontName = AFont.Name();
    FFontPitch = AFont.Pitch();
    FFontSize = AFont.Size();
    FFontStyle = static_cast<int>(AFont.Style().toInt());
}
