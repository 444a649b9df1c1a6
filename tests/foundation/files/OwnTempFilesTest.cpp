/*
 * Tests TOwnTempFiles: how CreatorOf reads the creating process id out of temporary file names,
 * and that NameBeside and GetTempFileName build such names with this process's id. It also checks
 * how RemoveLeftovers removes only regular files and working folders whose creator no longer runs.
 * TScopedTempDir points TMPDIR at a test folder before TFileUtils::GetTempPath is asked. A child
 * process or an ended process id stands for another instance, and a locked registration file under
 * the temporary folder's "instances" folder also decides liveness.
 */
#include "tests/foundation/files/FileUtilsTestSupport.h"

#include "foundation/files/OwnTempFiles.h"
#include "tests/support/EndedProcess.h"
#include "tests/support/TestText.h"

#include <QtCore/QProcess>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// Names of this file stay apart from those of the program's other files
// (they are compiled together in batches).
namespace OwnTempFilesTests {

using namespace FileUtilsTest;

namespace {

qint64 OwnPid()
{
    // The id that names made by this process carry.
    return ::getpid();
}

// Another program, running until the object goes.
class TOtherProgram
{
public:
    TOtherProgram()
    {
        // A live process that is not an instance of this program, so its id is in use but
        // unregistered.
        FProcess.start(S("sleep"), {S("300")});
        EXPECT_TRUE(FProcess.waitForStarted(30000));
    }
    ~TOtherProgram()
    {
        // Killed and waited for, so the process ends together with the object.
        FProcess.kill();
        FProcess.waitForFinished(30000);
    }
    qint64 Pid() const { return FProcess.processId(); }

private:
    QProcess FProcess;
};

void Touch(const QString &AFile)
{
    QFile file(AFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << AFile.toStdString();
    file.write("copy");
}

QStringList Entries(const QString &AFolder)
{
    // Hidden entries are listed so that dot-named leftovers and links are counted.
    QStringList names = QDir(AFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

struct TNameCase
{
    const char *Name;
    const char *FileName;
    qint64 Pid;  // 0: not a name of ours
    friend void PrintTo(const TNameCase &c, std::ostream *os) { *os << c.Name; }
};

class OwnTempFilesNames : public ::testing::TestWithParam<TNameCase>
{
};

} // namespace

TEST_P(OwnTempFilesNames, CreatorOf)
{
    EXPECT_EQ(TOwnTempFiles::CreatorOf(S(GetParam().FileName)), GetParam().Pid);
    // Same answer with a folder in front: only the file name part is read.
    EXPECT_EQ(TOwnTempFiles::CreatorOf(S("/some/folder/") + S(GetParam().FileName)), GetParam().Pid);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OwnTempFilesNames,
    ::testing::Values(TNameCase{"NewCopy", ".Book.vktw.new-1234-0123456789ab", 1234},
                      TNameCase{"ConversionTarget", ".Book.qlnw.convert-77-Zz9", 77},
                      TNameCase{"DotsInTheName", ".My.Book.v2.vktw.new-5-a", 5},
                      TNameCase{"SafeSaveEnding", ".Book.vktw.new-1234-0123456789ab.Ab12Cd", 1234},
                      TNameCase{"TempFolderFile", "KWT4321-aB3dE6.tmp", 4321},
                      TNameCase{"TempFolderSafeSaveEnding", "KWT4321-aB3dE6.tmp.Q1w2E3", 4321},
                      TNameCase{"TheDataFile", "Book.vktw", 0},
                      TNameCase{"NotHidden", "Book.vktw.new-1234-abc", 0},
                      TNameCase{"UnknownKind", ".Book.vktw.old-1234-abc", 0},
                      TNameCase{"NoProcess", ".Book.vktw.new-abc", 0},
                      TNameCase{"LeadingZero", ".Book.vktw.new-01234-abc", 0},
                      TNameCase{"NoTag", ".Book.vktw.new-1234-", 0},
                      TNameCase{"TagWithADash", ".Book.vktw.new-1234-ab-cd", 0},
                      TNameCase{"NoName", "..new-1234-abc", 0},
                      TNameCase{"OlderTempFolderFile", "KWTaB3dE6.tmp", 0},
                      TNameCase{"OtherEnding", "KWT4321-aB3dE6.tmpx", 0},
                      TNameCase{"ShortTag", "KWT4321-aB3.tmp", 0}),
    CaseName);

// The names the program makes name this process; a file of ours stays while
// this process runs.
TEST(OwnTempFiles, NamesCarryTheProcessThatMadeThem)
{
    TScopedTempDir temp;
    const QString folder = temp.Path() + S("/data");
    ASSERT_TRUE(QDir().mkpath(folder));

    // NameBeside only builds a hidden name in the data file's folder; it creates nothing.
    const QString beside = TOwnTempFiles::NameBeside(folder + S("/Book.vktw"), S("new"));
    EXPECT_EQ(QFileInfo(beside).absolutePath(), folder);
    EXPECT_TRUE(QFileInfo(beside).fileName().startsWith(S(".Book.vktw.new-%1-").arg(OwnPid())))
        << beside.toStdString();
    EXPECT_FALSE(QFileInfo::exists(beside)) << "only a name";
    EXPECT_EQ(TOwnTempFiles::CreatorOf(beside), OwnPid());
    // Leading dots go: the engine takes no name that begins with "..".
    const QString hidden = TOwnTempFiles::NameBeside(folder + S("/.Hidden.vktw"), S("convert"));
    EXPECT_TRUE(QFileInfo(hidden).fileName().startsWith(S(".Hidden.vktw.convert-"))) << hidden.toStdString();
    EXPECT_EQ(TOwnTempFiles::CreatorOf(hidden), OwnPid());

    // Unlike NameBeside, this creates the file in the temporary folder.
    const QString tempFile = TFileUtils::GetTempFileName();
    EXPECT_TRUE(QFileInfo(tempFile).isFile());
    EXPECT_TRUE(QFileInfo(tempFile).fileName().startsWith(S("KWT%1-").arg(OwnPid()))) << tempFile.toStdString();
    EXPECT_EQ(TOwnTempFiles::CreatorOf(tempFile), OwnPid());

    // This process runs, so its files are not leftovers and nothing is removed.
    EXPECT_TRUE(TOwnTempFiles::InstanceRunning(OwnPid()));
    Touch(beside);
    EXPECT_FALSE(TOwnTempFiles::IsLeftover(beside));
    EXPECT_EQ(TOwnTempFiles::RemoveLeftovers({folder}), 0);
    EXPECT_TRUE(QFileInfo::exists(beside));
    EXPECT_TRUE(QFileInfo::exists(tempFile));
}

// The copies of a process that has ended go, beside the data files (a
// conversion's working folder with what is in it) and in the private
// temporary folder; what is not clearly ours stays.
TEST(OwnTempFiles, TheLeftoversOfAnEndedInstanceGo)
{
    TScopedTempDir temp;
    const QString folder = temp.Path() + S("/data");
    // Read while TMPDIR points at the test folder; names below are appended without a separator,
    // so the path ends in one.
    const QString tempFolder = TFileUtils::GetTempPath();
    ASSERT_FALSE(tempFolder.isEmpty());
    // The id of a process that has ended, first checked not to count as a running instance.
    const qint64 ended = EndedProcessId();
    ASSERT_FALSE(TOwnTempFiles::InstanceRunning(ended));
    // Only regular files and working folders go: not a folder of another kind,
    // not a link, not the working folder of a running instance.
    ASSERT_TRUE(QDir().mkpath(folder + S("/.Folder.vktw.new-%1-abc").arg(ended)));
    const QString working = folder + S("/.Book.qlnw.convert-%1-0123456789ab").arg(ended);
    ASSERT_TRUE(QDir().mkpath(working));
    Touch(working + S("/Book.qlnw"));
    // Same working-folder form, but carrying this process's id, so it must stay.
    const QString running = folder + S("/.Book.qlnw.convert-%1-0123456789ab").arg(OwnPid());
    ASSERT_TRUE(QDir().mkpath(running));
    EXPECT_TRUE(TOwnTempFiles::IsLeftover(working));
    EXPECT_FALSE(TOwnTempFiles::IsLeftover(running));

    const QStringList gone{S(".Book.vktw.new-%1-0123456789ab").arg(ended),
                           S(".Book.qlnw.convert-%1-x1").arg(ended),
                           S(".Book.vktw.new-%1-0123456789ab.Ab12Cd").arg(ended)};
    const QStringList kept{S("Book.vktw"),
                           S("Book.vktw.new-%1-0123456789ab").arg(ended),
                           S(".Book.vktw.old-%1-0123456789ab").arg(ended),
                           S(".Book.vktw.new-%1-0123456789ab").arg(OwnPid()),
                           S("KWT%1-abcdef.tmp").arg(ended)};  // only in the temporary folder
    // Every name is created beside the data files; only those in gone may disappear.
    for (const QString &name : gone + kept)
        Touch(folder + u'/' + name);
    // Both links carry leftover names but must stay, as must the file and the folder they point
    // at.
    ASSERT_TRUE(QFile::link(folder + S("/Book.vktw"), folder + S("/.Link.vktw.new-%1-abc").arg(ended)));
    ASSERT_TRUE(QFile::link(working, folder + S("/.Link.qlnw.convert-%1-abc").arg(ended)));
    EXPECT_TRUE(TOwnTempFiles::IsLeftover(folder + u'/' + gone.first()));
    EXPECT_FALSE(TOwnTempFiles::IsLeftover(folder + S("/Book.vktw")));

    // In the temporary folder the KWT form counts too, as does a hidden copy beside such a file.
    const QStringList tempGone{S("KWT%1-abcdef.tmp").arg(ended), S(".KWT1-abcdef.tmp.new-%1-abc").arg(ended)};
    // One name without a pid and one with this process's pid: both stay.
    const QStringList tempKept{S("KWTabcdef.tmp"), S("KWT%1-abcdef.tmp").arg(OwnPid())};
    for (const QString &name : tempGone + tempKept)
        Touch(tempFolder + name);
    ASSERT_TRUE(QDir().mkpath(tempFolder + S("Quelmarin Address Book")));
    // A file in a subfolder of the temporary folder, named for the ended pid, stays: that
    // subfolder is not searched.
    Touch(tempFolder + S("Quelmarin Address Book/KWT%1-abcdef.tmp").arg(ended));

    // A folder given twice is searched once.
    EXPECT_EQ(TOwnTempFiles::RemoveLeftovers({folder, folder + u'/', temp.Path() + S("/missing")}),
              gone.size() + 1 + tempGone.size());
    // The count checked above is 3 + 1 + 2 = 6: the working folder counts once with its content,
    // and the missing folder adds nothing.
    EXPECT_FALSE(QFileInfo::exists(working));
    EXPECT_TRUE(QFileInfo(running).isDir());
    for (const QString &name : gone)
        EXPECT_FALSE(QFileInfo::exists(folder + u'/' + name)) << name.toStdString();
    for (const QString &name : kept)
        EXPECT_TRUE(QFileInfo::exists(folder + u'/' + name)) << name.toStdString();
    EXPECT_TRUE(QFileInfo(folder + S("/.Link.vktw.new-%1-abc").arg(ended)).isSymLink());
    EXPECT_TRUE(QFileInfo(folder + S("/.Folder.vktw.new-%1-abc").arg(ended)).isDir());
    EXPECT_TRUE(QFileInfo(folder + S("/.Link.qlnw.convert-%1-abc").arg(ended)).isSymLink());
    // Five kept names plus the other-kind folder, the running working folder and the two links: 9
    // entries.
    EXPECT_EQ(Entries(folder).size(), kept.size() + 4) << Entries(folder).join(u' ').toStdString();
    for (const QString &name : tempGone)
        EXPECT_FALSE(QFileInfo::exists(tempFolder + name)) << name.toStdString();
    for (const QString &name : tempKept)
        EXPECT_TRUE(QFileInfo::exists(tempFolder + name)) << name.toStdString();
    EXPECT_TRUE(QFileInfo::exists(tempFolder + S("Quelmarin Address Book/KWT%1-abcdef.tmp").arg(ended)));
}

// A process id taken over by another program no longer means the instance
// that made the copy, unless that process has registered as an instance.
TEST(OwnTempFiles, AProcessOfAnotherProgramKeepsOnlyWhatItRegisteredFor)
{
    TScopedTempDir temp;
    const QString folder = temp.Path() + S("/data");
    ASSERT_TRUE(QDir().mkpath(folder));
    TOtherProgram other;
    ASSERT_GT(other.Pid(), 0);
    // A copy named for the other program's pid.
    const QString copy = folder + S("/.Book.vktw.new-%1-0123456789ab").arg(other.Pid());
    Touch(copy);

    // Registered: the lock on its registration is held (here on its behalf).
    const QString instances = TFileUtils::GetTempPath() + S("instances");
    ASSERT_TRUE(QDir().mkpath(instances));
    const QString registration = instances + u'/' + QString::number(other.Pid());
    // The registration is a file named by the pid under <temp>/instances; an exclusive lock on it
    // marks that pid as a running instance.
    const int fd = ::open(QFile::encodeName(registration).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    EXPECT_TRUE(TOwnTempFiles::InstanceRunning(other.Pid()));
    // The lock makes the copy belong to a running instance, so nothing goes.
    EXPECT_EQ(TOwnTempFiles::RemoveLeftovers({folder}), 0);
    EXPECT_TRUE(QFileInfo::exists(copy));
    EXPECT_TRUE(QFileInfo::exists(registration)) << "the registration of a running process stays";

    ::close(fd);
    // Closing the only descriptor released the lock; the process still runs but no longer counts
    // as an instance, so its copy is removed.
    EXPECT_FALSE(TOwnTempFiles::InstanceRunning(other.Pid()));
    EXPECT_EQ(TOwnTempFiles::RemoveLeftovers({folder}), 1);
    EXPECT_FALSE(QFileInfo::exists(copy));
}

// The registrations of ended processes go with their copies.
TEST(OwnTempFiles, RegistrationsOfEndedProcessesGo)
{
    TScopedTempDir temp;
    const QString instances = TFileUtils::GetTempPath() + S("instances");
    ASSERT_TRUE(QDir().mkpath(instances));
    const QString ended = QString::number(EndedProcessId());
    // An unlocked registration of an ended pid, and a name that is not a pid.
    Touch(instances + u'/' + ended);
    Touch(instances + S("/not-a-process"));
    // Even with no folders given, the registrations folder is cleaned.
    TOwnTempFiles::RemoveLeftovers({});
    EXPECT_FALSE(QFileInfo::exists(instances + u'/' + ended));
    EXPECT_TRUE(QFileInfo::exists(instances + S("/not-a-process")));
}

} // namespace OwnTempFilesTests
