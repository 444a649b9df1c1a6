#include "datafile/dbfile/DataFileLock.h"

#include <QtCore/QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

TDataFileLock::TDataFileLock(const QString &AFile)
{
    if (AFile.isEmpty())
        return;
    const int fd = ::open(QFile::encodeName(AFile).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        FInUse = errno == EWOULDBLOCK;
        ::close(fd);
        return;
    }
    FHandle = fd;
}

TDataFileLock::~TDataFileLock()
{
    Release();
}

void TDataFileLock::Release()
{
    // Closing our own open file description drops only our lock (flock
    // locks, unlike fcntl locks, belong to the open, not the process).
    if (FHandle >= 0)
        ::close(FHandle);
    FHandle = -1;
}

bool TDataFileLock::IsInUse(const QString &AFile)
{
    return TDataFileLock(AFile).FInUse;
}
