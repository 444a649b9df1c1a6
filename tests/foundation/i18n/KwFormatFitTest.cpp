/*
 * Checks TkwFormatFit::Fits against a table of English format texts and their translations, with
 * one gtest instance per row. The rows expect a translation to fit when each placeholder it uses
 * takes an argument the English text supplies, of the same kind. Reordering by index, sequential
 * placeholders for indexed ones, left-out placeholders, %% and changed width or precision all fit.
 * Another kind, an index the English lacks, or a cut-off placeholder do not.
 */
#include "foundation/i18n/KwFormatFit.h"

#include <gtest/gtest.h>

namespace {
struct TFitCase
{
    const char *Name;
    const char *English;
    const char *Translated;
    bool Fits;
    friend void PrintTo(const TFitCase &c, std::ostream *os) { *os << c.Name; }
};

class KwFormatFitTest : public ::testing::TestWithParam<TFitCase>
{
};
} // namespace

TEST_P(KwFormatFitTest, TranslationTakesTheEnglishArgumentsOrNot)
{
    const TFitCase &c = GetParam();
    // Fits takes the translation first and the English text second; swapped, a row such as
    // PlaceholderLeftOut would use an argument the other text lacks.
    EXPECT_EQ(TkwFormatFit::Fits(QString::fromUtf8(c.Translated), QString::fromUtf8(c.English)), c.Fits);
}

INSTANTIATE_TEST_SUITE_P(
    KwFormatFit, KwFormatFitTest,
    ::testing::Values(TFitCase{"SameText", "Copy of %s", "Kopie von %s", true},
                      TFitCase{"MovedByIndex", "%0:s on %1:s", "%1:s: %0:s", true},
                      TFitCase{"SequentialForIndexed", "%0:d of %1:s", "%d von %s", true},
                      TFitCase{"PlaceholderLeftOut", "%0:s on %1:s", "auf %1:s", true},
                      TFitCase{"NoPlaceholderAtAll", "%d Item(s)", "Einträge", true},
                      TFitCase{"PercentSign", "%d%% Transparent", "%d %% durchsichtig", true},
                      TFitCase{"WidthAndPrecision", "%.2f MB", "%8.1f MB", true},
                      TFitCase{"StarWidth", "%*d", "%*d", true},
                      TFitCase{"OtherKind", "Copy of %s", "Kopie von %d", false},
                      TFitCase{"TextForFloat", "%.2f MB", "%s MB", false},
                      TFitCase{"ArgumentTheEnglishHasNot", "%0:s", "%0:s %1:s", false},
                      TFitCase{"BrokenPlaceholder", "%s", "%5", false},
                      TFitCase{"EnglishNoFormatText", "100% sure", "100% sicher", true}),
    [](const ::testing::TestParamInfo<TFitCase> &info) { return std::string(info.param.Name); });
