#include "persistence/mapping/DataMapper.h"

#include "foundation/strings/KwRSStore.h"
#include "foundation/KwUtils.h"
#include "foundation/dialogs/ModalResult.h"
#include "foundation/widgets/UIUtils.h"
#include "foundation/dialogs/UiServices.h"
#include "persistence/gateway/DataGateway.h"
#include "persistence/mapping/DataMapperPartner.h"
#include "persistence/schema/DataSchema.h"
#include "persistence/connection/DBExceptions.h"
#include "persistence/connection/DataSetUtils.h"
#include "persistence/domain/DomainClass.h"
#include "persistence/mapping/DomainNotificationMgr.h"
#include "persistence/domain/DomainObject.h"
#include "persistence/mapping/KeyGenerator.h"
#include "persistence/connection/KwConnectionBase.h"
#include "persistence/mapping/MapperRegistry.h"
#include "persistence/gateway/RecordFinder.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Fields.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <exception>

namespace {

void CheckObject(const TDomainObject *AObject)
{
    if (AObject == nullptr)
        throw EInvalidOperation(QStringLiteral("A data mapper was called without a domain object."));
}

// The object's holder; a clear error instead of a crash when it has none.
const IDataSetSourcePtr &HolderOf(const TDomainObject *AObject)
{
    CheckObject(AObject);
    if (!AObject->DataHolder())
        throw EInvalidOperation(QStringLiteral("The domain object has no data holder."));
    return AObject->DataHolder();
}

// Runs AStep and swallows what it raises: used while an earlier failure is
// being passed on, which must reach the caller unchanged.
template <typename F>
void Quietly(F &&AStep) noexcept
{
    try {
        AStep();
    } catch (...) {
    }
}

// Whether ARow holds every value that an insert of AObject's holder wrote:
// AWritten, in the order of the holder's fields. A NULL was not written (the
// column took its default); a field the row lacks is not compared. Values
// not known, or none compared, and it does not.
bool RowHoldsValuesWritten(const TDomainObject *AObject, const IDataSetSourcePtr &ARow,
                           const QList<Variant> &AWritten)
{
    const IDataSetSourcePtr &holder = AObject->DataHolder();
    if (!holder || AWritten.isEmpty() || AWritten.size() != holder->FieldCount())
        return false;
    const TFields &fields = holder->Fields();
    bool compared = false;
    for (int i = 0; i < fields.Count(); ++i) {
        const Variant &value = AWritten[i];
        if (!value.isValid() || value.isNull())
            continue;
        const TField *stored = ARow->DataSet()->FindField(fields.Field(i)->FieldName());
        if (stored == nullptr)
            continue;
        try {
            if (stored->IsNull() || !stored->HoldsValue(value))
                return false;
        } catch (const std::exception &) {
            // A value the row's field cannot take is not its value.
            return false;
        }
        compared = true;
    }
    return compared;
}

bool IsDateTimeField(const TField *AField)
{
    const TFieldType type = AField->DataType();
    return type == TFieldType::ftDateTime || type == TFieldType::ftDate || type == TFieldType::ftTime;
}

} // namespace

// --- TDataMapper --------------------------------------------------------------

TDataMapper::TDataMapper() = default;

TDataMapper::~TDataMapper() = default;

IDataMapperSourcePtr TDataMapper::GetDataMapper(const TDomainClass &AClass)
{
    const TDataMapperClass mapperClass = TMapperRegistry::GetMapperClass(AClass);
    if (!mapperClass)
        throw EInvalidOperation(
            Format(QStringLiteral("No data mapper class is registered for %s."), {AClass.ClassName()}));
    return std::make_shared<TDataMapperSource>(mapperClass());
}

void TDataMapper::CopyDataHolder(const IDataSetSourcePtr &ASource, const IDataSetSourcePtr &ADest)
{
    if (!ASource || !ADest)
        throw EInvalidOperation(QStringLiteral("A data holder to copy from or to is missing."));
    if (ASource->FieldCount() != ADest->FieldCount()) {
        TDataSetUtils::CopyDataSetValues(ASource, ADest);
        return;
    }
    const TFields &source = ASource->Fields();
    const TFields &dest = ADest->Fields();
    for (int i = 0; i < source.Count(); ++i) {
        TField *from = source.Field(i);
        TField *to = dest.Field(i);
        if (from->IsNull()) {
            to->Clear();
            continue;
        }
        if (IsDateTimeField(from) && IsDateTimeField(to)) {
            // Through the stored day count: a local QDateTime would cost a
            // time-zone look-up per value, and would move a wall-clock time
            // that falls into a daylight-saving gap.
            const TDateTime value = from->AsDateTime();
            if (!to->IsNull() && to->AsDateTime() == value)
                continue;
            to->SetAsDateTime(value);
            continue;
        }
        const Variant value = from->Value();
        if (!to->IsNull() && TkwUtils::SafeVarSameValue(value, to->Value()))
            continue;
        to->SetValue(value);
    }
}

void TDataMapper::AssignKey(TDomainObject *AObject)
{
    CheckObject(AObject);
    int key = AObject->PreGeneratedKey();
    if (key == NullID) {
        TKeyGeneratorBase *generator = TKeyGeneratorBase::Sole(true);
        if (generator == nullptr)
            throw EInvalidOperation(
                Format(QStringLiteral("No key generator class is registered: %s cannot get a new key."),
                       {AObject->GetTableName()}));
        key = generator->NextID(AObject->GetTableName(), AObject->GetKeyFieldName());
    } else {
        AObject->SetPreGeneratedKey(NullID);
    }
    AObject->SetKey(key);
}

void TDataMapper::DoSave(TDomainObject *AObject, QString &AMessage, TBeforeCommitProc &AProc)
{
    CheckObject(AObject);
    AMessage.clear();
    AProc = nullptr;
    if (AObject->IsNew())
        Insert(AObject);
    else
        Update(AObject);
}

void TDataMapper::Insert(TDomainObject *AObject)
{
    const IDataSetSourcePtr holder = HolderOf(AObject);
    AssignKey(AObject);
    IDataMapperPartner *partner = AObject;
    partner->EncodeDataHolder();
    try {
        TkwConnectionBase *conn = GetConnection();
        if (conn->IsOnlineDataSet(holder)) {
            holder->Post();
            holder->Edit();
        } else if (!conn->InsertHolderRow(holder, AObject->GetActualTableName())) {
            // An online empty result of the table: the engine knows the
            // cheapest query for it.
            const IDataSetSourcePtr row = conn->CreateDataHolder(AObject->GetActualTableName(), true);
            row->Insert();
            CopyDataHolder(holder, row);
            row->Post();
        }
    } catch (...) {
        Quietly([partner] { partner->DecodeDataHolder(); });
        throw;
    }
    partner->DecodeDataHolder();
}

void TDataMapper::Update(TDomainObject *AObject)
{
    const IDataSetSourcePtr holder = HolderOf(AObject);
    IDataMapperPartner *partner = AObject;
    partner->EncodeDataHolder();
    try {
        TkwConnectionBase *conn = GetConnection();
        if (conn->IsOnlineDataSet(holder)) {
            // The holder writes the columns it changed itself.
            conn->PostOnlineRow(holder);
            holder->Edit();
        } else {
            // Only what changed since the row was read (or last saved) is
            // written: another user's change of other columns stays.
            const QList<int> changed = ChangedFieldsOf(holder);
            bool found = true;
            if (changed.isEmpty() || !conn->UpdateHolderRow(holder, AObject->GetActualTableName(), changed, found)) {
                const IDataSetSourcePtr row = TDataGateway::Find(
                    conn, AObject->GetActualTableName(), AObject->GetKeyFieldName(), AObject->GetKey(), dstOnline);
                found = !row->Eof();
                if (found && !changed.isEmpty()) {
                    row->Edit();
                    CopyFields(holder, row, changed);
                    conn->PostOnlineRow(row);
                }
            }
            if (!found)
                throw Exception(TkwRSStore::Sole()->RecordHasDeletedByOtherUser());
        }
    } catch (...) {
        Quietly([partner] { partner->DecodeDataHolder(); });
        throw;
    }
    partner->DecodeDataHolder();
}

QStringList TDataMapper::FieldsWrittenOnEveryUpdate() const
{
    return {};
}

QList<int> TDataMapper::ChangedFieldsOf(const IDataSetSourcePtr &AHolder) const
{
    TDataSet *dataSet = AHolder->DataSet();
    QList<int> fields;
    if (dataSet->State() == TDataSetState::dsInsert) {
        // A row that was never posted has no stored values to compare with.
        fields.resize(dataSet->FieldCount());
        for (int i = 0; i < fields.size(); ++i)
            fields[i] = i;
        return fields;
    }
    fields = dataSet->ChangedFields();
    const QStringList always = FieldsWrittenOnEveryUpdate();
    if (always.isEmpty())
        return fields;
    for (const QString &name : always)
        if (const TField *field = dataSet->FindField(name); field && !fields.contains(field->Index()))
            fields.append(field->Index());
    std::sort(fields.begin(), fields.end());
    return fields;
}

void TDataMapper::CopyFields(const IDataSetSourcePtr &ASource, const IDataSetSourcePtr &ADest,
                             const QList<int> &AFieldIndexes)
{
    const TFields &source = ASource->Fields();
    for (int index : AFieldIndexes) {
        const TField *from = source.Field(index);
        TField *to = ADest->DataSet()->FindField(from->FieldName());
        if (to == nullptr)
            continue;
        if (from->IsNull())
            to->Clear();
        else if (IsDateTimeField(from) && IsDateTimeField(to))
            to->SetAsDateTime(from->AsDateTime());
        else
            to->SetValue(from->Value());
    }
}

void TDataMapper::KeepWrittenRow(TDomainObject *AObject)
{
    const IDataSetSourcePtr &holder = AObject->DataHolder();
    if (!AObject->OwnsDataHolder() || !holder || GetConnection()->IsOnlineDataSet(holder))
        return;
    const TDataSetState state = holder->DataSet()->State();
    if (state != TDataSetState::dsEdit && state != TDataSetState::dsInsert)
        return;
    // The row's stored values become those just written (inserted or
    // updated), in their stored form, so that the next update compares
    // with them.
    IDataMapperPartner *partner = AObject;
    partner->EncodeDataHolder();
    try {
        holder->Post();
        holder->Edit();
    } catch (...) {
        Quietly([partner] { partner->DecodeDataHolder(); });
        throw;
    }
    partner->DecodeDataHolder();
}

void TDataMapper::DoDelete(TDomainObject *AObject)
{
    CheckObject(AObject);
    ExecuteNonQuery(Format(QStringLiteral("DELETE FROM %s WHERE %s = %d"),
                           {AObject->GetActualTableName(), AObject->GetKeyFieldName(), AObject->GetKey()}));
}

void TDataMapper::Get(int AKey, TDomainObject *AObject, bool AOnline)
{
    CheckObject(AObject);
    TkwConnectionBase *conn = GetConnection();
    IDataSetSourcePtr holder;
    if (AKey == NullID) {
        holder = conn->CreateDataHolder(AObject->GetActualTableName(), AOnline);
        holder->Insert();
    } else {
        holder = TDataGateway::Find(conn, AObject->GetTableName(), AObject->GetKeyFieldName(), AKey,
                                    AOnline ? dstOnline : dstOffline);
        if (holder->Eof())
            holder->Insert();  // no such row: the object stands as new
        else
            holder->Edit();
    }
    IDataMapperPartner *partner = AObject;
    partner->SetDataHolder(holder);
}

void TDataMapper::Save(TDomainObject *AObject)
{
    CheckObject(AObject);
    FSaveAgain = nullptr;
    // An earlier save whose outcome was unknown stored the object: it is
    // that stored record from now on, and this save writes what differs
    // from it (nothing is inserted twice).
    const bool storedEarlier = FTakenAsStored == AObject
        || (AObject->IsNew() && AObject->PreGeneratedKeyMayBeStored() && TakeStoredUnderKeptKey(AObject));
    FTakenAsStored = nullptr;
    TkwConnectionBase *conn = GetConnection();
    // An online holder cannot stand on the stored row here: it keeps the
    // values of the earlier save, which the file holds.
    if (storedEarlier && (!AObject->GetModified() || conn->IsOnlineDataSet(AObject->DataHolder()))) {
        EndAsSaved(AObject);
        TDomainNotificationMgr::Sole().DomainInserted(AObject, conn);
        TellSavedEarlier();
        return;
    }
    conn->BeginTrans();
    FCommitted = false;
    bool wasNew = false;
    const int preGeneratedKey = AObject->PreGeneratedKey();
    const bool keyMayBeStored = AObject->PreGeneratedKeyMayBeStored();
    const QList<Variant> valuesAfterUnknownSave = AObject->ValuesAfterUnknownSave();
    // The key a new object was given, kept when its commit met a lost
    // connection with the outcome unknown: saved again, it cannot become a
    // second record.
    int keyOfUnknownSave = NullID;
    bool lostConnection = false;
    bool savedAtLostCommit = false;
    try {
        IDataMapperPartner *partner = AObject;
        partner->DoBeforeSave();
        partner->DoBeforeWrite();
        wasNew = AObject->IsNew();
        try {
            QString message;
            TBeforeCommitProc proc;
            DoSave(AObject, message, proc);
            FDoBeforeCommitTrans = proc;
            if (!message.isEmpty()) {
                CommitUnderBusyBox(message);
            } else {
                if (FDoBeforeCommitTrans)
                    FDoBeforeCommitTrans();
                Commit();
            }
        } catch (const EkwDBReconnectedOperationMayBeDone &) {
            // The connection went with the commit's answer (or with the
            // answer to a change sent before it) and was made again: the
            // record as the data file holds it now says whether the save
            // reached the server.
            lostConnection = true;
            switch (SaveOutcomeAfterReconnect(AObject, wasNew)) {
            case TSaveOutcome::soSaved:
                FCommitted = true;
                savedAtLostCommit = true;
                break;
            case TSaveOutcome::soNotSaved:
                throw EkwDBReconnectedRecordNotSaved();
            case TSaveOutcome::soUnknown:
                if (wasNew)
                    keyOfUnknownSave = AObject->GetKey();
                throw;
            }
        } catch (const EkwDBReconnectedOperationNotDone &) {
            lostConnection = true;
            throw;
        }
        FDoBeforeCommitTrans = nullptr;
        EndAsSaved(AObject);
    } catch (...) {
        FDoBeforeCommitTrans = nullptr;
        // Once committed, a rollback would undo the enclosing transaction's work.
        if (!FCommitted)
            Quietly([conn] { conn->RollbackTrans(); });
        Quietly([AObject] { AObject->EnsureEditMode(); });
        if (wasNew && !FCommitted) {
            // The insert failed under a key another record holds: a key
            // drawn in this save, which the generator gave again, or a key
            // kept from a save of unknown outcome that could not be looked
            // up before; only a new key can be saved. Under a kept key the
            // object itself may be found: that save stored it.
            bool keyTaken = false;
            bool foundUnderKeptKey = false;
            if (!lostConnection && (preGeneratedKey == NullID || keyMayBeStored))
                Quietly([this, AObject, keyMayBeStored, &valuesAfterUnknownSave, &keyTaken, &foundUnderKeptKey] {
                    if (AObject->IsNew())
                        return;
                    // Under a kept key the object's row is the one its
                    // earlier save wrote; a row not to be told as that is
                    // not taken as it.
                    const TKeyHolder holder = HolderOfKey(AObject, AObject->GetKey(),
                                                          keyMayBeStored ? valuesAfterUnknownSave : QList<Variant>());
                    foundUnderKeptKey = keyMayBeStored && holder == TKeyHolder::khThisObject;
                    keyTaken = !foundUnderKeptKey
                        && (holder == TKeyHolder::khAnotherRecord || holder == TKeyHolder::khSomeRow);
                });
            if (keyTaken || foundUnderKeptKey)
                FSaveAgain = AObject;
            // The insert was undone: the object stays new, so that the user
            // can correct it and save again, with the key it was meant to
            // use; with the key of a save whose outcome is unknown; or with
            // none, to draw a new one, when another record holds it or the
            // look-up after a lost connection did not find it.
            const bool notFound = lostConnection && keyOfUnknownSave == NullID;
            Quietly([AObject, keyTaken, notFound, keyOfUnknownSave, preGeneratedKey, keyMayBeStored,
                     &valuesAfterUnknownSave] {
                if (!AObject->IsNew())
                    AObject->SetKey(NullID);
                if (keyOfUnknownSave != NullID) {
                    AObject->KeepKeyOfUnknownSave(keyOfUnknownSave);
                } else if (keyTaken || (notFound && keyMayBeStored)) {
                    AObject->SetPreGeneratedKey(NullID);
                } else if (keyMayBeStored) {
                    AObject->KeepKeyOfUnknownSave(preGeneratedKey);
                    AObject->KeepValuesAfterUnknownSave(valuesAfterUnknownSave);
                } else {
                    AObject->SetPreGeneratedKey(preGeneratedKey);
                }
            });
        }
        throw;
    }
    if (wasNew || storedEarlier)
        TDomainNotificationMgr::Sole().DomainInserted(AObject, conn);
    else
        TDomainNotificationMgr::Sole().DomainUpdated(AObject, conn);
    if (savedAtLostCommit || storedEarlier)
        TellSavedEarlier();
}

void TDataMapper::TellSavedEarlier()
{
    if (IkwUiServices *ui = TkwUiServices::Get())
        ui->KwMessageDlgWithAutoExec(TUIUtils::GetActualActiveForm(), TkwRSStore::Sole()->DBReconnectedRecordSaved(),
                                     mtInformation, TkwMessageFormProc(), MsgDlgButtons({mbOK}));
}

void TDataMapper::EndAsSaved(TDomainObject *AObject)
{
    // Nothing is lost when this fails: the next save writes more.
    Quietly([this, AObject] { KeepWrittenRow(AObject); });
    AObject->SetModified(false);
    AObject->EnsureEditMode();
}

bool TDataMapper::TakeStoredUnderKeptKey(TDomainObject *AObject)
{
    const int key = AObject->PreGeneratedKey();
    switch (HolderOfKey(AObject, key, AObject->ValuesAfterUnknownSave())) {
    case TKeyHolder::khThisObject:
        break;
    case TKeyHolder::khNone:
    case TKeyHolder::khAnotherRecord:
    case TKeyHolder::khSomeRow:
        // Another record's row, or one that cannot be told to be the
        // object's, is not written over: the object is saved under a new
        // key (a second copy of it, should that row be its own after all).
        AObject->SetPreGeneratedKey(NullID);
        return false;
    case TKeyHolder::khUnknown:
        return false;
    }
    // The row is read before anything changes: when it cannot be, the key
    // stays kept (and is looked up again if the insert under it fails).
    IDataSetSourcePtr row;
    try {
        row = TDataGateway::Find(GetConnection(), AObject->GetActualTableName(), AObject->GetKeyFieldName(), key,
                                 dstReader);
    } catch (const std::exception &) {
        return false;
    }
    if (row->Eof()) {
        // Gone since it was looked up: nothing holds the key now.
        AObject->SetPreGeneratedKey(NullID);
        return false;
    }
    // Stored, and moved to the recycle bin by another user since: told as a
    // save into a binned record is, with nothing written; the object stays
    // new with its key, to be saved once the record is out of the bin.
    if (StoredRowDeletedByOtherUser(AObject, row))
        throw EkwDBRecordDeletedByOtherUser();
    const QList<Variant> valuesAfterUnknownSave = AObject->ValuesAfterUnknownSave();
    AObject->SetPreGeneratedKey(NullID);
    AObject->SetKey(key);
    TakeStoredRow(AObject, row, valuesAfterUnknownSave);
    FTakenAsStored = AObject;
    return true;
}

void TDataMapper::TakeStoredRow(TDomainObject *AObject, const IDataSetSourcePtr &ARow,
                                const QList<Variant> &AValuesAfterUnknownSave)
{
    const IDataSetSourcePtr &holder = AObject->DataHolder();
    // A holder of a list's row (the list posts it) or an online holder is
    // left as it is: an update writes every field of a row never posted.
    if (!AObject->OwnsDataHolder() || !holder || GetConnection()->IsOnlineDataSet(holder))
        return;
    TDataSet *dataSet = holder->DataSet();
    if (dataSet->State() != TDataSetState::dsInsert && dataSet->State() != TDataSetState::dsEdit)
        return;
    const QList<Variant> now = TDataSetUtils::CurrentValues(dataSet);
    // Without the values that save left, every value the person set counts
    // as changed since; a field he left empty is the file's (the insert left
    // it to the column's default).
    const QList<Variant> before =
        AValuesAfterUnknownSave.size() == now.size() ? AValuesAfterUnknownSave : QList<Variant>(now.size());
    IDataMapperPartner *partner = AObject;
    // The values come as a whole row: no field's handler sets others.
    AObject->DisableFieldOnChange();
    try {
        // The row as the data file holds it, in its stored form, as if it
        // had been read now.
        TDataSetUtils::CopyDataSetValues(ARow, holder);
        holder->Post();
        holder->Edit();
        partner->DecodeDataHolder();
        dataSet->SetModified(false);
        // On top of it what the person changed since that save; the values
        // he left as they were are those it wrote (or another user's since).
        TDataSetUtils::PutBackValuesChangedSince(dataSet, now, before);
    } catch (...) {
        AObject->EnableFieldOnChange();
        throw;
    }
    AObject->EnableFieldOnChange();
}

TDataMapper::TSaveOutcome TDataMapper::SaveOutcomeAfterReconnect(TDomainObject *AObject, bool AWasNew)
{
    // An update leaves the row there either way.
    if (!AWasNew)
        return TSaveOutcome::soUnknown;
    // The holder has the values the insert wrote.
    const IDataSetSourcePtr &holder = AObject->DataHolder();
    const QList<Variant> written = holder ? TDataSetUtils::CurrentValues(holder->DataSet()) : QList<Variant>();
    switch (HolderOfKey(AObject, AObject->GetKey(), written)) {
    case TKeyHolder::khThisObject:
        return TSaveOutcome::soSaved;
    case TKeyHolder::khNone:
    case TKeyHolder::khAnotherRecord:
        return TSaveOutcome::soNotSaved;
    case TKeyHolder::khSomeRow:
        // Another record's (the key given again), or the object's changed
        // by another user since: nobody can tell.
    case TKeyHolder::khUnknown:
        break;
    }
    return TSaveOutcome::soUnknown;
}

TDataMapper::TKeyHolder TDataMapper::HolderOfKey(TDomainObject *AObject, int AKey, const QList<Variant> &AWritten)
{
    IDataSetSourcePtr row;
    try {
        row = TDataGateway::Find(GetConnection(), AObject->GetActualTableName(), AObject->GetKeyFieldName(), AKey,
                                 dstReader);
    } catch (const std::exception &) {
        // Not to be read now (the connection lost again, say): nobody knows.
        return TKeyHolder::khUnknown;
    }
    if (row->Eof())
        return TKeyHolder::khNone;
    return RowHoldsValuesWritten(AObject, row, AWritten) ? TKeyHolder::khThisObject : TKeyHolder::khSomeRow;
}

bool TDataMapper::StoredRowDeletedByOtherUser(TDomainObject *AObject, const IDataSetSourcePtr &ARow)
{
    (void)AObject;
    (void)ARow;
    return false;
}

void TDataMapper::Commit()
{
    GetConnection()->CommitTrans();
    FCommitted = true;
}

void TDataMapper::CommitUnderBusyBox(const QString &AMessage)
{
    std::exception_ptr failure;
    bool ran = false;
    // The box's own procedure: busy cursor on, the before-commit procedure and
    // the commit, the box closed; busy cursor off also on failure. A failure
    // closes the box and is raised again once the box is gone.
    auto steps = [this, &failure, &ran](IkwMessageForm *AForm) {
        ran = true;
        TUIUtils::DoBusy(true);
        try {
            if (AForm)
                AForm->SetBusyCursor(true);
            QCoreApplication::processEvents();
            if (FDoBeforeCommitTrans)
                FDoBeforeCommitTrans();
            Commit();
            if (AForm)
                AForm->SetModalResult(mrOk);
        } catch (...) {
            failure = std::current_exception();
            if (AForm)
                Quietly([AForm] { AForm->SetModalResult(mrAbort); });
        }
        TUIUtils::DoBusy(false);
    };

    if (IkwUiServices *ui = TkwUiServices::Get()) {
        ui->KwMessageDlgWithAutoExec(TUIUtils::GetActualActiveForm(), AMessage, mtInformation, steps,
                                     MsgDlgButtons({}));
    } else {
        // No window layer: the same steps without a box.
        steps(nullptr);
    }
    if (failure)
        std::rethrow_exception(failure);
    if (!ran)
        throw EInvalidOperation(QStringLiteral("The message box closed before the save was committed."));
}

void TDataMapper::Delete(TDomainObject *AObject)
{
    CheckObject(AObject);
    TkwConnectionBase *conn = GetConnection();
    conn->BeginTrans();
    try {
        DoDelete(AObject);
        conn->CommitTrans();
    } catch (...) {
        Quietly([conn] { conn->RollbackTrans(); });
        throw;
    }
    TDomainNotificationMgr::Sole().DomainDeleted(AObject, conn);
}

void TDataMapper::CheckForSave(TDomainObject *AObject)
{
    CheckObject(AObject);
    IDataMapperPartner *partner = AObject;
    partner->DoBeforeSave();
    TkwDataSchema *schema = TkwDataSchema::Sole(true);
    if (schema == nullptr)
        return;
    TRecordFinder finder(GetConnection(), AObject->GetTableName(), AObject->GetKeyFieldName());
    schema->Check(AObject, &finder);
}

void TDataMapper::CheckForDelete(TDomainObject *AObject)
{
    (void)AObject;
}

bool TDataMapper::CanDelete(TDomainObject *AObject)
{
    try {
        CheckForDelete(AObject);
    } catch (...) {
        return false;
    }
    return true;
}

int TDataMapper::ExecuteNonQuery(const QString &ASQL)
{
    return GetConnection()->ExecuteNonQuery(ASQL);
}

int TDataMapper::ExecuteNonQuery(const QString &ASQL, const QList<Variant> &AParams)
{
    return GetConnection()->ExecuteNonQuery(ASQL, AParams);
}

IDataSetSourcePtr TDataMapper::ExecuteQuery(const QString &ASQL, TkwDataSetType ADataSetType)
{
    return GetConnection()->ExecuteQuery(ASQL, ADataSetType);
}

IDataSetSourcePtr TDataMapper::ExecuteQuery(const QString &ASQL, const QList<Variant> &AParams,
                                            TkwDataSetType ADataSetType)
{
    return GetConnection()->ExecuteQuery(ASQL, AParams, ADataSetType);
}

// --- TDataMapperSource -----------------------------------------------------

TDataMapperSource::TDataMapperSource(std::unique_ptr<TDataMapper> ADataMapper) : FDataMapper(std::move(ADataMapper))
{
    if (!FDataMapper)
        throw EInvalidOperation(QStringLiteral("The mapper class made no data mapper."));
}

void TDataMapperSource::Get(int AKey, TDomainObject *AObject, bool AOnline)
{
    FDataMapper->Get(AKey, AObject, AOnline);
}

void TDataMapperSource::Save(TDomainObject *AObject)
{
    // A key the generator gave again (it lost steps with a server that went
    // down) may be held by other records: the save runs again under the next
    // key, through the whole save of the class, so that what a failed save
    // puts back is put back first. So it does when the insert under a kept
    // key found the object stored by the save that kept it.
    constexpr int MaxSavesUnderTakenKeys = 100;
    for (int saves = 1;; ++saves) {
        try {
            FDataMapper->Save(AObject);
            return;
        } catch (const EkwDBReconnectedOperationMayBeDone &) {
            // A new object whose save may have reached the file keeps its
            // values as the whole save of the class left them: those the
            // person changes later are told from those that save wrote.
            if (AObject && AObject->IsNew() && AObject->PreGeneratedKeyMayBeStored() && AObject->DataHolder())
                Quietly([AObject] {
                    AObject->KeepValuesAfterUnknownSave(TDataSetUtils::CurrentValues(AObject->DataHolder()->DataSet()));
                });
            throw;
        } catch (...) {
            if (saves >= MaxSavesUnderTakenKeys || !FDataMapper->ToBeSavedAgain(AObject))
                throw;
        }
    }
}

void TDataMapperSource::Delete(TDomainObject *AObject)
{
    FDataMapper->Delete(AObject);
}

void TDataMapperSource::CheckForSave(TDomainObject *AObject)
{
    FDataMapper->CheckForSave(AObject);
}

void TDataMapperSource::CheckForDelete(TDomainObject *AObject)
{
    FDataMapper->CheckForDelete(AObject);
}

bool TDataMapperSource::CanDelete(TDomainObject *AObject)
{
    return FDataMapper->CanDelete(AObject);
}

void TDataMapperSource::CopyDataHolder(const IDataSetSourcePtr &ASource, const IDataSetSourcePtr &ADest)
{
    TDataMapper::CopyDataHolder(ASource, ADest);
}
