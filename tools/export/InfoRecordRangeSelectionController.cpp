/*
 * Drives the five range radio buttons of a hosting dialog and turns the checked one into a record
 * set and a layout for export. The constructor enables each option according to what the page
 * supplies, then checks a default. CheckedOption decides the range, and it returns the option
 * locked by DisableAllOptions while all five buttons are disabled. BuildRange rebuilds the cached
 * FRangeDataSet, FInfoViewDataSet and FViewSetting only when the checked option has changed.
 * GetSelectedRecordRangeDataSet and GetGridViewSetting both go through BuildRange, so either may
 * be called first.
 */
#include "tools/export/InfoRecordRangeSelectionController.h"

#include "persistence/connection/DataSetSource.h"

#include "foundation/text/StrUtils.h"
#include "persistence/views/DataSetSortInfo.h"
#include "persistence/views/GridViewSetting.h"
#include "platform/core/Exception.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/DataSource.h"
#include "records/core/InfoObject.h"
#include "records/core/InfoObjectGateway.h"
#include "records/types/InfoTypeMgr.h"
#include "shell/infoview/InfoViewDataSet.h"
#include "shell/customize/ViewSetting.h"
#include "ui/folders/FolderUtils.h"

#include <QtWidgets/QRadioButton>

#include <algorithm>
#include <initializer_list>

// The current-view source is kept only when it has a data set, so a source without one leaves the
// current view option disabled.
TInfoRecordRangeSelectionController::TInfoRecordRangeSelectionController(
    QRadioButton *ACurrentView, QRadioButton *ASelectedRecords, QRadioButton *ACurrentFolder,
    QRadioButton *ACurrentFolderAndSubFolders, QRadioButton *AAllInfo, int AInfoTypeID, int ACurrFolderID,
    TDataSource *ADataSetOfCurrView, TGridViewSetting *AGridViewSettingOfCurrView,
    const QList<int> &ASelectedRecordIDs)
    : FCurrentViewOption(ACurrentView), FSelectedRecordsOption(ASelectedRecords), FCurrentFolderOption(ACurrentFolder),
      FCurrentFolderAndSubFoldersOption(ACurrentFolderAndSubFolders), FAllInfoOption(AAllInfo),
      FInfoClass(TInfoTypeMgr::Sole()->GetInfoClass(AInfoTypeID)), FCurrFolderID(ACurrFolderID),
      FDataSetOfCurrView(ADataSetOfCurrView && ADataSetOfCurrView->DataSet() ? ADataSetOfCurrView : nullptr),
      FGridViewSettingOfCurrView(AGridViewSettingOfCurrView), FSelectedRecordIDs(ASelectedRecordIDs)
{
    // An unknown type raises before any button is touched.
    if (!FInfoClass)
        throw Exception(QStringLiteral("Unknown record type %1.").arg(AInfoTypeID));

    FAllInfoOption->setText(AllInfoOptionCaption(FInfoClass->TitleOfAll()));

    // Both folder options need a folder; NullID means the page shows none.
    const bool folder = FCurrFolderID != NullID;
    FCurrentFolderOption->setEnabled(folder);
    FCurrentFolderAndSubFoldersOption->setEnabled(folder);
    FCurrentViewOption->setEnabled(FDataSetOfCurrView != nullptr);
    FSelectedRecordsOption->setEnabled(!FSelectedRecordIDs.isEmpty());
    FAllInfoOption->setEnabled(true);

    // Selected records is never the default, even when enabled: with no usable view and no folder,
    // all records is checked.
    if (FCurrentViewOption->isEnabled())
        FCurrentViewOption->setChecked(true);
    else if (FCurrentFolderOption->isEnabled())
        FCurrentFolderOption->setChecked(true);
    else
        FAllInfoOption->setChecked(true);
}

TInfoRecordRangeSelectionController::~TInfoRecordRangeSelectionController()
{
    ClearRange();
}

QString TInfoRecordRangeSelectionController::AllInfoOptionCaption(const QString &ATitleOfAll)
{
    // A literal "&" of the title stays a character.
    QString caption = TStrUtils::TransformStrByCase(ATitleOfAll, TStrCaseKind::sckUpperCaseFirstCharOnly);
    // Literal ampersands are doubled before the accelerator goes in, so the inserted "&" is the
    // only single one: "R&D list" becomes "R&&D list", then "R&&D list(&A)".
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // Upper case is searched first: "Show all" has no "A", so the first "a" is used and the
    // caption becomes "Show &all".
    qsizetype at = caption.indexOf(QLatin1Char('A'), 0, Qt::CaseSensitive);
    if (at < 0)
        at = caption.indexOf(QLatin1Char('a'), 0, Qt::CaseSensitive);
    if (at >= 0)
        caption.insert(at, QLatin1Char('&'));
    else
        caption += QStringLiteral("(&A)");
    return caption;
}

TInfoRecordRangeSelectionController::TRangeOption TInfoRecordRangeSelectionController::CheckedOption() const
{
    // This order is also the order of preference if more than one button reports checked.
    const std::initializer_list<TRangeOption> options = {roCurrentView, roSelectedRecords, roCurrentFolder,
                                                         roCurrentFolderAndSubFolders, roAllInfo};
    // Locked while the work runs: the range is the one checked when the
    // options were disabled, until the dialog enables them again.
    if (FLockedOption != roNone
        && std::none_of(options.begin(), options.end(),
                        [this](TRangeOption AOption) { return OptionButton(AOption)->isEnabled(); }))
        return FLockedOption;
    // A checked but disabled button does not count, so a range the page cannot supply is never
    // returned.
    for (TRangeOption option : options) {
        const QRadioButton *button = OptionButton(option);
        if (button->isChecked() && button->isEnabled())
            return option;
    }
    // Nothing usable checked: every type has all its records.
    return roAllInfo;
}

// Both roNone and roAllInfo map to the all-records button, so no option is left without a caption.
QRadioButton *TInfoRecordRangeSelectionController::OptionButton(TRangeOption AOption) const
{
    switch (AOption) {
    case roCurrentView:
        return FCurrentViewOption;
    case roSelectedRecords:
        return FSelectedRecordsOption;
    case roCurrentFolder:
        return FCurrentFolderOption;
    case roCurrentFolderAndSubFolders:
        return FCurrentFolderAndSubFoldersOption;
    case roNone:
    case roAllInfo:
        break;
    }
    return FAllInfoOption;
}

QString TInfoRecordRangeSelectionController::GetSelectedRecordRangeDescription() const
{
    return OptionButton(CheckedOption())->text();
}

void TInfoRecordRangeSelectionController::DisableAllOptions()
{
    // The lock is taken before the buttons go off. Once all five are disabled, CheckedOption
    // returns the lock instead of falling through to roAllInfo.
    FLockedOption = CheckedOption();
    for (QRadioButton *button : {FCurrentViewOption, FSelectedRecordsOption, FCurrentFolderOption,
                                 FCurrentFolderAndSubFoldersOption, FAllInfoOption})
        button->setEnabled(false);
}

IDataSetSourcePtr TInfoRecordRangeSelectionController::GetSelectedRecordRangeDataSet()
{
    BuildRange();
    return FRangeDataSet;
}

TGridViewSetting *TInfoRecordRangeSelectionController::GetGridViewSetting()
{
    // Building first makes FViewSetting and FLastSelectedOption match the option that is checked
    // now.
    BuildRange();
    // The current view and the selected records are rows of the page, so the page's layout is used
    // for them when it is given.
    switch (FLastSelectedOption) {
    case roCurrentView:
    case roSelectedRecords:
        if (FGridViewSettingOfCurrView)
            return FGridViewSettingOfCurrView;
        break;
    default:
        break;
    }
    // Folder and all-records ranges use the layout that BuildRange created. Without one, the
    // page's layout is used, which may be nullptr.
    return FViewSetting ? &FViewSetting->GridViewSettingObj() : FGridViewSettingOfCurrView;
}

void TInfoRecordRangeSelectionController::ClearRange()
{
    // The range goes first, then the list data set it came from, then the layout it was sorted by.
    // Resetting FLastSelectedOption makes the next BuildRange rebuild.
    FRangeDataSet.reset();
    FInfoViewDataSet.reset();
    FViewSetting.reset();
    FLastSelectedOption = roNone;
}

QString TInfoRecordRangeSelectionController::LayoutSort() const
{
    const TGridViewSetting *layout = FViewSetting ? &FViewSetting->GridViewSettingObj() : FGridViewSettingOfCurrView;
    // An empty string means no sort: no layout, or a layout without sort info.
    return layout && layout->SortInfo() ? layout->SortInfo()->AsSQL() : QString();
}

void TInfoRecordRangeSelectionController::WrapInInfoViewDataSet(const IDataSetSourcePtr &ASource)
{
    // The list data set class depends on the record class.
    const TInfoViewDataSetClass listClass = TInfoViewDataSet::GetInfoViewDataSetClass(*FInfoClass);
    const QString sort = LayoutSort();
    try {
        FInfoViewDataSet = listClass.CreateForSource(ASource, *FInfoClass, sort, {}, true);
    } catch (const Exception &) {
        // With no sort there is nothing to drop, so the error is the query's own and propagates.
        if (sort.isEmpty())
            throw;
        // A stored sort on a column the file no longer has: the rows come
        // unsorted rather than not at all, as the list page shows them.
        FInfoViewDataSet = listClass.CreateForSource(ASource, *FInfoClass, QString(), {}, true);
    }
    // The range handed out is the list data set's source, so readers get the rows in its sorted
    // order.
    FRangeDataSet = FInfoViewDataSet->DataSetSource();
}

void TInfoRecordRangeSelectionController::BuildRange()
{
    const TRangeOption option = CheckedOption();
    // A rebuild is skipped when the option is unchanged and a range was built. The current view
    // wraps the page's own data set, so it is reused even when FRangeDataSet came out empty.
    if (option == FLastSelectedOption && (FRangeDataSet || option == roCurrentView))
        return;
    ClearRange();

    const int infoTypeID = FInfoClass->InfoTypeID();
    const QString table = FInfoClass->GetTableName();
    // The queries come unsorted: the list data set sorts the rows by the
    // layout in memory. Sorting them on the server as well would have the
    // database sort whole rows of every column once more, which costs more
    // than the rest of an export.
    switch (option) {
    case roCurrentView:
        // Rows are taken as the page holds them, with no new query and no list data set.
        FRangeDataSet = TDataSetSource::CreateOver(FDataSetOfCurrView ? FDataSetOfCurrView->DataSet() : nullptr);
        break;
    case roSelectedRecords: {
        if (!FGridViewSettingOfCurrView)
            FViewSetting = TViewSetting::Create(infoTypeID, vstAllInfos, NullID, false);
        // All columns ("*") of the rows whose key is among the selected IDs.
        WrapInInfoViewDataSet(TVxDataGateway::FindByKeys(table, FInfoClass->GetKeyFieldName(), FSelectedRecordIDs,
                                                         dstOffline, QStringLiteral("*")));
        break;
    }
    case roCurrentFolder:
        FViewSetting = TViewSetting::Create(infoTypeID, vstInfoFolder, FCurrFolderID, false);
        WrapInInfoViewDataSet(
            TInfoObjectGateway::FindByFolderID(table, infoTypeID, QString(), dstOffline, FCurrFolderID));
        break;
    case roCurrentFolderAndSubFolders:
        FViewSetting = TViewSetting::Create(infoTypeID, vstInfoFolder, FCurrFolderID, false);
        WrapInInfoViewDataSet(TInfoObjectGateway::FindByFolderIDs(
            table, infoTypeID, QString(), dstOffline, TFolderUtils::GetSubFolderIDs(infoTypeID, FCurrFolderID, true)));
        break;
    case roNone:
    // CheckedOption never returns roNone, so in practice this branch serves roAllInfo only.
    case roAllInfo:
        FViewSetting = TViewSetting::Create(infoTypeID, vstAllInfos, NullID, false);
        WrapInInfoViewDataSet(TInfoObjectGateway::FindAllExcludeDeleted(table, dstOffline, QString()));
        break;
    }
    // Set only after a successful build: if a query raised, ClearRange has left roNone, so the
    // next call tries again.
    FLastSelectedOption = option;
}
