#pragma once

#include "platform/core/TObject.h"
#include "platform/fibplus/FIBColumn.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

class TFIBTransaction;
class TFIBQuery;
class TFIBEventAlerter;
struct TFIBDataSetShape;

namespace Firebird {
class IAttachment;
class IStatement;
class IMessageMetadata;
}

// A connection to one Firebird database. The database name is a local file
// path (through the embedded engine) or "server[/port]:path" (through a
// server). The connect character set defaults to "UTF8": texts travel as UTF-8.
class TFIBDatabase : public TObject
{
public:
    TFIBDatabase();
    ~TFIBDatabase() override;
    TFIBDatabase(const TFIBDatabase &) = delete;
    TFIBDatabase &operator=(const TFIBDatabase &) = delete;

    const QString &DatabaseName() const { return FDatabaseName; }
    void SetDatabaseName(const QString &AName) { FDatabaseName = AName; }
    const QString &UserName() const { return FUserName; }
    void SetUserName(const QString &AName) { FUserName = AName; }
    const QString &Password() const { return FPassword; }
    void SetPassword(const QString &APassword) { FPassword = APassword; }
    // Empty = the client library's default.
    const QString &CharSet() const { return FCharSet; }
    void SetCharSet(const QString &ACharSet) { FCharSet = ACharSet; }
    // Seconds to wait for a server to answer a connect; 0 = the client library's default.
    int ConnectTimeout() const { return FConnectTimeout; }
    void SetConnectTimeout(int ASeconds) { FConnectTimeout = ASeconds; }
    const QString &RoleName() const { return FRoleName; }
    void SetRoleName(const QString &ARole) { FRoleName = ARole; }

    // EFIBError when the engine refuses; EFIBComponentError when already connected.
    void Connect();
    // Closes the connection; transactions still running are rolled back by the
    // engine. Never raises: a connection that is already gone is just dropped.
    void Disconnect();
    bool Connected() const { return FAttachment != nullptr; }
    void SetConnected(bool AValue);

    // The default character set CreateDatabase gives a new database: "UTF8"
    // unless set; empty = none (NONE).
    const QString &DefaultCharSet() const { return FDefaultCharSet; }
    void SetDefaultCharSet(const QString &ACharSet) { FDefaultCharSet = ACharSet; }
    // Creates the database file (dialect 3, the default character set above)
    // and stays connected to it.
    void CreateDatabase(int APageSize = 8192);
    // Removes the database file of the connection; disconnected afterwards.
    void DropDatabase();

    // The engine's version text ("WI-V3.0.11.33703 Firebird 3.0" ...), empty when not connected.
    QString ServerVersion() const;

    // The next value of a generator (sequence): GEN_ID(AName, AStep) in a
    // read-only transaction of its own. AName must be a plain identifier.
    qint64 GenID(const QString &AName, qint64 AStep = 1);
    // The same inside a running transaction of this database (the value is
    // taken for good whatever becomes of the transaction).
    qint64 GenID(const QString &AName, qint64 AStep, TFIBTransaction *ATransaction);

    // Statements of finished queries are kept prepared for the next query of
    // the same text (StatementCacheSize of them). When the cache is full the
    // oldest statement that was never run again goes (a text with its values
    // written in, most likely), and only when every kept statement has served
    // again the oldest of all: the statements every save runs stay however
    // many one-off texts run between two saves. Schema changes through this
    // connection free them first; FreeStatementCache frees them at once.
    static constexpr int StatementCacheSize = 64;
    void FreeStatementCache();
    int CachedStatementCount() const { return static_cast<int>(FStatementCache.size()); }

    // What the queries of this connection did since it was made (or the
    // counts were reset): statements run and statements the engine prepared.
    // For tests and benchmarks; a trace, when set, sees the text of every
    // prepare and every run.
    struct TStatementCounts
    {
        qint64 Executed = 0;
        qint64 Prepared = 0;
    };
    enum class TStatementEvent { sePrepared, seExecuted };
    using TStatementTrace = std::function<void(const QString &ASQL, TStatementEvent AEvent)>;
    const TStatementCounts &StatementCounts() const { return FStatementCounts; }
    void ResetStatementCounts() { FStatementCounts = TStatementCounts(); }
    void SetStatementTrace(TStatementTrace ATrace) { FStatementTrace = std::move(ATrace); }

    // For the other components.
    Firebird::IAttachment *Attachment() const { return FAttachment; }
    // The attachment, or EFIBComponentError "Database not connected".
    Firebird::IAttachment *CheckAttachment() const;

private:
    friend class TFIBTransaction;
    friend class TFIBQuery;
    friend class TFIBEventAlerter;
    QByteArray BuildDpb(bool ACreate, int APageSize) const;
    // A prepared statement with what a query reads of it once.
    struct TPreparedStatement
    {
        QByteArray SQL;
        int Reuses = 0;   // how often a query took it from the cache
        Firebird::IStatement *Statement = nullptr;
        int Type = 0;
        Firebird::IMessageMetadata *InMeta = nullptr;
        Firebird::IMessageMetadata *OutMeta = nullptr;
        std::vector<TFIBColumn> InColumns;
        std::vector<TFIBColumn> Columns;
        // What a data set built from the columns (kept for the next one).
        std::shared_ptr<const TFIBDataSetShape> Shape;
    };
    // The kept statement of the text, taken out of the cache; false when none.
    bool TakeCachedStatement(const QByteArray &ASQL, TPreparedStatement &AStatement);
    // Keeps a statement no query uses any more; beyond the size frees the
    // oldest never reused one, or the oldest.
    void CacheStatement(TPreparedStatement &&AStatement);
    static void FreeStatement(TPreparedStatement &AStatement);

    QString FDatabaseName;
    QString FUserName = QStringLiteral("SYSDBA");
    QString FPassword;
    QString FCharSet = QStringLiteral("UTF8");
    QString FDefaultCharSet = QStringLiteral("UTF8");
    QString FRoleName;
    int FConnectTimeout = 0;
    Firebird::IAttachment *FAttachment = nullptr;
    QList<TFIBTransaction *> FTransactions;   // rolled back by Disconnect
    QList<TFIBQuery *> FQueries;              // unprepared by Disconnect
    QList<TFIBEventAlerter *> FAlerters;      // unregistered by Disconnect
    std::vector<TPreparedStatement> FStatementCache;   // oldest first
    TStatementCounts FStatementCounts;
    TStatementTrace FStatementTrace;
};

// True for a plain SQL identifier (letters, digits, "_" and "$", starting with a letter).
bool IsPlainIdentifier(const QString &AName);
