#include "tools/import/ImportGeneralStepHelper.h"

#include "tools/import/ImportForm.h"

QWidget *TImportGeneralStepHelper::GetStepPanel(TImportForm *AImportForm) const
{
    return AImportForm->pnlGeneralStep;
}

bool TImportGeneralStepHelper::CheckData(TImportForm *AImportForm) const
{
    if (!AImportForm->HasExistingImportFile())
        AImportForm->actBrowseFileExecute();
    if (!AImportForm->HasExistingImportFile())
        return false;
    // A mapping that failed to build (a broken rule) is tried once more, so
    // that its error shows again rather than an empty list.
    if (!AImportForm->FieldMapping() && !AImportForm->BuildDataProviderAndFieldMapping())
        return false;
    return AImportForm->FieldMapping() != nullptr;
}
