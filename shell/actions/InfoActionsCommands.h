#pragma once

#include "platform/bars/BarAction.h"

#include <QtCore/QString>

// The commands a quick action runs. Each keeps its value and shows the
// caption it was given; the value itself is never shown unless the caption
// says it.

// Opens the mail program on one address: no subject, no body, and nothing in
// the address can add headers or other recipients.
class TSendEmailAction : public TBarAction
{
    Q_OBJECT

public:
    // An empty caption shows the address.
    TSendEmailAction(QObject *AOwner, const QString &AEmailAddress, const QString &ACaption = QString());
    QString EmailAddress() const { return FEmailAddress; }

private:
    QString FEmailAddress;
};

// Opens a web page in the desktop's browser (http, https and ftp; a page
// typed without a scheme is taken as a host).
class TVisitWebpageAction : public TBarAction
{
    Q_OBJECT

public:
    // An empty caption shows the page.
    TVisitWebpageAction(QObject *AOwner, const QString &AWebpage, const QString &ACaption = QString());
    QString Webpage() const { return FWebpage; }

private:
    QString FWebpage;
};

// Puts its text on the clipboard as plain text; shows the copy picture.
class TCopyToClipboardAction : public TBarAction
{
    Q_OBJECT

public:
    TCopyToClipboardAction(QObject *AOwner, const QString &AText, const QString &ACaption);
    QString Text() const { return FText; }

private:
    QString FText;
};
