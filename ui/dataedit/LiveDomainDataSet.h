#pragma once

#include "foundation/collections/MethodList.h"
#include "persistence/domain/DomainDataSet.h"
#include "persistence/mapping/DomainObserver.h"
#include "platform/dataset/DataSet.h"
#include "ui/dataedit/DataSetNotifyEventStack.h"

#include <QtCore/QString>

class IDataEditor;
class TDomainObject;

// Listeners told that a live data set appended the row of a new object.
using TAddedNewObjectEvent = TDelegate<void(TObject *ASender, TDomainObject *AObject)>;

// The cursor behind every record list and record editor: a domain data set
// whose rows stay current while the objects of its class are inserted,
// changed or deleted anywhere in the program (it observes its class at the
// notification manager), and whose edits are saved through the record
// checks: posting a row checks and saves its object, deleting a row checks
// and deletes it, leaving a row whose object was changed saves it first.
//
// It takes over six events of the wrapped data set (BeforePost,
// BeforeDelete, BeforeScroll, AfterPost, AfterDelete, AfterScroll); the
// handlers the data set had before are called first (BeforeScroll: after
// the save step). A failed check shows its message, focuses the control of
// the failing field in the editor and aborts the operation silently
// (EAbort): the row stays in edit and the cursor where it was.
//
// A save or delete made here sets a flag so that its own echo from the
// notification manager is ignored once; a failed save or delete clears it
// again, so that the next notice of the class is not swallowed.
//
// Owned by its creator (a record-list page or an editor); main thread only.
// A subclass that overrides RegisterNotifications registers again in its
// own constructor, and calls BeforeDestruction first thing in its
// destructor (a virtual call from a base constructor or destructor does not
// reach the subclass).
class TLiveDomainDataSet : public TDomainDataSet, public IDomainObserver
{
public:
    TLiveDomainDataSet(const IDataSetSourcePtr &ADataSetSource, const TDomainClass &ADomainClass,
                       IDataEditor *AEditor = nullptr, bool AReadOnly = false);
    ~TLiveDomainDataSet() override;

    // A quiet save runs when the data set is destroyed (default true).
    bool AutoSave() const { return FAutoSave; }
    void SetAutoSave(bool AValue) { FAutoSave = AValue; }
    // The form or frame that edits the rows (not owned; may be nullptr).
    IDataEditor *Editor() const { return FEditor; }
    void SetEditor(IDataEditor *AValue) { FEditor = AValue; }

    // Posts the wrapped data set when it is editing or inserting (through
    // the record check and save).
    void Post();
    // True when nothing is being edited; else the quiet record check of the
    // row's object (no message box; the failing field's control is still
    // focused), with its message.
    bool Check(QString &AErrorMsg);
    // The explicit save: the focused control's pending value is posted;
    // a changed object is checked (with message; a failure aborts silently)
    // and saved. DoAfterSave follows, also when the save fails.
    void Save();
    // The quiet save: as Save, but a failed check or any error cancels the
    // edit and drops what the object cached instead; never raises.
    void SafeSave();

    // Every field of the wrapped data set read-only (or not).
    bool AlwaysReadOnly() const { return FAlwaysReadOnly; }
    void SetAlwaysReadOnly(bool AValue);

    // Listeners; adding one already listed does nothing.
    void AddAfterScroll(const TDataSetNotifyEvent &AEvent);
    void RemoveAfterScroll(const TDataSetNotifyEvent &AEvent);
    void AddOnAddedNewObject(const TAddedNewObjectEvent &AEvent);
    void RemoveOnAddedNewObject(const TAddedNewObjectEvent &AEvent);

    // False detaches the wrapped data set's current handler of the event
    // (pushed on its stack); true puts the latest detached one back. Calls nest.
    void SuspendBeforePost(bool AResume);
    void SuspendAfterPost(bool AResume);

    // Registers (or removes) the data set as observer of its class.
    virtual void RegisterNotifications(bool ARegister);
    // Detaches (false) or restores (true) the six handlers.
    void SetEventsEnabled(bool AEnabled) override;

    // --- IDomainObserver --------------------------------------------------
    void DomainInserted(TDomainObject *AObject) override;
    void DomainUpdated(TDomainObject *AObject) override;
    void DomainDeleted(TDomainObject *AObject) override;

protected:
    // The quiet save before a filter changes.
    void BeforeFilterChange() override;

    // Removes the current row from the data set only (its object was
    // deleted elsewhere).
    virtual void DeleteCurrRecord();
    // Saves the row's object, then posts the row.
    virtual void SaveCurrRecord();
    virtual void DoBeforeDeleteRecord() {}
    virtual void DoAfterInsertRecord() {}
    virtual void DoAfterUpdateRecord() {}
    virtual void DoAfterDeleteRecord() {}
    // The record check and save of a post; nothing for a read-only cursor.
    virtual void DoBeforePost(TDataSet *ADataSet);
    virtual void DoAfterPost(TDataSet *ADataSet) { (void)ADataSet; }
    virtual void DoAfterDelete(TDataSet *ADataSet) { (void)ADataSet; }
    virtual void DoAfterSave(TDataSet *ADataSet) { (void)ADataSet; }
    // Whether an object inserted or changed elsewhere belongs in the list.
    virtual bool AcceptObject(TDomainObject *AObject);
    virtual void DoAfterCopyRecord() {}

    // The quiet save (see SafeSave).
    void SafeSaveCurrRecord();
    // The record check (with message) of the row's object.
    bool CheckCurrRecord();
    // Saves the row's object through its mapper with BeforePost and
    // AfterPost detached; sets the directly-posted flag.
    void SaveObject();
    // Posts a pending row without a save (its object was saved already).
    void PostPending();
    // The row of an object inserted elsewhere, appended; the cursor stays.
    void AppendObject(TDomainObject *AObject);
    // The current row takes the values of an object changed elsewhere.
    void RefreshObject(TDomainObject *AObject);
    // The cursor stands on the row with the key.
    bool IsCurrentKey(int AKey) const;
    // The object is of exactly this data set's class.
    bool IsOwnClass(const TDomainObject *AObject) const;
    // A save or delete of this data set waits for its own echo (see the
    // class comment); a subclass that handles a notice itself asks first.
    bool DirectlyPosted() const { return FDirectlyPosted; }
    bool DirectlyDeleted() const { return FDirectlyDeleted; }
    // Back to the row of the bookmark when it still exists and the cursor
    // is not on it already.
    void ReturnToBookmark(const TBookmark &ABookmark);
    // Tells the after-scroll listeners, as a move of the cursor does: after
    // a move made while the controls were disabled, which told them nothing.
    void TellAfterScroll();
    // The key of the current row's object; NullID without a row.
    int CurrentKeyOrNull() const;
    // After a notice of another window's insert, save or delete, handled
    // with the controls disabled: the after-scroll listeners (the details
    // pane) hear of a current row that is another one than the row of
    // AKeyBefore (the first row arrived, the current one left), or that
    // took new values (ARefreshed). A save of another row tells nothing.
    void TellCurrentRowChanged(int AKeyBefore, bool ARefreshed);
    // Quiet save and notification removal; runs once (see the class comment).
    void BeforeDestruction();

    void SuspendBeforeDelete(bool AResume);
    void SuspendBeforeScroll(bool AResume);
    void SuspendAfterDelete(bool AResume);
    void SuspendAfterScroll(bool AResume);

private:
    // The handlers installed on the wrapped data set.
    void HandleBeforePost(TDataSet *ADataSet);
    void HandleBeforeDelete(TDataSet *ADataSet);
    void HandleBeforeScroll(TDataSet *ADataSet);
    void HandleAfterPost(TDataSet *ADataSet);
    void HandleAfterDelete(TDataSet *ADataSet);
    void HandleAfterScroll(TDataSet *ADataSet);

    // Detaches or restores one event of the wrapped data set.
    using TEventGetter = const TDataSetNotifyEvent &(TDataSet::*)() const;
    using TEventSetter = void (TDataSet::*)(const TDataSetNotifyEvent &);
    void Suspend(TDataSetNotifyEventStack &AStack, TEventGetter AGetter, TEventSetter ASetter, bool AResume);
    // Cancels a pending edit and drops the object's caches (quietly).
    void CancelAndDropCaches();
    // A pending row the user changed is saved through the normal post; an
    // unchanged one (its object saved already) is posted as it stands.
    void SettlePendingRow();
    void SetFieldsReadOnly(bool AValue);

    IDataEditor *FEditor;
    bool FAutoSave = true;
    bool FAlwaysReadOnly = false;
    bool FDirectlyPosted = false;
    bool FDirectlyDeleted = false;
    bool FDestructionDone = false;
    TMethodList FAfterScrollListeners;
    TMethodList FAddedNewObjectListeners;
    TDataSetNotifyEventStack FBeforePostStack;
    TDataSetNotifyEventStack FBeforeDeleteStack;
    TDataSetNotifyEventStack FBeforeScrollStack;
    TDataSetNotifyEventStack FAfterPostStack;
    TDataSetNotifyEventStack FAfterDeleteStack;
    TDataSetNotifyEventStack FAfterScrollStack;
    TDataSetNotifyEvent FOldBeforePost;
    TDataSetNotifyEvent FOldBeforeDelete;
    TDataSetNotifyEvent FOldBeforeScroll;
    TDataSetNotifyEvent FOldAfterPost;
    TDataSetNotifyEvent FOldAfterDelete;
    TDataSetNotifyEvent FOldAfterScroll;
};
