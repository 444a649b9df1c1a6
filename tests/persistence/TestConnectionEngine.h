#pragma once

#include "persistence/connection/KwConnectionBase.h"

#include <QtCore/QStringList>

// A connection without a database, for the base class's own logic. Tables:
// "T_Person" (C_ID Integer, C_Name String, C_Note Memo, C_Photo Blob,
// C_Code String, C_Birthday DateTime); any other name is unknown
// (CreateTableDataSet gives nullptr). Statements run by ExecuteNonQuery are
// recorded; a statement equal to FailingStatement raises.
class TTestConnectionEngine : public TkwConnectionBase
{
public:
    std::unique_ptr<TDataSet> CreateTableDataSet(const QString &ATableName, bool AOnline) override;
    bool CanCloneTableDataSet() const override { return FCanClone; }
    int BeginTrans() override { return 0; }
    void CommitTrans() override {}
    void RollbackTrans() override {}
    bool InTransaction() const override { return false; }
    IDataSetSourcePtr ExecuteReader(const QString &ASQL) override;
    IDataSetSourcePtr ExecuteOffline(const QString &ASQL) override;
    IDataSetSourcePtr ExecuteOnline(const QString &ASQL) override;
    int ExecuteNonQuery(const QString &ASQL) override;
    using TkwConnectionBase::ExecuteNonQuery;
    void ExecuteStoredProc(const QString &, const QList<Variant> &) override {}
    // The data sets of CreateTableDataSet(online) and ExecuteOnline.
    bool IsOnlineDataSet(TDataSet *ADataSet) const override;
    using TkwConnectionBase::IsOnlineDataSet;
    void ReQuery(const IDataSetSourcePtr &, const QString &) override {}
    void ReSort(const IDataSetSourcePtr &, const QString &, bool) override {}
    QString DateTimeToSQL(TDateTime AValue) const override;

    bool FCanClone = true;
    bool FActive = false;
    QString FFailingStatement;
    QStringList FStatements;      // ExecuteNonQuery, in order
    QStringList FQueries;         // "Reader: SQL", "Offline: SQL", "Online: SQL"
    QStringList FTableDataSetsMade;  // "T_Person offline", "T_Person online"

protected:
    void DoOpen(const QString &, const QString &, const QString &, bool) override { FActive = true; }
    void DoClose() override { FActive = false; }
    bool GetActive() const override { return FActive; }

private:
    IDataSetSourcePtr Query(const QString &AKind, const QString &ASQL);
};
