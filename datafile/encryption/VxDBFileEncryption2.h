#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QtGlobal>

// The second older scheme of Access-format data files (read only): bytes 0
// to 3 unchanged; bytes 4 to 15 a marker (8, 18, "QmrPIMF", 1, the content
// seed, the content kind) in the place of "Standard Jet"; bytes 16 to 1039
// AES-enciphered with the file password; the rest scrambled from 1040 when
// the seed is not 0. No password digest is kept: a password is right when
// it deciphers bytes 16 to 1039 into the end of the Access signature (" DB").
class TVxDBFileEncryption2
{
public:
    TVxDBFileEncryption2() = delete;

    static constexpr qint64 HeaderRegionStart = 16;
    static constexpr qint64 HeaderRegionLength = 1024;
    static constexpr qint64 ContentStart = 1040;

    // The marker of AHead (the file's first 16 bytes or more).
    static bool HasMarker(const QByteArray &AHead);
    // The marker's twelve bytes for a seed and kind (bytes 4 to 15).
    static QByteArray Marker(quint8 AContentSeed, quint8 AContentKind);
    // "Standard Jet": bytes 4 to 15 of every plain Access-format file.
    static const QByteArray &StandardJet();
    // AHead's bytes 16 to 18 read " DB": its header region is plain.
    static bool HeaderRegionIsPlain(const QByteArray &AHead);
    // Deciphers bytes 16 to 1039 of AHead with APassword, unless they are
    // plain already; false (AHead unchanged) when the password does not
    // give the plain signature.
    static bool DecipherHeaderRegion(QByteArray &AHead, const QString &APassword);

    // Whether APassword is the file's: for a plain header region only the
    // empty password; else one that deciphers it.
    static bool IsValidPassword(const QString &AFile, const QString &APassword);
    // Decrypts a marked file larger than 1039 bytes that APassword opens;
    // any other file is left alone.
    static void Decrypt(const QString &AFile, const QString &APassword);
};
