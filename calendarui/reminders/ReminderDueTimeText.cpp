/*
 * Turns the distance between a due time and now into the short text of the reminder list. The span
 * is cut into years of DaysOfYear and months of DaysOfMonth. When either is present, leftover days
 * join them and hours are dropped; otherwise days, hours and minutes are used. Localized format
 * strings come from the string store, and a past due time gets the overdue wrapper.
 */
#include "calendarui/reminders/ReminderDueTimeText.h"

#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"

#include <cmath>

namespace {

constexpr double DaysOfYear = 365.25;
// A twelfth of DaysOfYear: 365.25 / 12 = 30.4375.
constexpr double DaysOfMonth = 30.4375;
constexpr qint64 MSecsOfDay = 86400000;

} // namespace

QString TReminderDueTimeText::Get(TDateTime ADueTime, bool AWholeDay, TDateTime ANow)
{
    const TVxRSStore &store = *TVxRSStore::Sole();
    // Whole milliseconds, so that "2 hours 5 minutes" is not 2 hours 4.999...
    const double span = static_cast<double>(std::llround(std::fabs(ADueTime - ANow) * MSecsOfDay)) / MSecsOfDay;
    // Example: a span of 400 days gives years 1, rest 34.75, months 1, rest 4.3125 and days 4, so
    // the year-month-day format gets 1, 1, 4.
    const int years = static_cast<int>(std::floor(span / DaysOfYear));
    double rest = span - years * DaysOfYear;
    const int months = static_cast<int>(std::floor(rest / DaysOfMonth));
    rest -= months * DaysOfMonth;
    int days = static_cast<int>(std::floor(rest));

    QString text;
    if (years > 0 || months > 0) {
        if (years > 0 && months > 0 && days > 0)
            text = Format(store.RemindDueTimeInfo_YearMonthDayFmt(), {years, months, days});
        else if (years > 0 && months > 0)
            text = Format(store.RemindDueTimeInfo_YearMonthFmt(), {years, months});
        else if (years > 0 && days > 0)
            text = Format(store.RemindDueTimeInfo_YearDayFmt(), {years, days});
        else if (months > 0 && days > 0)
            text = Format(store.RemindDueTimeInfo_MonthDayFmt(), {months, days});
        else if (years > 0)
            text = Format(store.RemindDueTimeInfo_YearFmt(), {years});
        else
            text = Format(store.RemindDueTimeInfo_MonthFmt(), {months});
    } else {
        const qint64 timeOfDay = std::llround((rest - days) * MSecsOfDay);
        int hours = static_cast<int>(timeOfDay / 3600000);
        int minutes = static_cast<int>(timeOfDay % 3600000 / 60000);
        const double dueDate = std::floor(ADueTime);
        const double today = std::floor(ANow);
        // Whole-day reminders compare calendar days only, and these two cases return before the
        // overdue step.
        if (AWholeDay && dueDate == today)
            return store.Today();
        if (AWholeDay && dueDate == today + 1)
            return store.Tomorrow();
        // Example: 2.5 days left gives days 2 and hours 12, so days becomes 3 and the text is the
        // day format with 3.
        if (days > 0 && (hours != 0 || minutes != 0)) {
            ++days;
            hours = 0;
            minutes = 0;
        }
        if (days > 0)
            text = Format(store.RemindDueTimeInfo_DayFmt(), {days});
        else if (hours > 0 && minutes > 0)
            text = Format(store.RemindDueTimeInfo_HourMinuteFmt(), {hours, minutes});
        else if (hours > 0)
            text = Format(store.RemindDueTimeInfo_HourFmt(), {hours});
        else if (minutes > 0)
            text = Format(store.RemindDueTimeInfo_MinuteFmt(), {minutes});
        else
            return store.RemindDueTimeInfo_Immediately();
    }
    if (ADueTime < ANow)
        text = Format(store.RemindDueTimeInfo_AppendOverDueInfoFmt(), {text});
    return text;
}
