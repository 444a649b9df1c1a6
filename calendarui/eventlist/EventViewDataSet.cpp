/*
 * Makes the event list show each recurring event at its current occurrence instead of the series
 * start, and writes edits of such rows back to the stored event. DoAfterCreate visits each
 * recurring row. DoAfterCopyRecord moves the row's start and end to the occurrence found from
 * FCurrentTime and records that occurrence in FScheduledTimes under the row's bookmark. On post,
 * DoBeforePost builds FToBeSavedEvent from the stored event, changing either the occurrence's
 * special item or the series with its own start and length restored. DoAfterPost then saves it.
 * Both passes call SuspendBeforePost and SuspendAfterPost with false around their work and with
 * true afterwards.
 */
#include "calendarui/eventlist/EventViewDataSet.h"

#include "calendar/events/Event.h"
#include "calendar/events/EventItem.h"
#include "calendar/eventtask/EventTaskUtils.h"
#include "datafile/services/VxTimer.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/data/KwDataChecker.h"
#include "persistence/mapping/DataMapper.h"
#include "platform/core/Exception.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "shell/InfoClassOf.h"

#include <QtCore/QLoggingCategory>

#include <cmath>

namespace {

Q_LOGGING_CATEGORY(lcEventList, "qab.calendarui.eventlist")

bool EventListIsEditing(const TDataSet *ADataSet)
{
    // Edit and insert states both mean the row holds changes that have not been posted yet.
    const TDataSetState state = ADataSet->State();
    return state == TDataSetState::dsEdit || state == TDataSetState::dsInsert;
}

} // namespace

TEventViewDataSet::~TEventViewDataSet() = default;

void TEventViewDataSet::Register()
{
    RegisterInfoViewDataSetClass(*InfoClassOf<TEvent>(),
                                 TInfoViewDataSetClass::Of<TEventViewDataSet>(QStringLiteral("TEventViewDataSet")));
}

TEvent *TEventViewDataSet::CurrEvent() const
{
    return dynamic_cast<TEvent *>(InfoObject());
}

TDateTime TEventViewDataSet::CurrScheduledTime() const
{
    const TDataSet *dataSet = DataSet();
    // No data set, or no rows, gives NullDateTime.
    if (!dataSet || dataSet->IsEmpty())
        return NullDateTime;
    return ScheduledTimeOf(dataSet->GetBookmark());
}

TEventItem *TEventViewDataSet::CurrEventItem() const
{
    TEvent *event = CurrEvent();
    // Only a recurring event that has special items can show one. Every other row gives null.
    if (!event || event->GetRecurrencePattern() == rpOnce || !event->GetHasSpecialItem())
        return nullptr;
    const TDateTime scheduled = CurrScheduledTime();
    if (TDateUtils::InvalidDateTime(scheduled))
        return nullptr;
    return event->GetSpecialItem(scheduled);
}

void TEventViewDataSet::SetScheduledTime(const TBookmark &ABookmark, TDateTime AScheduledTime)
{
    // An empty bookmark is not stored.
    if (!ABookmark.isEmpty())
        FScheduledTimes.insert(ABookmark, AScheduledTime);
}

TDateTime TEventViewDataSet::ScheduledTimeOf(const TBookmark &ABookmark) const
{
    // A row that was never shifted gives NullDateTime.
    return FScheduledTimes.value(ABookmark, NullDateTime);
}

qint64 TEventViewDataSet::DurationMinutes(TDateTime AStart, TDateTime AEnd)
{
    if (TDateUtils::InvalidDateTime(AStart) || TDateUtils::InvalidDateTime(AEnd))
        return 0;
    // Through whole milliseconds, so that 11:00 minus 09:30 is not 89.999...
    // minutes.
    const qint64 milliseconds = std::llround((AEnd - AStart) * 86400000.0);
    const qint64 minutes = milliseconds / 60000;
    return minutes < 0 ? 0 : minutes;
}

TDateTime TEventViewDataSet::DoGetCurrentTime()
{
    // Only the date is kept, so the reference is midnight of today.
    return TDateUtils::DateOf(TVxTimer::Now());
}

// --- creation ----------------------------------------------------------------------

void TEventViewDataSet::DoAfterCreate()
{
    TInfoViewDataSet::DoAfterCreate();
    // The reference and the recorded occurrences are rebuilt on each creation.
    FCurrentTime = DoGetCurrentTime();
    FScheduledTimes.clear();
    TDataSet *dataSet = DataSet();
    // An inactive or empty data set has no rows to shift.
    if (!dataSet || !dataSet->Active() || dataSet->IsEmpty())
        return;
    dataSet->DisableControls();
    SuspendBeforePost(false);
    SuspendAfterPost(false);
    const TBookmark start = dataSet->GetBookmark();
    const bool wasFiltered = dataSet->Filtered();
    try {
        // The filter is lifted so hidden rows are shifted too. It is restored on both the normal
        // path and the failure path.
        dataSet->SetFiltered(false);
        // Through the bookmarks taken first: a posted row may move when the
        // rows are sorted.
        // Only recurring events are shifted: the others are not visited.
        const TField *pattern = dataSet->FindField(u"C_RecurrencePattern");
        QList<TBookmark> rows;
        for (int i = 0; i < dataSet->RecordCount(); ++i) {
            // Without a pattern field, every row is visited.
            if (pattern && dataSet->RowValue(i, pattern->Index()).toInt() == rpOnce)
                continue;
            rows.append(dataSet->RowBookmark(i));
        }
        for (const TBookmark &row : rows) {
            // A row whose bookmark is no longer valid is skipped.
            if (!dataSet->BookmarkValid(row))
                continue;
            // The move lets the row's event follow (its caches dropped).
            dataSet->GotoBookmark(row);
            // Tells FollowRow that the move already made the event follow this row, so
            // DataHolderAfterScroll is not called a second time.
            FRowFollowed = true;
            try {
                // A failure on one row is logged and the loop continues with the next row.
                DoAfterCopyRecord();
            } catch (const std::exception &e) {
                // One event that cannot be shifted stays at its own start.
                qCWarning(lcEventList) << e.what();
            }
            FRowFollowed = false;
        }
    } catch (...) {
        // A failure to restore the filter is swallowed so that the remaining restore steps still
        // run before the rethrow.
        try {
            dataSet->SetFiltered(wasFiltered);
        } catch (...) {
        }
        ReturnToBookmark(start);
        SuspendAfterPost(true);
        SuspendBeforePost(true);
        dataSet->EnableControls();
        throw;
    }
    dataSet->SetFiltered(wasFiltered);
    ReturnToBookmark(start);
    SuspendAfterPost(true);
    SuspendBeforePost(true);
    dataSet->EnableControls();
}

// --- the row shift -------------------------------------------------------------------

void TEventViewDataSet::DoAfterCopyRecord()
{
    TInfoViewDataSet::DoAfterCopyRecord();
    TEvent *event = CurrEvent();
    TDataSet *dataSet = DataSet();
    // A row the user is editing keeps what he typed; it is shifted again
    // when its save comes back.
    if (!event || !dataSet || EventListIsEditing(dataSet))
        return;
    FollowRow(event);
    if (event->GetRecurrencePattern() == rpOnce)
        return;
    // The first occurrence on or after FCurrentTime. Occurrences earlier today count, because
    // FCurrentTime is midnight.
    TDateTime due = event->GetThisOrNextDueDateTime(FCurrentTime);
    if (TDateUtils::InvalidDateTime(due)) {
        // The series has ended: its last occurrence that is not deleted,
        // else the end of its range.
        due = event->GetPrevDueDateTime(FCurrentTime);
        if (TDateUtils::InvalidDateTime(due))
            due = event->GetLastDueDateTime();
    }
    if (TDateUtils::InvalidDateTime(due))
        return;
    // The length is measured from the row's times before the shift and kept for the occurrence.
    ShiftCurrentRow(event, due, DurationMinutes(event->GetStartTime(), event->GetEndTime()));
}

void TEventViewDataSet::FollowRow(TEvent *AEvent)
{
    // The occurrence lists are those of the row now under the cursor (a row
    // appended with the scroll events off still has the last row's).
    if (!FRowFollowed)
        AEvent->DataHolderAfterScroll();
}

void TEventViewDataSet::ShiftCurrentRow(TEvent *AEvent, TDateTime AScheduledTime, qint64 ADurationMinutes)
{
    TDataSet *dataSet = DataSet();
    // An occurrence that was changed on its own (a special item) supplies all of its fields.
    // Otherwise only the times move.
    TEventItem *changed = AEvent->GetHasSpecialItem() ? AEvent->GetSpecialItem(AScheduledTime) : nullptr;
    // Field change handling is switched off while the row is rewritten and switched back on along
    // every exit path.
    AEvent->DisableFieldOnChange();
    try {
        dataSet->Edit();
        if (changed) {
            TEventTaskUtils::CopyEvent(*changed, *AEvent);
        } else {
            AEvent->SetStartTime(AScheduledTime);
            AEvent->SetEndTime(TDateUtils::IncMinute(AScheduledTime, ADurationMinutes));
        }
    } catch (...) {
        // The row is posted also after a failure: nothing of it is saved.
        try {
            // After a failure the row is posted if it is still in edit state, or cancelled if that
            // post fails too, and then the error is rethrown.
            if (EventListIsEditing(dataSet))
                dataSet->Post();
        } catch (...) {
            dataSet->Cancel();
        }
        AEvent->EnableFieldOnChange();
        throw;
    }
    try {
        dataSet->Post();
    } catch (...) {
        dataSet->Cancel();
        AEvent->EnableFieldOnChange();
        throw;
    }
    AEvent->EnableFieldOnChange();
    // The bookmark is taken after the post, so the occurrence is recorded under the row's final
    // position.
    SetScheduledTime(dataSet->GetBookmark(), AScheduledTime);
}

void TEventViewDataSet::DoBeforeDeleteRecord()
{
    TInfoViewDataSet::DoBeforeDeleteRecord();
    // The deleted row's occurrence is dropped so its bookmark leaves no stale entry.
    if (const TDataSet *dataSet = DataSet(); dataSet && !dataSet->IsEmpty())
        FScheduledTimes.remove(dataSet->GetBookmark());
}

// --- saving an edited row -----------------------------------------------------------

void TEventViewDataSet::SaveCurrRecord()
{
    // The post hooks below do the actual saving.
    Post();
}

void TEventViewDataSet::DoBeforePost(TDataSet *ADataSet)
{
    // Cleared first, so an event left over from an earlier aborted post is never saved.
    FToBeSavedEvent.reset();
    TEvent *row = CurrEvent();
    if (ReadOnly() || !row)
        return;
    if (row->IsNew()) {
        // A new row holds no shifted times: it saves as any record does.
        TInfoViewDataSet::DoBeforePost(ADataSet);
        return;
    }
    CheckIfRecordDeletedByOtherUser(row->GetKey(), true);
    std::unique_ptr<TEvent> stored = TDomainObject::New<TEvent>(row->GetKey(), false);
    // When the stored event is gone, the post is aborted with EAbort.
    if (!stored || stored->IsNew())
        throw EAbort();
    const TDateTime scheduled = CurrScheduledTime();
    TEventItem *rowItem = CurrEventItem();
    // The row shows a special occurrence, so its edits go to that item of the stored event, under
    // the recorded occurrence time.
    if (rowItem) {
        TEventItem *item = stored->EditSpecialItem(scheduled);
        TEventTaskUtils::CopyEvent(*row, *item);
        if (!TkwDataChecker::Check([item] { item->CheckForSave(); }, Editor()))
            throw EAbort();
    } else {
        // Taken before the copy, because the copy brings in the row's shifted times.
        const TDateTime start = stored->GetStartTime();
        const qint64 duration = DurationMinutes(stored->GetStartTime(), stored->GetEndTime());
        TDataSet *target = stored->DataHolder()->DataSet();
        // Edit is called only when the data set is not already in edit or insert state.
        if (!EventListIsEditing(target))
            target->Edit();
        TDataMapper::CopyDataHolder(DataSetSource(), stored->DataHolder());
        if (stored->GetRecurrencePattern() != rpOnce) {
            // The row's times are those of an occurrence: the series keeps
            // where it starts and how long it lasts.
            stored->SetStartTime(start);
            stored->SetEndTime(TDateUtils::IncMinute(start, duration));
        }
        TEvent *check = stored.get();
        if (!TkwDataChecker::Check([check] { check->CheckForSave(); }, Editor()))
            throw EAbort();
    }
    // Ownership moves to the member, and DoAfterPost saves it.
    FToBeSavedEvent = std::move(stored);
}

void TEventViewDataSet::DoAfterPost(TDataSet *ADataSet)
{
    if (FToBeSavedEvent) {
        // Moved into a local first, so the member is empty even when Save throws.
        std::unique_ptr<TEvent> event = std::move(FToBeSavedEvent);
        SuspendBeforePost(false);
        SuspendAfterPost(false);
        try {
            event->Save();
        } catch (...) {
            SuspendAfterPost(true);
            SuspendBeforePost(true);
            throw;
        }
        SuspendAfterPost(true);
        SuspendBeforePost(true);
    }
    // The base after-post runs only after a successful save.
    TInfoViewDataSet::DoAfterPost(ADataSet);
}
