/*
 * Empties recycle-bin records by record class. Both public entry points turn their input into a
 * list of classes and pass it to Empty. Empty checks the user's right and the open connection,
 * then clears each class's deleted records inside one transaction. Any std::exception from
 * clearing or committing rolls the transaction back and is raised again as ERecycleBinNotEmptied,
 * carrying a message for the user.
 */
#include "shell/navigator/RecycleBinManager.h"

#include "foundation/strings/VxRSStore.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/Format.h"
#include "records/core/InfoObject.h"
#include "records/core/InfoObjectGateway.h"
#include "records/types/InfoTypeMgr.h"
#include "records/users/UserRights.h"
#include "shell/workpage/WorkPageShower.h"

#include <QtCore/QLoggingCategory>

Q_LOGGING_CATEGORY(lcRecycleBin, "qab.shell.recyclebin")

void TRecycleBinManager::EmptyDeletedInfos(int AInfoTypeID)
{
    // An unknown type ID gives nullptr here, so the failure is raised before the rights check and
    // before any transaction starts, with "?" in place of a reason.
    const TInfoObjectClass *infoClass = TInfoTypeMgr::Sole()->GetInfoClass(AInfoTypeID);
    if (!infoClass) {
        qCWarning(lcRecycleBin) << "No record type" << AInfoTypeID << "to empty";
        throw ERecycleBinNotEmptied(
            Format(TVxRSStore::Sole()->EmptyRecycleBinFailedFmt(), {QStringLiteral("?")}));
    }
    // A list of one class, so emptying a single type takes the same transactional path as emptying
    // them all.
    Empty({infoClass});
}

void TRecycleBinManager::EmptyAllDeletedInfos()
{
    // Every class GetWorkPageInfoClasses returns, without the edition filter that FillInfoTypes in
    // the navigator applies.
    Empty(GetWorkPageInfoClasses());
}

void TRecycleBinManager::Empty(const QList<const TInfoObjectClass *> &AInfoClasses)
{
    // The menu hides the command without the right; the check here holds
    // for every caller.
    if (!TUserRights::CanDeleteRecycleBinData())
        throw ERecycleBinNotEmptied(TVxRSStore::Sole()->EmptyRecycleBinDenyMsg());
    // Without a connection nothing has started, so there is nothing to roll back.
    TkwConnectionBase *conn = GetCurrConnection();
    if (!conn)
        throw ERecycleBinNotEmptied(
            Format(TVxRSStore::Sole()->EmptyRecycleBinFailedFmt(), {QStringLiteral("?")}));
    // The transaction opens before the loop, so a failure on a later class also undoes the classes
    // already cleared.
    conn->BeginTrans();
    try {
        for (const TInfoObjectClass *infoClass : AInfoClasses)
            TInfoObjectGateway::ClearDeletedInfos(*infoClass);
        conn->CommitTrans();
    } catch (const std::exception &AError) {
        try {
            // The rollback has its own try so that its error is only logged and the original
            // reason still reaches the caller.
            conn->RollbackTrans();
        } catch (const std::exception &ARollbackError) {
            qCWarning(lcRecycleBin) << "The emptying was not rolled back:" << ARollbackError.what();
        }
        // The project's Exception carries its own message; any other std::exception falls back to
        // what(), decoded in the local 8-bit encoding.
        const auto *error = dynamic_cast<const Exception *>(&AError);
        const QString reason = error ? error->Message() : QString::fromLocal8Bit(AError.what());
        qCWarning(lcRecycleBin) << "The recycle bin was not emptied:" << reason;
        throw ERecycleBinNotEmptied(Format(TVxRSStore::Sole()->EmptyRecycleBinFailedFmt(), {reason}));
    }
}
