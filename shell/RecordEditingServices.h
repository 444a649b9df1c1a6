#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

class QWidget;
class TInfoObject;
class TInfoObjectClass;
class TkwPasswordGeneratorOptions;

// What the main window uses of the record editors. The editors' layer
// registers each through TService<I> (shell/Service.h) when it is built.

// TEditInfoFormRegistry: the open record editors.
class IEditInfoFormRegistry
{
public:
    virtual ~IEditInfoFormRegistry() = default;
    // Asks every open editor whether it may close; false on a refusal.
    virtual bool CloseAllQuery() = 0;
    // An action of the user's own is about to delete the records AInfoIDs of
    // the type AInfoTypeID, which closes their open editors: each of them
    // with unsaved changes asks first (save, discard or stay). False when one
    // is to stay: the action is then called off.
    virtual bool CloseInfosQuery(int AInfoTypeID, const QList<int> &AInfoIDs)
    {
        (void)AInfoTypeID;
        (void)AInfoIDs;
        return true;
    }
    // Frees every editor without asking.
    virtual void CloseAll() = 0;
    // The program ends with nobody to answer: every open editor saves the
    // changes that pass its record check and drops the others, logging which.
    virtual void SaveAllUnattended() = 0;
    // The folder, contact and category frames of every open editor read
    // their lists again.
    virtual void Refresh() = 0;
};

// Receives the new record before its editor shows it.
using TInitNewInfoObjectProc = std::function<void(TInfoObject *AInfoObject)>;

// TEditInfoBaseForm: opening the editor of a record class.
class IEditInfoBaseForm
{
public:
    virtual ~IEditInfoBaseForm() = default;
    // Opens (or reuses) the editor of the class for a new record filed in
    // AFolderID; answers the editor.
    virtual QWidget *ExecuteForNew(QWidget *AOwner, const TInfoObjectClass &AInfoClass, int AFolderID,
                                   const TInitNewInfoObjectProc &AInitNewInfoObjectProc) = 0;
    // Opens (or reuses) the editor of the class for an existing record.
    virtual void ExecuteForEdit(QWidget *AOwner, const TInfoObjectClass &AInfoClass, int AInfoID,
                                int AFolderID) = 0;
    // Marks the record of an editor ExecuteForNew answered as changed, so
    // that closing the editor asks to save it (a new record filled from an
    // imported file): the editor starts a new record unmodified, whatever
    // its initialisation wrote.
    virtual void SetEditorModified(QWidget *AEditor) { (void)AEditor; }
};

// TEditInfoFormsCreatorThread: prepares a hidden contact editor while the
// program is idle, so that the first new contact opens at once.
class IEditInfoFormsCreatorThread
{
public:
    virtual ~IEditInfoFormsCreatorThread() = default;
    virtual void Create() = 0;
};

// TkwPasswordGeneratorForm: the password generator of the Tools command,
// modal, with only Close.
class IkwPasswordGeneratorForm
{
public:
    virtual ~IkwPasswordGeneratorForm() = default;
    // With the generator's options in and out; true when AOptions holds the
    // options as the user left them (the caller then stores them): the
    // dialog hands them back whenever it closes.
    virtual bool Execute(TkwPasswordGeneratorOptions &AOptions) = 0;
};

// TDesktopStickyNoteManager: the desktop windows of the shown notes. The
// program makes the manager once, before the first data file opens, and
// only where the edition offers desktop notes; it frees it at the end.
class IDesktopStickyNotes
{
public:
    virtual ~IDesktopStickyNotes() = default;
    // Makes the manager unless it exists; it then follows every data file
    // the program opens.
    virtual void CreateManager() = 0;
    // Closes its windows and frees it (nothing when there is none).
    virtual void FreeManager() = 0;
};

// TSelectContactsForm: the related contacts of records.
class ISelectContactsForm
{
public:
    virtual ~ISelectContactsForm() = default;
    // One record; true on OK (the caller saves the record).
    virtual bool Execute(TInfoObject *AInfoObject, QWidget *AOwner) = 0;
    // Several records of one class, each saved on OK.
    virtual bool Execute(const TInfoObjectClass &AInfoClass, const QList<int> &ARecordIDs, QWidget *AOwner) = 0;
};
