/*
 * Tests a port by binding a fresh IPv4 socket to it and reading why the bind failed; GetUnUsedPort
 * scans with that test upward from the given port, then downward.
 */
#include "foundation/system/NetworkUtils.h"

#include "foundation/KwUtils.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

bool TNetworkUtils::PortInUse(quint16 APort, bool AUDP)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(APort);
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    const QByteArray ip = TkwUtils::GetLocalIP().toLatin1();
    // A local IP that does not parse as an IPv4 address answers "not in use" without any test.
    if (!ip.isEmpty() && inet_pton(AF_INET, ip.constData(), &address.sin_addr) != 1)
        return false;

    const int fd = ::socket(AF_INET, (AUDP ? SOCK_DGRAM : SOCK_STREAM) | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    if (!AUDP) {
        const int on = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    }
    // errno is read straight after the failed bind, before close can change it.
    const bool inUse = ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
                    && errno == EADDRINUSE;
    ::close(fd);
    return inUse;
}

quint16 TNetworkUtils::GetUnUsedPort(quint16 ADefaultPort, bool AUDP)
{
    for (int port = ADefaultPort; port <= 65535; ++port) {
        if (!PortInUse(static_cast<quint16>(port), AUDP))
            return static_cast<quint16>(port);
    }
    // The downward scan stops at 1, so 0 is only ever the "none free" answer.
    for (int port = ADefaultPort - 1; port >= 1; --port) {
        if (!PortInUse(static_cast<quint16>(port), AUDP))
            return static_cast<quint16>(port);
    }
    return 0;
}
