/*
 * Serves one accepted socket as a TLS server, writes a single Bye frame carrying the wait once the
 * handshake ends, and then closes. Several paths lead to End: disconnect, socket error, a failed
 * descriptor, or the limit timer. End stops the timer and reports to the owner at most once,
 * always through a queued call. The owner must call Start once after construction. A failed Start
 * has already ended the notice.
 */
#include "platform/tethering/TetheringPauseNotice.h"

#include "platform/tethering/TetheringFrame.h"

#include <QtNetwork/QSslSocket>

namespace {

// The longest a notice may take, handshake included.
constexpr int NoticeLimit = 5000;

} // namespace

TTetheringPauseNotice::TTetheringPauseNotice(const QString &AAddressKey, qint64 AWait,
                                             std::function<void(TTetheringPauseNotice *)> AOver, QObject *AParent)
    : QObject(AParent), FAddressKey(AAddressKey), FWait(AWait), FOver(std::move(AOver))
{
    // Started in Start, before the handshake, so the handshake counts toward the limit. On timeout
    // the socket is aborted and the notice ends.
    FLimit.setSingleShot(true);
    FLimit.setInterval(NoticeLimit);
    connect(&FLimit, &QTimer::timeout, this, [this] {
        if (FSocket)
            FSocket->abort();
        End();
    });
}

TTetheringPauseNotice::~TTetheringPauseNotice()
{
    if (FSocket) {
        // The socket's signals are cut first, so the abort that follows cannot run End on an
        // object being destroyed.
        FSocket->disconnect(this);
        FSocket->abort();
    }
}

bool TTetheringPauseNotice::Start(qintptr ADescriptor, const QSslConfiguration &AConfiguration)
{
    FSocket = new QSslSocket(this);
    FSocket->setSslConfiguration(AConfiguration);
    QSslSocket *socket = FSocket;
    // Every certificate error is ignored, so the handshake goes on whatever certificate the device
    // presents.
    connect(socket, &QSslSocket::sslErrors, socket, [socket](const QList<QSslError> &) { socket->ignoreSslErrors(); });
    connect(socket, &QSslSocket::encrypted, this, [this] {
        FSocket->write(TTetheringFrame::Encode(TTetheringFrame::Bye, TTetheringFrame::EncodeWait(FWait)));
        // disconnectFromHost lets the written frame go out before the connection closes.
        FSocket->disconnectFromHost();
    });
    connect(socket, &QSslSocket::disconnected, this, [this] { End(); });
    connect(socket, &QSslSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        FSocket->abort();
        End();
    });
    // What the device sends is not read.
    connect(socket, &QSslSocket::readyRead, this, [this] { FSocket->skip(FSocket->bytesAvailable()); });
    if (!socket->setSocketDescriptor(ADescriptor)) {
        // End runs later from the event loop, so the owner hears of the end only after Start has
        // returned false.
        QMetaObject::invokeMethod(this, [this] { End(); }, Qt::QueuedConnection);
        return false;
    }
    FLimit.start();
    socket->startServerEncryption();
    return true;
}

void TTetheringPauseNotice::End()
{
    FLimit.stop();
    // End can be reached more than once, for example by an error followed by disconnected or by
    // the timer. Only the first call reports.
    if (FOverTold)
        return;
    FOverTold = true;
    // Told from a queued call, never from inside the socket's signal.
    QMetaObject::invokeMethod(this, [this] {
        // A copy is called, so the function stays alive even if this object is destroyed inside
        // the call.
        if (const auto over = FOver)
            over(this);
    }, Qt::QueuedConnection);
}
