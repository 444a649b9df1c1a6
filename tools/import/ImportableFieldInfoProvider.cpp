/*
 * Finds which fields a record type can import. It creates a throwaway page of the list page class
 * registered for that type, gives the page the info class if it has none, and asks it. The page is
 * freed by unique_ptr on return.
 */
#include "tools/import/ImportableFieldInfoProvider.h"

#include "records/types/InfoTypeMgr.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/workpage/WorkPageClass.h"

#include <memory>

TImportableFieldInfoProvider::TImportableFieldInfoProvider(int AInfoTypeID) : FInfoTypeID(AInfoTypeID)
{
}

void TImportableFieldInfoProvider::GetFieldNameDisplayNamePairs(TFieldNameDisplayNamePairDynArray &APairs)
{
    APairs.clear();
    const TInfoObjectClass *infoClass = TInfoTypeMgr::Sole()->GetInfoClass(FInfoTypeID);
    const TWorkPageClass *pageClass = infoClass ? TInfoViewBaseForm::GetInfoViewForm(*infoClass) : nullptr;
    // An unknown type or an unregistered page class leaves the list empty.
    if (!pageClass)
        return;
    std::unique_ptr<TWorkPageBaseForm> page(pageClass->Create(nullptr));
    auto *listPage = qobject_cast<TInfoViewBaseForm *>(page.get());
    if (!listPage)
        return;
    if (!listPage->InfoClass())
        listPage->SetInfoClass(infoClass);
    static_cast<IImportableFieldInfoProvider *>(listPage)->GetFieldNameDisplayNamePairs(APairs);
}

TFieldNameDisplayNamePairDynArray TImportableFieldInfoProvider::GetImportableFieldInfos(int AInfoTypeID)
{
    TFieldNameDisplayNamePairDynArray pairs;
    TImportableFieldInfoProvider(AInfoTypeID).GetFieldNameDisplayNamePairs(pairs);
    return pairs;
}
