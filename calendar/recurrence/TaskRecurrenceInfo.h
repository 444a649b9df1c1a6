#pragma once

#include "calendar/recurrence/RecurrenceInfo.h"

// A task's recurrence rule: a rule that may count its next occurrence from
// the moment the task is completed, the pattern kind then choosing only the
// time unit.
class TTaskRecurrenceInfo : public TRecurrenceInfo, public IWritableTaskRecurrenceInfo
{
public:
    // The rule copied from ASource, or for nullptr the default rule of a task
    // (GetDefaultDurationMinutes and GetDefaultNextDueTime of this class);
    // then the on-completion flag copied from ATaskSource (false without it).
    explicit TTaskRecurrenceInfo(const IRecurrenceInfo *ASource = nullptr,
                                 const ITaskRecurrenceInfo *ATaskSource = nullptr);
    ~TTaskRecurrenceInfo() override;

    // Today at 0:00.
    static TDateTime GetDefaultNextDueTime();
    // -1: a task has no length.
    static qint64 GetDefaultDurationMinutes();
    TDateTime DefaultNextDueTime() const override;
    qint64 DefaultDurationMinutes() const override;

    // ---- ITaskRecurrenceInfo ---------------------------------------------------
    bool GetRecurrenceOnCompletionTime() const override;
    void SetRecurrenceOnCompletionTime(bool AValue) override;

    // Copies the on-completion flag only.
    static void CopyTaskRecurrenceInfo(const ITaskRecurrenceInfo &ASource, IWritableTaskRecurrenceInfo &ADest);
    // The rule, and the flag too when ASource is a task rule.
    void CopyFrom(const IRecurrenceInfo &ASource) override;
    // Compares the on-completion flags only.
    static bool SameTaskRecurrenceInfo(const ITaskRecurrenceInfo &ARule1, const ITaskRecurrenceInfo &ARule2);
    // The inherited test and the flags; a rule that is no task rule counts as
    // one without recurrence on completion.
    bool Equals(const TRecurrenceInfo *AValue) const override;

    // With recurrence on completion "2 weeks after this task is completed"
    // and the range from the start date; else the inherited description.
    QString GetDescriptionOfRecurrenceInfo() const override;

private:
    bool FRecurrenceOnCompletionTime = false;
};
