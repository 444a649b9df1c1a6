// The program's windows on a real X server: what the server shows of each
// window is the window's own picture, and the keys a user presses first do
// what they should. Windows of later work join the table of steps here.
#include "calendarui/CalendarUiLayer.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "platform/core/DateTime.h"
#include "foundation/dates/DateUtils.h"
#include "shell/app/ProgramForms.h"
#include "editors/EditorsLayer.h"
#include "tools/ToolsLayer.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "platform/core/NullValues.h"
#include "records/contacts/Contact.h"
#include "records/notes/Diary.h"
#include "records/secrets/Password.h"
#include "records/notes/StickyNote.h"
#include "calendar/tasks/Task.h"
#include "calendar/events/Event.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/InfoClassOf.h"
#include "shell/ToolsServices.h"
#include "records/core/InfoObject.h"
#include "shell/mainform/MainForm.h"
#include "shell/app/ProgramEntry.h"
#include "shell/RecordEditingServices.h"
#include "shell/Service.h"
#include "shell/workpage/WorkPageBaseForm.h"
#include "ui/dates/KwDBDateEdit.h"
#include "tests/support/EventWait.h"
#include "ui/printing/KwPrinter.h"

#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace XvfbSmokeTest {

// The share of the window's pixels that the X server shows otherwise than the
// window's own picture (a blinking caret and font smoothing stay far below a
// hundredth; a black, missing or stale window is far above).
double ScreenDifference(QWidget *AWindow)
{
    // grab() renders the widget itself rather than the screen; RGB32 lets each scanline be read as
    // an array of QRgb.
    const QImage own = AWindow->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The window's area in global coordinates, which is where grabWindow(0, ...) reads the screen
    // as the X server composed it.
    const QRect area(AWindow->mapToGlobal(QPoint(0, 0)), AWindow->size());
    const QImage shown = AWindow->screen()
                             ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    // A size mismatch (for example when the window reaches past the screen edge) or an empty grab
    // counts as fully different.
    if (own.size() != shown.size() || own.isNull())
        return 1.0;
    qint64 different = 0;
    for (int y = 0; y < own.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(own.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(shown.constScanLine(y));
        for (int x = 0; x < own.width(); ++x) {
            // A pixel differs when any channel is off by more than 24: (100,100,100) against
            // (120,100,100) passes, against (130,100,100) it counts.
            if (qAbs(qRed(a[x]) - qRed(b[x])) > 24 || qAbs(qGreen(a[x]) - qGreen(b[x])) > 24
                || qAbs(qBlue(a[x]) - qBlue(b[x])) > 24)
                ++different;
        }
    }
    // The share of differing pixels; for a 400x300 window, 1200 differing pixels give 1200 /
    // 120000 = 0.01.
    return double(different) / double(own.width() * own.height());
}

// The X server shows the window as the window draws itself (given the time
// to map and paint it).
void ExpectShownAsItsOwnPicture(QWidget *AWindow, const char *AWhat)
{
    // ASSERT_NE returns from this void helper, so a null window is never measured.
    ASSERT_NE(AWindow, nullptr) << AWhat;
    // Starts at 1.0 so the failure message reports 100% if no comparison ever ran.
    double difference = 1.0;
    const bool same = WaitUntil(
        [&] {
            // A hidden window counts as fully different; the check repeats, handling events
            // between tries, until under 2% or for 20 s.
            difference = AWindow->isVisible() ? ScreenDifference(AWindow) : 1.0;
            return difference < 0.02;
        },
        20000);
    EXPECT_TRUE(same) << AWhat << ": " << difference * 100 << "% of the pixels differ";
}

// Holds the screen for a capture by hand (QAB_SMOKE_HOLD_MS).
void HoldForCapture()
{
    // The condition never holds, so this waits the whole time while still handling events, keeping
    // the windows painted; a value atoi reads as 0 returns at once.
    if (const char *hold = std::getenv("QAB_SMOKE_HOLD_MS"))
        WaitUntil([] { return false; }, std::atoi(hold));
}

class XvfbSmokeTest : public ::testing::Test
{
protected:
    // Runs once before the suite's tests; they all share one running program, so each test meets
    // whatever work page and windows the previous one left.
    static void SetUpTestSuite()
    {
        // Only the xcb platform puts windows on the X server; offscreen, grabWindow would not show
        // what a user sees.
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under xvfb-run";
        // The layers are registered before StartUp so their forms and services exist when the
        // program starts.
        TMainForm::Register();
        RegisterEditorsLayer();
        RegisterCalendarUiLayer();
        RegisterToolsLayer();
        Entry = new TProgramEntry;
        ASSERT_TRUE(Entry->StartUp());
        // Waits up to 180 s for the sole data file to be active and the main window shown before
        // any test runs.
        ASSERT_TRUE(WaitUntil(
            [] {
                TVxDBFileBase *file = TVxDBFileBase::Sole(false);
                return file && file->Active() && Entry->MainForm() && Entry->MainForm()->isVisible();
            },
            180000))
            << "the main window did not open its data file";
    }
    // Shuts the program down before deleting it and clears Entry, so no test sees a freed pointer.
    static void TearDownTestSuite()
    {
        if (Entry)
            Entry->ShutDown();
        delete Entry;
        Entry = nullptr;
    }

    // qobject_cast gives null if the main form is not a TMainForm; the first test checks for that.
    static TMainForm *MainForm() { return qobject_cast<TMainForm *>(Entry->MainForm()); }

    // Shared by all tests of the suite; set in SetUpTestSuite and freed in TearDownTestSuite.
    static inline TProgramEntry *Entry = nullptr;
};

TEST_F(XvfbSmokeTest, TheMainWindowKeepsItsListOnEscape)
{
    TMainForm *mainForm = MainForm();
    ASSERT_NE(mainForm, nullptr);
    ExpectShownAsItsOwnPicture(mainForm, "the main window");

    // QPointer turns null if the page is deleted, which is how the check below tells that Escape
    // freed it.
    QPointer<TWorkPageBaseForm> page = mainForm->CurrWorkPage();
    ASSERT_FALSE(page.isNull());
    auto *list = page->findChild<QAbstractItemView *>();
    ASSERT_NE(list, nullptr);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Escape);
    // Always waits 300 ms, so that a close or deferred delete caused by Escape has time to happen
    // before the checks.
    WaitUntil([] { return false; }, 300);
    ASSERT_FALSE(page.isNull()) << "Escape freed the page";
    EXPECT_TRUE(page->isVisible()) << "Escape closed the embedded page";
    EXPECT_EQ(mainForm->CurrWorkPage(), page.data());
    ExpectShownAsItsOwnPicture(mainForm, "the main window after Escape");
}

TEST_F(XvfbSmokeTest, AContactEditorTakesATypedDateAndAsksOnEscape)
{
    IEditInfoBaseForm *editors = TService<IEditInfoBaseForm>::Get();
    ASSERT_NE(editors, nullptr);
    // NullID with the contact class asks for an editor of a new contact; QPointer turns null if
    // the editor deletes itself when closed.
    QPointer<QWidget> editor = editors->ExecuteForNew(
        MainForm(), static_cast<const TInfoObjectClass &>(TContact::ClassType()), NullID, nullptr);
    ASSERT_FALSE(editor.isNull());
    ExpectShownAsItsOwnPicture(editor, "the contact editor");

    // A birthday typed with a two-digit year lands in the last century.
    auto *birthday = editor->findChild<TkwDBDateEdit *>(QStringLiteral("edtBirthday"));
    ASSERT_NE(birthday, nullptr);
    // Walks up from the birthday field; when an ancestor's grandparent is a QTabWidget, that
    // ancestor is a tab page, since a page's parent is the tab widget's internal stack, and it is
    // made the current tab so the field becomes visible and can take focus.
    for (QWidget *parent = birthday->parentWidget(); parent; parent = parent->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(parent->parentWidget() ? parent->parentWidget()->parentWidget()
                                                                            : nullptr))
            tabs->setCurrentWidget(parent);
    auto *dateBox = birthday->findChild<QAbstractSpinBox *>();
    ASSERT_NE(dateBox, nullptr);
    // Activates the editor's window first, since a widget in an inactive window does not report
    // focus.
    editor->activateWindow();
    dateBox->setFocus();
    ASSERT_TRUE(WaitUntil([dateBox] { return dateBox->hasFocus(); }, 10000)) << "the date box takes no focus";
    // The keys go where the user's keys go: to the focused widget.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12/10/85"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // "12/10/85" must be read with a year of 1985, not 2085.
    EXPECT_TRUE(dateBox->text().contains(QStringLiteral("1985"))) << dateBox->text().toStdString();
    ExpectShownAsItsOwnPicture(editor, "the contact editor with a birthday");

    // Escape asks about the unsaved change, as Close does; the question is
    // shown as it draws itself; "No" closes the editor without saving.
    bool asked = false;
    // Queued with a zero delay, this runs inside the modal loop of the question that the Escape
    // below opens; keyClick does not return until that question is gone.
    QTimer::singleShot(0, [&asked] {
        WaitUntil([] { return QApplication::activeModalWidget() != nullptr; }, 20000);
        QWidget *question = QApplication::activeModalWidget();
        asked = question != nullptr;
        if (!question)
            return;
        ExpectShownAsItsOwnPicture(question, "the save question");
        auto *box = qobject_cast<QMessageBox *>(question);
        // For a question that is not a QMessageBox, falls back to a button whose object name is
        // "No"; with no such button the question is simply closed.
        QAbstractButton *no = box ? box->button(QMessageBox::No)
                                  : question->findChild<QPushButton *>(QStringLiteral("No"));
        if (no)
            no->click();
        else
            question->close();
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // "No" must close the editor; this waits up to 20 s for it to be deleted or hidden.
    WaitUntil([&editor] { return editor.isNull() || !editor->isVisible(); }, 20000);
    EXPECT_TRUE(asked) << "Escape in the editor asked nothing";
    EXPECT_TRUE(editor.isNull() || !editor->isVisible()) << "Escape left the editor open";
}

TEST_F(XvfbSmokeTest, TheRemindersWindowComesUpWithADueBirthday)
{
    // A contact whose birthday is in three days, with its reminder on: the
    // running scanner brings the Reminders window up by itself.
    int year = 0, month = 0, day = 0;
    // The date three days from today, split into year, month and day.
    TDateTimeConv::DecodeDate(TDateUtils::DateOf(TDateTimeConv::Now()) + 3, year, month, day);
    std::unique_ptr<TContact> contact = TDomainObject::New<TContact>();
    contact->SetFullName(QStringLiteral("Ann Lee"));
    // The same day and month 44 years earlier, so the coming birthday is three days ahead.
    contact->SetBirthday(TDateTimeConv::EncodeDate(year - 44, month, day));
    contact->SetRemindBirthday(true);
    // Saving puts the contact where the reminder scanner running in the program can find it;
    // Delete at the end removes it for later tests.
    contact->Save();

    QWidget *window = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&window] {
            // Polled because the scanner opens the form on its own, up to 60 s later.
            window = TProgramForms::ReminderForm();
            return window && window->isVisible();
        },
        60000))
        << "the Reminders window did not come up";
    auto *onTop = window->findChild<QCheckBox *>(QStringLiteral("cbAlwaysOnTop"));
    ASSERT_NE(onTop, nullptr);
    // The window's stay-on-top flag must match its "always on top" check box.
    EXPECT_EQ(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop->isChecked());
    auto *list = window->findChild<QTreeWidget *>();
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->topLevelItemCount(), 1);
    EXPECT_TRUE(list->topLevelItem(0)->text(0).contains(QStringLiteral("Ann Lee")));
    ExpectShownAsItsOwnPicture(window, "the Reminders window");
    HoldForCapture();
    window->close();
    contact->Delete();
}

TEST_F(XvfbSmokeTest, TheDiaryPageAndEditorShowAsTheyDrawThemselves)
{
    TMainForm *mainForm = MainForm();
    // For wpkInfo the page id is the info type id of the record class.
    const int diaries = InfoClassOf<TDiary>()->InfoTypeID();
    mainForm->ShowWorkPage(wpkInfo, diaries);
    ASSERT_TRUE(WaitUntil([mainForm] { return mainForm->CurrWorkPage() && mainForm->CurrWorkPage()->isVisible(); }));
    ExpectShownAsItsOwnPicture(mainForm, "the main window with the diary page");
    HoldForCapture();

    IEditInfoBaseForm *editors = TService<IEditInfoBaseForm>::Get();
    ASSERT_NE(editors, nullptr);
    QPointer<QWidget> editor = editors->ExecuteForNew(mainForm, *InfoClassOf<TDiary>(), NullID, nullptr);
    ASSERT_FALSE(editor.isNull());
    ExpectShownAsItsOwnPicture(editor, "the diary editor");
    HoldForCapture();
    // A new diary that nobody changed closes without a question, so close() alone must hide or
    // free it.
    editor->close();
    WaitUntil([&editor] { return editor.isNull() || !editor->isVisible(); }, 20000);
    EXPECT_TRUE(editor.isNull() || !editor->isVisible());
}

TEST_F(XvfbSmokeTest, TheTaskTreeAndTheOtherRecordEditorsShowAsTheyDrawThemselves)
{
    TMainForm *mainForm = MainForm();
    mainForm->ShowWorkPage(wpkInfo, InfoClassOf<TTask>()->InfoTypeID());
    ASSERT_TRUE(WaitUntil([mainForm] { return mainForm->CurrWorkPage() && mainForm->CurrWorkPage()->isVisible(); }));
    auto *page = qobject_cast<TInfoViewBaseForm *>(mainForm->CurrWorkPage());
    ASSERT_NE(page, nullptr);
    // Switches the task page to its tree view before the screen check.
    page->SetViewType(gvtTree);
    ExpectShownAsItsOwnPicture(mainForm, "the main window with the task tree");
    HoldForCapture();

    IEditInfoBaseForm *editors = TService<IEditInfoBaseForm>::Get();
    ASSERT_NE(editors, nullptr);
    // Same steps for each record type: open a new-record editor, compare it on the screen, close
    // it.
    for (const TInfoObjectClass *infoClass : {InfoClassOf<TPassword>(), InfoClassOf<TStickyNote>()}) {
        QPointer<QWidget> editor = editors->ExecuteForNew(mainForm, *infoClass, NullID, nullptr);
        ASSERT_FALSE(editor.isNull());
        ExpectShownAsItsOwnPicture(editor, "an editor of another record type");
        HoldForCapture();
        editor->close();
        WaitUntil([&editor] { return editor.isNull() || !editor->isVisible(); }, 20000);
        EXPECT_TRUE(editor.isNull() || !editor->isVisible());
    }
}

TEST_F(XvfbSmokeTest, TheEventListAndTheEventAndTaskEditorsShowAsTheyDrawThemselves)
{
    TMainForm *mainForm = MainForm();
    mainForm->ShowWorkPage(wpkInfo, InfoClassOf<TEvent>()->InfoTypeID());
    ASSERT_TRUE(WaitUntil([mainForm] { return mainForm->CurrWorkPage() && mainForm->CurrWorkPage()->isVisible(); }));
    ASSERT_NE(qobject_cast<TInfoViewBaseForm *>(mainForm->CurrWorkPage()), nullptr);
    ExpectShownAsItsOwnPicture(mainForm, "the main window with the event list");
    HoldForCapture();

    IEditInfoBaseForm *editors = TService<IEditInfoBaseForm>::Get();
    ASSERT_NE(editors, nullptr);
    for (const TInfoObjectClass *infoClass : {InfoClassOf<TEvent>(), InfoClassOf<TTask>()}) {
        QPointer<QWidget> editor = editors->ExecuteForNew(mainForm, *infoClass, NullID, nullptr);
        ASSERT_FALSE(editor.isNull());
        ExpectShownAsItsOwnPicture(editor, "the event or task editor");
        HoldForCapture();
        // A new record nobody changed closes on Escape without a question
        // (sent to the editor's own focus: no window manager activates it).
        QTest::keyClick(editor->focusWidget() ? editor->focusWidget() : editor.data(), Qt::Key_Escape);
        WaitUntil([&editor] { return editor.isNull() || !editor->isVisible(); }, 20000);
        EXPECT_TRUE(editor.isNull() || !editor->isVisible());
    }
}

TEST_F(XvfbSmokeTest, TheImportWizardShowsAsItDrawsItselfAndEscapeClosesIt)
{
    IImportForm *import = TService<IImportForm>::Get();
    ASSERT_NE(import, nullptr);
    bool shown = false;
    // Runs inside the wizard's modal loop, because Execute below blocks until the wizard closes.
    QTimer::singleShot(0, [&shown] {
        WaitUntil([] { return QApplication::activeModalWidget() != nullptr; }, 20000);
        QWidget *wizard = QApplication::activeModalWidget();
        shown = wizard != nullptr;
        if (!wizard)
            return;
        ExpectShownAsItsOwnPicture(wizard, "the import wizard");
        HoldForCapture();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : wizard, Qt::Key_Escape);
    });
    int type = InfoClassOf<TContact>()->InfoTypeID();
    // Closing the wizard with Escape makes Execute return false.
    EXPECT_FALSE(import->Execute(type, NullID, MainForm()));
    EXPECT_TRUE(shown);
}

// Runs AOpen, which shows a modal dialog, checks on the X server that the
// dialog draws as itself, and closes it with Escape.
void ExpectModalDialogShownAndEscapeClosesIt(const char *AWhat, const std::function<void()> &AOpen)
{
    bool shown = false;
    // Runs inside the modal loop AOpen starts, finds the dialog, compares it on the screen and
    // sends Escape to the focused widget or to the dialog.
    QTimer::singleShot(0, [&shown, AWhat] {
        WaitUntil([] { return QApplication::activeModalWidget() != nullptr; }, 20000);
        QWidget *dialog = QApplication::activeModalWidget();
        shown = dialog != nullptr;
        if (!dialog)
            return;
        ExpectShownAsItsOwnPicture(dialog, AWhat);
        HoldForCapture();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, Qt::Key_Escape);
    });
    // Returns only once the dialog's modal loop has ended.
    AOpen();
    EXPECT_TRUE(shown) << AWhat;
    // After Escape no modal dialog may remain open.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << AWhat;
}

TEST_F(XvfbSmokeTest, TheOptionsExportAndReportDialogsShowAsTheyDrawThemselves)
{
    IOptionsForm *options = TService<IOptionsForm>::Get();
    ASSERT_NE(options, nullptr);
    ExpectModalDialogShownAndEscapeClosesIt("the options dialog", [options] {
        // Cancelling the options dialog with Escape makes Execute return false.
        EXPECT_FALSE(options->Execute(ostCalendar, MainForm()));
    });
    ExpectModalDialogShownAndEscapeClosesIt("the export dialog", [] {
        // Triggering the menu action by name opens the dialog the way the menu does.
        MainForm()->alMain->ActionByName(QStringLiteral("actToolsExport"))->trigger();
    });
    // A printer is pretended (its output a PDF file), so Print reaches the
    // report dialog.
    QTemporaryDir printed;
    // 1 pretends a printer is present; -1 at the end undoes it, and the output file is reset to
    // empty first.
    TkwPrinter::SetPrinterPresenceForTests(1);
    TkwPrinter::SetOutputFileForTests(printed.filePath(QStringLiteral("printed.pdf")));
    ExpectModalDialogShownAndEscapeClosesIt("the report dialog", [] {
        MainForm()->alMain->ActionByName(QStringLiteral("actFilePrint"))->trigger();
    });
    // Cleared before the QTemporaryDir goes out of scope and removes its folder.
    TkwPrinter::SetOutputFileForTests(QString());
    TkwPrinter::SetPrinterPresenceForTests(-1);
}

} // namespace XvfbSmokeTest
