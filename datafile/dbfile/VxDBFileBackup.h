#pragma once

#include <QtCore/QString>

class TkwConnectionBase;

// The copies of a data file that backups are made of. A copy is written in
// full under a temporary name beside its target and takes the target's place
// only once it is complete and reads as a data file, so an interrupted or
// failed backup never replaces a good one.
//
// A closed file is copied byte for byte (an encrypted file stays encrypted).
// A database that is open -- a file on a database server of this computer,
// which other users may be writing -- is never copied as a plain file: the
// engine makes a consistent backup of it, which is restored into the copy.
class TVxDBFileBackup
{
public:
    TVxDBFileBackup() = delete;

    // The automatic backup of a data file that has just been closed (or of
    // a file open on a server of this computer, while it is open on
    // AOpenConn; without it, the sole file's connection when that is such a
    // file):
    // into the automatic-backup folder under the file's own name, keeping the
    // two older generations "-old" and "-old-2" of that name. The
    // generations move only after the new copy was written and checked. On a
    // removable drive a file last written on the day of its last automatic
    // backup is not backed up again. Failures are not reported.
    static void AutoBackup(const QString &AFileName, TkwConnectionBase *AOpenConn = nullptr);

    // Copies the closed data file ASource over ATarget. False (with the
    // reason in AErrorMessage when given) when it cannot, ATarget unchanged.
    static bool CopyDataFile(const QString &ASource, const QString &ATarget, QString *AErrorMessage = nullptr);
    // Puts a consistent copy of the database open on AConn over ATarget. The
    // engine's errors pass on, ATarget unchanged.
    static void CopyOpenDatabase(TkwConnectionBase *AConn, const QString &ATarget);

    // The names of the automatic backups of a file: the target in the
    // automatic-backup folder, and its older generations.
    static QString AutoBackupFileOf(const QString &AFileName);
    static QString OlderGeneration(const QString &ABackupFile, int AGeneration);

    // Whether AFile reads as a Firebird data file, plain or encrypted.
    static bool IsDataFileCopy(const QString &AFile);

private:
    static void AutoBackupTo(const QString &AFileName, const QString &ATarget, TkwConnectionBase *AOpenConn);
};
