#pragma once

#include "shell/infoview/ExportableFieldInfoProvider.h"

// The export field list of a record type: the answer of the record-list
// page registered for the type, made without owner for the question; an
// empty list when the type has no page.
class TExportableFieldInfoProvider final : public IExportableFieldInfoProvider
{
public:
    explicit TExportableFieldInfoProvider(int AInfoTypeID);
    void GetExportableFieldInfos(TGridViewSetting *AGridViewSetting,
                                 TExportableFieldInfoDynArray &AExportableFieldInfos) override;

private:
    int FInfoTypeID;
};
