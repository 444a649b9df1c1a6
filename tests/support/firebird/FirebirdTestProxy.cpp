#include "tests/support/firebird/FirebirdTestProxy.h"

#include <QtCore/QtGlobal>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace {

// Firebird's wire operation that commits a transaction (op_commit): the
// operation and the transaction's object, each a 4-byte big-endian word.
constexpr unsigned char CommitOperation = 30;
constexpr int CommitPacketSize = 8;

// What a client sent ends with a commit request: the client waits for its
// answer, so the request is the last thing it sent (deferred requests may
// come before it in the same piece).
bool EndsWithCommit(const unsigned char *ABytes, ssize_t ASize)
{
    // Requests are whole 4-byte words, so a piece of another length cannot end in one. In the last
    // 8 bytes, word one must be 30 and the handle's top two bytes 0, which allows handles up to
    // 65535.
    if (ASize < CommitPacketSize || ASize % 4 != 0)
        return false;
    const unsigned char *packet = ABytes + ASize - CommitPacketSize;
    return packet[0] == 0 && packet[1] == 0 && packet[2] == 0 && packet[3] == CommitOperation && packet[4] == 0
        && packet[5] == 0;
}

// Firebird's wire operation that asks for facts of a prepared statement
// (op_info_sql): the operation, the statement's object and its incarnation
// (a 4-byte word each), the asked items as a counted string padded to a
// 4-byte boundary, and the answer's buffer length. The rows a statement
// changed are the item isc_info_sql_records.
constexpr unsigned char StatementInfoOperation = 70;
constexpr unsigned char RowsAffectedItem = 23;

quint32 WordAt(const unsigned char *ABytes)
{
    // Big-endian: bytes 00 00 00 46 give 70.
    return (quint32(ABytes[0]) << 24) | (quint32(ABytes[1]) << 16) | (quint32(ABytes[2]) << 8) | quint32(ABytes[3]);
}

// What a client sent ends with a request for the rows a statement changed
// (the client waits for its answer, as for a commit).
bool EndsWithRowsAffectedRead(const unsigned char *ABytes, ssize_t ASize)
{
    if (ASize % 4 != 0)
        return false;
    // Scans back word by word for an op_info_sql that ends exactly at the piece's end; the
    // shortest such packet is 24 bytes (four words, one padded item word, the buffer length), so
    // the scan starts there.
    for (ssize_t at = ASize - 24; at >= 0; at -= 4) {
        if (WordAt(ABytes + at) != StatementInfoOperation)
            continue;
        const quint32 items = WordAt(ABytes + at + 12);
        // Example: a packet at 0 with 3 items pads them to 4 bytes, so end = 0 + 16 + 4 + 4 = 24,
        // which must equal the piece's size.
        const ssize_t end = at + 16 + static_cast<ssize_t>((items + 3) / 4 * 4) + 4;
        // A count of 0 or above 64 is taken as no such packet, and the scan goes on.
        if (items == 0 || items > 64 || end != ASize)
            continue;
        const unsigned char *item = ABytes + at + 16;
        // The first candidate that fits ends the search: it counts only if one of its items is 23.
        return std::find(item, item + items, RowsAffectedItem) != item + items;
    }
    return false;
}

bool WriteAll(int AFd, const unsigned char *ABytes, ssize_t ASize)
{
    while (ASize > 0) {
        // MSG_NOSIGNAL turns a closed peer into a failed send instead of SIGPIPE.
        const ssize_t written = ::send(AFd, ABytes, static_cast<size_t>(ASize), MSG_NOSIGNAL);
        // An interrupted send is retried; 0 or any other error gives false.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        ABytes += written;
        ASize -= written;
    }
    return true;
}

int ConnectTo(int APort)
{
    // A new blocking connection to the real server for each client; -1 when it fails, and the
    // caller then drops the client.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(APort));
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// One proxied connection; a Client of -1 after Close marks the link for removal at the end of the
// poll pass.
struct TLink
{
    int Client = -1;
    int Server = -1;

    void Close()
    {
        if (Client >= 0)
            ::close(Client);
        if (Server >= 0)
            ::close(Server);
        Client = Server = -1;
    }
};

} // namespace

TFirebirdTestProxy::TFirebirdTestProxy(int AServerPort)
    : FServerPort(AServerPort)
{
}

TFirebirdTestProxy::~TFirebirdTestProxy()
{
    Stop();
}

bool TFirebirdTestProxy::Start()
{
    // Already running: the listener and port stay as they are.
    if (FThread)
        return true;
    FListener = ::socket(AF_INET, SOCK_STREAM, 0);
    if (FListener < 0)
        return false;
    const int yes = 1;
    ::setsockopt(FListener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, read back by getsockname into FPort.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (::bind(FListener, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0
        || ::listen(FListener, 16) != 0
        || ::getsockname(FListener, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        ::close(FListener);
        FListener = -1;
        return false;
    }
    FPort = ntohs(address.sin_port);
    FStop = false;
    FThread = std::make_unique<std::thread>([this] { Run(); });
    return true;
}

void TFirebirdTestProxy::Stop()
{
    if (!FThread)
        return;
    // Run sees FStop within one 50 ms poll and closes every link before join returns; the listener
    // is closed only after, so Run never polls a closed descriptor.
    FStop = true;
    FThread->join();
    FThread.reset();
    ::close(FListener);
    FListener = -1;
}

QString TFirebirdTestProxy::DataSource(const QString &APath) const
{
    return QStringLiteral("127.0.0.1/%1:%2").arg(FPort).arg(APath);
}

void TFirebirdTestProxy::CutAtNextCommit(TCut AWhen)
{
    FCut = AWhen;
}

void TFirebirdTestProxy::CutAtNextRowsAffectedRead()
{
    FCutAtRowsAffectedRead = true;
}

void TFirebirdTestProxy::CutAtNextRequestsHolding(const QByteArray &AText, int ATimes)
{
    const std::lock_guard<std::mutex> lock(FRequestCutLock);
    FRequestCutText = AText;
    // An empty text arms nothing, since every piece would hold it.
    FRequestCutsLeft = AText.isEmpty() ? 0 : ATimes;
}

bool TFirebirdTestProxy::CutsRequest(const unsigned char *ABytes, ssize_t ASize)
{
    const std::lock_guard<std::mutex> lock(FRequestCutLock);
    // The text is matched within a single received piece, and each cut uses up one of the times
    // left.
    if (FRequestCutsLeft <= 0
        || !QByteArray::fromRawData(reinterpret_cast<const char *>(ABytes), ASize).contains(FRequestCutText))
        return false;
    --FRequestCutsLeft;
    return true;
}

void TFirebirdTestProxy::Run()
{
    std::vector<TLink> links;
    // One 64 KB buffer serves every read; each piece is forwarded or dropped before the next read.
    std::vector<unsigned char> buffer(64 * 1024);
    while (!FStop) {
        // The listener comes first, then the client and server of each link, so link i sits at 1 +
        // 2i and 2 + 2i.
        std::vector<pollfd> polled{{FListener, POLLIN, 0}};
        for (const TLink &link : links) {
            polled.push_back({link.Client, POLLIN, 0});
            polled.push_back({link.Server, POLLIN, 0});
        }
        // The 50 ms timeout lets the loop notice FStop; a timeout or poll error skips the pass.
        if (::poll(polled.data(), polled.size(), 50) <= 0)
            continue;
        for (size_t i = 0; i < links.size(); ++i) {
            TLink &link = links[i];
            const short fromClient = polled[1 + 2 * i].revents;
            const short fromServer = polled[2 + 2 * i].revents;
            if (fromClient != 0) {
                const ssize_t size = ::recv(link.Client, buffer.data(), buffer.size(), 0);
                if (size <= 0) {
                    link.Close();
                    continue;
                }
                const TCut cut = FCut.load();
                // For one piece the commit cut comes before the text and rows-affected cuts; FCut
                // is cleared so it fires once.
                if (cut != TCut::ctNone && EndsWithCommit(buffer.data(), size)) {
                    FCut = TCut::ctNone;
                    // ctAfterTheServerAnswered forwards the commit and waits up to 30 s for the
                    // answer, then drops it: the server committed but the client never learns. Any
                    // other armed value closes the link without sending the commit.
                    if (cut == TCut::ctAfterTheServerAnswered && WriteAll(link.Server, buffer.data(), size)) {
                        // The server answers once it has committed; the
                        // answer goes nowhere.
                        pollfd answer{link.Server, POLLIN, 0};
                        if (::poll(&answer, 1, 30000) > 0)
                            (void)::recv(link.Server, buffer.data(), buffer.size(), 0);
                    }
                    // Counted before the client can see the link go.
                    ++FCuts;
                    link.Close();
                    continue;
                }
                if (CutsRequest(buffer.data(), size)) {
                    ++FCuts;
                    link.Close();
                    continue;
                }
                // Cleared before closing, so only the next rows-affected request is cut.
                if (FCutAtRowsAffectedRead.load() && EndsWithRowsAffectedRead(buffer.data(), size)) {
                    FCutAtRowsAffectedRead = false;
                    ++FCuts;
                    link.Close();
                    continue;
                }
                if (!WriteAll(link.Server, buffer.data(), size)) {
                    link.Close();
                    continue;
                }
            }
            if (fromServer != 0) {
                const ssize_t size = ::recv(link.Server, buffer.data(), buffer.size(), 0);
                // The server's bytes go to the client unchanged; end or failure on either side
                // closes both.
                if (size <= 0 || !WriteAll(link.Client, buffer.data(), size))
                    link.Close();
            }
        }
        // Links closed in this pass leave before the next poll set is built, which keeps indexes
        // matching links.
        std::erase_if(links, [](const TLink &ALink) { return ALink.Client < 0; });
        // New clients are accepted after the links are served, so a link added here is first
        // polled in the next pass.
        if (polled[0].revents & POLLIN) {
            const int client = ::accept(FListener, nullptr, nullptr);
            if (client >= 0) {
                const int server = ConnectTo(FServerPort);
                if (server < 0)
                    ::close(client);
                else
                    links.push_back({client, server});
            }
        }
    }
    // On stop, every remaining link is closed, so clients see their connections end.
    for (TLink &link : links)
        link.Close();
}
