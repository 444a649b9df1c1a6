/*
 * Forwards the program's recently-used lists to the one registered store, each list named by a
 * fixed kind text. The typed Load and Save pairs only choose the kind. Without a store, loads give
 * an empty list and saves drop their data.
 */
#include "foundation/MRUItemsManager.h"

namespace {
// Shared by all calls and not owned; RegisterStore(nullptr) must withdraw it before the store is
// destroyed.
IkwMRUItemsStore *g_store = nullptr;

// The store keeps each list under its kind text, so renaming one makes loads ask for a different
// list.
const QString CServerIDs = QStringLiteral("ServerIDs");
const QString CServers = QStringLiteral("Servers");
const QString CDatabaseFiles = QStringLiteral("DatabaseFiles");
const QString CUsernames = QStringLiteral("Usernames");
const QString CFindTexts = QStringLiteral("FindTexts");
} // namespace

void TMRUItemsManager::LoadMRUItems(const QString &AKind, QStringList &AItems)
{
    // AItems is cleared even when a store exists, because the store only appends.
    AItems.clear();
    if (g_store)
        g_store->LoadMRUItems(AKind, AItems);
}

void TMRUItemsManager::SaveMRUItems(const QString &AKind, const QStringList &AItems, bool AClearExisting)
{
    if (g_store)
        g_store->SaveMRUItems(AKind, AItems, AClearExisting);
}

void TMRUItemsManager::LoadMRUServerIDs(QStringList &AItems)
{
    LoadMRUItems(CServerIDs, AItems);
}

void TMRUItemsManager::SaveMRUServerIDs(const QStringList &AItems)
{
    // The typed saves pass AClearExisting as false, so they merge into the stored list rather than
    // replace it.
    SaveMRUItems(CServerIDs, AItems);
}

void TMRUItemsManager::LoadMRUServers(QStringList &AItems)
{
    LoadMRUItems(CServers, AItems);
}

void TMRUItemsManager::SaveMRUServers(const QStringList &AItems)
{
    SaveMRUItems(CServers, AItems);
}

void TMRUItemsManager::LoadMRUDatabaseFiles(QStringList &AItems)
{
    LoadMRUItems(CDatabaseFiles, AItems);
}

void TMRUItemsManager::SaveMRUDatabaseFiles(const QStringList &AItems)
{
    SaveMRUItems(CDatabaseFiles, AItems);
}

void TMRUItemsManager::LoadMRUUsernames(QStringList &AItems)
{
    LoadMRUItems(CUsernames, AItems);
}

void TMRUItemsManager::SaveMRUUsernames(const QStringList &AItems)
{
    SaveMRUItems(CUsernames, AItems);
}

void TMRUItemsManager::RegisterStore(IkwMRUItemsStore *AStore)
{
    g_store = AStore;
}

void TMRUItemsManager::LoadMRUFindTexts(QStringList &AItems)
{
    LoadMRUItems(CFindTexts, AItems);
}

void TMRUItemsManager::SaveMRUFindTexts(const QStringList &AItems)
{
    SaveMRUItems(CFindTexts, AItems);
}
