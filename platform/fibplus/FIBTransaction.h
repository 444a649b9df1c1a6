#pragma once

#include "platform/core/TObject.h"

#include <QtCore/QString>

class TFIBDatabase;
class TFIBStatus;

namespace Firebird {
class ITransaction;
}

enum class TFIBTransactionMode {
    // Read-only, read committed (record versions): sees committed changes
    // and never holds back garbage collection; fit to stay open long.
    tmReadCommittedReadOnly,
    // Read-write, read committed (record versions), no waiting on a lock conflict.
    tmReadWrite,
    // Read-write snapshot (concurrency), no waiting on a lock conflict.
    tmSnapshot
};

// A transaction of one database, with save points for nested work.
class TFIBTransaction : public TObject
{
public:
    explicit TFIBTransaction(TFIBDatabase *ADatabase = nullptr);
    ~TFIBTransaction() override;
    TFIBTransaction(const TFIBTransaction &) = delete;
    TFIBTransaction &operator=(const TFIBTransaction &) = delete;

    TFIBDatabase *Database() const { return FDatabase; }
    void SetDatabase(TFIBDatabase *ADatabase);
    TFIBTransactionMode Mode() const { return FMode; }
    // Takes effect at the next start.
    void SetMode(TFIBTransactionMode AMode) { FMode = AMode; }

    bool InTransaction() const { return FTransaction != nullptr; }
    bool Active() const { return InTransaction(); }
    // EFIBComponentError when already running or the database is not connected.
    void StartTransaction();
    void Commit();
    void Rollback();
    // Commits the work and goes on in the same transaction context.
    void CommitRetaining();
    void RollbackRetaining();
    // Rolls back when running; never raises (a lost connection drops the transaction).
    void SafeRollback() noexcept;

    // Save points: plain identifiers only.
    void SetSavePoint(const QString &AName);
    void ReleaseSavePoint(const QString &AName);
    void RollbackToSavePoint(const QString &AName);

    // For the other components: the running transaction or EFIBComponentError.
    Firebird::ITransaction *CheckTransaction() const;
    Firebird::ITransaction *Handle() const { return FTransaction; }

private:
    friend class TFIBDatabase;
    void ExecuteSavePointStatement(const QString &ASQL);
    // After a failed commit: true when the failure was an object held by the
    // database's kept statements and they were freed (AStatus cleared).
    bool FreedStatementsHoldingObject(TFIBStatus &AStatus);
    void CheckSavePointName(const QString &AName) const;

    TFIBDatabase *FDatabase;
    TFIBTransactionMode FMode = TFIBTransactionMode::tmReadWrite;
    Firebird::ITransaction *FTransaction = nullptr;
};
