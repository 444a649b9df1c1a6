#pragma once

#include "datafile/encryption/FileRepairResult.h"

#include <QtCore/QString>

// What the repair wizard calls to repair a file whose encryption stopped
// part-way.
class TVxDBFileRepairerFacade
{
public:
    TVxDBFileRepairerFacade() = delete;

    static TFileRepairResult Repair(const QString &AFile, const QString &APassword);
};
