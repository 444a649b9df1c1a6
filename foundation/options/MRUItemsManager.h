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
    // Forgets the stored list of AKind.
    virtual void ClearMRUItems(const QString &AKind) = 0;
};

// The drop-down histories of the program's recently-used edits, one list per
// kind; the kinds are the names below. Until a store is registered every
// list loads empty and saving keeps nothing.
class TMRUItemsManager
{
public:
    TMRUItemsManager() = delete;

    // The kinds.
    static const QString Companies;
    static const QString Departments;
    static const QString Salutations;
    static const QString WorkPositions;
    static const QString SoundFiles;
    static const QString FindTexts;
    static const QString Locations;
    static const QString Servers;
    static const QString DatabaseFiles;
    static const QString Usernames;
    static const QString ServerIDs;

    // Clears AItems and fills it with the stored list of AKind.
    static void LoadMRUItems(const QString &AKind, QStringList &AItems);
    // Without AClearExisting the texts the stored list lacks (letter case
    // ignored) are appended to it; nothing is dropped. A failed write raises.
    static void SaveMRUItems(const QString &AKind, const QStringList &AItems, bool AClearExisting = false);
    // SaveMRUItems for callers that cannot pass an error on (a window being
    // destroyed): a failure is logged and answered false.
    static bool TrySaveMRUItems(const QString &AKind, const QStringList &AItems);
    // Forgets the list of AKind.
    static void ClearMRUItems(const QString &AKind);
    // The list of AKind holds at least one text.
    static bool ContainsMRUItems(const QString &AKind);

    static void LoadMRUCompanies(QStringList &AItems);
    static void SaveMRUCompanies(const QStringList &AItems);
    static void LoadMRUDepartments(QStringList &AItems);
    static void SaveMRUDepartments(const QStringList &AItems);
    static void LoadMRUSalutations(QStringList &AItems);
    static void SaveMRUSalutations(const QStringList &AItems);
    static void LoadMRUWorkPositions(QStringList &AItems);
    static void SaveMRUWorkPositions(const QStringList &AItems);
    static void LoadMRUSoundFiles(QStringList &AItems);
    static void SaveMRUSoundFiles(const QStringList &AItems);
    // The search texts of the search panels.
    static void LoadMRUFindTexts(QStringList &AItems);
    static void SaveMRUFindTexts(const QStringList &AItems);
    static void LoadMRULocations(QStringList &AItems);
    static void SaveMRULocations(const QStringList &AItems);
    static void LoadMRUServers(QStringList &AItems);
    static void SaveMRUServers(const QStringList &AItems);
    static void LoadMRUDatabaseFiles(QStringList &AItems);
    static void SaveMRUDatabaseFiles(const QStringList &AItems);
    static void LoadMRUUsernames(QStringList &AItems);
    static void SaveMRUUsernames(const QStringList &AItems);
    static void LoadMRUServerIDs(QStringList &AItems);
    static void SaveMRUServerIDs(const QStringList &AItems);

    // Registers the store (not owned); nullptr withdraws it.
    static void RegisterStore(IkwMRUItemsStore *AStore);
};
