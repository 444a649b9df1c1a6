/*
 * Answers an empty sort order: GetSortInfo only clears what it is given.
 */
#include "shell/NullInfoViewControllerHelper.h"

#include "persistence/DataSetSortInfo.h"

void TNullInfoViewControllerHelper::GetSortInfo(TDataSetSortInfo &ASortInfo)
{
    ASortInfo.Clear();
}
