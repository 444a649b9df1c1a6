#pragma once

#include <QtCore/QString>

// The advisory lock (flock) of a data file: the database engine holds one on
// every database file it has open, so a file is in use while another open of
// it holds such a lock, be it another program of ours or the engine in this
// process. An object takes an exclusive lock on an existing file without
// waiting and keeps it while it lives; the engine then cannot open the file.
class TDataFileLock
{
public:
    explicit TDataFileLock(const QString &AFile);
    ~TDataFileLock();
    TDataFileLock(const TDataFileLock &) = delete;
    TDataFileLock &operator=(const TDataFileLock &) = delete;

    // The lock was taken (false for a missing file, a folder or a file in use).
    bool Locked() const { return FHandle >= 0; }
    // The file was there and someone else held a lock on it.
    bool InUse() const { return FInUse; }
    // Lets the file go.
    void Release();

    // The file exists and someone else holds a lock on it now.
    static bool IsInUse(const QString &AFile);

private:
    int FHandle = -1;
    bool FInUse = false;
};
