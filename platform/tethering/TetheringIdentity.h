#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslConfiguration>
#include <QtNetwork/QSslKey>

// The key pair and certificate a tethering manager presents on its
// connections: a fresh P-256 key and a self-signed certificate made when the
// manager starts, kept in memory only and never stored.
class TTetheringIdentity
{
public:
    // Makes a new key on the named curve (P-256 unless asked otherwise: the
    // other curves are there to show that connections refuse them) and its
    // certificate; ETetheringError when the crypto library fails.
    explicit TTetheringIdentity(const char *ACurve = "P-256");

    const QSslCertificate &Certificate() const { return FCertificate; }
    const QSslKey &PrivateKey() const { return FPrivateKey; }
    QByteArray CertificateDer() const { return FCertificate.toDer(); }
    // Upper-case hexadecimal SHA-256 of the certificate in DER.
    QString Fingerprint() const { return FingerprintOf(FCertificate); }

    // TLS 1.3 (or AProtocol), this certificate and key, and the other side's
    // certificate asked for but not checked against a chain: who the other
    // side is is settled by its fingerprint and the pairing code.
    QSslConfiguration TlsConfiguration(QSsl::SslProtocol AProtocol = QSsl::TlsV1_3OrLater) const;

    static QString FingerprintOf(const QSslCertificate &ACertificate);
    // True when the certificate's public key is an elliptic-curve key on
    // P-256 (prime256v1).
    static bool HasP256Key(const QSslCertificate &ACertificate);

private:
    QSslCertificate FCertificate;
    QSslKey FPrivateKey;
};
