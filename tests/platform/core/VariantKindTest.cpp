/*
 * Checks how VariantKindOf sorts QVariant values into TVariantKind groups, one parameterized case
 * per value, and how VariantToDateTime turns dates, times and date-times into TDateTime day
 * counts.
 */
#include "platform/core/VariantKind.h"

#include <gtest/gtest.h>

namespace {
struct TKindCase
{
    const char *Name;
    QVariant Value;
    TVariantKind Kind;
    friend void PrintTo(const TKindCase &ACase, std::ostream *AOut) { *AOut << ACase.Name; }
};

class VariantKindOfCase : public ::testing::TestWithParam<TKindCase>
{
};
} // namespace

TEST_P(VariantKindOfCase, ClassifiesTheValue)
{
    EXPECT_EQ(VariantKindOf(GetParam().Value), GetParam().Kind);
}

INSTANTIATE_TEST_SUITE_P(
    VariantKind, VariantKindOfCase,
    ::testing::Values(TKindCase{"Invalid", QVariant(), TVariantKind::Null},
                      TKindCase{"TypedNull", QVariant(QMetaType::fromType<int>()), TVariantKind::Null},
                      TKindCase{"Bool", QVariant(true), TVariantKind::Boolean},
                      TKindCase{"UInt64", QVariant(quint64(5)), TVariantKind::Integer},
                      TKindCase{"Float", QVariant(1.5f), TVariantKind::Float},
                      TKindCase{"Char", QVariant(QChar(u'x')), TVariantKind::Text},
                      TKindCase{"Time", QVariant(QTime(1, 2)), TVariantKind::Date},
                      TKindCase{"Bytes", QVariant(QByteArray("a")), TVariantKind::Bytes},
                      TKindCase{"List", QVariant(QVariantList{1}), TVariantKind::Other}),
    [](const auto &AInfo) { return std::string(AInfo.param.Name); });

TEST(VariantKind, DatesBecomeDateTimeValues)
{
    // Day numbers put 1900-01-01 at 2.0, so day zero is 1899-12-30; the time of day is the
    // fraction, with 12:00 giving 0.5 and 06:00 giving 0.25.
    TDateTime value = -1;
    EXPECT_TRUE(VariantToDateTime(QVariant(QDate(1900, 1, 1)), value));
    EXPECT_DOUBLE_EQ(value, 2.0);
    EXPECT_TRUE(VariantToDateTime(QVariant(QTime(12, 0)), value));
    EXPECT_DOUBLE_EQ(value, 0.5);
    EXPECT_TRUE(VariantToDateTime(QVariant(QDateTime(QDate(1900, 1, 1), QTime(6, 0))), value));
    EXPECT_DOUBLE_EQ(value, 2.25);
    // Value is reset to 7 so the two failing calls, an invalid date and a plain double, are seen
    // to leave the output untouched.
    value = 7;
    EXPECT_FALSE(VariantToDateTime(QVariant(QDate()), value));
    EXPECT_FALSE(VariantToDateTime(QVariant(3.5), value));
    EXPECT_DOUBLE_EQ(value, 7.0);
}
