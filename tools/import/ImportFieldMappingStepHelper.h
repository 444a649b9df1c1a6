#pragma once

#include "tools/import/ImportStepHelper.h"

// Step 2: the column-to-field assignment.
class TImportFieldMappingStepHelper : public TImportStepHelper
{
public:
    QWidget *GetStepPanel(TImportForm *AImportForm) const override;
    // Unless some column goes to a field, says so and stays.
    bool CheckData(TImportForm *AImportForm) const override;
};
