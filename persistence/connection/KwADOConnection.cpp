/*
 * Runs the connection's statements on an in-memory working copy; whether that copy exists is what
 * counts as open. NewWorkingCopy creates the copy and DoClose drops it. Each query goes through
 * NewDataSet, which fails while closed and takes the updatable table from the first FROM and the
 * key fields from KeyFieldsOf. The data set is then opened, passed to DoAfterOpen and wrapped in a
 * data-set source. Its attached flag decides whether its changes go back to the copy, and the
 * copy's nesting level decides which transaction end is reported to the base class.
 */
#include "persistence/connection/KwADOConnection.h"

#include "persistence/connection/AdoDataSet.h"
#include "persistence/views/DataSetSortInfo.h"
#include "platform/ado/AdoWorkingCopy.h"
#include "platform/dataset/DatabaseError.h"

#include <QtCore/QRegularExpression>

namespace
{
// The table a statement reads from: the word after the first FROM.
QString AdoUpdateTableOf(const QString &ASQL)
{
    // Matches the first whole-word FROM, in any case, followed by a plain identifier: for "select
    // a from T_Orders o where ..." the capture is "T_Orders"; no match gives an empty table name.
    static const QRegularExpression from(QStringLiteral("\\bFROM\\s+([A-Za-z_][A-Za-z0-9_]*)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = from.match(ASQL);
    return m.hasMatch() ? m.captured(1) : QString();
}
} // namespace

TkwADOConnection::TkwADOConnection() = default;

TkwADOConnection::~TkwADOConnection() = default;

TAdoWorkingCopy *TkwADOConnection::NewWorkingCopy()
{
    // Any earlier copy is destroyed here; data sets made on it were given its raw pointer.
    FCopy = std::make_unique<TAdoWorkingCopy>();
    return FCopy.get();
}

void TkwADOConnection::DoClose()
{
    // After this GetActive reports false, NewDataSet, BeginTrans and ExecuteNonQuery raise, and
    // commit and rollback do nothing.
    FCopy.reset();
}

bool TkwADOConnection::GetActive() const
{
    return FCopy != nullptr;
}

void TkwADOConnection::PrepareDataSet(TAdoDataSet *ADataSet)
{
    (void)ADataSet;
}

void TkwADOConnection::DoAfterOpen(TAdoDataSet *ADataSet)
{
    (void)ADataSet;
}

std::unique_ptr<TAdoDataSet> TkwADOConnection::NewDataSet(const QString &ASQL, bool AOnline)
{
    if (!FCopy)
        throw EDatabaseError(QStringLiteral("The connection is not open"));
    // The table name and key list are what the data set needs to write its changes back; a key
    // text "C_ID;C_NO" becomes two names, and empty pieces are skipped.
    const QString table = AdoUpdateTableOf(ASQL);
    auto dataSet = std::make_unique<TAdoDataSet>(FCopy.get(), ASQL, table,
                                                 KeyFieldsOf(table).split(u';', Qt::SkipEmptyParts), AOnline);
    PrepareDataSet(dataSet.get());
    return dataSet;
}

IDataSetSourcePtr TkwADOConnection::ExecuteReader(const QString &ASQL)
{
    std::unique_ptr<TAdoDataSet> dataSet = NewDataSet(ASQL, false);
    // A reader is created with AOnline false and is otherwise opened like the other kinds.
    dataSet->Open();
    DoAfterOpen(dataSet.get());
    return TDataSetSource::Create(std::move(dataSet));
}

IDataSetSourcePtr TkwADOConnection::ExecuteOnline(const QString &ASQL)
{
    std::unique_ptr<TAdoDataSet> dataSet = NewDataSet(ASQL, true);
    dataSet->Open();
    DoAfterOpen(dataSet.get());
    return TDataSetSource::Create(std::move(dataSet));
}

IDataSetSourcePtr TkwADOConnection::ExecuteOffline(const QString &ASQL)
{
    // Opened online so that the rows are read from the working copy, then detached so that later
    // changes stay in the data set's memory.
    IDataSetSourcePtr result = ExecuteOnline(ASQL);
    static_cast<TAdoDataSet *>(result->DataSet())->SetAttached(false);
    return result;
}

std::unique_ptr<TDataSet> TkwADOConnection::CreateTableDataSet(const QString &ATableName, bool AOnline)
{
    // The condition 1<>1 is never true, so the open reads the columns but no rows; the data set is
    // opened online and set to AOnline only afterwards.
    std::unique_ptr<TAdoDataSet> dataSet =
        NewDataSet(QStringLiteral("SELECT * FROM ") + ATableName + QStringLiteral(" WHERE 1<>1"), true);
    dataSet->SetStructureOnly(true);
    dataSet->Open();
    DoAfterOpen(dataSet.get());
    dataSet->SetAttached(AOnline);
    return dataSet;
}

std::unique_ptr<TDataSet> TkwADOConnection::CloneTableDataSet(TDataSet *ASource)
{
    // A null source gives nullptr, which CreateDataHolder turns into EInvalidOperation.
    return ASource ? ASource->CopyStructure() : nullptr;
}

int TkwADOConnection::BeginTrans()
{
    if (!FCopy)
        throw EDatabaseError(QStringLiteral("The connection is not open"));
    // Returns the depth after the begin: 1 for the outermost transaction, 2 for the first nested
    // one.
    FCopy->BeginTransaction();
    return FCopy->TransactionLevel();
}

void TkwADOConnection::CommitTrans()
{
    if (!FCopy)
        return;
    FCopy->CommitTransaction();
    // Only the commit that brings the level back to 0 runs the pending procedures, telling them
    // false.
    if (FCopy->TransactionLevel() == 0)
        OutermostTransactionEnded(false);
}

void TkwADOConnection::RollbackTrans()
{
    if (!FCopy)
        return;
    FCopy->RollbackTransaction();
    // At level 0 the procedures run with true; a nested rollback only marks the procedures
    // registered so far, which then see true even if the outer transaction commits.
    if (FCopy->TransactionLevel() == 0)
        OutermostTransactionEnded(true);
    else
        NestedTransactionRolledBack();
}

bool TkwADOConnection::InTransaction() const
{
    return FCopy && FCopy->TransactionLevel() > 0;
}

int TkwADOConnection::ExecuteNonQuery(const QString &ASQL)
{
    if (!FCopy)
        throw EDatabaseError(QStringLiteral("The connection is not open"));
    return FCopy->Execute(ASQL);
}

void TkwADOConnection::ExecuteStoredProc(const QString &AStoredProcName, const QList<Variant> &AParams)
{
    (void)AStoredProcName;
    (void)AParams;
}

bool TkwADOConnection::IsOnlineDataSet(TDataSet *ADataSet) const
{
    const auto *dataSet = dynamic_cast<const TAdoDataSet *>(ADataSet);
    // Only attached data sets of this class count as online; an offline result or a data set of
    // another class gives false.
    return dataSet && dataSet->Attached();
}

void TkwADOConnection::ReQuery(const IDataSetSourcePtr &ADataSetSource, const QString &ASQL)
{
    auto *dataSet = ADataSetSource ? dynamic_cast<TAdoDataSet *>(ADataSetSource->DataSet()) : nullptr;
    if (!dataSet)
        throw EDatabaseError(QStringLiteral("No data set to query"));
    // The attached state is saved because the reopen is done attached, reading from the working
    // copy; the former state is put back on success and on failure.
    const bool attached = dataSet->Attached();
    // Controls stay disabled during the reopen and are enabled again on both paths, so the calls
    // stay paired.
    dataSet->DisableControls();
    try {
        if (dataSet->Active())
            dataSet->Close();
        dataSet->SetAttached(true);
        dataSet->SetSQL(ASQL);
        dataSet->Open();
        DoAfterOpen(dataSet);
        dataSet->SetAttached(attached);
    } catch (...) {
        dataSet->SetAttached(attached);
        dataSet->EnableControls();
        throw;
    }
    dataSet->EnableControls();
}

void TkwADOConnection::ReSort(const IDataSetSourcePtr &ADataSetSource, const QString &ASort, bool bReQuery)
{
    auto *dataSet = ADataSetSource ? dynamic_cast<TAdoDataSet *>(ADataSetSource->DataSet()) : nullptr;
    if (!dataSet)
        throw EDatabaseError(QStringLiteral("No data set to sort"));
    if (bReQuery) {
        // With bReQuery the sort is written into the data set's SQL and the rows are read again.
        ReQuery(ADataSetSource, TDataSetSortInfo::ApplyToSQL(dataSet->SQL(), ASort));
        return;
    }
    QStringList names;
    // Otherwise the sort becomes the data set's ";"-separated sort field names: "A, B DESC" (after
    // ExcludeOrderBy) becomes "A;B DESC", and blank pieces are dropped.
    for (const QString &part : TDataSetSortInfo::ExcludeOrderBy(ASort).split(u',', Qt::SkipEmptyParts)) {
        QString name = part.trimmed();
        if (!name.isEmpty())
            names << name;
    }
    dataSet->SetSortFieldNames(names.join(u';'));
}
