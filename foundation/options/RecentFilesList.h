#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// The recently used data files of the file menu, the most recent first. It
// holds at most MaxCount files; a file added goes to the top (an equal entry
// further down is dropped) and the oldest beyond the maximum falls off.
class TRecentFilesList
{
public:
    int MaxCount() const { return FMaxCount; }
    // Drops the oldest files beyond the new maximum (0 or less keeps none).
    void SetMaxCount(int AMaxCount);
    int Count() const { return static_cast<int>(FFiles.size()); }
    // AIndex 0 is the most recent file.
    const QString &Item(int AIndex) const { return FFiles.at(AIndex); }
    const QStringList &Files() const { return FFiles; }
    void Add(const QString &AFile);
    void Remove(const QString &AFile);
    void Clear() { FFiles.clear(); }

private:
    void Trim();

    QStringList FFiles;
    int FMaxCount = 5;
};
