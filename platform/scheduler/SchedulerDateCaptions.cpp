/*
 * Keeps the process's one caption provider in a function-local static, made on first use;
 * registering overwrites it and every caption asks it.
 */
#include "platform/scheduler/SchedulerDateCaptions.h"

namespace {
TcxSchedulerDateCaptionProvider &CaptionProvider()
{
    static TcxSchedulerDateCaptionProvider provider;
    return provider;
}
} // namespace

void TcxSchedulerDateCaptions::RegisterProvider(const TcxSchedulerDateCaptionProvider &AProvider)
{
    CaptionProvider() = AProvider;
}

bool TcxSchedulerDateCaptions::HasProvider()
{
    return static_cast<bool>(CaptionProvider());
}

QString TcxSchedulerDateCaptions::GetCaption(bool AWithMonth, bool AWithFestival, bool AMonthNameOnFirstDay,
                                             TDateTime ADate)
{
    QString text;
    // An empty function tests false here, and the text then stays empty rather than failing.
    if (const auto &provider = CaptionProvider())
        provider(AWithMonth, AWithFestival, AMonthNameOnFirstDay, text, ADate);
    return text;
}
