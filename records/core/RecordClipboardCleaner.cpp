/*
 * An open event and a close event clear in the same way, but only for the file object that is
 * currently the open one; events for any other file object, or for null, do nothing. The clipboard
 * and the paste manager are cleared only when they already exist.
 */
#include "records/core/RecordClipboardCleaner.h"

#include "datafile/dbfile/VxDBFileBase.h"
#include "persistence/domain/DomainClipboard.h"
#include "platform/core/NullValues.h"
#include "records/core/PasteInfoObjectMgr.h"

void TRecordClipboardCleaner::DBFileOpened(TVxDBFileBase *ADBFile)
{
    ClearFor(ADBFile);
}

void TRecordClipboardCleaner::DBFileClosed(TVxDBFileBase *ADBFile)
{
    ClearFor(ADBFile);
}

void TRecordClipboardCleaner::ClearFor(TVxDBFileBase *ADBFile)
{
    if (!ADBFile || ADBFile != TVxDBFileBase::Sole(false))
        return;
    if (TDomainClipboard *clipboard = TDomainClipboard::Sole(false))
        clipboard->ClearAll();
    if (TPasteInfoObjectMgr *paste = TPasteInfoObjectMgr::Sole(false))
        paste->SetDefaultFolderID(NullID);
}
