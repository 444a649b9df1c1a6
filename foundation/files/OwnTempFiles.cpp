#include "foundation/files/OwnTempFiles.h"

#include "foundation/files/FileUtils.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMutex>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QUuid>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The ending the safe-save helper's own temporary file adds to a name.
const QString CSafeSaveEnding = QStringLiteral("(?:\\.[A-Za-z0-9]{6})?");

const QRegularExpression &BesideNamePattern()
{
    static const QRegularExpression pattern(QStringLiteral("^\\..+\\.(?:%1)-([1-9][0-9]{0,9})-[A-Za-z0-9]+%2$")
                                                .arg(TOwnTempFiles::Kinds().join(u'|'), CSafeSaveEnding));
    return pattern;
}

// The working folders of the kinds that are folders.
const QRegularExpression &FolderNamePattern()
{
    static const QRegularExpression pattern(QStringLiteral("^\\..+\\.(?:%1)-([1-9][0-9]{0,9})-[A-Za-z0-9]+$")
                                                .arg(TOwnTempFiles::FolderKinds().join(u'|')));
    return pattern;
}

const QRegularExpression &TempFolderNamePattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("^KWT([1-9][0-9]{0,9})-[A-Za-z0-9]{6}\\.tmp%1$").arg(CSafeSaveEnding));
    return pattern;
}

// Whether this process has registered (and so may have made names).
std::atomic<bool> g_Registered{false};

QString InstancesFolder()
{
    const QString temp = TFileUtils::GetTempPath();
    return temp.isEmpty() ? QString() : temp + QStringLiteral("instances");
}

QString RegistrationOf(qint64 APid)
{
    const QString folder = InstancesFolder();
    return folder.isEmpty() ? QString() : folder + u'/' + QString::number(APid);
}

// Holds the lock of this process's registration in AFolder for the rest of
// its run. A registration removed by a clean-up between our open and our
// lock is made again.
void HoldRegistration(const QString &AFolder)
{
    if (!QDir().mkpath(AFolder))
        return;
    const QByteArray path = QFile::encodeName(AFolder + u'/' + QString::number(::getpid()));
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0)
            return;
        int locked;
        do
            locked = ::flock(fd, LOCK_EX);
        while (locked != 0 && errno == EINTR);
        struct stat held {};
        struct stat named {};
        if (locked == 0 && ::fstat(fd, &held) == 0 && ::stat(path.constData(), &named) == 0
            && held.st_dev == named.st_dev && held.st_ino == named.st_ino)
            return; // kept open (and locked) until the process ends
        ::close(fd);
        if (locked != 0)
            return;
    }
}

// Whether process APid holds its registration lock.
bool HoldsRegistration(qint64 APid)
{
    const QString name = RegistrationOf(APid);
    if (name.isEmpty())
        return false;
    const int fd = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

// Whether a process of that id exists at all (a zombie runs nothing).
bool ProcessExists(qint64 APid)
{
    if (APid <= 0 || APid > INT_MAX)
        return false;
    if (::kill(static_cast<pid_t>(APid), 0) != 0 && errno == ESRCH)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(APid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    const qsizetype end = text.lastIndexOf(')');
    if (end < 0 || end + 2 >= text.size())
        return true;
    const char state = text.at(end + 2);
    return state != 'Z' && state != 'X';
}

QString CommandNameOf(const QString &AProc)
{
    QFile comm(AProc + QStringLiteral("/comm"));
    return comm.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(comm.readAll()).trimmed() : QString();
}

QString ProgramNameOf(const QString &AProc)
{
    QString target = QFile::symLinkTarget(AProc + QStringLiteral("/exe"));
    // A program replaced on disk while it runs.
    if (target.endsWith(QStringLiteral(" (deleted)")))
        target.chop(10);
    return target.isEmpty() ? QString() : QFileInfo(target).fileName();
}

// Whether process APid runs this program, as far as can be told: its command
// name or its program file's name is ours. Unknown counts as ours.
bool RunsThisProgram(qint64 APid)
{
    static const QString ownCommand = CommandNameOf(QStringLiteral("/proc/self"));
    static const QString ownProgram = ProgramNameOf(QStringLiteral("/proc/self"));
    const QString proc = QStringLiteral("/proc/%1").arg(APid);
    const QString command = CommandNameOf(proc);
    const QString program = ProgramNameOf(proc);
    if (command.isEmpty() && program.isEmpty())
        return true;
    return (!command.isEmpty() && command == ownCommand) || (!program.isEmpty() && program == ownProgram);
}

// Whether APath is a regular file (AFolder false) or a folder (AFolder true)
// of this user; a link is neither.
bool IsOwnEntry(const QString &APath, bool AFolder)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(APath).constData(), &info) == 0
           && (AFolder ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode)) && info.st_uid == ::geteuid();
}

qint64 PidOf(const QRegularExpression &APattern, const QString &AFileName)
{
    const QRegularExpressionMatch match = APattern.match(AFileName);
    return match.hasMatch() ? match.captured(1).toLongLong() : 0;
}

// Removes the leftovers among the files of AFolder whose names fit
// AFilePatterns and the working folders in it; the number removed.
int RemoveMatching(const QString &AFolder, const QList<const QRegularExpression *> &AFilePatterns)
{
    if (AFolder.isEmpty() || !QFileInfo(AFolder).isDir() || TFileUtils::FileInRemoteDrive(AFolder))
        return 0;
    int removed = 0;
    const QDir folder(AFolder);
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString &name : names) {
        qint64 pid = 0;
        for (const QRegularExpression *pattern : AFilePatterns)
            if ((pid = PidOf(*pattern, name)) != 0)
                break;
        const QString path = folder.filePath(name);
        if (pid != 0 && IsOwnEntry(path, false) && !TOwnTempFiles::InstanceRunning(pid) && QFile::remove(path))
            ++removed;
    }
    const QStringList folders = folder.entryList(QDir::Dirs | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QString &name : folders) {
        const qint64 pid = PidOf(FolderNamePattern(), name);
        const QString path = folder.filePath(name);
        if (pid != 0 && IsOwnEntry(path, true) && !TOwnTempFiles::InstanceRunning(pid)
            && QDir(path).removeRecursively())
            ++removed;
    }
    return removed;
}

// Removes the registrations of processes that no longer exist.
void RemoveEndedRegistrations()
{
    const QString instances = InstancesFolder();
    if (instances.isEmpty() || !QFileInfo(instances).isDir())
        return;
    const QDir folder(instances);
    for (const QString &name : folder.entryList(QDir::Files | QDir::NoSymLinks)) {
        bool numeric = false;
        const qint64 pid = name.toLongLong(&numeric);
        if (numeric && pid > 0 && QString::number(pid) == name && pid != ::getpid() && !ProcessExists(pid)
            && !HoldsRegistration(pid))
            QFile::remove(folder.filePath(name));
    }
}

QString CleanFolder(const QString &AFolder)
{
    return AFolder.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(AFolder).absoluteFilePath());
}

} // namespace

const QStringList &TOwnTempFiles::Kinds()
{
    static const QStringList kinds{QStringLiteral("new"), QStringLiteral("convert")};
    return kinds;
}

const QStringList &TOwnTempFiles::FolderKinds()
{
    static const QStringList kinds{QStringLiteral("convert")};
    return kinds;
}

void TOwnTempFiles::RegisterInstance()
{
    // In the private temporary folder of the moment: the one other instances
    // look in (it follows TMPDIR). The folders registered in outlive every
    // static object: a second registration in one folder would wait for ever
    // on the lock this process holds there.
    struct TRegistrations
    {
        QMutex Mutex;
        QSet<QString> Folders;
    };
    static TRegistrations *const registrations = new TRegistrations;
    QMutexLocker lock(&registrations->Mutex);
    g_Registered = true;
    const QString folder = InstancesFolder();
    if (folder.isEmpty() || registrations->Folders.contains(folder))
        return;
    registrations->Folders.insert(folder);
    HoldRegistration(folder);
}

QString TOwnTempFiles::NameBeside(const QString &AFile, const QString &AKind)
{
    Q_ASSERT(Kinds().contains(AKind));
    RegisterInstance();
    const QFileInfo info(AFile);
    // One leading dot: the engine does not take names that begin with "..".
    QString name = info.fileName();
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    const QString stem = info.absolutePath() + QStringLiteral("/.") + name + u'.' + AKind + u'-'
                         + QString::number(::getpid()) + u'-';
    for (;;) {
        const QString candidate = stem + QUuid::createUuid().toString(QUuid::Id128).left(12);
        if (!QFileInfo::exists(candidate) && !QFileInfo(candidate).isSymLink())
            return candidate;
    }
}

QString TOwnTempFiles::NewTempFile()
{
    const QString folder = TFileUtils::GetTempPath();
    if (folder.isEmpty())
        return QString();
    RegisterInstance();
    QByteArray pattern
        = QFile::encodeName(folder + QStringLiteral("KWT%1-XXXXXX.tmp").arg(static_cast<qint64>(::getpid())));
    const int fd = ::mkstemps(pattern.data(), 4);
    if (fd < 0)
        return QString();
    ::close(fd);
    return QFile::decodeName(pattern);
}

qint64 TOwnTempFiles::CreatorOf(const QString &AFileName)
{
    const QString name = QFileInfo(AFileName).fileName();
    const qint64 beside = PidOf(BesideNamePattern(), name);
    return beside != 0 ? beside : PidOf(TempFolderNamePattern(), name);
}

bool TOwnTempFiles::InstanceRunning(qint64 APid)
{
    if (APid == ::getpid())
        return g_Registered;
    if (!ProcessExists(APid))
        return false;
    return HoldsRegistration(APid) || RunsThisProgram(APid);
}

bool TOwnTempFiles::IsLeftover(const QString &APath)
{
    const qint64 folderPid = PidOf(FolderNamePattern(), QFileInfo(APath).fileName());
    if (folderPid != 0 && IsOwnEntry(APath, true))
        return !InstanceRunning(folderPid);
    const qint64 pid = CreatorOf(APath);
    return pid != 0 && IsOwnEntry(APath, false) && !InstanceRunning(pid);
}

int TOwnTempFiles::RemoveLeftoversIn(const QString &AFolder)
{
    const QString folder = CleanFolder(AFolder);
    if (folder.isEmpty())
        return 0;
    if (folder == CleanFolder(TFileUtils::GetTempPath()))
        return RemoveMatching(folder, {&BesideNamePattern(), &TempFolderNamePattern()});
    return RemoveMatching(folder, {&BesideNamePattern()});
}

int TOwnTempFiles::RemoveLeftovers(const QStringList &AFolders)
{
    QSet<QString> done;
    int removed = 0;
    QStringList folders = AFolders;
    folders << TFileUtils::GetTempPath();
    for (const QString &each : folders) {
        const QString folder = CleanFolder(each);
        if (folder.isEmpty() || done.contains(folder))
            continue;
        done.insert(folder);
        removed += RemoveLeftoversIn(folder);
    }
    RemoveEndedRegistrations();
    return removed;
}
