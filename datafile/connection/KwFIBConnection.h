#pragma once

#include "persistence/connection/KwConnectionBase.h"

#include <QtCore/QStringList>

#include <exception>
#include <functional>
#include <memory>

class IkwMessageForm;
class TkwFIBDatabase;
class TFIBDataSet;
class TFIBTransaction;
class TFIBQuery;

// The connection of every current data file: a Firebird database, locally
// through the embedded engine or on a server ("host[/port]:path"). It keeps a
// read transaction (read-only, read-committed) and a write transaction,
// emulates nested transactions with save points, maps open failures to the
// connection exceptions, and on a lost server connection tries to reconnect
// while a message box shows.
class TkwFIBConnection : public TkwConnectionBase
{
public:
    explicit TkwFIBConnection(bool AUTF8Connect = true);
    ~TkwFIBConnection() override;

    TkwFIBDatabase *Database() const { return FDatabase.get(); }

    std::unique_ptr<TDataSet> CreateTableDataSet(const QString &ATableName, bool AOnline) override;
    bool CanCloneTableDataSet() const override { return false; }
    IDBUserManagerPtr UserManager() override;
    IDBEventAlerterPtr EventAlerter() override;

    int BeginTrans() override;
    void CommitTrans() override;
    void RollbackTrans() override;
    bool InTransaction() const override;

    IDataSetSourcePtr ExecuteReader(const QString &ASQL) override;
    IDataSetSourcePtr ExecuteOffline(const QString &ASQL) override;
    IDataSetSourcePtr ExecuteOnline(const QString &ASQL) override;
    using TkwConnectionBase::ExecuteQuery;
    // The values travel as parameters of the data set's statement (kept
    // prepared for the next data set of the same text) and stay with it when
    // it is refreshed, re-sorted with a re-read or re-queried on its own text.
    IDataSetSourcePtr ExecuteQuery(const QString &ASQL, const QList<Variant> &AParams,
                                   TkwDataSetType ADataSetType) override;
    // One data set over all the statements: refreshing, re-sorting with a
    // re-read and re-querying it with its own SelectSQL read every one again.
    IDataSetSourcePtr ExecuteQueryParts(const QStringList &ASQLs, TkwDataSetType ADataSetType) override;
    int ExecuteNonQuery(const QString &ASQL) override;
    // The values travel as parameters of the statement, kept prepared for
    // the next run of the same text.
    int ExecuteNonQuery(const QString &ASQL, const QList<Variant> &AParams) override;
    void ExecuteStoredProc(const QString &AStoredProcName, const QList<Variant> &AParams) override;
    bool IsOnlineDataSet(TDataSet *ADataSet) const override;
    using TkwConnectionBase::IsOnlineDataSet;
    bool InsertHolderRow(const IDataSetSourcePtr &AHolder, const QString &ATableName) override;
    bool UpdateHolderRow(const IDataSetSourcePtr &AHolder, const QString &ATableName,
                         const QList<int> &AFieldIndexes, bool &ARowFound) override;
    // A change of a stored row is told as UpdateHolderRow tells it when the
    // connection is lost on the way; an insert as one that was not done.
    void PostOnlineRow(const IDataSetSourcePtr &ARow) override;
    void ReQuery(const IDataSetSourcePtr &ADataSetSource, const QString &ASQL) override;
    void ReSort(const IDataSetSourcePtr &ADataSetSource, const QString &ASort, bool bReQuery) override;

    QString BoolToSQL(bool AValue) const override;        // "1" / "0"
    QString DateTimeToSQL(TDateTime AValue) const override;  // 'yyyy-mm-dd hh:nn:ss'
    QString GetTopClause() const override;                // "FIRST"

    // Runs a whole script (SET TERM understood) on the write transaction.
    void ExecuteScript(const QString &ASQL);
    // The next value of a generator (increment 1).
    qint64 Gen_ID(const QString &AGeneratorName);
    // Later ExecuteNonQuery calls start and commit a transaction of their own.
    void SetAutoCommit();

    // The table a data set of ASQL writes to: the word behind the first
    // " from " (any case), up to the next blank, spelled as in ASQL; empty
    // when there is none.
    static QString UpdateTableOf(const QString &ASQL);
    // ExecuteNonQuery's text: "DELETE FROM P_" and "UPDATE P_" at the start
    // (any case) go to the view V_ of the same name.
    static QString RedirectToView(const QString &ASQL);

    // AError is the engine's word that a database file's content is damaged:
    // pages it cannot read or that make no sense.
    static bool IsDamagedFileError(const std::exception &AError);
    // AError is the engine's refusal of a statement for want of a privilege.
    static bool IsNoPrivilegeError(const std::exception &AError);

    // Names of the open save points, innermost last.
    const QStringList &SavePoints() const { return FSavePoints; }

    // --- Lost server connection -----------------------------------------
    // What ends the program after the user gave up reconnecting (the exit
    // code is 1); by default the process ends at once. Tests replace it.
    using TExitHook = std::function<void(int AExitCode)>;
    static void SetExitHook(const TExitHook &AHook);
    // The wait after a failed reconnect try, 10 000 ms unless set; 0 or less
    // restores the default.
    static void SetReconnectInterval(int AMilliseconds);
    static int ReconnectInterval();
    // Reconnect tries when no window layer can show the box; 3 unless set.
    static void SetReconnectTriesWithoutUi(int ATries);
    static int ReconnectTriesWithoutUi();

protected:
    void DoOpen(const QString &ADataSource, const QString &AUserName, const QString &APassword,
                bool AExclusive) override;
    void DoClose() override;
    bool GetActive() const override;

private:
    // What an operation run through Guarded may do: only read (a data set
    // opened, a transaction started, a generator stepped), or write.
    enum class TGuardedKind { gkReads, gkWrites };
    // Runs AOperation; a lost server connection it raises on an opened
    // database first runs the reconnect procedure. Once connected again, an
    // operation that only reads, outside a transaction of its caller, runs
    // once more on the new connection. Nothing that writes runs again: when
    // a commit had been asked for (CommitTrans, a statement or procedure with
    // its own commit, a script) the server may have committed with only its
    // answer lost, and EkwDBReconnectedOperationMayBeDone is raised (so it is
    // for the update of a holder's row, UpdateHolderRow, and for the change
    // of a stored row an online holder posts, PostOnlineRow, whose saves are
    // told as ones whose commit met the lost connection); else the
    // transaction and what it wrote were lost with the connection, and
    // EkwDBReconnectedOperationNotDone is raised. A reconnect given up lets
    // the original error reach the caller.
    template <typename F>
    decltype(auto) Guarded(F &&AOperation, TGuardedKind AKind = TGuardedKind::gkReads);
    // Commits the write transaction; a lost connection from here on leaves
    // open whether the server committed.
    void CommitWriteTransaction();
    // Runs the lost-connection handling for AError; true when the database
    // is connected again.
    bool HandleFailure(const std::exception &AError);
    // The database component's lost-connection handler.
    void LostConnect();
    // Runs while the reconnect box shows; closes it with OK once connected.
    void ReconnectProcedure(IkwMessageForm *AForm);
    bool TryReconnect();
    void AbortAfterLostConnection();

    // The read transaction, started when it is not running.
    TFIBTransaction *ReadTransaction();
    // The transaction new data sets read in.
    TFIBTransaction *DataSetTransaction();
    // AStructureOnly: the fields of the statement and no rows, without running it.
    // AMoreSQL: statements whose rows follow those of ASQL (TFIBDataSet::MoreSelectSQL).
    // AParams: the values of the "?" of ASQL, in order.
    std::unique_ptr<TFIBDataSet> NewDataSet(const QString &ASQL, bool AOnline, bool AReader, bool AStructureOnly,
                                            const QStringList &AMoreSQL, const QList<Variant> &AParams);
    std::unique_ptr<TFIBDataSet> CreateDataSet(const QString &ASQL, bool AOnline, bool AReader,
                                               bool AStructureOnly = false, const QStringList &AMoreSQL = {},
                                               const QList<Variant> &AParams = {});

    bool FUTF8Connect;
    std::unique_ptr<TkwFIBDatabase> FDatabase;
    std::unique_ptr<TFIBTransaction> FTransaction;
    std::unique_ptr<TFIBTransaction> FUpdateTransaction;
    QStringList FSavePoints;
    std::unique_ptr<TFIBQuery> FQuery;
    bool FAutoCommit = false;
    IDBUserManagerPtr FUserManager;
    IDBEventAlerterPtr FEventAlerter;
    int FGuardDepth = 0;
    // The outermost guarded operation has asked the server to commit, or
    // sent a change whose answer decides what the caller is told: a lost
    // connection leaves open whether it was done.
    bool FCommitAsked = false;
};
