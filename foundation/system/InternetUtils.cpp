#include "foundation/system/InternetUtils.h"

#include "foundation/system/FetchBreak.h"
#include "foundation/system/GetURLException.h"
#include "platform/core/CodePage.h"
#include "platform/core/MemoryStream.h"
#include "platform/core/SafeSave.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkProxyFactory>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

#include <atomic>
#include <memory>

namespace {

std::atomic<int> g_IdleTimeout{30000};
std::atomic<int> g_TotalTimeout{300000};

// What the network layer may hold of a body before it is taken.
constexpr qint64 CReadPiece = 64 * 1024;

// The proxies the system is set up with (environment or desktop settings).
class TSystemProxyFactory : public QNetworkProxyFactory
{
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &AQuery) override
    {
        return systemProxyForQuery(AQuery);
    }
};

enum class TFetchResult { Ok, CannotOpenInternet, CannotOpenUrl, CannotReadFile };

// Takes what has arrived of the body, up to the limit; false (and the rest
// left unread) when the body is longer.
bool TakeBody(QNetworkReply &AReply, QByteArray &ABody)
{
    while (AReply.bytesAvailable() > 0) {
        const qint64 room = TInternetUtils::MaxBodySize - ABody.size();
        if (AReply.bytesAvailable() > room)
            return false;
        ABody.append(AReply.read(AReply.bytesAvailable()));
    }
    return true;
}

// Runs one GET in the calling thread, with an event loop of its own.
TFetchResult FetchHere(const QUrl &AUrl, QByteArray &ABody, const TFetchBreak *ABreak)
{
    QNetworkAccessManager manager;
    manager.setProxyFactory(new TSystemProxyFactory);
    QNetworkRequest request(AUrl);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Application"));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setTransferTimeout(g_IdleTimeout.load());
    // The body as it is sent: no compression is asked for, so that the
    // limit counts what is kept; a body sent compressed anyway is refused.
    request.setRawHeader(QByteArrayLiteral("Accept-Encoding"), QByteArrayLiteral("identity"));

    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    if (!reply)
        return TFetchResult::CannotOpenInternet;
    // The body is taken piece by piece as it arrives, and the fetch ends as
    // soon as it says or shows that it is longer than the limit.
    reply->setReadBufferSize(CReadPiece);
    bool tooLong = false;
    const auto stopTooLong = [&] {
        if (!tooLong) {
            tooLong = true;
            reply->abort();
        }
    };
    bool encoded = false;
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, reply.get(), [&] {
        bool known = false;
        const qint64 declared = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known && declared > TInternetUtils::MaxBodySize)
            stopTooLong();
        const QByteArray encoding = reply->rawHeader(QByteArrayLiteral("Content-Encoding")).trimmed().toLower();
        if (!encoding.isEmpty() && encoding != "identity" && !encoded) {
            encoded = true;
            reply->abort();
        }
    });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(), [&] {
        if (!tooLong && !TakeBody(*reply, ABody))
            stopTooLong();
    });
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // An error ends the fetch even when the reply does not finish after it.
    QObject::connect(reply.get(), &QNetworkReply::errorOccurred, &loop, &QEventLoop::quit);
    QTimer total;
    total.setSingleShot(true);
    QObject::connect(&total, &QTimer::timeout, reply.get(), &QNetworkReply::abort);
    total.start(g_TotalTimeout.load());
    // The break switch is looked at while the fetch waits.
    QTimer watch;
    bool broken = false;
    if (ABreak) {
        QObject::connect(&watch, &QTimer::timeout, reply.get(), [&] {
            if (ABreak->IsBroken() && !broken) {
                broken = true;
                reply->abort();
            }
        });
        watch.start(20);
    }
    if (!reply->isFinished())
        loop.exec();
    if (broken || (ABreak && ABreak->IsBroken()))
        return TFetchResult::CannotOpenUrl;

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && status.toInt() >= 400)
        return TFetchResult::CannotOpenUrl;
    if (tooLong || encoded || !TakeBody(*reply, ABody))
        return TFetchResult::CannotReadFile;
    if (reply->error() != QNetworkReply::NoError)
        return status.isValid() ? TFetchResult::CannotReadFile : TFetchResult::CannotOpenUrl;
    return TFetchResult::Ok;
}

bool IsHttpUrl(const QUrl &AUrl)
{
    const QString scheme = AUrl.scheme().toLower();
    return AUrl.isValid() && !AUrl.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// The body of the address; raises EGetURLException.
QByteArray Fetch(const QString &AURL, const TFetchBreak *ABreak)
{
    const QUrl url(AURL.trimmed());
    if (!IsHttpUrl(url) || (ABreak && ABreak->IsBroken()))
        throw EGetURLException(QStringLiteral("Cannot open url '%1'").arg(AURL));
    if (!QCoreApplication::instance())
        throw EGetURLException(QStringLiteral("Cannot open internet"));

    QByteArray body;
    TFetchResult result = TFetchResult::CannotOpenInternet;
    std::unique_ptr<QThread> thread(QThread::create([&] { result = FetchHere(url, body, ABreak); }));
    thread->start();
    thread->wait();

    switch (result) {
    case TFetchResult::Ok:
        return body;
    case TFetchResult::CannotOpenInternet:
        throw EGetURLException(QStringLiteral("Cannot open internet"));
    case TFetchResult::CannotOpenUrl:
        throw EGetURLException(QStringLiteral("Cannot open url '%1'").arg(AURL));
    case TFetchResult::CannotReadFile:
        break;
    }
    throw EGetURLException(QStringLiteral("Cannot read file"));
}

} // namespace

QString TInternetUtils::GetHttpURL(const QString &AURL, const TFetchBreak *ABreak)
{
    return TCodePage::FromAnsi(Fetch(AURL, ABreak));
}

QString TInternetUtils::TryGetHttpURL(const QString &AURL, const TFetchBreak *ABreak)
{
    try {
        return GetHttpURL(AURL, ABreak);
    } catch (...) {
        return QString();
    }
}

void TInternetUtils::DownloadBinaryFile(const QString &AURL, TMemoryStream &AStream, const TFetchBreak *ABreak)
{
    AStream.Clear();
    const QByteArray body = Fetch(AURL, ABreak);
    AStream.Write(body.constData(), body.size());
}

void TInternetUtils::DownloadFile(const QString &AURL, const QString &ALocalFile, const TFetchBreak *ABreak)
{
    TSafeSave::WriteFile(ALocalFile, Fetch(AURL, ABreak));
}

QString TInternetUtils::ExtractDomainNameFromURL(const QString &AURL)
{
    const qsizetype slash = AURL.lastIndexOf(u'/');
    return slash < 0 ? AURL : AURL.left(slash + 1);
}

QString TInternetUtils::StrToHtml(const QString &AStr)
{
    QString result = AStr;
    result.replace(u'&', QLatin1String("&amp;"));
    result.replace(u'<', QLatin1String("&lt;"));
    result.replace(u'>', QLatin1String("&gt;"));
    result.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    return result;
}

int TInternetUtils::IdleTimeout()
{
    return g_IdleTimeout.load();
}

void TInternetUtils::SetIdleTimeout(int AMilliseconds)
{
    g_IdleTimeout.store(AMilliseconds);
}

int TInternetUtils::TotalTimeout()
{
    return g_TotalTimeout.load();
}

void TInternetUtils::SetTotalTimeout(int AMilliseconds)
{
    g_TotalTimeout.store(AMilliseconds);
}
