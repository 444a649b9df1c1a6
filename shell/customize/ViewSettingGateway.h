#pragma once

#include "persistence/gateway/VxDataGateway.h"
#include "shell/customize/ViewSetting.h"

// The queries on the logged-in user's stored view settings (V_ViewSetting)
// on the open data file's connection.
class TViewSettingGateway : public TVxDataGateway
{
public:
    TViewSettingGateway() = delete;

    // The rows of one view: record type, kind and, for vstInfoFolder, the
    // folder (the other kinds have none). No ordering.
    static IDataSetSourcePtr Find(int AInfoTypeID, TViewSettingType AViewSettingType, int AFolderID,
                                  TkwDataSetType ADataSetType);
    static IDataSetSourcePtr FindForAllInfos(int AInfoTypeID, TkwDataSetType ADataSetType);
    static IDataSetSourcePtr FindForDeletedInfos(int AInfoTypeID, TkwDataSetType ADataSetType);
    static IDataSetSourcePtr FindForInfoFolder(int AInfoTypeID, int AFolderID, TkwDataSetType ADataSetType);
    // The key of the first row of the view; the null ID when there is none.
    static int GetViewSettingID(int AInfoTypeID, TViewSettingType AViewSettingType, int AFolderID);

    // The WHERE text of a view (for tests).
    static QString ViewCondition(int AInfoTypeID, TViewSettingType AViewSettingType, int AFolderID);
};
