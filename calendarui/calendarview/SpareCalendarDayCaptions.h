#pragma once

#include "calendar/GetDayNameOptions.h"
#include "platform/core/DateTime.h"
#include "records/users/GeneralFileOptionsTypes.h"

#include <QtCore/QString>

// The extra day texts of the calendar views: the day's name in the spare
// calendar of the open file (the Chinese lunar calendar), as the calendar
// options ask for it. None without a spare calendar, in year view, or for a
// date the spare calendar does not reach.
class TSpareCalendarDayCaptions
{
public:
    TSpareCalendarDayCaptions() = delete;

    // Makes the provider the scheduler views ask; the program does it once
    // while it starts.
    static void Register();

    // The provider: reads the spare calendar, the view kind and
    // ShowLunarOption at each call.
    static void GetCaption(bool AWithMonth, bool AWithFestival, bool AMonthNameOnFirstDay, QString &AText,
                           TDateTime ADate);

    // The day-name options for the arguments, the view kind and
    // ShowLunarOption (0 lunar only, 1 stem-branch only, 2 both).
    static TGetDayNameOptions DayNameOptions(bool AWithMonth, bool AWithFestival, bool AMonthNameOnFirstDay,
                                             TCalendarViewKind AViewKind, int AShowLunarOption);
};
