/*
 * Checks TryParseDateTimeText against a table of texts: each valid one gives a day count with the
 * time of day as its fraction (1900-01-01 is day 2, so day 0 is 1899-12-30, and spaces around the
 * text are allowed), while each invalid one must return false and leave the output as it was.
 */
#include "platform/core/DateTimeText.h"

#include <gtest/gtest.h>

namespace {
struct TTextCase
{
    const char *Name;
    const char *Text;
    bool Valid;
    double Value;
    friend void PrintTo(const TTextCase &ACase, std::ostream *AOut) { *AOut << ACase.Name; }
};

class DateTimeTextCase : public ::testing::TestWithParam<TTextCase>
{
};
} // namespace

TEST_P(DateTimeTextCase, ReadsTheFixedForms)
{
    const TTextCase &c = GetParam();
    // -7 matches no row's result, so the check below can tell that a failed parse did not write to
    // the output.
    TDateTime value = -7;
    EXPECT_EQ(TryParseDateTimeText(QString::fromUtf8(c.Text), value), c.Valid);
    // BeforeEpoch shows the time counting away from zero before day 0: day -1 at 06:00 gives -1 -
    // 0.25 = -1.25, not -0.75.
    EXPECT_NEAR(value, c.Valid ? c.Value : -7, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    DateTimeText, DateTimeTextCase,
    ::testing::Values(TTextCase{"DateOnly", "1900-01-01", true, 2},
                      TTextCase{"SlashesShortParts", "1900/1/1", true, 2},
                      TTextCase{"DateAndTime", "1900-01-01 12:00:00", true, 2.5},
                      TTextCase{"IsoT", "1900-01-01T06:00", true, 2.25},
                      TTextCase{"Fraction", " 1900-01-01 00:00:00,5 ", true, 2 + 500.0 / 86400000},
                      TTextCase{"TimeOnly", "18:00", true, 0.75},
                      TTextCase{"BeforeEpoch", "1899-12-29 06:00", true, -1.25},
                      TTextCase{"MixedSeparators", "1900-01/01", false, 0},
                      TTextCase{"NoSuchDay", "2023-02-29", false, 0},
                      TTextCase{"BadHour", "24:00", false, 0},
                      TTextCase{"TrailingText", "1900-01-01 x", false, 0},
                      TTextCase{"Empty", "", false, 0}),
    [](const auto &AInfo) { return std::string(AInfo.param.Name); });
