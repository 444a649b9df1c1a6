#pragma once

#include "tests/platform/tethering/TetheringTestSupport.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

// A stranger and an honest device compete for the one place of a device
// (its manager set up with the deadlines to try). The stranger connects from
// 127.0.0.2, pairs, sends only keep-alives and connects again as soon as it
// may; the honest device tries from 127.0.0.1 at a fixed period from the
// stranger's first pairing, and each time it gets in it pairs, makes its
// request, is admitted (its person agreed) and hangs up.
struct TStrangerScenario
{
    // The honest device's period, and its first try after the stranger's
    // first pairing (out of step with the stranger's deadline, as a device
    // that starts on its own is).
    int Retry = 2000;
    int FirstHonestTry = 1500;
    // How often the stranger tries again while it is refused, and sends a
    // keep-alive while it holds the place.
    int StrangerRetry = 20;
    int KeepAlive = 10000;
    // The run ends when the stranger pairs again after this many drops.
    int Cycles = 2;
    // ... or after this long in any case.
    int GiveUpAfter = 600000;
    // Told each event as it happens (may be empty).
    std::function<void(const QString &AEvent)> Report;
};

// One hold of the place by the stranger and the time after it until it
// paired again; times in ms from the stranger's first pairing.
struct TStrangerCycle
{
    qint64 Paired = 0;
    qint64 Dropped = -1;
    qint64 PairedAgain = -1;
    // The honest device's tries from this pairing to the next, and how many
    // got in.
    int HonestTries = 0;
    int HonestIn = 0;

    qint64 Held() const { return Dropped - Paired; }
    qint64 Paused() const { return PairedAgain - Dropped; }
};

struct TStrangerRun
{
    // False when the stranger could not pair at first.
    bool Started = false;
    // The stranger paired again after the cycles asked for.
    bool Completed = false;
    QList<TStrangerCycle> Cycles;
    // When the honest device first got in (-1: never), and in which of the
    // stranger's cycles (counted from 0).
    qint64 HonestFirstIn = -1;
    int HonestFirstInCycle = -1;
};

TStrangerRun RunStrangerScenario(TTestDevice &ADevice, const TStrangerScenario &AScenario);
