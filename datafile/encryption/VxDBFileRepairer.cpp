/*
 * Repairs a file of the first older scheme that was left part-way through encryption or
 * decryption. On a temporary copy it deciphers the header region, cuts off an information block
 * when one is found and restores the plain signature. It then guesses the content seeds of the
 * first and last chunks. When they agree, the whole content is unscrambled with one seed.
 * Otherwise each chunk boundary where the guessed seed stops matching the first one is tried as a
 * split point, each on its own temporary candidate. Accept opens a candidate to test it and copies
 * it over the given file only on success; TTempFile removes every temporary file on each way out.
 */
#include "datafile/encryption/VxDBFileRepairer.h"

#include "datafile/encryption/EncryptedVxDBFileExtInfo.h"
#include "datafile/dbfile/Vx2AccessDBFile.h"
#include "datafile/encryption/VxContentScrambler.h"
#include "datafile/encryption/VxDBFileEncryption.h"
#include "datafile/encryption/VxDBFileEncryption2.h"
#include "datafile/encryption/VxDBFileRewriter.h"
#include "foundation/files/FileUtils.h"
#include "persistence/connection/DBExceptions.h"

#include <QtCore/QFile>

#include <limits>

namespace {

constexpr qint64 CStart = TVxDBFileEncryption::ContentStart;
constexpr qint64 CChunk = TVxContentScrambler::ChunkSize;

// Temporary files removed when the repair ends.
class TTempFile
{
public:
    // An empty name means no temporary file could be made; the callers check for it and report
    // frrFailure.
    TTempFile() : Name(TFileUtils::GetTempFileName()) {}
    ~TTempFile()
    {
        if (!Name.isEmpty())
            QFile::remove(Name);
    }
    TTempFile(const TTempFile &) = delete;
    TTempFile &operator=(const TTempFile &) = delete;
    QString Name;
};

quint8 GuessAt(const QString &AFile, qint64 AOffset, qint64 ALength, int AKind)
{
    return TVxContentScrambler::GuessSeed(TVxDBFileRewriter::ReadAt(AFile, AOffset, ALength), AKind);
}

// Restores [CStart, ASplit) with ABefore and [ASplit, end) with AAfter.
void UnscrambleAround(const QString &ASource, const QString &ATarget, qint64 ASplit, quint8 ABefore, quint8 AAfter,
                      int AKind)
{
    // The largest qint64 as content end makes the rewriter read to the end of the source.
    TVxDBFileRewriter::Rewrite(ASource, ATarget, CStart, std::numeric_limits<qint64>::max(), nullptr,
                               [=](char *AData, qsizetype ALength, qint64 AOffset) {
                                   // AOffset counts from CStart, so at is the position in the
                                   // file.
                                   const qint64 at = CStart + AOffset;
                                   const qsizetype before = static_cast<qsizetype>(
                                       std::clamp<qint64>(ASplit - at, 0, ALength));
                                   TVxContentScrambler::Unscramble(AData, before, AOffset, ABefore, AKind);
                                   TVxContentScrambler::Unscramble(AData + before, ALength - before,
                                                                   AOffset + before, AAfter, AKind);
                               });
}

} // namespace

int TVxDBFileRepairer::ContentKindOfSize(qint64 ASize)
{
    // 15,000,000 bytes give kind 1 and 25,000,000 give kind 2; anything under 10,485,760 or over
    // 31,457,279 gives 0.
    if (ASize < 10485760 || ASize > 31457279)
        return 0;
    return ASize < 20971520 ? 1 : 2;
}

TFileRepairResult TVxDBFileRepairer::Repair(const QString &AFile, const QString &APassword)
{
    TTempFile copy;
    try {
        if (copy.Name.isEmpty())
            return frrFailure;
        // All work is done on the copy; AFile is only replaced in Accept.
        TVxDBFileRewriter::Copy(AFile, copy.Name);

        QByteArray head = TVxDBFileRewriter::ReadAt(copy.Name, 0, CStart);
        // A wrong password ends the repair before anything is rewritten.
        if (!TVxDBFileEncryption2::DecipherHeaderRegion(head, APassword))
            return frrInvalidPassword;
        qint64 size = TVxDBFileRewriter::SizeOf(copy.Name);
        // The trailing information block is not scrambled content, so it is left out of size; the
        // rewrite below writes only the first size bytes, which drops it.
        if (TVxDBFileEncryption::ReadInfoBlock(copy.Name).Valid)
            size -= TEncryptedVxDBFileExtInfo::BlockSize;
        TVxDBFileRewriter::Rewrite(copy.Name, copy.Name, CStart, size,
                                   [&APassword](QByteArray &AHead) {
                                       TVxDBFileEncryption2::DecipherHeaderRegion(AHead, APassword);
                                       // Bytes 0 to 3 become 0, 1, 0, 0, and "Standard Jet"
                                       // follows them, which restores the first 16 bytes.
                                       QByteArray signature("\0\1\0\0", 4);
                                       signature.append(TVxDBFileEncryption2::StandardJet());
                                       AHead.replace(0, signature.size(), signature);
                                   },
                                   nullptr);

        const int kind = ContentKindOfSize(size);
        // The length of the final, possibly short chunk; when the content is a whole number of
        // chunks, the last one is full.
        const qint64 lastLength = (size - CStart) % CChunk == 0 ? CChunk : (size - CStart) % CChunk;
        const quint8 first = GuessAt(copy.Name, CStart, CChunk, kind);
        const quint8 last = GuessAt(copy.Name, size - lastLength, lastLength, kind);

        if (first == last) {
            // A split at size unscrambles all the content with the one seed.
            UnscrambleAround(copy.Name, copy.Name, size, first, last, kind);
            return Accept(copy.Name, AFile, APassword);
        }
        // The split advances a chunk at a time, clamped to size, so the last try uses split =
        // size.
        for (qint64 split = CStart;; split = split + CChunk < size ? split + CChunk : size) {
            // A candidate is built at each boundary whose guess differs from first, and at the
            // end. Only frrFailure lets the search go on; success or a wrong password ends it.
            if (split >= size || GuessAt(copy.Name, split, CChunk, kind) != first) {
                TTempFile candidate;
                if (candidate.Name.isEmpty())
                    return frrFailure;
                UnscrambleAround(copy.Name, candidate.Name, split, first, last, kind);
                const TFileRepairResult result = Accept(candidate.Name, AFile, APassword);
                if (result != frrFailure)
                    return result;
            }
            if (split >= size)
                break;
        }
        return frrFailure;
    } catch (const std::exception &) {
        return frrFailure;
    }
}

TFileRepairResult TVxDBFileRepairer::Accept(const QString &ACopy, const QString &AFile, const QString &APassword)
{
    // Any result but success is passed on, and AFile is left as it is.
    const TFileRepairResult result = TestRepairedFile(ACopy, APassword);
    if (result != frrSuccess)
        return result;
    try {
        TVxDBFileRewriter::Copy(ACopy, AFile);
    } catch (const std::exception &) {
        return frrFailure;
    }
    return frrSuccess;
}

TFileRepairResult TVxDBFileRepairer::TestRepairedFile(const QString &AFile, const QString &APassword)
{
    TVx2AccessDBFile file;
    // The copy is opened in repair mode and not exclusively; it counts as repaired when it is
    // active once open.
    file.SetRepairMode(true);
    file.SetExclusive(false);
    try {
        file.Open(AFile, APassword);
        const bool active = file.Active();
        file.Close(nullptr, true, false);
        return active ? frrSuccess : frrFailure;
    } catch (const EkwDBInvalidPassword &) {
        // A wrong password is reported apart from other failures.
        return frrInvalidPassword;
    } catch (const std::exception &) {
        return frrFailure;
    }
}
