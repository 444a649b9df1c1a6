#pragma once

#include "tools/import/ImportPasswordHelperBase.h"

// The import helper of e-mail accounts: besides the two enciphered passwords,
// an unknown outgoing authentication type becomes "none".
class TImportEmailAccountHelper : public TImportPasswordHelperBase
{
public:
    TImportEmailAccountHelper();

    static const TInfoObjectClass &GetInfoClass();

    void DoPrepareSaveRecord(TInfoObject *AInfoObject) override;
};
