/*
 * Exercises TIniFile and TMemIniFile against real files in a temporary folder. TIniFile sends each
 * change to the file at once, while TMemIniFile keeps changes in memory until UpdateFile. The
 * cases cover missing files, odd file types at the path, failed writes, hand-written text,
 * encodings and permissions. Each test gets its own IniOnDisk fixture, and with it a fresh
 * temporary folder. TearDown resets the platform settings, so a code page set by one test does not
 * reach the next.
 */
#include "platform/core/PlatformSettings.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/IniFileException.h"
#include "platform/ini/IniFileText.h"
#include "platform/ini/MemIniFile.h"
#include "tests/support/TestFifo.h"
#include "tests/support/TestText.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class IniOnDisk : public ::testing::Test
{
protected:
    // Every path lies in FDir, the temporary folder of the current test.
    QString Path(const char *AName) const { return FDir.filePath(S(AName)); }

    static void WriteBytes(const QString &AFileName, const QByteArray &ABytes)
    {
        QFile file(AFileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ABytes);
    }

    static QByteArray ReadBytes(const QString &AFileName)
    {
        QFile file(AFileName);
        // A missing or unreadable file yields the text "<unreadable>", which matches none of the
        // expected contents.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    void TearDown() override { TPlatformSettings::Instance().Reset(); }

    QTemporaryDir FDir;
};

TEST_F(IniOnDisk, MissingFileReadsEmptyAndFirstWriteCreatesIt)
{
    const QString file = Path("new.ini");
    TIniFile ini(file);
    EXPECT_EQ(ini.ReadString(S("A"), S("k"), S("def")), S("def"));
    EXPECT_TRUE(ini.ReadSections().isEmpty());
    EXPECT_FALSE(ini.SectionExists(S("A")));
    // Deleting a key or a section from a missing file must not create the file.
    ini.DeleteKey(S("A"), S("k"));
    ini.EraseSection(S("A"));
    EXPECT_FALSE(QFile::exists(file)) << "reading and removing nothing create no file";

    ini.WriteString(S("A"), S("k"), S("v"));
    EXPECT_EQ(ReadBytes(file), QByteArray("[A]\nk=v\n"));
}

TEST_F(IniOnDisk, EveryWriteReachesTheFileAtOnce)
{
    const QString file = Path("shared.ini");
    TIniFile writer(file);
    TIniFile reader(file);
    writer.WriteInteger(S("General"), S("DBPort"), 4000);
    EXPECT_EQ(reader.ReadInteger(S("General"), S("DBPort"), 3050), 4000);
    // TMemIniFile reads the section and key in other letter case and still finds them.
    EXPECT_EQ(TMemIniFile(file).ReadInteger(S("general"), S("dbport"), 0), 4000);

    // Another program changes the file between two reads: the next read sees it.
    WriteBytes(file, "[General]\nDBPort=5000\n");
    // This read sees the file written from outside, not the copy kept from before.
    EXPECT_EQ(reader.ReadInteger(S("General"), S("DBPort"), 3050), 5000);
    // A write keeps keys that another instance wrote meanwhile.
    reader.WriteString(S("General"), S("HostName"), S("h"));
    writer.WriteBool(S("General"), S("Flag"), true);
    // Each write starts from the current file. The writer's Flag therefore keeps the HostName that
    // the reader wrote, and both come after DBPort.
    EXPECT_EQ(ReadBytes(file), QByteArray("[General]\nDBPort=5000\nHostName=h\nFlag=1\n"));

    writer.DeleteKey(S("general"), S("dbport"));
    writer.EraseSection(S("Missing"));
    // Names match in any case, and erasing a section that is not there leaves the file as it was.
    EXPECT_EQ(ReadBytes(file), QByteArray("[General]\nHostName=h\nFlag=1\n"));
    writer.EraseSection(S("GENERAL"));
    // Erasing the last section leaves an empty file, zero bytes, rather than removing it.
    EXPECT_EQ(ReadBytes(file), QByteArray());
}

TEST_F(IniOnDisk, HandWrittenLinesSurviveAWrite)
{
    const QString file = Path("hand.ini");
    // The text has CRLF endings, a comment, spaces around the key and value, a line with no "=",
    // and an empty line.
    WriteBytes(file, "; written by hand\r\n[A]\r\n  k = old value  \r\nstray line\r\n\r\n[B]\r\nm=1\r\n");
    TIniFile ini(file);
    ini.WriteString(S("A"), S("k"), S("new"));
    // Only the changed key line is rewritten without its spaces. Every other line stays, and the
    // endings become LF.
    EXPECT_EQ(ReadBytes(file), QByteArray("; written by hand\n[A]\nk=new\nstray line\n\n[B]\nm=1\n"));
}

TEST_F(IniOnDisk, FailedWriteRaisesWithTheFileNameAndChangesNothing)
{
    // The folder does not exist, so the write cannot create the file.
    const QString file = Path("missing-folder/x.ini");
    TIniFile ini(file);
    try {
        ini.WriteString(S("A"), S("k"), S("v"));
        FAIL() << "no exception";
    } catch (const EIniFileException &e) {
        // The message starts with the cleaned path of the file.
        EXPECT_TRUE(e.Message().startsWith(S("Unable to write to ") + QDir::cleanPath(file)))
            << e.Message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(file));

    TMemIniFile memory(file);
    memory.WriteString(S("A"), S("k"), S("v"));
    EXPECT_THROW(memory.UpdateFile(), EIniFileException);
    // A failed UpdateFile leaves the memory copy as it was.
    EXPECT_EQ(memory.ReadString(S("A"), S("k"), QString()), S("v")) << "the memory copy stays";

    TMemIniFile unnamed;
    EXPECT_THROW(unnamed.UpdateFile(), EIniFileException);
    // With no file name, both UpdateFile and a direct write raise.
    EXPECT_THROW(TIniFile(QString()).WriteString(S("A"), S("k"), S("v")), EIniFileException);
}

TEST_F(IniOnDisk, FolderInPlaceOfTheFileReadsEmptyAndRefusesWrites)
{
    const QString file = Path("folder.ini");
    // mkpath makes a folder at the path where the file would be.
    ASSERT_TRUE(QDir().mkpath(file));
    TIniFile ini(file);
    EXPECT_EQ(ini.ReadString(S("A"), S("k"), S("def")), S("def"));
    EXPECT_THROW(ini.WriteString(S("A"), S("k"), S("v")), EIniFileException);
    // The refused write leaves the folder in place.
    EXPECT_TRUE(QFileInfo(file).isDir());
}

// A FIFO would hold a reader until a writer comes: it reads as an unreadable
// file, at once, and is never replaced by a write.
TEST_F(IniOnDisk, FifoInPlaceOfTheFileReadsEmptyAndRefusesWrites)
{
    const QString file = Path("pipe.ini");
    TTestFifo fifo(file);
    ASSERT_TRUE(fifo.Made());
    QString text = S("old");
    // text is set to "old" first, so the check shows that a failed read also clears the earlier
    // content.
    EXPECT_FALSE(TIniFileText::ReadFile(file, text));
    EXPECT_EQ(text, QString());
    TIniFile ini(file);
    EXPECT_EQ(ini.ReadString(S("A"), S("k"), S("def")), S("def"));
    EXPECT_TRUE(ini.ReadSections().isEmpty());
    EXPECT_THROW(ini.WriteString(S("A"), S("k"), S("v")), EIniFileException);
    TMemIniFile memory(file);
    EXPECT_TRUE(memory.ReadSections().isEmpty());
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &info), 0);
    // After the refused write, the path is still a FIFO.
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST_F(IniOnDisk, WriteKeepsTheFilesPermissions)
{
    const QString file = Path("private.ini");
    WriteBytes(file, "[A]\nk=1\n");
    // Mode 0600, read and write for the owner only.
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
    TIniFile(file).WriteString(S("A"), S("k"), S("2"));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &info), 0);
    // The rewritten file keeps mode 0600.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(IniOnDisk, Utf8TextRoundTrips)
{
    const QString file = Path("utf8.ini");
    // The value holds accented letters, CJK characters and an emoji outside the Basic Multilingual
    // Plane.
    const QString value = S("Grüße aus 東京 😀");
    TIniFile(file).WriteString(S("Städte"), S("Schlüssel"), value);
    EXPECT_EQ(ReadBytes(file), (S("[Städte]\nSchlüssel=") + value + S("\n")).toUtf8());
    // Letter case is matched for non-ASCII letters too, so "STÄDTE" finds "Städte".
    EXPECT_EQ(TIniFile(file).ReadString(S("STÄDTE"), S("schlüssel"), QString()), value);
}

TEST_F(IniOnDisk, MarkedFilesReadByTheirMark)
{
    const QString utf8 = Path("bom8.ini");
    WriteBytes(utf8, QByteArray("\xEF\xBB\xBF[A]\nk=\xC3\xA9\n"));
    EXPECT_EQ(TIniFile(utf8).ReadString(S("A"), S("k"), QString()), S("é"));

    const QString utf16 = Path("bom16.ini");
    const QString text = S("[A]\r\nk=é\r\n");
    QByteArray bytes("\xFF\xFE");
    // The UTF-16 code units of the text follow the mark as raw bytes.
    bytes.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    WriteBytes(utf16, bytes);
    TIniFile ini(utf16);
    EXPECT_EQ(ini.ReadString(S("A"), S("k"), QString()), S("é"));
    ini.WriteString(S("A"), S("m"), S("ü"));
    // The CRLF endings become LF.
    EXPECT_EQ(ReadBytes(utf16), S("[A]\nk=é\nm=ü\n").toUtf8()) << "rewritten as UTF-8";
}

TEST_F(IniOnDisk, FileThatIsNotUtf8ReadsInTheAnsiCodePage)
{
    const QString file = Path("ansi.ini");
    // The non-ASCII byte is not valid UTF-8, so the text is read in the current ANSI code page.
    WriteBytes(file, QByteArray("[A]\nName=M\xFCller\n"));
    EXPECT_EQ(TIniFile(file).ReadString(S("A"), S("Name"), QString()), S("Müller"));

    // The new code page takes effect for the next file read. TearDown puts the setting back.
    TPlatformSettings::Instance().SetAnsiCodePage(S("CP1251"));
    WriteBytes(file, QByteArray("[A]\nName=\xCF\xF0\xE8\xE2\xE5\xF2\n"));
    EXPECT_EQ(TMemIniFile(file).ReadString(S("A"), S("Name"), QString()), S("Привет"));

    TIniFile(file).WriteString(S("A"), S("Other"), S("x"));
    // A write re-encodes the whole file as UTF-8.
    EXPECT_EQ(ReadBytes(file), S("[A]\nName=Привет\nOther=x\n").toUtf8());
}

TEST_F(IniOnDisk, BinaryGarbageNeverCrashes)
{
    const QString file = Path("garbage.ini");
    QByteArray bytes;
    // 131 is odd, so any 256 consecutive values of i give each byte value once. The 4096 bytes are
    // 16 full rounds, with nul bytes and newlines among them.
    for (int i = 0; i < 4096; ++i)
        bytes.append(char((i * 131 + 7) % 256));
    // The valid section after the garbage must still be found and written.
    bytes.append("\n[A]\nk=1\n");
    WriteBytes(file, bytes);
    TIniFile ini(file);
    EXPECT_EQ(ini.ReadString(S("A"), S("k"), QString()), S("1"));
    ini.WriteString(S("A"), S("k"), S("2"));
    EXPECT_EQ(ini.ReadString(S("A"), S("k"), QString()), S("2"));
}

TEST_F(IniOnDisk, MemoryFileWritesOnlyOnUpdate)
{
    const QString file = Path("mem.ini");
    WriteBytes(file, "[A]\nk=1\n");
    TMemIniFile ini(file);
    EXPECT_EQ(ini.FileName(), file);
    ini.WriteString(S("A"), S("k"), S("2"));
    ini.WriteString(S("B"), S("m"), S("3"));
    // Until UpdateFile, the file keeps its first content.
    EXPECT_EQ(ReadBytes(file), QByteArray("[A]\nk=1\n"));
    // GetStrings lists the kept lines, with a blank line between sections as the file will have
    // it.
    EXPECT_EQ(ini.GetStrings(), QStringList({S("[A]"), S("k=2"), S(""), S("[B]"), S("m=3")}));
    ini.UpdateFile();
    EXPECT_EQ(ReadBytes(file), QByteArray("[A]\nk=2\n\n[B]\nm=3\n"));

    // A string may hold several lines: "[C]\nx=1" splits into two, which gives section C the keys
    // x and y.
    ini.SetStrings({S("[C]\nx=1"), S("y=2")});
    EXPECT_EQ(ini.ReadSection(S("C")), QStringList({S("x"), S("y")}));
    ini.Clear();
    EXPECT_TRUE(ini.ReadSections().isEmpty());
    // Reading a missing file gives no sections and does not create the file.
    EXPECT_EQ(TMemIniFile(Path("none.ini")).ReadSections(), QStringList());
    EXPECT_FALSE(QFile::exists(Path("none.ini")));
}

} // namespace
