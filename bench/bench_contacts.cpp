// Measures the contact record over a new data file of the current format
// (local file, warm cache), at 10,000 and at 100,000 contacts:
//  - saving them through the contact mapper, all inside one enclosing
//    transaction, against raw inserts of the same columns (same values where
//    the contact sets them) through V_Contact, one statement prepared once, in
//    one transaction, keys from the same generator (target <= 3);
//  - listing them through the record gateway with every field of every row
//    read, against the plain read of the same SELECT through the client
//    interface: prepared once, columns copied as bytes (target <= 1.5).
//  - with those contacts in the file, single contacts saved one by one as
//    the editor saves them (checked, then saved in a transaction of their
//    own, with their folder link), against a raw insert of the same row, its
//    folder link and a commit, both statements prepared once (target <= 3);
//    the statements each save runs and those the engine had to prepare are
//    printed with it.
//  - the same single saves with the contact list page (listing every contact)
//    and its details pane showing on the offscreen platform, each timed
//    until the events it left for the windows are handled (the new row in
//    the list, the pane's rows, painting), against the raw insert, link and
//    commit; both sides in turn, the median of each (target <= 3, and the
//    same at both sizes).
// Saves best of 3 (the mapper's last contacts are then listed); lists best
// of 5. QAB_BENCH_ROWS sets one other count for quick runs,
// QAB_BENCH_SINGLE_SAVES the number of single saves of a round (200),
// QAB_BENCH_SHOWN_SAVES the number of saves with the page showing (31).
// Exits with 1 when a ratio misses its target.

#include "bench/BenchDataFile.h"
#include "bench/FirebirdBench.h"
#include "bench/RawContactInsert.h"
#include "calendarui/ContactAllFieldsFrame.h"
#include "datafile/connection/KwFIBConnection.h"
#include "datafile/connection/KwFIBDatabase.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "persistence/connection/CurrConnection.h"
#include "platform/fibplus/FIBClient.h"
#include "platform/fibplus/FIBDatabase.h"
#include "platform/fibplus/FIBQuery.h"
#include "platform/fibplus/FIBTransaction.h"
#include "platform/grid/GridTableView.h"
#include "records/contacts/Contact.h"
#include "records/contacts/ContactGateway.h"
#include "records/core/InfoObjectLists.h"
#include "records/types/InfoTypeMgr.h"
#include "shell/infoview/ContactViewForm.h"
#include "ui/KwCreateForm.h"
#include "ui/KwUiLayer.h"
#include "ui/dataedit/InfoDetailsFrame.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QUuid>
#include <QtWidgets/QApplication>

#include <ibase.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

using namespace FirebirdBench;

namespace {

constexpr int kSaveRounds = 3;

// The texts of contact number AIndex.
void SetTexts(TContact &AContact, int AIndex)
{
    const QHash<QString, QString> texts = ContactTexts(AIndex);
    AContact.SetFirstName(texts.value(QStringLiteral("C_FirstName")));
    AContact.SetLastName(texts.value(QStringLiteral("C_LastName")));
    AContact.SetFullName(texts.value(QStringLiteral("C_FullName")));
    AContact.SetCompany(texts.value(QStringLiteral("C_Company")));
    AContact.SetEmail(texts.value(QStringLiteral("C_Email")));
    AContact.SetBusinessCity(texts.value(QStringLiteral("C_BusinessCity")));
    AContact.SetBusinessPhone(texts.value(QStringLiteral("C_BusinessPhone")));
    AContact.SetMobile(texts.value(QStringLiteral("C_Mobile")));
}

// ACount contacts saved through the mapper inside one enclosing transaction.
double SaveThroughMapper(int ACount)
{
    QElapsedTimer timer;
    timer.start();
    Conn()->BeginTrans();
    for (int i = 0; i < ACount; ++i) {
        std::unique_ptr<TContact> contact = TDomainObject::New<TContact>();
        SetTexts(*contact, i);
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
    TFIBTransaction transaction(&ADatabase);
    transaction.SetMode(TFIBTransactionMode::tmReadWrite);
    transaction.StartTransaction();
    TSampleRowInsert insert(ADatabase, transaction, QStringLiteral("V_Contact"), AColumns, QStringLiteral("C_ID"),
                            QStringLiteral("G_Contact_ID"));
    // Each contact's own texts: the column and the rows' bytes.
    struct TText
    {
        const TSampleRowInsert::TTextColumn *Column;
        std::vector<QByteArray> Rows;
    };
    std::vector<TText> texts;
    for (const TSampleRowInsert::TTextColumn &column : insert.TextColumns()) {
        if (column.Name != QStringLiteral("C_GUID") && !ContactTexts(0).contains(column.Name))
            continue;
        TText text{&column, {}};
        text.Rows.reserve(static_cast<size_t>(ACount));
        for (int row = 0; row < ACount; ++row) {
            const QString value = column.Name == QStringLiteral("C_GUID")
                                      ? QUuid::createUuid().toString(QUuid::WithBraces).toUpper()
                                      : ContactTexts(row).value(column.Name);
            text.Rows.push_back(value.toUtf8().left(column.Length));
        }
        texts.push_back(std::move(text));
    }

    QElapsedTimer timer;
    timer.start();
    const std::vector<unsigned char> &base = insert.SampleMessage();
    std::vector<unsigned char> message(base.size());
    for (int row = 0; row < ACount; ++row) {
        std::memcpy(message.data(), base.data(), base.size());
        for (const TText &text : texts)
            TSampleRowInsert::PutText(message.data(), *text.Column, text.Rows[static_cast<size_t>(row)]);
        insert.Execute(transaction, message.data());
    }
    transaction.Commit();
    return timer.nsecsElapsed() / 1e6;
}

// The number of single saves of one round.
int SingleSaveCount()
{
    bool ok = false;
    const int count = qEnvironmentVariableIntValue("QAB_BENCH_SINGLE_SAVES", &ok);
    return ok && count > 0 ? count : 200;
}

// A new contact as the editor files it: its texts and the contacts' default folder.
std::unique_ptr<TContact> NewFiledContact(int AIndex)
{
    std::unique_ptr<TContact> contact = TDomainObject::New<TContact>();
    SetTexts(*contact, AIndex);
    contact->Folders().Add(TInfoTypeMgr::Sole()->GetDefaultFolderID(contact->InfoTypeID()));
    contact->Folders().SetModified(true);
    return contact;
}

struct TSingleSaves
{
    double Ms = 1e30;
    double Statements = 0;  // per save
    double Prepares = 0;    // per save
};

// ACount contacts saved one by one, each checked and saved as the editor
// does: a transaction of its own, the row and its folder link.
TSingleSaves SaveSinglesThroughMapper(TFIBDatabase &ADatabase, int ACount, int AFirstIndex)
{
    std::vector<std::unique_ptr<TContact>> contacts;
    contacts.reserve(static_cast<size_t>(ACount));
    for (int i = 0; i < ACount; ++i)
        contacts.push_back(NewFiledContact(AFirstIndex + i));
    ADatabase.ResetStatementCounts();
    QElapsedTimer timer;
    timer.start();
    for (const std::unique_ptr<TContact> &contact : contacts) {
        contact->CheckForSave();
        contact->Save();
    }
    TSingleSaves result;
    result.Ms = timer.nsecsElapsed() / 1e6;
    result.Statements = double(ADatabase.StatementCounts().Executed) / ACount;
    result.Prepares = double(ADatabase.StatementCounts().Prepared) / ACount;
    return result;
}

// The same rows raw, each with its link in a transaction of its own.
double SaveSinglesRaw(TRawContactInsert &AInsert, int ACount, int AFirstIndex)
{
    double ms = 0;
    for (int i = 0; i < ACount; ++i)
        ms += AInsert.SaveOne(AFirstIndex + i);
    return ms;
}

// Single saves with the file holding ACount contacts, against the raw side;
// each round's new contacts are removed again. False when the ratio misses.
bool MeasureSingleSaves(TFIBDatabase &ADatabase, const std::vector<TSampleColumn> &AColumns, int ACount)
{
    const int singles = SingleSaveCount();
    const int lastKey = Conn()
                            ->ExecuteQuery(QStringLiteral("SELECT GEN_ID(G_Contact_ID, 0) FROM RDB$DATABASE"), dstReader)
                            ->Fields()
                            .Field(0)
                            ->AsInteger();
    const int infoTypeID = TDomainObject::New<TContact>()->InfoTypeID();
    TRawContactInsert raw(ADatabase, AColumns, infoTypeID, TInfoTypeMgr::Sole()->GetDefaultFolderID(infoTypeID));
    const QString removeNew = QStringLiteral("DELETE FROM V_Contact WHERE C_ID > %1").arg(lastKey);
    // A warm-up round of each side first.
    SaveSinglesThroughMapper(ADatabase, 20, ACount);
    ExecCommitted(removeNew);
    SaveSinglesRaw(raw, 20, ACount);
    ExecCommitted(removeNew);
    double bestRaw = 1e30;
    TSingleSaves best;
    for (int round = 0; round < kSaveRounds; ++round) {
        bestRaw = std::min(bestRaw, SaveSinglesRaw(raw, singles, ACount));
        ExecCommitted(removeNew);
        const TSingleSaves saves = SaveSinglesThroughMapper(ADatabase, singles, ACount);
        ExecCommitted(removeNew);
        if (saves.Ms < best.Ms)
            best = saves;
    }
    const double ratio = best.Ms / bestRaw;
    std::printf("saving %d single contacts with %d in the file, each in its own transaction with its folder link\n",
                singles, ACount);
    std::printf("  raw insert + link + commit                 %9.2f ms (%.3f ms each, best of %d)\n", bestRaw,
                bestRaw / singles, kSaveRounds);
    std::printf("  contact checked and saved                  %9.2f ms (%.3f ms each, best of %d)\n", best.Ms,
                best.Ms / singles, kSaveRounds);
    std::printf("  statements per save %.2f, prepared per save %.2f (raw: 2 and 0)\n", best.Statements,
                best.Prepares);
    std::printf("  ratio %.2f (target <= 3)%s\n", ratio, ratio <= 3 ? "" : "  MISSED");
    return ratio <= 3;
}

// The number of saves with the list page showing.
int ShownSaveCount()
{
    bool ok = false;
    const int count = qEnvironmentVariableIntValue("QAB_BENCH_SHOWN_SAVES", &ok);
    return ok && count > 0 ? count : 31;
}

double Median(std::vector<double> AValues)
{
    std::sort(AValues.begin(), AValues.end());
    return AValues[AValues.size() / 2];
}

// One contact checked and saved as the editor saves it, and the events the
// save left for the windows handled until they are idle; the milliseconds.
// Out of line, so that a profile can single it out.
[[gnu::noinline]] double SaveWithPageShowing(TContact &AContact)
{
    QElapsedTimer timer;
    timer.start();
    AContact.CheckForSave();
    AContact.Save();
    ProcessEventsUntilIdle();
    return timer.nsecsElapsed() / 1e6;
}

// Single saves with the contact list page and its details pane showing the
// ACount contacts of the file, against the raw side; the new contacts are
// removed again. False when the ratio misses.
bool MeasureSavesWithPageShowing(TFIBDatabase &ADatabase, const std::vector<TSampleColumn> &AColumns, int ACount,
                                 std::vector<double> &ARatios)
{
    const int lastKey = Conn()
                            ->ExecuteQuery(QStringLiteral("SELECT GEN_ID(G_Contact_ID, 0) FROM RDB$DATABASE"), dstReader)
                            ->Fields()
                            .Field(0)
                            ->AsInteger();
    const int infoTypeID = TDomainObject::New<TContact>()->InfoTypeID();
    TRawContactInsert raw(ADatabase, AColumns, infoTypeID, TInfoTypeMgr::Sole()->GetDefaultFolderID(infoTypeID));
    std::unique_ptr<TContactViewForm> page(CreateForm<TContactViewForm>());
    page->resize(1000, 700);
    page->show();
    page->ShowAllInfos();
    ProcessEventsUntilIdle();
    const int listed = page->grdListMainView->RecordCount();
    const bool detailsShown = page->InfoDetailsFrame() && page->InfoDetailsFrame()->isVisible();

    constexpr int kWarmUps = 5;
    const int saves = ShownSaveCount();
    std::vector<double> shown;
    std::vector<double> direct;
    int next = ACount;
    for (int i = 0; i < kWarmUps + saves; ++i) {
        std::unique_ptr<TContact> contact = NewFiledContact(next++);
        const double ms = SaveWithPageShowing(*contact);
        const double rawMs = raw.SaveOne(next++);
        ProcessEventsUntilIdle();
        if (i >= kWarmUps) {
            shown.push_back(ms);
            direct.push_back(rawMs);
        }
    }
    const int listedAfter = page->grdListMainView->RecordCount();
    page.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ExecCommitted(QStringLiteral("DELETE FROM V_Contact WHERE C_ID > %1").arg(lastKey));

    const double shownMs = Median(shown);
    const double rawMs = Median(direct);
    const double ratio = shownMs / rawMs;
    ARatios.push_back(ratio);
    std::printf("saving single contacts with the contact list page and its details pane showing %d contacts "
                "(median of %d)\n",
                listed, saves);
    std::printf("  raw insert + link + commit                 %9.3f ms\n", rawMs);
    std::printf("  contact checked and saved, windows idle    %9.3f ms (best %.3f)\n", shownMs,
                *std::min_element(shown.begin(), shown.end()));
    std::printf("  ratio %.2f (target <= 3)%s\n", ratio, ratio <= 3 ? "" : "  MISSED");
    if (!detailsShown)
        std::printf("  the details pane does not show\n");
    if (listedAfter != listed + kWarmUps + saves)
        std::printf("  the list shows %d contacts, %d expected\n", listedAfter, listed + kWarmUps + saves);
    return ratio <= 3;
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
    KeepSettingsIn(QFileInfo(folder.DatabaseName()).path());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TDataFileLayers layers;
    TVxDBFileBase::InstallCurrConnectionProvider();
    TkwUiLayer::Start();
    TContactAllFieldsFrame::Register();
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
    std::vector<double> shownRatios;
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
        met = MeasureSingleSaves(database, columns, count) && met;
        met = MeasureSavesWithPageShowing(database, columns, count, shownRatios) && met;
        ExecCommitted(QStringLiteral("DELETE FROM V_Contact"));
    }
    if (shownRatios.size() == 2) {
        const double growth = shownRatios[1] / shownRatios[0];
        // Within the spread of two medians of the same figure.
        std::printf("saves with the page showing, 100k against 10k: %.2f (target <= 1.1)%s\n", growth,
                    growth <= 1.1 ? "" : "  MISSED");
        met = met && growth <= 1.1;
    }

    TVxDBFileBase::Sole()->Close();
    TInfoDetailsFrame::ClearInfoDetailsFrames();
    TkwUiLayer::Stop();
    return met ? 0 : 1;
}
