/*
 * Exercises the attachment list classes and their helpers with GoogleTest. It covers the text form
 * of a list (entry lines followed by ?Keys, ?DeletedKeys and ?IsClone control lines), editing,
 * cloning, which files may be uploaded, opening and saving stored attachments, and copying files
 * into the attachment folder. Tests that touch files use AttachmentFixture. It makes a temporary
 * folder with an attach/ subfolder and installs TTestAttachmentOptions as the options provider's
 * answer for the length of the test. The fake options write a stored attachment as the text
 * data-<key>, so a test can tell by a file's content which key produced it. Tests that take the
 * provider away show how the helpers behave with no options at all.
 */
#include "foundation/files/FileUtils.h"
#include "foundation/attachments/KwAttachmentList.h"
#include "foundation/attachments/KwAttachmentListEx.h"
#include "foundation/attachments/KwAttachmentOptions.h"
#include "foundation/attachments/KwAttachmentUtils.h"
#include "platform/core/Exception.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Attachment options of a test: plain fields; stored attachments are written
// as the text "data-<key>".
class TTestAttachmentOptions : public IkwAttachmentOptions
{
public:
    // Folder whose files count as inside the attachment folder; SetUp points it at AttachDir().
    QString AttachFilePath;
    bool AutoCopy = true;
    bool BaseOnSize = true;
    // Per-file limit in MB for automatic copying; AutoCopySizeLimitIsAtLeast500MB expects files
    // above it to still be copied below a higher floor.
    int LimitMB = 20;
    TViewStyle ViewStyle = vsIcon;

    QString GetAttachFilePath() override { return AttachFilePath; }
    bool GetAutoCopyAttachFiles() override { return AutoCopy; }
    bool GetAutoCopyAttachFilesBaseOnSize() override { return BaseOnSize; }
    int GetNotAutoCopyAttachFileWhenGreaterThanMB() override { return LimitMB; }
    TViewStyle GetAttachmentViewStyle() override { return ViewStyle; }
    void SetAttachmentViewStyle(TViewStyle AValue) override { ViewStyle = AValue; }
    // Opens the target, writes the marker text if the open worked, and only then throws for
    // FailingKey, so the target holds part of a result when the exception leaves.
    void SaveAttachmentToFile(int AKey, const QString &AFileName) override
    {
        QFile file(AFileName);
        if (file.open(QIODevice::WriteOnly))
            file.write("data-" + QByteArray::number(AKey));
        // A failure half-way: part of the data written, then an error.
        if (AKey == FailingKey)
            throw Exception(QStringLiteral("The attachment could not be read."));
    }
    // Key whose save writes its data and then throws; SaveAsNeverLosesTheExistingTarget uses it to
    // make a copy fail half-way.
    static constexpr int FailingKey = 666;
};

// Gives an empty string when the file cannot be opened, so a missing file never equals non-empty
// expected content.
QString ReadAll(const QString &AFile)
{
    QFile file(AFile);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Returns void because GoogleTest's ASSERT_ macros may only be used in a void function; a failed
// open ends this helper and marks the test failed, but the caller carries on.
void WriteFile(const QString &AFile, const QByteArray &AData)
{
    QFile file(AFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(AData);
}

// A temporary folder with an attachment folder in it and the test options
// installed as the provider's answer.
class AttachmentFixture : public ::testing::Test
{
protected:
    // Stops the test if the temporary folder or attach/ cannot be made, then installs a provider
    // returning this fixture's options, so code that asks the provider during the test reads
    // FOptions.
    void SetUp() override
    {
        ASSERT_TRUE(FTemp.isValid());
        ASSERT_TRUE(QDir().mkpath(AttachDir()));
        FOptions.AttachFilePath = AttachDir();
        SetAttachmentOptionsProvider([this] { return &FOptions; });
    }
    // Clears the provider, which would otherwise go on returning a pointer to the options of a
    // fixture that no longer exists.
    void TearDown() override { SetAttachmentOptionsProvider({}); }

    // Both end in a slash, so callers append bare names directly.
    QString Dir() const { return FTemp.path() + QLatin1Char('/'); }
    QString AttachDir() const { return Dir() + QStringLiteral("attach/"); }
    // A file of the temporary folder with some content.
    QString MakeFile(const QString &AName, const QByteArray &AData = "content")
    {
        const QString file = Dir() + AName;
        WriteFile(file, AData);
        return file;
    }

    // Deleted with its content when the fixture is destroyed, after TearDown has run.
    QTemporaryDir FTemp;
    TTestAttachmentOptions FOptions;
};

// ---- reading the attachment text ------------------------------------------

struct ParseCase
{
    // Shown by PrintTo and used as the test name, so a failure names its case instead of printing
    // the struct's bytes.
    const char *Name;
    const char *Text;
    QStringList Lines;
    QList<int> Keys;
    // Expected keys of the ?DeletedKeys line, with -1 for parts that are empty or not numbers.
    QList<int> DeletedKeys;
    bool IsClone;
    friend void PrintTo(const ParseCase &c, std::ostream *os) { *os << c.Name; }
};

class AttachmentListParse : public ::testing::TestWithParam<ParseCase>
{
};

// Reads the text, then collects each entry's line and key by index up to GetCount() and compares
// them, the deleted keys and the clone flag with the case.
TEST_P(AttachmentListParse, ReadsLinesKeysAndControlLines)
{
    const ParseCase &c = GetParam();
    TkwAttachmentListEx list;
    list.SetAsString(QString::fromUtf8(c.Text));
    QStringList lines;
    QList<int> keys;
    for (int i = 0; i < list.GetCount(); ++i) {
        lines.append(list.GetAttachments(i));
        keys.append(list.GetKey(i));
    }
    EXPECT_EQ(lines, c.Lines);
    EXPECT_EQ(keys, c.Keys);
    EXPECT_EQ(list.GetDeletedAttachmentKeys(), c.DeletedKeys);
    EXPECT_EQ(list.GetIsClone(), c.IsClone);
}

// Per the cases, a stored key (neither -1 nor 0) reduces its line to the bare file name, even ".."
// down to an empty name, while -1 (new) and 0 (link) keep the path. A key part that is empty or
// not a number reads as -1: "?Keys=3," splits into "3" and "", giving 3 and -1. Text without a
// ?Keys line gives no entries.
INSTANTIATE_TEST_SUITE_P(
    Cases, AttachmentListParse,
    ::testing::Values(
        ParseCase{"EmptyListText", "?Keys=\r\n", {}, {}, {}, false},
        ParseCase{"EmptyText", "", {}, {}, {}, false},
        ParseCase{"StoredBareName", "report.doc\r\n?Keys=15\r\n", {"report.doc"}, {15}, {}, false},
        ParseCase{"StoredFullPathReduced", "/home/u/report.doc\r\n?Keys=15\r\n", {"report.doc"}, {15}, {}, false},
        ParseCase{"StoredWindowsPathReduced", "C:\\docs\\report.doc\r\n?Keys=15", {"report.doc"}, {15}, {}, false},
        ParseCase{"StoredTraversalReduced", "../../etc/passwd\r\n..\r\n?Keys=4,5\r\n", {"passwd", ""}, {4, 5}, {},
                  false},
        ParseCase{"NewAndLinkKeepPaths", "/a/new.txt\r\n/b/link.txt\r\n?Keys=-1,0\r\n", {"/a/new.txt", "/b/link.txt"},
                  {-1, 0}, {}, false},
        ParseCase{"KeyNotANumberIsNew", "/home/u/a.doc\r\n?Keys=x\r\n", {"/home/u/a.doc"}, {-1}, {}, false},
        // Keys that do not pair with the lines keep what they can: the last
        // key takes the lines left over, a key without a line is left out.
        ParseCase{"TooFewKeys", "a.doc\r\nb.doc\r\n?Keys=1\r\n", {"a.doc\r\nb.doc"}, {1}, {}, false},
        ParseCase{"TooManyKeys", "a.doc\r\n?Keys=1,2\r\n", {"a.doc"}, {1}, {}, false},
        ParseCase{"EmptyKeyPartCounts", "a.doc\r\nb.doc\r\n?Keys=3,\r\n", {"a.doc", "b.doc"}, {3, -1}, {}, false},
        ParseCase{"PlainListText", "a.doc\r\n/x/b.doc", {}, {}, {}, false},
        ParseCase{"WorkingForm", "a.doc\r\n/x/b.doc\r\n?Keys=7,0\r\n?DeletedKeys=3,,x\r\n?IsClone\r\n",
                  {"a.doc", "/x/b.doc"}, {7, 0}, {3, -1, -1}, true},
        ParseCase{"ControlLinesAnyCase", "a.doc\r\n?KEYS=2\r\n?deletedkeys=\r\n?isclone", {"a.doc"}, {2}, {}, true},
        ParseCase{"CloneBeforeDeletedKeys", "a.doc\r\n?Keys=3\r\n?IsClone\r\n?DeletedKeys=4\r\n", {}, {}, {4}, false},
        ParseCase{"CrAndLfLineEnds", "a.doc\rb.doc\n?Keys=1,2", {"a.doc", "b.doc"}, {1, 2}, {}, false},
        // File names with a line break of another kind than the text's own
        // line end (Linux allows them) are read whole, and the other entries
        // with them.
        ParseCase{"CrInsideAStoredName", "a.doc\r\nodd\rname.doc\r\nc.doc\r\n?Keys=1,2,3\r\n",
                  {"a.doc", "odd\rname.doc", "c.doc"}, {1, 2, 3}, {}, false},
        ParseCase{"LfInsideANewFileAndALink", "/u/odd\nnew.txt\r\n/u/odd\nlink.txt\r\n?Keys=-1,0\r\n?DeletedKeys=4",
                  {"/u/odd\nnew.txt", "/u/odd\nlink.txt"}, {-1, 0}, {4}, false},
        ParseCase{"CrInsideANameOfATextWithLfLineEnds", "a.doc\nodd\rname.doc\n?Keys=1,2\n?IsClone",
                  {"a.doc", "odd\rname.doc"}, {1, 2}, {}, true},
        // CR LF inside a name: a line that cannot begin the next entry (a
        // link is a full path) belongs to the name before it.
        ParseCase{"CrLfInsideALinkPath", "/u/odd\r\nname.txt\r\n/u/b.doc\r\nc.doc\r\n?Keys=0,0,5\r\n",
                  {"/u/odd\r\nname.txt", "/u/b.doc", "c.doc"}, {0, 0, 5}, {}, false}),
    [](const ::testing::TestParamInfo<ParseCase> &info) { return std::string(info.param.Name); });

// A second SetAsString clears the entries, deleted keys and clone flag left by the first; the
// working form of the empty list still writes an empty ?DeletedKeys line.
TEST(AttachmentListText, ReadingReplacesEveryPartOfAnEarlierText)
{
    TkwAttachmentListEx list;
    list.SetAsString(QStringLiteral("a.doc\r\n?Keys=7\r\n?DeletedKeys=3\r\n?IsClone\r\n"));
    list.SetAsString(QStringLiteral("?Keys=\r\n"));
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_TRUE(list.GetDeletedAttachmentKeys().isEmpty());
    EXPECT_FALSE(list.GetIsClone());
    EXPECT_EQ(list.GetAsString(), QStringLiteral("?Keys=\r\n?DeletedKeys=\r\n"));
}

// ---- writing, editing, cloning ----------------------------------------------

TEST(AttachmentListText, WorkingAndStoredFormsRoundTrip)
{
    // The stored form from GetAsDBString keeps only the entries and ?Keys, so reading it back
    // gives a list that is no clone and has no deleted keys.
    const QString working = QStringLiteral("a.doc\r\n/x/new.txt\r\n/y/link.txt\r\nb.doc\r\n"
                                           "?Keys=7,-1,0,9\r\n?DeletedKeys=3,4\r\n?IsClone\r\n");
    TkwAttachmentListEx list;
    list.SetAsString(working);
    EXPECT_EQ(list.GetAsString(), working);
    EXPECT_EQ(list.GetAsDBString(), QStringLiteral("a.doc\r\n/x/new.txt\r\n/y/link.txt\r\nb.doc\r\n?Keys=7,-1,0,9\r\n"));
    // Only keys other than -1 and 0 count as existing: 7 and 9 here, not the new file's -1 or the
    // link's 0.
    EXPECT_EQ(list.GetExistsAttachmentKeys(), (QList<int>{7, 9}));

    TkwAttachmentListEx again;
    again.SetAsString(list.GetAsDBString());
    EXPECT_EQ(again.GetAsDBString(), list.GetAsDBString());
    EXPECT_FALSE(again.GetIsClone());
    EXPECT_TRUE(again.GetDeletedAttachmentKeys().isEmpty());
}

TEST(AttachmentListText, NamesWithLineBreaksReadBackAsWritten)
{
    // Lists as a data file may hold them: the working and the stored form
    // read back the same, entry for entry.
    const QString text = QStringLiteral("odd\rstored.doc\r\n/u/odd\nnew.txt\r\nplain.doc\r\n?Keys=7,-1,9\r\n"
                                        "?DeletedKeys=3\r\n");
    TkwAttachmentListEx list;
    list.SetAsString(text);
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetAsString(), text);
    TkwAttachmentListEx again;
    again.SetAsString(list.GetAsDBString());
    EXPECT_EQ(again.GetAsDBString(), list.GetAsDBString());
    EXPECT_EQ(again.GetExistsAttachmentKeys(), (QList<int>{7, 9}));
    // Also as the record's column keeps it, without the last line end.
    again.SetAsString(list.GetAsDBString().trimmed());
    EXPECT_EQ(again.GetAsDBString(), list.GetAsDBString());
}

TEST(AttachmentListText, KeysAndTheirMeaning)
{
    TkwAttachmentListEx list;
    list.SetAsString(QStringLiteral("/x/new.txt\r\n/y/link.txt\r\nstored.doc\r\n?Keys=-1,0,12\r\n"));
    // -1 marks a new file and 0 a link; other values, 12 and negative -7 alike, count as stored
    // keys.
    EXPECT_TRUE(list.GetIsNewAttachment(0));
    EXPECT_FALSE(list.GetIsLink(0));
    EXPECT_TRUE(list.GetIsLink(1));
    EXPECT_FALSE(list.GetIsNewAttachment(2));
    EXPECT_FALSE(list.GetIsLink(2));
    EXPECT_FALSE(TkwAttachmentListEx::IsExistsAttachmentKey(-1));
    EXPECT_FALSE(TkwAttachmentListEx::IsExistsAttachmentKey(0));
    EXPECT_TRUE(TkwAttachmentListEx::IsExistsAttachmentKey(12));
    EXPECT_TRUE(TkwAttachmentListEx::IsExistsAttachmentKey(-7));

    // A stored key reduces the line to its bare name at once.
    list.SetKey(0, 40);
    EXPECT_EQ(list.GetAttachments(0), QStringLiteral("new.txt"));
    EXPECT_EQ(list.GetKey(0), 40);

    // Letter case is ignored; with 0, the link's key, the path is found at 1, with -1 nothing is
    // found.
    EXPECT_EQ(list.IndexOf(QStringLiteral("/Y/LINK.TXT"), 0), 1);
    EXPECT_EQ(list.IndexOf(QStringLiteral("/y/link.txt"), -1), -1);
    // Index 3 is one past the last entry; reading, setting and deleting there all throw.
    EXPECT_THROW(list.GetKey(3), EArgumentOutOfRangeException);
    EXPECT_THROW(list.SetKey(-1, 1), EArgumentOutOfRangeException);
    EXPECT_THROW(list.Delete(3), EArgumentOutOfRangeException);
}

TEST(AttachmentListText, DeleteRemembersOnlyStoredKeys)
{
    TkwAttachmentListEx list;
    list.SetAsString(QStringLiteral("a.doc\r\n/x/new.txt\r\n/y/link.txt\r\nb.doc\r\n?Keys=7,-1,0,9\r\n"));
    // Deletes b.doc (9), the new file (-1), the link (0) and a.doc (7) in that order; only 9 and
    // then 7 are remembered, and the stored form leaves the deleted keys out.
    list.Delete(3);
    list.Delete(1);
    list.Delete(1);
    list.Delete(0);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetDeletedAttachmentKeys(), (QList<int>{9, 7}));
    EXPECT_EQ(list.GetAsString(), QStringLiteral("?Keys=\r\n?DeletedKeys=9,7\r\n"));
    EXPECT_EQ(list.GetAsDBString(), QStringLiteral("?Keys=\r\n"));
}

TEST(AttachmentListText, MovesCarryTheirKeys)
{
    TkwAttachmentListEx list;
    list.SetAsString(QStringLiteral("a.doc\r\nb.doc\r\n/c.txt\r\n?Keys=1,2,0\r\n"));
    // MoveUp(2) gives a, /c, b and MoveDown(0) gives /c, a, b; the keys travel with their lines
    // and end as 0,1,2.
    list.MoveUp(2);
    list.MoveDown(0);
    list.MoveUp(0);    // at the top: stays
    list.MoveDown(2);  // at the bottom: stays
    EXPECT_EQ(list.GetAsDBString(), QStringLiteral("/c.txt\r\na.doc\r\nb.doc\r\n?Keys=0,1,2\r\n"));
}

TEST(AttachmentListText, CloneDropsDeletedKeysAndMarksTheCopy)
{
    TkwAttachmentListEx list;
    list.SetAsString(QStringLiteral("a.doc\r\nb.doc\r\n/l.txt\r\n?Keys=7,8,0\r\n"));
    // Deleting b.doc records its key 8 as deleted in this list.
    list.Delete(1);
    const QString before = list.GetAsString();

    // Clone returns text and leaves the list as it was; the copy has the remaining entries and
    // keys, an empty ?DeletedKeys line and ?IsClone, so key 8 does not travel into the copy.
    const QString clone = list.Clone();
    EXPECT_EQ(clone, QStringLiteral("a.doc\r\n/l.txt\r\n?Keys=7,0\r\n?DeletedKeys=\r\n?IsClone\r\n"));
    EXPECT_EQ(list.GetAsString(), before);
    EXPECT_FALSE(list.GetIsClone());

    TkwAttachmentListEx copy;
    copy.SetAsString(clone);
    EXPECT_TRUE(copy.GetIsClone());
    // Only 7 exists in the copy; the link's 0 is not a stored key.
    EXPECT_EQ(copy.GetExistsAttachmentKeys(), (QList<int>{7}));
}

TEST_F(AttachmentFixture, AddAndAddLinkNeverListAFileTwiceInOneRole)
{
    const QString file = MakeFile(QStringLiteral("twice.txt"));
    TkwAttachmentListEx list;
    // Add lists the file as new (key -1), and a second Add returns the same index 0. AddLink is a
    // separate role, so the file becomes entry 1 with key 0, and its upper-case spelling finds
    // that entry.
    EXPECT_EQ(list.Add(file), 0);
    EXPECT_EQ(list.Add(file), 0);
    EXPECT_EQ(list.AddLink(file), 1);
    EXPECT_EQ(list.AddLink(file.toUpper()), 1);  // letter case ignored
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetKey(0), -1);
    EXPECT_EQ(list.GetKey(1), 0);
    EXPECT_EQ(list.GetAttachments(0), file);
    // An empty name is refused with -1 by both and adds nothing.
    EXPECT_EQ(list.Add(QString()), -1);
    EXPECT_EQ(list.AddLink(QString()), -1);
    EXPECT_EQ(list.GetCount(), 2);
}

// Files and folders whose names are the given bytes, as the file system
// keeps them (the program sees them through QFile::decodeName); removed by
// their bytes at the end, which their decoded names no longer reach.
class TByteNamedFiles
{
public:
    // Keeps the folder in its file system encoding so raw name bytes can be appended to it.
    explicit TByteNamedFiles(const QString &AFolder)
        : FFolder(QFile::encodeName(AFolder))
    {
    }
    // Walks the made paths newest first, so a file inside a folder goes before the folder; unlink
    // fails on a folder, which rmdir then removes.
    ~TByteNamedFiles()
    {
        for (auto it = FMade.crbegin(); it != FMade.crend(); ++it)
            if (::unlink(it->constData()) != 0)
                ::rmdir(it->constData());
    }
    QString File(const QByteArray &AName)
    {
        const QByteArray path = FFolder + AName;
        // Creates or empties the file through its byte path with open(2), owner-only access.
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        EXPECT_GE(fd, 0) << path.constData();
        if (fd >= 0)
            ::close(fd);
        // Recorded even when creation failed; the destructor's removal then just fails too.
        FMade.append(path);
        // The decoded name is what the attachment code would see for this file.
        return QFile::decodeName(path);
    }
    QString Folder(const QByteArray &AName)
    {
        const QByteArray path = FFolder + AName;
        EXPECT_EQ(::mkdir(path.constData(), 0700), 0) << path.constData();
        FMade.append(path);
        return QFile::decodeName(path);
    }

private:
    QByteArray FFolder;
    QList<QByteArray> FMade;
};

// Two names carry a line break and two have bytes that are not UTF-8, in the name itself or in its
// folder; each must be refused by CanStoreFileName, Add and AddLink, and leave the stored form of
// the list unchanged.
TEST_F(AttachmentFixture, NamesTheTextCannotCarryAreRefused)
{
    const QString lf = MakeFile(QStringLiteral("line\nbreak.txt"));
    const QString cr = MakeFile(QStringLiteral("carriage\rreturn.txt"));
    TByteNamedFiles byteNamed(Dir());
    const QString latin1 = byteNamed.File("caf\xe9.txt");  // not UTF-8
    byteNamed.Folder("d\xff\xfe");
    const QString inFolder = byteNamed.File("d\xff\xfe/ok.txt");  // a folder not in UTF-8
    for (const QString &file : {lf, cr, latin1, inFolder}) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_FALSE(TkwAttachmentUtils::CanStoreFileName(file));
        TkwAttachmentListEx list;
        list.SetAsString(QStringLiteral("kept.doc\r\n?Keys=5\r\n"));
        EXPECT_EQ(list.Add(file), -1);
        EXPECT_EQ(list.AddLink(file), -1);
        EXPECT_EQ(list.GetAsDBString(), QStringLiteral("kept.doc\r\n?Keys=5\r\n"));
    }
    // Only the undecodable name counts as lossily decoded; a name with a line break decodes fine
    // and is refused for another reason.
    EXPECT_TRUE(TkwAttachmentUtils::IsFileNameDecodedLossily(latin1));
    EXPECT_FALSE(TkwAttachmentUtils::IsFileNameDecodedLossily(lf));

    // Names in any script, and one that truly holds the replacement
    // character, are kept.
    const QString greek = MakeFile(QStringLiteral("Ελληνικά 文件.txt"));
    const QString replacement = MakeFile(QStringLiteral("odd \uFFFD.txt"));
    TkwAttachmentListEx list;
    EXPECT_EQ(list.Add(greek), 0);
    EXPECT_EQ(list.AddLink(replacement), 1);
    TkwAttachmentListEx again;
    // Both names are read back from the working form exactly as they were added.
    again.SetAsString(list.GetAsString());
    EXPECT_EQ(again.GetAttachments(0), greek);
    EXPECT_EQ(again.GetAttachments(1), replacement);
}

// ---- which files may be read from disk -------------------------------------

TEST_F(AttachmentFixture, OnlyFilesAddedByTheUserInThisRunAreUploaded)
{
    // A stored text naming a local file as "not stored yet" -- as a data file
    // made elsewhere may do -- never makes that file go into the data file.
    const QString secret = MakeFile(QStringLiteral("secret.txt"));
    const QString chosen = MakeFile(QStringLiteral("chosen.txt"));
    // A stored text naming secret.txt as a new file (-1) and a link (0) in the temporary folder.
    const QString fromFile = secret + QStringLiteral("\r\n") + Dir() + QStringLiteral("link.txt\r\n?Keys=-1,0\r\n");

    TkwAttachmentListEx stored;
    stored.SetAsString(fromFile);
    ASSERT_EQ(stored.GetCount(), 2);
    EXPECT_TRUE(stored.GetIsNewAttachment(0));
    // A key of -1 alone is not enough: the entry was read from text, not added in this session, so
    // nothing is uploaded and SaveAs of it fails.
    EXPECT_FALSE(stored.GetIsAddedInSession(0));
    EXPECT_FALSE(stored.GetIsAddedInSession(1));
    EXPECT_TRUE(stored.GetFilesToUpload().isEmpty());
    EXPECT_FALSE(stored.SaveAs(0, Dir() + QStringLiteral("out.txt")));

    // A file the user adds is uploaded, also after the working text went
    // through the record's column and was read again (as the mapper does).
    EXPECT_EQ(stored.Add(chosen), 2);
    // The session mark of entry 2 survives both the working text read by SetAsString and the text
    // of Clone.
    EXPECT_EQ(stored.GetFilesToUpload(), QList<int>{2});
    TkwAttachmentListEx atSave;
    atSave.SetAsString(stored.GetAsString());
    EXPECT_EQ(atSave.GetFilesToUpload(), QList<int>{2});
    TkwAttachmentListEx cloned;
    cloned.SetAsString(stored.Clone());
    EXPECT_EQ(cloned.GetFilesToUpload(), QList<int>{2});

    // Once stored it is no longer a file to upload.
    atSave.SetKey(2, 55);
    EXPECT_TRUE(atSave.GetFilesToUpload().isEmpty());

    // The user choosing the file named by the stored line makes it his.
    EXPECT_EQ(stored.Add(secret), 0);
    EXPECT_EQ(stored.GetFilesToUpload(), (QList<int>{0, 2}));
}

// ---- opening and saving stored attachments ---------------------------------

TEST_F(AttachmentFixture, OpeningWritesTemporaryCopiesThatGoWithTheList)
{
    // The list lives in the inner block so it is destroyed before the final checks on its copies.
    QString first, second;
    {
        TkwAttachmentListEx list;
        // Key 9 is stored, so the backslash path reduces to "open me.txt".
        list.SetAsString(QStringLiteral("..\\..\\open me.txt\r\n/x/link.txt\r\n?Keys=9,0\r\n"));
        first = list.PrepareFileToOpen(0);
        // Opening the same entry again makes a second copy numbered [1] before the extension,
        // instead of reusing the first.
        second = list.PrepareFileToOpen(0);
        const QString folder = TkwAttachmentListEx::GetTempAttachmentFolder();
        // Inside the program's private temporary folder, where no other user
        // can read the copies or plant a file under their names.
        ASSERT_FALSE(TFileUtils::GetTempPath().isEmpty());
        EXPECT_TRUE(folder.startsWith(TFileUtils::GetTempPath()));
        // 0x0077 covers the group and other read, write and execute bits of
        // QFileDevice::Permissions; none may be set on the program's temporary folder.
        EXPECT_EQ(int(QFileInfo(TFileUtils::GetTempPath()).permissions() & QFileDevice::Permissions(0x0077)), 0);
        EXPECT_EQ(first, folder + QStringLiteral("open me.txt"));
        EXPECT_EQ(second, folder + QStringLiteral("open me[1].txt"));
        EXPECT_EQ(ReadAll(first), QStringLiteral("data-9"));
        // The copy holds what the options' SaveAttachmentToFile wrote and has no owner write bit.
        EXPECT_FALSE(QFile::permissions(first) & QFileDevice::WriteOwner);
        // A link is opened where it is; its path comes back and no copy is made.
        EXPECT_EQ(list.PrepareFileToOpen(1), QStringLiteral("/x/link.txt"));
    }
    // Destroying the list removed both copies.
    EXPECT_FALSE(QFile::exists(first));
    EXPECT_FALSE(QFile::exists(second));
}

TEST_F(AttachmentFixture, OpeningALongNameAgainKeepsTheCopysNameWithinTheLimit)
{
    // Names of 255 bytes, the most the file system takes: plain letters, and
    // two-byte letters where a cut at the byte limit would split one.
    const QStringList names = {QString(251, QLatin1Char('a')) + QStringLiteral(".txt"),
                               QStringLiteral("a") + QString(125, QChar(0x00E9)) + QStringLiteral(".pdf")};
    // Both names are 255 bytes: 251 + 4, and 1 + 125 two-byte letters + 4. Adding [1] would pass
    // the limit, so the copy's name is expected to be shortened while keeping its first 100
    // characters, its extension and only whole letters.
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_EQ(QFile::encodeName(name).size(), 255);
        TkwAttachmentListEx list;
        list.SetAsString(name + QStringLiteral("\r\n?Keys=12\r\n"));
        const QString first = list.PrepareFileToOpen(0);
        const QString second = list.PrepareFileToOpen(0);
        const QString third = list.PrepareFileToOpen(0);
        EXPECT_EQ(QFileInfo(first).fileName(), name);
        for (const QString &copy : {second, third}) {
            ASSERT_FALSE(copy.isEmpty());
            const QString copyName = QFileInfo(copy).fileName();
            EXPECT_LE(QFile::encodeName(copyName).size(), 255);
            EXPECT_FALSE(copyName.contains(QChar::ReplacementCharacter));
            EXPECT_TRUE(copyName.endsWith(name.right(4)));
            EXPECT_TRUE(copyName.startsWith(name.left(100)));
            EXPECT_EQ(ReadAll(copy), QStringLiteral("data-12"));
        }
        // The third copy goes on to [2], shortened the same way.
        EXPECT_TRUE(QFileInfo(second).fileName().endsWith(QStringLiteral("[1]") + name.right(4)));
        EXPECT_TRUE(QFileInfo(third).fileName().endsWith(QStringLiteral("[2]") + name.right(4)));
    }
}

TEST_F(AttachmentFixture, SaveAsWritesStoredDataOrCopiesTheUsersFile)
{
    const QString link = MakeFile(QStringLiteral("linked.txt"), "linked");
    TkwAttachmentListEx list;
    list.SetAsString(QStringLiteral("s.doc\r\n?Keys=31\r\n"));
    list.AddLink(link);
    // Stored entry 0 is written by the options as data-31; the link at 1 is copied from the user's
    // file.
    EXPECT_TRUE(list.SaveAs(0, Dir() + QStringLiteral("s-out.doc")));
    EXPECT_EQ(ReadAll(Dir() + QStringLiteral("s-out.doc")), QStringLiteral("data-31"));
    EXPECT_TRUE(list.SaveAs(1, Dir() + QStringLiteral("l-out.txt")));
    EXPECT_EQ(ReadAll(Dir() + QStringLiteral("l-out.txt")), QStringLiteral("linked"));

    // Without a provider stored data cannot be fetched: SaveAs fails and PrepareFileToOpen gives
    // an empty path.
    SetAttachmentOptionsProvider({});
    EXPECT_FALSE(list.SaveAs(0, Dir() + QStringLiteral("none.doc")));
    EXPECT_EQ(list.PrepareFileToOpen(0), QString());
}

// Save As replaces the user's existing file only with a complete copy: a
// copy that fails half-way, or cannot start, leaves it as it was.
TEST_F(AttachmentFixture, SaveAsNeverLosesTheExistingTarget)
{
    const QString target = MakeFile(QStringLiteral("precious.txt"), "the user's own text");
    // Group read is set so the end can check that the replaced file keeps the target's
    // permissions.
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    const QString vanished = MakeFile(QStringLiteral("vanished.txt"), "gone soon");
    TkwAttachmentListEx list;
    list.SetAsString(QStringLiteral("broken.doc\r\nfine.doc\r\n?Keys=%1,32\r\n").arg(TTestAttachmentOptions::FailingKey));
    list.AddLink(vanished);
    // The link now names a file that no longer exists.
    QFile::remove(vanished);

    EXPECT_FALSE(list.SaveAs(0, target));   // the stored data fails half-way
    EXPECT_FALSE(list.SaveAs(2, target));   // the linked file is gone
    EXPECT_EQ(ReadAll(target), QStringLiteral("the user's own text"));
    // vanished.txt was removed, so precious.txt must be the only file left; any other, hidden ones
    // included, is a left-over temporary file.
    EXPECT_EQ(QDir(Dir()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "a temporary file was left";

    EXPECT_TRUE(list.SaveAs(1, target));
    EXPECT_EQ(ReadAll(target), QStringLiteral("data-32"));
    // Group read kept and other write not added: the new content took the old file's permissions.
    EXPECT_EQ(QFile::permissions(target) & (QFileDevice::ReadGroup | QFileDevice::WriteOther), QFileDevice::ReadGroup);
}

// ---- the attachment folder ---------------------------------------------------

TEST_F(AttachmentFixture, AutoCopyAnswersTheFileWhenNoCopyApplies)
{
    const QString file = MakeFile(QStringLiteral("keep.txt"));
    const QString inFolder = AttachDir() + QStringLiteral("inside.txt");
    WriteFile(inFolder, "x");

    // Each call below returns its input unchanged: a file already in the folder, copying switched
    // off, no folder in the options, an explicit folder that does not exist, a source that does
    // not exist, and no provider.
    EXPECT_EQ(TkwAttachmentUtils::AutoCopyAttachFileIfRequirement(inFolder), inFolder);
    FOptions.AutoCopy = false;
    EXPECT_EQ(TkwAttachmentUtils::AutoCopyAttachFileIfRequirement(file), file);
    FOptions.AutoCopy = true;
    FOptions.AttachFilePath.clear();
    EXPECT_EQ(TkwAttachmentUtils::AutoCopyAttachFileIfRequirement(file), file);
    // A missing attachment folder: the copy fails and the file stays a link.
    EXPECT_EQ(TkwAttachmentUtils::AutoCopyAttachFileIfRequirement(file, Dir() + QStringLiteral("missing/")), file);
    const QString missing = Dir() + QStringLiteral("gone.txt");
    EXPECT_EQ(TkwAttachmentUtils::AutoCopyAttachFileIfRequirement(missing, AttachDir()), missing);
    SetAttachmentOptionsProvider({});
    EXPECT_EQ(TkwAttachmentUtils::AutoCopyAttachFileIfRequirement(file, AttachDir()), file);
    // None of these calls left a copy in the attachment folder.
    EXPECT_EQ(QDir(AttachDir()).entryList(QDir::Files), QStringList{QStringLiteral("inside.txt")});
}

TEST_F(AttachmentFixture, AutoCopyReusesAnEqualCopyAndNumbersADifferentFile)
{
    const QString file = MakeFile(QStringLiteral("note.txt"), "first");
    // The copy goes into the options' folder under the same name and takes the source's
    // modification time.
    const QString copy = TkwAttachmentUtils::AutoCopyAttachFileIfRequirement(file);
    EXPECT_EQ(copy, AttachDir() + QStringLiteral("note.txt"));
    EXPECT_EQ(ReadAll(copy), QStringLiteral("first"));
    EXPECT_EQ(QFileInfo(copy).lastModified(), QFileInfo(file).lastModified());

    // Unchanged content is recognised and the existing copy returned, so the folder still holds
    // one file.
    EXPECT_EQ(TkwAttachmentUtils::AutoCopyAttachFileIfRequirement(file), copy);
    EXPECT_EQ(QDir(AttachDir()).entryList(QDir::Files).size(), 1);

    WriteFile(file, "changed content");
    // Different content under a taken name goes to note[1].txt, and the first copy keeps its
    // content.
    const QString second = TkwAttachmentUtils::AutoCopyAttachFileIfRequirement(file);
    EXPECT_EQ(second, AttachDir() + QStringLiteral("note[1].txt"));
    EXPECT_EQ(ReadAll(second), QStringLiteral("changed content"));
    EXPECT_EQ(ReadAll(copy), QStringLiteral("first"));

    // An explicit folder wins over the options' folder.
    const QString other = Dir() + QStringLiteral("other/");
    ASSERT_TRUE(QDir().mkpath(other));
    EXPECT_EQ(TkwAttachmentUtils::AutoCopyAttachFileIfRequirement(file, other), other + QStringLiteral("note.txt"));
}

TEST_F(AttachmentFixture, AutoCopySizeLimitIsAtLeast500MB)
{
    const QString big = Dir() + QStringLiteral("big.bin");
    {
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // resize leaves a sparse file, so the 500 MB take no real disk space.
        ASSERT_TRUE(file.resize(qint64(500) * 1048576));  // sparse
    }
    FOptions.LimitMB = 20;
    // With the option at 20 MB, the 500 MB file stays where it is while the 25 MB one below is
    // copied; the test expects a floor of 500 MB over the option's limit.
    EXPECT_EQ(TkwAttachmentUtils::AutoCopyAttachFileIfRequirement(big), big);
    EXPECT_FALSE(QFile::exists(AttachDir() + QStringLiteral("big.bin")));

    // Below the raised limit a file is copied even over the per-file 20 MB.
    const QString medium = Dir() + QStringLiteral("medium.bin");
    {
        QFile file(medium);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(qint64(25) * 1048576));
    }
    FOptions.LimitMB = 20;
    EXPECT_EQ(TkwAttachmentUtils::AutoCopyAttachFileIfRequirement(medium), AttachDir() + QStringLiteral("medium.bin"));
}

TEST_F(AttachmentFixture, StoredNamesAndLocations)
{
    const QString inside = AttachDir() + QStringLiteral("in.txt");
    const QString outside = Dir() + QStringLiteral("out.txt");
    // A file directly in the folder is stored by its bare name, a path elsewhere whole. An
    // explicit folder, with or without its trailing slash, replaces the options' folder, so
    // inside, which lies in attach/ below it, is then kept whole.
    EXPECT_EQ(TkwAttachmentUtils::FormatAttachFileNameForSave(inside), QStringLiteral("in.txt"));
    EXPECT_EQ(TkwAttachmentUtils::FormatAttachFileNameForSave(outside), outside);
    EXPECT_EQ(TkwAttachmentUtils::FormatAttachFileNameForSave(outside, Dir()), QStringLiteral("out.txt"));
    EXPECT_EQ(TkwAttachmentUtils::FormatAttachFileNameForSave(outside, Dir().chopped(1)), QStringLiteral("out.txt"));
    EXPECT_EQ(TkwAttachmentUtils::FormatAttachFileNameForSave(inside, Dir()), inside);
    // The reverse: a bare name gets the folder put in front; full paths, a Windows one included,
    // come back as given.
    EXPECT_EQ(TkwAttachmentUtils::GetAttachFileLocation(QStringLiteral("in.txt")), inside);
    EXPECT_EQ(TkwAttachmentUtils::GetAttachFileLocation(outside), outside);
    EXPECT_EQ(TkwAttachmentUtils::GetAttachFileLocation(QStringLiteral("C:\\x\\y.txt")), QStringLiteral("C:\\x\\y.txt"));

    SetAttachmentOptionsProvider({});
    // With no provider there is no folder, so both return their input.
    EXPECT_EQ(TkwAttachmentUtils::FormatAttachFileNameForSave(inside), inside);
    EXPECT_EQ(TkwAttachmentUtils::GetAttachFileLocation(QStringLiteral("in.txt")), QStringLiteral("in.txt"));
}

// ---- the plain list of older files -----------------------------------------

TEST_F(AttachmentFixture, PlainListKeepsBareNamesForTheAttachmentFolder)
{
    TkwAttachmentList list;
    // The plain list accepts CR LF and LF line ends, expands bare names to the attachment folder
    // and treats full paths as links.
    list.SetAsString(QStringLiteral("in.txt\r\n/x/link.txt\n"));
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetAttachments(0), AttachDir() + QStringLiteral("in.txt"));
    EXPECT_FALSE(list.GetIsLink(0));
    EXPECT_TRUE(list.GetIsLink(1));
    // Lookups compare full paths without regard to letter case.
    EXPECT_EQ(list.IndexOf(AttachDir() + QStringLiteral("IN.TXT")), 0);
    EXPECT_TRUE(list.Contains(QStringLiteral("/x/link.txt")));

    // Add copies a linked file into the folder and stores its bare name.
    const QString file = MakeFile(QStringLiteral("photo.jpg"));
    // With AutoCopy on, Add copies photo.jpg into the folder, and a repeated Add finds the same
    // entry.
    EXPECT_EQ(list.Add(file), 2);
    EXPECT_EQ(list.Add(file), 2);
    EXPECT_TRUE(QFile::exists(AttachDir() + QStringLiteral("photo.jpg")));
    FOptions.AutoCopy = false;
    const QString other = MakeFile(QStringLiteral("other.jpg"));
    // With AutoCopy off the file stays outside and is listed by its full path.
    EXPECT_EQ(list.AddLink(other), 3);
    EXPECT_EQ(list.Add(QString()), -1);

    // in, link, photo, other becomes in, link, other, photo; deleting 0 leaves link, other, photo.
    // The text joins entries with CR LF, has no final line end, and writes photo.jpg bare.
    list.MoveUp(3);
    list.Delete(0);
    EXPECT_EQ(list.GetAsString(), QStringLiteral("/x/link.txt\r\n") + other + QStringLiteral("\r\nphoto.jpg"));
    EXPECT_THROW(list.Delete(3), EArgumentOutOfRangeException);
}

TEST_F(AttachmentFixture, PlainListAddAgainstAnExplicitFolderWithoutOptions)
{
    SetAttachmentOptionsProvider({});
    const QString file = AttachDir() + QStringLiteral("a.txt");
    WriteFile(file, "a");
    TkwAttachmentList list;
    // The file already lies in the explicit folder, so it is listed by bare name, and a second Add
    // returns its index.
    EXPECT_EQ(list.Add(file, AttachDir()), 0);
    EXPECT_EQ(list.Add(file, AttachDir()), 0);
    EXPECT_EQ(list.GetAsString(), QStringLiteral("a.txt"));
}

} // namespace
