/*
 * Builds and times the direct side of the Firebird read benchmarks through the client interface.
 * TBenchFolder places the database file and Firebird's lock files in a temporary folder. Fill
 * creates T_BENCH and tops it up, TPlainReader reads SelectText's rows as raw bytes, and BestOf
 * times it against a data-set side that PrintResults compares with a target. TSampleRowInsert and
 * PutValue turn a data set's non-NULL columns, from NonNullColumns, into a prepared INSERT. They
 * also build a filled message that callers copy and patch with PutText. Sink feeds g_sink, which
 * PrintResults reads.
 */
#include "bench/FirebirdBench.h"

#include "platform/fibplus/FIBClient.h"
#include "platform/fibplus/FIBDatabase.h"
#include "platform/fibplus/FIBQuery.h"
#include "platform/fibplus/FIBScript.h"
#include "platform/fibplus/FIBTransaction.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>

#include <ibase.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace FirebirdBench {

namespace {

// Sums every value passed to Sink; reading it in PrintResults's output keeps the summed work from
// being dropped by the compiler.
double g_sink = 0;

} // namespace

// The column list follows the order of T_BENCH's CREATE TABLE in Fill. ORDER BY C_ID gives both
// sides the same rows in the same order.
QString SelectText()
{
    return QStringLiteral(
        "SELECT C_ID, C_FOLDER, C_BIG, C_RANK, C_NAME, C_FIRST, C_LAST, C_COMPANY, C_EMAIL, C_CITY, C_PHONE, C_STAMP "
        "FROM T_BENCH ORDER BY C_ID");
}

// QTemporaryDir replaces the XXXXXX with unique characters. Both Firebird variables point at the
// same lock subfolder and are set in the process environment, so they hold for anything the
// process opens afterwards; main makes this object first.
TBenchFolder::TBenchFolder()
    : FFolder(QDir::tempPath() + QStringLiteral("/qab-bench-XXXXXX"))
{
    const QByteArray lock = QFile::encodeName(FFolder.path() + QStringLiteral("/lock"));
    QDir().mkpath(FFolder.path() + QStringLiteral("/lock"));
    setenv("FIREBIRD_LOCK", lock.constData(), 1);
    setenv("FIREBIRD_TMP", lock.constData(), 1);
}

QString TBenchFolder::DatabaseName() const
{
    return FFolder.path() + QStringLiteral("/bench.fdb");
}

// ok is false when the variable is unset or not a number. A value of zero or below also falls
// back: QAB_BENCH_ROWS=500 gives {500}, while "abc" or "0" gives {10000, 100000}.
std::vector<int> RowCounts()
{
    bool ok = false;
    const int rows = qEnvironmentVariableIntValue("QAB_BENCH_ROWS", &ok);
    if (ok && rows > 0)
        return {rows};
    return {10000, 100000};
}

void Fill(TFIBDatabase &ADatabase, int ARows)
{
    TFIBTransaction transaction(&ADatabase);
    transaction.StartTransaction();
    int present = 0;
    {
        TFIBQuery exists(&ADatabase, &transaction);
        // Firebird stores unquoted identifiers in upper case, so the system table is searched for
        // 'T_BENCH'.
        exists.SetSQL(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'T_BENCH'"));
        exists.ExecQuery();
        if (exists.AsInt64(0) != 0) {
            TFIBQuery count(&ADatabase, &transaction);
            count.SetSQL(QStringLiteral("SELECT COUNT(*) FROM T_BENCH"));
            count.ExecQuery();
            present = static_cast<int>(count.AsInt64(0));
        }
    }
    // The reading transaction ends here; the CREATE TABLE script and the inserts come after it.
    transaction.Commit();
    if (present == 0) {
        TFIBScript script(&ADatabase, &transaction);
        script.SetScript(QStringLiteral(
            "CREATE TABLE T_BENCH (C_ID INTEGER NOT NULL PRIMARY KEY, C_FOLDER INTEGER, C_BIG BIGINT, C_RANK INTEGER,"
            " C_NAME VARCHAR(60), C_FIRST VARCHAR(60), C_LAST VARCHAR(60), C_COMPANY VARCHAR(60), C_EMAIL VARCHAR(60),"
            " C_CITY VARCHAR(60), C_PHONE VARCHAR(60), C_STAMP TIMESTAMP);"));
        script.ExecuteScript();
    }
    // The same transaction object is started again, so every missing row goes in under one commit
    // at the end.
    transaction.StartTransaction();
    TFIBQuery insert(&ADatabase, &transaction);
    insert.SetSQL(QStringLiteral("INSERT INTO T_BENCH VALUES (:ID, :F, :B, :R, :N, :FI, :LA, :CO, :EM, :CI, :PH, :ST)"));
    // Keys continue after the rows found: with 10,000 present and ARows 100,000, IDs 10,001 to
    // 100,000 are added and the first 10,000 rows stay.
    for (int i = present; i < ARows; ++i) {
        insert.ParamByName(QStringLiteral("ID")).SetAsInteger(i + 1);
        insert.ParamByName(QStringLiteral("F")).SetAsInteger(i % 17);
        // qint64 keeps the product from overflowing int: i = 99,999 gives 100,000,199,997, past
        // the 32-bit range.
        insert.ParamByName(QStringLiteral("B")).SetAsInt64(qint64(i) * 1000003);
        insert.ParamByName(QStringLiteral("R")).SetAsInteger(i % 5);
        insert.ParamByName(QStringLiteral("N")).SetAsString(QStringLiteral("Name %1 Ærøskøbing").arg(i));
        insert.ParamByName(QStringLiteral("FI")).SetAsString(QStringLiteral("First%1").arg(i % 300));
        insert.ParamByName(QStringLiteral("LA")).SetAsString(QStringLiteral("Lastname-%1").arg(i % 900));
        insert.ParamByName(QStringLiteral("CO")).SetAsString(QStringLiteral("Company number %1 Ltd").arg(i % 50));
        insert.ParamByName(QStringLiteral("EM")).SetAsString(QStringLiteral("person%1@example.org").arg(i));
        insert.ParamByName(QStringLiteral("CI")).SetAsString(i % 3 ? QStringLiteral("Oslo") : QStringLiteral("München"));
        insert.ParamByName(QStringLiteral("PH")).SetAsString(QStringLiteral("+47 555 %1").arg(10000 + i));
        // Each row is one hour after the one before: i = 48 gives 45002.0, two days past 45000.
        insert.ParamByName(QStringLiteral("ST")).SetAsDateTime(45000.0 + i / 24.0);
        insert.ExecQuery();
    }
    transaction.Commit();
}

// Prepares with SQL dialect 3 and fetches the output metadata at once. The type, data offset,
// NULL-indicator offset and length of each column are then taken once, so Read does no metadata
// calls per row.
TPlainReader::TPlainReader(TFIBDatabase &ADatabase, TFIBTransaction &ATransaction, const QString &ASQL)
    : FDatabase(ADatabase), FTransaction(ATransaction)
{
    using namespace Firebird;
    TFIBStatus status;
    const QByteArray text = ASQL.toUtf8();
    FStatement = ADatabase.Attachment()->prepare(&status, ATransaction.Handle(), static_cast<unsigned>(text.size()),
                                                 text.constData(), 3, IStatement::PREPARE_PREFETCH_METADATA);
    status.Check();
    FMeta = FStatement->getOutputMetadata(&status);
    status.Check();
    const unsigned count = FMeta->getCount(&status);
    for (unsigned i = 0; i < count; ++i)
        FColumns.push_back({FMeta->getType(&status, i) & ~1u, FMeta->getOffset(&status, i),
                            FMeta->getNullOffset(&status, i), FMeta->getLength(&status, i)});
    // One row's message; every fetchNext overwrites it in place.
    FBuffer.resize(FMeta->getMessageLength(&status));
}

TPlainReader::~TPlainReader()
{
    TFIBStatus status;
    // The metadata is released before the prepared statement is freed.
    FMeta->release();
    FStatement->free(&status);
}

double TPlainReader::Read(int &ARows)
{
    using namespace Firebird;
    QElapsedTimer timer;
    timer.start();
    TFIBStatus status;
    // clear keeps the vector's capacity, so later reads of the same rows append without
    // reallocating.
    FStore.clear();
    IResultSet *cursor = FStatement->openCursor(&status, FTransaction.Handle(), nullptr, nullptr, FMeta, 0);
    status.Check();
    int rows = 0;
    // row stays valid through the loop because FBuffer is never resized inside Read.
    const unsigned char *row = FBuffer.data();
    while (cursor->fetchNext(&status, FBuffer.data()) == IStatus::RESULT_OK) {
        ++rows;
        for (const TColumn &column : FColumns) {
            short isNull;
            // memcpy reads the 2-byte NULL indicator without an unaligned access; any nonzero
            // value marks a NULL column, which adds nothing to the store.
            std::memcpy(&isNull, row + column.NullOffset, 2);
            if (isNull)
                continue;
            const unsigned char *data = row + column.Offset;
            // A VARCHAR slot holds a 2-byte length followed by the bytes; the prefix and the used
            // bytes are copied, so "Oslo" adds 6 bytes.
            if (column.Type == SQL_VARYING) {
                unsigned short length;
                std::memcpy(&length, data, 2);
                FStore.insert(FStore.end(), data, data + 2 + length);
            } else if (column.Type == SQL_BLOB) {
                ISC_QUAD id;
                std::memcpy(&id, data, sizeof id);
                IBlob *blob = FDatabase.Attachment()->openBlob(&status, FTransaction.Handle(), &id, 0, nullptr);
                status.Check();
                unsigned char chunk[8192];
                unsigned got = 0;
                for (;;) {
                    const int result = blob->getSegment(&status, sizeof chunk, chunk, &got);
                    if (result != IStatus::RESULT_OK && result != IStatus::RESULT_SEGMENT)
                        break;
                    FStore.insert(FStore.end(), chunk, chunk + got);
                }
                blob->close(&status);
            } else {
                // Fixed-size columns are copied at their declared length: 4 bytes for INTEGER, 8
                // for BIGINT and for TIMESTAMP.
                FStore.insert(FStore.end(), data, data + column.Length);
            }
        }
    }
    // fetchNext ended the loop; Check raises if it ended on an error rather than on the end of the
    // rows.
    status.Check();
    cursor->close(&status);
    ARows = rows;
    Sink(static_cast<qint64>(FStore.size()));
    // Nanoseconds to milliseconds: 12,500,000 ns gives 12.5.
    return timer.nsecsElapsed() / 1e6;
}

// Taken once per walk, so the per-row loop in SumEveryField does no lookup by index or name.
std::vector<TField *> FieldsOf(TDataSet &ADataSet)
{
    const int count = ADataSet.FieldCount();
    std::vector<TField *> fields;
    for (int i = 0; i < count; ++i)
        fields.push_back(ADataSet.Fields().Field(i));
    return fields;
}

// Strings count by their length and date-times by whole days, with the fraction dropped;
// everything else is read as an integer. "Oslo" adds 4 and 45000.75 adds 45000.
qint64 SumRow(const std::vector<TField *> &AFields)
{
    qint64 sum = 0;
    for (TField *field : AFields) {
        switch (field->DataType()) {
        case TFieldType::ftString: sum += field->AsString().size(); break;
        case TFieldType::ftDateTime: sum += static_cast<qint64>(field->AsDateTime()); break;
        default: sum += field->AsLargeInt(); break;
        }
    }
    return sum;
}

void Sink(qint64 AValue)
{
    g_sink += static_cast<double>(AValue);
}

void CheckRowCount(int ACount, int AExpected)
{
    if (ACount != AExpected)
        std::printf("unexpected row count %d (expected %d)\n", ACount, AExpected);
}

// One untimed call of each side first. Each round then runs the direct side, then the other side.
// Open is taken from the same run as the best Side, so it stays a share of that time. The 1e30
// starting values lose to any real time.
TBestTimes BestOf(const std::function<double()> &ADirect, const std::function<TTimedRead()> &ASide)
{
    // Warm the cache.
    ADirect();
    ASide();
    TBestTimes best;
    for (int run = 0; run < kRuns; ++run) {
        best.Direct = std::min(best.Direct, ADirect());
        const TTimedRead read = ASide();
        if (read.Ms < best.Side) {
            best.Side = read.Ms;
            best.Open = read.OpenMs;
        }
    }
    return best;
}

bool PrintResults(int ARows, const TBestTimes &ATimes, double ATarget, const char *ADirectLabel,
                  const char *ASideLabel, const char *AOpenLabel)
{
    // Side over direct: side 30 ms against direct 20 ms gives 1.50, which meets a target of 2.0
    // and misses 1.25.
    const double ratio = ATimes.Side / ATimes.Direct;
    std::printf("%d rows x 12 columns, best of %d\n", ARows, kRuns);
    std::printf("%s%9.2f ms\n", ADirectLabel, ATimes.Direct);
    std::printf("%s%9.2f ms\n", ASideLabel, ATimes.Side);
    std::printf("%s%9.2f ms\n", AOpenLabel, ATimes.Open);
    // g_sink is read here only so the sums fed to Sink are used; either branch prints nothing
    // visible.
    std::printf("ratio %.2f (target <= %.2f)%s%s\n", ratio, ATarget, ratio <= ATarget ? "" : "  MISSED",
                g_sink == 0 ? " " : "");
    return ratio <= ATarget;
}

std::vector<TSampleColumn> NonNullColumns(TDataSet &ADataSet)
{
    std::vector<TSampleColumn> columns;
    for (TField *field : FieldsOf(ADataSet)) {
        if (field->IsNull())
            continue;
        const bool isDateTime = field->DataType() == TFieldType::ftDateTime;
        columns.push_back({field->FieldName(), isDateTime ? Variant(field->AsDateTime()) : field->Value(),
                           isDateTime});
    }
    return columns;
}

// Writes a value into its place of a client-interface message.
void PutValue(unsigned char *AMessage, unsigned AType, unsigned AOffset, unsigned ALength, const Variant &AValue,
              bool AIsDateTime)
{
    unsigned char *data = AMessage + AOffset;
    switch (AType) {
    case SQL_VARYING: {
        // The text is cut to ALength bytes of UTF-8, and the 2-byte length before it records how
        // many were written.
        const QByteArray bytes = AValue.toString().toUtf8().left(ALength);
        const auto length = static_cast<unsigned short>(bytes.size());
        std::memcpy(data, &length, 2);
        std::memcpy(data + 2, bytes.constData(), length);
        break;
    }
    case SQL_TEXT: {
        const QByteArray bytes = AValue.toString().toUtf8().left(ALength);
        // A CHAR slot is filled with spaces first, so a shorter text ends padded to the full
        // length.
        std::memset(data, ' ', ALength);
        std::memcpy(data, bytes.constData(), static_cast<size_t>(bytes.size()));
        break;
    }
    case SQL_SHORT: { const auto v = static_cast<short>(AValue.toInt()); std::memcpy(data, &v, 2); break; }
    case SQL_LONG: { const int v = AValue.toInt(); std::memcpy(data, &v, 4); break; }
    case SQL_INT64: { const qint64 v = AValue.toLongLong(); std::memcpy(data, &v, 8); break; }
    case SQL_BOOLEAN: *data = AValue.toBool() ? 1 : 0; break;
    case SQL_DOUBLE: { const double v = AValue.toDouble(); std::memcpy(data, &v, 8); break; }
    case SQL_FLOAT: { const float v = AValue.toFloat(); std::memcpy(data, &v, 4); break; }
    // A value not marked as a date-time is written as 0. For 45000.25, the date is 45000 + 15018 =
    // 60018, and the time is 0.25 × 864,000,000 = 216,000,000.
    case SQL_TIMESTAMP: {
        const double value = AIsDateTime ? AValue.toDouble() : 0;
        const int date = static_cast<int>(std::floor(value)) + 15018;
        const auto time = static_cast<unsigned>(std::llround((value - std::floor(value)) * 864000000.0));
        std::memcpy(data, &date, 4);
        std::memcpy(data + 4, &time, 4);
        break;
    }
    // Any other type leaves its slot as it was; the constructor's zero-filled message keeps zeros
    // there.
    default:
        std::printf("column type %u is not written by the plain insert\n", AType);
        break;
    }
}

// The key column gets GEN_ID(AGenerator, 1) in the SQL text instead of a placeholder. Each input
// parameter i therefore lines up with inputs[i]. Columns C_ID, C_NAME and C_CITY with key C_ID
// give VALUES (GEN_ID(G, 1),?,?), and inputs[0] is C_NAME.
TSampleRowInsert::TSampleRowInsert(TFIBDatabase &ADatabase, TFIBTransaction &ATransaction, const QString &ATable,
                                   const std::vector<TSampleColumn> &AColumns, const QString &AKeyColumn,
                                   const QString &AGenerator)
{
    using namespace Firebird;
    QStringList names;
    QStringList values;
    // Pointers into AColumns, used only inside this constructor.
    std::vector<const TSampleColumn *> inputs;
    for (const TSampleColumn &column : AColumns) {
        names.append(column.Name);
        if (column.Name.compare(AKeyColumn, Qt::CaseInsensitive) == 0) {
            values.append(QStringLiteral("GEN_ID(%1, 1)").arg(AGenerator));
        } else {
            values.append(QStringLiteral("?"));
            inputs.push_back(&column);
        }
    }
    TFIBStatus status;
    const QByteArray sql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(ATable, names.join(u','), values.join(u',')).toUtf8();
    FStatement = ADatabase.Attachment()->prepare(&status, ATransaction.Handle(), static_cast<unsigned>(sql.size()),
                                                 sql.constData(), 3, 0);
    status.Check();
    FMeta = FStatement->getInputMetadata(&status);
    status.Check();
    // The whole message starts zero-filled. Each parameter's NULL indicator is then set to 0, so
    // every input is sent as not NULL.
    FSample.assign(FMeta->getMessageLength(&status), 0);
    for (unsigned i = 0; i < inputs.size(); ++i) {
        const TSampleColumn &column = *inputs[i];
        const unsigned type = FMeta->getType(&status, i) & ~1u;
        const unsigned offset = FMeta->getOffset(&status, i);
        const unsigned length = FMeta->getLength(&status, i);
        const short notNull = 0;
        std::memcpy(FSample.data() + FMeta->getNullOffset(&status, i), &notNull, 2);
        PutValue(FSample.data(), type, offset, length, column.Value, column.IsDateTime);
        // Only VARCHAR slots are recorded, since PutText writes only the length-prefixed layout.
        if (type == SQL_VARYING)
            FTexts.push_back({column.Name, offset, length});
    }
}

TSampleRowInsert::~TSampleRowInsert()
{
    TFIBStatus status;
    if (FMeta)
        FMeta->release();
    if (FStatement)
        FStatement->free(&status);
}

void TSampleRowInsert::PutText(unsigned char *AMessage, const TTextColumn &AColumn, const QByteArray &ABytes)
{
    // The length is capped at the slot's byte length: 70 bytes into a slot of 60 writes a length
    // of 60 and 60 bytes. Bytes past the written length are left as they were.
    const auto length = static_cast<unsigned short>(std::min<qsizetype>(ABytes.size(), AColumn.Length));
    std::memcpy(AMessage + AColumn.Offset, &length, 2);
    std::memcpy(AMessage + AColumn.Offset + 2, ABytes.constData(), length);
}

void TSampleRowInsert::Execute(TFIBTransaction &ATransaction, unsigned char *AMessage)
{
    TFIBStatus status;
    // The message must have the input metadata's layout, as a copy of SampleMessage does; the
    // insert returns no output message.
    FStatement->execute(&status, ATransaction.Handle(), FMeta, AMessage, nullptr, nullptr);
    status.Check();
}

} // namespace FirebirdBench
