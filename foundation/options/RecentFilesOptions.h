#pragma once

#include <QtCore/QString>

class TCustomIniFile;
class TRecentFilesList;

// The recently used data files in section "RecentFiles" of the options file:
// keys "MRU1" to "MRU<n>", 1 the most recent (the older spelling "File<n>"
// is read where "MRU<n>" is missing or empty). A file inside the program
// folder (its path starts with the folder's, letter case included) is stored
// relative to it, so that a moved portable installation keeps its list.
class TRecentFilesOptions
{
public:
    // AProgramFolder ends with "/".
    TRecentFilesOptions(TCustomIniFile &AIniFile, const QString &AProgramFolder);

    // Sets the list's maximum to AMaxCount and fills it, position 1 on top.
    void LoadRecentFiles(TRecentFilesList &ARecentFiles, int AMaxCount) const;
    // Sets the list's maximum and stores it; the keys of positions beyond the
    // list are deleted ("File<n>" keys are left as they are).
    void SaveRecentFiles(TRecentFilesList &ARecentFiles, int AMaxCount);
    // The stored value of "MRU<AIndex>", unchanged; empty when missing.
    QString GetRecentFile(int AIndex) const;

private:
    TCustomIniFile &FIniFile;
    QString FProgramFolder;
};
