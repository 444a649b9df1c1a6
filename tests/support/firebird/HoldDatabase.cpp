// A second program of ours holding a data file through the embedded engine:
// "qab_hold_database <file> [<statement>]" attaches to the file, runs the
// statement (if given) in a transaction it commits, writes "ready" on its
// standard output and keeps the file open until its standard input ends.
#include "platform/fibplus/FIBDatabase.h"
#include "platform/fibplus/FIBQuery.h"
#include "platform/fibplus/FIBTransaction.h"

#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <file> [<statement>]\n", argv[0]);
        return 2;
    }
    try {
        TFIBDatabase database;
        database.SetDatabaseName(QString::fromLocal8Bit(argv[1]));
        database.SetUserName(QStringLiteral("SYSDBA"));
        database.Connect();
        if (argc > 2) {
            TFIBTransaction transaction(&database);
            transaction.StartTransaction();
            TFIBQuery query(&database, &transaction);
            query.SetParamCheck(false);
            query.SetSQL(QString::fromUtf8(argv[2]));
            query.ExecQuery();
            query.Close();
            transaction.Commit();
        }
        std::printf("ready\n");
        std::fflush(stdout);
        while (std::getchar() != EOF) {
        }
        database.Disconnect();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
