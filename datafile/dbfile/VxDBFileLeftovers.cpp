/*
 * Finds the folders that may hold this program's data files and clears leftover files from them
 * when the program starts. DataFileFolders gathers the folders of recent local files, the backup
 * and auto-backup paths, the file to be opened, the documents folder and, in the portable edition,
 * its Documents folder. Each folder is kept once, and only if it exists, as a cleaned absolute
 * path. RemoveAtStartUp hands that list to TOwnTempFiles, also clears the safe-save leftovers of
 * the options file, and returns the total number removed.
 */
#include "datafile/dbfile/VxDBFileLeftovers.h"

#include "datafile/services/AppParamInfo.h"
#include "foundation/app/AppInfo.h"
#include "foundation/data/DBUtils.h"
#include "foundation/files/FileUtils.h"
#include "foundation/options/Options.h"
#include "foundation/files/OwnTempFiles.h"
#include "foundation/options/RecentFilesList.h"
#include "platform/core/SafeSaveStream.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <exception>

QStringList TVxDBFileLeftovers::DataFileFolders()
{
    QStringList folders;
    const auto add = [&folders](const QString &AFolder) {
        if (AFolder.isEmpty() || !QFileInfo(AFolder).isDir())
            return;
        // Cleaned and made absolute, so "/a/b/../c" and "/a/c" give one entry.
        const QString folder = QDir::cleanPath(QFileInfo(AFolder).absoluteFilePath());
        if (!folders.contains(folder))
            folders << folder;
    };
    // Only local files give a folder; a data source that names a server, or has no file, adds
    // nothing.
    const auto addFolderOf = [&add](const QString &ADataSource) {
        QString server;
        QString file;
        TDBUtils::ExtractDataSource(ADataSource, server, file);
        if (server.isEmpty() && !file.isEmpty())
            add(QFileInfo(file).absolutePath());
    };

    // With no options object, recent files and backup paths are skipped and the other folders are
    // still gathered.
    if (TOptions *options = TOptions::Sole(false)) {
        TRecentFilesList recent;
        options->LoadRecentFiles(recent);
        for (const QString &file : recent.Files())
            addFolderOf(file);
        add(options->GetBackupPath(false));
        add(options->GetAutoBackupPath(false));
    }
    addFolderOf(TAppParamInfo::ToBeOpenedFilePathName());
    add(TFileUtils::GetMyDocumentsPath(false));
    // The portable edition's own documents folder (not made here).
    if (TAppInfo::IsPortableEdition())
        add(TAppInfo::ExePath() + QStringLiteral("Documents"));
    return folders;
}

int TVxDBFileLeftovers::RemoveAtStartUp()
{
    // Nothing here may keep the program from starting.
    int removed = 0;
    try {
        // Failures while sweeping the data folders are swallowed so start-up goes on.
        removed += TOwnTempFiles::RemoveLeftovers(DataFileFolders());
    } catch (const std::exception &) {
    }
    if (TOptions *options = TOptions::Sole(false))
        removed += TSafeSaveStream::RemoveLeftoversOf(options->FileName());
    return removed;
}
