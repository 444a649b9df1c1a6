/*
 * Adjusts a record in place just before it is pasted. Both times get the same current moment. The
 * folders are either replaced by the target folder or filtered down to those still stored. The
 * parent is dropped when it no longer stands, and the order column is cleared. The target folder
 * is the instance's field, which is set from outside this file and reset to the null ID when none
 * applies.
 */
#include "records/core/PasteInfoObjectMgr.h"

#include "persistence/gateway/VxDataGateway.h"
#include "platform/core/DateTime.h"
#include "platform/core/Sole.h"
#include "platform/dataset/Field.h"
#include "records/types/Folder.h"
#include "records/core/InfoObject.h"
#include "records/core/InfoObjectLists.h"
#include "records/types/InfoTypeMgr.h"

namespace {

// The target replaces every folder the record had, so the record ends up in exactly one folder.
void ReplaceFolders(TInfoObject &ARecord, int AFolderID)
{
    TInfoFolders &folders = ARecord.Folders();
    folders.Clear();
    folders.Add(AFolderID);
}

// Folders deleted meanwhile leave the list; an emptied list gets the record
// type's default folder.
void KeepExistingFolders(TInfoObject &ARecord)
{
    TInfoFolders &folders = ARecord.Folders();
    // The loop walks backwards so that Delete(i) never shifts an entry not yet visited.
    for (int i = folders.Count() - 1; i >= 0; --i) {
        const int id = folders.GetInfoFolder(i)->ID();
        if (!TVxDataGateway::ContainsDomainObject(TFolder::ClassType(), id))
            folders.Delete(i);
    }
    if (folders.Count() > 0)
        return;
    if (TInfoTypeMgr *types = TInfoTypeMgr::Sole(false)) {
        // Without a type manager, or without a default folder for the type, the list stays empty.
        const TDefaultFolderInfo folder = types->GetDefaultFolder(ARecord.InfoTypeID());
        if (folder.ID != NullID)
            folders.Add(folder.ID, folder.Name, true);
    }
}

// A parent that is gone or in the recycle bin makes the record a top-level one.
void KeepExistingParent(TInfoObject &ARecord)
{
    const TInfoObjectClass &cls = ARecord.InfoClassType();
    if (!cls.CanShowAsTreeView() || ARecord.ParentID() == NullID)
        return;
    const std::unique_ptr<TDomainObject> parent = cls.Create(ARecord.ParentID(), false);
    // An object that is not a record, is new or is flagged deleted all make the record top-level.
    const auto *parentRecord = dynamic_cast<const TInfoObject *>(parent.get());
    if (!parentRecord || parentRecord->IsNew() || parentRecord->DeletedFlag())
        ARecord.SetParentID(NullID);
}

} // namespace

TPasteInfoObjectMgr *TPasteInfoObjectMgr::Sole(bool ACreate)
{
    return TSole<TPasteInfoObjectMgr>::Get(ACreate);
}

void TPasteInfoObjectMgr::BeforePaste(TDomainObject *ADomainObject)
{
    auto *record = dynamic_cast<TInfoObject *>(ADomainObject);
    if (!record)
        return;
    const TDateTime now = TDateTimeConv::Now();
    record->SetCreationTime(now);
    record->SetLastModificationTime(now);

    // A record already in the target folder keeps its other folders after filtering. For example,
    // target 7 with folders {3, 7} keeps both when both still exist, rather than being cut to {7}.
    if (FDefaultFolderID != NullID && !record->Folders().ContainsID(FDefaultFolderID))
        ReplaceFolders(*record, FDefaultFolderID);
    else
        KeepExistingFolders(*record);

    KeepExistingParent(*record);

    const QString orderField = record->InfoClassType().GetOrderFieldName();
    if (!orderField.isEmpty()) {
        // Edit mode is entered because the field is cleared directly instead of through a setter;
        // classes without an order column skip this step.
        record->EnsureEditMode();
        record->FieldByName(orderField)->Clear();
    }
}
