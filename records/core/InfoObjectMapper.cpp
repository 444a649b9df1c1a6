/*
 * Persists records: saving with their attachment text and their contact and folder link rows,
 * moving them to the recycle bin and out of it, removing them with their whole subtree, loading
 * their link lists, and moving them within an ordered tree. Save creates the pending-attachment
 * store FToBeInsertedAttachments and clears it at the end, and DoSave fills it through
 * SaveAttachments. DoSave then hands the store's Execute to the base class as the step to run
 * before commit. FAttachmentsBeforeSave keeps the record's attachment text so a failed save can
 * put it back. Insert and Update write the link rows after the base class has written the record
 * row. UnDelete and MoveRecord run in their own transaction and send their notifications only
 * after the commit.
 */
#include "records/core/InfoObjectMapper.h"

#include "foundation/attachments/KwAttachmentListEx.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/connection/DataSetSource.h"
#include "persistence/mapping/DomainNotificationMgr.h"
#include "persistence/schema/FieldValueExceptions.h"
#include "persistence/gateway/KeyBatches.h"
#include "persistence/mapping/KeyGenerator.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Fields.h"
#include "records/core/AssociatedInfoTypeUtils.h"
#include "records/types/FolderGateway.h"
#include "records/core/InfoObject.h"
#include "records/core/InfoObjectGateway.h"
#include "records/core/InfoObjectServices.h"
#include "records/attachments/ToBeInsertedAttachments.h"
#include "records/users/UserRights.h"
#include "records/users/VxOtherUserDeletedRecordMgr.h"

#include <QtCore/QFileInfo>
#include <QtCore/QSet>

#include <cmath>

namespace {

// Runs one step and swallows any exception it throws, so a failing rollback cannot replace the
// exception that is being rethrown.
template <typename F>
void Quietly(F &&AStep) noexcept
{
    try {
        AStep();
    } catch (...) {
    }
}

// The record type ID of the open file; a clear error when the file does not
// know the type.
int RequireInfoTypeID(const TInfoObjectClass &AClass)
{
    // NullID is what the class answers when the open data file has no record type for it.
    const int id = AClass.InfoTypeID();
    if (id == NullID)
        throw EInvalidOperation(
            Format(QStringLiteral("The open data file does not know the record type of %s."), {AClass.ClassName()}));
    return id;
}

// A class counts as a tree exactly when it names a parent-ID column; an empty name means a flat
// list.
bool IsTree(const TInfoObjectClass &AClass)
{
    return !AClass.GetParentIDFieldName().isEmpty();
}

// With ARecurse set the gateway fills every descendant of AKey, otherwise only its direct
// children.
QList<int> ChildIDs(const TInfoObjectClass &AClass, int AKey, bool ARecurse)
{
    QList<int> ids;
    TInfoObjectGateway::GetChildRecordIDs(AClass.GetTableName(), AClass.GetKeyFieldName(), ids, ARecurse, AKey,
                                          AClass.GetParentIDFieldName());
    return ids;
}

// Walks up from AKey through every level of parents, not just the direct parent.
QList<int> AncestorIDs(const TInfoObjectClass &AClass, int AKey)
{
    QList<int> ids;
    TInfoObjectGateway::GetParentRecordIDs(AClass.GetTableName(), AClass.GetKeyFieldName(), ids, true, AKey,
                                           AClass.GetParentIDFieldName());
    return ids;
}

// Whether record AKey under ANewParentID would close a circle of parents:
// the new parent is the record itself or lies below it. The walk up from the
// new parent ends on a file whose parents run in a circle already.
bool ParentMakesCycle(const TInfoObjectClass &AClass, int AKey, int ANewParentID)
{
    // A NullID parent means the record becomes a root, and a NullID key means no key was given;
    // neither can close a circle. Example: moving record 5 under 9, whose ancestors are 7, 5 and
    // 1, finds 5 in that list and reports a circle.
    if (ANewParentID == NullID || AKey == NullID)
        return false;
    return ANewParentID == AKey || AncestorIDs(AClass, ANewParentID).contains(AKey);
}

void CheckParentMakesNoCycle(const TInfoObjectClass &AClass, int AKey, int ANewParentID)
{
    // The exception names the table and the parent column, so the error is tied to the parent
    // field of the record.
    if (ParentMakesCycle(AClass, AKey, ANewParentID))
        throw EkwInvalidFieldValueException(TVxRSStore::Sole()->TaskParentMakesCycle(), AClass.GetTableName(),
                                            AClass.GetParentIDFieldName());
}

// An order as a literal that reads back as the same double.
QString OrderLiteral(double AOrder)
{
    // NaN or infinity cannot be written as a number in SQL, so the move fails before any statement
    // runs.
    if (!std::isfinite(AOrder))
        throw EInvalidOperation(QStringLiteral("A move planned an order that is not a finite number."));
    return TInfoObjectGateway::OrderToSQL(AOrder);
}

TInfoObjectMapper *InfoObjectMapperOf(const IDataMapperSourcePtr &ASource, const TDomainClass &AClass)
{
    // The mapper registered for the class must be a record mapper, because the callers use its
    // record-only methods.
    auto *mapper = dynamic_cast<TInfoObjectMapper *>(ASource->DataMapper());
    if (mapper == nullptr)
        throw EInvalidOperation(
            Format(QStringLiteral("The mapper of %s is no record mapper."), {AClass.ClassName()}));
    return mapper;
}

// The modification time a write stores for now, to the millisecond as a
// saved record stores it (a literal would keep whole seconds only), so that
// the later of two changes made within one second stays the later one.
Variant ModificationTimeNow()
{
    // Callers bind this value to a ? parameter instead of formatting it into the SQL text.
    return Variant(TDateTimeConv::ToQDateTime(TDateTimeConv::Now()));
}

} // namespace

TInfoObjectMapper::TInfoObjectMapper() = default;

TInfoObjectMapper::~TInfoObjectMapper() = default;

QString TInfoObjectMapper::GetWriteViewName(const TDomainClass &AClass)
{
    // Example: "P_Task" and "p_Task" both become "V_Task"; any other table name is returned
    // unchanged.
    const QString table = AClass.GetTableName();
    // A type read through a selectable procedure is written through the view
    // of the same name.
    if (table.startsWith(QStringLiteral("P_"), Qt::CaseInsensitive))
        return QStringLiteral("V_") + table.mid(2);
    return table;
}

TInfoObject *TInfoObjectMapper::InfoObjectOf(TDomainObject *AObject)
{
    // Throws instead of returning nullptr, so every caller may dereference the result at once.
    auto *info = dynamic_cast<TInfoObject *>(AObject);
    if (info == nullptr)
        throw EInvalidOperation(QStringLiteral("The record mapper was called without a record."));
    return info;
}

// ---------------------------------------------------------------- saving

bool TInfoObjectMapper::StoredRowDeletedByOtherUser(TDomainObject *AObject, const IDataSetSourcePtr &ARow)
{
    // A record the person put into the bin himself is saved there.
    const auto *info = dynamic_cast<const TInfoObject *>(AObject);
    // True only when the stored row carries a set deleted flag while the record in memory does
    // not. A missing row, a missing or null flag column, or an object that is not a record all
    // give false.
    const TField *flag = ARow ? ARow->DataSet()->FindField(TVxOtherUserDeletedRecordMgr::DeletedFlagFieldName())
                              : nullptr;
    return info != nullptr && flag != nullptr && !flag->IsNull() && flag->AsBoolean() && !info->DeletedFlag();
}

void TInfoObjectMapper::Save(TDomainObject *AObject)
{
    // Each save starts with an empty store, so inserts planned by an earlier save are never run
    // again.
    FToBeInsertedAttachments = std::make_unique<TToBeInsertedAttachments>();
    FAttachmentsBeforeSave.reset();
    try {
        TVxModificationTrackObjectMapperBase::Save(AObject);
    } catch (...) {
        // The save was rolled back: the record keeps the attachment text it
        // had (its new files, removed keys and choices), not the keys of
        // rows that no longer exist, so that it can be saved again.
        if (FAttachmentsBeforeSave)
            try {
                // Puts back the text that SaveAttachments captured before it rewrote the text with
                // the keys of the new rows.
                InfoObjectOf(AObject)->SetAttachments(*FAttachmentsBeforeSave);
            } catch (...) {
            }
        FAttachmentsBeforeSave.reset();
        FToBeInsertedAttachments.reset();
        throw;
    }
    // The before-commit step keeps a plain pointer into FToBeInsertedAttachments, so the store is
    // released only after the base Save has returned.
    FAttachmentsBeforeSave.reset();
    FToBeInsertedAttachments.reset();
}

void TInfoObjectMapper::DoSave(TDomainObject *AObject, QString &AMessage, TBeforeCommitProc &AProc)
{
    // A new record is checked under its pre-generated key. When none has been generated yet, that
    // key is NullID and ParentMakesCycle reports no circle.
    TInfoObject *info = InfoObjectOf(AObject);
    // Inside the save's transaction: nothing is written when it fails. The
    // walk up the tree is for a parent the save may change only.
    if (IsTree(info->InfoClassType()) && ParentMayChange(info))
        CheckParentMakesNoCycle(info->InfoClassType(), info->IsNew() ? info->PreGeneratedKey() : info->GetKey(),
                                info->ParentID());
    // The store is created here when DoSave is reached without Save having prepared it.
    if (!FToBeInsertedAttachments)
        FToBeInsertedAttachments = std::make_unique<TToBeInsertedAttachments>();
    // SaveAttachments runs only when the attachment text has changed. It runs before the base
    // DoSave, so the text the base class writes already carries the keys of the inserted rows.
    const bool stored = AttachmentsModified(info) && SaveAttachments(info);
    TVxModificationTrackObjectMapperBase::DoSave(AObject, AMessage, AProc);
    // When a file was inserted or cloned, the caller gets the attachment prompt as its message and
    // the store's Execute as the step to run before commit.
    if (stored) {
        AMessage = TVxRSStore::Sole()->SavingAttachPrompt();
        TToBeInsertedAttachments *pending = FToBeInsertedAttachments.get();
        AProc = [pending] { pending->Execute(); };
    }
}

bool TInfoObjectMapper::ParentMayChange(TInfoObject *AObject) const
{
    // A new record always writes its parent, so it is always checked.
    if (AObject->IsNew())
        return true;
    // A holder without the parent's column writes no parent.
    const TField *parent = AObject->DataHolder() ? AObject->ParentIDField() : nullptr;
    // Only when the parent column is among the holder's changed fields can an update move the
    // record in the tree.
    return parent != nullptr && ChangedFieldsOf(AObject->DataHolder()).contains(parent->Index());
}

bool TInfoObjectMapper::AttachmentsModified(TInfoObject *AObject)
{
    // A class without an attachment column, or a record without a data holder or without that
    // field, never stores attachments.
    const QString fieldName = AObject->InfoClassType().GetAttachmentsFieldName();
    if (fieldName.isEmpty() || !AObject->DataHolder() || AObject->DataHolder()->Fields().FindField(fieldName) == nullptr)
        return false;
    const QString text = AObject->Attachments();
    // For a new record, text made only of spaces counts as no attachments.
    if (AObject->IsNew())
        return !text.trimmed().isEmpty();
    // A row being edited knows its stored values (as read, or as the last
    // save wrote them): only a text changed since then is stored.
    TDataSet *dataSet = AObject->DataHolder()->DataSet();
    if (dataSet->State() == TDataSetState::dsEdit) {
        const TField *field = dataSet->FindField(fieldName);
        return dataSet->ChangedFields().contains(field->Index());
    }
    // Otherwise compared with the text the data file holds now.
    const IDataSetSourcePtr rows = ExecuteQuery(
        Format(QStringLiteral("SELECT %s FROM %s WHERE %s = %d"),
               {fieldName, GetWriteViewName(AObject->DomainClassType()), AObject->GetKeyFieldName(), AObject->GetKey()}),
        dstReader);
    // A row that has vanished from the data file is judged like a new record.
    if (rows->Eof())
        return !text.trimmed().isEmpty();
    // The comparison is exact, so a change in letter case or spacing counts as a change.
    return rows->Fields().Field(0)->AsString() != text;
}

int TInfoObjectMapper::KeyForAttachments(TInfoObject *AObject)
{
    // A saved record files its attachments under its own key.
    if (!AObject->IsNew())
        return AObject->GetKey();
    if (AObject->PreGeneratedKey() == NullID) {
        // Sole(true) is expected to answer nullptr when no generator class is registered, and that
        // case is reported by table name.
        TKeyGeneratorBase *generator = TKeyGeneratorBase::Sole(true);
        if (generator == nullptr)
            throw EInvalidOperation(
                Format(QStringLiteral("No key generator class is registered: %s cannot get a new key."),
                       {AObject->GetTableName()}));
        // The key is generated once and kept on the record, so every attachment inserted in one
        // save gets the same record key.
        AObject->SetPreGeneratedKey(generator->NextID(AObject->GetTableName(), AObject->GetKeyFieldName()));
    }
    return AObject->PreGeneratedKey();
}

bool TInfoObjectMapper::SaveAttachments(TInfoObject *AObject)
{
    // Fails before any attachment row is touched when the data file does not know the record type.
    const int infoTypeID = RequireInfoTypeID(AObject->InfoClassType());
    TkwAttachmentListEx list;
    list.SetAsString(AObject->Attachments());

    // Only rows of this very record are deleted: a copied record's list may
    // name the original's keys.
    if (!list.GetDeletedAttachmentKeys().isEmpty() && !AObject->IsNew())
        ExecuteForKeys(Format(QStringLiteral("DELETE FROM V_Attachment WHERE C_InfoTypeID = %d AND C_InfoID = %d AND "
                                             "C_ID IN "),
                              {infoTypeID, AObject->GetKey()}),
                       list.GetDeletedAttachmentKeys());

    // Reports whether any attachment row was inserted or cloned, which DoSave needs for its prompt
    // and its before-commit step.
    bool stored = false;
    // The count is read on every step: lines may be removed.
    for (int i = 0; i < list.GetCount();) {
        // The key is read before the branch, because the branches below may change or remove the
        // line.
        const int key = list.GetKey(i);
        if (list.GetIsNewAttachment(i)) {
            // Files are read from disk only when this program's user chose
            // them in this run; a new-attachment line that came with the data
            // file is dropped.
            if (!list.GetIsAddedInSession(i)) {
                // i is not advanced, because the next line has moved down to index i. Example:
                // with lines a, b, c, deleting a at index 0 puts b at index 0, and b is checked on
                // the next pass.
                list.Delete(i);
                continue;
            }
            // A chosen file that is gone or cannot be read fails the save
            // (rolled back, with a message naming the file).
            const QString file = list.GetAttachments(i);
            // isFile is false for a missing path and for a folder, so newKey stays NullID and
            // RaiseCannotReadFile is reached.
            int newKey = NullID;
            if (QFileInfo(file).isFile())
                newKey = FToBeInsertedAttachments->InsertAttachment(infoTypeID, KeyForAttachments(AObject), file);
            if (newKey == NullID)
                TToBeInsertedAttachments::RaiseCannotReadFile(file);
            // From now on the line names the inserted row instead of the file on disk.
            list.SetKey(i, newKey);
            stored = true;
        } else if (list.GetIsClone() && TkwAttachmentListEx::IsExistsAttachmentKey(key)) {
            // For a copied record, each line whose key names an existing attachment row gets a
            // copy of that row filed under this record's key, and the line takes the copy's key.
            list.SetKey(i, FToBeInsertedAttachments->CloneAttachment(infoTypeID, KeyForAttachments(AObject), key));
            stored = true;
        }
        ++i;
    }
    // The text is captured before it is rewritten, so Save can restore it if the transaction
    // fails.
    FAttachmentsBeforeSave = AObject->Attachments();
    // The rewritten text has dropped the new-attachment lines that did not come from this run and
    // holds the keys of the new rows.
    AObject->SetAttachments(list.GetAsDBString());
    return stored;
}

void TInfoObjectMapper::Insert(TDomainObject *AObject)
{
    // Resolving the record first makes an object that is not a record fail before the base class
    // writes anything.
    TInfoObject *info = InfoObjectOf(AObject);
    TVxModificationTrackObjectMapperBase::Insert(AObject);
    // Links are written after the row exists, so the record's key is final.
    WriteLinks(info, true);
}

void TInfoObjectMapper::Update(TDomainObject *AObject)
{
    TInfoObject *info = InfoObjectOf(AObject);
    TVxModificationTrackObjectMapperBase::Update(AObject);
    WriteLinks(info, false);
}

void TInfoObjectMapper::WriteLinks(TInfoObject *AObject, bool ANewRow)
{
    // Only lists marked modified are rewritten. When neither is marked, no type lookup and no SQL
    // take place.
    const bool contacts = AObject->ContactsModified();
    const bool folders = AObject->FoldersModified();
    if (!contacts && !folders)
        return;
    const int infoTypeID = RequireInfoTypeID(AObject->InfoClassType());
    const int key = AObject->GetKey();
    if (contacts)
        WriteLinkList(TAssociatedInfoType::iaitContact, infoTypeID, key, AObject->ContactsObject()->IDs(), ANewRow);
    if (folders)
        WriteLinkList(TAssociatedInfoType::iaitFolder, infoTypeID, key, AObject->FoldersObject()->IDs(), ANewRow);
}

void TInfoObjectMapper::WriteLinkList(TAssociatedInfoType AType, int AInfoTypeID, int AKey, const QList<int> &AIDs,
                                      bool ANewRow)
{
    // A record inserted just now has a key fresh from the generator: no link
    // row can name it yet, and the delete would only search for them.
    if (!ANewRow)
        ExecuteNonQuery(TAssociatedInfoTypeUtils::GetDeleteAssociatedInfosParamSQL(AType), {AInfoTypeID, AKey});
    // The insert statement is built once and run once per key. Together with the delete above,
    // this replaces the whole stored list. Example: stored 3 and 4 with a list of 4 and 5 leaves
    // rows for 4 and 5, and an empty list leaves no rows.
    const QString insert = TAssociatedInfoTypeUtils::GetInsertAssociatedInfoParamSQL(AType);
    for (int id : AIDs)
        ExecuteNonQuery(insert, {AInfoTypeID, AKey, id});
}

// ---------------------------------------------------------------- deleting

void TInfoObjectMapper::Delete(TDomainObject *AObject)
{
    TInfoObject *info = InfoObjectOf(AObject);
    // When the right check with its flag set denies the delete, Delete returns without touching
    // the record.
    if (!TUserRights::CanDeleteInfoObject(info, true))
        return;
    TVxModificationTrackObjectMapperBase::Delete(AObject);
}

void TInfoObjectMapper::CheckForDelete(TDomainObject *AObject)
{
    TInfoObject *info = InfoObjectOf(AObject);
    // Here the right check runs with its flag cleared, and a denial stops the delete by throwing
    // EAbort.
    if (!TUserRights::CanDeleteInfoObject(info, false))
        throw EAbort();
    TVxModificationTrackObjectMapperBase::CheckForDelete(AObject);
}

void TInfoObjectMapper::ExecuteForKeys(const QString &APrefix, const QList<int> &AKeys, const QList<Variant> &AParams)
{
    // Each batch from TKeyBatches runs as its own statement: the prefix followed by the batch's
    // joined keys in parentheses, with the same parameters bound for every batch.
    for (const QList<int> &batch : TKeyBatches::Split(AKeys)) {
        const QString sql = APrefix + QLatin1Char('(') + TKeyBatches::Join(batch) + QLatin1Char(')');
        if (AParams.isEmpty())
            ExecuteNonQuery(sql);
        else
            ExecuteNonQuery(sql, AParams);
    }
}

void TInfoObjectMapper::DeleteLinks(const TInfoObjectClass &AClass, const QList<int> &AKeys)
{
    // Both link kinds are removed batch by batch, using the same batches for contacts and folders.
    const int infoTypeID = RequireInfoTypeID(AClass);
    for (const QList<int> &batch : TKeyBatches::Split(AKeys)) {
        ExecuteNonQuery(TAssociatedInfoTypeUtils::GetDeleteAssociatedInfosSQL(TAssociatedInfoType::iaitContact,
                                                                              infoTypeID, batch));
        ExecuteNonQuery(TAssociatedInfoTypeUtils::GetDeleteAssociatedInfosSQL(TAssociatedInfoType::iaitFolder,
                                                                              infoTypeID, batch));
    }
}

void TInfoObjectMapper::RemoveRecords(const TInfoObjectClass &AClass, const QList<int> &AKeys, QSet<int> &AReached)
{
    // An empty key list ends the recursion.
    if (AKeys.isEmpty())
        return;
    // Children first: removing a parent would cut them loose from the tree.
    // A record reached before (parents that run in a circle) is not walked
    // again: its removal is already under way.
    for (int key : AKeys) {
        // Only the direct children of each key are taken, and the recursion goes down one level at
        // a time.
        QList<int> children = ChildIDs(AClass, key, false);
        // Keys already reached are dropped, and the rest are marked before the recursion, so no
        // key is walked twice.
        children.removeIf([&AReached](int AChild) { return AReached.contains(AChild); });
        for (int child : std::as_const(children))
            AReached.insert(child);
        RemoveRecords(AClass, children, AReached);
    }
    // This delete runs only after every level below these keys is gone. Example: for the chain B
    // to C, RemoveRecords on B first deletes C, then deletes B.
    ExecuteForKeys(Format(QStringLiteral("DELETE FROM %s_All WHERE %s IN "),
                          {AClass.GetTableName(), AClass.GetKeyFieldName()}),
                   AKeys);
}

void TInfoObjectMapper::DoDelete(TDomainObject *AObject)
{
    TInfoObject *info = InfoObjectOf(AObject);
    // A record that is still live only gets the deleted flag, together with its subtree; no row is
    // removed.
    if (!info->DeletedFlag()) {
        // A live record goes to the recycle bin.
        SetDeletedFlagOfFamily(info, true);
        return;
    }
    const TInfoObjectClass &cls = info->InfoClassType();
    const int infoTypeID = RequireInfoTypeID(cls);
    const int key = info->GetKey();

    // All descendants are read before anything is removed, because their links and their
    // notification need keys that will no longer be found afterwards.
    if (IsTree(cls)) {
        const QList<int> descendants = ChildIDs(cls, key, true);
        if (!descendants.isEmpty()) {
            DeleteLinks(cls, descendants);
            QList<int> children = ChildIDs(cls, key, false);
            // The record and its direct children are seeded as reached, so a circle of parents
            // leading back to the record does not remove it here; its own row is removed by the
            // last statement.
            QSet<int> reached(children.cbegin(), children.cend());
            reached.insert(key);
            RemoveRecords(cls, children, reached);
            // Listeners are told which descendant records were removed along with the record.
            TDomainNotificationMgr::Sole().RecordDeleted(info->DomainClassType(), descendants);
        }
    }

    // The record's own contact and folder links go next; the descendants' links were removed
    // above.
    ExecuteNonQuery(
        TAssociatedInfoTypeUtils::GetDeleteAssociatedInfosSQL(TAssociatedInfoType::iaitContact, infoTypeID, key));
    ExecuteNonQuery(
        TAssociatedInfoTypeUtils::GetDeleteAssociatedInfosSQL(TAssociatedInfoType::iaitFolder, infoTypeID, key));

    // Only attachment rows whose keys the record's text names as existing are deleted, and only
    // those filed under this record.
    TkwAttachmentListEx list;
    list.SetAsString(info->Attachments());
    const QList<int> attachmentKeys = list.GetExistsAttachmentKeys();
    if (!attachmentKeys.isEmpty())
        ExecuteForKeys(Format(QStringLiteral("DELETE FROM V_Attachment WHERE C_InfoTypeID = %d AND C_InfoID = %d AND "
                                             "C_ID IN "),
                              {infoTypeID, key}),
                       attachmentKeys);

    // The record row itself is removed last, through the write view.
    ExecuteNonQuery(Format(QStringLiteral("DELETE FROM %s WHERE %s = %d"),
                           {GetWriteViewName(info->DomainClassType()), info->GetKeyFieldName(), key}));
}

void TInfoObjectMapper::SetDeletedFlagOfFamily(TInfoObject *AObject, bool ADeletedFlag)
{
    const TInfoObjectClass &cls = AObject->InfoClassType();
    TkwConnectionBase *conn = GetConnection();
    const int key = AObject->GetKey();

    QList<int> keys;
    if (IsTree(cls)) {
        // Setting the flag covers every descendant, and clearing it covers every ancestor, so a
        // restored record is not left under a parent still in the bin. Example: in the tree 1, 2,
        // 3, binning 2 flags 2 and 3, and restoring 3 clears 3, 2 and 1.
        keys = ADeletedFlag ? ChildIDs(cls, key, true) : AncestorIDs(cls, key);
    }
    keys.append(key);
    // The flag goes into the SQL as the connection's boolean literal, and the modification time is
    // bound as a parameter.
    ExecuteForKeys(Format(QStringLiteral("UPDATE %s SET C_DeletedFlag = %s, C_LastModificationTime = ? "
                                         "WHERE C_ID IN "),
                          {GetWriteViewName(AObject->DomainClassType()), conn->BoolToSQL(ADeletedFlag)}),
                   keys, {ModificationTimeNow()});

    // The object in memory is brought in line with the row it now has.
    if (AObject->DeletedFlag() != ADeletedFlag) {
        // The object follows the row without counting as changed.
        const bool modified = AObject->GetModified();
        AObject->EnsureEditMode();
        AObject->SetDeletedFlag(ADeletedFlag);
        if (!modified)
            AObject->SetModified(false);
    }

    // The record itself is taken out of the list, so only its relatives are announced here.
    keys.removeAll(key);
    if (!keys.isEmpty())
        TDomainNotificationMgr::Sole().DeletedFlagChanged(AObject->DomainClassType(), keys, ADeletedFlag);
}

void TInfoObjectMapper::UnDelete(TInfoObject *AObject)
{
    if (AObject == nullptr)
        throw EInvalidOperation(QStringLiteral("The record mapper was called without a record."));
    // A record that is not in the bin, or a restore the rights check denies, is left alone without
    // an error.
    if (!AObject->DeletedFlag() || !TUserRights::CanUnDeleteInfoObject(AObject, true))
        return;
    TkwConnectionBase *conn = GetConnection();
    // The restore runs in its own transaction, and listeners hear of it only after the commit.
    conn->BeginTrans();
    try {
        DoUnDelete(AObject);
        conn->CommitTrans();
    } catch (...) {
        Quietly([conn] { conn->RollbackTrans(); });
        throw;
    }
    TDomainNotificationMgr::Sole().DomainUpdated(AObject, conn);
}

void TInfoObjectMapper::DoUnDelete(TInfoObject *AObject)
{
    SetDeletedFlagOfFamily(AObject, false);
}

void TInfoObjectMapper::ExecuteUnDelete(TInfoObject *AObject)
{
    if (AObject == nullptr)
        throw EInvalidOperation(QStringLiteral("The record mapper was called without a record."));
    // The mapper registered for the record's class does the restore, so the call is routed through
    // that mapper rather than the one that was called.
    const IDataMapperSourcePtr source = TDataMapper::GetDataMapper(AObject->DomainClassType());
    InfoObjectMapperOf(source, AObject->DomainClassType())->UnDelete(AObject);
}

// ---------------------------------------------------------------- links

void TInfoObjectMapper::GetInfoContacts(TInfoContacts &AList)
{
    // The list is cleared first, so a missing or new record ends with no contacts.
    AList.Clear();
    TInfoObject *info = AList.InfoObject();
    if (info == nullptr || info->IsNew())
        return;
    const int infoTypeID = RequireInfoTypeID(info->InfoClassType());
    const IDataSetSourcePtr rows =
        ExecuteQuery(TAssociatedInfoTypeUtils::GetFindAssociatedInfosParamSQL(TAssociatedInfoType::iaitContact,
                                                                              QStringLiteral("C_FullName")),
                     {infoTypeID, info->GetKey()}, dstReader);
    // Columns 0 and 1 are the key and the name in the order the query selects them. Add keeps the
    // first entry for a key, so duplicate rows collapse into one.
    TField *id = rows->Fields().Field(0);
    TField *name = rows->Fields().Field(1);
    for (rows->First(); !rows->Eof(); rows->Next())
        AList.Add(id->AsInteger(), name->AsString());
}

void TInfoObjectMapper::GetInfoFolders(TInfoFolders &AList)
{
    AList.Clear();
    TInfoObject *info = AList.InfoObject();
    if (info == nullptr || info->IsNew())
        return;
    const TInfoObjectClass &cls = info->InfoClassType();
    const IDataSetSourcePtr rows = TFolderGateway::FindByInfoID(RequireInfoTypeID(cls), info->GetKey(), dstReader);
    // The folder columns are found by name, and the list gets no entries when any of the three is
    // missing.
    TField *id = rows->Fields().FindField(QStringLiteral("C_ID"));
    TField *name = rows->Fields().FindField(QStringLiteral("C_Name"));
    TField *isDefault = rows->Fields().FindField(QStringLiteral("C_IsDefault"));
    if (id == nullptr || name == nullptr || isDefault == nullptr)
        throw EInvalidOperation(QStringLiteral("The folders of a record came without their key, name or default flag."));
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const bool defaultFolder = isDefault->AsBoolean();
        // The default folder is listed under the class's default folder name instead of its stored
        // name.
        AList.Add(id->AsInteger(), defaultFolder ? TInfoObjectServices::DefaultFolderName(cls) : name->AsString(),
                  defaultFolder);
    }
}

// ---------------------------------------------------------------- moving

void TInfoObjectMapper::ExecuteMoveRecord(const TInfoObjectClass &AClass, int AMovedID, bool AChangeParent,
                                          int ANewParentID, bool AAfter, int ATargetID)
{
    const IDataMapperSourcePtr source = TDataMapper::GetDataMapper(AClass);
    // The move runs on the mapper registered for the class.
    InfoObjectMapperOf(source, AClass)->MoveRecord(AClass, AMovedID, AChangeParent, ANewParentID, AAfter, ATargetID);
}

void TInfoObjectMapper::MoveRecord(const TInfoObjectClass &AClass, int AMovedID, bool AChangeParent,
                                   int ANewParentID, bool AAfter, int ATargetID)
{
    // A move needs both a parent column and an order column.
    if (!IsTree(AClass) || AClass.GetOrderFieldName().isEmpty())
        throw EInvalidOperation(
            Format(QStringLiteral("Records of %s do not form an ordered tree."), {AClass.ClassName()}));
    // The circle check runs only when the parent changes, and it runs before the transaction
    // starts.
    if (AChangeParent)
        CheckParentMakesNoCycle(AClass, AMovedID, ANewParentID);
    TkwConnectionBase *conn = GetConnection();
    // The gateway fills the plan from the current orders: the new order of the moved record and up
    // to two order exchanges with neighbouring records.
    TRecordNewOrderInfo plan = TRecordNewOrderInfo::Fresh();
    if (AAfter)
        TInfoObjectGateway::GetNewOrderAfterARecord(AClass, AMovedID, plan, ATargetID);
    else
        TInfoObjectGateway::GetNewOrderBeforeARecord(AClass, AMovedID, plan, ATargetID);

    const QString view = GetWriteViewName(AClass);
    const QString orderField = AClass.GetOrderFieldName();
    const QString parentField = AClass.GetParentIDFieldName();
    auto setOrder = [&](int AKey, double AOrder) {
        ExecuteNonQuery(Format(QStringLiteral("UPDATE %s SET %s = %s WHERE C_ID = %d"),
                               {view, orderField, OrderLiteral(AOrder), AKey}));
    };

    bool written = false;
    conn->BeginTrans();
    try {
        // A parent change always writes a row. It sets the order in the same statement when the
        // plan asks for a new order, and it writes NULL to make the record a root.
        if (AChangeParent) {
            const QString parent =
                ANewParentID == NullID ? QStringLiteral("NULL") : QString::number(ANewParentID);
            if (plan.NeedsSetNewOrder)
                ExecuteNonQuery(Format(QStringLiteral("UPDATE %s SET %s = %s, %s = %s WHERE C_ID = %d"),
                                       {view, orderField, OrderLiteral(plan.NewOrder), parentField,
                                        parent, AMovedID}));
            else
                ExecuteNonQuery(Format(QStringLiteral("UPDATE %s SET %s = %s WHERE C_ID = %d"),
                                       {view, parentField, parent, AMovedID}));
            written = true;
        } else if (plan.NeedsSetNewOrder) {
            setOrder(AMovedID, plan.NewOrder);
            written = true;
        }
        // newOrder follows the order the moved record held before each exchange. Example: with
        // NewOrder 3, exchange order 5 with record 8, and re-exchange order 7 with record 9, the
        // moved record ends at 7, record 8 at 3, and record 9 at 5.
        double newOrder = plan.NewOrder;
        if (plan.NeedsExchangeOrder) {
            setOrder(AMovedID, plan.OrderOfExchangeWithRecord);
            setOrder(plan.ExchangeOrderWithRecordID, newOrder);
            newOrder = plan.OrderOfExchangeWithRecord;
            written = true;
        }
        if (plan.ReNeedsExchangeOrder) {
            setOrder(AMovedID, plan.OrderOfReExchangeWithRecord);
            setOrder(plan.ReExchangeOrderWithRecordID, newOrder);
            written = true;
        }
        // Only the moved record gets a new modification time, and only when some statement was
        // written.
        if (written)
            ExecuteNonQuery(Format(QStringLiteral("UPDATE %s SET C_LastModificationTime = ? WHERE C_ID = %d"),
                                   {view, AMovedID}),
                            {ModificationTimeNow()});
        conn->CommitTrans();
    } catch (...) {
        Quietly([conn] { conn->RollbackTrans(); });
        throw;
    }

    // After the commit, a fresh object of the class is built for each changed key and announced,
    // then destroyed once the notification returns.
    auto announce = [&](int AKey) {
        std::unique_ptr<TDomainObject> object = AClass.Create(AKey, false);
        TDomainNotificationMgr::Sole().DomainUpdated(object.get(), conn);
    };
    if (written)
        announce(AMovedID);
    if (plan.NeedsExchangeOrder)
        announce(plan.ExchangeOrderWithRecordID);
    if (plan.ReNeedsExchangeOrder)
        announce(plan.ReExchangeOrderWithRecordID);
}
