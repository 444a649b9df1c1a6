#pragma once

#include "persistence/gateway/VxDataGateway.h"

#include <QtCore/QString>

// The queries on folders (T_Folder, keyed by C_ID) on the open data file's
// connection. Folders of one level come ordered by "C_IsDefault,C_Order":
// the user's folders by their order, the default folder after them.
class TFolderGateway : public TVxDataGateway
{
public:
    TFolderGateway() = delete;

    // The root folders of a record type.
    static IDataSetSourcePtr FindRoot(int AInfoTypeID, TkwDataSetType ADataSetType);
    // The folders of a record type under AParentID (the root folders for
    // the null ID), hidden ones included.
    static IDataSetSourcePtr FindChildren(int AInfoTypeID, int AParentID, TkwDataSetType ADataSetType);
    // Every folder of a record type, hidden ones and the default one included.
    static IDataSetSourcePtr FindAllByInfoTypeID(int AInfoTypeID, TkwDataSetType ADataSetType);
    // The default folders of all record types: C_ID, C_InfoTypeID, C_Name.
    static IDataSetSourcePtr FindAllDefaults(TkwDataSetType ADataSetType);
    // The folders the record of that type and key is filed in, by name. The
    // link rows are read through the view that hides other users' private
    // records.
    static IDataSetSourcePtr FindByInfoID(int AInfoTypeID, int AInfoID, TkwDataSetType ADataSetType);

    // A folder of the type with exactly that name (as the database compares)
    // lies directly under AParentID (the root for the null ID).
    static bool ContainsSubFolder(int AInfoTypeID, int AParentID, const QString &AName);
    // FindChildren gives a row.
    static bool HasSubFolder(int AInfoTypeID, int AParentID);
    // C_Order of the folder; the null ID when there is no such folder.
    static int GetFolderOrder(int AFolderID);
    // C_Visible of the folder; false when there is no such folder.
    static bool GetFolderVisible(int AFolderID);
    // The largest C_Order of all folders of the file plus 1; 1 when there is none.
    static int GetNextOrder();

    // The conditions the queries send (for tests).
    static QString ChildrenCondition(int AInfoTypeID, int AParentID);
    static QString SubFolderCondition(int AInfoTypeID, int AParentID, const QString &AName);

    static QString TableName();
    static QString KeyFieldName();
};
