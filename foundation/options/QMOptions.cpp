/*
 * TQMOptions reads and writes named keys in three INI sections (General, QMServer, NatMapping)
 * through one TCustomIniFile. The default constructor binds to the per-user options file on disk
 * and sets FInFile, which alone enables the secret store, file permission changes and the push of
 * the port to the platform settings. The string constructor parses the given text into a memory
 * INI instead. Some text values are stored as hex of their ANSI bytes, and the database password
 * is kept in the secret store when possible or else AES-encrypted in the file. Sole hands out one
 * shared instance through TSole.
 */
#include "foundation/options/QMOptions.h"

#include "foundation/crypto/AESCipher.h"
#include "foundation/crypto/AESHex.h"
#include "foundation/crypto/AESUtils.h"
#include "foundation/files/FileUtils.h"
#include "foundation/crypto/PrivateFile.h"
#include "foundation/crypto/SecretStore.h"
#include "foundation/strings/KwRSStore.h"
#include "platform/core/CodePage.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/core/PlatformSettings.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/IniFileException.h"
#include "platform/ini/MemIniFile.h"

#include <QtCore/QFile>
#include <QtCore/QUuid>

#include <cmath>
#include <limits>

namespace {

// Section names; every key below lives under one of these three.
const QString QMGeneral = QStringLiteral("General");
const QString QMServer = QStringLiteral("QMServer");
const QString NatMapping = QStringLiteral("NatMapping");

const QString PasswordKey = QStringLiteral("SDP");
const QString SecretService = QStringLiteral("Quelmarin Software");
const QString SecretKey = QStringLiteral("SYSDBAPassword");

constexpr int DefaultDBPort = 3050;
// Returned by LastSyncIPDate when the key is absent.
constexpr TDateTime QMNullDate = 3000000.0;

// True only for non-empty, even-length text made wholly of hex digits in either case: "" and "abc"
// give false, "0aFF" gives true.
bool IsHexText(const QString &AText)
{
    if (AText.isEmpty() || AText.size() % 2 != 0)
        return false;
    for (QChar c : AText) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F')))
            return false;
    }
    return true;
}

// Uses a 128-bit key built from the shared options key text; DecryptPassword passes the same key,
// size and flags, so a stored value reads back as the text that was given.
QString EncryptPassword(const QString &APassword)
{
    return AESEncryptString(APassword, TPlatformSettings::Instance().SharedOptionsKeyText(), AESKeySize128,
                            true, true);
}

QString DecryptPassword(const QString &AStored)
{
    return AESDecryptString(AStored, TPlatformSettings::Instance().SharedOptionsKeyText(), AESKeySize128,
                            true, true);
}

} // namespace

// FileName() resolves the path before the INI is opened, and FInFile marks this object as the
// on-disk one.
TQMOptions::TQMOptions()
    : FIniFile(std::make_unique<TIniFile>(FileName()))
    , FInFile(true)
{
    // A file that holds the password is kept private, also when it was
    // copied or written by another program.
    if (!FIniFile->ReadString(QMGeneral, PasswordKey, QString()).isEmpty())
        QFile::setPermissions(FIniFile->FileName(), QFile::ReadOwner | QFile::WriteOwner);
}

// Nothing is read from disk; the given text is parsed into a fresh memory INI, which is why the
// cast below holds.
TQMOptions::TQMOptions(const QString &AContent)
    : FIniFile(std::make_unique<TMemIniFile>())
{
    static_cast<TMemIniFile *>(FIniFile.get())->SetText(AContent);
}

TQMOptions::~TQMOptions() = default;

// ACreate is passed on unchanged to TSole, which holds the shared instance.
TQMOptions *TQMOptions::Sole(bool ACreate)
{
    return TSole<TQMOptions>::Get(ACreate);
}

// The path comes from TFileUtils; both the constructor and any caller get the same file.
QString TQMOptions::FileName()
{
    return TFileUtils::GetQuelmarinSoftwareOptionsFile();
}

// ---- Helpers ----------------------------------------------------------------

QString TQMOptions::ReadText(const QString &ASection, const QString &AKey) const
{
    return FIniFile->ReadString(ASection, AKey, QString());
}

void TQMOptions::WriteText(const QString &ASection, const QString &AKey, const QString &AValue)
{
    FIniFile->WriteString(ASection, AKey, AValue);
}

// Text that is not hex-shaped is returned as stored, so a plain value such as "abc" reads back
// unchanged; only hex-shaped text is turned into bytes and then into a string through the ANSI
// code page.
QString TQMOptions::ReadHex(const QString &ASection, const QString &AKey) const
{
    const QString stored = ReadText(ASection, AKey);
    if (!IsHexText(stored))
        return stored;
    return TCodePage::FromAnsi(AESHexToBytes(stored));
}

// The value is always written as hex, so the matching ReadHex takes the decoding path.
void TQMOptions::WriteHex(const QString &ASection, const QString &AKey, const QString &AValue)
{
    WriteText(ASection, AKey, AnsiStrToHex(AValue));
}

// Throws EIniFileException with a message naming the file when TPrivateFile cannot restrict it, so
// callers learn of the failure before anything secret is written.
void TQMOptions::MakeFilePrivate() const
{
    const QString file = FIniFile->FileName();
    if (!TPrivateFile::MakePrivate(file))
        throw EIniFileException(Format(TkwRSStore::Sole()->FileCannotBeMadePrivateFmt(), {file}));
}

// ---- General ------------------------------------------------------------------

QString TQMOptions::ID() const
{
    // The news thread reads it too: one thread makes the identifier.
    const QMutexLocker lock(&FIniFile->Lock());
    // Reading and creating under one lock means a second thread waiting here finds the identifier
    // that the first thread wrote instead of making its own.
    QString id = ReadText(QMGeneral, QStringLiteral("ID"));
    if (!id.isEmpty())
        return id;
    // Id128 gives the 32 hex digits without braces or hyphens, lowered to one case.
    id = QUuid::createUuid().toString(QUuid::Id128).toLower();
    try {
        FIniFile->WriteString(QMGeneral, QStringLiteral("ID"), id);
    } catch (const EIniFileException &) {
        // Reading never raises: this run goes on with an identifier that the
        // next read makes anew.
    }
    return id;
}

void TQMOptions::SetID(const QString &AValue) { WriteText(QMGeneral, QStringLiteral("ID"), AValue); }
QString TQMOptions::Email() const { return ReadHex(QMGeneral, QStringLiteral("Email")); }
void TQMOptions::SetEmail(const QString &AValue) { WriteHex(QMGeneral, QStringLiteral("Email"), AValue); }
QString TQMOptions::IP() const { return ReadText(QMGeneral, QStringLiteral("IP")); }
void TQMOptions::SetIP(const QString &AValue) { WriteText(QMGeneral, QStringLiteral("IP"), AValue); }
QString TQMOptions::LocalIP() const { return ReadText(QMGeneral, QStringLiteral("LocalIP")); }
void TQMOptions::SetLocalIP(const QString &AValue) { WriteText(QMGeneral, QStringLiteral("LocalIP"), AValue); }
QString TQMOptions::HostName() const { return ReadHex(QMGeneral, QStringLiteral("HostName")); }
void TQMOptions::SetHostName(const QString &AValue) { WriteHex(QMGeneral, QStringLiteral("HostName"), AValue); }

int TQMOptions::DBPort() const
{
    // Falls back to DefaultDBPort when the key is absent; DBPortSet tells a stored value apart
    // from that default.
    return FIniFile->ReadInteger(QMGeneral, QStringLiteral("DBPort"), DefaultDBPort);
}

bool TQMOptions::DBPortSet() const
{
    return FIniFile->ValueExists(QMGeneral, QStringLiteral("DBPort"));
}

void TQMOptions::SetDBPort(int AValue)
{
    // The INI is written first, so a write that throws leaves the platform settings unchanged.
    FIniFile->WriteInteger(QMGeneral, QStringLiteral("DBPort"), AValue);
    // The layers beneath read the shared port from the platform settings.
    if (FInFile)
        TPlatformSettings::Instance().SetDBPort(AValue);
}

int TQMOptions::DBAuxPort() const
{
    // The default follows DBPort: with DBPort stored as 4000 and no DBAuxPort key, this returns
    // 4001.
    return FIniFile->ReadInteger(QMGeneral, QStringLiteral("DBAuxPort"), DBPort() + 1);
}

void TQMOptions::SetDBAuxPort(int AValue) { FIniFile->WriteInteger(QMGeneral, QStringLiteral("DBAuxPort"), AValue); }
QString TQMOptions::DBFile() const { return ReadHex(QMGeneral, QStringLiteral("DBFile")); }
void TQMOptions::SetDBFile(const QString &AValue) { WriteHex(QMGeneral, QStringLiteral("DBFile"), AValue); }

QString TQMOptions::SYSDBAPassword() const
{
    // A value in the file is the newest: a save to the secret service removes it.
    const QString stored = ReadText(QMGeneral, PasswordKey);
    // Lookup order is the file, then the secret store (on-disk object only), then the password
    // held by the platform settings.
    if (!stored.isEmpty())
        return DecryptPassword(stored);
    QString secret;
    // An empty secret counts as absent and falls through to the platform settings.
    if (FInFile && TSecretStore::Read(SecretService, SecretKey, secret) && !secret.isEmpty())
        return secret;
    return TPlatformSettings::Instance().SysdbaPassword();
}

void TQMOptions::SetSYSDBAPassword(const QString &AValue)
{
    // After a successful store the file copy is deleted, because SYSDBAPassword reads the file
    // first and a stale value there would shadow the new secret.
    if (FInFile && TSecretStore::Write(SecretService, SecretKey, AValue)) {
        FIniFile->DeleteKey(QMGeneral, PasswordKey);
        return;
    }
    // MakeFilePrivate throws before the write below, so a file that cannot be restricted never
    // receives the encrypted password; an in-memory object skips this and is written directly.
    if (FInFile)
        MakeFilePrivate();
    WriteText(QMGeneral, PasswordKey, EncryptPassword(AValue));
}

bool TQMOptions::FB21UpgradedToFB25Done() const
{
    // Reads false until the flag has been written.
    return FIniFile->ReadBool(QMGeneral, QStringLiteral("FB21UpgradedToFB25Done"), false);
}

void TQMOptions::SetFB21UpgradedToFB25Done(bool AValue)
{
    FIniFile->WriteBool(QMGeneral, QStringLiteral("FB21UpgradedToFB25Done"), AValue);
}

// ---- QMServer -------------------------------------------------------------------

QString TQMOptions::QMServerEmail() const { return ReadHex(QMServer, QStringLiteral("Email")); }
void TQMOptions::SetQMServerEmail(const QString &AValue) { WriteHex(QMServer, QStringLiteral("Email"), AValue); }
QString TQMOptions::QMServerIP() const { return ReadText(QMServer, QStringLiteral("IP")); }
void TQMOptions::SetQMServerIP(const QString &AValue) { WriteText(QMServer, QStringLiteral("IP"), AValue); }
QString TQMOptions::QMServerLocalIP() const { return ReadText(QMServer, QStringLiteral("LocalIP")); }
void TQMOptions::SetQMServerLocalIP(const QString &AValue) { WriteText(QMServer, QStringLiteral("LocalIP"), AValue); }
QString TQMOptions::QMServerHostName() const { return ReadHex(QMServer, QStringLiteral("HostName")); }
void TQMOptions::SetQMServerHostName(const QString &AValue) { WriteHex(QMServer, QStringLiteral("HostName"), AValue); }

int TQMOptions::QMServerDBPort() const
{
    return FIniFile->ReadInteger(QMServer, QStringLiteral("DBPort"), DefaultDBPort);
}

void TQMOptions::SetQMServerDBPort(int AValue) { FIniFile->WriteInteger(QMServer, QStringLiteral("DBPort"), AValue); }
QString TQMOptions::QMServerDBFile() const { return ReadHex(QMServer, QStringLiteral("DBFile")); }
void TQMOptions::SetQMServerDBFile(const QString &AValue) { WriteHex(QMServer, QStringLiteral("DBFile"), AValue); }

TDateTime TQMOptions::LastSyncIPDate() const
{
    // The date is kept as whole days in an integer, so any time of day is lost; a missing key
    // yields QMNullDate cut to an int.
    return FIniFile->ReadInteger(QMServer, QStringLiteral("LastSyncIPDate"), int(QMNullDate));
}

void TQMOptions::SetLastSyncIPDate(TDateTime AValue)
{
    // The fraction is dropped first: 45123.9 is stored as 45123. NaN, infinity or a day count
    // beyond the int range raises EConvertError and nothing is written.
    const double days = std::trunc(AValue);
    if (!std::isfinite(days) || std::fabs(days) > double(std::numeric_limits<int>::max()))
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    FIniFile->WriteInteger(QMServer, QStringLiteral("LastSyncIPDate"), int(days));
}

bool TQMOptions::AllowRemoteAccess() const
{
    // Remote access counts as allowed until the key is written as false.
    return FIniFile->ReadBool(QMServer, QStringLiteral("AllowRemoteAccess"), true);
}

void TQMOptions::SetAllowRemoteAccess(bool AValue)
{
    FIniFile->WriteBool(QMServer, QStringLiteral("AllowRemoteAccess"), AValue);
}

// ---- NatMapping -----------------------------------------------------------------

bool TQMOptions::NatMappingSuccess() const { return FIniFile->ReadBool(NatMapping, QStringLiteral("Success"), false); }
// Both mapping success flags read false when absent.
void TQMOptions::SetNatMappingSuccess(bool AValue) { FIniFile->WriteBool(NatMapping, QStringLiteral("Success"), AValue); }

bool TQMOptions::DeleteNatMappingSuccess() const
{
    return FIniFile->ReadBool(NatMapping, QStringLiteral("DeleteSuccess"), false);
}

void TQMOptions::SetDeleteNatMappingSuccess(bool AValue)
{
    FIniFile->WriteBool(NatMapping, QStringLiteral("DeleteSuccess"), AValue);
}

// Every NatMapping text value is plain text, never hex.
QString TQMOptions::NatMappingLocalIP() const { return ReadText(NatMapping, QStringLiteral("LocalIP")); }
void TQMOptions::SetNatMappingLocalIP(const QString &AValue) { WriteText(NatMapping, QStringLiteral("LocalIP"), AValue); }
// The three NatMapping port keys read -1 when absent, which a caller can tell apart from any
// stored port.
int TQMOptions::NatMappingDBPort() const { return FIniFile->ReadInteger(NatMapping, QStringLiteral("DBPort"), -1); }
void TQMOptions::SetNatMappingDBPort(int AValue) { FIniFile->WriteInteger(NatMapping, QStringLiteral("DBPort"), AValue); }
int TQMOptions::NatMappingDBAuxPort() const { return FIniFile->ReadInteger(NatMapping, QStringLiteral("DBAuxPort"), -1); }
void TQMOptions::SetNatMappingDBAuxPort(int AValue) { FIniFile->WriteInteger(NatMapping, QStringLiteral("DBAuxPort"), AValue); }
QString TQMOptions::NatMappingRouterName() const { return ReadText(NatMapping, QStringLiteral("RouterName")); }
void TQMOptions::SetNatMappingRouterName(const QString &AValue) { WriteText(NatMapping, QStringLiteral("RouterName"), AValue); }
QString TQMOptions::NatMappingRouterLocation() const { return ReadText(NatMapping, QStringLiteral("RouterLocation")); }
void TQMOptions::SetNatMappingRouterLocation(const QString &AValue) { WriteText(NatMapping, QStringLiteral("RouterLocation"), AValue); }
QString TQMOptions::NatMappingRouterUSN() const { return ReadText(NatMapping, QStringLiteral("RouterUSN")); }
void TQMOptions::SetNatMappingRouterUSN(const QString &AValue) { WriteText(NatMapping, QStringLiteral("RouterUSN"), AValue); }
QString TQMOptions::NatMappingRouterIP() const { return ReadText(NatMapping, QStringLiteral("RouterIP")); }
void TQMOptions::SetNatMappingRouterIP(const QString &AValue) { WriteText(NatMapping, QStringLiteral("RouterIP"), AValue); }
int TQMOptions::NatMappingRouterPort() const { return FIniFile->ReadInteger(NatMapping, QStringLiteral("RouterPort"), -1); }
void TQMOptions::SetNatMappingRouterPort(int AValue) { FIniFile->WriteInteger(NatMapping, QStringLiteral("RouterPort"), AValue); }
QString TQMOptions::NatMappingRouterURL() const { return ReadText(NatMapping, QStringLiteral("RouterURL")); }
void TQMOptions::SetNatMappingRouterURL(const QString &AValue) { WriteText(NatMapping, QStringLiteral("RouterURL"), AValue); }
QString TQMOptions::NatMappingURLBase() const { return ReadText(NatMapping, QStringLiteral("URLBase")); }
void TQMOptions::SetNatMappingURLBase(const QString &AValue) { WriteText(NatMapping, QStringLiteral("URLBase"), AValue); }
QString TQMOptions::NatMappingControlURL() const { return ReadText(NatMapping, QStringLiteral("ControlURL")); }
void TQMOptions::SetNatMappingControlURL(const QString &AValue) { WriteText(NatMapping, QStringLiteral("ControlURL"), AValue); }
QString TQMOptions::NatMappingServiceType() const { return ReadText(NatMapping, QStringLiteral("ServiceType")); }
// The service type, like the other router values here, is stored and returned as given.
void TQMOptions::SetNatMappingServiceType(const QString &AValue) { WriteText(NatMapping, QStringLiteral("ServiceType"), AValue); }
