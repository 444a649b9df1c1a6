/*
 * Checks TDiaryUtils on diary icon kinds and date range kinds: parsing a kind from text, the name
 * of each kind, whether it is in the weather list or the emotion list, filling image combo box
 * items with one list, and the name of each date range kind. Text parsing is a parameterised
 * suite. The other tests loop over tables in which each row gives the expected result for one
 * value, including values just outside the valid kinds.
 */
#include "datafile/picklists/DiaryUtils.h"
#include "datafile/picklists/ImageComboBoxProperties.h"

#include <gtest/gtest.h>

#include <ostream>

namespace DiaryUtilsTests
{

// One parsing case. Name becomes the test name through the suite's name generator and PrintTo,
// Text is the input, and Kind is the expected result.
struct TIconTextCase
{
    const char *Name;
    const char *Text;
    TDiaryIconKind Kind;
    friend void PrintTo(const TIconTextCase &c, std::ostream *os) { *os << c.Name; }
};

class DiaryIconKindText : public ::testing::TestWithParam<TIconTextCase>
{
};

// Catalogue names match in any letter case. Other English words match only in their exact case, so
// "fine" gives dikGeneral while "Fine day" gives dikFine. "Cloudy, Partly" gives dikPartlyCloudy
// even though "Cloudy" alone would also match. "Snow and Love" gives dikSnow, which comes first
// both in the text and in the numbering.
TEST_P(DiaryIconKindText, ParsesTheFirstMatchingKind)
{
    EXPECT_EQ(TDiaryUtils::StrToDiaryIconKind(QString::fromUtf8(GetParam().Text)), GetParam().Kind);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DiaryIconKindText,
    ::testing::Values(
        // Names of the catalogue, letter case ignored.
        TIconTextCase{"PartlyCloudyName", "Partly Cloudy", dikPartlyCloudy},
        TIconTextCase{"PartlyCloudyLowerCaseC", "Partly cloudy", dikPartlyCloudy},
        TIconTextCase{"CloudyName", "Cloudy", dikCloudy},
        TIconTextCase{"SunnyOnlyByItsName", "Sunny", dikFine},
        TIconTextCase{"SunnyLowerCase", "sunny", dikFine},
        TIconTextCase{"RainyByItsWord", "Rainy", dikRain},
        TIconTextCase{"SnowyByItsWord", "Snowy", dikSnow},
        TIconTextCase{"HappyUpperCase", "HAPPY", dikHappy},
        TIconTextCase{"Sad", "Sad", dikSad},
        TIconTextCase{"Doubt", "Doubt", dikDoubt},
        TIconTextCase{"Sigh", "Sigh", dikSigh},
        TIconTextCase{"Idea", "Idea", dikIdea},
        TIconTextCase{"Love", "Love", dikLove},
        // English words inside a longer text, letter case kept.
        TIconTextCase{"BothWordsMakePartlyCloudy", "Cloudy, Partly", dikPartlyCloudy},
        TIconTextCase{"PartlyAloneIsNothing", "Partly", dikGeneral},
        TIconTextCase{"FineWord", "Fine day", dikFine},
        TIconTextCase{"FineWordKeepsCase", "fine", dikGeneral},
        TIconTextCase{"LightRain", "Light Rain", dikRain},
        TIconTextCase{"Doubtful", "Doubtful", dikDoubt},
        TIconTextCase{"FirstKindWins", "Snow and Love", dikSnow},
        TIconTextCase{"LowerCaseWordsAreNoMatch", "very happy", dikGeneral},
        TIconTextCase{"Empty", "", dikGeneral},
        TIconTextCase{"Unknown", "Windy", dikGeneral}),
    [](const ::testing::TestParamInfo<TIconTextCase> &info) { return info.param.Name; });

// The values -1 and 12 lie just outside the kinds 0 to 11, so they have empty names and belong to
// neither list. dikGeneral also has an empty name but belongs to both lists.
TEST(DiaryUtils, KindsNamesImagesAndListMembership)
{
    const struct {
        int Kind;
        const char *Name;
        bool Weather;
        bool Mood;
    } table[] = {{-1, "", false, false},
                 {dikGeneral, "", true, true},
                 {dikCloudy, "Cloudy", true, false},
                 {dikPartlyCloudy, "Partly Cloudy", true, false},
                 {dikFine, "Sunny", true, false},
                 {dikRain, "Rainy", true, false},
                 {dikSnow, "Snowy", true, false},
                 {dikHappy, "Happy", false, true},
                 {dikSad, "Sad", false, true},
                 {dikDoubt, "Doubt", false, true},
                 {dikSigh, "Sigh", false, true},
                 {dikIdea, "Idea", false, true},
                 {dikLove, "Love", false, true},
                 {12, "", false, false}};
    for (const auto &row : table) {
        // Each failure is tagged with the row's kind, so the failing row can be told apart inside
        // the loop.
        SCOPED_TRACE(row.Kind);
        EXPECT_EQ(TDiaryUtils::GetDiaryIconKindName(row.Kind), QString::fromLatin1(row.Name));
        EXPECT_EQ(TDiaryUtils::IsWeatherIconKind(row.Kind), row.Weather);
        EXPECT_EQ(TDiaryUtils::IsEmotionIconKind(row.Kind), row.Mood);
    }
}

// Kinds lists the expected item values in order: 0, the general kind, first, then the list's own
// kinds. Images lists the matching image indexes, with -1 for the general item.
TEST(DiaryUtils, EachListStartsWithTheGeneralKindAndHoldsItsOwnKinds)
{
    const struct {
        TWeatherOrEmotionKind List;
        std::vector<int> Kinds;
        std::vector<int> Images;
    } lists[] = {{woekWeather, {0, 1, 2, 3, 4, 5}, {-1, 54, 53, 55, 56, 57}},
                 {woekEmotion, {0, 6, 7, 8, 9, 10, 11}, {-1, 58, 59, 60, 61, 62, 63}}};
    for (const auto &list : lists) {
        TImageComboBoxProperties items;
        // This leftover item proves the fill clears the list first; if it did not, Count would be
        // one higher than Kinds.
        items.Add(QStringLiteral("stale"), 42);
        int changes = 0;
        // Counting OnChanged calls shows the fill raises one change notification in total, not one
        // per added item.
        items.OnChanged = [&changes] { ++changes; };
        TDiaryUtils::FillDiaryIconKindList(items, list.List);
        EXPECT_EQ(changes, 1);  // one repaint for the whole fill
        ASSERT_EQ(items.Count(), static_cast<int>(list.Kinds.size()));
        // The general item has no text, matching the empty name GetDiaryIconKindName gives kind 0.
        EXPECT_TRUE(items.Item(0).Description.isEmpty());
        for (int i = 0; i < items.Count(); ++i) {
            EXPECT_EQ(items.Item(i).Value.toInt(), list.Kinds[i]);
            EXPECT_EQ(items.Item(i).ImageIndex, list.Images[i]);
            EXPECT_EQ(items.Item(i).Description, TDiaryUtils::GetDiaryIconKindName(list.Kinds[i]));
        }
    }
}

// ddrkNone and the values -1 and 7, which are outside the named kinds, give empty strings. The
// kinds from ddrkAll to ddrkLast30Days give their display names.
TEST(DiaryUtils, DateRangeNames)
{
    const struct {
        int Kind;
        const char *Name;
    } table[] = {{-1, ""},
                 {ddrkNone, ""},
                 {ddrkAll, "All Diary Entries"},
                 {ddrkToday, "Today"},
                 {ddrkCurrentMonth, "Current Month"},
                 {ddrkCurrentYear, "Current Year"},
                 {ddrkLast7Days, "Last 7 Days"},
                 {ddrkLast30Days, "Last 30 Days"},
                 {7, ""}};
    for (const auto &row : table)
        EXPECT_EQ(TDiaryUtils::GetDiaryDateRangeKindName(row.Kind), QString::fromLatin1(row.Name)) << row.Kind;
}

} // namespace DiaryUtilsTests
