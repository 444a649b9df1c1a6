/*
 * Implements the task record type's class-level answers and the task object itself, which keeps
 * its state, completion percentage, completion time and completed flag consistent through
 * field-change handlers registered in pairs. A recurring task is prepared in DoBeforeSave, which
 * copies its start and end into the first-due columns, sets its count and sets its scheduled
 * occurrence. In a later DoBeforeWrite, a recurring task that became completed since it was loaded
 * has its row snapshotted, is cloned into a completed copy, and is advanced to the occurrence
 * GetNextOccurrence finds. RestoreBeforeCompletion undoes that in memory. FLastNonCompletedState
 * and FOldState are shared by the handlers and the save hooks; RetakeStates refreshes them after
 * construction, on scroll and when the modified flag is cleared.
 */
#include "calendar/tasks/Task.h"

#include "calendar/labels/TaskLabel.h"
#include "calendar/recurrence/RecurrenceOnCompletionTimePattern.h"
#include "calendar/recurrence/RecurrencePatternBase.h"
#include "calendar/recurrence/TaskRecurrenceInfo.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/widgets/ImagesStore.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/mapping/KeyGenerator.h"
#include "platform/core/Exception.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Fields.h"

#include <algorithm>
#include <cmath>

QAB_DEFINE_DOMAIN_CLASS_WITH(TTask, TEventTaskBase, TTaskClass)

QUuid TTaskClass::InfoTypeGUID() const
{
    // The static local is parsed on the first call only; later calls return the same value.
    static const QUuid guid = QUuid::fromString(QStringLiteral("{47666590-780C-470F-B438-15A3C1AA6DCD}"));
    return guid;
}

QString TTaskClass::InfoTypeName() const
{
    return TVxRSStore::Sole()->Task();
}

QString TTaskClass::InfoTypePluralName() const
{
    return TVxRSStore::Sole()->Tasks();
}

QString TTaskClass::TitleOfAll() const
{
    return TVxRSStore::Sole()->AllTasks();
}

QString TTaskClass::TitleOfDeleted() const
{
    return TVxRSStore::Sole()->DeletedTasks();
}

QString TTaskClass::TitleOfMyInfos() const
{
    return TVxRSStore::Sole()->MyTasks();
}

int TTaskClass::ImageIndex() const
{
    return TImagesStore::ImageIndexOfTask();
}

int TTaskClass::ImageIndexOfAll() const
{
    return TImagesStore::ImageIndexOfAllTasks();
}

int TTaskClass::SelectedIndexOfAll() const
{
    return TImagesStore::SelectedIndexOfAllTasks();
}

TGeneralViewSettingRec TTaskClass::DefaultGeneralViewSetting() const
{
    // Only the comment-pane settings differ from the base default; 25.0 is a percentage of the
    // view's height.
    TGeneralViewSettingRec rec = TInfoObjectClass::DefaultGeneralViewSetting();
    rec.ShowComment = true;
    rec.DetailsCommentHeightPercent = 25.0;
    return rec;
}

// ---- TTask ---------------------------------------------------------------------

namespace {

// 24 × 60 × 60 × 1000 = 86,400,000, so a TDateTime span in days times this constant gives
// milliseconds.
constexpr double CTaskMSecsPerDay = 24.0 * 60 * 60 * 1000;

// ADateTime moved by the span ASpan (days), to the millisecond.
TDateTime AddTaskSpan(TDateTime ADateTime, double ASpan)
{
    // Rounding to whole milliseconds removes floating error from a span taken as the difference of
    // two date-times: a one-hour span computed as 0.04166666672 days comes out as exactly
    // 3,600,000 ms.
    return std::round((ADateTime + ASpan) * CTaskMSecsPerDay) / CTaskMSecsPerDay;
}

bool TaskTimeIsSet(TDateTime ADateTime)
{
    return !TDateUtils::InvalidDateTime(ADateTime);
}

} // namespace

TTask::TTask() = default;

TTask::~TTask()
{
    BeforeDestruction();
}

void TTask::SetAssignedTo(int AValue)
{
    // Because the null ID is skipped, a creator with no ID leaves the column as it was.
    if (AValue != NullID)
        SetIDField(QStringLiteral("C_AssignedTo"), AValue);
}

void TTask::SetState(TTaskState AValue)
{
    // The check relies on tsNotStarted and tsPostponed being the lowest and highest states. A
    // rejected value throws before anything is written.
    if (AValue < tsNotStarted || AValue > tsPostponed)
        throw EArgumentOutOfRangeException();
    SetIntField(QStringLiteral("C_State"), AValue);
}

bool TTask::GetRecurrenceRemindTypeIsNull() const
{
    return FieldByName(QStringLiteral("C_RecurrenceRemindType"))->IsNull();
}

TTaskRecurrenceOnStartOrEndTimeKind TTask::GetTaskRecurrenceOnStartOrEndTimeKind() const
{
    // A new recurring task that is not a completed copy has not yet had its times copied into the
    // first-due columns by DoBeforeSave, so its own start and end are used. For example, start
    // unset and end set gives the end kind; both unset gives the start kind.
    const bool ownTimes = GetRecurrencePattern() != rpOnce && IsNew() && GetRegularTaskID() == NullID;
    const TDateTime start = ownTimes ? GetStartTime() : GetFirstDueStartTime();
    const TDateTime end = ownTimes ? GetEndTime() : GetFirstDueEndTime();
    if (!TaskTimeIsSet(start) && TaskTimeIsSet(end))
        return trosetkEndTime;
    return trosetkStartTime;
}

// ---- regular tasks ----------------------------------------------------------------

bool TTask::IsNewRegularTask() const
{
    if (GetRecurrencePattern() == rpOnce)
        return false;
    // A changed rule makes an existing task count as new, so DoBeforeSave seeds its first-due
    // times and count again.
    return (IsNew() && GetRegularTaskID() == NullID) || GetRecurrenceInfoModified();
}

void TTask::AutoSetEndTimeByRecurrenceStartDate()
{
    if (!TaskTimeIsSet(GetStartTime()) && !TaskTimeIsSet(GetEndTime()))
        SetEndTime(GetRecurrenceStartDate());
}

void TTask::SkipOneOccurence()
{
    // A completed copy carries its regular task's key in C_RegularTaskID.
    if (GetRegularTaskID() != NullID)
        return;  // a completed copy does not recur
    const TDateTime next = GetNextOccurrence();
    if (TaskTimeIsSet(next))
        AdvanceToOccurrence(next);
}

TDateTime TTask::GetNextOccurrence()
{
    if (GetRecurrencePattern() == rpOnce)
        return NullDateTime;
    TDateTime next = NullDateTime;
    if (GetRecurrenceOnCompletionTime()) {
        const TRecurrenceRangeType range = GetRecurrenceRangeType();
        // The count is decremented by MoveToOccurrence, so this stops a count-ended rule once no
        // occurrences are left.
        if (range == rrtEndByTimes && GetRecurrenceLeftTimes() < 1)
            return NullDateTime;
        const TDateTime completion = GetCompletionTime();
        // Only the date of the completion counts; its time of day is dropped.
        const TDateTime from = TaskTimeIsSet(completion) ? TDateUtils::DateOf(completion) : TDateTimeConv::Date();
        next = TRecurrenceOnCompletionTimePattern::GetNextDueDate(this, from);
        if (!TaskTimeIsSet(next))
            return NullDateTime;
        // The pattern yields a date; the first occurrence's time of day is put back on it.
        next = TDateUtils::MergeDateTime(next, GetBeginTime());
        const TDateTime endDate = GetRecurrenceEndDate();
        // Half a millisecond of tolerance keeps an occurrence on the end date itself despite
        // rounding. With end date D and begin time 09:00, an occurrence at D 09:00 is kept, while
        // D+1 09:00 gives the null date-time.
        if (range == rrtEndByDate && TaskTimeIsSet(endDate)
            && next > TDateUtils::MergeDateTime(endDate, GetBeginTime()) + 0.5 / CTaskMSecsPerDay)
            return NullDateTime;
        return next;
    }
    const TRecurrencePatternBase *engine = GetRecurrencePatternObj();
    if (!engine)
        return NullDateTime;
    // A rule that is not based on completion counts on from the occurrence the task currently
    // stands for, not from when it was done.
    next = engine->GetNextDueDate(GetScheduledTime());
    if (!TaskTimeIsSet(next))
        return NullDateTime;
    return TDateUtils::MergeDateTime(next, GetBeginTime());
}

void TTask::MoveToOccurrence(TDateTime AOccurrence)
{
    SetScheduledTime(AOccurrence);
    // The count is decremented on every move, but GetNextOccurrence consults it only for
    // count-ended rules.
    SetRecurrenceLeftTimes(GetRecurrenceLeftTimes() - 1);
    const TDateTime firstStart = GetFirstDueStartTime();
    const TDateTime firstEnd = GetFirstDueEndTime();
    // In the start kind the first occurrence's span is kept. First start day 1 09:00 and first end
    // day 2 17:30 give a span of about 1.354 days, so occurrence day 8 09:00 ends on day 9 at
    // 17:30. A negative span collapses the end onto the start.
    if (TaskTimeIsSet(firstStart)) {
        SetStartTime(AOccurrence);
        if (!TaskTimeIsSet(firstEnd))
            SetEndTime(NullDateTime);
        else if (firstEnd - firstStart >= 0)
            SetEndTime(AddTaskSpan(AOccurrence, firstEnd - firstStart));
        else
            SetEndTime(AOccurrence);
    } else if (TaskTimeIsSet(firstEnd)) {
        // With only a due time, the occurrence becomes the due time. With neither first-due time
        // set, the times are left unchanged.
        SetStartTime(NullDateTime);
        SetEndTime(AOccurrence);
    }
    // The C_State handlers, when they run, reset the percentage, completion time and completed
    // flag to match a not-started task.
    SetState(tsNotStarted);
}

void TTask::AdvanceToOccurrence(TDateTime AOccurrence)
{
    // This must be read before MoveToOccurrence overwrites the scheduled time.
    const TDateTime previous = GetScheduledTime();
    if (!GetRecurrenceRemindTypeIsNull())
        SetRemindType(GetRecurrenceRemindType());
    MoveToOccurrence(AOccurrence);
    const TDateTime special = GetRemindSpecialTime();
    // The special remind time moves by the distance between occurrences. Previous Monday 09:00,
    // next Wednesday 09:00 and special Sunday 18:00 give Tuesday 18:00.
    if (TaskTimeIsSet(special) && TaskTimeIsSet(previous))
        SetRemindSpecialTime(AddTaskSpan(special, AOccurrence - previous));
}

void TTask::MakeCompletedCopy()
{
    TKeyGeneratorBase *generator = TKeyGeneratorBase::Sole(true);
    if (!generator)
        throw EInvalidOperation(QStringLiteral("No key generator class is registered: a task copy cannot get a key."));
    // The copy points back at the task: a task not stored yet takes the key
    // it will be stored under now.
    int key = GetKey();
    // An unsaved task has no key yet. The copy's C_RegularTaskID must match the key the task will
    // be stored under, so a key is reserved and kept as the pre-generated key.
    if (key == NullID) {
        key = PreGeneratedKey();
        if (key == NullID) {
            key = generator->NextID(GetTableName(), GetKeyFieldName());
            SetPreGeneratedKey(key);
        }
    }
    std::unique_ptr<TDomainObject> clone = Clone(false);
    // The cast relies on the clone of a TTask being a TTask; the task owns the copy from here on.
    FInsertedCompletedTask.reset(static_cast<TTask *>(clone.release()));
    TTask &copy = *FInsertedCompletedTask;
    // Marking the copy as new makes it an inserted row, not an update of the task's row.
    copy.SetAsNew();
    copy.SetRegularTaskID(key);
    const int copyKey = generator->NextID(copy.GetTableName(), copy.GetKeyFieldName());
    copy.SetPreGeneratedKey(copyKey);
    // The copy takes the task's place in the order, and the task gets the default order computed
    // for the copy's key.
    copy.SetOrder(Order());
    copy.SetModified(true);
    SetOrder(GetDefaultOrder(copyKey));
}

void TTask::KeepValuesBeforeCompletion()
{
    // Values are stored by field index, so restoring depends on the same field list, in the same
    // order.
    FValuesBeforeCompletion.clear();
    const TFields &fields = DataHolder()->Fields();
    for (int i = 0; i < fields.Count(); ++i)
        FValuesBeforeCompletion.append(fields.Field(i)->Value());
}

void TTask::RestoreBeforeCompletion()
{
    // The copy is dropped even when there is no snapshot to restore.
    FInsertedCompletedTask.reset();
    if (FValuesBeforeCompletion.isEmpty() || !DataHolder())
        return;
    const TFields &fields = DataHolder()->Fields();
    // If the field count no longer matches, nothing is restored and the snapshot is kept.
    if (fields.Count() != FValuesBeforeCompletion.size())
        return;
    EnsureEditMode();
    // With the handlers off, restoring the state does not let them rewrite the restored
    // percentage, completion time or flag.
    DisableFieldOnChange();
    try {
        for (int i = 0; i < fields.Count(); ++i) {
            TField *field = fields.Field(i);
            const Variant &value = FValuesBeforeCompletion.at(i);
            if (value.isNull())
                field->Clear();
            else
                field->SetValue(value);
        }
    } catch (...) {
        EnableFieldOnChange();
        throw;
    }
    EnableFieldOnChange();
    FValuesBeforeCompletion.clear();
}

// ---- the scheduling base -----------------------------------------------------------

TDateTime TTask::GetBeginTime() const
{
    const TDateTime time = GetTaskRecurrenceOnStartOrEndTimeKind() == trosetkStartTime ? GetFirstDueStartTime()
                                                                                       : GetFirstDueEndTime();
    // Only the fraction of the day is kept: a first-due time of day D 14:30 gives 14:30 (about
    // 0.604 days).
    return TaskTimeIsSet(time) ? TDateUtils::TimeOf(time) : 0.0;
}

qint64 TTask::GetDurationMinutes() const
{
    const TDateTime start = GetFirstDueStartTime();
    const TDateTime end = GetFirstDueEndTime();
    if (!TaskTimeIsSet(start) || !TaskTimeIsSet(end))
        return -1;
    // Whole minutes, with an end before the start clamped to 0. For example, 09:00 to 10:45 gives
    // 105.
    return std::max<qint64>(0, TDateUtils::MinutesBetween(end, start));
}

void TTask::SetBeginTime(TDateTime ATime)
{
    if (GetRecurrencePattern() == rpOnce)
        return;
    // The duration is read before the move; measured afterwards it would already reflect the
    // shifted time. Start 09:00, end 10:30 and ATime 14:00 give 14:00 to 15:30.
    const qint64 duration = GetDurationMinutes();
    if (duration == -1)
        return;
    if (GetTaskRecurrenceOnStartOrEndTimeKind() == trosetkStartTime) {
        const TDateTime start = GetFirstDueStartTime();
        if (TaskTimeIsSet(start))
            SetFirstDueStartTime(TDateUtils::MergeDateTime(start, ATime));
    } else {
        const TDateTime end = GetFirstDueEndTime();
        if (TaskTimeIsSet(end))
            SetFirstDueEndTime(TDateUtils::MergeDateTime(end, ATime));
    }
    SetDurationMinutes(duration);
}

void TTask::SetDurationMinutes(qint64 AMinutes)
{
    if (GetRecurrencePattern() == rpOnce)
        return;
    if (GetTaskRecurrenceOnStartOrEndTimeKind() == trosetkStartTime) {
        // In the start kind the end follows the start; -1 means no end.
        if (AMinutes == -1) {
            SetFirstDueEndTime(NullDateTime);
            return;
        }
        const TDateTime start = GetFirstDueStartTime();
        if (TaskTimeIsSet(start))
            SetFirstDueEndTime(TDateUtils::IncMinute(start, AMinutes));
    } else {
        if (AMinutes == -1) {
            SetFirstDueStartTime(NullDateTime);
            return;
        }
        const TDateTime end = GetFirstDueEndTime();
        if (TaskTimeIsSet(end))
            SetFirstDueStartTime(TDateUtils::IncMinute(end, -AMinutes));
    }
}

const TEventTaskLabelClass &TTask::GetLabelClass() const
{
    return TEventTaskLabelBase::LabelClassOf(TTaskLabel::ClassType());
}

std::unique_ptr<TRecurrenceInfo> TTask::CreateRecurrenceInfo() const
{
    return std::make_unique<TTaskRecurrenceInfo>(this, this);
}

bool TTask::IsRemindable() const
{
    // Completed tasks are never reminded of, whatever the base allows.
    return TEventTaskBase::IsRemindable() && GetState() != tsCompleted;
}

// ---- hooks ----------------------------------------------------------------------

void TTask::InitNewObject()
{
    TEventTaskBase::InitNewObject();
    // A creator with the null ID leaves C_AssignedTo untouched, because SetAssignedTo ignores it.
    SetAssignedTo(Creator());
    SetLabelID(1);
    SetEndTimeIsNull(true);
    SetWholeDayFlag(true);
    // 1440 minutes is one day before the due time.
    SetRemindBeforeMinutes(1440);
    SetState(tsNotStarted);
    SetCompletedFlag(false);
    SetCompletionPercent(0);
    SetRecurrenceOnCompletionTime(false);
}

void TTask::RegisterFieldOnChanges()
{
    TEventTaskBase::RegisterFieldOnChanges();
    // The handlers are held in locals because the same objects are needed again for the mutex
    // pairs below.
    const TFieldOnChangeProc endTime(this, &TTask::EndTimeChanged);
    const TFieldOnChangeProc endTimeIsNull(this, &TTask::EndTimeIsNullChanged);
    const TFieldOnChangeProc statePercent(this, &TTask::StateChangedSetPercent);
    const TFieldOnChangeProc percent(this, &TTask::CompletionPercentChanged);
    const TFieldOnChangeProc stateCompletionTime(this, &TTask::StateChangedSetCompletionTime);
    const TFieldOnChangeProc completionTime(this, &TTask::CompletionTimeChanged);
    const TFieldOnChangeProc stateCompletedFlag(this, &TTask::StateChangedSetCompletedFlag);
    const TFieldOnChangeProc completedFlag(this, &TTask::CompletedFlagChanged);

    RegisterFieldOnChange(QStringLiteral("C_EndTime"), endTime);
    RegisterFieldOnChange(QStringLiteral("C_EndTimeIsNull"), endTimeIsNull);
    // C_State carries four handlers: the percentage, the completion time, the completed flag and
    // the remembered state.
    RegisterFieldOnChange(QStringLiteral("C_State"), statePercent);
    RegisterFieldOnChange(QStringLiteral("C_CompletionPercent"), percent);
    RegisterFieldOnChange(QStringLiteral("C_State"), stateCompletionTime);
    RegisterFieldOnChange(QStringLiteral("C_CompletionTime"), completionTime);
    RegisterFieldOnChange(QStringLiteral("C_State"), stateCompletedFlag);
    RegisterFieldOnChange(QStringLiteral("C_CompletedFlag"), completedFlag);
    RegisterFieldOnChange(QStringLiteral("C_State"), TFieldOnChangeProc(this, &TTask::StateChangedRemember));
    RegisterFieldOnChange(QStringLiteral("C_RemindType"), TFieldOnChangeProc(this, &TTask::RemindTypeChanged));

    // Each pair is mutually exclusive, so StateChangedSetPercent setting 100 does not run
    // CompletionPercentChanged back. StateChangedRemember and RemindTypeChanged have no partner.
    RegisterMutexFieldOnChanges(endTime, endTimeIsNull);
    RegisterMutexFieldOnChanges(statePercent, percent);
    RegisterMutexFieldOnChanges(stateCompletionTime, completionTime);
    RegisterMutexFieldOnChanges(stateCompletedFlag, completedFlag);
}

void TTask::EndTimeChanged()
{
    const bool isNull = !TaskTimeIsSet(GetEndTime());
    // The flag is written only when it differs, which stops an endless round of changes with
    // EndTimeIsNullChanged.
    if (GetEndTimeIsNull() != isNull)
        SetEndTimeIsNull(isNull);
}

void TTask::EndTimeIsNullChanged()
{
    // Clearing the flag while the end is unset leaves the end as it is.
    if (GetEndTimeIsNull() && TaskTimeIsSet(GetEndTime()))
        SetEndTime(NullDateTime);
}

void TTask::StateChangedSetPercent()
{
    switch (GetState()) {
    case tsNotStarted:
        SetCompletionPercent(0);
        break;
    case tsCompleted:
        SetCompletionPercent(100);
        break;
    // States between not started and completed keep their percentage.
    default:
        break;
    }
}

void TTask::CompletionPercentChanged()
{
    const int percent = GetCompletionPercent();
    // Values outside 0 to 100 leave the state alone.
    if (percent < 0 || percent > 100)
        return;
    TTaskState state = tsInProgress;
    if (percent == 0)
        state = tsNotStarted;
    else if (percent == 100)
        state = tsCompleted;
    else if (GetState() == tsCompleted && FLastNonCompletedState != tsNotStarted)
        state = FLastNonCompletedState;
    if (GetState() != state)
        SetState(state);
}

void TTask::StateChangedSetCompletionTime()
{
    if (GetState() != tsCompleted) {
        if (TaskTimeIsSet(GetCompletionTime()))
            SetCompletionTime(NullDateTime);
        return;
    }
    // Whole-day tasks get the date only; other tasks also get the time.
    SetCompletionTime(GetWholeDayFlag() ? TDateTimeConv::Date() : TDateTimeConv::Now());
}

void TTask::CompletionTimeChanged()
{
    if (TaskTimeIsSet(GetCompletionTime())) {
        if (GetState() != tsCompleted)
            SetState(tsCompleted);
    } else if (GetState() == tsCompleted) {
        // Clearing the completion time of a completed task returns it to its remembered state,
        // which may be not started.
        SetState(FLastNonCompletedState);
    }
}

void TTask::StateChangedSetCompletedFlag()
{
    const bool completed = GetState() == tsCompleted;
    if (GetCompletedFlag() != completed)
        SetCompletedFlag(completed);
}

void TTask::CompletedFlagChanged()
{
    // Clearing the flag always gives not started, not the remembered state.
    const TTaskState state = GetCompletedFlag() ? tsCompleted : tsNotStarted;
    if (GetState() != state)
        SetState(state);
}

void TTask::StateChangedRemember()
{
    // Only non-completed states are remembered, so leaving completed has somewhere to return to.
    if (GetState() != tsCompleted)
        FLastNonCompletedState = GetState();
}

void TTask::RemindTypeChanged()
{
    // Keeps the remind type that AdvanceToOccurrence restores for each new occurrence.
    SetRecurrenceRemindType(GetRemindType());
}

void TTask::RetakeStates()
{
    if (!DataHolder() || !IsEffective())
        return;
    const TTaskState state = GetState();
    // A task loaded as completed remembers not started.
    FLastNonCompletedState = state == tsCompleted ? tsNotStarted : state;
    // DoBeforeWrite compares against this to tell a completion made since loading from one already
    // stored.
    FOldState = state;
}

void TTask::AfterConstruction()
{
    TEventTaskBase::AfterConstruction();
    RetakeStates();
}

void TTask::SetModified(bool AValue)
{
    TEventTaskBase::SetModified(AValue);
    // Clearing the modified flag makes the current state the new baseline.
    if (!AValue)
        RetakeStates();
}

void TTask::DataHolderAfterScroll()
{
    TEventTaskBase::DataHolderAfterScroll();
    // The copy and the snapshot belong to the row left behind.
    FInsertedCompletedTask.reset();
    FValuesBeforeCompletion.clear();
    RetakeStates();
}

void TTask::DoBeforeSave()
{
    TEventTaskBase::DoBeforeSave();
    if (!IsNewRegularTask())
        return;
    // The first-due columns must be set before GetBeginTime below, because for an existing task
    // whose rule changed it reads them.
    SetFirstDueStartTime(GetStartTime());
    SetFirstDueEndTime(GetEndTime());
    // The current occurrence is the first, so a rule of 5 times leaves 4.
    SetRecurrenceLeftTimes(GetRecurrenceTimes() - 1);
    const TDateTime startDate = GetRecurrenceStartDate();
    SetScheduledTime(TaskTimeIsSet(startDate) ? TDateUtils::MergeDateTime(startDate, GetBeginTime()) : NullDateTime);
    SetRegularTaskID(NullID);
}

void TTask::DoBeforeWrite()
{
    TEventTaskBase::DoBeforeWrite();
    // A recurring task with no start and no end has nothing to move, so it is made a one-off.
    if (GetRecurrencePattern() != rpOnce && !TaskTimeIsSet(GetStartTime()) && !TaskTimeIsSet(GetEndTime()))
        SetRecurrencePattern(rpOnce);
    // Leftovers from an earlier save are dropped before a new completion can make them again.
    FInsertedCompletedTask.reset();
    FValuesBeforeCompletion.clear();
    // Nothing more is done for one-offs, completed copies, tasks already completed when loaded,
    // and tasks not completed now.
    if (GetRecurrencePattern() == rpOnce || GetRegularTaskID() != NullID || FOldState == tsCompleted
        || GetState() != tsCompleted)
        return;
    const TDateTime next = GetNextOccurrence();
    if (!TaskTimeIsSet(next))
        return;  // the series ends completed
    // The snapshot is taken before any change, and the copy is made before the advance, so the
    // copy carries the completed values.
    KeepValuesBeforeCompletion();
    MakeCompletedCopy();
    AdvanceToOccurrence(next);
    // The reminder records are inserted again for the new occurrence, unless reminding is off.
    SetReminderRecordsOperationKind(GetRemindType() != rtNoRemind ? rrokReInsert : rrokNone);
}
