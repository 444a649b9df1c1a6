/*
 * Gives TImportPasswordHelperBase the record class of TFTPAccount, the same class object that
 * GetInfoClass returns.
 */
#include "tools/import/ImportFTPAccountHelper.h"

#include "records/secrets/FTPAccount.h"

TImportFTPAccountHelper::TImportFTPAccountHelper() : TImportPasswordHelperBase(GetInfoClass()) {}

const TInfoObjectClass &TImportFTPAccountHelper::GetInfoClass()
{
    return static_cast<const TInfoObjectClass &>(TFTPAccount::ClassType());
}
