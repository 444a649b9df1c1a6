/*
 * Tests TEventTaskBase, the stored record shared by events and tasks, against the data file that
 * EventTaskFileTest opens for the suite. Helpers build an event and a task the file accepts, and
 * ReadAgain loads a saved record anew by its key, so checks see what the save stored rather than
 * what sits in memory. Two parameterised suites drive saves: one checks which reminder-record
 * operation the save picks against the snapshot a stored record carries, the other checks how
 * start, end, whole-day flag and reminder type are normalised before storing. The rest cover
 * recurrence sub-patterns, the festival identifier column, the rule-change snapshot, the
 * recurrence engine, calendar arithmetic, due dates and reminder info.
 */
#include "calendar/eventtask/EventTaskBase.h"

#include "calendar/Calendar.h"
#include "calendar/CalendarMgr.h"
#include "calendar/events/Event.h"
#include "calendar/eventtask/ReminderInfo.h"
#include "calendar/recurrence/RecurrencePatternBase.h"
#include "calendar/tasks/Task.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "foundation/dates/DateUtils.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Fields.h"
#include "tests/calendar/eventtask/EventTaskFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using TBaseRecordStep = std::function<void(TEventTaskBase &)>;

// TDateTime is a day count, so the time of day is the fraction EncodeTime gives, added to the
// whole days of the date; 09:00 adds 0.375.
TDateTime BaseAt(int AYear, int AMonth, int ADay, int AHour = 0, int AMinute = 0)
{
    return TDateTimeConv::EncodeDate(AYear, AMonth, ADay) + TDateTimeConv::EncodeTime(AHour, AMinute, 0, 0);
}

// Compares through TDateUtils::SameDateTime instead of exact equality of the two doubles.
bool SameInstant(TDateTime A, TDateTime B)
{
    return TDateUtils::SameDateTime(A, B);
}

// An event that the data file accepts, 3 June 2024 from 09:00 to 10:00,
// without the reminder a new event may take from the options.
std::unique_ptr<TEventTaskBase> NewStorableEvent()
{
    std::unique_ptr<TEvent> event = TDomainObject::New<TEvent>();
    event->SetRemindType(rtNoRemind);
    event->SetContent(QStringLiteral("dentist"));
    event->SetLabelID(1);
    // Written through FieldByName, as C_Modifier is in the upkeep cases, so the stored row holds
    // false in this column.
    event->FieldByName(QStringLiteral("C_HasSpecialItem"))->SetAsBoolean(false);
    event->SetWholeDayFlag(false);
    event->SetStartTime(BaseAt(2024, 6, 3, 9));
    event->SetEndTime(BaseAt(2024, 6, 3, 10));
    return event;
}

// A task due on 7 June 2024 at 17:00.
std::unique_ptr<TEventTaskBase> NewStorableTask()
{
    // Only the end is set, so the task has no start; the reminder cases that count from the start
    // rely on this.
    std::unique_ptr<TTask> task = TDomainObject::New<TTask>();
    task->SetContent(QStringLiteral("report"));
    task->SetWholeDayFlag(false);
    task->SetEndTime(BaseAt(2024, 6, 7, 17));
    return task;
}

// The record's own domain class creates a second object for the same key, so the test compares
// against the stored row; the static_cast holds because every record passed here is an event or a
// task, both TEventTaskBase.
std::unique_ptr<TEventTaskBase> ReadAgain(const TEventTaskBase &ARecord)
{
    std::unique_ptr<TDomainObject> copy = ARecord.DomainClassType().Create(ARecord.GetKey(), false);
    return std::unique_ptr<TEventTaskBase>(static_cast<TEventTaskBase *>(copy.release()));
}

// Fifteen minutes before the start: for the stored event starting at 09:00 the reminder falls at
// 08:45.
void SetRemindBeforeStart(TEventTaskBase &ARecord)
{
    ARecord.SetRemindType(rtBeforeStartTime);
    ARecord.SetRemindBeforeMinutes(15);
}

// Sixty minutes before the end; the stored task has an end at 17:00, so this reminder has a time,
// 16:00.
void SetRemindBeforeEnd(TEventTaskBase &ARecord)
{
    ARecord.SetRemindType(rtBeforeEndTime);
    ARecord.SetRemindBeforeMinutes(60);
}

// ------------------------------------------------------------ reminder upkeep

enum TRecordKind { rkEvent, rkTask };

// One save scenario: which record to build, whether to store and reload it first so it carries a
// loaded state, the step run before that first save, the step run after it, and the operation kind
// the final save must record.
struct TUpkeepCase
{
    const char *Name;
    TRecordKind Kind;
    bool Stored;        // saved once before the change
    TBaseRecordStep Setup;  // before that first save
    // Applied to the reloaded record, or to the new one when Stored is false; a null step leaves
    // the record as it is.
    TBaseRecordStep Change;
    // Compared with GetReminderRecordsOperationKind after the last save.
    TReminderRecordsOperationKind Expected;
};

// Lets gtest print a case by its name instead of the bytes of the struct, which holds
// std::function members.
void PrintTo(const TUpkeepCase &ACase, std::ostream *AOut)
{
    *AOut << ACase.Name;
}

// Parameterised over TUpkeepCase; each case builds its own record, so cases share only the data
// file and the extra user.
class ReminderUpkeepTest : public EventTaskFileTest, public ::testing::WithParamInterface<TUpkeepCase>
{
protected:
    // With a second user, 7, who may have changed a record last.
    static void SetUpTestSuite()
    {
        // The base fixture runs first: it opens the data file whose connection the insert uses.
        EventTaskFileTest::SetUpTestSuite();
        // The user row goes in by plain SQL inside a transaction and is committed, so later saves
        // and reads see a user with key 7 for the AnotherModifier case.
        TkwConnectionBase *conn = TVxDBFileBase::Sole()->Conn();
        conn->BeginTrans();
        conn->ExecuteNonQuery(QStringLiteral("INSERT INTO T_User (C_ID, C_Name, C_Active, C_Super, C_ReadOnly, "
                                             "C_CanEditFolder, C_CanEditLabelType, C_Rights, C_Level) "
                                             "VALUES (7, 'zoe', 1, 0, 0, 1, 1, 0, 0)"));
        conn->CommitTrans();
    }
};

TEST_P(ReminderUpkeepTest, TheSaveDecidesTheUpkeepAgainstTheSnapshot)
{
    const TUpkeepCase &c = GetParam();
    // The event starts at 09:00 and the task has only an end, so reminders counted from the start
    // have a time only on events.
    std::unique_ptr<TEventTaskBase> record = c.Kind == rkEvent ? NewStorableEvent() : NewStorableTask();
    if (c.Setup)
        c.Setup(*record);
    // Saving and reloading gives a record whose loaded values are what the final save compares
    // against; when Stored is false the final save is the record's first.
    if (c.Stored) {
        record->Save();
        record = ReadAgain(*record);
    }
    if (c.Change)
        c.Change(*record);
    // The save made after the change is the one whose decision is checked.
    record->Save();
    EXPECT_EQ(record->GetReminderRecordsOperationKind(), c.Expected);
}

// The last lambda turns each case's Name into its gtest name. StartMoved stores an event reminding
// 15 minutes before 09:00, moves the start to 08:00 and expects rrokReInsert, while LabelOnly and
// SubjectOnlyInCase change only the label or the letter case of the subject and expect rrokModify.
// AnotherModifier writes user 7, inserted in SetUpTestSuite, into C_Modifier and also expects
// rrokReInsert. Binned and TaskCompleted both expect rrokDelete, as does removing the reminder.
INSTANTIATE_TEST_SUITE_P(
    Saves, ReminderUpkeepTest,
    ::testing::Values(
        TUpkeepCase{"NewWithoutReminder", rkEvent, false, nullptr, nullptr, rrokNone},
        TUpkeepCase{"NewRecurringWithoutReminder", rkTask, false,
                    [](TEventTaskBase &R) { R.SetRecurrencePattern(rpDaily); }, nullptr, rrokNone},
        TUpkeepCase{"NewWithReminder", rkEvent, false, SetRemindBeforeStart, nullptr, rrokInsert},
        TUpkeepCase{"Unchanged", rkEvent, true, SetRemindBeforeStart, nullptr, rrokNone},
        TUpkeepCase{"LabelOnly", rkEvent, true, SetRemindBeforeStart, [](TEventTaskBase &R) { R.SetLabelID(3); },
                    rrokModify},
        TUpkeepCase{"SubjectOnlyInCase", rkTask, true, SetRemindBeforeEnd,
                    [](TEventTaskBase &R) { R.SetContent(QStringLiteral("Report")); }, rrokModify},
        TUpkeepCase{"LabelWithoutReminder", rkTask, true, nullptr, [](TEventTaskBase &R) { R.SetLabelID(2); },
                    rrokModify},
        TUpkeepCase{"PrivateToShared", rkEvent, true,
                    [](TEventTaskBase &R) {
                        SetRemindBeforeStart(R);
                        // A private record with a reminder; the change makes it shared and expects
                        // rrokInsertOtherUsers, the reverse of SharedToPrivate.
                        R.SetIsPrivate(true);
                    },
                    [](TEventTaskBase &R) { R.SetIsPrivate(false); }, rrokInsertOtherUsers},
        TUpkeepCase{"SharedToPrivate", rkTask, true, SetRemindBeforeEnd,
                    [](TEventTaskBase &R) { R.SetIsPrivate(true); }, rrokDeleteOtherUsers},
        TUpkeepCase{"ReminderRemoved", rkEvent, true, SetRemindBeforeStart,
                    [](TEventTaskBase &R) { R.SetRemindType(rtNoRemind); }, rrokDelete},
        TUpkeepCase{"ReminderAdded", rkTask, true, nullptr, SetRemindBeforeEnd, rrokInsert},
        TUpkeepCase{"StartMoved", rkEvent, true, SetRemindBeforeStart,
                    [](TEventTaskBase &R) { R.SetStartTime(BaseAt(2024, 6, 3, 8)); }, rrokReInsert},
        TUpkeepCase{"RemindBeforeChanged", rkTask, true, SetRemindBeforeEnd,
                    [](TEventTaskBase &R) { R.SetRemindBeforeMinutes(30); }, rrokReInsert},
        TUpkeepCase{"AnotherModifier", rkEvent, true, SetRemindBeforeStart,
                    [](TEventTaskBase &R) { R.FieldByName(QStringLiteral("C_Modifier"))->SetAsInteger(7); },
                    rrokReInsert},
        TUpkeepCase{"Binned", rkEvent, true, SetRemindBeforeStart, [](TEventTaskBase &R) { R.SetDeletedFlag(true); },
                    rrokDelete},
        TUpkeepCase{"TaskCompleted", rkTask, true, SetRemindBeforeEnd,
                    [](TEventTaskBase &R) { static_cast<TTask &>(R).SetState(tsCompleted); }, rrokDelete},
        // A reminder that lacks its time is dropped before the decision.
        TUpkeepCase{"ImpossibleReminderAdded", rkTask, true, nullptr, SetRemindBeforeStart, rrokNone}),
    [](const ::testing::TestParamInfo<TUpkeepCase> &AInfo) { return std::string(AInfo.param.Name); });

// ------------------------------------------------------ before-save normalisation

struct TNormaliseCase
{
    // Doubles as the gtest name through the lambda at the end of the instantiation.
    const char *Name;
    TRecordKind Kind;
    // Run on the fresh record before its only save; the test calls it without a null check, so
    // every case gives one, even an empty lambda.
    TBaseRecordStep Setup;
    // Expected stored start, compared with SameInstant; NullDateTime where the stored record has
    // no start.
    TDateTime Start;
    TDateTime End;
    // Expected stored whole-day flag, which normalisation may set or keep.
    bool WholeDay;
    // Expected stored reminder type; reminders that lack the time they count from are expected to
    // become rtNoRemind.
    TRemindType RemindType;
};

void PrintTo(const TNormaliseCase &ACase, std::ostream *AOut)
{
    *AOut << ACase.Name;
}

class NormaliseBeforeSaveTest : public EventTaskFileTest, public ::testing::WithParamInterface<TNormaliseCase>
{
};

TEST_P(NormaliseBeforeSaveTest, TheStoredRecordIsNormalised)
{
    const TNormaliseCase &c = GetParam();
    std::unique_ptr<TEventTaskBase> record = c.Kind == rkEvent ? NewStorableEvent() : NewStorableTask();
    // Setup runs on the unsaved record, so normalisation meets the values exactly as the case set
    // them.
    c.Setup(*record);
    record->Save();
    // Read back by key so the checks see the normalised row, not the in-memory object.
    const std::unique_ptr<TEventTaskBase> stored = ReadAgain(*record);
    EXPECT_TRUE(SameInstant(stored->GetStartTime(), c.Start));
    EXPECT_TRUE(SameInstant(stored->GetEndTime(), c.End));
    EXPECT_EQ(stored->GetWholeDayFlag(), c.WholeDay);
    EXPECT_EQ(stored->GetRemindType(), c.RemindType);
}

// OneOffWholeDayCutToItsDates sets 10:30 to 11:00 with the whole-day flag and expects both stored
// at midnight of that day. BothAtMidnightBecomesWholeDay expects midnight to the next midnight to
// gain the flag. RecurringWholeDayKeepsItsTimes expects a recurring record to keep 10:30 and 11:00
// despite the flag. SpecialTimeKept shows a special reminder with a full date surviving the save
// on a task that has only an end.
INSTANTIATE_TEST_SUITE_P(
    Saves, NormaliseBeforeSaveTest,
    ::testing::Values(
        TNormaliseCase{"OneOffWholeDayCutToItsDates", rkEvent,
                       [](TEventTaskBase &R) {
                           R.SetWholeDayFlag(true);
                           R.SetStartTime(BaseAt(2024, 6, 3, 10, 30));
                           R.SetEndTime(BaseAt(2024, 6, 3, 11));
                       },
                       BaseAt(2024, 6, 3), BaseAt(2024, 6, 3), true, rtNoRemind},
        TNormaliseCase{"BothAtMidnightBecomesWholeDay", rkTask,
                       [](TEventTaskBase &R) {
                           R.SetStartTime(BaseAt(2024, 6, 3));
                           R.SetEndTime(BaseAt(2024, 6, 4));
                       },
                       BaseAt(2024, 6, 3), BaseAt(2024, 6, 4), true, rtNoRemind},
        TNormaliseCase{"RecurringWholeDayKeepsItsTimes", rkEvent,
                       [](TEventTaskBase &R) {
                           // A recurrence with its start date, the case that contrasts with the
                           // one-off whole-day event above.
                           R.SetRecurrencePattern(rpDaily);
                           R.SetRecurrenceStartDate(BaseAt(2024, 6, 3));
                           R.SetWholeDayFlag(true);
                           R.SetStartTime(BaseAt(2024, 6, 3, 10, 30));
                           R.SetEndTime(BaseAt(2024, 6, 3, 11));
                       },
                       BaseAt(2024, 6, 3, 10, 30), BaseAt(2024, 6, 3, 11), true, rtNoRemind},
        TNormaliseCase{"TimedStaysTimed", rkEvent, [](TEventTaskBase &) {}, BaseAt(2024, 6, 3, 9),
                       BaseAt(2024, 6, 3, 10), false, rtNoRemind},
        TNormaliseCase{"BeforeStartWithoutStart", rkTask, SetRemindBeforeStart, NullDateTime, BaseAt(2024, 6, 7, 17),
                       false, rtNoRemind},
        TNormaliseCase{"BeforeEndWithoutEnd", rkTask,
                       [](TEventTaskBase &R) {
                           R.SetStartTime(BaseAt(2024, 6, 7, 9));
                           R.SetEndTime(NullDateTime);
                           SetRemindBeforeEnd(R);
                       },
                       BaseAt(2024, 6, 7, 9), NullDateTime, false, rtNoRemind},
        TNormaliseCase{"SpecialTimeOnDayZero", rkTask,
                       [](TEventTaskBase &R) {
                           R.SetRemindType(rtAtSpecialTime);
                           // EncodeTime alone gives only the 14:00 fraction with a day part of
                           // zero, a special time with no date.
                           R.SetRemindSpecialTime(TDateTimeConv::EncodeTime(14, 0, 0, 0));
                       },
                       NullDateTime, BaseAt(2024, 6, 7, 17), false, rtNoRemind},
        TNormaliseCase{"SpecialTimeWithoutTimes", rkTask,
                       [](TEventTaskBase &R) {
                           // With start and end both null the record is expected to store as
                           // whole-day, as IsWholeDayEventOrTask gives for two nulls, and the
                           // special reminder is dropped.
                           R.SetEndTime(NullDateTime);
                           R.SetRemindType(rtAtSpecialTime);
                           R.SetRemindSpecialTime(BaseAt(2024, 6, 6, 14));
                       },
                       NullDateTime, NullDateTime, true, rtNoRemind},
        TNormaliseCase{"SpecialTimeKept", rkTask,
                       [](TEventTaskBase &R) {
                           R.SetRemindType(rtAtSpecialTime);
                           R.SetRemindSpecialTime(BaseAt(2024, 6, 6, 14));
                       },
                       NullDateTime, BaseAt(2024, 6, 7, 17), false, rtAtSpecialTime}),
    [](const ::testing::TestParamInfo<TNormaliseCase> &AInfo) { return std::string(AInfo.param.Name); });

// ----------------------------------------------------------- the rule over the row

using EventTaskRuleTest = EventTaskFileTest;

TEST_F(EventTaskRuleTest, SubPatternsAreWrittenOnlyUnderTheirOwnKind)
{
    const std::unique_ptr<TEventTaskBase> record = NewStorableEvent();
    // SetRecurrencePattern decides which sub-pattern setter takes effect; under rpDaily the daily
    // value is what GetRecurrenceSubPattern returns afterwards.
    record->SetRecurrencePattern(rpDaily);
    record->SetDailyPattern(rdpEveryWorkday);
    record->SetWeeklyPattern(TDaysOfWeek{1, 3});
    record->SetMonthlyPattern(rmpLastWeek);
    record->SetAnnuallyPattern(rapLastOneWorkendOfMonth);
    EXPECT_EQ(record->GetRecurrenceSubPattern(), rdpEveryWorkday);
    // Every getter reads the column as it stands.
    EXPECT_EQ(record->GetMonthlyPattern(), static_cast<TRecurrenceMonthlyPattern>(rdpEveryWorkday));

    // Once the kind is weekly the weekly setter writes, and its getter returns the same days.
    record->SetRecurrencePattern(rpWeekly);
    record->SetWeeklyPattern(TDaysOfWeek{1, 3});
    EXPECT_EQ(record->GetWeeklyPattern(), (TDaysOfWeek{1, 3}));
}

// The getter gives -1 for a null column and setting -1 writes a null; a direct query of the row
// checks the null itself.
TEST_F(EventTaskRuleTest, ANullFestivalReadsMinusOneAndMinusOneStoresNull)
{
    const std::unique_ptr<TEventTaskBase> record = NewStorableEvent();
    EXPECT_EQ(record->GetFestivalIdentifier(), -1);
    record->SetFestivalIdentifier(7);
    EXPECT_EQ(record->GetFestivalIdentifier(), 7);
    record->Save();
    // A fresh load by key reads the 7 from the stored row.
    EXPECT_EQ(ReadAgain(*record)->GetFestivalIdentifier(), 7);

    record->SetFestivalIdentifier(-1);
    record->Save();
    // Queried through the connection so the check sees the column, not the getter's mapping of
    // null to -1.
    const IDataSetSourcePtr rows = TVxDBFileBase::Sole()->Conn()->ExecuteQuery(
        QStringLiteral("SELECT C_RecurrenceFestivalIdentifier FROM T_Event WHERE C_ID = %1").arg(record->GetKey()),
        dstReader);
    ASSERT_FALSE(rows->Eof());
    EXPECT_TRUE(rows->Fields().Field(0)->IsNull());
    EXPECT_EQ(ReadAgain(*record)->GetFestivalIdentifier(), -1);
}

TEST_F(EventTaskRuleTest, TheRuleSnapshotTellsARuleChangeUntilTheSave)
{
    const std::unique_ptr<TEventTaskBase> fresh = NewStorableTask();
    // A record never loaded has no snapshot, so its old modifier is NullID and setting a pattern
    // reports no rule change.
    EXPECT_EQ(fresh->GetOldModifier(), NullID);
    fresh->SetRecurrencePattern(rpDaily);
    EXPECT_FALSE(fresh->GetRecurrenceInfoModified());

    fresh->SetRecurrenceFrequency(1);
    fresh->SetRecurrenceStartDate(BaseAt(2024, 6, 7));
    fresh->Save();
    const std::unique_ptr<TEventTaskBase> stored = ReadAgain(*fresh);
    // After loading, the snapshot's modifier matches the loaded row's modifier.
    EXPECT_EQ(stored->GetOldModifier(), stored->Modifier());
    EXPECT_FALSE(stored->GetRecurrenceInfoModified());
    stored->SetLabelID(2);
    // A label change is not a rule change; only a recurrence field such as the frequency sets the
    // flag, and the save clears it again.
    EXPECT_FALSE(stored->GetRecurrenceInfoModified());
    stored->SetRecurrenceFrequency(2);
    EXPECT_TRUE(stored->GetRecurrenceInfoModified());
    stored->Save();
    EXPECT_FALSE(stored->GetRecurrenceInfoModified());
}

TEST_F(EventTaskRuleTest, TheEngineFollowsThePattern)
{
    const std::unique_ptr<TEventTaskBase> record = NewStorableEvent();
    EXPECT_EQ(record->GetRecurrencePatternObj(), nullptr);
    record->SetRecurrencePattern(rpDaily);
    ASSERT_NE(record->GetRecurrencePatternObj(), nullptr);
    // The engine is built for this record and refers back to it as its recurrence info; rpOnce has
    // none.
    EXPECT_EQ(record->GetRecurrencePatternObj()->RecurrenceInfo(), record.get());
    record->SetRecurrencePattern(rpOnce);
    EXPECT_EQ(record->GetRecurrencePatternObj(), nullptr);

    // Changed while the change handlers are off (an editor loading values).
    ASSERT_NE(record->GetCalendarArithmetic(), nullptr);
    // With change handlers off, the pattern and calendar are written without their handlers; after
    // enabling, the test expects a weekly engine and a null arithmetic, since the file lacks that
    // calendar.
    record->DisableFieldOnChange();
    record->SetRecurrencePattern(rpWeekly);
    record->SetCalendarID(4711);
    record->EnableFieldOnChange();
    EXPECT_NE(record->GetRecurrencePatternObj(), nullptr);
    EXPECT_EQ(record->GetCalendarArithmetic(), nullptr);
}

TEST_F(EventTaskRuleTest, TheCalendarArithmeticComesFromTheResolverOrTheManager)
{
    const std::unique_ptr<TEventTaskBase> record = NewStorableEvent();
    // With no resolver the arithmetic is the manager's, here the Gregorian calendar's.
    const int gregorian = Calendars().GetGregorianCalendarID();
    ASSERT_NE(record->GetCalendarArithmetic(), nullptr);
    EXPECT_EQ(record->GetCalendarArithmetic(), Calendars().ItemByCalendarID(gregorian)->GetCalendarArithmetic());

    QList<int> asked;
    TCalendarArithmetic *own = Calendars().ItemByCalendarID(gregorian)->GetCalendarArithmetic();
    // The resolver replaces the manager lookup; it records each calendar ID asked for and always
    // returns the Gregorian arithmetic.
    record->SetOnGetCalendarArithmetic([&asked, own](int ACalendarID) {
        asked.append(ACalendarID);
        return own;
    });
    EXPECT_EQ(record->GetCalendarArithmetic(), own);
    // Answered from the cache, so the list of asked IDs still holds only the Gregorian one.
    record->GetCalendarArithmetic();  // cached
    EXPECT_EQ(asked, QList<int>{gregorian});
    // A new calendar ID is resolved at once.
    record->SetCalendarID(4711);
    EXPECT_EQ(asked, (QList<int>{gregorian, 4711}));

    // Clearing the resolver falls back to the manager, which knows no such calendar.
    record->SetOnGetCalendarArithmetic({});
    EXPECT_EQ(record->GetCalendarArithmetic(), nullptr);  // the file has no calendar 4711
}

// ------------------------------------------------------------------- due dates

TEST_F(EventTaskRuleTest, AOneOffRecordHasNoDueDates)
{
    const std::unique_ptr<TEventTaskBase> record = NewStorableEvent();
    // A recurrence end date alone does not make the record recurring.
    record->SetRecurrenceEndDate(BaseAt(2024, 7, 1));
    // Each due-date query gives an invalid date-time for a one-off record.
    EXPECT_TRUE(TDateUtils::InvalidDateTime(record->GetThisOrNextDueDateTime(BaseAt(2024, 6, 1))));
    EXPECT_TRUE(TDateUtils::InvalidDateTime(record->GetNextDueDateTime(BaseAt(2024, 6, 1))));
    EXPECT_TRUE(TDateUtils::InvalidDateTime(record->GetLastDueDateTime()));
}

TEST_F(EventTaskRuleTest, DueDatesTakeTheStartsTimeOfDay)
{
    // Every second day from the 3rd to the 11th, taking 09:15 from the start: asked on the 4th the
    // next due time is the 5th at 09:15, after the 5th it is the 7th, and after the 11th at 09:15
    // there is none, the end date being the last.
    const std::unique_ptr<TEventTaskBase> record = NewStorableTask();
    record->SetStartTime(BaseAt(2024, 6, 3, 9, 15));
    record->SetRecurrencePattern(rpDaily);
    record->SetDailyPattern(rdpEveryDay);
    record->SetRecurrenceFrequency(2);
    record->SetRecurrenceRangeType(rrtEndByDate);
    record->SetRecurrenceStartDate(BaseAt(2024, 6, 3));
    record->SetRecurrenceEndDate(BaseAt(2024, 6, 11));

    EXPECT_TRUE(SameInstant(record->GetThisOrNextDueDateTime(BaseAt(2024, 6, 4)), BaseAt(2024, 6, 5, 9, 15)));
    EXPECT_TRUE(SameInstant(record->GetNextDueDateTime(BaseAt(2024, 6, 5, 9, 15)), BaseAt(2024, 6, 7, 9, 15)));
    EXPECT_TRUE(TDateUtils::InvalidDateTime(record->GetNextDueDateTime(BaseAt(2024, 6, 11, 9, 15))));
    // The last due date is the end date at the begin time: the first-due start of a task.
    static_cast<TTask &>(*record).SetFirstDueStartTime(BaseAt(2024, 6, 3, 9, 15));
    EXPECT_TRUE(SameInstant(record->GetLastDueDateTime(), BaseAt(2024, 6, 11, 9, 15)));
    // Without an end date the series has no last due date.
    record->SetRecurrenceEndDate(NullDateTime);
    EXPECT_TRUE(TDateUtils::InvalidDateTime(record->GetLastDueDateTime()));
}

// ------------------------------------------------------------------ reminder info

TEST_F(EventTaskRuleTest, TheReminderInfoOfARecord)
{
    // A default TReminderInfo holds no content, label 0 and an invalid scheduled time.
    const TReminderInfo empty;
    EXPECT_TRUE(empty.GetContent().isEmpty());
    EXPECT_EQ(empty.GetLabelID(), 0);
    EXPECT_TRUE(TDateUtils::InvalidDateTime(empty.GetScheduledTime()));

    const std::unique_ptr<TEventTaskBase> record = NewStorableEvent();
    SetRemindBeforeStart(*record);
    record->SetPlace(QStringLiteral("Main Street"));
    record->SetIsPrivate(true);
    // Built with NullDateTime: the due time is the 09:00 start, the next remind time 15 minutes
    // earlier at 08:45, and nothing is scheduled yet.
    std::unique_ptr<TReminderInfo> info = record->GetReminderInfo(NullDateTime);
    EXPECT_EQ(info->GetContent(), QStringLiteral("dentist"));
    EXPECT_EQ(info->GetPlace(), QStringLiteral("Main Street"));
    EXPECT_TRUE(info->GetIsPrivate());
    EXPECT_EQ(info->GetModifier(), record->Modifier());
    EXPECT_TRUE(SameInstant(info->GetDueTime(), BaseAt(2024, 6, 3, 9)));
    EXPECT_TRUE(SameInstant(info->GetNextRemindTime(), BaseAt(2024, 6, 3, 8, 45)));
    EXPECT_TRUE(TDateUtils::InvalidDateTime(info->GetScheduledTime()));

    EXPECT_FALSE(info->GeneralInfoModified(*record));
    // Appending a letter makes sure the sound file differs from the one the info holds, whatever
    // it was.
    record->SetRemindSoundFile(record->GetRemindSoundFile().toUpper() + QStringLiteral("x"));
    EXPECT_TRUE(info->GeneralInfoModified(*record));

    // A deleted record's reminder info is expected to have no next remind time.
    record->SetDeletedFlag(true);
    info = record->GetReminderInfo(NullDateTime);
    EXPECT_TRUE(TDateUtils::InvalidDateTime(info->GetNextRemindTime()));
}

} // namespace
