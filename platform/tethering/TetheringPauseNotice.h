#pragma once

#include <QtCore/QObject>
#include <QtCore/QTimer>
#include <QtNetwork/QSslConfiguration>

#include <functional>

class QSslSocket;

// Turns away a device that is to wait before it connects again, telling it
// for how long: the TLS handshake of an accepted socket, then a Bye that
// carries the wait (TTetheringFrame::EncodeWait), then the end. Nothing the
// device sends is read. A device of an older kind takes it as the other
// device closing the connection. Over within a few seconds in any case; the
// owner is told once it is over and frees it with deleteLater.
class TTetheringPauseNotice : public QObject
{
    Q_OBJECT

public:
    TTetheringPauseNotice(const QString &AAddressKey, qint64 AWait, std::function<void(TTetheringPauseNotice *)> AOver,
                          QObject *AParent = nullptr);
    ~TTetheringPauseNotice() override;

    // False when the socket could not be taken (then it is over already).
    bool Start(qintptr ADescriptor, const QSslConfiguration &AConfiguration);
    const QString &AddressKey() const { return FAddressKey; }

private:
    void End();

    QString FAddressKey;
    qint64 FWait;
    std::function<void(TTetheringPauseNotice *)> FOver;
    QSslSocket *FSocket = nullptr;
    QTimer FLimit;
    bool FOverTold = false;
};
