// Measures reading a record's linked contacts against reading the record's
// row alone, with 10,000 and with 100,000 contacts in the file (local file,
// warm cache). The records are notes, each linked to three contacts (near
// the first, the middle and the last); a note's contacts are read as the
// record mapper reads them (TContactGateway::FindByInfoID, every row walked),
// its row as "SELECT * FROM V_Note WHERE C_ID = key" through the same
// connection, every field read. Two ways, best of 20 each:
//  - the notes in turn, as a user opens one record after another: the row's
//    text holds its key, as a mapper reads a record's row, and is prepared
//    anew each time; the linked contacts' text takes the record as
//    parameters, so the connection's kept statement serves every note;
//  - the same note again: both statements are the connection's kept ones,
//    and what remains is the engine's work (the privacy views' checks of
//    each link row included).
// Target: at most 5x the row alone at both sizes, for the notes in turn.
// The file of each size is made once and kept beside the program
// (bench_linked-<count>.fdb); QAB_BENCH_ROWS sets one other count for quick
// runs. Exits with 1 when a ratio misses its target.
// With QAB_BENCH_CLIPBOARD=1 it also times copying the first 2,000 contacts
// to the record clipboard and pasting them, in a copy of the file (a rough
// figure: every copied contact is loaded with its links).

#include "bench/BenchDataFile.h"
#include "bench/FirebirdBench.h"
#include "datafile/services/CalendarServices.h"
#include "datafile/DataFileLayer.h"
#include "datafile/dbfile/Vx5FirebirdDBFile.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/domain/DomainClipboard.h"
#include "persistence/connection/KwConnectionBase.h"
#include "records/contacts/Contact.h"
#include "records/contacts/ContactGateway.h"
#include "records/notes/Note.h"
#include "records/core/PasteInfoObjectMgr.h"
#include "records/RecordsLayer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QUuid>

#include <algorithm>
#include <cstdio>

using namespace FirebirdBench;

namespace {

constexpr int kReads = 20;
constexpr int kNotes = kReads + 1;
constexpr double kTarget = 5.0;

int Scalar(const QString &ASQL)
{
    const IDataSetSourcePtr rows = Conn()->ExecuteQuery(ASQL, dstReader);
    return rows->Eof() ? 0 : rows->Fields().Field(0)->AsInteger();
}

// A new file of ACount contacts (one saved through the mapper, the others
// copies of its row with their own key, GUID and name) and kNotes notes, each
// linked to three contacts near the first, the middle and the last.
void MakeFile(const QString &AFileName, int ACount)
{
    std::printf("making %s (%d contacts)...\n", qPrintable(QDir::toNativeSeparators(AFileName)), ACount);
    TVxDBFileBase::Sole()->New(AFileName, QString());
    std::unique_ptr<TContact> sample = TDomainObject::New<TContact>();
    sample->SetFirstName(QStringLiteral("First"));
    sample->SetLastName(QStringLiteral("Contact"));
    sample->SetFullName(QStringLiteral("First Contact"));
    sample->Save();
    const int sampleID = sample->GetKey();

    QStringList columns;
    QStringList values;
    const IDataSetSourcePtr fields = Conn()->ExecuteQuery(
        QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'T_CONTACT' "
                       "ORDER BY RDB$FIELD_POSITION"),
        dstReader);
    for (; !fields->Eof(); fields->Next()) {
        const QString column = fields->Fields().Field(0)->AsString();
        columns.append(column);
        if (column == QLatin1String("C_ID"))
            values.append(QStringLiteral("GEN_ID(G_Contact_ID, 1)"));
        else if (column == QLatin1String("C_GUID"))
            values.append(QStringLiteral("'{' || UUID_TO_CHAR(GEN_UUID()) || '}'"));
        else if (column == QLatin1String("C_FullName") || column == QLatin1String("C_FULLNAME"))
            values.append(QStringLiteral("'Contact ' || :i"));
        else
            values.append(column);
    }
    ExecCommitted(QStringLiteral("EXECUTE BLOCK AS DECLARE i INT = 1; BEGIN WHILE (i < %1) DO BEGIN "
                                 "INSERT INTO T_Contact (%2) SELECT %3 FROM T_Contact WHERE C_ID = %4; "
                                 "i = i + 1; END END")
                      .arg(ACount)
                      .arg(columns.join(u','), values.join(u','))
                      .arg(sampleID));

    const int first = Scalar(QStringLiteral("SELECT MIN(C_ID) FROM T_Contact"));
    const int last = Scalar(QStringLiteral("SELECT MAX(C_ID) FROM T_Contact"));
    for (int i = 0; i < kNotes; ++i) {
        std::unique_ptr<TNote> note = TDomainObject::New<TNote>();
        note->SetTitle(QStringLiteral("Note %1 with three contacts").arg(i));
        note->Save();
        for (const int contact : {first + i, first + ACount / 2 + i, last - i})
            ExecCommitted(QStringLiteral("INSERT INTO V_InfoContact (C_InfoTypeID, C_InfoID, C_ContactID) "
                                         "VALUES (%1, %2, %3)")
                              .arg(note->InfoTypeID())
                              .arg(note->GetKey())
                              .arg(contact));
    }
    TVxDBFileBase::Sole()->Close(nullptr, false, false);
}

// Every field of every row of the read; the milliseconds taken.
double ReadAll(const std::function<IDataSetSourcePtr()> &AQuery, int &ARows)
{
    QElapsedTimer timer;
    timer.start();
    const IDataSetSourcePtr rows = AQuery();
    TDataSet &dataSet = *rows->DataSet();
    const std::vector<TField *> fields = FieldsOf(dataSet);
    qint64 sum = 0;
    int count = 0;
    for (; !rows->Eof(); rows->Next()) {
        sum += SumRow(fields);
        ++count;
    }
    ARows = count;
    Sink(sum);
    return timer.nsecsElapsed() / 1e6;
}

// The best of kReads reads of note ANote(i) for i = 0 .. kReads - 1 (after
// one read that warms the cache).
double BestOfReads(const std::function<IDataSetSourcePtr(int)> &AQuery, const std::function<int(int)> &ANote,
                   int AExpectedRows)
{
    int rows = 0;
    ReadAll([&] { return AQuery(ANote(kReads)); }, rows);
    double best = 1e30;
    for (int i = 0; i < kReads; ++i) {
        best = std::min(best, ReadAll([&] { return AQuery(ANote(i)); }, rows));
        CheckRowCount(rows, AExpectedRows);
    }
    return best;
}

// Copies the first 2,000 contacts of AFileName to the record clipboard and
// pastes them, in a copy of the file in AFolder.
void TimeClipboard(const QString &AFileName, const TBenchFolder &AFolder)
{
    const QString copy = AFolder.DatabaseName();
    QFile::remove(copy);
    if (!QFile::copy(AFileName, copy)) {
        std::printf("cannot copy %s\n", qPrintable(AFileName));
        return;
    }
    TVxDBFileBase::Sole()->Open(copy, QString());
    QList<int> keys;
    const IDataSetSourcePtr rows =
        Conn()->ExecuteQuery(QStringLiteral("SELECT FIRST 2000 C_ID FROM T_Contact ORDER BY C_ID"), dstReader);
    for (; !rows->Eof(); rows->Next())
        keys.append(rows->Fields().Field(0)->AsInteger());
    QElapsedTimer timer;
    timer.start();
    TDomainClipboard::Sole()->Copy(TContact::ClassType(), keys);
    const double copyMs = timer.nsecsElapsed() / 1e6;
    timer.restart();
    TPasteInfoObjectMgr *paste = TPasteInfoObjectMgr::Sole();
    TDomainClipboard::Sole()->Paste(TContact::ClassType(),
                                    TBeforePasteDomainObjectProc(paste, &TPasteInfoObjectMgr::BeforePaste));
    const double pasteMs = timer.nsecsElapsed() / 1e6;
    std::printf("  %lld contacts copied to the clipboard %9.0f ms, pasted %9.0f ms\n",
                static_cast<long long>(keys.size()), copyMs, pasteMs);
    TDomainClipboard::Sole()->ClearAll();
    TVxDBFileBase::Sole()->Close(nullptr, false, false);
    QFile::remove(copy);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TBenchFolder folder;
    // Settings files of this run stay in the bench's own folder.
    const QString home = QFileInfo(folder.DatabaseName()).path() + QStringLiteral("/home");
    QDir().mkpath(home);
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home + QStringLiteral("/data")));

    RegisterDataFileLayer();
    RegisterRecordsLayer();
    TCalendarServices::Register([] {
        return QList<TCalendarInfo>{
            {QUuid::fromString(QStringLiteral("{18BDB340-2564-4BF5-8C92-B18201693949}")), QStringLiteral("Gregorian"),
             true}};
    });
    TVxDBFileBase::RegisterSoleClass(DBFileClassOf<TVx5FirebirdDBFile>());
    TVxDBFileBase::InstallCurrConnectionProvider();

    bool met = true;
    for (const int count : RowCounts()) {
        const QString file =
            QCoreApplication::applicationDirPath() + QStringLiteral("/bench_linked-%1.fdb").arg(count);
        if (!QFileInfo::exists(file))
            MakeFile(file, count);
        TVxDBFileBase::Sole()->Open(file, QString());
        const int noteType = Scalar(QStringLiteral("SELECT C_InfoTypeID FROM T_InfoContact ROWS 1"));
        const int firstNote = Scalar(QStringLiteral("SELECT MIN(C_ID) FROM T_Note"));
        const int contacts = Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Contact"));
        const auto rowOf = [](int ANote) {
            return Conn()->ExecuteQuery(QStringLiteral("SELECT * FROM V_Note WHERE C_ID = %1").arg(ANote), dstReader);
        };
        const auto contactsOf = [noteType](int ANote) {
            return TContactGateway::FindByInfoID(noteType, ANote, dstReader);
        };
        const auto inTurn = [firstNote](int AIndex) { return firstNote + AIndex; };
        const auto again = [firstNote](int) { return firstNote; };

        const double rowInTurn = BestOfReads(rowOf, inTurn, 1);
        const double linkedInTurn = BestOfReads(contactsOf, inTurn, 3);
        const double rowAgain = BestOfReads(rowOf, again, 1);
        const double linkedAgain = BestOfReads(contactsOf, again, 3);
        const double ratio = linkedInTurn / rowInTurn;
        std::printf("a note's 3 linked contacts with %d contacts in the file (best of %d)\n", contacts, kReads);
        std::printf("  the notes in turn: row alone %9.3f ms, linked contacts %9.3f ms: ratio %.2f (target <= %.0f)%s\n",
                    rowInTurn, linkedInTurn, ratio, kTarget, ratio <= kTarget ? "" : "  MISSED");
        std::printf("  the same note:     row alone %9.3f ms, linked contacts %9.3f ms: ratio %.2f\n", rowAgain,
                    linkedAgain, linkedAgain / rowAgain);
        met = met && ratio <= kTarget;
        TVxDBFileBase::Sole()->Close(nullptr, false, false);
        if (qEnvironmentVariableIntValue("QAB_BENCH_CLIPBOARD") == 1)
            TimeClipboard(file, folder);
    }

    TVxDBFileBase::FreeSole();
    UnregisterRecordsLayer();
    TCalendarServices::Register({});
    SetCurrConnectionProvider({});
    return met ? 0 : 1;
}
