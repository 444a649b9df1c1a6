#pragma once

#include "platform/dataset/DataSet.h"
#include "platform/fibplus/FIBQuery.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class TFIBDatabase;
class TFIBTransaction;

// What a data set does with its rows.
enum class TFIBDataSetKind {
    dkReader,    // read-only
    dkOffline,   // changes stay in memory
    dkOnline     // a posted or deleted row is written to the update table
};

// A data set filled by a SELECT: fields from the statement's columns (names
// as the engine reports them), every row read into memory when it opens,
// blobs included. The SELECT's parameters are set through Params before Open.
//
// An online data set writes each posted row with a generated INSERT, UPDATE
// (changed fields only) or DELETE on UpdateTableName, finding the row by
// KeyFields (";" or "," between names), on the update transaction. When that
// transaction is not running, the statement runs in one of its own that is
// committed at once. A refused write raises and leaves the data set as it was.
class TFIBDataSet : public TDataSet
{
public:
    TFIBDataSet();
    ~TFIBDataSet() override;

    TFIBDatabase *Database() const { return FDatabase; }
    void SetDatabase(TFIBDatabase *ADatabase);
    // The transaction the rows are read in (must be running when it opens).
    TFIBTransaction *Transaction() const { return FTransaction; }
    void SetTransaction(TFIBTransaction *ATransaction);
    // The transaction of the writes; the read transaction when not set.
    TFIBTransaction *UpdateTransaction() const { return FUpdateTransaction; }
    void SetUpdateTransaction(TFIBTransaction *ATransaction) { FUpdateTransaction = ATransaction; }

    const QString &SelectSQL() const { return FSelectSQL; }
    // Also clears MoreSelectSQL.
    void SetSelectSQL(const QString &ASQL);
    // Statements of the same columns whose rows follow those of SelectSQL,
    // read with them whenever the data set opens or refreshes (a result too
    // large for one statement, such as a long key list in pieces).
    const QStringList &MoreSelectSQL() const { return FMoreSelectSQL; }
    void SetMoreSelectSQL(const QStringList &ASQLs);
    TFIBQuery &Query() { return *FQuery; }
    TFIBParam &ParamByName(const QString &AName) { return FQuery->ParamByName(AName); }

    TFIBDataSetKind Kind() const { return FKind; }
    // A reader is read-only; the others are not.
    void SetKind(TFIBDataSetKind AKind);
    const QString &UpdateTableName() const { return FUpdateTableName; }
    void SetUpdateTableName(const QString &AName) { FUpdateTableName = AName; }
    const QString &KeyFields() const { return FKeyFields; }
    void SetKeyFields(const QString &ANames) { FKeyFields = ANames; }

    // On: the data set opens with the statement's fields and no rows, without
    // running it (an empty holder of a table's columns). Changing the SQL turns it off.
    bool StructureOnly() const { return FStructureOnly; }
    void SetStructureOnly(bool AValue) { FStructureOnly = AValue; }

    // Reads the rows again (the current row kept when it still exists).
    void Refresh() override;

    // Writes the row being inserted or edited as a new row of the update
    // table, with the columns that hold a value, whatever the kind: a new
    // record's offline holder saved without an online copy of it. The data
    // set itself stays as it is (the row is neither posted nor cancelled).
    void InsertCurrentRow();
    // Writes the fields AFieldIndexes of the row being edited or inserted
    // into the update table's row of the same key (the key fields' values as
    // they stand), whatever the kind: an UPDATE naming only those columns,
    // with parameters. Fields that are not columns of the update table are
    // left out. Answers the rows written; -1 when no column was left to
    // write (nothing ran). The data set itself stays as it is.
    int UpdateCurrentRow(const QList<int> &AFieldIndexes);

protected:
    void InternalInitFieldDefs() override;
    void InternalLoadRows() override;
    void InternalClose() override;
    void InternalPostRow(const TDataSetRowChange &AChange) override;
    void InternalDeleteRow(const TDataSetRowChange &AChange) override;

private:
    void LoadRows();
    // The rows of AQuery (opened here, closed afterwards), between BeginLoad and EndLoad.
    void LoadRowsOf(TFIBQuery &AQuery);
    QStringList KeyFieldList() const;
    // EFIBComponentError when no update table is set or no field comes from it.
    void CheckUpdateTable() const;
    QString UpdateTableSql() const;
    // The table column a field writes to; empty when it is not one of the update table's.
    QString ColumnOf(int AFieldIndex) const;
    // What a field writes into a statement: date and time values as their
    // day count (no local-time conversion on the way), the rest as values.
    TFIBParam WriteParam(TField *AField, bool AOldValue) const;
    // Runs a write; the rows it affected.
    qint64 RunWrite(const QString &ASQL, const QList<TFIBParam> &AValues, bool AExpectRow);
    // "C_ID=?" for each key field, and the key's values (stored or current) into AValues.
    QStringList KeyConditions(bool AOldValues, QList<TFIBParam> &AValues);
    // An INSERT of the given fields' columns of the update table.
    void WriteInsert(const QList<int> &AFieldIndexes);

    TFIBDatabase *FDatabase = nullptr;
    TFIBTransaction *FTransaction = nullptr;
    TFIBTransaction *FUpdateTransaction = nullptr;
    QString FSelectSQL;
    QStringList FMoreSelectSQL;
    std::unique_ptr<TFIBQuery> FQuery;
    TFIBDataSetKind FKind = TFIBDataSetKind::dkReader;
    QString FUpdateTableName;
    QString FKeyFields = QStringLiteral("C_ID");
    bool FStructureOnly = false;
    // Per field: the table column behind it and its table (empty for an expression).
    QStringList FColumnNames;
    QStringList FColumnTables;
};
