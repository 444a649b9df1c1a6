/*
 * Converts between attachment files on disk and the values a record stores, measured against the
 * attachment folder that GetAttachmentOptions supplies. AutoCopyAttachFileIfRequirement may copy a
 * linked file into that folder and returns the name to record. FormatAttachFileNameForSave
 * shortens a path inside the folder to its bare name, and GetAttachFileLocation turns such a name
 * back into a path. No state is kept between calls; the folder is read from the options on each
 * call.
 */
#include "foundation/attachments/KwAttachmentUtils.h"

#include "foundation/files/FileUtils.h"
#include "foundation/attachments/KwAttachmentOptions.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <algorithm>

#include <sys/stat.h>

namespace {
// Sizes are compared in whole MiB, and a configured limit below 500 is raised to 500.
constexpr qint64 BytesPerMB = 1048576;
constexpr int MinSizeLimitMB = 500;

// The folder of the file's full path, with a trailing "/".
QString FileFolder(const QString &AFile)
{
    const QString full = TFileUtils::GetFullPathFileName(AFile);
    if (full.isEmpty())
        return QString();
    return TkwAttachmentUtils::IncludeTrailingSlash(QFileInfo(full).absolutePath());
}

// A file in the folder with the same size and last-write time as the source is taken as an earlier
// copy of it, so no second copy is made.
bool SameFileAsCopy(const QFileInfo &ASource, const QFileInfo &ACopy)
{
    return ACopy.isFile() && ASource.size() == ACopy.size() && ASource.lastModified() == ACopy.lastModified();
}
} // namespace

bool TkwAttachmentUtils::CanStoreFileName(const QString &AFile)
{
    return !AFile.contains(QLatin1Char('\r')) && !AFile.contains(QLatin1Char('\n'))
           && !IsFileNameDecodedLossily(AFile);
}

bool TkwAttachmentUtils::IsFileNameDecodedLossily(const QString &AFile)
{
    // A name whose bytes are not valid UTF-8 decodes to text that does not encode back to the same
    // bytes.
    const QByteArray bytes = QFile::encodeName(AFile);
    if (QFile::decodeName(bytes) != AFile)
        return true;
    if (!AFile.contains(QChar::ReplacementCharacter))
        return false;
    // A replacement character can also be a real part of a name, so the name counts as lossy only
    // when no entry of exactly that name exists; lstat does not follow a link.
    struct stat info {};
    return ::lstat(bytes.constData(), &info) != 0;
}

bool TkwAttachmentUtils::HasFolderPart(const QString &AFile)
{
    return AFile.contains(QLatin1Char('/')) || AFile.contains(QLatin1Char('\\'));
}

QString TkwAttachmentUtils::ExtractBareFileName(const QString &AFile)
{
    // lastIndexOf answers -1 for a slash kind that is absent, so with neither slash the whole text
    // is kept; a/b\c.txt gives c.txt.
    const qsizetype slash = std::max(AFile.lastIndexOf(QLatin1Char('/')), AFile.lastIndexOf(QLatin1Char('\\')));
    const QString name = AFile.mid(slash + 1);
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    return name;
}

QString TkwAttachmentUtils::IncludeTrailingSlash(const QString &AFolder)
{
    if (AFolder.isEmpty() || AFolder.endsWith(QLatin1Char('/')))
        return AFolder;
    return AFolder + QLatin1Char('/');
}

bool TkwAttachmentUtils::SameFolder(const QString &AFolder1, const QString &AFolder2)
{
    return QString::compare(IncludeTrailingSlash(AFolder1), IncludeTrailingSlash(AFolder2), Qt::CaseInsensitive) ==
           0;
}

QString TkwAttachmentUtils::AutoCopyAttachFileIfRequirement(const QString &AFile, const QString &AAttachFilePath)
{
    IkwAttachmentOptions *options = GetAttachmentOptions();
    if (options == nullptr || AFile.isEmpty())
        return AFile;
    const QString folder = IncludeTrailingSlash(AAttachFilePath.isEmpty() ? options->GetAttachFilePath()
                                                                          : AAttachFilePath);
    if (folder.isEmpty() || !options->GetAutoCopyAttachFiles())
        return AFile;
    // A file that already lies directly in the attachment folder is recorded as it is, without a
    // copy.
    if (SameFolder(FileFolder(AFile), folder))
        return AFile;
    const QFileInfo source(AFile);
    if (!source.isFile())
        return AFile;
    if (options->GetAutoCopyAttachFilesBaseOnSize()) {
        const qint64 size = TFileUtils::GetFileSize(AFile);
        if (size < 0)
            return AFile;
        // A setting of 100 becomes 500, so a file of exactly 500 MiB is not copied because 500 >=
        // 500.
        const int limit = std::max(options->GetNotAutoCopyAttachFileWhenGreaterThanMB(), MinSizeLimitMB);
        if (size / BytesPerMB >= limit)
            return AFile;
    }
    const QString bareName = ExtractBareFileName(source.fileName());
    if (bareName.isEmpty())
        return AFile;
    QString target = folder + bareName;
    const QFileInfo existing(target);
    if (existing.exists()) {
        if (SameFileAsCopy(source, existing))
            return target;
        target = TFileUtils::GetUniqueFileName(target);
    }
    // When the copy fails, the original file is linked instead.
    if (!QFile::copy(AFile, target))
        return AFile;
    // The copy keeps the source's last-write time, by which a later call
    // recognises it.
    QFile copy(target);
    if (copy.open(QIODevice::ReadWrite))
        copy.setFileTime(source.lastModified(), QFileDevice::FileModificationTime);
    return target;
}

QString TkwAttachmentUtils::FormatAttachFileNameForSave(const QString &AFile)
{
    IkwAttachmentOptions *options = GetAttachmentOptions();
    return FormatAttachFileNameForSave(AFile, options != nullptr ? options->GetAttachFilePath() : QString());
}

QString TkwAttachmentUtils::FormatAttachFileNameForSave(const QString &AFile, const QString &AAttachFilePath)
{
    if (AFile.isEmpty())
        return AFile;
    const QString full = TFileUtils::GetFullPathFileName(AFile);
    if (full.isEmpty())
        return AFile;
    // With the folder /data/att, the file /data/att/a.pdf is stored as a.pdf, while
    // /data/att/sub/a.pdf keeps its full path.
    if (!AAttachFilePath.isEmpty() && SameFolder(FileFolder(full), AAttachFilePath))
        return QFileInfo(full).fileName();
    return full;
}

QString TkwAttachmentUtils::GetAttachFileLocation(const QString &AFile)
{
    IkwAttachmentOptions *options = GetAttachmentOptions();
    // A value containing any slash is already a location; only bare names are resolved against the
    // folder.
    if (options == nullptr || AFile.isEmpty() || HasFolderPart(AFile))
        return AFile;
    return IncludeTrailingSlash(options->GetAttachFilePath()) + AFile;
}
