#pragma once

#include "shell/workpage/WorkPageNavigator.h"
#include "shell/workpage/WorkPageShower.h"

// The navigator of a navigation group without a pane of its own: it shows a
// blank page with the bare application title as the window caption. It
// reaches the main window through the listener it is made with; setting a
// listener changes nothing and it answers none. Asked for a page of a kind
// it shows the blank page as well; it stands on no record type, so its
// pages are never kept for later.
class TNullWorkPageNavigator : public IWorkPageNavigator, public IWorkPageShower
{
public:
    explicit TNullWorkPageNavigator(IWorkPageNavigatorListener *AMainWindow);

    IWorkPageNavigatorListener *GetListener() override { return nullptr; }
    void SetListener(IWorkPageNavigatorListener * /*AListener*/) override {}
    void ShowWorkPage() override;

    void ShowWorkPage(TWorkPageKind AWorkPageKind, int AInfoTypeID) override;
    // wpkInfo and the null ID.
    void GetCurrWorkPageInfo(TWorkPageKind &AWorkPageKind, int &AInfoTypeID) override;

private:
    IWorkPageNavigatorListener *FMainWindow;
};
