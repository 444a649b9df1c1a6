#pragma once

#include <functional>

// Lets a worker thread wait until the program has settled: the main thread
// has handled everything that was queued to it before the wait began
// (start-up work, input, paint events). Worker threads that fetch from the
// web wait so before they start, so as not to slow the program down while
// it is busy.
class TMainThreadIdle
{
public:
    // Waits at most AMilliseconds for the main thread to be idle, and returns
    // early once AStopped (may be empty; asked every few milliseconds)
    // answers true. True when the main thread got idle in time. Without an
    // application object, or on the main thread itself, there is nothing to
    // wait for: true at once.
    static bool Wait(int AMilliseconds, const std::function<bool()> &AStopped = {});

    // The wait a worker thread allows itself before it starts its work.
    static constexpr int CDefaultMilliseconds = 5000;
};
