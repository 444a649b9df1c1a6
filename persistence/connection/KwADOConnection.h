#pragma once

#include "persistence/connection/KwConnectionBase.h"

#include <memory>

class TAdoDataSet;
class TAdoWorkingCopy;

// The connection to the older data files that are Access databases. Here
// the file is read into an in-memory working copy (TAdoWorkingCopy) when it
// is opened, and every statement runs on that copy: the file itself is
// never written. Transactions nest as save points of the copy; data sets
// are the copy's rows, online ones writing their changes back to it,
// offline ones keeping them in memory. The Access flavour (the open, date
// literals) comes from the subclass.
class TkwADOConnection : public TkwConnectionBase
{
public:
    TkwADOConnection();
    ~TkwADOConnection() override;

    // The working copy of the open file (nullptr while closed).
    TAdoWorkingCopy *WorkingCopy() const { return FCopy.get(); }

    std::unique_ptr<TDataSet> CreateTableDataSet(const QString &ATableName, bool AOnline) override;
    std::unique_ptr<TDataSet> CloneTableDataSet(TDataSet *ASource) override;

    int BeginTrans() override;
    void CommitTrans() override;
    void RollbackTrans() override;
    bool InTransaction() const override;

    IDataSetSourcePtr ExecuteReader(const QString &ASQL) override;
    IDataSetSourcePtr ExecuteOffline(const QString &ASQL) override;
    IDataSetSourcePtr ExecuteOnline(const QString &ASQL) override;
    int ExecuteNonQuery(const QString &ASQL) override;
    using TkwConnectionBase::ExecuteNonQuery;
    // Runs nothing: the Access files have no stored procedures.
    void ExecuteStoredProc(const QString &AStoredProcName, const QList<Variant> &AParams) override;
    bool IsOnlineDataSet(TDataSet *ADataSet) const override;
    using TkwConnectionBase::IsOnlineDataSet;
    void ReQuery(const IDataSetSourcePtr &ADataSetSource, const QString &ASQL) override;
    void ReSort(const IDataSetSourcePtr &ADataSetSource, const QString &ASort, bool bReQuery) override;

protected:
    // Settings of every new data set; nothing here.
    virtual void PrepareDataSet(TAdoDataSet *ADataSet);
    // Called with each data set after it was opened; nothing here.
    virtual void DoAfterOpen(TAdoDataSet *ADataSet);

    void DoClose() override;
    bool GetActive() const override;
    // Starts an empty working copy (the subclass's open fills it).
    TAdoWorkingCopy *NewWorkingCopy();

private:
    std::unique_ptr<TAdoDataSet> NewDataSet(const QString &ASQL, bool AOnline);

    std::unique_ptr<TAdoWorkingCopy> FCopy;
};
