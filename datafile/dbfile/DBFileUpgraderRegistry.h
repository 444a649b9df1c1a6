#pragma once

#include "datafile/dbfile/VxDBFileBase.h"

#include <QtCore/QString>

#include <functional>

// The converters into a format from the format before it live above the
// record layer (they read and write records); the data-file classes ask for
// them here, and the converter layer registers them when the program starts.
class TDBFileUpgraderRegistry
{
public:
    TDBFileUpgraderRegistry() = delete;

    // Makes the converter of the original file (opened by AOriginalDBFile)
    // into a new file ATargetFile; AOriginalFile is the name the user knows.
    using TFactory = std::function<IDBFileUpgraderPtr(const TCreateVxDBFileProc &AOriginalDBFile,
                                                      const QString &AOriginalFile, const QString &ATargetFile)>;

    // The factory of converters into files of major version ATargetMajorVer;
    // an empty factory removes it.
    static void Register(int ATargetMajorVer, const TFactory &AFactory);
    static bool IsRegistered(int ATargetMajorVer);
    // The registered factory's converter; EVxDBFileException with
    // CannotConvertFileFormat when none is registered.
    static IDBFileUpgraderPtr Create(int ATargetMajorVer, const TCreateVxDBFileProc &AOriginalDBFile,
                                     const QString &AOriginalFile, const QString &ATargetFile);
};
