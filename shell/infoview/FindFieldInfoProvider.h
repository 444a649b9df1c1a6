#pragma once

#include "persistence/views/FindTypes.h"

// The page that tells its search panel which field groups to offer.
class IFindFieldInfoProvider
{
public:
    virtual ~IFindFieldInfoProvider() = default;
    // The groups offered for texts (fdkText) or for dates (fdkDateTime).
    virtual TFindFieldInfoDynArray GetFindFieldInfos(TFieldDataKind AFieldDataKind) = 0;
};
