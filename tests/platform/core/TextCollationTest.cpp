#include "platform/core/TextCollation.h"

#include "tests/support/TestText.h"

#include <QtCore/QStringList>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <memory>

namespace TextCollationTests {

namespace {

// Restores the default collation at the end of a test.
struct TCollationReset
{
    ~TCollationReset() { TTextCollation::Reset(); }
};

QStringList Sorted(const QLocale &ALocale, QStringList ATexts)
{
    TTextCollation::SetLocale(ALocale);
    TTextCollation::Sort(ATexts);
    return ATexts;
}

struct TOrderCase
{
    const char *Name;
    QLocale Locale;
    QStringList Texts;
    QStringList Expected;
    friend void PrintTo(const TOrderCase &ACase, std::ostream *AOut) { *AOut << ACase.Name; }
};

class TextCollationOrder : public ::testing::TestWithParam<TOrderCase>
{
};

} // namespace

TEST_P(TextCollationOrder, SortsAsAReaderOfTheLanguageExpects)
{
    TCollationReset reset;
    const TOrderCase &order = GetParam();
    EXPECT_EQ(Sorted(order.Locale, order.Texts), order.Expected);
    // Compare agrees with the sort, whichever order the texts came in.
    for (qsizetype i = 1; i < order.Expected.size(); ++i) {
        EXPECT_LE(TTextCollation::Compare(order.Expected.at(i - 1), order.Expected.at(i)), 0) << i;
        EXPECT_GE(TTextCollation::Compare(order.Expected.at(i), order.Expected.at(i - 1)), 0) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Languages, TextCollationOrder,
    ::testing::Values(
        // Pinyin: Li, Wang, Zhang; not the character codes (Zhang 5F20,
        // Li 674E, Wang 738B).
        TOrderCase{"ChineseNames", QLocale(QLocale::Chinese, QLocale::China),
                   {S("张小明"), S("李娜"), S("王伟")}, {S("李娜"), S("王伟"), S("张小明")}},
        // Anhui, Beijing, Chongqing, Neimenggu, Shanghai, Yunnan.
        TOrderCase{"ChineseProvinces", QLocale(QLocale::Chinese, QLocale::China),
                   {S("上海市"), S("云南省"), S("内蒙古自治区"), S("安徽省"), S("北京市"), S("重庆市")},
                   {S("安徽省"), S("北京市"), S("重庆市"), S("内蒙古自治区"), S("上海市"), S("云南省")}},
        // Accents and case do not put a name after Z.
        TOrderCase{"EnglishNames", QLocale(QLocale::English, QLocale::UnitedStates),
                   {S("Zoe"), S("Émile"), S("adam"), S("Eve")}, {S("adam"), S("Émile"), S("Eve"), S("Zoe")}},
        // A locale's own tailoring: Swedish has Å, Ä and Ö after Z, where
        // English has them with A and O (ICU's, whether or not the system
        // has the locale).
        TOrderCase{"SwedishNames", QLocale(QLocale::Swedish, QLocale::Sweden),
                   {S("Örjan"), S("Zoe"), S("Åsa"), S("Olof"), S("Anna"), S("Ärla")},
                   {S("Anna"), S("Olof"), S("Zoe"), S("Åsa"), S("Ärla"), S("Örjan")}},
        TOrderCase{"SwedishNamesInEnglish", QLocale(QLocale::English, QLocale::UnitedStates),
                   {S("Örjan"), S("Zoe"), S("Åsa"), S("Olof"), S("Anna"), S("Ärla")},
                   {S("Anna"), S("Ärla"), S("Åsa"), S("Olof"), S("Örjan"), S("Zoe")}},
        // The C locale keeps code points.
        TOrderCase{"CLocale", QLocale::c(), {S("Zoe"), S("Émile"), S("adam")}, {S("adam"), S("Zoe"), S("Émile")}}),
    [](const auto &AInfo) { return std::string(AInfo.param.Name); });

TEST(TextCollationTest, FollowsTheLocaleSetAndReturnsToTheDefault)
{
    TCollationReset reset;
    TTextCollation::SetLocale(QLocale(QLocale::Chinese, QLocale::China));
    EXPECT_EQ(TTextCollation::Locale(), QLocale(QLocale::Chinese, QLocale::China));
    EXPECT_FALSE(TTextCollation::IsCodePointOrder());
    EXPECT_EQ(TTextCollation::Collator(Qt::CaseInsensitive).locale(), QLocale(QLocale::Chinese, QLocale::China));
    EXPECT_EQ(TTextCollation::Collator(Qt::CaseSensitive).caseSensitivity(), Qt::CaseSensitive);
    // Case counts only when asked.
    EXPECT_EQ(TTextCollation::Compare(S("anna"), S("ANNA")), 0);
    EXPECT_NE(TTextCollation::Compare(S("anna"), S("ANNA"), Qt::CaseSensitive), 0);

    TTextCollation::SetLocale(QLocale::c());
    EXPECT_TRUE(TTextCollation::IsCodePointOrder());
    // Code points: 张 (U+5F20) before 李 (U+674E), where pinyin has Li first.
    EXPECT_LT(TTextCollation::Compare(S("张"), S("李")), 0);
    TTextCollation::Reset();
    EXPECT_EQ(TTextCollation::Locale(), QLocale());
}

// A sort on another thread sees the collation that the main thread set.
TEST(TextCollationTest, OtherThreadsOrderAsTheMainThreadSaid)
{
    TCollationReset reset;
    TTextCollation::SetLocale(QLocale(QLocale::Chinese, QLocale::China));
    QStringList sorted;
    std::unique_ptr<QThread> thread(QThread::create([&sorted] {
        QStringList texts = {S("张小明"), S("李娜"), S("王伟")};
        TTextCollation::Sort(texts);
        sorted = texts;
    }));
    thread->start();
    ASSERT_TRUE(thread->wait(60000));
    EXPECT_EQ(sorted, (QStringList{S("李娜"), S("王伟"), S("张小明")}));
}

} // namespace TextCollationTests
