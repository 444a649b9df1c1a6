#include "datafile/VxDBFileRepairerFacade.h"

#include "datafile/VxDBFileRepairer.h"

TFileRepairResult TVxDBFileRepairerFacade::Repair(const QString &AFile, const QString &APassword)
{
    TVxDBFileRepairer repairer;
    return repairer.Repair(AFile, APassword);
}
