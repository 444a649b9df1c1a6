/*
 * Supplies the fixture for the reminder window tests. TRecordingSoundPlayer makes itself the
 * current sound player for as long as it lives and logs each call as text. TQuestionAnswers makes
 * itself the dialog presenter and answers each dialog from a queue. ReminderWindowTest builds one
 * temporary program folder for the whole suite. Before each test it fixes the manager's clock,
 * resets options, writes Alarm.wav and creates a fresh TReminderForm, and its helpers insert
 * reminder rows by SQL and read the list back as text. SoundDir needs the suite setup to have run,
 * because it dereferences the folder pointer that the setup fills.
 */
#pragma once

#include "calendar/ReminderManager.h"
#include "calendar/reminders/Reminder.h"
#include "calendarui/eventeditors/QueryEventKindForm.h"
#include "calendarui/reminders/ReminderForm.h"
#include "calendarui/reminders/RemindingItemInfo.h"
#include "foundation/app/AppInfo.h"
#include "foundation/dialogs/DialogPresenter.h"
#include "foundation/options/Options.h"
#include "foundation/system/SoundPlayer.h"
#include "platform/editors/CxImageComboBox.h"
#include "tests/calendar/reminders/RemindersFile.h"
#include "ui/KwCreateForm.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTreeWidget>

#include <deque>
#include <memory>

// Keeps what the window asks the sound player to do, as "play <file name>
// wait|async" and "stop", and plays nothing.
class TRecordingSoundPlayer : public TSoundPlayer
{
public:
    // Makes this recorder current and keeps whatever SetCurrent returns, so the destructor can put
    // that player back; nested recorders therefore unwind in reverse order.
    TRecordingSoundPlayer() : FPrevious(TSoundPlayer::SetCurrent(this)) {}
    ~TRecordingSoundPlayer() override { TSoundPlayer::SetCurrent(FPrevious); }

    // Returns the calls recorded so far and empties the list, so each check sees only the calls
    // made since the previous Take.
    QStringList Take() { return std::exchange(Calls, {}); }
    QStringList Calls;

protected:
    void PlayEffect(const QString &AFile, bool AWait) override
    {
        // Only the file name is kept, so records do not depend on the temporary folder's path:
        // playing <folder>/Sound/Alarm.wav with waiting gives "play Alarm.wav wait".
        Calls << QStringLiteral("play %1 %2").arg(QFileInfo(AFile).fileName(),
                                                  AWait ? QStringLiteral("wait") : QStringLiteral("async"));
    }
    void PlayMedia(const QString &AFile) override { Calls << QStringLiteral("media ") + QFileInfo(AFile).fileName(); }
    void StopAll() override { Calls << QStringLiteral("stop"); }

private:
    TSoundPlayer *FPrevious;
};

// Answers the window's questions from a queue of button texts or names (""
// presses Escape) and keeps the questions' texts.
class TQuestionAnswers : public IkwDialogPresenter
{
public:
    TQuestionAnswers() { TkwDialogPresenter::Install(this); }
    ~TQuestionAnswers() override { TkwDialogPresenter::Install(nullptr); }

    // Takes the next answer, or an empty one once the queue is used up. Then it records the
    // question: the message box text if there is one, else a child label named Message, else the
    // event-kind form's name and prompt joined by a space, else the window title.
    int Exec(QDialog *ADialog) override
    {
        auto *box = qobject_cast<QMessageBox *>(ADialog);
        QString answer;
        if (!Answers.empty()) {
            answer = Answers.front();
            Answers.pop_front();
        }
        const QLabel *message = ADialog->findChild<QLabel *>(QStringLiteral("Message"));
        const auto *kindQuestion = qobject_cast<TQueryEventKindForm *>(ADialog);
        Questions.append(box            ? box->text()
                         : message      ? message->text()
                         : kindQuestion ? kindQuestion->lblEventName->text() + QLatin1Char(' ')
                                              + kindQuestion->lblPrompt->text()
                                        : ADialog->windowTitle());
        // The button search is queued on a zero timer owned by the dialog, so it runs inside the
        // event loop that exec below starts. A button matches on its text with & marks removed or
        // on its object name, and the first match wins.
        QTimer::singleShot(0, ADialog, [ADialog, answer] {
            for (QAbstractButton *button : ADialog->findChildren<QAbstractButton *>())
                if (button->text().remove(QLatin1Char('&')) == answer || button->objectName() == answer) {
                    button->click();
                    // A choice is confirmed with the dialog's default button.
                    if (qobject_cast<QRadioButton *>(button))
                        for (QPushButton *push : ADialog->findChildren<QPushButton *>())
                            if (push->isDefault())
                                push->click();
                    return;
                }
            // No button matched, so the dialog is rejected, the same outcome as Escape.
            ADialog->reject();
        });
        return ADialog->exec();
    }

    std::deque<QString> Answers;
    QStringList Questions;
};

// The reminder data file (three active users, the administrator logged in)
// with a program folder of the tests' own: its sound folder holds the sounds
// the test writes. Each test gets a new reminder window, the manager's clock
// at a fixed time, and a recording sound player.
class ReminderWindowTest : public RemindersFileTest
{
protected:
    // Creates one program folder with a Sound subfolder for the whole suite and overrides the
    // app's exe path with it, so paths built from the exe path land in the temporary folder.
    static void SetUpTestSuite()
    {
        RemindersFileTest::SetUpTestSuite();
        ProgramDir() = std::make_unique<QTemporaryDir>();
        QDir(ProgramDir()->path()).mkpath(QStringLiteral("Sound"));
        TAppInfo::OverrideExePath(ProgramDir()->path());
    }
    static void TearDownTestSuite()
    {
        // Undoes the setup in reverse order: the path override first, then the folder is deleted.
        TAppInfo::OverrideExePath(QString());
        ProgramDir().reset();
        RemindersFileTest::TearDownTestSuite();
    }

    void SetUp() override
    {
        // Every time the manager asks for now, it gets the fixed Now defined below.
        TReminderManager::SetClock([] { return Now(); });
        // Options are shared by all tests, so each test resets confirmations, a 5-minute snooze
        // and not-always-on-top before the form is created and reads them.
        TOptions::Sole()->RecoverAllActionConfirmation();
        TOptions::Sole()->SetReminderSnoozeMinutes(5);
        TOptions::Sole()->SetRemindersWindowAlwaysOnTop(false);
        WriteSound(QStringLiteral("Alarm.wav"));
        // The form is created last, once the clock, the options and the sound file are in place.
        FForm.reset(CreateForm<TReminderForm>());
    }
    void TearDown() override
    {
        // The form is destroyed before the clock is unset and the rows are deleted.
        FForm.reset();
        TReminderManager::SetClock({});
        // Deletes and recreates the sound folder, dropping any sounds a test wrote while leaving
        // the folder in place for the next test.
        QDir(SoundDir()).removeRecursively();
        QDir().mkpath(SoundDir());
        Exec(QStringLiteral("DELETE FROM T_Reminder"));
    }

    static std::unique_ptr<QTemporaryDir> &ProgramDir()
    {
        // Holds the suite's folder; it is null outside the span between SetUpTestSuite and
        // TearDownTestSuite.
        static std::unique_ptr<QTemporaryDir> dir;
        return dir;
    }
    static QString SoundDir() { return ProgramDir()->path() + QStringLiteral("/Sound"); }
    static void WriteSound(const QString &AName)
    {
        QFile file(SoundDir() + QLatin1Char('/') + AName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Only the four bytes "RIFF" are written: the file exists under the name, and that is all
        // the tests rely on.
        file.write("RIFF");
    }

    // The fixed "now" of the tests.
    static TDateTime Now() { return At(2026, 12, 15, 9, 30); }

    // One reminder row of the logged-in user, written as plain SQL; the
    // row's key.
    struct TRowSpec
    {
        TRowSpec(const QString &ASubject, TDateTime ADue, TDateTime ARemind, int AInfoTypeID = 2, int AInfoID = 1,
                 bool AWholeDay = false, const QString &ASound = QString(), const QString &ALocation = QString(),
                 TDateTime AScheduled = NullDateTime)
            : Subject(ASubject), Due(ADue), Remind(ARemind), InfoTypeID(AInfoTypeID), InfoID(AInfoID),
              WholeDay(AWholeDay), Sound(ASound), Location(ALocation), Scheduled(AScheduled)
        {
        }
        QString Subject;
        TDateTime Due = 0;
        TDateTime Remind = 0;
        int InfoTypeID = 2;  // events
        int InfoID = 1;
        bool WholeDay = false;
        QString Sound;
        QString Location;
        TDateTime Scheduled = NullDateTime;
    };
    static int InsertReminder(const TRowSpec &ARow)
    {
        TkwConnectionBase *conn = GetCurrConnection();
        // The next key is the current maximum plus one, so an empty table gives 1.
        const int id = Scalar(QStringLiteral("SELECT COALESCE(MAX(C_ID), 0) + 1 FROM T_Reminder"));
        // Each row gets a fresh braced, upper-case GUID and an empty actions text. A Scheduled
        // value of NullDateTime is written as SQL NULL rather than as a date.
        Exec(QStringLiteral("INSERT INTO T_Reminder (C_ID, C_CreationTime, C_LastModificationTime, C_GUID, C_SyncFlag, "
                            "C_UserID, C_InfoTypeID, C_InfoID, C_Subject, C_Location, C_AllDayFlag, C_ScheduledTime, "
                            "C_DueTime, C_RemindTime, C_RemindSound, C_RemindActions) VALUES (%1, CURRENT_TIMESTAMP, "
                            "CURRENT_TIMESTAMP, %2, 0, 1, %3, %4, %5, %6, %7, %8, %9, %10, %11, '')")
                 .arg(id)
                 .arg(conn->StrToSQL(QUuid::createUuid().toString(QUuid::WithBraces).toUpper()))
                 .arg(ARow.InfoTypeID)
                 .arg(ARow.InfoID)
                 .arg(conn->StrToSQL(ARow.Subject), conn->StrToSQL(ARow.Location), conn->BoolToSQL(ARow.WholeDay))
                 .arg(ARow.Scheduled == NullDateTime ? QStringLiteral("NULL") : conn->DateTimeToSQL(ARow.Scheduled))
                 .arg(conn->DateTimeToSQL(ARow.Due), conn->DateTimeToSQL(ARow.Remind), conn->StrToSQL(ARow.Sound)));
        return id;
    }
    static std::unique_ptr<TReminder> Row(int AID) { return TDomainObject::New<TReminder>(AID); }

    // The list as "subject|due text" from the top, the selected ones marked
    // with "*".
    QStringList Listed() const
    {
        QStringList rows;
        // A selected row whose columns are "Dentist" and "D" comes out as "*Dentist|D"; an
        // unselected row has no star.
        for (int i = 0; i < FForm->lvDueList->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = FForm->lvDueList->topLevelItem(i);
            rows.append((item->isSelected() ? QStringLiteral("*") : QString()) + item->text(0) + QLatin1Char('|')
                        + item->text(1));
        }
        return rows;
    }
    void Select(const QList<int> &AReminderIDs)
    {
        // Clears first, so afterwards exactly the given IDs are selected.
        FForm->lvDueList->clearSelection();
        for (int id : AReminderIDs)
            FForm->FindItem(id)->setSelected(true);
    }

    std::unique_ptr<TReminderForm> FForm;
    // This member is built with the fixture, before SetUp runs, so the recorder is already current
    // when the form is created.
    TRecordingSoundPlayer FPlayer;
};
