#include "platform/ini/IniFileStamp.h"

#include <QtCore/QFile>

#include <algorithm>
#include <ctime>
#include <sys/stat.h>

TIniFileStamp TIniFileStamp::Take(const QString &AFileName)
{
    TIniFileStamp stamp;
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    stamp.FTakenSeconds = now.tv_sec;
    struct stat info {};
    if (AFileName.isEmpty() || ::stat(QFile::encodeName(AFileName).constData(), &info) != 0)
        return stamp;
    stamp.FExists = true;
    stamp.FDevice = quint64(info.st_dev);
    stamp.FInode = quint64(info.st_ino);
    stamp.FSize = qint64(info.st_size);
    stamp.FModifiedSeconds = qint64(info.st_mtim.tv_sec);
    stamp.FModifiedNanoseconds = qint64(info.st_mtim.tv_nsec);
    stamp.FChangedSeconds = qint64(info.st_ctim.tv_sec);
    stamp.FChangedNanoseconds = qint64(info.st_ctim.tv_nsec);
    return stamp;
}

bool TIniFileStamp::SameState(const TIniFileStamp &AOther) const
{
    if (FExists != AOther.FExists)
        return false;
    if (!FExists)
        return true;
    return FDevice == AOther.FDevice && FInode == AOther.FInode && FSize == AOther.FSize
        && FModifiedSeconds == AOther.FModifiedSeconds && FModifiedNanoseconds == AOther.FModifiedNanoseconds
        && FChangedSeconds == AOther.FChangedSeconds && FChangedNanoseconds == AOther.FChangedNanoseconds;
}

bool TIniFileStamp::Settled() const
{
    if (!FExists)
        return true;
    // A time in the future (another machine's clock, a file touched ahead) is
    // never settled.
    const qint64 latest = std::max(FModifiedSeconds, FChangedSeconds);
    return FTakenSeconds - latest >= kSettleSeconds;
}
