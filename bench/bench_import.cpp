// Importing 10,000 contacts (QAB_BENCH_ROWS gives another count) from a
// comma-separated file (names, company, two e-mails, three phones, a quoted
// street of two lines, a comment) into one folder through the import wizard
// on the offscreen platform, its progress handler showing the progress, the
// mapping the shipped rules propose; against raw prepared inserts of the
// same columns (those of an imported contact) and their folder links in one
// transaction, through the client interface, in the same run and file.
// After a warm-up of 100 rows on each side. Target: the wizard imports at
// least 0.3 times as many rows a second as the raw inserts. Exits with 1
// when it misses.

#include "bench/BenchDataFile.h"
#include "bench/FirebirdBench.h"
#include "bench/RawContactInsert.h"
#include "datafile/connection/KwFIBConnection.h"
#include "datafile/connection/KwFIBDatabase.h"
#include "datafile/services/MainWindowServices.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "foundation/app/AppInfo.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/fibplus/FIBDatabase.h"
#include "platform/fibplus/FIBTransaction.h"
#include "records/contacts/Contact.h"
#include "records/types/InfoTypeMgr.h"
#include "shell/infoview/ContactViewForm.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "tools/import/ImportForm.h"
#include "tools/import/ImportInfoHelpers.h"
#include "ui/KwCreateForm.h"
#include "ui/KwUiLayer.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>

#include <cstdio>
#include <ctime>
#include <memory>

using namespace FirebirdBench;

namespace {

constexpr double kTarget = 0.3;
constexpr int kWarmUpRows = 100;

int ContactTypeID()
{
    return static_cast<const TInfoObjectClass &>(TContact::ClassType()).InfoTypeID();
}

int RowCount()
{
    bool ok = false;
    const int rows = qEnvironmentVariableIntValue("QAB_BENCH_ROWS", &ok);
    return ok && rows > 0 ? rows : 10000;
}

// A file of ARows contacts numbered from AFirst, as a desktop mail program
// writes them (CR LF, the street and the notes in quotes over two lines).
void WriteContacts(const QString &AFile, int AFirst, int ARows)
{
    QFile file(AFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write the import file");
    QByteArray text = "First Name,Last Name,Company,E-mail Address,E-mail 2 Address,Business Phone,Home Phone,"
                      "Mobile Phone,Home Street,Home City,Notes\r\n";
    for (int i = AFirst; i < AFirst + ARows; ++i)
        text += QStringLiteral("First%1,Lastname-%2,Company number %3 Ltd,person%4@example.org,"
                               "p%4@home.example,+47 555 %5,+47 222 %5,+47 900 %5,\"%6 Harbour Road\r\nFlat %7\","
                               "Bergen,\"Met in %8.\r\nCall in the morning.\"\r\n")
                    .arg(i % 300)
                    .arg(i % 900)
                    .arg(i % 50)
                    .arg(i)
                    .arg(10000 + i)
                    .arg(i % 120)
                    .arg(i % 9 + 1)
                    .arg(2000 + i % 25)
                    .toUtf8();
    file.write(text);
}

// The file imported through the wizard; the milliseconds of the import and
// the number of times the progress bar moved.
// The processor time the process has used so far (all its threads, the
// embedded engine's among them), in milliseconds: on a busy machine it
// varies less than the elapsed time.
double ProcessorMs()
{
    return std::clock() * 1000.0 / CLOCKS_PER_SEC;
}

double ImportThroughWizard(const QString &AFile, int AFolderID, int &AProgressMoves)
{
    std::unique_ptr<TImportForm> form(
        CreateForm<TImportForm>(static_cast<QWidget *>(nullptr), ContactTypeID(), AFolderID));
    form->show();
    form->edtImportFile->setText(AFile);
    if (!form->BuildDataProviderAndFieldMapping())
        throw std::runtime_error("the wizard did not map the file");
    form->actNextStep->trigger();
    form->actNextStep->trigger();
    QApplication::processEvents();
    AProgressMoves = 0;
    QObject::connect(form->pbProgress, &QProgressBar::valueChanged, [&AProgressMoves] { ++AProgressMoves; });
    QElapsedTimer timer;
    timer.start();
    form->actStartImport->trigger();
    const double ms = timer.nsecsElapsed() / 1e6;
    if (!form->Imported())
        throw std::runtime_error("the wizard did not import");
    form->actClose->trigger();
    return ms;
}

int ContactCount()
{
    const IDataSetSourcePtr rows =
        TVxDBFileBase::Sole()->Conn()->ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM T_Contact"), dstReader);
    return rows->DataSet()->Fields().Field(0)->AsInteger();
}

// The columns of the last contact imported (found by the generator's value).
std::vector<TSampleColumn> LastContactColumns()
{
    const IDataSetSourcePtr rows = TVxDBFileBase::Sole()->Conn()->ExecuteQuery(
        QStringLiteral("SELECT * FROM V_Contact WHERE C_ID = GEN_ID(G_Contact_ID, 0)"), dstReader);
    return NonNullColumns(*rows->DataSet());
}

// ARows contacts and their links inserted raw in one transaction; milliseconds.
double InsertRaw(TRawContactInsert &AInsert, TFIBDatabase &ADatabase, int AFirst, int ARows)
{
    QElapsedTimer timer;
    timer.start();
    TFIBTransaction transaction(&ADatabase);
    transaction.SetMode(TFIBTransactionMode::tmReadWrite);
    transaction.StartTransaction();
    for (int i = AFirst; i < AFirst + ARows; ++i)
        AInsert.Insert(transaction, i);
    transaction.Commit();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    TBenchFolder folder;
    const QString base = QFileInfo(folder.DatabaseName()).path();
    KeepSettingsIn(base);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TDataFileLayers layers;
    TVxDBFileBase::InstallCurrConnectionProvider();
    TkwUiLayer::Start();
    RegisterImportInfoHelpers();
    TContactViewForm::Register();
    TAppSplitUtils::RegisterDefaultInfoType(&TContact::ClassType());
    // The rules that ship beside the program.
    TAppInfo::OverrideExePath(base + QStringLiteral("/program/"));
    QDir().mkpath(TAppInfo::DefaultImportRulePath());
    QFile::copy(QStringLiteral(QAB_DEFAULT_IMPORT_RULE_DIR "/Contact.ini"),
                TAppInfo::DefaultImportRulePath() + QStringLiteral("Contact.ini"));

    bool met = false;
    try {
        TVxDBFileBase::Sole()->New(folder.DatabaseName(), QString());
        const int folderID = TInfoTypeMgr::Sole()->GetDefaultFolderID(ContactTypeID());
        const int rows = RowCount();
        const QString warmUp = base + QStringLiteral("/warm-up.csv");
        const QString measured = base + QStringLiteral("/contacts.csv");
        WriteContacts(warmUp, 1, kWarmUpRows);
        WriteContacts(measured, kWarmUpRows + 1, rows);

        int moves = 0;
        ImportThroughWizard(warmUp, folderID, moves);
        TFIBDatabase &database = *dynamic_cast<TkwFIBConnection *>(TVxDBFileBase::Sole()->Conn())->Database();
        TRawContactInsert raw(database, LastContactColumns(), ContactTypeID(), folderID);
        InsertRaw(raw, database, 1, kWarmUpRows);

        const int before = ContactCount();
        const double wizardStart = ProcessorMs();
        const double wizardMs = ImportThroughWizard(measured, folderID, moves);
        const double wizardCpuMs = ProcessorMs() - wizardStart;
        const int imported = ContactCount() - before;
        const double rawStart = ProcessorMs();
        const double rawMs = InsertRaw(raw, database, 1, rows);
        const double rawCpuMs = ProcessorMs() - rawStart;
        const double ratio = rawMs / wizardMs;
        met = ratio >= kTarget && imported == rows;
        std::printf("importing %d contacts into one folder\n", rows);
        std::printf("  raw prepared inserts + folder links, one transaction  %9.1f ms  (%8.0f rows/s)\n", rawMs,
                    rows / rawMs * 1000);
        std::printf("  import wizard, progress shown                         %9.1f ms  (%8.0f rows/s)\n", wizardMs,
                    rows / wizardMs * 1000);
        std::printf("  processor time: raw %.1f ms, wizard %.1f ms, ratio %.2f\n", rawCpuMs, wizardCpuMs,
                    rawCpuMs / wizardCpuMs);
        std::printf("  the progress bar moved %d times\n", moves);
        if (imported != rows)
            std::printf("  %d contacts imported, %d expected\n", imported, rows);
        std::printf("  ratio %.2f of the raw rate (target >= %.1f)%s\n", ratio, kTarget, met ? "" : "  MISSED");
        TVxDBFileBase::Sole()->Close();
    } catch (const std::exception &AError) {
        std::printf("failed: %s\n", AError.what());
        met = false;
    }

    TAppInfo::OverrideExePath(QString());
    TAppSplitUtils::RegisterDefaultInfoType(nullptr);
    TInfoViewBaseForm::UnRegisterInfoViewForm(static_cast<const TInfoObjectClass &>(TContact::ClassType()));
    UnregisterImportInfoHelpers();
    TkwUiLayer::Stop();
    return met ? 0 : 1;
}
