/*
 * Ties step 2 to the form: its panel is pnlExportingStep, and entering it runs FillExportingStep.
 */
#include "tools/export/ExportExportingStepHelper.h"

#include "tools/export/ExportForm.h"

QWidget *TExportExportingStepHelper::GetStepPanel(TExportForm *AExportForm) const
{
    return AExportForm->pnlExportingStep;
}

void TExportExportingStepHelper::InitStep(TExportForm *AExportForm) const
{
    AExportForm->FillExportingStep();
}
