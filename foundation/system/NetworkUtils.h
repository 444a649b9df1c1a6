#pragma once

#include <QtCore/QtGlobal>

// Whether a local TCP or UDP port is taken, and a free one.
class TNetworkUtils
{
public:
    TNetworkUtils() = delete;

    // True only when a new socket (UDP when AUDP, else TCP) cannot be bound
    // to that port of this computer's preferred address (TkwUtils::GetLocalIP;
    // all addresses when it has none) because the address is in use; every
    // other failure gives false. A TCP test allows reusing the address as a
    // listening server does, so a port that only lingers after a closed
    // connection counts as free.
    static bool PortInUse(quint16 APort, bool AUDP);
    // The first port from ADefaultPort up to 65535 that is not in use; when
    // all of them are, the first one below it, downward; 0 when none is free.
    static quint16 GetUnUsedPort(quint16 ADefaultPort, bool AUDP);
};
