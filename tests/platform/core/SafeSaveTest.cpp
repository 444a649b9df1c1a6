/*
 * Tests TSafeSave::WriteFile, TryWriteFile, TSafeSaveStream and TMemoryStream::SaveToFile, which
 * replace a file's content as a whole. The old content stays until the new content is complete,
 * and permissions and symbolic links are kept. A failure raises EFCreateError, or returns false
 * with a message, and leaves the folder's entries as they were. The stream shows nothing before
 * Commit and holds the old file against deny-write readers while it runs. RemoveLeftoversOf
 * deletes the temporary files of killed saves only while no save runs.
 */
#include "platform/core/Exception.h"
#include "platform/core/FileStream.h"
#include "platform/core/MemoryStream.h"
#include "platform/core/SafeSave.h"
#include "platform/core/SafeSaveStream.h"
#include "tests/support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file that cannot be opened reads as <missing>, so a check on a vanished file fails with that
// marker rather than with empty bytes.
QByteArray FileBytes(const QString &AFileName)
{
    QFile file(AFileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void PutFile(const QString &AFileName, const QByteArray &ABytes)
{
    QFile file(AFileName);
    // ASSERT_ only leaves this helper, not the calling test, which goes on and fails at its later
    // checks.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ABytes);
}

QStringList Entries(const QString &ADir)
{
    // Hidden and system entries are listed too, so a temporary file left beside the target shows
    // up. Sorting by name makes the lists comparable.
    return QDir(ADir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                QDir::Name);
}

mode_t ModeOf(const QString &AFileName)
{
    struct stat info {};
    ::stat(QFile::encodeName(AFileName).constData(), &info);
    // If stat failed, info stays zero-filled and the mode reads 0. The mask drops the file-type
    // bits, so a file set to 0640 compares equal to mode_t(0640).
    return info.st_mode & 07777;
}

} // namespace

TEST(SafeSave, WritesAndReplacesKeepingPermissions)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("options.ini"));
    TSafeSave::WriteFile(name, "first content");
    EXPECT_EQ(FileBytes(name), QByteArray("first content"));

    // The permissions set on the first file must survive the second write.
    ASSERT_EQ(::chmod(QFile::encodeName(name).constData(), 0640), 0);
    TSafeSave::WriteFile(name, "2nd");
    EXPECT_EQ(FileBytes(name), QByteArray("2nd"));
    EXPECT_EQ(ModeOf(name), mode_t(0640));

    // Empty content gives an empty file, not a removed one. The single entry shows that no
    // temporary file stayed behind.
    TSafeSave::WriteFile(name, QByteArray());
    EXPECT_EQ(FileBytes(name), QByteArray());
    EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("options.ini")});
}

TEST(SafeSave, FollowsSymbolicLink)
{
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("real.txt"));
    const QString link = dir.filePath(QStringLiteral("link.txt"));
    PutFile(real, "old");
    ASSERT_TRUE(QFile::link(real, link));
    TSafeSave::WriteFile(link, "new");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(FileBytes(real), QByteArray("new"));
}

namespace {
struct TSaveFailure
{
    const char *Name;
    const char *Target;                                  // relative to the test folder
    // Shapes the test folder before the write, for example by putting a folder or a plain file
    // where the target or its parent should be.
    std::function<void(const QString &ADir)> Prepare;
    friend void PrintTo(const TSaveFailure &c, std::ostream *os) { *os << c.Name; }
};

class SafeSaveFailures : public ::testing::TestWithParam<TSaveFailure>
{
};
} // namespace

TEST_P(SafeSaveFailures, RaiseAndLeaveNothingBehind)
{
    QTemporaryDir dir;
    GetParam().Prepare(dir.path());
    const QStringList before = Entries(dir.path());
    const QString relative = QString::fromUtf8(GetParam().Target);
    // An empty Target stays an empty name instead of going through dir.filePath, so EmptyName
    // really passes no name.
    const QString target = relative.isEmpty() ? QString() : dir.filePath(relative);

    try {
        TSafeSave::WriteFile(target, "data");
        ADD_FAILURE() << "no error";
    } catch (const EFCreateError &e) {
        // For EmptyName, cleanPath of the empty name is empty, so the expected message starts with
        // Cannot create file "".
        EXPECT_TRUE(e.Message().startsWith(
            QStringLiteral("Cannot create file \"%1\". ").arg(QDir::cleanPath(target))))
            << e.Message().toStdString();
    }
    QString message;
    // The non-throwing form must fail the same way and give a non-empty message.
    EXPECT_FALSE(TSafeSave::TryWriteFile(target, "data", &message));
    EXPECT_FALSE(message.isEmpty());
    // before was taken after Prepare, so any entry added by either attempt fails this check.
    EXPECT_EQ(Entries(dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    SafeSave, SafeSaveFailures,
    ::testing::Values(
        TSaveFailure{"FolderInTheWay", "target",
                     [](const QString &ADir) {
                         QDir(ADir).mkpath(QStringLiteral("target/inside"));
                     }},
        TSaveFailure{"MissingFolder", "missing/target.txt", [](const QString &) {}},
        TSaveFailure{"FileAsFolder", "plain/target.txt",
                     [](const QString &ADir) { PutFile(ADir + QStringLiteral("/plain"), "x"); }},
        TSaveFailure{"EmptyName", "", [](const QString &) {}}),
    [](const auto &AInfo) { return std::string(AInfo.param.Name); });

TEST(SafeSave, FailedWriteKeepsOldFile)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("data.bin"));
    PutFile(name, "the old content");
    const QByteArray big(64 * 1024, 'n');
    bool raised = false;
    QString message;
    {
        // The limit holds only inside this block. The 64 KiB content is sixteen times the 4096
        // limit, so the write is expected to fail.
        TFileSizeLimit limit(4096);
        try {
            TSafeSave::WriteFile(name, big);
        } catch (const EFCreateError &e) {
            raised = true;
            message = e.Message();
        }
    }
    EXPECT_TRUE(raised);
    EXPECT_TRUE(message.startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(name)))
        << message.toStdString();
    EXPECT_EQ(FileBytes(name), QByteArray("the old content"));
    // Only data.bin remains: no partial copy of the new content was left beside it.
    EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("data.bin")});

    // The memory stream saves the same way.
    TMemoryStream memory(big);
    {
        TFileSizeLimit limit(4096);
        EXPECT_THROW(memory.SaveToFile(name), EFCreateError);
    }
    EXPECT_EQ(FileBytes(name), QByteArray("the old content"));
    EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("data.bin")});
}

TEST(SafeSave, ReadOnlyFolderKeepsOldFile)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not bind the super-user";
    QTemporaryDir dir;
    const QString sub = dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(sub));
    const QString name = sub + QStringLiteral("/data.txt");
    PutFile(name, "old");
    // 0555 lets the file be read, but no entry can be created, removed or renamed in the folder.
    ASSERT_EQ(::chmod(QFile::encodeName(sub).constData(), 0555), 0);
    EXPECT_THROW(TSafeSave::WriteFile(name, "new"), EFCreateError);
    ::chmod(QFile::encodeName(sub).constData(), 0755);
    // The folder was made writable again just before this check, so QTemporaryDir can delete it.
    // Its file must still hold the old content.
    EXPECT_EQ(FileBytes(name), QByteArray("old"));
    EXPECT_EQ(Entries(sub), QStringList{QStringLiteral("data.txt")});
}

TEST(SafeSave, StreamCommitsOnlyWhenAsked)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("list.xml"));
    PutFile(name, "old");

    {
        TSafeSaveStream stream(name);
        stream.WriteBytes("half of a new");
        EXPECT_EQ(FileBytes(name), QByteArray("old")) << "nothing shows before Commit";
    } // dropped: an exception between the writes ends here too
    // Dropping the stream without Commit leaves the old file and no trace of the new one.
    EXPECT_EQ(FileBytes(name), QByteArray("old"));
    EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("list.xml")});

    {
        TSafeSaveStream stream(name);
        stream.WriteBytes("0123456789");
        // Writing at position 2 overwrites in place: 0123456789 becomes 01ab456789, still 10 bytes
        // long.
        stream.SetPosition(2);
        stream.WriteBytes("ab");
        EXPECT_EQ(stream.Size(), 10);
        stream.Commit();
        EXPECT_TRUE(stream.Committed());
        EXPECT_EQ(stream.Write("x", 1), 0) << "closed after Commit";
        stream.Commit(); // a second Commit changes nothing
    }
    EXPECT_EQ(FileBytes(name), QByteArray("01ab456789"));

    TSafeSaveStream discarded(name);
    discarded.WriteBytes("gone");
    // After Discard the save cannot be finished: Commit raises EFCreateError and the old content
    // stays.
    discarded.Discard();
    EXPECT_THROW(discarded.Commit(), EFCreateError);
    EXPECT_EQ(FileBytes(name), QByteArray("01ab456789"));
    EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("list.xml")});
}

TEST(SafeSave, FileInUseIsNotReplaced)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("held.dat"));
    PutFile(name, "old");
    {
        // A reader that denies writers makes WriteFile refuse, and the message ends with the
        // system's sharing reason.
        TFileStream reader(name, fmOpenRead | fmShareDenyWrite);
        try {
            TSafeSave::WriteFile(name, "new");
            ADD_FAILURE() << "no error";
        } catch (const EFCreateError &e) {
            EXPECT_TRUE(e.Message().endsWith(QStringLiteral("being used by another process.")))
                << e.Message().toStdString();
        }
    }
    EXPECT_EQ(FileBytes(name), QByteArray("old"));
    EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("held.dat")});

    // While a save runs, the old file is held as a writer holds it.
    TSafeSaveStream stream(name);
    // A deny-write open is refused with EFOpenError while the stream exists. After Commit the same
    // kind of open succeeds and reads the new bytes.
    EXPECT_THROW(TFileStream(name, fmOpenRead | fmShareDenyWrite), EFOpenError);
    stream.WriteBytes("new");
    stream.Commit();
    TFileStream reader(name, fmOpenRead | fmShareDenyWrite);
    EXPECT_EQ(reader.ReadAll(), QByteArray("new"));
}

// Where the file system has no unnamed files, a save killed before its rename
// leaves "<name>.<six letters or digits>" beside the file; those go, while no
// save of the file runs. Names of any other shape, links and folders stay.
TEST(SafeSave, TheTemporaryFilesOfKilledSavesAreRemovedWhileNoSaveRuns)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("quelmarin-addressbook.ini"));
    EXPECT_EQ(TSafeSaveStream::RemoveLeftoversOf(name), 0) << "no file yet: a first save may be running";
    PutFile(name, "[General]\n");
    // Each has six letters or digits after the base name and a dot, which is the leftover shape.
    const QStringList leftovers = {QStringLiteral("quelmarin-addressbook.ini.aBcDeF"),
                                   QStringLiteral("quelmarin-addressbook.ini.Q7x2Lm")};
    // Each misses that shape in one way: three letters, seven letters, a hyphen, a different base
    // name, or no dot.
    const QStringList others = {QStringLiteral("quelmarin-addressbook.ini.bak"),
                                QStringLiteral("quelmarin-addressbook.ini.aBcDeFg"),
                                QStringLiteral("quelmarin-addressbook.ini.ab-def"),
                                QStringLiteral("other.ini.aBcDeF"),
                                QStringLiteral("quelmarin-addressbook.iniaBcDeF")};
    for (const QString &each : leftovers + others)
        PutFile(dir.filePath(each), "half");
    // This link, like the folder below it, has a six-character suffix and so the leftover shape,
    // yet both must stay.
    ASSERT_EQ(::symlink(QFile::encodeName(name).constData(),
                        QFile::encodeName(dir.filePath(QStringLiteral("quelmarin-addressbook.ini.LinkAb"))).constData()),
              0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("quelmarin-addressbook.ini.FoldAb")));

    {
        // A save in progress (of this or another instance) holds the file:
        // nothing is taken from under it.
        TSafeSaveStream running(name);
        running.WriteBytes("[General]\nA=1\n");
        EXPECT_EQ(TSafeSaveStream::RemoveLeftoversOf(name), 0);
        for (const QString &each : leftovers)
            EXPECT_TRUE(QFileInfo::exists(dir.filePath(each))) << each.toStdString();
        running.Commit();
    }
    // Once the save has committed, exactly the two leftovers are removed and their count is
    // returned.
    EXPECT_EQ(TSafeSaveStream::RemoveLeftoversOf(name), leftovers.size());
    for (const QString &each : leftovers)
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(each))) << each.toStdString();
    // Lists everything that must stay, sorted to match the name order of Entries. The file itself
    // keeps the committed content.
    QStringList expected = others + QStringList{QStringLiteral("quelmarin-addressbook.ini"),
                                                QStringLiteral("quelmarin-addressbook.ini.FoldAb"),
                                                QStringLiteral("quelmarin-addressbook.ini.LinkAb")};
    expected.sort();
    EXPECT_EQ(Entries(dir.path()), expected);
    EXPECT_EQ(FileBytes(name), QByteArray("[General]\nA=1\n"));
}
