#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Sole.h"
#include "platform/core/TObject.h"

#include <QtCore/QString>

#include <memory>

class TCustomIniFile;

// The settings that the maker's programs share, kept in "QuelmarinSoftware.ini"
// in the maker's data folder (TFileUtils::GetQuelmarinSoftwareDataPath): the
// installation identifier, the database server this computer hosts or last
// used, its administrator password, the router port mapping for remote access
// and a one-time server migration flag.
//
// Nothing is cached: every getter reads its key at that moment and every
// setter writes it at once; setters tell nobody. Reading never raises (a
// missing file, section or key gives the default); a write that cannot reach
// the file raises EIniFileException.
//
// Some texts are kept in hexadecimal form (the hex rule): written as the
// bytes of the text in the ANSI code page, two upper-case digits each; read
// back when the stored value is a non-empty, even-length run of hexadecimal
// digits, else returned as stored (values written by hand in plain form).
class TQMOptions : public TObject
{
public:
    // Over the shared options file (created by the first write).
    TQMOptions();
    // Over INI text held in memory (lines separated by line breaks): writes
    // change only the memory copy; the file is never touched.
    explicit TQMOptions(const QString &AContent);
    ~TQMOptions() override;
    TQMOptions(const TQMOptions &) = delete;
    TQMOptions &operator=(const TQMOptions &) = delete;

    // The file-backed instance, created on first use when ACreate is true;
    // freed when the program ends.
    static TQMOptions *Sole(bool ACreate = true);

    // The file of the default constructor.
    static QString FileName();

    // ---- General -------------------------------------------------------------
    // The installation identifier: made on the first read when none is stored
    // (a random GUID as 32 lower-case hexadecimal digits) and stored.
    QString ID() const;
    void SetID(const QString &AValue);
    QString Email() const;                      // hex rule
    void SetEmail(const QString &AValue);
    QString IP() const;
    void SetIP(const QString &AValue);
    QString LocalIP() const;
    void SetLocalIP(const QString &AValue);
    QString HostName() const;                   // hex rule
    void SetHostName(const QString &AValue);
    int DBPort() const;                         // 3050
    // Whether the file names a DBPort (else DBPort is the default).
    bool DBPortSet() const;
    // Over the file, the process-wide setting (TPlatformSettings::DBPort)
    // follows.
    void SetDBPort(int AValue);
    int DBAuxPort() const;                      // DBPort() + 1
    void SetDBAuxPort(int AValue);
    QString DBFile() const;                     // hex rule
    void SetDBFile(const QString &AValue);
    // The server administrator's password. Over the file it is kept in the
    // desktop's secret service when one answers (TSecretStore), else under
    // "SDP" enciphered with AES (128-bit key from the key text of
    // TPlatformSettings::SharedOptionsKeyText, the text as UTF-8, hexadecimal
    // result), and the file is then made readable and writable by its owner
    // only. Nothing stored gives TPlatformSettings::SysdbaPassword ("rivetlamp");
    // a stored value that does not decipher gives the empty text.
    QString SYSDBAPassword() const;
    void SetSYSDBAPassword(const QString &AValue);
    bool FB21UpgradedToFB25Done() const;        // false
    void SetFB21UpgradedToFB25Done(bool AValue);

    // ---- QMServer: the server this computer connects to ------------------------
    QString QMServerEmail() const;              // hex rule
    void SetQMServerEmail(const QString &AValue);
    QString QMServerIP() const;
    void SetQMServerIP(const QString &AValue);
    QString QMServerLocalIP() const;
    void SetQMServerLocalIP(const QString &AValue);
    QString QMServerHostName() const;           // hex rule
    void SetQMServerHostName(const QString &AValue);
    int QMServerDBPort() const;                 // 3050
    void SetQMServerDBPort(int AValue);
    QString QMServerDBFile() const;             // hex rule
    void SetQMServerDBFile(const QString &AValue);
    // Whole days: the fraction is cut off on writing; the null date 3000000
    // when none is stored. EConvertError for a value that is not a date.
    TDateTime LastSyncIPDate() const;
    void SetLastSyncIPDate(TDateTime AValue);
    bool AllowRemoteAccess() const;             // true
    void SetAllowRemoteAccess(bool AValue);

    // ---- NatMapping: the router port mapping for remote access -------------------
    bool NatMappingSuccess() const;             // false
    void SetNatMappingSuccess(bool AValue);
    bool DeleteNatMappingSuccess() const;       // false
    void SetDeleteNatMappingSuccess(bool AValue);
    QString NatMappingLocalIP() const;
    void SetNatMappingLocalIP(const QString &AValue);
    int NatMappingDBPort() const;               // -1
    void SetNatMappingDBPort(int AValue);
    int NatMappingDBAuxPort() const;            // -1
    void SetNatMappingDBAuxPort(int AValue);
    QString NatMappingRouterName() const;
    void SetNatMappingRouterName(const QString &AValue);
    QString NatMappingRouterLocation() const;
    void SetNatMappingRouterLocation(const QString &AValue);
    QString NatMappingRouterUSN() const;
    void SetNatMappingRouterUSN(const QString &AValue);
    QString NatMappingRouterIP() const;
    void SetNatMappingRouterIP(const QString &AValue);
    int NatMappingRouterPort() const;           // -1
    void SetNatMappingRouterPort(int AValue);
    QString NatMappingRouterURL() const;
    void SetNatMappingRouterURL(const QString &AValue);
    QString NatMappingURLBase() const;
    void SetNatMappingURLBase(const QString &AValue);
    QString NatMappingControlURL() const;
    void SetNatMappingControlURL(const QString &AValue);
    QString NatMappingServiceType() const;
    void SetNatMappingServiceType(const QString &AValue);

private:
    QString ReadHex(const QString &ASection, const QString &AKey) const;
    void WriteHex(const QString &ASection, const QString &AKey, const QString &AValue);
    QString ReadText(const QString &ASection, const QString &AKey) const;
    void WriteText(const QString &ASection, const QString &AKey, const QString &AValue);
    // Makes the file (created empty when missing) readable by its owner only.
    void MakeFilePrivate() const;

    std::unique_ptr<TCustomIniFile> FIniFile;
    bool FInFile = false;  // over the shared options file, not text in memory
};
