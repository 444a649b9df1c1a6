// Modes (the first argument):
//   first   holds the single-instance guard with a minimised main window and
//           reports on standard output: "ready", "restored" when it was
//           brought forward, "closing" when its window is closed, then ends.
//   second  [quit]  runs the guard as a second start and reports
//           "existed=<0|1> show=<0|1>".
//   raise   raises from slots (an Exception, an abort, a standard error),
//           reports each message the message form would show as
//           "shown: <text>", then "still running", and ends with 0.
//   datafiles <folder> <name>...
//           makes the data file <folder>/<name>.vktw of each name through
//           the file manager, closes and opens it, backs it up beside it,
//           restores the backup into it and compacts it; reports "<name>:
//           <step> done" after each step, "message: <text>" for each message
//           the file manager shows, then "end".
//   open-in-c <file>
//           sets the C locale's character type (ASCII) before the engine
//           first sees a file name, opens <file> and reports the messages
//           as above, then "opened" or "not opened".
#include "datafile/DataFileLayer.h"
#include "datafile/dbfile/Vx5FirebirdDBFile.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "foundation/dialogs/DialogPresenter.h"
#include "foundation/widgets/UIUtils.h"
#include "platform/core/Exception.h"
#include "shell/app/KwApplication.h"
#include "shell/app/RestoreRequestEvent.h"
#include "shell/app/UniqueAppInstance.h"
#include "ui/datafilemgr/VxDBFileMgr.h"
#include "ui/dialogs/KwMessageForm.h"
#include "ui/KwUiLayer.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTextStream>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMessageBox>

#include <clocale>
#include <memory>
#include <stdexcept>

namespace {

void Report(const QString &AText)
{
    QTextStream out(stdout);
    out << AText << '\n';
    out.flush();
}

class TFirstMainWindow : public QMainWindow
{
protected:
    bool event(QEvent *AEvent) override
    {
        if (AEvent->type() == TRestoreRequestEvent::EventType)
            Report(QStringLiteral("restore request"));  // not handled: the program restores
        if (AEvent->type() == QEvent::WindowStateChange && !isMinimized() && !FRestored) {
            FRestored = true;
            Report(QStringLiteral("restored"));
        }
        return QMainWindow::event(AEvent);
    }
    void closeEvent(QCloseEvent *AEvent) override
    {
        Report(QStringLiteral("closing"));
        AEvent->accept();
        QCoreApplication::quit();
    }

private:
    bool FRestored = false;
};

// Answers every message form by reporting its text.
class TReportingPresenter : public IkwDialogPresenter
{
public:
    int Exec(QDialog *ADialog) override
    {
        if (auto *form = qobject_cast<TkwMessageForm *>(ADialog))
            Report(QStringLiteral("shown: ") + form->MessageLabel()->text());
        return QDialog::Accepted;
    }
};

// Reports the file manager's messages and answers them with Yes (a restore
// asks before it replaces the data).
class TFileMessages : public IkwDialogPresenter
{
public:
    int Exec(QDialog *ADialog) override
    {
        if (auto *box = qobject_cast<QMessageBox *>(ADialog)) {
            Report(QStringLiteral("message: ") + box->text());
            return QMessageBox::Yes;
        }
        if (auto *form = qobject_cast<TkwMessageForm *>(ADialog)) {
            Report(QStringLiteral("message: ") + form->MessageLabel()->text());
            return QDialog::Accepted;
        }
        Report(QStringLiteral("dialog: ") + QString::fromLatin1(ADialog->metaObject()->className()));
        return QDialog::Rejected;
    }
};

// The file manager of a program without windows, over the current data file
// format.
class TFileManagerRun
{
public:
    TFileManagerRun()
    {
        TkwUiLayer::Start();
        RegisterDataFileLayer();
        TVxDBFileBase::RegisterSoleClass(DBFileClassOf<TVx5FirebirdDBFile>());
        TkwDialogPresenter::Install(&FMessages);
    }
    ~TFileManagerRun()
    {
        FManager.reset();
        TVxDBFileBase::FreeSole();
        TkwDialogPresenter::Install(nullptr);
        TkwUiLayer::Stop();
    }
    TFileManagerRun(const TFileManagerRun &) = delete;
    TFileManagerRun &operator=(const TFileManagerRun &) = delete;

    TVxDBFileMgr &Manager() { return *FManager; }

private:
    TFileMessages FMessages;
    std::unique_ptr<TVxDBFileMgr> FManager = std::make_unique<TVxDBFileMgr>(nullptr);
};

int DataFiles(const QString &AFolder, const QStringList &ANames)
{
    TFileManagerRun run;
    TVxDBFileMgr &manager = run.Manager();
    for (const QString &name : ANames) {
        const QString file = QDir(AFolder).filePath(name + QStringLiteral(".vktw"));
        const QString backup = QDir(AFolder).filePath(name + QStringLiteral(" 备份.vktw"));
        const auto step = [&name](const char *AStep, bool ADone) {
            if (ADone)
                Report(name + QStringLiteral(": ") + QLatin1String(AStep) + QStringLiteral(" done"));
            return ADone;
        };
        if (!step("new", manager.New(file) && QFileInfo::exists(file)))
            continue;
        TVxDBFileBase::Sole()->Close(nullptr, true, false);
        if (!step("open", manager.Open(file)))
            continue;
        if (!step("backup", manager.Backup(backup) && QFileInfo::exists(backup)))
            continue;
        if (!step("restore", manager.Restore(backup) == rrSuccess))
            continue;
        manager.Compact();
        step("compact", TVxDBFileBase::Sole()->Active() && TVxDBFileBase::Sole()->FilePathName() == file);
        TVxDBFileBase::Sole()->Close(nullptr, true, false);
    }
    Report(QStringLiteral("end"));
    return 0;
}

int OpenInC(const QString &AFile)
{
    std::setlocale(LC_CTYPE, "C");
    TFileManagerRun run;
    Report(run.Manager().Open(AFile) ? QStringLiteral("opened") : QStringLiteral("not opened"));
    return 0;
}

int First()
{
    TFirstMainWindow window;
    window.setWindowTitle(QStringLiteral("first"));
    TUIUtils::SetMainForm(&window);
    window.showMinimized();
    if (TUniqueAppInstance::Existed(TUniqueAppInstance::UniqueAppStr(), false, false)) {
        Report(QStringLiteral("another instance runs"));
        return 1;
    }
    Report(QStringLiteral("ready"));
    const int code = QCoreApplication::exec();
    TUniqueAppInstance::FreeGuard();
    return code;
}

int Second(bool AQuit)
{
    const bool existed = TUniqueAppInstance::Existed(TUniqueAppInstance::UniqueAppStr(), false, AQuit);
    Report(QStringLiteral("existed=%1 show=%2").arg(int(existed)).arg(int(TkwApplication::ShowMainForm())));
    TUniqueAppInstance::FreeGuard();
    return 0;
}

int Raise()
{
    TkwUiLayer::Start();
    TReportingPresenter presenter;
    TkwDialogPresenter::Install(&presenter);
    QTimer::singleShot(0, [] { throw Exception(QStringLiteral("The file is locked.")); });
    QTimer::singleShot(0, [] { throw EAbort(); });
    QTimer::singleShot(0, [] { throw std::runtime_error("bad state"); });
    QTimer::singleShot(50, [] {
        Report(QStringLiteral("still running"));
        QCoreApplication::quit();
    });
    const int code = QCoreApplication::exec();
    TkwDialogPresenter::Install(nullptr);
    TkwUiLayer::Stop();
    return code;
}

} // namespace

int main(int argc, char **argv)
{
    TkwApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QString mode = arguments.value(1);
    if (mode == QLatin1String("first"))
        return First();
    if (mode == QLatin1String("second"))
        return Second(arguments.value(2) == QLatin1String("quit"));
    if (mode == QLatin1String("raise"))
        return Raise();
    if (mode == QLatin1String("datafiles"))
        return DataFiles(arguments.value(2), arguments.mid(3));
    if (mode == QLatin1String("open-in-c"))
        return OpenInC(arguments.value(2));
    Report(QStringLiteral("unknown mode"));
    return 2;
}
