/*
 * Routes every recently-used list through the one registered store, held as a static
 * IkwMRUItemsStore pointer. With none registered, loads come back empty and saves and clears do
 * nothing. The kind names defined here reach the store unchanged, and the file store builds
 * "<kind>.txt" from them, so renaming a kind moves its list to another file. The per-kind pairs
 * below only bind a kind name. Their saves use the default merge mode and never replace what is
 * stored.
 */
#include "foundation/options/MRUItemsManager.h"

#include <QtCore/QLoggingCategory>

#include <exception>

namespace {
// Not owned: RegisterStore sets and clears it, and whoever registers the store must keep it alive
// while it is registered.
IkwMRUItemsStore *g_store = nullptr;
Q_LOGGING_CATEGORY(lcMRUItems, "qab.foundation.mru")
} // namespace

// Each name is also the store's key for its list, and with the file store it is the file name.
// These strings must therefore stay plain names without separators or a leading dot, or FileName
// throws.
const QString TMRUItemsManager::Companies = QStringLiteral("Companies");
const QString TMRUItemsManager::Departments = QStringLiteral("Departments");
const QString TMRUItemsManager::Salutations = QStringLiteral("Salutations");
const QString TMRUItemsManager::WorkPositions = QStringLiteral("WorkPositions");
const QString TMRUItemsManager::SoundFiles = QStringLiteral("SoundFiles");
const QString TMRUItemsManager::FindTexts = QStringLiteral("FindTexts");
const QString TMRUItemsManager::Locations = QStringLiteral("Locations");
const QString TMRUItemsManager::Servers = QStringLiteral("Servers");
const QString TMRUItemsManager::DatabaseFiles = QStringLiteral("DatabaseFiles");
const QString TMRUItemsManager::Usernames = QStringLiteral("Usernames");
const QString TMRUItemsManager::ServerIDs = QStringLiteral("ServerIDs");

void TMRUItemsManager::LoadMRUItems(const QString &AKind, QStringList &AItems)
{
    // AItems is cleared first because the store only appends. With no store registered the caller
    // then gets an empty list rather than its old items.
    AItems.clear();
    if (g_store)
        g_store->LoadMRUItems(AKind, AItems);
}

void TMRUItemsManager::SaveMRUItems(const QString &AKind, const QStringList &AItems, bool AClearExisting)
{
    if (g_store)
        g_store->SaveMRUItems(AKind, AItems, AClearExisting);
}

bool TMRUItemsManager::TrySaveMRUItems(const QString &AKind, const QStringList &AItems)
{
    // Only exceptions derived from std::exception are caught and logged; any other exception still
    // propagates. With no store registered this answers true, because nothing was attempted.
    try {
        SaveMRUItems(AKind, AItems);
        return true;
    } catch (const std::exception &AError) {
        qCWarning(lcMRUItems).noquote() << "The recently-used list" << AKind << "was not saved:" << AError.what();
        return false;
    }
}

void TMRUItemsManager::ClearMRUItems(const QString &AKind)
{
    if (g_store)
        g_store->ClearMRUItems(AKind);
}

// Loads the whole list just to test whether it is empty; with no store registered it answers
// false.
bool TMRUItemsManager::ContainsMRUItems(const QString &AKind)
{
    QStringList items;
    LoadMRUItems(AKind, items);
    return !items.isEmpty();
}

void TMRUItemsManager::RegisterStore(IkwMRUItemsStore *AStore)
{
    // A second call replaces the store without freeing the first.
    g_store = AStore;
}

// --- the kinds' pairs --------------------------------------------------------------

void TMRUItemsManager::LoadMRUCompanies(QStringList &AItems) { LoadMRUItems(Companies, AItems); }
// These saves merge, because AClearExisting keeps its default of false.
void TMRUItemsManager::SaveMRUCompanies(const QStringList &AItems) { SaveMRUItems(Companies, AItems); }
void TMRUItemsManager::LoadMRUDepartments(QStringList &AItems) { LoadMRUItems(Departments, AItems); }
void TMRUItemsManager::SaveMRUDepartments(const QStringList &AItems) { SaveMRUItems(Departments, AItems); }
void TMRUItemsManager::LoadMRUSalutations(QStringList &AItems) { LoadMRUItems(Salutations, AItems); }
void TMRUItemsManager::SaveMRUSalutations(const QStringList &AItems) { SaveMRUItems(Salutations, AItems); }
void TMRUItemsManager::LoadMRUWorkPositions(QStringList &AItems) { LoadMRUItems(WorkPositions, AItems); }
void TMRUItemsManager::SaveMRUWorkPositions(const QStringList &AItems) { SaveMRUItems(WorkPositions, AItems); }
void TMRUItemsManager::LoadMRUSoundFiles(QStringList &AItems) { LoadMRUItems(SoundFiles, AItems); }
void TMRUItemsManager::SaveMRUSoundFiles(const QStringList &AItems) { SaveMRUItems(SoundFiles, AItems); }
void TMRUItemsManager::LoadMRUFindTexts(QStringList &AItems) { LoadMRUItems(FindTexts, AItems); }
void TMRUItemsManager::SaveMRUFindTexts(const QStringList &AItems) { SaveMRUItems(FindTexts, AItems); }
void TMRUItemsManager::LoadMRULocations(QStringList &AItems) { LoadMRUItems(Locations, AItems); }
void TMRUItemsManager::SaveMRULocations(const QStringList &AItems) { SaveMRUItems(Locations, AItems); }
void TMRUItemsManager::LoadMRUServers(QStringList &AItems) { LoadMRUItems(Servers, AItems); }
void TMRUItemsManager::SaveMRUServers(const QStringList &AItems) { SaveMRUItems(Servers, AItems); }
void TMRUItemsManager::LoadMRUDatabaseFiles(QStringList &AItems) { LoadMRUItems(DatabaseFiles, AItems); }
void TMRUItemsManager::SaveMRUDatabaseFiles(const QStringList &AItems) { SaveMRUItems(DatabaseFiles, AItems); }
void TMRUItemsManager::LoadMRUUsernames(QStringList &AItems) { LoadMRUItems(Usernames, AItems); }
void TMRUItemsManager::SaveMRUUsernames(const QStringList &AItems) { SaveMRUItems(Usernames, AItems); }
void TMRUItemsManager::LoadMRUServerIDs(QStringList &AItems) { LoadMRUItems(ServerIDs, AItems); }
void TMRUItemsManager::SaveMRUServerIDs(const QStringList &AItems) { SaveMRUItems(ServerIDs, AItems); }
