#pragma once

// What the Firebird reading benchmarks share: a database file in a temporary
// folder, a table of 10k rows x 12 columns (integers, texts, a timestamp), the
// SELECT over it read straight through the client interface, the walk that
// reads every field of a data set by its type, and best-of-5 timing.

#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Fields.h"

#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

#include <functional>
#include <vector>

class TFIBDatabase;
class TFIBTransaction;

namespace FirebirdBench {

constexpr int kRows = 10000;
constexpr int kRuns = 5;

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

// Creates the table and fills it with kRows rows, committed.
void Fill(TFIBDatabase &ADatabase);

// The SELECT through the client interface: prepare, open, fetch and decode
// every column. Returns the milliseconds taken.
double ReadDirect(TFIBDatabase &ADatabase, TFIBTransaction &ATransaction);
// The same for any SELECT, its row count in ARows.
double ReadDirect(TFIBDatabase &ADatabase, TFIBTransaction &ATransaction, const QString &ASQL, int &ARows);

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

// Keeps a read's result alive so the work is not optimized away.
void Sink(qint64 AValue);

// Says so when a read saw another number of rows than kRows.
void CheckRowCount(int ACount);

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

// The figures and their ratio; each label carries its own padding.
void PrintResults(const TBestTimes &ATimes, const char *ADirectLabel, const char *ASideLabel,
                  const char *AOpenLabel);

} // namespace FirebirdBench
