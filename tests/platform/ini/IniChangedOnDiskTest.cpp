/*
 * Checks that a TIniFile keeps its parsed copy for as long as the file is unchanged, and reloads
 * once another writer changes it. The helpers can rewrite a file in place, rename a new file over
 * it, or put back the earlier modification time. A change can therefore leave the size, the time
 * or both the same, so that only the content or the inode differs. WaitUntilSettled runs before
 * the first read, so the stamps taken by that read can tell a later change. Loads() counts the
 * parses, and the tests check it after each step.
 */
#include "platform/ini/IniFile.h"
#include "platform/ini/IniFileStamp.h"
#include "tests/support/TestText.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/stat.h>

// A TIniFile keeps the file parsed; what another writer does to the file is
// seen by the next read all the same.

namespace {

QByteArray Encoded(const QString &AFileName)
{
    return QFile::encodeName(AFileName);
}

void WriteInPlace(const QString &AFileName, const QByteArray &ABytes)
{
    QFile file(AFileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(ABytes), ABytes.size());
}

struct timespec ModifiedTime(const QString &AFileName)
{
    // Reads the modification time with nanoseconds. A failed stat is reported, and the zeroed time
    // is returned.
    struct stat info {};
    EXPECT_EQ(::stat(Encoded(AFileName).constData(), &info), 0);
    return info.st_mtim;
}

void SetModifiedTime(const QString &AFileName, const struct timespec &ATime)
{
    // UTIME_OMIT leaves the first entry, the access time, as it is. The second entry sets the
    // modification time.
    const struct timespec times[2] = {{0, UTIME_OMIT}, ATime};
    ASSERT_EQ(::utimensat(AT_FDCWD, Encoded(AFileName).constData(), times, 0), 0);
}

ino_t Inode(const QString &AFileName)
{
    struct stat info {};
    // When stat fails, the result is 0, so a missing file reads as inode 0.
    return ::stat(Encoded(AFileName).constData(), &info) == 0 ? info.st_ino : 0;
}

// A new file with the bytes, renamed over AFileName, with the modification
// time of the file it replaces.
void RenameOver(const QString &AFileName, const QByteArray &ABytes)
{
    // The old time is taken before anything is written, so the replacement carries it and the time
    // alone cannot show the change.
    const struct timespec time = ModifiedTime(AFileName);
    const QString fresh = AFileName + S(".new");
    WriteInPlace(fresh, ABytes);
    SetModifiedTime(fresh, time);
    // rename replaces the existing entry, so AFileName now names the new file with its own inode.
    ASSERT_EQ(::rename(Encoded(fresh).constData(), Encoded(AFileName).constData()), 0);
}

// Waits until a change from now on shows in the stamps of the files, as it
// does for an options file written some time ago.
void WaitUntilSettled(const QStringList &AFiles)
{
    // One 60-second deadline covers all the files together, and each file is polled every 50 ms.
    QDeadlineTimer deadline(60000);
    for (const QString &file : AFiles) {
        while (!TIniFileStamp::Take(file).Settled()) {
            ASSERT_FALSE(deadline.hasExpired()) << file.toStdString();
            QThread::msleep(50);
        }
    }
}

const char *const kOld = "[A]\nk=old\n";

struct TChangeCase
{
    const char *Name;
    const char *Initial;  // nullptr: no file at first
    std::function<void(const QString &)> Change;
    const char *Expected;  // nullptr: the default
};

TEST(IniChangedOnDisk, AnotherWritersChangeIsSeenByTheNextRead)
{
    // Each case gets its own file. Initial is written before the first read, and Expected is what
    // the read after Change must return.
    const std::vector<TChangeCase> cases = {
        {"NewFileRenamedOver", kOld, [](const QString &f) { RenameOver(f, "[A]\nk=a new value\n"); }, "a new value"},
        {"RenamedOverSameSizeAndTime",
         kOld,
         [](const QString &f) {
             // Both texts are 10 bytes, and RenameOver keeps the time, so only the inode tells the
             // change. The check makes sure the rename really gave a new inode.
             const ino_t before = Inode(f);
             RenameOver(f, "[A]\nk=new\n");
             ASSERT_NE(Inode(f), before);
         },
         "new"},
        {"InPlaceOtherSizeSameTime",
         kOld,
         [](const QString &f) {
             // The size goes from 10 bytes to 16 while the time stays, so only the size and the
             // content differ.
             const struct timespec time = ModifiedTime(f);
             WriteInPlace(f, "[A]\nk=rewritten\n");
             SetModifiedTime(f, time);
         },
         "rewritten"},
        {"InPlaceSameSizeSameTime",
         kOld,
         [](const QString &f) {
             // "k=two" keeps the 10 bytes, the time and the inode, so only the content differs.
             const struct timespec time = ModifiedTime(f);
             WriteInPlace(f, "[A]\nk=two\n");
             SetModifiedTime(f, time);
         },
         "two"},
        {"WrittenByAnotherObject", kOld, [](const QString &f) { TIniFile(f).WriteString(S("A"), S("k"), S("w")); }, "w"},
        {"Removed", kOld, [](const QString &f) { ASSERT_TRUE(QFile::remove(f)); }, nullptr},
        {"ReplacedByAFolder",
         kOld,
         [](const QString &f) {
             // The file is removed first, so mkpath can put a folder at the same path.
             ASSERT_TRUE(QFile::remove(f));
             ASSERT_TRUE(QDir().mkpath(f));
         },
         nullptr},
        {"Damaged", kOld, [](const QString &f) { WriteInPlace(f, QByteArray("\xFF\x00[A\x01k", 7)); }, nullptr},
        {"CreatedAfterTheFirstRead", nullptr, [](const QString &f) { WriteInPlace(f, "[A]\nk=created\n"); }, "created"},
    };

    // All files are written first and then waited for in one pass, so the cases share a single
    // wait.
    QTemporaryDir dir;
    QStringList files;
    for (const TChangeCase &c : cases) {
        files.append(dir.filePath(S(c.Name) + S(".ini")));
        if (c.Initial)
            WriteInPlace(files.last(), c.Initial);
    }
    WaitUntilSettled(files);

    std::vector<std::unique_ptr<TIniFile>> inis;
    for (int i = 0; i < int(cases.size()); ++i) {
        SCOPED_TRACE(cases[i].Name);
        inis.push_back(std::make_unique<TIniFile>(files[i]));
        // A case with no file must read the default.
        const QString first = cases[i].Initial ? S("old") : S("<default>");
        EXPECT_EQ(inis[i]->ReadString(S("A"), S("k"), S("<default>")).toStdString(), first.toStdString());
        EXPECT_EQ(inis[i]->ReadString(S("A"), S("k"), S("<default>")).toStdString(), first.toStdString());
        // Two reads cost one load, because the second read uses the kept copy.
        EXPECT_EQ(inis[i]->Loads(), 1) << "an unchanged file is read once";
    }
    for (int i = 0; i < int(cases.size()); ++i) {
        SCOPED_TRACE(cases[i].Name);
        // Each change comes after all the first reads. The next read must reload exactly once,
        // taking Loads from 1 to 2. This holds even when the file is gone, has become a folder or
        // is damaged, and in those cases the read falls back to the default.
        cases[i].Change(files[i]);
        const QString expected = cases[i].Expected ? S(cases[i].Expected) : S("<default>");
        EXPECT_EQ(inis[i]->ReadString(S("A"), S("k"), S("<default>")).toStdString(), expected.toStdString());
        EXPECT_EQ(inis[i]->Loads(), 2);
    }
}

TEST(IniChangedOnDisk, ReadsOfAnUnchangedFileParseItOnce)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(S("options.ini"));
    // Two sections. The loop below reads the second key in lower case, and one key that is not
    // there.
    WriteInPlace(file, "[General]\nShowToolbar=0\nNavBarWidth=250\n[Dialog]\nCutRecordConfirmation=1\n");
    WaitUntilSettled({file});

    TIniFile ini(file);
    // A thousand rounds of mixed reads must not parse the file again.
    for (int i = 0; i < 1000; ++i) {
        ASSERT_FALSE(ini.ReadBool(S("General"), S("ShowToolbar"), true));
        ASSERT_EQ(ini.ReadInteger(S("general"), S("navbarwidth"), 196), 250);
        ASSERT_EQ(ini.ReadString(S("General"), S("Missing"), S("d")), S("d"));
        ASSERT_EQ(ini.ReadSections(), QStringList({S("General"), S("Dialog")}));
        ASSERT_TRUE(ini.ValueExists(S("Dialog"), S("CutRecordConfirmation")));
    }
    EXPECT_EQ(ini.Loads(), 1);

    // A write goes to the file and into the kept copy: the next read has it.
    ini.WriteInteger(S("General"), S("NavBarWidth"), 300);
    // The value is checked both in the kept copy and through a fresh object that reads the file.
    EXPECT_EQ(ini.ReadInteger(S("General"), S("NavBarWidth"), 196), 300);
    EXPECT_EQ(TIniFile(file).ReadInteger(S("General"), S("NavBarWidth"), 196), 300);
    // The file just written is read again until its stamp can tell a change:
    // a second writer in the same instant is not missed.
    RenameOver(file, "[General]\nNavBarWidth=400\n");
    // The replacement keeps the time of the file just written, yet the read sees 400.
    EXPECT_EQ(ini.ReadInteger(S("General"), S("NavBarWidth"), 196), 400);
    WaitUntilSettled({file});
    const int loads = ini.Loads();
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(ini.ReadInteger(S("General"), S("NavBarWidth"), 196), 400);
    // Once the file has settled, a hundred reads may reload at most once more.
    EXPECT_LE(ini.Loads(), loads + 1);
}

} // namespace
