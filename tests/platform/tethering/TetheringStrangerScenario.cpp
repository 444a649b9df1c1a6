/*
 * Runs the stranger-against-honest-device scenario as one polling loop on the test's clock. Each
 * pass either services the stranger's hold or retries its pairing. Servicing a hold means draining
 * its socket and sending keep-alives, or noticing the drop and recording the manager's pause. Each
 * pairing closes the previous cycle and opens a new one. On its own schedule, a pass also makes
 * one honest try and counts it against the current cycle. The loop ends at the give-up time, once
 * the asked number of cycles are closed, or at the first honest entry when UntilHonestIn is set.
 */
#include "tests/platform/tethering/TetheringStrangerScenario.h"

#include "platform/tethering/TetheringFrame.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QElapsedTimer>
#include <QtNetwork/QHostAddress>

#include <memory>

namespace {

// For example, 1530 ms gives "1.5 s".
QString Seconds(qint64 AMilliseconds)
{
    return QString::number(AMilliseconds / 1000.0, 'f', 1) + QStringLiteral(" s");
}

// One try of the honest device: true when it got in, asked and was admitted.
bool HonestGetsIn(TTestDevice &ADevice, quint16 APort, const QString &ATarget)
{
    TRawClient honest;
    honest.LocalAddress = QHostAddress(QHostAddress::LocalHost);
    if (!honest.Open(APort) || !honest.Pair(ATarget))
        return false;
    const QString identifier = honest.ProfileIdentifier();
    honest.SendResource(QStringLiteral("RequestSync"), "{}");
    const bool asked = WaitFor(
        [&] { return !ADevice.Received.isEmpty() && ADevice.Received.last().Sender == identifier; });
    // Admission is only tried when the request actually arrived from this client's profile.
    const bool admitted = asked && ADevice.Profile.Admit(identifier);
    // The exchange is over.
    honest.Socket->abort();
    return admitted;
}

} // namespace

QHostAddress StrangerAddressOf(int AIndex)
{
    return QHostAddress(QHostAddress(QStringLiteral("127.0.0.2")).toIPv4Address() + quint32(AIndex));
}

TStrangerRun RunStrangerScenario(TTestDevice &ADevice, const TStrangerScenario &AScenario)
{
    const auto report = [&](const QString &AEvent) {
        if (AScenario.Report)
            AScenario.Report(AEvent);
    };
    const quint16 port = ADevice.Manager.Port();
    const QString target = ADevice.Profile.Identifier();
    const auto lastPause = [&](const QHostAddress &AAddress) {
        return ADevice.Manager.IncomingPauses()->Last(TTetheringIncomingPauses::Key(AAddress));
    };
    std::unique_ptr<TRawClient> stranger;
    int nextAddress = 0;
    const auto strangerPairs = [&] {
        stranger = std::make_unique<TRawClient>();
        stranger->LocalAddress = StrangerAddressOf(nextAddress);
        // Wraps round the stranger's addresses; with three it goes 0, 1, 2, 0. qMax keeps the
        // modulus at least 1.
        nextAddress = (nextAddress + 1) % qMax(1, AScenario.StrangerAddresses);
        // Pairing is not tried when Open fails; the result is true only when the stranger paired.
        return stranger->Open(port) && stranger->Pair(target);
    };
    // The pauses the address had when the stranger paired from it.
    int pausesBefore = 0;

    TStrangerRun run;
    QElapsedTimer clock;
    clock.start();
    bool strangerHolds = false;
    QElapsedTimer sinceKeepAlive;
    sinceKeepAlive.start();
    // At 0, the stranger tries on the first pass.
    qint64 nextStrangerTry = 0;
    qint64 nextHonestTry = AScenario.FirstHonestTry;
    const QDeadlineTimer giveUp(AScenario.GiveUpAfter);
    while (!giveUp.hasExpired()) {
        if (strangerHolds) {
            // Whatever the device sends is discarded; the stranger only holds the place.
            stranger->Socket->readAll();
            if (!stranger->IsOpen()) {
                strangerHolds = false;
                TStrangerCycle &cycle = run.Cycles.last();
                cycle.Dropped = clock.elapsed();
                // After a drop, the stranger tries again on the next pass.
                nextStrangerTry = 0;
                // The manager's pause follows its end of the connection.
                WaitFor([&] { return lastPause(cycle.From).Count != pausesBefore; });
                // Read once the pause count differs from the one noted at pairing, so it is the
                // pause this drop set.
                cycle.Pause = lastPause(cycle.From);
                report(QStringLiteral("%1: the stranger was dropped after holding the place for %2 (%3 ms by the "
                                      "device, which ended it: \"%4\"), paused for %5 ms")
                           .arg(Seconds(cycle.Dropped), Seconds(cycle.Held()))
                           .arg(cycle.Pause.Held)
                           .arg(cycle.Pause.Ended)
                           .arg(cycle.Pause.Length));
            } else if (sinceKeepAlive.elapsed() >= AScenario.KeepAlive) {
                stranger->SendFrame(TTetheringFrame::KeepAlive, {});
                sinceKeepAlive.restart();
            }
        } else if (clock.elapsed() >= nextStrangerTry) {
            // Set before the try, so a refused try waits StrangerRetry before the next one.
            nextStrangerTry = clock.elapsed() + AScenario.StrangerRetry;
            // Read before strangerPairs advances nextAddress, so it names the address this try
            // uses.
            const QHostAddress fromAddress = StrangerAddressOf(nextAddress);
            const QString from = fromAddress.toString();
            if (strangerPairs()) {
                strangerHolds = true;
                sinceKeepAlive.restart();
                const qint64 now = clock.elapsed();
                // The first pairing opens the first cycle and has none to close.
                if (!run.Started) {
                    run.Started = true;
                    report(QStringLiteral("%1: the stranger paired from %2").arg(Seconds(now), from));
                } else {
                    TStrangerCycle &cycle = run.Cycles.last();
                    cycle.PairedAgain = now;
                    cycle.PauseLeftWhenPairedAgain = ADevice.Manager.IncomingPauseLeft(fromAddress);
                    report(QStringLiteral("%1: the stranger paired again from %2 after a pause of %3; meanwhile the "
                                          "honest device got in on %4 of its %5 tries since the stranger's last pairing")
                               .arg(Seconds(now), from, Seconds(cycle.Paused()))
                               .arg(cycle.HonestIn)
                               .arg(cycle.HonestTries));
                    // With Cycles = 2, the second pairing closes cycle 0, and the third closes
                    // cycle 1 and ends the run before a third cycle opens.
                    if (run.Cycles.size() >= AScenario.Cycles) {
                        run.Completed = true;
                        break;
                    }
                }
                TStrangerCycle next;
                next.From = fromAddress;
                next.Paired = now;
                run.Cycles.append(next);
                // Baseline the drop check compares against, to see the manager set a new pause.
                pausesBefore = lastPause(fromAddress).Count;
            }
        }

        if (clock.elapsed() >= nextHonestTry) {
            // Keeps a fixed period from the first try, but a late pass does not catch up in
            // bursts: with Retry 66, a scheduled time of 50 and the clock at 300, the next try is
            // at 300.
            nextHonestTry = qMax(nextHonestTry + AScenario.Retry, clock.elapsed());
            // Before the stranger first pairs, there is no cycle to count tries against.
            TStrangerCycle *cycle = run.Cycles.isEmpty() ? nullptr : &run.Cycles.last();
            if (cycle)
                ++cycle->HonestTries;
            const qint64 tried = clock.elapsed();
            if (HonestGetsIn(ADevice, port, target)) {
                if (cycle)
                    ++cycle->HonestIn;
                if (run.HonestFirstIn < 0) {
                    run.HonestFirstIn = tried;
                    // -1 when the honest device got in before any pairing.
                    run.HonestFirstInCycle = int(run.Cycles.size()) - 1;
                    report(QStringLiteral("%1: the honest device got in, asked and was admitted").arg(Seconds(tried)));
                    if (AScenario.UntilHonestIn)
                        break;
                }
            }
        }
        // Lets the event loop deliver connections, frames and timers between passes.
        Pump(5);
    }
    // When the give-up time runs out, Completed stays false and HonestFirstIn may stay -1.
    return run;
}
