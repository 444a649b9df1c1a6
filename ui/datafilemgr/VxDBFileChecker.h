#pragma once

#include "datafile/encryption/FileRepairResult.h"

#include <QtCore/QString>

// Proves that an automatic backup can stand in for a damaged file: a
// temporary copy is inspected, decrypted when it is encrypted (asking for
// the password when the given one does not fit) and opened as a data file of
// the backup's own format. The backup itself is never changed.
class TVxDBFileChecker
{
public:
    TVxDBFileChecker() = delete;

    // APassword: the password to try first; receives the one that worked.
    static TFileRepairResult Check(const QString &AFileName, QString &APassword);
};
