/*
 * Sets up the main window from the current data file. GetStartupWorkPage always answers the
 * wpkInfo page with the default record type's key. ApplyFileCommandStates checks the diary date
 * view and unchecks hide-password. It enables synchronize only for an active, non-network file.
 */
#include "shell/MainFormFileSettings.h"

#include "datafile/MainWindowServices.h"
#include "datafile/VxDBFileBase.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "platform/core/NullValues.h"
#include "records/InfoObject.h"
#include "records/InfoType.h"
#include "records/InfoTypeMgr.h"

void TMainFormFileSettings::GetStartupWorkPage(TWorkPageKind &AWorkPageKind, int &AInfoTypeID)
{
    AWorkPageKind = wpkInfo;
    // AInfoTypeID stays NullID when the default type is not a TInfoObjectClass or the type manager
    // has no type of its GUID.
    AInfoTypeID = NullID;
    const auto *infoClass = dynamic_cast<const TInfoObjectClass *>(TAppSplitUtils::GetDefaultInfoType());
    if (!infoClass)
        return;
    if (const TInfoType *infoType = TInfoTypeMgr::Sole()->ItemByInfoTypeGUIDString(infoClass->InfoTypeGUIDString()))
        AInfoTypeID = infoType->GetKey();
}

void TMainFormFileSettings::ApplyFileCommandStates(TBarActionList &AActions)
{
    if (TBarAction *dateView = AActions.ActionByName(QStringLiteral("actViewDiaryDateView")))
        dateView->setChecked(true);
    if (TBarAction *hidePassword = AActions.ActionByName(QStringLiteral("actViewPasswordHidePassword")))
        hidePassword->setChecked(false);
    // The null check covers there being no current file, in which case synchronize is disabled.
    const TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    if (TBarAction *synchronize = AActions.ActionByName(QStringLiteral("actFileSynchronize")))
        synchronize->setEnabled(file && file->Active() && !file->NetworkMode());
}
