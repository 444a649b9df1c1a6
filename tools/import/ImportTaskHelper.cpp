/*
 * Adapts the generic import to tasks. Reminder pseudo-columns are redirected to the reminder type
 * and special-time fields and decoded there. Before the post, the task's dates, state and reminder
 * are brought into range. Reminder date and time both land in one field, so the order in which
 * they arrive matters. New tasks start with no reminder, so only a true ReminderOnOff value turns
 * one on.
 */
#include "tools/import/ImportTaskHelper.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/tasks/Task.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/KwUtils.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/Field.h"
#include "tools/import/ImportDateTimeReader.h"

#include <QtCore/QtGlobal>

namespace {

bool SameTaskTarget(const QString &AName, const char *ATarget)
{
    return AName.compare(QLatin1String(ATarget), Qt::CaseInsensitive) == 0;
}

// The day of a task time, or the null date-time when there is none or the
// calendar cannot show it.
TDateTime TaskDayInCalendar(TDateTime AValue, const TCalendarArithmetic *AArithmetic)
{
    // An invalid time passes through unchanged, so callers can still test it as invalid.
    if (TDateUtils::InvalidDateTime(AValue))
        return AValue;
    const TDateTime day = TDateUtils::DateOf(AValue);
    // A day outside the calendar's range becomes null; without arithmetic, every valid day is
    // kept.
    return AArithmetic && !AArithmetic->InRange(day) ? NullDateTime : day;
}

} // namespace

TImportTaskHelper::TImportTaskHelper() : TImportInfoHelper(GetInfoClass()) {}

const TInfoObjectClass &TImportTaskHelper::GetInfoClass()
{
    return static_cast<const TInfoObjectClass &>(TTask::ClassType());
}

void TImportTaskHelper::DoInitNewRecord(TInfoObject *AInfoObject)
{
    TImportInfoHelper::DoInitNewRecord(AInfoObject);
    // Off by default; a ReminderOnOff column later in the row may switch it on.
    static_cast<TTask *>(AInfoObject)->SetRemindType(rtNoRemind);
}

QString TImportTaskHelper::GetActualFieldName(const QString &AOriginalFieldName) const
{
    if (SameTaskTarget(AOriginalFieldName, "ReminderOnOff"))
        return QStringLiteral("C_RemindType");
    if (SameTaskTarget(AOriginalFieldName, "ReminderDate") || SameTaskTarget(AOriginalFieldName, "ReminderTime"))
        return QStringLiteral("C_RemindSpecialTime");
    return TImportInfoHelper::GetActualFieldName(AOriginalFieldName);
}

void TImportTaskHelper::SetFieldValue(TField *AField, const QString &AOriginalFieldName, const Variant &AValue)
{
    if (SameTaskTarget(AOriginalFieldName, "ReminderOnOff")) {
        // Any text that StrToBool does not take as true turns the reminder off.
        AField->SetAsInteger(TkwUtils::StrToBool(AValue.toString()) ? rtAtSpecialTime : rtNoRemind);
        return;
    }
    const bool isDate = SameTaskTarget(AOriginalFieldName, "ReminderDate");
    if (isDate || SameTaskTarget(AOriginalFieldName, "ReminderTime")) {
        TDateTime value = 0;
        // An unreadable value leaves the field as it is.
        if (!TImportDateTimeReader::TryReadValue(AValue, value))
            return;
        // A date replaces the whole value, so a time read before it is lost. A time fills an empty
        // field with its time of day, or is merged with the value already stored.
        if (isDate || AField->IsNull())
            AField->SetAsDateTime(isDate ? value : TDateUtils::TimeOf(value));
        else
            AField->SetAsDateTime(TDateUtils::MergeDateTime(AField->AsDateTime(), value));
        return;
    }
    TImportInfoHelper::SetFieldValue(AField, AOriginalFieldName, AValue);
}

void TImportTaskHelper::DoPrepareSaveRecord(TInfoObject *AInfoObject)
{
    auto *task = static_cast<TTask *>(AInfoObject);
    const TCalendarArithmetic *arithmetic = task->GetCalendarArithmetic();
    const TDateTime start = TaskDayInCalendar(task->GetStartTime(), arithmetic);
    TDateTime end = TaskDayInCalendar(task->GetEndTime(), arithmetic);
    // Times are written back only when trimming changed them.
    if (!TDateUtils::SameDateTime(start, task->GetStartTime()))
        task->SetStartTime(start);
    if (!TDateUtils::SameDateTime(end, task->GetEndTime()))
        task->SetEndTime(end);
    const bool hasStart = !TDateUtils::InvalidDateTime(start);
    bool hasEnd = !TDateUtils::InvalidDateTime(end);
    // An end before the start is moved to the start: a start of 10 May with an end of 8 May gives
    // an end of 10 May.
    if (hasStart && hasEnd && end < start) {
        end = start;
        task->SetEndTime(end);
    }

    TField *state = task->FieldByName(QStringLiteral("C_State"));
    const int stateValue = state->IsNull() ? -1 : state->AsInteger();
    // Null reads as -1, so it fails the range check and becomes not started.
    if (stateValue < tsNotStarted || stateValue > tsPostponed)
        state->SetAsInteger(tsNotStarted);

    const TDateTime now = TDateTimeConv::Now();
    // With no dates, a past start and no end, or a past end, there is nothing left to remind of.
    if ((!hasStart && !hasEnd) || (!hasEnd && start < now) || (hasEnd && end < now))
        task->SetRemindType(rtNoRemind);
    if (task->GetRemindType() == rtAtSpecialTime) {
        const TDateTime special = task->GetRemindSpecialTime();
        // A special time that is missing or already past cannot ring.
        if (TDateUtils::InvalidDateTime(special) || special < now)
            task->SetRemindType(rtNoRemind);
    }
    qint64 minutes = task->GetRemindBeforeMinutes();
    // A negative lead is counted from the end instead: -60 with start and end two days apart gives
    // 2880 - 60 = 2820 minutes.
    if (minutes < 0 && hasStart && hasEnd) {
        minutes += qAbs(TDateUtils::MinutesBetween(start, end));
        task->SetRemindBeforeMinutes(minutes);
        if (task->GetRemindType() == rtBeforeStartTime)
            task->SetRemindType(rtBeforeEndTime);
    }
    // Still negative (no start or end, or a span shorter than the lead) becomes a one-day lead of
    // 1440 minutes.
    if (minutes < 0)
        task->SetRemindBeforeMinutes(1440);
    TImportInfoHelper::DoPrepareSaveRecord(AInfoObject);
}
