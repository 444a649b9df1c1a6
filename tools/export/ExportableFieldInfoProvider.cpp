/*
 * Answers the export field list of a record type by building the record-list page registered for
 * that type and asking that page. The page is built without an owner. Any missing link leaves the
 * list empty: no type manager, no class, no page class, or a page that is no list page.
 */
#include "tools/export/ExportableFieldInfoProvider.h"

#include "records/core/InfoObject.h"
#include "records/types/InfoTypeMgr.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/workpage/WorkPageClass.h"

#include <memory>

TExportableFieldInfoProvider::TExportableFieldInfoProvider(int AInfoTypeID) : FInfoTypeID(AInfoTypeID) {}

void TExportableFieldInfoProvider::GetExportableFieldInfos(TGridViewSetting *AGridViewSetting,
                                                           TExportableFieldInfoDynArray &AExportableFieldInfos)
{
    // Cleared first, so every early return leaves an empty list.
    AExportableFieldInfos.clear();
    const TInfoTypeMgr *types = TInfoTypeMgr::Sole(false);
    const TInfoObjectClass *infoClass = types ? types->GetInfoClass(FInfoTypeID) : nullptr;
    const TWorkPageClass *pageClass = infoClass ? TInfoViewBaseForm::GetInfoViewForm(*infoClass) : nullptr;
    if (!pageClass)
        return;
    // The page lives only for this question and is deleted on return.
    std::unique_ptr<TWorkPageBaseForm> page(pageClass->Create(nullptr));
    auto *listPage = qobject_cast<TInfoViewBaseForm *>(page.get());
    if (!listPage)
        return;
    // A page made without its class is given the looked-up one, so it answers for this type.
    if (!listPage->InfoClass())
        listPage->SetInfoClass(infoClass);
    static_cast<IExportableFieldInfoProvider *>(listPage)->GetExportableFieldInfos(AGridViewSetting,
                                                                                   AExportableFieldInfos);
}
