/*
 * Gives TImportPasswordHelperBase the record class of TFavoriteURL, the same class object that
 * GetInfoClass returns.
 */
#include "tools/import/ImportFavoriteURLHelper.h"

#include "records/secrets/FavoriteURL.h"

TImportFavoriteURLHelper::TImportFavoriteURLHelper() : TImportPasswordHelperBase(GetInfoClass()) {}

const TInfoObjectClass &TImportFavoriteURLHelper::GetInfoClass()
{
    return static_cast<const TInfoObjectClass &>(TFavoriteURL::ClassType());
}
