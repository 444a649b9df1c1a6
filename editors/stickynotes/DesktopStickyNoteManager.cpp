/*
 * Keeps at most one desktop window for each note of the logged-in user that is marked to show on
 * the desktop and is not deleted. Construction makes the manager the instance returned by Sole and
 * subscribes it to the note class's notifications and to data-file opening and closing; the
 * destructor undoes these and closes every window. Windows enter FStickyNoteForms through AddForm
 * and leave it through ReleaseForm or their destroyed signal. Refresh rereads the whole set from
 * the database and reconciles the windows with it. It runs when the file opens, when notes leave
 * the recycle bin, and on the per-user database event subscribed in SetEventRegistered.
 */
#include "editors/stickynotes/DesktopStickyNoteManager.h"

#include "datafile/users/User.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "editors/stickynotes/DesktopStickyNoteArranger.h"
#include "editors/stickynotes/DesktopStickyNoteForm.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "persistence/connection/DBEventAlerter.h"
#include "persistence/mapping/DomainNotificationMgr.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/Exception.h"
#include "records/notes/StickyNote.h"
#include "records/notes/StickyNoteGateway.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QSet>

namespace {

Q_LOGGING_CATEGORY(lcDesktopStickyNotes, "qab.editors.desktopnotes")

TDesktopStickyNoteManager *g_SoleManager = nullptr;

// Matches by identity of the class object only.
bool IsStickyNoteClass(const TDomainClass &AClass)
{
    return &AClass == &TStickyNote::ClassType();
}

int LoginUserID()
{
    const TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    return file ? file->UserID() : NullID;
}

} // namespace

TDesktopStickyNoteManager::TDesktopStickyNoteManager(QObject *AOwner)
    : QObject(AOwner)
{
    // The last manager constructed is the sole one. The destructor clears the pointer only while
    // it still points here.
    g_SoleManager = this;
    TDomainNotificationMgr &notifications = TDomainNotificationMgr::Sole();
    notifications.InsertNotification(this, TStickyNote::ClassType(), true);
    notifications.UpdateNotification(this, TStickyNote::ClassType(), true);
    notifications.DeleteNotification(this, TStickyNote::ClassType(), true);
    notifications.DeletedFlagChangedNotification(this, TStickyNote::ClassType(), true);
    notifications.RecordDeletedNotification(this, TStickyNote::ClassType(), true);
    TVxDBFileBase::RegisterObserver(this);
}

TDesktopStickyNoteManager::~TDesktopStickyNoteManager()
{
    TVxDBFileBase::UnregisterObserver(this);
    TDomainNotificationMgr &notifications = TDomainNotificationMgr::Sole();
    notifications.InsertNotification(this, TStickyNote::ClassType(), false);
    notifications.UpdateNotification(this, TStickyNote::ClassType(), false);
    notifications.DeleteNotification(this, TStickyNote::ClassType(), false);
    notifications.DeletedFlagChangedNotification(this, TStickyNote::ClassType(), false);
    notifications.RecordDeletedNotification(this, TStickyNote::ClassType(), false);
    // With nullptr and false this only drops the database-event subscription.
    SetEventRegistered(nullptr, false);
    CloseAllForms();
    if (g_SoleManager == this)
        g_SoleManager = nullptr;
}

TDesktopStickyNoteManager *TDesktopStickyNoteManager::Sole()
{
    return g_SoleManager;
}

QString TDesktopStickyNoteManager::StickyNoteEventName(const QString &ALoginName)
{
    // Example: the login "admin" gives "StickyNote-ADMIN". Upper-casing makes the name independent
    // of the login's case.
    return QStringLiteral("StickyNote-") + ALoginName.toUpper();
}

QList<TDesktopStickyNoteForm *> TDesktopStickyNoteManager::StickyNoteForms() const
{
    // Returns a copy, so a caller can iterate it while windows are released.
    return FStickyNoteForms;
}

TDesktopStickyNoteForm *TDesktopStickyNoteManager::FindStickyNoteForm(int AStickyNoteID) const
{
    for (TDesktopStickyNoteForm *form : FStickyNoteForms)
        if (form->GetStickyNoteID() == AStickyNoteID)
            return form;
    return nullptr;
}

// --- windows --------------------------------------------------------------

TDesktopStickyNoteForm *TDesktopStickyNoteManager::AddForm(TStickyNote *ANote)
{
    // The window copies the note, so ANote stays the caller's.
    TDesktopStickyNoteForm *form = TDesktopStickyNoteForm::ShowDesktopStickyNote(ANote);
    FStickyNoteForms.append(form);
    // A window freed by someone else leaves the list.
    connect(form, &QObject::destroyed, this, &TDesktopStickyNoteManager::FormDestroyed);
    return form;
}

void TDesktopStickyNoteManager::FormDestroyed(QObject *AForm)
{
    // destroyed is sent from QObject's destructor, so only pointer equality is used, never a cast.
    FStickyNoteForms.removeIf([AForm](TDesktopStickyNoteForm *AItem) { return AItem == AForm; });
}

void TDesktopStickyNoteManager::ReleaseForm(TDesktopStickyNoteForm *AForm, bool ALater)
{
    // The window leaves the list and is disconnected first, so its destruction does not reach
    // FormDestroyed. PrepareToFree then stores its bounds while it still exists.
    FStickyNoteForms.removeAll(AForm);
    disconnect(AForm, &QObject::destroyed, this, &TDesktopStickyNoteManager::FormDestroyed);
    AForm->PrepareToFree();
    AForm->hide();
    // A window let go while one of its own commands runs (its menu, its
    // save) is freed once that is over.
    if (ALater)
        AForm->deleteLater();
    else
        delete AForm;
}

void TDesktopStickyNoteManager::CloseForm(int AStickyNoteID)
{
    if (TDesktopStickyNoteForm *form = FindStickyNoteForm(AStickyNoteID))
        ReleaseForm(form, true);
}

void TDesktopStickyNoteManager::CloseAllForms()
{
    // Each pass releases the last window and shrinks the list until it is empty. These windows are
    // freed at once, not later.
    while (!FStickyNoteForms.isEmpty())
        ReleaseForm(FStickyNoteForms.last(), false);
}

void TDesktopStickyNoteManager::PlaceForm(TDesktopStickyNoteForm *AForm)
{
    TDesktopStickyNoteArranger::Execute(FStickyNoteForms, AForm);
}

void TDesktopStickyNoteManager::ShowSavedNote(TStickyNote *ANote)
{
    // An open window takes a copy of the saved note; otherwise a new window is made. Either way it
    // is placed when the note asks for a position.
    TDesktopStickyNoteForm *form = FindStickyNoteForm(ANote->GetKey());
    if (form)
        form->StickyNoteChanged(ANote);
    else
        form = AddForm(ANote);
    if (form->StickyNote()->NeedSetPosition())
        PlaceForm(form);
}

void TDesktopStickyNoteManager::SaveStickyNoteFormsSettings()
{
    // A copy of the list is iterated, since a save raises notifications that may release windows.
    for (TDesktopStickyNoteForm *form : QList<TDesktopStickyNoteForm *>(FStickyNoteForms))
        form->SaveStickyNoteFormSettings();
}

void TDesktopStickyNoteManager::Refresh()
{
    // A refresh asked for while one runs is dropped.
    if (FRefreshing)
        return;
    TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    if (!file || !file->Active())
        return;
    FRefreshing = true;
    try {
        const IDataSetSourcePtr rows = TStickyNoteGateway::FindShowOnDesktop(dstOffline);
        QSet<int> met;
        for (rows->First(); !rows->Eof(); rows->Next()) {
            const std::unique_ptr<TStickyNote> note =
                TDomainObject::NewOnHolder<TStickyNote>(rows, false, false, true, true);
            met.insert(note->GetKey());
            if (TDesktopStickyNoteForm *form = FindStickyNoteForm(note->GetKey()))
                form->StickyNoteChanged(note.get());
            else
                AddForm(note.get());
        }
        // Windows whose note is no longer among the rows are released, and freed later.
        for (TDesktopStickyNoteForm *form : QList<TDesktopStickyNoteForm *>(FStickyNoteForms))
            if (!met.contains(form->GetStickyNoteID()))
                ReleaseForm(form, true);
        // Placing happens only after every window exists, so the arranger sees the full set. A
        // window is placed only while it is still listed.
        for (TDesktopStickyNoteForm *form : QList<TDesktopStickyNoteForm *>(FStickyNoteForms))
            if (FStickyNoteForms.contains(form) && form->StickyNote()->NeedSetPosition())
                PlaceForm(form);
    } catch (const std::exception &AError) {
        // The windows stay as they are; the next refresh tries again.
        qCWarning(lcDesktopStickyNotes) << "The desktop notes were not read:" << AError.what();
    }
    // Reached also after a caught std::exception, so later refreshes run again.
    FRefreshing = false;
}

void TDesktopStickyNoteManager::DeleteStickyNote(int AStickyNoteID)
{
    try {
        std::unique_ptr<TStickyNote> note = TDomainObject::New<TStickyNote>(AStickyNoteID, false);
        // A key with no row gives a new object, and nothing is deleted. EAbort is swallowed; other
        // Exceptions are shown as a warning.
        if (!note->IsNew())
            note->Delete();
    } catch (const EAbort &) {
    } catch (const Exception &AError) {
        TMsgBoxUtils::ShowWarning(AError.Message());
    }
}

void TDesktopStickyNoteManager::DeleteDesktopStickyNote(int AStickyNoteID)
{
    DeleteStickyNote(AStickyNoteID);
}

// --- notifications --------------------------------------------------------

void TDesktopStickyNoteManager::DomainInserted(TDomainObject *AObject)
{
    auto *note = dynamic_cast<TStickyNote *>(AObject);
    // An inserted note gets a window only when the logged-in user last modified it, it shows on
    // the desktop, and it is not deleted.
    if (!note || note->Modifier() != LoginUserID() || !note->ShowOnDesktop() || note->DeletedFlag())
        return;
    ShowSavedNote(note);
}

void TDesktopStickyNoteManager::DomainUpdated(TDomainObject *AObject)
{
    auto *note = dynamic_cast<TStickyNote *>(AObject);
    if (!note)
        return;
    // An update that breaks any of these conditions closes the note's window, if one exists.
    if (note->Modifier() != LoginUserID() || !note->ShowOnDesktop() || note->DeletedFlag()) {
        CloseForm(note->GetKey());
        return;
    }
    // A window follows its note itself.
    if (!FindStickyNoteForm(note->GetKey()))
        ShowSavedNote(note);
}

void TDesktopStickyNoteManager::DomainDeleted(TDomainObject *AObject)
{
    // CloseForm defers the delete, since the deletion may come from a command of that same window.
    if (AObject)
        CloseForm(AObject->GetKey());
}

void TDesktopStickyNoteManager::DeletedFlagChanged(const TDomainClass &ADomainClass, const QList<int> &AKeys,
                                                   bool ANewDeletedFlag)
{
    if (!IsStickyNoteClass(ADomainClass))
        return;
    if (!ANewDeletedFlag) {
        // Back from the recycle bin: shown again where it was.
        Refresh();
        return;
    }
    for (int key : AKeys)
        CloseForm(key);
}

void TDesktopStickyNoteManager::RecordDeleted(const TDomainClass &ADomainClass, const QList<int> &AKeys)
{
    if (!IsStickyNoteClass(ADomainClass))
        return;
    for (int key : AKeys)
        CloseForm(key);
}

// --- data file --------------------------------------------------------------

void TDesktopStickyNoteManager::DBFileOpened(TVxDBFileBase *ADBFile)
{
    // Only the file returned by Sole counts. The windows are read first, and then the event is
    // subscribed.
    if (!ADBFile || ADBFile != TVxDBFileBase::Sole(false))
        return;
    Refresh();
    SetEventRegistered(ADBFile, true);
}

void TDesktopStickyNoteManager::DBFileClosed(TVxDBFileBase *ADBFile)
{
    if (!ADBFile || ADBFile != TVxDBFileBase::Sole(false))
        return;
    // The event is dropped before the windows close.
    SetEventRegistered(ADBFile, false);
    CloseAllForms();
}

void TDesktopStickyNoteManager::SetEventRegistered(TVxDBFileBase *ADBFile, bool ARegistered)
{
    const TDBEventHandler handler(this, &TDesktopStickyNoteManager::StickyNoteEvent);
    // Any existing subscription is removed first, so each call leaves at most one. The alerter is
    // moved out and reset before it is unregistered.
    if (FEventAlerter) {
        IDBEventAlerterPtr alerter = std::move(FEventAlerter);
        FEventAlerter.reset();
        alerter->UnRegisterEvents({FEventName}, handler);
    }
    FEventName.clear();
    if (!ARegistered || !ADBFile)
        return;
    TkwConnectionBase *conn = ADBFile->Conn();
    IDBEventAlerterPtr alerter = conn ? conn->EventAlerter() : nullptr;
    TUser *user = ADBFile->LoginUser();
    // Without an alerter or a login user nothing is subscribed, and FEventName stays empty.
    if (!alerter || !user)
        return;
    const QString name = StickyNoteEventName(user->GetName());
    // A server whose event port cannot be reached still serves the file:
    // only other users' changes then wait for the next refresh.
    try {
        alerter->RegisterEvents({name}, handler);
    } catch (const std::exception &AError) {
        // The name is unregistered again, so a failed registration leaves nothing behind.
        alerter->UnRegisterEvents({name}, handler);
        qCWarning(lcDesktopStickyNotes) << "The desktop-note event cannot be subscribed:" << AError.what();
        return;
    }
    // The name and alerter are kept only after success, so the next call unregisters only a real
    // subscription.
    FEventName = name;
    FEventAlerter = alerter;
}

void TDesktopStickyNoteManager::StickyNoteEvent()
{
    // The event carries nothing used here; it only triggers a full refresh.
    Refresh();
}
