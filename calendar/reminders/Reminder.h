#pragma once

#include "datafile/mappers/VxModificationTrackObjectBase.h"
#include "records/eventtask/EventTaskTypes.h"

#include <QtCore/QString>

// The class of the reminder rows: T_Reminder, read and written through
// V_Reminder (the logged-in user's rows only). Record type -3 of the
// deletion log.
class TReminderClass : public TVxModificationTrackObjectClass
{
public:
    using TVxModificationTrackObjectClass::TVxModificationTrackObjectClass;
    QString GetTableNameWithoutPrefix() const override { return QStringLiteral("Reminder"); }
    QString GetTableName() const override { return QStringLiteral("V_Reminder"); }
    QString GetActualTableName() const override { return GetTableName(); }
    QString GetPhysicalTableName() const override { return QStringLiteral("T_Reminder"); }
    QString GetNameFieldName() const override { return QStringLiteral("C_Subject"); }
    int RecordTypeID() const override { return -3; }
    QString RecordTypePluralName() const override;
};

// One reminder row: what the reminder of an event or task shows to one user
// and when it fires. The rows are written by the mapper of events and tasks
// with every save; the reminder scanner reads them.
//
// IDs read NULL as the null ID; date-times read NULL as the null date-time
// and write the null date-time as NULL.
class TReminder : public TVxModificationTrackObjectBase
{
    QAB_DOMAIN_OBJECT(TReminder)
public:
    int UserID() const { return GetIDFieldValue(QStringLiteral("C_UserID")); }
    void SetUserID(int AValue) { SetIDFieldValue(QStringLiteral("C_UserID"), AValue); }
    int InfoTypeID() const { return GetIDFieldValue(QStringLiteral("C_InfoTypeID")); }
    void SetInfoTypeID(int AValue) { SetIDFieldValue(QStringLiteral("C_InfoTypeID"), AValue); }
    int InfoID() const { return GetIDFieldValue(QStringLiteral("C_InfoID")); }
    void SetInfoID(int AValue) { SetIDFieldValue(QStringLiteral("C_InfoID"), AValue); }
    // "C_Subject".
    QString Content() const;
    void SetContent(const QString &AValue);
    // "C_Location".
    QString Place() const;
    void SetPlace(const QString &AValue);
    // "C_AllDayFlag".
    bool WholeDayFlag() const;
    void SetWholeDayFlag(bool AValue);
    // The occurrence reminded of; the null date-time for a one-off record.
    TDateTime ScheduledTime() const { return GetDateTimeFieldValue(QStringLiteral("C_ScheduledTime")); }
    void SetScheduledTime(TDateTime AValue) { SetDateTimeFieldValue(QStringLiteral("C_ScheduledTime"), AValue); }
    TDateTime DueTime() const { return GetDateTimeFieldValue(QStringLiteral("C_DueTime")); }
    void SetDueTime(TDateTime AValue) { SetDateTimeFieldValue(QStringLiteral("C_DueTime"), AValue); }
    TDateTime RemindTime() const { return GetDateTimeFieldValue(QStringLiteral("C_RemindTime")); }
    void SetRemindTime(TDateTime AValue) { SetDateTimeFieldValue(QStringLiteral("C_RemindTime"), AValue); }
    // "C_RemindSound".
    QString RemindSoundFile() const;
    void SetRemindSoundFile(const QString &AValue);
    QString RemindActions() const;
    void SetRemindActions(const QString &AValue);

    // eottEvent for a row of an event, eottTask for one of a task (by the
    // record type IDs of the open file), else eottNone.
    TEventOrTaskType EventTaskType() const;

    // The reminder window's Dismiss of the logged-in user's row AReminderID
    // at ANow: a row of a recurring event moves to the first occurrence
    // after the later of its scheduled time and ANow and takes that
    // occurrence's reminder wholly (texts, whole-day flag, sound, actions,
    // times); any other row, and one whose event has no further reminder, is
    // deleted. Nothing happens when the row no longer exists.
    static void Dismiss(int AReminderID);
    static void Dismiss(int AReminderID, TDateTime ANow);

private:
    QString GetText(const QString &AFieldName) const;
    void SetText(const QString &AFieldName, const QString &AValue);
};
