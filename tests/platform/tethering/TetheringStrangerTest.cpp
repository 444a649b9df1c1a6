#include "tests/platform/tethering/TetheringStrangerScenario.h"
#include "tests/platform/tethering/TetheringTestSupport.h"

#include "platform/tethering/TetheringFrame.h"
#include "platform/tethering/TetheringIncomingPauses.h"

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
        FFirstPort = FreePortBlock(2);
        ASSERT_NE(FFirstPort, 0);
        B = NewDevice();
    }

    // The device at the scaled deadlines, on the pauses given (its own
    // unless given).
    std::unique_ptr<TTestDevice> NewDevice(std::shared_ptr<TTetheringIncomingPauses> APauses = {})
    {
        auto device = std::make_unique<TTestDevice>(FFirstPort, 1, QStringLiteral("beta"));
        device->Manager.SetRequestTimeout(RequestDeadline);
        device->Manager.SetSilenceTimeout(Silence);
        device->Manager.SetKeepAliveInterval(KeepAlive);
        device->Manager.SetIncomingPairingPause(FirstPause);
        device->Manager.SetIncomingPauseLimit(PauseLimit);
        if (APauses)
            device->Manager.SetIncomingPauses(std::move(APauses));
        device->Manager.SetEnabled(true);
        return device;
    }

    // The scenario until the honest device gets in, at most ten request
    // deadlines.
    static TStrangerRun UntilHonestIn(TTestDevice &ADevice, int AStrangerAddresses)
    {
        TStrangerScenario scenario;
        scenario.StrangerAddresses = AStrangerAddresses;
        scenario.Retry = HonestRetry;
        scenario.FirstHonestTry = HonestRetry * 3 / 4;
        scenario.KeepAlive = KeepAlive;
        scenario.UntilHonestIn = true;
        scenario.Cycles = 1000;
        scenario.GiveUpAfter = 10 * RequestDeadline;
        scenario.Report = [](const QString &AEvent) { std::printf("  %s\n", qPrintable(AEvent)); };
        return RunStrangerScenario(ADevice, scenario);
    }

    quint16 FFirstPort = 0;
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

// A stranger with several addresses (IPv6 privacy addresses, IPv4 aliases)
// that connects again from its next address as soon as it is dropped gains
// nothing by them: when the place frees, it is kept for the honest device
// that was turned away meanwhile, which gets in after the stranger's first
// hold, whatever the number of the stranger's addresses.
struct TAddressesCase
{
    const char *Name;
    int Addresses;
};

class TetheringStrangerAddresses : public TetheringStranger, public ::testing::WithParamInterface<TAddressesCase>
{
};

TEST_P(TetheringStrangerAddresses, AnHonestDeviceGetsInWithinTwoRequestDeadlines)
{
    const TStrangerRun run = UntilHonestIn(*B, GetParam().Addresses);
    ASSERT_TRUE(run.Started);
    std::printf("from %d address(es): the honest device waited %lld ms (%.2f request deadlines)\n",
                GetParam().Addresses, run.HonestFirstIn, double(run.HonestFirstIn) / RequestDeadline);
    ASSERT_GE(run.HonestFirstIn, 0) << "kept out for ten request deadlines";
    EXPECT_LE(run.HonestFirstIn, 2 * RequestDeadline);
    // The stranger held the place until its deadline first.
    ASSERT_FALSE(run.Cycles.isEmpty());
    EXPECT_GE(run.Cycles.first().Held(), RequestDeadline * 9 / 10);
}

INSTANTIATE_TEST_SUITE_P(Cases, TetheringStrangerAddresses,
                         ::testing::Values(TAddressesCase{"OneAddress", 1}, TAddressesCase{"ThreeAddresses", 3},
                                           TAddressesCase{"SixAddresses", 6}),
                         [](const ::testing::TestParamInfo<TAddressesCase> &AInfo) {
                             return std::string(AInfo.param.Name);
                         });

// The place is kept for a device that waited only while it may come: one
// that does not come within a third of the request deadline leaves it to
// the next. A device that comes meanwhile from elsewhere is turned away,
// and is the next.
TEST_F(TetheringStranger, ThePlaceIsKeptForTheDeviceThatWaitedForAWhile)
{
    const QHostAddress waiting = StrangerAddressOf(5);
    const QHostAddress other = StrangerAddressOf(6);
    TRawClient holder;
    ASSERT_TRUE(holder.Open(B->Manager.Port()));
    ASSERT_TRUE(holder.Pair(B->Profile.Identifier()));
    {
        TRawClient early;
        early.LocalAddress = waiting;
        EXPECT_FALSE(early.Open(B->Manager.Port()) && early.Pair(B->Profile.Identifier()));
    }
    // The holder asks and is admitted: the place frees.
    holder.SendResource(QStringLiteral("RequestSync"), "{}");
    ASSERT_TRUE(WaitFor([&] { return B->Received.size() == 1; }));
    QElapsedTimer kept;
    kept.start();
    ASSERT_TRUE(B->Profile.Admit(holder.ProfileIdentifier()));
    EXPECT_EQ(B->Manager.PlaceKeptFor(), waiting);
    TRawClient late;
    late.LocalAddress = other;
    EXPECT_FALSE(late.Open(B->Manager.Port()) && late.Pair(B->Profile.Identifier()));
    // The waiting one does not come: the place passes to the other.
    ASSERT_TRUE(WaitFor([&] { return B->Manager.PlaceKeptFor() == other; }));
    EXPECT_GE(kept.elapsed(), RequestDeadline / 3 - 5);
    TRawClient again;
    again.LocalAddress = other;
    ASSERT_TRUE(again.Open(B->Manager.Port()));
    EXPECT_TRUE(again.Pair(B->Profile.Identifier()));
    EXPECT_TRUE(B->Manager.PlaceKeptFor().isNull());
}

// A paused device that connects is told how long it still waits, within a
// Bye that a device of an older kind takes as the connection's end.
TEST_F(TetheringStranger, APausedDeviceIsToldHowLongItWaits)
{
    TTestDevice other(FFirstPort, 2, QStringLiteral("alpha"));
    const TTetheringProfileInfo beta = other.Find(QStringLiteral("beta"));
    ASSERT_FALSE(beta.IsEmpty());
    // It pairs and hangs up without asking: it is paused for at least its
    // hold and the first pause.
    ASSERT_TRUE(other.Profile.Connect(beta));
    ASSERT_TRUE(WaitFor([&] { return other.Connected.size() == 1; }));
    Pump(RequestDeadline * 9 / 10);
    other.Profile.Disconnect(other.Connected.first());
    ASSERT_TRUE(WaitFor([&] { return B->Manager.IncomingPauseLeft(QHostAddress(QHostAddress::LocalHost)) > 0; }));
    const qint64 pause = B->Manager.IncomingPauseLeft(QHostAddress(QHostAddress::LocalHost));
    ASSERT_TRUE(other.Profile.Connect(beta));
    ASSERT_TRUE(WaitFor([&] { return other.Failures.size() == 1; }));
    const qint64 told = other.Profile.WaitAsked(beta.ProfileIdentifier);
    std::printf("paused for %lld ms, told to wait %lld ms\n", pause, told);
    EXPECT_GT(told, 0);
    EXPECT_LE(told, pause);
    EXPECT_GE(told, pause - RequestDeadline / 4);
    const qint64 pauseLeft = B->Manager.IncomingPauseLeft(QHostAddress(QHostAddress::LocalHost));

    // What comes over the wire: the handshake, then a Bye that says how
    // long, then the end; a device of an older kind reads the Bye as the
    // end of the connection.
    // (A device is told once a second at most.)
    TRawClient raw;
    Pump(1000);
    raw.Open(B->Manager.Port());
    quint8 type = 0;
    QByteArray body;
    ASSERT_TRUE(raw.ReadFrame(type, body, 5000));
    EXPECT_EQ(type, TTetheringFrame::Bye);
    EXPECT_GT(TTetheringFrame::DecodeWait(body), 0);
    EXPECT_LE(TTetheringFrame::DecodeWait(body), pauseLeft);
    EXPECT_TRUE(raw.WaitClosed());

    // Once the pause is over it is not told to wait.
    ASSERT_TRUE(WaitFor([&] { return B->Manager.IncomingPauseLeft(QHostAddress(QHostAddress::LocalHost)) == 0; }));
    ASSERT_TRUE(other.Profile.Connect(beta));
    ASSERT_TRUE(WaitFor([&] { return other.Connected.size() == 2; }));
    EXPECT_EQ(other.Profile.WaitAsked(beta.ProfileIdentifier), 0);
}

// The pauses outlive the manager that set them when the next one keeps
// them too (a window opened again): a stranger paused there is still
// refused, and an honest device that comes at the opening gets in at once.
// Printed: the honest device's wait at both openings, against a stranger
// from one, three and six addresses.
TEST_P(TetheringStrangerAddresses, ThePausesOutliveTheManagerThatSetThem)
{
    const auto pauses = std::make_shared<TTetheringIncomingPauses>();
    B.reset();
    B = NewDevice(pauses);
    const TStrangerRun first = UntilHonestIn(*B, GetParam().Addresses);
    ASSERT_GE(first.HonestFirstIn, 0);
    B.reset();
    B = NewDevice(pauses);
    EXPECT_GT(B->Manager.IncomingPauseLeft(StrangerAddressOf(0)), 0);
    const TStrangerRun second = UntilHonestIn(*B, GetParam().Addresses);
    std::printf("from %d address(es): the honest device waited %lld ms at the first opening, %lld ms at the second "
                "(%.2f and %.2f request deadlines)\n",
                GetParam().Addresses, first.HonestFirstIn, second.HonestFirstIn,
                double(first.HonestFirstIn) / RequestDeadline, double(second.HonestFirstIn) / RequestDeadline);
    ASSERT_GE(second.HonestFirstIn, 0);
    EXPECT_LE(second.HonestFirstIn, 2 * RequestDeadline);
    if (GetParam().Addresses == 1)
        EXPECT_LT(second.HonestFirstIn, RequestDeadline / 2);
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
