#include "tests/support/LoopbackHttpServer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QMutexLocker>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

#include <memory>

TLoopbackHttpServer::TLoopbackHttpServer() = default;

TLoopbackHttpServer::~TLoopbackHttpServer()
{
    // A QThread must not be destroyed while still running, so the loop is ended and joined first.
    Stop();
}

void TLoopbackHttpServer::SetAnswer(const QByteArray &APath, const TAnswer &AAnswer)
{
    const QMutexLocker locker(&FLock);
    FAnswers.insert(APath, AAnswer);
}

void TLoopbackHttpServer::SetPage(const QByteArray &APath, const QByteArray &ABody)
{
    // A complete 200 response with the text body; the -1 marks an answer that is sent in full.
    SetAnswer(APath, TAnswer{HttpAnswer(200, "OK", ABody), -1});
}

void TLoopbackHttpServer::RemoveAnswer(const QByteArray &APath)
{
    const QMutexLocker locker(&FLock);
    FAnswers.remove(APath);
}

QByteArray TLoopbackHttpServer::HttpAnswer(int AStatus, const QByteArray &AReason, const QByteArray &ABody)
{
    // Content-Length is the body size ("hi" gives 2); "Connection: close" tells the client that
    // the server ends the connection after the answer.
    return "HTTP/1.1 " + QByteArray::number(AStatus) + ' ' + AReason + "\r\nContent-Type: text/plain\r\n"
         + "Content-Length: " + QByteArray::number(ABody.size()) + "\r\nConnection: close\r\n\r\n" + ABody;
}

bool TLoopbackHttpServer::Start()
{
    // start() runs run() on the new thread; acquire blocks until run() releases after its listen
    // attempt, so FPort is settled, and 0 means listening failed.
    start();
    FStarted.acquire();
    return FPort.load() != 0;
}

void TLoopbackHttpServer::Stop()
{
    if (isRunning()) {
        quit();
        // quit() ends exec() in run() and wait() joins; if run() returned early because listening
        // failed, isRunning is already false.
        wait();
    }
}

QString TLoopbackHttpServer::Url(const QString &APath) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(FPort.load()).arg(APath);
}

QList<QByteArray> TLoopbackHttpServer::RequestLog() const
{
    const QMutexLocker locker(&FLock);
    return FLog;
}

int TLoopbackHttpServer::RequestsOf(const QByteArray &APath) const
{
    const QMutexLocker locker(&FLock);
    // Counts log entries equal to the exact path, query string included.
    return static_cast<int>(FLog.count(APath));
}

void TLoopbackHttpServer::ClearRequestLog()
{
    const QMutexLocker locker(&FLock);
    FLog.clear();
}

bool TLoopbackHttpServer::WaitForRequests(int ACount, int ADeadlineMs) const
{
    const QDeadlineTimer deadline(ADeadlineMs);
    // On the main thread events are handled while polling, so client code living there can send
    // its requests; on another thread it only sleeps between checks.
    while (FRequests.load() < ACount) {
        if (deadline.hasExpired())
            return false;
        if (QThread::currentThread() == QCoreApplication::instance()->thread())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return true;
}

TLoopbackHttpServer::TAnswer TLoopbackHttpServer::AnswerOf(const QByteArray &APath) const
{
    const QMutexLocker locker(&FLock);
    const auto found = FAnswers.constFind(APath);
    // An unknown path gets a 404 answer.
    return found != FAnswers.cend() ? *found : TAnswer{HttpAnswer(404, "Not Found", "no such page"), -1};
}

void TLoopbackHttpServer::Log(const QByteArray &APath)
{
    {
        const QMutexLocker locker(&FLock);
        FLog.append(APath);
    }
    // Counted after the path is logged, so a caller that sees the count reach its target also
    // finds the path in the log.
    ++FRequests;
}

void TLoopbackHttpServer::run()
{
    // The server lives on run()'s stack and the sockets are its children, so all of them are
    // destroyed when exec() returns.
    QTcpServer server;
    // Port 0 lets the system pick a free port.
    if (server.listen(QHostAddress::LocalHost, 0))
        FPort.store(server.serverPort());
    // Released even when listening failed, so Start never waits forever.
    FStarted.release();
    if (FPort.load() == 0)
        return;

    // The server is the context object, so this runs on the server thread, in the loop exec()
    // runs.
    QObject::connect(&server, &QTcpServer::newConnection, &server, [this, &server] {
        while (QTcpSocket *socket = server.nextPendingConnection()) {
            socket->setParent(&server);
            // A buffer of its own per connection, since a request may arrive in several reads.
            auto request = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
                request->append(socket->readAll());
                // Waits for the blank line that ends the headers; the "answered" property makes
                // sure a connection is answered once, even when more data such as a body arrives
                // later.
                if (!request->contains("\r\n\r\n") || socket->property("answered").toBool())
                    return;
                socket->setProperty("answered", true);
                // From "GET /a HTTP/1.1" the second word "/a" is the path; a request line with one
                // word gives an empty path.
                const QList<QByteArray> words = request->left(request->indexOf("\r\n")).split(' ');
                const QByteArray path = words.size() > 1 ? words.at(1) : QByteArray();
                const TAnswer answer = AnswerOf(path);
                Log(path);
                // A non-negative StallAfter sends only that many bytes and leaves the connection
                // open without closing it.
                if (answer.StallAfter >= 0) {
                    socket->write(answer.Bytes.left(answer.StallAfter));
                    return;
                }
                socket->write(answer.Bytes);
                // With no filler the connection closes after the answer; disconnectFromHost sends
                // pending data first.
                if (answer.Filler <= 0) {
                    socket->disconnectFromHost();
                    return;
                }
                // The filler goes out a piece at a time, as the client reads.
                auto left = std::make_shared<qint64>(answer.Filler);
                const auto more = [socket, left] {
                    static const QByteArray piece(64 * 1024, 'x');
                    // Keeps at most four 64 KiB pieces queued; for 100000 filler bytes one call
                    // writes 65536 then 34464 and left reaches 0.
                    while (*left > 0 && socket->bytesToWrite() < 4 * piece.size()) {
                        const qint64 size = qMin<qint64>(*left, piece.size());
                        socket->write(piece.constData(), size);
                        *left -= size;
                    }
                    // Disconnects only once all filler has been written and nothing is left
                    // queued.
                    if (*left == 0 && socket->bytesToWrite() == 0)
                        socket->disconnectFromHost();
                };
                // Each bytesWritten refills the queue, so the filler keeps pace with the client's
                // reading.
                QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
                more();
            });
        }
    });
    // Handles connections until Stop calls quit().
    exec();
}
