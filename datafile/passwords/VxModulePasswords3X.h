#pragma once

#include "datafile/dbfile/VxDBFileObserver.h"
#include "datafile/passwords/VxModulePasswords.h"

// The module passwords of the open data file (column C_ModuleOptions of
// T_GlobalFileOptions): loaded when the file opens, forgotten with every
// module's last log-in when it closes. One per program; the data-file layer
// registers it as an observer of the data file.
class TVxModulePasswords3X : public TVxModulePasswords, public IVxDBFileObserver
{
public:
    TVxModulePasswords3X();
    ~TVxModulePasswords3X() override;

    static TVxModulePasswords3X *Sole(bool ACreate = true);

    void DBFileOpened(TVxDBFileBase *ADBFile) override;
    void DBFileClosed(TVxDBFileBase *ADBFile) override;
    TObject *GetObject() override { return this; }
};
