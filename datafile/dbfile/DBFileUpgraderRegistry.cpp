/*
 * Keeps one converter factory per target major version in a process-wide table; Register fills or
 * clears an entry, and Create looks it up and calls it.
 */
#include "datafile/dbfile/DBFileUpgraderRegistry.h"

#include "datafile/dbfile/DBFileExceptions.h"
#include "foundation/strings/VxRSStore.h"

#include <QtCore/QHash>

namespace
{
QHash<int, TDBFileUpgraderRegistry::TFactory> &UpgraderFactories()
{
    // A function-local static is built on its first use, so registrations made during other static
    // initialization find it ready.
    static QHash<int, TDBFileUpgraderRegistry::TFactory> factories;
    return factories;
}
} // namespace

void TDBFileUpgraderRegistry::Register(int ATargetMajorVer, const TFactory &AFactory)
{
    // Inserting under a version already present replaces its factory; an empty factory clears the
    // entry instead of being stored.
    if (AFactory)
        UpgraderFactories().insert(ATargetMajorVer, AFactory);
    else
        UpgraderFactories().remove(ATargetMajorVer);
}

bool TDBFileUpgraderRegistry::IsRegistered(int ATargetMajorVer)
{
    return UpgraderFactories().contains(ATargetMajorVer);
}

IDBFileUpgraderPtr TDBFileUpgraderRegistry::Create(int ATargetMajorVer, const TCreateVxDBFileProc &AOriginalDBFile,
                                                   const QString &AOriginalFile, const QString &ATargetFile)
{
    const auto it = UpgraderFactories().constFind(ATargetMajorVer);
    // No factory for the version means this format cannot be converted into.
    if (it == UpgraderFactories().constEnd())
        throw EVxDBFileException(TVxRSStore::Sole()->CannotConvertFileFormat());
    return (*it)(AOriginalDBFile, AOriginalFile, ATargetFile);
}
