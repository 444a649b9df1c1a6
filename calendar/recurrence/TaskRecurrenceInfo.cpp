/*
 * Extends the general recurrence rule with a task's on-completion flag, and supplies a task's
 * default duration and next due time. The constructor gives the base class these defaults and then
 * takes the flag from the task source. CopyFrom and Equals reach another rule's flag only through
 * a dynamic_cast to the task interface. When the flag is set, the description replaces the
 * inherited pattern text with a time unit and a count.
 */
#include "calendar/recurrence/TaskRecurrenceInfo.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/eventtask/EventTaskUtils.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"

// The next due time argument is 0 when ASource is given and today's date only when it is not.
TTaskRecurrenceInfo::TTaskRecurrenceInfo(const IRecurrenceInfo *ASource, const ITaskRecurrenceInfo *ATaskSource)
    : TRecurrenceInfo(ASource, GetDefaultDurationMinutes(), ASource ? 0 : GetDefaultNextDueTime())
{
    if (ATaskSource)
        CopyTaskRecurrenceInfo(*ATaskSource, *this);
}

TTaskRecurrenceInfo::~TTaskRecurrenceInfo() = default;

TDateTime TTaskRecurrenceInfo::GetDefaultNextDueTime()
{
    return TDateTimeConv::Date();
}

qint64 TTaskRecurrenceInfo::GetDefaultDurationMinutes()
{
    return -1;
}

TDateTime TTaskRecurrenceInfo::DefaultNextDueTime() const
{
    return GetDefaultNextDueTime();
}

qint64 TTaskRecurrenceInfo::DefaultDurationMinutes() const
{
    return GetDefaultDurationMinutes();
}

bool TTaskRecurrenceInfo::GetRecurrenceOnCompletionTime() const
{
    return FRecurrenceOnCompletionTime;
}

void TTaskRecurrenceInfo::SetRecurrenceOnCompletionTime(bool AValue)
{
    FRecurrenceOnCompletionTime = AValue;
}

void TTaskRecurrenceInfo::CopyTaskRecurrenceInfo(const ITaskRecurrenceInfo &ASource,
                                                 IWritableTaskRecurrenceInfo &ADest)
{
    ADest.SetRecurrenceOnCompletionTime(ASource.GetRecurrenceOnCompletionTime());
}

void TTaskRecurrenceInfo::CopyFrom(const IRecurrenceInfo &ASource)
{
    TRecurrenceInfo::CopyFrom(ASource);
    // Only a task-rule source changes the flag here.
    if (const auto *taskSource = dynamic_cast<const ITaskRecurrenceInfo *>(&ASource))
        CopyTaskRecurrenceInfo(*taskSource, *this);
}

bool TTaskRecurrenceInfo::SameTaskRecurrenceInfo(const ITaskRecurrenceInfo &ARule1,
                                                 const ITaskRecurrenceInfo &ARule2)
{
    return ARule1.GetRecurrenceOnCompletionTime() == ARule2.GetRecurrenceOnCompletionTime();
}

bool TTaskRecurrenceInfo::Equals(const TRecurrenceInfo *AValue) const
{
    if (!TRecurrenceInfo::Equals(AValue))
        return false;
    if (const auto *taskRule = dynamic_cast<const ITaskRecurrenceInfo *>(AValue))
        return SameTaskRecurrenceInfo(*this, *taskRule);
    // A plain rule that matches in every inherited field equals this one only while this flag is
    // false.
    return !FRecurrenceOnCompletionTime;
}

QString TTaskRecurrenceInfo::GetDescriptionOfRecurrenceInfo() const
{
    if (!FRecurrenceOnCompletionTime)
        return TRecurrenceInfo::GetDescriptionOfRecurrenceInfo();
    const TVxRSStore *store = TVxRSStore::Sole();
    const int frequency = GetRecurrenceFrequency();
    // The unit follows the count: a frequency below 2 gives the singular ("1 week"), and 2 or more
    // gives the plural ("2 weeks").
    const QString unit = TEventTaskUtils::GetDescriptionOfTimeUnit(
        TEventTaskUtils::RecurrencePatternToTimeUnit(GetRecurrencePattern()),
        frequency < 2 ? TSingularOrPluralKind::spkSingular : TSingularOrPluralKind::spkPlural,
        TStrCaseKind::sckLowerCase);
    const QString patternInfo = Format(store->DescriptionOfRecurrenceOnCompletionTimeFmt(), {frequency, unit});
    // The next due date follows each completion, so no end date is named.
    QString rangeInfo = DescriptionCalendarArithmetic()->GetShortDateName(GetRecurrenceStartDate());
    // Only an end by count is named. Any other range type shows the start date alone.
    if (GetRecurrenceRangeType() == rrtEndByTimes)
        rangeInfo = Format(store->RecurrenceStartDateEndByTimesInfoFmt(),
                           {rangeInfo, Format(store->RecurrenceEndByTimesFmt(), {GetRecurrenceTimes()})});
    return JoinPatternAndRangeInfo(patternInfo, AppendTimeRangeInfo(rangeInfo));
}
