/*
 * Checks a region reader against a small INI fixture that each test writes fresh into a temporary
 * folder. In the fixture, countries list their states under Items, and each state lists its cities
 * as groups of name, zip code and area code. Countries also carry a code and a language ID. The
 * tests expect lookups to ignore letter case, keep file order, skip an incomplete trailing group,
 * answer with the first of two equal names, and return empty results for unknown names or a
 * missing file. A last test reads the shipped English file.
 */
#include "editors/RegionManager.h"
#include "platform/core/StringList.h"
#include "tests/support/TestText.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace RegionManagerTest {

// A small region file: two countries sharing a language, a state with a
// trailing incomplete group, and a duplicate city name.
const char *const CFixture =
    "[Country/Region]\r\n"
    "Items=Freedonia,Sylvania,Grand Fenwick\r\n"
    "[Freedonia]\r\n"
    "Country/Region Code=FD\r\n"
    "LangID=1033\r\n"
    "Items=North Marsh,Upper Vale\r\n"
    "[North Marsh]\r\n"
    "Items=Harbourtown,11001,041,Eastmere,11020,042\r\n"
    "[Upper Vale]\r\n"
    "Items=Hillcrest,22001,051,Stonebridge,22002\r\n"
    "[Sylvania]\r\n"
    "Country/Region Code=SY\r\n"
    "LangID=2057\r\n"
    "Items=Lowlands\r\n"
    "[Lowlands]\r\n"
    "Items=Riverside,33001,061,riverside,33999,069,Fen End,33010,062\r\n"
    "[Grand Fenwick]\r\n"
    "Country/Region Code=GF\r\n"
    "LangID=not a number\r\n";

// Copies the entries in order into a QStringList, so a whole list can be compared with one
// EXPECT_EQ.
QStringList Names(const TStringList &AList)
{
    QStringList result;
    for (int i = 0; i < AList.Count(); ++i)
        result.append(AList.Get(i));
    return result;
}

class RegionManagerFixture : public ::testing::Test
{
protected:
    // Writes the fixture before each test, preceded by the UTF-8 byte order mark, so the reader
    // must accept a file that starts with it. A failed ASSERT here stops the test before any
    // lookup runs.
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        QFile file(FileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\xEF\xBB\xBF");
        file.write(CFixture);
    }
    QString FileName() const { return FDir.filePath(QStringLiteral("RegionInfo.ini")); }

    // Owns the temporary folder; the folder and the file in it are removed when the fixture is
    // destroyed.
    QTemporaryDir FDir;
};

TEST_F(RegionManagerFixture, ListsCountriesStatesAndCitiesInFileOrder)
{
    TRegionManager manager(FileName());
    TStringList list;
    manager.GetCountries(list);
    EXPECT_EQ(Names(list), QStringList({S("Freedonia"), S("Sylvania"), S("Grand Fenwick")}));
    // "freedonia" here and "NORTH MARSH" below are written in another case than in the file, so
    // these lookups only pass if matching ignores letter case.
    manager.GetStates(S("freedonia"), list);
    EXPECT_EQ(Names(list), QStringList({S("North Marsh"), S("Upper Vale")}));
    manager.GetCities(S("Freedonia"), S("NORTH MARSH"), list);
    EXPECT_EQ(Names(list), QStringList({S("Harbourtown"), S("Eastmere")}));
    EXPECT_EQ(manager.GetCountryCode(S("Sylvania")), S("SY"));
    // The zip code and the area code are the second and third values of the city's group:
    // Eastmere,11020,042.
    EXPECT_EQ(manager.GetZipCode(S("Freedonia"), S("North Marsh"), S("eastmere")), S("11020"));
    EXPECT_EQ(manager.GetAreaCode(S("Freedonia"), S("North Marsh"), S("Eastmere")), S("042"));
}

TEST_F(RegionManagerFixture, CitiesOfAStateLoadWithoutListingItsCountryFirst)
{
    TRegionManager manager(FileName());
    // GetZipCode is the first call on this manager, so the state's cities must load even though
    // the countries were never listed.
    EXPECT_EQ(manager.GetZipCode(S("Sylvania"), S("Lowlands"), S("Fen End")), S("33010"));
    TStringList list;
    manager.GetCities(S("Sylvania"), S("Lowlands"), list);
    EXPECT_EQ(list.Count(), 3);
}

TEST_F(RegionManagerFixture, ATrailingGroupOfFewerThanThreeValuesIsNoCity)
{
    TRegionManager manager(FileName());
    TStringList list;
    // Upper Vale holds five values: Hillcrest,22001,051 forms one group, while Stonebridge,22002
    // has no third value and so gives no city.
    manager.GetCities(S("Freedonia"), S("Upper Vale"), list);
    EXPECT_EQ(Names(list), QStringList({S("Hillcrest")}));
    EXPECT_EQ(manager.GetZipCode(S("Freedonia"), S("Upper Vale"), S("Stonebridge")), QString());
}

TEST_F(RegionManagerFixture, TheFirstOfTwoEqualNamesAnswers)
{
    TRegionManager manager(FileName());
    // Lowlands holds Riverside,33001 and riverside,33999. Since names match regardless of case,
    // the group that comes first in the file answers.
    EXPECT_EQ(manager.GetZipCode(S("Sylvania"), S("Lowlands"), S("RIVERSIDE")), S("33001"));
}

TEST_F(RegionManagerFixture, UnknownNamesAnswerNothing)
{
    TRegionManager manager(FileName());
    TStringList list;
    // The list is filled beforehand, so an empty answer must also clear what the list already
    // held.
    list.Add(S("left over"));
    manager.GetStates(S("Atlantis"), list);
    EXPECT_EQ(list.Count(), 0);
    list.Add(S("left over"));
    // Lowlands is a state of Sylvania, so it is unknown under Freedonia.
    manager.GetCities(S("Freedonia"), S("Lowlands"), list);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(manager.GetZipCode(S("Freedonia"), S("North Marsh"), S("Atlantis")), QString());
    EXPECT_EQ(manager.GetCountryCode(S("Atlantis")), QString());
    // A country without states has none.
    manager.GetStates(S("Grand Fenwick"), list);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(RegionManagerFixture, TheCountryOfALanguageMatchesTheWholeLanguageID)
{
    TRegionManager manager(FileName());
    // The fixture gives Freedonia LangID=1033 and Sylvania LangID=2057; the ID passed in must
    // equal that whole number.
    EXPECT_EQ(manager.GetCountryByLangID(1033), S("Freedonia"));
    EXPECT_EQ(manager.GetCountryByLangID(2057), S("Sylvania"));
    // Another sub-language of English is no match.
    EXPECT_EQ(manager.GetCountryByLangID(3081), QString());
    // A language ID that is not a number counts as 0.
    EXPECT_EQ(manager.GetCountryByLangID(0), S("Grand Fenwick"));
}

// The path points into an empty temporary folder, so no file exists; every call is expected to
// answer empty rather than fail.
TEST(RegionManagerWithoutFile, EveryListAndAnswerIsEmpty)
{
    QTemporaryDir dir;
    TRegionManager manager(dir.filePath(QStringLiteral("RegionInfo.ini")));
    TStringList list;
    manager.GetCountries(list);
    EXPECT_EQ(list.Count(), 0);
    manager.GetStates(S("United States"), list);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(manager.GetCountryByLangID(1033), QString());
    EXPECT_EQ(manager.GetZipCode(S("United States"), S("Texas"), S("Austin")), QString());
}

// The shipped English file reads and its states are well formed.
TEST(RegionManagerShippedFile, EnglishFileListsUnitedStatesWithStates)
{
    TRegionManager manager(QStringLiteral(QAB_LANGUAGE_DIR "/English/RegionInfo.ini"));
    TStringList list;
    manager.GetCountries(list);
    // These counts and values depend on the shipped file's contents, so editing that file can
    // change them.
    EXPECT_GE(list.Count(), 30);
    EXPECT_EQ(manager.GetCountryByLangID(1033), S("United States"));
    EXPECT_EQ(manager.GetCountryByLangID(2057), S("United Kingdom"));
    manager.GetStates(S("United States"), list);
    EXPECT_EQ(list.Count(), 51);
    EXPECT_EQ(manager.GetZipCode(S("United States"), S("Texas"), S("Austin")), S("78701"));
    EXPECT_EQ(manager.GetAreaCode(S("Canada"), S("Ontario"), S("Ottawa")), S("613"));
}

} // namespace RegionManagerTest
