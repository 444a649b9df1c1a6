#pragma once

// What the Firebird reading benchmarks share: a database file in a temporary
// folder, a table of rows x 12 columns (integers, texts, a timestamp), the
// plainest read of a SELECT that the client interface allows, the walk that
// reads every field of a data set by its type, and best-of-5 timing. Each
// benchmark measures at 10,000 and at 100,000 rows (QAB_BENCH_ROWS gives one
// other count for quick runs), prints its ratios, and exits with 1 when one
// misses its target.

#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Fields.h"

#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

#include <functional>
#include <vector>

class TFIBDatabase;
class TFIBTransaction;

namespace Firebird {
class IStatement;
class IMessageMetadata;
} // namespace Firebird

namespace FirebirdBench {

constexpr int kRuns = 5;

// The row counts to measure: 10,000 and 100,000, or QAB_BENCH_ROWS alone.
std::vector<int> RowCounts();

// The SELECT every side reads: all 12 columns of every row, by key.
QString SelectText();

// A temporary folder holding the database file, with Firebird's lock and
// temporary files kept inside it; removed with everything in it.
class TBenchFolder
{
public:
    TBenchFolder();

    QString DatabaseName() const;

private:
    QTemporaryDir FFolder;
};

// Creates the table when missing and fills it with rows 1 to ARows (those
// not there yet), committed.
void Fill(TFIBDatabase &ADatabase, int ARows);

// The plainest read of a SELECT the client interface allows, the yardstick of
// the benchmarks: the statement is prepared once, beforehand; each fetched
// row's columns are copied as bytes into one store (kept between reads), with
// no text conversion; a blob is read whole, as the data sets read it.
class TPlainReader
{
public:
    TPlainReader(TFIBDatabase &ADatabase, TFIBTransaction &ATransaction, const QString &ASQL);
    ~TPlainReader();
    TPlainReader(const TPlainReader &) = delete;
    TPlainReader &operator=(const TPlainReader &) = delete;

    // One read of every row; the milliseconds taken, the row count in ARows.
    double Read(int &ARows);

private:
    struct TColumn
    {
        unsigned Type = 0;
        unsigned Offset = 0;
        unsigned NullOffset = 0;
        unsigned Length = 0;
    };

    TFIBDatabase &FDatabase;
    TFIBTransaction &FTransaction;
    Firebird::IStatement *FStatement = nullptr;
    Firebird::IMessageMetadata *FMeta = nullptr;
    std::vector<TColumn> FColumns;
    std::vector<unsigned char> FBuffer;
    std::vector<unsigned char> FStore;
};

// The dataset's fields, in order.
std::vector<TField *> FieldsOf(TDataSet &ADataSet);

// Every field of the current row read by its type, summed.
qint64 SumRow(const std::vector<TField *> &AFields);

// Every field of every row from the current one on: ARows is what moves (the
// data set itself or a holder over it), ADataSet gives the fields.
template <class TRows>
qint64 SumEveryField(TDataSet &ADataSet, TRows &ARows)
{
    const std::vector<TField *> fields = FieldsOf(ADataSet);
    qint64 sum = 0;
    for (; !ARows.Eof(); ARows.Next())
        sum += SumRow(fields);
    return sum;
}

// A column of a stored row that is not NULL, with its value (a date and
// time as its TDateTime number).
struct TSampleColumn
{
    QString Name;
    Variant Value;
    bool IsDateTime = false;
};

// The columns of the data set's current row that are not NULL.
std::vector<TSampleColumn> NonNullColumns(TDataSet &ADataSet);

// Writes a value into its place of a client-interface message (AType
// without its NULL bit).
void PutValue(unsigned char *AMessage, unsigned AType, unsigned AOffset, unsigned ALength, const Variant &AValue,
              bool AIsDateTime);

// An INSERT of a sample row's columns, prepared once, as plainly as the
// client interface allows: the key column takes the generator's next value,
// every other column a parameter; the sample message holds the sample's
// values, and a caller puts a row's own texts into a copy of it.
class TSampleRowInsert
{
public:
    // A text column of the message (VARCHAR): where its length and bytes go.
    struct TTextColumn
    {
        QString Name;
        unsigned Offset = 0;
        unsigned Length = 0;
    };

    TSampleRowInsert(TFIBDatabase &ADatabase, TFIBTransaction &ATransaction, const QString &ATable,
                     const std::vector<TSampleColumn> &AColumns, const QString &AKeyColumn,
                     const QString &AGenerator);
    ~TSampleRowInsert();
    TSampleRowInsert(const TSampleRowInsert &) = delete;
    TSampleRowInsert &operator=(const TSampleRowInsert &) = delete;

    const std::vector<unsigned char> &SampleMessage() const { return FSample; }
    const std::vector<TTextColumn> &TextColumns() const { return FTexts; }
    // Text bytes into a copy of the sample message (cut to the column's length).
    static void PutText(unsigned char *AMessage, const TTextColumn &AColumn, const QByteArray &ABytes);
    // One row: the insert run with AMessage.
    void Execute(TFIBTransaction &ATransaction, unsigned char *AMessage);

private:
    Firebird::IStatement *FStatement = nullptr;
    Firebird::IMessageMetadata *FMeta = nullptr;
    std::vector<unsigned char> FSample;
    std::vector<TTextColumn> FTexts;
};

// Keeps a read's result alive so the work is not optimized away.
void Sink(qint64 AValue);

// Says so when a read saw another number of rows than expected.
void CheckRowCount(int ACount, int AExpected);

// One timed read of the side being measured.
struct TTimedRead
{
    double Ms = 0;      // the whole read
    double OpenMs = 0;  // of which opening (loading the rows)
};

struct TBestTimes
{
    double Direct = 1e30;
    double Side = 1e30;
    double Open = 1e30;  // opening share of the best side read
};

// Both reads once to warm the cache, then kRuns rounds of each; the best of each.
TBestTimes BestOf(const std::function<double()> &ADirect, const std::function<TTimedRead()> &ASide);

// The figures and their ratio against ATarget; each label carries its own
// padding. False when the ratio misses the target.
bool PrintResults(int ARows, const TBestTimes &ATimes, double ATarget, const char *ADirectLabel,
                  const char *ASideLabel, const char *AOpenLabel);

} // namespace FirebirdBench
