#pragma once

#include <atomic>

// A switch that breaks off the web fetches given it (TInternetUtils): a
// thread that fetches can thus be ended without force. Break may be called
// from any thread; a fetch that is running stops within a few tens of
// milliseconds and fails, one that starts later fails at once.
class TFetchBreak
{
public:
    void Break() { FBroken.store(true); }
    bool IsBroken() const { return FBroken.load(); }
    // Fetches given it run again.
    void Reset() { FBroken.store(false); }

private:
    std::atomic<bool> FBroken{false};
};
