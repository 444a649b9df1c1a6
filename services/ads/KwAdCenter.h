#pragma once

#include "foundation/system/FetchBreak.h"
#include "platform/core/DateTime.h"
#include "platform/core/MainThreadIdle.h"
#include "shell/ConnectedServices.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

class QObject;
class QThread;

// The ads service: the inline ads of "InlineAds.xml" for the status bar
// (from the second day of use and the third start on), and one check per
// run on a thread of its own at the lowest priority: when due, it fetches
// the ad index and the newer inline and remote lists, then hands the
// active remote ads to the listener on the main thread.
//
// The thread, after waiting up to 5000 ms for the main thread to be idle:
//   1. when the check is due (asked on the main thread when the centre
//      starts): fetches the index at the listener's address; a list whose
//      number in the index is greater than the stored one is fetched, and
//      only a download that reads as an ad list replaces the file and
//      moves the stored number; then the next check day (today + 7) is
//      stored on the main thread;
//   2. when "RemoteAds.xml" exists: on the main thread, its active ads go
//      to the listener's AddAds.
// Errors end the work silently; what was stored stays. Stop asks the
// thread to end, breaking off a running fetch, and waits for it; it is
// never ended by force.
class TkwAdCenter : public IkwAdCenter
{
public:
    // Today's date (tests give their own clock).
    using TClock = std::function<TDateTime()>;
    // Waits up to AMilliseconds for the main thread to be idle, returning
    // early once AStopped answers true.
    using TIdleWait = std::function<void(int AMilliseconds, const std::function<bool()> &AStopped)>;
    // Whether the inline ads show at this start, from the use counter in
    // "Ad.ini" (its path given); by default first used at least a day ago
    // and started at least three times.
    using TInlineAdsGate = std::function<bool(const QString &AAdIniFile, TDateTime AToday)>;

    static constexpr int CIdleWaitMilliseconds = TMainThreadIdle::CDefaultMilliseconds;
    static constexpr int CCheckIntervalDays = 7;

    TkwAdCenter();
    ~TkwAdCenter() override;
    TkwAdCenter(const TkwAdCenter &) = delete;
    TkwAdCenter &operator=(const TkwAdCenter &) = delete;

    // The one centre of the program.
    static TkwAdCenter *Sole();
    // Registers the centre with TService<IkwAdCenter> and its program step
    // (false withdraws both): at start-up, before the windows are made, one
    // start is counted in "Ad.ini" (at most 3); at the end the thread stops.
    static void Register(bool ARegister);
    static constexpr int CMaxUsedTimes = 3;

    bool HasStarted() override { return FStarted; }
    // Once per run, on the main thread (the listener of TService<IkwAdListener>).
    void Start() override;
    void GetInlineAds(QStringList &AAdTexts, QStringList &AAdURLs, QList<int> &ADisplaySeconds) override;
    // Ends the thread and waits for it; a later Start runs again.
    void Stop();
    // True while the thread runs.
    bool Running() const;

    static TDateTime Today();
    static void SetClock(TClock AClock);
    static void SetIdleWait(TIdleWait AWait);
    static void SetInlineAdsGate(TInlineAdsGate AGate);

private:
    void Check(const QString &AAdInfoURL, bool ACheckNow);
    // Runs AWork on the main thread unless the centre stopped meanwhile.
    void OnMainThread(std::function<void()> AWork);
    bool Stopped() const { return FBreak.IsBroken(); }

    bool FStarted = false;
    // Set by Stop: breaks off a running fetch and ends the thread.
    TFetchBreak FBreak;
    std::unique_ptr<QObject> FReceiver;
    std::unique_ptr<QThread> FCheckThread;
};
