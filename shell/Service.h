#pragma once

// A service of a layer above the main window, reached through its interface
// I. The layer that builds the service registers its implementation while
// the program starts (and withdraws it with nullptr at the end); until then
// Get answers nullptr, and the main window hides the commands that need it.
template <class I>
class TService
{
public:
    TService() = delete;

    static I *Get() { return Slot(); }
    static bool Registered() { return Slot() != nullptr; }
    // Not owned.
    static void Register(I *AImplementation) { Slot() = AImplementation; }

private:
    static I *&Slot()
    {
        static I *implementation = nullptr;
        return implementation;
    }
};
