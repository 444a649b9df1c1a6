/*
 * Supplies the scheduler's date captions with day names from the spare calendar. GetCaption looks
 * up the calendar manager, file options and options singletons at each call. It leaves the text
 * empty when there is no calendar arithmetic, in year view, or for a date outside the arithmetic's
 * range. Otherwise it asks the arithmetic for the day name, with flags built by DayNameOptions.
 */
#include "calendarui/calendarview/SpareCalendarDayCaptions.h"

#include "calendar/Calendar.h"
#include "calendar/CalendarArithmetic.h"
#include "calendar/CalendarMgr.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/options/Options.h"
#include "platform/scheduler/SchedulerDateCaptions.h"
#include "records/users/FileOptions.h"
#include "records/users/GeneralFileOptions.h"

void TSpareCalendarDayCaptions::Register()
{
    TcxSchedulerDateCaptions::RegisterProvider(&TSpareCalendarDayCaptions::GetCaption);
}

TGetDayNameOptions TSpareCalendarDayCaptions::DayNameOptions(bool AWithMonth, bool AWithFestival,
                                                             bool AMonthNameOnFirstDay, TCalendarViewKind AViewKind,
                                                             int AShowLunarOption)
{
    TGetDayNameOptions options;
    if (AWithFestival)
        options |= gdnoIncludeFestival;
    // The work-week view never gets the month in its caption, whatever AWithMonth says.
    if (AWithMonth && AViewKind != cvkWorkWeek)
        options |= gdnoIncludeMonth;
    if (AMonthNameOnFirstDay)
        options |= gdnoOnlyMonthNameForFirstDayOfMonth;
    // Any other value of ShowLunarOption, including 0, adds neither era flag.
    if (AShowLunarOption == 1)
        options |= gdnoOnlyChineseEra;
    else if (AShowLunarOption == 2)
        options |= gdnoIncludeChineseEra;
    return options;
}

void TSpareCalendarDayCaptions::GetCaption(bool AWithMonth, bool AWithFestival, bool AMonthNameOnFirstDay,
                                           QString &AText, TDateTime ADate)
{
    // Cleared first, so that every early return leaves an empty caption.
    AText.clear();
    TCalendarMgr *mgr = TCalendarMgr::Sole(false);
    const TCalendar *calendar = mgr ? mgr->GetSpareCalendar() : nullptr;
    const TCalendarArithmetic *arithmetic = calendar ? calendar->GetCalendarArithmetic() : nullptr;
    if (!arithmetic)
        return;
    TFileOptions *fileOptions = TFileOptions::Sole(false);
    const TGeneralFileOptions *general = fileOptions ? fileOptions->GeneralFileOptionsObj() : nullptr;
    // Without file options the month view is assumed, so captions are still produced.
    const TCalendarViewKind viewKind = general ? general->CalendarViewKind() : cvkMonth;
    if (viewKind == cvkYear)
        return;
    // Time of day is dropped, so both the range test and the name use the day itself.
    const TDateTime date = TDateUtils::DateOf(ADate);
    if (!arithmetic->InRange(date))
        return;
    TOptions *options = TOptions::Sole(false);
    // Without the options object, 0 is used and neither era flag is set.
    const int showLunarOption = options ? options->GetShowLunarOption() : 0;
    AText = arithmetic->GetDayName(
        date, DayNameOptions(AWithMonth, AWithFestival, AMonthNameOnFirstDay, viewKind, showLunarOption));
}
