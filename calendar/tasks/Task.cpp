#include "calendar/tasks/Task.h"

#include "calendar/labels/TaskLabel.h"
#include "calendar/recurrence/TaskRecurrenceInfo.h"
#include "foundation/DateUtils.h"
#include "foundation/ImagesStore.h"
#include "foundation/VxRSStore.h"

QAB_DEFINE_DOMAIN_CLASS_WITH(TTask, TEventTaskBase, TTaskClass)

QUuid TTaskClass::InfoTypeGUID() const
{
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
    TGeneralViewSettingRec rec = TInfoObjectClass::DefaultGeneralViewSetting();
    rec.ShowComment = true;
    rec.DetailsCommentHeightPercent = 25.0;
    return rec;
}

// ---- TTask ---------------------------------------------------------------------

TTaskRecurrenceOnStartOrEndTimeKind TTask::GetTaskRecurrenceOnStartOrEndTimeKind() const
{
    const bool ownTimes = GetRecurrencePattern() != rpOnce && IsNew() && GetRegularTaskID() == NullID;
    const TDateTime start = ownTimes ? GetStartTime() : GetFirstDueStartTime();
    const TDateTime end = ownTimes ? GetEndTime() : GetFirstDueEndTime();
    if (TDateUtils::InvalidDateTime(start) && !TDateUtils::InvalidDateTime(end))
        return trosetkEndTime;
    return trosetkStartTime;
}

TDateTime TTask::GetBeginTime() const
{
    const TDateTime time = GetTaskRecurrenceOnStartOrEndTimeKind() == trosetkStartTime ? GetFirstDueStartTime()
                                                                                       : GetFirstDueEndTime();
    return TDateUtils::InvalidDateTime(time) ? 0.0 : TDateUtils::TimeOf(time);
}

qint64 TTask::GetDurationMinutes() const
{
    const TDateTime start = GetFirstDueStartTime();
    const TDateTime end = GetFirstDueEndTime();
    if (TDateUtils::InvalidDateTime(start) || TDateUtils::InvalidDateTime(end))
        return -1;
    return std::max<qint64>(0, TDateUtils::MinutesBetween(end, start));
}

void TTask::SetBeginTime(TDateTime ATime)
{
    if (GetRecurrencePattern() == rpOnce)
        return;
    const qint64 duration = GetDurationMinutes();
    if (duration == -1)
        return;
    if (GetTaskRecurrenceOnStartOrEndTimeKind() == trosetkStartTime) {
        const TDateTime start = GetFirstDueStartTime();
        if (!TDateUtils::InvalidDateTime(start))
            SetFirstDueStartTime(TDateUtils::MergeDateTime(start, ATime));
    } else {
        const TDateTime end = GetFirstDueEndTime();
        if (!TDateUtils::InvalidDateTime(end))
            SetFirstDueEndTime(TDateUtils::MergeDateTime(end, ATime));
    }
    SetDurationMinutes(duration);
}

void TTask::SetDurationMinutes(qint64 AMinutes)
{
    if (GetRecurrencePattern() == rpOnce)
        return;
    if (GetTaskRecurrenceOnStartOrEndTimeKind() == trosetkStartTime) {
        if (AMinutes == -1) {
            SetFirstDueEndTime(NullDateTime);
            return;
        }
        const TDateTime start = GetFirstDueStartTime();
        if (!TDateUtils::InvalidDateTime(start))
            SetFirstDueEndTime(TDateUtils::IncMinute(start, AMinutes));
    } else {
        if (AMinutes == -1) {
            SetFirstDueStartTime(NullDateTime);
            return;
        }
        const TDateTime end = GetFirstDueEndTime();
        if (!TDateUtils::InvalidDateTime(end))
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
    return TEventTaskBase::IsRemindable() && GetState() != tsCompleted;
}
