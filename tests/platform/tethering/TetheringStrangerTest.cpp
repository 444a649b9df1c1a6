#include "tests/platform/tethering/TetheringStrangerScenario.h"
#include "tests/platform/tethering/TetheringTestSupport.h"

#include "platform/tethering/TetheringFrame.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QElapsedTimer>
#include <QtNetwork/QHostAddress>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace {

// The real deadlines scaled down thirty times, in the same proportions: a
// paired device must ask within 60 s, a connection silent for 60 s (or not
// paired by then) is dropped, keep-alives every 10 s, a first pause of 1 s,
// at most 5 min, and an honest device trying every 2 s.
constexpr int Scale = 30;
constexpr int RequestDeadline = 60000 / Scale;
constexpr int Silence = 60000 / Scale;
constexpr int KeepAlive = 10000 / Scale;
constexpr int FirstPause = 1000 / Scale;
constexpr int PauseLimit = 300000 / Scale;
constexpr int HonestRetry = 2000 / Scale;

const QHostAddress StrangerFrom(QStringLiteral("127.0.0.2"));

class TetheringStranger : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const quint16 first = FreePortBlock(1);
        ASSERT_NE(first, 0);
        B = std::make_unique<TTestDevice>(first, 1, QStringLiteral("beta"));
        B->Manager.SetRequestTimeout(RequestDeadline);
        B->Manager.SetSilenceTimeout(Silence);
        B->Manager.SetKeepAliveInterval(KeepAlive);
        B->Manager.SetIncomingPairingPause(FirstPause);
        B->Manager.SetIncomingPauseLimit(PauseLimit);
        B->Manager.SetEnabled(true);
    }

    std::unique_ptr<TTestDevice> B;
};

// Sends keep-alives until the connection ends or the time is up.
void KeepAliveFor(TRawClient &AClient, int AMilliseconds)
{
    const QDeadlineTimer deadline(AMilliseconds);
    while (AClient.IsOpen() && !deadline.hasExpired()) {
        AClient.SendFrame(TTetheringFrame::KeepAlive, {});
        Pump(KeepAlive / 2);
        AClient.Socket->readAll();
    }
}

struct THoldCase
{
    const char *Name;
    // Holds the device's place through the client (connected, not paired)
    // until the connection ends, or hangs up itself.
    std::function<void(TRawClient &, TTestDevice &)> Hold;
};

class TetheringStrangerHolds : public TetheringStranger, public ::testing::WithParamInterface<THoldCase>
{
};

} // namespace

// A stranger (another address) that pairs, sends only keep-alives and
// connects again as soon as it is dropped at the request deadline keeps an
// honest device, trying at a fixed period, out for about one request
// deadline: once dropped it waits at least as long as it held the place, and
// longer after each further drop, so the honest device gets in before the
// stranger pairs a second time and is kept out for a shrinking share of the
// time after that.
TEST_F(TetheringStranger, AnHonestDeviceGetsInAfterOneHoldAndTheStrangersShareShrinks)
{
    TStrangerScenario scenario;
    scenario.Retry = HonestRetry;
    scenario.FirstHonestTry = HonestRetry * 3 / 4;
    scenario.KeepAlive = KeepAlive;
    scenario.Cycles = 2;
    scenario.GiveUpAfter = 40 * RequestDeadline;
    scenario.Report = [](const QString &AEvent) { std::printf("%s\n", qPrintable(AEvent)); };
    const TStrangerRun run = RunStrangerScenario(*B, scenario);
    ASSERT_TRUE(run.Started);
    ASSERT_TRUE(run.Completed);
    ASSERT_EQ(run.Cycles.size(), 2);

    // The honest device got in during the stranger's first pause.
    EXPECT_EQ(run.HonestFirstInCycle, 0);
    for (const TStrangerCycle &cycle : run.Cycles) {
        SCOPED_TRACE(cycle.Paired);
        // Dropped at its deadline, not before.
        EXPECT_GE(cycle.Held(), RequestDeadline * 9 / 10);
        EXPECT_GE(cycle.Paused(), cycle.Held() * 9 / 10);
        EXPECT_GT(cycle.HonestTries, 0);
    }
    EXPECT_GE(run.Cycles[1].Paused(), run.Cycles[0].Paused() * 3 / 2);
    // The share of the honest device's tries that got in grows: about a half
    // in the first cycle (a hold, then as long a pause), about two thirds in
    // the second (a hold, then a pause twice as long).
    const auto inShare = [](const TStrangerCycle &ACycle) { return double(ACycle.HonestIn) / ACycle.HonestTries; };
    std::printf("the honest device got in on %d of %d tries, then on %d of %d\n", run.Cycles[0].HonestIn,
                run.Cycles[0].HonestTries, run.Cycles[1].HonestIn, run.Cycles[1].HonestTries);
    EXPECT_GE(inShare(run.Cycles[0]), 1.0 / 3);
    EXPECT_GE(inShare(run.Cycles[1]), 1.0 / 2);
    EXPECT_GT(inShare(run.Cycles[1]), inShare(run.Cycles[0]));
}

// However a stranger holds the place without a request that is granted, its
// address then waits at least as long as it held it: hanging up itself just
// before the deadline, or making a request that is refused, gains it
// nothing over being dropped.
TEST_P(TetheringStrangerHolds, TheAddressWaitsAtLeastAsLongAsItHeldThePlace)
{
    TRawClient stranger;
    stranger.LocalAddress = StrangerFrom;
    QElapsedTimer held;
    held.start();
    ASSERT_TRUE(stranger.Open(B->Manager.Port()));
    GetParam().Hold(stranger, *B);
    if (stranger.IsOpen())
        stranger.Socket->abort();
    const qint64 heldFor = held.elapsed();
    ASSERT_TRUE(WaitFor([&] { return B->Manager.IncomingPauseLeft(StrangerFrom) > 0; }));
    const qint64 pause = B->Manager.IncomingPauseLeft(StrangerFrom);
    std::printf("held the place for %lld ms, then paused for %lld ms\n", heldFor, pause);
    EXPECT_GE(heldFor, RequestDeadline * 8 / 10);
    EXPECT_GE(pause, heldFor * 8 / 10);
    // It is refused meanwhile; an honest device gets in.
    TRawClient again;
    again.LocalAddress = StrangerFrom;
    EXPECT_FALSE(again.Open(B->Manager.Port()) && again.Pair(B->Profile.Identifier()));
    TRawClient honest;
    ASSERT_TRUE(honest.Open(B->Manager.Port()));
    EXPECT_TRUE(honest.Pair(B->Profile.Identifier()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TetheringStrangerHolds,
    ::testing::Values(
        THoldCase{"DroppedAtTheRequestDeadline",
                  [](TRawClient &AClient, TTestDevice &ADevice) {
                      ASSERT_TRUE(AClient.Pair(ADevice.Profile.Identifier()));
                      KeepAliveFor(AClient, 10 * RequestDeadline);
                      EXPECT_FALSE(AClient.IsOpen());
                  }},
        THoldCase{"HangsUpJustBeforeTheDeadline",
                  [](TRawClient &AClient, TTestDevice &ADevice) {
                      ASSERT_TRUE(AClient.Pair(ADevice.Profile.Identifier()));
                      KeepAliveFor(AClient, RequestDeadline * 9 / 10);
                      EXPECT_TRUE(AClient.IsOpen());
                  }},
        THoldCase{"NeverFinishesPairing",
                  [](TRawClient &AClient, TTestDevice &) {
                      EXPECT_TRUE(AClient.WaitClosed(10 * Silence));
                  }},
        THoldCase{"RefusedJustBeforeTheDeadline",
                  [](TRawClient &AClient, TTestDevice &ADevice) {
                      ASSERT_TRUE(AClient.Pair(ADevice.Profile.Identifier()));
                      KeepAliveFor(AClient, RequestDeadline * 9 / 10);
                      AClient.SendResource(QStringLiteral("RequestSync"), "{}");
                      ASSERT_TRUE(WaitFor([&] { return ADevice.Received.size() == 1; }));
                      ASSERT_EQ(ADevice.Connected.size(), 1);
                      ADevice.Profile.Refuse(ADevice.Connected.last());
                      EXPECT_TRUE(AClient.WaitClosed());
                  }}),
    [](const ::testing::TestParamInfo<THoldCase> &AInfo) { return std::string(AInfo.param.Name); });
