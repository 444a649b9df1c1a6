/*
 * Keeps one process-wide list of record editors, made on demand by Sole and dropped by FreeSole;
 * editors join and leave it through Register and UnRegister. EditInfo and FindEditingForm search
 * it for an editor already showing a record, or for a hidden one to reuse. The close queries ask
 * editors in registration order. Loops that ask, save or free editors walk a copy, or go backwards
 * with a size check, because those calls can shrink the list while it is walked.
 */
#include "editors/EditInfoFormRegistry.h"

#include "editors/EditInfoBaseForm.h"
#include "records/core/InfoObject.h"

#include <memory>
#include <utility>

namespace {

// Returned by reference so Sole and FreeSole share one owning pointer; the static is made on the
// first call.
std::unique_ptr<TEditInfoFormRegistry> &EditInfoFormRegistrySlot()
{
    static std::unique_ptr<TEditInfoFormRegistry> registry;
    return registry;
}

bool SameExtData(const QVariant &A, const QVariant &B)
{
    // Two invalid values match, and an invalid one never matches a valid one, so no extra data
    // matches only no extra data; otherwise QVariant equality decides.
    if (!A.isValid() || !B.isValid())
        return A.isValid() == B.isValid();
    return A == B;
}

} // namespace

TEditInfoFormRegistry *TEditInfoFormRegistry::Sole(bool ACreate)
{
    std::unique_ptr<TEditInfoFormRegistry> &slot = EditInfoFormRegistrySlot();
    if (!slot && ACreate)
        slot.reset(new TEditInfoFormRegistry());
    return slot.get();
}

void TEditInfoFormRegistry::FreeSole()
{
    EditInfoFormRegistrySlot().reset();
}

TEditInfoFormRegistry::~TEditInfoFormRegistry()
{
    // Walks a copy because freeing can change the list; editors with a parent are left for that
    // parent to delete.
    const QList<TEditInfoBaseForm *> forms = FForms;
    for (TEditInfoBaseForm *form : forms)
        if (!form->parent())
            FreeForm(form);
    FForms.clear();
}

void TEditInfoFormRegistry::Register(TEditInfoBaseForm *AForm)
{
    // Null and already listed editors are ignored, so each editor is listed at most once.
    if (AForm && !FForms.contains(AForm))
        FForms.append(AForm);
}

void TEditInfoFormRegistry::UnRegister(TEditInfoBaseForm *AForm)
{
    FForms.removeOne(AForm);
}

TEditInfoBaseForm *TEditInfoFormRegistry::EditInfo(int AInfoTypeID, int AFolderID, int AInfoID,
                                                   const QVariant &AExtData,
                                                   const TInitNewInfoObjectProc &AInitNewInfoObjectProc)
{
    TEditInfoBaseForm *candidate = nullptr;
    for (TEditInfoBaseForm *form : FForms) {
        if (form->GetInfoClass().InfoTypeID() != AInfoTypeID)
            continue;
        // An exact match returns at once, hidden or not. Otherwise the last hidden editor of the
        // type wins: with [A hidden, B hidden] and no match, B loads the request.
        if (AInfoID != NullID && form->InfoID() == AInfoID && SameExtData(form->ExtData(), AExtData))
            return form;
        if (form->Hided())
            candidate = form;
    }
    if (!candidate)
        return nullptr;
    // The null AInfoID starts a new record in AFolderID; any other ID loads that record.
    if (AInfoID == NullID)
        candidate->NewInfo(AFolderID, AInitNewInfoObjectProc, AExtData);
    else
        candidate->EditInfo(AInfoID, AExtData);
    return candidate;
}

TEditInfoBaseForm *TEditInfoFormRegistry::FindEditingForm(int AInfoTypeID, int AInfoID,
                                                          const QVariant &AExtData) const
{
    // Hidden editors are searched too; the first match in registration order wins.
    for (TEditInfoBaseForm *form : FForms)
        if (form->GetInfoClass().InfoTypeID() == AInfoTypeID && form->InfoID() == AInfoID
            && SameExtData(form->ExtData(), AExtData))
            return form;
    return nullptr;
}

int TEditInfoFormRegistry::GetFormCountInPool(const std::type_info &AFormClass) const
{
    int count = 0;
    for (TEditInfoBaseForm *form : FForms)
        if (form->Hided() && typeid(*form) == AFormClass)
            ++count;
    return count;
}

void TEditInfoFormRegistry::FreeAllFormsInPool()
{
    for (int i = FForms.size() - 1; i >= 0; --i)
        if (i < FForms.size() && FForms[i]->Hided())
            FreeForm(FForms[i]);
}

bool TEditInfoFormRegistry::CloseAllQuery()
{
    const QList<TEditInfoBaseForm *> forms = FForms;
    for (TEditInfoBaseForm *form : forms) {
        if (form->FormCloseQuery())
            continue;
        // Frees the editors marked ToBeClosed, backwards with a size check because each free can
        // shrink the list.
        for (int i = FForms.size() - 1; i >= 0; --i)
            if (i < FForms.size() && FForms[i]->ToBeClosed())
                FreeForm(FForms[i]);
        return false;
    }
    // Every editor agreed. The caller closes them all now (CloseAll), or the
    // file stays open after all (an open or a new file that failed, a
    // cancelled dialog, a synchronisation, a log-out called off): then each
    // editor goes on as if it had not been asked, and its next close asks
    // about its changes again.
    for (TEditInfoBaseForm *form : std::as_const(FForms))
        form->FToBeClosed = false;
    return true;
}

bool TEditInfoFormRegistry::CloseInfosQuery(int AInfoTypeID, const QList<int> &AInfoIDs)
{
    return AskEditorsOf(AInfoTypeID, AInfoIDs, nullptr);
}

bool TEditInfoFormRegistry::OtherEditorsCloseQuery(const TEditInfoBaseForm *AForm)
{
    // Asks about AForm's one record and skips AForm itself.
    return AskEditorsOf(AForm->GetInfoClass().InfoTypeID(), {AForm->InfoID()}, AForm);
}

bool TEditInfoFormRegistry::AskEditorsOf(int AInfoTypeID, const QList<int> &AInfoIDs,
                                         const TEditInfoBaseForm *AExcept)
{
    const QList<TEditInfoBaseForm *> forms = FForms;
    for (TEditInfoBaseForm *form : forms) {
        // Skips the excepted editor, editors freed by an earlier question, hidden ones, and
        // editors of other types or records; with an empty AInfoIDs nothing is asked and the
        // result is true.
        if (form == AExcept || !FForms.contains(form) || form->Hided()
            || form->GetInfoClass().InfoTypeID() != AInfoTypeID || !AInfoIDs.contains(form->InfoID()))
            continue;
        if (!form->CanLeaveInfo())
            return false;
    }
    return true;
}

void TEditInfoFormRegistry::CloseAll()
{
    for (int i = FForms.size() - 1; i >= 0; --i)
        if (i < FForms.size())
            FreeForm(FForms[i]);
}

void TEditInfoFormRegistry::SaveAllUnattended()
{
    const QList<TEditInfoBaseForm *> forms = FForms;
    // An editor freed while an earlier one saved is skipped.
    for (TEditInfoBaseForm *form : forms)
        if (FForms.contains(form))
            form->SaveUnattended();
}

void TEditInfoFormRegistry::Refresh()
{
    for (TEditInfoBaseForm *form : FForms)
        form->RefreshAssociatedInfos();
}

void TEditInfoFormRegistry::FreeForm(TEditInfoBaseForm *AForm)
{
    // Every path that frees an editor in this registry comes here, so detaching always precedes
    // the delete.
    AForm->DetachCloseQuery();
    delete AForm;
}
