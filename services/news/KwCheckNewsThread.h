#pragma once

#include "foundation/system/FetchBreak.h"
#include "services/news/KwNewsEntry.h"
#include "services/news/KwRemoteNewsFetcher.h"

#include <QtCore/QMutex>
#include <QtCore/QThread>
#include <QtCore/QWaitCondition>

#include <atomic>
#include <functional>
#include <memory>

class TkwNewsListener;

// The news centre's one run per program start, at the lowest priority:
// waits until the program has settled, sends the install report, fetches
// the newest news item when the news check is due, picks the stored item to
// show, checks for a new version when that check is due, and then, once the
// listener says that nothing modal shows, has the new-version prompt and
// after it the news window shown on the main thread. Network failures are
// silent; every option change, window and success mark runs on the main
// thread through queued calls. Make the thread on the main thread; queued
// calls still pending when it is freed are dropped.
class TkwCheckNewsThread : public QThread
{
public:
    TkwCheckNewsThread(TkwNewsListener *ANewsListener, TkwRemoteNewsFetcher::TFetch AFetch);
    ~TkwCheckNewsThread() override;

    // Asks the thread to end, breaks off its fetch and wakes it from its
    // waits; does not wait.
    void Terminate();
    bool IsTerminated() const { return FTerminated.load(); }
    // Set once the prompt and the news window were shown.
    bool HasShown() const { return FShown.load(); }

protected:
    void run() override;

private:
    void Work();
    // Sleeps up to AMilliseconds, until terminated or shown; false once
    // terminated.
    bool Sleep(int AMilliseconds);
    void Wake();
    // Queues AProc to the main thread (dropped when the context is gone).
    void RunOnMainThread(std::function<void()> AProc);
    // Waits until the main thread is idle, at most the listener's idle wait.
    void WaitForIdle();
    void SendInstStat();
    // On the main thread: shows what there is when nothing modal shows.
    void TryShowOnMainThread();

    TkwNewsListener *FNewsListener;
    TkwRemoteNewsFetcher::TFetch FFetch;
    // Lives on the main thread; the queued calls go to it.
    std::unique_ptr<QObject> FContext;
    IkwNewsEntryPtr FNews;
    std::function<void()> FNewVersionPrompt;

    TFetchBreak FBreak;
    std::atomic<bool> FTerminated{false};
    std::atomic<bool> FShown{false};
    QMutex FWaitLock;
    QWaitCondition FWaitCondition;
};
