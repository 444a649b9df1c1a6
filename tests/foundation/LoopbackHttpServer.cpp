/*
 * Runs a small HTTP server on its own QThread. Start launches run() and blocks on a semaphore
 * until run has tried to listen on a free loopback port. Each connection collects bytes until the
 * header block ends, then answers once: with the fixed bytes set for the request path, or with a
 * generated 404. Answers are read from the server thread, so they are set before Start. Stop ends
 * the thread's event loop and joins it.
 */
#include "tests/foundation/LoopbackHttpServer.h"

#include <QtCore/QEventLoop>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

#include <memory>

TLoopbackHttpServer::TLoopbackHttpServer() = default;

TLoopbackHttpServer::~TLoopbackHttpServer()
{
    // Joins the thread so the object is never destroyed while run() is still executing.
    Stop();
}

void TLoopbackHttpServer::SetAnswer(const QByteArray &APath, const TAnswer &AAnswer)
{
    FAnswers.insert(APath, AAnswer);
}

QByteArray TLoopbackHttpServer::HttpAnswer(int AStatus, const QByteArray &AReason, const QByteArray &ABody)
{
    // Content-Length is taken from the body, so HttpAnswer(404, "Not Found", "no such page")
    // declares 12 bytes. Connection: close matches the disconnect after a full answer.
    return "HTTP/1.1 " + QByteArray::number(AStatus) + ' ' + AReason + "\r\nContent-Type: text/plain\r\n"
         + "Content-Length: " + QByteArray::number(ABody.size()) + "\r\nConnection: close\r\n\r\n" + ABody;
}

bool TLoopbackHttpServer::Start()
{
    start();
    // Blocks until run() has released the semaphore after its listen attempt, so FPort is settled
    // when read.
    FStarted.acquire();
    return FPort.load() != 0;
}

void TLoopbackHttpServer::Stop()
{
    if (isRunning()) {
        quit();
        wait();
    }
}

QString TLoopbackHttpServer::Url(const QString &APath) const
{
    // APath is appended directly, so it is expected to start with '/'.
    return QStringLiteral("http://127.0.0.1:%1%2").arg(FPort.load()).arg(APath);
}

void TLoopbackHttpServer::run()
{
    QTcpServer server;
    // Port 0 lets the system pick a free port. FPort stays 0 when listen fails.
    if (server.listen(QHostAddress::LocalHost, 0))
        FPort.store(server.serverPort());
    // Released whether or not listen succeeded, so Start never waits forever.
    FStarted.release();
    if (FPort.load() == 0)
        return;

    QObject::connect(&server, &QTcpServer::newConnection, &server, [this, &server] {
        while (QTcpSocket *socket = server.nextPendingConnection()) {
            // Parenting to the server deletes the sockets with it when run() returns.
            socket->setParent(&server);
            // Shared by every readyRead call for this socket, so a request arriving in several
            // pieces is collected in one buffer.
            auto request = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
                request->append(socket->readAll());
                // Waits for the blank line that ends the headers. The "answered" flag keeps later
                // bytes on the same socket from producing a second answer.
                if (!request->contains("\r\n\r\n") || socket->property("answered").toBool())
                    return;
                socket->setProperty("answered", true);
                ++FRequests;
                // The path is the second word of the request line: "GET /a HTTP/1.1" gives "/a".
                const QList<QByteArray> words = request->left(request->indexOf("\r\n")).split(' ');
                const QByteArray path = words.size() > 1 ? words.at(1) : QByteArray();
                const auto found = FAnswers.constFind(path);
                const TAnswer answer = found != FAnswers.cend()
                                         ? *found
                                         : TAnswer{HttpAnswer(404, "Not Found", "no such page"), -1};
                if (answer.StallAfter >= 0) {
                    socket->write(answer.Bytes.left(answer.StallAfter));
                    // Keeps the socket open without disconnecting, so the client sees a stalled
                    // answer until the server stops.
                    return;
                }
                socket->write(answer.Bytes);
                socket->disconnectFromHost();
            });
        }
    });
    exec();
}
