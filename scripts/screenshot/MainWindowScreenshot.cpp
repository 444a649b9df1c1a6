// Draws the main window with a few sample contacts into a PNG file, under
// the offscreen platform (scripts/screenshot.sh sets it and a temporary home
// folder). The program starts as usual; the sample file is made in the
// temporary home, filled and opened, and the window is drawn once the file
// shows.
//
//   qab_main_window_screenshot <file.png>

#include "calendarui/CalendarUiLayer.h"
#include "datafile/VxDBFileBase.h"
#include "persistence/DomainObject.h"
#include "records/Contact.h"
#include "records/Folder.h"
#include "shell/KwApplication.h"
#include "shell/MainForm.h"
#include "shell/ProgramEntry.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTextStream>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QWidget>

#include <cstdlib>

namespace {

struct TSampleContact
{
    const char *FirstName;
    const char *LastName;
    const char *Company;
    const char *Email;
    const char *Mobile;
};

const TSampleContact CSampleContacts[] = {
    {"Ann", "Baker", "Baker & Sons", "ann.baker@example.com", "+44 7700 900123"},
    {"Carlos", "Diaz", "Northwind Traders", "carlos@example.org", "+34 600 123 456"},
    {"Mei", "Lin", "Harbour Clinic", "mei.lin@example.net", "+86 138 0013 8000"},
    {"Olu", "Adeyemi", "Adeyemi Architects", "olu@example.com", "+234 803 123 4567"},
    {"Greta", "Svensson", "", "greta.s@example.se", "+46 70 123 45 67"},
};

void Fail(const QString &AMessage)
{
    QTextStream(stderr) << AMessage << '\n';
    std::exit(1);
}

} // namespace

int main(int argc, char **argv)
{
    TkwApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quelmarin Address Book"));
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2)
        Fail(QStringLiteral("usage: qab_main_window_screenshot <file.png>"));
    const QString pngFile = QDir::current().absoluteFilePath(arguments.at(1));
    // The program takes an existing file named on its command line for a
    // data file to open; the old picture goes first.
    QFile::remove(pngFile);

    TMainForm::Register();
    RegisterCalendarUiLayer();
    int result = 0;
    {
        TProgramEntry entry;
        if (!entry.StartUp())
            Fail(QStringLiteral("Another instance of the program runs."));
        auto *mainForm = qobject_cast<TMainForm *>(entry.MainForm());
        if (!mainForm)
            Fail(QStringLiteral("The program made no main window."));
        QCoreApplication::processEvents();

        // The sample file, filled and opened as the data-file manager opens
        // a file.
        const QString dataFile = QDir::home().absoluteFilePath(QStringLiteral("Documents/Sample Contacts.vktw"));
        QDir().mkpath(QFileInfo(dataFile).absolutePath());
        TVxDBFileBase::InstallCurrConnectionProvider();
        TVxDBFileBase::Sole()->New(dataFile, QString());
        for (const char *name : {"Family", "Work"}) {
            std::unique_ptr<TFolder> folder = TDomainObject::New<TFolder>();
            folder->SetName(QString::fromUtf8(name));
            folder->SetInfoTypeID(static_cast<const TInfoObjectClass &>(TContact::ClassType()).InfoTypeID());
            folder->Save();
        }
        for (const TSampleContact &sample : CSampleContacts) {
            std::unique_ptr<TContact> contact = TDomainObject::New<TContact>();
            contact->SetFirstName(QString::fromUtf8(sample.FirstName));
            contact->SetLastName(QString::fromUtf8(sample.LastName));
            contact->SetCompany(QString::fromUtf8(sample.Company));
            contact->SetEmail(QString::fromUtf8(sample.Email));
            contact->SetMobile(QString::fromUtf8(sample.Mobile));
            contact->Save();
        }
        mainForm->AfterOpenFile();

        mainForm->showNormal();
        mainForm->resize(1000, 640);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        // The window with its Go menu (the pages) open below the menu bar.
        QPixmap picture = mainForm->grab();
        QMenu *menu = mainForm->siGoto;
        const QPoint menuPos = mainForm->menuBar()->geometry().topLeft()
                               + mainForm->menuBar()->actionGeometry(menu->menuAction()).bottomLeft();
        menu->popup(mainForm->mapToGlobal(menuPos));
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        {
            QPainter painter(&picture);
            painter.drawPixmap(menuPos, menu->grab());
        }
        menu->hide();
        if (!picture.save(pngFile, "PNG"))
            Fail(QStringLiteral("Cannot write %1").arg(pngFile));
        QTextStream(stdout) << pngFile << '\n';
        mainForm->close();
        entry.ShutDown();
    }
    return result;
}
