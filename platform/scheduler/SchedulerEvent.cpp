/*
 * Each setter compares the new value with the stored one, stores it and calls Changed, which
 * either tells the storage at once or, between BeginEditing and EndEditing, records the change so
 * EndEditing sends a single notice. Changes to start, finish or the all-day flag also mark the
 * storage's start order as stale straight away. Custom field values sit in a list sized at
 * construction, and by-name access maps the name to an index through the storage. Overlap and
 * multi-day tests use times rounded to the second.
 */
#include "platform/scheduler/SchedulerEvent.h"

#include "platform/scheduler/SchedulerDates.h"
#include "platform/scheduler/SchedulerStorage.h"

TcxSchedulerEvent::TcxSchedulerEvent(TcxSchedulerStorage *AStorage, qint64 AID, int AFieldCount)
    : FStorage(AStorage), FID(AID)
{
    FCustomValues.resize(AFieldCount);
}

void TcxSchedulerEvent::Changed(bool ATimesChanged)
{
    // The start order is stale at once, also while the notice waits.
    if (ATimesChanged)
        FStorage->FOrderValid = false;
    // While editing, only flags are kept. The times flag is ORed, so a later caption change cannot
    // hide an earlier start change.
    if (FEditCount > 0) {
        FEditChanged = true;
        FEditTimesChanged = FEditTimesChanged || ATimesChanged;
        return;
    }
    FStorage->EventChanged(this, ATimesChanged);
}

void TcxSchedulerEvent::SetStart(TDateTime AValue)
{
    if (AValue == FStart)
        return;
    FStart = AValue;
    Changed(true);
}

void TcxSchedulerEvent::SetFinish(TDateTime AValue)
{
    if (AValue == FFinish)
        return;
    FFinish = AValue;
    Changed(true);
}

// One notice for both times. Calling SetStart and then SetFinish would send two notices.
void TcxSchedulerEvent::MoveTo(TDateTime AStart, TDateTime AFinish)
{
    if (AFinish < AStart)
        AFinish = AStart;
    if (AStart == FStart && AFinish == FFinish)
        return;
    FStart = AStart;
    FFinish = AFinish;
    Changed(true);
}

void TcxSchedulerEvent::SetCaption(const QString &AValue)
{
    if (AValue == FCaption)
        return;
    FCaption = AValue;
    Changed(false);
}

void TcxSchedulerEvent::SetLocation(const QString &AValue)
{
    if (AValue == FLocation)
        return;
    FLocation = AValue;
    Changed(false);
}

void TcxSchedulerEvent::SetAllDayEvent(bool AValue)
{
    if (AValue == FAllDay)
        return;
    FAllDay = AValue;
    Changed(true);
}

void TcxSchedulerEvent::SetLabelColor(TColor AValue)
{
    if (AValue == FLabelColor)
        return;
    FLabelColor = AValue;
    Changed(false);
}

void TcxSchedulerEvent::SetResourceID(const Variant &AValue)
{
    // The null states are compared as well, so a null and a non-null value that compare equal
    // still count as a change.
    if (AValue == FResourceID && AValue.isNull() == FResourceID.isNull())
        return;
    FResourceID = AValue;
    Changed(false);
}

void TcxSchedulerEvent::SetState(int AValue)
{
    if (AValue == FState)
        return;
    FState = AValue;
    Changed(false);
}

Variant TcxSchedulerEvent::GetCustomFieldValueByIndex(int AIndex) const
{
    if (AIndex < 0 || AIndex >= FCustomValues.size())
        return Variant();
    return FCustomValues.at(AIndex);
}

void TcxSchedulerEvent::SetCustomFieldValueByIndex(int AIndex, const Variant &AValue)
{
    if (AIndex < 0 || AIndex >= FCustomValues.size())
        return;
    Variant &value = FCustomValues[AIndex];
    // As with the resource, a change in null state counts even when the values compare equal.
    if (value.isNull() == AValue.isNull() && value == AValue)
        return;
    value = AValue;
    Changed(false);
}

Variant TcxSchedulerEvent::GetCustomFieldValueByName(const QString &AName) const
{
    // The storage's index goes through the same range check, so an index outside the fields reads
    // Null here and writes nothing in the setter.
    return GetCustomFieldValueByIndex(FStorage->CustomFieldIndexOf(AName));
}

void TcxSchedulerEvent::SetCustomFieldValueByName(const QString &AName, const Variant &AValue)
{
    SetCustomFieldValueByIndex(FStorage->CustomFieldIndexOf(AName), AValue);
}

void TcxSchedulerEvent::BeginEditing()
{
    ++FEditCount;
}

void TcxSchedulerEvent::EndEditing()
{
    // An EndEditing without a matching BeginEditing is ignored.
    if (FEditCount == 0)
        return;
    // Only the outermost EndEditing reports, and only when something changed during the edit.
    if (--FEditCount > 0 || !FEditChanged)
        return;
    const bool times = FEditTimesChanged;
    // The flags are reset before the storage is told, so the next edit starts from a clean state.
    FEditChanged = false;
    FEditTimesChanged = false;
    FStorage->EventChanged(this, times);
}

bool TcxSchedulerEvent::IsAllDayOrMultiDay() const
{
    if (FAllDay)
        return true;
    // For example, a start on 10 March at 22:00 with a finish on 11 March at 00:00 equals
    // DateOf(start)+1 and stays a timed item. A finish at 00:30 is past it, so the item is
    // multi-day.
    return TcxSchedulerDates::RoundToSecond(FFinish) > TcxSchedulerDates::DateOf(FStart) + 1;
}

bool TcxSchedulerEvent::Intersects(TDateTime AStart, TDateTime AFinish) const
{
    const TDateTime start = TcxSchedulerDates::RoundToSecond(FStart);
    const TDateTime finish = TcxSchedulerDates::RoundToSecond(FFinish);
    // An item of zero or negative length counts only if its start lies in [AStart, AFinish). An
    // item at exactly AFinish is outside.
    if (finish <= start)
        return start >= AStart && start < AFinish;
    return start < AFinish && finish > AStart;
}

bool TcxSchedulerEvent::IsSharedWithResource(const Variant &AResourceID) const
{
    // A null resource matches every resource.
    return FResourceID.isNull() || FResourceID == AResourceID;
}

void TcxSchedulerEvent::Delete()
{
    FStorage->DeleteEvent(this);
}
