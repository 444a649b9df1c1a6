#pragma once

#include <QtCore/QStringList>

// The clean-up at start-up of the temporary copies that an instance of the
// program, killed while it worked, left behind (TOwnTempFiles tells which
// files are such leftovers).
class TVxDBFileLeftovers
{
public:
    TVxDBFileLeftovers() = delete;

    // The folders where the copies of data files are made: those of the local
    // files of the recent-files list and of the file named on the command
    // line, the backup folder, the automatic-backup folder and the documents
    // folder (where a new file goes by default; in the portable edition also
    // the program's "Documents" folder). Only folders that exist; nothing is
    // created.
    static QStringList DataFileFolders();
    // Removes the leftovers in those folders and in the program's private
    // temporary folder, and the temporary copies of the options file that a
    // killed save of it left beside it; the number of files removed.
    static int RemoveAtStartUp();
};
