/*
 * Records, instead of opening, each URL that QDesktopServices would hand to the desktop for the
 * chosen schemes. The constructor registers the object as the handler of each scheme and the
 * destructor unregisters them, so recording lasts exactly as long as the object lives. Open is the
 * slot named to setUrlHandler by string, so it must stay a slot with that name and signature.
 */
#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

// Catches the addresses the desktop would open, for the schemes given, while
// it lives.
class TUrlCatcher : public QObject
{
    Q_OBJECT

public:
    explicit TUrlCatcher(const QStringList &ASchemes = {QStringLiteral("http"), QStringLiteral("https"),
                                                        QStringLiteral("ftp"), QStringLiteral("mailto"),
                                                        QStringLiteral("file"), QStringLiteral("smb"),
                                                        QStringLiteral("javascript")})
        : FSchemes(ASchemes)
    {
        for (const QString &scheme : FSchemes)
            QDesktopServices::setUrlHandler(scheme, this, "Open");
    }
    ~TUrlCatcher() override
    {
        for (const QString &scheme : FSchemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    QList<QUrl> Urls;

public slots:
    void Open(const QUrl &AUrl) { Urls << AUrl; }

private:
    QStringList FSchemes;
};
