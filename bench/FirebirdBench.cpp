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
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace FirebirdBench {

namespace {

double g_sink = 0;

} // namespace

QString SelectText()
{
    return QStringLiteral(
        "SELECT C_ID, C_FOLDER, C_BIG, C_RANK, C_NAME, C_FIRST, C_LAST, C_COMPANY, C_EMAIL, C_CITY, C_PHONE, C_STAMP "
        "FROM T_BENCH ORDER BY C_ID");
}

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

void Fill(TFIBDatabase &ADatabase)
{
    TFIBTransaction transaction(&ADatabase);
    TFIBScript script(&ADatabase, &transaction);
    script.SetScript(QStringLiteral(
        "CREATE TABLE T_BENCH (C_ID INTEGER NOT NULL PRIMARY KEY, C_FOLDER INTEGER, C_BIG BIGINT, C_RANK INTEGER,"
        " C_NAME VARCHAR(60), C_FIRST VARCHAR(60), C_LAST VARCHAR(60), C_COMPANY VARCHAR(60), C_EMAIL VARCHAR(60),"
        " C_CITY VARCHAR(60), C_PHONE VARCHAR(60), C_STAMP TIMESTAMP);"));
    script.ExecuteScript();
    transaction.StartTransaction();
    TFIBQuery insert(&ADatabase, &transaction);
    insert.SetSQL(QStringLiteral("INSERT INTO T_BENCH VALUES (:ID, :F, :B, :R, :N, :FI, :LA, :CO, :EM, :CI, :PH, :ST)"));
    for (int i = 0; i < kRows; ++i) {
        insert.ParamByName(QStringLiteral("ID")).SetAsInteger(i + 1);
        insert.ParamByName(QStringLiteral("F")).SetAsInteger(i % 17);
        insert.ParamByName(QStringLiteral("B")).SetAsInt64(qint64(i) * 1000003);
        insert.ParamByName(QStringLiteral("R")).SetAsInteger(i % 5);
        insert.ParamByName(QStringLiteral("N")).SetAsString(QStringLiteral("Name %1 Ærøskøbing").arg(i));
        insert.ParamByName(QStringLiteral("FI")).SetAsString(QStringLiteral("First%1").arg(i % 300));
        insert.ParamByName(QStringLiteral("LA")).SetAsString(QStringLiteral("Lastname-%1").arg(i % 900));
        insert.ParamByName(QStringLiteral("CO")).SetAsString(QStringLiteral("Company number %1 Ltd").arg(i % 50));
        insert.ParamByName(QStringLiteral("EM")).SetAsString(QStringLiteral("person%1@example.org").arg(i));
        insert.ParamByName(QStringLiteral("CI")).SetAsString(i % 3 ? QStringLiteral("Oslo") : QStringLiteral("München"));
        insert.ParamByName(QStringLiteral("PH")).SetAsString(QStringLiteral("+47 555 %1").arg(10000 + i));
        insert.ParamByName(QStringLiteral("ST")).SetAsDateTime(45000.0 + i / 24.0);
        insert.ExecQuery();
    }
    transaction.Commit();
}

double ReadDirect(TFIBDatabase &ADatabase, TFIBTransaction &ATransaction, const QString &ASQL, int &ARows)
{
    using namespace Firebird;
    QElapsedTimer timer;
    timer.start();
    TFIBStatus status;
    IStatement *statement = ADatabase.Attachment()->prepare(&status, ATransaction.Handle(), 0,
                                                            ASQL.toUtf8().constData(), 3,
                                                            IStatement::PREPARE_PREFETCH_METADATA);
    status.Check();
    IMessageMetadata *meta = statement->getOutputMetadata(&status);
    const unsigned count = meta->getCount(&status);
    std::vector<unsigned> types(count), offsets(count), nullOffsets(count), lengths(count);
    for (unsigned i = 0; i < count; ++i) {
        types[i] = meta->getType(&status, i) & ~1u;
        offsets[i] = meta->getOffset(&status, i);
        nullOffsets[i] = meta->getNullOffset(&status, i);
        lengths[i] = meta->getLength(&status, i);
    }
    std::vector<unsigned char> buffer(meta->getMessageLength(&status));
    IResultSet *cursor = statement->openCursor(&status, ATransaction.Handle(), nullptr, nullptr, meta, 0);
    status.Check();
    qint64 sum = 0;
    int rows = 0;
    while (cursor->fetchNext(&status, buffer.data()) == IStatus::RESULT_OK) {
        ++rows;
        const unsigned char *row = buffer.data();
        for (unsigned i = 0; i < count; ++i) {
            short isNull;
            std::memcpy(&isNull, row + nullOffsets[i], 2);
            if (isNull)
                continue;
            const unsigned char *data = row + offsets[i];
            switch (types[i]) {
            case SQL_SHORT: { short v; std::memcpy(&v, data, 2); sum += v; break; }
            case SQL_LONG: { int v; std::memcpy(&v, data, 4); sum += v; break; }
            case SQL_INT64: { qint64 v; std::memcpy(&v, data, 8); sum += v; break; }
            case SQL_DOUBLE: { double v; std::memcpy(&v, data, 8); sum += static_cast<qint64>(v); break; }
            case SQL_BOOLEAN: sum += data[0]; break;
            case SQL_VARYING: {
                unsigned short len;
                std::memcpy(&len, data, 2);
                sum += QString::fromUtf8(reinterpret_cast<const char *>(data + 2), len).size();
                break;
            }
            case SQL_TEXT:
                sum += QString::fromUtf8(reinterpret_cast<const char *>(data), lengths[i]).size();
                break;
            case SQL_TIMESTAMP: {
                int date; unsigned time;
                std::memcpy(&date, data, 4);
                std::memcpy(&time, data + 4, 4);
                sum += static_cast<qint64>((date - 15018) + time / 864000000.0);
                break;
            }
            case SQL_BLOB: {
                // Blob contents are read as the data set reads them: opened
                // and read whole.
                ISC_QUAD id;
                std::memcpy(&id, data, sizeof id);
                IBlob *blob = ADatabase.Attachment()->openBlob(&status, ATransaction.Handle(), &id, 0, nullptr);
                status.Check();
                char chunk[8192];
                unsigned got = 0;
                for (;;) {
                    const int result = blob->getSegment(&status, sizeof chunk, chunk, &got);
                    if (result != IStatus::RESULT_OK && result != IStatus::RESULT_SEGMENT)
                        break;
                    sum += got;
                }
                blob->close(&status);
                break;
            }
            default: break;
            }
        }
    }
    status.Check();
    cursor->close(&status);
    meta->release();
    statement->free(&status);
    ARows = rows;
    Sink(sum);
    return timer.nsecsElapsed() / 1e6;
}

double ReadDirect(TFIBDatabase &ADatabase, TFIBTransaction &ATransaction)
{
    int rows = 0;
    const double ms = ReadDirect(ADatabase, ATransaction, SelectText(), rows);
    CheckRowCount(rows);
    return ms;
}

std::vector<TField *> FieldsOf(TDataSet &ADataSet)
{
    const int count = ADataSet.FieldCount();
    std::vector<TField *> fields;
    for (int i = 0; i < count; ++i)
        fields.push_back(ADataSet.Fields().Field(i));
    return fields;
}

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

void CheckRowCount(int ACount)
{
    if (ACount != kRows)
        std::printf("unexpected row count %d\n", ACount);
}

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

void PrintResults(const TBestTimes &ATimes, const char *ADirectLabel, const char *ASideLabel,
                  const char *AOpenLabel)
{
    std::printf("%d rows x 12 columns, best of %d\n", kRows, kRuns);
    std::printf("%s%8.2f ms\n", ADirectLabel, ATimes.Direct);
    std::printf("%s%8.2f ms\n", ASideLabel, ATimes.Side);
    std::printf("%s%8.2f ms\n", AOpenLabel, ATimes.Open);
    std::printf("ratio %.2f (target <= 1.50)%s\n", ATimes.Side / ATimes.Direct, g_sink == 0 ? " " : "");
}

} // namespace FirebirdBench
