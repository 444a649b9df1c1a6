/*
 * Tests TFontUtils' text form of a font. FontToString writes a quoted name, the size, a bracketed
 * style list and, on request, a bracketed colour. StringToFont reads that form into an existing
 * font. MakeFont builds the fonts to compare. The round-trip tests check that reading what was
 * written gives the same font back. The damaged-input table fixes how much of a broken text is
 * applied: fields take effect in order up to the failing one, the font keeps its old values from
 * there on, and no exception escapes.
 */
#include "foundation/options/FontUtils.h"

#include "platform/graphics/Font.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

namespace {

// Builds a font from the four fields the text form carries, so expected and read fonts can be
// compared whole.
TFont MakeFont(const char *AName, int ASize, TFontStyles AStyle, TColor AColor)
{
    TFont font;
    font.SetName(S(AName));
    font.SetSize(ASize);
    font.SetStyle(AStyle);
    font.SetColor(AColor);
    return font;
}

} // namespace

TEST(FontUtils, WritesTheFourFields)
{
    // Passing false for the colour flag ends the text after the style brackets, as the second
    // expectation shows.
    const TFont font = MakeFont("Segoe UI", 9, fsBold | fsItalic, TColors::clWindowText);
    EXPECT_EQ(TFontUtils::FontToString(font, true), S("\"Segoe UI\", 9, [Bold|Italic], [clWindowText]"));
    EXPECT_EQ(TFontUtils::FontToString(font, false), S("\"Segoe UI\", 9, [Bold|Italic]"));
    // Every style in the set is written, joined by '|' with no spaces.
    EXPECT_EQ(TFontUtils::FontToString(MakeFont("Arial", 10, fsBold | fsItalic | fsUnderline | fsStrikeOut,
                                                TColors::clBlack),
                                       true),
              S("\"Arial\", 10, [Bold|Italic|Underline|Strikeout], [clBlack]"));
}

TEST(FontUtils, NoStyleWritesEmptyBracketsAndReadingThemClearsTheStyle)
{
    // A font with no style still writes its brackets, so the style field is never missing from the
    // text.
    const QString text = TFontUtils::FontToString(MakeFont("Tahoma", 8, {}, TColors::clWindowText), true);
    EXPECT_EQ(text, S("\"Tahoma\", 8, [], [clWindowText]"));
    // The target starts bold, italic and red, so the comparison proves that reading overwrote
    // every one of those fields.
    TFont font = MakeFont("Arial", 12, fsBold | fsItalic, TColors::clRed);
    // Reading replaces the style rather than adding to it, so the empty brackets clear bold and
    // italic.
    TFontUtils::StringToFont(text, font, true);
    EXPECT_EQ(font, MakeFont("Tahoma", 8, {}, TColors::clWindowText));
}

TEST(FontUtils, RoundTripsWithAndWithoutColour)
{
    const TFont navy = MakeFont("Verdana", 11, fsBold | fsUnderline, TColors::clNavy);
    TFont font;
    TFontUtils::StringToFont(TFontUtils::FontToString(navy, true), font, true);
    EXPECT_EQ(font, navy);

    TFont green = MakeFont("Arial", 7, {}, TColors::clGreen);
    // Read without colour, the target keeps its own green while name, size and style come from the
    // text.
    TFontUtils::StringToFont(TFontUtils::FontToString(navy, false), green, false);
    EXPECT_EQ(green, MakeFont("Verdana", 11, fsBold | fsUnderline, TColors::clGreen));
}

TEST(FontUtils, ACustomColourTravelsAsHexadecimal)
{
    // This colour has no name, so it exercises the numeric form.
    const TFont orange = MakeFont("Arial", 9, fsItalic, TColorText::RGB(255, 165, 0));
    const QString text = TFontUtils::FontToString(orange, true);
    // A colour without a name is written as $ and eight hex digits. Red 255 (FF) sits in the
    // lowest byte and green 165 (A5) above it, so RGB(255, 165, 0) gives $0000A5FF.
    EXPECT_EQ(text, S("\"Arial\", 9, [Italic], [$0000A5FF]"));
    TFont font;
    TFontUtils::StringToFont(text, font, true);
    EXPECT_EQ(font, orange);
}

namespace {

// One damaged text, the colour flag to read it with, and the four font fields expected afterwards.
struct TDamagedCase
{
    const char *Name;
    const char *Text;
    bool IncludeColor;
    const char *FontName;  // what the font then holds
    int Size;
    TFontStyles Style;
    TColor Color;
};

// The font read into starts as "Old", 5 points, bold, red.
const TDamagedCase DamagedCases[] = {
    {"SizeNotANumber", "\"Courier\", big, [Italic], [clBlue]", true, "Courier", 5, fsBold, TColors::clRed},
    {"OnlyTheName", "\"Courier\"", true, "Courier", 5, fsBold, TColors::clRed},
    {"NameTooShort", "x", true, "Old", 5, fsBold, TColors::clRed},
    {"StyleWithoutBrackets", "\"Courier\", 9, Italic, [clBlue]", true, "Courier", 9, fsBold, TColors::clRed},
    {"ColourMissing", "\"Courier\", 9, [Italic]", true, "Courier", 9, fsBold, TColors::clRed},
    {"ColourUnknown", "\"Courier\", 9, [Italic], [clOrange]", true, "Courier", 9, fsBold, TColors::clRed},
    {"ColourIgnored", "\"Courier\", 9, [Italic], [clOrange]", false, "Courier", 9, fsItalic, TColors::clRed},
    {"LowerCaseStyle", "\"Courier\", 9, [bold], [clBlue]", true, "Courier", 9, {}, TColors::clBlue},
    {"CommaInName", "\"Font, Inc\", 9, [], [clBlue]", true, "Fon", 5, fsBold, TColors::clRed},
    {"Empty", "", true, "Old", 5, fsBold, TColors::clRed},
};

// Parameterised over DamagedCases so each damaged text runs as its own test.
class FontUtilsDamaged : public ::testing::TestWithParam<TDamagedCase>
{
};

} // namespace

// In CommaInName the name field ends at the first comma and loses its first and last characters,
// giving "Fon". The size field " Inc\"" is no number, so size, style and colour stay 5, bold and
// red. In ColourMissing and ColourUnknown a valid [Italic] is still not applied because the colour
// after it fails. ColourIgnored reads no colour and so does apply the italic. In LowerCaseStyle,
// [bold] matches no style and gives an empty set. NameTooShort and Empty change nothing.
TEST_P(FontUtilsDamaged, ReadsUpToTheFirstBadFieldWithoutRaising)
{
    const TDamagedCase &c = GetParam();
    // The start values differ from every case's text, so any field left untouched shows as Old, 5,
    // bold or red.
    TFont font = MakeFont("Old", 5, fsBold, TColors::clRed);
    EXPECT_NO_THROW(TFontUtils::StringToFont(S(c.Text), font, c.IncludeColor));
    EXPECT_EQ(font.Name(), S(c.FontName));
    EXPECT_EQ(font.Size(), c.Size);
    EXPECT_EQ(font.Style(), c.Style);
    EXPECT_EQ(font.Color(), c.Color);
}

// Each instance is named by its Name field, so a failure names the damaged text.
INSTANTIATE_TEST_SUITE_P(FontUtils, FontUtilsDamaged, ::testing::ValuesIn(DamagedCases),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(FontUtils, DescriptionAndDefaultEnglishFont)
{
    TFont font = MakeFont("Arial", 12, fsBold, TColors::clRed);
    font.SetPitch(fpFixed);
    font.SetCharset(134);
    // The description holds only name and size; pitch, charset, style and colour are left out.
    EXPECT_EQ(TFontUtils::GetFontDescription(font), S("Arial, 12"));
    // The reset covers every field checked below, including the pitch and charset set above to
    // non-default values.
    TFontUtils::AssignDefaultEnglishFontTo(font);
    EXPECT_EQ(font.Name(), S("MS Sans Serif"));
    EXPECT_EQ(font.Size(), 8);
    EXPECT_EQ(font.Style(), TFontStyles());
    EXPECT_EQ(font.Charset(), DEFAULT_CHARSET);
    EXPECT_EQ(font.Pitch(), fpDefault);
    EXPECT_EQ(font.Color(), TColors::clWindowText);
}
