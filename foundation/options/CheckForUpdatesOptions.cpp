/*
 * Keeps the registered provider in an atomic pointer, so a reader on another thread sees a whole
 * pointer.
 */
#include "foundation/options/CheckForUpdatesOptions.h"

#include <atomic>

namespace {
std::atomic<ICheckForUpdatesOptions *> g_Options{nullptr};
} // namespace

void RegisterCheckForUpdatesOptions(ICheckForUpdatesOptions *AOptions)
{
    g_Options.store(AOptions);
}

ICheckForUpdatesOptions *CheckForUpdatesOptions()
{
    return g_Options.load();
}
