// Measures the conversion of a data file of the previous Firebird format
// holding 10,000 contacts (QAB_BENCH_ROWS gives another count) into a new
// file of the current format, through the converter as the program runs it,
// against a raw copy of the same rows: the same new file made, then every
// contact's columns that both formats have read from the original and
// inserted through one statement prepared once, in one transaction (target
// <= 3). Best of 3 each, local files, warm cache. Exits with 1 when the
// ratio misses its target.

#include "bench/BenchDataFile.h"
#include "bench/FirebirdBench.h"
#include "converters/Vx3FirebirdDBFileUpgrader.h"
#include "datafile/connection/KwFIBConnection.h"
#include "datafile/connection/KwFIBDatabase.h"
#include "datafile/dbfile/Vx5FirebirdDBFile.h"
#include "datafile/dbfile/VxFirebirdDBFile.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/DateTime.h"
#include "platform/fibplus/FIBDatabase.h"
#include "platform/fibplus/FIBQuery.h"
#include "platform/fibplus/FIBTransaction.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <QtCore/QUuid>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

using namespace FirebirdBench;

namespace {

constexpr int kConversionRounds = 3;
constexpr double kTarget = 3.0;

TFIBDatabase &DatabaseOf(TVxDBFileBase &AFile)
{
    auto *conn = dynamic_cast<TkwFIBConnection *>(AFile.Conn());
    if (conn == nullptr)
        throw std::runtime_error("the data file has no Firebird connection");
    return *conn->Database();
}

// The columns of a table, upper case, in their order.
QStringList ColumnsOf(TkwConnectionBase *AConn, const QString &ATable)
{
    QStringList names;
    IDataSetSourcePtr rows = AConn->ExecuteReader(
        QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = %1 "
                       "ORDER BY RDB$FIELD_POSITION")
            .arg(AConn->StrToSQL(ATable.toUpper())));
    for (; !rows->Eof(); rows->Next())
        names << rows->Fields()[0]->AsString();
    return names;
}

// A previous-format file with the rows of a new file and ACount contacts,
// each with its names, company, address, phones and e-mail (inserted raw, in
// one transaction).
void MakeOriginal(const QString &AFile, int ACount)
{
    TVxFirebirdDBFile file;
    file.NewForPrevVer(AFile, QString(), [&file](TkwConnectionBase *AConn, const QString &APassword) {
        file.WriteConversionTargetRows(AConn, APassword);
    });
    TkwConnectionBase *conn = file.Conn();
    // Every NOT NULL column gets a plain value of its type.
    QSet<QString> required;
    {
        IDataSetSourcePtr rows = conn->ExecuteReader(
            QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                           "WHERE RDB$RELATION_NAME = 'T_CONTACT' AND RDB$NULL_FLAG = 1"));
        for (; !rows->Eof(); rows->Next())
            required.insert(rows->Fields()[0]->AsString());
    }
    IDataSetSourcePtr shape = conn->CreateDataHolder(QStringLiteral("T_Contact"), false);
    const QStringList texts{QStringLiteral("C_FIRSTNAME"),     QStringLiteral("C_LASTNAME"),
                            QStringLiteral("C_FULLNAME"),      QStringLiteral("C_COMPANY"),
                            QStringLiteral("C_EMAIL"),         QStringLiteral("C_BUSINESSSTREET"),
                            QStringLiteral("C_BUSINESSCITY"),  QStringLiteral("C_BUSINESSPHONE"),
                            QStringLiteral("C_HOMEPHONE"),     QStringLiteral("C_MOBILE")};
    QStringList columns;
    QList<TField *> fields;
    for (TField *field : FieldsOf(*shape->DataSet())) {
        const QString name = field->FieldName().toUpper();
        if (required.contains(name) || texts.contains(name)) {
            columns << name;
            fields << field;
        }
    }
    TFIBDatabase &database = DatabaseOf(file);
    TFIBTransaction transaction(&database);
    transaction.SetMode(TFIBTransactionMode::tmReadWrite);
    transaction.StartTransaction();
    TFIBQuery insert(&database, &transaction);
    insert.SetParamCheck(false);
    insert.SetSQL(QStringLiteral("INSERT INTO T_Contact (%1) VALUES (%2)")
                      .arg(columns.join(u','), QStringList(columns.size(), QStringLiteral("?")).join(u',')));
    insert.Prepare();
    const TDateTime now = TDateTimeConv::Now();
    for (int id = 1; id <= ACount; ++id) {
        for (int i = 0; i < columns.size(); ++i) {
            const QString &name = columns[i];
            TFIBParam &param = insert.Param(i);
            if (name == QLatin1String("C_ID"))
                param.SetAsInteger(id);
            else if (name == QLatin1String("C_FIRSTNAME"))
                param.SetAsString(QStringLiteral("First%1").arg(id % 300));
            else if (name == QLatin1String("C_LASTNAME"))
                param.SetAsString(QStringLiteral("Lastname-%1").arg(id % 900));
            else if (name == QLatin1String("C_FULLNAME"))
                param.SetAsString(QStringLiteral("First%1 Lastname-%2").arg(id % 300).arg(id % 900));
            else if (name == QLatin1String("C_COMPANY"))
                param.SetAsString(QStringLiteral("Company number %1 Ltd").arg(id % 50));
            else if (name == QLatin1String("C_EMAIL"))
                param.SetAsString(QStringLiteral("person%1@example.org").arg(id));
            else if (name == QLatin1String("C_BUSINESSSTREET"))
                param.SetAsString(QStringLiteral("%1 Harbour Road").arg(id % 120));
            else if (name == QLatin1String("C_BUSINESSCITY"))
                param.SetAsString(id % 3 ? QStringLiteral("Oslo") : QStringLiteral("Bergen"));
            else if (name == QLatin1String("C_BUSINESSPHONE"))
                param.SetAsString(QStringLiteral("+47 555 %1").arg(10000 + id));
            else if (name == QLatin1String("C_HOMEPHONE"))
                param.SetAsString(QStringLiteral("+47 222 %1").arg(10000 + id));
            else if (name == QLatin1String("C_MOBILE"))
                param.SetAsString(QStringLiteral("+47 900 %1").arg(10000 + id));
            else if (name.endsWith(QLatin1String("CALENDARID")) || name == QLatin1String("C_CREATOR") ||
                     name == QLatin1String("C_MODIFIER"))
                param.SetAsInteger(1);
            else {
                switch (fields[i]->DataType()) {
                case TFieldType::ftString: param.SetAsString(QStringLiteral("x")); break;
                case TFieldType::ftDateTime:
                case TFieldType::ftDate: param.SetAsDateTime(now); break;
                case TFieldType::ftBoolean: param.SetAsBoolean(false); break;
                default: param.SetAsInteger(0); break;
                }
            }
        }
        insert.ExecQuery();
        insert.Close();
    }
    transaction.Commit();
    file.Close(nullptr, false, false);
}

TCreateVxDBFileProc OpenerOf(const QString &AFile)
{
    return [AFile]() -> std::unique_ptr<TVxDBFileBase> {
        auto file = std::make_unique<TVxFirebirdDBFile>();
        file->Open(AFile, QString());
        return file;
    };
}

// The whole conversion into ATarget, as the program runs it; milliseconds.
double Convert(const QString &AOriginal, const QString &ATarget)
{
    QElapsedTimer timer;
    timer.start();
    {
        TVx3FirebirdDBFileUpgrader upgrader(OpenerOf(AOriginal), AOriginal, ATarget);
        upgrader.StartUpgrade();
    }
    return timer.nsecsElapsed() / 1e6;
}

// The raw copy: the same new file, then the contacts' columns that both
// formats have, one prepared statement, one transaction; milliseconds, and
// the share of making the new file in ANewFileMs.
double CopyRaw(const QString &AOriginal, const QString &ATarget, int ACount, double &ANewFileMs)
{
    QElapsedTimer timer;
    timer.start();
    TVxFirebirdDBFile original;
    original.Open(AOriginal, QString());
    TVx5FirebirdDBFile target;
    target.New(ATarget, QString());
    ANewFileMs = timer.nsecsElapsed() / 1e6;
    const QStringList targetColumns = ColumnsOf(target.Conn(), QStringLiteral("T_Contact"));
    QStringList columns;
    for (const QString &name : ColumnsOf(original.Conn(), QStringLiteral("T_Contact")))
        if (targetColumns.contains(name))
            columns << name;
    // The one column the current format requires that the previous one
    // lacks: every row gets a new GUID, as the converter gives it.
    QStringList inserted = columns;
    inserted << QStringLiteral("C_GUID");

    TFIBDatabase &from = DatabaseOf(original);
    TFIBDatabase &to = DatabaseOf(target);
    TFIBTransaction reading(&from);
    reading.SetMode(TFIBTransactionMode::tmReadCommittedReadOnly);
    reading.StartTransaction();
    TFIBTransaction writing(&to);
    writing.SetMode(TFIBTransactionMode::tmReadWrite);
    writing.StartTransaction();
    TFIBQuery select(&from, &reading);
    select.SetSQL(QStringLiteral("SELECT %1 FROM T_Contact ORDER BY C_ID").arg(columns.join(u',')));
    TFIBQuery insert(&to, &writing);
    insert.SetParamCheck(false);
    insert.SetSQL(QStringLiteral("INSERT INTO T_Contact (%1) VALUES (%2)")
                      .arg(inserted.join(u','), QStringList(inserted.size(), QStringLiteral("?")).join(u',')));
    insert.Prepare();
    int rows = 0;
    for (select.ExecQuery(); !select.Eof(); select.Next()) {
        for (int i = 0; i < columns.size(); ++i)
            insert.Param(i).SetValue(select.FieldValue(i));
        insert.Param(columns.size()).SetAsString(QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
        insert.ExecQuery();
        insert.Close();
        ++rows;
    }
    select.Close();
    writing.Commit();
    reading.Commit();
    target.Close(nullptr, false, false);
    original.Close(nullptr, false, false);
    CheckRowCount(rows, ACount);
    return timer.nsecsElapsed() / 1e6;
}

int CountContacts(const QString &AFile)
{
    TVx5FirebirdDBFile file;
    file.Open(AFile, QString());
    IDataSetSourcePtr rows = file.Conn()->ExecuteReader(QStringLiteral("SELECT Count(*) FROM T_Contact"));
    const int count = rows->Fields()[0]->AsInteger();
    file.Close(nullptr, false, false);
    return count;
}

} // namespace

int main(int argc, char **argv)
{
    TBenchFolder folder;
    const QString base = QFileInfo(folder.DatabaseName()).path();
    // Settings files of this run stay in the bench's own folder.
    KeepSettingsIn(base);
    QCoreApplication app(argc, argv);
    TDataFileLayers layers;

    bool ok = false;
    int count = qEnvironmentVariableIntValue("QAB_BENCH_ROWS", &ok);
    if (!ok || count <= 0)
        count = 10000;
    const QString original = base + QStringLiteral("/Book.vktx");
    try {
        MakeOriginal(original, count);
        double converted = 1e30;
        double raw = 1e30;
        double newFile = 1e30;
        for (int round = 0; round < kConversionRounds; ++round) {
            const QString target = base + QStringLiteral("/Converted%1.vktw").arg(round);
            converted = std::min(converted, Convert(original, target));
            CheckRowCount(CountContacts(target), count);
            QFile::remove(target);
            const QString copy = base + QStringLiteral("/Raw%1.vktw").arg(round);
            double newFileMs = 0;
            raw = std::min(raw, CopyRaw(original, copy, count, newFileMs));
            newFile = std::min(newFile, newFileMs);
            QFile::remove(copy);
        }
        const double ratio = converted / raw;
        std::printf("converting a previous-format file of %d contacts into the current format\n", count);
        std::printf("  raw copy: new file, prepared insert, one transaction  %9.1f ms (best of %d)\n", raw,
                    kConversionRounds);
        std::printf("    of which opening the original and the new file     %9.1f ms\n", newFile);
        std::printf("  the converter, as the program runs it                 %9.1f ms (best of %d)\n", converted,
                    kConversionRounds);
        std::printf("  ratio %.2f (target <= %.0f)%s\n", ratio, kTarget, ratio <= kTarget ? "" : "  MISSED");
        // The same without making the new file, which both sides do alike.
        if (raw > newFile)
            std::printf("  rows alone (either side less the raw copy's opening): ratio %.2f\n",
                        (converted - newFile) / (raw - newFile));
        return ratio <= kTarget ? 0 : 1;
    } catch (const std::exception &e) {
        std::printf("the benchmark failed: %s\n", e.what());
        return 1;
    }
}
