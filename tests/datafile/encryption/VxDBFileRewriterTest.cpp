#include "datafile/encryption/VxDBFileRewriter.h"

#include "datafile/encryption/FirebirdFileHead.h"
#include "platform/core/Exception.h"
#include "tests/support/TestFifo.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

// Names of this file stay apart from those of the program's other files
// (they are compiled together in batches).
namespace VxDBFileRewriterTests {

namespace {

void WriteBytes(const QString &AFile, const QByteArray &ABytes)
{
    QFile file(AFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(ABytes);
}

QByteArray BytesOf(const QString &AFile)
{
    QFile file(AFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// A FIFO named as a data file (by a backup, a repair check or a conversion)
// is refused at once, never waited on for a writer; nothing is made in the
// place of the target.
TEST(VxDBFileRewriter, AFifoIsRefusedWithoutWaitingForAWriter)
{
    QTemporaryDir dir;
    const QString fifoName = dir.filePath(QStringLiteral("fifo.fdb"));
    TTestFifo fifo(fifoName);
    ASSERT_TRUE(fifo.Made());
    const QString target = dir.filePath(QStringLiteral("target.fdb"));

    EXPECT_EQ(TVxDBFileRewriter::SizeOf(fifoName), -1);
    EXPECT_EQ(TVxDBFileRewriter::ReadAt(fifoName, 0, 16), QByteArray());
    EXPECT_TRUE(TFirebirdFileHead::WholeFile(fifoName)) << "nothing read, nothing to tell";
    try {
        TVxDBFileRewriter::Copy(fifoName, target);
        ADD_FAILURE() << "copied a FIFO";
    } catch (const EFOpenError &AError) {
        EXPECT_EQ(AError.Message(), QStringLiteral("Cannot open file \"%1\". It is not a regular file.").arg(fifoName));
    }
    EXPECT_THROW(TVxDBFileRewriter::Rewrite(fifoName, target, 4, 100, nullptr, nullptr), EFOpenError);
    EXPECT_FALSE(QFile::exists(target));
}

TEST(VxDBFileRewriter, ReadsAndCopiesARegularFile)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source.fdb"));
    const QString target = dir.filePath(QStringLiteral("target.fdb"));
    WriteBytes(source, QByteArrayLiteral("0123456789"));

    EXPECT_EQ(TVxDBFileRewriter::SizeOf(source), 10);
    EXPECT_EQ(TVxDBFileRewriter::ReadAt(source, 2, 3), QByteArrayLiteral("234"));
    EXPECT_EQ(TVxDBFileRewriter::ReadAt(source, 8, 10), QByteArrayLiteral("89"));
    EXPECT_EQ(TVxDBFileRewriter::ReadAt(source, 20, 10), QByteArray());
    EXPECT_EQ(TVxDBFileRewriter::SizeOf(dir.filePath(QStringLiteral("missing.fdb"))), -1);

    TVxDBFileRewriter::Copy(source, target);
    EXPECT_EQ(BytesOf(target), QByteArrayLiteral("0123456789"));
    TVxDBFileRewriter::Rewrite(
        source, target, 4, 8, [](QByteArray &AHead) { AHead = AHead.toUpper().replace('0', 'h'); },
        [](char *AData, qsizetype ALength, qint64) {
            for (qsizetype i = 0; i < ALength; ++i)
                AData[i] = char(AData[i] + 1);
        });
    EXPECT_EQ(BytesOf(target), QByteArrayLiteral("h1235678"));
    EXPECT_THROW(TVxDBFileRewriter::Copy(dir.filePath(QStringLiteral("missing.fdb")), target), EFOpenError);
    EXPECT_EQ(BytesOf(target), QByteArrayLiteral("h1235678"));
}

} // namespace VxDBFileRewriterTests
