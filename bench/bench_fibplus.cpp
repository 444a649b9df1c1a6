// Measures reading through the Firebird access layer: rows of 12 columns
// (integers, texts, a timestamp) from a local database file, warm cache, best
// of 5, at 10,000 and at 100,000 rows. A reader data set is opened and every
// field of every row read, against the plain read of the same SELECT through
// the client interface (prepared once, columns copied as bytes). Prints both
// and their ratio (target <= 1.5); exits with 1 when a ratio misses it.

#include "bench/FirebirdBench.h"
#include "platform/fibplus/FIBDataSet.h"
#include "platform/fibplus/FIBDatabase.h"
#include "platform/fibplus/FIBTransaction.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>

using namespace FirebirdBench;

namespace {

// Every field of every row through a reader data set, by its type.
TTimedRead ReadDataSet(TFIBDatabase &ADatabase, TFIBTransaction &ATransaction, int ARows)
{
    TTimedRead read;
    QElapsedTimer timer;
    timer.start();
    TFIBDataSet dataSet;
    dataSet.SetDatabase(&ADatabase);
    dataSet.SetTransaction(&ATransaction);
    dataSet.SetSelectSQL(SelectText());
    dataSet.Open();
    read.OpenMs = timer.nsecsElapsed() / 1e6;
    const qint64 sum = SumEveryField(dataSet, dataSet);
    read.Ms = timer.nsecsElapsed() / 1e6;
    CheckRowCount(dataSet.RecordCount(), ARows);
    Sink(sum);
    return read;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TBenchFolder folder;

    TFIBDatabase database;
    database.SetDatabaseName(folder.DatabaseName());
    database.CreateDatabase();
    bool met = true;
    for (const int rows : RowCounts()) {
        Fill(database, rows);
        TFIBTransaction transaction(&database);
        transaction.SetMode(TFIBTransactionMode::tmReadCommittedReadOnly);
        transaction.StartTransaction();
        {
            TPlainReader plain(database, transaction, SelectText());
            const TBestTimes best = BestOf(
                [&] {
                    int read = 0;
                    const double ms = plain.Read(read);
                    CheckRowCount(read, rows);
                    return ms;
                },
                [&] { return ReadDataSet(database, transaction, rows); });
            met = PrintResults(rows, best, 1.5, "client interface, plain      ", "reader data set, every field ",
                               "  of which opening (loading)  ") && met;
        }
        transaction.Commit();
    }
    database.DropDatabase();
    return met ? 0 : 1;
}
