// Measures type-ahead in the Locate box over 100,000 contacts, as the list
// page does it: the record-list data set of all contacts sorted by name, a
// table view bound to it on the offscreen platform, and for each keystroke
// the locate, the found record made the only focused and selected one, and
// the events the view then handles. A few names are typed key by key; each
// keystroke (best of 5, from the state the previous key left) is set against
// the raw SQL of the same prefix condition: the first matching key ordered by
// the name, read through the client interface with the statement prepared
// beforehand. Prints every key, the median and the slowest keystroke with
// their ratios (target <= 0.1 each) and exits with 1 when one misses.
//
// The data file is made once (it takes a while) and kept beside the program
// as bench_locate-<count>.fdb; QAB_BENCH_ROWS sets another contact count for
// quick runs.

#include "bench/BenchDataFile.h"
#include "bench/FirebirdBench.h"
#include "datafile/services/CalendarServices.h"
#include "datafile/DataFileLayer.h"
#include "datafile/connection/KwFIBConnection.h"
#include "datafile/connection/KwFIBDatabase.h"
#include "datafile/dbfile/Vx5FirebirdDBFile.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "persistence/connection/CurrConnection.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/DataSource.h"
#include "platform/fibplus/FIBDatabase.h"
#include "platform/fibplus/FIBTransaction.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridLevel.h"
#include "platform/grid/GridTableView.h"
#include "records/contacts/Contact.h"
#include "records/RecordsLayer.h"
#include "shell/infoview/InfoViewDataSet.h"
#include "ui/KwUiLayer.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QUuid>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace FirebirdBench;

namespace {

const char *const kFirstNames[] = {
    "Aaron", "Adele", "Agnes", "Albert", "Alice", "Amir", "Anna", "Arne", "Astrid", "Beatrice", "Bernd", "Birgit",
    "Bruno", "Carla", "Carlos", "Chloe", "Claus", "Dagny", "Daniel", "David", "Dora", "Edith", "Elena", "Emil",
    "Erik", "Eva", "Felix", "Frida", "Georg", "Greta", "Hanna", "Hans", "Helga", "Henrik", "Ida", "Ingrid",
    "Isak", "Jakob", "Johanna", "Jonas", "Julia", "Karin", "Klaus", "Lara", "Lars", "Lena", "Lukas", "Maja",
    "Maria", "Martin", "Mats", "Nils", "Nora", "Olaf", "Oskar", "Paula", "Peter", "Rosa", "Sophie", "Stefan",
    "Tobias", "Ulla", "Vera", "Viktor", "Walter", "Yusuf", "Zora"};
const char *const kLastNames[] = {
    "Andersen", "Bauer", "Becker", "Berg", "Brandt", "Dahl", "Eriksen", "Fischer", "Franke", "Friedrich",
    "Gustafsson", "Hagen", "Hansen", "Hartmann", "Hoffmann", "Holm", "Jansen", "Johansson", "Kaiser", "Keller",
    "Koch", "Krause", "Krüger", "Lange", "Larsen", "Lehmann", "Lindqvist", "Lund", "Meyer", "Moreau", "Müller",
    "Neumann", "Nielsen", "Nyström", "Olsen", "Pedersen", "Peters", "Richter", "Schmidt", "Schneider", "Schulz",
    "Schwarz", "Sorensen", "Strand", "Svensson", "Thomsen", "Vogel", "Wagner", "Weber", "Wolf", "Zimmermann"};
// Typed key by key: early, middle and late names, a first name whose matches
// lie far down the list, and text that matches nothing.
const char *const kTyped[] = {"martin", "sophie", "zimm", "ola", "yusuf", "qx"};

constexpr int kKeyRuns = 5;
constexpr double kTarget = 0.1;

const TInfoObjectClass &ContactClass()
{
    return static_cast<const TInfoObjectClass &>(TContact::ClassType());
}

// ACount contacts: one saved through the mapper, the others copies of its
// row with their own names and key, inserted by the server in batches.
void FillContacts(int ACount)
{
    std::unique_ptr<TContact> sample = TDomainObject::New<TContact>();
    sample->SetFullNameOrder(fnoFML);
    sample->SetFirstName(QString::fromUtf8(kFirstNames[0]));
    sample->SetLastName(QString::fromUtf8(kLastNames[0]));
    sample->SetCompany(QStringLiteral("Nordlicht AG"));
    sample->SetEmail(QStringLiteral("contact@example.org"));
    sample->Save();
    const int sampleID = sample->GetKey();

    QStringList copied;
    const IDataSetSourcePtr row =
        Conn()->ExecuteQuery(QStringLiteral("SELECT * FROM V_Contact WHERE C_ID = %1").arg(sampleID), dstReader);
    for (TField *field : FieldsOf(*row->DataSet())) {
        const QString name = field->FieldName();
        if (field->IsNull())
            continue;
        if (name.compare(QStringLiteral("C_FullNameAbbr"), Qt::CaseInsensitive) == 0
            || name.compare(QStringLiteral("C_TitleAbbr"), Qt::CaseInsensitive) == 0) {
            // An abbreviation belongs to its own name: the copies have none.
            std::printf("  (the sample's %s is \"%s\": NULL in the copies)\n", qPrintable(name),
                        qPrintable(field->AsString()));
            continue;
        }
        copied.append(name);
    }
    const QStringList own{QStringLiteral("C_ID"), QStringLiteral("C_GUID"), QStringLiteral("C_FirstName"),
                          QStringLiteral("C_LastName"), QStringLiteral("C_FullName"), QStringLiteral("C_Title")};
    QStringList kept;
    for (const QString &name : copied)
        if (!own.contains(name, Qt::CaseInsensitive))
            kept.append(name);

    const int firstCount = int(std::size(kFirstNames));
    const int lastCount = int(std::size(kLastNames));
    constexpr int kBatch = 20;   // each insert takes contexts of the view, 256 at most a statement
    for (int done = 1; done < ACount;) {
        QString block = QStringLiteral("EXECUTE BLOCK AS BEGIN\n");
        for (int n = 0; n < kBatch && done < ACount; ++n, ++done) {
            const QString first = QString::fromUtf8(kFirstNames[done % firstCount]);
            const QString last = QString::fromUtf8(kLastNames[(done / firstCount * 7 + done) % lastCount]);
            const QString full = first + QLatin1Char(' ') + last;
            block += QStringLiteral("INSERT INTO V_Contact (C_ID, C_GUID, C_FirstName, C_LastName, C_FullName, "
                                    "C_Title, %1) SELECT GEN_ID(G_Contact_ID, 1), '{' || UUID_TO_CHAR(GEN_UUID()) "
                                    "|| '}', %2, %3, %4, %4, %1 FROM V_Contact WHERE C_ID = %5;\n")
                         .arg(kept.join(QStringLiteral(", ")), Conn()->StrToSQL(first), Conn()->StrToSQL(last),
                              Conn()->StrToSQL(full))
                         .arg(sampleID);
        }
        block += QStringLiteral("END");
        ExecCommitted(block);
    }
}

// The data file of ACount contacts kept beside the program, made when missing.
void OpenOrMakeFile(int ACount)
{
    const QString name =
        QCoreApplication::applicationDirPath() + QStringLiteral("/bench_locate-%1.fdb").arg(ACount);
    if (QFileInfo::exists(name)) {
        TVxDBFileBase::Sole()->Open(name, QString());
        return;
    }
    const QString making = name + QStringLiteral(".making");
    QFile::remove(making);
    std::printf("making %s (once) ...\n", qPrintable(QFileInfo(name).fileName()));
    std::fflush(stdout);
    QElapsedTimer timer;
    timer.start();
    TVxDBFileBase::Sole()->New(making, QString());
    FillContacts(ACount);
    TVxDBFileBase::Sole()->TempClose();
    QFile::rename(making, name);
    std::printf("  made in %.0f s\n", timer.nsecsElapsed() / 1e9);
    TVxDBFileBase::Sole()->Open(name, QString());
}

// The raw side: the first matching key ordered by the name.
QString RawSQL(const QString &ACondition)
{
    return QStringLiteral("SELECT FIRST 1 C_ID FROM V_Contact WHERE C_DeletedFlag = %1 AND (%2) ORDER BY C_FullName")
        .arg(Conn()->BoolToSQL(false), ACondition);
}

struct TKeyTime
{
    QString Typed;
    double ListMs = 0;
    double RawMs = 0;
    double Ratio() const { return ListMs / RawMs; }
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TBenchFolder folder;
    const QString home = QFileInfo(folder.DatabaseName()).path() + QStringLiteral("/home");
    QDir().mkpath(home);
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home + QStringLiteral("/data")));
    QApplication app(argc, argv);

    RegisterDataFileLayer();
    RegisterRecordsLayer();
    TCalendarServices::Register([] {
        return QList<TCalendarInfo>{
            {QUuid::fromString(QStringLiteral("{18BDB340-2564-4BF5-8C92-B18201693949}")), QStringLiteral("Gregorian"),
             true}};
    });
    TVxDBFileBase::RegisterSoleClass(DBFileClassOf<TVx5FirebirdDBFile>());
    TVxDBFileBase::InstallCurrConnectionProvider();
    TkwUiLayer::Start();

    bool ok = false;
    int count = qEnvironmentVariableIntValue("QAB_BENCH_ROWS", &ok);
    if (!ok || count <= 0)
        count = 100000;
    OpenOrMakeFile(count);
    auto *fib = dynamic_cast<TkwFIBConnection *>(Conn());
    if (fib == nullptr) {
        std::printf("the data file has no Firebird connection\n");
        return 1;
    }
    TFIBDatabase &database = *fib->Database();

    // The list page's data set and view.
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<TInfoViewDataSet> list =
        TInfoViewDataSet::GetInfoViewDataSetClass(ContactClass())
            .CreateForSelection(ContactClass(), NullID, true, false, QStringLiteral(" ORDER BY C_FullName"), false, {});
    const double openMs = timer.nsecsElapsed() / 1e6;
    TDataSource source(list->DataSet());
    auto grid = std::make_unique<TcxGrid>();
    auto *view = new TcxGridTableView(grid.get(), QStringLiteral("grdListMainView"));
    grid->CreateLevel(QStringLiteral("grdListMainLevel"))->SetGridView(view);
    view->SetKeyFieldNames(QStringLiteral("C_ID"));
    view->SetMultiSelect(true);
    for (const char *field : {"C_FullName", "C_Company", "C_Email", "C_BusinessPhone", "C_LastName"}) {
        TcxGridColumn *column = view->CreateColumn(QStringLiteral("grdListMainView") + QLatin1String(field));
        column->SetFieldName(QLatin1String(field));
        column->SetCaption(QLatin1String(field).mid(2));
        column->SetWidth(160);
    }
    view->SetDataSource(&source);
    grid->resize(1000, 700);
    grid->show();
    QApplication::processEvents();
    std::printf("contacts listed %d (list opened in %.0f ms)\n", list->DataSet()->RecordCount(), openMs);
    if (list->DataSet()->RecordCount() != count)
        std::printf("  expected %d contacts\n", count);

    // One keystroke as the page handles it.
    const auto type = [&](const QString &AText) {
        if (list->LocateOrFilter(loftLocate, AText)) {
            view->ClearSelection();
            if (view->HasFocusedRecord())
                view->SelectRecord(view->FocusedRecordIndex());
        }
        QApplication::processEvents();
    };

    TFIBTransaction transaction(&database);
    transaction.SetMode(TFIBTransactionMode::tmReadCommittedReadOnly);
    transaction.StartTransaction();
    std::vector<TKeyTime> keys;
    std::printf("%-10s %10s %10s %8s  %s\n", "typed", "list ms", "raw ms", "ratio", "found");
    for (const char *word : kTyped) {
        const QString typed = QString::fromUtf8(word);
        for (int length = 1; length <= typed.size(); ++length) {
            const QString text = typed.left(length);
            const QString before = typed.left(length - 1);
            TKeyTime key;
            key.Typed = text;
            TPlainReader raw(database, transaction,
                             RawSQL(TInfoViewDataSet::GetLocateCondition(ContactClass(), text, *Conn())));
            key.RawMs = 1e30;
            key.ListMs = 1e30;
            int rawRows = 0;
            raw.Read(rawRows);   // warm
            for (int run = 0; run < kKeyRuns; ++run) {
                // The state the previous key left: the list on the first row,
                // then the shorter text typed.
                list->CancelLocateOrFilter();
                list->First();
                if (!before.isEmpty())
                    type(before);
                timer.start();
                type(text);
                key.ListMs = std::min(key.ListMs, timer.nsecsElapsed() / 1e6);
                key.RawMs = std::min(key.RawMs, raw.Read(rawRows));
            }
            const QString found =
                view->HasFocusedRecord() && rawRows > 0 ? view->RecordDisplayText(view->FocusedRecordIndex(),
                                                                                  view->Columns(0))
                                                        : QStringLiteral("-");
            std::printf("%-10s %10.3f %10.3f %8.3f  %s\n", qPrintable(text), key.ListMs, key.RawMs, key.Ratio(),
                        qPrintable(found));
            keys.push_back(key);
        }
    }
    transaction.Commit();

    std::vector<TKeyTime> byTime = keys;
    std::sort(byTime.begin(), byTime.end(), [](const TKeyTime &A, const TKeyTime &B) { return A.ListMs < B.ListMs; });
    const TKeyTime &median = byTime[byTime.size() / 2];
    const TKeyTime &slowest = byTime.back();
    const TKeyTime &worst = *std::max_element(
        keys.begin(), keys.end(), [](const TKeyTime &A, const TKeyTime &B) { return A.Ratio() < B.Ratio(); });
    std::printf("Locate over %d contacts, %zu keystrokes (best of %d each)\n", count, keys.size(), kKeyRuns);
    std::printf("  median keystroke  \"%s\"  %9.3f ms  raw %9.3f ms  ratio %.3f (target <= %.1f)%s\n",
                qPrintable(median.Typed), median.ListMs, median.RawMs, median.Ratio(), kTarget,
                median.Ratio() <= kTarget ? "" : "  MISSED");
    std::printf("  slowest keystroke \"%s\"  %9.3f ms  raw %9.3f ms  ratio %.3f (target <= %.1f)%s\n",
                qPrintable(slowest.Typed), slowest.ListMs, slowest.RawMs, slowest.Ratio(), kTarget,
                slowest.Ratio() <= kTarget ? "" : "  MISSED");
    std::printf("  highest ratio     \"%s\"  %9.3f ms  raw %9.3f ms  ratio %.3f (target <= %.1f)%s\n",
                qPrintable(worst.Typed), worst.ListMs, worst.RawMs, worst.Ratio(), kTarget,
                worst.Ratio() <= kTarget ? "" : "  MISSED");
    const bool met = median.Ratio() <= kTarget && slowest.Ratio() <= kTarget && worst.Ratio() <= kTarget;

    std::fflush(stdout);
    grid.reset();
    list.reset();
    TkwUiLayer::Stop();
    TVxDBFileBase::FreeSole();
    UnregisterRecordsLayer();
    TCalendarServices::Register({});
    SetCurrConnectionProvider({});
    return met ? 0 : 1;
}
