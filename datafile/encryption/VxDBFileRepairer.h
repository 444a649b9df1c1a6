#pragma once

#include "datafile/encryption/FileRepairResult.h"

#include <QtCore/QString>

// Repairs an Access-format file of the first older encryption scheme whose
// encryption or decryption stopped part-way: on temporary copies it deciphers
// the header region, drops the information block, puts the plain signature
// back and unscrambles the content with the seeds that the first and last
// chunks suggest, trying each point where the seed may change; the first
// copy that opens as a data file replaces the given file.
class TVxDBFileRepairer
{
public:
    TVxDBFileRepairer() = default;
    virtual ~TVxDBFileRepairer() = default;
    TVxDBFileRepairer(const TVxDBFileRepairer &) = delete;
    TVxDBFileRepairer &operator=(const TVxDBFileRepairer &) = delete;

    TFileRepairResult Repair(const QString &AFile, const QString &APassword);

    // The content kind the scrambling of a file of ASize bytes had.
    static int ContentKindOfSize(qint64 ASize);

protected:
    // Whether a repaired copy opens: as a data file of the second Access
    // format, in repair mode, not exclusive, with the password.
    virtual TFileRepairResult TestRepairedFile(const QString &AFile, const QString &APassword);

private:
    TFileRepairResult Accept(const QString &ACopy, const QString &AFile, const QString &APassword);
};
