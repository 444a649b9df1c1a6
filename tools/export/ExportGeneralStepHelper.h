#pragma once

#include "tools/export/ExportStepHelper.h"

// Step 1: the target file, its format and the record range.
class TExportGeneralStepHelper : public TExportStepHelper
{
public:
    QWidget *GetStepPanel(TExportForm *AExportForm) const override;
    // Without a path the save dialog opens; the step stays while there is
    // still none.
    bool CheckData(TExportForm *AExportForm) const override;
};
