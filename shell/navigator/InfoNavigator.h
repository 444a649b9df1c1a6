#pragma once

#include "records/users/GeneralFileOptionsTypes.h"  // TInfoFolderSortKind
#include "shell/workpage/WorkPageNavigator.h"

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

    // --- The folder commands of the main window's group menus: each query
    // tells whether its command may run on the selected folder now; a pane
    // without folders answers false and does nothing.
    virtual bool CanNewFolder() { return false; }
    virtual bool CanNewSubFolder() { return false; }
    virtual bool CanDeleteFolder() { return false; }
    virtual bool CanRenameFolder() { return false; }
    virtual bool CanMoveFolderUp() { return false; }
    virtual bool CanMoveFolderDown() { return false; }
    virtual bool CanMoveFolderTo() { return false; }
    virtual bool CanExpandAllFolders() { return false; }
    virtual bool CanCollapseAllFolders() { return false; }
    virtual bool CanSortFolders() { return false; }
    // Whether the selected folder is hidden.
    virtual bool SelectedFolderHidden() { return false; }
    virtual TInfoFolderSortKind GetFolderSortKind() { return ifskByName; }
    virtual bool GetShowHiddenFolders() { return false; }
    virtual void NewFolder() {}
    virtual void NewSubFolder() {}
    virtual void DeleteFolder() {}
    virtual void RenameFolder() {}
    virtual void ToggleFolderHidden() {}
    virtual void MoveFolderUp() {}
    virtual void MoveFolderDown() {}
    virtual void MoveFolderTo() {}
    virtual void ExpandAllFolders() {}
    virtual void CollapseAllFolders() {}
    virtual void SetFolderSortKind(TInfoFolderSortKind /*AKind*/) {}
    virtual void SetShowHiddenFolders(bool /*AValue*/) {}

    // --- The selected folder dragged onto another folder of the same tree:
    // the target's ID (the null ID for the all-records node).
    virtual bool CanDropFolderTo(int /*ADropToFolderID*/) { return false; }
    virtual void DropFolderTo(int /*ADropToFolderID*/) {}
};
