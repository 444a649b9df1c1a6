#pragma once

#include "datafile/dbfile/VxDBFileObserver.h"
#include "foundation/collections/NoRefInterfacedObject.h"
#include "persistence/connection/DBEventAlerter.h"
#include "persistence/mapping/DomainObserver.h"
#include "persistence/mapping/DomainObserverEx.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>

class TDesktopStickyNoteForm;
class TStickyNote;

// The desktop-note windows of the open data file: one window per note the
// logged-in user shows on his desktop. The manager opens the windows when a
// file opens, follows the program's own saves (insert, update, delete, the
// recycle bin) and other users' changes (the database event "StickyNote-"
// + the login name in upper case, which the schema's triggers post), places
// new windows (TDesktopStickyNoteArranger) and closes every window with the
// file.
//
// One manager per program, made before the first file opens (it learns of
// files only as their observer). Sole answers it; nothing else creates it.
// The windows are top-level windows without parent; the manager lists them
// without owning them and frees them itself when their notes leave the
// desktop.
class TDesktopStickyNoteManager : public QObject,
                                  public TNoRefInterfacedObject,
                                  public IDomainObserver,
                                  public IDomainObserverEx,
                                  public IVxDBFileObserver
{
    Q_OBJECT

public:
    explicit TDesktopStickyNoteManager(QObject *AOwner = nullptr);
    ~TDesktopStickyNoteManager() override;

    // The manager, or nullptr when none was made.
    static TDesktopStickyNoteManager *Sole();

    // Brings the windows in line with the database: a window for every note
    // to show (told of its note when it has one), none for the others, and
    // the never placed ones placed.
    void Refresh();
    // The window of that note, or nullptr.
    TDesktopStickyNoteForm *FindStickyNoteForm(int AStickyNoteID) const;
    // The open windows, in the order they were made.
    QList<TDesktopStickyNoteForm *> StickyNoteForms() const;
    // Moves the note to the recycle bin (removes it for good from there)
    // through the record layer; its window closes on the notification.
    void DeleteDesktopStickyNote(int AStickyNoteID);
    // The same without a manager.
    static void DeleteStickyNote(int AStickyNoteID);
    // Every window stores its bounds.
    void SaveStickyNoteFormsSettings();

    // IDomainObserver: the program's own writes of notes.
    void DomainInserted(TDomainObject *AObject) override;
    void DomainUpdated(TDomainObject *AObject) override;
    void DomainDeleted(TDomainObject *AObject) override;
    // IDomainObserverEx: notes moved to or from the recycle bin, or removed.
    void DeletedFlagChanged(const TDomainClass &ADomainClass, const QList<int> &AKeys,
                            bool ANewDeletedFlag) override;
    void RecordDeleted(const TDomainClass &ADomainClass, const QList<int> &AKeys) override;
    // IVxDBFileObserver
    void DBFileOpened(TVxDBFileBase *ADBFile) override;
    void DBFileClosed(TVxDBFileBase *ADBFile) override;
    TObject *GetObject() override { return this; }

    // The database event this user's windows listen to while a file is open.
    static QString StickyNoteEventName(const QString &ALoginName);

private:
    TDesktopStickyNoteForm *AddForm(TStickyNote *ANote);
    // Shows or refreshes the window of a note this program saved.
    void ShowSavedNote(TStickyNote *ANote);
    void CloseForm(int AStickyNoteID);
    // Off the list, let go and freed (ALater: once the running command is over).
    void ReleaseForm(TDesktopStickyNoteForm *AForm, bool ALater);
    void CloseAllForms();
    void PlaceForm(TDesktopStickyNoteForm *AForm);
    void FormDestroyed(QObject *AForm);
    void SetEventRegistered(TVxDBFileBase *ADBFile, bool ARegistered);
    void StickyNoteEvent();

    QList<TDesktopStickyNoteForm *> FStickyNoteForms;
    QString FEventName;
    IDBEventAlerterPtr FEventAlerter;
    bool FRefreshing = false;
};
