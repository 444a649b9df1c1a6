/*
 * Answers folder-tree display questions with fixed values for every record class: hidden folders
 * are never shown, and folders are always sorted by name.
 */
#include "ui/FolderTreeOptions.h"

#include "records/InfoObject.h"

bool TFolderTreeOptions::ShowHiddenFolders(const TInfoObjectClass &AInfoClass)
{
    (void)AInfoClass;
    return false;
}

bool TFolderTreeOptions::SortFoldersByName(const TInfoObjectClass &AInfoClass)
{
    (void)AInfoClass;
    return true;
}
