/*
 * Clears the sort info, so a controller without a control reports no sort.
 */
#include "shell/infoview/NullInfoViewControllerHelper.h"

#include "persistence/views/DataSetSortInfo.h"

void TNullInfoViewControllerHelper::GetSortInfo(TDataSetSortInfo &ASortInfo)
{
    ASortInfo.Clear();
}
