#pragma once

#include "platform/tethering/TetheringProfileInfo.h"

#include <QtCore/QByteArray>

// A discovery datagram (JSON): a query (which also announces the sender), the
// answer to one, or the notice that a manager stops. It names the manager, its
// text, its TCP port and its profiles with their identifiers, texts and
// groups; nothing else travels in discovery.
struct TTetheringAnnouncement
{
    enum TKind { Query, Answer, Bye };

    TKind Kind = Query;
    QString ManagerIdentifier;
    QString ManagerText;
    quint16 Port = 0;
    TTetheringProfileInfoList Profiles;

    static constexpr int MaxDatagramSize = 16 * 1024;

    QByteArray ToDatagram() const;
    // False for anything that is not a well-formed announcement.
    static bool FromDatagram(const QByteArray &ADatagram, TTetheringAnnouncement &AAnnouncement);
};
