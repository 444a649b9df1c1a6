/*
 * Fills and empties the import helper registry: each call registers the descriptor of one record
 * type's helper class, under that type's record class name.
 */
#include "tools/import/ImportInfoHelpers.h"

#include "tools/import/ImportContactHelper.h"
#include "tools/import/ImportDiaryHelper.h"
#include "tools/import/ImportEmailAccountHelper.h"
#include "tools/import/ImportEventHelper.h"
#include "tools/import/ImportFTPAccountHelper.h"
#include "tools/import/ImportFavoriteURLHelper.h"
#include "tools/import/ImportNoteHelper.h"
#include "tools/import/ImportPasswordHelper.h"
#include "tools/import/ImportSoftRegCodeHelper.h"
#include "tools/import/ImportTaskHelper.h"

void RegisterImportInfoHelpers()
{
    // Registering again replaces an earlier descriptor of the same record class, so calling this
    // twice still leaves one entry per type.
    TImportInfoHelper::RegisterImportInfoHelper<TImportContactHelper>();
    TImportInfoHelper::RegisterImportInfoHelper<TImportEventHelper>();
    TImportInfoHelper::RegisterImportInfoHelper<TImportTaskHelper>();
    TImportInfoHelper::RegisterImportInfoHelper<TImportDiaryHelper>();
    TImportInfoHelper::RegisterImportInfoHelper<TImportNoteHelper>();
    TImportInfoHelper::RegisterImportInfoHelper<TImportPasswordHelper>();
    TImportInfoHelper::RegisterImportInfoHelper<TImportSoftRegCodeHelper>();
    TImportInfoHelper::RegisterImportInfoHelper<TImportEmailAccountHelper>();
    TImportInfoHelper::RegisterImportInfoHelper<TImportFTPAccountHelper>();
    TImportInfoHelper::RegisterImportInfoHelper<TImportFavoriteURLHelper>();
}

void UnregisterImportInfoHelpers()
{
    // Clears the whole registry, including helpers registered elsewhere; afterwards
    // CreateImportInfoHelper gives base helpers for every type.
    TImportInfoHelper::UnRegisterAllImportInfoHelpers();
}
