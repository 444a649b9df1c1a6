#pragma once

#include "datafile/mappers/VxModificationTrackObjectBase.h"

#include <QtCore/QString>

// The class of folders: the record-type answers of the deletion log (-1)
// and the catalogue's plural name ("Groups").
class TFolderClass : public TVxModificationTrackObjectClass
{
public:
    using TVxModificationTrackObjectClass::TVxModificationTrackObjectClass;
    // T_Folder, keyed by C_ID and named by C_Name, whatever the registered
    // schema's prefixes are. Folders are shared by all users of a file: they
    // are read and written in their table, without a privacy view.
    QString GetTableNameWithoutPrefix() const override { return QStringLiteral("Folder"); }
    QString GetTableName() const override { return QStringLiteral("T_Folder"); }
    QString GetActualTableName() const override { return QStringLiteral("T_Folder"); }
    QString GetKeyFieldName() const override { return QStringLiteral("C_ID"); }
    QString GetNameFieldName() const override { return QStringLiteral("C_Name"); }
    // The value the deletion log keeps for folders.
    int RecordTypeID() const override { return -1; }
    QString RecordTypePluralName() const override;
};

// A folder ("group" on screen) of records of one record type. The folders of
// a type form a tree; every type has one default folder, made with the data
// file, whose shown name is the translated default name whatever C_Name
// holds. A record may sit in several folders (link rows of T_InfoFolder).
class TFolder : public TVxModificationTrackObjectBase
{
    QAB_DOMAIN_OBJECT(TFolder)
public:
    // "C_ParentID": the null ID for a root folder (NULL); the null ID writes NULL.
    int ParentID() const;
    void SetParentID(int AValue);
    // "C_InfoTypeID": the record type whose records the folder holds.
    int InfoTypeID() const;
    void SetInfoTypeID(int AValue);
    // "C_Order": the place among the folders; the null ID for NULL (a save
    // then gives the next free order of the file).
    int Order() const;
    void SetOrder(int AValue);
    // "C_Visible": hidden folders are left out of folder trees unless shown.
    bool Visible() const;
    void SetVisible(bool AValue);
    // "C_IsDefault": the record type's default folder.
    bool IsDefault() const;
    // The names from the root folder down to this one, joined by "\". A
    // parent that no longer exists ends the path (as does a loop of parents).
    QString PathName() const;

    // The translated default name for a default folder, else C_Name.
    QString GetName() const override;

    // With a new order (the next free one) when Order is the null ID.
    void DoBeforeSave() override;

protected:
    // Not default, visible, created and last changed by the logged-in user.
    void InitNewObject() override;
};
