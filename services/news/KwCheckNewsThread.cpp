/*
 * Runs the start-up news check on a worker thread. Work waits for the program to settle, reports
 * the install, and fetches and picks the news and a new-version prompt. It then polls until the
 * main thread shows them. Option changes and windows reach the main thread through FContext, and
 * both threads share FTerminated, FShown and the wait condition.
 */
#include "services/news/KwCheckNewsThread.h"

#include "platform/core/MainThreadIdle.h"
#include "services/news/KwInlineNewsManager.h"
#include "services/news/KwNewsListener.h"

#include <QtCore/QDeadlineTimer>

#include <utility>

namespace {

// Added to today's day number: news checked on day N is next due on N + 7, and updates checked on
// day N are next due on N + 14.
constexpr int CNewsCheckIntervalDays = 7;
constexpr int CUpdateCheckIntervalDays = 14;

} // namespace

// FContext belongs to the constructing thread, so the queued calls run in that thread's event
// loop.
TkwCheckNewsThread::TkwCheckNewsThread(TkwNewsListener *ANewsListener, TkwRemoteNewsFetcher::TFetch AFetch)
    : FNewsListener(ANewsListener), FFetch(std::move(AFetch)), FContext(std::make_unique<QObject>())
{
}

TkwCheckNewsThread::~TkwCheckNewsThread()
{
    // Run must end before the members go; FContext goes last, which drops queued calls that would
    // still touch this object.
    Terminate();
    wait();
    FContext.reset();
}

void TkwCheckNewsThread::Terminate()
{
    FTerminated = true;
    FBreak.Break();
    Wake();
}

void TkwCheckNewsThread::Wake()
{
    // Taking the lock that Sleep holds between its test and its wait keeps this wake from being
    // lost in that gap.
    QMutexLocker locker(&FWaitLock);
    FWaitCondition.wakeAll();
}

bool TkwCheckNewsThread::Sleep(int AMilliseconds)
{
    QDeadlineTimer deadline(std::max(0, AMilliseconds));
    QMutexLocker locker(&FWaitLock);
    while (!FTerminated && !FShown && !deadline.hasExpired())
        FWaitCondition.wait(&FWaitLock, deadline);
    return !FTerminated;
}

void TkwCheckNewsThread::RunOnMainThread(std::function<void()> AProc)
{
    QMetaObject::invokeMethod(FContext.get(), std::move(AProc), Qt::QueuedConnection);
}

void TkwCheckNewsThread::WaitForIdle()
{
    TMainThreadIdle::Wait(FNewsListener->IdleWaitMilliseconds(), [this] { return IsTerminated(); });
}

void TkwCheckNewsThread::run()
{
    try
    {
        Work();
    }
    catch (...)
    {
        // The news are no reason to disturb the user.
    }
}

void TkwCheckNewsThread::SendInstStat()
{
    const QString url = FNewsListener->GetInstStatURL();
    if (url.trimmed().isEmpty())
        return;
    QByteArray answer;
    try
    {
        answer = FFetch(url, &FBreak);
    }
    catch (...)
    {
        return;  // tried again at the next start
    }
    const QString fileName = FNewsListener->GetInstStatURLFileName();
    // Success means the answer contains the file name, case-insensitively; an empty file name
    // never counts.
    if (!fileName.isEmpty() && QString::fromUtf8(answer).contains(fileName, Qt::CaseInsensitive))
    {
        TkwNewsListener *listener = FNewsListener;
        RunOnMainThread([listener] { listener->MarkInstStatSuccess(); });
    }
}

void TkwCheckNewsThread::Work()
{
    TkwNewsListener *listener = FNewsListener;
    WaitForIdle();
    if (IsTerminated())
        return;

    SendInstStat();
    if (IsTerminated())
        return;

    const TDateTime today = listener->Today();
    const QString newsFolder = listener->GetNewsFolder();
    if (listener->CheckForNewsAtStartup())
    {
        TkwRemoteNewsFetcher(newsFolder, FFetch, today, &FBreak).FetchRemoteNews(listener->GetNewsInfoURL());
        if (IsTerminated())
            return;
        // Queued, because option changes run on the main thread.
        RunOnMainThread([listener, today] { listener->SetCheckForNewsNextDate(today + CNewsCheckIntervalDays); });
    }
    if (IsTerminated())
        return;

    FNews = TkwInlineNewsManager::CheckNews(newsFolder, listener->MatchContext());
    if (IsTerminated())
        return;

    if (listener->CheckForUpdatesAtStartup())
    {
        const QString url = listener->GetLatestVerInfoFileURL();
        if (!url.trimmed().isEmpty())
            FNewVersionPrompt = listener->GetNewVersionPrompt(url, &FBreak);
        if (IsTerminated())
            return;
        RunOnMainThread([listener, today] {
            listener->SetCheckForUpdatesNextDate(today + CUpdateCheckIntervalDays);
        });
    }

    if (!FNews && !FNewVersionPrompt)
        return;
    // Each pass queues one show attempt; Sleep returns early once TryShowOnMainThread sets FShown,
    // so the loop ends without waiting out a full poll.
    while (!IsTerminated() && !HasShown())
    {
        RunOnMainThread([this] { TryShowOnMainThread(); });
        Sleep(listener->PollMilliseconds());
    }
}

void TkwCheckNewsThread::TryShowOnMainThread()
{
    if (IsTerminated() || HasShown() || !FNewsListener->CanShowNewsNow())
        return;
    // Set before showing, so the loop ends while a window may still be open, and later queued
    // attempts return at the check above.
    FShown = true;
    Wake();
    // A window that cannot be made is no reason to disturb the user.
    try
    {
        // Separate tries, so a failing prompt does not keep the news window from showing.
        if (FNewVersionPrompt)
            FNewVersionPrompt();
    }
    catch (...)
    {
    }
    try
    {
        if (FNews)
            FNewsListener->ShowNews(FNews);
    }
    catch (...)
    {
    }
}
