// Measures the contact record over a new data file of the current format
// (local file, warm cache):
//  - saving 10k contacts through the contact mapper, all inside one
//    enclosing transaction, against raw prepared inserts of the same columns
//    (same values where the contact sets them) through V_Contact in one
//    transaction, keys from the same generator (target <= 3);
//  - listing them through the record gateway with every field of every row
//    read, against the same SELECT through the client interface with every
//    column decoded (target <= 1.5).
// Raw saves best of 3; the mapper's save runs once (its contacts are then
// listed); lists best of 5. QAB_BENCH_CONTACTS sets another count for quick
// runs.

#include "bench/FirebirdBench.h"
#include "datafile/CalendarServices.h"
#include "datafile/DataFileLayer.h"
#include "datafile/KwFIBConnection.h"
#include "datafile/KwFIBDatabase.h"
#include "datafile/Vx5FirebirdDBFile.h"
#include "datafile/VxDBFileBase.h"
#include "persistence/CurrConnection.h"
#include "platform/fibplus/FIBClient.h"
#include "platform/fibplus/FIBDatabase.h"
#include "platform/fibplus/FIBQuery.h"
#include "platform/fibplus/FIBTransaction.h"
#include "records/Contact.h"
#include "records/ContactGateway.h"
#include "records/RecordsLayer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QUuid>


#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace FirebirdBench;

namespace {

constexpr int kSaveRounds = 3;

// The number of contacts: kRows, or QAB_BENCH_CONTACTS when set (quick runs).
int ContactCount()
{
    static const int count = [] {
        bool ok = false;
        const int value = qEnvironmentVariableIntValue("QAB_BENCH_CONTACTS", &ok);
        return ok && value > 0 ? value : kRows;
    }();
    return count;
}

// The texts of contact number AIndex, by column.
QHash<QString, QString> ContactTexts(int AIndex)
{
    return {
        {QStringLiteral("C_FirstName"), QStringLiteral("First%1").arg(AIndex % 300)},
        {QStringLiteral("C_LastName"), QStringLiteral("Lastname-%1").arg(AIndex % 900)},
        {QStringLiteral("C_FullName"), QStringLiteral("First%1 Lastname-%2").arg(AIndex % 300).arg(AIndex % 900)},
        {QStringLiteral("C_Company"), QStringLiteral("Company number %1 Ltd").arg(AIndex % 50)},
        {QStringLiteral("C_Email"), QStringLiteral("person%1@example.org").arg(AIndex)},
        {QStringLiteral("C_BusinessCity"), AIndex % 3 ? QStringLiteral("Oslo") : QStringLiteral("München")},
        {QStringLiteral("C_BusinessPhone"), QStringLiteral("+47 555 %1").arg(10000 + AIndex)},
        {QStringLiteral("C_Mobile"), QStringLiteral("+47 900 %1").arg(10000 + AIndex)},
    };
}

TkwConnectionBase *Conn()
{
    return TVxDBFileBase::Sole()->Conn();
}

void ExecCommitted(const QString &ASQL)
{
    Conn()->BeginTrans();
    Conn()->ExecuteNonQuery(ASQL);
    Conn()->CommitTrans();
}

// ACount contacts saved through the mapper inside one enclosing transaction.
double SaveThroughMapper(int ACount)
{
    QElapsedTimer timer;
    timer.start();
    Conn()->BeginTrans();
    for (int i = 0; i < ACount; ++i) {
        std::unique_ptr<TContact> contact = TDomainObject::New<TContact>();
        const QHash<QString, QString> texts = ContactTexts(i);
        contact->SetFirstName(texts.value(QStringLiteral("C_FirstName")));
        contact->SetLastName(texts.value(QStringLiteral("C_LastName")));
        contact->SetFullName(texts.value(QStringLiteral("C_FullName")));
        contact->SetCompany(texts.value(QStringLiteral("C_Company")));
        contact->SetEmail(texts.value(QStringLiteral("C_Email")));
        contact->SetBusinessCity(texts.value(QStringLiteral("C_BusinessCity")));
        contact->SetBusinessPhone(texts.value(QStringLiteral("C_BusinessPhone")));
        contact->SetMobile(texts.value(QStringLiteral("C_Mobile")));
        contact->Save();
    }
    Conn()->CommitTrans();
    return timer.nsecsElapsed() / 1e6;
}

// The columns a saved contact's row holds (not NULL), with the row's values.
struct TSampleColumn
{
    QString Name;
    Variant Value;
    bool IsDateTime = false;
};

std::vector<TSampleColumn> SampleColumns()
{
    std::vector<TSampleColumn> columns;
    const IDataSetSourcePtr rows =
        Conn()->ExecuteQuery(QStringLiteral("SELECT FIRST 1 * FROM V_Contact ORDER BY C_ID DESC"), dstReader);
    TDataSet &dataSet = *rows->DataSet();
    for (TField *field : FieldsOf(dataSet)) {
        if (field->IsNull())
            continue;
        const bool isDateTime = field->DataType() == TFieldType::ftDateTime;
        columns.push_back({field->FieldName(), isDateTime ? Variant(field->AsDateTime()) : field->Value(),
                           isDateTime});
    }
    return columns;
}

// The same columns inserted raw: one prepared statement, one transaction.
double SaveRaw(TFIBDatabase &ADatabase, const std::vector<TSampleColumn> &AColumns)
{
    QStringList names;
    QStringList values;
    for (const TSampleColumn &column : AColumns) {
        names.append(column.Name);
        values.append(column.Name == QStringLiteral("C_ID") ? QStringLiteral("GEN_ID(G_Contact_ID, 1)")
                                                             : QLatin1Char(':') + column.Name);
    }
    QElapsedTimer timer;
    timer.start();
    TFIBTransaction transaction(&ADatabase);
    transaction.SetMode(TFIBTransactionMode::tmReadWrite);
    transaction.StartTransaction();
    TFIBQuery insert(&ADatabase, &transaction);
    insert.SetSQL(QStringLiteral("INSERT INTO V_Contact (%1) VALUES (%2)").arg(names.join(u','), values.join(u',')));
    for (int i = 0; i < ContactCount(); ++i) {
        const QHash<QString, QString> texts = ContactTexts(i);
        for (const TSampleColumn &column : AColumns) {
            if (column.Name == QStringLiteral("C_ID"))
                continue;
            TFIBParam &param = insert.ParamByName(column.Name);
            if (column.Name == QStringLiteral("C_GUID"))
                param.SetAsString(QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
            else if (texts.contains(column.Name))
                param.SetAsString(texts.value(column.Name));
            else if (column.IsDateTime)
                param.SetAsDateTime(column.Value.toDouble());
            else
                param.SetValue(column.Value);
        }
        insert.ExecQuery();
    }
    transaction.Commit();
    return timer.nsecsElapsed() / 1e6;
}

// Every field of the row by its type.
qint64 SumContactRow(const std::vector<TField *> &AFields)
{
    qint64 sum = 0;
    for (TField *field : AFields) {
        if (field->IsNull())
            continue;
        switch (field->DataType()) {
        case TFieldType::ftString:
        case TFieldType::ftMemo:
        case TFieldType::ftGuid: sum += field->AsString().size(); break;
        case TFieldType::ftBlob: sum += field->AsBytes().size(); break;
        case TFieldType::ftDateTime:
        case TFieldType::ftDate:
        case TFieldType::ftTime: sum += static_cast<qint64>(field->AsDateTime()); break;
        case TFieldType::ftFloat: sum += static_cast<qint64>(field->AsFloat()); break;
        default: sum += field->AsLargeInt(); break;
        }
    }
    return sum;
}

QString ListSQL()
{
    return QStringLiteral("SELECT * FROM V_Contact WHERE C_DeletedFlag = %1").arg(Conn()->BoolToSQL(false));
}

// The list of all contacts through the gateway, every field read.
TTimedRead ListThroughGateway(int &ARows)
{
    TTimedRead read;
    QElapsedTimer timer;
    timer.start();
    IDataSetSourcePtr source = TContactGateway::FindAllExcludeDeleted(QStringLiteral("V_Contact"), dstReader, QString());
    read.OpenMs = timer.nsecsElapsed() / 1e6;
    TDataSet &dataSet = *source->DataSet();
    const std::vector<TField *> fields = FieldsOf(dataSet);
    qint64 sum = 0;
    int rows = 0;
    for (; !source->Eof(); source->Next()) {
        sum += SumContactRow(fields);
        ++rows;
    }
    read.Ms = timer.nsecsElapsed() / 1e6;
    ARows = rows;
    Sink(sum);
    return read;
}

} // namespace

int main(int argc, char **argv)
{
    TBenchFolder folder;
    // Settings files of this run stay in the bench's own folder.
    const QString home = QFileInfo(folder.DatabaseName()).path() + QStringLiteral("/home");
    QDir().mkpath(home);
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home + QStringLiteral("/data")));
    QCoreApplication app(argc, argv);

    RegisterDataFileLayer();
    RegisterRecordsLayer();
    TCalendarServices::Register([] {
        return QList<TCalendarInfo>{
            {QUuid::fromString(QStringLiteral("{18BDB340-2564-4BF5-8C92-B18201693949}")), QStringLiteral("Gregorian"),
             true}};
    });
    TVxDBFileBase::RegisterSoleClass(DBFileClassOf<TVx5FirebirdDBFile>());
    TVxDBFileBase::InstallCurrConnectionProvider();
    TVxDBFileBase::Sole()->New(folder.DatabaseName(), QString());
    auto *fib = dynamic_cast<TkwFIBConnection *>(Conn());
    if (fib == nullptr) {
        std::printf("the data file has no Firebird connection\n");
        return 1;
    }
    TFIBDatabase &database = *fib->Database();

    // Warm-up, and the columns a saved contact fills.
    SaveThroughMapper(100);
    const std::vector<TSampleColumn> columns = SampleColumns();
    ExecCommitted(QStringLiteral("DELETE FROM V_Contact"));

    // The raw side is cheap: best of three. The mapper's contacts stay for
    // the list (one round: the cost of each of its saves grows with the
    // number of rows already in the table).
    double bestRaw = 1e30;
    for (int round = 0; round < kSaveRounds; ++round) {
        bestRaw = std::min(bestRaw, SaveRaw(database, columns));
        ExecCommitted(QStringLiteral("DELETE FROM V_Contact"));
    }
    const double mapper = SaveThroughMapper(ContactCount());
    std::printf("saving %d contacts, %zu columns each\n", ContactCount(), columns.size());
    std::printf("  raw prepared inserts, one transaction      %9.1f ms (best of %d)\n", bestRaw, kSaveRounds);
    std::printf("  contact mapper, one enclosing transaction  %9.1f ms\n", mapper);
    std::printf("  ratio %.2f (target <= 3)\n", mapper / bestRaw);

    TFIBTransaction transaction(&database);
    transaction.SetMode(TFIBTransactionMode::tmReadCommittedReadOnly);
    transaction.StartTransaction();
    int directRows = 0;
    int gatewayRows = 0;
    const TBestTimes best = BestOf([&] { return ReadDirect(database, transaction, ListSQL(), directRows); },
                                   [&] { return ListThroughGateway(gatewayRows); });
    transaction.Commit();
    if (directRows != ContactCount() || gatewayRows != ContactCount())
        std::printf("unexpected row counts: %d direct, %d through the gateway\n", directRows, gatewayRows);
    std::printf("listing %d contacts, every field (best of %d)\n", ContactCount(), kRuns);
    std::printf("  client interface, decoded                  %9.2f ms\n", best.Direct);
    std::printf("  contact gateway, every field read          %9.2f ms\n", best.Side);
    std::printf("    of which the query (loading)             %9.2f ms\n", best.Open);
    std::printf("  ratio %.2f (target <= 1.5)\n", best.Side / best.Direct);

    TVxDBFileBase::FreeSole();
    UnregisterRecordsLayer();
    TCalendarServices::Register({});
    SetCurrConnectionProvider({});
    return 0;
}
