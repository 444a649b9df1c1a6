/*
 * Keeps one pause per address in a hash keyed by Key; Pause prunes forgotten entries, caps the
 * hash and lengthens the pause, Left, Last and HeldRecently only read it, and MayTell records when
 * the address was last told. Times are wall-clock milliseconds since the epoch.
 */
#include "platform/tethering/TetheringIncomingPauses.h"

#include <QtCore/QDateTime>

namespace {

// Addresses whose pauses are kept at most.
constexpr qsizetype MaxPausedAddresses = 4096;

} // namespace

QString TTetheringIncomingPauses::Key(const QHostAddress &AAddress)
{
    // An IPv4-mapped IPv6 address and the plain IPv4 address give the same key, so both share one
    // pause.
    bool isIPv4 = false;
    const quint32 ipv4 = AAddress.toIPv4Address(&isIPv4);
    return isIPv4 ? QHostAddress(ipv4).toString() : AAddress.toString();
}

void TTetheringIncomingPauses::Pause(const QHostAddress &AAddress, qint64 AHeld, int AFirst, int ALimit,
                                     const QString &AEnded)
{
    if (AAddress.isNull())
        return;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Addresses quiet for longer than the limit after their pause are
    // forgotten.
    FPauses.removeIf([&](const QHash<QString, TPause>::iterator &AEntry) { return AEntry->Until + ALimit < now; });
    // At the cap, the entry whose pause ends first is evicted.
    if (FPauses.size() >= MaxPausedAddresses) {
        auto oldest = FPauses.begin();
        for (auto entry = FPauses.begin(); entry != FPauses.end(); ++entry)
            if (entry->Until < oldest->Until)
                oldest = entry;
        FPauses.erase(oldest);
    }
    // The address waits at least as long as it kept the others out, longer
    // with each further pause.
    TPause &pause = FPauses[Key(AAddress)];
    // A negative AFirst counts as 0, and the limit is raised to the first length so that a pause
    // is never shorter than the hold.
    const qint64 first = qMax<qint64>(qMax(AFirst, 0), AHeld);
    const qint64 limit = qMax<qint64>(ALimit, first);
    qint64 length = first;
    // Doubles once per earlier pause until the limit is reached: first 1000 and limit 8000 give
    // 4000 after two earlier pauses and 8000 after four; a first length of 0 stays 0.
    for (int doubling = 0; doubling < pause.Count && length > 0 && length < limit; ++doubling)
        length *= 2;
    // Count is read before this increment, so a new address gets the first length; the cap of 64
    // keeps the count bounded.
    pause.Count = qMin(pause.Count + 1, 64);
    pause.Held = AHeld;
    pause.Length = qMin(length, limit);
    pause.Ended = AEnded;
    pause.Until = now + pause.Length;
}

qint64 TTetheringIncomingPauses::Left(const QString &AKey) const
{
    const auto pause = FPauses.constFind(AKey);
    if (pause == FPauses.cend())
        return 0;
    // Zero once the pause has run out; the entry stays until it is pruned, forgotten or cleared.
    return qMax<qint64>(0, pause->Until - QDateTime::currentMSecsSinceEpoch());
}

TTetheringIncomingPauses::TLastPause TTetheringIncomingPauses::Last(const QString &AKey) const
{
    const auto pause = FPauses.constFind(AKey);
    if (pause == FPauses.cend())
        return {};
    return {pause->Count, pause->Held, pause->Ended, pause->Length};
}

bool TTetheringIncomingPauses::HeldRecently(const QString &AKey, int ALimit) const
{
    const auto pause = FPauses.constFind(AKey);
    return pause != FPauses.cend() && pause->Until + ALimit >= QDateTime::currentMSecsSinceEpoch();
}

void TTetheringIncomingPauses::Forget(const QHostAddress &AAddress)
{
    FPauses.remove(Key(AAddress));
}

void TTetheringIncomingPauses::Clear()
{
    FPauses.clear();
}

bool TTetheringIncomingPauses::MayTell(const QString &AKey, qint64 AInterval)
{
    const auto pause = FPauses.find(AKey);
    if (pause == FPauses.end())
        return false;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // The first call for an address, with Told still 0, always succeeds; a refused call leaves
    // Told unchanged.
    if (pause->Told != 0 && now - pause->Told < AInterval)
        return false;
    pause->Told = now;
    return true;
}
