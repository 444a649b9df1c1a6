// Draws the main window with a few sample contacts into a PNG file, under
// the offscreen platform (scripts/screenshot.sh sets it and a temporary home
// folder). The program starts as usual; the sample file is made in the
// temporary home, filled and opened, and the window is drawn once the file
// shows.
//
//   qab_main_window_screenshot <file.png>
//   qab_main_window_screenshot calendar <file.png>
//   qab_main_window_screenshot today <file.png>
//
// With "calendar" the sample file also holds a few events (labelled, weekly,
// daily, a yearly birthday, with attachments) and the calendar page is drawn in month view
// into <file.png> and in day view into <file>-day.png (to look at). With
// "today" it holds those events and a few tasks for today and tomorrow, and
// the Today page is drawn. Both pages are reached through their panes in
// the navigation pane, as the user reaches them.

#include "calendar/events/Event.h"
#include "calendar/recurrence/RecurrenceInfo.h"
#include "calendarui/CalendarUiLayer.h"
#include "calendar/tasks/Task.h"
#include "calendarui/calendarview/CalendarForm.h"
#include "calendarui/today/TodayForm.h"
#include "datafile/services/WorkPageKind.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "persistence/domain/DomainObject.h"
#include "records/contacts/Contact.h"
#include "records/types/Folder.h"
#include "shell/app/KwApplication.h"
#include "shell/mainform/MainForm.h"
#include "shell/app/ProgramEntry.h"

#include <QtCore/QDateTime>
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
#include <functional>

namespace {

struct TSampleContact
{
    const char *FirstName;
    const char *LastName;
    const char *Company;
    const char *Email;
    const char *Mobile;
};

// Invented people and companies. The addresses are in the domains kept for
// examples and the numbers in the ranges set aside for fiction, so none of
// them reaches anybody.
const TSampleContact CSampleContacts[] = {
    {"Ann", "Baker", "Larkfield Bakery", "ann.baker@example.com", "+44 7700 900123"},
    {"Carlos", "Diaz", "Quillon Freight", "carlos@example.org", "+1 202 555 0147"},
    {"Mei", "Lin", "Harbourside Clinic", "mei.lin@example.net", "+61 491 570 156"},
    {"Olu", "Adeyemi", "Adeyemi Architects", "olu@example.com", "+44 7700 900456"},
    {"Greta", "Svensson", "", "greta.s@example.net", "+46 70 174 06 42"},
};

// A few events around today: a labelled one, a weekly and a daily one, a
// yearly birthday and one with attachments.
void AddSampleEvents()
{
    const QDate today = QDate::currentDate();
    const auto at = [today](int ADays, int AHour, int AMinute = 0) {
        return TDateTimeConv::FromQDateTime(QDateTime(today.addDays(ADays), QTime(AHour, AMinute)));
    };
    const auto add = [](const char *ASubject, TDateTime AStart, TDateTime AEnd,
                        const std::function<void(TEvent &)> &ASetUp) {
        std::unique_ptr<TEvent> event = TDomainObject::New<TEvent>();
        event->SetContent(QString::fromUtf8(ASubject));
        event->SetStartTime(AStart);
        event->SetEndTime(AEnd);
        if (ASetUp)
            ASetUp(*event);
        event->Save();
    };
    add("Dentist", at(0, 9), at(0, 10), [](TEvent &AEvent) { AEvent.SetLabelID(3); });
    add("Stand-up", at(-3, 9, 30), at(-3, 9, 45), [&](TEvent &AEvent) {
        TRecurrenceInfo::SetAsDefault(AEvent, 15, at(-3, 9, 30));
    });
    add("Morning walk", at(-3, 8), at(-3, 8, 30), [&](TEvent &AEvent) {
        AEvent.SetRecurrencePattern(rpDaily);
        AEvent.SetRecurrenceFrequency(1);
        AEvent.SetRecurrenceRangeType(rrtNoEndDate);
        AEvent.SetRecurrenceStartDate(at(-3, 0));
    });
    // Born on this day in 1990: the calendar adds her age to the caption,
    // in month view and in today's day view.
    const QDate birthday = today;
    QDate bornOn(1990, birthday.month(), birthday.day());
    if (!bornOn.isValid())  // 29 February
        bornOn = QDate(1990, 3, 1);
    const TDateTime born = TDateTimeConv::FromQDateTime(QDateTime(bornOn, QTime(0, 0)));
    add("Greta's birthday", born, born + 1, [born](TEvent &AEvent) {
        AEvent.SetLabelID(9);
        AEvent.SetWholeDayFlag(true);
        AEvent.SetRecurrencePattern(rpAnnually);
        AEvent.SetAnnuallyPattern(rapOneDayOfMonth);
        AEvent.SetRecurrenceFrequency(1);
        AEvent.SetRecurrenceRangeType(rrtNoEndDate);
        AEvent.SetRecurrenceStartDate(born);
    });
    add("Contract review", at(0, 14), at(0, 15, 30), [](TEvent &AEvent) { AEvent.SetAttachmentFlag(true); });
}

// A few tasks due today and tomorrow, one of them completed.
void AddSampleTasks()
{
    const QDate today = QDate::currentDate();
    const auto at = [today](int ADays, int AHour) {
        return TDateTimeConv::FromQDateTime(QDateTime(today.addDays(ADays), QTime(AHour, 0)));
    };
    const auto add = [](const char *ASubject, TDateTime AStart, TDateTime AEnd, TTaskState AState) {
        std::unique_ptr<TTask> task = TDomainObject::New<TTask>();
        task->SetContent(QString::fromUtf8(ASubject));
        task->SetStartTime(AStart);
        task->SetEndTime(AEnd);
        task->SetState(AState);
        task->Save();
    };
    add("Send the quarterly figures", at(0, 9), at(0, 17), tsNotStarted);
    add("Book the train to Leeds", at(0, 8), at(0, 12), tsCompleted);
    add("Call the plumber", at(1, 9), at(1, 18), tsInProgress);
}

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
    QStringList arguments = QCoreApplication::arguments();
    const bool calendar = arguments.size() == 3 && arguments.at(1) == QLatin1String("calendar");
    const bool today = arguments.size() == 3 && arguments.at(1) == QLatin1String("today");
    if (calendar || today)
        arguments.removeAt(1);
    if (arguments.size() != 2)
        Fail(QStringLiteral("usage: qab_main_window_screenshot [calendar|today] <file.png>"));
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
        if (calendar || today)
            AddSampleEvents();
        if (today)
            AddSampleTasks();
        mainForm->AfterOpenFile();

        mainForm->showNormal();
        mainForm->resize(1000, 640);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        if (calendar) {
            mainForm->ShowWorkPage(wpkCalendar, -1);
            auto *page = dynamic_cast<TCalendarForm *>(mainForm->CurrWorkPage());
            if (!page)
                Fail(QStringLiteral("The calendar page did not show."));
            page->SetCalendarViewKind(cvkMonth);
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
            if (!mainForm->grab().save(pngFile, "PNG"))
                Fail(QStringLiteral("Cannot write %1").arg(pngFile));
            page->GotoToday();
            page->SetCalendarViewKind(cvkDay);
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
            const QString dayFile = QFileInfo(pngFile).path() + u'/' + QFileInfo(pngFile).completeBaseName()
                                    + QStringLiteral("-day.png");
            if (!mainForm->grab().save(dayFile, "PNG"))
                Fail(QStringLiteral("Cannot write %1").arg(dayFile));
            QTextStream(stdout) << pngFile << '\n' << dayFile << '\n';
            mainForm->close();
            entry.ShutDown();
            return result;
        }
        if (today) {
            mainForm->ShowWorkPage(wpkToday, -1);
            if (!dynamic_cast<TTodayForm *>(mainForm->CurrWorkPage()))
                Fail(QStringLiteral("The Today page did not show."));
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
            if (!mainForm->grab().save(pngFile, "PNG"))
                Fail(QStringLiteral("Cannot write %1").arg(pngFile));
            QTextStream(stdout) << pngFile << '\n';
            mainForm->close();
            entry.ShutDown();
            return result;
        }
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
