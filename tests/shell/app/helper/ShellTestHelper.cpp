// Modes (the first argument):
//   first   holds the single-instance guard with a minimised main window and
//           reports on standard output: "ready", "restored" when it was
//           brought forward, "closing" when its window is closed, then ends.
//   second  [quit]  runs the guard as a second start and reports
//           "existed=<0|1> show=<0|1>".
//   raise   raises from slots (an Exception, an abort, a standard error),
//           reports each message the message form would show as
//           "shown: <text>", then "still running", and ends with 0.
#include "foundation/dialogs/DialogPresenter.h"
#include "foundation/widgets/UIUtils.h"
#include "platform/core/Exception.h"
#include "shell/app/KwApplication.h"
#include "shell/app/RestoreRequestEvent.h"
#include "shell/app/UniqueAppInstance.h"
#include "ui/dialogs/KwMessageForm.h"
#include "ui/KwUiLayer.h"

#include <QtCore/QTextStream>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>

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
    Report(QStringLiteral("unknown mode"));
    return 2;
}
