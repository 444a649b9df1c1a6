/*
 * Gathers static file helpers built on Qt and POSIX calls. The name functions split a path with
 * SplitFileName into folder, name and extension and rebuild it, adding or removing a date stamp or
 * adding a "[n]" counter while keeping the name within NAME_MAX bytes. The lock checks open the
 * file and take a non-blocking flock through OpenExclusive. Reading uses TFileStream and writing
 * goes through TSafeSave or TSafeSaveStream, with TFileTextCoding turning bytes into text and
 * back. Two pieces of process-wide state are shared: the replaceable Retry/Cancel question used by
 * WaitForReadFile, and the fallback temporary folder guarded by a mutex.
 */
#include "foundation/files/FileUtils.h"

#include "foundation/files/FileDrives.h"
#include "foundation/files/FileTextCoding.h"
#include "foundation/strings/KwRSStore.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/files/OwnTempFiles.h"
#include "platform/core/Exception.h"
#include "platform/core/FileStream.h"
#include "platform/core/Format.h"
#include "platform/core/SafeSave.h"
#include "platform/core/SafeSaveStream.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMutex>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>
#include <QtCore/QTextBoundaryFinder>
#include <QtCore/QThread>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// With 5 attempts and a 500 ms pause after each failure but the last, CreateFileStream waits at
// most 4 × 500 = 2000 ms before it raises.
constexpr int OpenAttempts = 5;
constexpr unsigned long OpenRetryDelayMs = 500;

TFileUtils::TRetryCancelQuestion &RetryCancelQuestion()
{
    // A function-local static is built on first use. SetRetryCancelQuestion and AskRetryCancel
    // both reach the same object through this function.
    static TFileUtils::TRetryCancelQuestion question;
    return question;
}

bool AskRetryCancel(const QString &AMsg)
{
    // An empty std::function tests false, so with no question set the message box is asked
    // instead.
    if (const auto &question = RetryCancelQuestion())
        return question(AMsg);
    return TMsgBoxUtils::ShowRetryCancel(AMsg, mbrRetry);
}

// A file name in its three parts: the folder with its final "/", the name
// part and the extension with its ".". A leading "." is part of the name.
struct TNameParts
{
    QString Folder;
    QString Name;
    QString Ext;
};

// Worked cases: "/a/x.tar.gz" gives "/a/", "x.tar", ".gz". "/a/.profile" has its dot at 0, so it
// is all name. With no "/", lastIndexOf gives -1, and left(0) leaves the folder empty.
TNameParts SplitFileName(const QString &AFileName)
{
    TNameParts parts;
    const qsizetype slash = AFileName.lastIndexOf(QLatin1Char('/'));
    parts.Folder = AFileName.left(slash + 1);
    const QString file = AFileName.mid(slash + 1);
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    if (dot > 0) {
        parts.Name = file.left(dot);
        parts.Ext = file.mid(dot);
    } else {
        parts.Name = file;
    }
    return parts;
}

// A decimal integer of 32 bits with an optional sign.
bool IsInteger(const QString &AText)
{
    if (AText.isEmpty())
        return false;
    // Only one leading sign is allowed, and a sign with nothing after it is rejected by the size
    // check below.
    const qsizetype start = (AText.at(0) == QLatin1Char('+') || AText.at(0) == QLatin1Char('-')) ? 1 : 0;
    if (start == AText.size())
        return false;
    for (qsizetype i = start; i < AText.size(); ++i)
        if (AText.at(i) < QLatin1Char('0') || AText.at(i) > QLatin1Char('9'))
            return false;
    // The digit loop has already excluded every other character. toInt then rejects values beyond
    // 32 bits, such as "99999999999".
    bool ok = false;
    AText.toInt(&ok, 10);
    return ok;
}

// Something of that name is there (a dangling symbolic link included).
// The text cut at a character boundary to at most AMaxBytes bytes of UTF-8
// (the encoding of file names here); a character is never split, nor a
// letter from its accents.
QString LeftUtf8Bytes(const QString &AText, qsizetype AMaxBytes)
{
    // Fast path: a text that already fits is returned untouched.
    if (QFile::encodeName(AText).size() <= AMaxBytes)
        return AText;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, AText);
    qsizetype kept = 0;
    qsizetype bytes = 0;
    // Each step adds one grapheme cluster. A decomposed "é" (e plus a combining accent, 3 bytes)
    // with a limit of 2 keeps nothing rather than a bare "e". toNextBoundary returns -1 at the
    // end, which stops the loop.
    for (qsizetype next = finder.toNextBoundary(); next > 0; next = finder.toNextBoundary()) {
        const qsizetype size = QFile::encodeName(AText.mid(kept, next - kept)).size();
        if (bytes + size > AMaxBytes)
            break;
        bytes += size;
        kept = next;
    }
    return AText.left(kept);
}

// Folder + name + suffix + extension with the name shortened so that the file
// name stays within the file system's limit (NAME_MAX bytes); the extension
// is kept unless it leaves no room for a name, then the whole is shortened.
QString NameWithinLimit(const TNameParts &AParts, const QString &AName, const QString &ASuffix)
{
    // The suffix and extension are fixed parts: "[3]" plus ".txt" take 7 bytes, leaving NAME_MAX -
    // 7 bytes for the name part.
    const qsizetype fixed = QFile::encodeName(ASuffix + AParts.Ext).size();
    if (fixed < NAME_MAX)
        return AParts.Folder + LeftUtf8Bytes(AName, NAME_MAX - fixed) + ASuffix + AParts.Ext;
    const qsizetype suffix = QFile::encodeName(ASuffix).size();
    // Here the extension alone fills the limit, so name and extension are cut together and only
    // the suffix is kept whole.
    return AParts.Folder + LeftUtf8Bytes(AName + AParts.Ext, NAME_MAX - suffix) + ASuffix;
}

bool NameTaken(const QString &AFileName)
{
    struct stat info {};
    // lstat does not follow a final symbolic link, so the link's own entry is what gets tested.
    return ::lstat(QFile::encodeName(AFileName).constData(), &info) == 0;
}

QString WithTrailingSlash(const QString &APath)
{
    return APath.endsWith(QLatin1Char('/')) ? APath : APath + QLatin1Char('/');
}

// Opens the file and takes an exclusive lock without waiting, as an open with
// no sharing does; -1 when the file is missing, not a regular file or in use.
int OpenExclusive(const QString &AFile, int AFlags)
{
    if (AFile.isEmpty())
        return -1;
    // O_NONBLOCK keeps an open of a FIFO from waiting for its other end, and O_CLOEXEC keeps the
    // descriptor out of child processes. Mode 0666 applies only when O_CREAT creates the file, and
    // the umask still applies.
    const int fd = ::open(QFile::encodeName(AFile).constData(), AFlags | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0)
        return -1;
    struct stat info {};
    // flock with LOCK_NB fails at once while another open file holds a flock lock on it. The lock
    // is released when this descriptor is closed.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The whole file, read while no writer holds it; false when it cannot be opened.
bool TryReadBytes(const QString &AFileName, QByteArray &ABytes)
{
    if (AFileName.isEmpty())
        return false;
    // Stream errors raised while opening or reading become false here, and ReadBytes lets them
    // through instead.
    try {
        TFileStream stream(AFileName, fmOpenRead | fmShareDenyWrite);
        ABytes = stream.ReadAll();
        return true;
    } catch (const EStreamError &) {
        return false;
    }
}

QByteArray ReadBytes(const QString &AFileName)
{
    TFileStream stream(AFileName, fmOpenRead | fmShareDenyWrite);
    return stream.ReadAll();
}

// A folder of this user only (mode 0700, not a link); created when missing.
bool MakePrivateFolder(const QString &APath)
{
    const QByteArray path = QFile::encodeName(APath);
    // EEXIST is accepted because an existing entry is checked below. Any other mkdir error means
    // the folder cannot be had.
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info {};
    // lstat makes a symbolic link fail S_ISDIR, and the owner must be the effective user.
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    // A folder with wider or other modes is narrowed to 0700. False when chmod fails.
    return (info.st_mode & 07777) == 0700 || ::chmod(path.constData(), 0700) == 0;
}

QString PrivateTempFolder()
{
    const QString base = QDir::tempPath();
    // The effective user id in the name gives each user a separate folder under the shared
    // temporary base.
    const QString path = base + QStringLiteral("/quelmarin-addressbook-") + QString::number(::geteuid());
    if (MakePrivateFolder(path))
        return path;
    // Someone else holds that name: a folder of our own under a random name,
    // kept for the rest of the run.
    static QMutex mutex;
    static QString fallback;
    // The mutex guards the static fallback when several threads ask at once.
    QMutexLocker lock(&mutex);
    // A fallback made earlier is reused only while it still lies under the same base name and
    // still passes the private-folder checks.
    if (!fallback.isEmpty() && fallback.startsWith(path) && MakePrivateFolder(fallback))
        return fallback;
    QByteArray pattern = QFile::encodeName(path + QStringLiteral("-XXXXXX"));
    // mkdtemp replaces the trailing XXXXXX in place and creates the folder with mode 0700. On
    // failure the result is empty.
    if (!::mkdtemp(pattern.data()))
        return QString();
    fallback = QFile::decodeName(pattern);
    return fallback;
}

void CopyOneFile(const QString &ASource, const QString &ADest)
{
    TFileStream source(ASource, fmOpenRead | fmShareDenyWrite);
    struct stat info {};
    // The source's mode and modification time are taken before copying, to be put on the copy.
    if (::fstat(source.Handle(), &info) != 0)
        throw EFOpenError(Format(TkwRSStore::Sole()->CannotOpenFileFmt(), {ASource, qt_error_string(errno)}));

    TSafeSaveStream dest(ADest);
    QSaveFile *file = dest.File();
    // Reads in chunks of 1 << 20 bytes (1 MiB), so large files are not held in memory whole.
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = source.Read(buffer.data(), buffer.size());
        if (n <= 0)
            break;
        file->write(buffer.constData(), n); // a failed write makes Commit raise
    }
    // A position short of the size means reading stopped before the end.
    if (source.Position() != source.Size())
        throw EReadError(Format(TkwRSStore::Sole()->CannotReadFileToEndFmt(), {ASource}));
    // Flushing before futimens matters: buffered data written after the time is set would change
    // it again.
    file->flush();
    ::fchmod(file->handle(), info.st_mode & 0777);
    // The access time is left as it is (UTIME_OMIT), and the modification time is the source's.
    const struct timespec times[2] = {{0, UTIME_OMIT}, info.st_mtim};
    ::futimens(file->handle(), times);
    dest.Commit();
}

} // namespace

// ---- Names ----------------------------------------------------------------

QString TFileUtils::AppendCurrentDateInfoToFileName(const QString &AFileName)
{
    return AppendDateTimeInfoToFileName(AFileName, QDateTime::currentDateTime(), false);
}

QString TFileUtils::AppendCurrentDateTimeInfoToFileName(const QString &AFileName)
{
    return AppendDateTimeInfoToFileName(AFileName, QDateTime::currentDateTime(), true);
}

QString TFileUtils::AppendDateTimeInfoToFileName(const QString &AFileName, const QDateTime &AMoment,
                                                 bool AWithTime)
{
    // Any stamp already there is removed first, so stamping "log-123456.txt" again replaces the
    // old stamp instead of adding a second one.
    const TNameParts parts = SplitFileName(ExcludeDateTimeInfo(AFileName));
    const QString stamp = AMoment.toString(AWithTime ? QStringLiteral("yyMMdd HHmmss")
                                                     : QStringLiteral("yyMMdd"));
    return parts.Folder + parts.Name + QLatin1Char('-') + stamp + parts.Ext;
}

QString TFileUtils::ExcludeDateTimeInfo(const QString &AFileName)
{
    const TNameParts parts = SplitFileName(AFileName);
    // dash <= 0 covers a name with no "-" and a name that begins with one, which would leave an
    // empty name.
    const qsizetype dash = parts.Name.lastIndexOf(QLatin1Char('-'));
    if (dash <= 0)
        return AFileName;
    // Worked case: in "a-b-123456 654321" the last dash gives pieces "123456" and "654321", so the
    // result is "a-b". In "x-12345" the 5 digits leave the name unchanged.
    const QStringList pieces = parts.Name.mid(dash + 1).split(QLatin1Char(' '));
    if (pieces.size() > 2)
        return AFileName;
    const QString &date = pieces.at(0);
    if ((date.size() != 6 && date.size() != 8) || !IsInteger(date))
        return AFileName;
    if (pieces.size() == 2 && (pieces.at(1).size() != 6 || !IsInteger(pieces.at(1))))
        return AFileName;
    return parts.Folder + parts.Name.left(dash) + parts.Ext;
}

QString TFileUtils::ExtractFileNameOnly(const QString &AFile)
{
    return SplitFileName(AFile).Name;
}

QString TFileUtils::GetUniqueFileName(const QString &AOriginalFileName)
{
    const TNameParts parts = SplitFileName(AOriginalFileName);
    QString name = parts.Name;
    if (name.endsWith(QLatin1Char(']'))) {
        const qsizetype open = name.indexOf(QLatin1Char('['));
        // For "doc[2]", open is 3 and mid(4, 6 - 3 - 2) is "2", so the name becomes "doc". A name
        // that is only "[2]" has open 0 and is kept.
        if (open > 0 && IsInteger(name.mid(open + 1, name.size() - open - 2)))
            name.truncate(open);
    }
    QString candidate = NameWithinLimit(parts, name, QString());
    // Counts up from 1 until a name is free: "doc.txt", then "doc[1].txt", "doc[2].txt" and so on.
    // Every candidate is shortened again, since the suffix length changes.
    for (qint64 n = 1; NameTaken(candidate); ++n)
        candidate = NameWithinLimit(parts, name, QLatin1Char('[') + QString::number(n) + QLatin1Char(']'));
    return candidate;
}

QString TFileUtils::GetFullPathFileName(const QString &AFile)
{
    if (AFile.isEmpty())
        return QString();
    // cleanPath removes "." and ".." and any trailing "/". A trailing "/" that was given is added
    // back.
    QString result = QDir::cleanPath(QDir::current().absoluteFilePath(AFile));
    if (AFile.endsWith(QLatin1Char('/')) && !result.endsWith(QLatin1Char('/')))
        result += QLatin1Char('/');
    // PATH_MAX counts the terminating zero, so a path of exactly PATH_MAX bytes is already too
    // long.
    if (QFile::encodeName(result).size() >= PATH_MAX)
        return QString();
    return result;
}

bool TFileUtils::IsRelativePathFileName(const QString &AFile)
{
    return !AFile.startsWith(QLatin1Char('/')) && !AFile.contains(QLatin1Char(':'))
           && !AFile.contains(QLatin1String("\\\\"));
}

// ---- Opening files --------------------------------------------------------

bool TFileUtils::CanReadFile(const QString &AFile)
{
    // Closing the descriptor releases the lock at once, so the answer holds only for the moment it
    // was checked.
    const int fd = OpenExclusive(AFile, O_RDONLY);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool TFileUtils::CanWriteFile(const QString &AFile)
{
    // O_CREAT means this check leaves an empty file behind when none existed.
    const int fd = OpenExclusive(AFile, O_RDWR | O_CREAT);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool TFileUtils::WaitForReadFile(const QString &AFile)
{
    while (!CanReadFile(AFile)) {
        // isFile is false for a missing file and for a folder, so the question is asked only when
        // another program could still let go of the file.
        if (AFile.isEmpty() || !QFileInfo(AFile).isFile())
            return false; // nothing another program could release
        const QString message = Format(TkwRSStore::Sole()->CloseOtherProgramBeforeOpenFileFmt(),
                                       {QFileInfo(AFile).fileName()});
        if (!AskRetryCancel(message))
            return false;
    }
    return true;
}

std::unique_ptr<TFileStream> TFileUtils::CreateFileStream(const QString &FileName, quint16 Mode,
                                                          quint32 Rights)
{
    // Returns on the first success. An EFOpenError sleeps and tries again until the fifth attempt
    // rethrows it, and any other exception leaves at once.
    for (int attempt = 1;; ++attempt) {
        try {
            return std::make_unique<TFileStream>(FileName, Mode, Rights);
        } catch (const EFOpenError &) {
            if (attempt >= OpenAttempts)
                throw;
        }
        QThread::msleep(OpenRetryDelayMs);
    }
}

void TFileUtils::FlushFileBuffers(TFileStream *AFileStream)
{
    if (!AFileStream)
        return;
    try {
        AFileStream->FlushToDisk();
    } catch (const EStreamError &) {
    }
}

TFileUtils::TRetryCancelQuestion TFileUtils::SetRetryCancelQuestion(TRetryCancelQuestion AQuestion)
{
    // The old question is moved out before the new one is stored, so the caller can put it back
    // later.
    TRetryCancelQuestion previous = std::move(RetryCancelQuestion());
    RetryCancelQuestion() = std::move(AQuestion);
    return previous;
}

// ---- Folders and their files ------------------------------------------------

void TFileUtils::CopyDirectory(const QString &ASourceDir, const QString &ADestDir, bool AReplace)
{
    if (ASourceDir.isEmpty())
        return;
    const QDir source(ASourceDir);
    // Files and hidden files only, sorted by name. Folders are not listed, so subfolders are never
    // copied.
    const QStringList names = source.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : names) {
        const QString dest = WithTrailingSlash(ADestDir) + name;
        // Any entry of that name, a symbolic link included, counts as present when AReplace is
        // false.
        if (!AReplace && NameTaken(dest))
            continue;
        CopyOneFile(source.filePath(name), dest);
    }
}

QStringList TFileUtils::FindFiles(const QString &APath, const QString &AFileSpec)
{
    if (APath.isEmpty() || AFileSpec.isEmpty())
        return QStringList();
    // QDir's "*.*" would need a dot in the name, so it is widened to "*" to match every file.
    const QString mask = AFileSpec == QLatin1String("*.*") ? QStringLiteral("*") : AFileSpec;
    const QDir dir(APath);
    if (!dir.exists())
        return QStringList();
    QStringList result = dir.entryList(QStringList{mask}, QDir::Files | QDir::Hidden, QDir::Name);
    const QString prefix = WithTrailingSlash(APath);
    for (QString &name : result)
        name.prepend(prefix);
    return result;
}

qint64 TFileUtils::GetFileSize(const QString &AFile)
{
    // A file locked by another flock holder reports -1, just like a missing one.
    const int fd = OpenExclusive(AFile, O_RDONLY);
    if (fd < 0)
        return -1;
    struct stat info {};
    const qint64 size = ::fstat(fd, &info) == 0 ? qint64(info.st_size) : -1;
    ::close(fd);
    return size;
}

int TFileUtils::GetFileCreationTime(const QString &FileName)
{
    if (FileName.isEmpty())
        return -1;
    const QFileInfo info(FileName);
    if (!info.exists() || info.isDir())
        return -1;
    QDateTime moment = info.birthTime();
    // Not every file system records a birth time, so the modification time stands in for it.
    if (!moment.isValid())
        moment = info.lastModified();
    if (!moment.isValid())
        return -1;
    moment = moment.toLocalTime();
    const QDate date = moment.date();
    const QTime time = moment.time();
    // The year is kept in 7 bits as year - 1980, so 0 to 127 covers 1980 to 2107.
    if (date.year() < 1980 || date.year() > 2107)
        return -1;
    // Worked fields: year offset 20, month 3 and day 15 pack to 20 × 512 + 3 × 32 + 15 = 10351. A
    // time of 13:45:30 packs to 13 × 2048 + 45 × 32 + 15 = 28079.
    const quint32 packedDate = quint32(date.year() - 1980) << 9 | quint32(date.month()) << 5 | quint32(date.day());
    const quint32 packedTime = quint32(time.hour()) << 11 | quint32(time.minute()) << 5 | quint32(time.second() / 2);
    return static_cast<int>(packedDate << 16 | packedTime);
}

bool TFileUtils::IsHiddenFile(const QString &AFile)
{
    if (AFile.isEmpty() || !NameTaken(AFile))
        return false;
    // cleanPath removes a trailing "/" so that fileName sees the last part of the path, and "."
    // and ".." are excluded.
    const QString name = QFileInfo(QDir::cleanPath(AFile)).fileName();
    return name.startsWith(QLatin1Char('.')) && name != QLatin1String(".") && name != QLatin1String("..");
}

bool TFileUtils::IsReadOnlyFile(const QString &AFile)
{
    struct stat info {};
    if (AFile.isEmpty() || ::stat(QFile::encodeName(AFile).constData(), &info) != 0)
        return false;
    // Only the owner's write bit is checked; the group and others bits do not count.
    return (info.st_mode & S_IWUSR) == 0;
}

void TFileUtils::SetFileHidden(const QString &, bool) {}

void TFileUtils::SetFileReadOnly(const QString &AFile, bool AReadOnly)
{
    const QByteArray path = QFile::encodeName(AFile);
    struct stat info {};
    if (AFile.isEmpty() || ::stat(path.constData(), &info) != 0)
        return;
    // Making the file read-only clears all three write bits, but making it writable gives write
    // permission back to the owner alone. The mask 07777 drops the file-type bits before chmod.
    const mode_t mode = AReadOnly ? (info.st_mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH))
                                  : (info.st_mode | S_IWUSR);
    ::chmod(path.constData(), mode & 07777);
}

// ---- Drives ---------------------------------------------------------------

bool TFileUtils::FileInRemoteDrive(const QString &AFile)
{
    // An empty name is refused here before any lookup of its file system or device.
    return !AFile.isEmpty() && TFileDrives::IsNetworkFileSystemType(TFileDrives::FileSystemTypeOf(AFile));
}

bool TFileUtils::FileInRemovableDrive(const QString &AFile)
{
    return !AFile.isEmpty() && TFileDrives::IsRemovableBlockDevice(TFileDrives::DeviceOf(AFile));
}

QStringList TFileUtils::GetLogicalDrives()
{
    return TFileDrives::MountRoots();
}

QStringList TFileUtils::GetRemovableLogicalDrives()
{
    return TFileDrives::RemovableMountRoots();
}

// ---- Special folders ------------------------------------------------------

QString TFileUtils::GetSpecialFolderPath(TSpecialFolder AFolder, bool ACreate)
{
    // sfProgramFiles falls through with an empty path and so yields an empty result.
    QString path;
    switch (AFolder) {
    case sfAppData:
        path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        break;
    case sfLocalAppData:
        path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        break;
    case sfMyDocuments:
        path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        break;
    case sfDesktop:
        path = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        break;
    case sfStartMenu:
        path = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
        break;
    case sfStartup: {
        const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        // The autostart folder is named only when the configuration folder is known.
        if (!config.isEmpty())
            path = config + QStringLiteral("/autostart");
        break;
    }
    case sfProgramFiles:
        break;
    }
    if (path.isEmpty())
        return QString();
    path = QDir::cleanPath(path);
    // mkpath also creates every missing parent folder.
    if (ACreate && !QDir().mkpath(path))
        return QString();
    return path;
}

QString TFileUtils::GetApplicationDataPath()
{
    return GetSpecialFolderPath(sfAppData);
}

QString TFileUtils::GetMyDocumentsPath(bool ACreate)
{
    return GetSpecialFolderPath(sfMyDocuments, ACreate);
}

QString TFileUtils::GetProgramFilesPath()
{
    return QString();
}

QString TFileUtils::GetSystemPath()
{
    return QString();
}

QString TFileUtils::GetWindowsPath()
{
    return QString();
}

QString TFileUtils::GetTempPath()
{
    // The trailing "/" lets callers append a file name directly.
    const QString folder = PrivateTempFolder();
    return folder.isEmpty() ? QString() : WithTrailingSlash(folder);
}

bool TFileUtils::MakeUserPrivateFolder(const QString &APath)
{
    return MakePrivateFolder(APath);
}

QString TFileUtils::GetTempFileName()
{
    return TOwnTempFiles::NewTempFile();
}

QString TFileUtils::GetQuelmarinSoftwareDataPath()
{
    const QString appData = GetApplicationDataPath();
    if (appData.isEmpty()) {
        // With no application-data folder, the program's own folder is used instead.
        const QString program = QCoreApplication::applicationDirPath();
        return program.isEmpty() ? QString() : WithTrailingSlash(program);
    }
    const QString path = appData + QStringLiteral("/Quelmarin Software/");
    // The path is returned whether or not mkpath succeeds.
    QDir().mkpath(path);
    return path;
}

QString TFileUtils::GetQuelmarinSoftwareOptionsFile()
{
    return GetQuelmarinSoftwareDataPath() + QStringLiteral("QuelmarinSoftware.ini");
}

bool TFileUtils::SelectComputer(const QString &, QString &)
{
    return false;
}

// ---- Text files -------------------------------------------------------------

bool TFileUtils::IsUnicodeFile(const QString &AFileName)
{
    QByteArray bytes;
    return TryReadBytes(AFileName, bytes) && TFileTextCoding::HasUnicodeMark(bytes);
}

bool TFileUtils::IsUTF8File(const QString &AFileName)
{
    QByteArray bytes;
    return TryReadBytes(AFileName, bytes) && TFileTextCoding::HasUTF8Mark(bytes);
}

QString TFileUtils::ReadTextFile(const QString &AFileName)
{
    QByteArray bytes;
    // When the bytes cannot be read, ReadAnsiFile is called so that its open error reaches the
    // caller.
    if (!TryReadBytes(AFileName, bytes))
        return ReadAnsiFile(AFileName); // raises the reason it cannot be opened
    if (TFileTextCoding::HasUnicodeMark(bytes))
        return TFileTextCoding::DecodeUnicode(bytes);
    if (TFileTextCoding::HasUTF8Mark(bytes))
        return TFileTextCoding::DecodeUTF8(bytes);
    // Without a mark the file is decoded by DecodeLines, so its breaks become CR LF. Marked files
    // keep their breaks as stored.
    return TFileTextCoding::DecodeLines(bytes);
}

QString TFileUtils::ReadUnicodeFile(const QString &AFileName)
{
    QByteArray bytes;
    return TryReadBytes(AFileName, bytes) ? TFileTextCoding::DecodeUnicode(bytes) : QString();
}

QString TFileUtils::ReadUTF8File(const QString &AFileName)
{
    QByteArray bytes;
    return TryReadBytes(AFileName, bytes) ? TFileTextCoding::DecodeUTF8(bytes) : QString();
}

QString TFileUtils::ReadAnsiFile(const QString &AFileName)
{
    return TFileTextCoding::DecodeLines(ReadBytes(AFileName));
}

void TFileUtils::WriteTextFile(const QString &AFileName, const QString &AFileContent)
{
    // The content is encoded in full before TSafeSave::WriteFile is called, so an encoding step
    // never leaves a half-written file.
    TSafeSave::WriteFile(AFileName, TFileTextCoding::EncodeAnsi(AFileContent));
}

void TFileUtils::WriteUnicodeFile(const QString &AFileName, const QString &AFileContent)
{
    TSafeSave::WriteFile(AFileName, TFileTextCoding::EncodeUnicode(AFileContent));
}

void TFileUtils::WriteUTF8File(const QString &AFileName, const QString &AFileContent)
{
    TSafeSave::WriteFile(AFileName, TFileTextCoding::EncodeUTF8(AFileContent));
}
