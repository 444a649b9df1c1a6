#pragma once

#include "calendar/eventtask/EventTaskBase.h"
#include "calendar/recurrence/RecurrenceInfoIntf.h"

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

// A task: a subject with its due time, state and reminder; tasks form an ordered tree.
// Record type 3 of every data file.
class TTask : public TEventTaskBase, public IWritableTaskRecurrenceInfo
{
    QAB_DOMAIN_OBJECT(TTask)
public:
    // --- columns ----------------------------------------------------------
    // "C_RegularTaskID": the regular task a completed copy came from; the
    // null ID for the regular task itself and for plain tasks.
    int GetRegularTaskID() const { return GetIDField(QStringLiteral("C_RegularTaskID")); }
    void SetRegularTaskID(int AValue) { SetIDField(QStringLiteral("C_RegularTaskID"), AValue); }
    // The times of the first occurrence, from which every occurrence's times
    // are derived ("C_FirstDueStartTime", "C_FirstDueEndTime").
    TDateTime GetFirstDueStartTime() const { return GetDateField(QStringLiteral("C_FirstDueStartTime")); }
    void SetFirstDueStartTime(TDateTime AValue) { SetDateField(QStringLiteral("C_FirstDueStartTime"), AValue); }
    TDateTime GetFirstDueEndTime() const { return GetDateField(QStringLiteral("C_FirstDueEndTime")); }
    void SetFirstDueEndTime(TDateTime AValue) { SetDateField(QStringLiteral("C_FirstDueEndTime"), AValue); }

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
    TTaskState GetState() const { return static_cast<TTaskState>(GetIntField(QStringLiteral("C_State"))); }
};
