#pragma once

#include <QtCore/QString>

class IInfoNavigator;
class QObject;
class TInfoViewBaseForm;

// What may be dropped onto a node of a navigator's folder trees, and the drop
// itself. A drag that starts in a navigator's folder tree moves the selected
// folder of that navigator (its folder-drop rules decide); a drag that starts
// in a record list moves or files that list's selected records into the
// folder. The all-records node (the null ID) takes no records.
class TDragDropManager
{
public:
    TDragDropManager() = delete;

    // ASource is the control the drag started in (or anything inside it).
    static bool CanDropToFolder(int AInfoTypeID, int ACurrFolderID, int ADropToFolderID, QObject *ASource);
    // AMapTo files the records in the folder as well (Ctrl held) instead of
    // moving them out of ACurrFolderID.
    static void DropToFolder(int AInfoTypeID, int ACurrFolderID, int ADropToFolderID, QObject *ASource,
                             bool AMapTo);

    // The navigator whose folder tree the drag started in; nullptr for any
    // other source.
    static IInfoNavigator *SourceFolderNavigator(QObject *ASource);
    // The record list the drag started in; nullptr for any other source.
    static TInfoViewBaseForm *SourceInfoViewPage(QObject *ASource);

    // Among the folders of the record type directly under AParentID (the top
    // level for the null ID), one other than the default folder and
    // AExceptFolderID is named AName, letter case ignored.
    static bool FolderLevelHoldsName(int AInfoTypeID, int AParentID, const QString &AName, int AExceptFolderID);
};
