#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

// The automatic backups the repair wizard offers for a damaged file: every
// file of the automatic-backup folders (copies set aside as ".invalid"
// left out), those that belong to the damaged file first, newest first
// within each group.
class TAutoBackupFileList
{
public:
    struct TEntry
    {
        QString FullPath;
        QString FileName;
        QDateTime LastWrite;
        bool BelongsToFile = false;
    };

    TAutoBackupFileList() = delete;

    // ABackupFile is an automatic backup of ADamagedFile: the same
    // extension, a name that starts with the damaged file's name, followed
    // (after one "-" dropped) by nothing, a six-digit date, or a date and
    // time of thirteen characters ("yyyymmdd-hhnn"). Letter case is ignored.
    static bool BelongsTo(const QString &ADamagedFile, const QString &ABackupFile);
    // The option's automatic-backup folder, "AutoBackup" in the program
    // folder and the default folder in the documents folder, each once.
    static QStringList SourceFolders();
    // The entries of AFolders in the wizard's order.
    static QList<TEntry> Collect(const QString &ADamagedFile, const QStringList &AFolders);
};
