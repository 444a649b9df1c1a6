/*
 * Turns an event's start and end into the list's texts. Every text first checks for a null
 * date-time and returns an empty string for it. WholeDays chooses between the whole-day wording
 * and clock times. When formatting fails, a plainer text or an empty string is returned instead of
 * an exception.
 */
#include "calendarui/eventlist/EventTimeTexts.h"

#include "calendar/eventtask/EventTaskUtils.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/DateTimeFormat.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/core/NullValues.h"
#include "shell/tasks/TaskCellLook.h"

#include <cmath>

namespace {

bool EventTimeIsNull(TDateTime AValue)
{
    return TDateUtils::InvalidDateTime(AValue);
}

// The time of day is 00:00:00.000 (to the millisecond).
bool EventTimeAtMidnight(TDateTime AValue)
{
    // The day's fraction is rounded to whole milliseconds. The modulo also catches a fraction that
    // rounds up to a full day: 0.9999999999 gives 86400000, which is taken as midnight.
    const double fraction = AValue - std::floor(AValue);
    return std::llround(fraction * 86400000.0) % 86400000 == 0;
}

} // namespace

bool TEventTimeTexts::WholeDays(TDateTime AStart, TDateTime AEnd)
{
    // Only checks that both times are valid and both lie at midnight. TimeText rules out equal
    // times separately.
    return !EventTimeIsNull(AStart) && !EventTimeIsNull(AEnd) && EventTimeAtMidnight(AStart)
           && EventTimeAtMidnight(AEnd);
}

QString TEventTimeTexts::TimeText(TDateTime AStart, TDateTime AEnd)
{
    if (EventTimeIsNull(AStart))
        return QString();
    // For example, a start of day 45000.0 and an end of 45001.0 differ by 1 and give WholeDay,
    // while an end of 45003.0 gives MultiDay. Equal times fall through to the clock-time text.
    if (WholeDays(AStart, AEnd) && !TDateUtils::SameDateTime(AStart, AEnd)) {
        // Both lie at midnight: their nearest whole days are their dates.
        return std::llround(AEnd) - std::llround(AStart) == 1 ? TVxRSStore::Sole()->WholeDay() : TVxRSStore::Sole()->MultiDay();
    }
    // A null end leaves the part after the separator empty.
    const QString end = EventTimeIsNull(AEnd) ? QString() : TDateUtils::FormatShortTime(AEnd);
    try {
        return Format(TVxRSStore::Sole()->StartTimeEndTimeFmt(), {TDateUtils::FormatShortTime(AStart), end});
    } catch (const Exception &) {
        // When the resource format cannot be applied, the two times are joined with " - ".
        return TDateUtils::FormatShortTime(AStart) + QStringLiteral(" - ") + end;
    }
}

QString TEventTimeTexts::EndDateText(TDateTime AStart, TDateTime AEnd)
{
    if (EventTimeIsNull(AEnd))
        return QString();
    if (WholeDays(AStart, AEnd))
        return ShortDateText(static_cast<TDateTime>(std::llround(AEnd) - 1));
    return ShortDateText(AEnd);
}

QString TEventTimeTexts::EndTimeText(TDateTime AStart, TDateTime AEnd)
{
    if (EventTimeIsNull(AEnd))
        return QString();
    if (WholeDays(AStart, AEnd))
        return TVxRSStore::Sole()->WholeDay();
    return TDateUtils::FormatShortTime(AEnd);
}

QString TEventTimeTexts::DaysLeftText(TDateTime AStart, TDateTime ACurrentTime)
{
    if (EventTimeIsNull(AStart))
        return QString();
    return TEventTaskUtils::GetDaysLeft(AStart, ACurrentTime);
}

QString TEventTimeTexts::ShortDateText(TDateTime AValue)
{
    if (EventTimeIsNull(AValue))
        return QString();
    try {
        // A format failure gives an empty text rather than an exception.
        return FormatDateTime(QStringLiteral("ddddd"), AValue);
    } catch (const Exception &) {
        return QString();
    }
}

TDateTime TEventTimeTexts::DateTimeOf(const Variant &AValue)
{
    return TTaskCellLook::DateTimeOf(AValue);
}
