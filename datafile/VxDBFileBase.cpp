#include "datafile/VxDBFileBase.h"

#include "datafile/AppStatusShower.h"
#include "datafile/DBFileExceptions.h"
#include "datafile/DataFileLock.h"
#include "datafile/GlobalFileOptions.h"
#include "datafile/MainWindowServices.h"
#include "datafile/User.h"
#include "datafile/VxDBFileBackup.h"
#include "datafile/VxDBFileEncryptionFacade.h"
#include "datafile/VxDBFileObserver.h"
#include "datafile/VxDBFileRewriter.h"
#include "datafile/VxRememberedPasswordManager.h"
#include "datafile/VxTimer.h"
#include "foundation/AppInfo.h"
#include "foundation/DBUtils.h"
#include "foundation/FileUtils.h"
#include "foundation/MsgBoxUtils.h"
#include "foundation/VxRSStore.h"
#include "persistence/CurrConnection.h"
#include "persistence/DBExceptions.h"
#include "persistence/KwConnectionBase.h"
#include "platform/core/Format.h"
#include "platform/core/DateTime.h"
#include "platform/core/NullValues.h"
#include "platform/core/SafeSave.h"
#include "platform/core/Sole.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QList>
#include <QtCore/QUuid>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

constexpr qint64 CEncryptConfirmationLimit = 52428800;   // 50 MiB
constexpr qint64 CEncryptingPromptSize = 10485760;       // 10 MiB
constexpr qint64 CBackingUpPromptSize = 20971520;        // 20 MiB

struct TObserverEntry
{
    TObject *Object;
    IVxDBFileObserver *Observer;
};

// The class and the observer list outlive every static object: the sole file
// is closed (and its observers told) while the program's singletons are freed
// at exit, which may be after ordinary statics were destroyed.
TDBFileClass &SoleClassRef()
{
    static TDBFileClass *soleClass = new TDBFileClass;
    return *soleClass;
}

TVxDBFileBase *g_Sole = nullptr;

QList<TObserverEntry> &Observers()
{
    static QList<TObserverEntry> *observers = new QList<TObserverEntry>;
    return *observers;
}

IVxDBFileOptions *g_Options = nullptr;
IVxDBFileServices *g_Services = nullptr;

bool IsObserverListed(const TObserverEntry &AEntry)
{
    for (const TObserverEntry &entry : Observers())
        if (entry.Object == AEntry.Object && entry.Observer == AEntry.Observer)
            return true;
    return false;
}

// Runs AProc for every registered observer, the first registered first; an
// observer withdrawn by an earlier one is not told.
template <typename F>
void ForEachObserver(F &&AProc)
{
    const QList<TObserverEntry> snapshot = Observers();
    for (const TObserverEntry &entry : snapshot)
        if (IsObserverListed(entry))
            AProc(entry.Observer);
}

void SafeRollback(TkwConnectionBase *AConn)
{
    try {
        if (AConn && AConn->Active() && AConn->InTransaction())
            AConn->RollbackTrans();
    } catch (const std::exception &) {
    }
}

// The one row of T_Common, read from a data holder.
class TCommon
{
public:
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

// The UTC offset of the local time zone now, in whole minutes.
int CurrentUtcOffsetMinutes()
{
    return QDateTime::currentDateTime().offsetFromUtc() / 60;
}

QString NewGUIDText()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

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

// Copies ASource over ATarget; the system's message on failure.
void CopyFileOver(const QString &ASource, const QString &ATarget)
{
    std::error_code error;
    std::filesystem::copy_file(QFile::encodeName(ASource).toStdString(), QFile::encodeName(ATarget).toStdString(),
                               std::filesystem::copy_options::overwrite_existing, error);
    if (error)
        throw EFCreateError(QString::fromLocal8Bit(error.message()));
}

// Puts the complete file AFrom in the place of ATo in one step (an existing
// file of that name is replaced); the system's message on failure.
void RenameOver(const QString &AFrom, const QString &ATo)
{
    if (std::rename(QFile::encodeName(AFrom).constData(), QFile::encodeName(ATo).constData()) != 0)
        throw EFCreateError(TSafeSave::CreateErrorMessage(ATo, QString::fromLocal8Bit(std::strerror(errno))));
    TSafeSave::SyncFolderOf(ATo);
}

// An existing file that another holder has open (another program of ours,
// or the engine) is never replaced. AExisting: the lock taken on it.
void RefuseFileInUse(const QString &AFile, const TDataFileLock &AExisting)
{
    if (AExisting.InUse())
        throw EVxDBFileException(Format(TVxRSStore::Sole()->CannotReplaceOpenedFileFmt(), {AFile}));
}

qint64 FileSizeOrMinusOne(const QString &AFile)
{
    QFile file(AFile);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return file.size();
}

// Shows a text on the application's status line while it lives.
class TStatusPrompt
{
public:
    TStatusPrompt(IAppStatusShower *AShower, const QString &AText) : FShower(AShower)
    {
        if (FShower)
            FShower->ShowAppStatus(AText);
    }
    ~TStatusPrompt()
    {
        if (FShower)
            FShower->HideAppStatus();
    }
    TStatusPrompt(const TStatusPrompt &) = delete;
    TStatusPrompt &operator=(const TStatusPrompt &) = delete;

private:
    IAppStatusShower *FShower;
};

} // namespace

// --- services -------------------------------------------------------------

void IVxDBFileServices::SavePasswordForHistoryFile(const QString &AFilePathName, const QString &APassword)
{
    TVxRememberedPasswordManager::SavePasswordForHistoryFile(AFilePathName, APassword);
}

bool IVxDBFileServices::IsPureFirebirdFile(TVxDBFileBase *ADBFile)
{
    return ADBFile && ADBFile == TVxDBFileBase::Sole(false) && TGlobalFileOptions::IsPureFirebirdFile();
}

void IVxDBFileServices::SetIsPureFirebirdFile(TVxDBFileBase *ADBFile, bool AValue)
{
    if (ADBFile && ADBFile == TVxDBFileBase::Sole(false))
        TGlobalFileOptions::SetIsPureFirebirdFile(AValue);
}

void IVxDBFileServices::EncryptFile(const QString &AFilePathName, const QString &APassword, bool AContent)
{
    TVxDBFileEncryptionFacade::Encrypt(AFilePathName, APassword, AContent);
}

void IVxDBFileServices::AutoBackup(const QString &AFilePathName, TkwConnectionBase *AOpenConn)
{
    TVxDBFileBackup::AutoBackup(AFilePathName, AOpenConn);
}

QString IVxDBFileServices::TemplateFile()
{
    return TAppInfo::TemplateFile();
}

// --- class-wide -----------------------------------------------------------

TVxDBFileBase::TVxDBFileBase() = default;

TVxDBFileBase::~TVxDBFileBase()
{
    try {
        Close(nullptr, true, false);
    } catch (const std::exception &) {
    }
    if (g_Sole == this)
        g_Sole = nullptr;
}

TVxDBFileBase *TVxDBFileBase::Sole(bool ACreate)
{
    if (!g_Sole && ACreate && SoleClassRef()) {
        std::unique_ptr<TVxDBFileBase> created = SoleClassRef()();
        if (!created)
            return nullptr;
        g_Sole = created.release();
        TVxDBFileBase *instance = g_Sole;
        TSoleRegistry::Instance().Add([instance] {
            if (g_Sole == instance)
                FreeSole();
        });
    }
    return g_Sole;
}

void TVxDBFileBase::RegisterSoleClass(const TDBFileClass &AClass)
{
    FreeSole();
    SoleClassRef() = AClass;
    InstallCurrConnectionProvider();
}

const TDBFileClass &TVxDBFileBase::SoleClass()
{
    return SoleClassRef();
}

std::unique_ptr<TVxDBFileBase> TVxDBFileBase::NewOfSoleClass()
{
    return SoleClassRef() ? SoleClassRef()() : nullptr;
}

void TVxDBFileBase::FreeSole()
{
    TVxDBFileBase *instance = g_Sole;
    if (!instance)
        return;
    try {
        instance->Close(nullptr, true, false);
    } catch (const std::exception &) {
    }
    g_Sole = nullptr;
    delete instance;
}

void TVxDBFileBase::RegisterObserver(IVxDBFileObserver *AObserver)
{
    if (!AObserver)
        return;
    TObject *object = AObserver->GetObject();
    for (const TObserverEntry &entry : Observers())
        if (entry.Object == object)
            return;
    Observers().append({object, AObserver});
}

void TVxDBFileBase::UnregisterObserver(IVxDBFileObserver *AObserver)
{
    if (!AObserver)
        return;
    TObject *object = AObserver->GetObject();
    Observers().removeIf([object](const TObserverEntry &AEntry) { return AEntry.Object == object; });
}

void TVxDBFileBase::InstallCurrConnectionProvider()
{
    SetCurrConnectionProvider([]() -> TkwConnectionBase * {
        TVxDBFileBase *file = Sole(true);
        return file ? file->Conn() : nullptr;
    });
}

void TVxDBFileBase::SetOptions(IVxDBFileOptions *AOptions)
{
    g_Options = AOptions;
}

IVxDBFileOptions &TVxDBFileBase::Options()
{
    static IVxDBFileOptions defaults;
    return g_Options ? *g_Options : defaults;
}

void TVxDBFileBase::SetServices(IVxDBFileServices *AServices)
{
    g_Services = AServices;
}

IVxDBFileServices &TVxDBFileBase::Services()
{
    static IVxDBFileServices defaults;
    return g_Services ? *g_Services : defaults;
}

QString TVxDBFileBase::GetDefaultAttachFilePath(const QString &AFilePathName, bool ACreateDir)
{
    if (AFilePathName.isEmpty())
        return QString();
    const QString path = QDir::cleanPath(QFileInfo(AFilePathName).absoluteFilePath()) + QStringLiteral(".attach/");
    if (ACreateDir)
        QDir().mkpath(path);
    return path;
}

// --- class-level answers --------------------------------------------------

IDBFileUpgraderPtr TVxDBFileBase::UpgradeFromFileOfPreviousVer(const TCreateVxDBFileProc &AOriginalDBFile,
                                                              const QString &AOriginalFile,
                                                              const QString &ATargetFile) const
{
    (void)AOriginalDBFile;
    (void)AOriginalFile;
    (void)ATargetFile;
    return nullptr;
}

QString TVxDBFileBase::GetDefaultFileExtWithoutDot() const
{
    return GetDefaultFileExt().mid(1);
}

int TVxDBFileBase::GetMaxPasswordLen() const
{
    return GetMaxRealPasswordLen() - GetPasswordPrefix().length();
}

// --- properties -----------------------------------------------------------

bool TVxDBFileBase::Active() const
{
    return FConn && FConn->Active();
}

QString TVxDBFileBase::GUID() const
{
    if (!Active())
        return QString();
    IDataSetSourcePtr source = FConn->ExecuteReader(QStringLiteral("SELECT C_GUID FROM T_Common WHERE C_ID = 1"));
    return source->Eof() ? QString() : source->FieldByName(u"C_GUID")->AsString();
}

qint16 TVxDBFileBase::Timezone() const
{
    if (!Active())
        return -32768;
    IDataSetSourcePtr source
        = FConn->ExecuteReader(QStringLiteral("SELECT C_Timezone FROM T_Common WHERE C_ID = 1"));
    if (source->Eof())
        return -32768;
    const TField *field = source->FieldByName(u"C_Timezone");
    return field->IsNull() ? qint16(-32768) : static_cast<qint16>(field->AsInteger());
}

TUser *TVxDBFileBase::LoginUser()
{
    if (!FLoginUser && Active() && IsSole())
        FLoginUser = TDomainObject::New<TUser>(FUserID);
    return FLoginUser.get();
}

bool TVxDBFileBase::ConnectedToLocalServer() const
{
    return !FServer.isEmpty() && TDBUtils::IsLocalHostServer(FServer);
}

bool TVxDBFileBase::IsSole() const
{
    return g_Sole == this;
}

// --- opening and closing --------------------------------------------------

void TVxDBFileBase::RefuseOpenFile(const QString &AFilePathName) const
{
    const TVxDBFileBase *sole = g_Sole;
    const bool openHere = FConn && SameFile(AFilePathName, FFilePathName);
    const bool openAsSole = sole && sole != this && sole->FConn && sole->FServer.isEmpty()
                            && SameFile(AFilePathName, sole->FFilePathName);
    if ((openHere && FServer.isEmpty()) || openAsSole)
        throw EVxDBFileException(
            Format(QStringLiteral("The file '%s' is open and cannot be replaced by a new file."), {AFilePathName}));
}

void TVxDBFileBase::SwitchTo(std::unique_ptr<TkwConnectionBase> AConn, const TCallProcBeforeClosePrevConn &AProc)
{
    Close(AProc, true, false);
    SetCloseOK(AConn.get(), false);
    FConn = std::move(AConn);
}

void TVxDBFileBase::New(const QString &AFilePathName, const QString &APassword,
                        const TCallProcBeforeClosePrevConn &ACallProcBeforeClosePrevConn)
{
    RefuseOpenFile(AFilePathName);
    TDataFileLock existing(AFilePathName);
    RefuseFileInUse(AFilePathName, existing);
    const QString templateFile = Services().TemplateFile();
    if (!templateFile.isEmpty() && QFileInfo(templateFile).isFile()) {
        NewFromTemplate(templateFile, AFilePathName, TVxDBFileRewriter::NewNameBeside(AFilePathName), APassword,
                        existing, ACallProcBeforeClosePrevConn);
    } else {
        std::unique_ptr<TkwConnectionBase> conn = CreateInPlaceOf(AFilePathName, APassword, existing);
        SwitchTo(std::move(conn), ACallProcBeforeClosePrevConn);
        FFilePathName = AFilePathName;
        FPassword = APassword;
        SavePasswordInfoOfCurrFile();
    }
    NotifyOpened();
}

void TVxDBFileBase::NewFromTemplate(const QString &ATemplateFile, const QString &AFilePathName,
                                    const QString &ATempFile, const QString &APassword, TDataFileLock &AExisting,
                                    const TCallProcBeforeClosePrevConn &ACallProcBeforeClosePrevConn)
{
    std::unique_ptr<TkwConnectionBase> conn;
    try {
        CopyFileOver(ATemplateFile, ATempFile);
        QFile::setPermissions(ATempFile, QFile::permissions(ATempFile) | QFileDevice::WriteOwner);
        conn = NewConnection();
        conn->Open(ATempFile, QString(), GetRealPassword(QString()), true);
    } catch (...) {
        conn.reset();
        QFile::remove(ATempFile);
        throw;
    }
    SwitchTo(std::move(conn), ACallProcBeforeClosePrevConn);
    FFilePathName = ATempFile;
    FPassword.clear();
    try {
        FConn->BeginTrans();
        try {
            FConn->ExecuteNonQuery(Format(QStringLiteral("UPDATE T_Common SET C_GUID=%s, C_Timezone=%d"),
                                          {FConn->StrToSQL(NewGUIDText()), CurrentUtcOffsetMinutes()}));
            FConn->CommitTrans();
        } catch (...) {
            SafeRollback(FConn.get());
            throw;
        }
        if (!APassword.isEmpty()) {
            DoChangePassword(QString(), APassword);
            FPassword = APassword;
        }
        // Complete: it takes the place of the file of that name.
        FConn->Close();
        RenameOver(ATempFile, AFilePathName);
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
    if (!FPassword.isEmpty())
        SavePasswordInfoOfCurrFile();
}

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
    FInitDBFileRecordsProc = AInitDBFileRecordsProc;
    std::unique_ptr<TkwConnectionBase> conn;
    try {
        conn = CreateInPlaceOf(AFilePathName, APassword, existing);
    } catch (...) {
        FInitDBFileRecordsProc = nullptr;
        throw;
    }
    FInitDBFileRecordsProc = nullptr;
    SwitchTo(std::move(conn), nullptr);
    FFilePathName = AFilePathName;
    FPassword = APassword;
}

void TVxDBFileBase::Open(const QString &AFilePathName, const QString &APassword,
                         const TCallProcBeforeClosePrevConn &ACallProcBeforeClosePrevConn)
{
    std::unique_ptr<TkwConnectionBase> conn = OpenConnection(AFilePathName, APassword);
    SwitchTo(std::move(conn), ACallProcBeforeClosePrevConn);
    FFilePathName = AFilePathName;
    FPassword = APassword;
    SavePasswordInfoOfCurrFile();
    NotifyOpened();
}

void TVxDBFileBase::TestConnectToServer(const QString &AServer, const QString &AFilePathName,
                                        const QString &AUsername, const QString &AUserPassword,
                                        QString &AActualServer)
{
    AActualServer = AServer;
    std::unique_ptr<TkwConnectionBase> conn = NewConnection();
    TryConnectToServer(conn.get(), AServer, AFilePathName, AUsername.toUpper(), AUserPassword, AActualServer);
}

void TVxDBFileBase::ConnectToServer(const QString &AServer, const QString &AFilePathName, const QString &AUsername,
                                    const QString &AUserPassword, const QString &AFilePassword,
                                    const TCallProcBeforeClosePrevConn &ACallProcBeforeClosePrevConn)
{
    const QString username = AUsername.toUpper();
    QString actualServer = AServer;
    int userID = NullID;
    std::unique_ptr<TkwConnectionBase> conn = NewConnection();
    TryConnectToServer(conn.get(), AServer, AFilePathName, username, AUserPassword, actualServer);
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
        userID = user->FieldByName(u"C_ID")->AsInteger();
        if (!user->FieldByName(u"C_Active")->AsBoolean())
            throw EkwDBInvalidUserPassword();
    }
    FCheckingFilePathName = AFilePathName;
    CheckFile(conn.get(), AFilePassword, username, AServer);
    SwitchTo(std::move(conn), ACallProcBeforeClosePrevConn);
    FServer = actualServer;
    FFilePathName = AFilePathName;
    FPassword = AFilePassword;
    FUserID = userID;
    MigrateServerUsers(actualServer, username);
    NotifyOpened();
}

void TVxDBFileBase::MigrateServerUsers(const QString &AActualServer, const QString &AUsername)
{
    (void)AActualServer;
    (void)AUsername;
}

void TVxDBFileBase::Close(const TCallProcBeforeClosePrevConn &ACallProcBeforeClosePrevConn, bool AEncryptFile,
                          bool AEndSession)
{
    const bool sole = IsSole();
    const bool hadConnection = FConn != nullptr;
    bool encrypt = false;
    if (FConn && FConn->Active()) {
        if (sole) {
            try {
                encrypt = !Services().IsPureFirebirdFile(this);
            } catch (const std::exception &) {
                encrypt = true;
            }
        }
        if (ACallProcBeforeClosePrevConn)
            ACallProcBeforeClosePrevConn();
        BeforeCloseConnection();
        // A file on a server of this computer stays open for its other
        // users: its automatic backup is the engine's consistent copy, taken
        // through this connection before it closes, whichever file object
        // holds it.
        if (ConnectedToLocalServer() && Options().GetAutoBackup())
            RunAutoBackup(FFilePathName, FConn.get());
        FConn->Close();
    }
    FConn.reset();

    const bool local = sole && FServer.isEmpty() && !FFilePathName.isEmpty();
    if (local && AEncryptFile) {
        if (!FPassword.isEmpty() && encrypt && !AEndSession)
            EncryptOnClose(FFilePathName, FPassword);
        if (Options().GetAutoBackup())
            RunAutoBackup(FFilePathName, nullptr);
    }

    FServer.clear();
    FFilePathName.clear();
    FPassword.clear();
    FUserID = 1;
    FLoginUser.reset();
    if (sole && hadConnection)
        UpdateApplicationTitle();
}

void TVxDBFileBase::EncryptOnClose(const QString &AFilePathName, const QString &APassword)
{
    const qint64 size = FileSizeOrMinusOne(AFilePathName);
    bool content = false;
    if (size < CEncryptConfirmationLimit && Options().GetEncryptFileConfirmation())
        content = TMsgBoxUtils::ShowYesNo(Format(TVxRSStore::Sole()->QueryEncryptFileFmt(), {AFilePathName}),
                                          mbrYes);
    TStatusPrompt prompt(content && size > CEncryptingPromptSize ? GetAppStatusShower() : nullptr,
                         TVxRSStore::Sole()->EncryptingFilePrompt());
    if (content && TFileUtils::FileInRemovableDrive(AFilePathName)) {
        const QString temp = TFileUtils::GetTempFileName();
        if (temp.isEmpty())
            throw EFCreateError(QStringLiteral("Cannot create a temporary file."));
        try {
            CopyFileOver(AFilePathName, temp);
            Services().EncryptFile(temp, APassword, content);
            // The file is replaced only by the whole encrypted copy.
            TVxDBFileRewriter::Copy(temp, AFilePathName);
        } catch (...) {
            QFile::remove(temp);
            throw;
        }
        QFile::remove(temp);
    } else {
        Services().EncryptFile(AFilePathName, APassword, content);
    }
}

void TVxDBFileBase::RunAutoBackup(const QString &AFilePathName, TkwConnectionBase *AOpenConn)
{
    IAppStatusShower *shower = GetAppStatusShower();
    const bool large = shower && FileSizeOrMinusOne(AFilePathName) >= CBackingUpPromptSize;
    TStatusPrompt prompt(large ? shower : nullptr, TVxRSStore::Sole()->AutoBackingUpFilePrompt());
    Services().AutoBackup(AFilePathName, AOpenConn);
}

void TVxDBFileBase::TempClose(const TCallProcBeforeClosePrevConn &ACallProcBeforeClosePrevConn)
{
    Close(ACallProcBeforeClosePrevConn, false, false);
}

void TVxDBFileBase::TempSetCloseOK(bool ACloseOK)
{
    if (FConn)
        SetCloseOK(FConn.get(), ACloseOK);
}

void TVxDBFileBase::SetCloseOK(TkwConnectionBase *AConn, bool AValue)
{
    if (!AConn || !HasCloseOKFlag())
        return;
    try {
        AConn->BeginTrans();
        AConn->ExecuteNonQuery(QStringLiteral("UPDATE T_Common SET C_CloseOK = ") + AConn->BoolToSQL(AValue));
        AConn->CommitTrans();
    } catch (const std::exception &) {
        SafeRollback(AConn);
    }
}

void TVxDBFileBase::NotifyOpened()
{
    if (!IsSole())
        return;
    AfterOpened();
    TVxTimer::Sole()->SetFileOpenedTime(TVxTimer::Now());
    ForEachObserver([this](IVxDBFileObserver *AObserver) { AObserver->DBFileOpened(this); });
    UpdateApplicationTitle();
}

void TVxDBFileBase::NotifyClosed()
{
    if (!IsSole())
        return;
    TVxTimer::Sole()->SetFileOpenedTime(NullDateTime);
    ForEachObserver([this](IVxDBFileObserver *AObserver) { AObserver->DBFileClosed(this); });
    FLoginUser.reset();
}

void TVxDBFileBase::BeforeCloseConnection()
{
    NotifyClosed();
    SetCloseOK(FConn.get(), true);
}

// --- files that are not open ----------------------------------------------

void TVxDBFileBase::Check(const QString &AFilePathName, const QString &APassword)
{
    std::unique_ptr<TkwConnectionBase> conn = OpenConnection(AFilePathName, APassword);
    conn->Close();
}

bool TVxDBFileBase::InvalidFileFormat(const QString &AFilePathName)
{
    try {
        Check(AFilePathName, QString());
        return false;
    } catch (const EkwDBInvalidPassword &) {
        return false;
    } catch (const EVxDBFileNotCloseOK &) {
        return false;
    } catch (const std::exception &) {
        return true;
    }
}

bool TVxDBFileBase::RequirePassword(const QString &AFilePathName)
{
    try {
        Check(AFilePathName, QString());
        return false;
    } catch (const EkwDBInvalidPassword &) {
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

void TVxDBFileBase::ChangePassword(const QString &AFilePathName, const QString &AOldPassword,
                                   const QString &ANewPassword)
{
    DoChangePasswordOfFile(AFilePathName, AOldPassword, ANewPassword, GetRealPassword(AOldPassword),
                           GetRealPassword(ANewPassword));
}

void TVxDBFileBase::Compact(const QString &AFilePathName, const QString &AOldPassword, const QString &ANewPassword)
{
    DoCompact(AFilePathName, AOldPassword, ANewPassword, GetRealPassword(AOldPassword),
              GetRealPassword(ANewPassword));
}

void TVxDBFileBase::Repair(const QString &AFilePathName, const QString &AOldPassword, const QString &ANewPassword)
{
    DoRepair(AFilePathName, AOldPassword, ANewPassword, GetRealPassword(AOldPassword),
             GetRealPassword(ANewPassword));
}

// --- the open file --------------------------------------------------------

void TVxDBFileBase::ChangePassword(const QString &AOldPassword, const QString &ANewPassword)
{
    DoChangePassword(AOldPassword, ANewPassword);
    FPassword = ANewPassword;
    SavePasswordInfoOfCurrFile();
}

void TVxDBFileBase::SavePasswordInfoOfCurrFile()
{
    Services().SavePasswordForHistoryFile(FFilePathName, FPassword);
}

bool TVxDBFileBase::AttachFileDirExists() const
{
    const QString path = GetDefaultAttachFilePath(FFilePathName, false);
    return !path.isEmpty() && QFileInfo(path).isDir();
}

QString TVxDBFileBase::GetAttachFilePath(bool ACreateDir) const
{
    return GetDefaultAttachFilePath(FFilePathName, ACreateDir);
}

// --- engine operations ----------------------------------------------------

int TVxDBFileBase::NextGeneratorValue(TkwConnectionBase *AConn, const QString &ATableName, int ACurrentValue)
{
    (void)AConn;
    (void)ATableName;
    return ACurrentValue + 1;
}

void TVxDBFileBase::SetGeneratorValue(TkwConnectionBase *AConn, const QString &ATableName, int AValue)
{
    (void)AConn;
    (void)ATableName;
    (void)AValue;
}

std::unique_ptr<TkwConnectionBase> TVxDBFileBase::CreateNewFile(const QString &AFilePathName,
                                                                const QString &APassword)
{
    CreateDatabaseFile(AFilePathName, APassword);
    std::unique_ptr<TkwConnectionBase> conn = NewConnection();
    try {
        conn->Open(AFilePathName, QString(), GetRealPassword(APassword), true);
        conn->BeginTrans();
        CreateSchema(conn.get());
        conn->CommitTrans();
        conn->BeginTrans();
        if (FInitDBFileRecordsProc)
            FInitDBFileRecordsProc(conn.get(), APassword);
        else
            WriteNewFileRows(conn.get(), APassword);
        conn->ExecuteNonQuery(QStringLiteral("UPDATE T_Common SET C_CreateOK = ") + conn->BoolToSQL(true));
        conn->CommitTrans();
    } catch (...) {
        SafeRollback(conn.get());
        throw;
    }
    return conn;
}

std::unique_ptr<TkwConnectionBase> TVxDBFileBase::OpenConnection(const QString &AFilePathName,
                                                                 const QString &APassword)
{
    std::unique_ptr<TkwConnectionBase> conn = NewConnection();
    ConnectConnection(AFilePathName, APassword, conn.get());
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
    const auto connectedUsers = [AConn]() -> qsizetype {
        IDBUserManagerPtr users = AConn->UserManager();
        return users ? users->GetConnectedUsers().size() : 0;
    };
    const auto anotherUserConnected = [this]() {
        return EVxDBFileCannotUpgrade(Format(TVxRSStore::Sole()->CannotUpgradeFileBecauseAnotherUserConnected(),
                                             {FCheckingFilePathName}));
    };
    try {
        IDataSetSourcePtr source = AConn->ExecuteReader(QStringLiteral("SELECT * FROM T_Common"));
        if (source->Eof())
            throw EkwDBInvalidFileFormat();
        const TCommon common(source);
        const int major = common.MajorVer();
        const int minor = common.MinorVer();
        const int revision = common.RevisionVer();
        const bool newer = major > GetMajorVer() || (major == GetMajorVer() && minor > GetMinorVer());
        if (common.FileFlag() != GetFileFlag() || !common.CreateOK() || newer)
            throw EkwDBInvalidFileFormat();

        if (major == GetMajorVer() && minor == GetMinorVer()) {
            if (revision < GetRevisionVer()) {
                if (!AUsername.isEmpty()) {
                    if (!TUser::IsSYSDBA(AUsername))
                        throw EVxDBFileCannotUpgrade(TVxRSStore::Sole()->OnlySYSDBACanUpgradeFile());
                    if (connectedUsers() > 1)
                        throw anotherUserConnected();
                }
                AConn->BeginTrans();
                try {
                    UpdateRevision(AConn, major, minor, revision, AFilePassword);
                    AConn->ExecuteNonQuery(
                        Format(QStringLiteral("UPDATE T_Common SET C_RevisionVer = %d"), {GetRevisionVer()}));
                    AConn->CommitTrans();
                } catch (...) {
                    SafeRollback(AConn);
                    throw;
                }
            }
        } else {
            if (!TDBUtils::IsLocalHostServer(AServer))
                throw EVxDBFileCannotUpgrade(TVxRSStore::Sole()->OnlySYSDBAOnLocalhostCanUpgradeFile());
            if (!TUser::IsSYSDBA(AUsername))
                throw EVxDBFileCannotUpgrade(TVxRSStore::Sole()->OnlySYSDBACanUpgradeFile());
            if (connectedUsers() >= 2)
                throw anotherUserConnected();
            throw EVxDBFileNeedUpgrade();
        }

        if (HasCloseOKFlag() && !common.CloseOK())
            throw EVxDBFileNotCloseOK();
    } catch (const EkwDBInvalidFileFormat &) {
        throw;
    } catch (const EVxDBFileException &) {
        throw;
    } catch (const std::exception &e) {
        if (IsDamagedFileError(e))
            throw EkwDBFileDamaged(FCheckingFilePathName);
        throw EkwDBInvalidFileFormat();
    }
}

bool TVxDBFileBase::IsNoPrivilegeError(const std::exception &AError) const
{
    (void)AError;
    return false;
}

bool TVxDBFileBase::IsDamagedFileError(const std::exception &AError) const
{
    (void)AError;
    return false;
}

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
