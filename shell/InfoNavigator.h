#pragma once

#include "shell/WorkPageNavigator.h"

class TkwDxPopupMenu;

// A navigator pane over the folder tree of one record type: the main window
// tells it its record type and folder menu and asks it for the selected
// folder.
class IInfoNavigator : public IWorkPageNavigator
{
public:
    // The database ID of the record type whose folders show.
    virtual int GetInfoTypeID() = 0;
    virtual void SetInfoTypeID(int AInfoTypeID) = 0;
    // The selected folder's key; the null ID for the all-records node.
    virtual int GetSelectedFolderID() = 0;
    // The pop-up menu of the folder tree (not owned).
    virtual TkwDxPopupMenu *GetFolderPopupMenu() = 0;
    virtual void SetFolderPopupMenu(TkwDxPopupMenu *AMenu) = 0;
};
