// Remote ads reach the main window's status bar through the program's
// listener, on the main thread.
#include "foundation/options/Options.h"
#include "foundation/widgets/UIUtils.h"
#include "services/ads/KwAdCenter.h"
#include "services/ads/KwAdUtils.h"
#include "shell/mainform/KwAdControl.h"
#include "shell/mainform/VxAdListener.h"
#include "tests/shell/mainform/MainFormTestSupport.h"
#include "tests/support/TestText.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QScopeGuard>

namespace AdsStatusBarTest {

// The listener is registered against a real main window, a remote list is stored on disk, and the
// check is not due; the centre must still hand the stored ad to the status bar.
TEST_F(MainFormTest, StoredRemoteAdsReachTheStatusBarWithoutACheck)
{
    TMainForm *main = NewMainForm();
    TUIUtils::SetMainForm(main);
    TVxAdListener::Register(true);
    TkwAdCenter::SetIdleWait([](int, const std::function<bool()> &) {});
    const QString remote = TkwAdUtils::RemoteAdsFile();
    TkwAdCenter center;
    // Undoes each step in reverse order, even when an assert ends the test early; the centre stops
    // before the listener and the window are withdrawn.
    auto reset = qScopeGuard([&center, remote] {
        center.Stop();
        TkwAdCenter::SetIdleWait({});
        TVxAdListener::Register(false);
        TUIUtils::SetMainForm(nullptr);
        QFile::remove(remote);
    });
    // Not due: nothing is fetched, the stored list still shows.
    TOptions::Sole()->SetCheckForAdsNextDate(TDateTimeConv::Date() + 30);
    QFile file(remote);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<TkwAdList ID=\"3\"><TkwAdEntry IsListItem=\"true\" Title=\"From the list\" "
               "URL=\"https://example.com/\" DisplaySeconds=\"0\"/></TkwAdList>");
    file.close();
    ASSERT_FALSE(main->AdCtrl1->HasAd());
    center.Start();
    QElapsedTimer timer;
    timer.start();
    // The ad arrives through work queued on this thread, so events are pumped for up to 30 seconds
    // until it shows.
    while (!main->AdCtrl1->HasAd() && timer.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(main->AdCtrl1->text(), S("From the list"));
    EXPECT_EQ(main->AdCtrl1->CurrentSecondsLeft(), 60);  // appended: 0 s became the default
    EXPECT_TRUE(main->pnlAds->isVisibleTo(main));
}

} // namespace AdsStatusBarTest
