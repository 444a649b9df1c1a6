#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"

#include <QtCore/QString>

#include <functional>

// The reference time of the "Days Left" texts.
using TGetCurrentTimeFunc = std::function<TDateTime()>;

// The texts of an event's times in the event list and its details pane. An
// event whose start and end both lie at midnight lasts whole days: "All day"
// when it ends the day after it starts, else "Multi-day"; its end date is
// the last day it covers. A null date-time gives an empty text.
class TEventTimeTexts
{
public:
    TEventTimeTexts() = delete;

    // The "Time" text: "All day", "Multi-day", or "09:30 - 11:00".
    static QString TimeText(TDateTime AStart, TDateTime AEnd);
    // The end's date as a short date, the day before for a whole-day event.
    static QString EndDateText(TDateTime AStart, TDateTime AEnd);
    // "All day" for a whole-day event, else the end's short time.
    static QString EndTimeText(TDateTime AStart, TDateTime AEnd);
    // Days from the reference time's day to the start's day.
    static QString DaysLeftText(TDateTime AStart, TDateTime ACurrentTime);
    static QString ShortDateText(TDateTime AValue);
    // Start and end both at midnight, and not the same moment.
    static bool WholeDays(TDateTime AStart, TDateTime AEnd);
    // The date-time of a cell value; the null date-time for none.
    static TDateTime DateTimeOf(const Variant &AValue);
};
