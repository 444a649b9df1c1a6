#include "ui/folders/FolderTreeOptions.h"

#include "records/users/FileOptions.h"
#include "records/users/GeneralFileOptions.h"
#include "records/core/InfoObject.h"

namespace {

// The general settings of the open file's user row; nullptr without one
// (the defaults then hold).
TGeneralFileOptions *FolderTreeGeneralOptions()
{
    TFileOptions *options = TFileOptions::Sole(false);
    return options && options->HasRow() ? options->GeneralFileOptionsObj() : nullptr;
}

} // namespace

bool TFolderTreeOptions::ShowHiddenFolders(const TInfoObjectClass &AInfoClass)
{
    const TGeneralFileOptions *options = FolderTreeGeneralOptions();
    return options && options->GetInfoFolderShowHidden(AInfoClass);
}

bool TFolderTreeOptions::SortFoldersByName(const TInfoObjectClass &AInfoClass)
{
    const TGeneralFileOptions *options = FolderTreeGeneralOptions();
    return !options || options->GetInfoFolderSortKind(AInfoClass) == ifskByName;
}
