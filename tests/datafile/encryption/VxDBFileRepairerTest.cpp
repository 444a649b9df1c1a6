#include "datafile/encryption/VxDBFileRepairer.h"
#include "datafile/encryption/VxDBFileRepairerFacade.h"
#include "tests/datafile/encryption/EncryptionTestSupport.h"

#include <gtest/gtest.h>

// Names of this file stay apart from those of the program's other files
// (they are compiled together in batches).
namespace VxDBFileRepairerTests {

using namespace EncryptionTestSupport;

namespace {

const QString CPassword = QStringLiteral("Pa55");

// Accepts a repaired copy when it is the file before its encryption (the
// Access reader's test open, with what it would find); counts the tries.
class TComparingRepairer : public TVxDBFileRepairer
{
public:
    explicit TComparingRepairer(QByteArray APlain) : FPlain(std::move(APlain)) {}
    int Tries = 0;

protected:
    TFileRepairResult TestRepairedFile(const QString &AFile, const QString &APassword) override
    {
        ++Tries;
        if (APassword != CPassword)
            return frrInvalidPassword;
        return ReadFile(AFile) == FPlain ? frrSuccess : frrFailure;
    }

private:
    QByteArray FPlain;
};

// A first-scheme file whose content scrambling (seed AAfter before, ABefore
// after) stopped at ASplit: [1040, ASplit) scrambled with ABefore, the rest
// with AAfter (0: plain).
QByteArray StoppedAt(const QByteArray &APlain, qint64 ASplit, quint8 ABefore, quint8 AAfter)
{
    QByteArray bytes = Scheme1Encrypted(APlain, CPassword, TVxContentScrambler::SeedTable()[0], 0, 0);
    const qint64 end = bytes.size() - 1024;
    TVxContentScrambler::Scramble(bytes.data() + 1040, ASplit - 1040, 0, ABefore, 0);
    TVxContentScrambler::Scramble(bytes.data() + ASplit, end - ASplit, ASplit - 1040, AAfter, 0);
    return bytes;
}

} // namespace

TEST(VxDBFileRepairer, SameSeedAtBothEndsRestoresTheWholeContent)
{
    const QByteArray plain = AccessLikeBytes(1040 + 4 * 32768 + 500);
    const quint8 seed = TVxContentScrambler::SeedTable()[2];
    const QString file = WriteFile(QStringLiteral("repair"), StoppedAt(plain, 1040 + 4 * 32768 + 500, seed, seed));
    TComparingRepairer repairer(plain);
    EXPECT_EQ(repairer.Repair(file, CPassword), frrSuccess);
    EXPECT_EQ(ReadFile(file), plain);
    EXPECT_EQ(repairer.Tries, 1);
}

// Scrambled up to a chunk boundary and plain behind it: the split points
// whose chunk looks like the first one are skipped, so the first one tried
// is the right one.
TEST(VxDBFileRepairer, ContentThatChangesSeedIsSplitWhereItChanges)
{
    const QByteArray plain = AccessLikeBytes(1040 + 6 * 32768 + 777, 4);
    const quint8 seed = TVxContentScrambler::SeedTable()[5];
    const QString file = WriteFile(QStringLiteral("split"), StoppedAt(plain, 1040 + 3 * 32768, seed, 0));
    TComparingRepairer repairer(plain);
    EXPECT_EQ(repairer.Repair(file, CPassword), frrSuccess);
    EXPECT_EQ(ReadFile(file), plain);
    EXPECT_EQ(repairer.Tries, 1);
}

TEST(VxDBFileRepairer, AWrongPasswordOrNoGoodCopyLeavesTheFile)
{
    const QByteArray plain = AccessLikeBytes(1040 + 2 * 32768);
    const QByteArray damaged = StoppedAt(plain, 1040 + 32768, TVxContentScrambler::SeedTable()[1], 0);
    const QString file = WriteFile(QStringLiteral("refused"), damaged);
    TComparingRepairer repairer(plain);
    EXPECT_EQ(repairer.Repair(file, QStringLiteral("pa55")), frrInvalidPassword);
    EXPECT_EQ(repairer.Tries, 0);
    EXPECT_EQ(ReadFile(file), damaged);

    TComparingRepairer nothingFits(QByteArray("other"));
    EXPECT_EQ(nothingFits.Repair(file, CPassword), frrFailure);
    EXPECT_GT(nothingFits.Tries, 0);
    EXPECT_EQ(ReadFile(file), damaged);
}

// Without the Access reader no repaired copy opens: nothing changes.
TEST(VxDBFileRepairer, TheFacadeFailsWithoutTheAccessReader)
{
    const QByteArray damaged = StoppedAt(AccessLikeBytes(1040 + 32768), 1040 + 32768, 0, 0);
    const QString file = WriteFile(QStringLiteral("facade"), damaged);
    EXPECT_EQ(TVxDBFileRepairerFacade::Repair(file, CPassword), frrFailure);
    EXPECT_EQ(ReadFile(file), damaged);
    EXPECT_EQ(TVxDBFileRepairerFacade::Repair(TFirebirdTestSupport::NewFileName(QStringLiteral("none")), CPassword),
              frrFailure);
}

TEST(VxDBFileRepairer, ContentKindByFileSize)
{
    EXPECT_EQ(TVxDBFileRepairer::ContentKindOfSize(10485759), 0);
    EXPECT_EQ(TVxDBFileRepairer::ContentKindOfSize(10485760), 1);
    EXPECT_EQ(TVxDBFileRepairer::ContentKindOfSize(20971520), 2);
    EXPECT_EQ(TVxDBFileRepairer::ContentKindOfSize(31457279), 2);
    EXPECT_EQ(TVxDBFileRepairer::ContentKindOfSize(31457280), 0);
}

} // namespace VxDBFileRepairerTests
