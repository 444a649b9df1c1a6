/*
 * Streams a file from a source to a target through a TSafeSaveStream. The bytes before the content
 * start go to a head callback as one block; the rest go to a content callback in scrambler-sized
 * chunks, each with its offset from the content start. The target is committed only at the end.
 * Copy, ReadAt and SizeOf share the non-waiting open. ReadAt and SizeOf turn an open failure into
 * an empty result or -1 rather than an exception.
 */
#include "datafile/encryption/VxDBFileRewriter.h"

#include "datafile/encryption/VxContentScrambler.h"
#include "foundation/files/OwnTempFiles.h"
#include "foundation/strings/KwRSStore.h"
#include "platform/core/Exception.h"
#include "platform/core/FileStream.h"
#include "platform/core/Format.h"
#include "platform/core/PlatformTexts.h"
#include "platform/core/SafeSave.h"
#include "platform/core/SafeSaveStream.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>

namespace {

// A file opened for reading without waiting: a FIFO, a socket or a device
// named as a data file is refused at once (EFOpenError), never waited for.
std::unique_ptr<TFileStream> OpenToRead(const QString &AFile)
{
    return std::make_unique<TFileStream>(AFile, fmOpenRead | fmShareDenyNone);
}

QByteArray ReadExactly(TFileStream &AFile, qint64 ACount)
{
    // A short read throws, so a cut-off source never produces a target that is quietly shorter.
    QByteArray bytes = AFile.Device()->read(ACount);
    if (bytes.size() != ACount) {
        throw EReadError(
            Format(TkwRSStore::Sole()->CannotReadFileFmt(), {AFile.FileName(), AFile.Device()->errorString()}));
    }
    return bytes;
}

// Writes all of ABytes, or says why it cannot in the system's words (no
// space left on the disk, a file too large ...).
void WriteAll(TSafeSaveStream &ATarget, const QByteArray &ABytes)
{
    if (ATarget.Write(ABytes.constData(), ABytes.size()) != ABytes.size()) {
        throw EWriteError(
            Format(TPlatformTexts::CannotWriteFileFmt(), {ATarget.FileName(), ATarget.File()->errorString()}));
    }
}

} // namespace

void TVxDBFileRewriter::Rewrite(const QString &ASource, const QString &ATarget, qint64 AContentStart,
                                qint64 AContentEnd, const THeadProc &AHeadProc, const TContentProc &AContentProc)
{
    std::unique_ptr<TFileStream> source = OpenToRead(ASource);
    // The end is clamped to the source's size, so callers may pass the largest qint64 to mean the
    // end of the file; the start is then clamped into 0 to end.
    const qint64 end = std::min(AContentEnd, source->Size());
    const qint64 contentStart = std::clamp<qint64>(AContentStart, 0, end);

    // Checked before the save stream is opened on ATarget.
    const bool newTarget = !QFile::exists(ATarget);
    TSafeSaveStream target(ATarget);
    // A new file is no more open to others than the one it was made from.
    if (newTarget)
        target.File()->setPermissions(QFile::permissions(ASource));
    // The head is read whole; a source shorter than contentStart makes this throw.
    QByteArray head = ReadExactly(*source, contentStart);
    if (AHeadProc)
        AHeadProc(head);
    WriteAll(target, head);
    for (qint64 at = contentStart; at < end;) {
        const qint64 count = std::min<qint64>(TVxContentScrambler::ChunkSize, end - at);
        QByteArray chunk = ReadExactly(*source, count);
        if (AContentProc)
            AContentProc(chunk.data(), chunk.size(), at - contentStart);
        WriteAll(target, chunk);
        at += count;
    }
    // The source is closed before the target is committed over what may be the same path.
    source.reset();
    target.Commit();
}

void TVxDBFileRewriter::Copy(const QString &ASource, const QString &ATarget)
{
    Rewrite(ASource, ATarget, 0, std::numeric_limits<qint64>::max(), nullptr, nullptr);
}

QByteArray TVxDBFileRewriter::ReadAt(const QString &AFile, qint64 AOffset, qint64 ACount)
{
    // A negative offset or a count of 0 or less gives an empty result without opening the file.
    if (AOffset < 0 || ACount <= 0)
        return QByteArray();
    try {
        const std::unique_ptr<TFileStream> file = OpenToRead(AFile);
        if (!file->Device()->seek(AOffset))
            return QByteArray();
        // Near the end of the file fewer than ACount bytes come back, so callers check the size.
        return file->Device()->read(ACount);
    } catch (const EFOpenError &) {
        return QByteArray();
    }
}

qint64 TVxDBFileRewriter::SizeOf(const QString &AFile)
{
    try {
        return OpenToRead(AFile)->Size();
    } catch (const EFOpenError &) {
        // -1 for a file that cannot be opened; callers compare sizes against positive limits.
        return -1;
    }
}

QString TVxDBFileRewriter::NewNameBeside(const QString &AFile)
{
    return TOwnTempFiles::NameBeside(AFile, QStringLiteral("new"));
}

bool TVxDBFileRewriter::MoveOver(const QString &AFrom, const QString &ATo)
{
    if (std::rename(QFile::encodeName(AFrom).constData(), QFile::encodeName(ATo).constData()) != 0)
        return false;
    // After the rename, the target's folder is synced.
    TSafeSave::SyncFolderOf(ATo);
    return true;
}

bool TVxDBFileRewriter::SameFile(const QString &A, const QString &B)
{
    const QFileInfo a(A);
    const QFileInfo b(B);
    if (a.exists() && b.exists())
        return a.canonicalFilePath() == b.canonicalFilePath();
    // Canonical paths exist only for existing files, so otherwise the cleaned absolute paths are
    // compared.
    return QDir::cleanPath(a.absoluteFilePath()) == QDir::cleanPath(b.absoluteFilePath());
}
