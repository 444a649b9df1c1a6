#include "platform/core/SafeSaveStream.h"

#include "platform/core/Exception.h"
#include "platform/core/PlatformTexts.h"
#include "platform/core/SafeSave.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Locks the existing target as a writer with no sharing would: -1 when there
// is no regular file to lock or it cannot be opened (the save goes on), -2
// when another stream holds it.
int LockOldFile(const QString &AFileName)
{
    const int fd = ::open(QFile::encodeName(AFileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool inUse = errno == EWOULDBLOCK;
        ::close(fd);
        return inUse ? -2 : -1;
    }
    return fd;
}
} // namespace

int TSafeSaveStream::RemoveLeftoversOf(const QString &AFileName)
{
    // The temporary files lie beside the file a link leads to.
    const QFileInfo target(QFileInfo(AFileName).canonicalFilePath());
    if (AFileName.isEmpty() || !target.isFile())
        return 0;
    // The lock every stream over the file holds while it writes.
    const int lock = LockOldFile(target.filePath());
    if (lock < 0)
        return 0;
    static const QRegularExpression tag(QStringLiteral("^[A-Za-z0-9]{6}$"));
    const QString prefix = target.fileName() + u'.';
    int removed = 0;
    const QDir folder = target.dir();
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks)) {
        if (!name.startsWith(prefix) || !tag.match(QStringView(name).mid(prefix.size())).hasMatch())
            continue;
        const QString path = folder.filePath(name);
        struct stat info {};
        if (::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode)
            && info.st_uid == ::geteuid() && QFile::remove(path))
            ++removed;
    }
    ::close(lock);
    return removed;
}

TSafeSaveStream::TSafeSaveStream(const QString &AFileName)
    : FFileName(AFileName), FFile(std::make_unique<QSaveFile>(AFileName))
{
    if (AFileName.isEmpty())
        throw EFCreateError(TSafeSave::CreateErrorMessage(AFileName, qt_error_string(ENOENT)));
    FOldFileLock = LockOldFile(AFileName);
    if (FOldFileLock == -2)
        throw EFCreateError(TSafeSave::CreateErrorMessage(
            AFileName, TPlatformTexts::FileInUseByAnotherProcess()));
    if (!FFile->open(QIODevice::WriteOnly)) {
        ReleaseOldFile();
        throw EFCreateError(TSafeSave::CreateErrorMessage(AFileName, FFile->errorString()));
    }
    SetDevice(FFile.get());
}

TSafeSaveStream::~TSafeSaveStream()
{
    Discard();
    ReleaseOldFile();
}

void TSafeSaveStream::ReleaseOldFile()
{
    if (FOldFileLock >= 0)
        ::close(FOldFileLock);
    FOldFileLock = -1;
}

void TSafeSaveStream::Commit()
{
    if (FCommitted)
        return;
    if (!FFile->isOpen())
        throw EFCreateError(TSafeSave::CreateErrorMessage(
            FFileName, QStringLiteral("The file was discarded before it was saved.")));
    QString reason;
    if (!FFile->flush())
        reason = FFile->errorString();
    else if (::fsync(FFile->handle()) != 0)
        reason = qt_error_string(errno);
    if (!reason.isEmpty()) {
        Discard();
        throw EFCreateError(TSafeSave::CreateErrorMessage(FFileName, reason));
    }
    const bool saved = FFile->commit();
    ReleaseOldFile();
    if (!saved)
        throw EFCreateError(TSafeSave::CreateErrorMessage(FFileName, FFile->errorString()));
    FCommitted = true;
    TSafeSave::SyncFolderOf(FFileName);
}

void TSafeSaveStream::Discard()
{
    if (!FFile->isOpen())
        return;
    FFile->cancelWriting();
    FFile->commit(); // after cancelWriting this only removes the temporary file
    ReleaseOldFile();
}
