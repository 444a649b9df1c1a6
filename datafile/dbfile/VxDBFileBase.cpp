/*
 * Keeps the one data-file object the program has open, the factory that makes it, the observer
 * list and the pluggable options and services, and answers the class-level and property questions
 * every format shares. Sole builds the instance lazily through the registered factory and hands a
 * free-at-exit hook to TSoleRegistry. RegisterSoleClass frees any sole instance before swapping
 * the factory, so the next Sole(true) makes an object of the new class. The default
 * IVxDBFileServices members forward to the encryption facade, the backup, the remembered passwords
 * and the global file options. Properties read from T_Common answer empty or -32768 while no
 * connection is active.
 */
#include "datafile/dbfile/VxDBFileBase.h"

#include "datafile/options/GlobalFileOptions.h"
#include "datafile/users/User.h"
#include "datafile/dbfile/VxDBFileBackup.h"
#include "datafile/dbfile/VxDBFileBasePrivate.h"
#include "datafile/encryption/VxDBFileEncryptionFacade.h"
#include "datafile/dbfile/VxDBFileObserver.h"
#include "datafile/passwords/VxRememberedPasswordManager.h"
#include "foundation/app/AppInfo.h"
#include "foundation/data/DBUtils.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/Sole.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <exception>
#include <memory>

namespace {

// The class outlives every static object: the sole file is closed (and its
// observers told) while the program's singletons are freed at exit, which may
// be after ordinary statics were destroyed.
TDBFileClass &SoleClassRef()
{
    // Allocated once and never deleted, so the reference stays valid during shutdown;
    // RegisterSoleClass assigns a new factory into this same object.
    static TDBFileClass *soleClass = new TDBFileClass;
    return *soleClass;
}

// The sole instance, freed by FreeSole or by the exit hook and set back to null whenever it is
// destroyed.
TVxDBFileBase *g_Sole = nullptr;

// Not owned; while null, Options and Services answer with their function-static defaults.
IVxDBFileOptions *g_Options = nullptr;
IVxDBFileServices *g_Services = nullptr;

} // namespace

// --- services -------------------------------------------------------------

void IVxDBFileServices::SavePasswordForHistoryFile(const QString &AFilePathName, const QString &APassword)
{
    TVxRememberedPasswordManager::SavePasswordForHistoryFile(AFilePathName, APassword);
}

bool IVxDBFileServices::IsPureFirebirdFile(TVxDBFileBase *ADBFile)
{
    // Only the sole file has the file-wide settings behind TGlobalFileOptions, so null or any
    // other file object counts as not plain Firebird; Sole(false) keeps the question from creating
    // the sole instance.
    return ADBFile && ADBFile == TVxDBFileBase::Sole(false) && TGlobalFileOptions::IsPureFirebirdFile();
}

void IVxDBFileServices::SetIsPureFirebirdFile(TVxDBFileBase *ADBFile, bool AValue)
{
    // Writes nothing for null or for a file object other than the sole one.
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
    // Close may throw (EVxDBFileNotEncrypted, a backup error); a destructor must not let it
    // escape, so std::exception is swallowed.
    try {
        Close(nullptr, true, false);
    } catch (const std::exception &) {
    }
    // Keeps Sole from handing out a dangling pointer when the sole object is deleted other than
    // through FreeSole.
    if (g_Sole == this)
        g_Sole = nullptr;
}

TVxDBFileBase *TVxDBFileBase::Sole(bool ACreate)
{
    // SoleClassRef() tests the std::function for emptiness: with no class registered nothing is
    // made and null is returned.
    if (!g_Sole && ACreate && SoleClassRef()) {
        std::unique_ptr<TVxDBFileBase> created = SoleClassRef()();
        if (!created)
            return nullptr;
        g_Sole = created.release();
        TVxDBFileBase *instance = g_Sole;
        // The hook checks the instance it was made for; if that one was freed or replaced since,
        // g_Sole differs and the hook does nothing, so it never frees a newer instance.
        TSoleRegistry::Instance().Add([instance] {
            if (g_Sole == instance)
                FreeSole();
        });
    }
    return g_Sole;
}

void TVxDBFileBase::RegisterSoleClass(const TDBFileClass &AClass)
{
    // Frees the old instance first, so no object of the previous class stays sole once the factory
    // changes.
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
        // Closed while g_Sole still points at it, so IsSole is true and the sole-only steps run:
        // observers, encryption, backup and title.
        instance->Close(nullptr, true, false);
    } catch (const std::exception &) {
    }
    // Cleared before delete, so the destructor's second Close finds no connection and the sole
    // pointer is not left dangling.
    g_Sole = nullptr;
    delete instance;
}

void TVxDBFileBase::RegisterObserver(IVxDBFileObserver *AObserver)
{
    if (!AObserver)
        return;
    TObject *object = AObserver->GetObject();
    // Duplicates are judged by GetObject(), not by the interface pointer.
    for (const VxDBFileBasePrivate::TObserverEntry &entry : VxDBFileBasePrivate::Observers())
        if (entry.Object == object)
            return;
    VxDBFileBasePrivate::Observers().append({object, AObserver});
}

void TVxDBFileBase::UnregisterObserver(IVxDBFileObserver *AObserver)
{
    if (!AObserver)
        return;
    TObject *object = AObserver->GetObject();
    // Removes every entry of that object, whichever interface registered it.
    VxDBFileBasePrivate::Observers().removeIf(
        [object](const VxDBFileBasePrivate::TObserverEntry &AEntry) { return AEntry.Object == object; });
}

void TVxDBFileBase::InstallCurrConnectionProvider()
{
    SetCurrConnectionProvider([]() -> TkwConnectionBase * {
        // Sole(true) makes the sole file on first demand, so asking for the current connection can
        // create it; a closed file answers its null connection.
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
    // The path is made absolute and cleaned, extension kept: "data/a.vdb" under working folder
    // "/w" gives "/w/data/a.vdb.attach/".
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
    // Drops the first character, the leading dot: ".vdb" gives "vdb".
    return GetDefaultFileExt().mid(1);
}

int TVxDBFileBase::GetMaxPasswordLen() const
{
    // Room left for the user after the prefix: a longest real password of 32 with a 4-character
    // prefix gives 28.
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
    // Only row 1 of T_Common is read; without that row the GUID is empty.
    IDataSetSourcePtr source = FConn->ExecuteReader(QStringLiteral("SELECT C_GUID FROM T_Common WHERE C_ID = 1"));
    return source->Eof() ? QString() : source->FieldByName(u"C_GUID")->AsString();
}

qint16 TVxDBFileBase::Timezone() const
{
    // -32768 answers alike for no active connection, no row 1 and a NULL value.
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
    // Made once while this file is active and sole, then cached until Close or NotifyClosed resets
    // it, so a later SetUserID shows only after that.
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
