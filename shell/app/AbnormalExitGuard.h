#pragma once

#include <functional>

// The process can be ended through exit() while the program still runs: Qt
// ends it so, from inside the message loop, when the connection to the
// display (the X server) breaks. The program's exit hook (built into the
// program only) calls Run first, so the program's own end still runs, as
// after a termination signal, while every object is alive.
class TAbnormalExitGuard
{
public:
    TAbnormalExitGuard() = delete;

    // Sets the handler (one at a time).
    static void Install(std::function<void()> AHandler);
    // The handler goes: a normal end runs no second one.
    static void Uninstall();
    static bool Installed();
    // Runs the handler once, when one is installed.
    static void Run();
};
