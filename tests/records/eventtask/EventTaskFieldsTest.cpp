/*
 * Round-trips every property of the record layer shared by events and tasks. The parameterised
 * test sets each field on a new record, saves it and reads some columns back with plain SQL. It
 * then loads the record by key and compares every getter, partly through the IEventInfo interface.
 * Next it clears values with the "is null" setters and a null date, saves again and checks the
 * NULL columns, and finally writes through IWritableEventInfo. The reminder-minutes value is set
 * from 64-bit values and checked at both ends of its 32-bit range.
 */
#include "calendar/events/Event.h"
#include "calendar/tasks/Task.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/DateTime.h"
#include "tests/records/RecordTypesTestFile.h"

#include <limits>
#include <memory>
#include <ostream>

namespace {

class EventTaskFieldsTest : public RecordTypesFileTest
{
protected:
    // Creates the suite's data file, named eventtask, before any of its tests run.
    static void SetUpTestSuite() { SetUpFile(QStringLiteral("eventtask"), QString()); }

    static TkwConnectionBase *Conn() { return TVxDBFileBase::Sole()->Conn(); }

    // Reads one column of one row with plain SQL, bypassing the record objects, so the tests see
    // what was actually stored. A missing row gives an invalid Variant, and the tests also check
    // NULL columns with isValid().
    static Variant Stored(const QString &ATable, const QString &AColumn, int AKey)
    {
        IDataSetSourcePtr row =
            Conn()->ExecuteReader(QStringLiteral("SELECT %1 FROM %2 WHERE C_ID = %3").arg(AColumn, ATable).arg(AKey));
        return row->Eof() ? Variant() : row->Fields().Field(0)->Value();
    }

    // The columns the schema requires that no field of this layer fills.
    static void FillRequired(TEventTaskBaseRec &ARecord)
    {
        for (const char *name : {"C_HasSpecialItem", "C_EndTimeIsNull", "C_State", "C_CompletedFlag",
                                 "C_CompletionPercent", "C_RecurrenceOnCompletionTime"})
            if (TField *field = ARecord.DataHolder()->DataSet()->FindField(QString::fromLatin1(name)))
                field->SetAsInteger(0);
    }
};

// Every property of the layer written, saved, read back.
struct EventTaskCase
{
    const char *Name;
    // Class-type accessor; Create on its result makes new or loaded records of the type under
    // test.
    const TDomainClass &(*Class)();
    // Table that Stored reads for the raw column checks.
    QString Table;
    // Makes gtest print the case by its name in failure messages.
    friend void PrintTo(const EventTaskCase &c, std::ostream *os) { *os << c.Name; }
};

class EventTaskRoundTrip : public EventTaskFieldsTest, public ::testing::WithParamInterface<EventTaskCase>
{
};

TEST_P(EventTaskRoundTrip, PropertiesReadBackWhatWasWritten)
{
    const EventTaskCase &c = GetParam();
    // NullID makes a new, unsaved record; Save assigns the key read below.
    std::unique_ptr<TDomainObject> object = c.Class().Create(NullID, false);
    // Both types must derive from TEventTaskBaseRec, which carries every property under test.
    auto *record = dynamic_cast<TEventTaskBaseRec *>(object.get());
    ASSERT_NE(record, nullptr);
    // Dates are day counts with the time of day as a fraction. So 0.375 day is 09:00, and end,
    // half a day later, is 21:00. 0.25 puts the special reminder at 06:00 the day before.
    const TDateTime start = TDateTimeConv::EncodeDate(2024, 5, 6) + 0.375;
    const TDateTime end = start + 0.5;
    const TDateTime special = TDateTimeConv::EncodeDate(2024, 5, 5) + 0.25;
    const TDateTime recurrenceStart = TDateTimeConv::EncodeDate(2024, 5, 6) + 0.375;  // kept with its time
    record->SetShowOnCalendar(true);
    record->SetLabelID(3);
    record->SetContent(QStringLiteral("Dentist"));
    record->SetPlace(QStringLiteral("Main Street 5"));
    record->SetStartTime(start);
    record->SetEndTime(end);
    record->SetWholeDayFlag(false);
    record->SetPriority(vxpHigh);
    record->SetRemindType(rtAtSpecialTime);
    // Five billion does not fit in 32 bits. Both the stored column and the getter give 2147483647,
    // the largest 32-bit value.
    record->SetRemindBeforeMinutes(5000000000LL);
    record->SetRemindSpecialTime(special);
    record->SetRemindSoundFile(QStringLiteral("bell.wav"));
    record->SetRemindActions(QStringLiteral("<actions/>"));
    record->SetRecurrencePattern(rpMonthly);
    record->SetRecurrenceFrequency(2);
    record->SetRecurrenceSubPattern(6);
    record->SetRecurrenceFestivalIdentifier(11);
    record->SetCalendarID(1);
    record->SetWorkdays(TDaysOfWeek::MondayToFriday());
    record->SetFirstDayOfWeek(1);
    record->SetRecurrenceRangeType(rrtEndByTimes);
    record->SetRecurrenceStartDate(recurrenceStart);
    // NullDateTime is stored as SQL NULL, as the check on C_RecurrenceEndDate shows, and reads
    // back as NullDateTime.
    record->SetRecurrenceEndDate(NullDateTime);
    record->SetRecurrenceTimes(12);
    FillRequired(*record);
    record->Save();
    const int key = record->GetKey();

    EXPECT_EQ(Stored(c.Table, QStringLiteral("C_RemindBeforeMinutes"), key).toInt(), 2147483647);
    // 62 is binary 111110: five bits set, one for each day of MondayToFriday, with the lowest bit
    // clear.
    EXPECT_EQ(Stored(c.Table, QStringLiteral("C_Workdays"), key).toInt(), 62);
    EXPECT_FALSE(Stored(c.Table, QStringLiteral("C_RecurrenceEndDate"), key).isValid());

    // A second object is loaded by key, so every getter below reads the saved row and not the
    // values held by the written object.
    std::unique_ptr<TDomainObject> loadedObject = c.Class().Create(key, false);
    auto *loaded = dynamic_cast<TEventTaskBaseRec *>(loadedObject.get());
    ASSERT_NE(loaded, nullptr);
    // About half of the getters go through IEventInfo, which checks that the interface maps to the
    // same fields.
    const IEventInfo &info = *loaded;
    EXPECT_TRUE(loaded->GetShowOnCalendar());
    EXPECT_EQ(info.GetLabelID(), 3);
    EXPECT_EQ(info.GetContent(), QStringLiteral("Dentist"));
    // GetName gives the content text.
    EXPECT_EQ(loaded->GetName(), QStringLiteral("Dentist"));
    EXPECT_EQ(info.GetPlace(), QStringLiteral("Main Street 5"));
    EXPECT_DOUBLE_EQ(info.GetStartTime(), start);
    EXPECT_DOUBLE_EQ(info.GetEndTime(), end);
    EXPECT_FALSE(info.GetWholeDayFlag());
    EXPECT_EQ(info.GetPriority(), vxpHigh);
    EXPECT_EQ(info.GetRemindType(), rtAtSpecialTime);
    EXPECT_EQ(info.GetRemindBeforeMinutes(), 2147483647);
    EXPECT_DOUBLE_EQ(info.GetRemindSpecialTime(), special);
    EXPECT_EQ(info.GetRemindSoundFile(), QStringLiteral("bell.wav"));
    EXPECT_EQ(info.GetRemindActions(), QStringLiteral("<actions/>"));
    // The comment field exists after loading, although no comment was written.
    EXPECT_NE(info.GetCommentField(), nullptr);
    EXPECT_EQ(loaded->GetRecurrencePattern(), rpMonthly);
    EXPECT_EQ(loaded->GetRecurrenceFrequency(), 2);
    EXPECT_EQ(loaded->GetRecurrenceSubPattern(), 6);
    EXPECT_FALSE(loaded->GetRecurrenceSubPatternIsNull());
    EXPECT_EQ(loaded->GetRecurrenceFestivalIdentifier(), 11);
    EXPECT_EQ(loaded->GetCalendarID(), 1);
    EXPECT_EQ(loaded->GetWorkdays(), TDaysOfWeek::MondayToFriday());
    EXPECT_EQ(loaded->GetFirstDayOfWeek(), 1);
    EXPECT_EQ(loaded->GetRecurrenceRangeType(), rrtEndByTimes);
    EXPECT_DOUBLE_EQ(loaded->GetRecurrenceStartDate(), recurrenceStart);
    EXPECT_EQ(loaded->GetRecurrenceEndDate(), NullDateTime);
    EXPECT_EQ(loaded->GetRecurrenceTimes(), 12);

    // The "is null" setters: false leaves the value, true clears it.
    loaded->SetRecurrenceSubPatternIsNull(false);
    EXPECT_EQ(loaded->GetRecurrenceSubPattern(), 6);
    loaded->SetRecurrenceSubPatternIsNull(true);
    loaded->SetRecurrenceFestivalIdentifierIsNull(true);
    // NullDateTime clears the special time, and a negative minute count is kept as it is.
    loaded->SetRemindSpecialTime(NullDateTime);
    loaded->SetRemindBeforeMinutes(-90);
    loaded->Save();
    // After the second Save, both cleared values are NULL columns.
    EXPECT_FALSE(Stored(c.Table, QStringLiteral("C_RecurrenceSubPattern"), key).isValid());
    EXPECT_FALSE(Stored(c.Table, QStringLiteral("C_RemindSpecialTime"), key).isValid());
    std::unique_ptr<TDomainObject> again = c.Class().Create(key, false);
    auto *reread = dynamic_cast<TEventTaskBaseRec *>(again.get());
    EXPECT_TRUE(reread->GetRecurrenceSubPatternIsNull());
    EXPECT_TRUE(reread->GetRecurrenceFestivalIdentifierIsNull());
    // A null sub-pattern reads as 0.
    EXPECT_EQ(reread->GetRecurrenceSubPattern(), 0);
    EXPECT_EQ(reread->GetRemindSpecialTime(), NullDateTime);
    EXPECT_EQ(reread->GetRemindBeforeMinutes(), -90);

    // Through the writable interface, as the calendar copies occurrences.
    IWritableEventInfo &writable = *reread;
    writable.SetLabelID(NullID);
    writable.SetAttachmentFlag(false);
    EXPECT_EQ(reread->GetLabelID(), NullID);
    // The low end clamps like the high end: the smallest 64-bit value gives the smallest 32-bit
    // one. No Save follows, so these checks are on the in-memory record.
    writable.SetRemindBeforeMinutes(std::numeric_limits<qint64>::min());
    EXPECT_EQ(reread->GetRemindBeforeMinutes(), std::numeric_limits<qint32>::min());
}

// Runs the round trip once for T_Event and once for T_Task. The name lambda makes Event and Task
// the test-name suffixes.
INSTANTIATE_TEST_SUITE_P(
    Types, EventTaskRoundTrip,
    ::testing::Values(EventTaskCase{"Event", &TEvent::ClassType, QStringLiteral("T_Event")},
                      EventTaskCase{"Task", &TTask::ClassType, QStringLiteral("T_Task")}),
    [](const ::testing::TestParamInfo<EventTaskCase> &info) { return std::string(info.param.Name); });

} // namespace
