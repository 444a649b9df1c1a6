// Saving one new contact from its record editor while the contact list page
// (page, grid and details pane on the offscreen platform, as the program
// shows them) lists every contact of the file, at 10,000 and at 100,000
// contacts, against a raw insert of the same row and its folder link and a
// commit through the client interface (both statements prepared once,
// beforehand). The editor is opened before the clock starts; its save, and
// the events it leaves for the windows until they are idle (painting
// included), are timed. Both sides alternate, kSaves times each after a warm-up; the
// median of each is compared (target <= 3, and the same at both sizes), and
// the statements the engine prepared during the timed saves are counted.
// The first warm-up save pays the engine's first look at the tables and the
// first painting of the windows: a profile of the steady saves is the
// difference of two runs with different QAB_BENCH_SAVES.
// QAB_BENCH_ROWS sets one other count for quick runs, QAB_BENCH_SAVES another
// number of saves (for profiling). The filled data file of
// each size is kept beside the program (listsave-data/) and copied for a run.
// Exits with 1 when a ratio misses its target.

#include "bench/BenchDataFile.h"
#include "bench/FirebirdBench.h"
#include "bench/RawContactInsert.h"
#include "calendarui/ContactAllFieldsFrame.h"
#include "datafile/connection/KwFIBConnection.h"
#include "datafile/connection/KwFIBDatabase.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "editors/EditContactForm.h"
#include "editors/EditInfoFormRegistry.h"
#include "persistence/connection/CurrConnection.h"
#include "platform/core/NullValues.h"
#include "platform/fibplus/FIBClient.h"
#include "platform/fibplus/FIBDatabase.h"
#include "platform/fibplus/FIBTransaction.h"
#include "platform/grid/GridTableView.h"
#include "records/contacts/Contact.h"
#include "shell/infoview/ContactViewForm.h"
#include "ui/dataedit/InfoDetailsFrame.h"
#include "ui/KwCreateForm.h"
#include "ui/KwUiLayer.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QUuid>
#include <QtWidgets/QApplication>

#include <ibase.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

using namespace FirebirdBench;

namespace {

constexpr int kWarmUps = 3;
constexpr int kSaves = 15;

TkwConnectionBase *Conn()
{
    return TVxDBFileBase::Sole()->Conn();
}

TFIBDatabase &Database()
{
    return *dynamic_cast<TkwFIBConnection *>(Conn())->Database();
}

int ContactTypeID()
{
    return TEditContactForm::InfoClass().InfoTypeID();
}

int DefaultContactFolder()
{
    const IDataSetSourcePtr rows = Conn()->ExecuteQuery(
        QStringLiteral("SELECT C_ID FROM T_Folder WHERE C_InfoTypeID = %1 AND C_IsDefault = 1").arg(ContactTypeID()),
        dstReader);
    return rows->DataSet()->Fields().Field(0)->AsInteger();
}

// The editor's save and the events it left for the windows handled until
// they are idle. Out of line, so that a profile can single it out.
// Statements the engine prepared in them are added to GPreparedInSaves.
qint64 GPreparedInSaves = 0;

[[gnu::noinline]] bool SaveAndSettle(TEditContactForm &AForm)
{
    const qint64 prepared = Database().StatementCounts().Prepared;
    const bool saved = AForm.SaveInfoQuietly();
    ProcessEventsUntilIdle();
    GPreparedInSaves += Database().StatementCounts().Prepared - prepared;
    return saved;
}

// A new contact of number AIndex saved from its record editor; the
// milliseconds of the save and of the events it left.
double SaveFromEditor(int AIndex, int AFolderID)
{
    auto *form = static_cast<TEditContactForm *>(
        TEditInfoBaseForm::ExecuteForNew(nullptr, TEditContactForm::InfoClass(), AFolderID, nullptr));
    auto *contact = static_cast<TContact *>(form->InfoObject());
    const QHash<QString, QString> texts = ContactTexts(AIndex);
    for (auto it = texts.begin(); it != texts.end(); ++it)
        contact->FieldByName(it.key())->SetAsString(it.value());
    ProcessEventsUntilIdle();
    QElapsedTimer timer;
    timer.start();
    const bool saved = SaveAndSettle(*form);
    const double ms = timer.nsecsElapsed() / 1e6;
    if (!saved)
        std::printf("the editor did not save contact %d\n", AIndex);
    form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ProcessEventsUntilIdle();
    return ms;
}

// The columns of the last contact saved (found by the generator's value:
// an ORDER BY would sort every contact).
std::vector<TSampleColumn> LastContactColumns()
{
    const IDataSetSourcePtr rows = Conn()->ExecuteQuery(
        QStringLiteral("SELECT * FROM V_Contact WHERE C_ID = GEN_ID(G_Contact_ID, 0)"), dstReader);
    return NonNullColumns(*rows->DataSet());
}

// The kept data file of ACount contacts, made when missing: a new file with
// one contact saved by the editor, whose row the others copy raw.
QString KeptFile(int ACount)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/listsave-data");
    const QString name = folder + QStringLiteral("/contacts-%1.fdb").arg(ACount);
    if (QFileInfo::exists(name))
        return name;
    QDir().mkpath(folder);
    const QString making = name + QStringLiteral(".making");
    QFile::remove(making);
    std::printf("making %s (once)\n", qPrintable(name));
    TVxDBFileBase::Sole()->New(making, QString());
    const int folderID = DefaultContactFolder();
    SaveFromEditor(0, folderID);
    {
        TRawContactInsert insert(Database(), LastContactColumns(), ContactTypeID(), folderID);
        TFIBTransaction transaction(&Database());
        transaction.SetMode(TFIBTransactionMode::tmReadWrite);
        transaction.StartTransaction();
        for (int i = 1; i < ACount; ++i)
            insert.Insert(transaction, i);
        transaction.Commit();
    }
    TVxDBFileBase::Sole()->Close();
    if (!QFile::rename(making, name))
        std::printf("cannot keep %s\n", qPrintable(name));
    return name;
}

int SaveCount()
{
    bool ok = false;
    const int saves = qEnvironmentVariableIntValue("QAB_BENCH_SAVES", &ok);
    return ok && saves > 0 ? saves : kSaves;
}

double Median(std::vector<double> AValues)
{
    std::sort(AValues.begin(), AValues.end());
    return AValues[AValues.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    TBenchFolder folder;
    KeepSettingsIn(QFileInfo(folder.DatabaseName()).path());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TDataFileLayers layers;
    TVxDBFileBase::InstallCurrConnectionProvider();
    TkwUiLayer::Start();
    TEditContactForm::Register();
    TContactAllFieldsFrame::Register();

    bool met = true;
    std::vector<double> ratios;
    for (const int count : RowCounts()) {
        const QString kept = KeptFile(count);
        const QString run = folder.DatabaseName();
        QFile::remove(run);
        if (!QFile::copy(kept, run)) {
            std::printf("cannot copy %s\n", qPrintable(kept));
            return 1;
        }
        QFile::setPermissions(run, QFile::ReadOwner | QFile::WriteOwner);
        TVxDBFileBase::Sole()->Open(run, QString());
        const int folderID = DefaultContactFolder();

        std::unique_ptr<TContactViewForm> page(CreateForm<TContactViewForm>());
        page->resize(1000, 700);
        page->show();
        page->ShowAllInfos();
        ProcessEventsUntilIdle();
        const int listed = page->grdListMainView->RecordCount();
        if (!page->InfoDetailsFrame() || !page->InfoDetailsFrame()->isVisible())
            std::printf("  the details pane does not show\n");

        TRawContactInsert raw(Database(), LastContactColumns(), ContactTypeID(), folderID);
        int next = count + 1;
        for (int i = 0; i < kWarmUps; ++i) {
            SaveFromEditor(next++, folderID);
            raw.SaveOne(next++);
        }
        std::vector<double> editor;
        std::vector<double> direct;
        const int saves = SaveCount();
        GPreparedInSaves = 0;
        for (int i = 0; i < saves; ++i) {
            editor.push_back(SaveFromEditor(next++, folderID));
            direct.push_back(raw.SaveOne(next++));
        }
        ProcessEventsUntilIdle();
        const int shown = page->grdListMainView->RecordCount();
        const double editorMs = Median(editor);
        const double rawMs = Median(direct);
        const double ratio = editorMs / rawMs;
        ratios.push_back(ratio);
        std::printf("saving one contact from its editor, %d contacts listed (median of %d)\n", listed, saves);
        std::printf("  raw insert + folder link + commit          %9.2f ms\n", rawMs);
        std::printf("  record editor's save, list page showing    %9.2f ms (best %.2f)\n", editorMs,
                    *std::min_element(editor.begin(), editor.end()));
        std::printf("  statements prepared per save %.2f (after the warm-up)\n", double(GPreparedInSaves) / saves);
        std::printf("  ratio %.2f (target <= 3)%s\n", ratio, ratio <= 3 ? "" : "  MISSED");
        if (shown != listed + kWarmUps + saves)
            std::printf("  the list shows %d contacts, %d expected\n", shown, listed + kWarmUps + saves);
        met = met && ratio <= 3;

        page.reset();
        TEditInfoFormRegistry::Sole()->CloseAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TVxDBFileBase::Sole()->Close();
    }
    if (ratios.size() == 2)
        std::printf("100k against 10k: %.2f\n", ratios[1] / ratios[0]);

    TEditContactForm::UnRegister();
    TEditInfoFormRegistry::FreeSole();
    TkwUiLayer::Stop();
    return met ? 0 : 1;
}
