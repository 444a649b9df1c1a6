#pragma once

#include "tools/import/ImportStepHelper.h"

// Step 1: the file, the record type, the folder and the private box.
class TImportGeneralStepHelper : public TImportStepHelper
{
public:
    QWidget *GetStepPanel(TImportForm *AImportForm) const override;
    // Without an existing file the file dialog opens; the step stays when
    // there is still none, or when its columns could not be mapped.
    bool CheckData(TImportForm *AImportForm) const override;
};
