#pragma once

#include "tools/export/ExportStep.h"

class QWidget;
class TExportForm;

// One step of the export dialog: its panel, the check before the dialog
// leaves it forwards, and what it fills when shown. One sole object per
// step, looked up by the step.
class TExportStepHelper
{
public:
    virtual ~TExportStepHelper() = default;

    virtual QWidget *GetStepPanel(TExportForm *AExportForm) const = 0;
    // False keeps the dialog on the step. True in the base.
    virtual bool CheckData(TExportForm *AExportForm) const;
    // Runs each time the step is shown. Nothing in the base.
    virtual void InitStep(TExportForm *AExportForm) const;

    static const TExportStepHelper &GetStepHelper(TExportStep AStep);
};
