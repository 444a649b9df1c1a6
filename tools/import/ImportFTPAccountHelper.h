#pragma once

#include "tools/import/ImportPasswordHelperBase.h"

// The import helper of FTP accounts.
class TImportFTPAccountHelper : public TImportPasswordHelperBase
{
public:
    TImportFTPAccountHelper();

    static const TInfoObjectClass &GetInfoClass();
};
