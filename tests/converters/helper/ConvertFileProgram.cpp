// A second program for the tests of interrupted conversions:
// "qab_convert_file <file> <password>" converts a data file of an older
// format into the current one through the conversion driver and its dialog,
// as the program does when the file is opened: the dialog is started at once,
// a log-in is answered with the password and a message box with OK. It writes
// "ready" on its standard output before it starts and the converted file's
// name when it is done, then ends (the tests kill it on the way).
#include "calendar/events/EventsRegistration.h"
#include "calendar/tasks/TasksRegistration.h"
#include "converters/ConvertersLayer.h"
#include "datafile/services/CalendarServices.h"
#include "datafile/DataFileLayer.h"
#include "datafile/dbfile/Vx5FirebirdDBFile.h"
#include "foundation/dialogs/DialogPresenter.h"
#include "records/RecordsLayer.h"
#include "tests/datafile/dbfile/FirebirdDBFileTestSupport.h"
#include "ui/KwUiLayer.h"
#include "ui/login/LoginForm.h"
#include "ui/datafilemgr/UpgradeDBFileForm.h"
#include "ui/datafilemgr/VxDBFileUpgrader.h"

#include <QtCore/QFile>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <cstdio>
#include <exception>

namespace {

class TAnsweringPresenter : public IkwDialogPresenter
{
public:
    explicit TAnsweringPresenter(QString APassword) : FPassword(std::move(APassword)) {}

    int Exec(QDialog *ADialog) override
    {
        if (auto *upgrade = qobject_cast<TUpgradeDBFileForm *>(ADialog)) {
            upgrade->Start();
            return upgrade->result();
        }
        if (auto *login = qobject_cast<TLoginForm *>(ADialog)) {
            login->findChild<QLineEdit *>(QStringLiteral("edtPassword"))->setText(FPassword);
            login->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
            return login->result();
        }
        if (auto *box = qobject_cast<QMessageBox *>(ADialog)) {
            std::fprintf(stderr, "%s\n", box->text().toLocal8Bit().constData());
            return QMessageBox::Ok;
        }
        return QDialog::Rejected;
    }

private:
    QString FPassword;
};

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <file> <password>\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString file = QString::fromLocal8Bit(argv[1]);
    const QString password = QString::fromLocal8Bit(argv[2]);
    try {
        RegisterDataFileLayer();
        RegisterRecordsLayer();
        RegisterEvents();
        RegisterTasks();
        RegisterConvertersLayer();
        RegisterTestCalendars();
        TVxDBFileBase::RegisterSoleClass(DBFileClassOf<TVx5FirebirdDBFile>());
        TkwUiLayer::Start();
        TAnsweringPresenter presenter(password);
        TkwDialogPresenter::Install(&presenter);
        std::printf("ready\n");
        std::fflush(stdout);
        const QString converted =
            TVxDBFileUpgrader::Upgrade(file, TVxDBFileUpgrader::DetectFormat, QString(), false, password);
        std::printf("%s\n", QFile::encodeName(converted).constData());
        std::fflush(stdout);
        TkwDialogPresenter::Install(nullptr);
        TkwUiLayer::Stop();
        TVxDBFileBase::FreeSole();
        return converted.isEmpty() ? 1 : 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
