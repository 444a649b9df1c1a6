/*
 * Drives a TkwNewsCenter against a loopback HTTP server and checks what its background check
 * thread fetched, what it wrote into the local News.ini folder and what it handed to the listener.
 * CheckNewsRun gives each run a TTestNewsListener on a temporary folder, with the index address
 * pointing at the server. It starts the centre and then pumps the main thread's events until the
 * thread ends, so that queued calls such as ShowNews reach the listener. A parameterised table
 * covers the index and item answers. Single tests cover an item file that is already on disk,
 * nothing being due, the install report, waiting behind a modal window, Stop while waiting, and
 * Stop during a stalled fetch.
 */
#include "tests/support/LoopbackHttpServer.h"
#include "tests/services/news/NewsTestSupport.h"

#include "services/news/KwCheckNewsThread.h"
#include "services/news/KwLocalNewsIniFile.h"
#include "services/news/KwNewsCenter.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using TAnswer = TLoopbackHttpServer::TAnswer;

// Builds a complete 200 answer around ABody; the stalled-fetch test at the end starts from this
// same answer and changes its StallAfter.
TAnswer Ok(const QByteArray &ABody)
{
    return {TLoopbackHttpServer::HttpAnswer(200, "OK", ABody), -1};
}

// Builds index text with CRLF line ends; for example NewsIndex(8, "/news/item.xml") gives a
// [General] section holding LatestNewsID=8 and LatestNewsURL=/news/item.xml, and the cases show
// the thread then asking the server for /news/item.xml.
QByteArray NewsIndex(int AID, const QByteArray &AItemPath)
{
    return "[General]\r\nLatestNewsID=" + QByteArray::number(AID) + "\r\nLatestNewsURL=" + AItemPath + "\r\n";
}

// One run of the news centre against the loopback server.
class CheckNewsRun
{
public:
    // Init takes ownership of the listener, so Listener is only a raw pointer into the object that
    // Center now owns; it stays usable for as long as Center lives.
    explicit CheckNewsRun(TLoopbackHttpServer &AServer)
        : FServer(AServer)
    {
        auto listener = std::make_unique<TTestNewsListener>();
        Listener = listener.get();
        // The folder gets a trailing slash, as every test in these files builds its news folder.
        Listener->NewsFolder = FFolder.path() + QLatin1Char('/');
        Listener->NewsInfoURL = AServer.Url(QStringLiteral("/news/index.ini"));
        Center.Init(std::move(listener));
    }

    QString Folder() const { return Listener->NewsFolder; }
    // Builds a fresh reader on each call, so every check reads what the thread has written to disk
    // by that point.
    TkwLocalNewsIniFile LocalIndex() const { return TkwLocalNewsIniFile(Folder()); }

    // Runs the thread to its end.
    bool Run()
    {
        Center.Start();
        TkwCheckNewsThread *thread = Center.CheckThread();
        // A null thread makes Run fail; otherwise it waits for the thread to finish, and it
        // returns false once the 30 s limit in ProcessEventsUntil runs out.
        return thread && ProcessEventsUntil([thread] { return thread->isFinished(); });
    }

    QList<int> StoredIDs() const
    {
        QList<int> ids;
        // The IDs come back in News.ini order, so the comparisons check both the order and the
        // set.
        for (const auto &item : LocalIndex().Items())
            ids.append(item.ID);
        return ids;
    }

    TkwNewsCenter Center;
    TTestNewsListener *Listener = nullptr;

private:
    TLoopbackHttpServer &FServer;
    QTemporaryDir FFolder;
};

struct TFetchCase
{
    const char *Name;
    int LocalLatestID;      // -1: no News.ini before
    QByteArray Index;       // empty: the index answers 404
    QByteArray Item;        // empty: the item answers 404
    QList<QByteArray> Requests;  // the paths asked for, in order
    // -1 in this field means that no latest ID is stored after the run.
    int LatestIDAfter;
    // The IDs left in News.ini after the run, in order.
    QList<int> StoredAfter;
    // The listener's log after the run, for example "news 8" for an item that was shown.
    QStringList Shown;
};

class CheckNewsThreadFetchTest : public ::testing::TestWithParam<TFetchCase>
{
};

// The server answers only the paths whose case body is not empty, so an empty Index or Item gives
// a 404. The local latest ID is written before the run, so the thread sees it when it compares
// IDs.
TEST_P(CheckNewsThreadFetchTest, FetchesStoresAndShows)
{
    const TFetchCase &c = GetParam();
    TLoopbackHttpServer server;
    if (!c.Index.isEmpty())
        server.SetAnswer("/news/index.ini", Ok(c.Index));
    if (!c.Item.isEmpty())
        server.SetAnswer("/news/item.xml", Ok(c.Item));
    ASSERT_TRUE(server.Start());

    CheckNewsRun run(server);
    if (c.LocalLatestID >= 0)
        run.LocalIndex().SetLatestRemoteNewsID(c.LocalLatestID);
    ASSERT_TRUE(run.Run());

    EXPECT_EQ(server.RequestLog(), c.Requests);
    EXPECT_EQ(run.LocalIndex().LatestRemoteNewsID(), c.LatestIDAfter);
    EXPECT_EQ(run.StoredIDs(), c.StoredAfter);
    EXPECT_EQ(run.Listener->Log, c.Shown);
    // Only IDs 7 and 8 are checked here: an item file must exist exactly when that ID is still
    // listed in News.ini.
    for (int id : {7, 8})
        EXPECT_EQ(QFile::exists(run.LocalIndex().ItemFile(id)), c.StoredAfter.contains(id)) << id;
    // The due date moves on after every check that ran.
    EXPECT_EQ(run.Listener->NewsNextDate, NewsTestToday() + 7);
    server.Stop();
}

// Builds item 8 with the given day offsets; for example Item8(1, 5) starts tomorrow and ends in
// five days, and Item8(-1, 5) is current on the test day.
TNewsItemFixture Item8(int AStart, int AEnd)
{
    TNewsItemFixture item;
    item.StartOffset = AStart;
    item.EndOffset = AEnd;
    return item;
}

const QByteArray CIndex8 = NewsIndex(8, "/news/item.xml");
const QList<QByteArray> CIndexOnly{"/news/index.ini"};
const QList<QByteArray> CIndexAndItem{"/news/index.ini", "/news/item.xml"};

// An index without an ID, with ID 0, or with an ID no newer than the local one leads to only the
// index request. A newer ID also fetches the item and moves the latest ID to 8, whether the item
// is kept (starts tomorrow), shown (current, and then forgotten because ShowNews marks it read) or
// dropped (ended or excluded). A broken or missing item leaves the ID at -1. A missing or garbage
// index keeps the local 3.
const TFetchCase CFetchCases[] = {
    {"IndexWithoutID", -1, "[General]\r\nLatestNewsURL=/news/item.xml\r\n", Item8(-1, 5).Xml(), CIndexOnly, -1, {}, {}},
    {"IndexIDZero", -1, NewsIndex(0, "/news/item.xml"), Item8(-1, 5).Xml(), CIndexOnly, -1, {}, {}},
    {"IndexIDFetchedBefore", 8, CIndex8, Item8(-1, 5).Xml(), CIndexOnly, 8, {}, {}},
    {"IndexIDOlder", 9, CIndex8, Item8(-1, 5).Xml(), CIndexOnly, 9, {}, {}},
    {"NewCurrentItemShownOnce", 7, CIndex8, Item8(-1, 5).Xml(), CIndexAndItem, 8, {}, {"news 8"}},
    {"NewItemStartingTomorrowKept", -1, CIndex8, Item8(1, 5).Xml(), CIndexAndItem, 8, {8}, {}},
    {"NewItemEndedYesterdayForgotten", -1, CIndex8, Item8(-5, -1).Xml(), CIndexAndItem, 8, {}, {}},
    {"ExcludedItemForgotten", -1, CIndex8,
     [] {
         TNewsItemFixture item;
         // The name carries one trailing character after the test program's name, which
         // NewsEntryTest shows the exclusion match needs, so this item does not apply and is
         // forgotten.
         item.ExcludeProducts = QStringLiteral("quelmarin-addressbook1");
         return item.Xml();
     }(),
     CIndexAndItem, 8, {}, {}},
    {"BrokenItemNotStored", -1, CIndex8, "<TkwNewsEntry ID=\"8\" StartDate=", CIndexAndItem, -1, {}, {}},
    {"ItemMissingNotStored", -1, CIndex8, QByteArray(), CIndexAndItem, -1, {}, {}},
    {"IndexMissing", 3, QByteArray(), Item8(-1, 5).Xml(), CIndexOnly, 3, {}, {}},
    {"IndexGarbage", 3, "\x01\x02 not an index", Item8(-1, 5).Xml(), CIndexOnly, 3, {}, {}},
};

// Each instance is named after its case's Name, so a failure names the case.
INSTANTIATE_TEST_SUITE_P(Cases, CheckNewsThreadFetchTest, ::testing::ValuesIn(CFetchCases),
                         [](const auto &AInfo) { return std::string(AInfo.param.Name); });

TEST(CheckNewsThreadTest, ItemFileThereAlreadyOnlyMovesTheID)
{
    TLoopbackHttpServer server;
    server.SetAnswer("/news/index.ini", Ok(CIndex8));
    server.SetAnswer("/news/item.xml", Ok(Item8(-1, 5).Xml()));
    ASSERT_TRUE(server.Start());
    CheckNewsRun run(server);
    // Item 8's file is written before the run, so the thread only asks for the index and moves the
    // ID to 8. The item was never added to News.ini, so it is neither fetched nor shown.
    QFile file(run.LocalIndex().ItemFile(8));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Item8(-1, 5).Xml());
    file.close();

    ASSERT_TRUE(run.Run());
    EXPECT_EQ(server.RequestLog(), CIndexOnly);
    EXPECT_EQ(run.LocalIndex().LatestRemoteNewsID(), 8);
    EXPECT_TRUE(run.Listener->Log.isEmpty());  // not in News.ini, so not shown
    server.Stop();
}

TEST(CheckNewsThreadTest, NothingDueMakesNoRequestAndMovesNoDate)
{
    TLoopbackHttpServer server;
    server.SetAnswer("/news/index.ini", Ok(CIndex8));
    ASSERT_TRUE(server.Start());
    CheckNewsRun run(server);
    // With neither check due the thread must make no request, and both next dates stay at their
    // starting value of 0.
    run.Listener->NewsDue = false;
    run.Listener->UpdatesDue = false;
    ASSERT_TRUE(run.Run());
    EXPECT_EQ(server.RequestCount(), 0);
    EXPECT_EQ(run.Listener->NewsNextDate, 0);
    EXPECT_EQ(run.Listener->UpdatesNextDate, 0);
    server.Stop();
}

TEST(CheckNewsThreadTest, InstallReportMarkedOnlyWhenTheAnswerNamesTheFile)
{
    // Runs once with an answer that names the report file and once with one that does not. The
    // named answer uses different letter case from InstStatFileName, so the file-name match
    // ignores case.
    for (const bool named : {true, false})
    {
        TLoopbackHttpServer server;
        server.SetAnswer("/news/ABC-13-409-409.htm", Ok(named ? "ok abc-13-409-409.HTM" : "thanks"));
        ASSERT_TRUE(server.Start());
        CheckNewsRun run(server);
        // News is switched off, so the install report address is the only request the run can
        // make.
        run.Listener->NewsDue = false;
        run.Listener->InstStatURL = server.Url(QStringLiteral("/news/ABC-13-409-409.htm"));
        ASSERT_TRUE(run.Run());
        EXPECT_EQ(server.RequestLog(), QList<QByteArray>{"/news/ABC-13-409-409.htm"});
        EXPECT_EQ(run.Listener->Log, named ? QStringList{"inst-stat"} : QStringList{});
        server.Stop();
    }
}

// The prompt and the news wait while something modal shows, then the prompt
// comes first.
TEST(CheckNewsThreadTest, PromptThenNewsOnceNothingModalShows)
{
    TLoopbackHttpServer server;
    server.SetAnswer("/news/index.ini", Ok(CIndex8));
    server.SetAnswer("/news/item.xml", Ok(Item8(-1, 5).Xml()));
    ASSERT_TRUE(server.Start());
    CheckNewsRun run(server);
    // The updates check is due and the test listener returns a prompt. The /latest.txt path has no
    // answer on the server; this listener's prompt depends only on NewerVersion.
    run.Listener->UpdatesDue = true;
    run.Listener->NewerVersion = true;
    run.Listener->LatestVerInfoFileURL = server.Url(QStringLiteral("/latest.txt"));
    run.Listener->CanShow = false;
    run.Center.Start();

    // Three CanShowNewsNow calls show that the thread has polled more than once while showing is
    // refused; at that point nothing is shown and the thread is still waiting.
    ASSERT_TRUE(ProcessEventsUntil([&] { return run.Listener->CanShowAsked.load() >= 3; }));
    EXPECT_TRUE(run.Listener->Log.isEmpty());
    EXPECT_FALSE(run.Center.CheckThread()->isFinished());
    // The updates date has already moved by 14 days before anything is shown.
    EXPECT_EQ(run.Listener->UpdatesNextDate, NewsTestToday() + 14);

    run.Listener->CanShow = true;
    TkwCheckNewsThread *thread = run.Center.CheckThread();
    ASSERT_TRUE(ProcessEventsUntil([thread] { return thread->isFinished(); }));
    EXPECT_EQ(run.Listener->Log, (QStringList{"prompt", "news 8"}));
    // Nothing stays stored, because showing item 8 marks it read.
    EXPECT_TRUE(run.StoredIDs().isEmpty());
    server.Stop();
}

TEST(CheckNewsThreadTest, StopEndsTheWaitingThreadWithoutShowing)
{
    TLoopbackHttpServer server;
    server.SetAnswer("/news/index.ini", Ok(CIndex8));
    server.SetAnswer("/news/item.xml", Ok(Item8(-1, 5).Xml()));
    ASSERT_TRUE(server.Start());
    CheckNewsRun run(server);
    run.Listener->CanShow = false;
    run.Center.Start();
    ASSERT_TRUE(ProcessEventsUntil([&] { return run.Listener->CanShowAsked.load() >= 1; }));

    // Stop ends the waiting thread at once: no thread is left, and a later event pass with showing
    // allowed shows nothing.
    run.Center.Stop();
    EXPECT_EQ(run.Center.CheckThread(), nullptr);
    run.Listener->CanShow = true;
    QCoreApplication::processEvents();
    EXPECT_TRUE(run.Listener->Log.isEmpty());
    // Started once per run: a second Start does nothing.
    run.Center.Start();
    EXPECT_EQ(run.Center.CheckThread(), nullptr);
    // Item 8 was fetched and stored but never shown, so it stays in News.ini for a later run.
    EXPECT_EQ(run.StoredIDs(), QList<int>{8});
    server.Stop();
}

// The program ends while the server holds a fetch open: the thread is broken
// off, stores nothing and moves no date.
TEST(CheckNewsThreadTest, EndingBreaksOffAStalledFetch)
{
    TLoopbackHttpServer server;
    server.SetAnswer("/news/index.ini", Ok(CIndex8));
    TAnswer stalled = Ok(Item8(-1, 5).Xml());
    // The item answer stalls partway, so when the server has seen two requests the thread is
    // inside the item fetch.
    stalled.StallAfter = 40;
    server.SetAnswer("/news/item.xml", stalled);
    ASSERT_TRUE(server.Start());
    CheckNewsRun run(server);
    run.Center.Start();
    ASSERT_TRUE(server.WaitForRequests(2));

    // Stop has to return even though the fetch never completes; the checks below show that no ID,
    // item file, index entry or news date was written.
    run.Center.Stop();
    EXPECT_EQ(run.Center.CheckThread(), nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(run.LocalIndex().LatestRemoteNewsID(), -1);
    EXPECT_TRUE(run.StoredIDs().isEmpty());
    EXPECT_FALSE(QFile::exists(run.LocalIndex().ItemFile(8)));
    EXPECT_EQ(run.Listener->NewsNextDate, 0);
    server.Stop();
}

} // namespace
