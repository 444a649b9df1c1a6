/*
 * Covers how a version file's text is turned into header values, extra keys and release notes, and
 * which texts are refused. One test reads a complete file and a loosely written one; the
 * parameterised suite feeds texts that must each throw with the catalogue's message.
 */
#include "platform/core/NullValues.h"
#include "services/updates/LatestSoftVerInfo.h"
#include "tests/services/updates/UpdatesTestSupport.h"
#include "tests/support/TestText.h"

namespace {

// The Channel line is an extra header key that only CustomInfo reads.
const char *const CLatestVersionFile = "MajorVer=3\r\nMinorVer=2\r\nReleaseVer=0\r\nBuildVer=512\r\n"
                                       "ReleaseDate=20150610\r\nFileURL=https://example.com/setup.tar.gz\r\n"
                                       "NewsURL=https://example.com/news.htm\r\nChannel=stable\r\n\r\n"
                                       "Faster start.\r\nFewer surprises.\r\n";

struct TInvalidFileCase
{
    // Used by CaseName to label each instance.
    const char *Name;
    const char *Text;
};

class LatestSoftVerInfoInvalid : public UpdatesTest, public ::testing::WithParamInterface<TInvalidFileCase>
{
};

} // namespace

TEST_F(UpdatesTest, TheVersionFileGivesItsHeaderAndNotes)
{
    const TLatestSoftVerInfo info(S(CLatestVersionFile));
    EXPECT_EQ(info.MajorVer(), 3);
    EXPECT_EQ(info.MinorVer(), 2);
    EXPECT_EQ(info.ReleaseVer(), 0);
    EXPECT_EQ(info.BuildVer(), 512);
    EXPECT_EQ(info.ReleaseDate(), TDateTimeConv::EncodeDate(2015, 6, 10));
    EXPECT_EQ(info.FileURL(), S("https://example.com/setup.tar.gz"));
    EXPECT_EQ(info.NewsURL(), S("https://example.com/news.htm"));
    EXPECT_EQ(info.CustomInfo(S("Channel")), S("stable"));
    EXPECT_EQ(info.CustomInfo(S("Missing")), QString());
    // The notes come back with CRLF turned into LF and no trailing line break.
    EXPECT_EQ(info.ReleaseNotes(), S("Faster start.\nFewer surprises."));
    // Only the build numbers count.
    EXPECT_TRUE(info.IsNewerThan(500));
    // An equal build is not newer, and neither is a lower one; the major, minor and release parts
    // play no part here.
    EXPECT_FALSE(info.IsNewerThan(512));
    EXPECT_FALSE(info.IsNewerThan(600));
    // Blank lines inside the notes stay; numbers that are no numbers read 0.
    const TLatestSoftVerInfo other(S("MajorVer=9\nMinorVer=x\nReleaseDate=20240229\n \nOne\n\n  Two\n"));
    EXPECT_EQ(other.MinorVer(), 0);
    EXPECT_EQ(other.BuildVer(), 0);
    // Build 0 against 0 is not newer.
    EXPECT_FALSE(other.IsNewerThan(0));
    EXPECT_EQ(other.ReleaseNotes(), S("One\n\n  Two"));
}

TEST_P(LatestSoftVerInfoInvalid, IsRefusedWithTheCataloguesMessage)
{
    try {
        TLatestSoftVerInfo info(S(GetParam().Text));
        // Reaching this line means the constructor accepted the text.
        FAIL() << "read as valid";
    } catch (const ECannotGetLatestSoftVerInfoException &e) {
        EXPECT_EQ(e.Message(), S("Failed to get the latest version information of the software from the web site. "
                                 "Maybe you still haven't been connected to the Internet, or the relevant web "
                                 "server is temporarily inaccessible."));
    }
}

// A major version that reads 0, whether written as 0 or as a word, is refused, although a minor of
// "x" was accepted above; a date must be eight digits and a real day, and the header must start on
// the first line.
INSTANTIATE_TEST_SUITE_P(
    Invalid, LatestSoftVerInfoInvalid,
    ::testing::Values(TInvalidFileCase{"DashedDate", "MajorVer=3\nBuildVer=600\nReleaseDate=2015-06-10\n\nnotes\n"},
                      TInvalidFileCase{"FirstLineBlank", "\nMajorVer=3\nBuildVer=600\nReleaseDate=20150610\n"},
                      TInvalidFileCase{"NoDate", "MajorVer=3\nBuildVer=600\n"},
                      TInvalidFileCase{"ImpossibleDate", "MajorVer=3\nReleaseDate=20150231\n"},
                      TInvalidFileCase{"MajorZero", "MajorVer=0\nBuildVer=600\nReleaseDate=20150610\n"},
                      TInvalidFileCase{"MajorNoNumber", "MajorVer=three\nReleaseDate=20150610\n"},
                      TInvalidFileCase{"Empty", ""},
                      TInvalidFileCase{"Html", "<html><body>Not found</body></html>"}),
    CaseName);
