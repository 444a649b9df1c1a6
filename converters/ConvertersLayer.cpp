#include "converters/ConvertersLayer.h"

#include "converters/Access1DBFileUpgrade.h"
#include "converters/AccessDBFileUpgrader.h"
#include "converters/Vx3FirebirdDBFileUpgrader.h"
#include "datafile/dbfile/DBFileUpgraderRegistry.h"

void RegisterConvertersLayer()
{
    // The first Access format (1) into the second (2), at once.
    TDBFileUpgraderRegistry::Register(2, &TAccess1DBFileUpgrade::Run);
    // The second Access format (2) into the previous Firebird format (3).
    TDBFileUpgraderRegistry::Register(
        3, [](const TCreateVxDBFileProc &AOriginalDBFile, const QString &AOriginalFile, const QString &ATargetFile) {
            return std::make_shared<TAccessDBFileUpgrader>(AOriginalDBFile, AOriginalFile, ATargetFile);
        });
    // The previous Firebird format (3) into the current one (5).
    TDBFileUpgraderRegistry::Register(
        5, [](const TCreateVxDBFileProc &AOriginalDBFile, const QString &AOriginalFile, const QString &ATargetFile) {
            return std::make_shared<TVx3FirebirdDBFileUpgrader>(AOriginalDBFile, AOriginalFile, ATargetFile);
        });
}
