/*
 * Keeps view layouts in an in-memory table keyed by data file path, record type, view kind and
 * folder. A layout is the general settings plus the grid setting as a string. A TViewSetting
 * starts from its defaults and takes the kept layout for its key if one exists. SafeSave stores
 * its current layout back, and ClearKeptLayouts empties the table.
 */
#include "shell/ViewSetting.h"

#include "datafile/VxDBFileBase.h"
#include "platform/core/NullValues.h"

#include <QtCore/QHash>
#include <QtCore/QLoggingCategory>

Q_LOGGING_CATEGORY(lcViewSetting, "qab.shell.viewsetting")

namespace {

struct TKeptViewLayout
{
    TGeneralViewSetting General;
    // The grid setting in its AsString form, restored through SetAsString.
    QString Grid;
};

QHash<QString, TKeptViewLayout> &KeptViewLayouts()
{
    // A function-local static, so the table is built on first use.
    static QHash<QString, TKeptViewLayout> layouts;
    return layouts;
}

} // namespace

void TGeneralViewSetting::SetAsDefault(const TGeneralViewSettingRec &ADefault)
{
    AllowToggleShowDetails = ADefault.AllowToggleShowDetails;
    ShowDetails = ADefault.ShowDetails;
    AllowSetShowDetailsFieldRange = ADefault.AllowSetShowDetailsFieldRange;
    ShowDetailsFieldRange = ADefault.ShowDetailsFieldRange;
    ShowDetailsAtLeft = ADefault.ShowDetailsAtLeft;
    AllowToggleShowComment = ADefault.AllowToggleShowComment;
    ShowComment = ADefault.ShowComment;
    CommentWidthPercent = ADefault.CommentWidthPercent;
    DetailsCommentHeightPercent = ADefault.DetailsCommentHeightPercent;
    LocateOrFilterType = ADefault.LocateOrFilterType;
    ShowRecordsOfSubFolders = ADefault.ShowRecordsOfSubFolders;
    // The last selected record is never taken from the defaults and always starts as NullID.
    LastSelectedRecordID = NullID;
}

TViewSetting::TViewSetting(int AInfoTypeID, TViewSettingType AViewSettingType, int AFolderID,
                           const TGeneralViewSettingRec &ADefaultGeneral, const QString &ADefaultStretchColumnName,
                           const QString &ADefaultGridViewSetting, bool ACanShowAsTreeView)
    : FInfoTypeID(AInfoTypeID),
      FViewSettingType(AViewSettingType),
      FFolderID(AFolderID),
      FGeneral(ADefaultGeneral),
      FGrid(std::make_unique<TGridViewSetting>(ADefaultStretchColumnName, ADefaultGridViewSetting))
{
    const auto kept = KeptViewLayouts().constFind(Key());
    if (kept != KeptViewLayouts().cend()) {
        FGeneral = kept->General;
        FGrid->SetAsString(kept->Grid);
    } else if (AViewSettingType == vstFindResults) {
        FGeneral.ShowDetails = false;
        FGeneral.ShowComment = false;
    }
    // gvtAuto, whether from the defaults or from a kept layout, is resolved here to tree or table.
    if (FGrid->GridViewType() == gvtAuto)
        FGrid->SetGridViewType(ACanShowAsTreeView ? gvtTree : gvtTable);
}

TViewSetting::~TViewSetting() = default;

QString TViewSetting::Key() const
{
    const TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    // For example, file /data/x.vdb, type 5, kind 1 and folder 7 give "/data/x.vdb|5|1|7". Without
    // a file the key starts with "|". The file is read at each call, so a save after the file
    // changes lands under the new file.
    return QStringLiteral("%1|%2|%3|%4")
        .arg(file ? file->FilePathName() : QString())
        .arg(FInfoTypeID)
        .arg(int(FViewSettingType))
        .arg(FFolderID);
}

void TViewSetting::SafeSave()
{
    try {
        // insert overwrites any layout already kept under the key. A thrown std::exception is
        // logged and not passed on.
        KeptViewLayouts().insert(Key(), TKeptViewLayout{FGeneral, FGrid->AsString()});
    } catch (const std::exception &AError) {
        qCWarning(lcViewSetting) << "The view layout was not kept:" << AError.what();
    }
}

void TViewSetting::ClearKeptLayouts()
{
    KeptViewLayouts().clear();
}
