#pragma once

#include "shell/customize/ViewSetting.h"

// Copies the layout of one view to other views of the same record type, or
// restores the view's defaults. Each target view is opened, receives both
// texts of the source (the record focused last included) and is saved on
// its own: a failure ends the run and leaves the copies made before it.
class TViewSettingManager
{
public:
    // AViewSetting: the source, not owned.
    explicit TViewSettingManager(TViewSetting *AViewSetting);

    // The source takes the list page's designed grid layout and the record
    // class's general default, and is saved.
    void RestoreToDefault();
    // Every folder view of the record type (hidden folders and the default
    // folder included), then the all-records, recycle-bin and search-result
    // views; the source's own view is skipped.
    void ApplyToAllCongenerViews();
    // The views of the source folder's sub-folders, each before its own.
    void ApplyToAllSubFoldersViews();
    // The views of the sub-folders of AParentFolderID (the top-level folders
    // for the null ID), depth first.
    void ApplyToSubFoldersViews(int AParentFolderID);
    // The view of the folder, unless the source is that view.
    void ApplyToView(int AFolderID);
    // The view of that kind (without a folder), unless the source is of
    // that kind.
    void ApplyToView(TViewSettingType AViewSettingType);

private:
    void CopyTo(TViewSettingType AViewSettingType, int AFolderID);

    TViewSetting *FViewSetting;
};
