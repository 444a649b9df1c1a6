#pragma once

#include "calendar/eventtask/EventTaskBase.h"
#include "calendar/recurrence/RecurrenceInfoIntf.h"
#include "platform/core/Variant.h"

#include <QtCore/QList>

#include <memory>

// The record type of TTask: its class-level answers.
class TTaskClass : public TEventTaskBaseClass
{
public:
    using TEventTaskBaseClass::TEventTaskBaseClass;

    QString GetNameFieldName() const override { return QStringLiteral("C_Subject"); }
    // Tasks form an ordered tree.
    QString GetOrderFieldName() const override { return QStringLiteral("C_Order"); }
    QString GetParentIDFieldName() const override { return QStringLiteral("C_ParentID"); }
    QUuid InfoTypeGUID() const override;
    QString InfoTypeName() const override;
    QString InfoTypePluralName() const override;
    QString TitleOfAll() const override;
    QString TitleOfDeleted() const override;
    QString TitleOfMyInfos() const override;
    int ImageIndex() const override;
    int ImageIndexOfAll() const override;
    int SelectedIndexOfAll() const override;
    QString GotoShortCut() const override { return QStringLiteral("Ctrl+1"); }
    QString NewInfoShortCut() const override { return QStringLiteral("Shift+Ctrl+T"); }
    // The record default with the comment pane shown, a quarter of the height.
    TGeneralViewSettingRec DefaultGeneralViewSetting() const override;
};

// A task: a subject with its due time, state and reminder; tasks form an
// ordered tree. Record type 3 of every data file.
//
// State, completion percentage, completion time and completed flag stay
// consistent whichever of them changes (change handlers registered as
// mutually exclusive pairs, so that a change made by one does not run its
// partner). A task may have no due date (C_EndTimeIsNull).
//
// A recurring task, a regular task, is one record that moves on to its next
// occurrence each time it is completed and leaves a completed copy behind
// (InsertedCompletedTask, saved after the task by its mapper). It recurs by
// its rule from its scheduled occurrence, or a time after its completion;
// either way its range ends it: after its count, after its end date, or
// never. The times of every occurrence derive from the first occurrence's
// (C_FirstDueStartTime, C_FirstDueEndTime), counted from the start or, for a
// task with only a due time, from the end.
class TTask : public TEventTaskBase, public IWritableTaskRecurrenceInfo
{
    QAB_DOMAIN_OBJECT(TTask)
public:
    TTask();
    ~TTask() override;

    // --- columns ----------------------------------------------------------
    // "C_AssignedTo": the user the task is assigned to. The column holds a
    // user always: setting the null ID is ignored.
    int GetAssignedTo() const { return GetIDField(QStringLiteral("C_AssignedTo")); }
    void SetAssignedTo(int AValue);
    // "C_ScheduledTime": the occurrence a regular task stands for now.
    TDateTime GetScheduledTime() const { return GetDateField(QStringLiteral("C_ScheduledTime")); }
    void SetScheduledTime(TDateTime AValue) { SetDateField(QStringLiteral("C_ScheduledTime"), AValue); }
    // "C_RegularTaskID": the regular task a completed copy came from; the
    // null ID for the regular task itself and for plain tasks.
    int GetRegularTaskID() const { return GetIDField(QStringLiteral("C_RegularTaskID")); }
    void SetRegularTaskID(int AValue) { SetIDField(QStringLiteral("C_RegularTaskID"), AValue); }
    // "C_EndTimeIsNull": the task has no due date. Setting it clears the end.
    bool GetEndTimeIsNull() const { return GetBoolField(QStringLiteral("C_EndTimeIsNull")); }
    void SetEndTimeIsNull(bool AValue) { SetBoolField(QStringLiteral("C_EndTimeIsNull"), AValue); }
    TDateTime GetCompletionTime() const { return GetDateField(QStringLiteral("C_CompletionTime")); }
    void SetCompletionTime(TDateTime AValue) { SetDateField(QStringLiteral("C_CompletionTime"), AValue); }
    // "C_State"; EArgumentOutOfRangeException for a value outside TTaskState.
    TTaskState GetState() const { return static_cast<TTaskState>(GetIntField(QStringLiteral("C_State"))); }
    void SetState(TTaskState AValue);
    bool GetCompletedFlag() const { return GetBoolField(QStringLiteral("C_CompletedFlag")); }
    void SetCompletedFlag(bool AValue) { SetBoolField(QStringLiteral("C_CompletedFlag"), AValue); }
    // "C_CompletionPercent": 0 to 100.
    int GetCompletionPercent() const { return GetIntField(QStringLiteral("C_CompletionPercent")); }
    void SetCompletionPercent(int AValue) { SetIntField(QStringLiteral("C_CompletionPercent"), AValue); }
    // The times of the first occurrence ("C_FirstDueStartTime", "C_FirstDueEndTime").
    TDateTime GetFirstDueStartTime() const { return GetDateField(QStringLiteral("C_FirstDueStartTime")); }
    void SetFirstDueStartTime(TDateTime AValue) { SetDateField(QStringLiteral("C_FirstDueStartTime"), AValue); }
    TDateTime GetFirstDueEndTime() const { return GetDateField(QStringLiteral("C_FirstDueEndTime")); }
    void SetFirstDueEndTime(TDateTime AValue) { SetDateField(QStringLiteral("C_FirstDueEndTime"), AValue); }
    // "C_RecurrenceLeftTimes": occurrences still to come of a rule that ends
    // after its count.
    int GetRecurrenceLeftTimes() const { return GetIntField(QStringLiteral("C_RecurrenceLeftTimes")); }
    void SetRecurrenceLeftTimes(int AValue) { SetIntField(QStringLiteral("C_RecurrenceLeftTimes"), AValue); }
    // "C_RecurrenceRemindType": the remind type each new occurrence gets
    // back; it follows every change of the remind type.
    TRemindType GetRecurrenceRemindType() const
    {
        return static_cast<TRemindType>(GetIntField(QStringLiteral("C_RecurrenceRemindType")));
    }
    void SetRecurrenceRemindType(TRemindType AValue) { SetIntField(QStringLiteral("C_RecurrenceRemindType"), AValue); }
    bool GetRecurrenceRemindTypeIsNull() const;

    // --- ITaskRecurrenceInfo ("C_RecurrenceOnCompletionTime") -------------
    bool GetRecurrenceOnCompletionTime() const override
    {
        return GetBoolField(QStringLiteral("C_RecurrenceOnCompletionTime"));
    }
    void SetRecurrenceOnCompletionTime(bool AValue) override
    {
        SetBoolField(QStringLiteral("C_RecurrenceOnCompletionTime"), AValue);
    }

    // Whether occurrences count from the start or from the due (end) time: a
    // new recurring task that is no completed copy looks at its own start
    // and end, any other task at its first-due times; the end kind applies
    // when the start is null and the end is set.
    TTaskRecurrenceOnStartOrEndTimeKind GetTaskRecurrenceOnStartOrEndTimeKind() const;
    // The completed copy made by the last completion of this regular task
    // during a save; nullptr otherwise. Owned by the task.
    TTask *GetInsertedCompletedTask() const { return FInsertedCompletedTask.get(); }

    // --- regular tasks ----------------------------------------------------
    // The task recurs and is new (and no completed copy), or its rule changed.
    bool IsNewRegularTask() const;
    // With neither start nor end, the end := the recurrence start date.
    void AutoSetEndTimeByRecurrenceStartDate();
    // Moves a regular task on to its next occurrence, leaving no completed
    // copy (its remind type restored, a special remind time moved along);
    // nothing when there is none, and for a completed copy.
    void SkipOneOccurence();
    // The next occurrence of a regular task (date and begin time): by its
    // rule from the scheduled occurrence, or one interval after the day of
    // its completion (today when it has none) for a task that recurs after
    // completion, ended by the rule's range; the null date-time when none
    // is left and for a one-off task.
    TDateTime GetNextOccurrence();
    // Puts back what the completion in the last save changed in memory (the
    // moved occurrence, the state, the order) and drops the completed copy:
    // the mapper calls it when that save failed, so that it can be retried.
    void RestoreBeforeCompletion();

    // --- the scheduling base ----------------------------------------------
    // The time of day of the first-due start (start kind) or end (end kind);
    // midnight when that is null.
    TDateTime GetBeginTime() const override;
    // -1 when either first-due time is null; else the whole minutes between
    // them (never negative).
    qint64 GetDurationMinutes() const override;
    // Only for a recurring task with a duration: the first-due time of its
    // kind moves to ATime on its date, the duration kept.
    void SetBeginTime(TDateTime ATime) override;
    // Only for a recurring task: the other first-due time follows at
    // AMinutes; -1 clears it.
    void SetDurationMinutes(qint64 AMinutes) override;
    const TEventTaskLabelClass &GetLabelClass() const override;
    // A task rule with the on-completion flag.
    std::unique_ptr<TRecurrenceInfo> CreateRecurrenceInfo() const override;
    // Not in the recycle bin and not completed.
    bool IsRemindable() const override;

    // --- hooks ----------------------------------------------------------------
    // After the base's: a new regular task (or one whose rule changed) takes
    // its first-due times from its start and end, its count of occurrences
    // left, its scheduled occurrence at the recurrence start date and no
    // regular task.
    void DoBeforeSave() override;
    // In a save, after DoBeforeSave: a recurring task without start and end
    // becomes a one-off; a regular task completed since it was loaded leaves
    // its completed copy (InsertedCompletedTask) and moves to its next
    // occurrence, its reminder rewritten; without a next occurrence it stays
    // completed.
    void DoBeforeWrite() override;
    void SetModified(bool AValue) override;
    void DataHolderAfterScroll() override;

protected:
    // Assigned to its creator, the default label, no due date, whole-day, a
    // reminder one day ahead when switched on, not started.
    void InitNewObject() override;
    void RegisterFieldOnChanges() override;
    void AfterConstruction() override;

private:
    // The change handlers of the completion columns.
    void EndTimeChanged();
    void EndTimeIsNullChanged();
    void StateChangedSetPercent();
    void CompletionPercentChanged();
    void StateChangedSetCompletionTime();
    void CompletionTimeChanged();
    void StateChangedSetCompletedFlag();
    void CompletedFlagChanged();
    void StateChangedRemember();
    void RemindTypeChanged();

    void RetakeStates();
    // The task's times, scheduled occurrence, count and state for occurrence AOccurrence.
    void MoveToOccurrence(TDateTime AOccurrence);
    // MoveToOccurrence with the remind type restored and the special remind
    // time moved by the same distance.
    void AdvanceToOccurrence(TDateTime AOccurrence);
    void MakeCompletedCopy();
    void KeepValuesBeforeCompletion();

    TTaskState FLastNonCompletedState = tsNotStarted;
    TTaskState FOldState = tsNotStarted;
    std::unique_ptr<TTask> FInsertedCompletedTask;
    // The row as it stood before the completion of the current save.
    QList<Variant> FValuesBeforeCompletion;
};
