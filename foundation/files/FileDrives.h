#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// What kind of storage a file lies on, from the mount table and sysfs. A
// "drive" is a mounted file system; its root is the mount point with a
// trailing "/".
class TFileDrives
{
public:
    TFileDrives() = delete;

    // The roots of the mounted file systems (pseudo file systems left out),
    // in the order of the mount table.
    static QStringList MountRoots();
    // Those roots whose block device is removable.
    static QStringList RemovableMountRoots();

    // The root of the mount that holds the path (an absolute path, or one
    // relative to the current folder; a missing file counts by its nearest
    // existing folder); empty when there is none.
    static QString MountRootOf(const QString &APath);
    // The device and the file-system type of that mount; empty when unknown.
    static QString DeviceOf(const QString &APath);
    static QString FileSystemTypeOf(const QString &APath);

    // True for the types of network file systems (nfs, cifs, sshfs ...).
    static bool IsNetworkFileSystemType(const QString &AType);
    // True when the block device (a /dev path or a bare name such as "sdb1")
    // has the removable flag in sysfs, the flag of its disk for a partition.
    // ASysRoot lets tests point at a made-up sysfs tree.
    static bool IsRemovableBlockDevice(const QString &ADevice,
                                       const QString &ASysRoot = QStringLiteral("/sys"));
};
