#include "platform/ini/IniFileText.h"

#include "platform/core/CodePage.h"
#include "platform/core/Exception.h"
#include "platform/core/FileStream.h"

#include <QtCore/QFile>
#include <QtCore/QStringDecoder>

#include <cerrno>
#include <sys/stat.h>

QString TIniFileText::Decode(const QByteArray &ABytes)
{
    if (ABytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(ABytes.constData() + 3, ABytes.size() - 3);
    if (ABytes.startsWith("\xFF\xFE") || ABytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(ABytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                               : QStringConverter::Utf16BE);
        return decoder.decode(ABytes.mid(2));
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(ABytes);
    if (!utf8.hasError())
        return text;
    return TCodePage::FromAnsi(ABytes);
}

QByteArray TIniFileText::Encode(const QString &AText)
{
    return AText.toUtf8();
}

bool TIniFileText::ReadFile(const QString &AFileName, QString &AText)
{
    AText.clear();
    if (AFileName.isEmpty())
        return true;
    struct stat info {};
    if (::stat(QFile::encodeName(AFileName).constData(), &info) != 0 && errno == ENOENT)
        return true;
    try {
        // Not locked: other programs may hold the file while it is read.
        TFileStream stream(AFileName, fmOpenRead | fmShareDenyNone);
        AText = Decode(stream.ReadAll());
        return true;
    } catch (const EStreamError &) {
        return false;
    }
}
