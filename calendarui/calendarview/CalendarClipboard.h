#pragma once

#include "datafile/dbfile/VxDBFileObserver.h"
#include "persistence/domain/DomainClipboard.h"
#include "platform/core/TObject.h"

// The calendar page's record clipboard, apart from the shared one of the
// record lists and the task pane: events cut or copied on the page are
// pasted only there. Made when the program starts, freed when it ends.
// Its rows belong to the data file they came from, so it empties when a
// file opens or closes.
class TCalendarClipboard : public TObject, public IVxDBFileObserver
{
public:
    // The one instance, made on the first call with ACreate.
    static TCalendarClipboard *Sole(bool ACreate = true);

    TCalendarClipboard();
    ~TCalendarClipboard() override;
    TCalendarClipboard(const TCalendarClipboard &) = delete;
    TCalendarClipboard &operator=(const TCalendarClipboard &) = delete;

    TDomainClipboard *Clipboard() { return &FClipboard; }
    const TDomainClipboard *Clipboard() const { return &FClipboard; }

    // --- IVxDBFileObserver
    void DBFileOpened(TVxDBFileBase *ADBFile) override;
    void DBFileClosed(TVxDBFileBase *ADBFile) override;
    TObject *GetObject() override { return this; }

private:
    void ClearFor(TVxDBFileBase *ADBFile);

    TDomainClipboard FClipboard;
};
