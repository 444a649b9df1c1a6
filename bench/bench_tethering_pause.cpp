// A stranger against an honest device at the real deadlines. The stranger
// (127.0.0.2) pairs with a device, sends only keep-alives, is dropped at the
// 60 s request deadline and connects again as soon as it may; an honest
// device (127.0.0.1) tries every 2 s from 1.5 s after the stranger's first
// pairing and, each time it gets in, asks, is admitted and hangs up. The device keeps its
// own settings (request deadline, silence, first pause and its limit).
// Printed: how long the honest device waited from the stranger's pairing,
// and for each of the stranger's cycles (its hold and the pause after it)
// how many of the honest device's tries got in. Target: the honest device
// gets in within 1.25 request deadlines, and the stranger's share of each
// cycle is at most 0.55 and no larger than that of the one before (smaller
// until its pauses reach their limit of five minutes, after the fourth
// drop). Runs for minutes: the first argument is the number of cycles (2
// unless given: about five minutes; 3: about ten). The second is the number
// of the stranger's addresses (1 unless given), from which it connects in
// turn: with more than one, the stranger's next address takes the place
// again as soon as the honest device has been admitted, so only the honest
// device's wait is the target (and the run ends once it got in). Exits with
// 1 when the target is missed.

#include "tests/platform/tethering/TetheringStrangerScenario.h"
#include "tests/platform/tethering/TetheringTestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr double kTarget = 1.25;
constexpr double kShareTarget = 0.55;
constexpr int kHonestRetry = 2000;

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const int cycles = argc > 1 ? qMax(1, std::atoi(argv[1])) : 2;
    const int addresses = argc > 2 ? qMax(1, std::atoi(argv[2])) : 1;
    const quint16 port = FreePortBlock(1);
    if (port == 0) {
        std::fprintf(stderr, "no free port\n");
        return 2;
    }
    TTestDevice device(port, 1, QStringLiteral("beta"));
    device.Manager.SetEnabled(true);
    const int deadline = device.Manager.RequestTimeout();
    std::printf("request deadline %d ms, keep-alives every %d ms, honest device trying every %d ms, %d cycles, "
                "the stranger from %d address(es)\n",
                deadline, device.Manager.KeepAliveInterval(), kHonestRetry, cycles, addresses);
    std::fflush(stdout);

    TStrangerScenario scenario;
    scenario.Retry = kHonestRetry;
    scenario.FirstHonestTry = kHonestRetry * 3 / 4;
    scenario.KeepAlive = device.Manager.KeepAliveInterval();
    scenario.Cycles = cycles;
    scenario.StrangerAddresses = addresses;
    scenario.UntilHonestIn = addresses > 1;
    scenario.GiveUpAfter = 40 * deadline;
    scenario.Report = [](const QString &AEvent) {
        std::printf("  %s\n", qPrintable(AEvent));
        std::fflush(stdout);
    };
    const TStrangerRun run = RunStrangerScenario(device, scenario);
    if (!run.Started) {
        std::fprintf(stderr, "the stranger could not pair\n");
        return 2;
    }

    bool met = (run.Completed || addresses > 1) && run.HonestFirstIn >= 0 && run.HonestFirstIn <= kTarget * deadline;
    std::printf("\nthe honest device waited %.1f s (%.2f request deadlines; target at most %.2f) and got in during "
                "the stranger's cycle %d\n",
                run.HonestFirstIn / 1000.0, double(run.HonestFirstIn) / deadline, kTarget, run.HonestFirstInCycle + 1);
    double lastShare = 1.0;
    int triesOut = 0, tries = 0;
    for (qsizetype index = 0; index < run.Cycles.size(); ++index) {
        const TStrangerCycle &cycle = run.Cycles[index];
        if (cycle.PairedAgain < 0)
            break;
        const double share = double(cycle.Held()) / (cycle.PairedAgain - cycle.Paired);
        tries += cycle.HonestTries;
        triesOut += cycle.HonestTries - cycle.HonestIn;
        std::printf("cycle %lld: the stranger held the place %.1f s, then paused %.1f s: its share %.2f; the honest "
                    "device got in on %d of %d tries; kept out for %d of %d tries so far\n",
                    static_cast<long long>(index + 1), cycle.Held() / 1000.0, cycle.Paused() / 1000.0, share,
                    cycle.HonestIn, cycle.HonestTries, triesOut, tries);
        met = met && share <= kShareTarget && share < lastShare + 0.01;
        lastShare = share;
    }
    std::printf("%s\n", met ? "target met" : "TARGET MISSED");
    return met ? 0 : 1;
}
