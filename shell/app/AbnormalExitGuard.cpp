/*
 * Holds one process-wide handler for the exit hook.
 */
#include "shell/app/AbnormalExitGuard.h"

#include <utility>

namespace {
std::function<void()> g_abnormalExitHandler;
} // namespace

void TAbnormalExitGuard::Install(std::function<void()> AHandler)
{
    g_abnormalExitHandler = std::move(AHandler);
}

void TAbnormalExitGuard::Uninstall()
{
    g_abnormalExitHandler = nullptr;
}

bool TAbnormalExitGuard::Installed()
{
    return static_cast<bool>(g_abnormalExitHandler);
}

void TAbnormalExitGuard::Run()
{
    // The handler is taken out before it is called, so it runs at most once, even if Run is
    // re-entered.
    const std::function<void()> handler = std::exchange(g_abnormalExitHandler, nullptr);
    if (handler)
        handler();
}
