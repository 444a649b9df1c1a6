/*
 * Builds a live list of the events in a range of days, with one row per occurrence. Create queries
 * the events that occur in the range, builds the list and sets its base filter. While rows are
 * made, FRequireProcessOccurrences is set: DoAfterCopyRecord then moves each recurring row to its
 * own occurrence and gathers the range's other occurrences into FCollected, which AppendCollected
 * adds as extra rows sharing the event's key. Events saved elsewhere go through TakeIn the same
 * way; an update elsewhere first removes every row of the key, and a deletion removes them all.
 * Failures inside these notifications are logged instead of raised.
 */
#include "calendarui/daterange/DateRangeEventViewDataSet.h"

#include "calendar/events/Event.h"
#include "calendar/events/EventGateway.h"
#include "calendar/events/EventItem.h"
#include "calendar/events/SpecialEventItems.h"
#include "calendar/eventtask/EventTaskUtils.h"
#include "calendarui/daterange/DateRangeViewDataSetFactory.h"
#include "datafile/VxUtils.h"
#include "foundation/dates/DateUtils.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/domain/DomainClass.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/Format.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/FieldType.h"
#include "records/core/InfoObject.h"
#include "shell/InfoClassOf.h"

#include <QtCore/QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcDateRange, "qab.calendarui.daterange")

bool DateRangeIsEditing(const TDataSet *ADataSet)
{
    // Edit and insert both mean an unposted row is open, so callers either skip their work or post
    // or cancel that row first.
    const TDataSetState state = ADataSet->State();
    return state == TDataSetState::dsEdit || state == TDataSetState::dsInsert;
}

// Runs the step; what it raises is logged (a notification never makes the
// saver fail).
template <class F>
void DateRangeLogged(F AStep)
{
    // Only std::exception is caught and logged; anything else still propagates.
    try {
        AStep();
    } catch (const std::exception &e) {
        qCWarning(lcDateRange) << e.what();
    }
}

// Sets the flag for the guard's life.
class TDateRangeFlag
{
public:
    // The destructor sets false rather than the earlier value, so the flag is false once any guard
    // on it ends.
    explicit TDateRangeFlag(bool &AFlag) : FFlag(AFlag) { FFlag = true; }
    ~TDateRangeFlag() { FFlag = false; }
    TDateRangeFlag(const TDateRangeFlag &) = delete;
    TDateRangeFlag &operator=(const TDateRangeFlag &) = delete;

private:
    bool &FFlag;
};

} // namespace

// --- creation ------------------------------------------------------------------------

std::unique_ptr<TDateRangeEventViewDataSet> TDateRangeEventViewDataSet::Create(TDateTime AFromDate, TDateTime AToDate,
                                                                               const QString &AWhereClause,
                                                                               const QString &AColumns,
                                                                               const QString &AOrderByColumns,
                                                                               bool AReadOnly)
{
    // Times are dropped, so 3rd 14:30 becomes 3rd 00:00 and every later comparison works on whole
    // days.
    const TDateTime from = TDateUtils::DateOf(AFromDate);
    const TDateTime to = TDateUtils::DateOf(AToDate);
    // Blank or whitespace-only columns mean all columns.
    const QString columns = AColumns.trimmed().isEmpty() ? QStringLiteral("*") : AColumns;
    const IDataSetSourcePtr source =
        TEventGateway::FindOccursInRange(from, to, dstOffline, AWhereClause, columns, AOrderByColumns);
    std::unique_ptr<TDateRangeEventViewDataSet> dataSet(
        new TDateRangeEventViewDataSet(source, from, to, columns, AReadOnly));
    dataSet->AfterConstruction();
    // The range filter is wrapped by the hide-other-users filter. Rows made for occurrences must
    // meet these start and end conditions, which is why their times are rewritten.
    dataSet->SetBaseFilter(TVxUtils::ApplyHideOtherUsersPrivateDataFilter(RangeFilter(from, to)));
    return dataSet;
}

TDateRangeEventViewDataSet::TDateRangeEventViewDataSet(const IDataSetSourcePtr &ASource, TDateTime AFromDate,
                                                       TDateTime AToDate, const QString &AColumns, bool AReadOnly)
    : TEventViewDataSet(ASource, *InfoClassOf<TEvent>(), QStringLiteral("C_StartTime"), TAcceptObj(), AReadOnly),
      FFromDate(AFromDate),
      FToDate(AToDate),
      FColumns(AColumns)
{
}

TDateRangeEventViewDataSet::~TDateRangeEventViewDataSet() = default;

void TDateRangeEventViewDataSet::Register()
{
    // The factory holds a lambda that returns the derived list as a TInfoViewDataSet, so the
    // factory can build it without knowing this type.
    TDateRangeViewDataSetFactory::Sole().SetEventCreator(
        [](TDateTime AFromDate, TDateTime AToDate, const QString &AWhereClause, const QString &AColumns,
           const QString &AOrderByColumns, bool AReadOnly) -> std::unique_ptr<TInfoViewDataSet> {
            return Create(AFromDate, AToDate, AWhereClause, AColumns, AOrderByColumns, AReadOnly);
        });
}

QString TDateRangeEventViewDataSet::RangeFilter(TDateTime AFromDate, TDateTime AToDate)
{
    const TkwConnectionBase *conn = GetCurrConnection();
    const QString from = conn->DateTimeToFilterSQL(TDateUtils::DateOf(AFromDate));
    // With a range of the 3rd to the 5th, end is the 6th 00:00. A row passes if it starts on the
    // 3rd to 5th, or starts before the 3rd and ends strictly after 3rd 00:00.
    const QString end = conn->DateTimeToFilterSQL(TDateUtils::DayAfter(AToDate));
    return Format(QStringLiteral("(C_StartTime >= %0:s AND C_StartTime < %1:s) OR (C_StartTime < %0:s AND "
                                 "C_EndTime > %0:s)"),
                  {from, end});
}

TDateTime TDateRangeEventViewDataSet::RangeEnd() const
{
    // FToDate is already a bare date, so a last day of the 5th gives the 6th 00:00.
    return FToDate + 1;
}

void TDateRangeEventViewDataSet::DoAfterCreate()
{
    // Rows left over from an earlier pass are dropped. The flag stays set while the base builds
    // the rows, and also during AppendCollected.
    FCollected.clear();
    TDateRangeFlag collecting(FRequireProcessOccurrences);
    TEventViewDataSet::DoAfterCreate();
    AppendCollected();
}

// --- the rows of one event ---------------------------------------------------------------

void TDateRangeEventViewDataSet::DoAfterCopyRecord()
{
    TEvent *event = CurrEvent();
    TDataSet *dataSet = DataSet();
    // A row under edit or insert is left as it is.
    if (!event || !dataSet || DateRangeIsEditing(dataSet))
        return;
    FollowRow(event);
    // A one-off event keeps the row exactly as it was read.
    if (event->GetRecurrencePattern() == rpOnce)
        return;
    // The first due time at or after FFromDate, or invalid if there is none.
    const TDateTime first = event->GetThisOrNextDueDateTime(FFromDate);
    // The occurrence the row itself becomes: the first in the range or
    // after it, else the last one before it.
    TDateTime own = first;
    // Example: a weekly series that ended before the range has no next due time, so the row takes
    // its last occurrence before FFromDate. If there is none of those either, it takes the event's
    // last due time.
    if (TDateUtils::InvalidDateTime(own)) {
        own = event->GetPrevDueDateTime(FFromDate);
        if (TDateUtils::InvalidDateTime(own))
            own = event->GetLastDueDateTime();
    }
    // The event's own length in minutes; every generated occurrence gets the same length.
    const qint64 duration = DurationMinutes(event->GetStartTime(), event->GetEndTime());
    if (FRequireProcessOccurrences) {
        // The changed occurrences are read only for an event that has some.
        const bool hasChanged = event->GetHasSpecialItem();
        // Plain occurrences are gathered only when first falls before RangeEnd. For the 3rd–5th
        // with first on the 7th, none are gathered, but changed occurrences are still checked
        // below.
        if (!TDateUtils::InvalidDateTime(first) && TDateUtils::DateOf(first) < RangeEnd()) {
            const QList<Variant> values = RowValues();
            // The loop starts after first, because first is the row's own occurrence. It stops at
            // an invalid due time or at the first one dated on or after RangeEnd.
            for (TDateTime due = event->GetNextDueDateTime(first);
                 !TDateUtils::InvalidDateTime(due) && TDateUtils::DateOf(due) < RangeEnd();
                 due = event->GetNextDueDateTime(due)) {
                // A due time that has a special item is skipped here: it is either deleted or
                // added below with its changed data.
                if (!hasChanged || !event->ContainsSpecialItem(due))
                    CollectOccurrence(values, due, due, TDateUtils::IncMinute(due, duration));
            }
        }
        // A changed occurrence is in the range by the times it has now,
        // wherever it was planned.
        if (hasChanged) {
            const TSpecialEventItems *items = event->GetSpecialItems();
            for (int i = 0; i < items->GetCount(); ++i) {
                TEventItem *item = items->GetItem(i);
                const TDateTime scheduled = item->GetScheduledTime();
                // This skips the item at the row's own time, deleted occurrences, and items whose
                // current times fall outside the range.
                if (TDateUtils::SameDateTime(scheduled, own) || event->ItemDeleted(scheduled)
                    || !OccursInRange(item->GetStartTime(), item->GetEndTime()))
                    continue;
                CollectChangedOccurrence(event, item);
            }
        }
    }
    // own is invalid only when the event yields no due time at all; the row then keeps its stored
    // times.
    if (!TDateUtils::InvalidDateTime(own))
        ShiftCurrentRow(event, own, duration);
}

bool TDateRangeEventViewDataSet::OccursInRange(TDateTime AStart, TDateTime AEnd) const
{
    if (TDateUtils::InvalidDateTime(AStart))
        return false;
    const TDateTime day = TDateUtils::DateOf(AStart);
    // A start on or after the first day is in range if its day is before RangeEnd. An earlier
    // start needs an end after FFromDate. For the 3rd–5th, 2nd 22:00 to 3rd 01:00 is in range,
    // while an end at 3rd 00:00 is out, matching RangeFilter.
    if (day >= FFromDate)
        return day < RangeEnd();
    return !TDateUtils::InvalidDateTime(AEnd) && AEnd > FFromDate;
}

const TEventItem *TDateRangeEventViewDataSet::ChangedOccurrenceInRange(TEvent *AEvent) const
{
    if (!AEvent->GetHasSpecialItem())
        return nullptr;
    const TSpecialEventItems *items = AEvent->GetSpecialItems();
    // Returns the first matching item in the items' own order, which is not necessarily the
    // earliest in time.
    for (int i = 0; i < items->GetCount(); ++i) {
        const TEventItem *item = items->GetItem(i);
        if (!AEvent->ItemDeleted(item->GetScheduledTime()) && OccursInRange(item->GetStartTime(), item->GetEndTime()))
            return item;
    }
    return nullptr;
}

QList<Variant> TDateRangeEventViewDataSet::RowValues() const
{
    const TDataSet *dataSet = DataSet();
    QList<Variant> values;
    values.reserve(dataSet->FieldCount());
    // Values are kept in field-index order, so index i maps back to Fields().Field(i) when the
    // rows are appended.
    for (int i = 0; i < dataSet->FieldCount(); ++i) {
        const TField *field = dataSet->Fields().Field(i);
        // Date-times as day counts: no time-zone look-up per value.
        if (field->DataType() == TFieldType::ftDateTime && !field->IsNull())
            values.append(Variant(field->AsDateTime()));
        else
            values.append(field->Value());
    }
    return values;
}

void TDateRangeEventViewDataSet::CollectOccurrence(const QList<Variant> &AValues, TDateTime AScheduledTime,
                                                   TDateTime AStart, TDateTime AEnd)
{
    // The indices are looked up once and cached. A missing field gets the list size, which fails
    // the bounds checks below and leaves that value untouched.
    if (FStartIndex < 0) {
        const TDataSet *dataSet = DataSet();
        const TField *start = dataSet->FindField(u"C_StartTime");
        const TField *end = dataSet->FindField(u"C_EndTime");
        FStartIndex = start ? start->Index() : AValues.size();
        FEndIndex = end ? end->Index() : AValues.size();
    }
    // This copies the event's values, replaces only start and end, and keeps the scheduled time
    // beside them for SetScheduledTime.
    TCollectedRow row{AValues, AScheduledTime};
    if (FStartIndex < row.Values.size())
        row.Values[FStartIndex] = Variant(AStart);
    if (FEndIndex < row.Values.size())
        row.Values[FEndIndex] = Variant(AEnd);
    FCollected.append(std::move(row));
}

void TDateRangeEventViewDataSet::CollectChangedOccurrence(TEvent *AEvent, TEventItem *AItem)
{
    TDataSet *dataSet = DataSet();
    // The row takes the changed occurrence's data for a moment and is read;
    // the edit is then cancelled, so the row itself stays as it was.
    AEvent->DisableFieldOnChange();
    QList<Variant> values;
    try {
        dataSet->Edit();
        TEventTaskUtils::CopyEvent(*AItem, *AEvent);
        values = RowValues();
    } catch (...) {
        dataSet->Cancel();
        AEvent->EnableFieldOnChange();
        throw;
    }
    dataSet->Cancel();
    AEvent->EnableFieldOnChange();
    // The item's scheduled time, not its current start, identifies the occurrence.
    FCollected.append(TCollectedRow{values, AItem->GetScheduledTime()});
}

void TDateRangeEventViewDataSet::AppendCollected()
{
    TDataSet *dataSet = DataSet();
    if (!dataSet || FCollected.isEmpty())
        return;
    // The rows are taken out and FCollected is emptied before appending, so any collection during
    // the append starts from nothing.
    const QList<TCollectedRow> rows = std::move(FCollected);
    FCollected.clear();
    const TBookmark bookmark = dataSet->GetBookmark();
    // While the list is made its rows are neither sorted nor filtered yet:
    // the occurrences are loaded in one pass and stand after the others.
    if (dataSet->State() == TDataSetState::dsBrowse && dataSet->SortFields().isEmpty() && !dataSet->Filtered()) {
        // The loaded rows follow this index in order, so row i is at position first+i. The
        // RecordCount bound stops the loop if fewer rows were loaded than collected.
        const int first = dataSet->RecordCount();
        dataSet->BeginLoad();
        for (const TCollectedRow &row : rows)
            dataSet->LoadRow(row.Values);
        dataSet->EndLoad();
        for (int i = 0; i < rows.size() && first + i < dataSet->RecordCount(); ++i)
            SetScheduledTime(dataSet->RowBookmark(first + i), rows.at(i).ScheduledTime);
        ReturnToBookmark(bookmark);
        return;
    }
    // The post hooks are suspended so that appending is not handled as a save; restore turns them
    // back on in reverse order.
    SuspendBeforePost(false);
    SuspendAfterPost(false);
    dataSet->DisableControls();
    TDomainObject *object = DomainObject();
    if (object)
        object->DisableFieldOnChange();
    const auto restore = [&] {
        if (object)
            object->EnableFieldOnChange();
        ReturnToBookmark(bookmark);
        SuspendAfterPost(true);
        SuspendBeforePost(true);
        dataSet->EnableControls();
    };
    try {
        for (const TCollectedRow &row : rows) {
            dataSet->Append();
            // Values are set by position, up to the smaller of the value count and the field
            // count.
            for (int i = 0; i < row.Values.size() && i < dataSet->FieldCount(); ++i)
                dataSet->Fields().Field(i)->SetValue(row.Values.at(i));
            dataSet->Post();
            // After Post, the current bookmark is the row just appended.
            SetScheduledTime(dataSet->GetBookmark(), row.ScheduledTime);
        }
    } catch (...) {
        // An append that was not posted is cancelled before restoring.
        if (DateRangeIsEditing(dataSet))
            dataSet->Cancel();
        restore();
        throw;
    }
    restore();
}

// --- notifications ----------------------------------------------------------------------

bool TDateRangeEventViewDataSet::AcceptObject(TDomainObject *AObject)
{
    auto *event = dynamic_cast<TEvent *>(AObject);
    return event && IsOwnClass(AObject) && !event->DeletedFlag();
}

void TDateRangeEventViewDataSet::TakeIn(TDomainObject *AObject)
{
    auto *event = dynamic_cast<TEvent *>(AObject);
    if (!event)
        return;
    std::unique_ptr<TDomainObject> clone;
    TDomainObject *taken = AObject;
    // A recurring event is taken in as a shifted copy; a one-off is taken in unchanged.
    if (event->GetRecurrencePattern() != rpOnce) {
        const TDateTime first = event->GetThisOrNextDueDateTime(FFromDate);
        TDateTime start = first;
        TDateTime end = first;
        if (!TDateUtils::InvalidDateTime(first) && TDateUtils::DateOf(first) < RangeEnd()) {
            // Example: a first due time of 4th 09:00 with a 90-minute duration gives the times
            // 09:00 to 10:30.
            end = TDateUtils::IncMinute(first, DurationMinutes(event->GetStartTime(), event->GetEndTime()));
        } else {
            // Only an occurrence moved into the range brings the event in:
            // the row is taken in at that occurrence's times (a row the list
            // hides at once would not be the one the row step works on).
            const TEventItem *moved = ChangedOccurrenceInRange(event);
            if (!moved)
                return;
            start = moved->GetStartTime();
            end = moved->GetEndTime();
        }
        // The copy lives until TakeIn returns, which is after both the base insertion and
        // AppendCollected.
        clone = event->DomainClassType().Create(*event, false);
        auto *shifted = dynamic_cast<TEvent *>(clone.get());
        if (!shifted)
            return;
        shifted->DisableFieldOnChange();
        shifted->SetStartTime(start);
        shifted->SetEndTime(end);
        shifted->EnableFieldOnChange();
        taken = shifted;
    }
    // As in DoAfterCreate: the base insertion copies the row, the row step gathers the other
    // occurrences, and they are then appended.
    FCollected.clear();
    TDateRangeFlag collecting(FRequireProcessOccurrences);
    TEventViewDataSet::DomainInserted(taken);
    AppendCollected();
}

void TDateRangeEventViewDataSet::DomainInserted(TDomainObject *AObject)
{
    if (!IsOwnClass(AObject) || !DataSet())
        return;
    if (DirectlyPosted()) {
        // The echo of the list's own save.
        TEventViewDataSet::DomainInserted(AObject);
        return;
    }
    DateRangeLogged([this, AObject] { TakeIn(AObject); });
}

void TDateRangeEventViewDataSet::DomainUpdated(TDomainObject *AObject)
{
    if (!IsOwnClass(AObject) || !DataSet())
        return;
    if (DirectlyPosted()) {
        TEventViewDataSet::DomainUpdated(AObject);
        return;
    }
    TDataSet *dataSet = DataSet();
    const int key = AObject->GetKey();
    // If the event's row was current, the cursor is not sent back to the old bookmark, because
    // that row is removed and made again.
    const bool wasCurrent = IsCurrentKey(key);
    DateRangeLogged([&] {
        dataSet->DisableControls();
        const TBookmark bookmark = dataSet->GetBookmark();
        try {
            // Every row is removed first, so an event that no longer falls in the range simply
            // drops out.
            RemoveRowsOfKeys({key});
            TakeIn(AObject);
        } catch (...) {
            if (!wasCurrent)
                ReturnToBookmark(bookmark);
            dataSet->EnableControls();
            throw;
        }
        if (!wasCurrent)
            ReturnToBookmark(bookmark);
        dataSet->EnableControls();
    });
}

void TDateRangeEventViewDataSet::DomainDeleted(TDomainObject *AObject)
{
    if (!IsOwnClass(AObject) || !DataSet())
        return;
    if (DirectlyDeleted()) {
        // The list deletes this row itself; the event's other rows go once
        // that delete is over.
        FDeletedKey = AObject->GetKey();
        TEventViewDataSet::DomainDeleted(AObject);
        return;
    }
    const int key = AObject->GetKey();
    DateRangeLogged([this, key] { RemoveRowsOfKeys({key}); });
}

void TDateRangeEventViewDataSet::DoAfterDelete(TDataSet *ADataSet)
{
    TEventViewDataSet::DoAfterDelete(ADataSet);
    // A value of -1 means no list delete is pending. The key is cleared before the removal so the
    // same rows are not removed twice.
    if (FDeletedKey < 0)
        return;
    const int key = FDeletedKey;
    FDeletedKey = -1;
    DateRangeLogged([this, key] { RemoveRowsOfKeys({key}); });
}

void TDateRangeEventViewDataSet::RemoveRecords(const QList<int> &ARecordIDs)
{
    RemoveRowsOfKeys(ARecordIDs);
}

void TDateRangeEventViewDataSet::RemoveRowsOfKeys(const QList<int> &AKeys)
{
    TDataSet *dataSet = DataSet();
    if (!dataSet || AKeys.isEmpty())
        return;
    // An open edit is cancelled if it belongs to a key being removed; otherwise it is posted so it
    // is not lost.
    if (DateRangeIsEditing(dataSet)) {
        const TDomainObject *current = DomainObject();
        if (current && AKeys.contains(current->GetKey()))
            dataSet->Cancel();
        else
            dataSet->Post();
    }
    dataSet->DisableControls();
    const TBookmark bookmark = dataSet->GetBookmark();
    // The filter is switched off so rows it hides are found and removed as well. Resetting it is
    // logged, so a failure there does not skip the bookmark and control restore.
    const bool wasFiltered = dataSet->Filtered();
    const auto restore = [&] {
        DateRangeLogged([&] { dataSet->SetFiltered(wasFiltered); });
        ReturnToBookmark(bookmark);
        dataSet->EnableControls();
    };
    try {
        dataSet->SetFiltered(false);
        for (int key : AKeys) {
            // NullID keys are ignored.
            if (key == NullID)
                continue;
            // Every row of the key, one after the other.
            while (LocateKey(key))
                DeleteCurrRecord();
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
}
