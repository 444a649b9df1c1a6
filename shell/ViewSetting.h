#pragma once

#include "datafile/GeneralViewSettingRec.h"
#include "persistence/GridViewSetting.h"

#include <QtCore/QString>

#include <memory>

// The kinds of record view a layout is kept for.
enum TViewSettingType : int { vstAllInfos, vstDeletedInfos, vstInfoFolder, vstFindResults, vstDefaultReserved };

// The general half of a view's layout: the panes, the field group of the
// details pane, the type-ahead way, records of sub-folders and the record
// focused last.
class TGeneralViewSetting
{
public:
    explicit TGeneralViewSetting(const TGeneralViewSettingRec &ADefault) { SetAsDefault(ADefault); }
    void SetAsDefault(const TGeneralViewSettingRec &ADefault);

    bool AllowToggleShowDetails = false;
    bool ShowDetails = false;
    bool AllowSetShowDetailsFieldRange = false;
    int ShowDetailsFieldRange = 0;
    bool ShowDetailsAtLeft = false;
    bool AllowToggleShowComment = false;
    bool ShowComment = false;
    double CommentWidthPercent = 0.0;
    double DetailsCommentHeightPercent = 0.0;
    TLocateOrFilterType LocateOrFilterType = loftLocate;
    bool ShowRecordsOfSubFolders = false;
    int LastSelectedRecordID;
};

// The layout of one record view (record type, kind of view and folder): its
// general half and its grid half. A view without a stored layout starts
// from the defaults the list page hands over: the record class's general
// default and the page's designed grid layout. Layouts are kept, per data
// file, while the program runs; they are not written into the data file
// yet.
class TViewSetting
{
public:
    TViewSetting(int AInfoTypeID, TViewSettingType AViewSettingType, int AFolderID,
                 const TGeneralViewSettingRec &ADefaultGeneral, const QString &ADefaultStretchColumnName,
                 const QString &ADefaultGridViewSetting, bool ACanShowAsTreeView);
    ~TViewSetting();
    TViewSetting(const TViewSetting &) = delete;
    TViewSetting &operator=(const TViewSetting &) = delete;

    int InfoTypeID() const { return FInfoTypeID; }
    TViewSettingType ViewSettingType() const { return FViewSettingType; }
    int FolderID() const { return FFolderID; }
    TGeneralViewSetting &GeneralViewSettingObj() { return FGeneral; }
    TGridViewSetting &GridViewSettingObj() { return *FGrid; }

    // Keeps the layout; never raises.
    void SafeSave();
    // Forgets every layout kept.
    static void ClearKeptLayouts();

private:
    QString Key() const;

    int FInfoTypeID;
    TViewSettingType FViewSettingType;
    int FFolderID;
    TGeneralViewSetting FGeneral;
    std::unique_ptr<TGridViewSetting> FGrid;
};
