/*
 * Tests the task editor form through its widgets. The fixture registers the calendar layer before
 * the data file opens and the editor class after. Before each test it pins the timer clock at
 * Tuesday 15 December 2026, 09:10, and resets the learned reminder defaults and the work start.
 * Helpers store tasks through the record layer, open editors on new or stored tasks, and mimic
 * user input by setting widget values and pushing them into the task. One test runs a table of
 * edge-case scenarios, each with clean task and reminder tables, while the others each cover the
 * reminder row, recurrence, attachments, labels or the shown strips.
 */
#include "tests/editors/EditorsTestSupport.h"

#include "calendar/CalendarLayer.h"
#include "calendar/eventtask/EventTaskUtils.h"
#include "calendar/tasks/Task.h"
#include "calendarui/eventeditors/EventTaskAttachmentFrame.h"
#include "calendarui/recurrence/RecurrenceSettingFrame.h"
#include "calendarui/taskeditor/EditTaskForm.h"
#include "ui/combos/KwValueComboBox.h"
#include "datafile/options/OptionsNotificationMgr.h"
#include "datafile/users/User.h"
#include "datafile/users/UserRightsRecord.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "datafile/services/VxTimer.h"
#include "editors/EditInfoAssociatedInfosFrame.h"
#include "editors/KwDBComboBox.h"
#include "editors/KwDBEdit.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/options/Options.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "platform/core/DateTime.h"
#include "platform/editors/CxImageComboBox.h"
#include "ui/combos/KwDBColorImageComboBox.h"
#include "ui/dates/KwDBDateEdit.h"
#include "ui/combos/KwDBImageComboBox.h"
#include "ui/dates/KwDateEdit.h"
#include "ui/dates/KwDateEditTypes.h"
#include "ui/controls/KwPageControl.h"

#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace EditTaskFormTests {

TDateTime Day(int AYear, int AMonth, int ADay)
{
    // Gives the date part alone with a zero time, so Day(...) + Clock(...) makes a full moment.
    return TDateTimeConv::EncodeDate(AYear, AMonth, ADay);
}

TDateTime Clock(int AHour, int AMinute)
{
    // Gives the time of day alone, with seconds and milliseconds at zero.
    return TDateTimeConv::EncodeTime(AHour, AMinute, 0, 0);
}

class EditTaskFormTest : public EditorsFileTest
{
protected:
    // The calendar layer before the file opens, as the program has it.
    static void SetUpTestSuite()
    {
        RegisterCalendarLayer();
        EditorsFileTest::SetUpTestSuite();
        TEditTaskForm::Register();
    }
    static void TearDownTestSuite()
    {
        // Undoes the setup in reverse order: the editor first, then the file, then the calendar
        // layer.
        TEditTaskForm::UnRegister();
        EditorsFileTest::TearDownTestSuite();
        UnregisterCalendarLayer();
    }

    void SetUp() override
    {
        EditorsFileTest::SetUp();
        // Rows left by earlier tests are removed before each test.
        Exec(QStringLiteral("DELETE FROM T_Reminder"));
        Exec(QStringLiteral("DELETE FROM T_Task"));
        // Tuesday 15 December 2026, 09:10.
        TVxTimer::SetClock([] { return Day(2026, 12, 15) + Clock(9, 10); });
        TOptions *options = TOptions::Sole();
        // These defaults are what a saved new task can change (see the third edge case), so every
        // test starts from 'before end time' with the 'before start' flag off. Work start 08:00 is
        // the time an 'at' reminder falls back to in the tests below.
        options->SetDefaultRemindTaskType(rtBeforeEndTime);
        options->SetDefaultRemindTaskBeforeStartTime(false);
        options->SetWorkStart(Clock(8, 0));
    }
    void TearDown() override
    {
        // Restores the real clock so later suites are not pinned to 09:10.
        TVxTimer::SetClock({});
        EditorsFileTest::TearDown();
    }

    static const TInfoObjectClass &TaskClass() { return TEditTaskForm::InfoClass(); }
    static TEditTaskForm *OpenNewTask()
    {
        // The cast relies on SetUpTestSuite having registered TEditTaskForm for the task class.
        return static_cast<TEditTaskForm *>(TEditInfoBaseForm::ExecuteForNew(nullptr, TaskClass(), NullID, nullptr));
    }
    static TEditTaskForm *OpenTask(int AKey)
    {
        return static_cast<TEditTaskForm *>(TEditInfoBaseForm::ExecuteForEdit(nullptr, TaskClass(), AKey, NullID));
    }
    // A task stored by the record layer; its key.
    static int StoreTask(const QString &ASubject, const std::function<void(TTask &)> &ASetUp = nullptr)
    {
        // ASetUp runs before Save, so whatever it sets is stored; the key is read only after the
        // save assigns it.
        auto task = TDomainObject::New<TTask>();
        task->SetContent(ASubject);
        if (ASetUp)
            ASetUp(*task);
        task->Save();
        return task->GetKey();
    }
    // Due on ADay and every week on its weekday, with no end.
    static void MakeWeekly(TTask &ATask, TDateTime ADay)
    {
        // The due date equals the recurrence start, and the weekday comes from QDate::dayOfWeek:
        // 15 December 2026 is a Tuesday, so the pattern holds day 2. The count of 10 is set, but
        // the range type is 'no end date'.
        ATask.SetEndTime(ADay);
        ATask.SetRecurrencePattern(rpWeekly);
        ATask.SetWeeklyPattern(TDaysOfWeek{TDateTimeConv::ToQDate(ADay).dayOfWeek()});
        ATask.SetRecurrenceFrequency(1);
        ATask.SetRecurrenceRangeType(rrtNoEndDate);
        ATask.SetRecurrenceStartDate(ADay);
        ATask.SetRecurrenceTimes(10);
    }
    static std::unique_ptr<TTask> Stored(int AKey) { return TDomainObject::New<TTask>(AKey); }

    // What the user does in the editor.
    static void TypeSubject(TEditTaskForm *AForm, const QString &AText)
    {
        // Mimics typing in the subject: sets the text, marks the field modified, then has its data
        // link write the value into the record.
        AForm->edtContent->setText(AText);
        AForm->edtContent->setModified(true);
        AForm->edtContent->GetDataLink()->UpdateRecord();
    }
    static void SetDate(TEditTaskForm *AForm, TkwDateEditBase *AEdit, TDateTime ADate)
    {
        // Puts the task into edit mode before the date edit changes, as a keystroke would.
        AForm->Task()->EnsureEditMode();
        AEdit->SetDate(ADate);
    }
    // KwDateEditNullDate leaves the field empty.
    static void ClearDate(TEditTaskForm *AForm, TkwDateEditBase *AEdit) { SetDate(AForm, AEdit, KwDateEditNullDate); }
    static void ChooseKind(TEditTaskForm *AForm, TRemindType AKind)
    {
        // Picks the entry by its stored value, not its position in the list.
        AForm->cbRemindBeforeKind->setCurrentIndex(AForm->cbRemindBeforeKind->IndexOfValue(static_cast<int>(AKind)));
    }
    static void ChooseUnit(TEditTaskForm *AForm, TTimeUnit AUnit)
    {
        AForm->cbRemindBeforeTimeUnit->setCurrentIndex(
            AForm->cbRemindBeforeTimeUnit->IndexOfValue(static_cast<int>(AUnit)));
    }
    // Types into an amount or time field and leaves it with Enter.
    static void TypeInto(TkwValueComboBox *ACombo, const QString &AText)
    {
        // Empties the field and sends each character as a key press, so the field's input rules
        // apply: in the amount test "123456x" ends up as "12345". Return then commits the text.
        ACombo->lineEdit()->selectAll();
        ACombo->lineEdit()->del();
        QTest::keyClicks(ACombo->lineEdit(), AText);
        QTest::keyClick(ACombo->lineEdit(), Qt::Key_Return);
    }
    static int ShownKind(TEditTaskForm *AForm) { return AForm->cbRemindBeforeKind->Value().toInt(); }
    static TDateTime ShownRemindDate(TEditTaskForm *AForm)
    {
        // Maps an empty remind date field to NullDateTime, so tests can compare it directly.
        return AForm->edtRemindDate->DateIsNull() ? NullDateTime : AForm->edtRemindDate->Date();
    }
    static bool Save(TEditTaskForm *AForm)
    {
        // Saves without asking questions; Settle runs before the result is returned, so the checks
        // see the state after the save.
        const bool saved = AForm->SaveInfoQuietly();
        Settle();
        return saved;
    }
    static TBarAction *Action(TEditTaskForm *AForm, const char *AName)
    {
        return AForm->alMain()->ActionByName(QString::fromLatin1(AName));
    }
};

// --- the cases worth testing, one scenario each ------------------------------------

struct TTaskEditorCase
{
    // Name feeds SCOPED_TRACE, so a failure reports its scenario.
    const char *Name;
    // Run gets a fresh TDialogScript for each case.
    std::function<void(TDialogScript &)> Run;
};

TEST_F(EditTaskFormTest, EdgeCases)
{
    const TTaskEditorCase cases[] = {
        {"an 'at' reminder takes the due date at work start, until the user picks a time",
         [](TDialogScript &) {
             TEditTaskForm *form = OpenNewTask();
             ASSERT_NE(form, nullptr);
             // With the reminder on and no dates, there is neither a remind date nor a special
             // time to show.
             form->cbRemindFlag->setChecked(true);
             ChooseKind(form, rtAtSpecialTime);
             // Neither date: nothing to follow.
             EXPECT_EQ(ShownRemindDate(form), NullDateTime);
             EXPECT_TRUE(form->Task()->GetRemindSpecialTime() == NullDateTime);
             SetDate(form, form->edtEndDate, Day(2026, 12, 20));
             // Setting only the due date makes the remind moment 20 December at the 08:00 work
             // start.
             EXPECT_EQ(ShownRemindDate(form), Day(2026, 12, 20));
             EXPECT_EQ(form->cbRemindTime->currentText(), TDateUtils::FormatShortTime(Clock(8, 0)));
             EXPECT_DOUBLE_EQ(form->Task()->GetRemindSpecialTime(), Day(2026, 12, 20) + Clock(8, 0));
             // A time of the user's own stops the automatic date.
             TypeInto(form->cbRemindTime, TDateUtils::FormatShortTime(Clock(14, 30)));
             EXPECT_TRUE(form->CustomRemindTime());
             // The due date moves from the 20th to the 22nd, but the remind moment stays at 20
             // December 14:30.
             SetDate(form, form->edtEndDate, Day(2026, 12, 22));
             EXPECT_DOUBLE_EQ(form->Task()->GetRemindSpecialTime(), Day(2026, 12, 20) + Clock(14, 30));
             form->close();
         }},
        {"clearing the start date moves a 'before start date' reminder to the due date",
         [](TDialogScript &) {
             TEditTaskForm *form = OpenNewTask();
             ASSERT_NE(form, nullptr);
             SetDate(form, form->edtStartDate, Day(2026, 12, 16));
             SetDate(form, form->edtEndDate, Day(2026, 12, 18));
             form->cbRemindFlag->setChecked(true);
             ChooseKind(form, rtBeforeStartTime);
             EXPECT_EQ(form->Task()->GetRemindType(), rtBeforeStartTime);
             // With only the due date left, the kind changes to 'before end', both in the combo
             // and in the task.
             ClearDate(form, form->edtStartDate);
             EXPECT_EQ(ShownKind(form), rtBeforeEndTime);
             EXPECT_EQ(form->Task()->GetRemindType(), rtBeforeEndTime);
             // And back, when only the start is left.
             SetDate(form, form->edtStartDate, Day(2026, 12, 16));
             ClearDate(form, form->edtEndDate);
             EXPECT_EQ(form->Task()->GetRemindType(), rtBeforeStartTime);
             form->close();
         }},
        {"a new task's 'at' reminder before its start becomes the default; a later one clears it",
         [](TDialogScript &) {
             // Runs twice. A remind date of 17 December, before the 18 December start, turns the
             // learned 'before start' flag on; 19 December, after the start, turns it off. Both
             // passes store 'at special time' as the default kind.
             for (const bool before : {true, false}) {
                 TEditTaskForm *form = OpenNewTask();
                 ASSERT_NE(form, nullptr);
                 TypeSubject(form, QStringLiteral("Report"));
                 SetDate(form, form->edtStartDate, Day(2026, 12, 18));
                 form->cbRemindFlag->setChecked(true);
                 ChooseKind(form, rtAtSpecialTime);
                 SetDate(form, form->edtRemindDate, before ? Day(2026, 12, 17) : Day(2026, 12, 19));
                 ASSERT_TRUE(Save(form));
                 EXPECT_EQ(TOptions::Sole()->GetDefaultRemindTaskBeforeStartTime(), before) << before;
                 EXPECT_EQ(TOptions::Sole()->GetDefaultRemindTaskType(), rtAtSpecialTime);
                 form->close();
                 Settle();
             }
             // Editing a stored task changes neither default.
             const int key = StoreTask(QStringLiteral("Stored"), [](TTask &ATask) {
                 ATask.SetStartTime(Day(2026, 12, 18));
                 ATask.SetRemindType(rtAtSpecialTime);
                 ATask.SetRemindSpecialTime(Day(2026, 12, 17) + Clock(8, 0));
             });
             // The default kind is changed here so the check below can show that saving a stored
             // task left it alone; the flag is still false from the loop's second pass.
             TOptions::Sole()->SetDefaultRemindTaskType(rtBeforeStartTime);
             TEditTaskForm *form = OpenTask(key);
             ASSERT_NE(form, nullptr);
             TypeSubject(form, QStringLiteral("Stored, renamed"));
             ASSERT_TRUE(Save(form));
             EXPECT_EQ(TOptions::Sole()->GetDefaultRemindTaskType(), rtBeforeStartTime);
             EXPECT_FALSE(TOptions::Sole()->GetDefaultRemindTaskBeforeStartTime());
             form->close();
         }},
        {"a completed task shows no due strip; reopening it brings the strip back",
         [](TDialogScript &) {
             const int key = StoreTask(QStringLiteral("Done"), [](TTask &ATask) {
                 ATask.SetEndTime(Day(2026, 12, 14));
                 ATask.SetState(tsCompleted);
             });
             TEditTaskForm *form = OpenTask(key);
             ASSERT_NE(form, nullptr);
             EXPECT_TRUE(form->pnlDueInfo->isHidden());
             // Clearing the completed flag in the open task brings the strip back. Its text is the
             // due info for 14 December, measured against the fixed now.
             form->Task()->SetCompletedFlag(false);
             EXPECT_FALSE(form->pnlDueInfo->isHidden());
             EXPECT_EQ(form->lblDueInfo->text(), TEventTaskUtils::GetTaskDueInfo(Day(2026, 12, 14), TVxTimer::Now()));
             EXPECT_FALSE(form->slGeneralInfo->isHidden());
             form->close();
         }},
        {"an invalid rule keeps the user on the Recurrence page; clearing the box saves a one-off task",
         [](TDialogScript &AScript) {
             const int key = StoreTask(QStringLiteral("Weekly"), [](TTask &ATask) {
                 MakeWeekly(ATask, Day(2026, 12, 15));
             });
             TEditTaskForm *form = OpenTask(key);
             ASSERT_NE(form, nullptr);
             ASSERT_TRUE(form->pcMain->SetActivePage(form->tsRecurrence));
             TRecurrenceSettingFrame *frame = form->RecurrenceSettingFrame();
             ASSERT_NE(frame, nullptr);
             // A weekly frequency of 0 is invalid: the page switch fails, exactly one message
             // appears and the Recurrence page stays current.
             frame->edtWeeklyFrequency->setText(QStringLiteral("0"));
             // The message count is taken before the switch, so exactly one new message is
             // expected.
             const qsizetype messages = AScript.Messages.size();
             EXPECT_FALSE(form->pcMain->SetActivePage(form->tsGeneral));
             EXPECT_EQ(form->pcMain->currentWidget(), form->tsRecurrence);
             EXPECT_EQ(AScript.Messages.size(), messages + 1);
             // Nor does a save pass it.
             EXPECT_FALSE(Save(form));
             // Restoring a valid frequency and then unchecking recurrence lets both the page
             // switch and the save through, and the stored pattern becomes rpOnce.
             frame->edtWeeklyFrequency->setText(QStringLiteral("1"));
             form->cbRecurrenceFlag->setChecked(false);
             EXPECT_TRUE(form->pcMain->SetActivePage(form->tsGeneral));
             ASSERT_TRUE(Save(form));
             EXPECT_EQ(Stored(key)->GetRecurrencePattern(), rpOnce);
             form->close();
         }},
        {"'Skip One Occurrence' is off for a new task and for one that does not recur",
         [](TDialogScript &AScript) {
             TEditTaskForm *form = OpenNewTask();
             ASSERT_NE(form, nullptr);
             form->cbRecurrenceFlag->setChecked(true);
             EXPECT_FALSE(Action(form, "actToolsSkipOneOccurence")->isEnabled());
             // CloseAll closes the unsaved new editor, and Settle lets it close before the next
             // editor opens.
             TEditInfoFormRegistry::Sole()->CloseAll();
             Settle();
             const int plain = StoreTask(QStringLiteral("Plain"));
             form = OpenTask(plain);
             ASSERT_NE(form, nullptr);
             EXPECT_FALSE(Action(form, "actToolsSkipOneOccurence")->isEnabled());
             form->close();
             Settle();
             const int weekly = StoreTask(QStringLiteral("Weekly"), [](TTask &ATask) {
                 MakeWeekly(ATask, Day(2026, 12, 15));
             });
             form = OpenTask(weekly);
             ASSERT_NE(form, nullptr);
             EXPECT_TRUE(Action(form, "actToolsSkipOneOccurence")->isEnabled());
             // Skipping moves the due date from Tuesday the 15th to Tuesday the 22nd, one week
             // later. The strip check looks only for a 7, matching the seven days from 15 to 22
             // December.
             Action(form, "actToolsSkipOneOccurence")->trigger();
             EXPECT_DOUBLE_EQ(TDateUtils::DateOf(form->Task()->GetEndTime()), Day(2026, 12, 22));
             EXPECT_TRUE(form->lblDueInfo->text().contains(QLatin1String("7")));
             ASSERT_TRUE(Save(form)) << AScript.Messages.join(QLatin1Char('|')).toStdString();
             EXPECT_DOUBLE_EQ(TDateUtils::DateOf(Stored(weekly)->GetEndTime()), Day(2026, 12, 22));
             form->close();
         }},
        {"without the right to assign tasks the assigned user cannot be changed",
         [](TDialogScript &) {
             TUser *user = TVxDBFileBase::Sole()->LoginUser();
             ASSERT_NE(user, nullptr);
             // Keeps the original rights so they can be restored later; the change goes through a
             // rights record and is written back as a value.
             const quint32 rights = user->Rights();
             TUserRightsRecord limited(user->UserRightsRecord().Value());
             limited.SetCanAssignTaskToOtherUsers(false);
             user->SetRights(limited.Value());
             const int key = StoreTask(QStringLiteral("Mine"));
             TEditTaskForm *form = OpenTask(key);
             ASSERT_NE(form, nullptr);
             EXPECT_TRUE(form->edtContent->isEnabled());
             // The subject stays editable; only the assigned-user combo is locked.
             EXPECT_FALSE(form->fraContactsCategories->cbModifier->isEnabled());
             form->close();
             Settle();
             // Once the rights are restored and the form is reopened, the combo is enabled again.
             user->SetRights(rights);
             form = OpenTask(key);
             ASSERT_NE(form, nullptr);
             EXPECT_TRUE(form->fraContactsCategories->cbModifier->isEnabled());
             form->close();
         }},
    };
    // Each case starts with empty task and reminder tables and its own dialog script, and ends
    // with every editor closed. An ASSERT inside Run returns only from the lambda, so this cleanup
    // still runs and the next case still starts.
    for (const TTaskEditorCase &entry : cases) {
        SCOPED_TRACE(entry.Name);
        Exec(QStringLiteral("DELETE FROM T_Reminder"));
        Exec(QStringLiteral("DELETE FROM T_Task"));
        TDialogScript script;
        entry.Run(script);
        TEditInfoFormRegistry::Sole()->CloseAll();
        Settle();
    }
}

// --- the reminder row ----------------------------------------------------------------

TEST_F(EditTaskFormTest, TheAmountTakesOneToFiveDigitsAndTheUnitsStopAtWeeks)
{
    TEditTaskForm *form = OpenNewTask();
    ASSERT_NE(form, nullptr);
    TypeSubject(form, QStringLiteral("Call back"));
    SetDate(form, form->edtEndDate, Day(2026, 12, 20));
    form->cbRemindFlag->setChecked(true);
    ChooseKind(form, rtBeforeEndTime);
    ChooseUnit(form, tuMinute);
    // In minutes, 15 gives 15 remind-before minutes.
    TypeInto(form->cbRemindBeforeTimeAmount, QStringLiteral("15"));
    EXPECT_EQ(form->cbRemindBeforeTimeAmount->currentText(), QStringLiteral("15"));
    EXPECT_EQ(form->Task()->GetRemindBeforeMinutes(), 15);
    // Six digits and letters do not go in.
    TypeInto(form->cbRemindBeforeTimeAmount, QStringLiteral("123456x"));
    EXPECT_EQ(form->cbRemindBeforeTimeAmount->currentText(), QStringLiteral("12345"));
    // The amount is read as 12345 minutes.
    EXPECT_EQ(form->Task()->GetRemindBeforeMinutes(), 12345);

    QList<int> units;
    for (int i = 0; i < form->cbRemindBeforeTimeUnit->count(); ++i)
        units.append(form->cbRemindBeforeTimeUnit->ItemValue(i).toInt());
    // The unit list holds exactly these four units, in this order.
    EXPECT_EQ(units, (QList<int>{tuMinute, tuHour, tuDay, tuWeek}));

    // A whole number of a larger unit is shown in it.
    ChooseUnit(form, tuHour);
    EXPECT_EQ(form->cbRemindBeforeTimeAmount->currentText(), QStringLiteral("1"));
    TypeInto(form->cbRemindBeforeTimeAmount, QStringLiteral("48"));
    // 48 hours is 2880 minutes, a whole 2 days, so the unit switches to days and the amount to 2.
    EXPECT_EQ(form->Task()->GetRemindBeforeMinutes(), 2880);
    EXPECT_EQ(form->cbRemindBeforeTimeUnit->Value().toInt(), tuDay);
    EXPECT_EQ(form->cbRemindBeforeTimeAmount->currentText(), QStringLiteral("2"));

    ASSERT_TRUE(Save(form));
    // InfoID gives the key the save assigned to the new task.
    const std::unique_ptr<TTask> stored = Stored(form->InfoID());
    EXPECT_EQ(stored->GetRemindType(), rtBeforeEndTime);
    EXPECT_EQ(stored->GetRemindBeforeMinutes(), 2880);
    EXPECT_EQ(stored->GetContent(), QStringLiteral("Call back"));
    form->close();
}

TEST_F(EditTaskFormTest, TheRowFollowsTheStoredReminderAndItsKind)
{
    const int key = StoreTask(QStringLiteral("Dentist"), [](TTask &ATask) {
        ATask.SetStartTime(Day(2026, 12, 18));
        ATask.SetRemindType(rtAtSpecialTime);
        ATask.SetRemindSpecialTime(Day(2026, 12, 17) + Clock(16, 30));
    });
    TEditTaskForm *form = OpenTask(key);
    ASSERT_NE(form, nullptr);
    // The stored 'at' reminder fills the row: 17 December at 16:30, with the date edit shown and
    // the amount hidden. Loading the task leaves the form unmodified.
    EXPECT_TRUE(form->cbRemindFlag->isChecked());
    EXPECT_EQ(ShownKind(form), rtAtSpecialTime);
    EXPECT_EQ(ShownRemindDate(form), Day(2026, 12, 17));
    EXPECT_EQ(form->cbRemindTime->currentText(), TDateUtils::FormatShortTime(Clock(16, 30)));
    EXPECT_FALSE(form->edtRemindDate->isHidden());
    EXPECT_TRUE(form->cbRemindBeforeTimeAmount->isHidden());
    EXPECT_FALSE(form->IsModified());

    // The sound of the reminder is chosen in its own dialog.
    {
        TDialogScript script;
        Action(form, "actRemindSoundFile")->trigger();
        // The sound action opens exactly one dialog, which the script handles.
        EXPECT_EQ(script.DialogCount, 1);
    }

    // An unreadable time counts as the start of the working day.
    TypeInto(form->cbRemindTime, QStringLiteral("soon"));
    // The fallback is 17 December plus the 08:00 work start set in SetUp.
    EXPECT_DOUBLE_EQ(form->Task()->GetRemindSpecialTime(), Day(2026, 12, 17) + Clock(8, 0));

    // Switching the reminder off disables the row and stores no reminder.
    form->cbRemindFlag->setChecked(false);
    EXPECT_EQ(form->Task()->GetRemindType(), rtNoRemind);
    EXPECT_FALSE(form->cbRemindBeforeKind->isEnabled());
    EXPECT_FALSE(Action(form, "actRemindSoundFile")->isEnabled());
    ASSERT_TRUE(Save(form));
    EXPECT_EQ(Stored(key)->GetRemindType(), rtNoRemind);
    form->close();
}

TEST_F(EditTaskFormTest, ANewTaskStartsWithTheLearnedKind)
{
    // The learned kind is set before the form opens. It shows even while the reminder box is off,
    // with the kind combo disabled.
    TOptions::Sole()->SetDefaultRemindTaskType(rtBeforeStartTime);
    TEditTaskForm *form = OpenNewTask();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->cbRemindFlag->isChecked());
    EXPECT_EQ(ShownKind(form), rtBeforeStartTime);
    EXPECT_FALSE(form->cbRemindBeforeKind->isEnabled());
    EXPECT_FALSE(form->IsModified());
    // A change of language renews the lists; it is no edit.
    form->AppLanguageChanged();
    EXPECT_EQ(ShownKind(form), rtBeforeStartTime);
    // After renewal the state list holds five entries.
    EXPECT_EQ(form->cbState->count(), 5);
    EXPECT_FALSE(form->IsModified());
    form->close();
}

// --- recurrence ----------------------------------------------------------------------

TEST_F(EditTaskFormTest, ARuleSetOnTheRecurrencePageIsSavedAndSummed)
{
    TEditTaskForm *form = OpenNewTask();
    ASSERT_NE(form, nullptr);
    TypeSubject(form, QStringLiteral("Water the plants"));
    EXPECT_TRUE(form->pnlRecurrenceInfo->isHidden());
    ASSERT_TRUE(form->pcMain->SetActivePage(form->tsRecurrence));
    // The recurrence frame is created only once the recurrence box is checked; before that the
    // form returns null.
    EXPECT_EQ(form->RecurrenceSettingFrame(), nullptr);
    form->cbRecurrenceFlag->setChecked(true);
    TRecurrenceSettingFrame *frame = form->RecurrenceSettingFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->isHidden());
    frame->rbWeekly->click();
    ASSERT_TRUE(form->pcMain->SetActivePage(form->tsGeneral));
    // Neither a start nor a due date: the due date comes from the rule.
    EXPECT_FALSE(TDateUtils::InvalidDateTime(form->Task()->GetEndTime()));
    EXPECT_FALSE(form->pnlRecurrenceInfo->isHidden());
    EXPECT_TRUE(form->lblRecurrenceInfo->text().startsWith(QLatin1String("Due ")))
        << form->lblRecurrenceInfo->text().toStdString();
    ASSERT_TRUE(Save(form));
    const std::unique_ptr<TTask> stored = Stored(form->InfoID());
    EXPECT_EQ(stored->GetRecurrencePattern(), rpWeekly);
    EXPECT_FALSE(form->IsModified());
    // The stored task now recurs, so 'Skip One Occurrence' is enabled.
    EXPECT_TRUE(Action(form, "actToolsSkipOneOccurence")->isEnabled());
    form->close();
}

TEST_F(EditTaskFormTest, ARuleWithoutEndDateIsKeptAsItIs)
{
    TDialogScript script;
    const int key =
        StoreTask(QStringLiteral("Weekly"), [](TTask &ATask) { MakeWeekly(ATask, Day(2026, 12, 15)); });
    // The stored rule has no end date, so its end date reads as invalid.
    ASSERT_TRUE(TDateUtils::InvalidDateTime(Stored(key)->GetRecurrenceEndDate()));
    TEditTaskForm *form = OpenTask(key);
    ASSERT_NE(form, nullptr);
    TRecurrenceSettingFrame *frame = form->RecurrenceSettingFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->rbNoEndDate->isChecked());
    EXPECT_TRUE(frame->edtEndDate->DateIsNull());
    TypeSubject(form, QStringLiteral("Weekly review"));
    // Renaming and saving keeps the no-end rule with no messages; if the save fails, the script's
    // messages are printed.
    ASSERT_TRUE(Save(form)) << script.Messages.join(QLatin1Char('|')).toStdString();
    const std::unique_ptr<TTask> stored = Stored(key);
    EXPECT_EQ(stored->GetContent(), QStringLiteral("Weekly review"));
    EXPECT_TRUE(TDateUtils::InvalidDateTime(stored->GetRecurrenceEndDate()));
    EXPECT_EQ(stored->GetRecurrencePattern(), rpWeekly);
    EXPECT_EQ(script.Messages, QStringList());
    form->close();
}

// --- attachments -------------------------------------------------------------------

TEST_F(EditTaskFormTest, TheAttachmentToolbarHasItsAccessKeysOnlyOnItsPage)
{
    TEditTaskForm *form = OpenTask(StoreTask(QStringLiteral("With files")));
    ASSERT_NE(form, nullptr);
    TEventTaskAttachmentFrame *frame = form->AttachmentFrame();
    ASSERT_NE(frame, nullptr);
    // The frame's access keys are stripped while its page is inactive and restored while it is
    // active.
    EXPECT_TRUE(frame->HotKeysStripped());
    EXPECT_FALSE(frame->ReadOnly());
    ASSERT_TRUE(form->pcMain->SetActivePage(form->tsAttachment));
    // Activating the Attachment page puts the frame on that page.
    EXPECT_EQ(frame->parentWidget(), form->tsAttachment);
    EXPECT_FALSE(frame->HotKeysStripped());
    ASSERT_TRUE(form->pcMain->SetActivePage(form->tsGeneral));
    EXPECT_TRUE(frame->HotKeysStripped());
    form->close();
}

// --- labels --------------------------------------------------------------------------

TEST_F(EditTaskFormTest, ALabelDeletedByAnotherUserBecomesLabelOne)
{
    const int key = StoreTask(QStringLiteral("Labelled"), [](TTask &ATask) { ATask.SetLabelID(3); });
    TEditTaskForm *form = OpenTask(key);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->cbLabel->Value().toInt(), 3);
    {
        TDialogScript script;
        ASSERT_TRUE(Action(form, "actToolsEditLabels")->isVisible());
        form->btnEditLabels->click();
        // The edit labels button opens exactly one dialog, which the script handles.
        EXPECT_EQ(script.DialogCount, 1);
    }
    // Label 3 is marked deleted in the table and a label options change is broadcast. The open
    // task falls back to label 1, and 3 disappears from the combo.
    Exec(QStringLiteral("UPDATE T_TaskLabel SET C_DeletedFlag = 1 WHERE C_ID = 3"));
    TOptionsNotificationMgr::Sole()->OptionsModified(TOptionsKinds{okTaskLabel});
    EXPECT_EQ(form->Task()->GetLabelID(), 1);
    EXPECT_EQ(form->cbLabel->Value().toInt(), 1);
    EXPECT_EQ(form->cbLabel->IndexOfValue(3), -1);
    ASSERT_TRUE(Save(form));
    EXPECT_EQ(Stored(key)->GetLabelID(), 1);
    form->close();
    // Label 3 is undeleted so later tests still find it.
    Exec(QStringLiteral("UPDATE T_TaskLabel SET C_DeletedFlag = 0 WHERE C_ID = 3"));
}

// --- a look --------------------------------------------------------------------------

TEST_F(EditTaskFormTest, TheGeneralPageShowsBothStrips)
{
    const int key = StoreTask(QStringLiteral("Pay the rent"), [](TTask &ATask) {
        ATask.SetEndTime(Day(2026, 12, 18));
        ATask.SetRecurrencePattern(rpMonthly);
        ATask.SetRecurrenceStartDate(Day(2026, 12, 18));
        ATask.SetRecurrenceFrequency(1);
        ATask.SetRemindType(rtBeforeEndTime);
        // The reminder is set 1440 minutes (one day) before the 18 December due date.
        ATask.SetRemindBeforeMinutes(1440);
    });
    // TMessageScript collects any message shown; the list must stay empty, so closing the form
    // asks nothing.
    TMessageScript script;
    TEditTaskForm *form = OpenTask(key);
    ASSERT_NE(form, nullptr);
    // The form is shown and settled before grab, so the image is of the laid-out form.
    form->show();
    Settle();
    // Opening a recurring task is no edit: closing it asks nothing.
    EXPECT_FALSE(form->IsModified());
    EXPECT_FALSE(form->pnlRecurrenceInfo->isHidden());
    EXPECT_FALSE(form->pnlDueInfo->isHidden());
    EXPECT_EQ(form->lblDueInfo->text(), TEventTaskUtils::GetTaskDueInfo(Day(2026, 12, 18), TVxTimer::Now()));
    const QImage image = form->grab().toImage();
    EXPECT_FALSE(image.isNull());
    // Setting QAB_GRAB_DIR keeps the screenshot as a file; otherwise the test only checks that the
    // image is not null.
    const QString dir = qEnvironmentVariable("QAB_GRAB_DIR");
    if (!dir.isEmpty())
        image.save(QDir(dir).filePath(QStringLiteral("EditTaskForm-General.png")));
    form->close();
    EXPECT_EQ(script.Messages, QStringList());
}

} // namespace EditTaskFormTests
