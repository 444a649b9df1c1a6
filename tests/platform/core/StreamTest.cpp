/*
 * Exercises the TStream family. One parameterized suite runs the same read, write, seek, resize
 * and short-read checks against a memory stream, a file stream and a QIODevice stream over a
 * QBuffer. Separate tests cover CopyFrom, loading and saving a TMemoryStream, TStringStream text,
 * the TFileStream open modes, sharing locks, the refusal of anything that is not a regular file,
 * and TQIODeviceStream over devices it does not own. Errors are checked by exception type and,
 * through MessageOf, by their exact message text.
 */
#include "platform/core/Exception.h"
#include "platform/core/FileStream.h"
#include "platform/core/MemoryStream.h"
#include "platform/core/QIODeviceStream.h"
#include "platform/core/StringStream.h"
#include "tests/support/TestFifo.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <functional>
#include <memory>

// Names of this file stay apart from those of the program's other files
// (they are compiled together in batches).
namespace StreamTests {

namespace {

// If the file cannot be opened this returns "<missing>", so a failed comparison shows that the
// file is absent rather than empty.
QByteArray FileBytes(const QString &AFileName)
{
    QFile file(AFileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void WriteFile(const QString &AFileName, const QByteArray &ABytes)
{
    QFile file(AFileName);
    // On failure, ASSERT_TRUE inside a helper returns only from the helper, so the calling test
    // carries on and its own checks then fail.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ABytes);
}

template <class E>
QString MessageOf(const std::function<void()> &AAction)
{
    try {
        AAction();
    } catch (const E &e) {
        return e.Message();
    }
    return QStringLiteral("<no error>");
}

// The same checks for each kind of seekable stream.
struct TStreamKind
{
    const char *Name;
    // Make receives the fixture's temporary directory so that a file-backed kind can put its file
    // there; the other kinds ignore the argument.
    std::function<std::unique_ptr<TStream>(const QString &ADir)> Make;
    friend void PrintTo(const TStreamKind &c, std::ostream *os) { *os << c.Name; }
};

class StreamKinds : public ::testing::TestWithParam<TStreamKind>
{
protected:
    // Each test gets a fresh QTemporaryDir, which is removed along with the fixture, so the file
    // kind always starts on a new empty file.
    QTemporaryDir FDir;
};

} // namespace

TEST_P(StreamKinds, ReadWriteSeekAndSize)
{
    std::unique_ptr<TStream> stream = GetParam().Make(FDir.path());
    EXPECT_EQ(stream->Size(), 0);
    // Writing 11 bytes into the empty stream leaves the position at the end and grows the size to
    // match.
    stream->WriteBuffer("hello world", 11);
    EXPECT_EQ(stream->Position(), 11);
    EXPECT_EQ(stream->Size(), 11);

    // soFromEnd counts from the size, so 11 - 5 = 6, which is the start of "world".
    EXPECT_EQ(stream->Seek(-5, soFromEnd), 6);
    char buffer[16] = {};
    // Read returns the number of bytes actually read. Sixteen are asked for but only five remain.
    // At the end it returns 0 rather than raising, unlike ReadBuffer.
    EXPECT_EQ(stream->Read(buffer, sizeof(buffer)), 5);
    EXPECT_EQ(QByteArray(buffer, 5), QByteArray("world"));
    EXPECT_EQ(stream->Read(buffer, 4), 0);

    EXPECT_EQ(stream->Seek(2, soFromBeginning), 2);
    // soFromCurrent adds 3 to position 2, giving 5, the blank between the words. The write of "_"
    // overwrites that byte without changing the size.
    EXPECT_EQ(stream->Seek(3, soFromCurrent), 5);
    stream->WriteBytes("_");
    stream->SetPosition(0);
    EXPECT_EQ(stream->ReadAll(), QByteArray("hello_world"));
    EXPECT_EQ(stream->Position(), 11);
    // A negative absolute position is refused, and Seek returns -1.
    EXPECT_EQ(stream->Seek(-1, soFromBeginning), -1);

    // past the end: the gap reads as zero bytes
    stream->SetPosition(13);
    // Writing at position 13 when the size is 11 extends the stream to 14 bytes and fills bytes 11
    // and 12 with zeros. Reading four bytes from 10 then gives "d", two zeros and "!".
    stream->WriteBytes("!");
    stream->SetPosition(10);
    EXPECT_EQ(stream->ReadBytes(4), QByteArray("d\0\0!", 4));

    stream->SetSize(5);
    EXPECT_EQ(stream->Size(), 5);
    // After shrinking, the test requires only that the position is not past the new size.
    EXPECT_LE(stream->Position(), 5);
    stream->SetPosition(0);
    EXPECT_EQ(stream->ReadAll(), QByteArray("hello"));
    // Growing with SetSize pads the new bytes with zeros.
    stream->SetSize(7);
    stream->SetPosition(0);
    EXPECT_EQ(stream->ReadAll(), QByteArray("hello\0\0", 7));
}

TEST_P(StreamKinds, ShortReadRaisesReadError)
{
    std::unique_ptr<TStream> stream = GetParam().Make(FDir.path());
    stream->WriteBytes("abc");
    stream->SetPosition(1);
    char buffer[8];
    // ReadBuffer demands the full count. From position 1 only 2 of the 3 requested bytes remain,
    // so it raises EReadError with this message.
    EXPECT_EQ(MessageOf<EReadError>([&] { stream->ReadBuffer(buffer, 3); }),
              QStringLiteral("Stream read error"));
    stream->SetPosition(0);
    EXPECT_THROW(stream->ReadBytes(4), EReadError);
    // A negative count is also a read error. A zero count for ReadBuffer succeeds.
    EXPECT_THROW(stream->ReadBytes(-1), EReadError);
    stream->SetPosition(0);
    EXPECT_EQ(stream->ReadBytes(3), QByteArray("abc"));
    EXPECT_NO_THROW(stream->ReadBuffer(buffer, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Stream, StreamKinds,
    ::testing::Values(
        TStreamKind{"Memory", [](const QString &) { return std::make_unique<TMemoryStream>(); }},
        TStreamKind{"File",
                    [](const QString &ADir) {
                        // fmCreate creates s.bin, or empties it if it exists, inside the fixture's
                        // directory.
                        return std::make_unique<TFileStream>(ADir + QStringLiteral("/s.bin"), fmCreate);
                    }},
        TStreamKind{"Buffer",
                    [](const QString &) {
                        // the buffer lives as long as the stream: a small owner of both
                        struct TOwned : TQIODeviceStream
                        {
                            // The base class is constructed before the Buffer member, so the base
                            // receives Buffer's address before the QBuffer is built. The buffer is
                            // opened only after make_unique returns.
                            TOwned() : TQIODeviceStream(&Buffer) {}
                            QBuffer Buffer;
                        };
                        auto stream = std::make_unique<TOwned>();
                        // A QBuffer moves no data until it is opened. ReadWrite lets the shared
                        // checks both read and write.
                        stream->Buffer.open(QIODevice::ReadWrite);
                        return stream;
                    }}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(Stream, CopyFromCopiesCountOrTheWholeSource)
{
    TMemoryStream source(QByteArray("0123456789"));
    TMemoryStream dest;

    source.SetPosition(7);
    // A count of 0 copies the whole source from its start, whatever its position (7 here), and
    // leaves the source at its end.
    EXPECT_EQ(dest.CopyFrom(source, 0), 10);
    EXPECT_EQ(dest.Bytes(), QByteArray("0123456789"));
    EXPECT_EQ(source.Position(), 10);

    source.SetPosition(2);
    // A positive count copies from the current position: 3 bytes from position 2 give "234",
    // appended at the destination's position 10.
    EXPECT_EQ(dest.CopyFrom(source, 3), 3);
    EXPECT_EQ(dest.Bytes(), QByteArray("0123456789234"));

    source.SetPosition(8);
    // From position 8 only 2 bytes remain, so a count of 3 raises EReadError.
    EXPECT_THROW(dest.CopyFrom(source, 3), EReadError);

    // larger than the copy buffer
    QByteArray big(200 * 1024 + 17, 'x');
    big[100000] = 'y';
    TMemoryStream bigSource(big);
    TMemoryStream bigDest;
    EXPECT_EQ(bigDest.CopyFrom(bigSource, 0), big.size());
    EXPECT_EQ(bigDest.Bytes(), big);
}

TEST(Stream, MemoryStreamLoadSaveAndText)
{
    TMemoryStream memory(QByteArray("abcdef"));
    memory.SetPosition(4);
    TMemoryStream copy;
    // SaveToStream writes the whole content, whatever the current position (4 here).
    memory.SaveToStream(copy);
    EXPECT_EQ(copy.Bytes(), QByteArray("abcdef"));

    TMemoryStream loaded;
    loaded.WriteBytes("0123456789");
    // LoadFromStream replaces the ten existing bytes with the source's whole content and leaves
    // the position at its end, 6.
    loaded.LoadFromStream(memory);
    EXPECT_EQ(loaded.Bytes(), QByteArray("abcdef"));
    EXPECT_EQ(loaded.Position(), 6);
    EXPECT_EQ(loaded.Memory()[1], 'b');

    loaded.Clear();
    EXPECT_EQ(loaded.Size(), 0);
    EXPECT_EQ(loaded.Position(), 0);
    // A negative size raises EStreamError.
    EXPECT_THROW(loaded.SetSize(-1), EStreamError);

    TStringStream text(QStringLiteral("Grüße"));
    // The content is held as UTF-8. "Grüße" is five characters but seven bytes, because ü and ß
    // take two bytes each.
    EXPECT_EQ(text.Size(), 7);
    text.Seek(0, soFromEnd);
    // After seeking to the end, WriteString appends, and DataString decodes all the bytes back
    // into text.
    text.WriteString(QStringLiteral(" ✓"));
    EXPECT_EQ(text.DataString(), QStringLiteral("Grüße ✓"));
}

TEST(Stream, MemoryStreamRefusesToGrowWithoutLimit)
{
    TMemoryStream memory;
    // At position 2^40 a single byte would grow the stream to a terabyte. Write reports 0 bytes
    // written, WriteBuffer and SetSize raise, and the size stays 0.
    memory.SetPosition(qint64(1) << 40);
    EXPECT_EQ(memory.Write("x", 1), 0);
    EXPECT_THROW(memory.WriteBuffer("x", 1), EWriteError);
    EXPECT_THROW(memory.SetSize(qint64(1) << 40), EStreamError);
    EXPECT_EQ(memory.Size(), 0);
}

TEST(Stream, MemoryStreamFiles)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("data.bin"));
    TMemoryStream memory(QByteArray("first"));
    memory.SaveToFile(name);
    EXPECT_EQ(FileBytes(name), QByteArray("first"));
    TMemoryStream shorter(QByteArray("2nd"));
    // Saving shorter content replaces the whole file. The directory listing shows that no other
    // file is left beside it.
    shorter.SaveToFile(name);
    EXPECT_EQ(FileBytes(name), QByteArray("2nd"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("data.bin")});

    TMemoryStream loaded;
    loaded.LoadFromFile(name);
    EXPECT_EQ(loaded.Bytes(), QByteArray("2nd"));

    const QString nowhere = dir.filePath(QStringLiteral("missing/data.bin"));
    // Saving into a missing directory raises EFCreateError, whose message starts with the full
    // name, and creates nothing. A failed LoadFromFile raises EFOpenError and keeps the list's
    // existing content.
    EXPECT_TRUE(MessageOf<EFCreateError>([&] { memory.SaveToFile(nowhere); })
                    .startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(nowhere)));
    EXPECT_FALSE(QFile::exists(nowhere));
    EXPECT_THROW(loaded.LoadFromFile(nowhere), EFOpenError);
    EXPECT_EQ(loaded.Bytes(), QByteArray("2nd"));
}

TEST(Stream, FileStreamModes)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("f.bin"));
    WriteFile(name, "0123456789");

    {
        TFileStream write(name, fmOpenWrite);
        EXPECT_EQ(write.Size(), 10) << "fmOpenWrite keeps the content";
        write.Seek(2, soFromBeginning);
        write.WriteBytes("ab");
        char c;
        // A write-only stream reads nothing: Read returns 0 rather than raising.
        EXPECT_EQ(write.Read(&c, 1), 0);
        write.FlushToDisk();
    }
    EXPECT_EQ(FileBytes(name), QByteArray("01ab456789"));
    {
        TFileStream read(name, fmOpenRead);
        EXPECT_EQ(read.ReadAll(), QByteArray("01ab456789"));
        // A read-only stream refuses both writing and resizing by raising.
        EXPECT_THROW(read.WriteBytes("x"), EWriteError);
        EXPECT_THROW(read.SetSize(1), EStreamError);
        EXPECT_EQ(read.FileName(), name);
    }
    {
        TFileStream readWrite(name, fmOpenReadWrite);
        // fmOpenReadWrite keeps the content, so writing at the end appends "X".
        readWrite.Seek(0, soFromEnd);
        readWrite.WriteBytes("X");
        readWrite.SetPosition(0);
        EXPECT_EQ(readWrite.ReadBytes(3), QByteArray("01a"));
    }
    EXPECT_EQ(FileBytes(name), QByteArray("01ab456789X"));
    {
        TFileStream create(name, fmCreate);
        EXPECT_EQ(create.Size(), 0) << "fmCreate empties an existing file";
        create.WriteBytes("new");
    }
    EXPECT_EQ(FileBytes(name), QByteArray("new"));
}

TEST(Stream, FileStreamOpenErrors)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.bin"));
    // The message gives the quoted name followed by the system's reason.
    EXPECT_EQ(MessageOf<EFOpenError>([&] { TFileStream s(missing, fmOpenRead); }),
              QStringLiteral("Cannot open file \"%1\". No such file or directory").arg(missing));
    EXPECT_FALSE(QFile::exists(missing));
    // Opening a missing file never creates it. A directory, an empty name and the mode value in
    // the last check also fail to open.
    EXPECT_THROW(TFileStream(missing, fmOpenReadWrite), EFOpenError);
    EXPECT_THROW(TFileStream(dir.path(), fmOpenRead), EFOpenError);
    EXPECT_THROW(TFileStream(QString(), fmOpenRead), EFOpenError);
    EXPECT_THROW(TFileStream(missing, 0x0003), EFOpenError);

    const QString noFolder = dir.filePath(QStringLiteral("no/such/file.bin"));
    EXPECT_TRUE(MessageOf<EFCreateError>([&] { TFileStream s(noFolder, fmCreate); })
                    .startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(noFolder)));

    // a relative name is reported with its full path
    const QString current = QDir::currentPath();
    // The current directory is changed only around the open and restored before any check runs.
    // The path is accepted either as given or in canonical form, since the temporary path may pass
    // through symbolic links.
    QDir::setCurrent(dir.path());
    const QString message = MessageOf<EFOpenError>([] { TFileStream s(QStringLiteral("rel.bin"), fmOpenRead); });
    QDir::setCurrent(current);
    EXPECT_TRUE(message.startsWith(QStringLiteral("Cannot open file \"%1/rel.bin\"").arg(QDir(dir.path()).canonicalPath()))
                || message.startsWith(QStringLiteral("Cannot open file \"%1/rel.bin\"").arg(dir.path())))
        << message.toStdString();
}

// Opening a FIFO for reading would wait for a writer, and a device never
// ends: only regular files open, in every mode.
TEST(Stream, FileStreamRefusesWhatIsNotARegularFile)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("pipe"));
    TTestFifo fifo(name);
    // The checks run only if the FIFO was actually made at that name.
    ASSERT_TRUE(fifo.Made());
    // A non-regular file is refused with its own message in every access and sharing mode.
    // fmCreate raises EFCreateError instead. /dev/null and /dev/zero are refused as well.
    EXPECT_EQ(MessageOf<EFOpenError>([&] { TFileStream s(name, fmOpenRead | fmShareDenyWrite); }),
              QStringLiteral("Cannot open file \"%1\". It is not a regular file.").arg(name));
    EXPECT_THROW(TFileStream(name, fmOpenRead | fmShareDenyNone), EFOpenError);
    EXPECT_THROW(TFileStream(name, fmOpenWrite), EFOpenError);
    EXPECT_THROW(TFileStream(name, fmOpenReadWrite), EFOpenError);
    EXPECT_THROW(TFileStream(name, fmCreate), EFCreateError);
    EXPECT_THROW(TFileStream(QStringLiteral("/dev/null"), fmOpenRead | fmShareDenyNone), EFOpenError);
    EXPECT_THROW(TFileStream(QStringLiteral("/dev/zero"), fmOpenRead | fmShareDenyNone), EFOpenError);
}

TEST(Stream, FileStreamSharingModes)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("shared.bin"));
    WriteFile(name, "keep");
    const QString inUse = QStringLiteral(
        "Cannot open file \"%1\". The process cannot access the file because it is being used by "
        "another process.").arg(name);

    {
        TFileStream exclusive(name, fmOpenReadWrite | fmShareExclusive);
        // While an exclusive stream holds the file, a deny-write reader is refused with the in-use
        // message, and a plain fmOpenRead counts as exclusive too.
        EXPECT_EQ(MessageOf<EFOpenError>([&] { TFileStream s(name, fmOpenRead | fmShareDenyWrite); }), inUse);
        EXPECT_THROW(TFileStream(name, fmOpenRead), EFOpenError) << "compatibility mode is exclusive";
        EXPECT_THROW(TFileStream(name, fmCreate | fmShareExclusive), EFCreateError);
        EXPECT_EQ(FileBytes(name), QByteArray("keep")) << "a refused fmCreate empties nothing";
        // Only a deny-none reader is let in beside the exclusive stream, and it reads the content
        // unchanged.
        TFileStream anyway(name, fmOpenRead | fmShareDenyNone);
        EXPECT_EQ(anyway.ReadAll(), QByteArray("keep"));
    }
    {
        TFileStream reader1(name, fmOpenRead | fmShareDenyWrite);
        // Two deny-write readers can open the file together. While they hold it, a writer or an
        // exclusive opener is refused.
        TFileStream reader2(name, fmOpenRead | fmShareDenyWrite);
        EXPECT_THROW(TFileStream(name, fmOpenWrite | fmShareDenyWrite), EFOpenError);
        EXPECT_THROW(TFileStream(name, fmOpenReadWrite | fmShareExclusive), EFOpenError);
    }
    // every lock is gone with its stream
    EXPECT_NO_THROW(TFileStream(name, fmOpenReadWrite | fmShareExclusive));
}

TEST(Stream, DeviceStreamOverForeignDevices)
{
    QBuffer closed;
    // On a QBuffer that was never opened, reads and writes move nothing, the size is 0 and
    // resizing raises.
    TQIODeviceStream onClosed(&closed);
    char c;
    EXPECT_EQ(onClosed.Read(&c, 1), 0);
    EXPECT_EQ(onClosed.Write("x", 1), 0);
    EXPECT_EQ(onClosed.Size(), 0);
    EXPECT_THROW(onClosed.SetSize(3), EStreamError);

    QByteArray bytes("abc");
    // The stream reads a read-only QBuffer, but a write raises EWriteError and the underlying
    // bytes stay as they were.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TQIODeviceStream stream(&buffer);
    EXPECT_EQ(stream.Device(), &buffer);
    EXPECT_EQ(stream.ReadAll(), QByteArray("abc"));
    EXPECT_THROW(stream.WriteBytes("d"), EWriteError);
    EXPECT_EQ(bytes, QByteArray("abc"));
}

} // namespace StreamTests
