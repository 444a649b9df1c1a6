/*
 * Gives the first step's panel and refuses to leave that step without a target path, opening the
 * browse action when the path box is empty.
 */
#include "tools/export/ExportGeneralStepHelper.h"

#include "tools/export/ExportForm.h"

#include <QtWidgets/QLineEdit>

QWidget *TExportGeneralStepHelper::GetStepPanel(TExportForm *AExportForm) const
{
    return AExportForm->pnlGeneralStep;
}

bool TExportGeneralStepHelper::CheckData(TExportForm *AExportForm) const
{
    if (AExportForm->edtExportToFile->text().isEmpty())
        AExportForm->actBrowseFileExecute();
    return !AExportForm->edtExportToFile->text().isEmpty();
}
