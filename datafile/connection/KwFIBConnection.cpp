#include "datafile/connection/KwFIBConnection.h"

#include "datafile/encryption/FirebirdFileHead.h"

#include "datafile/connection/FirebirdEventAlerter.h"
#include "datafile/connection/FirebirdUserManager.h"
#include "datafile/connection/KwFIBDatabase.h"
#include "datafile/dbfile/DataFileLock.h"
#include "foundation/data/DBUtils.h"
#include "foundation/files/FileUtils.h"
#include "foundation/strings/KwRSStore.h"
#include "foundation/dialogs/ModalResult.h"
#include "foundation/widgets/UIUtils.h"
#include "foundation/dialogs/UiServices.h"
#include "persistence/connection/DBExceptions.h"
#include "persistence/views/DataSetSortInfo.h"
#include "platform/core/Exception.h"
#include "platform/core/PlatformSettings.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DatabaseError.h"
#include "platform/fibplus/FIBDataSet.h"
#include "platform/fibplus/FIBError.h"
#include "platform/fibplus/FIBQuery.h"
#include "platform/fibplus/FIBScript.h"
#include "platform/fibplus/FIBTransaction.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QElapsedTimer>
#include <QtCore/QRegularExpression>
#include <QtCore/QThread>

#include <ibase.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int DefaultReconnectInterval = 10000;
constexpr int ReconnectWaitStep = 100;

void DefaultExit(int AExitCode)
{
    std::fflush(nullptr);
    std::_Exit(AExitCode);
}

TkwFIBConnection::TExitHook &ExitHook()
{
    static TkwFIBConnection::TExitHook hook = DefaultExit;
    return hook;
}

int &ReconnectIntervalSetting()
{
    static int interval = DefaultReconnectInterval;
    return interval;
}

int &ReconnectTriesSetting()
{
    static int tries = 3;
    return tries;
}

void ProcessEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

bool IsNameEnd(QChar AChar)
{
    return AChar.isSpace() || AChar == QLatin1Char('(') || AChar == QLatin1Char(')') || AChar == QLatin1Char(',')
        || AChar == QLatin1Char(';');
}

// Why the engine could not open a file of this computer, as the file itself
// tells: missing, not readable, in use by another program of ours, or no
// data file (damaged, cut off, another kind of file, a folder) when the
// engine says so; any other refusal (a name the engine could not take)
// passes on with the engine's reason.
[[noreturn]] void RaiseLocalFileError(const EFIBError &AError, const QString &AFile)
{
    const QByteArray path = QFile::encodeName(AFile);
    struct stat info {};
    if (::stat(path.constData(), &info) != 0) {
        if (errno == EACCES)
            throw EkwDBFileNotReadable(AFile);
        throw EkwDBFileNotExists(AFile);
    }
    if (TFileUtils::FileInRemoteDrive(AFile))
        throw EkwDBCannotOpenRemoteFile();
    if (S_ISDIR(info.st_mode))
        throw EkwDBFileDamaged(AFile);
    // The engine refuses what the system would let an administrator read.
    if (AError.HasGDSCode(isc_no_priv) || ::access(path.constData(), R_OK) != 0)
        throw EkwDBFileNotReadable(AFile);
    if (TDataFileLock::IsInUse(AFile))
        throw EkwDBFileInUse(AFile);
    if (TkwFIBConnection::IsDamagedFileError(AError))
        throw EkwDBFileDamaged(AFile);
    throw EkwDBCannotOpenFile(AFile, AError.Message());
}

// Whether AFile is there as something that cannot be a data file and that
// the engine would wait on for ever (a FIFO without a writer, a socket, a
// device). A folder is left to the engine, which refuses it at once.
bool IsSpecialFile(const QString &AFile)
{
    struct stat info {};
    return ::stat(QFile::encodeName(AFile).constData(), &info) == 0 && !S_ISREG(info.st_mode)
        && !S_ISDIR(info.st_mode);
}

// The open failure as one of the connection's exception kinds.
[[noreturn]] void RaiseOpenError(const std::exception *AError, const QString &ADataSource)
{
    const auto *error = dynamic_cast<const EFIBError *>(AError);
    if (!error)
        throw EkwDBInvalidFileFormat();
    QString server;
    QString file;
    TDBUtils::ExtractDataSource(ADataSource, server, file);
    if (error->HasGDSCode(isc_login))
        throw EkwDBInvalidUserPassword();
    if (server.isEmpty()) {
        if (file.isEmpty())
            throw EkwDBInvalidFileFormat();
        RaiseLocalFileError(*error, file);
    }
    if (error->SQLCode() != -902)
        throw EkwDBInvalidFileFormat();
    switch (error->IBErrorCode()) {
    case isc_io_error:
        // The server's engine could not lock the file: another engine (a
        // program that opened it itself) holds it.
        if (error->HasGDSCode(isc_already_opened))
            throw EkwDBFileInUse(file);
        throw EkwDBFileNotExists(file);
    case isc_network_error:
        throw EkwDBCannotConnectToServer(server);
    default:
        throw EkwDBInvalidFileFormat();
    }
}

// AParams into the parameters of AQuery's text, in order; EDatabaseError
// when the counts differ.
void SetParamValues(TFIBQuery &AQuery, const QList<Variant> &AParams)
{
    if (AQuery.ParamCount() != AParams.size())
        throw EDatabaseError(QStringLiteral("The statement has %1 parameters, %2 values were given")
                                 .arg(AQuery.ParamCount())
                                 .arg(AParams.size()));
    for (int i = 0; i < AParams.size(); ++i)
        AQuery.Param(i).SetValue(AParams.at(i));
}

// The values of AQuery's parameters, in order.
QList<Variant> ParamValues(TFIBQuery &AQuery)
{
    QList<Variant> values;
    values.reserve(AQuery.ParamCount());
    for (int i = 0; i < AQuery.ParamCount(); ++i)
        values.append(AQuery.Param(i).Value());
    return values;
}

} // namespace

bool TkwFIBConnection::IsDamagedFileError(const std::exception &AError)
{
    const auto *error = dynamic_cast<const EFIBError *>(&AError);
    if (!error)
        return false;
    for (const qint64 code : {qint64(isc_io_error), qint64(isc_bug_check), qint64(isc_db_corrupt),
                              qint64(isc_bad_db_format), qint64(isc_badodsver), qint64(isc_wrong_ods)})
        if (error->HasGDSCode(code))
            return true;
    return false;
}

bool TkwFIBConnection::IsNoPrivilegeError(const std::exception &AError)
{
    const auto *error = dynamic_cast<const EFIBError *>(&AError);
    return error && error->HasGDSCode(isc_no_priv);
}

// ---- Construction -----------------------------------------------------

TkwFIBConnection::TkwFIBConnection(bool AUTF8Connect)
    : FUTF8Connect(AUTF8Connect),
      FDatabase(std::make_unique<TkwFIBDatabase>()),
      FTransaction(std::make_unique<TFIBTransaction>(FDatabase.get())),
      FUpdateTransaction(std::make_unique<TFIBTransaction>(FDatabase.get())),
      FQuery(std::make_unique<TFIBQuery>(FDatabase.get(), FUpdateTransaction.get()))
{
    FDatabase->SetOnLostConnect([this](TkwFIBDatabase *) { LostConnect(); });
    FTransaction->SetMode(TFIBTransactionMode::tmReadCommittedReadOnly);
    FUpdateTransaction->SetMode(TFIBTransactionMode::tmReadWrite);
    // Values travel as literals: ":" in a text is no parameter.
    FQuery->SetParamCheck(false);
}

TkwFIBConnection::~TkwFIBConnection()
{
    // Statements and transactions go before their database.
    FUserManager.reset();
    FEventAlerter.reset();
    FQuery.reset();
    FUpdateTransaction.reset();
    FTransaction.reset();
    FDatabase.reset();
}

// ---- Lost connection --------------------------------------------------

void TkwFIBConnection::SetExitHook(const TExitHook &AHook)
{
    ExitHook() = AHook ? AHook : TExitHook(DefaultExit);
}

void TkwFIBConnection::SetReconnectInterval(int AMilliseconds)
{
    ReconnectIntervalSetting() = AMilliseconds > 0 ? AMilliseconds : DefaultReconnectInterval;
}

int TkwFIBConnection::ReconnectInterval()
{
    return ReconnectIntervalSetting();
}

void TkwFIBConnection::SetReconnectTriesWithoutUi(int ATries)
{
    ReconnectTriesSetting() = std::max(ATries, 1);
}

int TkwFIBConnection::ReconnectTriesWithoutUi()
{
    return ReconnectTriesSetting();
}

template <typename F>
decltype(auto) TkwFIBConnection::Guarded(F &&AOperation, TGuardedKind AKind)
{
    // Only the outermost operation deals with a lost connection, once.
    struct TDepth
    {
        int &Depth;
        explicit TDepth(int &ADepth) : Depth(ADepth) { ++Depth; }
        ~TDepth() { --Depth; }
    } depth(FGuardDepth);
    const bool outermost = FGuardDepth == 1;
    if (outermost)
        FCommitAsked = false;
    // An operation of a caller's transaction cannot be run again alone: the
    // transaction and what it wrote are lost with the connection.
    const bool inTransaction = FUpdateTransaction->InTransaction();
    try {
        return AOperation();
    } catch (const std::exception &e) {
        if (!outermost)
            throw;
        const bool transactionRunning = inTransaction || FUpdateTransaction->InTransaction();
        if (!HandleFailure(e))
            throw;
        // The write transaction went with the old connection: whoever waits
        // for its end reads what the data file holds now.
        if (transactionRunning)
            OutermostTransactionEnded(true);
        // The server may have committed with only its answer lost: nothing
        // is written again, and nobody is told that it was not done.
        if (FCommitAsked)
            throw EkwDBReconnectedOperationMayBeDone();
        if (inTransaction || AKind == TGuardedKind::gkWrites)
            throw EkwDBReconnectedOperationNotDone();
    }
    // Connected again: what only reads runs once more on the new connection.
    try {
        return AOperation();
    } catch (const std::exception &e) {
        if (!FDatabase->IsHandledLostConnection(e))
            throw;
        // Lost again at once: the reconnect box comes up once more, and the
        // person is told the work was not done.
        if (!HandleFailure(e))
            throw;
        throw EkwDBReconnectedOperationNotDone();
    }
}

void TkwFIBConnection::CommitWriteTransaction()
{
    // From here on a lost connection leaves open whether the server committed.
    FCommitAsked = true;
    FUpdateTransaction->Commit();
}

bool TkwFIBConnection::HandleFailure(const std::exception &AError)
{
    // A reconnect that the person gave up leaves the connection closed (and
    // the program ending): the original error goes on.
    return FDatabase->HandleError(AError) && FDatabase->Connected();
}

bool TkwFIBConnection::TryReconnect()
{
    // No busy cursor, and a failing connect is no new lost connection.
    const bool enabled = FDatabase->LostConnectEnabled();
    FDatabase->SetLostConnectEnabled(false);
    bool connected = false;
    try {
        if (!FDatabase->Connected())
            FDatabase->Connect();
        connected = true;
    } catch (...) {
        connected = false;
    }
    FDatabase->SetLostConnectEnabled(enabled);
    if (connected) {
        if (auto *alerter = dynamic_cast<TFirebirdEventAlerter *>(FEventAlerter.get()))
            alerter->Reregister();
    }
    return connected;
}

void TkwFIBConnection::ReconnectProcedure(IkwMessageForm *AForm)
{
    FDatabase->Disconnect();
    FSavePoints.clear();
    for (;;) {
        ProcessEvents();
        if (AForm->ModalResult() != mrNone)
            return;
        if (TryReconnect()) {
            AForm->SetModalResult(mrOk);
            return;
        }
        QElapsedTimer waited;
        waited.start();
        const int interval = ReconnectInterval();
        while (waited.elapsed() < interval) {
            ProcessEvents();
            if (AForm->ModalResult() != mrNone)
                return;
            QThread::msleep(static_cast<unsigned long>(
                std::clamp<qint64>(interval - waited.elapsed(), 1, ReconnectWaitStep)));
        }
    }
}

void TkwFIBConnection::LostConnect()
{
    ProcessEvents();
    IkwUiServices *services = TkwUiServices::Get();
    if (!services) {
        // No window layer to show the box: a few tries, then the error goes on.
        FDatabase->Disconnect();
        FSavePoints.clear();
        const int tries = ReconnectTriesWithoutUi();
        for (int i = 0; i < tries; ++i) {
            if (i > 0)
                QThread::msleep(static_cast<unsigned long>(ReconnectInterval()));
            if (TryReconnect())
                return;
        }
        return;
    }
    const int result = services->KwMessageDlgWithAutoExec(
        nullptr, TkwRSStore::Sole()->TryingToReconnectToTheServerPrompt(), mtWait,
        [this](IkwMessageForm *AForm) { ReconnectProcedure(AForm); }, MsgDlgButtons({mbAbort}));
    // A box closed in any other way without a connection cannot go on either.
    if (result == mrAbort || !FDatabase->Connected())
        AbortAfterLostConnection();
}

void TkwFIBConnection::AbortAfterLostConnection()
{
    if (IkwUiServices *services = TkwUiServices::Get())
        services->KwMessageDlgWithAutoExec(nullptr, TkwRSStore::Sole()->DBLostConnectErrMsg(), mtInformation,
                                           TkwMessageFormProc(), MsgDlgButtons({mbOK}));
    // A program that could not go on ends as a failure.
    ExitHook()(1);
}

// ---- Open and close ---------------------------------------------------

void TkwFIBConnection::DoOpen(const QString &ADataSource, const QString &AUserName, const QString &APassword,
                              bool AExclusive)
{
    (void)AExclusive;   // the engine has no exclusive open
    if (FDatabase->Connected())
        DoClose();
    QString userName = AUserName;
    QString password = APassword;
    QString server;
    QString file;
    TDBUtils::ExtractDataSource(ADataSource, server, file);
    if (userName.isEmpty()) {
        // The administrator stands in for a local file only: on a server
        // nobody is logged in on the user's behalf.
        if (!server.isEmpty())
            throw EkwDBLoginNeeded(server);
        userName = QStringLiteral("SYSDBA");
        password = TPlatformSettings::Instance().SysdbaPassword();
    }
    // A database file that was cut off, or a FIFO, socket or device named
    // as one, is refused before the engine opens it, and so before anything
    // is written to it or waited for.
    if (server.isEmpty() && !file.isEmpty() && (IsSpecialFile(file) || !TFirebirdFileHead::WholeFile(file)))
        throw EkwDBFileDamaged(file);
    FDatabase->SetDatabaseName(ADataSource);
    FDatabase->SetUserName(userName);
    FDatabase->SetPassword(password);
    FDatabase->SetCharSet(FUTF8Connect ? QStringLiteral("UTF8") : QString());
    FSavePoints.clear();

    const bool enabled = FDatabase->LostConnectEnabled();
    FDatabase->SetLostConnectEnabled(false);
    TUIUtils::DoBusy(true);
    try {
        FDatabase->Connect();
    } catch (const std::exception &e) {
        TUIUtils::DoBusy(false);
        FDatabase->SetLostConnectEnabled(enabled);
        FDatabase->SetPassword(QString());
        RaiseOpenError(&e, ADataSource);
    } catch (...) {
        TUIUtils::DoBusy(false);
        FDatabase->SetLostConnectEnabled(enabled);
        FDatabase->SetPassword(QString());
        RaiseOpenError(nullptr, ADataSource);
    }
    TUIUtils::DoBusy(false);
    FDatabase->SetLostConnectEnabled(enabled);
    FDatabase->SetOpened(true);
}

void TkwFIBConnection::DoClose()
{
    if (FDatabase->Connected()) {
        FUpdateTransaction->SafeRollback();
        FDatabase->Disconnect();
    }
    FSavePoints.clear();
    FDatabase->SetOpened(false);
}

bool TkwFIBConnection::GetActive() const
{
    return FDatabase->Connected();
}

IDBUserManagerPtr TkwFIBConnection::UserManager()
{
    if (!FUserManager)
        FUserManager = std::make_shared<TFirebirdUserManager>(FDatabase.get());
    return FUserManager;
}

IDBEventAlerterPtr TkwFIBConnection::EventAlerter()
{
    if (!FEventAlerter)
        FEventAlerter = std::make_shared<TFirebirdEventAlerter>(FDatabase.get());
    return FEventAlerter;
}

// ---- Transactions -----------------------------------------------------

int TkwFIBConnection::BeginTrans()
{
    return Guarded([this] {
        if (FUpdateTransaction->InTransaction()) {
            const QString name = QStringLiteral("sp") + QString::number(FSavePoints.size());
            FUpdateTransaction->SetSavePoint(name);
            FSavePoints.append(name);
        } else {
            FUpdateTransaction->StartTransaction();
            FSavePoints.clear();
        }
        return static_cast<int>(FSavePoints.size()) + 1;
    });
}

void TkwFIBConnection::CommitTrans()
{
    const bool outermost = FSavePoints.isEmpty();
    Guarded(
        [this] {
            if (FSavePoints.isEmpty()) {
                CommitWriteTransaction();
            } else {
                FUpdateTransaction->ReleaseSavePoint(FSavePoints.last());
                FSavePoints.removeLast();
            }
        },
        TGuardedKind::gkWrites);
    if (outermost)
        OutermostTransactionEnded(false);
}

void TkwFIBConnection::RollbackTrans()
{
    // The transaction may be gone with a lost connection: nothing to undo.
    if (!FUpdateTransaction->InTransaction()) {
        FSavePoints.clear();
        OutermostTransactionEnded(true);
        return;
    }
    const bool outermost = FSavePoints.isEmpty();
    try {
        Guarded([this] {
            if (FSavePoints.isEmpty()) {
                FUpdateTransaction->Rollback();
            } else {
                FUpdateTransaction->RollbackToSavePoint(FSavePoints.last());
                FSavePoints.removeLast();
            }
        });
    } catch (const EkwDBReconnectedOperationNotDone &) {
        // The connection was lost and made again: the whole transaction went
        // with the old one, which is all a rollback could do.
        FSavePoints.clear();
        OutermostTransactionEnded(true);
        return;
    } catch (...) {
        if (!FUpdateTransaction->InTransaction())
            OutermostTransactionEnded(true);
        throw;
    }
    if (outermost)
        OutermostTransactionEnded(true);
    else
        NestedTransactionRolledBack();
}

bool TkwFIBConnection::InTransaction() const
{
    return FUpdateTransaction->InTransaction();
}

// ---- Data sets --------------------------------------------------------

QString TkwFIBConnection::UpdateTableOf(const QString &ASQL)
{
    static const QString from = QStringLiteral(" from ");
    const qsizetype at = ASQL.indexOf(from, 0, Qt::CaseInsensitive);
    if (at < 0)
        return QString();
    qsizetype start = at + from.size();
    while (start < ASQL.size() && ASQL[start].isSpace())
        ++start;
    qsizetype end = start;
    while (end < ASQL.size() && !IsNameEnd(ASQL[end]))
        ++end;
    return ASQL.mid(start, end - start);
}

TFIBTransaction *TkwFIBConnection::ReadTransaction()
{
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
    return FTransaction.get();
}

TFIBTransaction *TkwFIBConnection::DataSetTransaction()
{
    return FUpdateTransaction->InTransaction() ? FUpdateTransaction.get() : ReadTransaction();
}

std::unique_ptr<TFIBDataSet> TkwFIBConnection::NewDataSet(const QString &ASQL, bool AOnline, bool AReader,
                                                          bool AStructureOnly, const QStringList &AMoreSQL,
                                                          const QList<Variant> &AParams)
{
    auto dataSet = std::make_unique<TFIBDataSet>();
    dataSet->SetDatabase(FDatabase.get());
    dataSet->SetSelectSQL(ASQL);
    dataSet->SetMoreSelectSQL(AMoreSQL);
    QString table;
    bool online = AOnline;
    if (!AReader) {
        table = UpdateTableOf(ASQL);
        // A selectable procedure is read only through its rows: changes stay in memory.
        if (table.startsWith(QStringLiteral("P_"), Qt::CaseInsensitive))
            online = false;
    }
    if (AReader)
        dataSet->SetKind(TFIBDataSetKind::dkReader);
    else
        dataSet->SetKind(online ? TFIBDataSetKind::dkOnline : TFIBDataSetKind::dkOffline);
    if (!table.isEmpty()) {
        dataSet->SetUpdateTableName(table);
        dataSet->SetKeyFields(KeyFieldsOf(table));
    } else if (!AReader) {
        dataSet->SetReadOnly(true);
    }
    dataSet->SetTransaction(DataSetTransaction());
    dataSet->SetUpdateTransaction(FUpdateTransaction.get());
    dataSet->SetStructureOnly(AStructureOnly);
    if (!AParams.isEmpty())
        SetParamValues(dataSet->Query(), AParams);
    dataSet->Open();
    return dataSet;
}

std::unique_ptr<TFIBDataSet> TkwFIBConnection::CreateDataSet(const QString &ASQL, bool AOnline, bool AReader,
                                                             bool AStructureOnly, const QStringList &AMoreSQL,
                                                             const QList<Variant> &AParams)
{
    return Guarded([&] {
        try {
            return NewDataSet(ASQL, AOnline, AReader, AStructureOnly, AMoreSQL, AParams);
        } catch (const std::exception &e) {
            // A lost connection is not tried again: the reconnect handles it.
            if (FDatabase->IsHandledLostConnection(e))
                throw;
        }
        return NewDataSet(ASQL, AOnline, AReader, AStructureOnly, AMoreSQL, AParams);
    });
}

IDataSetSourcePtr TkwFIBConnection::ExecuteReader(const QString &ASQL)
{
    return TDataSetSource::Create(CreateDataSet(ASQL, false, true));
}

IDataSetSourcePtr TkwFIBConnection::ExecuteOffline(const QString &ASQL)
{
    return TDataSetSource::Create(CreateDataSet(ASQL, false, false));
}

IDataSetSourcePtr TkwFIBConnection::ExecuteOnline(const QString &ASQL)
{
    return TDataSetSource::Create(CreateDataSet(ASQL, true, false));
}

IDataSetSourcePtr TkwFIBConnection::ExecuteQuery(const QString &ASQL, const QList<Variant> &AParams,
                                                 TkwDataSetType ADataSetType)
{
    switch (ADataSetType) {
    case dstReader:
        return TDataSetSource::Create(CreateDataSet(ASQL, false, true, false, {}, AParams));
    case dstOffline:
        return TDataSetSource::Create(CreateDataSet(ASQL, false, false, false, {}, AParams));
    case dstOnline:
        return TDataSetSource::Create(CreateDataSet(ASQL, true, false, false, {}, AParams));
    }
    return nullptr;
}

IDataSetSourcePtr TkwFIBConnection::ExecuteQueryParts(const QStringList &ASQLs, TkwDataSetType ADataSetType)
{
    if (ASQLs.isEmpty())
        return nullptr;
    const QStringList more = ASQLs.mid(1);
    switch (ADataSetType) {
    case dstReader:
        return TDataSetSource::Create(CreateDataSet(ASQLs.first(), false, true, false, more));
    case dstOffline:
        return TDataSetSource::Create(CreateDataSet(ASQLs.first(), false, false, false, more));
    case dstOnline:
        return TDataSetSource::Create(CreateDataSet(ASQLs.first(), true, false, false, more));
    }
    return nullptr;
}

std::unique_ptr<TDataSet> TkwFIBConnection::CreateTableDataSet(const QString &ATableName, bool AOnline)
{
    // FIRST 0, not a false condition: Firebird 3 scans the whole table to
    // find that no row meets "WHERE 1<>1". The statement only gives the
    // columns: the data set opens without running it.
    return CreateDataSet(QStringLiteral("SELECT FIRST 0 * FROM %1").arg(ATableName), AOnline, false, true);
}

bool TkwFIBConnection::IsOnlineDataSet(TDataSet *ADataSet) const
{
    const auto *dataSet = dynamic_cast<const TFIBDataSet *>(ADataSet);
    return dataSet && dataSet->Kind() != TFIBDataSetKind::dkOffline;
}

bool TkwFIBConnection::InsertHolderRow(const IDataSetSourcePtr &AHolder, const QString &ATableName)
{
    // Only a holder of this connection made for the table itself: it knows
    // which of its fields are the table's columns.
    auto *dataSet = AHolder ? dynamic_cast<TFIBDataSet *>(AHolder->DataSet()) : nullptr;
    if (!dataSet || dataSet->Database() != FDatabase.get() || dataSet->Kind() != TFIBDataSetKind::dkOffline
        || dataSet->UpdateTableName().compare(ATableName, Qt::CaseInsensitive) != 0
        || ATableName.startsWith(QStringLiteral("P_"), Qt::CaseInsensitive))
        return false;
    Guarded(
        [&] {
            // As in UpdateHolderRow: a connection lost before the INSERT's
            // answer, or its count of rows, came back is told as at a commit
            // (the look-up by the record's key then says it was not saved),
            // never as the raw read error.
            FCommitAsked = true;
            dataSet->InsertCurrentRow();
        },
        TGuardedKind::gkWrites);
    return true;
}

bool TkwFIBConnection::UpdateHolderRow(const IDataSetSourcePtr &AHolder, const QString &ATableName,
                                       const QList<int> &AFieldIndexes, bool &ARowFound)
{
    ARowFound = true;
    // As for inserts: only a holder of this connection read from the table.
    auto *dataSet = AHolder ? dynamic_cast<TFIBDataSet *>(AHolder->DataSet()) : nullptr;
    if (!dataSet || dataSet->Database() != FDatabase.get() || dataSet->Kind() != TFIBDataSetKind::dkOffline
        || dataSet->UpdateTableName().compare(ATableName, Qt::CaseInsensitive) != 0
        || ATableName.startsWith(QStringLiteral("P_"), Qt::CaseInsensitive))
        return false;
    int rows = -1;
    Guarded(
        [&] {
            // The statement's answer, and then the count of the rows it
            // changed, come back after it ran: a connection lost on the way
            // leaves open what it did, as at a commit, and is never told as
            // "no row" (the row deleted by another user).
            FCommitAsked = true;
            rows = dataSet->UpdateCurrentRow(AFieldIndexes);
        },
        TGuardedKind::gkWrites);
    if (rows < 0)
        return false;
    ARowFound = rows > 0;
    return true;
}

void TkwFIBConnection::PostOnlineRow(const IDataSetSourcePtr &ARow)
{
    TDataSet *dataSet = ARow ? ARow->DataSet() : nullptr;
    if (!dataSet)
        throw EInvalidOperation(QStringLiteral("No row to post"));
    Guarded(
        [&] {
            // As in UpdateHolderRow: the UPDATE's answer, and the count of
            // the rows it changed, come back after it ran.
            if (dataSet->State() == TDataSetState::dsEdit)
                FCommitAsked = true;
            dataSet->Post();
        },
        TGuardedKind::gkWrites);
}

void TkwFIBConnection::ReQuery(const IDataSetSourcePtr &ADataSetSource, const QString &ASQL)
{
    auto *dataSet = ADataSetSource ? dynamic_cast<TFIBDataSet *>(ADataSetSource->DataSet()) : nullptr;
    if (!dataSet)
        throw EDatabaseError(QStringLiteral("The data set is not one of this connection"));
    Guarded([&] {
        dataSet->DisableControls();
        try {
            if (dataSet->Active())
                dataSet->Close();
            // The same statement again: a result of several statements reads
            // all of them again, a statement with parameters with their values.
            const bool same = ASQL == dataSet->SelectSQL();
            const QStringList more = same ? dataSet->MoreSelectSQL() : QStringList();
            const QList<Variant> values = same ? ParamValues(dataSet->Query()) : QList<Variant>();
            dataSet->SetSelectSQL(ASQL);
            dataSet->SetMoreSelectSQL(more);
            if (!values.isEmpty())
                SetParamValues(dataSet->Query(), values);
            dataSet->SetTransaction(DataSetTransaction());
            dataSet->Open();
        } catch (...) {
            dataSet->EnableControls();
            throw;
        }
        dataSet->EnableControls();
    });
}

void TkwFIBConnection::ReSort(const IDataSetSourcePtr &ADataSetSource, const QString &ASort, bool bReQuery)
{
    TDataSet *dataSet = ADataSetSource ? ADataSetSource->DataSet() : nullptr;
    if (!dataSet)
        throw EDatabaseError(QStringLiteral("No data set to sort"));
    TSortFields fields;
    for (const QString &part : TDataSetSortInfo::ExcludeOrderBy(ASort).split(QLatin1Char(','))) {
        QString name = part.trimmed().toUpper();
        bool descending = false;
        if (name.endsWith(QStringLiteral(" DESC"))) {
            name.chop(5);
            descending = true;
        } else if (name.endsWith(QStringLiteral(" ASC"))) {
            name.chop(4);
        }
        name = name.trimmed();
        if (name.isEmpty())
            continue;
        TSortField field;
        field.FieldName = name;
        field.Descending = descending;
        fields.append(field);
    }
    Guarded([&] {
        dataSet->DisableControls();
        try {
            if (bReQuery) {
                // The transaction it was read in may have ended since.
                if (auto *fibDataSet = dynamic_cast<TFIBDataSet *>(dataSet))
                    fibDataSet->SetTransaction(DataSetTransaction());
                if (dataSet->Active())
                    dataSet->Refresh();
                else
                    dataSet->Open();
            }
            dataSet->SetSortFields(fields);
        } catch (...) {
            dataSet->EnableControls();
            throw;
        }
        dataSet->EnableControls();
    });
}

// ---- Statements -------------------------------------------------------

QString TkwFIBConnection::RedirectToView(const QString &ASQL)
{
    static const QString deleteFrom = QStringLiteral("DELETE FROM P_");
    static const QString update = QStringLiteral("UPDATE P_");
    if (ASQL.startsWith(deleteFrom, Qt::CaseInsensitive))
        return QStringLiteral("DELETE FROM V_") + ASQL.mid(deleteFrom.size());
    if (ASQL.startsWith(update, Qt::CaseInsensitive))
        return QStringLiteral("UPDATE V_") + ASQL.mid(update.size());
    return ASQL;
}

int TkwFIBConnection::ExecuteNonQuery(const QString &ASQL)
{
    return ExecuteNonQuery(ASQL, {});
}

int TkwFIBConnection::ExecuteNonQuery(const QString &ASQL, const QList<Variant> &AParams)
{
    const QString sql = RedirectToView(ASQL);
    return Guarded(
        [&] {
            const bool own = FAutoCommit && !FUpdateTransaction->InTransaction();
            if (own)
                FUpdateTransaction->StartTransaction();
            qint64 rows = 0;
            try {
                FQuery->SetSQL(sql);
                // Without values the text runs as it always did (its parameters
                // NULL). The "?" of a text are known once it is prepared.
                if (!AParams.isEmpty()) {
                    FQuery->Prepare();
                    SetParamValues(*FQuery, AParams);
                }
                FQuery->ExecQuery();
                rows = FQuery->RowsAffected();
                FQuery->Close();
                if (own)
                    CommitWriteTransaction();
            } catch (...) {
                FQuery->Close();
                if (own)
                    FUpdateTransaction->SafeRollback();
                throw;
            }
            return static_cast<int>(rows);
        },
        TGuardedKind::gkWrites);
}

void TkwFIBConnection::SetAutoCommit()
{
    FAutoCommit = true;
}

void TkwFIBConnection::ExecuteStoredProc(const QString &AStoredProcName, const QList<Variant> &AParams)
{
    Guarded(
        [&] {
            QString sql = QStringLiteral("EXECUTE PROCEDURE ") + AStoredProcName;
            if (!AParams.isEmpty()) {
                QStringList marks;
                for (qsizetype i = 0; i < AParams.size(); ++i)
                    marks.append(QStringLiteral("?"));
                sql += QLatin1Char('(') + marks.join(QLatin1Char(',')) + QLatin1Char(')');
            }
            BeginTrans();
            try {
                TFIBQuery query(FDatabase.get(), FUpdateTransaction.get());
                query.SetParamCheck(false);
                query.SetSQL(sql);
                query.Prepare();
                for (int i = 0; i < AParams.size(); ++i)
                    query.Param(i).SetValue(AParams[i]);
                query.ExecQuery();
                query.Close();
            } catch (...) {
                if (InTransaction())
                    RollbackTrans();
                throw;
            }
            CommitTrans();
        },
        TGuardedKind::gkWrites);
}

void TkwFIBConnection::ExecuteScript(const QString &ASQL)
{
    Guarded(
        [&] {
            // Without automatic DDL commit: the script runs in one transaction
            // (the caller's when one is open, else one the runner commits at
            // its end); a script that needs its new objects commits with
            // COMMIT WORK. The runner commits by itself, so a lost connection
            // anywhere in it leaves open what the server committed.
            TFIBScript script(FDatabase.get(), FUpdateTransaction.get());
            script.SetAutoDDL(false);
            script.SetScript(ASQL);
            FCommitAsked = true;
            script.ExecuteScript();
        },
        TGuardedKind::gkWrites);
}

qint64 TkwFIBConnection::Gen_ID(const QString &AGeneratorName)
{
    return Guarded([&] { return FDatabase->GenID(AGeneratorName, 1, DataSetTransaction()); });
}

// ---- Literals ---------------------------------------------------------

QString TkwFIBConnection::BoolToSQL(bool AValue) const
{
    return AValue ? QStringLiteral("1") : QStringLiteral("0");
}

QString TkwFIBConnection::DateTimeToSQL(TDateTime AValue) const
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    TDateTimeConv::DecodeDate(AValue, year, month, day);
    TDateTimeConv::DecodeTime(AValue, hour, minute, second, msec);
    const QChar zero = QLatin1Char('0');
    return QStringLiteral("'%1-%2-%3 %4:%5:%6'")
        .arg(year, 4, 10, zero)
        .arg(month, 2, 10, zero)
        .arg(day, 2, 10, zero)
        .arg(hour, 2, 10, zero)
        .arg(minute, 2, 10, zero)
        .arg(second, 2, 10, zero);
}

QString TkwFIBConnection::GetTopClause() const
{
    return QStringLiteral("FIRST");
}
