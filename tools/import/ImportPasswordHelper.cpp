/*
 * Ties the secret-column import base to the password record class, passed to its constructor.
 */
#include "tools/import/ImportPasswordHelper.h"

#include "records/secrets/Password.h"

TImportPasswordHelper::TImportPasswordHelper() : TImportPasswordHelperBase(GetInfoClass()) {}

const TInfoObjectClass &TImportPasswordHelper::GetInfoClass()
{
    return static_cast<const TInfoObjectClass &>(TPassword::ClassType());
}
