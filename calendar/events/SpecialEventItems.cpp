#include "calendar/events/SpecialEventItems.h"

#include "calendar/events/EventItem.h"
#include "calendar/events/EventItemGateway.h"
#include "foundation/data/DBUtils.h"
#include "foundation/dates/DateUtils.h"
#include "persistence/domain/DomainObjectList.h"
#include "platform/core/Exception.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Fields.h"

#include <QtCore/QList>

namespace {

bool IsDateTimeColumn(const TField *AField)
{
    const TFieldType type = AField->DataType();
    return type == TFieldType::ftDateTime || type == TFieldType::ftDate || type == TFieldType::ftTime;
}

// One column's value as the row holds it: date-times as day counts (a
// conversion through the local wall-clock time could move them).
struct TColumnValue
{
    bool IsNull = true;
    TDateTime DateTime = 0;
    Variant Value;

    static TColumnValue Current(const TField *AField)
    {
        TColumnValue result;
        result.IsNull = AField->IsNull();
        if (result.IsNull)
            return result;
        if (IsDateTimeColumn(AField))
            result.DateTime = AField->AsDateTime();
        else
            result.Value = AField->Value();
        return result;
    }

    void WriteTo(TField *AField) const
    {
        if (IsNull)
            AField->Clear();
        else if (IsDateTimeColumn(AField) && Value.isNull())
            AField->SetAsDateTime(DateTime);
        else
            AField->SetValue(Value);
    }
};

// What an occurrence was before a save of the list: whether it was new, the
// stored values of its row, and whether the save marked it for removal.
// After a failed save an occurrence written by it is put back: a new one is
// new again, a stored one holds its values as changes over the stored ones
// again, so that the next save writes it once more (the transaction that
// held the writes was rolled back).
class TItemBeforeSave
{
public:
    explicit TItemBeforeSave(TEventItem *AItem) : FItem(AItem), FWasNew(AItem->IsNew())
    {
        if (FWasNew)
            return;
        const TFields &fields = AItem->DataHolder()->Fields();
        FStored.reserve(fields.Count());
        for (int i = 0; i < fields.Count(); ++i) {
            const TField *field = fields.Field(i);
            TColumnValue stored;
            const Variant old = field->OldValue();
            stored.IsNull = old.isNull();
            stored.Value = old;
            FStored.append(stored);
        }
    }

    TEventItem *Item() const { return FItem; }
    bool MarkedBySave = false;

    void PutBack() const
    {
        // A modified occurrence was not written (the failing one, or one
        // after it).
        if (FItem->GetModified())
            return;
        if (FWasNew) {
            FItem->SetKey(NullID);
            FItem->SetModified(true);
            return;
        }
        TDataSet *dataSet = FItem->DataHolder()->DataSet();
        const TFields &fields = dataSet->Fields();
        QList<TColumnValue> written;
        written.reserve(fields.Count());
        for (int i = 0; i < fields.Count(); ++i)
            written.append(TColumnValue::Current(fields.Field(i)));
        FItem->EnsureEditMode();
        for (int i = 0; i < fields.Count() && i < FStored.size(); ++i)
            FStored.at(i).WriteTo(fields.Field(i));
        dataSet->Post();
        dataSet->Edit();
        for (int i = 0; i < fields.Count(); ++i)
            written.at(i).WriteTo(fields.Field(i));
        FItem->SetModified(true);
    }

private:
    TEventItem *FItem;
    bool FWasNew;
    QList<TColumnValue> FStored;
};

} // namespace

TSpecialEventItems::TSpecialEventItems(int AEventID, IWritableEventInfo *AEventInfo)
    : FEventID(AEventID), FEventInfo(AEventInfo), FSpecialItems(std::make_unique<TDomainObjectList>())
{
    if (FEventInfo)
        Load(AEventID, AEventInfo);
}

TSpecialEventItems::~TSpecialEventItems() = default;

void TSpecialEventItems::Load(int AEventID, IWritableEventInfo *AEventInfo)
{
    FEventID = AEventID;
    FEventInfo = AEventInfo;
    FSpecialItems->Clear();
    if (TDBUtils::IsNullID(FEventID))
        return;
    const IDataSetSourcePtr rows = TEventItemGateway::FindByEventID(FEventID, dstReader);
    for (; !rows->Eof(); rows->Next())
        FSpecialItems->AddDomainObject(TEventItem::CreateOnRow(rows, FEventInfo));
}

TEventItem *TSpecialEventItems::ItemAt(int AListIndex) const
{
    return static_cast<TEventItem *>(FSpecialItems->GetObject(AListIndex));
}

bool TSpecialEventItems::Marked(const TEventItem *AItem) const
{
    return FSpecialItems->ObjectDeleted(AItem);
}

int TSpecialEventItems::GetCount() const
{
    return FSpecialItems->Count() - FSpecialItems->DeletedCount();
}

TEventItem *TSpecialEventItems::GetItem(int AIndex) const
{
    if (AIndex >= 0) {
        int index = AIndex;
        for (int i = 0; i < FSpecialItems->Count(); ++i) {
            TEventItem *item = ItemAt(i);
            if (Marked(item))
                continue;
            if (index == 0)
                return item;
            --index;
        }
    }
    throw EArgumentOutOfRangeException();
}

bool TSpecialEventItems::GetModified() const
{
    return FSpecialItems->Modified();
}

TEventItem *TSpecialEventItems::FindItem(TDateTime AScheduledTime, bool AMarked) const
{
    for (int i = 0; i < FSpecialItems->Count(); ++i) {
        TEventItem *item = ItemAt(i);
        if (Marked(item) == AMarked && TDateUtils::SameDateTime(item->GetScheduledTime(), AScheduledTime))
            return item;
    }
    return nullptr;
}

TEventItem *TSpecialEventItems::GetSpecialItem(TDateTime AScheduledTime) const
{
    return FindItem(AScheduledTime, false);
}

TEventItem *TSpecialEventItems::GetSpecialItem(int AEventItemID) const
{
    if (TDBUtils::IsNullID(AEventItemID))
        return nullptr;
    for (int i = 0; i < FSpecialItems->Count(); ++i) {
        TEventItem *item = ItemAt(i);
        if (!Marked(item) && item->GetKey() == AEventItemID)
            return item;
    }
    return nullptr;
}

bool TSpecialEventItems::ContainsSpecialItem(TDateTime AScheduledTime) const
{
    return GetSpecialItem(AScheduledTime) != nullptr;
}

TEventItem *TSpecialEventItems::EditSpecialItem(TDateTime AScheduledTime)
{
    if (TEventItem *item = GetSpecialItem(AScheduledTime))
        return item;
    // An occurrence removed in this session that is edited again: the same
    // object (it may own the stored row), starting from the event's values.
    if (TEventItem *removed = FindItem(AScheduledTime, true)) {
        FSpecialItems->UnRegisterDeleted(removed);
        removed->RevertToEvent();
        return removed;
    }
    auto *item = static_cast<TEventItem *>(
        FSpecialItems->RegisterAdded(TEventItem::Create(FEventID, FEventInfo, AScheduledTime)));
    return item;
}

void TSpecialEventItems::RemoveSpecialItem(TDateTime AScheduledTime)
{
    if (TEventItem *item = GetSpecialItem(AScheduledTime))
        FSpecialItems->RegisterDeleted(item);
}

void TSpecialEventItems::Clear()
{
    FSpecialItems->RegisterAllAsDeleted();
}

void TSpecialEventItems::Save()
{
    if (!FEventInfo || TDBUtils::IsNullID(FEventID))
        return;
    QList<TItemBeforeSave> before;
    for (int i = 0; i < FSpecialItems->Count(); ++i) {
        TEventItem *item = ItemAt(i);
        if (Marked(item) || !item->GetModified())
            continue;
        before.append(TItemBeforeSave(item));
        // An occurrence that no longer differs from the series is not kept.
        if (item->UseOwnInfo()) {
            if (item->GetEventID() != FEventID)
                item->SetEventID(FEventID);
        } else {
            FSpecialItems->RegisterDeleted(item);
            before.last().MarkedBySave = true;
        }
    }
    try {
        FSpecialItems->Save();
    } catch (...) {
        for (const TItemBeforeSave &state : before) {
            if (state.MarkedBySave)
                FSpecialItems->UnRegisterDeleted(state.Item());
            try {
                state.PutBack();
            } catch (...) {
                // The failure of the save is what the caller hears of.
            }
        }
        throw;
    }
}
