#include "datafile/encryption/FirebirdFileHead.h"

#include "datafile/encryption/VxDBFileRewriter.h"

#include <QtCore/QtEndian>

namespace {

// The header page: the page size at 16, the on-disk structure's version at
// 18 (with the Firebird flag 0x8000).
constexpr int CPageSizeOffset = 16;
constexpr int COdsVersionOffset = 18;
constexpr quint16 COdsFirebirdFlag = 0x8000;
// The inventory page (version 12 on): its type at 0, the number of pages it
// has given out at 24, one bit per page from 28.
constexpr quint8 CInventoryPageType = 2;
constexpr int CInventoryUsedOffset = 24;
constexpr int CInventoryBitsOffset = 28;
constexpr int CFirstOdsWithUsedCount = 12;

template <typename T>
T LittleEndianAt(const QByteArray &ABytes, qsizetype AOffset)
{
    return qFromLittleEndian<T>(ABytes.constData() + AOffset);
}

int PageSizeOf(const QByteArray &AHead)
{
    if (AHead.size() < CPageSizeOffset + 2 || static_cast<quint8>(AHead[0]) != 1)
        return 0;
    const int pageSize = static_cast<int>(LittleEndianAt<quint16>(AHead, CPageSizeOffset));
    return pageSize > 0 && pageSize % 1024 == 0 ? pageSize : 0;
}

} // namespace

qint64 TFirebirdFileHead::NeededLength(const QByteArray &AFirstBytes)
{
    const int pageSize = PageSizeOf(AFirstBytes);
    return pageSize > 0 ? qint64(pageSize) + CInventoryBitsOffset : qint64(CPageSizeOffset) + 4;
}

bool TFirebirdFileHead::WholeFile(const QByteArray &AHead, qint64 AFileSize)
{
    const int pageSize = PageSizeOf(AHead);
    if (pageSize == 0 || AHead.size() < COdsVersionOffset + 2)
        return true;
    if (AFileSize < 2 * qint64(pageSize))
        return false;
    const int ods = LittleEndianAt<quint16>(AHead, COdsVersionOffset) & ~COdsFirebirdFlag;
    if (ods < CFirstOdsWithUsedCount)
        return true;
    if (AHead.size() < pageSize + CInventoryBitsOffset
        || static_cast<quint8>(AHead[pageSize]) != CInventoryPageType)
        return false;
    // The first inventory page keeps the pages up to the next one; a larger
    // file has more inventory pages, which this test does not read.
    const qint64 pagesPerInventory = qint64(pageSize - CInventoryBitsOffset) * 8;
    const qint64 used = qMin<qint64>(LittleEndianAt<quint32>(AHead, pageSize + CInventoryUsedOffset), pagesPerInventory);
    return AFileSize / pageSize >= used;
}

bool TFirebirdFileHead::WholeFile(const QString &AFile)
{
    const qint64 size = TVxDBFileRewriter::SizeOf(AFile);
    if (size < 0)
        return true;
    const QByteArray first = TVxDBFileRewriter::ReadAt(AFile, 0, CPageSizeOffset + 4);
    return WholeFile(TVxDBFileRewriter::ReadAt(AFile, 0, NeededLength(first)), size);
}
