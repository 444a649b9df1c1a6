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
    // The conversion of a file of the first Access format into this one;
    // this version cannot convert it (EVxDBFileException with the reason).
    IDBFileUpgraderPtr UpgradeFromFileOfPreviousVer(const TCreateVxDBFileProc &AOriginalDBFile,
                                                    const QString &AOriginalFile,
                                                    const QString &ATargetFile) const override;
};
