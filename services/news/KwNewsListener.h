#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/MainThreadIdle.h"
#include "services/news/KwNewsEntry.h"

#include <QtCore/QString>

#include <functional>

class TFetchBreak;

// What the news centre asks of the program. The check thread calls the
// read-only hooks (addresses, due dates, the news folder, the new-version
// check) itself; everything that changes options or shows a window, and
// CanShowNewsNow, is called on the main thread.
class TkwNewsListener
{
public:
    virtual ~TkwNewsListener() = default;

    // ---- Main thread -----------------------------------------------------------
    // False while a modal window, a common dialog or a message box shows.
    virtual bool CanShowNewsNow() = 0;
    virtual void SetCheckForUpdatesNextDate(TDateTime AValue) = 0;
    virtual void SetCheckForNewsNextDate(TDateTime AValue) = 0;
    virtual void MarkInstStatSuccess() = 0;
    // Shows the news window with the item (which it marks as read).
    virtual void ShowNews(const IkwNewsEntryPtr &ANews) = 0;

    // ---- Check thread ----------------------------------------------------------
    virtual QString GetNewsInfoURL() = 0;
    virtual QString GetLatestVerInfoFileURL() = 0;
    // The start-up update check is on and due.
    virtual bool CheckForUpdatesAtStartup() = 0;
    // The news check is due.
    virtual bool CheckForNewsAtStartup() = 0;
    // The install report's address (empty: none to send) and file name.
    virtual QString GetInstStatURL() = 0;
    virtual QString GetInstStatURLFileName() = 0;
    // The news folder, with "/", created.
    virtual QString GetNewsFolder() = 0;
    // Fetches the latest-version file of AURL; when it describes a newer
    // build than the running program, answers what shows its prompt on the
    // main thread, else (and on any error) an empty function. ABreak breaks
    // the fetch off when the program ends.
    virtual std::function<void()> GetNewVersionPrompt(const QString &AURL, const TFetchBreak *ABreak) = 0;

    // ---- Either thread ---------------------------------------------------------
    virtual TDateTime Today() { return TDateTimeConv::Date(); }
    virtual TkwNewsMatchContext MatchContext() { return TkwNewsMatchContext::ForProgram(Today()); }
    // How long the thread first lets the program settle, and how often it
    // asks CanShowNewsNow while something modal shows.
    virtual int IdleWaitMilliseconds() { return TMainThreadIdle::CDefaultMilliseconds; }
    virtual int PollMilliseconds() { return 10000; }
};
