/*
 * Maps event-specific import columns onto event fields. GetActualFieldName sends the split date
 * and time columns to C_StartTime and C_EndTime, and the reminder columns to C_RemindType and
 * C_RemindBeforeMinutes. SetFieldValue then builds each value from the original column name,
 * merging with what the field already holds, so results depend on the order of the columns.
 * DoInitNewRecord switches the reminder off for each new record. DoPrepareSaveRecord checks start
 * and end against the event's calendar and turns the reminder off for a past or missing start
 * before handing on to the base.
 */
#include "tools/import/ImportEventHelper.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/events/Event.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/KwUtils.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/Field.h"
#include "tools/import/ImportDateTimeReader.h"

#include <QtCore/QtGlobal>

namespace {

bool SameEventTarget(const QString &AName, const char *ATarget)
{
    return AName.compare(QLatin1String(ATarget), Qt::CaseInsensitive) == 0;
}

// The date-time of a field; the null date-time for NULL.
TDateTime EventFieldTime(const TField *AField)
{
    // A NULL field becomes NullDateTime, so callers can test an empty field with
    // TDateUtils::InvalidDateTime.
    return AField->IsNull() ? NullDateTime : AField->AsDateTime();
}

} // namespace

TImportEventHelper::TImportEventHelper() : TImportInfoHelper(GetInfoClass()) {}

const TInfoObjectClass &TImportEventHelper::GetInfoClass()
{
    return static_cast<const TInfoObjectClass &>(TEvent::ClassType());
}

void TImportEventHelper::DoInitNewRecord(TInfoObject *AInfoObject)
{
    // The base initialises first, and the reminder is set afterwards so that the base's defaults
    // cannot replace it.
    TImportInfoHelper::DoInitNewRecord(AInfoObject);
    static_cast<TEvent *>(AInfoObject)->SetRemindType(rtNoRemind);
}

QString TImportEventHelper::GetActualFieldName(const QString &AOriginalFieldName) const
{
    if (SameEventTarget(AOriginalFieldName, "StartTime_Date") || SameEventTarget(AOriginalFieldName, "StartTime_Time"))
        return QStringLiteral("C_StartTime");
    if (SameEventTarget(AOriginalFieldName, "EndTime_Date") || SameEventTarget(AOriginalFieldName, "EndTime_Time"))
        return QStringLiteral("C_EndTime");
    if (SameEventTarget(AOriginalFieldName, "ReminderOnOff"))
        return QStringLiteral("C_RemindType");
    if (SameEventTarget(AOriginalFieldName, "ReminderDate") || SameEventTarget(AOriginalFieldName, "ReminderTime"))
        return QStringLiteral("C_RemindBeforeMinutes");
    return TImportInfoHelper::GetActualFieldName(AOriginalFieldName);
}

void TImportEventHelper::SetFieldValue(TField *AField, const QString &AOriginalFieldName, const Variant &AValue)
{
    const bool isDate = SameEventTarget(AOriginalFieldName, "StartTime_Date")
                        || SameEventTarget(AOriginalFieldName, "EndTime_Date");
    const bool isTime = SameEventTarget(AOriginalFieldName, "StartTime_Time")
                        || SameEventTarget(AOriginalFieldName, "EndTime_Time");
    if (isDate || isTime) {
        TDateTime value = 0;
        // A value that cannot be read leaves the field unchanged.
        if (!TImportDateTimeReader::TryReadValue(AValue, value))
            return;
        const TDateTime current = EventFieldTime(AField);
        // A date into an empty field gives that date at midnight; otherwise it keeps the field's
        // time. A time into an empty field gives a time with no date; otherwise it keeps the
        // field's date. Both columns together yield one date-time, in either order.
        if (isDate)
            AField->SetAsDateTime(TDateUtils::InvalidDateTime(current) ? TDateUtils::DateOf(value)
                                                                       : TDateUtils::MergeDateTime(value, current));
        else
            AField->SetAsDateTime(TDateUtils::InvalidDateTime(current) ? TDateUtils::TimeOf(value)
                                                                       : TDateUtils::MergeDateTime(current, value));
        return;
    }
    if (SameEventTarget(AOriginalFieldName, "ReminderOnOff")) {
        // The text is read as a boolean; true gives rtBeforeStartTime.
        AField->SetAsInteger(TkwUtils::StrToBool(AValue.toString()) ? rtBeforeStartTime : rtNoRemind);
        return;
    }
    if (SameEventTarget(AOriginalFieldName, "ReminderDate")) {
        TDateTime value = 0;
        if (!TImportDateTimeReader::TryReadValue(AValue, value))
            return;
        // If C_StartTime has not been filled yet, or the sibling field is missing, the minutes are
        // counted from the null date-time instead.
        const TField *start = SiblingField(AField, QStringLiteral("C_StartTime"));
        const TDateTime startTime = start ? EventFieldTime(start) : NullDateTime;
        // qAbs gives the same count whether the reminder date lies before or after the start.
        AField->SetValue(qAbs(TDateUtils::MinutesBetween(startTime, value)));
        return;
    }
    if (SameEventTarget(AOriginalFieldName, "ReminderTime")) {
        TDateTime value = 0;
        if (!TImportDateTimeReader::TryReadValue(AValue, value))
            return;
        const qint64 current = AField->IsNull() ? 0 : AField->AsInteger();
        // Example: the start is 10:00 on day D and the reminder is 9:30 on day D-1. ReminderDate,
        // read as midnight of D-1, gives 2040 minutes. ReminderTime then subtracts 570, leaving
        // 1470, the lead from 9:30 to 10:00 the next day.
        AField->SetValue(current - qAbs(TDateUtils::MinutesBetween(TDateUtils::TimeOf(value), 0.0)));
        return;
    }
    TImportInfoHelper::SetFieldValue(AField, AOriginalFieldName, AValue);
}

void TImportEventHelper::DoPrepareSaveRecord(TInfoObject *AInfoObject)
{
    auto *event = static_cast<TEvent *>(AInfoObject);
    // A null arithmetic skips both range checks.
    const TCalendarArithmetic *arithmetic = event->GetCalendarArithmetic();
    TDateTime start = event->GetStartTime();
    TDateTime end = event->GetEndTime();
    if (arithmetic && !TDateUtils::InvalidDateTime(start) && !arithmetic->InRange(start)) {
        start = NullDateTime;
        event->SetStartTime(start);
    }
    if (arithmetic && !TDateUtils::InvalidDateTime(end) && !arithmetic->InRange(end)) {
        end = NullDateTime;
        event->SetEndTime(end);
    }
    // The end is compared after out-of-range values have been nulled, so a dropped start or end
    // never moves the other.
    if (!TDateUtils::InvalidDateTime(start) && !TDateUtils::InvalidDateTime(end) && end < start)
        event->SetEndTime(start);
    // The start is compared with the current moment, so an event that began a minute ago gets
    // rtNoRemind.
    if (TDateUtils::InvalidDateTime(start) || start < TDateTimeConv::Now())
        event->SetRemindType(rtNoRemind);
    // The base preparation runs last, after the event's own corrections.
    TImportInfoHelper::DoPrepareSaveRecord(AInfoObject);
}
