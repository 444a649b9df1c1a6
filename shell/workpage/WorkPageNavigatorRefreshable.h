#pragma once

// A navigator pane that can read its content again (after an import or a
// synchronisation); it may switch the page it shows.
class IWorkPageNavigatorRefreshable
{
public:
    virtual ~IWorkPageNavigatorRefreshable() = default;
    virtual void RefreshNavigator() = 0;
};
