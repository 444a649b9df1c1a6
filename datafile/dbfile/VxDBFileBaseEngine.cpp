// The engine's steps: creating a new file, connecting, the check of the
// common row of a connected file, and the steps the base leaves empty.
#include "datafile/dbfile/VxDBFileBase.h"

#include "datafile/dbfile/DBFileExceptions.h"
#include "datafile/users/User.h"
#include "datafile/dbfile/VxDBFileBasePrivate.h"
#include "foundation/data/DBUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/connection/DBExceptions.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/Format.h"

#include <exception>
#include <memory>
#include <utility>

namespace {

// The one row of T_Common, read from a data holder.
class TCommon
{
public:
    // Keeps the source and reads each field by name on every call, so values come from the row the
    // source is on; CheckFile builds it only after checking that the source is not at Eof.
    explicit TCommon(IDataSetSourcePtr ASource) : FSource(std::move(ASource)) {}

    bool CloseOK() const { return Field("C_CloseOK")->AsBoolean(); }
    bool CreateOK() const { return Field("C_CreateOK")->AsBoolean(); }
    QString FileFlag() const { return Field("C_FileFlag")->AsString(); }
    QString GUID() const { return Field("C_GUID")->AsString(); }
    int MajorVer() const { return Field("C_MajorVer")->AsInteger(); }
    int MinorVer() const { return Field("C_MinorVer")->AsInteger(); }
    int RevisionVer() const { return Field("C_RevisionVer")->AsInteger(); }
    int Timezone() const
    {
        const TField *field = Field("C_Timezone");
        return field->IsNull() ? -32768 : field->AsInteger();
    }

private:
    TField *Field(const char *AName) const { return FSource->FieldByName(QString::fromLatin1(AName)); }

    IDataSetSourcePtr FSource;
};

} // namespace

// --- engine operations ----------------------------------------------------

int TVxDBFileBase::NextGeneratorValue(TkwConnectionBase *AConn, const QString &ATableName, int ACurrentValue)
{
    (void)AConn;
    (void)ATableName;
    // The base ignores the connection and table and just counts on, so a current value of 41 gives
    // 42.
    return ACurrentValue + 1;
}

// Empty in the base: nothing is written, so only NextGeneratorValue's arithmetic applies.
void TVxDBFileBase::SetGeneratorValue(TkwConnectionBase *AConn, const QString &ATableName, int AValue)
{
    (void)AConn;
    (void)ATableName;
    (void)AValue;
}

// The schema is committed in its own transaction before the rows are written. The rows come from
// FInitDBFileRecordsProc when one is set (NewForPrevVer sets it), otherwise from WriteNewFileRows.
// C_CreateOK is set true in the same transaction as the rows, and CheckFile rejects any file whose
// C_CreateOK is false, so a file whose creation stopped before the second commit is refused as an
// invalid format.
std::unique_ptr<TkwConnectionBase> TVxDBFileBase::CreateNewFile(const QString &AFilePathName,
                                                                const QString &APassword)
{
    CreateDatabaseFile(AFilePathName, APassword);
    std::unique_ptr<TkwConnectionBase> conn = NewConnection();
    try {
        // The engine gets the real password derived by GetRealPassword, never the user's text. The
        // last argument is the one ConnectConnection fills from FExclusive; here it is always
        // true.
        conn->Open(AFilePathName, QString(), GetRealPassword(APassword), true);
        conn->BeginTrans();
        CreateSchema(conn.get());
        conn->CommitTrans();
        conn->BeginTrans();
        if (FInitDBFileRecordsProc)
            FInitDBFileRecordsProc(conn.get(), APassword);
        else
            WriteNewFileRows(conn.get(), APassword);
        // Done last, after all rows, so the flag marks only a complete file.
        conn->ExecuteNonQuery(QStringLiteral("UPDATE T_Common SET C_CreateOK = ") + conn->BoolToSQL(true));
        conn->CommitTrans();
    } catch (...) {
        // Rolls back whatever transaction is open and rethrows. No file is removed here;
        // CreateInPlaceOf deletes its temporary name on failure.
        VxDBFileBasePrivate::SafeRollback(conn.get());
        throw;
    }
    return conn;
}

// Local opening, checked with an empty user and server. In CheckFile this skips the SYSDBA and
// connected-user checks for a revision update, while a different major or minor version still ends
// in an exception.
std::unique_ptr<TkwConnectionBase> TVxDBFileBase::OpenConnection(const QString &AFilePathName,
                                                                 const QString &APassword)
{
    std::unique_ptr<TkwConnectionBase> conn = NewConnection();
    ConnectConnection(AFilePathName, APassword, conn.get());
    // Set before CheckFile because its upgrade message and the damaged-file exception name this
    // path.
    FCheckingFilePathName = AFilePathName;
    CheckFile(conn.get(), APassword, QString(), QString());
    return conn;
}

void TVxDBFileBase::ConnectConnection(const QString &ADataSource, const QString &APassword,
                                      TkwConnectionBase *AConn)
{
    AConn->Open(ADataSource, QString(), GetRealPassword(APassword), FExclusive);
}

// --- checking a connected file --------------------------------------------

void TVxDBFileBase::CheckFile(TkwConnectionBase *AConn, const QString &AFilePassword, const QString &AUsername,
                              const QString &AServer)
{
    // With no user manager the count is 0, so both "another user" checks pass.
    const auto connectedUsers = [AConn]() -> qsizetype {
        IDBUserManagerPtr users = AConn->UserManager();
        return users ? users->GetConnectedUsers().size() : 0;
    };
    // Only builds the exception; the callers throw it.
    const auto anotherUserConnected = [this]() {
        return EVxDBFileCannotUpgrade(Format(TVxRSStore::Sole()->CannotUpgradeFileBecauseAnotherUserConnected(),
                                             {FCheckingFilePathName}));
    };
    try {
        IDataSetSourcePtr source = AConn->ExecuteReader(QStringLiteral("SELECT * FROM T_Common"));
        // A T_Common with no row is treated as a foreign file.
        if (source->Eof())
            throw EkwDBInvalidFileFormat();
        const TCommon common(source);
        const int major = common.MajorVer();
        const int minor = common.MinorVer();
        const int revision = common.RevisionVer();
        // Revision is left out. With the program at 3.2, a file at 3.5 or 4.0 is newer and
        // refused, while a file at 3.1 goes to the upgrade branch below. A file at 3.2.9 opened by
        // 3.2.5 passes, and nothing is updated.
        const bool newer = major > GetMajorVer() || (major == GetMajorVer() && minor > GetMinorVer());
        if (common.FileFlag() != GetFileFlag() || !common.CreateOK() || newer)
            throw EkwDBInvalidFileFormat();

        if (major == GetMajorVer() && minor == GetMinorVer()) {
            if (revision < GetRevisionVer()) {
                // An empty username comes from a local open, which may update the revision with no
                // user checks.
                if (!AUsername.isEmpty()) {
                    if (!TUser::IsSYSDBA(AUsername))
                        throw EVxDBFileCannotUpgrade(TVxRSStore::Sole()->OnlySYSDBACanUpgradeFile());
                    if (connectedUsers() > 1)
                        throw anotherUserConnected();
                }
                // UpdateRevision and the write of C_RevisionVer share one transaction, so the
                // stored revision advances only if the update succeeded.
                AConn->BeginTrans();
                try {
                    UpdateRevision(AConn, major, minor, revision, AFilePassword);
                    AConn->ExecuteNonQuery(
                        Format(QStringLiteral("UPDATE T_Common SET C_RevisionVer = %d"), {GetRevisionVer()}));
                    AConn->CommitTrans();
                } catch (...) {
                    VxDBFileBasePrivate::SafeRollback(AConn);
                    throw;
                }
            }
        } else {
            // Here the file is older in major or minor version, since newer files were refused
            // above. The checks run in order (local server, SYSDBA, no other user), and even when
            // all pass the method still throws EVxDBFileNeedUpgrade; no upgrade happens here.
            if (!TDBUtils::IsLocalHostServer(AServer))
                throw EVxDBFileCannotUpgrade(TVxRSStore::Sole()->OnlySYSDBAOnLocalhostCanUpgradeFile());
            if (!TUser::IsSYSDBA(AUsername))
                throw EVxDBFileCannotUpgrade(TVxRSStore::Sole()->OnlySYSDBACanUpgradeFile());
            if (connectedUsers() >= 2)
                throw anotherUserConnected();
            throw EVxDBFileNeedUpgrade();
        }

        // Reached only when major and minor match. The close flag is checked only for subclasses
        // that report HasCloseOKFlag.
        if (HasCloseOKFlag() && !common.CloseOK())
            throw EVxDBFileNotCloseOK();
    } catch (const EkwDBInvalidFileFormat &) {
        // Caught first so the format and file exceptions raised above leave unchanged instead of
        // passing through the general handler below.
        throw;
    } catch (const EVxDBFileException &) {
        throw;
    } catch (const std::exception &e) {
        // Any other failure, such as a file with no T_Common table, becomes a damaged-file error
        // if the subclass recognises it and an invalid format otherwise; the base recognises none.
        if (IsDamagedFileError(e))
            throw EkwDBFileDamaged(FCheckingFilePathName);
        throw EkwDBInvalidFileFormat();
    }
}

bool TVxDBFileBase::IsNoPrivilegeError(const std::exception &AError) const
{
    (void)AError;
    // The base treats no error as a privilege error, so ConnectToServer rethrows a failed user
    // query as it is.
    return false;
}

bool TVxDBFileBase::IsDamagedFileError(const std::exception &AError) const
{
    (void)AError;
    // The base never reports damage, so CheckFile turns every unrecognised error into an invalid
    // format.
    return false;
}

// Empty in the base; CheckFile still writes the new revision number after it.
void TVxDBFileBase::UpdateRevision(TkwConnectionBase *AConn, int AFileMajorVer, int AFileMinorVer,
                                   int AFileRevisionVer, const QString &AFilePassword)
{
    (void)AConn;
    (void)AFileMajorVer;
    (void)AFileMinorVer;
    (void)AFileRevisionVer;
    (void)AFilePassword;
}

// --- empty steps of the base ----------------------------------------------

void TVxDBFileBase::DoChangePassword(const QString &AOldPassword, const QString &ANewPassword)
{
    (void)AOldPassword;
    (void)ANewPassword;
}

// Empty in the base, like DoChangePassword, DoCompact, DoRepair and TryConnectToServer; the public
// methods reach them with both the user and the real passwords.
void TVxDBFileBase::DoChangePasswordOfFile(const QString &AFilePathName, const QString &AOldPassword,
                                           const QString &ANewPassword, const QString &ARealOldPassword,
                                           const QString &ARealNewPassword)
{
    (void)AFilePathName;
    (void)AOldPassword;
    (void)ANewPassword;
    (void)ARealOldPassword;
    (void)ARealNewPassword;
}

void TVxDBFileBase::DoCompact(const QString &AFilePathName, const QString &AOldPassword,
                              const QString &ANewPassword, const QString &ARealOldPassword,
                              const QString &ARealNewPassword)
{
    (void)AFilePathName;
    (void)AOldPassword;
    (void)ANewPassword;
    (void)ARealOldPassword;
    (void)ARealNewPassword;
}

void TVxDBFileBase::DoRepair(const QString &AFilePathName, const QString &AOldPassword, const QString &ANewPassword,
                             const QString &ARealOldPassword, const QString &ARealNewPassword)
{
    (void)AFilePathName;
    (void)AOldPassword;
    (void)ANewPassword;
    (void)ARealOldPassword;
    (void)ARealNewPassword;
}

// The base connects nothing and leaves AActualServer as the caller set it.
void TVxDBFileBase::TryConnectToServer(TkwConnectionBase *AConn, const QString &AServer,
                                       const QString &AFilePathName, const QString &AUsername,
                                       const QString &APassword, QString &AActualServer)
{
    (void)AConn;
    (void)AServer;
    (void)AFilePathName;
    (void)AUsername;
    (void)APassword;
    (void)AActualServer;
}
