/*
 * Maps a rule's pattern kind to a newly built engine over that rule. It returns nullptr when there
 * is no rule, when the rule does not recur, or when the kind matches none of the cases.
 */
#include "calendar/recurrence/RecurrencePatternFactory.h"

#include "calendar/recurrence/AnnuallyRecurrence.h"
#include "calendar/recurrence/DailyRecurrence.h"
#include "calendar/recurrence/MonthlyRecurrence.h"
#include "calendar/recurrence/RecurrenceInfoIntf.h"
#include "calendar/recurrence/RegularRecurrence.h"
#include "calendar/recurrence/WeeklyRecurrence.h"

std::unique_ptr<TRecurrencePatternBase>
TRecurrencePatternFactory::CreateRecurrencePattern(const IRecurrenceInfo *ARecurrenceInfo)
{
    if (!ARecurrenceInfo)
        return nullptr;
    switch (ARecurrenceInfo->GetRecurrencePattern()) {
    case rpDaily:
        return std::make_unique<TDailyRecurrence>(ARecurrenceInfo);
    case rpWeekly:
        return std::make_unique<TWeeklyRecurrence>(ARecurrenceInfo);
    case rpMonthly:
        return std::make_unique<TMonthlyRecurrence>(ARecurrenceInfo);
    case rpAnnually:
        return std::make_unique<TAnnuallyRecurrence>(ARecurrenceInfo);
    case rpRegular:
        return std::make_unique<TRegularRecurrence>(ARecurrenceInfo);
    // A one-off rule has no engine. It breaks out to the nullptr below, as does any kind that no
    // case names.
    case rpOnce:
        break;
    }
    return nullptr;
}
