#pragma once

#include "datafile/dbfile/VxDBFileObserver.h"
#include "platform/core/TObject.h"

class TkwConnectionBase;

// The key of the open data file's Gregorian calendar (its T_Calendar row),
// read once per file: every new contact starts its birthday and anniversary
// in that calendar, and a look-up per contact would cost a query each. The
// key read is kept for the connection it came from and forgotten when the
// sole file opens or closes.
class TGregorianCalendarKey : public TObject, public IVxDBFileObserver
{
public:
    static TGregorianCalendarKey &Sole();

    // The key for the current connection; the null ID when no file is open
    // or it has no Gregorian calendar (a missing row is looked up again).
    int Get();
    void Forget();

    void DBFileOpened(TVxDBFileBase *ADBFile) override;
    void DBFileClosed(TVxDBFileBase *ADBFile) override;
    TObject *GetObject() override { return this; }

private:
    TGregorianCalendarKey() = default;

    const TkwConnectionBase *FConnection = nullptr;
    int FKey = 0;
};
