// Opening: a new file (from the template or created in place of the
// named one), a file made for a conversion, a local file and a file on a
// database server.
#include "datafile/dbfile/VxDBFileBase.h"

#include "datafile/dbfile/DBFileExceptions.h"
#include "datafile/dbfile/DataFileLock.h"
#include "datafile/dbfile/VxDBFileBasePrivate.h"
#include "datafile/encryption/VxDBFileRewriter.h"
#include "foundation/data/DBUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/connection/DBExceptions.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/core/NullValues.h"
#include "platform/core/SafeSave.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUuid>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

namespace {

// The UTC offset of the local time zone now, in whole minutes.
int CurrentUtcOffsetMinutes()
{
    // The offset in seconds is divided by 60 and truncated: UTC+2 gives 7200 / 60 = 120, and
    // UTC-3:30 gives -12600 / 60 = -210.
    return QDateTime::currentDateTime().offsetFromUtc() / 60;
}

QString NewGUIDText()
{
    // In braces and upper case, as written to C_GUID.
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

// An empty name never matches. When both files exist, canonical paths are compared, so links to
// one file match; otherwise the absolute paths are compared as text.
bool SameFile(const QString &A, const QString &B)
{
    if (A.isEmpty() || B.isEmpty())
        return false;
    const QFileInfo a(A);
    const QFileInfo b(B);
    if (a.exists() && b.exists())
        return a.canonicalFilePath() == b.canonicalFilePath();
    return a.absoluteFilePath() == b.absoluteFilePath();
}

// Puts the complete file AFrom in the place of ATo in one step (an existing
// file of that name is replaced); the system's message on failure.
void RenameOver(const QString &AFrom, const QString &ATo)
{
    // On failure the text from errno is put into the create-error message for ATo.
    if (std::rename(QFile::encodeName(AFrom).constData(), QFile::encodeName(ATo).constData()) != 0)
        throw EFCreateError(TSafeSave::CreateErrorMessage(ATo, QString::fromLocal8Bit(std::strerror(errno))));
    TSafeSave::SyncFolderOf(ATo);
}

// An existing file that another holder has open (another program of ours,
// or the engine) is never replaced. AExisting: the lock taken on it.
void RefuseFileInUse(const QString &AFile, const TDataFileLock &AExisting)
{
    // Refuses with a message naming the file.
    if (AExisting.InUse())
        throw EVxDBFileException(Format(TVxRSStore::Sole()->CannotReplaceOpenedFileFmt(), {AFile}));
}

} // namespace

// --- opening --------------------------------------------------------------

bool TVxDBFileBase::OpenHereLocally(const QString &AFilePathName) const
{
    // Sole(false) may give null, which drops the second case. A file held by a server connection
    // (non-empty FServer) never counts as open locally, either here or in the sole instance.
    const TVxDBFileBase *sole = Sole(false);
    const bool openHere = FConn && SameFile(AFilePathName, FFilePathName);
    const bool openAsSole = sole && sole != this && sole->FConn && sole->FServer.isEmpty()
                            && SameFile(AFilePathName, sole->FFilePathName);
    return (openHere && FServer.isEmpty()) || openAsSole;
}

void TVxDBFileBase::RefuseOpenFile(const QString &AFilePathName) const
{
    if (OpenHereLocally(AFilePathName))
        throw EVxDBFileException(
            Format(TVxRSStore::Sole()->OpenFileCannotBeReplacedFmt(), {AFilePathName}));
}

void TVxDBFileBase::ConnectConnectionToServer(TkwConnectionBase *AConn, const QString &AServer,
                                              const QString &AFilePathName, const QString &AUsername,
                                              const QString &APassword, QString &AActualServer)
{
    // An in-use error is made more precise only when the server is local and this program holds
    // the file; anything else is rethrown as it is.
    try {
        TryConnectToServer(AConn, AServer, AFilePathName, AUsername, APassword, AActualServer);
    } catch (const EkwDBFileInUse &) {
        // The engine of this program holds the file: the server's engine
        // cannot open it until it is closed here.
        if (TDBUtils::IsLocalHostServer(AServer) && OpenHereLocally(AFilePathName))
            throw EkwDBFileOpenHere(AFilePathName);
        throw;
    }
}

// AConn is taken by value: if Close throws anything other than NotEncrypted, the new connection is
// destroyed and FConn is not replaced. The new file is marked not closed OK before it becomes
// FConn.
std::exception_ptr TVxDBFileBase::SwitchTo(std::unique_ptr<TkwConnectionBase> AConn,
                                           const TCallProcBeforeClosePrevConn &AProc)
{
    // The previous file is closed even when it cannot be encrypted: the
    // switch goes on, and the caller tells of it once the new file is open.
    std::exception_ptr notEncrypted;
    try {
        Close(AProc, true, false);
    } catch (const EVxDBFileNotEncrypted &) {
        notEncrypted = std::current_exception();
    }
    SetCloseOK(AConn.get(), false);
    FConn = std::move(AConn);
    return notEncrypted;
}

void TVxDBFileBase::TellPreviousFileNotEncrypted(const std::exception_ptr &APreviousFileNotEncrypted)
{
    // Called last, after the new file is open and observers are told, so the previous file's error
    // does not undo the switch.
    if (APreviousFileNotEncrypted)
        std::rethrow_exception(APreviousFileNotEncrypted);
}

void TVxDBFileBase::New(const QString &AFilePathName, const QString &APassword,
                        const TCallProcBeforeClosePrevConn &ACallProcBeforeClosePrevConn)
{
    // The order matters: a file open here is refused first, then the lock is taken and a file held
    // elsewhere is refused. The lock is released only after the new file has taken the name.
    RefuseOpenFile(AFilePathName);
    TDataFileLock existing(AFilePathName);
    RefuseFileInUse(AFilePathName, existing);
    const QString templateFile = Services().TemplateFile();
    std::exception_ptr previousNotEncrypted;
    // An empty template setting, or one that is not a regular file, falls back to creating the
    // file in place.
    if (!templateFile.isEmpty() && QFileInfo(templateFile).isFile()) {
        previousNotEncrypted = NewFromTemplate(templateFile, AFilePathName,
                                               TVxDBFileRewriter::NewNameBeside(AFilePathName), APassword, existing,
                                               ACallProcBeforeClosePrevConn);
    } else {
        std::unique_ptr<TkwConnectionBase> conn = CreateInPlaceOf(AFilePathName, APassword, existing);
        previousNotEncrypted = SwitchTo(std::move(conn), ACallProcBeforeClosePrevConn);
        FFilePathName = AFilePathName;
        FPassword = APassword;
        SavePasswordInfoOfCurrFile();
    }
    NotifyOpened();
    TellPreviousFileNotEncrypted(previousNotEncrypted);
}

// Until the switch, a failure removes the temporary copy and leaves the current file open. After
// it, a failure leaves no file open: FConn is reset and the path and password are cleared. Only
// after the GUID, time zone and password are set is the copy renamed over the target.
std::exception_ptr TVxDBFileBase::NewFromTemplate(const QString &ATemplateFile, const QString &AFilePathName,
                                                  const QString &ATempFile, const QString &APassword,
                                                  TDataFileLock &AExisting,
                                                  const TCallProcBeforeClosePrevConn &ACallProcBeforeClosePrevConn)
{
    std::unique_ptr<TkwConnectionBase> conn;
    try {
        VxDBFileBasePrivate::CopyFileOver(ATemplateFile, ATempFile);
        // Owner write permission is added because the copied template may be read-only.
        QFile::setPermissions(ATempFile, QFile::permissions(ATempFile) | QFileDevice::WriteOwner);
        conn = NewConnection();
        // The template is opened with the real password derived from an empty one.
        conn->Open(ATempFile, QString(), GetRealPassword(QString()), true);
    } catch (...) {
        conn.reset();
        QFile::remove(ATempFile);
        throw;
    }
    std::exception_ptr previousNotEncrypted = SwitchTo(std::move(conn), ACallProcBeforeClosePrevConn);
    FFilePathName = ATempFile;
    FPassword.clear();
    try {
        FConn->BeginTrans();
        try {
            // Each new file gets its own GUID and the current offset; with UTC+2 this sets
            // C_Timezone=120.
            FConn->ExecuteNonQuery(Format(QStringLiteral("UPDATE T_Common SET C_GUID=%s, C_Timezone=%d"),
                                          {FConn->StrToSQL(NewGUIDText()), CurrentUtcOffsetMinutes()}));
            FConn->CommitTrans();
        } catch (...) {
            VxDBFileBasePrivate::SafeRollback(FConn.get());
            throw;
        }
        // A password is set only when one was given, and FPassword changes only after
        // DoChangePassword returns.
        if (!APassword.isEmpty()) {
            DoChangePassword(QString(), APassword);
            FPassword = APassword;
        }
        // Complete: it takes the place of the file of that name.
        FConn->Close();
        RenameOver(ATempFile, AFilePathName);
        // The lock kept the target name held until the rename replaced it.
        AExisting.Release();
        FFilePathName = AFilePathName;
        FConn->Open(AFilePathName, QString(), GetRealPassword(FPassword), true);
    } catch (...) {
        FConn.reset();
        FFilePathName.clear();
        FPassword.clear();
        QFile::remove(ATempFile);
        throw;
    }
    // Saved only when there is a password, while New's in-place path always saves.
    if (!FPassword.isEmpty())
        SavePasswordInfoOfCurrFile();
    return previousNotEncrypted;
}

// The file is built under a temporary name beside the target and renamed over it, so a failed
// creation removes the temporary file and leaves the existing file untouched. It is reopened
// exclusively under the final name.
std::unique_ptr<TkwConnectionBase> TVxDBFileBase::CreateInPlaceOf(const QString &AFilePathName,
                                                                  const QString &APassword, TDataFileLock &AExisting)
{
    const QString temp = TVxDBFileRewriter::NewNameBeside(AFilePathName);
    std::unique_ptr<TkwConnectionBase> conn;
    try {
        conn = CreateNewFile(temp, APassword);
        conn->Close();
        RenameOver(temp, AFilePathName);
    } catch (...) {
        conn.reset();
        QFile::remove(temp);
        throw;
    }
    AExisting.Release();
    conn->Open(AFilePathName, QString(), GetRealPassword(APassword), true);
    return conn;
}

void TVxDBFileBase::NewForPrevVer(const QString &AFilePathName, const QString &APassword,
                                  const TInitDBFileRecordsProc &AInitDBFileRecordsProc)
{
    RefuseOpenFile(AFilePathName);
    TDataFileLock existing(AFilePathName);
    RefuseFileInUse(AFilePathName, existing);
    // Set only for CreateInPlaceOf, so CreateNewFile writes rows through it instead of
    // WriteNewFileRows. It is cleared on both the failure and success paths, so later creations do
    // not use it.
    FInitDBFileRecordsProc = AInitDBFileRecordsProc;
    std::unique_ptr<TkwConnectionBase> conn;
    try {
        conn = CreateInPlaceOf(AFilePathName, APassword, existing);
    } catch (...) {
        FInitDBFileRecordsProc = nullptr;
        throw;
    }
    FInitDBFileRecordsProc = nullptr;
    // No before-close step is run, and unlike Open and New, no password is saved and observers are
    // not told.
    const std::exception_ptr previousNotEncrypted = SwitchTo(std::move(conn), nullptr);
    FFilePathName = AFilePathName;
    FPassword = APassword;
    TellPreviousFileNotEncrypted(previousNotEncrypted);
}

void TVxDBFileBase::Open(const QString &AFilePathName, const QString &APassword,
                         const TCallProcBeforeClosePrevConn &ACallProcBeforeClosePrevConn)
{
    // The file is checked before the switch, so a failed check leaves the current file open.
    std::unique_ptr<TkwConnectionBase> conn = OpenConnection(AFilePathName, APassword);
    const std::exception_ptr previousNotEncrypted = SwitchTo(std::move(conn), ACallProcBeforeClosePrevConn);
    FFilePathName = AFilePathName;
    FPassword = APassword;
    SavePasswordInfoOfCurrFile();
    NotifyOpened();
    TellPreviousFileNotEncrypted(previousNotEncrypted);
}

void TVxDBFileBase::TestConnectToServer(const QString &AServer, const QString &AFilePathName,
                                        const QString &AUsername, const QString &AUserPassword,
                                        QString &AActualServer)
{
    // TryConnectToServer may replace AActualServer. The connection is dropped on return.
    AActualServer = AServer;
    std::unique_ptr<TkwConnectionBase> conn = NewConnection();
    ConnectConnectionToServer(conn.get(), AServer, AFilePathName, AUsername.toUpper(), AUserPassword, AActualServer);
}

void TVxDBFileBase::ConnectToServer(const QString &AServer, const QString &AFilePathName, const QString &AUsername,
                                    const QString &AUserPassword, const QString &AFilePassword,
                                    const TCallProcBeforeClosePrevConn &ACallProcBeforeClosePrevConn)
{
    // Upper-cased, so the T_User lookup and the SYSDBA check use the upper form.
    const QString username = AUsername.toUpper();
    QString actualServer = AServer;
    int userID = NullID;
    std::unique_ptr<TkwConnectionBase> conn = NewConnection();
    ConnectConnectionToServer(conn.get(), AServer, AFilePathName, username, AUserPassword, actualServer);
    {
        // The user's row comes first: a user removed from the file (or never
        // added to it) keeps his server login but has neither a row nor any
        // privilege here, and is told so before anything else is read.
        IDataSetSourcePtr user;
        try {
            user = conn->ExecuteReader(Format(QStringLiteral("SELECT C_ID, C_Active FROM T_User WHERE C_Name = %s"),
                                              {conn->StrToSQL(username)}));
        } catch (const std::exception &AError) {
            if (IsNoPrivilegeError(AError))
                throw EkwDBUserHasNoAccess(username, AFilePathName);
            throw;
        }
        if (user->Eof())
            throw EkwDBUserHasNoAccess(username, AFilePathName);
        // The ID is kept aside and stored in FUserID only after the switch succeeds.
        userID = user->FieldByName(u"C_ID")->AsInteger();
        if (!user->FieldByName(u"C_Active")->AsBoolean())
            throw EkwDBInvalidUserPassword();
    }
    FCheckingFilePathName = AFilePathName;
    // Given the user and server, so revision updates require SYSDBA and upgrades require the local
    // server.
    CheckFile(conn.get(), AFilePassword, username, AServer);
    const std::exception_ptr previousNotEncrypted = SwitchTo(std::move(conn), ACallProcBeforeClosePrevConn);
    // Set after the switch. A non-empty FServer makes OpenHereLocally treat this file as not open
    // locally.
    FServer = actualServer;
    FFilePathName = AFilePathName;
    FPassword = AFilePassword;
    FUserID = userID;
    MigrateServerUsers(actualServer, username);
    NotifyOpened();
    TellPreviousFileNotEncrypted(previousNotEncrypted);
}

// Empty in the base.
void TVxDBFileBase::MigrateServerUsers(const QString &AActualServer, const QString &AUsername)
{
    (void)AActualServer;
    (void)AUsername;
}
