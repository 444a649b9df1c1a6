#include "calendar/events/Event.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/events/DeletedEventItems.h"
#include "calendar/events/EventGateway.h"
#include "calendar/events/EventItem.h"
#include "calendar/events/SpecialEventItems.h"
#include "calendar/eventtask/EventTaskUtils.h"
#include "calendar/labels/EventLabel.h"
#include "calendar/labels/EventTaskLabelTypes.h"
#include "calendar/recurrence/RecurrenceInfo.h"
#include "calendar/recurrence/RecurrencePatternBase.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/widgets/ImagesStore.h"
#include "foundation/options/Options.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"
#include "platform/dataset/Field.h"
#include "records/contacts/Contact.h"
#include "records/core/InfoObjectLists.h"
#include "records/types/InfoTypeMgr.h"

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

namespace {

constexpr int BirthdayEventLabelID = eltBirthday + 1;
constexpr int AnniversaryEventLabelID = eltAnniversary + 1;
constexpr int DefaultEventLabelID = eltNone + 1;
constexpr TDateTime NewEventLength = 30.0 / (24 * 60);
constexpr qint64 AnniversaryEventMinutes = 1440;
constexpr int AnniversaryRecurrenceTimes = 100;

} // namespace

TEvent::TEvent() = default;

TEvent::~TEvent()
{
    // The changed occurrences refer to the event: they go first.
    FreeOccurrenceLists();
}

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

// ---- due dates ----------------------------------------------------------------

TDateTime TEvent::SkipDeletedForward(TDateTime ADue)
{
    const TDeletedEventItems *deleted = GetDeletedItems();
    if (deleted->GetCount() == 0)
        return ADue;
    const TRecurrencePatternBase *engine = GetRecurrencePatternObj();
    TDateTime due = ADue;
    while (engine && !TDateUtils::InvalidDateTime(due) && deleted->ItemDeleted(due)) {
        const TDateTime next = engine->GetNextDueDate(due);
        if (TDateUtils::InvalidDate(next))
            return next;
        due = TDateUtils::MergeDateTime(next, GetStartTime());
    }
    return due;
}

TDateTime TEvent::GetNextDueDateTime(TDateTime AFromDateTime)
{
    return SkipDeletedForward(TEventTaskBase::GetNextDueDateTime(AFromDateTime));
}

TDateTime TEvent::GetThisOrNextDueDateTime(TDateTime AFromDateTime)
{
    return SkipDeletedForward(TEventTaskBase::GetThisOrNextDueDateTime(AFromDateTime));
}

TDateTime TEvent::GetPrevDueDateTime(TDateTime AFromDateTime)
{
    const TRecurrencePatternBase *engine = GetRecurrencePatternObj();
    if (!engine)
        return NullDateTime;
    const TDeletedEventItems *deleted = GetDeletedItems();
    TDateTime from = AFromDateTime;
    for (;;) {
        const TDateTime date = engine->GetPrevDueDate(from);
        if (TDateUtils::InvalidDate(date))
            return date;
        const TDateTime due = TDateUtils::MergeDateTime(date, GetStartTime());
        if (!deleted->ItemDeleted(due))
            return due;
        from = due;
    }
}

void TEvent::AutoSetWholeDayFlag()
{
    const TDateTime start = GetStartTime();
    const TDateTime end = GetEndTime();
    if (!TDateUtils::InvalidDateTime(start) && !TDateUtils::InvalidDateTime(end) && TDateUtils::SameDateTime(start, end)
        && !TDateUtils::SameTime(TDateUtils::TimeOf(start), 0.0)) {
        if (GetWholeDayFlag())
            SetWholeDayFlag(false);
        return;
    }
    TEventTaskBase::AutoSetWholeDayFlag();
}

// ---- the reminder of the coming occurrence ---------------------------------------

std::unique_ptr<TReminderInfo> TEvent::GetReminderInfo(TDateTime AFromDateTime)
{
    std::unique_ptr<TReminderInfo> info = TEventTaskBase::GetReminderInfo(AFromDateTime);
    const auto dueTheDayBefore = [&info] {
        if (!TDateUtils::InvalidDateTime(info->GetDueTime()))
            info->SetDueTime(info->GetDueTime() - 1.0);
    };
    if (GetRecurrencePattern() == rpOnce) {
        if (GetRemindType() == rtBeforeEndTime && GetWholeDayFlag())
            dueTheDayBefore();
        return info;
    }

    const TDateTime from = TDateUtils::InvalidDateTime(AFromDateTime) ? TDateTimeConv::Date() : AFromDateTime;
    const TDateTime occurrence = GetThisOrNextDueDateTime(from);
    if (TDateUtils::InvalidDateTime(occurrence)) {
        info->SetNextRemindTime(NullDateTime);
        return info;
    }
    info->SetScheduledTime(occurrence);

    const TEventItem *item = GetHasSpecialItem() ? GetSpecialItem(occurrence) : nullptr;
    if (item) {
        info->Update(*item);
        if (item->GetRemindType() == rtBeforeEndTime && item->GetWholeDayFlag())
            dueTheDayBefore();
    } else {
        const TDateTime occurrenceEnd = TDateUtils::IncMinute(occurrence, GetDurationMinutes());
        switch (GetRemindType()) {
        case rtBeforeStartTime:
            info->SetDueTime(occurrence);
            info->SetNextRemindTime(TDateUtils::IncMinute(occurrence, -GetRemindBeforeMinutes()));
            break;
        case rtBeforeEndTime:
            info->SetDueTime(occurrenceEnd);
            info->SetNextRemindTime(TDateUtils::IncMinute(occurrenceEnd, -GetRemindBeforeMinutes()));
            if (GetWholeDayFlag())
                dueTheDayBefore();
            break;
        default:
            info->SetNextRemindTime(NullDateTime);
            break;
        }
    }
    // An event in the recycle bin reminds of nothing, whichever occurrence.
    if (!IsRemindable())
        info->SetNextRemindTime(NullDateTime);

    const int label = GetLabelID();
    const TCalendarArithmetic *arithmetic = GetCalendarArithmetic();
    if (GetRecurrencePattern() == rpAnnually && GetRecurrenceFrequency() == 1
        && (label == BirthdayEventLabelID || label == AnniversaryEventLabelID) && arithmetic
        && !TDateUtils::InvalidDate(GetRecurrenceStartDate())) {
        const int age = arithmetic->YearsBetween(GetRecurrenceStartDate(), TDateUtils::DateOf(occurrence));
        info->SetContent(info->GetContent() + QStringLiteral(" (") + QString::number(age) + u')');
    }
    return info;
}

// ---- columns and occurrence lists -------------------------------------------------

bool TEvent::GetHasSpecialItem() const
{
    return GetBoolField(QStringLiteral("C_HasSpecialItem"));
}

void TEvent::SetHasSpecialItem(bool AValue)
{
    SetBoolField(QStringLiteral("C_HasSpecialItem"), AValue);
}

QString TEvent::GetDeletedEventItems() const
{
    return GetTextField(QStringLiteral("C_DeletedEventItems"));
}

void TEvent::SetDeletedEventItems(const QString &AValue)
{
    if (!AValue.trimmed().isEmpty()) {
        SetTextField(QStringLiteral("C_DeletedEventItems"), AValue);
        return;
    }
    TField *field = FieldByName(QStringLiteral("C_DeletedEventItems"));
    if (field->IsNull())
        return;
    EnsureEditMode();
    field->Clear();
}

TDeletedEventItems *TEvent::GetDeletedItems() const
{
    if (!FDeletedItems)
        FDeletedItems = std::make_unique<TDeletedEventItems>(GetDeletedEventItems());
    return FDeletedItems.get();
}

TSpecialEventItems *TEvent::GetSpecialItems() const
{
    // The items follow the event through its interface; those of a new
    // event are never stored.
    if (!FSpecialItems)
        FSpecialItems = std::make_unique<TSpecialEventItems>(GetKey(), const_cast<TEvent *>(this));
    return FSpecialItems.get();
}

bool TEvent::DeletedItemsModified() const
{
    return FDeletedItems && FDeletedItems->GetModified();
}

bool TEvent::SpecialItemsModified() const
{
    return FSpecialItems && FSpecialItems->GetModified();
}

void TEvent::DeleteItem(TDateTime AScheduledTime)
{
    if (ContainsSpecialItem(AScheduledTime))
        RemoveSpecialItem(AScheduledTime);
    GetDeletedItems()->DeleteItem(AScheduledTime);
}

bool TEvent::ItemDeleted(TDateTime AScheduledTime) const
{
    return GetDeletedItems()->ItemDeleted(AScheduledTime);
}

void TEvent::UnDeleteItem(TDateTime AScheduledTime)
{
    GetDeletedItems()->UnDeleteItem(AScheduledTime);
}

TEventItem *TEvent::EditSpecialItem(TDateTime AScheduledTime)
{
    return GetSpecialItems()->EditSpecialItem(AScheduledTime);
}

TEventItem *TEvent::GetSpecialItem(TDateTime AScheduledTime) const
{
    return GetSpecialItems()->GetSpecialItem(AScheduledTime);
}

bool TEvent::ContainsSpecialItem(TDateTime AScheduledTime) const
{
    return GetSpecialItems()->ContainsSpecialItem(AScheduledTime);
}

void TEvent::RemoveSpecialItem(TDateTime AScheduledTime)
{
    GetSpecialItems()->RemoveSpecialItem(AScheduledTime);
}

void TEvent::FreeOccurrenceLists()
{
    FSpecialItems.reset();
    FDeletedItems.reset();
}

// ---- hooks ------------------------------------------------------------------------

bool TEvent::GetModified() const
{
    return TEventTaskBase::GetModified() || DeletedItemsModified() || SpecialItemsModified();
}

void TEvent::SetModified(bool AValue)
{
    TEventTaskBase::SetModified(AValue);
    if (!AValue)
        FreeOccurrenceLists();
}

void TEvent::DataHolderAfterScroll()
{
    FreeOccurrenceLists();
    TEventTaskBase::DataHolderAfterScroll();
}

void TEvent::InitNewObject()
{
    TEventTaskBase::InitNewObject();
    TOptions *options = TOptions::Sole();
    SetHasSpecialItem(false);
    SetLabelID(DefaultEventLabelID);
    SetWholeDayFlag(false);
    const TDateTime start = TDateUtils::GetNextHalfOrFullTime();
    SetStartTime(start);
    SetEndTime(start + NewEventLength);
    SetRemindType(options->GetDefaultRemindEvent() ? rtBeforeStartTime : rtNoRemind);
    SetRemindBeforeMinutes(options->GetDefaultRemindEventBeforeMinutes());
}

void TEvent::RegisterFieldOnChanges()
{
    TEventTaskBase::RegisterFieldOnChanges();
    RegisterFieldOnChange(QStringLiteral("C_RecurrenceStartDate"),
                          TFieldOnChangeProc(this, &TEvent::RecurrenceStartDateChanged));
}

void TEvent::RecurrenceStartDateChanged()
{
    if (GetRecurrencePattern() != rpOnce)
        SetBeginTime(TDateUtils::TimeOf(GetStartTime()));
}

void TEvent::NoteOccurrencesChanged()
{
    SetReminderRecordsOperationKind(IsNew() ? rrokInsert : rrokReInsert);
}

void TEvent::DoBeforeSave()
{
    TEventTaskBase::DoBeforeSave();
    if (!GetModified())
        return;
    if (GetRecurrenceInfoModified()) {
        GetDeletedItems()->Clear();
        GetSpecialItems()->Clear();
        NoteOccurrencesChanged();
    }
    if (DeletedItemsModified()) {
        SetDeletedEventItems(FDeletedItems->GetAsString());
        NoteOccurrencesChanged();
    }
    if (SpecialItemsModified()) {
        NoteOccurrencesChanged();
        SetHasSpecialItem(FSpecialItems->GetCount() > 0);
    }
}

// ---- anniversary events -------------------------------------------------------------

std::unique_ptr<TEvent> TEvent::Create(int AAnniversaryContactID, TAnniversaryType AAnniversaryType, bool AOnline)
{
    const IDataSetSourcePtr found =
        TEventGateway::FindRemindingAnniversaryEvent(AAnniversaryContactID, AAnniversaryType, dstReader, true);
    const int key = found->Eof() ? NullID : found->FieldByName(u"C_ID")->AsInteger();
    std::unique_ptr<TEvent> event = TDomainObject::New<TEvent>(key, AOnline);
    event->SetModified(false);
    return event;
}

std::unique_ptr<TEvent> TEvent::CreateRemindingAnniversaryEvent(TContact *AContact, TAnniversaryType AAnniversaryType,
                                                                qint64 ARemindBeforeMinutes, bool AOnline)
{
    std::unique_ptr<TEvent> event = Create(AContact->GetKey(), AAnniversaryType, AOnline);
    if (event->IsNew()) {
        if (const TInfoTypeMgr *types = TInfoTypeMgr::Sole(false)) {
            const TDefaultFolderInfo folder = types->GetDefaultFolder(event->InfoTypeID());
            if (folder.ID != NullID)
                event->Folders().Add(folder.ID, folder.Name, true);
        }
    } else if (event->DeletedFlag()) {
        event->SetDeletedFlag(false);
    }
    event->SetAsRemindingAnniversaryEvent(AContact, AAnniversaryType, ARemindBeforeMinutes);
    return event;
}

void TEvent::SetAsRemindingAnniversaryEvent(TContact *AContact, TAnniversaryType AAnniversaryType,
                                            qint64 ARemindBeforeMinutes)
{
    const bool birthday = AAnniversaryType == atBirthday;
    const QString format = birthday ? TVxRSStore::Sole()->RemindingBirthdayEventContentFmt()
                                    : TVxRSStore::Sole()->RemindingAnniversaryEventContentFmt();
    SetContent(Format(format, {AContact->GetFullName()}));
    SetLabelID(birthday ? BirthdayEventLabelID : AnniversaryEventLabelID);
    SetCalendarID(birthday ? AContact->GetBirthdayCalendarID() : AContact->GetAnniversaryCalendarID());
    SetRecurrenceStartDate(birthday ? AContact->GetBirthday() : AContact->GetAnniversary());

    SetRemindType(rtBeforeStartTime);
    SetRemindBeforeMinutes(ARemindBeforeMinutes);
    SetRecurrencePattern(rpAnnually);
    SetAnnuallyPattern(rapOneDayOfMonth);
    SetRecurrenceFrequency(1);
    SetRecurrenceTimes(AnniversaryRecurrenceTimes);
    SetRecurrenceRangeType(rrtNoEndDate);
    const TRecurrencePatternBase *engine = GetRecurrencePatternObj();
    SetRecurrenceEndDate(engine ? engine->GetRecurrenceEndDateAfterTimes(AnniversaryRecurrenceTimes,
                                                                          GetRecurrenceStartDate())
                                : NullDateTime);
    SetDurationMinutes(AnniversaryEventMinutes);
    SetBeginTime(0.0);
}
