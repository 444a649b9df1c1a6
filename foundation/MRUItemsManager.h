#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// Where the recently-used lists are kept, one list per kind.
class IkwMRUItemsStore
{
public:
    virtual ~IkwMRUItemsStore() = default;
    // Appends the stored items of AKind to AItems (which comes empty).
    virtual void LoadMRUItems(const QString &AKind, QStringList &AItems) = 0;
    // Stores AItems as the list of AKind: the whole list with
    // AClearExisting, else merged into what is stored.
    virtual void SaveMRUItems(const QString &AKind, const QStringList &AItems, bool AClearExisting) = 0;
};

// The drop-down histories of the program's recently-used edits. Until a store
// is registered every list loads empty and saving keeps nothing.
class TMRUItemsManager
{
public:
    TMRUItemsManager() = delete;

    // Clears AItems and fills it with the stored list of AKind.
    static void LoadMRUItems(const QString &AKind, QStringList &AItems);
    static void SaveMRUItems(const QString &AKind, const QStringList &AItems, bool AClearExisting = false);

    static void LoadMRUServerIDs(QStringList &AItems);
    static void SaveMRUServerIDs(const QStringList &AItems);
    static void LoadMRUServers(QStringList &AItems);
    static void SaveMRUServers(const QStringList &AItems);
    static void LoadMRUDatabaseFiles(QStringList &AItems);
    static void SaveMRUDatabaseFiles(const QStringList &AItems);
    static void LoadMRUUsernames(QStringList &AItems);
    static void SaveMRUUsernames(const QStringList &AItems);
    // The search texts of the search panels.
    static void LoadMRUFindTexts(QStringList &AItems);
    static void SaveMRUFindTexts(const QStringList &AItems);

    // Registers the store (not owned); nullptr withdraws it.
    static void RegisterStore(IkwMRUItemsStore *AStore);
};
