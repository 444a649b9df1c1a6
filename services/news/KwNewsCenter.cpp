/*
 * Owns the listener and the check thread. Start runs the thread once with the listener's raw
 * pointer, and Stop terminates it and waits for it. Init and the destructor stop the thread before
 * the listener is replaced or freed.
 */
#include "services/news/KwNewsCenter.h"

#include "foundation/system/InternetUtils.h"
#include "platform/core/MemoryStream.h"
#include "platform/core/Sole.h"
#include "services/news/KwCheckNewsThread.h"
#include "services/news/KwInlineNewsManager.h"
#include "services/news/KwNewsListener.h"

#include <QtCore/QCoreApplication>

#include <utility>

namespace {

QByteArray FetchThroughInternetUtils(const QString &AURL, const TFetchBreak *ABreak)
{
    TMemoryStream stream;
    TInternetUtils::DownloadBinaryFile(AURL, stream, ABreak);
    return stream.Bytes();
}

} // namespace

TkwNewsCenter *TkwNewsCenter::Sole(bool ACreate)
{
    return TSole<TkwNewsCenter>::Get(ACreate);
}

TkwNewsCenter::TkwNewsCenter()
    : FFetch(FetchThroughInternetUtils)
{
}

TkwNewsCenter::~TkwNewsCenter()
{
    // Disconnected first, so aboutToQuit cannot call Stop on a freed centre.
    QObject::disconnect(FQuitConnection);
    Stop();
}

void TkwNewsCenter::Init(std::unique_ptr<TkwNewsListener> ANewsListener)
{
    // The running thread holds the old listener's raw pointer, so it is stopped before that
    // listener is freed.
    Stop();
    FNewsListener = std::move(ANewsListener);
}

void TkwNewsCenter::SetFetch(TkwRemoteNewsFetcher::TFetch AFetch)
{
    FFetch = std::move(AFetch);
}

void TkwNewsCenter::Start()
{
    if (FStarted)
        return;
    // Marked even without a listener, so later Start calls do nothing.
    MarkAsStarted();
    if (!FNewsListener)
        return;
    FCheckThread = std::make_unique<TkwCheckNewsThread>(FNewsListener.get(), FFetch);
    if (QCoreApplication *application = QCoreApplication::instance())
        FQuitConnection = QObject::connect(application, &QCoreApplication::aboutToQuit, [this] { Stop(); });
    FCheckThread->start(QThread::LowestPriority);
}

void TkwNewsCenter::Stop()
{
    if (!FCheckThread)
        return;
    FCheckThread->Terminate();
    // Blocks the caller until run returns.
    FCheckThread->wait();
    FCheckThread.reset();
}

IkwNewsEntryPtr TkwNewsCenter::CheckNews()
{
    if (!FNewsListener)
        return nullptr;
    // The same pick the thread makes, run on the caller's thread; it also forgets started items
    // that ended or do not match.
    return TkwInlineNewsManager::CheckNews(FNewsListener->GetNewsFolder(), FNewsListener->MatchContext());
}

void TkwNewsCenter::MarkNewsAsReaded(const IkwNewsEntryPtr &ANews)
{
    if (ANews)
        ANews->MarkAsReaded();
}
