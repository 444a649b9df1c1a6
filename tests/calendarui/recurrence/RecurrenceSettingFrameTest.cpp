/*
 * Google Test cases for TRecurrenceSettingFrame, the Qt widget that edits a recurrence rule. Each
 * test builds a rule with MakeRule, loads it through LoadData, and then drives the controls:
 * setters, clicks, simulated keys, or signals emitted by hand for handlers that programmatic calls
 * do not reach. It then reads back the controls, WorkingRule(), GetModified() and the result of
 * SaveData(). The fixture pins the clock to 15 Dec 2026 09:10, and TRecurrenceMessageCatcher
 * records the messages that CheckData shows. A derived fixture turns on multi-calendar mode
 * through a temporary Local.ini, so the shared round-trip helper runs in both modes.
 */
#include "calendarui/recurrence/RecurrenceSettingFrame.h"

#include "calendar/CalendarOptions.h"
#include "calendar/GregorianCalendar.h"
#include "calendar/recurrence/RecurrenceInfo.h"
#include "calendar/recurrence/RecurrencePatternBase.h"
#include "calendar/recurrence/RecurrencePatternFactory.h"
#include "calendar/CalendarArithmetic.h"
#include "calendar/CalendarMgr.h"
#include "foundation/app/AppInfo.h"
#include "foundation/app/Local.h"
#include "platform/core/Sole.h"
#include "calendar/recurrence/TaskRecurrenceInfo.h"
#include "calendar/FestivalInfo.h"
#include "calendar/eventtask/EventTaskUtils.h"
#include "datafile/services/VxTimer.h"
#include "foundation/dialogs/DialogPresenter.h"
#include "platform/core/Exception.h"
#include "tests/calendar/recurrence/RecurrenceInfoFixture.h"
#include "ui/dates/KwDateEdit.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Answers every message box and keeps its text.
class TRecurrenceMessageCatcher : public IkwDialogPresenter
{
public:
    // Installs itself as the dialog presenter, and the destructor installs nullptr again. A
    // catcher therefore only sees dialogs shown while it is alive. Copying is deleted, so only the
    // object that installed itself uninstalls the presenter.
    TRecurrenceMessageCatcher() { TkwDialogPresenter::Install(this); }
    ~TRecurrenceMessageCatcher() override { TkwDialogPresenter::Install(nullptr); }
    TRecurrenceMessageCatcher(const TRecurrenceMessageCatcher &) = delete;
    TRecurrenceMessageCatcher &operator=(const TRecurrenceMessageCatcher &) = delete;

    // Records the message box text, or else the text of a child QLabel named "Message", or else
    // the placeholder "<dialog>". It always answers Ok without running the dialog, so a test never
    // blocks waiting for a user.
    int Exec(QDialog *ADialog) override
    {
        if (auto *box = qobject_cast<QMessageBox *>(ADialog))
            Messages.append(box->text());
        else if (auto *label = ADialog->findChild<QLabel *>(QStringLiteral("Message")))
            Messages.append(label->text());
        else
            Messages.append(QStringLiteral("<dialog>"));
        return QMessageBox::Ok;
    }

    // Holds the texts in the order Exec was called. The strict-check test expects exactly one per
    // failed CheckData.
    QStringList Messages;
};

class RecurrenceSettingFrameTest : public RecurrenceInfoFixture
{
protected:
    // The base setup runs first. The fixed clock then gives every read through TVxTimer the same
    // moment, 15 Dec 2026 09:10, which is before the rule's 10:00 start on the same day.
    void SetUp() override
    {
        RecurrenceInfoFixture::SetUp();
        TVxTimer::SetClock([] { return Date(2026, 12, 15) + Time(9, 10); });
    }
    void TearDown() override
    {
        // Clears the fixed clock before the base teardown, the reverse of the order in SetUp.
        TVxTimer::SetClock({});
        RecurrenceInfoFixture::TearDown();
    }

    // A weekly rule from Tuesday 15 Dec 2026 at 10:00 for 60 minutes, 10
    // times, Monday to Friday as work days, weeks from Monday.
    static void MakeRule(TRecurrenceInfo &ARule)
    {
        // SetAsDefault supplies the 60-minute duration and the 10:00 start. The following setters
        // overwrite the calendar, the work days, the first weekday and the count of 10. Tests
        // change the pattern and range only after this call.
        TRecurrenceInfo::SetAsDefault(ARule, 60, Date(2026, 12, 15) + Time(10, 0));
        ARule.SetCalendarID(GregorianID);
        ARule.SetWorkdays(TDaysOfWeek::MondayToFriday());
        ARule.SetFirstDayOfWeek(1);
        ARule.SetRecurrenceTimes(10);
    }

    // Sets the event type before LoadData and passes no task rule, as every event test here does.
    std::unique_ptr<TRecurrenceSettingFrame> EventFrame(const TRecurrenceInfo &ARule)
    {
        auto frame = std::make_unique<TRecurrenceSettingFrame>();
        frame->SetEventOrTaskType(eottEvent);
        frame->LoadData(&ARule, nullptr);
        return frame;
    }

    // Every kind of stored rule opens, saves and opens again unchanged.
    void ExpectEveryStoredRuleKeptAsItIs();

    // Turns only EAbort from CheckData into false. Any other exception leaves the helper and fails
    // the test.
    static bool Checks(TRecurrenceSettingFrame &AFrame)
    {
        try {
            AFrame.CheckData();
            return true;
        } catch (const EAbort &) {
            return false;
        }
    }
};

// The start, 15 Dec 2026, is a Tuesday, so exactly one weekday box is checked. The 60-minute
// duration is shown as amount 1 in unit hour.
TEST_F(RecurrenceSettingFrameTest, LoadsTheRuleIntoTheControlsAndSavesNothingUnchanged)
{
    TRecurrenceInfo rule;
    MakeRule(rule);
    auto frame = EventFrame(rule);
    EXPECT_TRUE(frame->rbWeekly->isChecked());
    EXPECT_FALSE(frame->pnlMonthly->isVisibleTo(frame.get()));
    EXPECT_EQ(frame->edtWeeklyFrequency->text(), QStringLiteral("1"));
    EXPECT_EQ(frame->cbDurationTimeAmount->currentText(), QStringLiteral("1"));
    EXPECT_EQ(frame->cbDurationTimeUnit->currentData().toInt(), int(tuHour));
    int checked = 0;
    for (QCheckBox *box : frame->cbWeekday)
        if (box->isChecked()) {
            ++checked;
            EXPECT_EQ(box->property("weekday").toInt(), 2);
            EXPECT_EQ(box->text(), QStringLiteral("Tuesday"));
        }
    EXPECT_EQ(checked, 1);
    EXPECT_FALSE(frame->GetModified());

    // target starts as a copy of the rule. SaveData returns whether it wrote an edit, so an
    // untouched frame returns false.
    TRecurrenceInfo target(&rule);
    EXPECT_FALSE(frame->SaveData(&target, nullptr));

    // Typing 15 marks the frame modified. The save then writes 15, and the frame's description
    // matches the saved rule but not the original rule.
    frame->edtWeeklyFrequency->setText(QStringLiteral("15"));
    EXPECT_TRUE(frame->GetModified());
    EXPECT_TRUE(frame->SaveData(&target, nullptr));
    EXPECT_EQ(target.GetRecurrenceFrequency(), 15);
    EXPECT_EQ(frame->GetDescriptionOfRecurrenceInfo(), target.GetDescriptionOfRecurrenceInfo());
    EXPECT_NE(frame->GetDescriptionOfRecurrenceInfo(), rule.GetDescriptionOfRecurrenceInfo());
    // ResetModified clears the flag, so the next save again reports no change, although target
    // already holds 15.
    frame->ResetModified();
    EXPECT_FALSE(frame->GetModified());
    EXPECT_FALSE(frame->SaveData(&target, nullptr));
}

// Each case makes an edit that CheckData rejects with one message, while the working rule already
// holds a lenient value. An empty weekday set gives an empty weekly pattern. 0 and 40000 both read
// as frequency 1; 40000 has five digits, so it fits the field but exceeds 32767. An empty count
// keeps the rule's 10. "xx" as the begin time reads as 0.0.
TEST_F(RecurrenceSettingFrameTest, StrictChecksReportWhatLenientReadsReplace)
{
    struct Case {
        const char *name;
        std::function<void(TRecurrenceSettingFrame &)> edit;
        QString message;
        std::function<void(const TRecurrenceInfo &)> lenient;
    };
    const QString invalid = QStringLiteral("The recurrence pattern is not valid.");
    const QString frequency = QStringLiteral("Please enter a valid recurrence frequency. It can only be between 1 and 32767.");
    const QString count = QStringLiteral("Please enter a valid repeat count. It can only be between 1 and 32767.");
    const QList<Case> cases = {
        {"weekly without weekdays",
         [](TRecurrenceSettingFrame &F) {
             for (QCheckBox *box : F.cbWeekday)
                 box->setChecked(false);
         },
         invalid, [](const TRecurrenceInfo &R) { EXPECT_TRUE(R.GetWeeklyPattern().IsEmpty()); }},
        {"monthly frequency 0",
         [](TRecurrenceSettingFrame &F) {
             F.rbMonthly->click();
             F.edtMonthlyFrequency->setText(QStringLiteral("0"));
         },
         frequency, [](const TRecurrenceInfo &R) { EXPECT_EQ(R.GetRecurrenceFrequency(), 1); }},
        {"monthly frequency 40000",
         [](TRecurrenceSettingFrame &F) {
             F.rbMonthly->click();
             F.edtMonthlyFrequency->setText(QStringLiteral("40000"));
         },
         frequency, [](const TRecurrenceInfo &R) { EXPECT_EQ(R.GetRecurrenceFrequency(), 1); }},
        {"empty count after End after",
         [](TRecurrenceSettingFrame &F) {
             F.rbEndByTimes->click();
             F.edtEndByTimes->setText(QString());
         },
         count, [](const TRecurrenceInfo &R) { EXPECT_EQ(R.GetRecurrenceTimes(), 10); }},
        {"unreadable begin time",
         [](TRecurrenceSettingFrame &F) { F.cbBeginTime->setEditText(QStringLiteral("xx")); },
         invalid, [](const TRecurrenceInfo &R) { EXPECT_DOUBLE_EQ(R.GetBeginTime(), 0.0); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TRecurrenceInfo rule;
        MakeRule(rule);
        // A fresh rule and frame for each case, so the edits of one case do not carry into the
        // next.
        auto frame = EventFrame(rule);
        c.edit(*frame);
        EXPECT_TRUE(frame->GetModified());
        // The lenient value is checked before CheckData, so it shows what the frame reads while
        // the user types.
        c.lenient(*frame->WorkingRule());
        // Created after the edit and the lenient check, so only the message from CheckData is
        // counted. It uninstalls at the end of each iteration.
        TRecurrenceMessageCatcher catcher;
        EXPECT_FALSE(Checks(*frame));
        ASSERT_EQ(catcher.Messages.size(), 1);
        EXPECT_EQ(catcher.Messages.first(), c.message);
    }
}

TEST_F(RecurrenceSettingFrameTest, AmountFieldsAcceptFiveDigitsOnly)
{
    TRecurrenceInfo rule;
    MakeRule(rule);
    auto frame = EventFrame(rule);
    for (QLineEdit *edit : {frame->edtDailyFrequency, frame->edtMonthlyFrequency, frame->edtEndByTimes}) {
        QString text = QStringLiteral("15");
        int pos = 0;
        // Two digits are accepted and six are invalid on all three amount fields. This matches the
        // five-digit limit that the 32767 range needs.
        EXPECT_EQ(edit->validator()->validate(text, pos), QValidator::Acceptable);
        text = QStringLiteral("123456");
        EXPECT_EQ(edit->validator()->validate(text, pos), QValidator::Invalid);
    }
    QString text = QStringLiteral("15");
    int pos = 0;
    EXPECT_EQ(frame->cbDurationTimeAmount->validator()->validate(text, pos), QValidator::Acceptable);
}

TEST_F(RecurrenceSettingFrameTest, EndTimeBeforeBeginTimeCrossesMidnight)
{
    TRecurrenceInfo rule;
    MakeRule(rule);
    auto frame = EventFrame(rule);
    // The "t" format gives the time text that the combo parses. setEditText alone does not emit
    // textActivated, so the test emits it to run the handler as a user's confirmation would.
    const QString text = FormatDateTime(QStringLiteral("t"), Time(9, 0));
    frame->cbEndTime->setEditText(text);
    emit frame->cbEndTime->textActivated(text);
    // 10:00 for 60 minutes ending at 9:00 the next day: 23 hours.
    EXPECT_EQ(frame->WorkingRule()->GetDurationMinutes(), 23 * 60);
    EXPECT_EQ(frame->cbDurationTimeAmount->currentText(), QStringLiteral("23"));
    EXPECT_EQ(frame->cbDurationTimeUnit->currentData().toInt(), int(tuHour));
}

TEST_F(RecurrenceSettingFrameTest, AppointmentTimeControlsMoveTogether)
{
    TRecurrenceInfo rule;
    MakeRule(rule);
    auto frame = EventFrame(rule);

    // A new begin time moves the end; the duration stays.
    const QString begin = FormatDateTime(QStringLiteral("t"), Time(14, 30));
    frame->cbBeginTime->setEditText(begin);
    emit frame->cbBeginTime->textActivated(begin);
    EXPECT_EQ(frame->WorkingRule()->GetDurationMinutes(), 60);
    EXPECT_EQ(frame->cbEndTime->currentText(), FormatDateTime(QStringLiteral("t"), Time(15, 30)));

    // Another unit starts at its default amount: 30 minutes, else 1.
    const struct { TTimeUnit unit; const char *amount; qint64 minutes; } cases[] = {
        {tuMinute, "30", 30}, {tuDay, "1", 1440}, {tuWeek, "1", 10080}, {tuHour, "1", 60}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.unit));
        // setCurrentIndex emits currentIndexChanged when the index differs, so the unit handler
        // runs without a manual signal. The list ends on hour, so the typed 15 below is read as 15
        // hours, or 900 minutes.
        frame->cbDurationTimeUnit->setCurrentIndex(frame->cbDurationTimeUnit->findData(int(c.unit)));
        EXPECT_EQ(frame->cbDurationTimeAmount->currentText(), QLatin1String(c.amount));
        EXPECT_EQ(frame->WorkingRule()->GetDurationMinutes(), c.minutes);
    }

    // A typed amount of "15" hours is taken as it stands.
    frame->cbDurationTimeAmount->setEditText(QStringLiteral("15"));
    emit frame->cbDurationTimeAmount->textActivated(QStringLiteral("15"));
    EXPECT_EQ(frame->WorkingRule()->GetDurationMinutes(), 15 * 60);
    TRecurrenceInfo target(&rule);
    EXPECT_TRUE(frame->SaveData(&target, nullptr));
    EXPECT_EQ(target.GetDurationMinutes(), 15 * 60);
}

TEST_F(RecurrenceSettingFrameTest, DailyWorkdayChoiceFallsBackOnAWeekendStart)
{
    TRecurrenceInfo rule;
    MakeRule(rule);
    rule.SetRecurrencePattern(rpDaily);
    rule.SetDailyPattern(rdpEveryWorkday);
    auto frame = EventFrame(rule);
    EXPECT_TRUE(frame->rbEveryWorkday->isChecked());
    // Every-workday cannot start on a Saturday, so the frame switches to every-day. trunc drops
    // the 10:00 fraction, so only the day is compared.
    frame->edtStartDate->SetDate(Date(2026, 12, 19)); // a Saturday
    EXPECT_TRUE(frame->rbEveryDay->isChecked());

    // Choosing "Every weekend day" keeps a Saturday start; "Every weekday"
    // moves it on to Monday.
    frame->rbEveryWorkend->click();
    // Sat 19 Dec stays for weekend days. The weekday choice moves it to the next workday, Mon 21
    // Dec.
    EXPECT_DOUBLE_EQ(std::trunc(frame->edtStartDate->Date()), Date(2026, 12, 19));
    frame->rbEveryWorkday->click();
    EXPECT_DOUBLE_EQ(std::trunc(frame->edtStartDate->Date()), Date(2026, 12, 21));
}

TEST_F(RecurrenceSettingFrameTest, OnCompletionRuleDisablesEndBy)
{
    TTaskRecurrenceInfo rule;
    MakeRule(rule);
    rule.SetRecurrenceRangeType(rrtEndByDate);
    // A second task rule copied from the first, with on-completion off, so the frame opens with
    // "End by" available.
    TTaskRecurrenceInfo taskRule(&rule);
    taskRule.SetRecurrenceOnCompletionTime(false);

    TRecurrenceSettingFrame frame;
    frame.SetEventOrTaskType(eottTask);
    frame.LoadData(&rule, &taskRule);
    EXPECT_TRUE(frame.rbEndByDate->isChecked());
    EXPECT_TRUE(frame.rbEndByDate->isEnabled());

    // On-completion has no end date. The frame disables "End by", switches the range to no end
    // date and shows the on-completion panel, and the save carries both changes.
    frame.rbOnCompletionTime->click();
    EXPECT_FALSE(frame.rbEndByDate->isEnabled());
    EXPECT_TRUE(frame.rbNoEndDate->isChecked());
    EXPECT_TRUE(frame.pnlOnCompletionTime->isVisibleTo(&frame));

    // The same object is passed as both the rule and the task rule to SaveData.
    TTaskRecurrenceInfo target(&rule, &taskRule);
    EXPECT_TRUE(frame.SaveData(&target, &target));
    EXPECT_TRUE(target.GetRecurrenceOnCompletionTime());
    EXPECT_EQ(target.GetRecurrenceRangeType(), rrtNoEndDate);
}

TEST_F(RecurrenceSettingFrameTest, WeekendStartShowsTheWeekendChoicesInTheWorkdayRows)
{
    TRecurrenceInfo rule;
    MakeRule(rule);
    rule.SetRecurrencePattern(rpMonthly);
    rule.SetMonthlyPattern(rmpOneWorkday);
    rule.SetRecurrenceStartDate(Date(2026, 12, 15)); // a Tuesday
    auto frame = EventFrame(rule);
    EXPECT_TRUE(frame->rbMonthlyKinds[rmpOneWorkday]->isChecked());
    EXPECT_FALSE(frame->rbMonthlyKinds[rmpOneWorkday]->text().isEmpty());

    // From a Saturday start the workday rows are hidden and the weekend rows shown. The checked
    // workday choice falls back to one-day. The annual rows use isHidden because their panel is
    // not shown for a monthly rule, so isVisibleTo would be false for every row.
    frame->edtStartDate->SetDate(Date(2026, 12, 19)); // a Saturday
    EXPECT_FALSE(frame->rbMonthlyKinds[rmpOneWorkday]->isVisibleTo(frame.get()));
    EXPECT_FALSE(frame->rbMonthlyKinds[rmpLastOneWorkday]->isVisibleTo(frame.get()));
    EXPECT_TRUE(frame->rbMonthlyKinds[rmpOneWorkend]->isVisibleTo(frame.get()));
    EXPECT_TRUE(frame->rbMonthlyKinds[rmpLastOneWorkend]->isVisibleTo(frame.get()));
    EXPECT_TRUE(frame->rbMonthlyKinds[rmpOneDay]->isChecked());
    EXPECT_FALSE(frame->rbAnnuallyKinds[rapOneWorkendOfMonth]->isHidden());
    EXPECT_TRUE(frame->rbAnnuallyKinds[rapOneWorkdayOfMonth]->isHidden());
}

TEST_F(RecurrenceSettingFrameTest, RangeDatesKeepEachOtherInOrder)
{
    TRecurrenceInfo rule;
    MakeRule(rule);
    rule.SetRecurrencePattern(rpDaily);
    rule.SetRecurrenceRangeType(rrtEndByDate);
    rule.SetRecurrenceEndDate(Date(2026, 12, 24));
    auto frame = EventFrame(rule);

    // An end date before the start moves the start back to it.
    frame->edtEndDate->SetDate(Date(2026, 12, 10));
    EXPECT_DOUBLE_EQ(frame->edtStartDate->Date(), Date(2026, 12, 10));
    EXPECT_EQ(frame->edtEndByTimes->text(), QStringLiteral("1"));

    // A start after the end moves the end forward to it.
    frame->edtStartDate->SetDate(Date(2026, 12, 20));
    EXPECT_DOUBLE_EQ(frame->edtEndDate->Date(), Date(2026, 12, 20));

    // The count follows the end date for "End by".
    frame->edtEndDate->SetDate(Date(2026, 12, 29));
    EXPECT_EQ(frame->edtEndByTimes->text(), QStringLiteral("10"));
}

TEST_F(RecurrenceSettingFrameTest, CountMovesTheEndDate)
{
    TRecurrenceInfo rule;
    MakeRule(rule);
    rule.SetRecurrencePattern(rpDaily);
    rule.SetRecurrenceRangeType(rrtEndByTimes);
    auto frame = EventFrame(rule);
    frame->edtEndByTimes->setText(QStringLiteral("5"));
    // setText does not emit textEdited, so the test emits it. Five daily dates from 15 Dec end on
    // 19 Dec.
    emit frame->edtEndByTimes->textEdited(QStringLiteral("5"));
    EXPECT_DOUBLE_EQ(std::trunc(frame->edtEndDate->Date()), Date(2026, 12, 19));
}

// Clearing the count and typing another one: the field keeps what is typed
// (it is not refilled with the lenient count while the user types), and the
// end date follows the new count.
TEST_F(RecurrenceSettingFrameTest, TypingACountKeepsTheFieldAsTyped)
{
    TRecurrenceInfo rule;
    MakeRule(rule);
    rule.SetRecurrencePattern(rpDaily);
    rule.SetRecurrenceRangeType(rrtEndByTimes);
    auto frame = EventFrame(rule);
    QLineEdit *count = frame->edtEndByTimes;
    count->selectAll();
    // Real key events emit textEdited. The emptied field stays empty and is not refilled with the
    // lenient count, and the typed 5 drives the end date and the working rule.
    QTest::keyClick(count, Qt::Key_Backspace);
    EXPECT_EQ(count->text(), QString());
    QTest::keyClicks(count, QStringLiteral("5"));
    EXPECT_EQ(count->text(), QStringLiteral("5"));
    EXPECT_DOUBLE_EQ(std::trunc(frame->edtEndDate->Date()), Date(2026, 12, 19));
    EXPECT_EQ(frame->WorkingRule()->GetRecurrenceTimes(), 5);
}

// Loading fills every control with the change handlers off: a stored end
// date that the count would not give stays as stored, and nothing counts as
// changed. The handlers are back afterwards.
TEST_F(RecurrenceSettingFrameTest, LoadingRunsNoChangeHandler)
{
    TRecurrenceInfo rule;
    MakeRule(rule);
    rule.SetRecurrencePattern(rpMonthly);
    rule.SetRecurrenceRangeType(rrtEndByTimes);
    // An end date of 1 Mar 2027 is not the one the count of 10 gives. It stays because loading
    // runs no handler.
    rule.SetRecurrenceEndDate(Date(2027, 3, 1));
    auto frame = EventFrame(rule);
    EXPECT_DOUBLE_EQ(std::trunc(frame->edtEndDate->Date()), Date(2027, 3, 1));
    EXPECT_FALSE(frame->GetModified());
    TRecurrenceInfo target(&rule);
    EXPECT_FALSE(frame->SaveData(&target, nullptr));

    // Loaded again (the editor's next record): still quiet, then live.
    frame->LoadData(&rule, nullptr);
    EXPECT_FALSE(frame->GetModified());
    // Plain setText with no emitted signal still moves the end date, which shows the handlers are
    // live. The tenth date lies nine steps of 2 months, 18 months, after 15 Dec 2026.
    frame->edtMonthlyFrequency->setText(QStringLiteral("2"));
    // Ten occurrences every two months from 15 Dec 2026.
    EXPECT_DOUBLE_EQ(std::trunc(frame->edtEndDate->Date()), Date(2028, 6, 15));
}

// A regular rule names how far its start lies from the festival in the
// start's year: Easter 2027 is on 28 March.
TEST_F(RecurrenceSettingFrameTest, FestivalPhraseCountsTheDaysFromTheFestival)
{
    TRecurrenceInfo rule;
    MakeRule(rule);
    rule.SetRecurrencePattern(rpRegular);
    rule.SetCalendarID(GregorianID);
    rule.SetFestivalIdentifier(TGregorianCalendar::EasterIdentifier);
    rule.SetRecurrenceStartDate(Date(2027, 3, 28) + Time(10, 0));
    auto frame = EventFrame(rule);
    ASSERT_TRUE(frame->rbRegular->isChecked());
    // A start on the festival itself leaves the first label empty.
    EXPECT_TRUE(frame->lblFestival1->text().isEmpty());
    EXPECT_EQ(frame->lblFestival2->text(), QStringLiteral("of the year"));

    struct TCase
    {
        TDateTime Start;
        const char *Phrase;
    };
    // 31 Mar is 3 days after 28 Mar, and 26 Mar is 2 days before. 28 Apr is 3 remaining March days
    // plus 28 April days, 31 after.
    const TCase cases[] = {
        {Date(2027, 3, 31), "3 day(s) after"},
        {Date(2027, 3, 26), "2 day(s) before"},
        {Date(2027, 4, 28), "31 day(s) after"},
        {Date(2027, 3, 28), ""},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Phrase);
        frame->edtStartDate->SetDate(c.Start);
        EXPECT_EQ(frame->lblFestival1->text(), QString::fromLatin1(c.Phrase));
        // The first label is shown only when its phrase is non-empty.
        EXPECT_EQ(frame->lblFestival1->isVisibleTo(frame.get()), c.Phrase[0] != 0);
    }
    // The phrase is part of the saved rule: the start moved off the festival.
    frame->edtStartDate->SetDate(Date(2027, 3, 31));
    TRecurrenceInfo target(&rule);
    ASSERT_TRUE(frame->SaveData(&target, nullptr));
    EXPECT_EQ(TRecurrenceInfo::GetDaysBetweenRecurrenceStartDateAndFestivalDate(target), 3);
}

TEST_F(RecurrenceSettingFrameTest, LastWeekMovesTheStartToADueDate)
{
    TRecurrenceInfo rule;
    MakeRule(rule);
    rule.SetRecurrencePattern(rpMonthly);
    rule.SetMonthlyPattern(rmpOneDay);
    auto frame = EventFrame(rule);
    // The start, Tue 15 Dec, moves to the last Tuesday of its month.
    frame->rbMonthlyKinds[rmpLastWeek]->click();
    // The last Tuesday of December 2026.
    EXPECT_DOUBLE_EQ(std::trunc(frame->edtStartDate->Date()), Date(2026, 12, 29));
    EXPECT_TRUE(frame->rbMonthlyKinds[rmpLastWeek]->isChecked());

    // A start that is no longer the last such weekday falls back to the day.
    frame->edtStartDate->SetDate(Date(2026, 12, 22));
    EXPECT_TRUE(frame->rbMonthlyKinds[rmpOneDay]->isChecked());
}

TEST_F(RecurrenceSettingFrameTest, ClearingTheStartWeekdayMovesTheStartInItsWeek)
{
    TRecurrenceInfo rule;
    MakeRule(rule);
    auto frame = EventFrame(rule);
    // Weeks from Monday: box 4 is Thursday, box 2 Tuesday (the start).
    frame->cbWeekday[3]->click();
    frame->cbWeekday[1]->click();
    EXPECT_DOUBLE_EQ(std::trunc(frame->edtStartDate->Date()), Date(2026, 12, 17));
}

// Opening a stored rule is no edit: every kind of rule, in either calendar,
// loads unmodified, saves nothing, and loads again the same. A rule kind
// the options do not offer a calendar for keeps the one it has.
void RecurrenceSettingFrameTest::ExpectEveryStoredRuleKeptAsItIs()
{
    struct TRuleCase
    {
        QString Name;
        std::function<void(TRecurrenceInfo &)> Shape;
        bool OnCompletion;
    };
    QList<TRuleCase> cases;
    // Three daily sub-kinds, one weekly rule, eight monthly and eight yearly sub-kinds, and four
    // on-completion rules make 24 cases. Each runs in two calendars, 48 rounds in all.
    for (int sub = 0; sub <= 2; ++sub)
        cases.append({QStringLiteral("daily %1").arg(sub), [sub](TRecurrenceInfo &R) {
                          R.SetRecurrencePattern(rpDaily);
                          R.SetDailyPattern(TRecurrenceDailyPattern(sub));
                          R.SetRecurrenceFrequency(sub == 0 ? 3 : 1);
                      }, false});
    cases.append({QStringLiteral("weekly"), [](TRecurrenceInfo &R) {
                      R.SetRecurrencePattern(rpWeekly);
                      R.SetWeeklyPattern(TDaysOfWeek::FromByte(0x0A));
                      R.SetRecurrenceFrequency(2);
                  }, false});
    for (int sub = 0; sub <= 7; ++sub) {
        cases.append({QStringLiteral("monthly %1").arg(sub), [sub](TRecurrenceInfo &R) {
                          R.SetRecurrencePattern(rpMonthly);
                          R.SetMonthlyPattern(TRecurrenceMonthlyPattern(sub));
                          R.SetRecurrenceFrequency(2);
                      }, false});
        cases.append({QStringLiteral("yearly %1").arg(sub), [sub](TRecurrenceInfo &R) {
                          R.SetRecurrencePattern(rpAnnually);
                          R.SetAnnuallyPattern(TRecurrenceAnnuallyPattern(sub));
                      }, false});
    }
    // On-completion cases have no end date and are loaded as tasks with the rule also passed as
    // the task rule.
    for (const TRecurrencePattern unit : {rpDaily, rpWeekly, rpMonthly, rpAnnually})
        cases.append({QStringLiteral("on completion %1").arg(unit), [unit](TRecurrenceInfo &R) {
                          R.SetRecurrencePattern(unit);
                          R.SetRecurrenceFrequency(2);
                          R.SetRecurrenceRangeType(rrtNoEndDate);
                      }, true});

    for (const TRuleCase &c : cases)
        for (const int calendarID : {GregorianID, LunarID}) {
            SCOPED_TRACE(QStringLiteral("%1 in calendar %2").arg(c.Name).arg(calendarID).toStdString());
            // A task rule type serves both events and tasks. The range is set to end-by-times
            // before Shape, so the on-completion shape can override it. The calendar is set after
            // Shape.
            TTaskRecurrenceInfo rule;
            MakeRule(rule);
            rule.SetRecurrenceRangeType(rrtEndByTimes);
            c.Shape(rule);
            rule.SetCalendarID(calendarID);
            // On a day the rule's shape allows, as the editor keeps it.
            const auto engine = TRecurrencePatternFactory::CreateRecurrencePattern(&rule);
            // An ASSERT in this helper returns from the helper only. The caller's test then ends
            // with this failure recorded.
            ASSERT_NE(engine, nullptr);
            rule.SetRecurrenceStartDate(engine->GetAdjustedRecurrenceStartDate(rule.GetRecurrenceStartDate()));
            // The start is adjusted by the pattern engine and the end is set to the tenth date, so
            // loading finds nothing the frame would change.
            rule.SetRecurrenceEndDate(engine->GetRecurrenceEndDateAfterTimes(10, rule.GetRecurrenceStartDate()));
            rule.SetRecurrenceOnCompletionTime(c.OnCompletion);

            TRecurrenceSettingFrame frame;
            frame.SetEventOrTaskType(c.OnCompletion ? eottTask : eottEvent);
            frame.LoadData(&rule, c.OnCompletion ? &rule : nullptr);
            EXPECT_FALSE(frame.GetModified());
            TTaskRecurrenceInfo stored(&rule, &rule);
            // SaveData must report no change, keep the calendar, and leave the stored rule equal
            // to the original.
            EXPECT_FALSE(frame.SaveData(&stored, c.OnCompletion ? &stored : nullptr));
            EXPECT_EQ(stored.GetCalendarID(), calendarID);
            EXPECT_TRUE(stored.Equals(&rule));

            // Opened again after the save.
            frame.LoadData(&stored, c.OnCompletion ? &stored : nullptr);
            EXPECT_FALSE(frame.GetModified());
            EXPECT_FALSE(frame.SaveData(&stored, c.OnCompletion ? &stored : nullptr));
            EXPECT_TRUE(stored.Equals(&rule));
        }

    // Festival rules: Easter; a solar term of the lunar calendar, stepped in
    // Gregorian years.
    const TCalendarArithmetic *lunar = TCalendarMgr::Sole()->ItemByCalendarID(LunarID)
                                           ->GetCalendarArithmetic();
    ASSERT_NE(lunar, nullptr);
    // This guards the call to last() below on an empty list.
    ASSERT_FALSE(lunar->GetGregorianFestivalIdentifiers().isEmpty());
    const QList<QPair<int, int>> festivals{
        {GregorianID, TGregorianCalendar::EasterIdentifier},
        {LunarID, lunar->GetGregorianFestivalIdentifiers().last()}};
    for (const auto &[calendarID, festival] : festivals) {
        SCOPED_TRACE(QStringLiteral("festival %1 of calendar %2").arg(festival).arg(calendarID).toStdString());
        TRecurrenceInfo rule;
        MakeRule(rule);
        rule.SetRecurrencePattern(rpRegular);
        rule.SetCalendarID(calendarID);
        rule.SetFestivalIdentifier(festival);
        rule.SetRecurrenceFrequency(2);
        const auto engine = TRecurrencePatternFactory::CreateRecurrencePattern(&rule);
        // The festival rules keep the MakeRule start and end at their tenth occurrence two years
        // apart.
        rule.SetRecurrenceEndDate(engine->GetRecurrenceEndDateAfterTimes(10, rule.GetRecurrenceStartDate()));
        TRecurrenceSettingFrame frame;
        frame.SetEventOrTaskType(eottEvent);
        frame.LoadData(&rule, nullptr);
        EXPECT_FALSE(frame.GetModified());
        TRecurrenceInfo stored(&rule);
        EXPECT_FALSE(frame.SaveData(&stored, nullptr));
        EXPECT_EQ(stored.GetCalendarID(), calendarID);
        EXPECT_EQ(stored.GetFestivalIdentifier(), festival);
        EXPECT_TRUE(stored.Equals(&rule));
    }
}

TEST_F(RecurrenceSettingFrameTest, EveryStoredRuleOpensUnchangedInSingleCalendarMode)
{
    // The default options offer one calendar, so this run covers single-calendar mode. The
    // multi-calendar fixture runs the same helper.
    ASSERT_FALSE(TCalendarOptionsFactory::GetCalendarOptions().GetAllowUseAllCalendars());
    ExpectEveryStoredRuleKeptAsItIs();
}

// A lunar rule opened in single-calendar mode stays lunar until its kind is
// changed: another kind takes the Gregorian calendar, the only one offered.
TEST_F(RecurrenceSettingFrameTest, ALunarRuleTurnsGregorianOnlyWhenItsKindChanges)
{
    TRecurrenceInfo rule;
    MakeRule(rule);
    rule.SetRecurrencePattern(rpMonthly);
    rule.SetMonthlyPattern(rmpOneDay);
    rule.SetCalendarID(LunarID);
    auto frame = EventFrame(rule);
    // In single-calendar mode the calendar choice is hidden, but a lunar rule keeps its calendar
    // while only its frequency changes.
    EXPECT_FALSE(frame->pnlMonthlyCalendar->isVisibleTo(frame.get()));
    frame->edtMonthlyFrequency->setText(QStringLiteral("3"));
    TRecurrenceInfo target(&rule);
    ASSERT_TRUE(frame->SaveData(&target, nullptr));
    EXPECT_EQ(target.GetCalendarID(), LunarID);
    EXPECT_EQ(target.GetRecurrenceFrequency(), 3);

    // Changing the kind to annual takes the only offered calendar, Gregorian, for both the saved
    // rule and the start date edit.
    frame->rbAnnually->click();
    ASSERT_TRUE(frame->SaveData(&target, nullptr));
    EXPECT_EQ(target.GetRecurrencePattern(), rpAnnually);
    EXPECT_EQ(target.GetCalendarID(), GregorianID);
    EXPECT_EQ(frame->edtStartDate->CalendarID(), GregorianID);
}

// Multi-calendar mode: a language that allows every calendar, with the
// lunar calendar as the spare one.
class RecurrenceSettingFrameMultiCalendarTest : public RecurrenceSettingFrameTest
{
protected:
    // The base setup runs first, and the temporary directory must exist. A Local.ini that allows
    // all calendars is written under its Language/English folder. The exe path then points there,
    // the TLocal instance is freed after the path change, and the lunar calendar becomes the
    // spare. TearDown undoes these steps in reverse.
    void SetUp() override
    {
        RecurrenceSettingFrameTest::SetUp();
        ASSERT_TRUE(FProgram.isValid());
        const QString local = FProgram.path() + QStringLiteral("/Language/English/Local.ini");
        QDir().mkpath(QFileInfo(local).path());
        QFile file(local);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[General]\nAllowUseAllCalendars=1\n");
        file.close();
        TAppInfo::OverrideExePath(FProgram.path());
        TSole<TLocal>::Free();
        TCalendarOptionsFactory::SetSpareCalendar(TCalendarMgr::Sole()->ItemByCalendarID(LunarID));
    }
    void TearDown() override
    {
        TCalendarOptionsFactory::SetSpareCalendar(nullptr);
        TSole<TLocal>::Free();
        TAppInfo::OverrideExePath(QString());
        RecurrenceSettingFrameTest::TearDown();
    }

    // Destroyed after TearDown, which removes the temporary directory and its Local.ini.
    QTemporaryDir FProgram;
};

TEST_F(RecurrenceSettingFrameMultiCalendarTest, LunarMonthlyRuleKeepsItsCalendar)
{
    ICalendarOptions &options = TCalendarOptionsFactory::GetCalendarOptions();
    ASSERT_TRUE(options.GetAllowUseAllCalendars());
    ASSERT_TRUE(options.GetHasSpareCalendar());

    TRecurrenceInfo rule;
    MakeRule(rule);
    rule.SetRecurrencePattern(rpMonthly);
    rule.SetMonthlyPattern(rmpOneDay);
    rule.SetCalendarID(LunarID);
    auto frame = EventFrame(rule);
    // The size is set to the size hint before grab(), and the image is saved to the temp folder.
    // Nothing asserts on that image.
    frame->resize(frame->sizeHint());
    EXPECT_TRUE(frame->pnlMonthlyCalendar->isVisibleTo(frame.get()));
    EXPECT_EQ(frame->cbMonthlyCalendar->currentData().toInt(), LunarID);
    EXPECT_EQ(frame->edtStartDate->CalendarID(), LunarID);
    const QString lunarCaption = frame->rbMonthlyKinds[rmpOneDay]->text();
    EXPECT_FALSE(lunarCaption.isEmpty());
    frame->grab().save(QDir::temp().filePath(QStringLiteral("recurrence-monthly-multicalendar.png")));

    TRecurrenceInfo target(&rule);
    EXPECT_FALSE(frame->SaveData(&target, nullptr));

    // Choosing the Gregorian calendar moves the rule and the date edits.
    frame->cbMonthlyCalendar->setCurrentIndex(frame->cbMonthlyCalendar->findData(GregorianID));
    EXPECT_EQ(frame->edtStartDate->CalendarID(), GregorianID);
    EXPECT_NE(frame->rbMonthlyKinds[rmpOneDay]->text(), lunarCaption);
    EXPECT_TRUE(frame->SaveData(&target, nullptr));
    EXPECT_EQ(target.GetCalendarID(), GregorianID);
    EXPECT_EQ(target.GetRecurrencePattern(), rpMonthly);
}

TEST_F(RecurrenceSettingFrameMultiCalendarTest, EveryStoredRuleOpensUnchanged)
{
    ASSERT_TRUE(TCalendarOptionsFactory::GetCalendarOptions().GetAllowUseAllCalendars());
    ExpectEveryStoredRuleKeptAsItIs();
}

TEST_F(RecurrenceSettingFrameMultiCalendarTest, AnotherRegularCalendarSelectsItsFirstFestival)
{
    TRecurrenceInfo rule;
    MakeRule(rule);
    auto frame = EventFrame(rule);
    ASSERT_FALSE(frame->rbRegular->isHidden());
    frame->rbRegular->click();
    ASSERT_GT(frame->cbFestival->count(), 0);
    ASSERT_GT(frame->cbRegularCalendar->count(), 0);
    // The last festival is selected so that a fall back to index 0 can be seen.
    frame->cbFestival->setCurrentIndex(frame->cbFestival->count() - 1);
    // Choosing a calendar (here the only one with festivals, chosen again)
    // always falls back to its first festival.
    emit frame->cbRegularCalendar->currentIndexChanged(frame->cbRegularCalendar->currentIndex());
    EXPECT_EQ(frame->cbFestival->currentIndex(), 0);
    const TFestivalInfo first = TEventTaskUtils::VarToFestivalInfo(frame->cbFestival->itemData(0));
    EXPECT_EQ(frame->WorkingRule()->GetFestivalIdentifier(), first.FestivalIdentifier);
    EXPECT_EQ(frame->WorkingRule()->GetCalendarID(), first.CalendarID);
    EXPECT_EQ(frame->lblFestival2->text(), QStringLiteral("of the year"));
    // The start is moved off the festival's date: the phrase says how far.
    const int days = TRecurrenceInfo::GetDaysBetweenRecurrenceStartDateAndFestivalDate(*frame->WorkingRule());
    // The phrase shows the distance as a positive number with before or after, so the test looks
    // for the absolute value of days.
    if (days != 0)
        EXPECT_TRUE(frame->lblFestival1->text().contains(QString::number(std::abs(days))));
    else
        EXPECT_TRUE(frame->lblFestival1->text().isEmpty());
}

TEST_F(RecurrenceSettingFrameTest, SingleCalendarModeHidesTheCalendarChoices)
{
    TRecurrenceInfo rule;
    MakeRule(rule);
    rule.SetRecurrencePattern(rpMonthly);
    auto frame = EventFrame(rule);
    // The monthly panel is visible while its calendar choice stays hidden.
    EXPECT_TRUE(frame->pnlMonthly->isVisibleTo(frame.get()));
    EXPECT_FALSE(frame->pnlMonthlyCalendar->isVisibleTo(frame.get()));
}

} // namespace
