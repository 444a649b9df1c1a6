/*
 * Hands the repair to a new TVxDBFileRepairer and returns its result unchanged.
 */
#include "datafile/encryption/VxDBFileRepairerFacade.h"

#include "datafile/encryption/VxDBFileRepairer.h"

TFileRepairResult TVxDBFileRepairerFacade::Repair(const QString &AFile, const QString &APassword)
{
    TVxDBFileRepairer repairer;
    return repairer.Repair(AFile, APassword);
}
