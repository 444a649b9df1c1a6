// Pages kept per record type while a file stays open, and dropped at every
// change of page when the file is shared from a server.
#include "foundation/options/QMOptions.h"
#include "tests/shell/mainform/MainFormTestSupport.h"
#include "tests/support/firebird/FirebirdTestServer.h"

namespace {

// Shows the contacts, then the recycle bin (whose pages have no key), then
// the contacts again; answers the contact page the first time and whether
// it was kept while the recycle bin showed.
struct TRoundTrip
{
    QPointer<TWorkPageBaseForm> FirstContactsPage;
    QPointer<TWorkPageBaseForm> RecycleBinPage;
    bool ContactsPageAliveMeanwhile = false;
    bool ContactsPageHiddenMeanwhile = false;
    int CachedMeanwhile = -1;
    QPointer<TWorkPageBaseForm> SecondContactsPage;
};

TRoundTrip RoundTrip(TMainForm &AMain)
{
    TRoundTrip trip;
    AMain.AfterOpenFile();
    trip.FirstContactsPage = AMain.CurrWorkPage();
    EXPECT_TRUE(AMain.nbMain->SetActiveGroup(AMain.nbMain->GroupByName(QStringLiteral("pnlRecycleBin"))));
    trip.RecycleBinPage = AMain.CurrWorkPage();
    trip.ContactsPageAliveMeanwhile = !trip.FirstContactsPage.isNull();
    trip.ContactsPageHiddenMeanwhile = trip.FirstContactsPage && !trip.FirstContactsPage->isVisible();
    trip.CachedMeanwhile = AMain.WorkPageFactory()->CachedPageCount();
    EXPECT_TRUE(AMain.nbMain->SetActiveGroup(AMain.nbMain->GroupByName(QStringLiteral("pnlContact"))));
    trip.SecondContactsPage = AMain.CurrWorkPage();
    return trip;
}

} // namespace

TEST_F(MainFormTest, ALocalFileKeepsTheRecordListUntilItCloses)
{
    TTestNavigators navigators;
    OpenFile();
    TMainForm *main = NewMainForm();
    main->show();
    const TRoundTrip trip = RoundTrip(*main);
    ASSERT_NE(trip.FirstContactsPage, nullptr);
    EXPECT_TRUE(trip.ContactsPageAliveMeanwhile);
    EXPECT_TRUE(trip.ContactsPageHiddenMeanwhile);
    EXPECT_EQ(trip.CachedMeanwhile, 1);
    EXPECT_EQ(trip.SecondContactsPage, trip.FirstContactsPage);  // the same page again
    EXPECT_TRUE(trip.SecondContactsPage->isVisible());
    // The recycle bin's page has no key: freed once replaced.
    EXPECT_EQ(trip.RecycleBinPage, nullptr);
    EXPECT_EQ(main->WorkPageFactory()->CachedPage(QString::number(InfoTypeIDOf(TContact::ClassType()))),
              trip.FirstContactsPage.data());

    // Closing the file frees it; the next file gets a new page.
    main->BeforeCloseFile();
    EXPECT_EQ(trip.FirstContactsPage, nullptr);
    TVxDBFileBase::Sole()->Close(nullptr, false, false);
    OpenFile();
    main->AfterOpenFile();
    EXPECT_NE(main->CurrWorkPage(), nullptr);
    EXPECT_EQ(main->WorkPageFactory()->CachedPageCount(), 1);
}

namespace {

class MainFormServerTest : public MainFormTest
{
protected:
    static void SetUpTestSuite()
    {
        MainFormTest::SetUpTestSuite();
        Server() = std::make_unique<TFirebirdTestServer>();
        if (Server()->Start())
            TQMOptions::Sole()->SetDBPort(Server()->Port());
    }

    static void TearDownTestSuite()
    {
        TVxDBFileBase::FreeSole();
        if (Server()->Running())
            TQMOptions::Sole()->SetDBPort(3050);
        Server().reset();
        MainFormTest::TearDownTestSuite();
    }

    void SetUp() override
    {
        if (!Server()->Running())
            GTEST_SKIP() << Server()->ErrorText().toStdString();
        TVxDBFileBase::Sole()->ConnectToServer(QStringLiteral("127.0.0.1"), File(), QStringLiteral("SYSDBA"),
                                               Server()->Password(), QString());
    }

    static std::unique_ptr<TFirebirdTestServer> &Server()
    {
        static std::unique_ptr<TFirebirdTestServer> server;
        return server;
    }
};

} // namespace

TEST_F(MainFormServerTest, ASharedFileShowsAFreshPageAtEveryChange)
{
    ASSERT_TRUE(TVxDBFileBase::Sole()->NetworkMode());
    TTestNavigators navigators;
    TMainForm *main = NewMainForm();
    main->show();
    const TRoundTrip trip = RoundTrip(*main);
    ASSERT_NE(trip.SecondContactsPage, nullptr);
    // Replaced pages are dropped from the cache and freed at once.
    EXPECT_FALSE(trip.ContactsPageAliveMeanwhile);
    EXPECT_EQ(trip.CachedMeanwhile, 0);
    EXPECT_EQ(trip.RecycleBinPage, nullptr);
    EXPECT_EQ(main->WorkPageFactory()->CachedPageCount(), 1);  // the current page is kept while it shows
}
