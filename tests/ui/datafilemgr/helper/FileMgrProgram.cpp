// A second program for the tests of interrupted file commands:
//   qab_file_mgr open <file> <password>
//   qab_file_mgr restore <file> <password> <backup> <backup password>
// opens the data file through the file manager, writes "ready" on its
// standard output and then, over and over until it is killed, closes the file
// (encrypted at rest and backed up automatically, as on every close) and
// opens it again ("open"), or restores the backup into it ("restore"). The
// log-in dialogs get the password of the file they ask for; message boxes
// are answered Yes (and written to the standard error).
#include "datafile/DataFileLayer.h"
#include "datafile/dbfile/Vx5FirebirdDBFile.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "foundation/dialogs/DialogPresenter.h"
#include "ui/KwUiLayer.h"
#include "ui/login/LoginForm.h"
#include "ui/datafilemgr/VxDBFileMgr.h"

#include <QtCore/QFileInfo>
#include <QtCore/QString>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <cstdio>
#include <exception>

namespace {

class TAnswers : public IkwDialogPresenter
{
public:
    TAnswers(QString APassword, QString ABackupName, QString ABackupPassword)
        : FPassword(std::move(APassword)), FBackupName(std::move(ABackupName)),
          FBackupPassword(std::move(ABackupPassword))
    {
        TkwDialogPresenter::Install(this);
    }
    ~TAnswers() override { TkwDialogPresenter::Install(nullptr); }

    int Exec(QDialog *ADialog) override
    {
        if (auto *box = qobject_cast<QMessageBox *>(ADialog)) {
            std::fprintf(stderr, "%s\n", box->text().toLocal8Bit().constData());
            return QMessageBox::Yes;
        }
        if (auto *login = qobject_cast<TLoginForm *>(ADialog)) {
            const QString prompt = login->findChild<QLabel *>(QStringLiteral("lblPrompt"))->text();
            const bool backup = !FBackupName.isEmpty() && prompt.contains(FBackupName);
            login->findChild<QLineEdit *>(QStringLiteral("edtPassword"))->setText(backup ? FBackupPassword : FPassword);
            login->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
            return login->result();
        }
        std::fprintf(stderr, "unexpected dialog %s\n", ADialog->metaObject()->className());
        return QDialog::Rejected;
    }

private:
    QString FPassword;
    QString FBackupName;
    QString FBackupPassword;
};

} // namespace

int main(int argc, char **argv)
{
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (!(mode == QStringLiteral("open") && argc == 4) && !(mode == QStringLiteral("restore") && argc == 6)) {
        std::fprintf(stderr, "usage: %s open <file> <password> | restore <file> <password> <backup> <password>\n",
                     argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    const QString file = QString::fromLocal8Bit(argv[2]);
    const QString password = QString::fromLocal8Bit(argv[3]);
    const QString backup = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString();
    const QString backupPassword = argc > 5 ? QString::fromLocal8Bit(argv[5]) : QString();

    TkwUiLayer::Start();
    RegisterDataFileLayer();
    TVxDBFileBase::RegisterSoleClass(DBFileClassOf<TVx5FirebirdDBFile>());
    TAnswers answers(password, backup.isEmpty() ? QString() : QFileInfo(backup).fileName(), backupPassword);
    try {
        TVxDBFileMgr manager(nullptr);
        if (!manager.Open(file)) {
            std::fprintf(stderr, "the file does not open\n");
            return 1;
        }
        std::printf("ready\n");
        std::fflush(stdout);
        for (;;) {
            if (mode == QStringLiteral("open")) {
                TVxDBFileBase::Sole()->Close(nullptr, true, false);
                if (!manager.Open(file)) {
                    std::fprintf(stderr, "the file does not open\n");
                    return 1;
                }
            } else if (manager.Restore(backup) != rrSuccess) {
                std::fprintf(stderr, "the restore failed\n");
                return 1;
            }
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
