#pragma once

class IWorkPageNavigatorListener;

// A navigator pane of the main window (the pane of one navigation group):
// it tells its listener, the main window, which page to show.
class IWorkPageNavigator
{
public:
    virtual ~IWorkPageNavigator() = default;
    // The listener (not owned); nullptr while none is set.
    virtual IWorkPageNavigatorListener *GetListener() = 0;
    virtual void SetListener(IWorkPageNavigatorListener *AListener) = 0;
    // Shows the page the pane stands on (the group became active).
    virtual void ShowWorkPage() = 0;
};
