#pragma once

#include <QtCore/QString>

class IWorkPageNavigator;
class TWorkPageBaseForm;
class TWorkPageClass;

// What every navigator pane calls on the main window, in this order of use:
// PrepareWorkPage makes the page of a class current, ActivateWorkPage brings
// it to the front, SetWorkPageCaption names it. Before a pane shows another
// page it has the current page's data checked and saved.
class IWorkPageNavigatorListener
{
public:
    virtual ~IWorkPageNavigatorListener() = default;
    // Makes the page of the class current and answers it.
    virtual TWorkPageBaseForm *PrepareWorkPage(const TWorkPageClass &APageClass) = 0;
    // Shows the current page, releases the one it replaced and focuses it.
    virtual void ActivateWorkPage() = 0;
    // The current page; the empty page when none (never nullptr).
    virtual TWorkPageBaseForm *GetCurrWorkPage() = 0;
    // The navigator of the active navigation group.
    virtual IWorkPageNavigator *GetActiveNavigator() = 0;
    // The current page's CheckData.
    virtual bool CheckCurrWorkPageData(QString &AErrMsg) = 0;
    // The current page's SaveData.
    virtual void SaveCurrWorkPageData() = 0;
    virtual void SetWorkPageCaption(const QString &ACaption) = 0;
};
