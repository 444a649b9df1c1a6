#include "foundation/crypto/SHA1Utils.h"

#include "foundation/crypto/AESHex.h"
#include "platform/core/CodePage.h"

#include <QtCore/QCryptographicHash>

QByteArray GetSHA1Digest(const QByteArray &ABytes)
{
    return QCryptographicHash::hash(ABytes, QCryptographicHash::Sha1);
}

QByteArray GetSHA1TextBytes(const QString &AText)
{
    QByteArray ansi = TCodePage::ToAnsi(AText);
    // A character the code page lacks comes back as '?' (or as another
    // character); such a text is digested from its UTF-8 bytes instead.
    if (TCodePage::FromAnsi(ansi) != AText)
        return AText.toUtf8();
    return ansi;
}

QString GetSHA1HexStr(const QString &AText)
{
    return AESBytesToHex(GetSHA1Digest(GetSHA1TextBytes(AText)));
}

QString GetSHA1ShortHexStr(const QString &AText)
{
    const QString digest = GetSHA1HexStr(AText);
    QString result;
    result.reserve(digest.size() / 2);
    for (qsizetype i = 1; i < digest.size(); i += 2)
        result.append(digest.at(i));
    return result;
}
