/*
 * Ties the secret-column import base to the software registration code record class, passed to its
 * constructor.
 */
#include "tools/import/ImportSoftRegCodeHelper.h"

#include "records/secrets/SoftRegCode.h"

TImportSoftRegCodeHelper::TImportSoftRegCodeHelper() : TImportPasswordHelperBase(GetInfoClass()) {}

const TInfoObjectClass &TImportSoftRegCodeHelper::GetInfoClass()
{
    return static_cast<const TInfoObjectClass &>(TSoftRegCode::ClassType());
}
