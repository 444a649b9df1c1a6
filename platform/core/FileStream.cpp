/*
 * Opens the file for TFileStream through POSIX calls, checks it and locks it, and only then hands
 * the descriptor to the QFile that the stream reads and writes through. The steps run in a fixed
 * order: a non-blocking open, fstat to refuse anything but a regular file, a return to blocking
 * mode, the flock for the sharing mode, emptying for fmCreate, and finally wrapping the
 * descriptor. Once the descriptor is open, each failure closes it and raises an open or create
 * error that carries the absolute path and a reason.
 */
#include "platform/core/FileStream.h"

#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/core/PlatformTexts.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString InUseText()
{
    return TPlatformTexts::FileInUseByAnotherProcess();
}

QString NotRegularText()
{
    return TPlatformTexts::FileNotRegular();
}

// The message uses the cleaned absolute path, so a relative name is reported in full; ACreate
// selects EFCreateError.
[[noreturn]] void RaiseOpenError(const QString &AFileName, bool ACreate, const QString &AReason)
{
    const QString path = QDir::cleanPath(QFileInfo(AFileName).absoluteFilePath());
    if (ACreate)
        throw EFCreateError(Format(TPlatformTexts::CannotCreateFileFmt(), {path, AReason}));
    throw EFOpenError(Format(TPlatformTexts::CannotOpenFileFmt(), {path, AReason}));
}

} // namespace

TFileStream::TFileStream(const QString &AFileName, quint16 AMode, quint32 ARights)
    : FFileName(AFileName), FFile(std::make_unique<QFile>())
{
    // fmCreate is 0xFF00, so every one of its bits must be set; a create always opens read-write,
    // and its sharing bits still come from 0x00F0.
    const bool create = (AMode & fmCreate) == fmCreate;
    const int access = create ? fmOpenReadWrite : (AMode & 0x000F);
    const int share = AMode & 0x00F0;
    // Access values above 2 or sharing values above 0x40 (such as 0x0050) are refused as an
    // invalid argument before anything is opened.
    if (access > fmOpenReadWrite || share > fmShareDenyNone)
        RaiseOpenError(AFileName, create, qt_error_string(EINVAL));

    // Without waiting: opening a FIFO for reading would block until a writer
    // comes. Only regular files are opened.
    int flags = O_CLOEXEC | O_NONBLOCK;
    flags |= access == fmOpenRead ? O_RDONLY : access == fmOpenWrite ? O_WRONLY : O_RDWR;
    if (create)
        flags |= O_CREAT; // emptied only once the lock is held
    const QByteArray path = QFile::encodeName(AFileName);
    // An empty path is not passed to open and is reported as ENOENT.
    const int fd = path.isEmpty() ? -1 : ::open(path.constData(), flags, static_cast<mode_t>(ARights));
    if (fd < 0)
        RaiseOpenError(AFileName, create, qt_error_string(path.isEmpty() ? ENOENT : errno));

    // From here on the descriptor is open, so each failure goes through fail, which closes it
    // before raising; RaiseOpenError never returns.
    const auto fail = [&](const QString &AReason) {
        ::close(fd);
        RaiseOpenError(AFileName, create, AReason);
    };
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        fail(qt_error_string(errno));
    if (S_ISDIR(info.st_mode))
        fail(qt_error_string(EISDIR));
    if (!S_ISREG(info.st_mode))
        fail(NotRegularText());
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);

    // The sharing mode becomes a lock: under fmShareDenyWrite a reader takes a shared lock, so
    // several readers can coexist, while a writer takes an exclusive one.
    int lock = 0;
    if (share == fmShareCompat || share == fmShareExclusive || share == fmShareDenyRead)
        lock = LOCK_EX;
    else if (share == fmShareDenyWrite)
        lock = access == fmOpenRead ? LOCK_SH : LOCK_EX;
    // LOCK_NB makes a lock that is already held fail at once, and EWOULDBLOCK is reported as a
    // file in use rather than with the system error text.
    if (lock != 0 && ::flock(fd, lock | LOCK_NB) != 0)
        fail(errno == EWOULDBLOCK ? InUseText() : qt_error_string(errno));

    // Emptying waits until the lock is held, so a create that fails because another process holds
    // the lock leaves that file's data alone.
    if (create && ::ftruncate(fd, 0) != 0)
        fail(qt_error_string(errno));

    QIODevice::OpenMode mode = QIODevice::Unbuffered;
    mode |= access == fmOpenRead ? QIODevice::ReadOnly
          : access == fmOpenWrite ? QIODevice::WriteOnly
                                  : QIODevice::ReadWrite;
    // AutoCloseHandle gives the descriptor to QFile, which closes it when the file is closed.
    if (!FFile->open(fd, mode, QFileDevice::AutoCloseHandle))
        fail(FFile->errorString());
    SetDevice(FFile.get());
}

TFileStream::~TFileStream()
{
    FFile->close();
}

int TFileStream::Handle() const
{
    return FFile->handle();
}

void TFileStream::FlushToDisk()
{
    // flush passes QFile's data to the descriptor first, then fsync asks the system to write it to
    // the disk; if either step fails, EWriteError is raised.
    if (!FFile->flush() || ::fsync(FFile->handle()) != 0)
        throw EWriteError(TPlatformTexts::StreamWriteError());
}
