#include "shell/mainform/MainFormFileSettings.h"

#include "datafile/users/UserGateway.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "platform/core/NullValues.h"
#include "records/users/FileOptions.h"
#include "records/users/GeneralFileOptions.h"
#include "records/types/InfoType.h"
#include "records/types/InfoTypeMgr.h"

void TMainFormFileSettings::GetStartupWorkPage(TWorkPageKind &AWorkPageKind, int &AInfoTypeID)
{
    TGeneralFileOptions *options = TFileOptions::Sole()->GeneralFileOptionsObj();
    AWorkPageKind = options->StartupShowWorkPageKind();
    // The settings answer an offered record type (the default one when the
    // stored type is not offered); a type the file lacks gives the null ID.
    const TInfoType *infoType = TInfoTypeMgr::Sole()->ItemByInfoTypeGUIDString(options->StartupShowInfoTypeGUIDString());
    AInfoTypeID = infoType ? infoType->GetKey() : NullID;
}

void TMainFormFileSettings::ApplyFileCommandStates(TBarActionList &AActions)
{
    TGeneralFileOptions *options = TFileOptions::Sole()->GeneralFileOptionsObj();
    const bool dateView = options->DiaryViewKind() == dvkDateView;
    if (TBarAction *action = AActions.ActionByName(QStringLiteral("actViewDiaryDateView")))
        action->setChecked(dateView);
    if (TBarAction *action = AActions.ActionByName(QStringLiteral("actViewDiaryFolderView")))
        action->setChecked(!dateView);
    if (TBarAction *hidePassword = AActions.ActionByName(QStringLiteral("actViewPasswordHidePassword")))
        hidePassword->setChecked(options->HidePasswordInView());
    // Synchronisation with the companion application is for a file that
    // one user keeps.
    const TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    if (TBarAction *synchronize = AActions.ActionByName(QStringLiteral("actFileSynchronize")))
        synchronize->setEnabled(file && file->Active() && TUserGateway::UserCount() == 1);
}
