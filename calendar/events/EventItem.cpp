/*
 * Models one changed occurrence of a recurring event: a row of its own, keyed by the event's ID
 * and the scheduled time. For each group of settings, the row copies the event unless a use-own
 * flag marks that group as its own. The Create functions load or start the row and then call
 * AttachEvent, which stores the event interface, copies the followed values through FollowEvent
 * and clears the modified flag. UpdateUseOwnFlags derives each flag from whether the current
 * values differ from the event's. UseOwnInfo reports whether any group is its own, RevertToEvent
 * drops them all, and DoBeforeSave normalises whole-day times before deriving the flags.
 * Attachments are always read and written on the event.
 */
#include "calendar/events/EventItem.h"

#include "calendar/eventtask/EventTaskUtils.h"
#include "calendar/events/EventItemGateway.h"
#include "foundation/data/DBUtils.h"
#include "foundation/dates/DateUtils.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/mapping/DataMapper.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/Field.h"

QAB_DEFINE_DOMAIN_CLASS_WITH(TEventItem, TEventItemRec, TEventItemRecClass)

namespace {

// Kept as a double, so that minutes divided by it give the fraction of a day that TDateTime counts
// in: 90 minutes become 0.0625.
constexpr double EventItemMinutesPerDay = 24 * 60;

// The blob's value taken from ASource, written only when it differs.
void AssignComment(const TField &ASource, TField &ADest)
{
    // A NULL source clears the destination. Otherwise the bytes are written only when the
    // destination is NULL or holds different bytes.
    if (ASource.IsNull()) {
        if (!ADest.IsNull())
            ADest.Clear();
        return;
    }
    const QByteArray bytes = ASource.AsBytes();
    if (ADest.IsNull() || ADest.AsBytes() != bytes)
        ADest.SetAsBytes(bytes);
}

} // namespace

std::unique_ptr<TEventItem> TEventItem::Create(int AEventID, IWritableEventInfo *AEventInfo,
                                               TDateTime AScheduledTime)
{
    // With a null event ID the null key is used. Otherwise the gateway looks up the row for this
    // event and scheduled time, and IsNew then tells whether one was found.
    const int key = TDBUtils::IsNullID(AEventID) ? NullID : TEventItemGateway::GetEventItemID(AEventID, AScheduledTime);
    std::unique_ptr<TEventItem> item = New<TEventItem>(key);
    // Only a new row gets the two key columns; a loaded row already has them.
    if (item->IsNew()) {
        item->SetEventID(AEventID);
        item->SetScheduledTime(AScheduledTime);
    }
    // Attaching copies the followed values and then clears the modified flag, so a fresh copy does
    // not count as changed because of that copying alone.
    item->AttachEvent(AEventInfo);
    return item;
}

std::unique_ptr<TEventItem> TEventItem::Create(int AEventItemID, IWritableEventInfo *AEventInfo)
{
    std::unique_ptr<TEventItem> item = New<TEventItem>(AEventItemID);
    item->AttachEvent(AEventInfo);
    return item;
}

std::unique_ptr<TEventItem> TEventItem::CreateOnRow(const IDataSetSourcePtr &ARows, IWritableEventInfo *AEventInfo)
{
    // The row as a load by key gives it: a private row of the table's shape,
    // its stored values those read, in edit state.
    const IDataSetSourcePtr row = GetCurrConnection()->CreateDataHolder(ClassType().GetActualTableName(), false);
    row->Insert();
    TDataMapper::CopyDataHolder(ARows, row);
    row->Post();
    row->Edit();
    std::unique_ptr<TEventItem> item = NewOnHolder<TEventItem>(row, false, false, true, false);
    item->AttachEvent(AEventInfo);
    return item;
}

void TEventItem::AttachEvent(IWritableEventInfo *AEventInfo)
{
    FEventInfo = AEventInfo;
    // With no event, nothing is followed and the modified flag is left as it was; FollowEvent and
    // UpdateUseOwnFlags then do nothing.
    if (!FEventInfo)
        return;
    FollowEvent();
    SetModified(false);
}

bool TEventItem::GetAttachmentFlag() const
{
    // Without an event, the flag reads false and the attachment list reads empty, and both setters
    // are ignored.
    return FEventInfo && FEventInfo->GetAttachmentFlag();
}

void TEventItem::SetAttachmentFlag(bool AValue)
{
    if (FEventInfo)
        FEventInfo->SetAttachmentFlag(AValue);
}

QString TEventItem::GetAttachments() const
{
    return FEventInfo ? FEventInfo->GetAttachments() : QString();
}

void TEventItem::SetAttachments(const QString &AValue)
{
    if (FEventInfo)
        FEventInfo->SetAttachments(AValue);
}

TDateTime TEventItem::FollowedStartTime() const
{
    return GetScheduledTime();
}

TDateTime TEventItem::FollowedEndTime() const
{
    const TDateTime start = FollowedStartTime();
    // A null scheduled time gives a null end. Otherwise end = start + duration / 1440: a time of
    // 9:00 with a 90-minute event ends at 10:30. Reading the duration dereferences FEventInfo,
    // which both callers check first.
    if (TDBUtils::IsNullDateTime(start))
        return NullDateTime;
    return start + double(TEventTaskUtils::GetDurationMinutes(*FEventInfo)) / EventItemMinutesPerDay;
}

void TEventItem::FollowEvent()
{
    if (!FEventInfo)
        return;
    const IEventInfo &event = *FEventInfo;
    // A group is copied only while its use-own flag is clear, and a field is written only when it
    // differs, so following an unchanged event writes nothing.
    if (!GetUseOwnLabelAndColor() && GetLabelID() != event.GetLabelID())
        SetLabelID(event.GetLabelID());
    if (!GetUseOwnContent() && GetContent() != event.GetContent())
        SetContent(event.GetContent());
    if (!GetUseOwnPlace() && GetPlace() != event.GetPlace())
        SetPlace(event.GetPlace());
    // Start, end and the whole-day flag form one group. The end comes from the scheduled time plus
    // the event's duration, not from the event's own end.
    if (!GetUseOwnTimeSetting()) {
        const TDateTime start = FollowedStartTime();
        const TDateTime end = FollowedEndTime();
        if (!TDateUtils::SameDateTime(GetStartTime(), start))
            SetStartTime(start);
        if (!TDateUtils::SameDateTime(GetEndTime(), end))
            SetEndTime(end);
        if (GetWholeDayFlag() != event.GetWholeDayFlag())
            SetWholeDayFlag(event.GetWholeDayFlag());
    }
    if (!GetUseOwnPriority() && GetPriority() != event.GetPriority())
        SetPriority(event.GetPriority());
    // Reminder type, lead minutes and special time form one group under a single flag.
    if (!GetUseOwnRemindSetting()) {
        if (GetRemindType() != event.GetRemindType())
            SetRemindType(event.GetRemindType());
        if (GetRemindBeforeMinutes() != event.GetRemindBeforeMinutes())
            SetRemindBeforeMinutes(event.GetRemindBeforeMinutes());
        if (!TDateUtils::SameDateTime(GetRemindSpecialTime(), event.GetRemindSpecialTime()))
            SetRemindSpecialTime(event.GetRemindSpecialTime());
    }
    if (!GetUseOwnRemindSoundFile() && GetRemindSoundFile() != event.GetRemindSoundFile())
        SetRemindSoundFile(event.GetRemindSoundFile());
    if (!GetUseOwnRemindActions() && GetRemindActions() != event.GetRemindActions())
        SetRemindActions(event.GetRemindActions());
    if (!GetUseOwnComment()) {
        const TField *source = event.GetCommentField();
        TField *dest = CommentField();
        // The comment is copied only when both comment fields exist. The row enters edit mode
        // first because the blob is written on the field directly.
        if (source && dest) {
            EnsureEditMode();
            AssignComment(*source, *dest);
        }
    }
}

void TEventItem::UpdateUseOwnFlags()
{
    if (!FEventInfo)
        return;
    const IEventInfo &event = *FEventInfo;
    // The setter runs only on a real change, so flags that already agree are not written.
    const auto setFlag = [](bool AOld, bool ANew, auto ASetter) {
        if (AOld != ANew)
            ASetter(ANew);
    };

    setFlag(GetUseOwnLabelAndColor(), GetLabelID() != event.GetLabelID(),
            [this](bool AValue) { SetUseOwnLabelAndColor(AValue); });
    setFlag(GetUseOwnContent(), GetContent() != event.GetContent(),
            [this](bool AValue) { SetUseOwnContent(AValue); });
    setFlag(GetUseOwnPlace(), GetPlace() != event.GetPlace(), [this](bool AValue) { SetUseOwnPlace(AValue); });
    // The times are compared with those the occurrence has when it follows
    // the event: its scheduled time and the event's duration.
    const bool ownTime = !TDateUtils::SameDateTime(GetStartTime(), FollowedStartTime())
                         || !TDateUtils::SameDateTime(GetEndTime(), FollowedEndTime())
                         || GetWholeDayFlag() != event.GetWholeDayFlag();
    // Example: at 9:00 with a 60-minute event, the followed times are 9:00 to 10:00. An end of
    // 10:30, or a different whole-day flag, makes the time group its own.
    setFlag(GetUseOwnTimeSetting(), ownTime, [this](bool AValue) { SetUseOwnTimeSetting(AValue); });
    setFlag(GetUseOwnPriority(), GetPriority() != event.GetPriority(),
            [this](bool AValue) { SetUseOwnPriority(AValue); });
    // Any one of the three reminder values differing makes the whole reminder group its own.
    const bool ownRemind = GetRemindType() != event.GetRemindType()
                           || GetRemindBeforeMinutes() != event.GetRemindBeforeMinutes()
                           || !TDateUtils::SameDateTime(GetRemindSpecialTime(), event.GetRemindSpecialTime());
    setFlag(GetUseOwnRemindSetting(), ownRemind, [this](bool AValue) { SetUseOwnRemindSetting(AValue); });
    // File names and actions are compared without case, so a change of case alone keeps them
    // following.
    setFlag(GetUseOwnRemindSoundFile(),
            GetRemindSoundFile().compare(event.GetRemindSoundFile(), Qt::CaseInsensitive) != 0,
            [this](bool AValue) { SetUseOwnRemindSoundFile(AValue); });
    setFlag(GetUseOwnRemindActions(),
            GetRemindActions().compare(event.GetRemindActions(), Qt::CaseInsensitive) != 0,
            [this](bool AValue) { SetUseOwnRemindActions(AValue); });
    const TField *eventComment = event.GetCommentField();
    const TField *ownComment = CommentField();
    // If either comment field is missing, the comment counts as following; otherwise SameValue
    // decides.
    const bool ownCommentDiffers = eventComment && ownComment && !TDBUtils::SameValue(ownComment, eventComment);
    setFlag(GetUseOwnComment(), ownCommentDiffers, [this](bool AValue) { SetUseOwnComment(AValue); });
    // This flag is always cleared, because nothing on the event is compared for it.
    setFlag(GetUseOwnMobileComment(), false, [this](bool AValue) { SetUseOwnMobileComment(AValue); });
}

bool TEventItem::UseOwnInfo()
{
    UpdateUseOwnFlags();
    // The flags are recomputed first, so the answer reflects the current values. The mobile
    // comment flag takes no part in it.
    return GetUseOwnLabelAndColor() || GetUseOwnContent() || GetUseOwnPlace() || GetUseOwnTimeSetting()
           || GetUseOwnPriority() || GetUseOwnRemindSetting() || GetUseOwnRemindSoundFile()
           || GetUseOwnRemindActions() || GetUseOwnComment();
}

void TEventItem::RevertToEvent()
{
    const auto clear = [](bool AOld, auto ASetter) {
        if (AOld)
            ASetter(false);
    };
    // Every flag is cleared before FollowEvent, because FollowEvent copies only the groups whose
    // flag is clear. Reversing the order would keep the own values.
    clear(GetUseOwnLabelAndColor(), [this](bool AValue) { SetUseOwnLabelAndColor(AValue); });
    clear(GetUseOwnContent(), [this](bool AValue) { SetUseOwnContent(AValue); });
    clear(GetUseOwnPlace(), [this](bool AValue) { SetUseOwnPlace(AValue); });
    clear(GetUseOwnTimeSetting(), [this](bool AValue) { SetUseOwnTimeSetting(AValue); });
    clear(GetUseOwnPriority(), [this](bool AValue) { SetUseOwnPriority(AValue); });
    clear(GetUseOwnRemindSetting(), [this](bool AValue) { SetUseOwnRemindSetting(AValue); });
    clear(GetUseOwnRemindSoundFile(), [this](bool AValue) { SetUseOwnRemindSoundFile(AValue); });
    clear(GetUseOwnRemindActions(), [this](bool AValue) { SetUseOwnRemindActions(AValue); });
    clear(GetUseOwnComment(), [this](bool AValue) { SetUseOwnComment(AValue); });
    clear(GetUseOwnMobileComment(), [this](bool AValue) { SetUseOwnMobileComment(AValue); });
    FollowEvent();
}

void TEventItem::DoBeforeSave()
{
    TEventItemRec::DoBeforeSave();
    const TDateTime start = GetStartTime();
    const TDateTime end = GetEndTime();
    const bool startSet = !TDBUtils::IsNullDateTime(start);
    const bool endSet = !TDBUtils::IsNullDateTime(end);
    // A whole-day occurrence keeps only the dates of a set start and end. A timed one whose span
    // IsWholeDayEventOrTask accepts becomes whole-day.
    if (GetWholeDayFlag()) {
        if (startSet && start != TDateUtils::DateOf(start))
            SetStartTime(TDateUtils::DateOf(start));
        if (endSet && end != TDateUtils::DateOf(end))
            SetEndTime(TDateUtils::DateOf(end));
    } else if (startSet && endSet && TEventTaskUtils::IsWholeDayEventOrTask(start, end)) {
        SetWholeDayFlag(true);
    }
    // The flags are derived last, from the normalised times, so a truncated start or end is
    // compared with the event as saved.
    UpdateUseOwnFlags();
}
