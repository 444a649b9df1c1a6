/*
 * Checks SameFieldName and FieldNameHash against QStringView's case-insensitive compare for each
 * pair of names. The two must agree in both argument orders, and names judged equal must hash
 * alike.
 */
#include "platform/dataset/FieldNameHash.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct TNameCase
{
    const char *Name;
    const char16_t *A;
    const char16_t *B;
    // Lets gtest print a case by its Name.
    friend void PrintTo(const TNameCase &c, std::ostream *os) { *os << c.Name; }
};

class FieldNameHashNames : public ::testing::TestWithParam<TNameCase>
{
};

// Field names are equal exactly when Qt's case-insensitive comparison says so,
// and equal names hash alike.
TEST_P(FieldNameHashNames, AgreeWithQtsCaseInsensitiveComparison)
{
    const QStringView a(GetParam().A);
    const QStringView b(GetParam().B);
    const bool equal = a.compare(b, Qt::CaseInsensitive) == 0;
    EXPECT_EQ(SameFieldName(a, b), equal);
    EXPECT_EQ(SameFieldName(b, a), equal);
    // The hash is checked only for equal pairs, because unequal names may share a hash.
    if (equal) {
        EXPECT_EQ(FieldNameHash(a), FieldNameHash(b));
    }
}

// The pairs @ and `, [ and { are as far apart in ASCII as A and a, so a fold that only flips that
// bit would call them equal. Each Name also becomes the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldNameHashNames,
    ::testing::Values(TNameCase{"Same", u"C_Name", u"C_Name"}, TNameCase{"OtherCase", u"C_FirstName", u"C_FIRSTNAME"},
                      TNameCase{"Shorter", u"C_Name", u"C_Nam"}, TNameCase{"OtherLetter", u"C_Name", u"C_Nome"},
                      TNameCase{"PunctuationIsNotCase", u"A@[", u"a`{"}, TNameCase{"DigitsAndUnderscores", u"C_1", u"c_1"},
                      TNameCase{"NonAsciiOtherCase", u"\u00C4rger", u"\u00E4RGER"},
                      TNameCase{"KelvinSignFoldsToK", u"\u212Aey", u"KEY"}, TNameCase{"Empty", u"", u""}),
    [](const auto &info) { return std::string(info.param.Name); });

} // namespace
