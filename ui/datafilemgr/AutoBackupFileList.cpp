/*
 * Finds the automatic backup files from which a damaged data file can be restored. SourceFolders
 * gives the folders to search without repeats, Collect lists every file in them except ".invalid"
 * ones, and BelongsTo marks each entry whose name derives from the damaged file's name. The list
 * puts matching files first, and newest first within each group.
 */
#include "ui/datafilemgr/AutoBackupFileList.h"

#include "foundation/app/AppInfo.h"
#include "foundation/files/FileUtils.h"
#include "foundation/options/Options.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <algorithm>

namespace
{
bool AutoBackupIsInteger(const QString &AText)
{
    bool ok = false;
    AText.toInt(&ok);
    return ok;
}

QString AutoBackupFolderKey(const QString &AFolder)
{
    // Cleaned, absolute and lower-cased, so two spellings of one folder give the same key.
    return QDir::cleanPath(QDir(AFolder).absolutePath()).toLower();
}
} // namespace

bool TAutoBackupFileList::BelongsTo(const QString &ADamagedFile, const QString &ABackupFile)
{
    const QFileInfo damaged(ADamagedFile);
    const QFileInfo backup(ABackupFile);
    if (damaged.suffix().compare(backup.suffix(), Qt::CaseInsensitive) != 0)
        return false;
    const QString damagedName = damaged.completeBaseName();
    const QString backupName = backup.completeBaseName();
    if (!backupName.startsWith(damagedName, Qt::CaseInsensitive))
        return false;
    // For damaged "Data.db" and backup "Data-240115.db": the rest is "-240115", then "240115" once
    // the dash is dropped.
    QString rest = backupName.mid(damagedName.size());
    if (rest.startsWith(u'-'))
        rest.remove(0, 1);
    if (rest.isEmpty())
        return true;
    // Six characters must read as an integer, such as "240115".
    if (rest.size() == 6)
        return AutoBackupIsInteger(rest);
    // Thirteen characters: the first eight and the last four must read as integers, and the
    // character between them is not examined.
    if (rest.size() == 13)
        return AutoBackupIsInteger(rest.left(8)) && AutoBackupIsInteger(rest.mid(9, 4));
    return false;
}

QStringList TAutoBackupFileList::SourceFolders()
{
    QStringList folders;
    QStringList keys;
    const auto add = [&](const QString &AFolder) {
        // Empty paths and folders whose key is already present are skipped, so the first spelling
        // of a folder is the one kept.
        if (AFolder.isEmpty() || keys.contains(AutoBackupFolderKey(AFolder)))
            return;
        keys << AutoBackupFolderKey(AFolder);
        folders << AFolder;
    };
    if (TOptions *options = TOptions::Sole(false))
        add(options->GetAutoBackupPath());
    add(QDir(TAppInfo::ExePath()).filePath(QStringLiteral("AutoBackup")));
    add(QDir(TFileUtils::GetMyDocumentsPath()).filePath(QStringLiteral("Quelmarin Tessaro AutoBackup")));
    return folders;
}

QList<TAutoBackupFileList::TEntry> TAutoBackupFileList::Collect(const QString &ADamagedFile,
                                                                const QStringList &AFolders)
{
    QList<TEntry> entries;
    for (const QString &folder : AFolders) {
        const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
        for (const QFileInfo &file : files) {
            // Any file with the "invalid" suffix is left out, whatever letter case it uses.
            if (file.suffix().compare(QLatin1String("invalid"), Qt::CaseInsensitive) == 0)
                continue;
            entries.append({file.absoluteFilePath(), file.fileName(), file.lastModified(),
                            BelongsTo(ADamagedFile, file.absoluteFilePath())});
        }
    }
    // The stable sort keeps folder order among entries whose match flag and write time are the
    // same.
    std::stable_sort(entries.begin(), entries.end(), [](const TEntry &A, const TEntry &B) {
        if (A.BelongsToFile != B.BelongsToFile)
            return A.BelongsToFile;
        return A.LastWrite > B.LastWrite;
    });
    return entries;
}
