#include "platform/scheduler/SchedulerStorage.h"

#include "platform/scheduler/SchedulerDates.h"
#include "platform/scheduler/SchedulerEvent.h"

#include <algorithm>

TcxSchedulerStorage::TcxSchedulerStorage(QObject *AParent) : QObject(AParent)
{
    qRegisterMetaType<TcxSchedulerEvent *>();
}

TcxSchedulerStorage::~TcxSchedulerStorage() = default;

int TcxSchedulerStorage::AddCustomField(const QString &AName)
{
    FCustomFields.append(AName);
    for (auto &event : FEvents)
        event->FCustomValues.append(Variant());
    return static_cast<int>(FCustomFields.size()) - 1;
}

int TcxSchedulerStorage::CustomFieldIndexOf(const QString &AName) const
{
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
    emit EventDeleting(AEvent);
    FEvents.erase(FEvents.begin() + index);
    FOrderValid = false;
    NoteChange(true);
}

void TcxSchedulerStorage::Clear()
{
    if (FEvents.empty())
        return;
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

void TcxSchedulerStorage::EnsureStartOrder() const
{
    if (FOrderValid)
        return;
    FByStart.clear();
    FByStart.reserve(FEvents.size());
    FLongestSpan = 0;
    for (const auto &event : FEvents) {
        FByStart.push_back(event.get());
        FLongestSpan = std::max(FLongestSpan, event->Finish() - event->Start());
    }
    std::stable_sort(FByStart.begin(), FByStart.end(),
                     [](const TcxSchedulerEvent *A, const TcxSchedulerEvent *B) { return A->Start() < B->Start(); });
    FOrderValid = true;
}

QList<TcxSchedulerEvent *> TcxSchedulerStorage::GetEvents(TDateTime AStart, TDateTime AFinish, bool AFiltered) const
{
    QList<TcxSchedulerEvent *> result;
    if (AFinish <= AStart)
        return result;
    EnsureStartOrder();
    // Nothing that starts before AStart minus the longest item can reach the range.
    const TDateTime from = AStart - FLongestSpan - TcxSchedulerDates::SecondLength;
    auto it = std::lower_bound(FByStart.begin(), FByStart.end(), from,
                               [](const TcxSchedulerEvent *E, TDateTime T) { return E->Start() < T; });
    for (; it != FByStart.end() && (*it)->Start() < AFinish + TcxSchedulerDates::SecondLength; ++it) {
        TcxSchedulerEvent *event = *it;
        if (!event->Intersects(AStart, AFinish))
            continue;
        if (AFiltered && !IsEventAccepted(event))
            continue;
        result.append(event);
    }
    return result;
}

bool TcxSchedulerStorage::IsEventAccepted(TcxSchedulerEvent *AEvent) const
{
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
    if (AIndex < 0 || AIndex > FResources.size())
        AIndex = static_cast<int>(FResources.size());
    FResources.insert(AIndex, {AResourceID, AName});
    NoteChange();
}

int TcxSchedulerStorage::ResourceIndexOf(const Variant &AResourceID) const
{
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
    if (FUpdateCount == 0)
        return;
    if (--FUpdateCount > 0 || !FPendingChange)
        return;
    FPendingChange = false;
    emit Changed();
}

void TcxSchedulerStorage::EventChanged(TcxSchedulerEvent *, bool ATimesChanged)
{
    NoteChange(ATimesChanged);
}

void TcxSchedulerStorage::NoteChange(bool ATimesChanged)
{
    if (ATimesChanged)
        FOrderValid = false;
    if (FUpdateCount > 0) {
        FPendingChange = true;
        return;
    }
    emit Changed();
}
