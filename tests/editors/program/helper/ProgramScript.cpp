// Built into a copy of the program (its own sources, in their order, with
// this file last) for the tests of the whole program: once the program has
// started as it always does and opened its data file, this script does what a
// person does (through the program's windows and commands) and reports what
// the windows show, one line at a time on the standard output. The program's
// own wiring is left alone: the script only looks and clicks.
//
// QAB_PROGRAM_SCRIPT chooses the script:
// - "start": reports whether the tip of the day shows and whether the
//   toolbar has its interface-style button, then closes the main window
//   (with QAB_SCRIPT_TIPS_OFF set, the tip's "show at startup" box is
//   unticked first, as a person does).
// - "reminders": opens View > Reminders Window on a file with nothing due,
//   saves a contact whose birthday reminder is due now (through the contact
//   editor and Ctrl+S) and an event whose reminder is due in 20 seconds,
//   then watches the Reminders window, snoozes the first reminder and
//   dismisses the second from it, reports the reminder rows left and closes
//   the main window.
// - "backup": with a contact's birthday reminder due (the Reminders window
//   up), File > Backup > OK and then File > Restore > OK > Yes; on each
//   message that it succeeded, reports which window takes the keys and what
//   Enter did, then closes the main window.
#include "calendar/events/Event.h"
#include "calendar/reminders/ReminderGateway.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "editors/KwDBEdit.h"
#include "foundation/widgets/UIUtils.h"
#include "persistence/connection/DataSetSource.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "platform/core/DateTime.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/Field.h"
#include "records/contacts/Contact.h"
#include "records/eventtask/EventTaskTypes.h"
#include "records/core/InfoObject.h"
#include "shell/mainform/MainForm.h"
#include "shell/RecordEditingServices.h"
#include "shell/Service.h"
#include "tests/support/EventWait.h"
#include "ui/dates/KwDBDateEdit.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDate>
#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QTextStream>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QTreeWidget>

#include <cmath>
#include <functional>

namespace {

void Report(const QString &AText)
{
    QTextStream out(stdout);
    out << AText << '\n';
    out.flush();
}

void Pause(int AMilliseconds)
{
    WaitUntil([] { return false; }, AMilliseconds);
}

// Holds the screen for a capture by hand (QAB_SCRIPT_HOLD_MS).
void HoldForCapture(const QString &AWhat)
{
    const int hold = qEnvironmentVariableIntValue("QAB_SCRIPT_HOLD_MS");
    if (hold <= 0)
        return;
    Report(QStringLiteral("hold ") + AWhat);
    Pause(hold);
}

// The visible top-level window of that class, nullptr when none shows.
QWidget *ShownWindowOf(const char *AClassName)
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && qstrcmp(window->metaObject()->className(), AClassName) == 0)
            return window;
    return nullptr;
}

// --- The start -------------------------------------------------------------------------

void RunStartScript(TMainForm *AMainForm)
{
    // The tip shows as the file opens; a moment for the window system.
    Pause(1500);
    QWidget *tip = ShownWindowOf("TTipOfTheDayForm");
    Report(QStringLiteral("tip %1").arg(tip ? 1 : 0));
    bool styles = false;
    if (auto *toolbar = AMainForm->findChild<QToolBar *>(QStringLiteral("tbToolbar")))
        for (QAction *action : toolbar->actions())
            if (action->objectName() == QLatin1String("siViewInterfaceStyleToolbar") && action->isVisible())
                styles = true;
    Report(QStringLiteral("styles %1").arg(styles ? 1 : 0));
    HoldForCapture(QStringLiteral("start"));
    if (tip && qEnvironmentVariableIsSet("QAB_SCRIPT_TIPS_OFF")) {
        if (auto *box = tip->findChild<QCheckBox *>())
            if (box->isChecked())
                box->click();
        tip->close();
    }
    Report(QStringLiteral("closing"));
    AMainForm->close();
}

// --- Reminders -------------------------------------------------------------------------

QTreeWidget *DueList(QWidget *AReminders)
{
    return AReminders ? AReminders->findChild<QTreeWidget *>(QStringLiteral("lvDueList")) : nullptr;
}

QStringList DueItems(QWidget *AReminders)
{
    QStringList items;
    if (QTreeWidget *list = DueList(AReminders))
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            items << list->topLevelItem(i)->text(0);
    return items;
}

// Watches the Reminders window while the script runs: each time it comes up
// ("shown") and each change of its list ("items a|b").
class TRemindersWatch : public QObject
{
public:
    TRemindersWatch()
    {
        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] { Look(); });
        timer->start(100);
    }
    void Look()
    {
        QWidget *window = ShownWindowOf("TReminderForm");
        if (window && !FShown)
            Report(QStringLiteral("shown"));
        FShown = window != nullptr;
        const QStringList items = window ? DueItems(window) : QStringList();
        if (items != FItems)
            Report(QStringLiteral("items ") + items.join(QLatin1Char('|')));
        FItems = items;
    }
    const QStringList &Items() const { return FItems; }
    bool Shown() const { return FShown; }

private:
    bool FShown = false;
    QStringList FItems;
};

// A new contact through its editor, as typed, with the birthday reminder
// ticked; Ctrl+S saves and closes.
bool SaveContactWithBirthdayToday(QWidget *AMainForm)
{
    IEditInfoBaseForm *editors = TService<IEditInfoBaseForm>::Get();
    QPointer<QWidget> editor =
        editors ? editors->ExecuteForNew(AMainForm, static_cast<const TInfoObjectClass &>(TContact::ClassType()),
                                         NullID, nullptr)
                : nullptr;
    if (!editor)
        return false;
    Pause(300);
    auto *first = editor->findChild<TkwDBEdit *>(QStringLiteral("edtFirstName"));
    auto *last = editor->findChild<TkwDBEdit *>(QStringLiteral("edtLastName"));
    auto *birthday = editor->findChild<TkwDBDateEdit *>(QStringLiteral("edtBirthday"));
    auto *remind = editor->findChild<QAbstractButton *>(QStringLiteral("cbRemindBirthday"));
    auto *dateBox = birthday ? birthday->findChild<QDateEdit *>() : nullptr;
    auto *save = editor->findChild<QAction *>(QStringLiteral("actFileSaveAndClose"));
    if (!first || !last || !dateBox || !remind || !save)
        return false;
    QTest::keyClicks(first, QStringLiteral("Ann"));
    QTest::keyClicks(last, QStringLiteral("Lee"));
    first->GetDataLink()->UpdateRecord();
    last->GetDataLink()->UpdateRecord();
    dateBox->setFocus();
    QTest::keyClicks(dateBox, QDate::currentDate().toString(dateBox->displayFormat()));
    QTest::keyClick(dateBox, Qt::Key_Return);
    if (!remind->isChecked())
        remind->click();
    Report(QStringLiteral("birthday %1").arg(dateBox->text()));
    save->trigger();
    return WaitUntil([&editor] { return editor.isNull() || !editor->isVisible(); }, 20000);
}

// A one-off event whose reminder is due 20 seconds from now.
void SaveEventDueSoon()
{
    const TDateTime now = TDateTimeConv::Now();
    auto event = TDomainObject::New<TEvent>();
    event->SetContent(QStringLiteral("Call Bob"));
    event->SetStartTime(now + (5 * 60 + 20) / 86400.0);
    event->SetEndTime(now + (35 * 60 + 20) / 86400.0);
    event->SetRemindType(rtBeforeStartTime);
    event->SetRemindBeforeMinutes(5);
    event->Save();
}

QTreeWidgetItem *ItemWith(QWidget *AReminders, const QString &AText)
{
    QTreeWidget *list = DueList(AReminders);
    for (int i = 0; list && i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0).contains(AText))
            return list->topLevelItem(i);
    return nullptr;
}

// Selects the item of that text alone and clicks the button.
bool ClickFor(QWidget *AReminders, const QString &AText, const char *AButton)
{
    QTreeWidgetItem *item = ItemWith(AReminders, AText);
    auto *button = AReminders->findChild<QAbstractButton *>(QString::fromLatin1(AButton));
    if (!item || !button)
        return false;
    DueList(AReminders)->clearSelection();
    DueList(AReminders)->setCurrentItem(item);
    item->setSelected(true);
    Pause(200);
    if (!button->isEnabled())
        return false;
    button->click();
    return true;
}

// The reminder rows of the logged-in user, with the minutes from now to their
// remind time.
void ReportRows()
{
    const TDateTime now = TDateTimeConv::Now();
    IDataSetSourcePtr rows = TReminderGateway::FindRemindsInRange(now + 800);
    QStringList texts;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const double minutes = (rows->FieldByName(u"C_RemindTime")->AsDateTime() - now) * 1440.0;
        texts << QStringLiteral("%1@%2")
                     .arg(rows->FieldByName(u"C_Subject")->AsString())
                     .arg(std::lround(minutes));
    }
    Report(QStringLiteral("rows ") + texts.join(QLatin1Char('|')));
}

void RunRemindersScript(TMainForm *AMainForm)
{
    TRemindersWatch watch;
    // View > Reminders Window with nothing due: the window, empty.
    if (TBarAction *view = AMainForm->alMain->ActionByName(QStringLiteral("actViewReminder")))
        view->trigger();
    Pause(500);
    QWidget *shown = ShownWindowOf("TReminderForm");
    Report(QStringLiteral("view %1 %2").arg(shown ? 1 : 0).arg(DueItems(shown).size()));
    HoldForCapture(QStringLiteral("view"));
    if (shown)
        shown->close();
    Pause(500);

    if (!SaveContactWithBirthdayToday(AMainForm)) {
        Report(QStringLiteral("no contact"));
        Report(QStringLiteral("closing"));
        AMainForm->close();
        return;
    }
    Report(QStringLiteral("saved contact"));
    SaveEventDueSoon();
    Report(QStringLiteral("saved event"));

    // Both come up by themselves: the birthday at once, the event after
    // its time (the scanner looks every ten seconds).
    const bool both = WaitUntil([&watch] { return watch.Items().size() >= 2; }, 120000);
    Pause(12000);  // a further tick: nothing is announced twice
    watch.Look();
    Report(QStringLiteral("both %1 ").arg(both ? 1 : 0) + watch.Items().join(QLatin1Char('|')));
    QWidget *reminders = ShownWindowOf("TReminderForm");
    HoldForCapture(QStringLiteral("reminders"));
    if (!both || !reminders) {
        Report(QStringLiteral("closing"));
        AMainForm->close();
        return;
    }

    // Snooze with the window's own choice; the birthday leaves the list.
    Report(QStringLiteral("snooze %1").arg(ClickFor(reminders, QStringLiteral("Ann"), "btnPause") ? 1 : 0));
    WaitUntil([&watch] { return !watch.Items().join(QLatin1Char('|')).contains(QLatin1String("Ann")); }, 40000);
    watch.Look();
    Report(QStringLiteral("after snooze ") + watch.Items().join(QLatin1Char('|')));

    // Dismiss the event; the list is empty and the window goes.
    Report(QStringLiteral("dismiss %1").arg(ClickFor(reminders, QStringLiteral("Call Bob"), "btnClear") ? 1 : 0));
    WaitUntil([&watch] { return watch.Items().isEmpty() && !watch.Shown(); }, 40000);
    Pause(12000);  // a further tick brings nothing back
    watch.Look();
    Report(QStringLiteral("after dismiss %1 ").arg(watch.Shown() ? 1 : 0) + watch.Items().join(QLatin1Char('|')));
    ReportRows();
    Report(QStringLiteral("closing"));
    AMainForm->close();
}

// --- Backup and restore with the Reminders window up -------------------------------------

// The window that takes the keys the window system sends now.
QString FocusWindowName()
{
    QWindow *focus = QGuiApplication::focusWindow();
    if (!focus)
        return QStringLiteral("none");
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->windowHandle() == focus)
            return QString::fromLatin1(window->metaObject()->className());
    return QStringLiteral("other");
}

// The visible message box whose text contains AText, nullptr when none shows.
QMessageBox *ShownMessage(const QString &AText)
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(window); box && box->isVisible() && box->text().contains(AText))
            return box;
    return nullptr;
}

// The steps of a person at the Backup and Restore dialogs, taken from inside
// their modal loops: OK in the dialog, Yes to the restore's question, and on
// the message that the backup (or the restore) succeeded a look at the
// window that has the keys and the Enter key as the window system sends it
// (to its focus window). Reports "<kind> focus <class>" and "<kind> enter
// <message still shown> <the dialog's check box changed>".
class TBackupRestoreSteps : public QObject
{
public:
    TBackupRestoreSteps()
    {
        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] { Step(); });
        timer->start(100);
        FClock.start();
    }
    // The restore's message was answered.
    bool Done() const { return FState == 7; }

private:
    void Step()
    {
        const qint64 now = FClock.elapsed();
        switch (FState) {
        case 0:
        case 5:
            if (QWidget *dialog = ShownWindowOf(FState == 0 ? "TBackupForm" : "TRestoreForm")) {
                FKind = FState == 0 ? QStringLiteral("backup") : QStringLiteral("restore");
                FCheckBox = dialog->findChild<QCheckBox *>(QStringLiteral("cbAppendDate"));
                FChecked = FCheckBox && FCheckBox->isChecked();
                if (auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("btnOK")))
                    QMetaObject::invokeMethod(ok, &QPushButton::click, Qt::QueuedConnection);
                FState = FState == 0 ? 1 : 6;
            }
            break;
        case 6:
            // "Are you sure ...?" of the restore: Yes.
            if (QMessageBox *question = ShownMessage(QStringLiteral("Are you sure"))) {
                if (QAbstractButton *yes = question->button(QMessageBox::Yes))
                    QMetaObject::invokeMethod(yes, &QAbstractButton::click, Qt::QueuedConnection);
                FState = 1;
            }
            break;
        case 1:
            if ((FBox = ShownMessage(FKind == QLatin1String("restore") ? QStringLiteral("was successful")
                                                                       : QStringLiteral("succeeded")))) {
                FSince = now;
                FState = 2;
            }
            break;
        case 2:
            // The window system's moves of the focus settle first.
            if (now - FSince >= 2000) {
                Report(FKind + QStringLiteral(" focus ") + FocusWindowName());
                HoldForCapture(FKind);
                if (QWindow *focus = QGuiApplication::focusWindow())
                    QTest::keyClick(focus, Qt::Key_Return);
                FSince = now;
                FState = 3;
            }
            break;
        case 3:
            if (now - FSince >= 1500) {
                const bool shown = FBox && FBox->isVisible();
                const bool changed = FCheckBox && FCheckBox->isChecked() != FChecked;
                Report(FKind + QStringLiteral(" enter %1 %2").arg(shown ? 1 : 0).arg(changed ? 1 : 0));
                // The script goes on: the message is answered by its button.
                if (shown)
                    if (QAbstractButton *ok = FBox->button(QMessageBox::Ok))
                        QMetaObject::invokeMethod(ok, &QAbstractButton::click, Qt::QueuedConnection);
                FState = FKind == QLatin1String("backup") ? 5 : 7;
            }
            break;
        default:
            break;
        }
    }

    QElapsedTimer FClock;
    int FState = 0;
    qint64 FSince = 0;
    QString FKind;
    QPointer<QCheckBox> FCheckBox;
    bool FChecked = false;
    QPointer<QMessageBox> FBox;
};

void RunBackupScript(TMainForm *AMainForm)
{
    // A contact whose birthday reminder is due: the Reminders window comes up.
    if (!SaveContactWithBirthdayToday(AMainForm)) {
        Report(QStringLiteral("no contact"));
        Report(QStringLiteral("closing"));
        AMainForm->close();
        return;
    }
    const bool reminders = WaitUntil([] { return ShownWindowOf("TReminderForm") != nullptr; }, 60000);
    Report(QStringLiteral("reminders %1").arg(reminders ? 1 : 0));
    Pause(1000);
    AMainForm->activateWindow();
    Pause(500);

    TBackupRestoreSteps steps;
    if (TBarAction *backup = AMainForm->alMain->ActionByName(QStringLiteral("actFileBackup")))
        backup->trigger();
    Pause(500);
    if (TBarAction *restore = AMainForm->alMain->ActionByName(QStringLiteral("actFileRestore")))
        restore->trigger();
    WaitUntil([&steps] { return steps.Done(); }, 20000);
    Report(QStringLiteral("closing"));
    AMainForm->close();
}

// --- The start of the script -----------------------------------------------------------

void StartScript()
{
    const QString script = qEnvironmentVariable("QAB_PROGRAM_SCRIPT");
    if (script.isEmpty())
        return;
    auto *poll = new QTimer(QCoreApplication::instance());
    QObject::connect(poll, &QTimer::timeout, poll, [poll, script] {
        TVxDBFileBase *file = TVxDBFileBase::Sole(false);
        auto *mainForm = qobject_cast<TMainForm *>(TUIUtils::MainForm());
        if (!file || !file->Active() || !mainForm || !mainForm->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        Report(QStringLiteral("open"));
        if (script == QLatin1String("start"))
            RunStartScript(mainForm);
        else if (script == QLatin1String("reminders"))
            RunRemindersScript(mainForm);
        else if (script == QLatin1String("backup"))
            RunBackupScript(mainForm);
    });
    poll->start(100);
}

} // namespace

// Runs as the application object is made, long after the program's static
// objects; the timer starts with the message loop.
Q_COREAPP_STARTUP_FUNCTION(StartScript)
