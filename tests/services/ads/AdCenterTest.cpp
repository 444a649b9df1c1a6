// The ads service: which ads are active, the stored lists, the inline gate
// over days and starts, and the check thread against a loopback server.
#include "foundation/xml/XmlSerializer.h"
#include "platform/core/NullValues.h"
#include "platform/ini/IniFile.h"
#include "services/ads/KwAdList.h"
#include "shell/app/ProgramLayers.h"
#include "tests/services/ads/AdTestSupport.h"

#include <QtCore/QFile>
#include <QtCore/QScopeGuard>

#include <cmath>

namespace AdCenterTests {

// One row: the start and end day as offsets from today, and whether the entry counts as active
// today.
struct TActiveCase
{
    const char *Name;
    double StartFromToday;  // NaN: null date
    // Follows the same rule as the start; a fraction gives a time of day on that day.
    double EndFromToday;
    bool Active;
};

class AdEntryActive : public ::testing::TestWithParam<TActiveCase>
{
};

// EndsThisMorning: the end is today at 0.25 and now is 0.75, yet the entry is still active.
TEST_P(AdEntryActive, ActiveWithoutDatesOrFromStartToEndByDay)
{
    const TActiveCase &row = GetParam();
    const TDateTime today = TDateTimeConv::EncodeDate(2026, 3, 10) + 0.75;  // an evening
    // Offsets are added to midnight of today, so 0.25 means six in the morning; NaN gives
    // NullDateTime, which leaves that end open.
    const auto date = [today](double ADays) {
        return std::isnan(ADays) ? NullDateTime : std::floor(today) + ADays;
    };
    // Title Ad, no URL and 60 display seconds; only the dates matter here.
    TkwAdEntry entry(date(row.StartFromToday), date(row.EndFromToday), S("Ad"), S(""), 60);
    EXPECT_EQ(entry.IsActive(today), row.Active);
}

INSTANTIATE_TEST_SUITE_P(Rows, AdEntryActive,
                         ::testing::Values(TActiveCase{"NoDates", std::nan(""), std::nan(""), true},
                                           TActiveCase{"OnlyEnd", std::nan(""), -5, true},
                                           TActiveCase{"OnlyStart", 5, std::nan(""), true},
                                           TActiveCase{"TodayOnly", 0, 0, true},
                                           TActiveCase{"StartsTomorrow", 1, 9, false},
                                           TActiveCase{"EndedYesterday", -9, -1, false},
                                           // The end day counts whole, times of day aside.
                                           TActiveCase{"EndsThisMorning", -3, 0.25, true}),
                         CaseName);

// The list serializes with its ID and with each entry as a list item. Reading it back after a
// UTF-8 byte order mark keeps the ampersand, the angle brackets and the accented letter in the
// title, and the query in the URL.
TEST(AdList, TheStoredFormReadsBackAndOnlyAnAdListDocumentIsTakenFromADownload)
{
    TkwAdList list;
    list.SetID(7);
    list.AddAdEntry(NullDateTime, NullDateTime, S("Café & <news>"), S("https://example.com/a?b=1&c=2"), 25);
    list.AddAdEntry(TDateTimeConv::EncodeDate(2020, 1, 1), TDateTimeConv::EncodeDate(2020, 1, 31), S("Old"), S(""), 60);
    const QString xml = TXmlSerializer::SerializeToText(&list);
    EXPECT_TRUE(xml.startsWith(S("<TkwAdList ID=\"7\"")));
    EXPECT_TRUE(xml.contains(S("<TkwAdEntry IsListItem=\"true\" StartDate=")));

    const std::unique_ptr<TkwAdList> back = TkwAdUtils::ReadAdList(QByteArray("\xEF\xBB\xBF") + xml.toUtf8());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ID(), 7);
    ASSERT_EQ(back->AdCount(), 2);
    EXPECT_EQ(back->GetAds(0)->Title(), S("Café & <news>"));
    EXPECT_EQ(back->GetAds(0)->URL(), S("https://example.com/a?b=1&c=2"));
    EXPECT_EQ(back->GetAds(0)->DisplaySeconds(), 25);
    QStringList texts;
    QStringList urls;
    QList<int> seconds;
    // On 10 March 2026 only the undated entry is active; Old ended in January 2020.
    back->GetActiveAds(TDateTimeConv::EncodeDate(2026, 3, 10), texts, urls, seconds);
    EXPECT_EQ(texts, QStringList{S("Café & <news>")});
    EXPECT_EQ(seconds, QList<int>{25});

    // An empty download, an HTML error page, a cut-off list and the last byte string each give a
    // null list.
    for (const char *garbage : {"", "<html><body>Not found</body></html>", "<TkwAdList ID=\"3\"><TkwAdEntry",
                                "\x00\x01\x02 binary"}) {
        EXPECT_FALSE(TkwAdUtils::ReadAdList(QByteArray(garbage))) << garbage;
    }
}

// LoadAdList gives an empty list, not null, both when the file is missing and when it is cut off.
// The ad folder sits under the user data folder until portable mode moves it under the program
// folder.
TEST_F(AdCenterTest, AMissingOrBrokenListFileGivesNoAdsAndTheFolderFollowsPortableMode)
{
    EXPECT_EQ(TkwAdUtils::AdPath(), UserData() + S("Ad/"));
    EXPECT_EQ(TkwAdUtils::LoadAdList(TkwAdUtils::InlineAdsFile())->AdCount(), 0);
    Put(TkwAdUtils::InlineAdsFile(), "<TkwAdList ID=\"2\"><TkwAdEntry IsListItem=\"true\" Title=\"x\"");
    EXPECT_EQ(TkwAdUtils::LoadAdList(TkwAdUtils::InlineAdsFile())->AdCount(), 0);
    MakePortable();
    EXPECT_EQ(TkwAdUtils::AdPath(), Program() + S("Ad/"));
}

// One row of the gate: when the program was first used, how often it was started, and whether
// inline ads show.
struct TGateCase
{
    const char *Name;
    int FirstUsedDaysAgo;  // -1: never counted
    // The starts counted so far.
    int UsedTimes;
    bool Shows;
};

class InlineAdsGate : public AdCenterTest, public ::testing::WithParamInterface<TGateCase>
{
};

// SecondDaySecondStart fails on the start count and FirstDayThirdStart fails on the day;
// SecondDayThirdStart meets both, and 30 days with three starts still shows.
TEST_P(InlineAdsGate, InlineAdsShowFromTheSecondDayAndTheThirdStart)
{
    const TGateCase &row = GetParam();
    const TDateTime today = TkwAdCenter::Today();
    // With -1 the ini file is left unwritten, as on a new installation.
    if (row.FirstUsedDaysAgo >= 0) {
        TIniFile ini(TkwAdUtils::LocalAdIniFile());
        // The first-use day is stored as a whole day number: today minus the offset.
        ini.WriteInteger(S("General"), S("FirstUsedDate"), static_cast<int>(today) - row.FirstUsedDaysAgo);
        ini.WriteInteger(S("General"), S("UsedTimes"), row.UsedTimes);
        ini.UpdateFile();
    }
    Put(TkwAdUtils::InlineAdsFile(), AdListXml(4, {S("Inline one"), S("Inline two")}));
    QStringList texts;
    QStringList urls;
    QList<int> seconds;
    Center.GetInlineAds(texts, urls, seconds);
    // The gate lets both titles through or neither; the URL and seconds lists always match the
    // titles in length.
    EXPECT_EQ(texts, row.Shows ? (QStringList{S("Inline one"), S("Inline two")}) : QStringList());
    EXPECT_EQ(urls.size(), texts.size());
    EXPECT_EQ(seconds.size(), texts.size());
}

INSTANTIATE_TEST_SUITE_P(Rows, InlineAdsGate,
                         ::testing::Values(TGateCase{"NeverCounted", -1, 0, false},
                                           TGateCase{"FirstDayThirdStart", 0, 3, false},
                                           TGateCase{"SecondDaySecondStart", 1, 2, false},
                                           TGateCase{"SecondDayThirdStart", 1, 3, true},
                                           TGateCase{"LaterCapped", 30, 3, true}),
                         CaseName);

TEST_F(AdCenterTest, ANewInstallationShowsInlineAdsFromTheThirdStartOnTheSecondDay)
{
    // The usage count belongs to a build number: 512 here, and 600 later to start a new count.
    TkwAppUsedInfo::SetBuildProvider([] { return 512; });
    Put(TkwAdUtils::InlineAdsFile(), AdListXml(4, {S("Inline")}));
    // Registers the ad centre as a program layer so that StartUpAll counts each start; the guard
    // takes it back out however the test ends.
    TkwAdCenter::Register(true);
    auto withdraw = qScopeGuard([] { TkwAdCenter::Register(false); });
    struct TStart
    {
        int Day;
        bool Shows;
    };
    // Two starts on the first day, a third one there, then the second day.
    for (const TStart start : {TStart{10, false}, TStart{10, false}, TStart{10, false}, TStart{11, true},
                               TStart{12, true}}) {
        // Each start runs on its own day: three on 10 March, then one on 11 March and one on 12
        // March.
        SetToday(Day(2026, 3, start.Day));
        TProgramLayers::StartUpAll();
        QStringList texts;
        QStringList urls;
        QList<int> seconds;
        Center.GetInlineAds(texts, urls, seconds);
        EXPECT_EQ(!texts.isEmpty(), start.Shows) << "day " << start.Day;
        TProgramLayers::ShutDownAll();
    }
    // The count stops at three.
    EXPECT_EQ(TkwAppUsedInfo(TkwAdUtils::LocalAdIniFile()).UsedTimes(), 3);
    // A new build counts from its own first day again.
    TkwAppUsedInfo::SetBuildProvider([] { return 600; });
    // Still on 12 March, but the new build has neither a second day nor a third start yet, so no
    // inline ads show.
    TProgramLayers::StartUpAll();
    QStringList texts;
    QStringList urls;
    QList<int> seconds;
    Center.GetInlineAds(texts, urls, seconds);
    EXPECT_TRUE(texts.isEmpty());
    TProgramLayers::ShutDownAll();
}

// With no stored IDs, the check asks for the index and then both lists, stores the new IDs and the
// inline list, and hands on only the remote ads.
TEST_F(AdCenterTest, NewerListsAreFetchedStoredAndTheRemoteAdsHandedOnWithTheNextCheckDay)
{
    ServeIndex(5, 9);
    Server.SetPage("/ad/inline.xml", AdListXml(5, {S("Inline")}));
    Server.SetPage("/ad/remote.xml", AdListXml(9, {S("Remote one"), S("Remote two")}));
    RunCheck();
    EXPECT_EQ(Server.RequestLog(), (QList<QByteArray>{"/ad/index.txt", "/ad/inline.xml", "/ad/remote.xml"}));
    TkwLocalAdIniFile local(TkwAdUtils::LocalAdIniFile());
    EXPECT_EQ(local.LatestInlineAdsID(), 5);
    EXPECT_EQ(local.LatestRemoteAdsID(), 9);
    EXPECT_EQ(TkwAdUtils::LoadAdList(TkwAdUtils::InlineAdsFile())->GetAds(0)->Title(), S("Inline"));
    // Inline ads wait for the next start; remote ones show now.
    EXPECT_EQ(Listener.AddedTexts, (QStringList{S("Remote one"), S("Remote two")}));
    EXPECT_EQ(Listener.AddedSeconds, (QList<int>{30, 30}));
    // The next check day is 17 March, seven days after the fixed today.
    EXPECT_EQ(Listener.NextDate, Day(2026, 3, 17));

    // The same numbers again: only the index is asked for.
    Center.Stop();
    Server.ClearRequestLog();
    Listener.AddedTexts.clear();
    Listener.AddCalls = 0;
    // The index repeats IDs 5 and 9, which match what is now stored, so neither list is fetched
    // again.
    RunCheck();
    EXPECT_EQ(Server.RequestLog(), QList<QByteArray>{"/ad/index.txt"});
    EXPECT_EQ(Listener.AddCalls, 1);  // the stored remote ads still show
}

// The index offers remote list 4 and no inline list (-1). The download is an HTML page, so it is
// rejected: ID 3 and the stored file stay, and the old remote ad is handed on.
TEST_F(AdCenterTest, ABrokenDownloadKeepsTheStoredListAndItsNumber)
{
    const QByteArray oldRemote = AdListXml(3, {S("Old remote")});
    Put(TkwAdUtils::RemoteAdsFile(), oldRemote);
    TkwLocalAdIniFile(TkwAdUtils::LocalAdIniFile()).SetLatestRemoteAdsID(3);
    ServeIndex(-1, 4);
    Server.SetPage("/ad/remote.xml", "<html>Service unavailable</html>");
    RunCheck();
    EXPECT_EQ(Server.RequestLog(), (QList<QByteArray>{"/ad/index.txt", "/ad/remote.xml"}));
    EXPECT_EQ(TkwLocalAdIniFile(TkwAdUtils::LocalAdIniFile()).LatestRemoteAdsID(), 3);
    EXPECT_EQ(Get(TkwAdUtils::RemoteAdsFile()), oldRemote);
    EXPECT_EQ(Listener.AddedTexts, QStringList{S("Old remote")});
    // The check ran: the next one is in a week.
    EXPECT_EQ(Listener.NextDate, Day(2026, 3, 17));
}

// Round one has an address but is not due; round two is due but has no address. Neither round
// fetches anything, hands on ads or sets a next day, which stays 0.
TEST_F(AdCenterTest, NotDueOrWithoutAddressNothingIsFetched)
{
    for (const bool due : {false, true}) {
        Listener.Due = due;
        Listener.AdInfoURL = due ? QString() : Server.Url(S("/ad/index.txt"));
        ServeIndex(5, 9);
        RunCheck();
        EXPECT_EQ(Server.RequestCount(), 0);
        EXPECT_EQ(Listener.NextDate, 0.0);
        EXPECT_EQ(Listener.AddCalls, 0);
        Center.Stop();
    }
}

TEST_F(AdCenterTest, StoppingBreaksOffAStalledFetch)
{
    // The index answer stalls partway, so the check thread hangs on the fetch until it is stopped.
    TLoopbackHttpServer::TAnswer stalled;
    stalled.Bytes = TLoopbackHttpServer::HttpAnswer(200, "OK", Index(5, 9));
    stalled.StallAfter = 20;
    Server.SetAnswer("/ad/index.txt", stalled);
    Center.Start();
    // Waits until the server has received the request, so Stop meets a fetch that is in progress.
    ASSERT_TRUE(Server.WaitForRequests(1));
    EXPECT_TRUE(Center.Running());
    Center.Stop();
    EXPECT_FALSE(Center.Running());
    // No index was read, so the inline ID keeps -1, its value when nothing is stored.
    EXPECT_EQ(TkwLocalAdIniFile(TkwAdUtils::LocalAdIniFile()).LatestInlineAdsID(), -1);
    // Gives any work queued by the stopped thread a chance to run; none of it may set a next check
    // day.
    for (int round = 0; round < 5; ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(Listener.NextDate, 0.0);
}

} // namespace AdCenterTests
