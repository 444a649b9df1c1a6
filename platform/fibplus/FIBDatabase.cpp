/*
 * Holds one Firebird attachment and the settings it is made with. BuildDpb turns user, password,
 * character sets, role and timeout into a parameter block that Connect or CreateDatabase passes to
 * the provider. The database keeps lists of the transactions, queries and event alerters working
 * on it. Disconnect walks those lists to unregister events, unprepare statements and roll back
 * before detaching, and the destructor clears each one's back-pointer. Finished queries hand their
 * prepared statements to CacheStatement and take them back by SQL text through
 * TakeCachedStatement. GenID reads generator values through a TFIBQuery on a given or temporary
 * transaction.
 */
#include "platform/fibplus/FIBDatabase.h"

#include "platform/fibplus/FIBClient.h"
#include "platform/fibplus/FIBError.h"
#include "platform/fibplus/FIBEventAlerter.h"
#include "platform/fibplus/FIBQuery.h"
#include "platform/fibplus/FIBTransaction.h"

#include <ibase.h>

#include <algorithm>
#include <iterator>

using namespace Firebird;

namespace {

// Converts the text to UTF-8 and inserts it under the tag; any error stays in AStatus, which the
// caller checks after all inserts.
void AddText(IXpbBuilder *ABuilder, CheckStatusWrapper *AStatus, unsigned char ATag, const QString &AText)
{
    const QByteArray bytes = AText.toUtf8();
    ABuilder->insertString(AStatus, ATag, bytes.constData());
}

} // namespace

// GenID writes the name unquoted into SQL text, so only ASCII letters, digits, "_" and "$" pass,
// starting with an ASCII letter and at most 63 characters long: "GEN_1" passes, while "1GEN",
// "my-gen" and an empty name fail.
bool IsPlainIdentifier(const QString &AName)
{
    if (AName.isEmpty() || AName.size() > 63 || !(AName[0].isLetter() && AName[0].unicode() < 128))
        return false;
    for (QChar c : AName) {
        const ushort u = c.unicode();
        if (!((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_' || u == '$'))
            return false;
    }
    return true;
}

TFIBDatabase::TFIBDatabase() = default;

// Disconnect runs while the registered components still point here; afterwards each back-pointer
// is cleared, so a component that outlives this object no longer reaches it.
TFIBDatabase::~TFIBDatabase()
{
    Disconnect();
    for (TFIBTransaction *transaction : FTransactions)
        transaction->FDatabase = nullptr;
    for (TFIBQuery *query : FQueries)
        query->FDatabase = nullptr;
    for (TFIBEventAlerter *alerter : FAlerters)
        alerter->FDatabase = nullptr;
}

// The builder is disposed on both the normal and the exception path, and its buffer is copied into
// the QByteArray before dispose.
QByteArray TFIBDatabase::BuildDpb(bool ACreate, int APageSize) const
{
    TFIBStatus status;
    IXpbBuilder *dpb = TFIBClient::Util()->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0);
    status.Check();
    try {
        if (!FUserName.isEmpty())
            AddText(dpb, status.Get(), isc_dpb_user_name, FUserName);
        if (!FPassword.isEmpty())
            AddText(dpb, status.Get(), isc_dpb_password, FPassword);
        if (!FCharSet.isEmpty())
            AddText(dpb, status.Get(), isc_dpb_lc_ctype, FCharSet);
        if (!FRoleName.isEmpty())
            AddText(dpb, status.Get(), isc_dpb_sql_role_name, FRoleName);
        if (FConnectTimeout > 0)
            dpb->insertInt(status.Get(), isc_dpb_connect_timeout, FConnectTimeout);
        // Connect and CreateDatabase pass the database name as UTF-8; this tag tells the engine
        // so.
        dpb->insertInt(status.Get(), isc_dpb_utf8_filename, 1);
        // Page size, dialect 3 and the database character set apply only when the file is created.
        if (ACreate) {
            dpb->insertInt(status.Get(), isc_dpb_page_size, APageSize);
            dpb->insertInt(status.Get(), isc_dpb_sql_dialect, 3);
            if (!FDefaultCharSet.isEmpty())
                dpb->insertString(status.Get(), isc_dpb_set_db_charset, FDefaultCharSet.toLatin1().constData());
        }
        // The inserts above leave any error in the status, which is checked once here.
        status.Check();
        QByteArray result(reinterpret_cast<const char *>(dpb->getBuffer(status.Get())),
                          static_cast<qsizetype>(dpb->getBufferLength(status.Get())));
        status.Check();
        dpb->dispose();
        return result;
    } catch (...) {
        dpb->dispose();
        throw;
    }
}

void TFIBDatabase::Connect()
{
    // A second Connect is refused rather than dropping the existing attachment.
    if (FAttachment)
        throw EFIBComponentError(QStringLiteral("Database already connected"));
    if (FDatabaseName.isEmpty())
        throw EFIBComponentError(QStringLiteral("Database name missing"));
    const QByteArray dpb = BuildDpb(false, 0);
    TFIBStatus status;
    // When the attach fails, status.Check throws before FAttachment is set, so the object stays
    // disconnected.
    IAttachment *attachment = TFIBClient::Provider()->attachDatabase(
        &status, FDatabaseName.toUtf8().constData(), static_cast<unsigned>(dpb.size()),
        reinterpret_cast<const unsigned char *>(dpb.constData()));
    status.Check();
    FAttachment = attachment;
}

void TFIBDatabase::Disconnect()
{
    if (!FAttachment)
        return;
    // Event requests, statements and cursors go first, while the attachment still exists.
    for (TFIBEventAlerter *alerter : FAlerters)
        alerter->UnRegisterEvents();
    for (TFIBQuery *query : FQueries)
        query->Unprepare();
    FreeStatementCache();
    for (TFIBTransaction *transaction : FTransactions)
        transaction->SafeRollback();
    TFIBStatus status;
    // On success detach also releases the interface. When it fails the interface is still held, so
    // release drops the client-side reference and the error is cleared, which keeps Disconnect
    // free of exceptions.
    FAttachment->detach(&status);
    if (status.Failed()) {
        // A lost or busy connection: drop our side of it.
        status.Clear();
        FAttachment->release();
    }
    FAttachment = nullptr;
}

// Connecting while connected does nothing; false always goes to Disconnect, which returns at once
// when there is no attachment.
void TFIBDatabase::SetConnected(bool AValue)
{
    if (AValue && !FAttachment)
        Connect();
    else if (!AValue)
        Disconnect();
}

void TFIBDatabase::CreateDatabase(int APageSize)
{
    if (FAttachment)
        throw EFIBComponentError(QStringLiteral("Database already connected"));
    if (FDatabaseName.isEmpty())
        throw EFIBComponentError(QStringLiteral("Database name missing"));
    const QByteArray dpb = BuildDpb(true, APageSize);
    TFIBStatus status;
    IAttachment *attachment = TFIBClient::Provider()->createDatabase(
        &status, FDatabaseName.toUtf8().constData(), static_cast<unsigned>(dpb.size()),
        reinterpret_cast<const unsigned char *>(dpb.constData()));
    status.Check();
    FAttachment = attachment;
}

// Queries are unprepared and transactions rolled back before the drop. FAttachment is cleared only
// after the drop succeeded, so on an error the connection stays.
void TFIBDatabase::DropDatabase()
{
    IAttachment *attachment = CheckAttachment();
    TFIBStatus status;
    for (TFIBQuery *query : FQueries)
        query->Unprepare();
    for (TFIBTransaction *transaction : FTransactions)
        transaction->SafeRollback();
    attachment->dropDatabase(&status);
    status.Check();
    FAttachment = nullptr;
}

// Returns the first version text the engine reports, or empty when not connected, when getInfo
// fails or when the answer starts with another tag.
QString TFIBDatabase::ServerVersion() const
{
    if (!FAttachment)
        return QString();
    TFIBStatus status;
    const unsigned char items[] = {isc_info_firebird_version, isc_info_end};
    unsigned char buffer[512] = {};
    FAttachment->getInfo(&status, sizeof(items), items, sizeof(buffer), buffer);
    if (status.Failed())
        return QString();
    // isc_info_firebird_version, length(2), count(1), then count texts of length(1) + bytes
    if (buffer[0] != isc_info_firebird_version)
        return QString();
    // Skips the tag byte and the two-byte length. Example: the bytes tag, 20, 0, 2, 5, "abcde"
    // give count 2 and the first text "abcde".
    const unsigned char *p = buffer + 3;
    const int count = *p++;
    QStringList texts;
    // Both checks keep the reads inside the 512-byte buffer when the answer is cut short.
    for (int i = 0; i < count && p < buffer + sizeof(buffer); ++i) {
        const int len = *p++;
        if (p + len > buffer + sizeof(buffer))
            break;
        texts.append(QString::fromLatin1(reinterpret_cast<const char *>(p), len));
        p += len;
    }
    return texts.isEmpty() ? QString() : texts.first();
}

qint64 TFIBDatabase::GenID(const QString &AName, qint64 AStep)
{
    // Generators stand outside transactions: a read-only one reads the next
    // value without the forced write of a committed update.
    TFIBTransaction transaction(this);
    transaction.SetMode(TFIBTransactionMode::tmReadCommittedReadOnly);
    transaction.StartTransaction();
    // The temporary transaction is committed on success and rolled back on any exception before it
    // is rethrown.
    try {
        const qint64 value = GenID(AName, AStep, &transaction);
        transaction.Commit();
        return value;
    } catch (...) {
        transaction.SafeRollback();
        throw;
    }
}

// Example: AName "GEN_ORDER" with AStep 1 runs "SELECT GEN_ID(GEN_ORDER, 1) FROM RDB$DATABASE";
// AStep 0 reads the current value without advancing it.
qint64 TFIBDatabase::GenID(const QString &AName, qint64 AStep, TFIBTransaction *ATransaction)
{
    if (!IsPlainIdentifier(AName))
        throw EFIBComponentError(QStringLiteral("Invalid generator name '%1'").arg(AName));
    if (!ATransaction || !ATransaction->InTransaction())
        throw EFIBComponentError(QStringLiteral("Transaction not started"));
    TFIBQuery query(this, ATransaction);
    query.SetSQL(QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE").arg(AName).arg(AStep));
    query.ExecQuery();
    return query.FieldValue(0).toLongLong();
}

// Searches newest first, so the most recently cached statement of the text is taken.
// std::next(it).base() is the forward iterator of the same element, so exactly that entry is
// erased.
bool TFIBDatabase::TakeCachedStatement(const QByteArray &ASQL, TPreparedStatement &AStatement)
{
    for (auto it = FStatementCache.rbegin(); it != FStatementCache.rend(); ++it)
        if (it->SQL == ASQL) {
            AStatement = std::move(*it);
            FStatementCache.erase(std::next(it).base());
            return true;
        }
    return false;
}

// When free fails, the statement is released instead. Resetting AStatement leaves no pointers
// behind, so a second call does nothing.
void TFIBDatabase::FreeStatement(TPreparedStatement &AStatement)
{
    if (AStatement.InMeta)
        AStatement.InMeta->release();
    if (AStatement.OutMeta)
        AStatement.OutMeta->release();
    if (AStatement.Statement) {
        TFIBStatus status;
        AStatement.Statement->free(&status);
        if (status.Failed())
            AStatement.Statement->release();
    }
    AStatement = TPreparedStatement();
}

// Without an attachment the statement is freed at once instead of kept.
void TFIBDatabase::CacheStatement(TPreparedStatement &&AStatement)
{
    if (!FAttachment) {
        FreeStatement(AStatement);
        return;
    }
    FStatementCache.push_back(std::move(AStatement));
    AStatement = TPreparedStatement();
    // Example with a size of 64: after the push the cache holds 65 entries, and the first with
    // Reuses 0 is freed; if all 65 were reused, entry 0, the oldest, goes.
    if (static_cast<int>(FStatementCache.size()) > StatementCacheSize) {
        auto victim = std::find_if(FStatementCache.begin(), FStatementCache.end(),
                                   [](const TPreparedStatement &AKept) { return AKept.Reuses == 0; });
        if (victim == FStatementCache.end())
            victim = FStatementCache.begin();
        FreeStatement(*victim);
        FStatementCache.erase(victim);
    }
}

void TFIBDatabase::FreeStatementCache()
{
    std::vector<TPreparedStatement> statements;
    // Swapping first leaves the member empty before any statement is freed.
    statements.swap(FStatementCache);
    for (TPreparedStatement &cached : statements)
        FreeStatement(cached);
}

IAttachment *TFIBDatabase::CheckAttachment() const
{
    if (!FAttachment)
        throw EFIBComponentError(QStringLiteral("Database not connected"));
    return FAttachment;
}
