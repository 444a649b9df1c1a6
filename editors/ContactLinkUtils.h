#pragma once

#include <QtCore/QString>

// The addresses the e-mail and web-page buttons of the contact editor open.
// What a contact holds is typed by users or imported from other files, so
// only plain web addresses and one mail recipient ever reach the desktop.
class TContactLinkUtils
{
public:
    TContactLinkUtils() = delete;

    // The web address to open for the text of a web-page field: an address
    // without a scheme is taken as a host ("http://" in front); only http,
    // https and ftp addresses are opened. Empty when nothing is to be opened.
    static QString WebPageURL(const QString &AText);
    // "mailto:" and the address percent-encoded (its "@" kept), so that
    // nothing in the field adds headers, a body or other recipients. Empty
    // for an empty field.
    static QString MailToURL(const QString &AEmailAddress);

    // Open the address in the desktop's browser or mail program; false when
    // there was nothing to open or the desktop refused (a warning then names
    // the address).
    static bool OpenWebPage(const QString &AText);
    static bool SendMailTo(const QString &AEmailAddress);
};
