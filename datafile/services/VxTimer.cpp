/*
 * The clock, the dialog query and the day test sit at file scope, shared by the single notifier
 * and the static Now. The constructor only sets the QTimer's interval and connects its timeout to
 * Tick; SetFileOpenedTime starts or stops it. Tick compares the whole day of the reference time
 * with that of Now, asks the dialog query and then every listener, and only when none objects
 * moves the reference time and notifies them.
 */
#include "datafile/services/VxTimer.h"

#include "datafile/services/VxTimerListener.h"
#include "foundation/data/DBUtils.h"
#include "platform/core/NullValues.h"
#include "platform/core/Sole.h"

#include <cmath>

namespace {
TVxTimer::TClock g_clock;
TVxTimer::TDialogWindowQuery g_dialogQuery;

// floor drops the fraction of the value, so 45000.2 and 45000.9 count as one day while 45000.9 and
// 45001.1 do not.
bool SameDate(TDateTime A, TDateTime B)
{
    return std::floor(A) == std::floor(B);
}
} // namespace

TVxTimer::TVxTimer()
    : FFileOpenedTime(NullDateTime)
{
    // Only configured here; the timer starts when a non-null opened time is set.
    FTimer.setInterval(Interval);
    connect(&FTimer, &QTimer::timeout, this, &TVxTimer::Tick);
}

TVxTimer::~TVxTimer() = default;

TVxTimer *TVxTimer::Sole(bool ACreate)
{
    return TSole<TVxTimer>::Get(ACreate);
}

void TVxTimer::RegisterListener(IVxTimerListener *AListener)
{
    TVxTimer *timer = Sole(true);
    if (AListener && !timer->FListeners.contains(AListener))
        timer->FListeners.append(AListener);
}

void TVxTimer::UnregisterListener(IVxTimerListener *AListener)
{
    if (TVxTimer *timer = Sole(false))
        timer->FListeners.removeAll(AListener);
}

TDateTime TVxTimer::FileOpenedTime() const
{
    return TDBUtils::IsNullDateTime(FFileOpenedTime) ? Now() : FFileOpenedTime;
}

void TVxTimer::SetFileOpenedTime(TDateTime AValue)
{
    // Stopping first restarts the five-second count from now, also when a new value replaces one
    // while the timer runs.
    FTimer.stop();
    FFileOpenedTime = AValue;
    if (!TDBUtils::IsNullDateTime(AValue))
        FTimer.start();
}

bool TVxTimer::Running() const
{
    return !TDBUtils::IsNullDateTime(FFileOpenedTime);
}

void TVxTimer::Tick()
{
    const TDateTime now = Now();
    // The reference time is unchanged after any earlier refusal, so a held-back day change is
    // found again at the next tick.
    if (TDBUtils::IsNullDateTime(FFileOpenedTime) || SameDate(FFileOpenedTime, now))
        return;
    // An empty query never holds the notice back.
    if (g_dialogQuery && g_dialogQuery())
        return;
    // Each pass takes the number of listeners when it starts and reads them
    // by index; one that leaves meanwhile is not read past the end.
    const qsizetype asked = FListeners.size();
    for (qsizetype i = 0; i < asked && i < FListeners.size(); ++i)
        if (!FListeners.at(i)->CanProcessDateChangedEventNow())
            return;
    // Moved before the notices, so that the next tick sees the same day and the change is not told
    // twice.
    FFileOpenedTime = now;
    const qsizetype told = FListeners.size();
    for (qsizetype i = 0; i < told && i < FListeners.size(); ++i)
        FListeners.at(i)->DateChanged();
}

void TVxTimer::SetClock(TClock AClock)
{
    // Today everywhere is the day of this clock; the hook goes before the
    // clock it reads and comes after it.
    TDateTimeConv::SetTodayClock(nullptr);
    g_clock = std::move(AClock);
    if (g_clock)
        TDateTimeConv::SetTodayClock(&TVxTimer::Now);
}

TDateTime TVxTimer::Now()
{
    // Without an installed clock the system's date and time is used.
    return g_clock ? g_clock() : TDateTimeConv::Now();
}

void TVxTimer::SetDialogWindowQuery(TDialogWindowQuery AQuery)
{
    g_dialogQuery = std::move(AQuery);
}
