#pragma once

#include "shell/infoview/ImportableFieldInfoProvider.h"

// The fields a record type imports, as its record-list page offers them
// (a page of the registered class is made, asked and freed); none when no
// page class is registered for the type.
class TImportableFieldInfoProvider : public IImportableFieldInfoProvider
{
public:
    explicit TImportableFieldInfoProvider(int AInfoTypeID);

    void GetFieldNameDisplayNamePairs(TFieldNameDisplayNamePairDynArray &APairs) override;

    // The same in one call.
    static TFieldNameDisplayNamePairDynArray GetImportableFieldInfos(int AInfoTypeID);

private:
    int FInfoTypeID;
};
