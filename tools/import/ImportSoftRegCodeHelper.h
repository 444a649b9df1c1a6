#pragma once

#include "tools/import/ImportPasswordHelperBase.h"

// The import helper of software registration codes.
class TImportSoftRegCodeHelper : public TImportPasswordHelperBase
{
public:
    TImportSoftRegCodeHelper();

    static const TInfoObjectClass &GetInfoClass();
};
