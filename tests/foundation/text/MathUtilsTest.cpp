/*
 * Tests the TMathUtils tolerant comparisons for the double, float and long double overloads, using
 * one row type for all three. Each row gives two operands, an epsilon and the expected answers of
 * the four ordered comparisons. In the case names, an epsilon of 0 means the default tolerance.
 * The double rows show that the default tolerance scales with magnitude and still applies near
 * zero. The float rows accept a wider gap and the long double rows a narrower one. A last test
 * pins the results for infinity and NaN.
 */
#include "foundation/text/MathUtils.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
// Expected answers of GreaterThan, GreaterThanOrEquals, LessThan and LessThanOrEquals.
struct TCompareCase
{
    const char *Name;
    long double A;
    long double B;
    // Zero selects the overload's default tolerance, as the case names show. A positive value is
    // used as the tolerance itself.
    long double Epsilon;
    // When the operands count as equal, Gt and Lt are false and Ge and Le are true. This is the
    // pattern the "Within" rows use.
    bool Gt, Ge, Lt, Le;
    friend void PrintTo(const TCompareCase &c, std::ostream *os) { *os << c.Name; }
};

class MathUtilsDouble : public ::testing::TestWithParam<TCompareCase>
{
};
class MathUtilsSingle : public ::testing::TestWithParam<TCompareCase>
{
};
class MathUtilsExtended : public ::testing::TestWithParam<TCompareCase>
{
};
} // namespace

TEST_P(MathUtilsDouble, Compares)
{
    const TCompareCase &c = GetParam();
    // Rows are stored as long double so one struct serves every width. Each test narrows the row
    // to its own type before calling, so the matching overload is picked.
    const double a = static_cast<double>(c.A), b = static_cast<double>(c.B), e = static_cast<double>(c.Epsilon);
    EXPECT_EQ(TMathUtils::GreaterThan(a, b, e), c.Gt);
    EXPECT_EQ(TMathUtils::GreaterThanOrEquals(a, b, e), c.Ge);
    EXPECT_EQ(TMathUtils::LessThan(a, b, e), c.Lt);
    EXPECT_EQ(TMathUtils::LessThanOrEquals(a, b, e), c.Le);
}

INSTANTIATE_TEST_SUITE_P(MathUtils, MathUtilsDouble,
    ::testing::Values(
        TCompareCase{"WithinDefaultTolerance", 1.0 + 1E-13, 1.0, 0, false, true, false, true},
        TCompareCase{"WithinDefaultToleranceSwapped", 1.0, 1.0 + 1E-13, 0, false, true, false, true},
        TCompareCase{"BeyondDefaultTolerance", 1.0 + 1E-11, 1.0, 0, true, true, false, false},
        // The tolerance grows with the smaller magnitude: 1E6 * 1E-12.
        TCompareCase{"RelativeForLargeValues", 1E6 + 5E-7, 1E6, 0, false, true, false, true},
        TCompareCase{"RelativeForLargeValuesBeyond", 1E6 + 5E-6, 1E6, 0, true, true, false, false},
        // Near zero the floor R applies.
        TCompareCase{"FloorNearZero", 5E-13, 0, 0, false, true, false, true},
        TCompareCase{"ExplicitEpsilon", 1.05, 1.0, 0.1, false, true, false, true},
        TCompareCase{"ExplicitEpsilonBeyond", 0.8, 1.0, 0.1, false, false, true, true},
        TCompareCase{"Negative", -2.0, -1.0, 0, false, false, true, true}),
    CaseName);

TEST_P(MathUtilsSingle, Compares)
{
    const TCompareCase &c = GetParam();
    // Narrowing to float happens before the call, so the float default tolerance applies.
    const float a = static_cast<float>(c.A), b = static_cast<float>(c.B), e = static_cast<float>(c.Epsilon);
    EXPECT_EQ(TMathUtils::GreaterThan(a, b, e), c.Gt);
    EXPECT_EQ(TMathUtils::GreaterThanOrEquals(a, b, e), c.Ge);
    EXPECT_EQ(TMathUtils::LessThan(a, b, e), c.Lt);
    EXPECT_EQ(TMathUtils::LessThanOrEquals(a, b, e), c.Le);
}

INSTANTIATE_TEST_SUITE_P(MathUtils, MathUtilsSingle,
                         ::testing::Values(TCompareCase{"WithinDefaultTolerance", 1.00005L, 1.0L, 0, false, true,
                                                        false, true},
                                           TCompareCase{"BeyondDefaultTolerance", 1.001L, 1.0L, 0, true, true,
                                                        false, false}),
                         CaseName);

TEST_P(MathUtilsExtended, Compares)
{
    const TCompareCase &c = GetParam();
    // The long double fields are passed unconverted, which selects the long double overload.
    EXPECT_EQ(TMathUtils::GreaterThan(c.A, c.B, c.Epsilon), c.Gt);
    EXPECT_EQ(TMathUtils::GreaterThanOrEquals(c.A, c.B, c.Epsilon), c.Ge);
    EXPECT_EQ(TMathUtils::LessThan(c.A, c.B, c.Epsilon), c.Lt);
    EXPECT_EQ(TMathUtils::LessThanOrEquals(c.A, c.B, c.Epsilon), c.Le);
}

// 1E-13 apart is equal for double but not for extended precision.
INSTANTIATE_TEST_SUITE_P(MathUtils, MathUtilsExtended,
                         ::testing::Values(TCompareCase{"BeyondDefaultTolerance", 1.0L + 1E-13L, 1.0L, 0, true, true,
                                                        false, false},
                                           TCompareCase{"WithinDefaultTolerance", 1.0L + 1E-17L, 1.0L, 0, false,
                                                        true, false, true}),
                         CaseName);

// Infinity equals itself and exceeds every finite value. NaN is unequal even to itself, and both
// the >= and <= checks reject it, so it is never treated as equal within tolerance.
TEST(MathUtils, InfinitiesAndNaN)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(TMathUtils::Equals(inf, inf));
    EXPECT_TRUE(TMathUtils::GreaterThan(inf, 1E300));
    EXPECT_FALSE(TMathUtils::Equals(nan, nan));
    EXPECT_FALSE(TMathUtils::GreaterThanOrEquals(nan, 0.0));
    EXPECT_FALSE(TMathUtils::LessThanOrEquals(nan, 0.0));
}
