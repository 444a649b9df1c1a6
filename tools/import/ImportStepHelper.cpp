/*
 * Keeps one static helper object per import wizard step and hands out the one for a given step;
 * the base check always passes and the base init does nothing.
 */
#include "tools/import/ImportStepHelper.h"

#include "tools/import/ImportFieldMappingStepHelper.h"
#include "tools/import/ImportGeneralStepHelper.h"
#include "tools/import/ImportImportingStepHelper.h"

bool TImportStepHelper::CheckData(TImportForm * /*AImportForm*/) const
{
    return true;
}

void TImportStepHelper::InitStep(TImportForm * /*AImportForm*/) const
{
}

const TImportStepHelper &TImportStepHelper::GetStepHelper(TImportStep AStep)
{
    static const TImportGeneralStepHelper general;
    static const TImportFieldMappingStepHelper fieldMapping;
    static const TImportImportingStepHelper importing;
    switch (AStep) {
    case isGeneral:
        return general;
    case isFieldMapping:
        return fieldMapping;
    case isImporting:
        // isImporting, and any value outside the enum, fall through to the importing step's
        // helper.
        break;
    }
    return importing;
}
