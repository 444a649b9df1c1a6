#pragma once

#include "tools/import/ImportInfoHelper.h"

// The import helper of events: start and end from a date column and a time
// column each (in either order), the reminder switched on by a yes/no
// column and its lead time counted from a reminder date and time, and the
// times checked before the post.
class TImportEventHelper : public TImportInfoHelper
{
public:
    TImportEventHelper();

    static const TInfoObjectClass &GetInfoClass();

    // A new event has no reminder until a column switches it on.
    void DoInitNewRecord(TInfoObject *AInfoObject) override;
    // "StartTime_Date" and "StartTime_Time" write C_StartTime,
    // "EndTime_Date" and "EndTime_Time" C_EndTime, "ReminderOnOff"
    // C_RemindType, "ReminderDate" and "ReminderTime" C_RemindBeforeMinutes.
    QString GetActualFieldName(const QString &AOriginalFieldName) const override;
    // A date keeps the time already in the field and a time the date; the
    // reminder date gives the minutes between it and the start (so the start
    // columns come first in the file), the reminder time then takes its
    // minutes after midnight off them. A value that is no date or time is
    // left out.
    void SetFieldValue(TField *AField, const QString &AOriginalFieldName, const Variant &AValue) override;
    // A start or end the event's calendar cannot show is dropped, an end
    // before the start becomes the start, and an event that starts in the
    // past (or has no start) gets no reminder.
    void DoPrepareSaveRecord(TInfoObject *AInfoObject) override;
};
