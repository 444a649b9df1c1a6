#pragma once

#include "datafile/encryption/FileRepairResult.h"

#include <QtCore/QString>

#include <memory>

class TVxDBFileBase;

// The automatic repair of a damaged data file: a temporary copy is
// repaired, proved by opening it, and only then put in the file's place,
// after the damaged file was copied aside twice (".invalid" beside it and
// into the "Invalid Files" folder of the automatic backups).
class TVxDBFileRepair
{
public:
    TVxDBFileRepair() = delete;

    // APassword: the file password to try; receives the one that worked.
    // APromptPassword: a wrong password lets the user type another.
    static TFileRepairResult Repair(const QString &AFileName, QString &APassword, bool APromptPassword);
    // The two aside copies of a damaged file; true when the second one is
    // written. Each copy is read back before it counts.
    static bool BackupInvalidFile(const QString &AFileName);
    // The first free name of ABase (without the ".invalid" ending) as it
    // is, with today's date, then with date and time, followed by ".invalid".
    static QString FreeInvalidName(const QString &ABase);
    // Copies ASource to ATarget (replacing it) and reads the copy back;
    // false when the copy is not byte for byte the source.
    static bool CopyAndVerify(const QString &ASource, const QString &ATarget);
    // A new file object of the format AFileName's extension names (an
    // Access file's backup is an Access file), the registered class for
    // the current format.
    static std::unique_ptr<TVxDBFileBase> NewFileOfItsFormat(const QString &AFileName);
};
