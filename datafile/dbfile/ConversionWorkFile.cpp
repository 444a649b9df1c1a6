#include "datafile/dbfile/ConversionWorkFile.h"

#include "datafile/dbfile/DBFileExceptions.h"
#include "datafile/dbfile/DataFileLock.h"
#include "foundation/files/OwnTempFiles.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/core/SafeSave.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUuid>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString CConvertMark = QStringLiteral(".convert-");

// The hidden working name of AFileName without its process and random part.
QString WorkingPrefixOf(const QString &AFileName)
{
    // One leading dot: the engine does not take names that begin with "..".
    QString name = AFileName;
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    return u'.' + name + CConvertMark;
}

QString SystemReason(int AError)
{
    return QString::fromLocal8Bit(std::strerror(AError));
}

// Renames AFrom to ATo unless ATo exists; errno tells why not.
bool RenameWithoutReplacing(const QByteArray &AFrom, const QByteArray &ATo)
{
    if (::renameat2(AT_FDCWD, AFrom.constData(), AT_FDCWD, ATo.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return false;
    // A file system without that kind of rename: a second link fails on an
    // existing name just as well.
    if (::link(AFrom.constData(), ATo.constData()) == 0) {
        ::unlink(AFrom.constData());
        return true;
    }
    if (errno == EEXIST)
        return false;
    // Nor links (FAT and the like): look first, then rename.
    if (::access(ATo.constData(), F_OK) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(AFrom.constData(), ATo.constData()) == 0;
}

} // namespace

QString TConversionWorkFile::NewBeside(const QString &AFile)
{
    // A start-up clean-up leaves the folder alone while this process runs.
    TOwnTempFiles::RegisterInstance();
    const QFileInfo info(AFile);
    const QString stem = info.absolutePath() + u'/' + WorkingPrefixOf(info.fileName())
                         + QString::number(QCoreApplication::applicationPid()) + u'-';
    for (;;) {
        const QString folder = stem + QUuid::createUuid().toString(QUuid::Id128).left(12);
        // Made here and now, only for this user: a name someone else took
        // (or a link put there) is never used.
        if (::mkdir(QFile::encodeName(folder).constData(), 0700) == 0)
            return folder + u'/' + info.fileName();
        if (errno != EEXIST)
            throw EFCreateError(TSafeSave::CreateErrorMessage(folder, SystemReason(errno)));
    }
}

void TConversionWorkFile::Remove(const QString &AWorkFile)
{
    if (AWorkFile.isEmpty())
        return;
    const QFileInfo folder(QFileInfo(AWorkFile).absolutePath());
    if (!IsWorkingName(folder.fileName()) || folder.isSymLink() || !folder.isDir())
        return;
    QDir(folder.absoluteFilePath()).removeRecursively();
}

bool TConversionWorkFile::IsWorkingName(const QString &AFileName, qint64 *AProcessId)
{
    if (!AFileName.startsWith(u'.'))
        return false;
    const qsizetype mark = AFileName.indexOf(CConvertMark, 1);
    if (mark < 0)
        return false;
    const qsizetype start = mark + CConvertMark.size();
    qsizetype end = start;
    while (end < AFileName.size() && AFileName[end].isDigit())
        ++end;
    if (end == start || end >= AFileName.size() || AFileName[end] != u'-')
        return false;
    bool ok = false;
    const qint64 pid = AFileName.mid(start, end - start).toLongLong(&ok);
    if (!ok || pid <= 0)
        return false;
    if (AProcessId)
        *AProcessId = pid;
    return true;
}

bool TConversionWorkFile::IsStale(const QString &AFileName)
{
    qint64 pid = 0;
    if (!IsWorkingName(AFileName, &pid) || pid == QCoreApplication::applicationPid())
        return false;
    // A process that still runs (or that this user may not signal) may still
    // be converting.
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

void TConversionWorkFile::RemoveStale(const QString &AFile)
{
    const QFileInfo info(AFile);
    const QString prefix = WorkingPrefixOf(info.fileName());
    QDir folder(info.absolutePath());
    const QFileInfoList entries = folder.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (entry.fileName().startsWith(prefix) && !entry.isSymLink() && IsStale(entry.fileName()))
            QDir(entry.absoluteFilePath()).removeRecursively();
    }
}

void TConversionWorkFile::PutInPlace(const QString &AWorkFile, const QString &ATarget, bool AReplace)
{
    const QByteArray from = QFile::encodeName(AWorkFile);
    const QByteArray to = QFile::encodeName(ATarget);
    const int fd = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw EFCreateError(TSafeSave::CreateErrorMessage(ATarget, SystemReason(errno)));
    const bool synced = ::fsync(fd) == 0;
    const int syncError = errno;
    ::close(fd);
    if (!synced)
        throw EFCreateError(TSafeSave::CreateErrorMessage(ATarget, SystemReason(syncError)));
    if (AReplace) {
        // Held while the name changes hands: no one opens the old file then.
        TDataFileLock existing(ATarget);
        if (existing.InUse())
            throw EVxDBFileException(Format(TVxRSStore::Sole()->CannotReplaceOpenedFileFmt(), {ATarget}));
        if (::rename(from.constData(), to.constData()) != 0)
            throw EFCreateError(TSafeSave::CreateErrorMessage(ATarget, SystemReason(errno)));
    } else if (!RenameWithoutReplacing(from, to)) {
        throw EFCreateError(TSafeSave::CreateErrorMessage(ATarget, SystemReason(errno)));
    }
    TSafeSave::SyncFolderOf(ATarget);
    Remove(AWorkFile);
}
