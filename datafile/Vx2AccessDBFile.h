#pragma once

#include "datafile/VxAccessDBFile.h"

// The data file of the second Access format (version 2.0.8, ".vkt"). Like
// the first, it is read only to be converted. Its real password is the first
// ten characters of the short SHA-1 digest text of the password followed by
// the salt "r%t^".
class TVx2AccessDBFile : public TVxAccessDBFile
{
public:
    int GetMajorVer() const override { return 2; }
    int GetMinorVer() const override { return 0; }
    int GetRevisionVer() const override { return 8; }
    // "r%t^"
    QString GetPasswordPrefix() const override;
    QString GetDefaultFileExt() const override;
    QString GetRealPassword(const QString &APassword) const override;
    // The stored password check value: a one-entry password stream (the
    // null record key, the SHA-1 digest text of the password) scrambled as
    // the Firebird format's check value; whether AValue proves APassword.
    static bool PasswordCheckValueMatches(const QByteArray &AValue, const QString &APassword);

    // The conversion of a file of the first Access format into this one;
    // this version cannot convert it (EVxDBFileException with the reason).
    IDBFileUpgraderPtr UpgradeFromFileOfPreviousVer(const TCreateVxDBFileProc &AOriginalDBFile,
                                                    const QString &AOriginalFile,
                                                    const QString &ATargetFile) const override;

protected:
    // The base's checks, then the stored password check of the first
    // T_FileOptions row: a missing or wrong value raises
    // EkwDBInvalidPassword (the value cannot be rewritten here, so repair
    // mode changes nothing).
    void CheckFile(TkwConnectionBase *AConn, const QString &AFilePassword, const QString &AUsername,
                   const QString &AServer) override;
};
