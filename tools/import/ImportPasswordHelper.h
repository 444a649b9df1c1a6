#pragma once

#include "tools/import/ImportPasswordHelperBase.h"

// The import helper of passwords.
class TImportPasswordHelper : public TImportPasswordHelperBase
{
public:
    TImportPasswordHelper();

    static const TInfoObjectClass &GetInfoClass();
};
