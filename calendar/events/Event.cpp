#include "calendar/events/Event.h"

#include "calendar/eventtask/EventTaskUtils.h"
#include "calendar/labels/EventLabel.h"
#include "calendar/recurrence/RecurrenceInfo.h"
#include "foundation/DateUtils.h"
#include "foundation/ImagesStore.h"
#include "foundation/VxRSStore.h"

QAB_DEFINE_DOMAIN_CLASS_WITH(TEvent, TEventTaskBase, TEventClass)

QUuid TEventClass::InfoTypeGUID() const
{
    static const QUuid guid = QUuid::fromString(QStringLiteral("{F5E19E90-33F6-4115-92E6-075576E1DC86}"));
    return guid;
}

QString TEventClass::InfoTypeName() const
{
    return TVxRSStore::Sole()->Event();
}

QString TEventClass::InfoTypePluralName() const
{
    return TVxRSStore::Sole()->Events();
}

QString TEventClass::TitleOfAll() const
{
    return TVxRSStore::Sole()->AllEvents();
}

QString TEventClass::TitleOfDeleted() const
{
    return TVxRSStore::Sole()->DeletedEvents();
}

QString TEventClass::TitleOfMyInfos() const
{
    return TVxRSStore::Sole()->MyEvents();
}

int TEventClass::ImageIndex() const
{
    return TImagesStore::ImageIndexOfEvent();
}

int TEventClass::ImageIndexOfAll() const
{
    return TImagesStore::ImageIndexOfAllEvents();
}

int TEventClass::SelectedIndexOfAll() const
{
    return TImagesStore::SelectedIndexOfAllEvents();
}

// ---- TEvent ------------------------------------------------------------------

TDateTime TEvent::GetBeginTime() const
{
    return TDateUtils::TimeOf(GetStartTime());
}

qint64 TEvent::GetDurationMinutes() const
{
    return TEventTaskUtils::GetDurationMinutes(*this);
}

void TEvent::SetBeginTime(TDateTime ATime)
{
    if (GetRecurrencePattern() == rpOnce)
        return;
    const qint64 duration = GetDurationMinutes();
    const TDateTime startDate = GetRecurrenceStartDate();
    const TDateTime time = TDateUtils::TimeOf(ATime);
    SetStartTime(TDateUtils::InvalidDate(startDate) ? time : TDateUtils::MergeDateTime(startDate, time));
    SetDurationMinutes(duration);
}

void TEvent::SetDurationMinutes(qint64 AMinutes)
{
    const TDateTime start = GetStartTime();
    if (GetRecurrencePattern() == rpOnce || TDateUtils::InvalidDateTime(start))
        return;
    SetEndTime(TDateUtils::IncMinute(start, AMinutes));
}

const TEventTaskLabelClass &TEvent::GetLabelClass() const
{
    return TEventTaskLabelBase::LabelClassOf(TEventLabel::ClassType());
}

std::unique_ptr<TRecurrenceInfo> TEvent::CreateRecurrenceInfo() const
{
    return std::make_unique<TRecurrenceInfo>(this);
}
