#pragma once

#include "services/news/KwNewsEntry.h"
#include "services/news/KwRemoteNewsFetcher.h"
#include "shell/ConnectedServices.h"

#include <QtCore/QObject>

#include <memory>

class TkwCheckNewsThread;
class TkwNewsListener;

// The news centre: runs the check thread once per program run, after the
// first data file opened, with the listener the program gives it at
// start-up. Stop ends the thread without force: it asks it to end, breaks
// off its fetch and waits for it.
class TkwNewsCenter : public IkwNewsCenter
{
public:
    // The one centre; created on first use when ACreate is true.
    static TkwNewsCenter *Sole(bool ACreate = true);

    TkwNewsCenter();
    ~TkwNewsCenter() override;
    TkwNewsCenter(const TkwNewsCenter &) = delete;
    TkwNewsCenter &operator=(const TkwNewsCenter &) = delete;

    // Takes the listener (owned).
    void Init(std::unique_ptr<TkwNewsListener> ANewsListener);
    TkwNewsListener *NewsListener() const { return FNewsListener.get(); }
    // How the thread fetches an address (default: TInternetUtils).
    void SetFetch(TkwRemoteNewsFetcher::TFetch AFetch);

    bool HasStarted() override { return FStarted; }
    void MarkAsStarted() { FStarted = true; }
    // Once: marks itself started and runs the check thread (nothing without
    // a listener). The thread is stopped when the application is about to
    // quit, at the latest.
    void Start() override;
    // Ends the thread and waits for it; the centre counts as started still.
    void Stop();
    // The thread while it exists (tests).
    TkwCheckNewsThread *CheckThread() const { return FCheckThread.get(); }

    // The first applicable stored item, or nullptr.
    IkwNewsEntryPtr CheckNews();
    // Forgets the item (section and file).
    void MarkNewsAsReaded(const IkwNewsEntryPtr &ANews);

private:
    bool FStarted = false;
    std::unique_ptr<TkwNewsListener> FNewsListener;
    TkwRemoteNewsFetcher::TFetch FFetch;
    std::unique_ptr<TkwCheckNewsThread> FCheckThread;
    QMetaObject::Connection FQuitConnection;
};
