#pragma once

#include "datafile/dbfile/VxDBFileBase.h"

// The data file of the first Access format (version 1, ".vxf"), one of the
// older formats that are converted into the current one and never written.
// It answers what the conversion and the repair ask of the format (its flag,
// versions, extension and password rules). Such a file is read into the
// in-memory working copy of TkwAccessConnection and never written: new
// files, compaction, repair and password changes are refused. Its database
// password ("vbqm" and the user's password) is proved by the file's header.
class TVxAccessDBFile : public TVxDBFileBase
{
public:
    // "{D85CE90D-9877-452E-B617-37E49A7371E3}", the flag of both Access formats.
    static const QString &FileFlag();

    QString GetFileFlag() const override;
    int GetMajorVer() const override { return 1; }
    int GetMinorVer() const override { return 0; }
    int GetRevisionVer() const override { return 0; }
    // "vbqm"
    QString GetPasswordPrefix() const override;
    int GetMaxRealPasswordLen() const override { return 20; }
    QString GetDefaultFileExt() const override;
    // "vbqm" + the password.
    QString GetRealPassword(const QString &APassword) const override;
    int GetEncryptionSeed() const override;

    std::unique_ptr<TkwConnectionBase> NewConnection() override;

    // AConn is open on an Access file whose header accepted the database
    // password (TkwAccessConnection); false for a saved working copy.
    static bool DatabasePasswordProved(TkwConnectionBase *AConn);

protected:
    // The base's checks, once the file's header proved the database
    // password; a file without that proof (a saved working copy) is
    // refused with EVxDBFilePasswordCannotBeProved.
    void CheckFile(TkwConnectionBase *AConn, const QString &AFilePassword, const QString &AUsername,
                   const QString &AServer) override;
    void DoChangePasswordOfFile(const QString &AFilePathName, const QString &AOldPassword, const QString &ANewPassword,
                                const QString &ARealOldPassword, const QString &ARealNewPassword) override;
    void DoCompact(const QString &AFilePathName, const QString &AOldPassword, const QString &ANewPassword,
                   const QString &ARealOldPassword, const QString &ARealNewPassword) override;
    void DoRepair(const QString &AFilePathName, const QString &AOldPassword, const QString &ANewPassword,
                  const QString &ARealOldPassword, const QString &ARealNewPassword) override;
    void CreateDatabaseFile(const QString &ADataSource, const QString &APassword) override;
    void CreateSchema(TkwConnectionBase *AConn) override;
    void WriteNewFileRows(TkwConnectionBase *AConn, const QString &APassword) override;
};
