#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtNetwork/QHostAddress>

// The pauses of the addresses whose incoming connection held a manager's
// place without a granted request (TTetheringManager): how long each is
// still refused and how many pauses it had. One set may serve several
// managers in turn, so that the pauses outlast the manager that set them
// (a window that makes its own manager each time it opens). An address
// whose pause ended longer than the limit ago is forgotten, and so is one
// whose request was granted.
class TTetheringIncomingPauses
{
public:
    // An address as the pauses know it (an IPv4 address mapped into IPv6 as
    // itself).
    static QString Key(const QHostAddress &AAddress);

    // Pauses the address after a hold of AHeld ms: at least as long as the
    // hold and at least AFirst, doubling with each further pause, up to
    // ALimit (never shorter than the hold). AEnded: why the connection that
    // held the place ended (its close reason).
    void Pause(const QHostAddress &AAddress, qint64 AHeld, int AFirst, int ALimit, const QString &AEnded = {});
    // How long the address is still refused (0 when it is not).
    qint64 Left(const QString &AKey) const;
    // The address held a place without a granted request and is not
    // forgotten yet (its pause ended less than ALimit ago).
    bool HeldRecently(const QString &AKey, int ALimit) const;
    // Its request was granted: it is forgotten.
    void Forget(const QHostAddress &AAddress);
    void Clear();

    // How the address's last pause was set: how many pauses it had, how
    // long the connection that earned the last one held the place (ms),
    // why that connection ended (its close reason; empty when this side
    // closed it) and how long the pause is (ms). All empty for an address
    // with no pause remembered.
    struct TLastPause
    {
        int Count = 0;
        qint64 Held = 0;
        QString Ended;
        qint64 Length = 0;
    };
    TLastPause Last(const QString &AKey) const;

    // Whether a refused address may be told how long it waits now: once per
    // AInterval ms at most, so that telling costs little whatever it does.
    bool MayTell(const QString &AKey, qint64 AInterval);

private:
    struct TPause
    {
        int Count = 0;
        qint64 Until = 0;
        qint64 Told = 0;
        qint64 Held = 0;
        qint64 Length = 0;
        QString Ended;
    };
    QHash<QString, TPause> FPauses;
};
