/*
 * Tests TLanguageIds, which maps locales to numeric language identifiers and back, splits an
 * identifier into primary and sub-language parts, and answers questions that depend on the default
 * locale. A locale whose country the table lacks falls back to the language's default identifier;
 * an unknown language gives 0, and an unknown identifier gives the C locale. The default-locale
 * tests change the process-wide QLocale default and set it back to the system locale at the end.
 */
#include "foundation/i18n/LanguageIds.h"

#include <gtest/gtest.h>

namespace {
struct TLangIDCase
{
    const char *Name;
    QLocale Locale;
    int Expected;
    friend void PrintTo(const TLangIDCase &c, std::ostream *os) { *os << c.Name; }
};

class LanguageIdsTest : public ::testing::TestWithParam<TLangIDCase>
{
};
} // namespace

TEST_P(LanguageIdsTest, LocaleMapsToItsLanguageIdentifier)
{
    const int id = TLanguageIds::FromLocale(GetParam().Locale);
    EXPECT_EQ(id, GetParam().Expected) << std::hex << id;
    // Splitting an identifier into its primary and sub-language parts and joining them again must
    // give the same identifier.
    EXPECT_EQ(TLanguageIds::MakeLangID(TLanguageIds::PrimaryLangID(id), TLanguageIds::SubLangID(id)), id);
}

INSTANTIATE_TEST_SUITE_P(
    LanguageIds, LanguageIdsTest,
    ::testing::Values(
        TLangIDCase{"UsEnglish", QLocale(QLocale::English, QLocale::UnitedStates), 0x0409},
        TLangIDCase{"BritishEnglish", QLocale(QLocale::English, QLocale::UnitedKingdom), 0x0809},
        TLangIDCase{"EnglishOfAnUnlistedCountry", QLocale(QLocale::English, QLocale::Ghana), 0x0409},
        TLangIDCase{"German", QLocale(QLocale::German, QLocale::Germany), 0x0407},
        TLangIDCase{"SwissGerman", QLocale(QLocale::German, QLocale::Switzerland), 0x0807},
        TLangIDCase{"ChineseOfChina", QLocale(QLocale::Chinese, QLocale::China), 0x0804},
        TLangIDCase{"ChineseOfTaiwan", QLocale(QLocale::Chinese, QLocale::Taiwan), 0x0404},
        TLangIDCase{"ChineseOfHongKong", QLocale(QLocale::Chinese, QLocale::HongKong), 0x0C04},
        TLangIDCase{"BrazilianPortuguese", QLocale(QLocale::Portuguese, QLocale::Brazil), 0x0416},
        TLangIDCase{"SerbianCyrillic", QLocale(QLocale::Serbian, QLocale::CyrillicScript, QLocale::Serbia), 0x0C1A},
        TLangIDCase{"Japanese", QLocale(QLocale::Japanese, QLocale::Japan), 0x0411},
        TLangIDCase{"UnknownLanguage", QLocale(QLocale::Cherokee), 0}),
    [](const ::testing::TestParamInfo<TLangIDCase> &info) { return std::string(info.param.Name); });

TEST(LanguageIds, FarEastAndMiddleEastSupportFollowTheUsersLanguage)
{
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    EXPECT_TRUE(TLanguageIds::FarEastLanguageSupport());
    EXPECT_FALSE(TLanguageIds::MiddleEastLanguageSupport());
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    EXPECT_FALSE(TLanguageIds::FarEastLanguageSupport());
    EXPECT_TRUE(TLanguageIds::MiddleEastLanguageSupport());
    // The user's default identifier follows the default QLocale set just above.
    EXPECT_EQ(TLanguageIds::UserDefaultLangID(), 0x0C01);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_FALSE(TLanguageIds::FarEastLanguageSupport());
    EXPECT_FALSE(TLanguageIds::MiddleEastLanguageSupport());
    // Runs even after a failed EXPECT, because EXPECT does not end the test, so later tests see
    // the system locale.
    QLocale::setDefault(QLocale::system());
}

TEST(LanguageIds, AnIdentifierNamesTheLocaleOfItsLanguageAndCountry)
{
    EXPECT_EQ(TLanguageIds::ToLocale(0x0804), QLocale(QLocale::Chinese, QLocale::China));
    EXPECT_EQ(TLanguageIds::ToLocale(0x0404), QLocale(QLocale::Chinese, QLocale::Taiwan));
    EXPECT_EQ(TLanguageIds::ToLocale(0x0809), QLocale(QLocale::English, QLocale::UnitedKingdom));
    // The default sub-language: the language's main country.
    EXPECT_EQ(TLanguageIds::ToLocale(0x0409), QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(TLanguageIds::ToLocale(0x0407), QLocale(QLocale::German, QLocale::Germany));
    // A sub-language the table does not know: still the language.
    EXPECT_EQ(TLanguageIds::ToLocale(TLanguageIds::MakeLangID(0x07, 0x3F)).language(), QLocale::German);
    // An identifier the table does not know maps to the C locale.
    EXPECT_EQ(TLanguageIds::ToLocale(0x3FF), QLocale::c());
}
