// Fitting long texts of the previous Firebird format into the 64-character
// columns of the current one.
#include "converters/Vx3TextFit.h"

#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

namespace Vx3TextFitTest
{
struct TPackCase
{
    const char *Name;
    TVx3TextFit::TFitRule Rule;
    QStringList Values;
    QStringList Expected;
    friend void PrintTo(const TPackCase &c, std::ostream *os) { *os << c.Name; }
};

class Vx3PackPhones : public ::testing::TestWithParam<TPackCase>
{
};

TEST_P(Vx3PackPhones, JoinsLabelsAndCutsIntoPieces)
{
    const TPackCase &c = GetParam();
    EXPECT_EQ(TVx3TextFit::PackPhones(c.Values, TVx3TextFit::PhoneGroup(c.Rule).Labels), c.Expected);
}

const QString C70 = QString(70, u'7');

INSTANTIATE_TEST_SUITE_P(
    Groups, Vx3PackPhones,
    ::testing::Values(
        // The long home phone fills the first column; the rest of it, the
        // fax label and the fax go to the second; the others stay empty.
        TPackCase{"LongHomePhoneAndFax", TVx3TextFit::frHomePhones, {C70, "", "", "", "123"},
                  {C70.left(64), C70.mid(64) + " Fax: 123", "", "", ""}},
        // No label before the first non-empty value, whichever column it is.
        TPackCase{"FirstValueInSecondColumn", TVx3TextFit::frBusinessPhones, {"", "555", "", "", ""},
                  {"555", "", "", "", ""}},
        TPackCase{"MobilesLabelled", TVx3TextFit::frMobiles, {"1", "2", "", "4"}, {"1 M2: 2 M4: 4", "", "", ""}},
        // What lies past the last column is lost.
        TPackCase{"OverflowIsLost", TVx3TextFit::frMobiles, {QString(300, u'9'), "", "", ""},
                  {QString(64, u'9'), QString(64, u'9'), QString(64, u'9'), QString(64, u'9')}}),
    [](const ::testing::TestParamInfo<TPackCase> &info) { return std::string(info.param.Name); });

TEST(Vx3TextFit, RuleOfColumnTakesTheFirstMatchingWord)
{
    EXPECT_EQ(TVx3TextFit::RuleOfColumn(QStringLiteral("C_HomeFax")), TVx3TextFit::frHomePhones);
    EXPECT_EQ(TVx3TextFit::RuleOfColumn(QStringLiteral("C_BusinessPhone3")), TVx3TextFit::frBusinessPhones);
    EXPECT_EQ(TVx3TextFit::RuleOfColumn(QStringLiteral("C_MOBILE2")), TVx3TextFit::frMobiles);
    EXPECT_EQ(TVx3TextFit::RuleOfColumn(QStringLiteral("C_Name")), TVx3TextFit::frName);
    EXPECT_EQ(TVx3TextFit::RuleOfColumn(QStringLiteral("C_FileFlag")), TVx3TextFit::frCut);
}

TEST(Vx3TextFit, ShortenedNameIsUniqueAndSixtyFourLong)
{
    const QString name = QStringLiteral("  ") + QString(80, u'n');
    const QString first = TVx3TextFit::ShortenedName(name);
    const QString second = TVx3TextFit::ShortenedName(name);
    EXPECT_EQ(first.size(), 64);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^n{31}-[0-9A-F]{32}$")).match(first).hasMatch()) << first.toStdString();
    EXPECT_NE(first, second);
}
} // namespace Vx3TextFitTest
