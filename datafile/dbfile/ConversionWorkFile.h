#pragma once

#include <QtCore/QString>

// The files a conversion of an older data file works on. Nothing a conversion
// writes ever stands under a name the program opens as a data file until it is
// complete: it is made in a hidden working folder beside its final name,
//
//     ".<file name>.convert-<process id>-<random>/<file name>"
//
// and put in place in one step at the end. (A folder, so that the file inside
// keeps its own name and what the engine and the safe-save helper make beside
// it stays inside too; the folder is the user's alone.) A working folder whose
// process has ended is the leftover of a conversion that was killed; the next
// conversion of the same file, or the next start (TOwnTempFiles), removes it.
class TConversionWorkFile
{
public:
    TConversionWorkFile() = delete;

    // Makes a new working folder beside AFile for this process; the path of
    // the working file in it (not made). EFCreateError when the folder cannot
    // be made.
    static QString NewBeside(const QString &AFile);
    // Removes the working folder of AWorkFile with everything in it (nothing
    // for a path that is not in a working folder).
    static void Remove(const QString &AWorkFile);
    // Whether AFileName (a name without its folder) is the name of a working
    // folder; AProcessId receives the process that made it.
    static bool IsWorkingName(const QString &AFileName, qint64 *AProcessId = nullptr);
    // Whether the process that made the working folder AFileName has ended.
    static bool IsStale(const QString &AFileName);
    // Removes, beside AFile, the working folders of AFile whose process has
    // ended. Those of running processes stay.
    static void RemoveStale(const QString &AFile);
    // Puts the finished working file AWorkFile under the name ATarget: its
    // bytes go to disk first, then it takes the name in one step; then its
    // working folder goes. A file that stands under the name is replaced only
    // with AReplace (the user chose to overwrite it), and never while another
    // program has it open (EVxDBFileException); otherwise EFCreateError.
    // AWorkFile stays when it fails.
    static void PutInPlace(const QString &AWorkFile, const QString &ATarget, bool AReplace = false);
};
