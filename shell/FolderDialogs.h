#pragma once

class QWidget;

// The folder dialogs of the record-editing layer, as the folder trees of the
// navigator panes open them; registered as TService<IFolderDialogs>. Each
// answers true when the folder was changed (renamed, deleted).
class IFolderDialogs
{
public:
    virtual ~IFolderDialogs() = default;
    // Gives the folder a new name.
    virtual bool EditFolder(int AFolderID, QWidget *AOwner) = 0;
    // Deletes the folder of the record type, asking first what becomes of
    // its records.
    virtual bool QueryDeleteFolder(int AInfoTypeID, int AFolderID, QWidget *AOwner) = 0;
};
