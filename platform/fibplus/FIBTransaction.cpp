/*
 * Wraps one engine transaction handle bound to a TFIBDatabase, starting it with a parameter block
 * chosen by the mode and ending it by commit or rollback. Each transaction registers itself in its
 * database's FTransactions list, and it keeps that list up to date when its database changes or it
 * is destroyed. StartTransaction sets FTransaction, and Commit, Rollback and SafeRollback clear
 * it, while the retaining variants leave it set. A commit that fails on an object held by cached
 * statements frees the database's statement cache and tries once more. Save points run as SQL
 * statements on this transaction.
 */
#include "platform/fibplus/FIBTransaction.h"

#include "platform/fibplus/FIBClient.h"
#include "platform/fibplus/FIBDatabase.h"
#include "platform/fibplus/FIBError.h"
#include "platform/fibplus/FIBQuery.h"

#include <ibase.h>

using namespace Firebird;

// FDatabase starts null so that SetDatabase has nothing to unregister before registering with
// ADatabase.
TFIBTransaction::TFIBTransaction(TFIBDatabase *ADatabase) : FDatabase(nullptr)
{
    SetDatabase(ADatabase);
}

TFIBTransaction::~TFIBTransaction()
{
    // Rolling back first means work still open at destruction is never committed; then the
    // database's list drops this pointer.
    SafeRollback();
    if (FDatabase)
        FDatabase->FTransactions.removeOne(this);
}

void TFIBTransaction::SetDatabase(TFIBDatabase *ADatabase)
{
    // The running handle was started on the current database's attachment, so a change is refused
    // while it exists.
    if (FTransaction)
        throw EFIBComponentError(QStringLiteral("Cannot change the database of an active transaction"));
    if (FDatabase)
        FDatabase->FTransactions.removeOne(this);
    FDatabase = ADatabase;
    if (FDatabase)
        FDatabase->FTransactions.append(this);
}

void TFIBTransaction::StartTransaction()
{
    if (FTransaction)
        throw EFIBComponentError(QStringLiteral("Transaction is already active"));
    if (!FDatabase)
        throw EFIBComponentError(QStringLiteral("Transaction has no database"));
    IAttachment *attachment = FDatabase->CheckAttachment();
    QByteArray tpb;
    // The version byte comes first, then the access, isolation and lock-wait items; tmSnapshot,
    // for example, gives version3, write, concurrency, nowait.
    tpb.append(char(isc_tpb_version3));
    switch (FMode) {
    case TFIBTransactionMode::tmReadCommittedReadOnly:
        tpb.append(char(isc_tpb_read));
        tpb.append(char(isc_tpb_read_committed));
        tpb.append(char(isc_tpb_rec_version));
        tpb.append(char(isc_tpb_nowait));
        break;
    case TFIBTransactionMode::tmReadWrite:
        tpb.append(char(isc_tpb_write));
        tpb.append(char(isc_tpb_read_committed));
        tpb.append(char(isc_tpb_rec_version));
        tpb.append(char(isc_tpb_nowait));
        break;
    case TFIBTransactionMode::tmSnapshot:
        tpb.append(char(isc_tpb_write));
        tpb.append(char(isc_tpb_concurrency));
        tpb.append(char(isc_tpb_nowait));
        break;
    }
    TFIBStatus status;
    ITransaction *transaction = attachment->startTransaction(
        &status, static_cast<unsigned>(tpb.size()), reinterpret_cast<const unsigned char *>(tpb.constData()));
    status.Check();
    FTransaction = transaction;
}

ITransaction *TFIBTransaction::CheckTransaction() const
{
    if (!FTransaction)
        throw EFIBComponentError(QStringLiteral("Transaction is not active"));
    return FTransaction;
}

bool TFIBTransaction::FreedStatementsHoldingObject(TFIBStatus &AStatus)
{
    // Schema changes are applied when their transaction commits; one made
    // where the statement cache could not see it (inside procedural code)
    // finds the objects held by kept statements ("object in use"). Once they
    // are freed the same commit can go through.
    if (!AStatus.Failed() || !FDatabase || FDatabase->CachedStatementCount() == 0)
        return false;
    const EFIBError error = EFIBError::FromStatus(AStatus.Get());
    // Any other failure stays in AStatus, for the caller's Check to raise.
    if (!error.HasGDSCode(isc_obj_in_use))
        return false;
    // The status is cleared so the retried commit starts from a clean status.
    AStatus.Clear();
    FDatabase->FreeStatementCache();
    return true;
}

void TFIBTransaction::Commit()
{
    ITransaction *transaction = CheckTransaction();
    TFIBStatus status;
    transaction->commit(&status);
    // The commit is retried once only; a second failure is raised by the check below.
    if (FreedStatementsHoldingObject(status))
        transaction->commit(&status);
    status.Check();
    // The handle is cleared only after the check, so a commit that raises keeps it for a later
    // rollback.
    FTransaction = nullptr;
}

void TFIBTransaction::Rollback()
{
    ITransaction *transaction = CheckTransaction();
    TFIBStatus status;
    transaction->rollback(&status);
    status.Check();
    FTransaction = nullptr;
}

void TFIBTransaction::CommitRetaining()
{
    ITransaction *transaction = CheckTransaction();
    TFIBStatus status;
    transaction->commitRetaining(&status);
    if (FreedStatementsHoldingObject(status))
        transaction->commitRetaining(&status);
    // The handle stays set because the transaction goes on.
    status.Check();
}

void TFIBTransaction::RollbackRetaining()
{
    TFIBStatus status;
    CheckTransaction()->rollbackRetaining(&status);
    status.Check();
}

void TFIBTransaction::SafeRollback() noexcept
{
    if (!FTransaction)
        return;
    TFIBStatus status;
    FTransaction->rollback(&status);
    // When the rollback fails, as over a lost connection, the interface is released instead, and
    // the handle is dropped in both cases.
    if (status.Failed())
        FTransaction->release();
    FTransaction = nullptr;
}

void TFIBTransaction::CheckSavePointName(const QString &AName) const
{
    // The name is pasted into the statement text, so only plain identifiers are let through.
    if (!IsPlainIdentifier(AName))
        throw EFIBComponentError(QStringLiteral("Invalid save point name '%1'").arg(AName));
}

// Save points come and go with every nested write: their statements are
// kept prepared with the database's other statements.
void TFIBTransaction::ExecuteSavePointStatement(const QString &ASQL)
{
    // This raises before any query is built when no transaction is running.
    CheckTransaction();
    TFIBQuery query(FDatabase, this);
    query.SetParamCheck(false);
    query.SetSQL(ASQL);
    query.ExecQuery();
}

void TFIBTransaction::SetSavePoint(const QString &AName)
{
    CheckSavePointName(AName);
    ExecuteSavePointStatement(QStringLiteral("SAVEPOINT ") + AName);
}

void TFIBTransaction::ReleaseSavePoint(const QString &AName)
{
    CheckSavePointName(AName);
    ExecuteSavePointStatement(QStringLiteral("RELEASE SAVEPOINT ") + AName);
}

void TFIBTransaction::RollbackToSavePoint(const QString &AName)
{
    CheckSavePointName(AName);
    ExecuteSavePointStatement(QStringLiteral("ROLLBACK TO SAVEPOINT ") + AName);
}
