/*
 * Checks TNetworkUtils port queries against real sockets. A TCP server or UDP socket is bound to a
 * port the system picks, and PortInUse must report it taken while the socket is open and free
 * after it closes. GetUnUsedPort must step upward past a held port and return the start port
 * itself once that port is free.
 */
#include "foundation/system/NetworkUtils.h"

#include "foundation/KwUtils.h"

#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QUdpSocket>

#include <gtest/gtest.h>

namespace {

// The address the port test binds to.
QHostAddress PreferredAddress()
{
    // With no local IP the test binds to any IPv4 address, so the bind can still succeed.
    const QString ip = TkwUtils::GetLocalIP();
    return ip.isEmpty() ? QHostAddress(QHostAddress::AnyIPv4) : QHostAddress(ip);
}

} // namespace

TEST(NetworkUtils, APortHeldByAListeningServerIsInUse)
{
    QTcpServer server;
    // Port 0 lets the system choose a free port, which serverPort then reports.
    ASSERT_TRUE(server.listen(PreferredAddress(), 0));
    EXPECT_TRUE(TNetworkUtils::PortInUse(server.serverPort(), false));
    const quint16 port = server.serverPort();
    server.close();
    EXPECT_FALSE(TNetworkUtils::PortInUse(port, false));
}

TEST(NetworkUtils, APortHeldByAUdpSocketIsInUseForUdp)
{
    QUdpSocket socket;
    // DontShareAddress binds the port exclusively, so the UDP check sees it as held.
    ASSERT_TRUE(socket.bind(PreferredAddress(), 0, QAbstractSocket::DontShareAddress));
    EXPECT_TRUE(TNetworkUtils::PortInUse(socket.localPort(), true));
    const quint16 port = socket.localPort();
    socket.close();
    EXPECT_FALSE(TNetworkUtils::PortInUse(port, true));
}

TEST(NetworkUtils, UnusedPortSkipsThePortsInUse)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(PreferredAddress(), 0));
    const quint16 taken = server.serverPort();
    const quint16 found = TNetworkUtils::GetUnUsedPort(taken, false);
    EXPECT_NE(found, taken);
    // The found port must be above the held one, which shows the search moves upward from the
    // start port.
    EXPECT_GT(found, taken);
    EXPECT_FALSE(TNetworkUtils::PortInUse(found, false));
    server.close();
    // Once the server has closed, the start port is free and is returned unchanged.
    EXPECT_EQ(TNetworkUtils::GetUnUsedPort(taken, false), taken);
}
