/*
 * Turns the text of a contact's e-mail and web-page fields into desktop addresses and opens them,
 * leaving the building and opening of the address to TShellUtils.
 */
#include "editors/ContactLinkUtils.h"

#include "foundation/system/ShellUtils.h"

QString TContactLinkUtils::WebPageURL(const QString &AText)
{
    return TShellUtils::GetWebPageURL(AText);
}

QString TContactLinkUtils::MailToURL(const QString &AEmailAddress)
{
    const QString address = AEmailAddress.trimmed();
    if (address.isEmpty())
        return QString();
    return TShellUtils::GetMailToURL(address, QString(), QString());
}

bool TContactLinkUtils::OpenWebPage(const QString &AText)
{
    const QString url = WebPageURL(AText);
    return !url.isEmpty() && TShellUtils::OpenURLOrTell(url);
}

bool TContactLinkUtils::SendMailTo(const QString &AEmailAddress)
{
    // A blank or whitespace-only field stops here, before any mail program is asked.
    const QString address = AEmailAddress.trimmed();
    return !address.isEmpty() && TShellUtils::SendMailToOrTell(address, QString(), QString());
}
