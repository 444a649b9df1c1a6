#pragma once

#include "tools/import/ImportStep.h"

class QWidget;
class TImportForm;

// One step of the import wizard: its panel, the check before the wizard
// leaves it forwards, and what it fills when shown. One sole object per
// step, looked up by the step.
class TImportStepHelper
{
public:
    virtual ~TImportStepHelper() = default;

    virtual QWidget *GetStepPanel(TImportForm *AImportForm) const = 0;
    // False keeps the wizard on the step (the check has told the user why,
    // or has nothing to tell). True in the base.
    virtual bool CheckData(TImportForm *AImportForm) const;
    // Runs each time the step is shown. Nothing in the base.
    virtual void InitStep(TImportForm *AImportForm) const;

    static const TImportStepHelper &GetStepHelper(TImportStep AStep);
};
