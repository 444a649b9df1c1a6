#pragma once

#include "tools/import/ImportInfoHelper.h"

// The import helper of tasks: the reminder switched on by a yes/no column at
// a time given by a reminder date and time column, and dates, state and
// reminder checked before the post.
class TImportTaskHelper : public TImportInfoHelper
{
public:
    TImportTaskHelper();

    static const TInfoObjectClass &GetInfoClass();

    // A new task has no reminder until a column switches it on.
    void DoInitNewRecord(TInfoObject *AInfoObject) override;
    // "ReminderOnOff" writes C_RemindType, "ReminderDate" and "ReminderTime"
    // C_RemindSpecialTime.
    QString GetActualFieldName(const QString &AOriginalFieldName) const override;
    // A true reminder flag reminds at the special time; the reminder date
    // sets that time and the reminder time its time of day.
    void SetFieldValue(TField *AField, const QString &AOriginalFieldName, const Variant &AValue) override;
    // Start and end keep their dates, within what the task's calendar can
    // show, the end not before the start; an unknown state becomes "not
    // started"; a reminder that could not ring any more is dropped, and a
    // negative lead time is counted from the end instead (or becomes a day).
    void DoPrepareSaveRecord(TInfoObject *AInfoObject) override;
};
