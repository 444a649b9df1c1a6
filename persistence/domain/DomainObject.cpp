/*
 * Implements the base persistent object, a view on one row held through a data holder.
 * Construction either loads a private row through the class's mapper or attaches to a shared
 * holder, chaining its after-scroll event. Subclass hooks then fill defaults or decode the row.
 * Property and field helpers map NULL columns to the null ID or null date-time. Field changes all
 * reach one dispatcher, FieldChanged, which runs registered handlers with their mutex partners
 * suppressed and then per-field listeners. Clone, Backup, Restore and Match work on offline
 * copies, and the destructor unhooks its dispatchers from a shared data set.
 */
#include "persistence/domain/DomainObject.h"

#include "foundation/data/DBUtils.h"
#include "foundation/strings/KwRSStore.h"
#include "persistence/mapping/DataMapper.h"
#include "persistence/domain/DomainMementoImpl.h"
#include "persistence/domain/FieldOnChangeInfos.h"
#include "platform/core/Exception.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/DatabaseError.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Fields.h"

// A function-local static is built on first use, so the registration below and statics elsewhere
// can reach it whatever their initialisation order.
const TDomainClass &TDomainObject::ClassType()
{
    static const TDomainClassOf<TDomainObject> descriptor(QStringLiteral("TDomainObject"), nullptr);
    return descriptor;
}

namespace {
// The comma expression registers the descriptor and yields true, so registration runs as a
// namespace-scope initialiser.
[[maybe_unused]] const bool registeredTDomainObject =
    (TDomainClassRegistry::Register(TDomainObject::ClassType()), true);

// Edit and insert both count as editing; every other state does not.
bool IsEditing(const TDataSet *ADataSet)
{
    const TDataSetState state = ADataSet->State();
    return state == TDataSetState::dsEdit || state == TDataSetState::dsInsert;
}
}  // namespace

TDomainObject::TDomainObject() = default;

TDomainObject::~TDomainObject()
{
    // Nothing may leave a destructor: a failing listener is ignored.
    try {
        BeforeDestruction();
    } catch (...) {
    }
    try {
        FFreeListeners.CallAll<void(TDomainObject *)>(this);
    } catch (...) {
    }
    if (FDataHolder) {
        if (TDataSet *dataSet = FDataHolder->DataSet()) {
            // Only handlers that are still this object's are removed: an AfterScroll or OnChange
            // replaced by someone else stays, and the shared holder is left with no calls into the
            // destroyed object.
            if (dataSet->AfterScroll() == TDataSetNotifyEvent(this, &TDomainObject::HolderAfterScroll))
                dataSet->SetAfterScroll(FOldDataHolderAfterScroll);
            const TFieldNotifyEvent dispatcher(this, &TDomainObject::FieldChanged);
            TFields &fields = dataSet->Fields();
            for (int i = 0; i < fields.Count(); ++i) {
                TField *field = fields.Field(i);
                if (field->OnChange() == dispatcher)
                    field->SetOnChange(TFieldNotifyEvent());
            }
        }
    }
    FFieldOnChangeInfos.reset();
    FFieldValueChangedListeners.reset();
    FDataHolder.reset();
}

// ---------------------------------------------------------------- construction

void TDomainObject::ConstructByKey(int AKey, bool AOnline)
{
    // The class is fixed first, so DomainClass gives the same answers for the whole life, even
    // during destruction.
    FDomainClass = &DomainClassType();
    Initialize();
    TDataMapper::GetDataMapper(DomainClass())->Get(AKey, this, AOnline);
    // A loaded row with a null key gets defaults from InitNewObject; a stored row is decoded
    // instead.
    if (IsNew())
        InitNewObject();
    else
        DecodeDataHolder();
    FOwnsDataHolder = true;
    // Defaults and decoding may have written fields, so a fresh object is marked unmodified only
    // afterwards.
    SetModified(false);
}

void TDomainObject::ConstructOnHolder(const IDataSetSourcePtr &ADataHolder, bool AOwnsDataHolder, bool AOnline,
                                      bool ADecodeDataHolder, bool AReadOnly, bool AInitNewRow)
{
    if (!ADataHolder || !ADataHolder->DataSet())
        throw EInvalidOperation(QStringLiteral("A domain object needs a data holder"));
    FDomainClass = &DomainClassType();
    FReadOnly = AReadOnly;
    Initialize();
    if (AOwnsDataHolder) {
        // A private row that starts as a copy of the given one.
        TField *keyField = ADataHolder->FieldByName(GetKeyFieldName());
        // A NULL key on the source row becomes the null ID, so Get gives a new private row that
        // CopyDataHolder then overwrites with the source values.
        const int key = keyField->IsNull() ? NullID : keyField->AsInteger();
        TDataMapper::GetDataMapper(DomainClass())->Get(key, this, AOnline);
        TDataMapper::CopyDataHolder(ADataHolder, FDataHolder);
    } else {
        FDataHolder = ADataHolder;
        TDataSet *dataSet = FDataHolder->DataSet();
        // The previous AfterScroll is kept; HolderAfterScroll calls it first, and the destructor
        // puts it back.
        FOldDataHolderAfterScroll = dataSet->AfterScroll();
        dataSet->SetAfterScroll(TDataSetNotifyEvent(this, &TDomainObject::HolderAfterScroll));
    }
    // Only a data set that is editing or has a row is touched. A new row of a writable object gets
    // defaults when AInitNewRow asks. Any other row, a new one of a read-only object included, is
    // decoded when ADecodeDataHolder asks.
    if (IsEffective()) {
        if (IsNew() && !FReadOnly) {
            if (AInitNewRow)
                InitNewObject();
        }
        else if (ADecodeDataHolder)
            DecodeDataHolder();
    }
    FOwnsDataHolder = AOwnsDataHolder;
    // A read-only object leaves the data set's Modified flag as it found it.
    if (!FReadOnly)
        SetModified(false);
}

void TDomainObject::ConstructCopy(const TDomainObject &ASource, bool AOnline)
{
    // A copy of an unsaved object keeps the values it was given: defaults
    // of a new row must not overwrite them.
    ConstructOnHolder(ASource.FDataHolder, true, AOnline, false, false, false);
    // Runs after the row copy, so subclasses copy what lives outside the row onto an object
    // already holding the source values.
    AssignOtherInfo(ASource);
}

void TDomainObject::AfterConstruction()
{
    // Clearing the pre-generated key also drops any unknown-save key and values.
    SetPreGeneratedKey(NullID);
    // Read-only objects install no field handlers and register no notifications.
    if (!FReadOnly) {
        RegisterFieldOnChanges();
        RegisterNotifications(true);
    }
}

void TDomainObject::BeforeDestruction()
{
    // The flag makes the factories' call and each destructor's call unregister only once.
    if (FBeforeDestructionDone)
        return;
    FBeforeDestructionDone = true;
    RegisterNotifications(false);
}

// ---------------------------------------------------------------- holder

TDataSet *TDomainObject::HolderDataSet() const
{
    if (!FDataHolder || !FDataHolder->DataSet())
        throw EInvalidOperation(QStringLiteral("The domain object has no data holder"));
    return FDataHolder->DataSet();
}

void TDomainObject::SetDataHolder(const IDataSetSourcePtr &AHolder)
{
    FDataHolder = AHolder;
}

void TDomainObject::HolderAfterScroll(TDataSet *ADataSet)
{
    // The order matters: the chained handler runs first, then the subclass drops its cache of the
    // former row. The pre-generated key, which belonged to that row, is reset next. Listeners run
    // last and see the object already in step with the new row.
    if (FOldDataHolderAfterScroll)
        FOldDataHolderAfterScroll(ADataSet);
    DataHolderAfterScroll();
    SetPreGeneratedKey(NullID);
    FDataSetAfterScrollListeners.CallAll<void(TDomainObject *)>(this);
}

// ---------------------------------------------------------------- properties

int TDomainObject::GetKey() const
{
    return GetIDFieldValue(GetKeyFieldName());
}

void TDomainObject::SetKey(int AValue)
{
    SetIDFieldValue(GetKeyFieldName(), AValue);
}

QString TDomainObject::GetName() const
{
    return FieldByName(GetNameFieldName())->AsString();
}

void TDomainObject::SetName(const QString &AValue)
{
    FieldByName(GetNameFieldName())->SetAsString(AValue);
}

QString TDomainObject::GetDisplayName() const
{
    const QString name = GetName();
    // An empty name shows the store's NoName text instead.
    return name.isEmpty() ? TkwRSStore::Sole()->NoName() : name;
}

bool TDomainObject::GetModified() const
{
    // Without a holder or data set this answers false instead of throwing as SetModified does.
    return FDataHolder && FDataHolder->DataSet() && FDataHolder->DataSet()->Modified();
}

void TDomainObject::SetModified(bool AValue)
{
    HolderDataSet()->SetModified(AValue);
}

// ---------------------------------------------------------------- persistence

void TDomainObject::Save()
{
    TDataMapper::GetDataMapper(DomainClass())->Save(this);
}

void TDomainObject::SafeSave()
{
    try {
        Save();
    } catch (...) {
    }
}

void TDomainObject::Delete()
{
    // A row with a null key is never passed to the mapper's Delete.
    if (!IsNew())
        TDataMapper::GetDataMapper(DomainClass())->Delete(this);
}

void TDomainObject::CheckForSave()
{
    TDataMapper::GetDataMapper(DomainClass())->CheckForSave(this);
}

void TDomainObject::CheckForDelete()
{
    if (!IsNew())
        TDataMapper::GetDataMapper(DomainClass())->CheckForDelete(this);
}

bool TDomainObject::IsNew() const
{
    // New means only that the key is NULL or the null ID, so SetAsNew makes an object new by
    // clearing its key.
    return TDBUtils::IsNullID(GetKey());
}

void TDomainObject::SetAsNew()
{
    SetKey(NullID);
    // Resetting the pre-generated key also drops any unknown-save key and values.
    SetPreGeneratedKey(NullID);
}

// ---------------------------------------------------------------- class-level answers

QString TDomainObject::GetTableName() const
{
    return DomainClass().GetTableName();
}

QString TDomainObject::GetTableNameWithoutPrefix() const
{
    return DomainClass().GetTableNameWithoutPrefix();
}

QString TDomainObject::GetActualTableName() const
{
    return DomainClass().GetActualTableName();
}

QString TDomainObject::GetPhysicalTableName() const
{
    return DomainClass().GetPhysicalTableName();
}

QString TDomainObject::GetKeyFieldName() const
{
    return DomainClass().GetKeyFieldName();
}

QString TDomainObject::GetNameFieldName() const
{
    return DomainClass().GetNameFieldName();
}

// ---------------------------------------------------------------- field access

TField *TDomainObject::FieldByName(const QString &AFieldName) const
{
    return HolderDataSet()->FieldByName(AFieldName);
}

int TDomainObject::GetIDFieldValue(const QString &AFieldName) const
{
    const TField *field = FieldByName(AFieldName);
    return field->IsNull() ? NullID : field->AsInteger();
}

void TDomainObject::SetIDFieldValue(const QString &AFieldName, int AValue)
{
    TField *field = FieldByName(AFieldName);
    // The null ID is stored as NULL, not as its number, so GetIDFieldValue reads it back as the
    // null ID.
    if (TDBUtils::IsNullID(AValue))
        field->Clear();
    else
        field->SetAsInteger(AValue);
}

TDateTime TDomainObject::GetDateTimeFieldValue(const QString &AFieldName) const
{
    const TField *field = FieldByName(AFieldName);
    return field->IsNull() ? NullDateTime : field->AsDateTime();
}

void TDomainObject::SetDateTimeFieldValue(const QString &AFieldName, TDateTime AValue)
{
    TField *field = FieldByName(AFieldName);
    // A null date-time is stored as NULL, so GetDateTimeFieldValue gives it back unchanged.
    if (TDBUtils::IsNullDateTime(AValue))
        field->Clear();
    else
        field->SetAsDateTime(AValue);
}

Variant TDomainObject::GetFieldValue(const QString &AFieldName) const
{
    const TField *field = FieldByName(AFieldName);
    // NULL comes back as an empty Variant, not as the field's typed value.
    return field->IsNull() ? Variant() : field->Value();
}

// ---------------------------------------------------------------- editing and binding

void TDomainObject::EnsureEditMode()
{
    TDataSet *dataSet = HolderDataSet();
    // A data set that is already editing, or that CanModify refuses, is left as it is without
    // error.
    if (!IsEditing(dataSet) && dataSet->CanModify())
        dataSet->Edit();
}

bool TDomainObject::IsEffective() const
{
    const TDataSet *dataSet = HolderDataSet();
    // Bof and Eof both true means the data set has no current row to view.
    return IsEditing(dataSet) || !(dataSet->Bof() && dataSet->Eof());
}

void TDomainObject::BindToDataSource(TDataSource *ADataSource)
{
    if (!ADataSource)
        return;
    const bool wasModified = GetModified();
    ADataSource->SetDataSet(HolderDataSet());
    // Binding may touch the flag. It is cleared again only when it was clear before, so binding
    // never marks an unmodified object, and pending edits keep their mark.
    if (!wasModified)
        SetModified(false);
}

void TDomainObject::DoBeforeSave()
{
    EnsureEditMode();
}

void TDomainObject::DoBeforeWrite()
{
    EnsureEditMode();
}

// ---------------------------------------------------------------- change handlers

void TDomainObject::InstallFieldOnChange(TField *AField)
{
    // Every watched field gets the same dispatcher delegate, replacing its OnChange. The
    // destructor compares against this delegate when removing it.
    AField->SetOnChange(TFieldNotifyEvent(this, &TDomainObject::FieldChanged));
}

void TDomainObject::RegisterFieldOnChange(const QString &AFieldName, const TFieldOnChangeProc &AFieldOnChange)
{
    TField *field = FieldByName(AFieldName);
    if (!FFieldOnChangeInfos)
        FFieldOnChangeInfos = std::make_unique<TFieldOnChangeInfos>();
    FFieldOnChangeInfos->AddHandler(field, AFieldOnChange);
    InstallFieldOnChange(field);
}

void TDomainObject::UnRegisterFieldOnChange(const QString &AFieldName, const TFieldOnChangeProc &AFieldOnChange)
{
    if (!FFieldOnChangeInfos)
        return;
    // Removing a handler leaves the dispatcher installed on the field.
    FFieldOnChangeInfos->RemoveHandler(FieldByName(AFieldName), AFieldOnChange);
}

void TDomainObject::RegisterMutexFieldOnChanges(const TFieldOnChangeProc &AFieldOnChange1,
                                                const TFieldOnChangeProc &AFieldOnChange2)
{
    if (!FFieldOnChangeInfos)
        FFieldOnChangeInfos = std::make_unique<TFieldOnChangeInfos>();
    // Mutex pairs are kept apart from fields: while one of a pair runs, FieldChanged suppresses
    // the other. A handler that writes its partner's field therefore does not set the partner off.
    FFieldOnChangeInfos->AddMutex(AFieldOnChange1, AFieldOnChange2);
}

void TDomainObject::UnRegisterMutexFieldOnChanges(const TFieldOnChangeProc &AFieldOnChange1,
                                                  const TFieldOnChangeProc &AFieldOnChange2)
{
    if (FFieldOnChangeInfos)
        FFieldOnChangeInfos->RemoveMutex(AFieldOnChange1, AFieldOnChange2);
}

void TDomainObject::AddFieldValueChangedListener(const QString &AFieldName, const TFieldValueChangedProc &AProc)
{
    TField *field = FieldByName(AFieldName);
    if (!FFieldValueChangedListeners)
        FFieldValueChangedListeners = std::make_unique<QHash<QString, QList<TFieldValueChangedProc>>>();
    (*FFieldValueChangedListeners)[field->FieldName().toUpper()].append(AProc);
    InstallFieldOnChange(field);
}

void TDomainObject::DisableFieldOnChange()
{
    // Calls nest: two Disable calls need two Enable calls.
    ++FDisableFieldOnChangeCount;
}

void TDomainObject::EnableFieldOnChange()
{
    // The count never drops below zero, so an unmatched Enable is ignored.
    if (FDisableFieldOnChangeCount > 0)
        --FDisableFieldOnChangeCount;
}

void TDomainObject::FieldChanged(TField *AField)
{
    // While disabled, handlers and listeners are all skipped, and changes made meanwhile are not
    // replayed later.
    if (FDisableFieldOnChangeCount != 0)
        return;
    if (FFieldOnChangeInfos) {
        // The handlers listed when the change arrived; one unregistered meanwhile is skipped.
        const QList<TFieldOnChangeProc> handlers = FFieldOnChangeInfos->HandlersOf(AField);
        for (const TFieldOnChangeProc &handler : handlers) {
            // Each turn rechecks the table. A handler suppressed by a running mutex partner is
            // skipped.
            if (!FFieldOnChangeInfos || FFieldOnChangeInfos->IsSuppressed(handler))
                continue;
            if (!FFieldOnChangeInfos->HandlersOf(AField).contains(handler))
                continue;
            const QList<TMethod> partners = FFieldOnChangeInfos->MutexPartners(handler);
            // Partners stay suppressed only while this handler runs, and are released before a
            // thrown exception passes on.
            FFieldOnChangeInfos->Suppress(partners);
            try {
                handler();
            } catch (...) {
                FFieldOnChangeInfos->Unsuppress(partners);
                throw;
            }
            FFieldOnChangeInfos->Unsuppress(partners);
        }
    }
    if (FFieldValueChangedListeners) {
        const auto it = FFieldValueChangedListeners->constFind(AField->FieldName().toUpper());
        if (it != FFieldValueChangedListeners->constEnd()) {
            // The list is copied, so listeners added during a call first run on the next change.
            const QList<TFieldValueChangedProc> listeners = it.value();
            for (const TFieldValueChangedProc &listener : listeners) {
                // Empty std::function entries are skipped.
                if (listener)
                    listener();
            }
        }
    }
}

void TDomainObject::RegisterDataSetAfterScroll(const TDomainObjectNotifyEvent &AEvent)
{
    FDataSetAfterScrollListeners.Add(AEvent);
}

void TDomainObject::UnRegisterDataSetAfterScroll(const TDomainObjectNotifyEvent &AEvent)
{
    FDataSetAfterScrollListeners.Remove(AEvent);
}

void TDomainObject::FreeNotification(const TDomainObjectNotifyEvent &AEvent)
{
    FFreeListeners.Add(AEvent);
}

void TDomainObject::RemoveFreeNotification(const TDomainObjectNotifyEvent &AEvent)
{
    FFreeListeners.Remove(AEvent);
}

// ---------------------------------------------------------------- copies

std::unique_ptr<TDomainObject> TDomainObject::Clone(bool AOnline)
{
    // DoBeforeSave opens this row for edit before the copy factory builds the copy on this holder.
    DoBeforeSave();
    std::unique_ptr<TDomainObject> copy = DomainClass().Create(*this, AOnline);
    copy->EnsureLoadOtherInfo();
    return copy;
}

IDomainMementoPtr TDomainObject::Backup()
{
    // The memento owns an offline clone, so a later restore does not depend on this holder keeping
    // its values.
    return std::make_shared<TDomainMemento>(Clone(false));
}

void TDomainObject::Restore(const IDomainMementoPtr &AMemento)
{
    if (!AMemento)
        throw EInvalidOperation(QStringLiteral("No memento to restore"));
    // RestoreTo puts this row in edit mode and overwrites its values with the memento's.
    AMemento->RestoreTo(this);
}

bool TDomainObject::Match(const QString &AKeyFields, const Variant &AKeyValues)
{
    // An offline clone is used, so Post and Locate move only the clone's private row, never this
    // holder or its position.
    const std::unique_ptr<TDomainObject> copy = Clone(false);
    TDataSet *dataSet = copy->HolderDataSet();
    if (IsEditing(dataSet))
        dataSet->Post();
    return dataSet->Locate(AKeyFields, AKeyValues);
}
