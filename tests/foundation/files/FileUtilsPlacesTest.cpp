/*
 * Tests where the file helpers put things: special folders under the test home, the per-user temp
 * folder and its permissions, block-device removability read from a made-up sysfs tree, network
 * file-system types, and the shape of the mount list. The made-up sysfs sits in a QTemporaryDir
 * shared by the whole suite, built in SetUpTestSuite and released in TearDownTestSuite, and its
 * path is passed to IsRemovableBlockDevice as the root. Temp-folder tests run inside
 * TScopedTempDir and read modes with lstat, so a link is seen as a link.
 */
#include "tests/foundation/files/FileUtilsTestSupport.h"

#include "foundation/files/FileDrives.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestText.h"

#include <sys/stat.h>
#include <unistd.h>

// Names of this file stay apart from those of the program's other files
// (they are compiled together in batches).
namespace FileUtilsPlacesTests {

using namespace FileUtilsTest;

namespace {
// lstat reports a symbolic link's own mode, not its target's; if the call fails, the zeroed struct
// gives 0.
mode_t ModeOf(const QString &AFileName)
{
    struct stat info {};
    ::lstat(QFile::encodeName(AFileName).constData(), &info);
    return info.st_mode & 07777;
}

// The folder the helper is expected to use: a fixed prefix followed by the effective user id, so
// users sharing one temp directory get separate folders.
QString PrivateTempName(const QString &ATempDir)
{
    return ATempDir + S("/quelmarin-addressbook-") + QString::number(::geteuid());
}

struct TDeviceCase
{
    const char *Name;
    const char *Device;
    bool Removable;
    friend void PrintTo(const TDeviceCase &c, std::ostream *os) { *os << c.Name; }
};

// A made-up sysfs: sdb is a removable disk with partition sdb1, sda a fixed
// disk with partition sda1, loop0 a device without the flag file.
class FileUtilsRemovableDevice : public ::testing::TestWithParam<TDeviceCase>
{
protected:
    static void SetUpTestSuite()
    {
        FSys = std::make_unique<QTemporaryDir>();
        const QString root = FSys->path();
        QDir(root).mkpath(S("class/block"));
        // Lays out a disk folder with its partition subfolder, an optional removable flag file and
        // a partition marker, and links both under class/block, as sysfs arranges them.
        const auto disk = [&](const char *ADisk, const char *ARemovable, const char *APartition) {
            const QString diskDir = root + S("/devices/pci/block/") + S(ADisk);
            QDir().mkpath(diskDir + S("/") + S(APartition));
            if (ARemovable)
                PutBytes(diskDir + S("/removable"), ARemovable);
            PutBytes(diskDir + S("/") + S(APartition) + S("/partition"), "1\n");
            QFile::link(diskDir, root + S("/class/block/") + S(ADisk));
            QFile::link(diskDir + S("/") + S(APartition), root + S("/class/block/") + S(APartition));
        };
        disk("sdb", "1\n", "sdb1");
        disk("sda", "0\n", "sda1");
        // loop0 gets no removable file, so its answer depends only on the flag being absent.
        disk("loop0", nullptr, "loop0p1");
    }
    static void TearDownTestSuite() { FSys.reset(); }
    // Static, so all cases of the suite share one tree built once.
    static std::unique_ptr<QTemporaryDir> FSys;
};
std::unique_ptr<QTemporaryDir> FileUtilsRemovableDevice::FSys;

struct TTypeCase
{
    const char *Name;
    const char *Type;
    bool Network;
    friend void PrintTo(const TTypeCase &c, std::ostream *os) { *os << c.Name; }
};

class FileUtilsNetworkType : public ::testing::TestWithParam<TTypeCase>
{
};
} // namespace

TEST(FileUtilsPlaces, SpecialFolders)
{
    const QString home = TTestEnvironment::HomeDir();
    ASSERT_FALSE(home.isEmpty());
    // Every path is expected below the home given by the test environment: config, data and
    // Documents.
    EXPECT_EQ(TFileUtils::GetApplicationDataPath(), home + S("/config"));
    EXPECT_EQ(TFileUtils::GetSpecialFolderPath(sfLocalAppData), home + S("/data"));
    EXPECT_EQ(TFileUtils::GetMyDocumentsPath(), home + S("/Documents"));
    EXPECT_EQ(TFileUtils::GetSpecialFolderPath(sfStartMenu), home + S("/data/applications"));
    EXPECT_EQ(TFileUtils::GetSpecialFolderPath(sfStartup), home + S("/config/autostart"));
    // The autostart and Desktop folders are created when asked for, not only named.
    EXPECT_TRUE(QFileInfo(home + S("/config/autostart")).isDir()) << "created when missing";
    EXPECT_EQ(TFileUtils::GetSpecialFolderPath(sfDesktop), home + S("/Desktop"));
    EXPECT_TRUE(QFileInfo(home + S("/Desktop")).isDir());

    // The data folder ends in a slash and is created; the options file sits inside it.
    EXPECT_EQ(TFileUtils::GetQuelmarinSoftwareDataPath(), home + S("/config/Quelmarin Software/"));
    EXPECT_TRUE(QFileInfo(home + S("/config/Quelmarin Software")).isDir());
    EXPECT_EQ(TFileUtils::GetQuelmarinSoftwareOptionsFile(),
              home + S("/config/Quelmarin Software/QuelmarinSoftware.ini"));
}

// Folders and the computer picker that have no counterpart here answer an empty string or false,
// and leave the out-parameter untouched.
TEST(FileUtilsPlaces, NoCounterpartGivesTheFailureValue)
{
    EXPECT_EQ(TFileUtils::GetSpecialFolderPath(sfProgramFiles), QString());
    EXPECT_EQ(TFileUtils::GetProgramFilesPath(), QString());
    EXPECT_EQ(TFileUtils::GetSystemPath(), QString());
    EXPECT_EQ(TFileUtils::GetWindowsPath(), QString());
    QString computer = S("unchanged");
    EXPECT_FALSE(TFileUtils::SelectComputer(S("Choose a server"), computer));
    EXPECT_EQ(computer, S("unchanged"));
}

TEST(FileUtilsPlaces, TempFolderIsPrivate)
{
    TScopedTempDir temp;
    const QString folder = PrivateTempName(temp.Path());
    EXPECT_EQ(TFileUtils::GetTempPath(), folder + S("/"));
    EXPECT_EQ(ModeOf(folder), mode_t(0700));

    // Loosening the folder to 0755 and asking again shows that the mode is reset to 0700 on later
    // calls too, not only when the folder is created.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    EXPECT_EQ(TFileUtils::GetTempPath(), folder + S("/"));
    EXPECT_EQ(ModeOf(folder), mode_t(0700)) << "loose permissions are tightened";

    const QString first = TFileUtils::GetTempFileName();
    const QString second = TFileUtils::GetTempFileName();
    EXPECT_NE(first, second);
    // Both temp files are created empty, inside the private folder, with names starting with KWT.
    for (const QString &name : {first, second}) {
        EXPECT_EQ(QFileInfo(name).absolutePath(), folder);
        EXPECT_TRUE(QFileInfo(name).fileName().startsWith(S("KWT"))) << name.toStdString();
        EXPECT_EQ(FileBytes(name), QByteArray());
    }
}

TEST(FileUtilsPlaces, TempFolderNameTakenByALink)
{
    TScopedTempDir temp;
    const QString folder = PrivateTempName(temp.Path());
    ASSERT_TRUE(QDir(temp.Path()).mkdir(S("elsewhere")));
    // The expected folder name is taken by a link to another folder, which the helper must not
    // follow.
    ASSERT_TRUE(QFile::link(temp.Path() + S("/elsewhere"), folder));

    const QString path = TFileUtils::GetTempPath();
    ASSERT_FALSE(path.isEmpty());
    EXPECT_NE(path, folder + S("/"));
    // It falls back to the expected name plus a dash and some further text.
    EXPECT_TRUE(path.startsWith(folder + S("-"))) << path.toStdString();
    EXPECT_EQ(ModeOf(path), mode_t(0700));
    // The fallback is kept, so a second call reuses it rather than making another folder.
    EXPECT_EQ(TFileUtils::GetTempPath(), path) << "the same folder for the rest of the run";
    // Nothing is written through the link.
    EXPECT_TRUE(QDir(temp.Path() + S("/elsewhere")).isEmpty());
}

TEST_P(FileUtilsRemovableDevice, FromSysfs)
{
    EXPECT_EQ(TFileDrives::IsRemovableBlockDevice(S(GetParam().Device), FSys->path()), GetParam().Removable);
}

// A partition is judged by its parent disk's flag, and names are accepted with or without /dev/.
// Paths outside /dev, .., network sources, unknown devices and empty input are not removable.
INSTANTIATE_TEST_SUITE_P(FileUtils, FileUtilsRemovableDevice,
                         ::testing::Values(TDeviceCase{"PartitionOfRemovableDisk", "/dev/sdb1", true},
                                           TDeviceCase{"RemovableDisk", "/dev/sdb", true},
                                           TDeviceCase{"BareName", "sdb1", true},
                                           TDeviceCase{"PartitionOfFixedDisk", "/dev/sda1", false},
                                           TDeviceCase{"FixedDisk", "sda", false},
                                           TDeviceCase{"NoFlag", "/dev/loop0p1", false},
                                           TDeviceCase{"UnknownDevice", "/dev/sdz9", false},
                                           TDeviceCase{"Overlay", "overlay", false},
                                           TDeviceCase{"NetworkShare", "server:/export", false},
                                           TDeviceCase{"NotUnderDev", "/srv/sdb1", false},
                                           TDeviceCase{"DotDot", "/dev/..", false},
                                           TDeviceCase{"Empty", "", false}),
                         CaseName);

TEST_P(FileUtilsNetworkType, Cases)
{
    EXPECT_EQ(TFileDrives::IsNetworkFileSystemType(S(GetParam().Type)), GetParam().Network);
}

// Only known network types count: nfs and cifs, and among fuse types only sshfs and gvfs.
INSTANTIATE_TEST_SUITE_P(FileUtils, FileUtilsNetworkType,
                         ::testing::Values(TTypeCase{"Nfs", "nfs4", true}, TTypeCase{"Cifs", "cifs", true},
                                           TTypeCase{"Sshfs", "fuse.sshfs", true},
                                           TTypeCase{"Gvfs", "fuse.gvfsd-fuse", true},
                                           TTypeCase{"Ext4", "ext4", false},
                                           TTypeCase{"Overlay", "overlay", false},
                                           TTypeCase{"Tmpfs", "tmpfs", false},
                                           TTypeCase{"OtherFuse", "fuse.encfs", false},
                                           TTypeCase{"Empty", "", false}),
                         CaseName);

TEST(FileUtilsPlaces, Drives)
{
    // The mount table may describe another root (a chroot, a container), so
    // only its shape is checked here, not which mounts it lists.
    const QStringList drives = TFileUtils::GetLogicalDrives();
    // An empty list leaves nothing to check, so the test is skipped rather than failed.
    if (drives.isEmpty())
        GTEST_SKIP() << "the mount table describes no folder of this root (a chroot)";
    for (const QString &root : drives)
        EXPECT_TRUE(root.endsWith(S("/"))) << root.toStdString();
    for (const QString &root : TFileUtils::GetRemovableLogicalDrives())
        EXPECT_TRUE(drives.contains(root)) << root.toStdString();

    QTemporaryDir dir;
    const QString missing = dir.filePath(S("not/yet/there.fdb"));
    // A path that does not exist yet is resolved through its nearest existing folder, so it lands
    // on the same mount as the temp folder.
    EXPECT_FALSE(TFileDrives::MountRootOf(missing).isEmpty()) << "found by its nearest folder";
    EXPECT_EQ(TFileDrives::MountRootOf(missing), TFileDrives::MountRootOf(dir.path()));
    EXPECT_FALSE(TFileUtils::FileInRemoteDrive(dir.path()));
    // An empty path is neither remote nor removable.
    EXPECT_FALSE(TFileUtils::FileInRemoteDrive(QString()));
    EXPECT_FALSE(TFileUtils::FileInRemovableDrive(QString()));
    // Removability must match whether the path's mount root is in the removable list.
    EXPECT_EQ(TFileUtils::FileInRemovableDrive(missing),
              TFileUtils::GetRemovableLogicalDrives().contains(TFileDrives::MountRootOf(missing)));
}

} // namespace FileUtilsPlacesTests
