#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// The arithmetic of pairing two profiles over a fresh TLS connection. The
// connecting side commits to a random number by sending its SHA-256, the
// other side sends its own number, the connecting side then reveals its
// number. Both sides show the same six-digit code made from both
// certificates and both numbers; a machine in the middle, holding other
// certificates, cannot make the two codes match because the commitment keeps
// it from choosing a number after seeing the other.
class TTetheringPairing
{
public:
    TTetheringPairing() = delete;

    static constexpr int NumberSize = 32;

    // NumberSize bytes from the crypto library's random generator.
    static QByteArray NewNumber();
    // SHA-256 of the number.
    static QByteArray Commitment(const QByteArray &ANumber);
    // True when ANumber has the right size and its SHA-256 is ACommitment.
    static bool MatchesCommitment(const QByteArray &ANumber, const QByteArray &ACommitment);
    // The first four bytes of SHA-256(connecting side's certificate DER, the
    // other side's, the connecting side's number, the other's), big-endian,
    // modulo 1,000,000, as six digits.
    static QString Code(const QByteArray &AConnectingCertDer, const QByteArray &AAcceptingCertDer,
                        const QByteArray &AConnectingNumber, const QByteArray &AAcceptingNumber);
    // SHA-256 of a label, both certificates and both numbers (in the order
    // of Code): a value only the two ends of this one connection hold, to
    // which a proof sent over it can be bound.
    static QByteArray Binding(const QByteArray &AConnectingCertDer, const QByteArray &AAcceptingCertDer,
                              const QByteArray &AConnectingNumber, const QByteArray &AAcceptingNumber);
    // A profile's identifier: the first 16 bytes of SHA-256(certificate DER,
    // the profile's key in UTF-8) as a braced GUID text, so an identifier
    // cannot be claimed by a device that does not hold the certificate.
    static QString ProfileIdentifier(const QByteArray &ACertificateDer, const QString &AProfileKey);
};
