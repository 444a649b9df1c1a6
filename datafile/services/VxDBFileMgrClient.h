#pragma once

class QObject;
class TBarMRUListItem;

// What the data-file manager needs of the main window, which implements it.
class IVxDBFileMgrClient
{
public:
    virtual ~IVxDBFileMgrClient() = default;
    // The File menu's recently used files: add an entry at the top, remove
    // one by its text, the maximum count, the number of entries, an entry by
    // index.
    virtual TBarMRUListItem *GetRecentFilesItem() = 0;
    // Asks the current work page and every open record editor whether the
    // file may close; false when one refuses.
    virtual bool CanCloseFile() = 0;
    // Closes the record editors and the work page before the file closes.
    virtual void BeforeCloseFile() = 0;
    // Shows the start page of the newly opened file and switches reminders on.
    virtual void AfterOpenFile() = 0;
    // The main window itself.
    virtual QObject *GetClientObject() = 0;
};
