#pragma once

#include "platform/core/QIODeviceStream.h"

#include <QtCore/QString>

#include <memory>

class QSaveFile;

// The streaming form of TSafeSave: a write-only stream over a temporary file
// in the target's folder. Commit flushes it to disk and renames it over the
// target; a stream destroyed (or discarded) before Commit leaves the target
// as it was and removes the temporary file. The stream can seek and change
// its size while it is open. An existing target counts as in use while another
// stream holds a lock on it (see FileStream.h): the save then fails at once;
// otherwise the stream holds an exclusive lock on the old file until it ends.
class TSafeSaveStream : public TQIODeviceStream
{
public:
    // Raises EFCreateError when the temporary file cannot be made.
    explicit TSafeSaveStream(const QString &AFileName);
    ~TSafeSaveStream() override;

    const QString &FileName() const { return FFileName; }
    QSaveFile *File() const { return FFile.get(); }

    // Replaces the target; raises EFCreateError when any write failed or the
    // file cannot be flushed or renamed (the target then stays as it was).
    // The stream is closed afterwards, whatever the outcome.
    void Commit();
    // Drops everything written; the target stays as it was.
    void Discard();
    bool Committed() const { return FCommitted; }

    // Removes the temporary files that streams over AFileName left beside it
    // when their process was killed: where the file system has no unnamed
    // files the temporary file is "<file name>.<six letters or digits>",
    // which nothing else removes. Only while no stream holds the lock on the
    // file (a save in progress keeps its temporary file), only regular files
    // of this user, and nothing when AFileName does not exist. Returns the
    // number of files removed.
    static int RemoveLeftoversOf(const QString &AFileName);

private:
    QString FFileName;
    std::unique_ptr<QSaveFile> FFile;
    bool FCommitted = false;
    int FOldFileLock = -1;  // handle of the old file while it is locked

    void ReleaseOldFile();
};
