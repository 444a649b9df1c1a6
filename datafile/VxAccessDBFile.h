#pragma once

#include "datafile/VxDBFileBase.h"

// The data file of the first Access format (version 1, ".vxf"), one of the
// older formats that are converted into the current one and never written.
// It answers what the conversion and the repair ask of the format (its flag,
// versions, extension and password rules); reading such a file needs the
// Access reader, which this version does not have: connecting raises
// EkwDBInvalidFileFormat with the reason, and so every check fails.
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

protected:
    void CreateDatabaseFile(const QString &ADataSource, const QString &APassword) override;
    void CreateSchema(TkwConnectionBase *AConn) override;
    void WriteNewFileRows(TkwConnectionBase *AConn, const QString &APassword) override;
};
