/*
 * Copies one stored view layout onto other views of the same record type. Each copy gets the
 * target through TViewSetting::Create, overwrites both of its texts with the source's and saves
 * it. The walkers collect folder keys from the folder gateway and pass them to ApplyToView, which
 * skips the source's own view.
 */
#include "shell/customize/ViewSettingManager.h"

#include "persistence/connection/DataSetSource.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/Field.h"
#include "records/types/FolderGateway.h"

#include <QtCore/QList>

namespace {

// Reads C_ID from every row, starting at the first, so the keys keep the gateway's row order; an
// empty result gives an empty list.
QList<int> ViewSettingFolderKeys(const IDataSetSourcePtr &ARows)
{
    QList<int> keys;
    for (ARows->First(); !ARows->Eof(); ARows->Next())
        keys.append(ARows->FieldByName(QStringLiteral("C_ID"))->AsInteger());
    return keys;
}

} // namespace

TViewSettingManager::TViewSettingManager(TViewSetting *AViewSetting) : FViewSetting(AViewSetting) {}

void TViewSettingManager::CopyTo(TViewSettingType AViewSettingType, int AFolderID)
{
    // Create gives the stored target row or a fresh one with defaults; either way both texts are
    // replaced below, so the target's previous layout is lost.
    const std::unique_ptr<TViewSetting> target =
        TViewSetting::Create(FViewSetting->InfoTypeID(), AViewSettingType, AFolderID, true);
    // Reading the source texts first brings them up to date from its parsed objects, so edits made
    // in the source's objects are copied as well.
    target->SetGridViewSetting(FViewSetting->GridViewSetting());
    target->SetGeneralViewSetting(FViewSetting->GeneralViewSetting());
    target->Save();
}

void TViewSettingManager::RestoreToDefault()
{
    FViewSetting->SetGridViewSetting(FViewSetting->DefaultGridViewSetting());
    FViewSetting->SetGeneralViewSetting(FViewSetting->DefaultGeneralViewSetting());
    FViewSetting->Save();
}

void TViewSettingManager::ApplyToAllCongenerViews()
{
    const QList<int> folders =
        ViewSettingFolderKeys(TFolderGateway::FindAllByInfoTypeID(FViewSetting->InfoTypeID(), dstOffline));
    for (const int folderID : folders)
        ApplyToView(folderID);
    // The three kinds without a folder come after all folders; for each of them ApplyToView skips
    // the kind the source itself has.
    ApplyToView(vstAllInfos);
    ApplyToView(vstDeletedInfos);
    ApplyToView(vstFindResults);
}

void TViewSettingManager::ApplyToAllSubFoldersViews()
{
    ApplyToSubFoldersViews(FViewSetting->FolderID());
}

void TViewSettingManager::ApplyToSubFoldersViews(int AParentFolderID)
{
    const QList<int> children =
        ViewSettingFolderKeys(TFolderGateway::FindChildren(FViewSetting->InfoTypeID(), AParentFolderID, dstOffline));
    // Each child is written before recursing into its own children, so the order is depth first
    // with a parent before its descendants; recursion depth follows folder nesting.
    for (const int childID : children) {
        ApplyToView(childID);
        ApplyToSubFoldersViews(childID);
    }
}

void TViewSettingManager::ApplyToView(int AFolderID)
{
    // Only a folder-view source can skip a folder, and only its own; a source of any other kind
    // copies to every folder.
    if (FViewSetting->ViewSettingType() == vstInfoFolder && FViewSetting->FolderID() == AFolderID)
        return;
    CopyTo(vstInfoFolder, AFolderID);
}

void TViewSettingManager::ApplyToView(TViewSettingType AViewSettingType)
{
    // Compares the kind alone, since these kinds carry no folder; a folder-view source therefore
    // never skips here.
    if (FViewSetting->ViewSettingType() == AViewSettingType)
        return;
    CopyTo(AViewSettingType, NullID);
}
