#pragma once

#include "foundation/dates/DaysOfWeek.h"
#include "records/eventtask/EventInfo.h"
#include "records/core/InfoObject.h"

// The columns that events and tasks share (T_Event, T_Task): subject, place,
// times, label, calendar, reminder and recurrence, as typed properties; also
// their IEventInfo and IWritableEventInfo. Setters put the row into edit
// mode first. The label ID reads NULL as the null ID and writes the null ID
// as NULL; date-times do the same with the null date-time; a NULL plain
// integer or Boolean reads as 0 or false. The class-level answers are those
// of the event and task classes.
class TEventTaskBaseRec : public TInfoObject, public IWritableEventInfo
{
    QAB_DOMAIN_OBJECT(TEventTaskBaseRec)
public:
    bool GetShowOnCalendar() const { return GetBoolField(QStringLiteral("C_ShowOnCalendar")); }
    void SetShowOnCalendar(bool AValue) { SetBoolField(QStringLiteral("C_ShowOnCalendar"), AValue); }

    // --- IEventInfo and IWritableEventInfo --------------------------------
    bool GetAttachmentFlag() const override { return AttachmentFlag(); }
    void SetAttachmentFlag(bool AValue) override { TInfoObject::SetAttachmentFlag(AValue); }
    int GetLabelID() const override { return GetIDField(QStringLiteral("C_LabelID")); }
    void SetLabelID(int AValue) override { SetIDField(QStringLiteral("C_LabelID"), AValue); }
    // The subject ("C_Subject").
    QString GetContent() const override { return GetTextField(QStringLiteral("C_Subject")); }
    void SetContent(const QString &AValue) override { SetTextField(QStringLiteral("C_Subject"), AValue); }
    // The location ("C_Location").
    QString GetPlace() const override { return GetTextField(QStringLiteral("C_Location")); }
    void SetPlace(const QString &AValue) override { SetTextField(QStringLiteral("C_Location"), AValue); }
    TDateTime GetStartTime() const override { return GetDateField(QStringLiteral("C_StartTime")); }
    void SetStartTime(TDateTime AValue) override { SetDateField(QStringLiteral("C_StartTime"), AValue); }
    TDateTime GetEndTime() const override { return GetDateField(QStringLiteral("C_EndTime")); }
    void SetEndTime(TDateTime AValue) override { SetDateField(QStringLiteral("C_EndTime"), AValue); }
    // "C_AllDayFlag".
    bool GetWholeDayFlag() const override { return GetBoolField(QStringLiteral("C_AllDayFlag")); }
    void SetWholeDayFlag(bool AValue) override { SetBoolField(QStringLiteral("C_AllDayFlag"), AValue); }
    TVxPriority GetPriority() const override { return Priority(); }
    void SetPriority(TVxPriority AValue) override { TInfoObject::SetPriority(AValue); }
    TRemindType GetRemindType() const override
    {
        return static_cast<TRemindType>(GetIntField(QStringLiteral("C_RemindType")));
    }
    void SetRemindType(TRemindType AValue) override { SetIntField(QStringLiteral("C_RemindType"), AValue); }
    // Stored as a 32-bit integer: a larger value is stored as 2147483647 (a
    // smaller one than the least integer as that).
    qint64 GetRemindBeforeMinutes() const override;
    void SetRemindBeforeMinutes(qint64 AValue) override;
    // "C_RemindSound".
    QString GetRemindSoundFile() const override { return GetTextField(QStringLiteral("C_RemindSound")); }
    void SetRemindSoundFile(const QString &AValue) override { SetTextField(QStringLiteral("C_RemindSound"), AValue); }
    QString GetRemindActions() const override { return GetTextField(QStringLiteral("C_RemindActions")); }
    void SetRemindActions(const QString &AValue) override { SetTextField(QStringLiteral("C_RemindActions"), AValue); }
    TDateTime GetRemindSpecialTime() const override { return GetDateField(QStringLiteral("C_RemindSpecialTime")); }
    void SetRemindSpecialTime(TDateTime AValue) override
    {
        SetDateField(QStringLiteral("C_RemindSpecialTime"), AValue);
    }
    TField *GetCommentField() const override { return CommentField(); }
    QString GetAttachments() const override { return Attachments(); }
    void SetAttachments(const QString &AValue) override { TInfoObject::SetAttachments(AValue); }

    // --- recurrence ---------------------------------------------------------
    TRecurrencePattern GetRecurrencePattern() const
    {
        return static_cast<TRecurrencePattern>(GetIntField(QStringLiteral("C_RecurrencePattern")));
    }
    void SetRecurrencePattern(TRecurrencePattern AValue) { SetIntField(QStringLiteral("C_RecurrencePattern"), AValue); }
    int GetRecurrenceFrequency() const { return GetIntField(QStringLiteral("C_RecurrenceFrequency")); }
    void SetRecurrenceFrequency(int AValue) { SetIntField(QStringLiteral("C_RecurrenceFrequency"), AValue); }
    int GetRecurrenceSubPattern() const { return GetIntField(QStringLiteral("C_RecurrenceSubPattern")); }
    void SetRecurrenceSubPattern(int AValue) { SetIntField(QStringLiteral("C_RecurrenceSubPattern"), AValue); }
    // True when the column is NULL; setting true clears it, false does nothing.
    bool GetRecurrenceSubPatternIsNull() const { return FieldIsNull(QStringLiteral("C_RecurrenceSubPattern")); }
    void SetRecurrenceSubPatternIsNull(bool AValue) { ClearFieldWhen(QStringLiteral("C_RecurrenceSubPattern"), AValue); }
    int GetRecurrenceFestivalIdentifier() const { return GetIntField(QStringLiteral("C_RecurrenceFestivalIdentifier")); }
    void SetRecurrenceFestivalIdentifier(int AValue)
    {
        SetIntField(QStringLiteral("C_RecurrenceFestivalIdentifier"), AValue);
    }
    // As GetRecurrenceSubPatternIsNull.
    bool GetRecurrenceFestivalIdentifierIsNull() const
    {
        return FieldIsNull(QStringLiteral("C_RecurrenceFestivalIdentifier"));
    }
    void SetRecurrenceFestivalIdentifierIsNull(bool AValue)
    {
        ClearFieldWhen(QStringLiteral("C_RecurrenceFestivalIdentifier"), AValue);
    }
    int GetCalendarID() const { return GetIntField(QStringLiteral("C_CalendarID")); }
    void SetCalendarID(int AValue) { SetIntField(QStringLiteral("C_CalendarID"), AValue); }
    // The set's bit mask.
    TDaysOfWeek GetWorkdays() const { return TDaysOfWeek::FromByte(GetIntField(QStringLiteral("C_Workdays"))); }
    void SetWorkdays(TDaysOfWeek AValue) { SetIntField(QStringLiteral("C_Workdays"), AValue.ToByte()); }
    TRecurrenceRangeType GetRecurrenceRangeType() const
    {
        return static_cast<TRecurrenceRangeType>(GetIntField(QStringLiteral("C_RecurrenceRangeType")));
    }
    void SetRecurrenceRangeType(TRecurrenceRangeType AValue)
    {
        SetIntField(QStringLiteral("C_RecurrenceRangeType"), AValue);
    }
    // Dates as stored (the time of day is kept).
    TDateTime GetRecurrenceStartDate() const { return GetDateField(QStringLiteral("C_RecurrenceStartDate")); }
    void SetRecurrenceStartDate(TDateTime AValue) { SetDateField(QStringLiteral("C_RecurrenceStartDate"), AValue); }
    TDateTime GetRecurrenceEndDate() const { return GetDateField(QStringLiteral("C_RecurrenceEndDate")); }
    void SetRecurrenceEndDate(TDateTime AValue) { SetDateField(QStringLiteral("C_RecurrenceEndDate"), AValue); }
    int GetRecurrenceTimes() const { return GetIntField(QStringLiteral("C_RecurrenceTimes")); }
    void SetRecurrenceTimes(int AValue) { SetIntField(QStringLiteral("C_RecurrenceTimes"), AValue); }
    // The first day of the week of a recurrence (1 = Monday).
    int GetFirstDayOfWeek() const { return GetIntField(QStringLiteral("C_FirstDayOfWeek")); }
    void SetFirstDayOfWeek(int AValue) { SetIntField(QStringLiteral("C_FirstDayOfWeek"), AValue); }

private:
    bool FieldIsNull(const QString &AFieldName) const;
    void ClearFieldWhen(const QString &AFieldName, bool AClear);
};
