// Measures reading through the data file's connection: rows of 12 columns
// (integers, texts, a timestamp) from a local database file, warm cache, best
// of 5, at 10,000 and at 100,000 rows. ExecuteReader of the connection, then
// every field of every row read, against the plain read of the same SELECT
// through the client interface (prepared once, columns copied as bytes).
// Prints both and their ratio (target <= 1.5); exits with 1 when a ratio
// misses it.

#include "bench/FirebirdBench.h"
#include "datafile/connection/KwFIBConnection.h"
#include "datafile/connection/KwFIBDatabase.h"
#include "platform/fibplus/FIBDatabase.h"
#include "platform/fibplus/FIBTransaction.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>

using namespace FirebirdBench;

namespace {

// Every field of every row of the connection's reader, by its type.
TTimedRead ReadConnection(TkwFIBConnection &AConnection, int ARows)
{
    TTimedRead read;
    QElapsedTimer timer;
    timer.start();
    IDataSetSourcePtr source = AConnection.ExecuteReader(SelectText());
    read.OpenMs = timer.nsecsElapsed() / 1e6;
    TDataSet &dataSet = *source->DataSet();
    const qint64 sum = SumEveryField(dataSet, *source);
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

    {
        TFIBDatabase database;
        database.SetDatabaseName(folder.DatabaseName());
        database.CreateDatabase();
        database.Disconnect();
    }
    TkwFIBConnection connection(true);
    connection.Open(folder.DatabaseName(), QStringLiteral("SYSDBA"), QString(), false);
    TFIBDatabase &database = *connection.Database();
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
                [&] { return ReadConnection(connection, rows); });
            met = PrintResults(rows, best, 1.5, "client interface, plain           ",
                               "connection reader, every field    ", "  of which ExecuteReader (loading) ")
                  && met;
        }
        transaction.Commit();
    }
    connection.Close();
    return met ? 0 : 1;
}
