// Measures the contact record over a new data file of the current format
// (local file, warm cache), at 10,000 and at 100,000 contacts:
//  - saving them through the contact mapper, all inside one enclosing
//    transaction, against raw inserts of the same columns (same values where
//    the contact sets them) through V_Contact, one statement prepared once, in
//    one transaction, keys from the same generator (target <= 3);
//  - listing them through the record gateway with every field of every row
//    read, against the plain read of the same SELECT through the client
//    interface: prepared once, columns copied as bytes (target <= 1.5).
// Saves best of 3 (the mapper's last contacts are then listed); lists best
// of 5. QAB_BENCH_ROWS sets one other count for quick
// runs. Exits with 1 when a ratio misses its target.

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

#include <ibase.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace FirebirdBench;

namespace {

constexpr int kSaveRounds = 3;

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
std::vector<TSampleColumn> SampleColumns()
{
    const IDataSetSourcePtr rows =
        Conn()->ExecuteQuery(QStringLiteral("SELECT FIRST 1 * FROM V_Contact ORDER BY C_ID DESC"), dstReader);
    return NonNullColumns(*rows->DataSet());
}

// The same columns inserted raw, as plainly as the client interface allows:
// one statement prepared once and one transaction; every row's message is the
// sample row's bytes with the contact's own texts copied in as bytes, encoded
// beforehand.
double SaveRaw(TFIBDatabase &ADatabase, const std::vector<TSampleColumn> &AColumns, int ACount)
{
    using namespace Firebird;
    QStringList names;
    QStringList values;
    std::vector<const TSampleColumn *> inputs;
    for (const TSampleColumn &column : AColumns) {
        names.append(column.Name);
        if (column.Name == QStringLiteral("C_ID")) {
            values.append(QStringLiteral("GEN_ID(G_Contact_ID, 1)"));
        } else {
            values.append(QStringLiteral("?"));
            inputs.push_back(&column);
        }
    }
    TFIBTransaction transaction(&ADatabase);
    transaction.SetMode(TFIBTransactionMode::tmReadWrite);
    transaction.StartTransaction();
    TFIBStatus status;
    const QByteArray sql =
        QStringLiteral("INSERT INTO V_Contact (%1) VALUES (%2)").arg(names.join(u','), values.join(u',')).toUtf8();
    IStatement *statement = ADatabase.Attachment()->prepare(&status, transaction.Handle(),
                                                            static_cast<unsigned>(sql.size()), sql.constData(), 3, 0);
    status.Check();
    IMessageMetadata *meta = statement->getInputMetadata(&status);
    status.Check();
    std::vector<unsigned char> base(meta->getMessageLength(&status), 0);
    // Where each contact's own texts go: the message offset and the row's bytes.
    struct TText
    {
        unsigned Offset;
        unsigned Length;
        std::vector<QByteArray> Rows;
    };
    std::vector<TText> texts;
    for (unsigned i = 0; i < inputs.size(); ++i) {
        const TSampleColumn &column = *inputs[i];
        const unsigned type = meta->getType(&status, i) & ~1u;
        const unsigned offset = meta->getOffset(&status, i);
        const unsigned length = meta->getLength(&status, i);
        const short notNull = 0;
        std::memcpy(base.data() + meta->getNullOffset(&status, i), &notNull, 2);
        const bool ownText = column.Name == QStringLiteral("C_GUID") || ContactTexts(0).contains(column.Name);
        if (ownText && type == SQL_VARYING) {
            TText text{offset, length, {}};
            text.Rows.reserve(static_cast<size_t>(ACount));
            for (int row = 0; row < ACount; ++row) {
                const QString value = column.Name == QStringLiteral("C_GUID")
                                          ? QUuid::createUuid().toString(QUuid::WithBraces).toUpper()
                                          : ContactTexts(row).value(column.Name);
                text.Rows.push_back(value.toUtf8().left(length));
            }
            texts.push_back(std::move(text));
        } else {
            PutValue(base.data(), type, offset, length, column.Value, column.IsDateTime);
        }
    }

    QElapsedTimer timer;
    timer.start();
    std::vector<unsigned char> message(base.size());
    for (int row = 0; row < ACount; ++row) {
        std::memcpy(message.data(), base.data(), base.size());
        for (const TText &text : texts) {
            const QByteArray &bytes = text.Rows[static_cast<size_t>(row)];
            const auto length = static_cast<unsigned short>(bytes.size());
            std::memcpy(message.data() + text.Offset, &length, 2);
            std::memcpy(message.data() + text.Offset + 2, bytes.constData(), length);
        }
        statement->execute(&status, transaction.Handle(), meta, message.data(), nullptr, nullptr);
        status.Check();
    }
    meta->release();
    statement->free(&status);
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

    bool met = true;
    for (const int count : RowCounts()) {
        // Rounds of each side in turn, each into an empty table; the best of
        // each. The mapper's contacts of the last round stay for the list.
        double bestRaw = 1e30;
        double mapper = 1e30;
        for (int round = 0; round < kSaveRounds; ++round) {
            bestRaw = std::min(bestRaw, SaveRaw(database, columns, count));
            ExecCommitted(QStringLiteral("DELETE FROM V_Contact"));
            mapper = std::min(mapper, SaveThroughMapper(count));
            if (round + 1 < kSaveRounds)
                ExecCommitted(QStringLiteral("DELETE FROM V_Contact"));
        }
        const double saveRatio = mapper / bestRaw;
        std::printf("saving %d contacts, %zu columns each\n", count, columns.size());
        std::printf("  raw prepared inserts, one transaction      %9.1f ms (best of %d)\n", bestRaw, kSaveRounds);
        std::printf("  contact mapper, one enclosing transaction  %9.1f ms (best of %d)\n", mapper, kSaveRounds);
        std::printf("  ratio %.2f (target <= 3)%s\n", saveRatio, saveRatio <= 3 ? "" : "  MISSED");
        met = met && saveRatio <= 3;

        TFIBTransaction transaction(&database);
        transaction.SetMode(TFIBTransactionMode::tmReadCommittedReadOnly);
        transaction.StartTransaction();
        int gatewayRows = 0;
        TBestTimes best;
        {
            TPlainReader plain(database, transaction, ListSQL());
            best = BestOf(
                [&] {
                    int directRows = 0;
                    const double ms = plain.Read(directRows);
                    CheckRowCount(directRows, count);
                    return ms;
                },
                [&] { return ListThroughGateway(gatewayRows); });
        }
        transaction.Commit();
        CheckRowCount(gatewayRows, count);
        const double listRatio = best.Side / best.Direct;
        std::printf("listing %d contacts, every field (best of %d)\n", count, kRuns);
        std::printf("  client interface, plain                    %9.2f ms\n", best.Direct);
        std::printf("  contact gateway, every field read          %9.2f ms\n", best.Side);
        std::printf("    of which the query (loading)             %9.2f ms\n", best.Open);
        std::printf("  ratio %.2f (target <= 1.5)%s\n", listRatio, listRatio <= 1.5 ? "" : "  MISSED");
        met = met && listRatio <= 1.5;
        ExecCommitted(QStringLiteral("DELETE FROM V_Contact"));
    }

    TVxDBFileBase::FreeSole();
    UnregisterRecordsLayer();
    TCalendarServices::Register({});
    SetCurrConnectionProvider({});
    return met ? 0 : 1;
}
