#pragma once

#include "tests/platform/tethering/TetheringTestSupport.h"

#include "platform/tethering/TetheringIncomingPauses.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtNetwork/QHostAddress>

#include <functional>

// A stranger and an honest device compete for the one place of a device
// (its manager set up with the deadlines to try). The stranger connects from
// 127.0.0.2 (and the addresses after it, in turn, when it has several),
// pairs, sends only keep-alives and, once dropped, connects again at once
// from its next address, and keeps trying in turn while it is refused; the
// honest device tries from 127.0.0.1 at a fixed period from the start, and
// each time it gets in it pairs, makes its request, is admitted (its person
// agreed) and hangs up. Times count from the start, when the stranger makes
// its first try.
struct TStrangerScenario
{
    // How many addresses the stranger has.
    int StrangerAddresses = 1;
    // The honest device's period, and its first try after the stranger's
    // first pairing (out of step with the stranger's deadline, as a device
    // that starts on its own is).
    int Retry = 2000;
    int FirstHonestTry = 1500;
    // How often the stranger tries again while it is refused, and sends a
    // keep-alive while it holds the place.
    int StrangerRetry = 20;
    int KeepAlive = 10000;
    // The run ends when the stranger pairs again after this many drops, or
    // (when asked) once the honest device got in.
    int Cycles = 2;
    bool UntilHonestIn = false;
    // ... or after this long in any case.
    int GiveUpAfter = 600000;
    // Told each event as it happens (may be empty).
    std::function<void(const QString &AEvent)> Report;
};

// One hold of the place by the stranger and the time after it until it
// paired again; times in ms from the start, on the test's clock (reported,
// never compared with the deadlines: a loaded machine stretches them).
struct TStrangerCycle
{
    // The address the stranger held the place from.
    QHostAddress From;
    qint64 Paired = 0;
    qint64 Dropped = -1;
    qint64 PairedAgain = -1;
    // The honest device's tries from this pairing to the next, and how many
    // got in.
    int HonestTries = 0;
    int HonestIn = 0;
    // The pause the device's manager set for that address once the hold
    // ended, as it shows it: the hold it measured, why it ended the
    // connection and the pause's length, on its own clock (empty when it
    // set none).
    TTetheringIncomingPauses::TLastPause Pause;
    // The pause the manager still showed for the address the stranger
    // paired again from, once it was let in (-1: it did not pair again).
    qint64 PauseLeftWhenPairedAgain = -1;

    qint64 Held() const { return Dropped - Paired; }
    qint64 Paused() const { return PairedAgain - Dropped; }
};

struct TStrangerRun
{
    // Whether the stranger paired at all.
    bool Started = false;
    // The stranger paired again after the cycles asked for.
    bool Completed = false;
    QList<TStrangerCycle> Cycles;
    // When the honest device first got in (-1: never), and in which of the
    // stranger's cycles (counted from 0; -1 before the stranger paired).
    qint64 HonestFirstIn = -1;
    int HonestFirstInCycle = -1;
};

// The address of the stranger's AIndex-th address (from 0).
QHostAddress StrangerAddressOf(int AIndex);

TStrangerRun RunStrangerScenario(TTestDevice &ADevice, const TStrangerScenario &AScenario);
