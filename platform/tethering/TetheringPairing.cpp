/*
 * Holds the pairing arithmetic as static functions: a random number, its SHA-256 commitment, and a
 * check of a revealed number against that commitment. The same two certificates and two numbers
 * then feed two separate SHA-256 digests. One becomes the six-digit code both ends show, and the
 * other, prefixed with a fixed label, is the binding value. ProfileIdentifier is unrelated to one
 * connection: it hashes one certificate with a profile key into braced GUID text.
 */
#include "platform/tethering/TetheringPairing.h"

#include "platform/core/PlatformTexts.h"
#include "platform/tethering/TetheringError.h"

#include <QtCore/QCryptographicHash>

#include <openssl/rand.h>

QByteArray TTetheringPairing::NewNumber()
{
    QByteArray number(NumberSize, '\0');
    // RAND_bytes returns 1 only on success; any other result throws, so a caller never receives an
    // unfilled buffer of zeros.
    if (RAND_bytes(reinterpret_cast<unsigned char *>(number.data()), NumberSize) != 1)
        throw ETetheringError(TPlatformTexts::TetheringRandomNumberNotMade());
    return number;
}

QByteArray TTetheringPairing::Commitment(const QByteArray &ANumber)
{
    return QCryptographicHash::hash(ANumber, QCryptographicHash::Sha256);
}

bool TTetheringPairing::MatchesCommitment(const QByteArray &ANumber, const QByteArray &ACommitment)
{
    // The size test comes first, so a number that is too short or too long is refused without
    // being hashed.
    return ANumber.size() == NumberSize && Commitment(ANumber) == ACommitment;
}

QString TTetheringPairing::Code(const QByteArray &AConnectingCertDer, const QByteArray &AAcceptingCertDer,
                                const QByteArray &AConnectingNumber, const QByteArray &AAcceptingNumber)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(AConnectingCertDer);
    hash.addData(AAcceptingCertDer);
    hash.addData(AConnectingNumber);
    hash.addData(AAcceptingNumber);
    const QByteArray digest = hash.result();
    // Each byte is cast through quint8 so a char above 0x7F is not sign-extended. For example, a
    // digest starting 00 0F 42 40 gives 1,000,000.
    const quint32 value = (quint32(quint8(digest[0])) << 24) | (quint32(quint8(digest[1])) << 16)
                        | (quint32(quint8(digest[2])) << 8) | quint32(quint8(digest[3]));
    // Zero-padded to six digits: 1,000,000 gives "000000" and 42 gives "000042".
    return QStringLiteral("%1").arg(value % 1000000u, 6, 10, QLatin1Char('0'));
}

QByteArray TTetheringPairing::Binding(const QByteArray &AConnectingCertDer, const QByteArray &AAcceptingCertDer,
                                      const QByteArray &AConnectingNumber, const QByteArray &AAcceptingNumber)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The label comes first, so this digest differs from Code's digest over the same four inputs.
    hash.addData(QByteArrayView("Quelmarin tethering channel binding"));
    hash.addData(AConnectingCertDer);
    hash.addData(AAcceptingCertDer);
    hash.addData(AConnectingNumber);
    hash.addData(AAcceptingNumber);
    return hash.result();
}

QString TTetheringPairing::ProfileIdentifier(const QByteArray &ACertificateDer, const QString &AProfileKey)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(ACertificateDer);
    hash.addData(AProfileKey.toUtf8());
    // 16 bytes give 32 uppercase hex digits, which are split 8-4-4-4-12 into the five GUID fields.
    const QByteArray hex = hash.result().left(16).toHex().toUpper();
    return QStringLiteral("{%1-%2-%3-%4-%5}")
        .arg(QString::fromLatin1(hex.mid(0, 8)), QString::fromLatin1(hex.mid(8, 4)), QString::fromLatin1(hex.mid(12, 4)),
             QString::fromLatin1(hex.mid(16, 4)), QString::fromLatin1(hex.mid(20, 12)));
}
