/*
 * Builds a Jet database file in memory, page by page, from table definitions and rows, for tests.
 * TJetBuilder keeps every page as a zeroed buffer whose list index is its page number. It first
 * reserves the header, usage-map and catalogue pages. Next it allocates each table's definition
 * pages and writes its rows into data and long-value pages. Then it fills the catalogue, the usage
 * maps, the definitions and finally the header. TJetFileWriter wraps this, to return the bytes,
 * save them to a file or copy the tables of a working copy.
 */
#include "tests/support/jet/JetFileWriter.h"

#include "platform/ado/AdoWorkingCopy.h"
#include "platform/core/CodePage.h"
#include "platform/core/Exception.h"
#include "platform/core/SafeSave.h"

#include <QtCore/QtEndian>

#include <cstring>

namespace
{
// Column types of the format.
enum : quint8 {
    // Type codes written into each column entry; JetColumnOf maps the textual column types onto
    // them.
    jtBool = 0x01,
    jtByte = 0x02,
    jtInt = 0x03,
    jtLong = 0x04,
    jtDouble = 0x07,
    jtDateTime = 0x08,
    jtText = 0x0A,
    jtOle = 0x0B,
    jtMemo = 0x0C
};

// Combined into each column entry's flag byte: every column is marked nullable, and fixed-size
// ones are also marked fixed.
constexpr int CJetFixedFlag = 0x01;
constexpr int CJetNullableFlag = 0x02;
// Encodes Jet 3 text and is written into the header and into Jet 3 text and memo column entries.
constexpr int CJetCodePage = 1252;
constexpr int CJetGeneralSort = 0x0409;
// Long values up to this size stay in their row.
constexpr int CJetInlineLimit = 256;
// Caps the rows on one data page and the maps on one usage-map page, in addition to their space
// checks.
constexpr int CJetMaxRowsPerPage = 200;
constexpr int CJetMemoHeader = 12;

// Size is in bytes, so Jet 4 text counts two per character. FixedOffset is only meaningful for
// fixed columns and VarIndex only for variable ones.
struct TJetColumnDef
{
    QString Name;
    quint8 Type = jtLong;
    bool Fixed = true;
    int Size = 4;
    int ColNum = 0;
    int VarIndex = 0;
    int FixedOffset = 0;
};

// The first of TdefPages identifies the table in the catalogue and in its data pages. WriteRows
// fills DataPages, and WriteUsageMaps sets MapPgRow as page << 8 | row index.
struct TJetTableDef
{
    QString Name;
    bool System = false;
    QList<TJetColumnDef> Columns;
    QList<QVariantList> Rows;
    int VarCount = 0;
    QList<int> TdefPages;
    QList<int> DataPages;
    quint32 MapPgRow = 0;
};

// Writes the low 16 bits, little-endian, in place; the buffer must already reach AOffset + 2.
void JetPut16(QByteArray &ABuffer, int AOffset, int AValue)
{
    qToLittleEndian(static_cast<quint16>(AValue), ABuffer.data() + AOffset);
}

void JetPut32(QByteArray &ABuffer, int AOffset, quint32 AValue)
{
    qToLittleEndian(AValue, ABuffer.data() + AOffset);
}

// Grows the buffer by two zero bytes and writes into them, for streams whose size is not known
// ahead.
void JetAppend16(QByteArray &ABuffer, int AValue)
{
    const qsizetype at = ABuffer.size();
    ABuffer.append(2, '\0');
    JetPut16(ABuffer, static_cast<int>(at), AValue);
}

void JetAppend32(QByteArray &ABuffer, quint32 AValue)
{
    const qsizetype at = ABuffer.size();
    ABuffer.append(4, '\0');
    JetPut32(ABuffer, static_cast<int>(at), AValue);
}

// The double's IEEE bits in little-endian order, used for both doubles and date-times.
QByteArray JetDouble(double AValue)
{
    quint64 bits = 0;
    std::memcpy(&bits, &AValue, sizeof bits);
    QByteArray bytes(8, '\0');
    qToLittleEndian(bits, bytes.data());
    return bytes;
}

// The type is matched case-insensitively after trimming, and an unknown type throws. A yes/no
// column gets size 0 because its value lives only in the row's null mask.
TJetColumnDef JetColumnOf(const TJetFileWriter::TColumn &AColumn, bool AJet4)
{
    TJetColumnDef def;
    def.Name = AColumn.Name;
    const QString type = AColumn.AccessType.trimmed().toUpper();
    const auto fixed = [&def](quint8 AType, int ASize) {
        def.Type = AType;
        def.Fixed = true;
        def.Size = ASize;
    };
    const auto variable = [&def](quint8 AType, int ASize) {
        def.Type = AType;
        def.Fixed = false;
        def.Size = ASize;
    };
    if (type == QLatin1String("YESNO") || type == QLatin1String("BIT"))
        fixed(jtBool, 0);
    else if (type == QLatin1String("TINYINT") || type == QLatin1String("BYTE"))
        fixed(jtByte, 1);
    else if (type == QLatin1String("SMALLINT"))
        fixed(jtInt, 2);
    else if (type == QLatin1String("INT") || type == QLatin1String("INTEGER") || type == QLatin1String("LONG"))
        fixed(jtLong, 4);
    else if (type == QLatin1String("FLOAT") || type == QLatin1String("DOUBLE") || type == QLatin1String("REAL"))
        fixed(jtDouble, 8);
    else if (type == QLatin1String("DATETIME"))
        fixed(jtDateTime, 8);
    else if (type == QLatin1String("MEMO"))
        variable(jtMemo, 0);
    else if (type == QLatin1String("IMAGE") || type == QLatin1String("BLOB"))
        variable(jtOle, 0);
    else if (type.startsWith(QLatin1String("VARCHAR")) || type.startsWith(QLatin1String("TEXT"))) {
        const qsizetype open = type.indexOf(u'(');
        // VARCHAR(40) gives 40 characters, that is 40 bytes on Jet 3 and 80 on Jet 4. TEXT with no
        // parentheses, or a count of zero or less, gives 255.
        const int chars = open < 0 ? 255 : type.mid(open + 1, type.indexOf(u')') - open - 1).toInt();
        variable(jtText, (chars > 0 ? chars : 255) * (AJet4 ? 2 : 1));
    } else
        throw Exception(QStringLiteral("A Jet file cannot hold a column of type %1.").arg(AColumn.AccessType));
    return def;
}

class TJetBuilder
{
public:
    // The row count sits at 0x0C on Jet 4 pages and at 0x08 on Jet 3 pages; every slot and
    // free-space position in data, long-value and usage-map pages is derived from it.
    TJetBuilder(TJetHeader::TGeneration AGeneration)
        : FJet4(AGeneration == TJetHeader::jgJet4), FGeneration(AGeneration),
          FPageSize(TJetHeader::PageSize(AGeneration)), FRowCountOffset(FJet4 ? 0x0C : 0x08)
    {
    }

    QByteArray Build(const QList<TJetFileWriter::TTable> &ATables, const QString &APassword, double ACreationDate)
    {
        if (APassword.size() > TJetHeader::CMaxPasswordLength)
            throw Exception(QStringLiteral("A database password has at most 20 characters."));
        // These three pages are reserved first so that their numbers stay fixed at 0, 1 and 2
        // whatever follows.
        NewPage();  // 0: the definition page
        NewPage();  // 1: usage maps
        NewPage();  // 2: the catalogue's definition

        QList<TJetTableDef> tables;
        TJetTableDef catalog = Define(QStringLiteral("MSysObjects"), true,
                                      {{QStringLiteral("Id"), QStringLiteral("INT")},
                                       {QStringLiteral("ParentId"), QStringLiteral("INT")},
                                       {QStringLiteral("Name"), QStringLiteral("VARCHAR(255)")},
                                       {QStringLiteral("Type"), QStringLiteral("SMALLINT")},
                                       {QStringLiteral("Flags"), QStringLiteral("INT")},
                                       {QStringLiteral("LvProp"), QStringLiteral("IMAGE")}});
        catalog.TdefPages << 2;
        // Definition pages are allocated before any row, so each table's first page number is
        // known for its data pages' back pointers and its catalogue row.
        for (const TJetFileWriter::TTable &table : ATables) {
            TJetTableDef def = Define(table.Name, false, table.Columns);
            def.Rows = table.Rows;
            const int pages = TdefPageCount(def);
            for (int i = 0; i < pages; ++i)
                def.TdefPages << NewPage();
            tables << def;
        }
        for (TJetTableDef &table : tables) {
            WriteRows(table);
            // The values follow the catalogue's column order above: Id, ParentId, Name, Type,
            // Flags and LvProp, with Id being the table's first definition page.
            catalog.Rows.append({table.TdefPages.first(), 0x0F000001, table.Name, 1, 0, QVariant()});
        }
        // Only page 2 was reserved for the catalogue, so its definition must fit in a single page.
        if (TdefPageCount(catalog) != 1)
            throw Exception(QStringLiteral("The catalogue's definition does not fit its page."));
        WriteRows(catalog);
        tables.prepend(catalog);

        // Maps come after every data and long-value page exists, since their bitmap width follows
        // the page count. They also set MapPgRow, which the definitions written next contain.
        WriteUsageMaps(tables);
        for (const TJetTableDef &table : tables)
            WriteTdef(table);
        // Last, because the header mask is XORed over bytes of page 0 that must already be in
        // place.
        WriteHeader(APassword, ACreationDate);
        return FPages.join();
    }

private:
    int NewPage()
    {
        FPages.append(QByteArray(FPageSize, '\0'));
        return static_cast<int>(FPages.size() - 1);
    }

    // For INT, VARCHAR(50), SMALLINT and MEMO, the fixed offsets are 0 and 4, the variable indexes
    // are 0 and 1, and VarCount ends at 2.
    TJetTableDef Define(const QString &AName, bool ASystem, const QList<TJetFileWriter::TColumn> &AColumns) const
    {
        TJetTableDef def;
        def.Name = AName;
        def.System = ASystem;
        int fixedOffset = 0;
        for (const TJetFileWriter::TColumn &column : AColumns) {
            TJetColumnDef c = JetColumnOf(column, FJet4);
            c.ColNum = static_cast<int>(def.Columns.size());
            if (c.Fixed) {
                c.FixedOffset = fixedOffset;
                fixedOffset += c.Size;
            } else {
                c.VarIndex = def.VarCount++;
            }
            def.Columns << c;
        }
        return def;
    }

    // Jet 3 uses code page 1252 with one byte per character; Jet 4 uses two little-endian bytes
    // per UTF-16 unit.
    QByteArray Text(const QString &AText) const
    {
        if (!FJet4)
            return TCodePage::Encode(AText, QStringLiteral("CP%1").arg(CJetCodePage));
        QByteArray bytes(AText.size() * 2, '\0');
        for (qsizetype i = 0; i < AText.size(); ++i)
            JetPut16(bytes, static_cast<int>(i * 2), AText.at(i).unicode());
        return bytes;
    }

    // The column definitions and names as they follow the table's header.
    QByteArray TdefStream(const TJetTableDef &ATable) const
    {
        // A fixed-size table header of 63 bytes on Jet 4 or 43 on Jet 3. Bytes 4 to 7 stay zero
        // here and later receive the next-page pointer from WriteTdef.
        QByteArray stream(FJet4 ? 63 : 43, '\0');
        stream[0] = 0x02;
        stream[1] = 0x01;
        if (!FJet4) {
            stream[2] = 'V';
            stream[3] = 'C';
        }
        const int rowsAt = FJet4 ? 16 : 12;
        const int typeAt = FJet4 ? 40 : 20;
        // Rows are already set when TdefPageCount measures this stream, so the measured size
        // matches what WriteTdef writes.
        JetPut32(stream, rowsAt, static_cast<quint32>(ATable.Rows.size()));
        stream[typeAt] = static_cast<char>(ATable.System ? 0x53 : 0x4E);
        JetPut16(stream, typeAt + 1, static_cast<int>(ATable.Columns.size()));
        JetPut16(stream, typeAt + 3, ATable.VarCount);
        JetPut16(stream, typeAt + 5, static_cast<int>(ATable.Columns.size()));
        JetPut32(stream, typeAt + 15, ATable.MapPgRow);
        JetPut32(stream, typeAt + 19, ATable.MapPgRow);
        for (const TJetColumnDef &c : ATable.Columns) {
            QByteArray entry(FJet4 ? 25 : 18, '\0');
            entry[0] = static_cast<char>(c.Type);
            const int numAt = FJet4 ? 5 : 1;
            JetPut16(entry, numAt, c.ColNum);
            JetPut16(entry, numAt + 2, c.Fixed ? 0 : c.VarIndex);
            JetPut16(entry, numAt + 4, c.ColNum);
            if (c.Type == jtText || c.Type == jtMemo) {
                JetPut16(entry, numAt + 6, CJetGeneralSort);
                if (!FJet4)
                    JetPut16(entry, numAt + 8, CJetCodePage);
            }
            entry[FJet4 ? 15 : 13] = static_cast<char>((c.Fixed ? CJetFixedFlag : 0) | CJetNullableFlag);
            JetPut16(entry, FJet4 ? 21 : 14, c.Fixed ? c.FixedOffset : 0);
            JetPut16(entry, FJet4 ? 23 : 16, c.Size);
            stream += entry;
        }
        // Names follow all column entries, in the same order. Each is prefixed by its encoded
        // length in bytes: two bytes on Jet 4, one on Jet 3.
        for (const TJetColumnDef &c : ATable.Columns) {
            const QByteArray name = Text(c.Name);
            if (FJet4)
                JetAppend16(stream, static_cast<int>(name.size()));
            else
                stream.append(static_cast<char>(name.size()));
            stream += name;
        }
        JetAppend16(stream, 0xFFFF);
        // The length is written last because it depends on the whole stream; it excludes the first
        // 8 bytes.
        JetPut32(stream, 8, static_cast<quint32>(stream.size() - 8));
        return stream;
    }

    int TdefPageCount(const TJetTableDef &ATable) const
    {
        const qsizetype size = TdefStream(ATable).size();
        if (size <= FPageSize)
            return 1;
        // The first page takes a whole page of the stream and each further page takes 8 bytes
        // less. With 2048-byte pages and a 5000-byte stream: (5000 - 9) / 2040 = 2, so 3 pages.
        return 1 + static_cast<int>((size - FPageSize + FPageSize - 9) / (FPageSize - 8));
    }

    void WriteTdef(const TJetTableDef &ATable)
    {
        const QByteArray stream = TdefStream(ATable);
        qsizetype done = 0;
        for (int i = 0; i < ATable.TdefPages.size(); ++i) {
            QByteArray &page = FPages[ATable.TdefPages[i]];
            // The first page's header bytes are part of the stream itself; continuation pages get
            // an 8-byte header before their part.
            const int header = i == 0 ? 0 : 8;
            const qsizetype part = std::min<qsizetype>(stream.size() - done, FPageSize - header);
            std::memcpy(page.data() + header, stream.constData() + done, static_cast<size_t>(part));
            done += part;
            page[0] = 0x02;
            page[1] = 0x01;
            if (!FJet4) {
                page[2] = 'V';
                page[3] = 'C';
            }
            // Each page points to the next definition page, and the last one points to 0.
            JetPut32(page, 4, i + 1 < ATable.TdefPages.size() ? static_cast<quint32>(ATable.TdefPages[i + 1]) : 0);
        }
    }

    // A long value (memo or OLE) as its 12-byte field: inline, or on a long
    // value page of its own.
    QByteArray LongValue(const QByteArray &AData)
    {
        QByteArray field;
        // Inline: a 4-byte length with the top bit set, 8 zero bytes, then the data. A 10-byte
        // value gives a 22-byte field, and a Jet 4 memo of up to 128 characters (256 bytes) stays
        // inline.
        if (AData.size() <= CJetInlineLimit) {
            JetAppend32(field, static_cast<quint32>(AData.size()) | 0x80000000u);
            field.append(8, '\0');
            field += AData;
            return field;
        }
        const int page = NewPage();
        QByteArray &lval = FPages[page];
        // The header is the row count plus one 2-byte slot.
        const int header = FRowCountOffset + 2 + 2;
        if (AData.size() > FPageSize - header)
            throw Exception(QStringLiteral("A long value of a Jet test file must fit one page."));
        lval[0] = 0x01;
        lval[1] = 0x01;
        std::memcpy(lval.data() + 4, "LVAL", 4);
        // The data ends at the page's end. On a 4096-byte Jet 4 page, 1000 bytes start at 3096,
        // and the free space is 3096 - 16 = 3080.
        const int start = static_cast<int>(FPageSize - AData.size());
        std::memcpy(lval.data() + start, AData.constData(), static_cast<size_t>(AData.size()));
        JetPut16(lval, FRowCountOffset, 1);
        JetPut16(lval, FRowCountOffset + 2, start);
        JetPut16(lval, 2, start - header);
        // The field holds the length with the 0x40000000 bit, then the page number shifted left 8
        // (row 0 of that page), then 4 zero bytes.
        JetAppend32(field, static_cast<quint32>(AData.size()) | 0x40000000u);
        JetAppend32(field, static_cast<quint32>(page) << 8);
        JetAppend32(field, 0);
        return field;
    }

    // Integers are cut to their column's width. Types without a case, such as yes/no, give empty
    // bytes, and RowBytes never asks for a yes/no value.
    QByteArray ValueBytes(const TJetColumnDef &AColumn, const QVariant &AValue)
    {
        switch (AColumn.Type) {
        case jtByte: return QByteArray(1, static_cast<char>(AValue.toLongLong()));
        case jtInt: {
            QByteArray b(2, '\0');
            JetPut16(b, 0, static_cast<int>(AValue.toLongLong()));
            return b;
        }
        case jtLong: {
            QByteArray b(4, '\0');
            JetPut32(b, 0, static_cast<quint32>(AValue.toLongLong()));
            return b;
        }
        case jtDouble:
        case jtDateTime: return JetDouble(AValue.toDouble());
        case jtText: return Text(AValue.toString());
        case jtMemo: return LongValue(Text(AValue.toString()));
        case jtOle:
            return LongValue(AValue.typeId() == QMetaType::QByteArray ? AValue.toByteArray()
                                                                       : AValue.toString().toUtf8());
        default: return QByteArray();
        }
    }

    // A row is its column count, the fixed area, the variable data, then the end-of-data offset,
    // the variable offsets in reverse, the variable count and the null mask. For a Jet 4 row of
    // INT 7 and VARCHAR 'ab': 2 + 4 + 4 bytes, then 10, 6 and 1 as 2-byte values, then mask 0x03,
    // for 17 bytes.
    QByteArray RowBytes(const TJetTableDef &ATable, const QVariantList &AValues)
    {
        const int columns = static_cast<int>(ATable.Columns.size());
        // One bit per column, with column n at bit n % 8 of byte n / 8; 9 columns need 2 bytes.
        QByteArray mask((columns + 7) / 8, '\0');
        QByteArray row;
        if (FJet4)
            JetAppend16(row, columns);
        else
            row.append(static_cast<char>(columns));
        const int countSize = static_cast<int>(row.size());
        QList<int> varOffsets(ATable.VarCount, 0);
        for (const TJetColumnDef &c : ATable.Columns) {
            // A list shorter than the column count gives invalid values, which are written as
            // null.
            const QVariant value = AValues.value(c.ColNum);
            const bool isNull = !value.isValid() || value.isNull();
            if (c.Type == jtBool) {
                if (!isNull && value.toLongLong() != 0)
                    mask[c.ColNum / 8] = static_cast<char>(mask.at(c.ColNum / 8) | (1 << (c.ColNum % 8)));
                continue;
            }
            if (!isNull)
                mask[c.ColNum / 8] = static_cast<char>(mask.at(c.ColNum / 8) | (1 << (c.ColNum % 8)));
            if (!c.Fixed)
                continue;
            // The fixed area is grown to the column's end even for a null value, so later offsets
            // stay where Define put them.
            row.resize(std::max<qsizetype>(row.size(), countSize + c.FixedOffset + c.Size), '\0');
            if (!isNull) {
                const QByteArray bytes = ValueBytes(c, value);
                std::memcpy(row.data() + countSize + c.FixedOffset, bytes.constData(), static_cast<size_t>(c.Size));
            }
        }
        for (const TJetColumnDef &c : ATable.Columns) {
            if (c.Fixed)
                continue;
            // The offset is recorded before the value is appended, so a null variable value has
            // zero length and shares its offset with the next one.
            varOffsets[c.VarIndex] = static_cast<int>(row.size());
            const QVariant value = AValues.value(c.ColNum);
            if (value.isValid() && !value.isNull())
                row += ValueBytes(c, value);
        }
        const int eod = static_cast<int>(row.size());
        const auto put = [this, &row](int AValue) {
            if (FJet4)
                JetAppend16(row, AValue);
            else
                row.append(static_cast<char>(AValue & 0xFF));
        };
        put(eod);
        // Variable offsets are written last index first.
        for (qsizetype i = varOffsets.size() - 1; i >= 0; --i)
            put(varOffsets[i]);
        put(ATable.VarCount);
        row += mask;
        // Jet 3 writes each offset as one byte (its low 8 bits).
        if (!FJet4 && row.size() > 256)
            throw Exception(QStringLiteral("A row of a Jet 3 test file must stay within 256 bytes."));
        return row;
    }

    // Rows fill each data page from its end downward, while their 2-byte slots grow upward after
    // the row count. Bytes 4 to 7 point back to the table's first definition page. A table without
    // rows gets no data page.
    void WriteRows(TJetTableDef &ATable)
    {
        const int tablePage = ATable.TdefPages.first();
        int page = -1;
        int count = 0;
        int freeEnd = FPageSize;
        const auto finish = [this, &page, &count, &freeEnd] {
            if (page >= 0)
                JetPut16(FPages[page], 2, freeEnd - (FRowCountOffset + 2 + 2 * count));
        };
        for (const QVariantList &values : ATable.Rows) {
            const QByteArray row = RowBytes(ATable, values);
            if (row.size() > FPageSize - FRowCountOffset - 4)
                throw Exception(QStringLiteral("A row of a Jet test file must fit one page."));
            // A new page is started when there is none yet, when the page already holds 200 rows,
            // or when the row and one more slot would meet.
            if (page < 0 || count >= CJetMaxRowsPerPage || FRowCountOffset + 2 + 2 * (count + 1) > freeEnd - row.size()) {
                finish();
                page = NewPage();
                ATable.DataPages << page;
                count = 0;
                freeEnd = FPageSize;
                QByteArray &data = FPages[page];
                data[0] = 0x01;
                data[1] = 0x01;
                JetPut32(data, 4, static_cast<quint32>(tablePage));
            }
            QByteArray &data = FPages[page];
            freeEnd -= static_cast<int>(row.size());
            std::memcpy(data.data() + freeEnd, row.constData(), static_cast<size_t>(row.size()));
            // On a 4096-byte Jet 4 page, a first row of 100 bytes goes at 3996. Its slot at 14
            // holds 3996, the count at 12 becomes 1, and finish records 3996 - 16 = 3980 free
            // bytes.
            JetPut16(data, FRowCountOffset + 2 + 2 * count, freeEnd);
            ++count;
            JetPut16(data, FRowCountOffset, count);
        }
        finish();
    }

    // One usage map a table (type 0: a start page and a bitmap of the
    // pages that hold its rows), on page 1 and further pages as needed.
    void WriteUsageMaps(QList<TJetTableDef> &ATables)
    {
        // The page count when maps are written covers every data page, so each bitmap can mark any
        // of them.
        const int covered = static_cast<int>(FPages.size());
        // Five leading bytes, left zero here, then one bit per page. With 20 pages that is 5 + 3 =
        // 8 bytes.
        const int mapSize = 5 + (covered + 7) / 8;
        // With 8-byte maps on a 4096-byte Jet 4 page, (4096 - 14) / 10 = 408 would fit, so the
        // 200-row cap applies.
        const int perPage = std::min(CJetMaxRowsPerPage, (FPageSize - FRowCountOffset - 2) / (mapSize + 2));
        int page = 1;
        int count = 0;
        int freeEnd = FPageSize;
        const auto start = [this](int APage) {
            QByteArray &p = FPages[APage];
            p[0] = 0x01;
            p[1] = 0x01;
        };
        start(page);
        for (TJetTableDef &table : ATables) {
            if (count >= perPage) {
                JetPut16(FPages[page], 2, freeEnd - (FRowCountOffset + 2 + 2 * count));
                page = NewPage();
                start(page);
                count = 0;
                freeEnd = FPageSize;
            }
            QByteArray map(mapSize, '\0');
            for (int p : table.DataPages)
                map[5 + p / 8] = static_cast<char>(map.at(5 + p / 8) | (1 << (p % 8)));
            QByteArray &data = FPages[page];
            freeEnd -= mapSize;
            std::memcpy(data.data() + freeEnd, map.constData(), static_cast<size_t>(mapSize));
            JetPut16(data, FRowCountOffset + 2 + 2 * count, freeEnd);
            // The definition refers to its map by page and slot, for example page 1, slot 3 giving
            // 0x103.
            table.MapPgRow = (static_cast<quint32>(page) << 8) | static_cast<quint32>(count);
            ++count;
            JetPut16(data, FRowCountOffset, count);
        }
        // Records the free space of the last map page, which the loop only does when it moves on
        // to a new page.
        JetPut16(FPages[page], 2, freeEnd - (FRowCountOffset + 2 + 2 * count));
    }

    void WriteHeader(const QString &APassword, double ACreationDate)
    {
        QByteArray &page = FPages[0];
        page[0] = 0x00;
        page[1] = 0x01;
        std::memcpy(page.data() + TJetHeader::CEngineNameOffset, "Standard Jet DB", 15);
        page[TJetHeader::CVersionOffset] = static_cast<char>(FJet4 ? 1 : 0);
        JetPut16(page, TJetHeader::CCodePageOffset, CJetCodePage);
        JetPut32(page, TJetHeader::CDatabaseKeyOffset, 0);
        if (FJet4) {
            JetPut32(page, 0x6E, CJetGeneralSort);
            const QByteArray date = JetDouble(ACreationDate);
            std::memcpy(page.data() + TJetHeader::CCreationDateOffset, date.constData(), 8);
            // Padded with zeros to 40 bytes, then XORed with the creation-date mask repeated over
            // its length.
            QByteArray password = Text(APassword).leftJustified(40, '\0');
            const QByteArray dateMask = TJetHeader::CreationDateMask(ACreationDate);
            for (int i = 0; i < password.size(); ++i)
                password[i] = static_cast<char>(password.at(i) ^ dateMask.at(i % dateMask.size()));
            std::memcpy(page.data() + TJetHeader::CPasswordOffset, password.constData(), 40);
        } else {
            JetPut16(page, 0x3A, CJetGeneralSort);
            const QByteArray password = Text(APassword).leftJustified(20, '\0');
            std::memcpy(page.data() + TJetHeader::CPasswordOffset, password.constData(), 20);
        }
        // Applied after everything else on page 0, so it covers the password and the other fields
        // already written there.
        const QByteArray mask = TJetHeader::HeaderMask(FGeneration);
        for (int i = 0; i < mask.size(); ++i)
            page[TJetHeader::CMaskedOffset + i] =
                static_cast<char>(page.at(TJetHeader::CMaskedOffset + i) ^ mask.at(i));
    }

    bool FJet4;
    TJetHeader::TGeneration FGeneration;
    int FPageSize;
    int FRowCountOffset;
    QList<QByteArray> FPages;
};
} // namespace

// A new builder for each call, since its pages accumulate over one build.
QByteArray TJetFileWriter::Build(TJetHeader::TGeneration AGeneration, const QList<TTable> &ATables,
                                 const QString &ADatabasePassword, double ACreationDate)
{
    return TJetBuilder(AGeneration).Build(ATables, ADatabasePassword, ACreationDate);
}

void TJetFileWriter::Write(const QString &AFileName, TJetHeader::TGeneration AGeneration,
                           const QList<TTable> &ATables, const QString &ADatabasePassword, double ACreationDate)
{
    TSafeSave::WriteFile(AFileName, Build(AGeneration, ATables, ADatabasePassword, ACreationDate));
}

// Rows come from SELECT * and RowBytes reads them by column position, so their order must follow
// TableColumns.
QList<TJetFileWriter::TTable> TJetFileWriter::TablesOf(TAdoWorkingCopy &ACopy)
{
    QList<TTable> tables;
    for (const QString &name : ACopy.TableNames()) {
        TTable table;
        table.Name = name;
        for (const TAdoWorkingCopy::TColumn &column : ACopy.TableColumns(name))
            table.Columns.append({column.Name, column.AccessType});
        table.Rows = ACopy.Query(QStringLiteral("SELECT * FROM ") + name).Rows;
        tables << table;
    }
    return tables;
}

void TJetFileWriter::WriteWorkingCopy(const QString &AFileName, TAdoWorkingCopy &ACopy,
                                      TJetHeader::TGeneration AGeneration, const QString &ADatabasePassword,
                                      double ACreationDate)
{
    Write(AFileName, AGeneration, TablesOf(ACopy), ADatabasePassword, ACreationDate);
}
