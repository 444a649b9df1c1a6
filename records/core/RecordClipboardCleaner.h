#pragma once

#include "datafile/dbfile/VxDBFileObserver.h"
#include "platform/core/TObject.h"

// Empties the record clipboard when the open data file closes (or another
// opens): kept records refer to keys, links and attachments of the file
// they came from, and must never be pasted into another one. The folder
// that pastes go into is forgotten with them.
class TRecordClipboardCleaner : public TObject, public IVxDBFileObserver
{
public:
    void DBFileOpened(TVxDBFileBase *ADBFile) override;
    void DBFileClosed(TVxDBFileBase *ADBFile) override;
    TObject *GetObject() override { return this; }

private:
    static void ClearFor(TVxDBFileBase *ADBFile);
};
