// The program itself (its main window over the last or a new data file, the
// record editors and the program's exit hook), with a script for the tests of
// the program's end. Once the data file is open it opens two new contacts
// with changes: "Signal Saved", which passes the record check, and one whose
// first name is too long for its column; it reports "ready", then starts
// closing the first editor, whose save question shows, and reports "asking"
// while the question waits for an answer.
#include "datafile/dbfile/VxDBFileBase.h"
#include "editors/EditorsLayer.h"
#include "editors/KwDBEdit.h"
#include "platform/core/NullValues.h"
#include "records/contacts/Contact.h"
#include "records/core/InfoObject.h"
#include "shell/app/KwApplication.h"
#include "shell/mainform/MainForm.h"
#include "shell/app/ProgramEntry.h"
#include "shell/RecordEditingServices.h"
#include "shell/Service.h"

#include <QtCore/QPointer>
#include <QtCore/QTextStream>
#include <QtCore/QTimer>

namespace {

void Report(const QString &AText)
{
    QTextStream out(stdout);
    out << AText << '\n';
    out.flush();
}

// Types a first name into a new contact's editor, as the user does.
QWidget *NewContactWithFirstName(QWidget *AOwner, const QString &AFirstName)
{
    IEditInfoBaseForm *editors = TService<IEditInfoBaseForm>::Get();
    QWidget *editor = editors->ExecuteForNew(AOwner, static_cast<const TInfoObjectClass &>(TContact::ClassType()), NullID, nullptr);
    auto *edit = editor ? editor->findChild<TkwDBEdit *>(QStringLiteral("edtFirstName")) : nullptr;
    if (!edit)
        return nullptr;
    edit->setFocus();
    edit->setText(AFirstName);
    edit->setModified(true);
    edit->GetDataLink()->UpdateRecord();
    return editor;
}

void RunScript(QWidget *AMainForm)
{
    QWidget *saved = NewContactWithFirstName(AMainForm, QStringLiteral("Signal Saved"));
    QWidget *dropped = NewContactWithFirstName(AMainForm, QString(1000, QLatin1Char('x')));
    if (!saved || !dropped) {
        Report(QStringLiteral("no editor"));
        return;
    }
    Report(QStringLiteral("ready"));
    QPointer<QWidget> first = saved;
    QTimer::singleShot(100, AMainForm, [first] {
        QTimer::singleShot(300, [] { Report(QStringLiteral("asking")); });
        if (first)
            first->close();
    });
}

} // namespace

int main(int argc, char **argv)
{
    TkwApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quelmarin Address Book"));
    TMainForm::Register();
    RegisterEditorsLayer();
    int exitCode = 0;
    {
        TProgramEntry entry;
        if (entry.StartUp()) {
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, [&entry, &poll] {
                TVxDBFileBase *file = TVxDBFileBase::Sole(false);
                if (!file || !file->Active() || !entry.MainForm() || !entry.MainForm()->isVisible())
                    return;
                poll.stop();
                RunScript(entry.MainForm());
            });
            poll.start(100);
            exitCode = entry.Run();
        }
        entry.ShutDown();
    }
    return exitCode;
}
