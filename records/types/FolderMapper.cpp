/*
 * Adds two things to the folder mapper. One swaps the orders of two folders inside one
 * transaction. The other, given to the record base at registration, answers a folder's shown name
 * and default flag by key.
 */
#include "records/types/FolderMapper.h"

#include "persistence/connection/CurrConnection.h"
#include "persistence/connection/KwConnectionBase.h"
#include "persistence/mapping/MapperRegistry.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "records/types/Folder.h"
#include "records/core/InfoObjectServices.h"

#include <memory>

namespace {

std::unique_ptr<TFolder> LoadExisting(int AFolderID)
{
    std::unique_ptr<TFolder> folder = TDomainObject::New<TFolder>(AFolderID, true);
    // An object that is still new after loading means no row had that key. That case raises
    // EInvalidOperation, so the swap never saves a folder that does not exist.
    if (folder->IsNew())
        throw EInvalidOperation(Format(QStringLiteral("The group %d does not exist."), {AFolderID}));
    return folder;
}

} // namespace

void TFolderMapper::ExchangeOrder(int AFolderID1, int AFolderID2)
{
    std::unique_ptr<TFolder> folder1 = LoadExisting(AFolderID1);
    std::unique_ptr<TFolder> folder2 = LoadExisting(AFolderID2);
    // Both orders are swapped in memory before the transaction begins, so a failed load leaves the
    // database untouched.
    const int order1 = folder1->Order();
    folder1->SetOrder(folder2->Order());
    folder2->SetOrder(order1);

    TkwConnectionBase *conn = GetCurrConnection();
    conn->BeginTrans();
    try {
        folder1->Save();
        folder2->Save();
        conn->CommitTrans();
    } catch (...) {
        // Rolling back before rethrowing also undoes the first save when the second one fails.
        conn->RollbackTrans();
        throw;
    }
}

void TFolderMapper::Register()
{
    TMapperRegistry::RegisterMapperClass(TFolder::ClassType(), DataMapperClassOf<TFolderMapper>());
    TInfoObjectServices::SetFindFolderFunc([](int AFolderID, QString &AName, bool &AIsDefault) {
        // A missing folder is reported by returning false, and AName and AIsDefault are then left
        // unchanged. GetName gives the translated name for a default folder.
        std::unique_ptr<TFolder> folder = TDomainObject::New<TFolder>(AFolderID);
        if (folder->IsNew())
            return false;
        AName = folder->GetName();
        AIsDefault = folder->IsDefault();
        return true;
    });
}
