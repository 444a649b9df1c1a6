// Checking and saving the record editor's record.
#include "editors/EditInfoBaseForm.h"

#include "editors/EditInfoBaseFormPrivate.h"
#include "foundation/data/KwDataChecker.h"
#include "persistence/connection/DBExceptions.h"
#include "platform/bars/BarAction.h"
#include "platform/core/Exception.h"
#include "platform/dataset/DataSet.h"
#include "records/core/InfoObject.h"
#include "records/core/InfoObjectLists.h"
#include "records/users/OtherUserDeletedRecordMgr.h"
#include "records/users/UserRights.h"
#include "records/users/VxOtherUserDeletedRecordMgr.h"

using EditInfoBaseFormPrivate::EditorNetworkMode;
// --- saving ---------------------------------------------------------------------

void TEditInfoBaseForm::CheckData()
{
    if (!FInfoObject || !TUserRights::CanEditInfoObject(FInfoObject.get(), false))
        return;
    PostEditorValues();
    if (FInfoObject->IsNew() && FInfoObject->GetModified()) {
        if (FInfoObject->Folders().Count() > 0)
            FInfoObject->Folders().SetModified(true);
        if (FInfoObject->Contacts().Count() > 0)
            FInfoObject->Contacts().SetModified(true);
    }
    if (FInfoObject->GetModified()) {
        TInfoObject *object = FInfoObject.get();
        if (!TkwDataChecker::Check([object] { object->CheckForSave(); }, this))
            throw EAbort();
    }
    DoAfterCheckData();
}

void TEditInfoBaseForm::SaveStep()
{
    if (!FInfoObject || !TUserRights::CanEditInfoObject(FInfoObject.get(), false))
        return;
    if (IsModified()) {
        // Another user deleted the record or moved it to the recycle bin
        // meanwhile: nothing is written, and the typed values stay in the
        // editor to be copied. A record opened from the recycle bin is not
        // deleted by anybody else for being there.
        if (!FInfoObject->IsNew() && EditorNetworkMode()
            && TVxOtherUserDeletedRecordMgr::RecordHasDeletedByOtherUser(*FInfoObject,
                                                                          !FInfoObject->DeletedFlag())) {
            TOtherUserDeletedRecordMgr::ShowInfoOfRecordHasDeletedByOtherUser();
            throw EAbort();
        }
        TDataSet *dataSet = FInfoObject->DataHolder() ? FInfoObject->DataHolder()->DataSet() : nullptr;
        if (dataSet)
            dataSet->DisableControls();
        try {
            FInfoObject->Save();
        } catch (const EkwDBRecordDeletedByOtherUser &) {
            // A new record saved again after a save of unknown outcome was
            // found stored, and in the recycle bin by another user's hand:
            // told as above, nothing written; the record stays new with its
            // key, to be saved once it is out of the bin.
            if (dataSet)
                dataSet->EnableControls();
            TOtherUserDeletedRecordMgr::ShowInfoOfRecordHasDeletedByOtherUser();
            throw EAbort();
        } catch (...) {
            if (dataSet)
                dataSet->EnableControls();
            throw;
        }
        if (dataSet)
            dataSet->EnableControls();
        Act("actEditCopyTo")->setEnabled(true);
        UpdateCaption();
        // A new record is stored now: it has a place in the list.
        RefreshNavigationActions();
    }
    DoAfterSaveInfo();
    DoAfterSaveData();
}

void TEditInfoBaseForm::SaveInfo()
{
    CheckData();
    SaveStep();
}

bool TEditInfoBaseForm::SaveInfoQuietly()
{
    try {
        SaveInfo();
        return true;
    } catch (const EAbort &) {
        return false;
    }
}

void TEditInfoBaseForm::SaveAndClose()
{
    if (SaveInfoQuietly())
        close();
}

void TEditInfoBaseForm::SaveAndNew()
{
    if (!SaveInfoQuietly())
        return;
    LoadInfo(FFolderID, NullID, nullptr, FExtData);
}
