/*
 * Tests TFileUtils' text readers and writers through files in temporary folders. Parameterised
 * read cases put raw bytes on disk and compare what ReadTextFile, IsUnicodeFile and IsUTF8File
 * make of them. Write cases overwrite a longer file through one of three writers and compare the
 * bytes. Further tests cover the ANSI reader under a switched code page, missing, locked and
 * non-regular files, round trips, and failed writes that must leave the old file in place.
 */
#include "tests/foundation/files/FileUtilsTestSupport.h"

#include "platform/core/Exception.h"
#include "platform/core/FileStream.h"
#include "platform/core/PlatformSettings.h"
#include "tests/support/TestFifo.h"
#include "tests/support/TestText.h"

#include <cstddef>

using namespace FileUtilsTest;

namespace {
// The bytes of a literal, zero bytes included.
template <std::size_t N>
QByteArray B(const char (&ABytes)[N])
{
    // N counts the literal's terminating zero, so that one is dropped: B("a\0\0") gives the three
    // bytes 'a', 0, 0, where a char* constructor would stop at the first zero.
    return QByteArray(ABytes, N - 1);
}

// One file fixture: the bytes on disk and what each reader makes of them.
struct TReadCase
{
    const char *Name;
    QByteArray Bytes;
    QString Text;        // ReadTextFile
    bool Unicode;        // IsUnicodeFile
    bool UTF8;           // IsUTF8File
    friend void PrintTo(const TReadCase &c, std::ostream *os) { *os << c.Name; }
};

class FileUtilsReadText : public ::testing::TestWithParam<TReadCase>
{
protected:
    QTemporaryDir FDir;
};

const QString Euro = QString(QChar(0x20AC));
// Above U+FFFF, so it takes a surrogate pair in UTF-16.
const QString Clef = QString::fromUtf16(u"\U0001D11E");

struct TWriteCase
{
    const char *Name;
    // Lets one test body drive WriteTextFile, WriteUnicodeFile and WriteUTF8File.
    void (*Write)(const QString &, const QString &);
    QString Content;
    QByteArray Bytes;
    friend void PrintTo(const TWriteCase &c, std::ostream *os) { *os << c.Name; }
};

class FileUtilsWriteText : public ::testing::TestWithParam<TWriteCase>
{
protected:
    QTemporaryDir FDir;
};

// Sets the system ANSI code page while it lives.
class TScopedAnsiCodePage
{
public:
    explicit TScopedAnsiCodePage(const QString &ACodePage)
        : FOld(TPlatformSettings::Instance().AnsiCodePage())
    {
        // The setting lives in the TPlatformSettings singleton, so the old value is kept and put
        // back even when an expectation fails inside the scope.
        TPlatformSettings::Instance().SetAnsiCodePage(ACodePage);
    }
    ~TScopedAnsiCodePage() { TPlatformSettings::Instance().SetAnsiCodePage(FOld); }

private:
    QString FOld;
};
} // namespace

TEST_P(FileUtilsReadText, ByByteOrderMark)
{
    const TReadCase &c = GetParam();
    const QString name = FDir.filePath(S("text.txt"));
    PutBytes(name, c.Bytes);
    EXPECT_EQ(TFileUtils::ReadTextFile(name), c.Text);
    EXPECT_EQ(TFileUtils::IsUnicodeFile(name), c.Unicode);
    EXPECT_EQ(TFileUtils::IsUTF8File(name), c.UTF8);
    // A reader for another mark gives nothing, never an error.
    if (!c.Unicode) {
        EXPECT_EQ(TFileUtils::ReadUnicodeFile(name), QString());
    }
    if (!c.UTF8) {
        EXPECT_EQ(TFileUtils::ReadUTF8File(name), QString());
    }
}

INSTANTIATE_TEST_SUITE_P(
    FileUtils, FileUtilsReadText,
    ::testing::Values(
        TReadCase{"Utf8KeepsLineBreaksAsStored", B("\xEF\xBB\xBF" "a\nb\r\nc"), S("a\nb\r\nc"), false, true},
        TReadCase{"Utf8NonAscii", B("\xEF\xBB\xBF" "caf\xC3\xA9 \xE2\x82\xAC"), S("caf\xC3\xA9 ") + Euro,
                  false, true},
        TReadCase{"Utf8TrailingZerosRemoved", B("\xEF\xBB\xBF" "a\0\0"), S("a"), false, true},
        TReadCase{"Utf8MarkOnly", B("\xEF\xBB\xBF"), QString(), false, true},
        TReadCase{"Utf16LittleEndian", B("\xFF\xFE" "h\0i\0\r\0\n\0"), S("hi\r\n"), true, false},
        TReadCase{"Utf16BigEndian", B("\xFE\xFF" "\0h\0i"), S("hi"), true, false},
        TReadCase{"Utf16SurrogatePair", B("\xFF\xFE" "\x34\xD8\x1E\xDD\xE9\0"), Clef + QChar(0xE9), true,
                  false},
        TReadCase{"Utf16TrailingZerosAndOddByte", B("\xFF\xFE" "a\0\0\0\0\0b"), S("a"), true, false},
        TReadCase{"Utf16MarkOnly", B("\xFF\xFE"), QString(), true, false},
        TReadCase{"AnsiGainsFinalLineBreak", B("caf\xE9\r\nx"), S("caf\xC3\xA9\r\nx\r\n"), false, false},
        TReadCase{"AnsiLineBreaksBecomeCrLf", B("a\nb\rc\r\n\nd"), S("a\r\nb\r\nc\r\n\r\nd\r\n"), false,
                  false},
        TReadCase{"AnsiEmpty", QByteArray(), QString(), false, false},
        TReadCase{"AnsiOneMarkByte", B("\xFF"), S("\xC3\xBF\r\n"), false, false},
        TReadCase{"AnsiHalfUtf8Mark", B("\xEF\xBB"), S("\xC3\xAF\xC2\xBB\r\n"), false, false}),
    CaseName);

TEST(FileUtilsText, ReadAnsiFileDecodesByMarkOrCodePage)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(S("a.txt"));
    // ReadAnsiFile still honours a UTF-8 or UTF-16 mark, yet normalises line breaks and adds a
    // final one as for unmarked text.
    PutBytes(name, B("\xEF\xBB\xBF" "caf\xC3\xA9\nx"));
    EXPECT_EQ(TFileUtils::ReadAnsiFile(name), S("caf\xC3\xA9\r\nx\r\n"));
    PutBytes(name, B("\xFE\xFF\0a"));
    EXPECT_EQ(TFileUtils::ReadAnsiFile(name), S("a\r\n"));

    // Unmarked bytes are decoded by the system code page, so the result changes inside the scope
    // and reverts after it.
    PutBytes(name, B("\xE9\xF6"));
    {
        TScopedAnsiCodePage codePage(S("CP1251"));
        EXPECT_EQ(TFileUtils::ReadAnsiFile(name), S("\xD0\xB9\xD1\x86\r\n"));
    }
    EXPECT_EQ(TFileUtils::ReadAnsiFile(name), S("\xC3\xA9\xC3\xB6\r\n"));
}

TEST(FileUtilsText, MissingOrLockedFiles)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(S("missing.txt"));
    // The probes and the Unicode/UTF-8 readers report a missing file as false or empty; only the
    // ANSI and generic readers throw.
    EXPECT_FALSE(TFileUtils::IsUnicodeFile(missing));
    EXPECT_FALSE(TFileUtils::IsUTF8File(missing));
    EXPECT_EQ(TFileUtils::ReadUnicodeFile(missing), QString());
    EXPECT_EQ(TFileUtils::ReadUTF8File(missing), QString());
    EXPECT_THROW(TFileUtils::ReadAnsiFile(missing), EFOpenError);
    EXPECT_THROW(TFileUtils::ReadTextFile(missing), EFOpenError);
    // An empty name and a folder throw the same open error.
    EXPECT_THROW(TFileUtils::ReadTextFile(QString()), EFOpenError);
    EXPECT_THROW(TFileUtils::ReadTextFile(dir.path()), EFOpenError);
    // No reader creates the file it was asked for.
    EXPECT_FALSE(QFile::exists(missing));

    // A file that a writer holds without sharing cannot be read meanwhile.
    const QString held = dir.filePath(S("held.txt"));
    PutBytes(held, B("\xEF\xBB\xBF" "x"));
    {
        TFileStream writer(held, fmOpenReadWrite | fmShareExclusive);
        EXPECT_FALSE(TFileUtils::IsUTF8File(held));
        EXPECT_EQ(TFileUtils::ReadUTF8File(held), QString());
        EXPECT_THROW(TFileUtils::ReadTextFile(held), EFOpenError);
    }
    // Other readers share it.
    TFileStream reader(held, fmOpenRead | fmShareDenyWrite);
    // The text reader still opens the file beside a reader that denies only writing.
    EXPECT_EQ(TFileUtils::ReadTextFile(held), S("x"));
}

// A FIFO or a device is refused at once: no helper waits for a writer or
// reads without end.
TEST(FileUtilsText, FilesThatAreNotRegularAreRefused)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(S("pipe.txt"));
    TTestFifo fifo(pipe);
    ASSERT_TRUE(fifo.Made());
    for (const QString &name : {pipe, S("/dev/null")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(TFileUtils::CanReadFile(name));
        // -1 stands for a size that cannot be taken, which keeps it apart from an empty file's 0.
        EXPECT_EQ(TFileUtils::GetFileSize(name), -1);
        EXPECT_FALSE(TFileUtils::IsUnicodeFile(name));
        EXPECT_FALSE(TFileUtils::IsUTF8File(name));
        EXPECT_EQ(TFileUtils::ReadUTF8File(name), QString());
        EXPECT_EQ(TFileUtils::ReadUnicodeFile(name), QString());
        EXPECT_THROW(TFileUtils::ReadTextFile(name), EFOpenError);
        EXPECT_THROW(TFileUtils::ReadAnsiFile(name), EFOpenError);
    }
    // The pipe is refused as a write target as well.
    EXPECT_FALSE(TFileUtils::CanWriteFile(pipe));
}

TEST_P(FileUtilsWriteText, LinesEndedByCrLf)
{
    const TWriteCase &c = GetParam();
    const QString name = FDir.filePath(S("out.txt"));
    // Prefilled with longer content, so any bytes of it left after the write would show in the
    // comparison.
    PutBytes(name, "an older and longer content");
    c.Write(name, c.Content);
    EXPECT_EQ(FileBytes(name), c.Bytes);
    // Only the target may remain: no second file is left beside it.
    EXPECT_EQ(Entries(FDir.path()), QStringList{S("out.txt")});
}

INSTANTIATE_TEST_SUITE_P(
    FileUtils, FileUtilsWriteText,
    ::testing::Values(
        TWriteCase{"AnsiGainsFinalLineBreak", TFileUtils::WriteTextFile, S("caf\xC3\xA9\nx ") + Euro,
                   B("caf\xE9\r\nx \x80\r\n")},
        TWriteCase{"AnsiUnmappable", TFileUtils::WriteTextFile, QString(QChar(0x4E2D)), B("?\r\n")},
        TWriteCase{"AnsiEmpty", TFileUtils::WriteTextFile, QString(), QByteArray()},
        TWriteCase{"AnsiKeepsEmptyLines", TFileUtils::WriteTextFile, S("a\r\n\r\nb\r\n"), B("a\r\n\r\nb\r\n")},
        TWriteCase{"UnicodeLittleEndianWithMark", TFileUtils::WriteUnicodeFile, S("\xC3\xA9\ra") + Clef,
                   B("\xFF\xFE\xE9\0\r\0\n\0a\0\x34\xD8\x1E\xDD\r\0\n\0")},
        TWriteCase{"UnicodeEmpty", TFileUtils::WriteUnicodeFile, QString(), B("\xFF\xFE")},
        TWriteCase{"Utf8WithMark", TFileUtils::WriteUTF8File, S("a\rb\n\xE2\x82\xAC"),
                   B("\xEF\xBB\xBF" "a\r\nb\r\n\xE2\x82\xAC\r\n")},
        TWriteCase{"Utf8EmptyStillWritesMark", TFileUtils::WriteUTF8File, QString(), B("\xEF\xBB\xBF")}),
    CaseName);

TEST(FileUtilsText, WrittenFilesReadBack)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(S("round.txt"));
    // Already ends with \r\n, so the UTF-8 and UTF-16 round trips return it unchanged.
    const QString text = S("[Section]\r\nKey=caf\xC3\xA9 ") + Clef + S("\r\n");
    TFileUtils::WriteUTF8File(name, text);
    EXPECT_EQ(TFileUtils::ReadUTF8File(name), text);
    EXPECT_EQ(TFileUtils::ReadTextFile(name), text);
    TFileUtils::WriteUnicodeFile(name, text);
    EXPECT_EQ(TFileUtils::ReadUnicodeFile(name), text);
    EXPECT_EQ(TFileUtils::ReadTextFile(name), text);
    TFileUtils::WriteTextFile(name, S("caf\xC3\xA9"));
    // The ANSI write adds the missing final line break, and the read returns it.
    EXPECT_EQ(TFileUtils::ReadTextFile(name), S("caf\xC3\xA9\r\n"));
}

TEST(FileUtilsText, FailedWriteRaisesAndKeepsOldFile)
{
    QTemporaryDir dir;
    // A missing parent folder and a folder as target both raise the create error.
    EXPECT_THROW(TFileUtils::WriteUTF8File(dir.filePath(S("missing/x.txt")), S("x")), EFCreateError);
    EXPECT_THROW(TFileUtils::WriteTextFile(dir.path(), S("x")), EFCreateError);

    const QString name = dir.filePath(S("held.txt"));
    PutBytes(name, "old");
    {
        // This reader denies writing, so the replacement must fail; the old bytes and the absence
        // of stray entries are checked after the scope.
        TFileStream reader(name, fmOpenRead | fmShareDenyWrite);
        EXPECT_THROW(TFileUtils::WriteUnicodeFile(name, S("new")), EFCreateError)
            << "a file in use is not replaced";
    }
    EXPECT_EQ(FileBytes(name), QByteArray("old"));
    EXPECT_EQ(Entries(dir.path()), QStringList{S("held.txt")});
}
