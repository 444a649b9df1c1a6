/*
 * Answers storage questions from Qt's mount table and from sysfs files. The path queries share
 * StorageOf, which walks up from a path that may not exist to its nearest existing folder before
 * asking QStorageInfo. The listings walk mountedVolumes, skip invalid entries and repeated roots,
 * and give every root a trailing slash. IsRemovableBlockDevice reads the removable flag under a
 * given sysfs root, climbing from a partition to its disk.
 */
#include "foundation/files/FileDrives.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStorageInfo>

namespace {

QString MountPathWithSlash(const QString &APath)
{
    // "/" stays "/"; "/media/usb" becomes "/media/usb/".
    return APath.endsWith(QLatin1Char('/')) ? APath : APath + QLatin1Char('/');
}

// The mount of the path, found through its nearest existing folder.
QStorageInfo StorageOf(const QString &APath)
{
    if (APath.isEmpty())
        return QStorageInfo();
    // A relative path is made absolute against the current folder and cleaned, so "a/../b" becomes
    // the current folder plus "/b".
    QFileInfo info(QDir::cleanPath(QDir::current().absoluteFilePath(APath)));
    QString path = info.absoluteFilePath();
    // Example: for a missing "/mnt/data/new/file.txt" the loop tries "/mnt/data/new", then
    // "/mnt/data", and stops at the first that exists; only a path equal to its own parent ends
    // the walk unresolved.
    while (!QFileInfo::exists(path)) {
        const QString parent = QFileInfo(path).absolutePath();
        if (parent == path)
            return QStorageInfo();
        path = parent;
    }
    QStorageInfo storage(path);
    return storage.isValid() ? storage : QStorageInfo();
}

QByteArray ReadSmallFile(const QString &AFileName)
{
    QFile file(AFileName);
    // Reads at most 64 bytes and trims them, so a flag file holding "1\n" compares equal to "1".
    return file.open(QIODevice::ReadOnly) ? file.read(64).trimmed() : QByteArray();
}

} // namespace

QStringList TFileDrives::MountRoots()
{
    QStringList roots;
    const QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
    for (const QStorageInfo &volume : volumes) {
        if (!volume.isValid())
            continue;
        const QString root = MountPathWithSlash(volume.rootPath());
        // Volumes sharing one mount point appear once, at the place of the first.
        if (!roots.contains(root))
            roots.append(root);
    }
    return roots;
}

QStringList TFileDrives::RemovableMountRoots()
{
    QStringList roots;
    const QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
    for (const QStorageInfo &volume : volumes) {
        // The device name is decoded from local 8-bit bytes before the sysfs check.
        if (!volume.isValid() || !IsRemovableBlockDevice(QString::fromLocal8Bit(volume.device())))
            continue;
        const QString root = MountPathWithSlash(volume.rootPath());
        if (!roots.contains(root))
            roots.append(root);
    }
    return roots;
}

QString TFileDrives::MountRootOf(const QString &APath)
{
    const QStorageInfo storage = StorageOf(APath);
    return storage.isValid() ? MountPathWithSlash(storage.rootPath()) : QString();
}

QString TFileDrives::DeviceOf(const QString &APath)
{
    // A default QStorageInfo has an empty device, so an unresolved path gives an empty string.
    return QString::fromLocal8Bit(StorageOf(APath).device());
}

QString TFileDrives::FileSystemTypeOf(const QString &APath)
{
    return QString::fromLatin1(StorageOf(APath).fileSystemType());
}

bool TFileDrives::IsNetworkFileSystemType(const QString &AType)
{
    static const QStringList types = {
        QStringLiteral("nfs"),          QStringLiteral("nfs4"),
        QStringLiteral("cifs"),         QStringLiteral("smb3"),
        QStringLiteral("smbfs"),        QStringLiteral("ncpfs"),
        QStringLiteral("afs"),          QStringLiteral("coda"),
        QStringLiteral("9p"),           QStringLiteral("ceph"),
        QStringLiteral("glusterfs"),    QStringLiteral("lustre"),
        QStringLiteral("davfs"),        QStringLiteral("sshfs"),
        QStringLiteral("fuse.sshfs"),   QStringLiteral("fuse.glusterfs"),
        QStringLiteral("fuse.s3fs"),    QStringLiteral("fuse.rclone"),
        QStringLiteral("fuse.davfs2"),  QStringLiteral("fuse.curlftpfs"),
        QStringLiteral("fuse.gvfsd-fuse"),
    };
    // The type is trimmed and compared without case, so " NFS4 " matches.
    return types.contains(AType.trimmed(), Qt::CaseInsensitive);
}

bool TFileDrives::IsRemovableBlockDevice(const QString &ADevice, const QString &ASysRoot)
{
    if (ADevice.isEmpty())
        return false;
    QString device = ADevice;
    if (device.startsWith(QLatin1Char('/'))) {
        if (!device.startsWith(QLatin1String("/dev/")))
            return false; // not a block device: a bind mount, a network share ...
        // Resolves links such as /dev/disk/by-label/... to the real node; an empty result, when
        // the path cannot be resolved, keeps the path as given.
        const QString canonical = QFileInfo(device).canonicalFilePath();
        if (!canonical.isEmpty())
            device = canonical;
    } else if (device.contains(QLatin1Char(':')) || device.contains(QLatin1Char('/'))) {
        return false;
    }
    const QString name = QFileInfo(device).fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;

    // The device's entry under the sysfs block class, for example /sys/class/block/sdb1.
    const QString entry = ASysRoot + QStringLiteral("/class/block/") + name;
    if (!QFileInfo::exists(entry))
        return false;
    QString disk = entry;
    // A partition's entry resolves to a folder inside its disk's folder, so the parent of the
    // resolved path holds the disk's flag.
    if (QFileInfo::exists(entry + QStringLiteral("/partition"))) {
        const QString resolved = QFileInfo(entry).canonicalFilePath();
        if (resolved.isEmpty())
            return false;
        disk = QFileInfo(resolved).absolutePath();
    }
    // Only an exact "1" counts; a missing or unreadable file gives an empty array and false.
    return ReadSmallFile(disk + QStringLiteral("/removable")) == "1";
}
