#pragma once

#include "foundation/collections/KwObjectListEx.h"
#include "platform/core/TObject.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class TInfoObject;
class TMethodList;
class TInfoContacts;
class TInfoFolders;

// One linked record of a record: its key and name. An empty name reads as
// the catalogue's "Untitled".
class TAssociatedInfo : public TObject
{
public:
    TAssociatedInfo(int AID, const QString &AName);
    int ID() const { return FID; }
    const QString &Name() const { return FName; }
    void SetName(const QString &AName);

private:
    int FID;
    QString FName;
};

// A linked folder; IsDefault is true for the record type's default folder.
class TInfoFolder : public TAssociatedInfo
{
public:
    TInfoFolder(int AID, const QString &AName, bool AIsDefault = false)
        : TAssociatedInfo(AID, AName), FIsDefault(AIsDefault)
    {
    }
    bool IsDefault() const { return FIsDefault; }

private:
    bool FIsDefault;
};

// What the record mapper answers for loading the link lists of a record.
// The mapper class registered for a record class implements it; without
// one the lists read the link tables themselves.
class IInfoObjectLinksLoader
{
public:
    virtual ~IInfoObjectLinksLoader() = default;
    virtual void GetInfoContacts(TInfoContacts &AList) = 0;
    virtual void GetInfoFolders(TInfoFolders &AList) = 0;
};

// The linked records of one record (owns its items). Adding, deleting and
// renaming mark the list modified and, unless it is loading, call the
// record's listeners of this kind.
class TAssociatedInfos : public TkwObjectListEx
{
public:
    explicit TAssociatedInfos(TInfoObject *AInfoObject);
    ~TAssociatedInfos() override;

    TInfoObject *InfoObject() const { return FInfoObject; }
    bool Loading() const { return FLoading; }

    // Keys and names in list order.
    QList<int> IDs() const;
    QStringList NameArray() const;
    // The names in the order of texts shown to a person (TTextCollation,
    // letter case ignored), joined with ", ".
    QString Names() const;

    std::unique_ptr<TObject> CloneItem(int AIndex) const override;

    int IndexOfID(int AID) const;
    bool ContainsID(int AID) const { return IndexOfID(AID) >= 0; }
    bool ContainsID(const QList<int> &AIDs) const;
    void DeleteByID(int AID);
    // Renames the entry with the key (nothing when absent) and runs Changed.
    void ReplaceName(int AID, const QString &AName);
    TAssociatedInfo *GetAssociatedInfo(int AIndex) const;
    static QString GetDelimitedNames(const QStringList &ANames);

    // Fills the list from the database with Loading set, then clears the
    // modified flag.
    void LoadFromDatabase();

    // Drops the entries whose records other users deleted.
    virtual void CheckIfRecordsDeletedByOtherUser() = 0;

protected:
    void Changed() override;
    // The record's listeners of this kind (nullptr when none).
    virtual TMethodList *GetModifiedListeners() const = 0;
    virtual void Load() = 0;
    // Removes every entry whose key is listed, from the last entry to the first.
    void RemoveIDs(const QList<int> &AIDs);

private:
    TInfoObject *FInfoObject;
    bool FLoading = false;
};

// The linked contacts of a record.
class TInfoContacts : public TAssociatedInfos
{
public:
    using TAssociatedInfos::TAssociatedInfos;
    // The index of an entry with the key, else of a new one appended.
    int Add(int AID, const QString &AName);
    using TAssociatedInfos::Add;
    // Contacts deleted by other users (recycle bin counts) leave the list.
    void CheckIfRecordsDeletedByOtherUser() override;

protected:
    TMethodList *GetModifiedListeners() const override;
    void Load() override;
};

// The linked folders of a record.
class TInfoFolders : public TAssociatedInfos
{
public:
    using TAssociatedInfos::TAssociatedInfos;
    int Add(int AID, const QString &AName, bool AIsDefault);
    // Reads the folder for its name and default flag; nothing when there is
    // no such folder.
    int Add(int AID);
    void Add(const QList<int> &AIDs);
    using TAssociatedInfos::Add;
    TInfoFolder *GetInfoFolder(int AIndex) const;
    // Folders deleted by other users leave the list; an emptied list gets
    // the record type's default folder.
    void CheckIfRecordsDeletedByOtherUser() override;
    std::unique_ptr<TObject> CloneItem(int AIndex) const override;

protected:
    TMethodList *GetModifiedListeners() const override;
    void Load() override;
};
