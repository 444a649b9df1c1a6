#include "tests/platform/tethering/TetheringStrangerScenario.h"
#include "tests/platform/tethering/TetheringTestSupport.h"

#include "platform/core/PlatformTexts.h"
#include "platform/tethering/TetheringFrame.h"
#include "platform/tethering/TetheringIncomingPauses.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QString>
#include <QtCore/QStringList>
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

// A stranger that means to hang up or ask just before its request deadline
// does so at three quarters of it: early enough that the device's deadline
// does not come first on a loaded machine.
constexpr int JustBeforeTheDeadline = RequestDeadline * 3 / 4;

// Sends keep-alives until the connection ends or the time is up.
void KeepAliveFor(TRawClient &AClient, int AMilliseconds)
{
    const QDeadlineTimer deadline(AMilliseconds);
    while (AClient.IsOpen() && !deadline.hasExpired()) {
        AClient.SendFrame(TTetheringFrame::KeepAlive, {});
        Pump(int(qMin<qint64>(KeepAlive / 2, deadline.remainingTime())));
        AClient.Socket->readAll();
    }
}

// The last pause the device's manager set for the address, as it shows it.
TTetheringIncomingPauses::TLastPause LastPause(const TTestDevice &ADevice, const QHostAddress &AAddress)
{
    return ADevice.Manager.IncomingPauses()->Last(TTetheringIncomingPauses::Key(AAddress));
}

// How a hold of the place ended, as the device's manager tells it by the
// close reason it keeps with the pause.
enum class THoldEnd
{
    // Its request deadline: paired, it made no request.
    RequestDeadline,
    // The pairing was not over within the silence time (or nothing came
    // for as long, which the same silence ends).
    PairingDeadline,
    // The stranger hung up itself.
    HungUp,
    // The device refused its request (it closed the connection itself,
    // without a reason of its own).
    Refused,
};

bool EndedAs(THoldEnd AEnd, const QString &AEnded)
{
    const bool requestDeadline = AEnded == TPlatformTexts::TetheringNoRequest();
    const bool pairingDeadline = AEnded == TPlatformTexts::TetheringPairingNotFinished()
        || AEnded == TPlatformTexts::TetheringPeerStoppedAnswering();
    switch (AEnd) {
    case THoldEnd::RequestDeadline:
        return requestDeadline;
    case THoldEnd::PairingDeadline:
        return pairingDeadline;
    case THoldEnd::HungUp:
        return !AEnded.isEmpty() && !requestDeadline && !pairingDeadline;
    case THoldEnd::Refused:
        return AEnded.isEmpty();
    }
    return false;
}

struct THoldCase
{
    const char *Name;
    // Holds the device's place through the client (connected, not paired)
    // until the connection ends, or hangs up itself.
    std::function<void(TRawClient &, TTestDevice &)> Hold;
    THoldEnd End;
};

class TetheringStrangerHolds : public TetheringStranger, public ::testing::WithParamInterface<THoldCase>
{
};

} // namespace

// A stranger (another address) that pairs, sends only keep-alives and
// connects again as soon as it is dropped at the request deadline keeps an
// honest device, trying at a fixed period, out for one hold: once dropped
// it waits at least as long as it held the place, and twice as long after
// the next drop, so the honest device gets in before the stranger pairs a
// second time and is kept out for a shrinking share of the time after that.
// What the device's manager shows is checked (why it ended each hold, the
// hold it measured against the pause it set, and no pause left when the
// stranger is let in again), and the order of events; the test's own times
// and the honest device's share of tries are printed only.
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
        // Dropped at its deadline, not before; then refused until its pause
        // was over.
        EXPECT_TRUE(EndedAs(THoldEnd::RequestDeadline, cycle.Pause.Ended)) << qPrintable(cycle.Pause.Ended);
        EXPECT_GE(cycle.Pause.Length, cycle.Pause.Held);
        EXPECT_EQ(cycle.PauseLeftWhenPairedAgain, 0);
        EXPECT_GT(cycle.HonestIn, 0);
    }
    // The second pause is twice the second hold at least: the stranger's
    // share of the time goes from a half at most to a third at most.
    EXPECT_EQ(run.Cycles[1].Pause.Count, run.Cycles[0].Pause.Count + 1);
    EXPECT_GE(run.Cycles[1].Pause.Length, 2 * run.Cycles[1].Pause.Held);
    const auto inShare = [](const TStrangerCycle &ACycle) { return double(ACycle.HonestIn) / ACycle.HonestTries; };
    std::printf("the honest device got in on %d of %d tries (%.2f), then on %d of %d (%.2f)\n",
                run.Cycles[0].HonestIn, run.Cycles[0].HonestTries, inShare(run.Cycles[0]), run.Cycles[1].HonestIn,
                run.Cycles[1].HonestTries, inShare(run.Cycles[1]));
}

// However a stranger holds the place without a request that is granted, its
// address then waits at least as long as it held it: hanging up itself just
// before the deadline, or making a request that is refused, gains it
// nothing over being dropped.
TEST_P(TetheringStrangerHolds, TheAddressWaitsAtLeastAsLongAsItHeldThePlace)
{
    TRawClient stranger;
    stranger.LocalAddress = StrangerFrom;
    ASSERT_TRUE(stranger.Open(B->Manager.Port()));
    GetParam().Hold(stranger, *B);
    if (stranger.IsOpen())
        stranger.Socket->abort();
    ASSERT_TRUE(WaitFor([&] { return LastPause(*B, StrangerFrom).Count > 0; }));
    const TTetheringIncomingPauses::TLastPause pause = LastPause(*B, StrangerFrom);
    std::printf("held the place for %lld ms (\"%s\"), then paused for %lld ms\n", pause.Held,
                qPrintable(pause.Ended), pause.Length);
    // The device ended the hold as the case means it, and pauses the
    // address for at least the hold it measured.
    EXPECT_TRUE(EndedAs(GetParam().End, pause.Ended)) << qPrintable(pause.Ended);
    EXPECT_GE(pause.Length, pause.Held);
    // It is refused meanwhile; an honest device gets in.
    ASSERT_GT(B->Manager.IncomingPauseLeft(StrangerFrom), 0);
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

TEST_P(TetheringStrangerAddresses, AnHonestDeviceGetsInAfterTheStrangersFirstHold)
{
    const TStrangerRun run = UntilHonestIn(*B, GetParam().Addresses);
    ASSERT_TRUE(run.Started);
    std::printf("from %d address(es): the honest device waited %lld ms (%.2f request deadlines)\n",
                GetParam().Addresses, run.HonestFirstIn, double(run.HonestFirstIn) / RequestDeadline);
    ASSERT_GE(run.HonestFirstIn, 0) << "kept out for ten request deadlines";
    // One hold of the stranger, until its deadline; the honest device got in
    // before the stranger paired again from any of its addresses.
    ASSERT_EQ(run.Cycles.size(), 1);
    EXPECT_EQ(run.HonestFirstInCycle, 0);
    EXPECT_TRUE(EndedAs(THoldEnd::RequestDeadline, run.Cycles.first().Pause.Ended))
        << qPrintable(run.Cycles.first().Pause.Ended);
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
// and is the next. What the manager shows is checked: for whom it keeps the
// place and until when, and the order in which the place passes on.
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
    // The holder asks and is admitted: the place frees, and is kept for the
    // one that waited for a third of the request deadline from then.
    holder.SendResource(QStringLiteral("RequestSync"), "{}");
    ASSERT_TRUE(WaitFor([&] { return B->Received.size() == 1; }));
    const QDeadlineTimer keptAtTheEarliest(RequestDeadline / 3, Qt::PreciseTimer);
    ASSERT_TRUE(B->Profile.Admit(holder.ProfileIdentifier()));
    const QDeadlineTimer keptAtTheLatest(RequestDeadline / 3, Qt::PreciseTimer);
    EXPECT_EQ(B->Manager.PlaceKeptFor(), waiting);
    const QDeadlineTimer keptUntil = B->Manager.PlaceKeptUntil();
    EXPECT_GE(keptUntil.deadlineNSecs(), keptAtTheEarliest.deadlineNSecs());
    EXPECT_LE(keptUntil.deadlineNSecs(), keptAtTheLatest.deadlineNSecs());
    TRawClient late;
    late.LocalAddress = other;
    EXPECT_FALSE(late.Open(B->Manager.Port()) && late.Pair(B->Profile.Identifier()));
    EXPECT_EQ(B->Manager.PlaceKeptFor(), waiting) << "a device that came meanwhile took the waiting one's place";
    // The waiting one does not come: once its time is over, the place passes
    // to the other, and to nobody in between.
    QStringList keptFor;
    ASSERT_TRUE(WaitFor([&] {
        const QString now = B->Manager.PlaceKeptFor().toString();
        if (keptFor.isEmpty() || keptFor.last() != now)
            keptFor.append(now);
        return now == other.toString();
    }));
    EXPECT_EQ(keptFor, (QStringList{waiting.toString(), other.toString()}));
    EXPECT_GT(B->Manager.PlaceKeptUntil().deadlineNSecs(), keptUntil.deadlineNSecs());
    TRawClient gone;
    gone.LocalAddress = waiting;
    EXPECT_FALSE(gone.Open(B->Manager.Port()) && gone.Pair(B->Profile.Identifier()));
    TRawClient again;
    again.LocalAddress = other;
    ASSERT_TRUE(again.Open(B->Manager.Port()));
    EXPECT_TRUE(again.Pair(B->Profile.Identifier()));
    EXPECT_TRUE(B->Manager.PlaceKeptFor().isNull());
    EXPECT_TRUE(B->Manager.PlaceKeptUntil().hasExpired());
}

// A paused device that connects is told how long it still waits, within a
// Bye that a device of an older kind takes as the connection's end.
TEST_F(TetheringStranger, APausedDeviceIsToldHowLongItWaits)
{
    // A pause long enough for what follows, whatever the machine's load.
    B->Manager.SetIncomingPairingPause(3 * RequestDeadline / 2);
    TTestDevice other(FFirstPort, 2, QStringLiteral("alpha"));
    const TTetheringProfileInfo beta = other.Find(QStringLiteral("beta"));
    ASSERT_FALSE(beta.IsEmpty());
    const QHostAddress local(QHostAddress::LocalHost);
    // It pairs and hangs up without asking: it is paused.
    ASSERT_TRUE(other.Profile.Connect(beta));
    ASSERT_TRUE(WaitFor([&] { return other.Connected.size() == 1; }));
    other.Profile.Disconnect(other.Connected.first());
    ASSERT_TRUE(WaitFor([&] { return B->Manager.IncomingPauseLeft(local) > 0; }));
    const qint64 pauseBefore = B->Manager.IncomingPauseLeft(local);
    ASSERT_TRUE(other.Profile.Connect(beta));
    ASSERT_TRUE(WaitFor([&] { return other.Failures.size() == 1; }));
    // What it was told, counted down since: no more than the pause left
    // before it connected, no less than the pause left now.
    const qint64 told = other.Profile.WaitAsked(beta.ProfileIdentifier);
    const qint64 pauseAfter = B->Manager.IncomingPauseLeft(local);
    std::printf("paused for %lld ms, told to wait %lld ms, %lld ms left after\n", pauseBefore, told, pauseAfter);
    EXPECT_GT(told, 0);
    EXPECT_LE(told, pauseBefore);
    EXPECT_GE(told, pauseAfter);

    // What comes over the wire: the handshake, then a Bye that says how
    // long, then the end; a device of an older kind reads the Bye as the
    // end of the connection.
    // (A device is told once a second at most.)
    TRawClient raw;
    Pump(1000);
    const qint64 pauseLeft = B->Manager.IncomingPauseLeft(local);
    ASSERT_GT(pauseLeft, 0);
    raw.Open(B->Manager.Port());
    quint8 type = 0;
    QByteArray body;
    ASSERT_TRUE(raw.ReadFrame(type, body, 5000));
    EXPECT_EQ(type, TTetheringFrame::Bye);
    EXPECT_GT(TTetheringFrame::DecodeWait(body), 0);
    EXPECT_LE(TTetheringFrame::DecodeWait(body), pauseLeft);
    EXPECT_TRUE(raw.WaitClosed());

    // Once the pause is over it is not told to wait: it gets in. (The wait
    // it was told counts from when it was told, a little after the pause
    // began: it is over a little after the pause, later on a loaded machine.)
    ASSERT_TRUE(WaitFor([&] {
        return B->Manager.IncomingPauseLeft(local) == 0 && other.Profile.WaitAsked(beta.ProfileIdentifier) == 0;
    }));
    ASSERT_TRUE(other.Profile.Connect(beta));
    ASSERT_TRUE(WaitFor([&] { return other.Connected.size() == 2 || other.Failures.size() > 1; }));
    EXPECT_EQ(other.Connected.size(), 2);
    EXPECT_EQ(other.Failures.size(), 1);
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
    // After one hold of the stranger at most (from an address it did not
    // pause at the first opening); at once, before the stranger held the
    // place, when its only address is paused.
    EXPECT_LE(second.HonestFirstInCycle, 0);
    if (GetParam().Addresses == 1) {
        EXPECT_EQ(second.HonestFirstInCycle, -1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TetheringStrangerHolds,
    ::testing::Values(
        THoldCase{"DroppedAtTheRequestDeadline",
                  [](TRawClient &AClient, TTestDevice &ADevice) {
                      ASSERT_TRUE(AClient.Pair(ADevice.Profile.Identifier()));
                      KeepAliveFor(AClient, 10 * RequestDeadline);
                      EXPECT_FALSE(AClient.IsOpen());
                  },
                  THoldEnd::RequestDeadline},
        THoldCase{"HangsUpJustBeforeTheDeadline",
                  [](TRawClient &AClient, TTestDevice &ADevice) {
                      ASSERT_TRUE(AClient.Pair(ADevice.Profile.Identifier()));
                      KeepAliveFor(AClient, JustBeforeTheDeadline);
                      EXPECT_TRUE(AClient.IsOpen());
                  },
                  THoldEnd::HungUp},
        THoldCase{"NeverFinishesPairing",
                  [](TRawClient &AClient, TTestDevice &) {
                      EXPECT_TRUE(AClient.WaitClosed(10 * Silence));
                  },
                  THoldEnd::PairingDeadline},
        THoldCase{"RefusedJustBeforeTheDeadline",
                  [](TRawClient &AClient, TTestDevice &ADevice) {
                      ASSERT_TRUE(AClient.Pair(ADevice.Profile.Identifier()));
                      KeepAliveFor(AClient, JustBeforeTheDeadline);
                      AClient.SendResource(QStringLiteral("RequestSync"), "{}");
                      ASSERT_TRUE(WaitFor([&] { return ADevice.Received.size() == 1; }));
                      ASSERT_EQ(ADevice.Connected.size(), 1);
                      ADevice.Profile.Refuse(ADevice.Connected.last());
                      EXPECT_TRUE(AClient.WaitClosed());
                  },
                  THoldEnd::Refused}),
    [](const ::testing::TestParamInfo<THoldCase> &AInfo) { return std::string(AInfo.param.Name); });
