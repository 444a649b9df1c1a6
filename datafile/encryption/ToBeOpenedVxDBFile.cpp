/*
 * Classifies a file from its first 65537 bytes when constructed and again after each decryption.
 * Password checks, damage checks and decryption then go to the scheme class for the version found.
 * Inspect's tests run in a fixed order, and the first test that matches decides the version.
 * FFileStream holds the file open for reading until Decrypt releases it.
 */
#include "datafile/encryption/ToBeOpenedVxDBFile.h"

#include "datafile/encryption/FirebirdFileHead.h"
#include "datafile/encryption/VxContentScrambler.h"
#include "datafile/encryption/VxDBFileEncryption.h"
#include "datafile/encryption/VxDBFileEncryption2.h"
#include "datafile/encryption/VxDBFileEncryption3.h"
#include "persistence/connection/DBExceptions.h"

#include <QtCore/QFile>

namespace {

// Enough for the Firebird test (the byte at the page size) and the Access tests.
constexpr qint64 CHeadSize = 65537;
// Files shorter than this are never taken as Access files.
constexpr qint64 CAccessMinSize = 2064;

} // namespace

TToBeOpenedVxDBFile::TToBeOpenedVxDBFile(const QString &AFile)
    : FFileName(AFile)
{
    Inspect();
}

TToBeOpenedVxDBFile::~TToBeOpenedVxDBFile() = default;

void TToBeOpenedVxDBFile::Inspect()
{
    // Reset both fields so that inspecting again after Decrypt starts from an unknown file.
    FVersion = vfOther;
    FRequireRepair = false;
    FFileStream = std::make_unique<QFile>(FFileName);
    // A file that cannot be opened stays vfOther and needs no repair.
    if (!FFileStream->open(QIODevice::ReadOnly))
        return;
    const qint64 size = FFileStream->size();
    const QByteArray head = FFileStream->read(CHeadSize);
    if (head.isEmpty())
        return;
    // The tag byte counts only for files above MaxUntouchedSize; smaller files fall through to the
    // plain tests.
    if (size > TVxDBFileEncryption3::MaxUntouchedSize
        && TVxDBFileEncryption3::VariantOfTag(static_cast<quint8>(head[0])) != TVxDBFileEncryption3::evNone) {
        FVersion = vfFirebirdEncrypted;
    } else if (TVxDBFileEncryption3::IsPlainFirebirdHead(head, size)) {
        FVersion = vfFirebird;
    } else if (TVxDBFileEncryption2::HasMarker(head)) {
        FVersion = vfAccessEncrypted2;
        // A marked second-scheme file whose header region already reads as plain needs repair.
        FRequireRepair = TVxDBFileEncryption2::HeaderRegionIsPlain(head);
    } else if (TVxDBFileEncryption::HasMarker(head)) {
        FVersion = vfAccessEncrypted;
        // A first-scheme file also needs repair when no table seed decodes its information block.
        FRequireRepair = TVxDBFileEncryption2::HeaderRegionIsPlain(head)
                         || !TVxDBFileEncryption::ReadInfoBlock(FFileName).Valid;
    } else if (size >= CAccessMinSize && head.mid(4, 15) == "Standard Jet DB") {
        FVersion = vfAccess;
        // A plain Access file still needs repair when some table seed, restoring the 1024 bytes at
        // ContentStart in kind 0, gives more zero bytes than they hold as they are.
        FRequireRepair = TVxContentScrambler::GuessSeed(head.mid(TVxDBFileEncryption::ContentStart, 1024), 0) != 0;
    } else if (size >= CAccessMinSize
               && (head.mid(4, 12) == TVxDBFileEncryption2::StandardJet() || TVxDBFileEncryption2::HeaderRegionIsPlain(head))) {
        FVersion = vfAccess;
        FRequireRepair = true;
    }
}

bool TToBeOpenedVxDBFile::IsEncryptedFile() const
{
    return FVersion == vfAccessEncrypted || FVersion == vfAccessEncrypted2 || FVersion == vfFirebirdEncrypted;
}

bool TToBeOpenedVxDBFile::IsAccessFile() const
{
    return FVersion == vfAccess;
}

bool TToBeOpenedVxDBFile::IsValidPassword(const QString &APassword) const
{
    switch (FVersion) {
    case vfFirebirdEncrypted: return TVxDBFileEncryption3::IsValidPassword(FFileName, APassword);
    case vfAccessEncrypted2: return TVxDBFileEncryption2::IsValidPassword(FFileName, APassword);
    // Every other version, plain ones included, goes to the first scheme's check, which itself
    // falls back to the second scheme's check when it finds no valid block.
    default: return TVxDBFileEncryption::IsValidPassword(FFileName, APassword);
    }
}

bool TToBeOpenedVxDBFile::IsDamaged(const QString &APassword) const
{
    switch (FVersion) {
    case vfFirebird: return !TFirebirdFileHead::WholeFile(FFileName);
    case vfFirebirdEncrypted: return !TVxDBFileEncryption3::DecryptsToWholeFile(FFileName, APassword);
    default: return false;
    }
}

void TToBeOpenedVxDBFile::Decrypt(const QString &APassword)
{
    // A file that would decrypt to a cut-off database is not touched.
    if (FVersion == vfFirebirdEncrypted && IsDamaged(APassword))
        throw EkwDBFileDamaged(FFileName);
    // The read handle is released before the scheme rewrites the file.
    FFileStream.reset();
    switch (FVersion) {
    case vfFirebirdEncrypted: TVxDBFileEncryption3::Decrypt(FFileName, APassword); break;
    case vfAccessEncrypted2: TVxDBFileEncryption2::Decrypt(FFileName, APassword); break;
    // vfOther, vfAccess and vfFirebird also land here; the first scheme returns at once for an
    // unmarked file.
    default: TVxDBFileEncryption::Decrypt(FFileName, APassword); break;
    }
    // Inspecting again makes Version and RequireRepair describe the file as it now is.
    Inspect();
}
