#pragma once

#include "persistence/connection/ConnectionTypes.h"
#include "persistence/connection/DataSetSource.h"
#include "persistence/connection/DBEventAlerter.h"
#include "persistence/connection/DBUserManager.h"
#include "platform/core/DateTime.h"
#include "platform/core/TObject.h"
#include "platform/core/Variant.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>

class IkwStrObjMap;

// Names the key fields (";"-separated) of a table for updatable data sets.
using TGetKeyFieldsFunc = std::function<QString(const QString &ATableName)>;

// The abstract database connection: every piece of persistence code reaches
// the database through one. It opens and closes the database, nests
// transactions, runs SQL as one of three kinds of data set, formats values as
// SQL literals of its engine and knows the engine's wildcard, escape and
// first-rows syntax. The data-file object owns it.
class TkwConnectionBase : public TObject
{
public:
    TkwConnectionBase();
    ~TkwConnectionBase() override;
    TkwConnectionBase(const TkwConnectionBase &) = delete;
    TkwConnectionBase &operator=(const TkwConnectionBase &) = delete;

    // Empties the structure cache, then DoOpen. Failures arrive as the
    // EkwDBException kinds.
    void Open(const QString &ADataSource, const QString &AUserName, const QString &APassword, bool AExclusive);
    // Empties the structure cache, then DoClose.
    void Close();
    bool Active() const { return GetActive(); }

    // ExecuteReader, ExecuteOffline or ExecuteOnline by type; nullptr for any
    // other value (nothing runs).
    IDataSetSourcePtr ExecuteQuery(const QString &ASQL, TkwDataSetType ADataSetType);
    // The same with values as parameters: each "?" of the text (outside
    // quotes) takes the next of AParams, a null Variant is NULL. The text
    // stays the same whatever the values, so an engine that keeps prepared
    // statements prepares it once; the values stay with the data set when it
    // is refreshed, or re-queried on its own text. Here the values are
    // written into the text as this connection's literals.
    virtual IDataSetSourcePtr ExecuteQuery(const QString &ASQL, const QList<Variant> &AParams,
                                           TkwDataSetType ADataSetType);
    // One result of the asked kind made of several statements of the same
    // columns (a result too large for one statement): their rows in the order
    // of the statements. Here the first statement's result with the rows of
    // the others appended; an engine that can re-read all of them when the
    // result is refreshed, re-sorted or re-queried does so instead.
    virtual IDataSetSourcePtr ExecuteQueryParts(const QStringList &ASQLs, TkwDataSetType ADataSetType);
    // Runs each non-blank ";"-separated piece with ExecuteNonQuery, in order,
    // in no transaction of its own; the first failure stops the run.
    void ExecuteMultiQuery(const QString &ASQL);
    // The non-blank ";"-separated pieces of a script, trimmed, in order:
    // the statements ExecuteMultiQuery runs.
    static QStringList SplitStatements(const QString &ASQL);
    bool IsOnlineDataSet(const IDataSetSourcePtr &ADataSetSource) const;
    // A new empty holder with the table's structure.
    IDataSetSourcePtr CreateDataHolder(const QString &ATableName, bool AOnline);
    // Writes the holder's current row (being inserted or edited) as a new row
    // of ATableName when the connection can do so straight from the holder;
    // false when it cannot, and the caller copies the row into an online
    // holder of the table instead.
    virtual bool InsertHolderRow(const IDataSetSourcePtr &AHolder, const QString &ATableName);
    // Writes the fields AFieldIndexes of the holder's current row (being
    // edited) into the row of ATableName it stands for (same key), straight
    // from the holder, when the connection can do so: an UPDATE naming only
    // those columns. ARowFound tells whether the table still has the row.
    // False when it cannot (or no listed field is a column of the table), and
    // the caller writes through an online holder of the table instead.
    virtual bool UpdateHolderRow(const IDataSetSourcePtr &AHolder, const QString &ATableName,
                                 const QList<int> &AFieldIndexes, bool &ARowFound);
    // Posts the row an online holder of this connection is inserting or
    // editing, which writes it to its table at once. Here a plain Post.
    virtual void PostOnlineRow(const IDataSetSourcePtr &ARow);
    // The table's column names joined by "," (no blanks), in field order.
    QString GetTableColumns(const QString &ATableName, TGetTableColumnsKind AKind);
    // The literal of a variant, by its type; empty for null, empty and other types.
    QString VarToSQL(const Variant &AValue) const;
    // ASQL with each "?" outside quotes replaced by the literal of the next of
    // AParams ("NULL" for a null value); EDatabaseError when the counts differ.
    QString BindParamsAsLiterals(const QString &ASQL, const QList<Variant> &AParams) const;

    const TGetKeyFieldsFunc &OnGetKeyFields() const { return FOnGetKeyFields; }
    void SetOnGetKeyFields(const TGetKeyFieldsFunc &AFunc) { FOnGetKeyFields = AFunc; }
    // OnGetKeyFields for the table, or "C_ID" when it is not assigned.
    QString KeyFieldsOf(const QString &ATableName) const;

    // --- engine operations ---------------------------------------------
    virtual std::unique_ptr<TDataSet> CreateTableDataSet(const QString &ATableName, bool AOnline) = 0;
    virtual bool CanCloneTableDataSet() const { return true; }
    virtual std::unique_ptr<TDataSet> CloneTableDataSet(TDataSet *ASource);
    virtual IDBUserManagerPtr UserManager() { return nullptr; }
    virtual IDBEventAlerterPtr EventAlerter() { return nullptr; }

    // Returns the new nesting depth.
    virtual int BeginTrans() = 0;
    virtual void CommitTrans() = 0;
    virtual void RollbackTrans() = 0;
    virtual bool InTransaction() const = 0;

    // Told how the outermost transaction ended: ARolledBack when it was rolled
    // back, or when a nested level of it was rolled back after the call was
    // registered (work done meanwhile may be undone although the rest was
    // committed). Must not raise.
    using TTransactionEndProc = std::function<void(bool ARolledBack)>;
    // Runs AProc once, when the outermost transaction running now ends; false
    // (and AProc is dropped) when no transaction runs. A connection closed
    // before the end drops it too.
    bool CallWhenTransactionEnds(TTransactionEndProc AProc);

    virtual IDataSetSourcePtr ExecuteReader(const QString &ASQL) = 0;
    virtual IDataSetSourcePtr ExecuteOffline(const QString &ASQL) = 0;
    virtual IDataSetSourcePtr ExecuteOnline(const QString &ASQL) = 0;
    // Rows affected.
    virtual int ExecuteNonQuery(const QString &ASQL) = 0;
    // The same with values as parameters: each "?" of the text (outside
    // quotes) takes the next of AParams, a null Variant is NULL. The text
    // stays the same whatever the values, so an engine that keeps prepared
    // statements prepares it once. Here the values are written into the text
    // as this connection's literals.
    virtual int ExecuteNonQuery(const QString &ASQL, const QList<Variant> &AParams);
    // AParams in parameter order.
    virtual void ExecuteStoredProc(const QString &AStoredProcName, const QList<Variant> &AParams) = 0;
    virtual bool IsOnlineDataSet(TDataSet *ADataSet) const = 0;
    // Reopens the holder's data set on new SQL.
    virtual void ReQuery(const IDataSetSourcePtr &ADataSetSource, const QString &ASQL) = 0;
    // Re-sorts the holder's rows in memory ("A, B DESC"; ORDER BY is ignored).
    virtual void ReSort(const IDataSetSourcePtr &ADataSetSource, const QString &ASort, bool bReQuery) = 0;

    // --- literals and syntax -------------------------------------------
    virtual QString IntToSQL(int AValue) const;
    virtual QString Int64ToSQL(qint64 AValue) const;
    virtual QString FloatToSQL(double AValue) const;      // "0.0#", "." separator
    virtual QString CurrToSQL(double AValue) const;       // "0.0#", "." separator
    virtual QString BoolToSQL(bool AValue) const;         // "-1" / "0"
    virtual QString StrToSQL(const QString &AValue) const;  // quoted, quotes doubled
    virtual QString WideStrToSQL(const QString &AValue) const;
    virtual QString DateTimeToSQL(TDateTime AValue) const = 0;
    virtual QString DateTimeToFilterSQL(TDateTime AValue) const;
    virtual QString GetTopClause() const;                 // "TOP"
    virtual QString GetWildcardOfZeroOrMoreCharacters() const;  // "%"
    virtual QString GetWildcardOfOneCharacter() const;    // "_"
    virtual QString GetEscapeCharacter() const;           // "\"
    // AValue made literal inside a LIKE pattern (wildcards and the escape
    // character escaped); empty for an unknown position.
    virtual QString StrToLikeCondition(const QString &AValue, TConditionPosition AConditionPosition) const;
    virtual QString GetFilterOfIsNull() const;            // "IS NULL"

protected:
    virtual void DoOpen(const QString &ADataSource, const QString &AUserName, const QString &APassword,
                        bool AExclusive) = 0;
    virtual void DoClose() = 0;
    virtual bool GetActive() const = 0;

    // The engine's transaction steps report here: a nested level was rolled
    // back while the outer transaction goes on; the outermost transaction
    // was committed or rolled back (the procedures of CallWhenTransactionEnds
    // then run).
    void NestedTransactionRolledBack();
    void OutermostTransactionEnded(bool ARolledBack);

private:
    struct TPendingTransactionEnd
    {
        TTransactionEndProc Proc;
        bool RolledBack = false;
    };

    // The cached structure data set of a table, made on first use.
    TDataSet *StructureDataSet(const QString &ATableName);
    void ClearDataHolders();

    std::shared_ptr<IkwStrObjMap> FDataHolders;
    TGetKeyFieldsFunc FOnGetKeyFields;
    QList<TPendingTransactionEnd> FTransactionEndProcs;
};
