/*
 * Holds the process-wide first weekday in an atomic integer, read with load and written with
 * store.
 */
#include "platform/scheduler/SchedulerFormatController.h"

#include <atomic>

namespace {
std::atomic<int> g_startOfWeek{0};
} // namespace

int TSchedulerFormatController::StartOfWeek()
{
    return g_startOfWeek.load();
}

void TSchedulerFormatController::SetStartOfWeek(int AValue)
{
    if (AValue >= 0 && AValue <= 6)
        g_startOfWeek.store(AValue);
}
