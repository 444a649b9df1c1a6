#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QtGlobal>

// The information block of 1024 bytes at the end of a file of the first
// older scheme: a 128-byte record (1, three zero bytes, the file's plain
// bytes 0 to 15, the password digest as ANSI text padded with zero bytes to
// 64, the content seed, three zero bytes, the content kind, zero bytes), as
// hexadecimal text, scrambled by the text scrambler under the block's seed
// and again under a second seed derived from it, whose 1024 characters as
// ANSI bytes are then scrambled by the buffer scrambler under a third.
struct TEncryptedVxDBFileExtInfo
{
    static constexpr int BlockSize = 1024;
    static constexpr int RecordSize = 128;

    bool Valid = false;
    QByteArray PlainHead;     // the file's plain bytes 0 to 15
    QString PasswordDigest;   // SHA-1 digest text of the password + salt
    quint8 ContentSeed = 0;
    quint8 ContentKind = 0;

    // The record of ABlock decoded under ASeed; Valid when the plain bytes
    // it keeps are those of an Access-format file ("Standard Jet" at 4).
    static TEncryptedVxDBFileExtInfo Decode(const QByteArray &ABlock, quint8 ASeed);
    // The block of the record under ASeed (the layout older files carry).
    QByteArray Encode(quint8 ASeed) const;

    // The seeds the second and third scrambling derive from the block's seed.
    static int SecondSeed(quint8 ASeed);
    static int ThirdSeed(quint8 ASeed);
    // The digest kept for a password: SHA-1 text of the password + "k#q!".
    static QString DigestOf(const QString &APassword);
};
