/*
 * Keeps the scheduler's items as owned unique_ptrs in creation order, along with custom field
 * names, resources and a filter callback. Changes go through NoteChange, which emits Changed at
 * once or, inside BeginUpdate/EndUpdate, marks it pending for the outermost EndUpdate. Changes of
 * times or of the item set also clear FOrderValid. GetEvents has EnsureStartOrder rebuild the two
 * start-ordered lists on demand. It binary-searches each list and merges the hits back into one
 * start order.
 */
#include "platform/scheduler/SchedulerStorage.h"

#include "platform/scheduler/SchedulerDates.h"
#include "platform/scheduler/SchedulerEvent.h"

#include <algorithm>
#include <iterator>

TcxSchedulerStorage::TcxSchedulerStorage(QObject *AParent) : QObject(AParent)
{
    // Registers the item pointer type with Qt's meta-type system.
    qRegisterMetaType<TcxSchedulerEvent *>();
}

TcxSchedulerStorage::~TcxSchedulerStorage()
{
    // Sent in the destructor body while FEvents still holds the items; they are freed afterwards
    // with the members.
    emit Destroying();
}

int TcxSchedulerStorage::AddCustomField(const QString &AName)
{
    FCustomFields.append(AName);
    // Existing items get a value appended, so their values stay index-aligned with FCustomFields.
    // New items get the current count when created.
    for (auto &event : FEvents)
        event->FCustomValues.append(Variant());
    // Duplicate names are accepted; the new field is always the last index.
    return static_cast<int>(FCustomFields.size()) - 1;
}

int TcxSchedulerStorage::CustomFieldIndexOf(const QString &AName) const
{
    // With duplicate names, the first match wins.
    for (int i = 0; i < FCustomFields.size(); ++i)
        if (FCustomFields.at(i).compare(AName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TcxSchedulerEvent *TcxSchedulerStorage::Events(int AIndex) const
{
    if (AIndex < 0 || AIndex >= Count())
        return nullptr;
    return FEvents[static_cast<size_t>(AIndex)].get();
}

TcxSchedulerEvent *TcxSchedulerStorage::CreateEvent()
{
    FEvents.push_back(std::unique_ptr<TcxSchedulerEvent>(
        new TcxSchedulerEvent(this, FNextID++, CustomFieldCount())));
    FOrderValid = false;
    NoteChange(true);
    return FEvents.back().get();
}

int TcxSchedulerStorage::IndexOf(const TcxSchedulerEvent *AEvent) const
{
    // Checks the owner first, so null or another storage's item answers -1 without a search.
    if (AEvent == nullptr || AEvent->FStorage != this)
        return -1;
    // Deleting from the end is the common case: look from there.
    for (int i = Count() - 1; i >= 0; --i)
        if (FEvents[static_cast<size_t>(i)].get() == AEvent)
            return i;
    return -1;
}

void TcxSchedulerStorage::DeleteEvent(TcxSchedulerEvent *AEvent)
{
    const int index = IndexOf(AEvent);
    if (index < 0)
        return;
    // Sent before the erase, since the erase frees the item through its unique_ptr; receivers
    // still see it whole.
    emit EventDeleting(AEvent);
    FEvents.erase(FEvents.begin() + index);
    FOrderValid = false;
    NoteChange(true);
}

void TcxSchedulerStorage::Clear()
{
    if (FEvents.empty())
        return;
    // Batches the work into one Changed at the end instead of one per item; EventDeleting still
    // comes for each item.
    BeginUpdate();
    while (!FEvents.empty())
        DeleteEvent(FEvents.back().get());
    EndUpdate();
}

TcxSchedulerEvent *TcxSchedulerStorage::FindEventByID(qint64 AID) const
{
    for (const auto &event : FEvents)
        if (event->ID() == AID)
            return event.get();
    return nullptr;
}

namespace {
// Start order; items starting together in storage order (the order made,
// which their IDs follow).
bool StartsBefore(const TcxSchedulerEvent *A, const TcxSchedulerEvent *B)
{
    // Breaking ties by ID gives a strict order, so equal starts come out in creation order from
    // both sorts and from the merge.
    if (A->Start() != B->Start())
        return A->Start() < B->Start();
    return A->ID() < B->ID();
}

// Appends the items of a start-ordered list that cover part of the range,
// looking back ALookBack days before its start.
void CollectInRange(const std::vector<TcxSchedulerEvent *> &AList, TDateTime AStart, TDateTime AFinish,
                    TDateTime ALookBack, std::vector<TcxSchedulerEvent *> &AResult)
{
    // No item at most ALookBack long that starts before this can reach AStart; one second of slack
    // is added. Example: a query from day 10.0 over the short list searches from just under 8.0.
    const TDateTime from = AStart - ALookBack - TcxSchedulerDates::SecondLength;
    auto it = std::lower_bound(AList.begin(), AList.end(), from,
                               [](const TcxSchedulerEvent *E, TDateTime T) { return E->Start() < T; });
    // The walk stops once starts pass the finish plus one second; Intersects decides for each item
    // before that.
    for (; it != AList.end() && (*it)->Start() < AFinish + TcxSchedulerDates::SecondLength; ++it)
        if ((*it)->Intersects(AStart, AFinish))
            AResult.push_back(*it);
}
} // namespace

void TcxSchedulerStorage::EnsureStartOrder() const
{
    if (FOrderValid)
        return;
    FShortByStart.clear();
    FLongByStart.clear();
    FLongestSpan = 0;
    for (const auto &event : FEvents) {
        const TDateTime span = event->Finish() - event->Start();
        // A span of exactly ShortSpan counts as short. Example: a 1.5-day item goes short; a 3-day
        // item goes long and raises FLongestSpan to 3.
        if (span <= ShortSpan) {
            FShortByStart.push_back(event.get());
        } else {
            FLongByStart.push_back(event.get());
            // The longest span is the long list's look-back, so one very long item widens only
            // that list's search.
            FLongestSpan = std::max(FLongestSpan, span);
        }
    }
    std::sort(FShortByStart.begin(), FShortByStart.end(), StartsBefore);
    std::sort(FLongByStart.begin(), FLongByStart.end(), StartsBefore);
    FOrderValid = true;
}

QList<TcxSchedulerEvent *> TcxSchedulerStorage::GetEvents(TDateTime AStart, TDateTime AFinish, bool AFiltered) const
{
    QList<TcxSchedulerEvent *> result;
    // An empty or reversed range answers an empty list without sorting anything.
    if (AFinish <= AStart)
        return result;
    EnsureStartOrder();
    std::vector<TcxSchedulerEvent *> shortOnes;
    std::vector<TcxSchedulerEvent *> longOnes;
    CollectInRange(FShortByStart, AStart, AFinish, ShortSpan, shortOnes);
    CollectInRange(FLongByStart, AStart, AFinish, FLongestSpan, longOnes);
    std::vector<TcxSchedulerEvent *> merged;
    merged.reserve(shortOnes.size() + longOnes.size());
    // Merging two start-ordered lists keeps start order. A short and a long item starting together
    // come out in ID order.
    std::merge(shortOnes.begin(), shortOnes.end(), longOnes.begin(), longOnes.end(), std::back_inserter(merged),
               StartsBefore);
    result.reserve(static_cast<qsizetype>(merged.size()));
    for (TcxSchedulerEvent *event : merged)
        if (!AFiltered || IsEventAccepted(event))
            result.append(event);
    return result;
}

bool TcxSchedulerStorage::IsEventAccepted(TcxSchedulerEvent *AEvent) const
{
    // An empty callback accepts everything.
    return !FOnFilterEvent || FOnFilterEvent(AEvent);
}

void TcxSchedulerStorage::SetOnFilterEvent(const TcxSchedulerFilterEventFunc &AValue)
{
    FOnFilterEvent = AValue;
    NoteChange();
}

void TcxSchedulerStorage::ClearResources()
{
    if (FResources.isEmpty())
        return;
    FResources.clear();
    NoteChange();
}

void TcxSchedulerStorage::AddResource(const Variant &AResourceID, const QString &AName)
{
    FResources.append({AResourceID, AName});
    NoteChange();
}

void TcxSchedulerStorage::InsertResource(int AIndex, const Variant &AResourceID, const QString &AName)
{
    // Example: with 3 resources, an index of -1 or 10 becomes 3 and appends.
    if (AIndex < 0 || AIndex > FResources.size())
        AIndex = static_cast<int>(FResources.size());
    FResources.insert(AIndex, {AResourceID, AName});
    NoteChange();
}

int TcxSchedulerStorage::ResourceIndexOf(const Variant &AResourceID) const
{
    // With duplicate IDs, the first match wins.
    for (int i = 0; i < FResources.size(); ++i)
        if (FResources.at(i).ResourceID == AResourceID)
            return i;
    return -1;
}

void TcxSchedulerStorage::BeginUpdate()
{
    ++FUpdateCount;
}

void TcxSchedulerStorage::EndUpdate()
{
    // An unbalanced EndUpdate is ignored, so the count never goes below zero.
    if (FUpdateCount == 0)
        return;
    // Emits only at the outermost level and only if something changed. The flag is cleared before
    // the emit, so a handler that changes the storage starts fresh.
    if (--FUpdateCount > 0 || !FPendingChange)
        return;
    FPendingChange = false;
    emit Changed();
}

void TcxSchedulerStorage::EventChanged(TcxSchedulerEvent *, bool ATimesChanged)
{
    // The item itself is not used; only whether its times changed matters.
    NoteChange(ATimesChanged);
}

void TcxSchedulerStorage::NoteChange(bool ATimesChanged)
{
    // The order is invalidated even during an update, so a GetEvents call inside a batch rebuilds
    // the lists.
    if (ATimesChanged)
        FOrderValid = false;
    if (FUpdateCount > 0) {
        FPendingChange = true;
        return;
    }
    emit Changed();
}
