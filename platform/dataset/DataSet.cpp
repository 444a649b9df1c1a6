/*
 * Implements an in-memory dataset. Field definitions become TField objects and a TRowStore of
 * packed rows, which are loaded in bulk, navigated by visible index and edited through a list of
 * pending stored values that Post packs back into the store. The store keeps an order of row
 * slots, sorted by the sort fields, and a visible view picked from that order by the filter
 * expression and OnFilterRecord; Reorganize rebuilds both. Attached data sources are told of
 * changes through NotifySources: these notices are held while controls are disabled, and when a
 * snapshot of the visible rows was kept, they are told row by row.
 */
#include "platform/dataset/DataSet.h"

#include "platform/core/Exception.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/DatabaseError.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/FieldNameHash.h"
#include "platform/dataset/FieldValue.h"
#include "platform/dataset/RowMatcher.h"
#include "platform/dataset/RowSorter.h"
#include "platform/dataset/RowStore.h"
#include "platform/dataset/VisibleRowsDiff.h"

#include <QtCore/QRegularExpression>

#include <algorithm>
#include <limits>

namespace {

using TNotice = int;
// NotifySources casts these numbers to TDataSource::TNotice, so each one is read as that enum's
// value.
constexpr TNotice kDataSetChanged = 0;
constexpr TNotice kScrolled = 1;
constexpr TNotice kRecordChanged = 2;
constexpr TNotice kStateChanged = 3;
constexpr TNotice kActiveChanged = 4;
constexpr TNotice kUpdateRecord = 5;

bool IsNullValue(const Variant &AValue)
{
    return !AValue.isValid() || AValue.isNull();
}

// A value the packer takes without conversion (see TFieldValue).
bool IsStoredForm(TFieldType AType, const Variant &AValue)
{
    const int type = AValue.typeId();
    // UnknownType is the invalid variant, so a null value is already in stored form for every
    // field type.
    switch (AType) {
    case TFieldType::ftString:
    case TFieldType::ftMemo:
    case TFieldType::ftGuid:
        return type == QMetaType::QString || type == QMetaType::QByteArray || type == QMetaType::UnknownType;
    case TFieldType::ftSmallint:
        // An int within the 16-bit range is what the field stores.
        return type == QMetaType::UnknownType
               || (type == QMetaType::Int && AValue.toInt() >= std::numeric_limits<qint16>::min()
                   && AValue.toInt() <= std::numeric_limits<qint16>::max());
    case TFieldType::ftInteger:
        return type == QMetaType::Int || type == QMetaType::UnknownType;
    case TFieldType::ftLargeint:
        return type == QMetaType::LongLong || type == QMetaType::UnknownType;
    case TFieldType::ftBoolean:
        return type == QMetaType::Bool || type == QMetaType::UnknownType;
    case TFieldType::ftFloat:
    case TFieldType::ftDateTime:
        // Dates are stored as doubles, like floats, so a QDateTime or QDate still goes through
        // conversion.
        return type == QMetaType::Double || type == QMetaType::UnknownType;
    case TFieldType::ftBlob:
        return type == QMetaType::QByteArray || type == QMetaType::UnknownType;
    default:
        // Every other field type takes only null without conversion.
        return type == QMetaType::UnknownType;
    }
}

// Rows are tested in the sorted order while they lie in memory in the order
// they were read: the first bytes of the row kRowsAhead further on are
// fetched while one is tested, so that testing every row is not held up by
// memory.
constexpr int kRowsAhead = 8;

void PrefetchRow(const unsigned char *ARow)
{
    // Four prefetches, 64 bytes apart, cover the first 256 bytes of the row.
    for (int offset = 0; offset < 256; offset += 64)
        __builtin_prefetch(ARow + offset);
}

// Splits on ';' only, trims each part and drops the empty ones: "A; ;B " gives A and B.
QStringList SplitFieldNames(const QString &ANames)
{
    QStringList names;
    for (const QString &part : ANames.split(QLatin1Char(';'))) {
        const QString name = part.trimmed();
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

} // namespace

// The row a filter text is evaluated on. Values go in their stored form: the
// evaluator reads a date or time field's double as TDateTime.
class TDataSet::TFilterRowView : public IFilterRow
{
public:
    // Built as a temporary for one evaluation in RowPasses; it holds the layout by reference and
    // the row by raw pointer.
    TFilterRowView(const TRowLayout &ALayout, const unsigned char *ARow) : FLayout(ALayout), FRow(ARow) {}
    QVariant FilterFieldValue(int AIndex) const override { return FLayout.Value(FRow, AIndex); }
    // Lets the evaluator read a text field's UTF-8 bytes without building a QString. Returns false
    // for non-text fields, and sets ABytes only when the value is not null.
    bool FilterFieldUtf8(int AIndex, QByteArrayView &ABytes, bool &ANull) const override
    {
        if (!IsTextFieldType(FLayout.FieldType(AIndex)))
            return false;
        ANull = FLayout.IsNull(FRow, AIndex);
        if (!ANull)
            ABytes = FLayout.Bytes(FRow, AIndex);
        return true;
    }

private:
    const TRowLayout &FLayout;
    const unsigned char *FRow;
};

TDataSet::TDataSet() = default;

TDataSet::~TDataSet()
{
    // The list is copied and cleared first, so a source that detaches inside DataSetDestroyed does
    // not change the list being walked.
    const QList<TDataSource *> sources = FDataSources;
    FDataSources.clear();
    for (TDataSource *source : sources)
        source->DataSetDestroyed();
}

// ---------------------------------------------------------------- structure

std::unique_ptr<TDataSet> TDataSet::CopyStructure() const
{
    // An open dataset is copied from its live fields (name, type, size, required); a closed one
    // copies its field definitions whole.
    auto copy = std::make_unique<TDataSet>();
    if (Active()) {
        for (TField *field : FFields)
            copy->FieldDefs().Add(field->FieldName(), field->DataType(), field->Size(), field->Def().Required());
    } else {
        copy->FieldDefs() = FFieldDefs;
    }
    // The copy is opened before it is returned, so it comes back active.
    copy->Open();
    return copy;
}

void TDataSet::BuildFields()
{
    // A field whose type matches and whose name matches by SameFieldName is moved over and
    // rebound, so the same TField object carries on. Each old field can be taken only once,
    // because moved-out entries are null, and unmatched old fields are freed when old goes out of
    // scope.
    std::vector<std::unique_ptr<TField>> old = FFields.TakeAll();
    FFields.Reserve(FFieldDefs.Count());
    for (int i = 0; i < FFieldDefs.Count(); ++i) {
        const TFieldDef &def = FFieldDefs.Items(i);
        auto it = std::find_if(old.begin(), old.end(), [&](const std::unique_ptr<TField> &f) {
            return f && f->DataType() == def.DataType()
                && SameFieldName(f->FieldName(), def.Name());
        });
        if (it != old.end()) {
            std::unique_ptr<TField> field = std::move(*it);
            field->Rebind(def, i);
            FFields.Add(std::move(field));
        } else {
            FFields.Add(std::make_unique<TField>(this, def, i));
        }
    }
    QList<TFieldType> types;
    for (TField *field : FFields)
        types.append(field->DataType());
    // A new row store is made for the new field types; any rows held before are dropped with the
    // old one.
    FRows = std::make_unique<TRowStore>(TRowLayout(types));
}

int TDataSet::FilterFieldIndex(const QString &AName) const
{
    return FFields.IndexOf(AName);
}

TFieldType TDataSet::FilterFieldType(int AIndex) const
{
    return FFields.Field(AIndex)->DataType();
}

// ---------------------------------------------------------------- opening

void TDataSet::SetActive(bool AValue)
{
    if (AValue)
        Open();
    else
        Close();
}

void TDataSet::Open()
{
    if (Active())
        return;
    DoEvent(FBeforeOpen);
    InternalInitFieldDefs();
    BuildFields();
    FFilterExpression.reset();
    // If parsing the filter, checking the sort names or loading fails, the rows and the filter are
    // dropped and the dataset goes back to inactive before the error is rethrown.
    try {
        if (FFiltered)
            ParseFilter(FFilterText, FFilterOptions);
        SortKeys();   // checks the sort field names
        FState = TDataSetState::dsBrowse;
        // FOpening makes EndLoad, if called while the rows load, leave sorting, filtering and the
        // notice to Open.
        FOpening = true;
        InternalLoadRows();
        FOpening = false;
        FLoading = false;
        // Sorts and filters the loaded rows and makes the first visible row current.
        Reorganize(false, true);
    } catch (...) {
        FOpening = false;
        FLoading = false;
        FRows.reset();
        FFilterExpression.reset();
        FState = TDataSetState::dsInactive;
        throw;
    }
    FModified = false;
    NotifySources(kActiveChanged);
    DoEvent(FAfterOpen);
    // AfterScroll fires only when there is a current row.
    if (!IsEmpty())
        DoEvent(FAfterScroll);
}

void TDataSet::Close()
{
    if (!Active())
        return;
    DoEvent(FBeforeClose);
    InternalClose();
    FEditValues.clear();
    ForgetDifferences();
    FRows.reset();
    FFilterExpression.reset();
    FState = TDataSetState::dsInactive;
    // A closed dataset has no current row, and both Bof and Eof hold.
    FCurrent = -1;
    FBof = true;
    FEof = true;
    FModified = false;
    FLoading = false;
    NotifySources(kActiveChanged);
    DoEvent(FAfterClose);
}

void TDataSet::CheckActive() const
{
    if (!Active())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void TDataSet::CheckCanModify() const
{
    if (FReadOnly)
        throw EDatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
}

void TDataSet::SetState(TDataSetState AState)
{
    if (FState == AState)
        return;
    FState = AState;
    NotifySources(kStateChanged);
}

void TDataSet::DoEvent(const TDataSetNotifyEvent &AEvent)
{
    if (FDisableEventsCount == 0 && AEvent)
        AEvent(this);
}

void TDataSet::EnableEvents()
{
    // Extra EnableEvents calls stop at zero instead of going negative.
    if (FDisableEventsCount > 0)
        --FDisableEventsCount;
}

// ---------------------------------------------------------------- navigation

bool TDataSet::IsEmpty() const
{
    return !FRows || FRows->VisibleCount() == 0;
}

int TDataSet::RecordCount() const
{
    return FRows ? FRows->VisibleCount() : 0;
}

int TDataSet::RecNo() const
{
    // 1-based; this also gives 0 for an open but empty dataset, where FCurrent is -1.
    return Active() ? FCurrent + 1 : 0;
}

const unsigned char *TDataSet::CurrentRowData() const
{
    if (!FRows || FCurrent < 0 || FCurrent >= FRows->VisibleCount())
        return nullptr;
    return FRows->VisibleData(FCurrent);
}

void TDataSet::AfterMove()
{
    NotifySources(kScrolled);
    DoEvent(FAfterScroll);
}

void TDataSet::First()
{
    CheckActive();
    CheckBrowseMode();
    DoEvent(FBeforeScroll);
    // On an empty dataset current becomes -1, and Bof and Eof both hold.
    FCurrent = IsEmpty() ? -1 : 0;
    FBof = true;
    FEof = IsEmpty();
    AfterMove();
}

void TDataSet::Last()
{
    CheckActive();
    CheckBrowseMode();
    DoEvent(FBeforeScroll);
    // Gives -1 on an empty dataset, matching First.
    FCurrent = RecordCount() - 1;
    FBof = IsEmpty();
    FEof = true;
    AfterMove();
}

void TDataSet::Next()
{
    MoveBy(1);
}

void TDataSet::Prior()
{
    MoveBy(-1);
}

int TDataSet::MoveBy(int ADistance)
{
    CheckActive();
    CheckBrowseMode();
    DoEvent(FBeforeScroll);
    int moved = 0;
    const int count = RecordCount();
    if (count == 0) {
        FBof = FEof = true;
    } else if (ADistance > 0 && !FEof) {
        // The sum is taken in 64 bits, so a distance near INT_MAX cannot overflow. With 5 rows,
        // current 3 and a distance of 4, target is min(7, 4) = 4 and moved is 1.
        const int target = std::min<qint64>(qint64(FCurrent) + ADistance, count - 1);
        moved = target - FCurrent;
        FCurrent = target;
        FBof = false;
        // Eof is set only when the move was cut short: in the example above 1 < 4 sets it. While
        // Eof holds, a forward move goes nowhere.
        FEof = moved < ADistance;
    } else if (ADistance < 0 && !FBof) {
        const int target = std::max<qint64>(qint64(FCurrent) + ADistance, 0);
        moved = target - FCurrent;
        FCurrent = target;
        FEof = false;
        // From row 2 by -2 the target is 0 and moved is -2, which is not greater than -2, so Bof
        // stays false even at the first row.
        FBof = moved > ADistance;
    }
    // Runs even when nothing moved, so observers and AfterScroll are told on every call.
    AfterMove();
    return moved;
}

void TDataSet::SetRecNo(int AValue)
{
    CheckActive();
    CheckBrowseMode();
    // Out-of-range numbers and the current row's own number are ignored without error.
    if (AValue < 1 || AValue > RecordCount() || AValue == FCurrent + 1)
        return;
    ScrollTo(AValue - 1);
}

void TDataSet::ScrollTo(int AVisibleIndex)
{
    // BeforeScroll may change the rows (a handler that saves, say): the target
    // is found again by its slot afterwards.
    const quint32 slot = FRows->VisibleSlot(AVisibleIndex);
    DoEvent(FBeforeScroll);
    const int index = FRows->VisibleIndex(slot);
    // If BeforeScroll removed or hid the target, the current row stays where it is, but the scroll
    // notice and AfterScroll still go out.
    if (index >= 0) {
        FCurrent = index;
        FBof = false;
        FEof = false;
    }
    AfterMove();
}

// ---------------------------------------------------------------- editing

void TDataSet::CheckBrowseMode()
{
    CheckActive();
    // Leaving edit or insert posts a modified row and cancels an unmodified one; if Post throws,
    // the error reaches the caller before any navigation.
    if (FState == TDataSetState::dsEdit || FState == TDataSetState::dsInsert) {
        if (FModified)
            Post();
        else
            Cancel();
    }
}

void TDataSet::Edit()
{
    CheckActive();
    if (FState == TDataSetState::dsEdit || FState == TDataSetState::dsInsert)
        return;
    // Editing an empty dataset starts an insert instead.
    if (IsEmpty()) {
        Insert();
        return;
    }
    CheckCanModify();
    DoEvent(FBeforeEdit);
    const unsigned char *row = CurrentRowData();
    const TRowLayout &layout = FRows->Layout();
    // The pending values start as a copy of the current row in stored form; writes change only
    // this copy until Post.
    FEditValues.resize(FieldCount());
    for (int i = 0; i < FieldCount(); ++i)
        FEditValues[i] = layout.Value(row, i);
    ForgetDifferences();
    FModified = false;
    SetState(TDataSetState::dsEdit);
    DoEvent(FAfterEdit);
}

void TDataSet::Insert()
{
    StartInsert(false);
}

void TDataSet::Append()
{
    StartInsert(true);
}

void TDataSet::StartInsert(bool AAppend)
{
    CheckActive();
    CheckBrowseMode();
    CheckCanModify();
    DoEvent(FBeforeInsert);
    DoEvent(FBeforeScroll);
    // Insert remembers the visible index to put the new row before; Append, or having no current
    // row, gives -1, meaning the end of the order.
    FInsertBefore = AAppend || FCurrent < 0 ? -1 : FCurrent;
    // Every field starts as a null Variant.
    FEditValues = QList<Variant>(FieldCount());
    ForgetDifferences();
    SetState(TDataSetState::dsInsert);
    // If OnNewRecord throws, the insert is undone back to browse before the error is rethrown.
    try {
        DoEvent(FOnNewRecord);
    } catch (...) {
        FEditValues.clear();
        ForgetDifferences();
        FModified = false;
        SetState(TDataSetState::dsBrowse);
        throw;
    }
    // Values set by OnNewRecord do not count as modifications, so a row nobody touches afterwards
    // is cancelled, not posted, by CheckBrowseMode.
    FModified = false;
    NotifyPendingRowChanged();
    DoEvent(FAfterInsert);
    DoEvent(FAfterScroll);
}

QList<int> TDataSet::ChangedFields() const
{
    QList<int> result;
    // Only an edit has a stored row to compare with; every other state gives an empty list.
    if (FState != TDataSetState::dsEdit)
        return result;
    const TRowLayout &layout = FRows->Layout();
    const unsigned char *stored = CurrentRowData();
    for (int i = 0; i < FieldCount(); ++i)
        if (!TFieldValue::SameStored(FEditValues[i], layout.Value(stored, i)))
            result.append(i);
    return result;
}

void TDataSet::Post()
{
    CheckActive();
    if (FState != TDataSetState::dsEdit && FState != TDataSetState::dsInsert)
        throw EDatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    // kUpdateRecord is the only notice not held back while controls are disabled; it goes out
    // before BeforePost.
    NotifySources(kUpdateRecord);
    DoEvent(FBeforePost);
    if (FState != TDataSetState::dsEdit && FState != TDataSetState::dsInsert)
        return;   // a handler posted or cancelled the row itself
    const bool inserting = FState == TDataSetState::dsInsert;
    const TRowLayout &layout = FRows->Layout();

    TDataSetRowChange change;
    change.Kind = inserting ? TRowChangeKind::rckInsert : TRowChangeKind::rckUpdate;
    // An insert reports every non-null field as changed; an update reports the fields that differ
    // from the stored row.
    if (inserting) {
        for (int i = 0; i < FieldCount(); ++i)
            if (!IsNullValue(FEditValues[i]))
                change.ChangedFields.append(i);
    } else {
        change.ChangedFields = ChangedFields();
    }
    // InternalPostRow runs before the store is touched, so if it throws, the pending values and
    // the edit state are left as they were.
    InternalPostRow(change);
    // Snapshots the visible rows before any change, so the change can be told row by row
    // afterwards.
    KeepToldRows();

    unsigned char *data = layout.Pack(FEditValues.constData());
    const TRowSorter sorter(layout, SortKeys());
    FEditValues.clear();
    ForgetDifferences();
    FModified = false;
    FState = TDataSetState::dsBrowse;

    // An update with no sort keys and no filter replaces the bytes in place, and the row keeps its
    // position.
    if (!inserting && sorter.IsEmpty() && !FRows->Filtered()) {
        FRows->ReplaceData(FRows->VisibleSlot(FCurrent), data);
        NoteRowValuesChanged(FRows->VisibleSlot(FCurrent));
    } else {
        int formerIndex = FCurrent;
        quint32 slot;
        int orderPos;
        if (inserting) {
            slot = FRows->NewSlot(data);
            if (FInsertBefore >= 0 && FInsertBefore < FRows->VisibleCount()) {
                // Under a filter the visible index is turned into a position in the full order.
                orderPos = FRows->Filtered() ? FRows->OrderPos(FRows->VisibleSlot(FInsertBefore)) : FInsertBefore;
                formerIndex = FInsertBefore;
            } else {
                // Append, or a position outside the view, goes to the end of the full order.
                orderPos = static_cast<int>(FRows->Order().size());
            }
        } else {
            slot = FRows->VisibleSlot(FCurrent);
            FRows->ReplaceData(slot, data);
            NoteRowValuesChanged(slot);
            // Unlink returns the row's former order position; it serves as the gap in which the
            // row stays when its keys still fit there.
            orderPos = FRows->Unlink(slot, FCurrent);
        }
        if (!sorter.IsEmpty())
            orderPos = SortedPosition(sorter, data, orderPos);
        bool visible = true;
        if (FRows->Filtered()) {
            try {
                // A row that fails the filter is still stored, only hidden.
                visible = RowPasses(data, FFilterExpression.get());
            } catch (...) {
                visible = true;   // the row is stored already; a failing filter hides nothing
            }
        }
        const int index = FRows->InsertAt(slot, orderPos, visible);
        const int count = FRows->VisibleCount();
        // A negative index means the row is not visible; current then falls back to formerIndex,
        // clamped. If the last of 3 visible rows (index 2) is hidden, count is 2 and current
        // becomes 1.
        FCurrent = index >= 0 ? index : std::min(std::max(formerIndex, 0), count - 1);
        FBof = count == 0;
        FEof = count == 0;
    }
    // FState was set directly above rather than through SetState, so the state notice is sent
    // here, once the rows are in place.
    NotifySources(kStateChanged);
    NotifyRowsChanged();
    DoEvent(FAfterPost);
}

int TDataSet::SortedPosition(const TRowSorter &ASorter, const unsigned char *ARow, int AGap) const
{
    // A row keeps its place among equal rows when its keys still fit there.
    const std::vector<quint32> &order = FRows->Order();
    const int size = static_cast<int>(order.size());
    const auto rowAt = [&](int APos) { return FRows->Data(order[APos]); };
    // With keys [1,3,3,5], key 3 and gap 2, the row before (3) and the row after (3) both fit, so
    // the row stays at 2. With key 4 and gap 0, 4 does not fit before 1, so the search below runs.
    if (AGap >= 0 && AGap <= size && (AGap == 0 || ASorter.Compare(rowAt(AGap - 1), ARow) <= 0)
        && (AGap == size || ASorter.Compare(ARow, rowAt(AGap)) <= 0))
        return AGap;
    int low = 0;
    int high = size;
    while (low < high) {
        const int mid = (low + high) / 2;
        // Works as an upper bound: the row goes after every row it compares equal to. In the
        // example above, key 4 gives position 3.
        if (ASorter.Compare(ARow, rowAt(mid)) < 0)
            high = mid;
        else
            low = mid + 1;
    }
    return low;
}

void TDataSet::Cancel()
{
    // Outside edit or insert this does nothing and fires no events.
    if (FState != TDataSetState::dsEdit && FState != TDataSetState::dsInsert)
        return;
    DoEvent(FBeforeCancel);
    // Nothing has been stored yet, so dropping the pending values undoes an insert or an edit
    // alike.
    FEditValues.clear();
    ForgetDifferences();
    FModified = false;
    SetState(TDataSetState::dsBrowse);
    NotifyPendingRowChanged();
    DoEvent(FAfterCancel);
}

void TDataSet::Delete()
{
    CheckActive();
    // Deleting a row that is being inserted just cancels it.
    if (FState == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    if (IsEmpty())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    CheckCanModify();
    // The slot is taken before the events so the row can be found again if a handler changes the
    // rows.
    const quint32 slot = FRows->VisibleSlot(FCurrent);
    DoEvent(FBeforeDelete);
    DoEvent(FBeforeScroll);
    FCurrent = FRows->VisibleIndex(slot);   // a handler may have changed the rows
    if (FCurrent < 0)
        throw EDatabaseError(QStringLiteral("Record not found"));
    TDataSetRowChange change;
    change.Kind = TRowChangeKind::rckDelete;
    // InternalDeleteRow runs before the store is changed, so if it throws the row stays.
    InternalDeleteRow(change);
    KeepToldRows();
    FRows->Remove(slot, FCurrent);
    FEditValues.clear();
    ForgetDifferences();
    FModified = false;
    const int count = FRows->VisibleCount();
    // Current stays at the same index, which now holds the next row, or moves to the new last row:
    // deleting index 3 of 4 rows leaves current at 2.
    FCurrent = count == 0 ? -1 : std::min(FCurrent, count - 1);
    FBof = count == 0;
    FEof = count == 0;
    SetState(TDataSetState::dsBrowse);
    NotifyRowsChanged();
    DoEvent(FAfterDelete);
    DoEvent(FAfterScroll);
}

// ---------------------------------------------------------------- field access

Variant TDataSet::FieldStored(int AIndex) const
{
    switch (FState) {
    case TDataSetState::dsEdit:
    case TDataSetState::dsInsert:
        return FEditValues[AIndex];
    // While OnFilterRecord runs, fields read the row under test, not the current row.
    case TDataSetState::dsFilter:
        return FRows->Layout().Value(FFilterRow, AIndex);
    case TDataSetState::dsBrowse:
        if (const unsigned char *row = CurrentRowData())
            return FRows->Layout().Value(row, AIndex);
        return Variant();
    case TDataSetState::dsInactive:
        break;
    }
    return Variant();
}

bool TDataSet::FieldStoredIsNull(int AIndex) const
{
    // In browse, the null flag is read straight from the packed row, without building a Variant.
    if (FState == TDataSetState::dsBrowse) {
        const unsigned char *row = CurrentRowData();
        return !row || FRows->Layout().IsNull(row, AIndex);
    }
    const Variant stored = FieldStored(AIndex);
    return !stored.isValid() || stored.isNull();
}

Variant TDataSet::FieldOldStored(int AIndex) const
{
    // In an edit the old value is the stored row; an insert has no old value; any other state
    // returns the same value as FieldStored.
    switch (FState) {
    case TDataSetState::dsEdit:
        if (const unsigned char *row = CurrentRowData())
            return FRows->Layout().Value(row, AIndex);
        return Variant();
    case TDataSetState::dsInsert:
        return Variant();
    default:
        return FieldStored(AIndex);
    }
}

void TDataSet::SetFieldStored(TField *AField, const Variant &AStored)
{
    if (FState != TDataSetState::dsEdit && FState != TDataSetState::dsInsert)
        throw EDatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    if (AField->ReadOnly())
        throw EDatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(AField->FieldName()));
    const int index = AField->Index();
    // The value the field holds already changes nothing: the row does not
    // become modified by it (the write is still told).
    if (!TFieldValue::SameStored(FEditValues[index], AStored)) {
        FEditValues[index] = AStored;
        NoteFieldWritten(index);
    }
    NotifySources(kRecordChanged, AField);
    if (AField->OnChange())
        AField->OnChange()(AField);
}

void TDataSet::NoteFieldWritten(int AIndex)
{
    // During an insert, any write marks the row modified, since there is no stored row to compare
    // with.
    if (FState != TDataSetState::dsEdit) {
        FModified = true;
        return;
    }
    // Only the field written is compared with the stored row: the row is
    // modified while some field differs from it.
    const unsigned char *row = CurrentRowData();
    const bool differs = !row || !TFieldValue::SameStored(FEditValues[AIndex], FRows->Layout().Value(row, AIndex));
    // ForgetDifferences empties FDiffering, so it is sized again on the first write after that.
    if (FDiffering.size() != std::size_t(FieldCount()))
        FDiffering.assign(FieldCount(), false);
    // The count moves in step with the flags, so FModified is known without scanning every field.
    // Writing a field back to its stored value lowers the count, and the row stops being modified
    // unless SetModified(true) pinned it.
    if (FDiffering[AIndex] != differs) {
        FDiffering[AIndex] = differs;
        FDifferingCount += differs ? 1 : -1;
    }
    FModified = FModifiedSet || FDifferingCount > 0;
}

void TDataSet::SetModified(bool AValue)
{
    FModified = AValue;
    FModifiedSet = AValue;
    // SetModified(false) also clears the per-field differences, so later writes are measured from
    // zero.
    if (!AValue)
        ForgetDifferences();
}

void TDataSet::TakeStoredValues(const QList<Variant> &AValues)
{
    CheckActive();
    if (FState != TDataSetState::dsEdit)
        return;
    const int count = FieldCount();
    if (AValues.size() != count)
        throw EDatabaseError(QStringLiteral("%1 values for %2 fields").arg(AValues.size()).arg(count));
    const unsigned char *row = CurrentRowData();
    if (!row)
        return;
    const TRowLayout &layout = FRows->Layout();
    QList<Variant> stored(count);
    std::vector<bool> kept(count, false);
    // A field takes the new value into the stored row unless its pending value already differed
    // from the stored one without being marked as written; such a field keeps its old stored
    // value.
    for (int i = 0; i < count; ++i) {
        const Variant held = layout.Value(row, i);
        const bool written = std::size_t(i) < FDiffering.size() && FDiffering[i];
        kept[i] = !written && !TFieldValue::SameStored(FEditValues[i], held);
        stored[i] = kept[i] ? held
                            : TFieldValue::ToStored(layout.FieldType(i), AValues[i], FFields.Field(i)->FieldName());
    }
    // The row is replaced in place by slot; its order and visibility are not recomputed here.
    FRows->ReplaceData(FRows->VisibleSlot(FCurrent), layout.Pack(stored.constData()));
    // The pending values are measured against the new stored row.
    FDiffering.assign(count, false);
    FDifferingCount = 0;
    for (int i = 0; i < count; ++i) {
        if (kept[i] || TFieldValue::SameStored(FEditValues[i], stored[i]))
            continue;
        FDiffering[i] = true;
        ++FDifferingCount;
    }
    FModified = FModifiedSet || FDifferingCount > 0;
}

void TDataSet::ForgetDifferences()
{
    FDiffering.clear();
    FDifferingCount = 0;
    FModifiedSet = false;
}

// ---------------------------------------------------------------- bookmarks

TBookmark TDataSet::GetBookmark() const
{
    // Insert and filter states, and having no current row, give an empty TBookmark.
    if (FState != TDataSetState::dsBrowse && FState != TDataSetState::dsEdit)
        return TBookmark();
    if (!CurrentRowData())
        return TBookmark();
    return FRows->BookmarkOf(FRows->VisibleSlot(FCurrent));
}

bool TDataSet::BookmarkValid(const TBookmark &ABookmark) const
{
    return BookmarkRecIndex(ABookmark) >= 0;
}

int TDataSet::BookmarkRecIndex(const TBookmark &ABookmark) const
{
    quint32 slot;
    // A bookmark with no slot gives -1, as does one whose row has no visible index.
    if (!FRows || !FRows->SlotOf(ABookmark, slot))
        return -1;
    return FRows->VisibleIndex(slot);
}

void TDataSet::GotoBookmark(const TBookmark &ABookmark)
{
    CheckActive();
    CheckBrowseMode();
    const int index = BookmarkRecIndex(ABookmark);
    if (index < 0)
        throw EDatabaseError(QStringLiteral("Record not found"));
    ScrollTo(index);
}

int TDataSet::CompareBookmarks(const TBookmark &A, const TBookmark &B) const
{
    // Empty bookmarks sort first and compare equal to each other.
    if (A.isEmpty() || B.isEmpty())
        return A.isEmpty() == B.isEmpty() ? 0 : (A.isEmpty() ? -1 : 1);
    quint32 slotA, slotB;
    // When both map to slots, they are compared by place in the full sorted order, hidden rows
    // included; otherwise the bookmarks' own compare decides, clamped to -1, 0 or 1.
    if (FRows && FRows->SlotOf(A, slotA) && FRows->SlotOf(B, slotB)) {
        const int posA = FRows->OrderPos(slotA);
        const int posB = FRows->OrderPos(slotB);
        return posA < posB ? -1 : (posA > posB ? 1 : 0);
    }
    const int r = A.compare(B);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// ---------------------------------------------------------------- searching

int TDataSet::FindMatch(const QString &AKeyFields, const Variant &AKeyValues, TLocateOptions AOptions) const
{
    const QStringList names = SplitFieldNames(AKeyFields);
    if (names.isEmpty())
        throw EDatabaseError(QStringLiteral("No key fields given"));
    std::vector<int> fields;
    for (const QString &name : names)
        fields.push_back(FieldByName(name)->Index());
    QList<Variant> values;
    // A QVariantList gives one value per key field; any other variant is the single key value.
    if (AKeyValues.typeId() == QMetaType::QVariantList)
        values = AKeyValues.toList();
    else
        values.append(AKeyValues);
    if (values.size() != names.size())
        throw EDatabaseError(
            QStringLiteral("%1 key fields but %2 key values").arg(names.size()).arg(values.size()));
    if (!FRows)
        return -1;
    const TRowMatcher matcher(FRows->Layout(), fields, values, AOptions);
    // A matcher that reports it can never match ends the search before any row is scanned.
    if (!matcher.CanMatch())
        return -1;
    const int count = FRows->VisibleCount();
    // Linear scan in visible order; the first matching row wins.
    for (int i = 0; i < count; ++i) {
        if (matcher.Matches(FRows->VisibleData(i)))
            return i;
    }
    return -1;
}

bool TDataSet::Locate(const QString &AKeyFields, const Variant &AKeyValues, TLocateOptions AOptions)
{
    CheckActive();
    CheckBrowseMode();
    const int index = FindMatch(AKeyFields, AKeyValues, AOptions);
    if (index < 0)
        return false;
    ScrollTo(index);
    return true;
}

Variant TDataSet::Lookup(const QString &AKeyFields, const Variant &AKeyValues, const QString &AResultFields) const
{
    CheckActive();
    const int index = FindMatch(AKeyFields, AKeyValues, 0);
    const QStringList names = SplitFieldNames(AResultFields);
    std::vector<int> fields;
    for (const QString &name : names)
        fields.push_back(FieldByName(name)->Index());
    // The result names are resolved even when no row matched.
    if (index < 0 || fields.empty())
        return Variant();
    // One result field gives a plain value; several give a QVariantList in the order they were
    // named, each in its public form.
    if (fields.size() == 1)
        return RowValue(index, fields.front());
    QVariantList result;
    for (int field : fields)
        result.append(RowValue(index, field));
    return Variant(result);
}

bool TDataSet::FindRow(int AFrom, int AStep)
{
    CheckActive();
    CheckBrowseMode();
    std::unique_ptr<TFilterExpression> parsed;
    const TFilterExpression *expression = FFilterExpression.get();
    // When no parsed expression is held (for example with Filtered off), the filter text is parsed
    // for this search alone and freed afterwards.
    if (!expression && !FFilterText.trimmed().isEmpty()) {
        parsed = TFilterExpression::Parse(FFilterText, *this, FFilterOptions);
        expression = parsed.get();
    }
    return FindRow(AFrom, AStep, expression);
}

bool TDataSet::FindRow(int AFrom, int AStep, const TFilterExpression *AExpression)
{
    const int count = RecordCount();
    // The loop stops at either end. FindNext with no current row (-1) starts at 0.
    for (int i = AFrom; i >= 0 && i < count; i += AStep) {
        const int ahead = i + kRowsAhead * AStep;
        if (ahead >= 0 && ahead < count)
            PrefetchRow(FRows->VisibleData(ahead));
        // RowPasses also runs OnFilterRecord on rows that pass the expression.
        if (RowPasses(FRows->VisibleData(i), AExpression)) {
            ScrollTo(i);
            return true;
        }
    }
    return false;
}

bool TDataSet::FindFirst()
{
    return FindRow(0, 1);
}

bool TDataSet::FindLast()
{
    return FindRow(RecordCount() - 1, -1);
}

bool TDataSet::FindNext()
{
    return FindRow(FCurrent + 1, 1);
}

bool TDataSet::FindPrior()
{
    return FindRow(FCurrent - 1, -1);
}

bool TDataSet::FindFirstMatching(const QString &ACondition)
{
    CheckActive();
    CheckBrowseMode();
    // A blank condition applies only OnFilterRecord, if set, to find the first row.
    if (ACondition.trimmed().isEmpty())
        return FindRow(0, 1, nullptr);
    const std::unique_ptr<TFilterExpression> expression = TFilterExpression::Parse(ACondition, *this, FFilterOptions);
    return FindRow(0, 1, expression.get());
}

// ---------------------------------------------------------------- sort and filter

std::vector<TRowSortKey> TDataSet::SortKeys() const
{
    std::vector<TRowSortKey> keys;
    for (const TSortField &sortField : FSortFields) {
        TRowSortKey key;
        // Names are resolved on every call; Open calls this to check the sort field names.
        key.Field = FieldByName(sortField.FieldName)->Index();
        key.Descending = sortField.Descending;
        key.CaseInsensitive = sortField.CaseInsensitive;
        keys.push_back(key);
    }
    return keys;
}

void TDataSet::SetSortFields(const TSortFields &AFields)
{
    // While closed, the fields are stored unchecked and resolved at Open.
    if (!Active()) {
        FSortFields = AFields;
        return;
    }
    // Names are checked before any posting or cancelling, so a bad name fails with the edit still
    // open.
    for (const TSortField &sortField : AFields)
        FieldByName(sortField.FieldName);
    CheckBrowseMode();
    FSortFields = AFields;
    ApplyChange(true);
}

void TDataSet::SetSortFieldNames(const QString &ANames)
{
    TSortFields fields;
    // "Name desc; Age, City ASC" gives Name descending, then Age and City ascending; the suffix is
    // matched ignoring case, with its leading space.
    for (QString part : ANames.split(QRegularExpression(QStringLiteral("[;,]")))) {
        part = part.trimmed();
        if (part.isEmpty())
            continue;
        TSortField field;
        if (part.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive)) {
            field.Descending = true;
            part.chop(5);
        } else if (part.endsWith(QLatin1String(" ASC"), Qt::CaseInsensitive)) {
            part.chop(4);
        }
        field.FieldName = part.trimmed();
        fields.append(field);
    }
    SetSortFields(fields);
}

void TDataSet::ClearSort()
{
    // Only the list is cleared; the rows keep their present order until something sorts them
    // again.
    FSortFields.clear();
}

void TDataSet::ParseFilter(const QString &AText, TFilterOptions AOptions)
{
    // Blank text leaves no expression, so only OnFilterRecord can filter.
    if (AText.trimmed().isEmpty())
        FFilterExpression.reset();
    else
        FFilterExpression = TFilterExpression::Parse(AText, *this, AOptions);
}

void TDataSet::SetFilter(const QString &AText)
{
    if (AText == FFilterText)
        return;
    // The text is parsed before FFilterText changes, so text that fails to parse throws and leaves
    // the old filter in force. While closed or unfiltered it is only stored and parsed later by
    // Open or SetFiltered.
    if (Active() && FFiltered) {
        CheckBrowseMode();
        ParseFilter(AText, FFilterOptions);
        FFilterText = AText;
        ApplyChange(false);
    } else {
        FFilterText = AText;
    }
}

void TDataSet::SetFiltered(bool AValue)
{
    if (AValue == FFiltered)
        return;
    if (Active()) {
        CheckBrowseMode();
        // A parse failure leaves FFiltered unchanged.
        if (AValue)
            ParseFilter(FFilterText, FFilterOptions);
        else
            FFilterExpression.reset();
        FFiltered = AValue;
        ApplyChange(false);
    } else {
        FFiltered = AValue;
    }
}

void TDataSet::SetFilterOptions(TFilterOptions AOptions)
{
    if (AOptions == FFilterOptions)
        return;
    if (Active() && FFiltered) {
        CheckBrowseMode();
        ParseFilter(FFilterText, AOptions);
        FFilterOptions = AOptions;
        ApplyChange(false);
    } else {
        FFilterOptions = AOptions;
    }
}

void TDataSet::SetOnFilterRecord(const TFilterRecordEvent &AEvent)
{
    FOnFilterRecord = AEvent;
    // The handler is replaced before CheckBrowseMode, so it stays set even if posting the open row
    // throws.
    if (Active() && FFiltered) {
        CheckBrowseMode();
        ApplyChange(false);
    }
}

void TDataSet::Refresh()
{
    CheckActive();
    CheckBrowseMode();
    // Sorts and filters again, keeping the current row if it is still visible.
    ApplyChange(true);
}

bool TDataSet::RowPasses(const unsigned char *ARow, const TFilterExpression *AExpression)
{
    // The expression is tested first, and OnFilterRecord runs only on rows that pass it.
    if (AExpression && !AExpression->Evaluate(TFilterRowView(FRows->Layout(), ARow)))
        return false;
    if (!FOnFilterRecord)
        return true;
    // The state and the filter row are saved and restored, not reset to browse, so a nested call
    // comes back to the outer row under test, even when the handler throws.
    const TDataSetState state = FState;
    const unsigned char *filterRow = FFilterRow;
    FState = TDataSetState::dsFilter;
    FFilterRow = ARow;
    bool accept = true;
    try {
        FOnFilterRecord(this, accept);
    } catch (...) {
        FState = state;
        FFilterRow = filterRow;
        throw;
    }
    FState = state;
    FFilterRow = filterRow;
    return accept;
}

void TDataSet::SortRows()
{
    const std::vector<TRowSortKey> keys = SortKeys();
    if (keys.empty())
        return;
    // Sorts the full order in place, hidden rows included; the view is rebuilt from it afterwards.
    TRowSorter(FRows->Layout(), keys).Sort(FRows->MutableOrder(), *FRows);
    ++FRowSortCount;
}

bool TDataSet::Reorganize(bool AKeepCurrent, bool ASort)
{
    // ~0u stands for having no current row, both before and after.
    const quint32 none = ~0u;
    const quint32 former = CurrentRowData() ? FRows->VisibleSlot(FCurrent) : none;
    // The current row is tracked by slot, because sorting and filtering shift visible indexes.
    // Filtered with neither an expression nor a handler shows every row.
    if (ASort)
        SortRows();
    // The filtered rows are picked from the sorted order, which stays as it is.
    if (FFiltered && (FFilterExpression || FOnFilterRecord)) {
        std::vector<quint32> view;
        const std::vector<quint32> &order = FRows->Order();
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (i + kRowsAhead < order.size())
                PrefetchRow(FRows->Data(order[i + kRowsAhead]));
            if (RowPasses(FRows->Data(order[i]), FFilterExpression.get()))
                view.push_back(order[i]);
        }
        FRows->SetView(std::move(view));
    } else {
        FRows->SetUnfiltered();
    }
    const int count = FRows->VisibleCount();
    // The former row stays current only when asked and still visible; otherwise the first row
    // becomes current with Bof set.
    const int kept = AKeepCurrent && former != none ? FRows->VisibleIndex(former) : -1;
    if (kept >= 0) {
        FCurrent = kept;
        FBof = false;
        FEof = false;
    } else {
        FCurrent = count > 0 ? 0 : -1;
        FBof = true;
        FEof = count == 0;
    }
    const quint32 now = CurrentRowData() ? FRows->VisibleSlot(FCurrent) : none;
    // True when the current row changed, which ApplyChange uses to fire AfterScroll.
    return now != former;
}

void TDataSet::ApplyChange(bool ASort)
{
    // Snapshot taken before the rows move, so the change can be told as a difference.
    KeepToldRows();
    const bool moved = Reorganize(true, ASort);
    NotifyRowsChanged();
    if (moved)
        DoEvent(FAfterScroll);
}

// ---------------------------------------------------------------- controls

void TDataSet::DisableControls()
{
    // Nested calls only count up; the outermost one records the state and current row that
    // EnableControls compares with.
    if (FDisableControlsCount++ == 0) {
        FControlsChangePending = false;
        FWholeChangePending = false;
        FStateWhenDisabled = FState;
        FCurrentWhenDisabled = CurrentSlot();
    }
}

void TDataSet::EnableControls()
{
    // Extra calls beyond the disables are ignored.
    if (FDisableControlsCount == 0)
        return;
    if (--FDisableControlsCount > 0)
        return;
    // Nothing happened while disabled: the snapshot is dropped and no notice is sent.
    if (!FControlsChangePending) {
        DropToldRows();
        return;
    }
    FControlsChangePending = false;
    if (FState != FStateWhenDisabled)
        NotifySources(kStateChanged);
    // Fields written, an edit left open, a reload: read everything again.
    if (FWholeChangePending || FState != TDataSetState::dsBrowse || FState != FStateWhenDisabled) {
        FWholeChangePending = false;
        NotifySources(kDataSetChanged);
        return;
    }
    // With a snapshot, the row changes since then are told; otherwise only a scroll notice goes
    // out, if the current row moved.
    if (FToldRowsKept)
        TellRowChanges(FCurrentWhenDisabled);
    else if (CurrentSlot() != FCurrentWhenDisabled)
        NotifySources(kScrolled);
}

quint32 TDataSet::CurrentSlot() const
{
    // ~0u means there is no current row.
    return CurrentRowData() ? FRows->VisibleSlot(FCurrent) : ~0u;
}

void TDataSet::KeepToldRows()
{
    // Only one snapshot at a time, and none without attached sources to tell.
    if (FToldRowsKept || !FRows || FDataSources.isEmpty())
        return;
    FRows->WatchVisible();
    // While controls are disabled, the current row to compare with is the one from
    // DisableControls.
    FToldCurrent = FDisableControlsCount > 0 ? FCurrentWhenDisabled : CurrentSlot();
    FToldRowsKept = true;
}

void TDataSet::DropToldRows()
{
    FToldRowsKept = false;
    if (FRows)
        FRows->StopWatching();
    FChangedSlots.clear();
}

void TDataSet::NoteRowValuesChanged(quint32 ASlot)
{
    if (FToldRowsKept)
        FChangedSlots.push_back(ASlot);
}

void TDataSet::NotifyRowsChanged()
{
    if (FDisableControlsCount > 0)
        FControlsChangePending = true;
    else
        TellRowChanges(FToldCurrent);
}

void TDataSet::NotifyPendingRowChanged()
{
    if (FDisableControlsCount > 0)
        FControlsChangePending = true;
    else
        NotifySources(kDataSetChanged);
}

void TDataSet::TellRowChanges(quint32 AToldCurrent)
{
    // Without a usable snapshot the whole dataset is reported changed.
    if (!FToldRowsKept || !FRows || !FRows->Watching()) {
        NotifySources(kDataSetChanged);
        return;
    }
    // Rows put in or taken out one at a time are told from what was noted,
    // without comparing every row.
    TVisibleRowsChange change;
    std::vector<TVisibleRowEdit> edits;
    // The store's list of edits is tried first; a full comparison of the old and new visible rows
    // is used when those edits cannot describe the change.
    if (!FRows->WatchedEdits(edits) || !TVisibleRowsDiff::FromEdits(FRows->Visible(), edits, FChangedSlots, change))
        change = TVisibleRowsDiff::Compare(FRows->WatchedRows(), FRows->Visible(), FChangedSlots);
    // The snapshot is dropped before the sources are told.
    DropToldRows();
    if (change.Kind == TVisibleRowsChange::vrcWhole) {
        NotifySources(kDataSetChanged);
        return;
    }
    const QList<TDataSource *> sources = FDataSources;
    for (TDataSource *source : sources) {
        // Sources that detach while others are being told are skipped.
        if (FDataSources.contains(source))
            source->NotifyRows(change);
    }
    if (CurrentSlot() != AToldCurrent)
        NotifySources(kScrolled);
}

void TDataSet::NotifySources(int ANotice, TField *AField)
{
    // While controls are disabled, notices are only recorded; a data-set or active change marks
    // the whole dataset for reading again.
    if (FDisableControlsCount > 0 && ANotice != kUpdateRecord) {
        FControlsChangePending = true;
        if (ANotice == kDataSetChanged || ANotice == kActiveChanged)
            FWholeChangePending = true;
        return;
    }
    // A whole change makes any row snapshot useless.
    if (ANotice == kDataSetChanged || ANotice == kActiveChanged)
        DropToldRows();
    const QList<TDataSource *> sources = FDataSources;
    for (TDataSource *source : sources) {
        if (FDataSources.contains(source))
            source->Notify(static_cast<TDataSource::TNotice>(ANotice), AField);
    }
}

void TDataSet::DataSourceAttached(TDataSource *ASource)
{
    // A source attached twice is listed once.
    if (!FDataSources.contains(ASource))
        FDataSources.append(ASource);
}

void TDataSet::DataSourceDetached(TDataSource *ASource)
{
    FDataSources.removeAll(ASource);
}

// ---------------------------------------------------------------- rows for lists

Variant TDataSet::RowValue(int ARecIndex, int AFieldIndex) const
{
    CheckIndex(ARecIndex, RecordCount());
    CheckIndex(AFieldIndex, FieldCount());
    const TRowLayout &layout = FRows->Layout();
    // Rows are read by visible index and returned in public form.
    return TFieldValue::ToPublic(layout.FieldType(AFieldIndex), layout.Value(FRows->VisibleData(ARecIndex), AFieldIndex));
}

QString TDataSet::RowText(int ARecIndex, int AFieldIndex) const
{
    CheckIndex(ARecIndex, RecordCount());
    CheckIndex(AFieldIndex, FieldCount());
    const TRowLayout &layout = FRows->Layout();
    const TFieldType type = layout.FieldType(AFieldIndex);
    const unsigned char *row = FRows->VisibleData(ARecIndex);
    // Text fields are decoded straight from their UTF-8 bytes.
    if (IsTextFieldType(type))
        return QString::fromUtf8(layout.Bytes(row, AFieldIndex));
    return TFieldValue::AsString(type, layout.Value(row, AFieldIndex));
}

bool TDataSet::RowIsNull(int ARecIndex, int AFieldIndex) const
{
    CheckIndex(ARecIndex, RecordCount());
    CheckIndex(AFieldIndex, FieldCount());
    return FRows->Layout().IsNull(FRows->VisibleData(ARecIndex), AFieldIndex);
}

TBookmark TDataSet::RowBookmark(int ARecIndex) const
{
    CheckIndex(ARecIndex, RecordCount());
    return FRows->BookmarkOf(FRows->VisibleSlot(ARecIndex));
}

// ---------------------------------------------------------------- loading

void TDataSet::BeginLoad()
{
    CheckActive();
    // Rows cannot be loaded while an edit or insert is open.
    if (FState != TDataSetState::dsBrowse)
        throw EDatabaseError(QStringLiteral("Cannot load rows while a row is being edited"));
    FLoading = true;
}

void TDataSet::LoadRow(const QList<Variant> &AValues)
{
    if (!FLoading)
        throw EDatabaseError(QStringLiteral("LoadRow needs BeginLoad"));
    const int count = FieldCount();
    if (AValues.size() != count)
        throw EDatabaseError(QStringLiteral("%1 values for %2 fields").arg(AValues.size()).arg(count));
    // Values already in their stored form go to the packer as they are; the
    // list is copied only when some value needs a conversion.
    const TRowLayout &layout = FRows->Layout();
    QList<Variant> converted;
    for (int i = 0; i < count; ++i) {
        const Variant &value = AValues[i];
        if (IsStoredForm(layout.FieldType(i), value))
            continue;
        if (converted.isEmpty())
            converted = AValues;
        converted[i] = TFieldValue::ToStored(layout.FieldType(i), value, FFields.Field(i)->FieldName());
    }
    const QList<Variant> &stored = converted.isEmpty() ? AValues : converted;
    const quint32 slot = FRows->NewSlot(layout.Pack(stored.constData(), FRows->Blocks()));
    // Appended as visible at the end of the order; it stays unsorted and unfiltered until EndLoad
    // or Open reorganizes.
    FRows->Append(slot, true);
}

void TDataSet::EndLoad()
{
    if (!FLoading)
        return;
    FLoading = false;
    if (FOpening)
        return;   // Open sorts, filters and tells the observers
    // Sorts and filters all rows, makes the first row current and reports the whole dataset
    // changed; AfterScroll does not fire.
    Reorganize(false, true);
    NotifySources(kDataSetChanged);
}

std::size_t TDataSet::RowBytes() const
{
    // Gives 0 when there is no row store, as for a closed dataset.
    return FRows ? FRows->RowBytes() : 0;
}
