// The ads: the listener's start-up rule, ads reaching the status bar on the
// main thread (and none once the window closes), and what an ad may open.
#include "platform/core/DateTime.h"
#include "platform/core/NullValues.h"
#include "shell/mainform/KwAdControl.h"
#include "shell/mainform/VxAdListener.h"
#include "tests/shell/mainform/MainFormTestSupport.h"
#include "tests/support/TestText.h"
#include "foundation/widgets/UIUtils.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QScopeGuard>
#include <QtCore/QThread>
#include <QtWidgets/QLabel>

#include <cmath>

namespace MainFormAdsTest {

struct TNextDateCase
{
    const char *Name;
    // The row's day offset is added to today's date, and NaN stands for no stored date at all
    // (NullDateTime).
    double DaysFromToday;  // NaN: none stored
    bool CheckToday;
};

class AdListenerStartup : public ::testing::TestWithParam<TNextDateCase>
{
};

TEST_P(AdListenerStartup, ChecksWhenNoDayIsStoredOrTheDayHasCome)
{
    const TNextDateCase &row = GetParam();
    TVxAdListener listener;
    const TDateTime today = TDateTimeConv::Date();
    listener.SetCheckForAdsNextDate(std::isnan(row.DaysFromToday) ? NullDateTime : today + row.DaysFromToday);
    EXPECT_EQ(listener.CheckForAdsAtStartup(), row.CheckToday);
}

// A check is expected when no date is stored or the stored day is today or earlier. The 0.9 offset
// still falls on today, so it checks; tomorrow does not.
INSTANTIATE_TEST_SUITE_P(Rows, AdListenerStartup,
                         ::testing::Values(TNextDateCase{"NothingStored", std::nan(""), true},
                                           TNextDateCase{"Tomorrow", 1.0, false},
                                           TNextDateCase{"LaterToday", 0.9, true},
                                           TNextDateCase{"Yesterday", -1.0, true}),
                         CaseName);

struct TURLCase
{
    const char *Name;
    const char *URL;
    bool Openable;
};

class AdControlURLs : public ::testing::TestWithParam<TURLCase>
{
};

TEST_P(AdControlURLs, OnlyWebAddressesOpen)
{
    EXPECT_EQ(TkwAdControl::IsOpenableURL(S(GetParam().URL)), GetParam().Openable);
}

INSTANTIATE_TEST_SUITE_P(Rows, AdControlURLs,
                         ::testing::Values(TURLCase{"Https", "https://www.example.com/offer", true},
                                           TURLCase{"HttpUpperCase", "HTTP://example.com", true},
                                           TURLCase{"File", "file:///etc/passwd", false},
                                           TURLCase{"Script", "javascript:alert(1)", false},
                                           TURLCase{"Mail", "mailto:x@example.com", false},
                                           TURLCase{"NoHost", "http://", false},
                                           TURLCase{"Empty", "", false}),
                         CaseName);

TEST_F(MainFormTest, AdsShowAsPlainTextBesideTheStatusAndRotate)
{
    TMainForm *main = NewMainForm();
    // No ad yet: the text panel fills the bar, the family's link stays.
    EXPECT_FALSE(main->pnlAds->isVisibleTo(main));
    EXPECT_TRUE(main->AdCtrl2->HasAd());
    EXPECT_FALSE(main->AdCtrl2->text().contains(QLatin1Char('&')));

    main->AddAds({S("<b>Bold</b> offer"), S("Second")}, {S("https://example.com/1"), S("ftp://x")}, {10, 10});
    EXPECT_TRUE(main->pnlAds->isVisibleTo(main));
    // Plain-text format keeps the markup as literal characters, which the next expectation checks.
    EXPECT_EQ(main->AdCtrl1->textFormat(), Qt::PlainText);
    EXPECT_EQ(main->AdCtrl1->text(), S("<b>Bold</b> offer"));
    // Once ads show, the status text is limited to 250 pixels to leave room beside it.
    EXPECT_EQ(main->lblStatusText->maximumWidth(), 250);
    main->AdCtrl1->ShowNextAd();
    EXPECT_EQ(main->AdCtrl1->text(), S("Second"));
    EXPECT_TRUE(main->AdCtrl1->toolTip().isEmpty());  // an address that does not open
}

TEST_F(MainFormTest, AdsFromAnotherThreadReachTheWindowOnTheMainThreadAndNoneOnceItClosed)
{
    TMainForm *main = NewMainForm();
    // The listener reaches the window through TUIUtils' main form, and the scope guard clears it
    // again even if an assertion returns early.
    TUIUtils::SetMainForm(main);
    auto reset = qScopeGuard([] { TUIUtils::SetMainForm(nullptr); });
    TVxAdListener listener;
    QThread *worker = QThread::create([&listener] {
        listener.AddAds({S("From the worker")}, {S("https://example.com")}, {30});
    });
    worker->start();
    // The worker is joined before it is deleted, so the lambda's reference to listener is finished
    // with.
    worker->wait();
    delete worker;
    // The worker's AddAds did not touch the label directly. The ad arrives only once the main
    // thread processes events, for up to 20 s.
    EXPECT_FALSE(main->AdCtrl1->HasAd());  // not from the worker itself
    QElapsedTimer timer;
    timer.start();
    while (!main->AdCtrl1->HasAd() && timer.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(main->AdCtrl1->text(), S("From the worker"));

    // After Finalize, a further AddAds must not reach the control, and it keeps its single ad.
    main->Finalize(false);
    listener.AddAds({S("Too late")}, {S("https://example.com")}, {30});
    EXPECT_EQ(main->AdCtrl1->AdCount(), 1);
}

} // namespace MainFormAdsTest
