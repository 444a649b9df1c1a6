/*
 * Shared ground for the ad tests: a listener that records what the ad centre hands it and answers
 * with a set address and due flag, and a fixture built around it. SetUp starts the loopback
 * server, points the listener at its index page, registers the listener as the service, fixes
 * today on both the ad centre's clock and the usage counter, and makes the idle wait return at
 * once. TearDown stops the centre first and then clears every hook. Tests serve an index and lists
 * with ServeIndex and AdListXml, then RunCheck starts the centre and pumps events until its thread
 * has ended.
 */
#pragma once

#include "platform/core/DateTime.h"
#include "services/ads/KwAdCenter.h"
#include "services/ads/KwAdUtils.h"
#include "services/updates/KwAppUsedInfo.h"
#include "shell/ConnectedServices.h"
#include "shell/Service.h"
#include "tests/foundation/AppFoldersTestSupport.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestText.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QStringList>

// The listener the ad centre talks to: what it was given, and a fixed
// address and due answer.
class TRecordingAdListener : public IkwAdListener
{
public:
    QString GetAdInfoURL() override { return AdInfoURL; }
    // Appends rather than replaces, so AddCalls and the lists show every hand-over in one run.
    void AddAds(const QStringList &AAdTexts, const QStringList &AAdURLs, const QList<int> &ASeconds) override
    {
        AddedTexts << AAdTexts;
        AddedURLs << AAdURLs;
        AddedSeconds << ASeconds;
        ++AddCalls;
    }
    bool CheckForAdsAtStartup() override { return Due; }
    void SetCheckForAdsNextDate(TDateTime ADate) override { NextDate = ADate; }

    QString AdInfoURL;
    // True unless a test changes it, so a check is due by default.
    bool Due = true;
    QStringList AddedTexts;
    QStringList AddedURLs;
    QList<int> AddedSeconds;
    int AddCalls = 0;
    // 0 means the centre never set a next check day.
    TDateTime NextDate = 0;
};

// A temporary program folder and home, a loopback server, the recording
// listener, a fixed today and no idle wait.
class AdCenterTest : public AppFoldersTest
{
protected:
    static TDateTime Day(int AYear, int AMonth, int ADay) { return TDateTimeConv::EncodeDate(AYear, AMonth, ADay); }

    void SetUp() override
    {
        AppFoldersTest::SetUp();
        ASSERT_TRUE(Server.Start());
        Listener.AdInfoURL = Server.Url(S("/ad/index.txt"));
        TService<IkwAdListener>::Register(&Listener);
        SetToday(Day(2026, 3, 10));
        // The wait ignores its count and its condition and returns at once.
        TkwAdCenter::SetIdleWait([](int, const std::function<bool()> &) {});
    }

    void TearDown() override
    {
        // The centre stops before its listener is unregistered and the server is stopped, so its
        // thread no longer uses either of them.
        Center.Stop();
        TService<IkwAdListener>::Register(nullptr);
        // An empty function clears each hook, so no fixed day, build, wait or gate carries over
        // into the next test.
        TkwAdCenter::SetClock({});
        TkwAppUsedInfo::SetTodayProvider({});
        TkwAppUsedInfo::SetBuildProvider({});
        TkwAdCenter::SetIdleWait({});
        TkwAdCenter::SetInlineAdsGate({});
        Server.Stop();
        AppFoldersTest::TearDown();
    }

    static void SetToday(TDateTime AToday)
    {
        // Both clocks get the same day, so the ad dates and the usage days agree.
        TkwAdCenter::SetClock([AToday] { return AToday; });
        TkwAppUsedInfo::SetTodayProvider([AToday] { return AToday; });
    }

    // Starts the centre and waits, with a generous deadline, until its
    // thread ended and its queued work on this thread ran.
    void RunCheck()
    {
        Center.Start();
        QElapsedTimer timer;
        timer.start();
        while (Center.Running() && timer.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // A failed assert here ends only RunCheck; the calling test goes on.
        ASSERT_FALSE(Center.Running());
        // The thread may have queued calls to this thread just before it ended; these rounds let
        // them run.
        for (int round = 0; round < 5; ++round)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    // Builds the index text with %URL% in place of the server address, which ServeIndex then fills
    // in.
    static QByteArray Index(int AInlineID, int ARemoteID)
    {
        return QByteArray("[General]\r\nLatestInlineAdsID=") + QByteArray::number(AInlineID) +
               "\r\nLatestInlineAdsURL=" + "%URL%/ad/inline.xml" + "\r\nLatestRemoteAdsID=" +
               QByteArray::number(ARemoteID) + "\r\nLatestRemoteAdsURL=" + "%URL%/ad/remote.xml\r\n";
    }
    void ServeIndex(int AInlineID, int ARemoteID)
    {
        QByteArray text = Index(AInlineID, ARemoteID);
        // Url of an empty path gives the server's base address, so %URL%/ad/inline.xml becomes the
        // full address of the inline list.
        text.replace("%URL%", Server.Url(QString()).toUtf8());
        Server.SetPage("/ad/index.txt", text);
    }
    // An ad list document with these titles (no dates, 30 seconds each).
    static QByteArray AdListXml(int AID, const QStringList &ATitles)
    {
        QByteArray xml = "<TkwAdList ID=\"" + QByteArray::number(AID) + "\">";
        for (const QString &title : ATitles)
            xml += "<TkwAdEntry IsListItem=\"true\" Title=\"" + title.toUtf8() +
                   "\" URL=\"https://example.com/\" DisplaySeconds=\"30\"/>";
        return xml + "</TkwAdList>";
    }

    TLoopbackHttpServer Server;
    TRecordingAdListener Listener;
    TkwAdCenter Center;
};
