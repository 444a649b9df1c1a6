#pragma once

#include "tools/import/ImportStepHelper.h"

// Step 3: what is imported where, then the import itself.
class TImportImportingStepHelper : public TImportStepHelper
{
public:
    QWidget *GetStepPanel(TImportForm *AImportForm) const override;
    // Fills the file name, the folder and the record count.
    void InitStep(TImportForm *AImportForm) const override;
};
