/*
 * Gives the base step its defaults (a check that always passes and an empty init) and maps a step
 * to its one static helper.
 */
#include "tools/export/ExportStepHelper.h"

#include "tools/export/ExportExportingStepHelper.h"
#include "tools/export/ExportGeneralStepHelper.h"

bool TExportStepHelper::CheckData(TExportForm * /*AExportForm*/) const
{
    return true;
}

void TExportStepHelper::InitStep(TExportForm * /*AExportForm*/) const
{
}

const TExportStepHelper &TExportStepHelper::GetStepHelper(TExportStep AStep)
{
    static const TExportGeneralStepHelper general;
    static const TExportExportingStepHelper exporting;
    // Every step but esGeneral gets the exporting helper; the cast gives both branches one type.
    return AStep == esGeneral ? static_cast<const TExportStepHelper &>(general) : exporting;
}
