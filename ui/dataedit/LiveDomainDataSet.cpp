/*
 * Wraps a domain data set so its rows follow saves, inserts and deletes of records of its class,
 * while routing its own posts and deletes through the record checks and the domain object's save.
 * The constructor puts its handlers on the wrapped data set's six events, each calling the former
 * handler, and registers for domain notices; the destructor restores only handlers still its own.
 * FDirectlyPosted and FDirectlyDeleted swallow the one echo of the cursor's own save or delete.
 * Internal posts detach the post handlers through per-event stacks, so suspends and resumes must
 * pair.
 */
#include "ui/dataedit/LiveDomainDataSet.h"

#include "foundation/data/DBUtils.h"
#include "foundation/data/KwDataChecker.h"
#include "foundation/widgets/UIUtils.h"
#include "persistence/connection/DataSetUtils.h"
#include "persistence/domain/DomainClass.h"
#include "persistence/mapping/DomainNotificationMgr.h"
#include "persistence/domain/DomainObject.h"
#include "platform/core/Exception.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/Field.h"

#include <QtCore/QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcLive, "qab.ui.livedataset")

bool LiveIsEditing(const TDataSet *ADataSet)
{
    // True in the two states in which the current row has an open, unposted edit.
    const TDataSetState state = ADataSet->State();
    return state == TDataSetState::dsEdit || state == TDataSetState::dsInsert;
}

// Runs AStep; whatever it raises is logged and swallowed.
template <class F>
void LiveQuietly(F AStep)
{
    // Used where a failure must neither stop the remaining restore steps nor reach the code that
    // sent a notification.
    try {
        AStep();
    } catch (const std::exception &e) {
        qCWarning(lcLive) << e.what();
    } catch (...) {
        qCWarning(lcLive) << "Unknown error";
    }
}

// The guards below undo their step when they go, also on failure.
class TControlsDisabled
{
public:
    explicit TControlsDisabled(TDataSet *ADataSet) : FDataSet(ADataSet) { FDataSet->DisableControls(); }
    ~TControlsDisabled() { FDataSet->EnableControls(); }
    TControlsDisabled(const TControlsDisabled &) = delete;
    TControlsDisabled &operator=(const TControlsDisabled &) = delete;

private:
    TDataSet *FDataSet;
};

class TFieldOnChangeDisabled
{
public:
    explicit TFieldOnChangeDisabled(TDomainObject *AObject) : FObject(AObject)
    {
        // A cursor without a current domain object has no field handlers to silence, so both ends
        // skip it.
        if (FObject)
            FObject->DisableFieldOnChange();
    }
    ~TFieldOnChangeDisabled()
    {
        if (FObject)
            FObject->EnableFieldOnChange();
    }
    TFieldOnChangeDisabled(const TFieldOnChangeDisabled &) = delete;
    TFieldOnChangeDisabled &operator=(const TFieldOnChangeDisabled &) = delete;

private:
    TDomainObject *FObject;
};

} // namespace

TLiveDomainDataSet::TLiveDomainDataSet(const IDataSetSourcePtr &ADataSetSource, const TDomainClass &ADomainClass,
                                       IDataEditor *AEditor, bool AReadOnly)
    : TDomainDataSet(ADataSetSource, ADomainClass, AReadOnly), FEditor(AEditor)
{
    // The former handlers are kept so that each own handler can call them and the destructor can
    // give them back.
    if (TDataSet *dataSet = DataSet()) {
        FOldBeforePost = dataSet->BeforePost();
        FOldBeforeDelete = dataSet->BeforeDelete();
        FOldBeforeScroll = dataSet->BeforeScroll();
        FOldAfterPost = dataSet->AfterPost();
        FOldAfterDelete = dataSet->AfterDelete();
        FOldAfterScroll = dataSet->AfterScroll();
        dataSet->SetBeforePost(TDataSetNotifyEvent(this, &TLiveDomainDataSet::HandleBeforePost));
        dataSet->SetBeforeDelete(TDataSetNotifyEvent(this, &TLiveDomainDataSet::HandleBeforeDelete));
        dataSet->SetBeforeScroll(TDataSetNotifyEvent(this, &TLiveDomainDataSet::HandleBeforeScroll));
        dataSet->SetAfterPost(TDataSetNotifyEvent(this, &TLiveDomainDataSet::HandleAfterPost));
        dataSet->SetAfterDelete(TDataSetNotifyEvent(this, &TLiveDomainDataSet::HandleAfterDelete));
        dataSet->SetAfterScroll(TDataSetNotifyEvent(this, &TLiveDomainDataSet::HandleAfterScroll));
    }
    TLiveDomainDataSet::RegisterNotifications(true);
}

TLiveDomainDataSet::~TLiveDomainDataSet()
{
    // Saves a pending change when auto-save is on and unregisters; FDestructionDone keeps this
    // from running twice when an owner called it earlier.
    BeforeDestruction();
    // The wrapped data set gets its former handlers back (the data set may
    // outlive this cursor when its source is shared).
    TDataSet *dataSet = DataSet();
    if (!dataSet)
        return;
    const auto restore = [this, dataSet](TEventGetter AGetter, TEventSetter ASetter,
                                         const TDataSetNotifyEvent &AOld,
                                         void (TLiveDomainDataSet::*AOwn)(TDataSet *)) {
        // Only a handler that is still this cursor's own is replaced; one installed by other code
        // since then stays in place.
        if ((dataSet->*AGetter)() == TDataSetNotifyEvent(this, AOwn))
            (dataSet->*ASetter)(AOld);
    };
    restore(&TDataSet::BeforePost, &TDataSet::SetBeforePost, FOldBeforePost, &TLiveDomainDataSet::HandleBeforePost);
    restore(&TDataSet::BeforeDelete, &TDataSet::SetBeforeDelete, FOldBeforeDelete,
            &TLiveDomainDataSet::HandleBeforeDelete);
    restore(&TDataSet::BeforeScroll, &TDataSet::SetBeforeScroll, FOldBeforeScroll,
            &TLiveDomainDataSet::HandleBeforeScroll);
    restore(&TDataSet::AfterPost, &TDataSet::SetAfterPost, FOldAfterPost, &TLiveDomainDataSet::HandleAfterPost);
    restore(&TDataSet::AfterDelete, &TDataSet::SetAfterDelete, FOldAfterDelete,
            &TLiveDomainDataSet::HandleAfterDelete);
    restore(&TDataSet::AfterScroll, &TDataSet::SetAfterScroll, FOldAfterScroll,
            &TLiveDomainDataSet::HandleAfterScroll);
}

void TLiveDomainDataSet::BeforeDestruction()
{
    // Makes repeated calls, from the owner and then from the destructor, do the work once.
    if (FDestructionDone)
        return;
    FDestructionDone = true;
    if (FAutoSave)
        SafeSaveCurrRecord();
    // Unregistering is logged rather than thrown, since this runs from the destructor.
    LiveQuietly([this] { RegisterNotifications(false); });
}

// --- public operations -------------------------------------------------------

void TLiveDomainDataSet::Post()
{
    TDataSet *dataSet = DataSet();
    // Does nothing unless a row is being edited or inserted.
    if (dataSet && LiveIsEditing(dataSet))
        dataSet->Post();
}

bool TLiveDomainDataSet::Check(QString &AErrorMsg)
{
    AErrorMsg.clear();
    TDataSet *dataSet = DataSet();
    // Nothing to check counts as valid, with an empty message.
    if (!dataSet || !LiveIsEditing(dataSet) || !DomainObject())
        return true;
    TDomainObject *object = DomainObject();
    return TkwDataChecker::Check([object] { object->CheckForSave(); }, FEditor, AErrorMsg);
}

void TLiveDomainDataSet::Save()
{
    TDomainObject *object = DomainObject();
    if (!object || !object->IsEffective())
        return;
    // The active control's typed value is pushed into the record first, so GetModified sees it.
    TUIUtils::PostEditValueOfActiveControl();
    if (!object->GetModified())
        return;
    // A failed check returns without saving and without an exception; the data set's edit stays
    // open.
    if (!CheckCurrRecord())
        return;
    try {
        SaveCurrRecord();
    } catch (...) {
        // DoAfterSave runs on failure too; the exception still goes on to the caller.
        DoAfterSave(DataSet());
        throw;
    }
    DoAfterSave(DataSet());
}

void TLiveDomainDataSet::SafeSave()
{
    SafeSaveCurrRecord();
}

// Unlike Save, this never throws: a failed check or any exception cancels the open edit and calls
// DataHolderAfterScroll on the domain object, so the pending change is dropped.
void TLiveDomainDataSet::SafeSaveCurrRecord()
{
    TDomainObject *object = DomainObject();
    if (!object)
        return;
    try {
        if (!object->IsEffective())
            return;
        TUIUtils::PostEditValueOfActiveControl();
        if (!object->GetModified())
            return;
        QString message;
        if (!TkwDataChecker::Check([object] { object->CheckForSave(); }, FEditor, message)) {
            CancelAndDropCaches();
            return;
        }
        SaveCurrRecord();
        DoAfterSave(DataSet());
    } catch (...) {
        CancelAndDropCaches();
    }
}

void TLiveDomainDataSet::CancelAndDropCaches()
{
    // Each step is quieted on its own, so a failing Cancel does not skip the resync of the domain
    // object.
    LiveQuietly([this] {
        TDataSet *dataSet = DataSet();
        if (dataSet && LiveIsEditing(dataSet))
            dataSet->Cancel();
    });
    LiveQuietly([this] {
        if (DomainObject())
            DomainObject()->DataHolderAfterScroll();
    });
}

void TLiveDomainDataSet::SetFieldsReadOnly(bool AValue)
{
    if (TDataSet *dataSet = DataSet())
        for (int i = 0; i < dataSet->FieldCount(); ++i)
            dataSet->Fields().Field(i)->SetReadOnly(AValue);
}

void TLiveDomainDataSet::SetAlwaysReadOnly(bool AValue)
{
    // Setting the same value again touches no field.
    if (FAlwaysReadOnly == AValue)
        return;
    FAlwaysReadOnly = AValue;
    SetFieldsReadOnly(AValue);
}

void TLiveDomainDataSet::AddAfterScroll(const TDataSetNotifyEvent &AEvent)
{
    // A listener already present is not added twice, so each is called at most once per scroll.
    if (FAfterScrollListeners.IndexOf(AEvent) < 0)
        FAfterScrollListeners.Add(AEvent);
}

void TLiveDomainDataSet::RemoveAfterScroll(const TDataSetNotifyEvent &AEvent)
{
    FAfterScrollListeners.Remove(AEvent);
}

void TLiveDomainDataSet::AddOnAddedNewObject(const TAddedNewObjectEvent &AEvent)
{
    if (FAddedNewObjectListeners.IndexOf(AEvent) < 0)
        FAddedNewObjectListeners.Add(AEvent);
}

void TLiveDomainDataSet::RemoveOnAddedNewObject(const TAddedNewObjectEvent &AEvent)
{
    FAddedNewObjectListeners.Remove(AEvent);
}

// --- suspending the wrapped data set's handlers ----------------------------

void TLiveDomainDataSet::Suspend(TDataSetNotifyEventStack &AStack, TEventGetter AGetter, TEventSetter ASetter,
                                 bool AResume)
{
    TDataSet *dataSet = DataSet();
    if (!dataSet)
        return;
    // Resume pops what the matching suspend pushed; suspend and resume calls on one event must
    // pair and nest, or a wrong handler comes back.
    if (AResume) {
        (dataSet->*ASetter)(AStack.Pop());
    } else {
        // The handler in place is saved even when empty, so every suspend leaves one entry for its
        // resume to pop.
        AStack.Push((dataSet->*AGetter)());
        (dataSet->*ASetter)(TDataSetNotifyEvent());
    }
}

void TLiveDomainDataSet::SuspendBeforePost(bool AResume)
{
    Suspend(FBeforePostStack, &TDataSet::BeforePost, &TDataSet::SetBeforePost, AResume);
}

void TLiveDomainDataSet::SuspendAfterPost(bool AResume)
{
    Suspend(FAfterPostStack, &TDataSet::AfterPost, &TDataSet::SetAfterPost, AResume);
}

void TLiveDomainDataSet::SuspendBeforeDelete(bool AResume)
{
    Suspend(FBeforeDeleteStack, &TDataSet::BeforeDelete, &TDataSet::SetBeforeDelete, AResume);
}

void TLiveDomainDataSet::SuspendBeforeScroll(bool AResume)
{
    Suspend(FBeforeScrollStack, &TDataSet::BeforeScroll, &TDataSet::SetBeforeScroll, AResume);
}

void TLiveDomainDataSet::SuspendAfterDelete(bool AResume)
{
    Suspend(FAfterDeleteStack, &TDataSet::AfterDelete, &TDataSet::SetAfterDelete, AResume);
}

void TLiveDomainDataSet::SuspendAfterScroll(bool AResume)
{
    Suspend(FAfterScrollStack, &TDataSet::AfterScroll, &TDataSet::SetAfterScroll, AResume);
}

void TLiveDomainDataSet::SetEventsEnabled(bool AEnabled)
{
    // false suspends all six handlers and true resumes them; two falses in a row push the already
    // detached empty handlers too, and two trues are then needed to get the own handlers back.
    TDomainDataSet::SetEventsEnabled(AEnabled);
    SuspendBeforePost(AEnabled);
    SuspendBeforeDelete(AEnabled);
    SuspendBeforeScroll(AEnabled);
    SuspendAfterPost(AEnabled);
    SuspendAfterDelete(AEnabled);
    SuspendAfterScroll(AEnabled);
}

void TLiveDomainDataSet::RegisterNotifications(bool ARegister)
{
    TDomainNotificationMgr &mgr = TDomainNotificationMgr::Sole();
    mgr.InsertNotification(this, DomainClass(), ARegister);
    mgr.UpdateNotification(this, DomainClass(), ARegister);
    mgr.DeleteNotification(this, DomainClass(), ARegister);
}

// --- the wrapped data set's events -----------------------------------------

void TLiveDomainDataSet::HandleBeforePost(TDataSet *ADataSet)
{
    // The former handler runs first, before the check and save.
    if (FOldBeforePost)
        FOldBeforePost(ADataSet);
    // A stored record none of whose values changed is not written (by any
    // list): its modification time stays, so that it does not count as
    // changed.
    if (const TDomainObject *object = DomainObject(); object && !object->IsNew() && !object->GetModified())
        return;
    DoBeforePost(ADataSet);
}

void TLiveDomainDataSet::DoBeforePost(TDataSet *ADataSet)
{
    (void)ADataSet;
    if (ReadOnly() || !DomainObject())
        return;
    // The thrown EAbort makes the data set's post fail, so an invalid row is not posted.
    if (!CheckCurrRecord())
        throw EAbort();
    SaveObject();
}

void TLiveDomainDataSet::HandleBeforeDelete(TDataSet *ADataSet)
{
    if (FOldBeforeDelete)
        FOldBeforeDelete(ADataSet);
    TDomainObject *object = DomainObject();
    if (!object)
        return;
    // As with posting, EAbort stops the delete of a record that fails its delete check.
    if (!TkwDataChecker::Check([object] { object->CheckForDelete(); }, FEditor))
        throw EAbort();
    // Set before Delete, so the delete notice it sends is taken in DomainDeleted as this cursor's
    // own echo.
    FDirectlyDeleted = true;
    try {
        object->Delete();
    } catch (...) {
        // No echo comes for a delete that failed.
        FDirectlyDeleted = false;
        throw;
    }
}

void TLiveDomainDataSet::HandleBeforeScroll(TDataSet *ADataSet)
{
    TDomainObject *object = DomainObject();
    // Not for internal moves made with controls disabled, nor for a row with typed changes in an
    // open edit, which the move's post sends through HandleBeforePost; only a domain object
    // changed apart from the row's edit is checked and saved here.
    if (object && !ADataSet->ControlsDisabled() && !(LiveIsEditing(ADataSet) && ADataSet->Modified())
        && object->GetModified()) {
        if (!CheckCurrRecord())
            throw EAbort();
        SaveObject();
    }
    // Unlike the other handlers, the former one runs after the own check, so a move aborted by a
    // failed check never reaches it.
    if (FOldBeforeScroll)
        FOldBeforeScroll(ADataSet);
}

void TLiveDomainDataSet::HandleAfterPost(TDataSet *ADataSet)
{
    if (FOldAfterPost)
        FOldAfterPost(ADataSet);
    DoAfterPost(ADataSet);
}

void TLiveDomainDataSet::HandleAfterDelete(TDataSet *ADataSet)
{
    if (FOldAfterDelete)
        FOldAfterDelete(ADataSet);
    DoAfterDelete(ADataSet);
}

void TLiveDomainDataSet::HandleAfterScroll(TDataSet *ADataSet)
{
    if (FOldAfterScroll)
        FOldAfterScroll(ADataSet);
    // Listeners are skipped during internal moves made with controls disabled.
    if (!ADataSet->ControlsDisabled())
        FAfterScrollListeners.CallAll<void(TDataSet *)>(ADataSet);
}

void TLiveDomainDataSet::TellAfterScroll()
{
    TDataSet *dataSet = DataSet();
    // Not while the controls are still disabled, nor while the event is
    // detached.
    if (!dataSet || dataSet->ControlsDisabled()
        || !(dataSet->AfterScroll() == TDataSetNotifyEvent(this, &TLiveDomainDataSet::HandleAfterScroll)))
        return;
    FAfterScrollListeners.CallAll<void(TDataSet *)>(dataSet);
}

int TLiveDomainDataSet::CurrentKeyOrNull() const
{
    const TDataSet *dataSet = DataSet();
    // NullID when the data set is empty or has no domain object.
    return dataSet && !dataSet->IsEmpty() && DomainObject() ? DomainObject()->GetKey() : NullID;
}

void TLiveDomainDataSet::TellCurrentRowChanged(int AKeyBefore, bool ARefreshed)
{
    // Listeners hear of a change only when the current key differs from before or the current
    // row's values were refreshed in place.
    if (ARefreshed || CurrentKeyOrNull() != AKeyBefore)
        LiveQuietly([this] { TellAfterScroll(); });
}

// --- checks and saves ----------------------------------------------------------

bool TLiveDomainDataSet::CheckCurrRecord()
{
    TDomainObject *object = DomainObject();
    if (!object)
        return true;
    // The check's result decides; with no domain object there is nothing to refuse.
    return TkwDataChecker::Check([object] { object->CheckForSave(); }, FEditor);
}

void TLiveDomainDataSet::SaveObject()
{
    TDomainObject *object = DomainObject();
    if (!object)
        return;
    // Set before saving: the insert or update notice the save sends clears it in DomainInserted or
    // DomainUpdated instead of copying values back onto this row.
    FDirectlyPosted = true;
    // The post handlers are detached, so no post made while saving re-enters HandleBeforePost and
    // saves again.
    SuspendBeforePost(false);
    SuspendAfterPost(false);
    try {
        object->Save();
    } catch (...) {
        // A failed save sends no notice: the flag must not swallow the
        // notice of a later save.
        FDirectlyPosted = false;
        SuspendAfterPost(true);
        SuspendBeforePost(true);
        throw;
    }
    SuspendAfterPost(true);
    SuspendBeforePost(true);
}

void TLiveDomainDataSet::SaveCurrRecord()
{
    SaveObject();
    // The domain object is saved first; the row is then posted with the post handlers off, so the
    // save does not run a second time.
    PostPending();
}

void TLiveDomainDataSet::PostPending()
{
    TDataSet *dataSet = DataSet();
    if (!dataSet || !LiveIsEditing(dataSet))
        return;
    // Detached so that closing the row does not go through the check and save of HandleBeforePost.
    SuspendBeforePost(false);
    SuspendAfterPost(false);
    try {
        dataSet->Post();
    } catch (...) {
        SuspendAfterPost(true);
        SuspendBeforePost(true);
        throw;
    }
    SuspendAfterPost(true);
    SuspendBeforePost(true);
}

// A row with typed changes is posted with the handlers on, so HandleBeforePost checks and saves
// it; one without them is closed through PostPending.
void TLiveDomainDataSet::SettlePendingRow()
{
    TDataSet *dataSet = DataSet();
    if (!dataSet || !LiveIsEditing(dataSet))
        return;
    // Typed changes of the user go through the record check and are saved;
    // posting them as they stand would show them as kept while the data
    // file never got them.
    if (dataSet->Modified())
        dataSet->Post();
    else
        PostPending();
}

void TLiveDomainDataSet::ReturnToBookmark(const TBookmark &ABookmark)
{
    // Going to the row the cursor stands on would still be a move, which
    // posts a pending edit.
    TDataSet *dataSet = DataSet();
    // An empty bookmark means there was no row to go back to.
    if (dataSet && !ABookmark.isEmpty() && dataSet->GetBookmark() != ABookmark)
        TDBUtils::SafeSetBookmark(dataSet, ABookmark);
}

void TLiveDomainDataSet::BeforeFilterChange()
{
    SafeSaveCurrRecord();
}

// --- notifications -----------------------------------------------------------

bool TLiveDomainDataSet::IsOwnClass(const TDomainObject *AObject) const
{
    // Class names are compared, so a record of a class with another name, a subclass included, is
    // not taken.
    return AObject && AObject->DomainClassType().ClassName() == DomainClass().ClassName();
}

bool TLiveDomainDataSet::IsCurrentKey(int AKey) const
{
    const TDataSet *dataSet = DataSet();
    return dataSet && !dataSet->IsEmpty() && DomainObject() && DomainObject()->GetKey() == AKey;
}

bool TLiveDomainDataSet::AcceptObject(TDomainObject *AObject)
{
    (void)AObject;
    // Every object is accepted here, so an update never removes a row for failing this test.
    return true;
}

void TLiveDomainDataSet::DomainInserted(TDomainObject *AObject)
{
    if (!IsOwnClass(AObject) || !DataSet())
        return;
    // The echo of this cursor's own save: the row already holds the values.
    if (FDirectlyPosted) {
        FDirectlyPosted = false;
        return;
    }
    // Taken before the append, so TellCurrentRowChanged can see whether the current row changed.
    const int currentKey = CurrentKeyOrNull();
    // An observer never makes the saver fail: what goes wrong here is logged.
    LiveQuietly([this, AObject] {
        if (AcceptObject(AObject))
            AppendObject(AObject);
    });
    TellCurrentRowChanged(currentKey, false);
}

void TLiveDomainDataSet::DomainUpdated(TDomainObject *AObject)
{
    if (!IsOwnClass(AObject) || !DataSet())
        return;
    if (FDirectlyPosted) {
        FDirectlyPosted = false;
        return;
    }
    TDataSet *dataSet = DataSet();
    const int currentKey = CurrentKeyOrNull();
    const bool wasCurrent = IsCurrentKey(AObject->GetKey());
    // The row the user is editing takes the save in place, and the lists
    // are told of each field written: told as a whole change (which the
    // edit left open makes of a change with the controls held back), it
    // would close a box open on the row, and what the user is typing there
    // with it.
    if (wasCurrent && LiveIsEditing(dataSet) && AcceptObject(AObject)) {
        LiveQuietly([&] { RefreshObject(AObject); });
        TellCurrentRowChanged(currentKey, true);
        return;
    }
    bool refreshedCurrent = false;
    {
        bool removedCurrent = false;
        // Controls stay disabled for the whole block, so the moves below reach no scroll
        // listeners; the guard enables them again on leaving.
        TControlsDisabled controls(dataSet);
        const TBookmark bookmark = dataSet->GetBookmark();
        const bool wasFiltered = dataSet->Filtered();
        LiveQuietly([&] {
            // Unfiltered, so a row hidden by the filter can still be found, refreshed or removed.
            dataSet->SetFiltered(false);
            const bool accepted = AcceptObject(AObject);
            // The current row is found without a move (which would post the
            // user's pending edit).
            const bool foundCurrent = wasCurrent && IsCurrentKey(AObject->GetKey());
            const bool found = foundCurrent || LocateObj(AObject);
            // Accepted and absent: appended; accepted and present: refreshed; present but no
            // longer accepted: deleted; neither: nothing happens.
            if (accepted && !found) {
                AppendObject(AObject);
            } else if (accepted && found) {
                RefreshObject(AObject);
                refreshedCurrent = foundCurrent;
            } else if (found) {
                DeleteCurrRecord();
                // A removed current row has no bookmark to go back to; the cursor stays where the
                // delete left it.
                removedCurrent = wasCurrent;
            }
        });
        LiveQuietly([&] { dataSet->SetFiltered(wasFiltered); });
        // The filter is restored before the return, so the bookmark move lands among the visible
        // rows.
        if (!removedCurrent)
            LiveQuietly([&] { ReturnToBookmark(bookmark); });
    }
    // refreshedCurrent lets listeners hear of new values on a row that stayed current with the
    // same key.
    TellCurrentRowChanged(currentKey, refreshedCurrent);
}

void TLiveDomainDataSet::DomainDeleted(TDomainObject *AObject)
{
    if (!IsOwnClass(AObject) || !DataSet())
        return;
    // The echo of this cursor's own delete from HandleBeforeDelete; the data set removes that row
    // itself.
    if (FDirectlyDeleted) {
        FDirectlyDeleted = false;
        return;
    }
    TDataSet *dataSet = DataSet();
    const int currentKey = CurrentKeyOrNull();
    const bool wasCurrent = IsCurrentKey(AObject->GetKey());
    {
        bool removedCurrent = false;
        TControlsDisabled controls(dataSet);
        const TBookmark bookmark = dataSet->GetBookmark();
        const bool wasFiltered = dataSet->Filtered();
        LiveQuietly([&] {
            dataSet->SetFiltered(false);
            // A current row that is the deleted record is taken without a move; otherwise
            // LocateObj moves to it.
            if ((wasCurrent && IsCurrentKey(AObject->GetKey())) || LocateObj(AObject)) {
                DeleteCurrRecord();
                removedCurrent = wasCurrent;
            }
        });
        LiveQuietly([&] { dataSet->SetFiltered(wasFiltered); });
        if (!removedCurrent)
            LiveQuietly([&] { ReturnToBookmark(bookmark); });
    }
    TellCurrentRowChanged(currentKey, false);
}

// --- rows of other objects -------------------------------------------------

void TLiveDomainDataSet::AppendObject(TDomainObject *AObject)
{
    TDataSet *dataSet = DataSet();
    // Values are copied from the data set holding the object's fields; without one nothing is
    // appended.
    TDataSet *source = AObject->DataHolder() ? AObject->DataHolder()->DataSet() : nullptr;
    if (!dataSet || !source)
        return;
    // A pending edit is settled first, since Append would post it while the post handlers are
    // detached, skipping its check and save.
    SettlePendingRow();
    // The cursor's row is remembered and returned to after the append, on success and on failure.
    BackupBookmark();
    SuspendBeforePost(false);
    SuspendAfterPost(false);
    dataSet->DisableControls();
    try {
        {
            // Field change handlers of the current domain object stay off while values are copied
            // into the data set.
            TFieldOnChangeDisabled fieldHandlers(DomainObject());
            // AfterScroll is detached during Append and Post, then called once by hand after the
            // new row is in.
            SuspendAfterScroll(false);
            try {
                // Read-only fields would refuse the copied values, so they are opened for the copy
                // only.
                if (FAlwaysReadOnly)
                    SetFieldsReadOnly(false);
                dataSet->Append();
                TDataSetUtils::CopyDataSetValues(source, dataSet);
                dataSet->Post();
                if (FAlwaysReadOnly)
                    SetFieldsReadOnly(true);
                DoAfterCopyRecord();
            } catch (...) {
                // A half-filled appended row is cancelled; the read-only state and AfterScroll are
                // put back before the exception goes on.
                LiveQuietly([dataSet] {
                    if (LiveIsEditing(dataSet))
                        dataSet->Cancel();
                });
                if (FAlwaysReadOnly)
                    SetFieldsReadOnly(true);
                SuspendAfterScroll(true);
                throw;
            }
            SuspendAfterScroll(true);
            // Calls whatever handler is attached now; HandleAfterScroll, with controls still
            // disabled, reaches no listeners.
            if (dataSet->AfterScroll())
                dataSet->AfterScroll()(dataSet);
        }
    } catch (...) {
        RestoreBookmark();
        SuspendAfterPost(true);
        SuspendBeforePost(true);
        dataSet->EnableControls();
        throw;
    }
    RestoreBookmark();
    SuspendAfterPost(true);
    SuspendBeforePost(true);
    dataSet->EnableControls();
    DoAfterInsertRecord();
    // Listeners hear of the new object only after the bookmark is restored and controls are
    // enabled again.
    FAddedNewObjectListeners.CallAll<void(TObject *, TDomainObject *)>(static_cast<TObject *>(this), AObject);
}

void TLiveDomainDataSet::RefreshObject(TDomainObject *AObject)
{
    TDataSet *dataSet = DataSet();
    TDataSet *source = AObject->DataHolder() ? AObject->DataHolder()->DataSet() : nullptr;
    if (!dataSet || !source)
        return;
    SuspendBeforePost(false);
    SuspendAfterPost(false);
    bool editedHere = false;
    try {
        TFieldOnChangeDisabled fieldHandlers(DomainObject());
        if (FAlwaysReadOnly)
            SetFieldsReadOnly(false);
        try {
            // In browse state the row is opened, overwritten and posted here; editedHere marks an
            // edit this method must cancel if it fails.
            if (dataSet->State() == TDataSetState::dsBrowse) {
                dataSet->Edit();
                editedHere = true;
                TDataSetUtils::CopyDataSetValues(source, dataSet);
                dataSet->Post();
                editedHere = false;
            } else {
                // The user is editing this row: his changes stay, the other
                // fields take the new values, and the edit stays open.
                TDataSetUtils::SyncUnChangedFieldValues(source, dataSet);
            }
        } catch (...) {
            if (FAlwaysReadOnly)
                SetFieldsReadOnly(true);
            throw;
        }
        if (FAlwaysReadOnly)
            SetFieldsReadOnly(true);
        // The domain object is resynced from the refreshed row unless the cursor is read-only.
        if (!ReadOnly() && DomainObject())
            DomainObject()->DataHolderAfterScroll();
        DoAfterCopyRecord();
    } catch (...) {
        // Only an edit opened by this method is cancelled; a user's open edit stays.
        if (editedHere)
            LiveQuietly([dataSet] { dataSet->Cancel(); });
        SuspendAfterPost(true);
        SuspendBeforePost(true);
        throw;
    }
    SuspendAfterPost(true);
    SuspendBeforePost(true);
    DoAfterUpdateRecord();
}

void TLiveDomainDataSet::DeleteCurrRecord()
{
    TDataSet *dataSet = DataSet();
    if (!dataSet)
        return;
    // BeforeDelete is detached so the row's removal is not taken for a user delete, which would
    // check and delete the domain object again.
    DoBeforeDeleteRecord();
    SuspendBeforeDelete(false);
    try {
        dataSet->Delete();
    } catch (...) {
        SuspendBeforeDelete(true);
        throw;
    }
    SuspendBeforeDelete(true);
    DoAfterDeleteRecord();
}
