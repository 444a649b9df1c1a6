#pragma once

#include "datafile/picklists/PriorityUtils.h"
#include "datafile/mappers/VxModificationTrackObjectBase.h"
#include "records/eventtask/EventTaskTypes.h"

#include <QtCore/QString>

class TField;

// The class of the changed occurrences of recurring events: rows of
// T_EventItem, read and written through the privacy view V_EventItem (keys
// from the generator of T_EventItem). Record type -2 of the deletion log.
class TEventItemRecClass : public TVxModificationTrackObjectClass
{
public:
    using TVxModificationTrackObjectClass::TVxModificationTrackObjectClass;
    QString GetTableNameWithoutPrefix() const override { return QStringLiteral("EventItem"); }
    QString GetTableName() const override { return QStringLiteral("V_EventItem"); }
    QString GetActualTableName() const override { return GetTableName(); }
    QString GetPhysicalTableName() const override { return QStringLiteral("T_EventItem"); }
    QString GetNameFieldName() const override { return QStringLiteral("C_Subject"); }
    int RecordTypeID() const override { return -2; }
    QString RecordTypePluralName() const override;
};

// One changed occurrence of a recurring event as typed columns: the event
// (C_EventID), the scheduled time of the occurrence it replaces, a full copy
// of the schedulable fields, and per group of fields the flag that the
// occurrence keeps its own values instead of following the event.
//
// Setters put the row into edit mode. The label ID reads NULL as the null ID
// and writes the null ID as NULL; date-times do the same with the null
// date-time; texts are stored as given (the empty text, never NULL).
class TEventItemRec : public TVxModificationTrackObjectBase
{
    QAB_DOMAIN_OBJECT(TEventItemRec)
public:
    int GetEventID() const { return GetIDFieldValue(QStringLiteral("C_EventID")); }
    void SetEventID(int AValue) { SetID(QStringLiteral("C_EventID"), AValue); }
    TDateTime GetScheduledTime() const { return GetDateTimeFieldValue(QStringLiteral("C_ScheduledTime")); }
    void SetScheduledTime(TDateTime AValue) { SetDate(QStringLiteral("C_ScheduledTime"), AValue); }

    int GetLabelID() const { return GetIDFieldValue(QStringLiteral("C_LabelID")); }
    void SetLabelID(int AValue) { SetID(QStringLiteral("C_LabelID"), AValue); }
    // The subject ("C_Subject") and the location ("C_Location").
    QString GetContent() const { return GetText(QStringLiteral("C_Subject")); }
    void SetContent(const QString &AValue) { SetText(QStringLiteral("C_Subject"), AValue); }
    QString GetPlace() const { return GetText(QStringLiteral("C_Location")); }
    void SetPlace(const QString &AValue) { SetText(QStringLiteral("C_Location"), AValue); }
    TDateTime GetStartTime() const { return GetDateTimeFieldValue(QStringLiteral("C_StartTime")); }
    void SetStartTime(TDateTime AValue) { SetDate(QStringLiteral("C_StartTime"), AValue); }
    TDateTime GetEndTime() const { return GetDateTimeFieldValue(QStringLiteral("C_EndTime")); }
    void SetEndTime(TDateTime AValue) { SetDate(QStringLiteral("C_EndTime"), AValue); }
    // "C_AllDayFlag".
    bool GetWholeDayFlag() const { return GetBool(QStringLiteral("C_AllDayFlag")); }
    void SetWholeDayFlag(bool AValue) { SetBool(QStringLiteral("C_AllDayFlag"), AValue); }
    TVxPriority GetPriority() const { return static_cast<TVxPriority>(GetInt(QStringLiteral("C_Priority"))); }
    void SetPriority(TVxPriority AValue) { SetInt(QStringLiteral("C_Priority"), AValue); }
    TRemindType GetRemindType() const { return static_cast<TRemindType>(GetInt(QStringLiteral("C_RemindType"))); }
    void SetRemindType(TRemindType AValue) { SetInt(QStringLiteral("C_RemindType"), AValue); }
    // Stored as a 32-bit integer: a larger value is stored as 2147483647 (a
    // smaller one than the least integer as that).
    qint64 GetRemindBeforeMinutes() const { return GetInt(QStringLiteral("C_RemindBeforeMinutes")); }
    void SetRemindBeforeMinutes(qint64 AValue);
    TDateTime GetRemindSpecialTime() const { return GetDateTimeFieldValue(QStringLiteral("C_RemindSpecialTime")); }
    void SetRemindSpecialTime(TDateTime AValue) { SetDate(QStringLiteral("C_RemindSpecialTime"), AValue); }
    // "C_RemindSound".
    QString GetRemindSoundFile() const { return GetText(QStringLiteral("C_RemindSound")); }
    void SetRemindSoundFile(const QString &AValue) { SetText(QStringLiteral("C_RemindSound"), AValue); }
    QString GetRemindActions() const { return GetText(QStringLiteral("C_RemindActions")); }
    void SetRemindActions(const QString &AValue) { SetText(QStringLiteral("C_RemindActions"), AValue); }
    // The rich-text comment blob "C_Comment" (nullptr when the row lacks it).
    TField *CommentField() const;

    // --- the groups the occurrence keeps for itself ------------------------
    // "C_UseOwnLabel".
    bool GetUseOwnLabelAndColor() const { return GetBool(QStringLiteral("C_UseOwnLabel")); }
    void SetUseOwnLabelAndColor(bool AValue) { SetBool(QStringLiteral("C_UseOwnLabel"), AValue); }
    // "C_UseOwnSubject".
    bool GetUseOwnContent() const { return GetBool(QStringLiteral("C_UseOwnSubject")); }
    void SetUseOwnContent(bool AValue) { SetBool(QStringLiteral("C_UseOwnSubject"), AValue); }
    // "C_UseOwnLocation".
    bool GetUseOwnPlace() const { return GetBool(QStringLiteral("C_UseOwnLocation")); }
    void SetUseOwnPlace(bool AValue) { SetBool(QStringLiteral("C_UseOwnLocation"), AValue); }
    bool GetUseOwnTimeSetting() const { return GetBool(QStringLiteral("C_UseOwnTimeSetting")); }
    void SetUseOwnTimeSetting(bool AValue) { SetBool(QStringLiteral("C_UseOwnTimeSetting"), AValue); }
    bool GetUseOwnPriority() const { return GetBool(QStringLiteral("C_UseOwnPriority")); }
    void SetUseOwnPriority(bool AValue) { SetBool(QStringLiteral("C_UseOwnPriority"), AValue); }
    bool GetUseOwnRemindSetting() const { return GetBool(QStringLiteral("C_UseOwnRemindSetting")); }
    void SetUseOwnRemindSetting(bool AValue) { SetBool(QStringLiteral("C_UseOwnRemindSetting"), AValue); }
    // "C_UseOwnRemindSound".
    bool GetUseOwnRemindSoundFile() const { return GetBool(QStringLiteral("C_UseOwnRemindSound")); }
    void SetUseOwnRemindSoundFile(bool AValue) { SetBool(QStringLiteral("C_UseOwnRemindSound"), AValue); }
    bool GetUseOwnRemindActions() const { return GetBool(QStringLiteral("C_UseOwnRemindActions")); }
    void SetUseOwnRemindActions(bool AValue) { SetBool(QStringLiteral("C_UseOwnRemindActions"), AValue); }
    bool GetUseOwnComment() const { return GetBool(QStringLiteral("C_UseOwnComment")); }
    void SetUseOwnComment(bool AValue) { SetBool(QStringLiteral("C_UseOwnComment"), AValue); }
    bool GetUseOwnMobileComment() const { return GetBool(QStringLiteral("C_UseOwnMobileComment")); }
    void SetUseOwnMobileComment(bool AValue) { SetBool(QStringLiteral("C_UseOwnMobileComment"), AValue); }

protected:
    // The inherited defaults, then every flag cleared, the default label and
    // normal priority.
    void InitNewObject() override;

private:
    // A NULL column reads as the empty text, 0 or false.
    QString GetText(const QString &AFieldName) const;
    void SetText(const QString &AFieldName, const QString &AValue);
    int GetInt(const QString &AFieldName) const;
    void SetInt(const QString &AFieldName, int AValue);
    bool GetBool(const QString &AFieldName) const;
    void SetBool(const QString &AFieldName, bool AValue);
    void SetDate(const QString &AFieldName, TDateTime AValue);
    void SetID(const QString &AFieldName, int AValue);
};
