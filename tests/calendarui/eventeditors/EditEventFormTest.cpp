/*
 * GoogleTest checks of the event editor form, driven the way a person would use it, against a data
 * file that holds calendars. The fixture empties the event tables, freezes the clock at a set
 * moment and pins the default reminders to 1440 and 30 minutes. TearDown gives those options back
 * their old values. Helpers open an editor for a new event, for a stored series, or for one
 * occurrence of it (the extra data carries the scheduled time). Other helpers store events and
 * imitate typing and choosing. Edge cases run from one table through a parameterized test;
 * separate tests cover occurrences, deleting across several open editors, values being typed while
 * another save lands, the reminder amount, and the recurrence rule.
 */
#include "calendarui/eventeditors/EditEventForm.h"

#include "calendar/CalendarLayer.h"
#include "calendar/events/Event.h"
#include "calendar/events/EventItem.h"
#include "calendar/eventtask/EventTaskUtils.h"
#include "calendar/recurrence/RecurrenceInfo.h"
#include "calendarui/eventeditors/EventTaskAttachmentFrame.h"
#include "calendarui/recurrence/RecurrenceSettingFrame.h"
#include "datafile/options/OptionsNotificationMgr.h"
#include "datafile/services/VxTimer.h"
#include "editors/EditInfoFormRegistry.h"
#include "editors/KwDBCheckBox.h"
#include "editors/KwDBComboBox.h"
#include "editors/KwDBEdit.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/options/Options.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "platform/core/DateTime.h"
#include "records/contacts/Contact.h"
#include "tests/editors/EditorsTestSupport.h"
#include "ui/combos/KwDBColorImageComboBox.h"
#include "ui/dates/KwDateEdit.h"
#include "ui/controls/KwPageControl.h"
#include "ui/combos/KwValueComboBox.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStandardPaths>
#include <QtGui/QValidator>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <deque>

#include <gtest/gtest.h>

namespace EditEventFormTests {

// A date with no time part, so it stands for midnight at the start of that day.
TDateTime Day(int AYear, int AMonth, int ADay)
{
    return TDateTimeConv::EncodeDate(AYear, AMonth, ADay);
}

// Adds the time of day to the date; for example, At(2027, 6, 1, 10, 30) is 1 June 2027 plus 10:30.
TDateTime At(int AYear, int AMonth, int ADay, int AHour, int AMinute = 0)
{
    return Day(AYear, AMonth, ADay) + TDateTimeConv::EncodeTime(AHour, AMinute, 0, 0);
}

// The event editor over a data file with calendars, the clock at a time the
// test sets.
class EditEventFormTest : public EditorsFileTest
{
public:
    using RecordsFileTest::Exec;
    using RecordsFileTest::Scalar;
    // The calendar layer is registered before the base suite sets up, and the editor form is
    // registered after it; TearDownTestSuite undoes these steps in reverse order.
    static void SetUpTestSuite()
    {
        RegisterCalendarLayer();
        EditorsFileTest::SetUpTestSuite();
        TEditEventForm::Register();
    }
    static void TearDownTestSuite()
    {
        TEditEventForm::UnRegister();
        EditorsFileTest::TearDownTestSuite();
        UnregisterCalendarLayer();
    }

    // Rows that point at an event (items, contact links) are deleted before T_Event itself. Labels
    // are undeleted because the label case marks label 5 as deleted. The clock and reminder
    // defaults are fixed so that expected dates and minutes do not depend on when or where the
    // suite runs.
    void SetUp() override
    {
        EditorsFileTest::SetUp();
        Exec(QStringLiteral("DELETE FROM T_EventItem"));
        Exec(QStringLiteral("DELETE FROM T_ContactEvent"));
        Exec(QStringLiteral("DELETE FROM T_Event"));
        Exec(QStringLiteral("UPDATE T_EventLabel SET C_DeletedFlag = 0"));
        SetNow(At(2027, 5, 20, 9));
        TOptions *options = TOptions::Sole();
        FOldAllDayMinutes = options->GetDefaultRemindAllDayEventBeforeMinutes();
        FOldMinutes = options->GetDefaultRemindEventBeforeMinutes();
        // One day before an all-day event and half an hour before a timed one; the reminder tests
        // expect exactly these numbers.
        options->SetDefaultRemindAllDayEventBeforeMinutes(1440);
        options->SetDefaultRemindEventBeforeMinutes(30);
    }
    void TearDown() override
    {
        // Hands the timer an empty clock and restores the two reminder defaults that SetUp saved.
        EditorsFileTest::TearDown();
        TVxTimer::SetClock({});
        TOptions::Sole()->SetDefaultRemindAllDayEventBeforeMinutes(FOldAllDayMinutes);
        TOptions::Sole()->SetDefaultRemindEventBeforeMinutes(FOldMinutes);
    }

    static void SetNow(TDateTime ANow)
    {
        // The lambda captures ANow by value, so every read of the clock returns the same frozen
        // moment until SetNow is called again.
        TVxTimer::SetClock([ANow] { return ANow; });
    }

    static TEditEventForm *OpenNewEvent()
    {
        // The registry returns a base-form pointer, and the tests rely on it being an event editor
        // for the event info class.
        return static_cast<TEditEventForm *>(
            TEditInfoBaseForm::ExecuteForNew(nullptr, TEditEventForm::InfoClass(), NullID, nullptr));
    }
    // An empty AExtData opens the whole series; a TDateTime opens the single occurrence scheduled
    // at that moment. Asking again with the same key and data brings back the editor that is
    // already open.
    static TEditEventForm *OpenEvent(int AKey, const QVariant &AExtData = QVariant())
    {
        return static_cast<TEditEventForm *>(
            TEditInfoBaseForm::ExecuteForEdit(nullptr, TEditEventForm::InfoClass(), AKey, NullID, AExtData));
    }

    // A stored event; with AWeekly, recurring every week from its start.
    static int StoredEvent(const QString &ASubject, TDateTime AStart, TDateTime AEnd, bool AWeekly = false,
                           bool AAllDay = false)
    {
        auto event = TDomainObject::New<TEvent>();
        event->SetContent(ASubject);
        event->SetStartTime(AStart);
        event->SetEndTime(AEnd);
        event->SetWholeDayFlag(AAllDay);
        if (AWeekly)
            TRecurrenceInfo::SetAsDefault(*event, qAbs(TDateUtils::MinutesBetween(AStart, AEnd)), AStart);
        event->Save();
        // The key only exists after Save, and the tests pass it to OpenEvent and Stored.
        return event->GetKey();
    }
    // Loads a fresh copy from the file, so checks see what was actually saved rather than what the
    // form holds in memory.
    static std::unique_ptr<TEvent> Stored(int AKey) { return TDomainObject::New<TEvent>(AKey); }

    // What the user does.
    static void TypeSubject(TEditEventForm *AForm, const QString &AText)
    {
        // Setting the text alone is not enough: marking the editor modified and calling
        // UpdateRecord pushes the text into the event through its data link, as typing would.
        AForm->edtContent->setText(AText);
        AForm->edtContent->setModified(true);
        AForm->edtContent->GetDataLink()->UpdateRecord();
    }
    static void Choose(TkwValueComboBox *ACombo, int AIndex)
    {
        ACombo->setCurrentIndex(AIndex);
        // In Qt, setCurrentIndex does not emit textActivated, so the signal is emitted by hand to
        // run the form's handler for a user's choice.
        emit ACombo->textActivated(ACombo->itemText(AIndex));
    }
    static void ChooseUnit(TEditEventForm *AForm, TTimeUnit AUnit)
    {
        // IndexOfData finds the item whose data is the unit's integer value.
        Choose(AForm->cbRemindBeforeTimeUnit, AForm->cbRemindBeforeTimeUnit->IndexOfData(int(AUnit)));
    }
    static void TypeAmount(TEditEventForm *AForm, const QString &AText)
    {
        // Real key events are used so that the amount field's validator and its Return handling
        // run. Select-all followed by Delete clears the old amount first.
        QLineEdit *edit = AForm->cbRemindBeforeTimeAmount->lineEdit();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, AText);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    static qint64 ShownReminderMinutes(TEditEventForm *AForm)
    {
        // Turns the shown unit and amount back into minutes with the same utility the form uses.
        // toLongLong gives 0 for text that is not a number.
        const TTimeUnit unit = static_cast<TTimeUnit>(AForm->cbRemindBeforeTimeUnit->currentData().toInt());
        return TEventTaskUtils::GetDurationMinutes(unit, AForm->cbRemindBeforeTimeAmount->currentText().toLongLong());
    }

    // The defaults as they were before SetUp changed them; TearDown writes them back.
    qint64 FOldAllDayMinutes = 0;
    qint64 FOldMinutes = 0;
};

// --- the edge cases of the editor, one table ---------------------------------------------------

struct TEventEditorCase
{
    // Also used as the gtest parameter name, so each name must be unique and contain only letters,
    // digits or underscores.
    const char *Name;
    // A plain function pointer, which is why the table's lambdas capture nothing.
    void (*Run)(EditEventFormTest &);
};

// Lets gtest print a case by its name instead of dumping its bytes when it reports a failure.
void PrintTo(const TEventEditorCase &ACase, std::ostream *AOut)
{
    *AOut << ACase.Name;
}

class EditEventFormCases : public EditEventFormTest, public ::testing::WithParamInterface<TEventEditorCase>
{
};

// An ASSERT inside a case's lambda returns from that lambda only, which ends the case.
TEST_P(EditEventFormCases, Behaves)
{
    GetParam().Run(*this);
}

// Every case gets a fresh fixture, so SetUp's cleanup and frozen clock apply to each one.
const TEventEditorCase EventEditorCases[] = {
    {"AllDayEventStoresTheFollowingMidnightAndShowsItsLastDay",
     [](EditEventFormTest &) {
         TEditEventForm *form = EditEventFormTest::OpenNewEvent();
         ASSERT_NE(form, nullptr);
         EditEventFormTest::TypeSubject(form, QStringLiteral("Conference"));
         // Ticking all-day hides the time pickers, so only dates are set. The last shown day is 3
         // June, and the stored end is expected to be the midnight that follows it, 4 June 0:00.
         form->cbWholeDayFlag->click();
         form->edtStartDate->SetDate(Day(2027, 6, 1));
         form->edtEndDate->SetDate(Day(2027, 6, 3));
         EXPECT_TRUE(form->cbStartTime->isHidden());
         ASSERT_TRUE(form->SaveInfoQuietly());
         auto stored = EditEventFormTest::Stored(form->InfoID());
         EXPECT_DOUBLE_EQ(stored->GetStartTime(), Day(2027, 6, 1));
         EXPECT_DOUBLE_EQ(stored->GetEndTime(), Day(2027, 6, 4));
         EXPECT_TRUE(stored->GetWholeDayFlag());
         // After the save, the form still shows 3 June, not the stored 4 June, both now and when
         // the event is reopened.
         EXPECT_DOUBLE_EQ(form->edtEndDate->Date(), Day(2027, 6, 3));
         const int key = form->InfoID();
         form->close();
         TEditEventForm *again = EditEventFormTest::OpenEvent(key);
         EXPECT_DOUBLE_EQ(again->edtStartDate->Date(), Day(2027, 6, 1));
         EXPECT_DOUBLE_EQ(again->edtEndDate->Date(), Day(2027, 6, 3));
     }},
    {"MovingTheStartKeepsTheDurationAndAnEarlierEndDragsTheStart",
     [](EditEventFormTest &) {
         const int key = EditEventFormTest::StoredEvent(QStringLiteral("Meeting"), At(2027, 6, 1, 10),
                                                        At(2027, 6, 1, 11, 30));
         TEditEventForm *form = EditEventFormTest::OpenEvent(key);
         // Moving the start date from 1 June to 5 June shifts the end by the same amount, keeping
         // the 90 minutes: 10:00 to 11:30 on 5 June.
         form->edtStartDate->SetDate(Day(2027, 6, 5));
         EXPECT_DOUBLE_EQ(form->Event()->GetStartTime(), At(2027, 6, 5, 10));
         EXPECT_DOUBLE_EQ(form->Event()->GetEndTime(), At(2027, 6, 5, 11, 30));
         EXPECT_DOUBLE_EQ(form->edtEndDate->Date(), Day(2027, 6, 5));
         // The new end, 2 June 11:30, is before the start, 5 June 10:00. The start is pulled back
         // to equal the end, so the duration becomes 0.
         form->edtEndDate->SetDate(Day(2027, 6, 2));
         EXPECT_DOUBLE_EQ(form->Event()->GetEndTime(), At(2027, 6, 2, 11, 30));
         EXPECT_DOUBLE_EQ(form->Event()->GetStartTime(), At(2027, 6, 2, 11, 30));
         EXPECT_DOUBLE_EQ(form->edtStartDate->Date(), Day(2027, 6, 2));
         EXPECT_EQ(form->cbDuration->currentData().toLongLong(), 0);
     }},
    {"AllDaySwitchReplacesAReminderOfTheWrongKind",
     [](EditEventFormTest &) {
         TEditEventForm *form = EditEventFormTest::OpenNewEvent();
         // A new event may open with its reminder already on, so the box is clicked only when it
         // is unticked; clicking it otherwise would turn the reminder off.
         if (!form->cbRemindFlag->isChecked())
             form->cbRemindFlag->click();
         EditEventFormTest::ChooseUnit(form, tuMinute);
         EditEventFormTest::TypeAmount(form, QStringLiteral("15"));
         ASSERT_EQ(form->Event()->GetRemindBeforeMinutes(), 15);
         // Fifteen minutes does not suit an all-day event, so it is replaced by the all-day
         // default of 1440. Switching back gives the timed default of 30.
         form->cbWholeDayFlag->click();
         EXPECT_EQ(EditEventFormTest::ShownReminderMinutes(form), 1440);
         EXPECT_EQ(form->Event()->GetRemindBeforeMinutes(), 1440);
         form->cbWholeDayFlag->click();
         EXPECT_EQ(EditEventFormTest::ShownReminderMinutes(form), 30);
         EXPECT_EQ(form->Event()->GetRemindBeforeMinutes(), 30);
         // A unit that suits the kind stays.
         EditEventFormTest::ChooseUnit(form, tuHour);
         form->cbWholeDayFlag->click();
         EXPECT_EQ(form->Event()->GetRemindBeforeMinutes(), 1440);
     }},
    {"OneOccurrenceHidesTheRuleAndShowsItsOwnTimesAndOverdue",
     [](EditEventFormTest &) {
         // With the clock at 20 June, the 8 June occurrence has passed and the 29 June one has
         // not; this decides whether the overdue banner shows.
         EditEventFormTest::SetNow(At(2027, 6, 20, 9));
         const int key = EditEventFormTest::StoredEvent(QStringLiteral("Standup"), At(2027, 6, 1, 10),
                                                        At(2027, 6, 1, 10, 30), true);
         TEditEventForm *series = EditEventFormTest::OpenEvent(key);
         EXPECT_FALSE(series->pnlRecurrenceInfo->isHidden());
         EXPECT_TRUE(series->pnlTime->isHidden());
         EXPECT_TRUE(series->pcMain->IsPageVisible(series->tsRecurrence));
         // The same key with a scheduled time opens a second editor for just that occurrence. Its
         // rule page and rule summary are hidden, and its own times are shown.
         TEditEventForm *form = EditEventFormTest::OpenEvent(key, QVariant(At(2027, 6, 8, 10)));
         ASSERT_NE(form, series);
         ASSERT_TRUE(form->EditingOccurrence());
         EXPECT_FALSE(form->pcMain->IsPageVisible(form->tsRecurrence));
         EXPECT_TRUE(form->pnlRecurrenceInfo->isHidden());
         EXPECT_FALSE(form->pnlTime->isHidden());
         EXPECT_FALSE(form->pnlOverdueInfo->isHidden());
         EXPECT_DOUBLE_EQ(form->edtStartDate->Date(), Day(2027, 6, 8));
         // These actions would change things the whole series shares, so the occurrence editor is
         // expected to disable them and keep the contacts and attachment frames read-only.
         for (const char *name : {"actEditFolder", "actEditContact", "actEditCategory", "actEditAttachFile",
                                  "actEditAddLinkToFile"})
             EXPECT_FALSE(form->alMain()->ActionByName(QString::fromLatin1(name))->isEnabled()) << name;
         EXPECT_TRUE(form->fraContactsCategories->ReadOnly());
         ASSERT_NE(form->AttachmentFrame(), nullptr);
         EXPECT_TRUE(form->AttachmentFrame()->ReadOnly());
         EXPECT_FALSE(series->AttachmentFrame()->ReadOnly());
         // The page takes the frame on its first visit; its access keys act
         // only while it shows.
         ASSERT_TRUE(series->pcMain->SetActivePage(series->tsAttachments));
         EXPECT_EQ(series->AttachmentFrame()->parentWidget(), series->tsAttachments);
         EXPECT_FALSE(series->AttachmentFrame()->HotKeysStripped());
         ASSERT_TRUE(series->pcMain->SetActivePage(series->tsGeneral));
         EXPECT_TRUE(series->AttachmentFrame()->HotKeysStripped());
         // A coming occurrence is not overdue.
         TEditEventForm *coming = EditEventFormTest::OpenEvent(key, QVariant(At(2027, 6, 29, 10)));
         EXPECT_TRUE(coming->pnlOverdueInfo->isHidden());
     }},
    {"UntickingRecurrenceMakesAOneOffAtTheRulesStartAndTimes",
     [](EditEventFormTest &) {
         // The rule's start date is moved to 8 June and its times to 9:00 to 11:00. Because
         // setEditText does not emit textActivated, the signal is emitted by hand so the frame
         // takes each value.
         const int key = EditEventFormTest::StoredEvent(QStringLiteral("Course"), At(2027, 6, 1, 10),
                                                        At(2027, 6, 1, 10, 30), true);
         TEditEventForm *form = EditEventFormTest::OpenEvent(key);
         ASSERT_TRUE(form->pcMain->SetActivePage(form->tsRecurrence));
         TRecurrenceSettingFrame *frame = form->RecurrenceSettingFrame();
         ASSERT_NE(frame, nullptr);
         frame->edtStartDate->SetDate(Day(2027, 6, 8));
         const QString begin = TDateUtils::FormatShortTime(TDateTimeConv::EncodeTime(9, 0, 0, 0));
         frame->cbBeginTime->setEditText(begin);
         emit frame->cbBeginTime->textActivated(begin);
         const QString end = TDateUtils::FormatShortTime(TDateTimeConv::EncodeTime(11, 0, 0, 0));
         frame->cbEndTime->setEditText(end);
         emit frame->cbEndTime->textActivated(end);
         // Unticking recurrence is expected to turn the series into a one-off event at the rule's
         // start date and times, not at the times the event had before.
         form->cbRecurrenceFlag->click();
         ASSERT_TRUE(form->SaveInfoQuietly());
         auto stored = EditEventFormTest::Stored(key);
         EXPECT_EQ(stored->GetRecurrencePattern(), rpOnce);
         EXPECT_DOUBLE_EQ(stored->GetStartTime(), At(2027, 6, 8, 9));
         EXPECT_DOUBLE_EQ(stored->GetEndTime(), At(2027, 6, 8, 11));
         EXPECT_TRUE(form->pnlRecurrenceInfo->isHidden());
         EXPECT_FALSE(form->pnlTime->isHidden());
     }},
    {"ABirthdayEventKeepsItsRule",
     [](EditEventFormTest &) {
         const int key = EditEventFormTest::StoredEvent(QStringLiteral("Ann Lee's Birthday"), Day(2027, 3, 4),
                                                        Day(2027, 3, 5), true, true);
         auto contact = TDomainObject::New<TContact>();
         contact->SetFullName(QStringLiteral("Ann Lee"));
         contact->Save();
         // Links the event to the contact directly in the table. The case expects that link to
         // lock the recurrence tickbox and the rule frame.
         EditEventFormTest::Exec(QStringLiteral("INSERT INTO T_ContactEvent VALUES (%1, %2, 1)")
                                     .arg(contact->GetKey())
                                     .arg(key));
         TEditEventForm *form = EditEventFormTest::OpenEvent(key);
         EXPECT_FALSE(form->cbRecurrenceFlag->isEnabled());
         ASSERT_TRUE(form->pcMain->SetActivePage(form->tsRecurrence));
         ASSERT_NE(form->RecurrenceSettingFrame(), nullptr);
         EXPECT_FALSE(form->RecurrenceSettingFrame()->isEnabled());
         // An ordinary recurring event may be changed.
         const int other = EditEventFormTest::StoredEvent(QStringLiteral("Yoga"), At(2027, 6, 1, 10),
                                                          At(2027, 6, 1, 11), true);
         TEditEventForm *ordinary = EditEventFormTest::OpenEvent(other);
         EXPECT_TRUE(ordinary->cbRecurrenceFlag->isEnabled());
         // Looking at the rule changes nothing.
         ASSERT_TRUE(ordinary->pcMain->SetActivePage(ordinary->tsRecurrence));
         ASSERT_TRUE(ordinary->pcMain->SetActivePage(ordinary->tsGeneral));
         EXPECT_FALSE(ordinary->IsModified());
     }},
    {"AnAllDayEventIsOverdueFromTheDayAfterItsStoredEnd",
     [](EditEventFormTest &) {
         // 1 to 3 June: stored end 4 June 0:00.
         const int key = EditEventFormTest::StoredEvent(QStringLiteral("Fair"), Day(2027, 6, 1), Day(2027, 6, 4),
                                                        false, true);
         // Around the stored end of 4 June 0:00: 23:00 on 3 June and noon on 4 June are not
         // overdue, while 0:01 on 5 June is. So an all-day event turns overdue only once the day
         // after its stored end has begun.
         struct
         {
             TDateTime Now;
             bool Overdue;
         } const moments[] = {{At(2027, 6, 3, 23), false}, {At(2027, 6, 4, 12), false}, {At(2027, 6, 5, 0, 1), true}};
         for (const auto &moment : moments) {
             EditEventFormTest::SetNow(moment.Now);
             TEditEventForm *form = EditEventFormTest::OpenEvent(key);
             // The banner is visible exactly when the moment is overdue; the streamed time names
             // the failing moment.
             EXPECT_EQ(!form->pnlOverdueInfo->isHidden(), moment.Overdue) << TDateUtils::FormatShortDateTime(moment.Now).toStdString();
             form->close();
         }
         // A timed event is overdue once its end has passed.
         const int timed = EditEventFormTest::StoredEvent(QStringLiteral("Call"), At(2027, 6, 1, 10),
                                                          At(2027, 6, 1, 10, 30));
         // One minute after the 10:30 end is already overdue for a timed event.
         EditEventFormTest::SetNow(At(2027, 6, 1, 10, 31));
         EXPECT_FALSE(EditEventFormTest::OpenEvent(timed)->pnlOverdueInfo->isHidden());
     }},
    {"ALabelAnotherUserDeletedBecomesTheFirstLabel",
     [](EditEventFormTest &) {
         const int key = EditEventFormTest::StoredEvent(QStringLiteral("Review"), At(2027, 6, 1, 10),
                                                        At(2027, 6, 1, 11));
         auto event = EditEventFormTest::Stored(key);
         event->SetLabelID(5);
         event->Save();
         TEditEventForm *form = EditEventFormTest::OpenEvent(key);
         ASSERT_EQ(form->Event()->GetLabelID(), 5);
         // Simulates another user deleting label 5, then sends the label-options notice. The open
         // editor is expected to move the event to label 1 and drop label 5 from its combo box.
         EditEventFormTest::Exec(QStringLiteral("UPDATE T_EventLabel SET C_DeletedFlag = 1 WHERE C_ID = 5"));
         TOptionsNotificationMgr::Sole()->OptionsModified(TOptionsKinds{okEventLabel});
         EXPECT_EQ(form->Event()->GetLabelID(), 1);
         EXPECT_EQ(form->cbLabel->currentData().toInt(), 1);
         EXPECT_EQ(form->cbLabel->findData(5), -1);
     }},
};

// Each case's Name becomes the test name, so a duplicate name would make gtest reject the suite.
INSTANTIATE_TEST_SUITE_P(EdgeCases, EditEventFormCases, ::testing::ValuesIn(EventEditorCases),
                         [](const ::testing::TestParamInfo<TEventEditorCase> &AInfo) {
                             return std::string(AInfo.param.Name);
                         });

// --- occurrences ------------------------------------------------------------------------------

TEST_F(EditEventFormTest, AChangedOccurrenceIsSavedWithItsEventAndReopened)
{
    // Opens the 8 June occurrence of a weekly 10:00 to 10:30 series. The occurrence carries its
    // own times, while the series keeps its 1 June end. Because nothing is stored for the
    // occurrence yet, it counts as new but unmodified.
    const int key = StoredEvent(QStringLiteral("Standup"), At(2027, 6, 1, 10), At(2027, 6, 1, 10, 30), true);
    const TDateTime scheduled = At(2027, 6, 8, 10);
    TEditEventForm *form = OpenEvent(key, QVariant(scheduled));
    ASSERT_TRUE(form->EditingOccurrence());
    EXPECT_DOUBLE_EQ(Stored(key)->GetEndTime(), At(2027, 6, 1, 10, 30));
    EXPECT_DOUBLE_EQ(form->EventItem()->GetEndTime(), At(2027, 6, 8, 10, 30));
    EXPECT_TRUE(form->IsNewInfo());
    EXPECT_FALSE(form->IsModified());
    TypeSubject(form, QStringLiteral("Standup in room 4"));
    // SetValueText does not emit editValueChanged, so it is emitted by hand. Starting at 11:00
    // keeps the 30-minute length, so the occurrence ends at 11:30.
    form->cbStartTime->SetValueText(TDateUtils::FormatShortTime(TDateTimeConv::EncodeTime(11, 0, 0, 0)));
    emit form->cbStartTime->editValueChanged();
    EXPECT_DOUBLE_EQ(form->EventItem()->GetStartTime(), At(2027, 6, 8, 11));
    EXPECT_DOUBLE_EQ(form->EventItem()->GetEndTime(), At(2027, 6, 8, 11, 30));
    EXPECT_TRUE(form->IsModified());
    ASSERT_TRUE(form->SaveInfoQuietly());

    // Saving writes exactly one item row holding the changed copy. The series' own subject stays
    // "Standup".
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_EventItem WHERE C_EventID = %1").arg(key)).toInt(), 1);
    auto stored = Stored(key);
    EXPECT_EQ(stored->GetContent(), QStringLiteral("Standup"));
    TEventItem *item = stored->GetSpecialItem(scheduled);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetContent(), QStringLiteral("Standup in room 4"));
    EXPECT_DOUBLE_EQ(item->GetStartTime(), At(2027, 6, 8, 11));
    EXPECT_DOUBLE_EQ(item->GetEndTime(), At(2027, 6, 8, 11, 30));
    // The editor holds the same occurrence again, stored and unchanged.
    ASSERT_TRUE(form->EditingOccurrence());
    EXPECT_DOUBLE_EQ(form->ScheduledTime(), scheduled);
    EXPECT_FALSE(form->IsNewInfo());
    EXPECT_FALSE(form->IsModified());
    EXPECT_EQ(form->edtContent->text(), QStringLiteral("Standup in room 4"));

    // Delete drops the changed copy only: the occurrence follows the series.
    TMessageScript answers;
    answers.Answers = {QStringLiteral("Yes")};
    form->DeleteRecord();
    Settle();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_EventItem WHERE C_EventID = %1").arg(key)).toInt(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Event WHERE C_ID = %1 AND C_DeletedFlag = 0").arg(key))
                  .toInt(),
              1);
}

// Editors are matched by key together with the scheduled time. The same occurrence twice returns
// one editor; another date or the series gets its own editor, which makes three in all.
TEST_F(EditEventFormTest, TheSameOccurrenceAskedTwiceBringsUpOneEditor)
{
    const int key = StoredEvent(QStringLiteral("Standup"), At(2027, 6, 1, 10), At(2027, 6, 1, 10, 30), true);
    TEditEventForm *first = OpenEvent(key, QVariant(At(2027, 6, 8, 10)));
    TEditEventForm *again = OpenEvent(key, QVariant(At(2027, 6, 8, 10)));
    EXPECT_EQ(first, again);
    TEditEventForm *other = OpenEvent(key, QVariant(At(2027, 6, 15, 10)));
    EXPECT_NE(other, first);
    TEditEventForm *series = OpenEvent(key);
    EXPECT_NE(series, first);
    EXPECT_NE(series, other);
    EXPECT_FALSE(series->EditingOccurrence());
    EXPECT_EQ(OpenEvent(key), series);
    EXPECT_EQ(Editors(), 3);
}

// Delete in the series' editor takes the event from every editor showing it:
// an occurrence's editor with unsaved changes asks about them first, and its
// Cancel calls the deletion off. Delete in an occurrence's editor leaves the
// series' editor alone.
TEST_F(EditEventFormTest, DeletingTheSeriesLetsAnOccurrencesEditorAskFirst)
{
    // Questions is the number of message boxes expected. Binned tells whether the event ends up
    // flagged deleted, and ChangedCopies is how many item rows remain afterwards.
    struct TCase
    {
        const char *Name;
        std::deque<QString> Answers;
        int Questions;
        bool Binned;
        int ChangedCopies;
    };
    // In every case the first question is about the occurrence's unsaved change. With Cancel,
    // nothing else is asked. With No or Yes, the delete question follows; Yes stores the changed
    // copy before the event is flagged.
    const TCase cases[] = {
        {"Cancel keeps the event and both editors", {QStringLiteral("Cancel")}, 1, false, 0},
        {"Don't Save drops the occurrence's change", {QStringLiteral("No"), QStringLiteral("Yes")}, 2, true, 0},
        {"Save stores it before the event goes", {QStringLiteral("Yes"), QStringLiteral("Yes")}, 2, true, 1},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case stores its own event, so keys and item counts from earlier cases cannot leak
        // into this one.
        const int key = StoredEvent(QStringLiteral("Standup"), At(2027, 6, 1, 10), At(2027, 6, 1, 10, 30), true);
        TEditEventForm *series = OpenEvent(key);
        TEditEventForm *occurrence = OpenEvent(key, QVariant(At(2027, 6, 8, 10)));
        ASSERT_NE(series, occurrence);
        TypeSubject(occurrence, QStringLiteral("Standup in room 4"));
        ASSERT_TRUE(occurrence->IsModified());
        TMessageScript answers;
        answers.Answers = c.Answers;
        series->DeleteRecord();
        Settle();
        ASSERT_EQ(answers.Messages.size(), c.Questions);
        EXPECT_TRUE(answers.Messages.first().startsWith(QStringLiteral("Do you want to save changes to")))
            << answers.Messages.first().toStdString();
        EXPECT_EQ(Scalar(QStringLiteral("SELECT C_DeletedFlag FROM T_Event WHERE C_ID = %1").arg(key)).toInt() != 0,
                  c.Binned);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_EventItem WHERE C_EventID = %1").arg(key)).toInt(),
                  c.ChangedCopies);
        if (!c.Binned) {
            EXPECT_FALSE(series->Hided());
            EXPECT_FALSE(occurrence->Hided());
            EXPECT_TRUE(occurrence->IsModified());
        }
        // Closing every editor gives the next case a clean registry, since editors are matched by
        // key.
        TEditInfoFormRegistry::Sole()->CloseAll();
        Settle();
    }

    // The reverse direction: deleting from the occurrence's editor asks one question that is not
    // the save question. The modified series editor stays open and modified, and the event is not
    // flagged deleted.
    const int key = StoredEvent(QStringLiteral("Review"), At(2027, 6, 2, 10), At(2027, 6, 2, 11), true);
    TEditEventForm *series = OpenEvent(key);
    TypeSubject(series, QStringLiteral("Review of the week"));
    TEditEventForm *occurrence = OpenEvent(key, QVariant(At(2027, 6, 9, 10)));
    TypeSubject(occurrence, QStringLiteral("Review in room 4"));
    TMessageScript answers;
    answers.Answers = {QStringLiteral("Yes")};
    occurrence->DeleteRecord();
    Settle();
    ASSERT_EQ(answers.Messages.size(), 1);
    EXPECT_FALSE(answers.Messages.first().startsWith(QStringLiteral("Do you want to save changes to")));
    EXPECT_FALSE(series->Hided());
    EXPECT_TRUE(series->IsModified());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_DeletedFlag FROM T_Event WHERE C_ID = %1").arg(key)).toInt(), 0);
    TEditInfoFormRegistry::Sole()->CloseAll();
}

// --- the reminder -------------------------------------------------------------------------------

// A start time or a reminder amount the person is typing, not settled yet,
// stays through a save of the event made elsewhere, of that value or of
// another field only; once he settles it (Enter) it is saved, with what the
// other save wrote into the other fields. A time typed back to what the
// control showed is no change: the control shows the other save's time.
TEST_F(EditEventFormTest, ATimeOrAmountBeingTypedStaysThroughASaveMadeElsewhere)
{
    // Which control the person types into.
    enum TControl
    {
        ctStartTime,
        ctRemindAmount
    };
    const struct
    {
        const char *Name;
        TControl Control;
        bool SameValue;   // the other save writes the control's value besides the subject
        bool TypedBack;   // the person types what the control showed
    } cases[] = {
        {"start time, another field", ctStartTime, false, false},
        {"start time, the same value", ctStartTime, true, false},
        {"start time typed back, the same value", ctStartTime, true, true},
        {"reminder amount, another field", ctRemindAmount, false, false},
        {"reminder amount, the same value", ctRemindAmount, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts from its own event with a reminder 15 minutes before a 10:00 to 11:00
        // meeting.
        const int key = StoredEvent(QStringLiteral("Meeting"), At(2027, 6, 1, 10), At(2027, 6, 1, 11));
        {
            auto reminded = Stored(key);
            reminded->SetRemindType(rtBeforeStartTime);
            reminded->SetRemindBeforeMinutes(15);
            reminded->Save();
        }
        TEditEventForm *form = OpenEvent(key);
        ASSERT_NE(form, nullptr);
        TkwValueComboBox *combo = c.Control == ctStartTime ? form->cbStartTime : form->cbRemindBeforeTimeAmount;
        // A reminder amount of 45; for the start time, either 14:30, or 10:00, which the control
        // already shows.
        const QString typed = c.Control == ctRemindAmount ? QStringLiteral("45")
                              : c.TypedBack              ? TDateUtils::FormatShortTime(At(2027, 6, 1, 10))
                                                         : TDateUtils::FormatShortTime(At(2027, 6, 1, 14, 30));
        // The window is made active so that setFocus gives the line edit real keyboard focus, as
        // it would have for a person typing.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        combo->lineEdit()->setFocus();
        combo->lineEdit()->selectAll();
        QTest::keyClick(combo->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(combo->lineEdit(), typed);

        // A save made outside the form, while the typed text is not yet settled. It always changes
        // the subject. When SameValue is set, it also changes the typed control's own field: the
        // start moves to 9:00 to 10:00, or the amount to 20.
        auto elsewhere = Stored(key);
        elsewhere->SetContent(QStringLiteral("Meeting moved"));
        if (c.SameValue && c.Control == ctStartTime) {
            elsewhere->SetStartTime(At(2027, 6, 1, 9));
            elsewhere->SetEndTime(At(2027, 6, 1, 10));
        } else if (c.SameValue) {
            elsewhere->SetRemindBeforeMinutes(20);
        }
        elsewhere->Save();
        Settle();
        // Unsettled text stays in the control. The exception is text typed back to what was shown:
        // that is no change, so the control takes the other save's 9:00.
        const QString shown = c.TypedBack ? TDateUtils::FormatShortTime(At(2027, 6, 1, 9)) : typed;
        EXPECT_EQ(combo->currentText().toStdString(), shown.toStdString());
        EXPECT_EQ(form->edtContent->text().toStdString(), "Meeting moved");

        // Return settles the value. The save then keeps the other save's subject and stores 14:30,
        // 9:00 or 45.
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        Settle();
        EXPECT_TRUE(form->SaveInfoQuietly());
        auto stored = Stored(key);
        EXPECT_EQ(stored->GetContent().toStdString(), "Meeting moved");
        if (c.Control == ctStartTime) {
            const TDateTime start = c.TypedBack ? At(2027, 6, 1, 9) : At(2027, 6, 1, 14, 30);
            EXPECT_EQ(TDateUtils::FormatShortTime(stored->GetStartTime()).toStdString(),
                      TDateUtils::FormatShortTime(start).toStdString());
        } else {
            EXPECT_EQ(stored->GetRemindBeforeMinutes(), 45);
        }
        TEditInfoFormRegistry::Sole()->CloseAll();
        Settle();
    }
}

TEST_F(EditEventFormTest, TheAmountFieldTakesOneToFiveDigits)
{
    TEditEventForm *form = OpenNewEvent();
    EXPECT_FALSE(form->IsModified());
    if (!form->cbRemindFlag->isChecked())
        form->cbRemindFlag->click();
    // QValidator::validate takes its text and cursor position by non-const reference, hence the
    // local copies.
    const QValidator *mask = form->cbRemindBeforeTimeAmount->validator();
    ASSERT_NE(mask, nullptr);
    // Accepted inputs include 0 and the five-digit 99999. A space, six digits, a sign or a letter
    // makes the text Invalid, not just Intermediate.
    for (const char *text : {"15", "0", "99999"}) {
        QString input = QString::fromLatin1(text);
        int pos = 0;
        EXPECT_EQ(mask->validate(input, pos), QValidator::Acceptable) << text;
    }
    for (const char *text : {"1 5", "123456", "-1", "x"}) {
        QString input = QString::fromLatin1(text);
        int pos = 0;
        EXPECT_EQ(mask->validate(input, pos), QValidator::Invalid) << text;
    }
    // Fifteen hours is stored as 900 minutes.
    ChooseUnit(form, tuHour);
    TypeAmount(form, QStringLiteral("15"));
    EXPECT_EQ(form->Event()->GetRemindBeforeMinutes(), 15 * 60);
    EXPECT_EQ(form->cbRemindBeforeTimeAmount->currentText(), QStringLiteral("15"));
    // The unit's change starts from its default amount.
    ChooseUnit(form, tuDay);
    EXPECT_EQ(form->Event()->GetRemindBeforeMinutes(), 1440);
    // Unticking the reminder sets the type to no reminder and disables the amount field.
    form->cbRemindFlag->click();
    EXPECT_EQ(form->Event()->GetRemindType(), rtNoRemind);
    EXPECT_FALSE(form->cbRemindBeforeTimeAmount->isEnabled());
}

TEST_F(EditEventFormTest, TheSavedAllDayReminderIsTheShownOneAndBecomesTheDefault)
{
    TEditEventForm *form = OpenNewEvent();
    TypeSubject(form, QStringLiteral("Holiday"));
    // edtPlace is a combo box, so its text is pushed into the record by hand, like the subject is.
    form->edtPlace->setEditText(QStringLiteral("Lisbon"));
    form->edtPlace->UpdateRecord();
    if (!form->cbRemindFlag->isChecked())
        form->cbRemindFlag->click();
    ChooseUnit(form, tuMinute);
    TypeAmount(form, QStringLiteral("15"));
    // After switching to all-day, the reminder shown is 1440; the save must store exactly what is
    // shown, not the earlier 15.
    form->cbWholeDayFlag->click();
    const qint64 shown = ShownReminderMinutes(form);
    EXPECT_EQ(shown, 1440);
    ASSERT_TRUE(form->SaveInfoQuietly());
    EXPECT_EQ(Stored(form->InfoID())->GetRemindBeforeMinutes(), shown);
    EXPECT_EQ(Stored(form->InfoID())->GetPlace(), QStringLiteral("Lisbon"));
    // After the save, the place that was used is expected first in the combo's item list.
    EXPECT_EQ(form->edtPlace->Items().value(0), QStringLiteral("Lisbon"));
    // The user's choice for an all-day event is the next one's default.
    ChooseUnit(form, tuDay);
    TypeAmount(form, QStringLiteral("2"));
    ASSERT_TRUE(form->SaveInfoQuietly());
    EXPECT_EQ(Stored(form->InfoID())->GetRemindBeforeMinutes(), 2880);
    EXPECT_EQ(TOptions::Sole()->GetDefaultRemindAllDayEventBeforeMinutes(), 2880);
}

// --- a look at the general page ------------------------------------------------------------------

TEST_F(EditEventFormTest, GeneralPageWithSummaryAndBanner)
{
    // Twenty June is after both events, so the one-off on 2 June shows the overdue banner.
    SetNow(At(2027, 6, 20, 9));
    const int key = StoredEvent(QStringLiteral("Weekly review"), At(2027, 6, 1, 10), At(2027, 6, 1, 11), true);
    TEditEventForm *series = OpenEvent(key);
    series->resize(700, 640);
    // A series shows its rule summary on the general page.
    EXPECT_TRUE(series->lblRecurrenceInfo->text().startsWith(QStringLiteral("Occurs ")));
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    QDir().mkpath(folder);
    // The page is rendered into PNG files in the temp folder so that its look can be checked by
    // eye.
    EXPECT_TRUE(series->grab().save(folder + QStringLiteral("/event-editor-summary.png")));
    TEditEventForm *past = OpenEvent(
        StoredEvent(QStringLiteral("Dentist"), At(2027, 6, 2, 15), At(2027, 6, 2, 16)));
    past->resize(700, 640);
    EXPECT_FALSE(past->pnlOverdueInfo->isHidden());
    EXPECT_TRUE(past->lblOverdueInfo->font().bold());
    EXPECT_TRUE(past->grab().save(folder + QStringLiteral("/event-editor-overdue.png")));
    // When QAB_KEEP_GRABS names a folder, the images are copied there. QFile::copy does not
    // overwrite a file that already exists at the destination.
    if (const QByteArray keep = qgetenv("QAB_KEEP_GRABS"); !keep.isEmpty()) {
        QFile::copy(folder + QStringLiteral("/event-editor-summary.png"),
                    QString::fromLocal8Bit(keep) + QStringLiteral("/event-editor-summary.png"));
        QFile::copy(folder + QStringLiteral("/event-editor-overdue.png"),
                    QString::fromLocal8Bit(keep) + QStringLiteral("/event-editor-overdue.png"));
    }
}

} // namespace EditEventFormTests

namespace EditEventFormTests {

TEST_F(EditEventFormTest, ANewRecurringEventKeepsItsTimes)
{
    TEditEventForm *form = OpenNewEvent();
    TypeSubject(form, QStringLiteral("Gym"));
    // Starts at 18:00 on 1 June. cbDuration's item data is in minutes, so 90 gives an end of
    // 19:30.
    form->edtStartDate->SetDate(Day(2027, 6, 1));
    form->cbStartTime->SetValueText(TDateUtils::FormatShortTime(TDateTimeConv::EncodeTime(18, 0, 0, 0)));
    emit form->cbStartTime->editValueChanged();
    Choose(form->cbDuration, form->cbDuration->IndexOfData(qint64(90)));
    ASSERT_DOUBLE_EQ(form->Event()->GetEndTime(), At(2027, 6, 1, 19, 30));
    // The rule frame only exists once the rule page has been visited; ticking recurrence there is
    // expected to give a weekly rule.
    ASSERT_TRUE(form->pcMain->SetActivePage(form->tsRecurrence));
    form->cbRecurrenceFlag->click();
    ASSERT_NE(form->RecurrenceSettingFrame(), nullptr);
    ASSERT_TRUE(form->pcMain->SetActivePage(form->tsGeneral));
    EXPECT_FALSE(form->pnlRecurrenceInfo->isHidden());
    ASSERT_TRUE(form->SaveInfoQuietly());
    auto stored = Stored(form->InfoID());
    EXPECT_EQ(stored->GetRecurrencePattern(), rpWeekly);
    // The new series keeps the start and end that were entered before it was made recurring.
    EXPECT_DOUBLE_EQ(stored->GetStartTime(), At(2027, 6, 1, 18));
    EXPECT_DOUBLE_EQ(stored->GetEndTime(), At(2027, 6, 1, 19, 30));

    // A stored one-off event made recurring keeps its times too.
    const int key = StoredEvent(QStringLiteral("Swim"), At(2027, 6, 2, 7), At(2027, 6, 2, 8));
    // A stored one-off event made recurring also keeps its 7:00 to 8:00 times.
    TEditEventForm *swim = OpenEvent(key);
    ASSERT_TRUE(swim->pcMain->SetActivePage(swim->tsRecurrence));
    swim->cbRecurrenceFlag->click();
    ASSERT_TRUE(swim->SaveInfoQuietly());
    auto storedSwim = Stored(key);
    EXPECT_EQ(storedSwim->GetRecurrencePattern(), rpWeekly);
    EXPECT_DOUBLE_EQ(storedSwim->GetStartTime(), At(2027, 6, 2, 7));
    EXPECT_DOUBLE_EQ(storedSwim->GetEndTime(), At(2027, 6, 2, 8));
}

} // namespace EditEventFormTests

namespace EditEventFormTests {

TEST_F(EditEventFormTest, ABadRuleKeepsTheRecurrencePageAndStopsTheSave)
{
    // The event is stored with a rule frequency of 1; the later checks compare against this stored
    // value.
    const int key = StoredEvent(QStringLiteral("Course"), At(2027, 6, 1, 10), At(2027, 6, 1, 11), true);
    TEditEventForm *form = OpenEvent(key);
    // The window has shown and focused its first control.
    Settle();
    ASSERT_TRUE(form->pcMain->SetActivePage(form->tsRecurrence));
    TRecurrenceSettingFrame *frame = form->RecurrenceSettingFrame();
    ASSERT_NE(frame, nullptr);
    TMessageScript answers;
    // A frequency of 0 is rejected. Leaving the page fails with one message, and the rule page
    // stays current.
    frame->edtWeeklyFrequency->setText(QStringLiteral("0"));
    EXPECT_FALSE(form->pcMain->SetActivePage(form->tsGeneral));
    EXPECT_EQ(form->pcMain->currentWidget(), form->tsRecurrence);
    EXPECT_EQ(answers.Messages.size(), 1) << answers.Messages.join(QStringLiteral(" / ")).toStdString();
    // The save fails with a second message, and the stored frequency stays 1.
    EXPECT_FALSE(form->SaveInfoQuietly());
    EXPECT_EQ(answers.Messages.size(), 2);
    EXPECT_EQ(Stored(key)->GetRecurrenceFrequency(), 1);

    // A frequency of 2 is accepted. The page can be left, the summary shows the 2, and the save
    // stores it and clears the modified state.
    frame->edtWeeklyFrequency->setText(QStringLiteral("2"));
    EXPECT_TRUE(form->pcMain->SetActivePage(form->tsGeneral));
    EXPECT_TRUE(form->lblRecurrenceInfo->text().contains(QStringLiteral("2")));
    ASSERT_TRUE(form->SaveInfoQuietly());
    EXPECT_EQ(Stored(key)->GetRecurrenceFrequency(), 2);
    EXPECT_FALSE(form->IsModified());
}

} // namespace EditEventFormTests

namespace EditEventFormTests {

// A monthly rule on lunar dates, opened while only the Gregorian calendar is
// in use: opening it is no edit, and saving another change (or reopening
// it) keeps the rule in the lunar calendar, so the series stays on its days.
TEST_F(EditEventFormTest, ALunarRuleStaysLunarWhenTheEventIsOpenedAndSaved)
{
    // A monthly one-day rule kept under calendar 2. Its description is captured before any editor
    // opens it, so it can be compared after the save.
    auto event = TDomainObject::New<TEvent>();
    event->SetContent(QStringLiteral("Offering"));
    event->SetStartTime(At(2027, 6, 4, 9));
    event->SetEndTime(At(2027, 6, 4, 10));
    TRecurrenceInfo::SetAsDefault(*event, 60, At(2027, 6, 4, 9));
    event->SetRecurrencePattern(rpMonthly);
    event->SetMonthlyPattern(rmpOneDay);
    event->SetCalendarID(2);
    event->Save();
    const int key = event->GetKey();
    const QString lunarDescription = TRecurrenceInfo(Stored(key).get()).GetDescriptionOfRecurrenceInfo();

    // Opening the event must not count as an edit, although the rule is held under a calendar
    // other than the one in use.
    TEditEventForm *form = OpenEvent(key);
    EXPECT_FALSE(form->IsModified());
    TypeSubject(form, QStringLiteral("Offering at the temple"));
    // Saving a change to the subject must leave the calendar, the monthly pattern and the rule's
    // description as they were.
    ASSERT_TRUE(form->SaveInfoQuietly());
    auto stored = Stored(key);
    EXPECT_EQ(stored->GetContent(), QStringLiteral("Offering at the temple"));
    EXPECT_EQ(stored->GetCalendarID(), 2);
    EXPECT_EQ(stored->GetRecurrencePattern(), rpMonthly);
    EXPECT_EQ(TRecurrenceInfo(stored.get()).GetDescriptionOfRecurrenceInfo(), lunarDescription);
    form->close();
    Settle();

    // Reopening the event and visiting the rule page must neither mark it modified nor change the
    // stored calendar.
    TEditEventForm *again = OpenEvent(key);
    EXPECT_FALSE(again->IsModified());
    ASSERT_TRUE(again->pcMain->SetActivePage(again->tsRecurrence));
    ASSERT_TRUE(again->pcMain->SetActivePage(again->tsGeneral));
    EXPECT_FALSE(again->IsModified());
    EXPECT_EQ(Stored(key)->GetCalendarID(), 2);
}

} // namespace EditEventFormTests
