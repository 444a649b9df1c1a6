#pragma once

#include "tools/export/ExportStepHelper.h"

// Step 2: what is exported where, and the export itself.
class TExportExportingStepHelper : public TExportStepHelper
{
public:
    QWidget *GetStepPanel(TExportForm *AExportForm) const override;
    // The range's records are read; the labels show the file, the range
    // and the record count.
    void InitStep(TExportForm *AExportForm) const override;
};
