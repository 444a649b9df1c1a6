/*
 * The navigator of a group without a pane: it asks the main window, through the listener given at
 * construction, to prepare the base page class, activate it and clear the caption. Both
 * ShowWorkPage overloads do the same, and it always reports wpkInfo with the null ID.
 */
#include "shell/workpage/NullWorkPageNavigator.h"

#include "platform/core/NullValues.h"
#include "shell/workpage/WorkPageClass.h"
#include "shell/workpage/WorkPageNavigatorListener.h"

TNullWorkPageNavigator::TNullWorkPageNavigator(IWorkPageNavigatorListener *AMainWindow)
    : FMainWindow(AMainWindow)
{
}

void TNullWorkPageNavigator::ShowWorkPage()
{
    // Without a main window nothing is shown.
    if (!FMainWindow)
        return;
    FMainWindow->PrepareWorkPage(WorkPageBaseFormClass());
    FMainWindow->ActivateWorkPage();
    // An empty caption leaves the bare title on the window.
    FMainWindow->SetWorkPageCaption(QString());
}

void TNullWorkPageNavigator::ShowWorkPage(TWorkPageKind /*AWorkPageKind*/, int /*AInfoTypeID*/)
{
    ShowWorkPage();
}

void TNullWorkPageNavigator::GetCurrWorkPageInfo(TWorkPageKind &AWorkPageKind, int &AInfoTypeID)
{
    AWorkPageKind = wpkInfo;
    AInfoTypeID = NullID;
}
