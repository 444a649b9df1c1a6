#pragma once

#include "datafile/dbfile/VxDBFileObserver.h"
#include "foundation/collections/NoRefInterfacedObjectList.h"
#include "persistence/connection/DataSetSource.h"
#include "persistence/mapping/DomainObserver.h"
#include "records/types/InfoType.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUuid>

class TInfoObjectClass;
class TVxDBFileBase;

// The default folder of a record type: its key (the null ID when there is
// none) and the name it shows.
struct TDefaultFolderInfo
{
    int ID;
    QString Name;
};

// The record types of the open data file: one TInfoType per row of
// T_InfoType, in the order the query gives them, each joined to the record
// class the program registered for its GUID, and the default folder of every
// record type. Empty while no file is open: it loads when the sole data file
// reports that it was opened and drops everything when it is closed. One
// instance, Sole, observes the data file from the records layer's start-up
// registration on, and follows renames of root folders.
class TInfoTypeMgr : public TNoRefInterfacedObjectList, public IVxDBFileObserver, public IDomainObserver
{
public:
    TInfoTypeMgr();
    ~TInfoTypeMgr() override;

    // The one manager; made on the first call that asks for it, freed at the
    // end of the program.
    static TInfoTypeMgr *Sole(bool ACreate = true);

    // The type at AIndex; EArgumentOutOfRangeException outside the list.
    TInfoType *GetInfoType(int AIndex) const;
    // The first type with an equal GUID; nullptr when there is none.
    TInfoType *ItemByInfoTypeGUID(const QUuid &AGUID) const;
    // The first type whose GUID as braced upper-case text equals AGUIDText
    // without regard to letter case; nullptr when there is none.
    TInfoType *ItemByInfoTypeGUIDString(const QString &AGUIDText) const;
    // The first type with that key; nullptr when there is none.
    TInfoType *ItemByInfoTypeID(int AID) const;
    // The record class of the type with that key; nullptr when unknown.
    const TInfoObjectClass *GetInfoClass(int AID) const;
    // One class per name, in the same order: the class of the first loaded
    // type whose class name equals the name without regard to letter case;
    // nullptr for a name that matches none.
    QList<const TInfoObjectClass *> GetInfoClasses(const QStringList &AClassNames) const;

    // The default folder of the record type AID; the null ID and an empty
    // name when the open file has none (or no file is open).
    TDefaultFolderInfo GetDefaultFolder(int AID) const;
    int GetDefaultFolderID(int AID) const;
    // The name every default folder shows, for the type with that key
    // (empty when the key is unknown) or for the class.
    QString GetDefaultFolderName(int AID) const;
    static QString GetDefaultFolderName(const TInfoObjectClass &AInfoClass);

    // Replaces the list and the default folders with those of the open file
    // (the connection GetCurrConnection answers). On failure both are left
    // empty and the error passed on.
    void LoadInfoTypes();
    // Frees every type and drops the default folders.
    void ClearInfoTypes();
    // The offline rows (C_ID, C_InfoTypeID, C_Name) of the default folders;
    // empty while no file is open.
    const IDataSetSourcePtr &DefaultFolders() const { return FDefaultFolders; }

    // --- IVxDBFileObserver: only the sole file counts ---------------------
    void DBFileOpened(TVxDBFileBase *ADBFile) override;
    void DBFileClosed(TVxDBFileBase *ADBFile) override;
    TObject *GetObject() override { return this; }

    // --- IDomainObserver: updates of folders -----------------------------
    void DomainInserted(TDomainObject *AObject) override { (void)AObject; }
    // A root folder's new name reaches the default-folder row of its type
    // (in memory only).
    void DomainUpdated(TDomainObject *AObject) override;
    void DomainDeleted(TDomainObject *AObject) override { (void)AObject; }

private:
    IDataSetSourcePtr FDefaultFolders;
};
