#include "editors/ContactLinkUtils.h"

#include "foundation/ShellUtils.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>

QString TContactLinkUtils::WebPageURL(const QString &AText)
{
    QString text = AText.trimmed();
    if (text.isEmpty())
        return QString();
    static const QRegularExpression schemePrefix(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    static const QRegularExpression hostWithPort(QStringLiteral("^[^/:]+:\\d+(/|$)"));
    if (!schemePrefix.match(text).hasMatch() || hostWithPort.match(text).hasMatch())
        text.prepend(QStringLiteral("http://"));
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || !(scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("ftp")))
        return QString();
    return url.toString(QUrl::FullyEncoded);
}

QString TContactLinkUtils::MailToURL(const QString &AEmailAddress)
{
    const QString address = AEmailAddress.trimmed();
    if (address.isEmpty())
        return QString();
    return QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(address, "@"));
}

bool TContactLinkUtils::OpenWebPage(const QString &AText)
{
    const QString url = WebPageURL(AText);
    return !url.isEmpty() && TShellUtils::OpenURL(url);
}

bool TContactLinkUtils::SendMailTo(const QString &AEmailAddress)
{
    const QString url = MailToURL(AEmailAddress);
    return !url.isEmpty() && TShellUtils::OpenURL(url);
}
