#pragma once

#include "platform/core/DateTime.h"

#include <QtCore/QString>

#include <functional>

// An extra text per date that the calendar views draw beside their own: in
// the day headers (with month, with festival), in the day cells of the month
// view (with festival, month name on a month's first day) and in the day
// captions of the time-grid scale (with month, with festival).
using TcxSchedulerDateCaptionProvider =
    std::function<void(bool AWithMonth, bool AWithFestival, bool AMonthNameOnFirstDay, QString &AText, TDateTime ADate)>;

// The one caption provider of the process. The program registers it once
// while it starts; without one every caption is empty.
class TcxSchedulerDateCaptions
{
public:
    TcxSchedulerDateCaptions() = delete;

    // Replaces the provider (an empty one removes it).
    static void RegisterProvider(const TcxSchedulerDateCaptionProvider &AProvider);
    static bool HasProvider();
    // The provider's text for the date; empty without a provider.
    static QString GetCaption(bool AWithMonth, bool AWithFestival, bool AMonthNameOnFirstDay, TDateTime ADate);

    // The arguments of the three places that ask.
    static QString HeaderCaption(TDateTime ADate) { return GetCaption(true, true, false, ADate); }
    static QString MonthDayCellCaption(TDateTime ADate) { return GetCaption(false, true, true, ADate); }
    static QString TimeGridDayCaption(TDateTime ADate) { return GetCaption(true, true, false, ADate); }
};
