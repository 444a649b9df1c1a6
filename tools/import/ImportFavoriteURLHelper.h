#pragma once

#include "tools/import/ImportPasswordHelperBase.h"

// The import helper of favourite web addresses.
class TImportFavoriteURLHelper : public TImportPasswordHelperBase
{
public:
    TImportFavoriteURLHelper();

    static const TInfoObjectClass &GetInfoClass();
};
