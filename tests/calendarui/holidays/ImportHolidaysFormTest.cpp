/*
 * Drives the holiday import dialog over a test data file whose program folder is a temporary
 * directory. The fixture copies the shipped holiday groups there, adds a group with no usable
 * holiday, and clears folders and events. THolidayDialogScript installs itself as the dialog
 * presenter. Every modal dialog the form opens is then answered by script: message boxes, the
 * open-file dialog, the app's own message dialogs, and the form itself when run through Execute.
 * The tests cover listing and ticking, file choice, repeated imports with duplicate checking,
 * cancelling mid-import, day validation, the rights gate, service registration and a picture.
 */
#include "calendarui/CalendarUiLayer.h"
#include "calendarui/holidays/ImportHolidaysForm.h"
#include "datafile/users/UserRightsRecord.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "foundation/app/AppInfo.h"
#include "foundation/dialogs/DialogPresenter.h"
#include "persistence/connection/KwConnectionBase.h"
#include "shell/CalendarViewServices.h"
#include "shell/Service.h"
#include "tests/calendar/eventtask/EventTaskFile.h"
#include "tests/support/ReadOnlyBox.h"
#include "ui/KwCreateForm.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace ImportHolidaysFormTest {

// Answers message boxes with Answer (keeping their texts), the open dialog
// with ChosenFile (counting it), and runs Steps on any other dialog.
class THolidayDialogScript : public IkwDialogPresenter
{
public:
    // The script is installed for its lifetime and uninstalled on destruction, so each test
    // declares at most one. Copying is deleted because a second copy would uninstall the first.
    THolidayDialogScript() { TkwDialogPresenter::Install(this); }
    ~THolidayDialogScript() override { TkwDialogPresenter::Install(nullptr); }
    THolidayDialogScript(const THolidayDialogScript &) = delete;
    THolidayDialogScript &operator=(const THolidayDialogScript &) = delete;

    // Dispatch order: file dialogs, then QMessageBox, then dialogs holding a QLabel named Message,
    // then every other dialog, which is the import form itself.
    int Exec(QDialog *ADialog) override
    {
        if (auto *files = qobject_cast<QFileDialog *>(ADialog)) {
            ++FileDialogs;
            // An empty ChosenFile cancels the open dialog. Each file dialog is counted either way.
            if (ChosenFile.isEmpty())
                return QDialog::Rejected;
            files->selectFile(ChosenFile);
            return QDialog::Accepted;
        }
        if (auto *box = qobject_cast<QMessageBox *>(ADialog)) {
            Messages.append(box->text());
            // Any Answer other than "Yes" returns Ok.
            return Answer == QLatin1String("Yes") ? QMessageBox::Yes : QMessageBox::Ok;
        }
        // The answer button is looked up by object name once the dialog's own loop runs. The
        // lookup falls back to a button named OK, then to accept, so exec always returns.
        if (auto *label = ADialog->findChild<QLabel *>(QStringLiteral("Message"))) {
            Messages.append(label->text());
            // Answer is copied so the queued lambda uses the value current when the dialog opened.
            const QString answer = Answer;
            QTimer::singleShot(0, ADialog, [ADialog, answer] {
                if (auto *button = ADialog->findChild<QPushButton *>(answer))
                    button->click();
                else if (auto *ok = ADialog->findChild<QPushButton *>(QStringLiteral("OK")))
                    ok->click();
                else
                    ADialog->accept();
            });
            return ADialog->exec();
        }
        // Steps run inside the dialog's event loop. If the dialog is still visible afterwards, it
        // is rejected so that exec returns. A Steps that does not close the form therefore yields
        // Rejected.
        QTimer::singleShot(0, ADialog, [this, ADialog] {
            if (Steps)
                Steps(ADialog);
            if (ADialog->isVisible())
                ADialog->reject();
        });
        return ADialog->exec();
    }

    // Messages keeps dialog texts in the order shown. FileDialogs counts every open-file dialog.
    std::function<void(QDialog *)> Steps;
    QString Answer = QStringLiteral("Yes");
    QString ChosenFile;
    QStringList Messages;
    int FileDialogs = 0;
};

class ImportHolidaysForm : public EventTaskFileTest
{
protected:
    static void SetUpTestSuite()
    {
        EventTaskFileTest::SetUpTestSuite();
        // UK English makes the United Kingdom group the user's language group, chosen on opening.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }

    void SetUp() override
    {
        ASSERT_TRUE(FProgram.isValid());
        // The form looks for holiday files under the overridden program path. The trailing slash
        // lets HolidayDir append folders directly.
        TAppInfo::OverrideExePath(FProgram.path() + u'/');
        ASSERT_TRUE(QDir().mkpath(HolidayDir()));
        // The groups the program ships, and a file without any holiday.
        const QDir shipped(QStringLiteral(QAB_HOLIDAY_DIR));
        for (const QString &name : shipped.entryList({QStringLiteral("*.vhl")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(shipped.filePath(name), HolidayDir() + name));
        // The test expects this group to be left out of the list.
        Write(HolidayDir() + QStringLiteral("Empty.vhl"), "[Info]\r\nTitle=Empty\r\n[Gregorian]\r\n1=13.1,Nothing\r\n");
        Exec(QStringLiteral("DELETE FROM T_InfoFolder WHERE C_InfoTypeID = 2"));
        Exec(QStringLiteral("DELETE FROM T_Event"));
    }

    void TearDown() override { TAppInfo::OverrideExePath(QString()); }

    QString HolidayDir() const { return FProgram.path() + QStringLiteral("/Language/English/Holiday/"); }

    static void Write(const QString &AFileName, const QByteArray &AText)
    {
        QFile file(AFileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Every written file starts with a UTF-8 byte order mark.
        file.write("\xEF\xBB\xBF" + AText);
    }

    // Each statement runs in its own transaction, committed at once, so the form sees the change.
    static void Exec(const QString &ASQL)
    {
        TkwConnectionBase *conn = GetCurrConnection();
        conn->BeginTrans();
        conn->ExecuteNonQuery(ASQL);
        conn->CommitTrans();
    }

    static int EventCount()
    {
        const IDataSetSourcePtr rows =
            GetCurrConnection()->ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM T_Event"), dstReader);
        return rows->Fields().Field(0)->AsInteger();
    }

    static QStringList Listed(const TImportHolidaysForm &AForm)
    {
        QStringList names;
        for (int i = 0; i < AForm.clbHolidays->count(); ++i)
            names.append(AForm.clbHolidays->item(i)->text());
        return names;
    }

    // Shows the form non-modally; the Execute tests instead open it through the presenter.
    static std::unique_ptr<TImportHolidaysForm> NewForm()
    {
        std::unique_ptr<TImportHolidaysForm> form(CreateForm<TImportHolidaysForm>(nullptr));
        form->show();
        return form;
    }

    QTemporaryDir FProgram;
};

TEST_F(ImportHolidaysForm, GroupsOfTheHolidayFolder)
{
    std::unique_ptr<TImportHolidaysForm> form = NewForm();
    // Every shipped group, the one without holidays left out; the group of
    // the user's language chosen.
    QStringList groups;
    for (int i = 0; i < form->cbPredefinedHolidayGroups->count(); ++i)
        groups.append(form->cbPredefinedHolidayGroups->itemText(i));
    EXPECT_EQ(groups, QStringList({QStringLiteral("Australia"), QStringLiteral("Canada"),
                                   QStringLiteral("Feasts around Easter"), QStringLiteral("United Kingdom"),
                                   QStringLiteral("United States")}));
    EXPECT_EQ(form->cbPredefinedHolidayGroups->currentText(), QStringLiteral("United Kingdom"));
    EXPECT_TRUE(form->rbImportPredefinedHolidays->isChecked());
    EXPECT_EQ(form->lblHolidayGroupTitle->text(), QStringLiteral("United Kingdom:"));
    // The United Kingdom group lists eight holidays, all ticked.
    EXPECT_EQ(Listed(*form).size(), 8);
    EXPECT_EQ(form->clbHolidays->item(0)->checkState(), Qt::Checked);
    // The days default to 5 and stay disabled until reminders are ticked.
    EXPECT_EQ(form->cbRemindBeforeDays->currentText(), QStringLiteral("5"));
    EXPECT_FALSE(form->cbRemindBeforeDays->isEnabled());
    EXPECT_FALSE(form->edtHolidaysFile->isEnabled());
    EXPECT_TRUE(form->actImport->isEnabled());

    // Ticks: none ticked disables Import; Reverse Select ticks them again.
    form->actUnselectAll->trigger();
    EXPECT_FALSE(form->actImport->isEnabled());
    form->clbHolidays->item(2)->setCheckState(Qt::Checked);
    EXPECT_TRUE(form->actImport->isEnabled());
    // Reverse Select inverts each tick: item 2 becomes unticked and the rest become ticked.
    form->actReverseSelect->trigger();
    EXPECT_EQ(form->clbHolidays->item(2)->checkState(), Qt::Unchecked);
    EXPECT_EQ(form->clbHolidays->item(3)->checkState(), Qt::Checked);

    // Another group reloads the list, all ticked.
    form->cbPredefinedHolidayGroups->setCurrentIndex(2);
    EXPECT_EQ(form->lblHolidayGroupTitle->text(), QStringLiteral("Feasts around Easter:"));
    EXPECT_EQ(Listed(*form).first(), QStringLiteral("Shrove Tuesday"));
    EXPECT_EQ(form->clbHolidays->item(2)->checkState(), Qt::Checked);
}

TEST_F(ImportHolidaysForm, AllPredefinedHolidaysWhenTheRegionAllowsIt)
{
    // This setting adds an "[All Predefined Holidays]" entry first. That gives six entries for
    // five group files, and the entry is chosen.
    Write(HolidayDir() + QStringLiteral("Holiday.ini"), "[General]\r\nAllowImportAllHolidays=1\r\n");
    std::unique_ptr<TImportHolidaysForm> form = NewForm();
    EXPECT_EQ(form->cbPredefinedHolidayGroups->currentIndex(), 0);
    EXPECT_EQ(form->cbPredefinedHolidayGroups->currentText(), QStringLiteral("[All Predefined Holidays]"));
    EXPECT_EQ(form->HolidayFileInfos().size(), 5);
    EXPECT_EQ(form->cbPredefinedHolidayGroups->count(), 6);
}

TEST_F(ImportHolidaysForm, FileOptionBrowsesAtOnceWhenNothingIsPredefined)
{
    for (const QString &name : QDir(HolidayDir()).entryList({QStringLiteral("*.vhl")}, QDir::Files))
        QFile::remove(HolidayDir() + name);
    const QString own = FProgram.filePath(QStringLiteral("own.vhl"));
    Write(own, "[Gregorian]\r\n1=6.6,National Day\r\n");
    THolidayDialogScript script;
    script.ChosenFile = own;
    std::unique_ptr<TImportHolidaysForm> form = NewForm();
    // With no group left, the predefined option is disabled and the file option checked. Browse
    // opens only once events are processed, hence the single file dialog counted after
    // processEvents.
    EXPECT_FALSE(form->rbImportPredefinedHolidays->isEnabled());
    EXPECT_TRUE(form->rbImportFromHolidaysFile->isChecked());
    QCoreApplication::processEvents();
    EXPECT_EQ(script.FileDialogs, 1);
    EXPECT_EQ(form->edtHolidaysFile->text(), own);
    // The file is chosen through Browse only.
    ExpectTakesNoTypingAndLooksReadOnly(form->edtHolidaysFile);
    // No title in the file: its file name.
    EXPECT_EQ(form->lblHolidayGroupTitle->text(), QStringLiteral("own.vhl:"));
    EXPECT_EQ(Listed(*form), QStringList({QStringLiteral("National Day")}));
    EXPECT_TRUE(form->actBrowseHolidaysFile->isEnabled());
}

TEST_F(ImportHolidaysForm, ImportTwiceWithDuplicateCheck)
{
    THolidayDialogScript script;
    bool reminders = false;
    // The first run unticks one of the eight and imports the other seven with a reminder three
    // days ahead. Execute reports reminders through its out argument.
    script.Steps = [](QDialog *ADialog) {
        auto *form = static_cast<TImportHolidaysForm *>(ADialog);
        form->clbHolidays->item(0)->setCheckState(Qt::Unchecked);
        form->cbRemind->setChecked(true);
        form->cbRemindBeforeDays->setEditText(QStringLiteral("3"));
        form->btnImport->click();
    };
    ASSERT_TRUE(TImportHolidaysForm::Execute(nullptr, reminders));
    EXPECT_TRUE(reminders);
    EXPECT_EQ(script.Messages, QStringList({QStringLiteral("Import was successful! 7 records have been imported.")}));
    EXPECT_EQ(EventCount(), 7);

    script.Messages.clear();
    script.Steps = [](QDialog *ADialog) { static_cast<TImportHolidaysForm *>(ADialog)->btnImport->click(); };
    ASSERT_TRUE(TImportHolidaysForm::Execute(nullptr, reminders));
    // The second run uses the defaults: all eight ticked and no reminder. Seven are duplicates, so
    // only the one left out before is new. A third run adds none, leaving eight events.
    EXPECT_FALSE(reminders);
    // The one left out the first time is new.
    EXPECT_EQ(script.Messages, QStringList({QStringLiteral("Import was successful! 1 records have been imported.")}));
    script.Messages.clear();
    ASSERT_TRUE(TImportHolidaysForm::Execute(nullptr, reminders));
    EXPECT_EQ(script.Messages, QStringList({QStringLiteral("Import was successful! 0 records have been imported.")}));
    EXPECT_EQ(EventCount(), 8);

    // Closed with Cancel: nothing imported, false.
    script.Steps = [](QDialog *ADialog) { static_cast<TImportHolidaysForm *>(ADialog)->btnCancel->click(); };
    // Cancel closes the form without importing, and Execute returns false.
    EXPECT_FALSE(TImportHolidaysForm::Execute(nullptr, reminders));
}

TEST_F(ImportHolidaysForm, ConfirmedCancelDuringTheImportLeavesNoEvent)
{
    THolidayDialogScript script;
    std::unique_ptr<TImportHolidaysForm> form = NewForm();
    // The cancel is clicked once the import runs (its progress lets it through).
    bool importingWhenCancelled = false;
    // The timer fires only when the import's progress handling processes events. It therefore sees
    // the import running, with Import disabled and Cancel still enabled.
    QTimer::singleShot(0, form.get(), [&form, &importingWhenCancelled] {
        importingWhenCancelled = form->Importing();
        EXPECT_FALSE(form->actImport->isEnabled());
        EXPECT_TRUE(form->btnCancel->isEnabled());
        form->btnCancel->click();
    });
    form->btnImport->click();
    EXPECT_TRUE(importingWhenCancelled);
    // Answer "Yes" confirms the single question. The form ends rejected and no event remains.
    EXPECT_EQ(script.Messages, QStringList({QStringLiteral("Are you sure you want to cancel import?")}));
    EXPECT_EQ(form->result(), int(QDialog::Rejected));
    EXPECT_EQ(EventCount(), 0);
}

TEST_F(ImportHolidaysForm, DeclinedCancelAndCloseLetTheImportFinish)
{
    THolidayDialogScript script;
    // With "No", both Cancel and close ask and are declined, so the form stays visible. The import
    // finishes and reports eight, after the two questions.
    script.Answer = QStringLiteral("No");
    std::unique_ptr<TImportHolidaysForm> form = NewForm();
    QTimer::singleShot(0, form.get(), [&form] {
        form->btnCancel->click();
        form->close();
        EXPECT_TRUE(form->isVisible());
    });
    form->btnImport->click();
    ASSERT_EQ(script.Messages.size(), 3);
    EXPECT_EQ(script.Messages[0], QStringLiteral("Are you sure you want to cancel import?"));
    EXPECT_EQ(script.Messages[1], QStringLiteral("Are you sure you want to cancel import?"));
    EXPECT_EQ(script.Messages[2], QStringLiteral("Import was successful! 8 records have been imported."));
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
    EXPECT_EQ(EventCount(), 8);
}

TEST_F(ImportHolidaysForm, DaysThatAreNoWholeNumberImportNothing)
{
    THolidayDialogScript script;
    std::unique_ptr<TImportHolidaysForm> form = NewForm();
    form->cbRemind->setChecked(true);
    EXPECT_TRUE(form->cbRemindBeforeDays->isEnabled());
    // A word, a fraction, a negative, an empty text and a value above 365 each give the one
    // message. No import starts and the form stays open with Import enabled.
    for (const char *days : {"two", "1.5", "-1", "", "366"}) {
        SCOPED_TRACE(days);
        script.Messages.clear();
        form->cbRemindBeforeDays->setEditText(QLatin1String(days));
        form->btnImport->click();
        EXPECT_EQ(script.Messages,
                  QStringList{QStringLiteral("Please enter a valid number of days. It can only be between 0 and 365.")});
        EXPECT_FALSE(form->Importing());
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(form->actImport->isEnabled());
    }
    EXPECT_EQ(EventCount(), 0);
}

// The dialog changes data: a user without the right to edit data never sees
// it, whatever other rights (importing among them) the user has.
TEST_F(ImportHolidaysForm, ShowsOnlyToAUserWhoMayEditData)
{
    // The rights are written into user 1 and the file is reopened, so the new rights are read.
    const auto reopenWithRights = [](quint32 ARights) {
        Exec(QStringLiteral("UPDATE T_User SET C_Rights = %1 WHERE C_ID = 1").arg(qint32(ARights)));
        TVxDBFileBase::Sole()->Close(nullptr, false, false);
        TVxDBFileBase::Sole()->Open(FileName(), QString());
    };
    // Restores all rights even when an assertion ends the test early.
    const auto restore = qScopeGuard([&reopenWithRights] { reopenWithRights(0xFFFFFFFFu); });
    const struct
    {
        const char *Name;
        quint32 Rights;
        bool Shown;
    } cases[] = {
        {"every right but editing data", 0xFFFFFFFDu, false},
        {"reading only", 0x601u, false},
        {"a standard user's rights", TUserRightsRecord::DefaultCommonUserRights, true},
        {"every right", 0xFFFFFFFFu, true},
    };
    THolidayDialogScript script;
    int shown = 0;
    // Counts how often the form itself reaches exec. Steps never click Import, so the script
    // rejects the form and Execute returns false even when the form is shown.
    script.Steps = [&shown](QDialog *) { ++shown; };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        reopenWithRights(c.Rights);
        shown = 0;
        // Starts true to show that Execute writes false whenever nothing is imported.
        bool reminders = true;
        EXPECT_FALSE(TImportHolidaysForm::Execute(nullptr, reminders));
        EXPECT_FALSE(reminders);
        EXPECT_EQ(shown, c.Shown ? 1 : 0);
    }
    EXPECT_EQ(EventCount(), 0);
}

TEST_F(ImportHolidaysForm, RegisteredForTheMainWindow)
{
    RegisterCalendarUiLayer();
    EXPECT_NE(TService<IImportHolidaysForm>::Get(), nullptr);
}

TEST_F(ImportHolidaysForm, Look)
{
    std::unique_ptr<TImportHolidaysForm> form = NewForm();
    form->cbRemind->setChecked(true);
    QCoreApplication::processEvents();
    const QString file = QDir::tempPath() + QStringLiteral("/import-holidays-form.png");
    // The picture is always saved to the temporary folder, and also to QAB_LOOK_DIR when that is
    // set.
    EXPECT_TRUE(form->grab().save(file));
    const QString env = qEnvironmentVariable("QAB_LOOK_DIR");
    if (!env.isEmpty())
        form->grab().save(env + QStringLiteral("/import-holidays-form.png"));
}

} // namespace ImportHolidaysFormTest
