// Measures the reminder rows that saving contacts with both yearly reminders
// on writes, over a new data file of the current format with five active
// users: 1,000 contacts saved one by one through the contact mapper (each in
// a transaction of its own: the contact, its birthday and anniversary events,
// their two links and ten reminder rows), against raw inserts of the same
// rows through the same views, every statement prepared once, one
// transaction per contact, keys from the same generators (target <= 3).
// Then 100 of those contacts renamed one by one, which rewrites the texts of
// their reminder rows, with the statements per save printed; then twice as
// many contacts again added (raw) and the same contacts renamed once more:
// the reminder rows of a record are found by record type and key through
// their index, so a rename should cost the same with three times the rows.
// Best of 3 rounds. QAB_BENCH_ROWS sets another count for quick runs;
// QAB_BENCH_TRACE lists the statements ten contact saves run.
// Exits with 1 when the ratio misses its target.

#include "bench/BenchDataFile.h"
#include "bench/FirebirdBench.h"
#include "calendar/CalendarLayer.h"
#include "datafile/connection/KwFIBConnection.h"
#include "datafile/connection/KwFIBDatabase.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "persistence/connection/CurrConnection.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Fields.h"
#include "platform/fibplus/FIBDatabase.h"
#include "platform/fibplus/FIBQuery.h"
#include "platform/fibplus/FIBTransaction.h"
#include "records/contacts/Contact.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QUuid>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace FirebirdBench;

namespace {

constexpr int kRounds = 3;
constexpr int kRenames = 100;

int ContactCount()
{
    bool ok = false;
    const int count = qEnvironmentVariableIntValue("QAB_BENCH_ROWS", &ok);
    return ok && count > 0 ? count : 1000;
}

TDateTime Day(int AYear, int AMonth, int ADay)
{
    return TDateTimeConv::EncodeDate(AYear, AMonth, ADay);
}

void SetTexts(TContact &AContact, int AIndex)
{
    const QHash<QString, QString> texts = ContactTexts(AIndex);
    AContact.SetFirstName(texts.value(QStringLiteral("C_FirstName")));
    AContact.SetLastName(texts.value(QStringLiteral("C_LastName")));
    AContact.SetFullName(texts.value(QStringLiteral("C_FullName")));
}

// Contacts saved one by one with both reminders on; the milliseconds.
double SaveThroughMapper(int ACount, int AFirst)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = AFirst; i < AFirst + ACount; ++i) {
        std::unique_ptr<TContact> contact = TDomainObject::New<TContact>();
        SetTexts(*contact, i);
        contact->SetBirthday(Day(1950 + i % 50, 1 + i % 12, 1 + i % 28));
        contact->SetRemindBirthday(true);
        contact->SetAnniversary(Day(1975 + i % 40, 1 + (i + 5) % 12, 1 + (i + 9) % 28));
        contact->SetRemindAnniversary(true);
        contact->Save();
    }
    return timer.nsecsElapsed() / 1e6;
}

// One view's sample row (the last one written) as a prepared insert of its
// columns that are not NULL; the keys the raw side changes per row are
// named.
class TRawRow
{
public:
    TRawRow(TFIBDatabase &ADatabase, TFIBTransaction &ATransaction, const QString &AView, const QString &AWhere)
        : FQuery(&ADatabase, &ATransaction)
    {
        const IDataSetSourcePtr rows = Conn()->ExecuteQuery(
            QStringLiteral("SELECT FIRST 1 * FROM %1 WHERE %2").arg(AView, AWhere), dstReader);
        QStringList columns;
        QStringList marks;
        TDataSet &dataSet = *rows->DataSet();
        for (int i = 0; i < dataSet.FieldCount(); ++i) {
            TField *field = dataSet.Fields().Field(i);
            if (field->IsNull())
                continue;
            columns.append(field->FieldName());
            marks.append(QStringLiteral("?"));
            const bool time = field->DataType() == TFieldType::ftDateTime;
            const Variant value = time ? Variant(double(field->AsDateTime())) : field->Value();
            FValues.push_back({field->FieldName().toUpper(), value, time});
        }
        FQuery.SetSQL(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(AView, columns.join(u','), marks.join(u',')));
        FQuery.Prepare();
    }

    // Writes the sample with the named columns changed.
    void Insert(const QHash<QString, Variant> &AChangedColumns)
    {
        QHash<QString, Variant> changedByName;
        for (auto it = AChangedColumns.constBegin(); it != AChangedColumns.constEnd(); ++it)
            changedByName.insert(it.key().toUpper(), it.value());
        for (size_t i = 0; i < FValues.size(); ++i) {
            const TValue &value = FValues[i];
            const auto changed = changedByName.constFind(value.Column);
            const Variant &v = changed != changedByName.constEnd() ? changed.value() : value.Value;
            if (value.Time)
                FQuery.Param(int(i)).SetAsDateTime(v.toDouble());
            else
                FQuery.Param(int(i)).SetValue(v);
        }
        FQuery.ExecQuery();
        FQuery.Close();
    }

private:
    struct TValue
    {
        QString Column;
        Variant Value;
        bool Time;
    };
    TFIBQuery FQuery;
    std::vector<TValue> FValues;
};

QString NewGUID()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

// The same rows raw: per contact a transaction with its row, two events,
// two links and ten reminder rows. The samples are the mapper's last
// contact's rows.
double SaveRaw(TFIBDatabase &ADatabase, int ACount, int AFirst)
{
    const int contact = Conn()
                            ->ExecuteQuery(QStringLiteral("SELECT MAX(C_ID) FROM V_Contact"), dstReader)
                            ->Fields()
                            .Field(0)
                            ->AsInteger();
    TFIBTransaction transaction(&ADatabase);
    transaction.SetMode(TFIBTransactionMode::tmReadWrite);
    transaction.StartTransaction();
    TRawRow contactRow(ADatabase, transaction, QStringLiteral("V_Contact"), QStringLiteral("C_ID = %1").arg(contact));
    std::vector<std::unique_ptr<TRawRow>> eventRows;
    std::vector<std::unique_ptr<TRawRow>> linkRows;
    std::vector<std::vector<std::unique_ptr<TRawRow>>> reminderRows;
    for (int type : {1, 2}) {
        const QString findEvent =
            QStringLiteral("SELECT C_EventID FROM V_ContactEvent WHERE C_ContactID = %1 AND C_AnniversaryType = %2")
                .arg(contact)
                .arg(type);
        const int event = Conn()->ExecuteQuery(findEvent, dstReader)->Fields().Field(0)->AsInteger();
        eventRows.push_back(std::make_unique<TRawRow>(ADatabase, transaction, QStringLiteral("V_Event"),
                                                      QStringLiteral("C_ID = %1").arg(event)));
        linkRows.push_back(std::make_unique<TRawRow>(ADatabase, transaction, QStringLiteral("V_ContactEvent"),
                                                     QStringLiteral("C_EventID = %1").arg(event)));
        std::vector<std::unique_ptr<TRawRow>> users;
        for (int user = 1; user <= 5; ++user)
            users.push_back(std::make_unique<TRawRow>(
                ADatabase, transaction, QStringLiteral("V_Reminder_All"),
                QStringLiteral("C_InfoTypeID = 2 AND C_InfoID = %1 AND C_UserID = %2").arg(event).arg(user)));
        reminderRows.push_back(std::move(users));
    }
    TFIBQuery keys(&ADatabase, &transaction);
    keys.SetSQL(QStringLiteral("SELECT GEN_ID(G_Contact_ID, 1), GEN_ID(G_Event_ID, 1), GEN_ID(G_Event_ID, 1) "
                               "FROM RDB$DATABASE"));
    keys.Prepare();
    TFIBQuery reminderKey(&ADatabase, &transaction);
    reminderKey.SetSQL(QStringLiteral("SELECT GEN_ID(G_Reminder_ID, 1) FROM RDB$DATABASE"));
    reminderKey.Prepare();
    transaction.Commit();

    QElapsedTimer timer;
    timer.start();
    for (int i = AFirst; i < AFirst + ACount; ++i) {
        transaction.StartTransaction();
        keys.ExecQuery();
        const int contactKey = keys.AsString(0).toInt();
        const int eventKeys[2] = {keys.AsString(1).toInt(), keys.AsString(2).toInt()};
        keys.Close();
        const QHash<QString, QString> texts = ContactTexts(i);
        contactRow.Insert({{QStringLiteral("C_ID"), contactKey},
                           {QStringLiteral("C_GUID"), NewGUID()},
                           {QStringLiteral("C_FullName"), texts.value(QStringLiteral("C_FullName"))},
                           {QStringLiteral("C_FirstName"), texts.value(QStringLiteral("C_FirstName"))},
                           {QStringLiteral("C_LastName"), texts.value(QStringLiteral("C_LastName"))}});
        for (int e = 0; e < 2; ++e) {
            eventRows[size_t(e)]->Insert({{QStringLiteral("C_ID"), eventKeys[e]},
                                          {QStringLiteral("C_GUID"), NewGUID()},
                                          {QStringLiteral("C_Subject"), texts.value(QStringLiteral("C_FullName"))}});
            linkRows[size_t(e)]->Insert({{QStringLiteral("C_ContactID"), contactKey},
                                         {QStringLiteral("C_EventID"), eventKeys[e]}});
            for (const std::unique_ptr<TRawRow> &reminder : reminderRows[size_t(e)]) {
                reminderKey.ExecQuery();
                const int key = reminderKey.AsString(0).toInt();
                reminderKey.Close();
                reminder->Insert({{QStringLiteral("C_ID"), key},
                                  {QStringLiteral("C_GUID"), NewGUID()},
                                  {QStringLiteral("C_InfoID"), eventKeys[e]},
                                  {QStringLiteral("C_Subject"), texts.value(QStringLiteral("C_FullName"))}});
            }
        }
        transaction.Commit();
    }
    return timer.nsecsElapsed() / 1e6;
}

// The first kRenames contacts renamed one by one (their events and reminder
// rows follow);
// the milliseconds and the statements per contact.
double RenameAll(TFIBDatabase &ADatabase, double &AStatements)
{
    const IDataSetSourcePtr keys = Conn()->ExecuteQuery(
        QStringLiteral("SELECT FIRST %1 C_ID FROM V_Contact WHERE C_RemindBirthday = 1 ORDER BY C_ID").arg(kRenames),
        dstReader);
    std::vector<int> ids;
    for (; !keys->Eof(); keys->Next())
        ids.push_back(keys->Fields().Field(0)->AsInteger());
    ADatabase.ResetStatementCounts();
    QElapsedTimer timer;
    timer.start();
    for (int id : ids) {
        std::unique_ptr<TContact> contact = TDomainObject::New<TContact>(id);
        contact->SetFullName(contact->GetFullName() + QStringLiteral(" Jr."));
        contact->Save();
    }
    AStatements = ids.empty() ? 0 : double(ADatabase.StatementCounts().Executed) / double(ids.size());
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    TBenchFolder folder;
    KeepSettingsIn(QFileInfo(folder.DatabaseName()).path());
    QCoreApplication app(argc, argv);
    TDataFileLayers layers;
    RegisterCalendarLayer();
    TVxDBFileBase::InstallCurrConnectionProvider();
    TVxDBFileBase::Sole()->New(folder.DatabaseName(), QString());
    auto *fib = dynamic_cast<TkwFIBConnection *>(Conn());
    if (fib == nullptr) {
        std::printf("the data file has no Firebird connection\n");
        return 1;
    }
    TFIBDatabase &database = *fib->Database();
    for (int id = 2; id <= 5; ++id)
        ExecCommitted(QStringLiteral("INSERT INTO T_User (C_ID, C_Name, C_Active, C_Super, C_ReadOnly, "
                                     "C_CanEditFolder, C_CanEditLabelType, C_Rights, C_Level) VALUES "
                                     "(%1, 'USER%1', 1, 0, 0, 1, 1, 0, 0)")
                          .arg(id));
    const int count = ContactCount();
    const auto clear = [] {
        // The reminder rows first: fewer rows for the events' delete
        // trigger to look through.
        ExecCommitted(QStringLiteral("DELETE FROM T_Reminder"));
        ExecCommitted(QStringLiteral("DELETE FROM V_ContactEvent"));
        ExecCommitted(QStringLiteral("DELETE FROM V_Event"));
        ExecCommitted(QStringLiteral("DELETE FROM V_Contact"));
    };
    // QAB_BENCH_TRACE lists the statements ten contact saves run.
    if (qEnvironmentVariableIsSet("QAB_BENCH_TRACE")) {
        QHash<QString, int> texts;
        database.SetStatementTrace([&texts](const QString &ASQL, TFIBDatabase::TStatementEvent AEvent) {
            if (AEvent == TFIBDatabase::TStatementEvent::seExecuted)
                ++texts[ASQL.left(150)];
        });
        SaveThroughMapper(10, 0);
        database.SetStatementTrace({});
        for (auto it = texts.cbegin(); it != texts.cend(); ++it)
            std::printf("%6d  %s\n", it.value(), qPrintable(it.key()));
        clear();
    }
    // Warm-up. Each round starts empty: one contact saved by the mapper is
    // the raw side's sample, then the raw rows, then the mapper's (whose
    // last round stays for the renames).
    SaveThroughMapper(50, 0);
    double mapper = 1e30;
    double raw = 1e30;
    for (int round = 0; round < kRounds; ++round) {
        clear();
        SaveThroughMapper(1, 0);
        raw = std::min(raw, SaveRaw(database, count, 1));
        clear();
        database.ResetStatementCounts();
        mapper = std::min(mapper, SaveThroughMapper(count, 1));
    }
    const double saveStatements = double(database.StatementCounts().Executed) / count;
    const double savePrepares = double(database.StatementCounts().Prepared) / count;
    const int reminders = Conn()->ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM T_Reminder"), dstReader)
                              ->Fields().Field(0)->AsInteger();
    const double ratio = mapper / raw;
    std::printf("saving %d contacts with both reminders on, five active users, a transaction per contact\n", count);
    std::printf("  raw prepared inserts (contact, 2 events, 2 links, 10 reminder rows) %9.1f ms (best of %d)\n",
                raw, kRounds);
    std::printf("  contact mapper                                                       %9.1f ms (best of %d)\n",
                mapper, kRounds);
    std::printf("  reminder rows in the file: %d\n", reminders);
    std::printf("  statements per contact %.1f, prepared per contact %.1f (raw: 17 and 0)\n", saveStatements,
                savePrepares);
    std::printf("  ratio %.2f (target <= 3)%s\n", ratio, ratio <= 3 ? "" : "  MISSED");
    std::fflush(stdout);
    double statements = 0;
    const int renames = std::min(kRenames, count + 1);
    const double renamed = RenameAll(database, statements);
    std::printf("renaming %d of those contacts one by one (the texts of their reminder rows follow)\n", kRenames);
    std::printf("  %9.1f ms, %.3f ms and %.1f statements per contact\n", renamed, renamed / renames, statements);
    std::fflush(stdout);
    // Three times the reminder rows: the same renames again.
    SaveRaw(database, 2 * count, count + 1);
    const int moreReminders = Conn()->ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM T_Reminder"), dstReader)
                                  ->Fields().Field(0)->AsInteger();
    const double renamedAgain = RenameAll(database, statements);
    std::printf("the same renames with %d reminder rows in the file (%d before)\n", moreReminders, reminders);
    std::printf("  %9.1f ms, %.3f ms per contact; growth %.2f (1.00: the rename does not grow with the rows)\n",
                renamedAgain, renamedAgain / renames, renamedAgain / renamed);
    UnregisterCalendarLayer();
    return ratio <= 3 ? 0 : 1;
}
