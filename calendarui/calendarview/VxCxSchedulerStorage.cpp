/*
 * Fills a scheduler storage with one item per shown event occurrence, for whole months loaded on
 * demand, and keeps those items in step with event changes. LoadMonths asks TSchedulerLoadedMonths
 * for the unloaded span, queries the events occurring there and expands each one through
 * ExpandEvent into WriteItem. The span is recorded only after the load succeeds. Domain
 * notifications insert, rebuild or remove the items of single events over all loaded ranges, and
 * ReloadEvent applies a TReloadEventParas. Each item carries the event key, scheduled time,
 * attachment flag and label in custom fields, which the accessors read back.
 */
#include "calendarui/calendarview/VxCxSchedulerStorage.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/events/Event.h"
#include "calendar/events/EventGateway.h"
#include "calendar/events/EventItem.h"
#include "calendar/events/SpecialEventItems.h"
#include "calendarui/calendarview/ReloadEventParas.h"
#include "datafile/users/User.h"
#include "datafile/users/UserGateway.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "datafile/services/VxTimer.h"
#include "datafile/VxUtils.h"
#include "foundation/dates/DateUtils.h"
#include "persistence/connection/DataSetSource.h"
#include "persistence/domain/DomainDataSet.h"
#include "persistence/mapping/DomainNotificationMgr.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "platform/scheduler/Scheduler.h"
#include "platform/scheduler/SchedulerDates.h"
#include "platform/scheduler/SchedulerEvent.h"
#include "platform/scheduler/SchedulerStorage.h"
#include "records/eventtask/EventInfo.h"
#include "records/users/FileOptions.h"
#include "records/users/GeneralFileOptions.h"
#include "records/users/VxOtherUserDeletedRecordMgr.h"
#include "shell/tasks/EventTaskLabelColorProvider.h"

#include <QtCore/QHash>
#include <QtCore/QSet>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// There is one hook for the whole program, called with the range of each LoadMonths query. It is
// empty by default, and then it is not called.
TVxCxSchedulerStorage::TQueryRangeHook &SchedulerQueryRangeHook()
{
    static TVxCxSchedulerStorage::TQueryRangeHook hook;
    return hook;
}

// Begin and end update of the storage around a bulk change, also on failure.
class TSchedulerStorageUpdate
{
public:
    explicit TSchedulerStorageUpdate(TcxSchedulerStorage *AStorage) : FStorage(AStorage) { FStorage->BeginUpdate(); }
    ~TSchedulerStorageUpdate() { FStorage->EndUpdate(); }
    TSchedulerStorageUpdate(const TSchedulerStorageUpdate &) = delete;
    TSchedulerStorageUpdate &operator=(const TSchedulerStorageUpdate &) = delete;

private:
    TcxSchedulerStorage *FStorage;
};

// The last day an occurrence covers: an end at midnight after the start
// closes the day before it.
TDateTime SchedulerLastCoveredDate(TDateTime AStart, TDateTime AEnd)
{
    // A negative duration counts as zero length. Start 10 March 22:00 with end 11 March 00:00
    // gives 10 March. An end of 11 March 00:01 gives 11 March. Start and end both at 11 March
    // 00:00 give 11 March.
    const TDateTime end = std::max(AStart, AEnd);
    const TDateTime endDate = TDateUtils::DateOf(end);
    if (end > AStart && end == endDate)
        return endDate - 1;
    return endDate;
}

// An occurrence belongs to a range it overlaps, dates compared without time.
bool SchedulerOccursIn(TDateTime AStart, TDateTime AEnd, const TSchedulerDateRange &ARange)
{
    // An occurrence from 31 January 23:00 to 1 February 01:00 belongs both to a January range and
    // to a February range.
    return TDateUtils::DateOf(AStart) <= ARange.ToDate && SchedulerLastCoveredDate(AStart, AEnd) >= ARange.FromDate;
}

// Whole minutes from the event's start to its end.
int SchedulerDurationMinutes(const TEvent &AEvent)
{
    return static_cast<int>(AEvent.GetDurationMinutes());
}

// The scheduled times written in one expansion (to the millisecond), so
// that an occurrence reached from several ranges is written once.
using TWrittenOccurrences = QSet<qint64>;

// Every invalid scheduled time, as used for one-off events, shares the smallest qint64 as its key.
// A one-off event is therefore written at most once per expansion.
qint64 SchedulerOccurrenceKey(TDateTime AScheduledTime)
{
    if (TDateUtils::InvalidDateTime(AScheduledTime))
        return std::numeric_limits<qint64>::min();
    // Days are held as a double. Multiplying by 86,400,000 ms per day and rounding gives equal
    // keys for times equal to the millisecond.
    return std::llround(AScheduledTime * 86400000.0);
}

} // namespace

struct TVxCxSchedulerStorage::TExpandSwitches
{
    // Set by month loads. An occurrence that touches any month loaded earlier is not written,
    // because that month already has its item.
    bool SkipLoadedMonths = false;
    // Set when an event is rebuilt in place. Existing items with a matching scheduled time are
    // rewritten instead of new ones being made.
    bool ReuseItems = false;
    TWrittenOccurrences Written;
    // With ReuseItems: the event's items by scheduled time, the first in
    // storage order for each, gathered once per expansion.
    QHash<qint64, TcxSchedulerEvent *> ReusableItems;
    // Items made by this expansion (a failed load removes them again).
    QList<TcxSchedulerEvent *> *Created = nullptr;
};

// --- building ---------------------------------------------------------------------------------

TVxCxSchedulerStorage::TVxCxSchedulerStorage(TcxScheduler *AScheduler)
    : FScheduler(AScheduler),
      FEventLabelColorProvider(TEventTaskLabelColorProvider::CreateEventLabelColorProvider()),
      FcxSchedulerStorage(std::make_unique<TcxSchedulerStorage>())
{
    // Resources and custom fields come before the first load, because WriteItem reads
    // ResourceCount and writes through the stored field indexes.
    FillResources();
    InstallFilter();
    AddCustomFields();
    const TDateTime today = TDateUtils::DateOf(TVxTimer::Now());
    // Loads from five months before today's month to six months after it, twelve months in all.
    LoadMonths(TcxSchedulerDates::IncMonth(today, -5), TcxSchedulerDates::IncMonth(today, 6));
    // Notifications are switched on only after the initial load. The destructor switches the same
    // ones off.
    RegisterNotifications(true);
}

TVxCxSchedulerStorage::~TVxCxSchedulerStorage()
{
    RegisterNotifications(false);
}

void TVxCxSchedulerStorage::SetQueryRangeHook(const TQueryRangeHook &AHook)
{
    SchedulerQueryRangeHook() = AHook;
}

void TVxCxSchedulerStorage::RegisterNotifications(bool ARegister)
{
    // All five event notifications are switched on or off together, each bound to TEvent's class.
    TDomainNotificationMgr &mgr = TDomainNotificationMgr::Sole();
    const TDomainClass &eventClass = TEvent::ClassType();
    mgr.InsertNotification(this, eventClass, ARegister);
    mgr.UpdateNotification(this, eventClass, ARegister);
    mgr.DeleteNotification(this, eventClass, ARegister);
    mgr.DeletedFlagChangedNotification(this, eventClass, ARegister);
    mgr.RecordDeletedNotification(this, eventClass, ARegister);
}

void TVxCxSchedulerStorage::FillResources()
{
    // Resources are cleared each time. They are listed only in network mode, for a super user,
    // when other users' private data is not hidden. Otherwise WriteItem leaves every resource ID
    // empty.
    FcxSchedulerStorage->ClearResources();
    TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    if (!file || !file->NetworkMode())
        return;
    TUser *user = file->LoginUser();
    if (!user || !user->Super())
        return;
    TFileOptions *fileOptions = TFileOptions::Sole(false);
    const TGeneralFileOptions *options = fileOptions ? fileOptions->GeneralFileOptionsObj() : nullptr;
    if (!options || options->HideOtherUsersPrivateData())
        return;
    // Active users, sorted by the upper-cased full name, or by the login name when the full name
    // is empty.
    const IDataSetSourcePtr users = TUserGateway::FindActiveUsers(
        dstReader,
        QStringLiteral("C_ID,C_Name,C_FullName,IIF(CHAR_LENGTH(C_FullName)>0,UPPER(C_FullName),UPPER(C_Name)) as "
                       "DisplayName"),
        QStringLiteral("DisplayName"));
    TDataSet *rows = users->DataSet();
    const TField *idField = rows->FieldByName(u"C_ID");
    const TField *nameField = rows->FieldByName(u"C_Name");
    const TField *fullNameField = rows->FieldByName(u"C_FullName");
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const int id = idField->AsInteger();
        QString caption = fullNameField->AsString();
        // The caption falls back to the login name when the full name is empty.
        if (caption.isEmpty())
            caption = nameField->AsString();
        // The logged-in user goes first, at position 0. Other users are appended in query order.
        if (id == file->UserID())
            FcxSchedulerStorage->InsertResource(0, Variant(id), caption);
        else
            FcxSchedulerStorage->AddResource(Variant(id), caption);
    }
}

void TVxCxSchedulerStorage::InstallFilter()
{
    // An item is shown when its label is set to show in the calendar. Without general file
    // options, every item is shown.
    FcxSchedulerStorage->SetOnFilterEvent([this](TcxSchedulerEvent *AEvent) {
        TFileOptions *fileOptions = TFileOptions::Sole(false);
        const TGeneralFileOptions *options = fileOptions ? fileOptions->GeneralFileOptionsObj() : nullptr;
        return !options || options->GetEventLabelShowInCalendar(GetLabelID(AEvent));
    });
}

void TVxCxSchedulerStorage::AddCustomFields()
{
    // WriteItem and the accessors use these indexes for each item's custom fields.
    FEventIDFieldIndex = FcxSchedulerStorage->AddCustomField(QStringLiteral("EventID"));
    FScheduledTimeFieldIndex = FcxSchedulerStorage->AddCustomField(QStringLiteral("ScheduledTime"));
    FAttachmentFlagFieldIndex = FcxSchedulerStorage->AddCustomField(QStringLiteral("AttachmentFlag"));
    FLabelIDFieldIndex = FcxSchedulerStorage->AddCustomField(QStringLiteral("LabelID"));
}

// --- item accessors ---------------------------------------------------------------------------

int TVxCxSchedulerStorage::GetEventID(const TcxSchedulerEvent *ASchedulerEvent) const
{
    const Variant value = ASchedulerEvent->GetCustomFieldValueByIndex(FEventIDFieldIndex);
    // A null field reads as NullID. The same holds for GetLabelID.
    return value.isNull() ? NullID : value.toInt();
}

TDateTime TVxCxSchedulerStorage::GetScheduledTime(const TcxSchedulerEvent *ASchedulerEvent) const
{
    const Variant value = ASchedulerEvent->GetCustomFieldValueByIndex(FScheduledTimeFieldIndex);
    // A null field means the item belongs to a one-off event. IsRecurrenceEvent tests exactly
    // this.
    return value.isNull() ? NullDateTime : value.toDouble();
}

bool TVxCxSchedulerStorage::IsRecurrenceEvent(const TcxSchedulerEvent *ASchedulerEvent) const
{
    return !TDateUtils::InvalidDateTime(GetScheduledTime(ASchedulerEvent));
}

bool TVxCxSchedulerStorage::GetAttachmentFlag(const TcxSchedulerEvent *ASchedulerEvent) const
{
    const Variant value = ASchedulerEvent->GetCustomFieldValueByIndex(FAttachmentFlagFieldIndex);
    return !value.isNull() && value.toBool();
}

int TVxCxSchedulerStorage::GetLabelID(const TcxSchedulerEvent *ASchedulerEvent) const
{
    const Variant value = ASchedulerEvent->GetCustomFieldValueByIndex(FLabelIDFieldIndex);
    return value.isNull() ? NullID : value.toInt();
}

void TVxCxSchedulerStorage::DisableObserveDomainObject()
{
    // This is a counter, so disable and enable calls pair up and can nest.
    ++FDisableObserveDomainObjectCount;
}

void TVxCxSchedulerStorage::EnableObserveDomainObject()
{
    --FDisableObserveDomainObjectCount;
}

// --- loading ----------------------------------------------------------------------------------

void TVxCxSchedulerStorage::ForceLoadData(TDateTime AFromDate, TDateTime AToDate)
{
    // Behaves as LoadMonths: months of the range that are already loaded are not queried again.
    LoadMonths(AFromDate, AToDate);
}

void TVxCxSchedulerStorage::LoadMonths(TDateTime ADate1, TDateTime ADate2)
{
    // Only the span from the first unloaded month to the last is queried. Nothing happens when
    // every requested month is loaded.
    const std::optional<TSchedulerMonthSpan> span = FLoadedMonths.MonthsToLoad(ADate1, ADate2);
    if (!span)
        return;
    const TSchedulerDateRange range{span->FromDate(), span->ToDate()};
    QList<TcxSchedulerEvent *> created;
    {
        // One update bracket covers the whole load. EndUpdate also runs when an exception leaves
        // the block.
        TSchedulerStorageUpdate update(FcxSchedulerStorage.get());
        try {
            if (const TQueryRangeHook &hook = SchedulerQueryRangeHook())
                hook(range.FromDate, range.ToDate);
            // Long events that began before the range are found by their end.
            const IDataSetSourcePtr source = TEventGateway::FindOccursInRange(range.FromDate, range.ToDate, dstReader);
            TDomainDataSet events(source, TEvent::ClassType(), true);
            // Applies the same private-data filter as LoadEventByKey.
            events.SetBaseFilter(TVxUtils::ApplyHideOtherUsersPrivateDataFilter(QString()));
            TExpandSwitches switches;
            // The span can enclose months loaded earlier. Those months keep their items, because
            // occurrences that touch them are not written.
            switches.SkipLoadedMonths = true;
            switches.Created = &created;
            for (events.First(); !events.Eof(); events.Next()) {
                auto *event = static_cast<TEvent *>(events.DomainObject());
                // Written is cleared for each event, so that the occurrence keys of one event
                // never block another event's items.
                switches.Written.clear();
                ExpandEvent(event, range, switches);
            }
        } catch (...) {
            // Nothing of a failed load stays, so that the next request for
            // these months starts from a clean storage.
            for (TcxSchedulerEvent *item : std::as_const(created))
                FcxSchedulerStorage->DeleteEvent(item);
            // The exception is rethrown after the cleanup. The span is not recorded, so these
            // months still count as unloaded.
            throw;
        }
    }
    // The span is recorded only after every event expanded without error.
    FLoadedMonths.AddSpan(*span);
}

void TVxCxSchedulerStorage::ExpandEvent(TEvent *AEvent, const TSchedulerDateRange &ARange,
                                        TExpandSwitches &ASwitches)
{
    // A one-off event gives at most one item, with a null scheduled time.
    if (AEvent->GetRecurrencePattern() == rpOnce) {
        if (SchedulerOccursIn(AEvent->GetStartTime(), AEvent->GetEndTime(), ARange))
            WriteItem(AEvent, NullDateTime, ASwitches);
        return;
    }
    const int duration = SchedulerDurationMinutes(*AEvent);
    const bool hasSpecial = AEvent->GetHasSpecialItem();
    // Walked from the range's start less one occurrence's length, so that
    // an occurrence begun before the range and lasting into it is found.
    const TDateTime walkFrom = TDateUtils::IncMinute(ARange.FromDate, -qint64(duration));
    // The walk stops at the first due time whose date is after the range, or when there is no next
    // due time.
    for (TDateTime due = AEvent->GetThisOrNextDueDateTime(walkFrom);
         !TDateUtils::InvalidDateTime(due) && TDateUtils::DateOf(due) <= ARange.ToDate;
         due = AEvent->GetNextDueDateTime(due)) {
        // Due times that have a changed occurrence are skipped here. They are written from the
        // special items below.
        if (hasSpecial && AEvent->ContainsSpecialItem(due))
            continue;
        if (SchedulerOccursIn(due, TDateUtils::IncMinute(due, duration), ARange))
            WriteItem(AEvent, due, ASwitches);
    }
    if (!hasSpecial)
        return;
    const TSpecialEventItems *items = AEvent->GetSpecialItems();
    for (int i = 0; i < items->GetCount(); ++i) {
        TEventItem *item = items->GetItem(i);
        const TDateTime scheduled = item->GetScheduledTime();
        const TDateTime scheduledDate = TDateUtils::DateOf(scheduled);
        // A special item is taken when its scheduled date is inside the range and it is not marked
        // deleted. Its own start and end then decide the overlap.
        if (scheduledDate < ARange.FromDate || scheduledDate > ARange.ToDate || AEvent->ItemDeleted(scheduled))
            continue;
        if (SchedulerOccursIn(item->GetStartTime(), item->GetEndTime(), ARange))
            WriteItem(AEvent, scheduled, ASwitches);
    }
}

void TVxCxSchedulerStorage::ExpandEventOverLoadedRanges(TEvent *AEvent, bool AReuseItems)
{
    TExpandSwitches switches;
    switches.ReuseItems = AReuseItems;
    if (AReuseItems) {
        const int eventID = AEvent->GetKey();
        // Items are walked in storage order, so when several share a scheduled time the first one
        // is reused. DomainUpdated's removal then drops the others.
        for (int i = 0; i < FcxSchedulerStorage->Count(); ++i) {
            TcxSchedulerEvent *item = FcxSchedulerStorage->Events(i);
            if (GetEventID(item) != eventID)
                continue;
            const qint64 key = SchedulerOccurrenceKey(GetScheduledTime(item));
            if (!switches.ReusableItems.contains(key))
                switches.ReusableItems.insert(key, item);
        }
    }
    // Each loaded run is expanded on its own. Written is shared across all runs, so an occurrence
    // that reaches two runs gets one item.
    for (const TSchedulerDateRange &range : FLoadedMonths.GetLoadedRanges())
        ExpandEvent(AEvent, range, switches);
}

void TVxCxSchedulerStorage::WriteItem(TEvent *AEvent, TDateTime AScheduledTime, TExpandSwitches &ASwitches)
{
    const bool recurring = AEvent->GetRecurrencePattern() != rpOnce;
    // The changed occurrences are read only for an event that has some.
    TEventItem *copy = recurring && !TDateUtils::InvalidDateTime(AScheduledTime) && AEvent->GetHasSpecialItem()
                           ? AEvent->GetSpecialItem(AScheduledTime)
                           : nullptr;
    // A changed occurrence supplies its own content, times and flags; otherwise the event supplies
    // them.
    const IEventInfo &source = copy ? static_cast<const IEventInfo &>(*copy) : static_cast<const IEventInfo &>(*AEvent);

    TDateTime start = 0;
    TDateTime finish = 0;
    // An unchanged recurring occurrence starts at its due time and lasts the event's duration. A
    // one-off event or a changed occurrence uses its own start and end.
    if (recurring && !copy) {
        start = AScheduledTime;
        finish = TDateUtils::IncMinute(AScheduledTime, SchedulerDurationMinutes(*AEvent));
    } else {
        start = source.GetStartTime();
        finish = source.GetEndTime();
    }
    // Suppose February is loaded while January is loaded already. An occurrence from 31 January to
    // 1 February is not written here, because January's load already made its item.
    if (ASwitches.SkipLoadedMonths
        && FLoadedMonths.ContainsAnyMonthOf(start, SchedulerLastCoveredDate(start, finish)))
        return;
    // The key is marked before the item is made, so a later range in the same expansion skips it.
    const qint64 occurrenceKey = SchedulerOccurrenceKey(AScheduledTime);
    if (ASwitches.Written.contains(occurrenceKey))
        return;
    ASwitches.Written.insert(occurrenceKey);

    const int eventID = AEvent->GetKey();
    TcxSchedulerEvent *item = nullptr;
    if (ASwitches.ReuseItems) {
        item = ASwitches.ReusableItems.value(occurrenceKey, nullptr);
        // While DomainUpdated runs, a reused item is marked as kept, so the removal that follows
        // spares it.
        if (item && FInUpdatingSchedulerEvents && !FUpdatedSchedulerEvents.contains(item))
            FUpdatedSchedulerEvents.append(item);
    }
    if (!item) {
        item = FcxSchedulerStorage->CreateEvent();
        if (ASwitches.Created)
            ASwitches.Created->append(item);
        // New items are also marked as kept while updating, so the following removal does not
        // delete them.
        if (FInUpdatingSchedulerEvents)
            FUpdatedSchedulerEvents.append(item);
    }

    QString caption = source.GetContent();
    const int labelID = source.GetLabelID();
    // For annual events with frequency 1 and label 9 or 10, content "X" becomes "X (n)". The
    // number n is YearsBetween from the recurrence start date to the occurrence date, in the
    // event's calendar arithmetic.
    if (recurring && AEvent->GetRecurrencePattern() == rpAnnually && AEvent->GetRecurrenceFrequency() == 1
        && (AEvent->GetLabelID() == 9 || AEvent->GetLabelID() == 10)
        && !TDateUtils::InvalidDateTime(AScheduledTime)) {
        if (TCalendarArithmetic *arithmetic = AEvent->GetCalendarArithmetic())
            caption += QStringLiteral(" (")
                       + QString::number(arithmetic->YearsBetween(AEvent->GetRecurrenceStartDate(),
                                                                  TDateUtils::DateOf(AScheduledTime)))
                       + QLatin1Char(')');
    }

    item->BeginEditing();
    item->SetCaption(caption);
    item->SetLocation(source.GetPlace());
    item->SetAllDayEvent(source.GetWholeDayFlag());
    item->MoveTo(start, finish);
    item->SetLabelColor(FEventLabelColorProvider->GetColor(labelID));
    // A resource ID is set only when resources are listed and the event is private; it is then the
    // event's Modifier. Otherwise the item has no resource.
    item->SetResourceID(FcxSchedulerStorage->ResourceCount() > 0 && AEvent->IsPrivate() ? Variant(AEvent->Modifier())
                                                                                       : Variant());
    item->SetState(tlsBusy);
    item->SetCustomFieldValueByIndex(FEventIDFieldIndex, Variant(eventID));
    // A one-off item stores a null scheduled time, which GetScheduledTime reads back as
    // NullDateTime.
    item->SetCustomFieldValueByIndex(FScheduledTimeFieldIndex,
                                     TDateUtils::InvalidDateTime(AScheduledTime) ? Variant() : Variant(AScheduledTime));
    item->SetCustomFieldValueByIndex(FAttachmentFlagFieldIndex, Variant(source.GetAttachmentFlag()));
    item->SetCustomFieldValueByIndex(FLabelIDFieldIndex,
                                     labelID == NullID ? Variant() : Variant(labelID));
    item->EndEditing();
}

void TVxCxSchedulerStorage::RemoveItemsOfEvent(int AEventID)
{
    RemoveItemsOfEvents({AEventID});
}

void TVxCxSchedulerStorage::RemoveItemsOfEvents(const QList<int> &AEventIDs)
{
    // The IDs go into a set for the per-item lookup; duplicate IDs in the list collapse.
    const QSet<int> ids(AEventIDs.cbegin(), AEventIDs.cend());
    TSchedulerStorageUpdate update(FcxSchedulerStorage.get());
    // The items are walked backwards, so deleting one does not shift the items still to be
    // visited.
    for (int i = FcxSchedulerStorage->Count() - 1; i >= 0; --i) {
        TcxSchedulerEvent *item = FcxSchedulerStorage->Events(i);
        if (!ids.contains(GetEventID(item)))
            continue;
        // While DomainUpdated runs, items just rewritten or made are kept, so only the event's
        // stale items go.
        if (FInUpdatingSchedulerEvents && FUpdatedSchedulerEvents.contains(item))
            continue;
        FcxSchedulerStorage->DeleteEvent(item);
    }
}

bool TVxCxSchedulerStorage::IsEventShown(const TEvent &AEvent) const
{
    if (AEvent.DeletedFlag())
        return false;
    // When the private-data filter comes back empty, every event that is not deleted is shown.
    if (TVxUtils::ApplyHideOtherUsersPrivateDataFilter(QString()).isEmpty())
        return true;
    const TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    // With the filter in force, a private event is shown only when its Modifier is the logged-in
    // user.
    return !AEvent.IsPrivate() || (file && AEvent.Modifier() == file->UserID());
}

void TVxCxSchedulerStorage::LoadEventByKey(int AEventID)
{
    // With no months loaded, nothing is queried; a later month load picks the event up.
    const QList<TSchedulerDateRange> ranges = FLoadedMonths.GetLoadedRanges();
    if (ranges.isEmpty())
        return;
    // One query runs from the first loaded day to the last, limited to this key. The expansion
    // then writes only occurrences inside loaded runs, so the gaps between runs get no items.
    const IDataSetSourcePtr source =
        TEventGateway::FindOccursInRange(ranges.first().FromDate, ranges.last().ToDate, dstReader,
                                         Format(QStringLiteral("C_ID = %d"), {AEventID}));
    TDomainDataSet events(source, TEvent::ClassType(), true);
    events.SetBaseFilter(TVxUtils::ApplyHideOtherUsersPrivateDataFilter(QString()));
    // New items are always made here, never reused.
    for (events.First(); !events.Eof(); events.Next())
        ExpandEventOverLoadedRanges(static_cast<TEvent *>(events.DomainObject()), false);
}

// --- changes ----------------------------------------------------------------------------------

void TVxCxSchedulerStorage::DomainInserted(TDomainObject *AObject)
{
    auto *event = dynamic_cast<TEvent *>(AObject);
    // No items are made for events that are hidden or deleted, or while observing is disabled.
    if (!event || !ObservingDomainObject() || !IsEventShown(*event))
        return;
    TSchedulerStorageUpdate update(FcxSchedulerStorage.get());
    ExpandEventOverLoadedRanges(event, false);
}

void TVxCxSchedulerStorage::DomainUpdated(TDomainObject *AObject)
{
    auto *event = dynamic_cast<TEvent *>(AObject);
    if (!event || !ObservingDomainObject())
        return;
    TSchedulerStorageUpdate update(FcxSchedulerStorage.get());
    const int eventID = event->GetKey();
    // An event that became hidden or deleted loses all its items.
    if (!IsEventShown(*event)) {
        RemoveItemsOfEvent(eventID);
        return;
    }
    // The event is rebuilt in place. Its items are rewritten or made and marked as kept, and then
    // its remaining items are removed.
    FInUpdatingSchedulerEvents = true;
    FUpdatedSchedulerEvents.clear();
    try {
        ExpandEventOverLoadedRanges(event, true);
        // Runs after the expansion, so only unmarked items go, such as those of occurrences no
        // longer due.
        RemoveItemsOfEvent(eventID);
    } catch (...) {
        // The flag and the list are reset on failure too, so later removals are not limited to
        // unmarked items.
        FUpdatedSchedulerEvents.clear();
        FInUpdatingSchedulerEvents = false;
        throw;
    }
    FUpdatedSchedulerEvents.clear();
    FInUpdatingSchedulerEvents = false;
}

void TVxCxSchedulerStorage::DomainDeleted(TDomainObject *AObject)
{
    auto *event = dynamic_cast<TEvent *>(AObject);
    if (!event || !ObservingDomainObject())
        return;
    // The items go whatever the event's shown state was.
    RemoveItemsOfEvent(event->GetKey());
}

void TVxCxSchedulerStorage::DeletedFlagChanged(const TDomainClass &ADomainClass, const QList<int> &AKeys,
                                               bool ANewDeletedFlag)
{
    // Only TEvent notifications are handled, matched by the identity of the class object.
    if (&ADomainClass != &TEvent::ClassType() || !ObservingDomainObject())
        return;
    TSchedulerStorageUpdate update(FcxSchedulerStorage.get());
    // Items are removed in both directions, so restored events come back without duplicate items.
    RemoveItemsOfEvents(AKeys);
    // Restored events come back as if inserted.
    if (!ANewDeletedFlag)
        for (int key : AKeys)
            LoadEventByKey(key);
}

void TVxCxSchedulerStorage::RecordDeleted(const TDomainClass &ADomainClass, const QList<int> &AKeys)
{
    if (&ADomainClass != &TEvent::ClassType() || !ObservingDomainObject())
        return;
    RemoveItemsOfEvents(AKeys);
}

// --- partial reload ---------------------------------------------------------------------------

void TVxCxSchedulerStorage::ReloadEvent(const TReloadEventParas &AParas)
{
    TSchedulerStorageUpdate update(FcxSchedulerStorage.get());
    for (int i = FcxSchedulerStorage->Count() - 1; i >= 0; --i) {
        TcxSchedulerEvent *item = FcxSchedulerStorage->Events(i);
        // Every item the parameters name, by whole event or by single occurrence, is deleted,
        // walking backwards.
        if (AParas.RequireUnload(GetEventID(item), GetScheduledTime(item)))
            FcxSchedulerStorage->DeleteEvent(item);
    }
    // The listed events are then loaded again over all loaded ranges.
    for (int eventID : AParas.GetRequireReloadEventIDs())
        LoadEventByKey(eventID);
}

// --- deletions by other users -----------------------------------------------------------------

void TVxCxSchedulerStorage::CheckIfRecordsDeletedByOtherUser()
{
    // Only the selected items are checked.
    if (!FScheduler || FScheduler->SelectedEventCount() == 0)
        return;
    QList<int> ids;
    for (TcxSchedulerEvent *item : FScheduler->SelectedEventList()) {
        const int id = GetEventID(item);
        // Each event is asked about once, even when several of its occurrences are selected.
        if (id != NullID && !ids.contains(id))
            ids.append(id);
    }
    const QList<int> deleted = TVxOtherUserDeletedRecordMgr::GetDeletedByOtherUserRecordIDs(TEvent::ClassType(), ids, true);
    if (deleted.isEmpty())
        return;
    // The message depends on how many items are selected, not on how many events were deleted.
    if (FScheduler->SelectedEventCount() == 1)
        TOtherUserDeletedRecordMgr::ShowInfoOfRecordHasDeletedByOtherUser();
    else
        TOtherUserDeletedRecordMgr::ShowInfoOfSomeRecordsHasDeletedByOtherUser();
    RemoveItemsOfEvents(deleted);
    // Throws EAbort after removing the items, so the caller's current action does not go on.
    throw EAbort();
}
