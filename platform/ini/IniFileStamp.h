#pragma once

#include <QtCore/QString>
#include <QtCore/QtGlobal>

// What tells one state of a file on disk from another without reading it:
// whether it exists, its device and inode (a file saved by renaming a new
// file over it gets another inode), its size and its modification and status
// change times to the nanosecond.
//
// A file system stores its times in steps (a clock tick, or whole seconds on
// some), so two writes within one step can leave the same stamp. A stamp whose
// times lie within kSettleSeconds of the moment it was taken is therefore not
// settled: a copy read under it must be read again, because a change in that
// same step would not show in the next stamp.
class TIniFileStamp
{
public:
    static constexpr qint64 kSettleSeconds = 2;

    // The stamp of the file as it is now (a missing file, or an empty name,
    // gives the stamp of a missing file, which is always settled).
    static TIniFileStamp Take(const QString &AFileName);

    bool Exists() const { return FExists; }
    // Both stamps describe the same state of the file (the moment each was
    // taken does not count).
    bool SameState(const TIniFileStamp &AOther) const;
    // A change made to the file from now on shows in its next stamp.
    bool Settled() const;

private:
    bool FExists = false;
    quint64 FDevice = 0;
    quint64 FInode = 0;
    qint64 FSize = 0;
    qint64 FModifiedSeconds = 0;
    qint64 FModifiedNanoseconds = 0;
    qint64 FChangedSeconds = 0;
    qint64 FChangedNanoseconds = 0;
    qint64 FTakenSeconds = 0;  // the wall clock when the stamp was taken
};
