#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <sys/types.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

// A TCP relay on a free port of 127.0.0.1 in front of a test server: every
// connection made to it is passed on to the server's port, both ways, on a
// thread of its own. Armed, it cuts the link that carries the next commit
// request of a client, as a network that fails at that moment would: before
// the request reaches the server, or once the server has committed and
// answered (the answer is dropped); or the link that carries the next
// request for the number of rows a statement changed, once the statement
// has run (the client asks for it after the statement's answer); or the
// links that carry the next requests holding a text. It reads
// the requests, so the server must send them in clear
// (TFirebirdTestServer::SetWireCrypt(false)).
class TFirebirdTestProxy
{
public:
    enum class TCut { ctNone, ctBeforeTheServerHasIt, ctAfterTheServerAnswered };

    explicit TFirebirdTestProxy(int AServerPort);
    ~TFirebirdTestProxy();
    TFirebirdTestProxy(const TFirebirdTestProxy &) = delete;
    TFirebirdTestProxy &operator=(const TFirebirdTestProxy &) = delete;

    // False when no port could be had.
    bool Start();
    void Stop();

    int Port() const { return FPort; }
    // "127.0.0.1/<relay port>:<path>".
    QString DataSource(const QString &APath) const;

    // The next commit request of any client is cut as AWhen says; the relay
    // goes on passing everything else, new connections included.
    void CutAtNextCommit(TCut AWhen);
    // The next request of any client for the rows a statement changed is cut
    // before the server has it: the statement ran in the client's
    // transaction, which goes with the link, uncommitted.
    void CutAtNextRowsAffectedRead();
    // The links that carry the next ATimes requests of any client holding
    // AText (a statement's text, say) are cut before the server has them.
    void CutAtNextRequestsHolding(const QByteArray &AText, int ATimes);
    // Links cut so far.
    int Cuts() const { return FCuts.load(); }

private:
    void Run();
    // Whether a client's request is one to cut (counted).
    bool CutsRequest(const unsigned char *ABytes, ssize_t ASize);

    int FServerPort;
    int FPort = 0;
    int FListener = -1;
    std::atomic<bool> FStop{false};
    std::atomic<TCut> FCut{TCut::ctNone};
    std::atomic<bool> FCutAtRowsAffectedRead{false};
    std::atomic<int> FCuts{0};
    std::mutex FRequestCutLock;
    QByteArray FRequestCutText;
    int FRequestCutsLeft = 0;
    std::unique_ptr<std::thread> FThread;
};
