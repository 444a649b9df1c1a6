// The reminders of recurring events in a conversion from the second Access
// format: the coming occurrence of each rule, past its deleted occurrences
// and the one last dismissed, with the settings of its changed copy.
#include "calendar/BuiltInCalendars.h"
#include "calendar/events/EventsRegistration.h"
#include "converters/AccessDBFileUpgrader.h"
#include "datafile/DataFileLayer.h"
#include "foundation/dates/DateUtils.h"
#include "platform/core/DateTime.h"
#include "platform/core/StoredFloat.h"
#include "records/RecordsLayer.h"
#include "tests/converters/AccessShapesTestSupport.h"

#include <gtest/gtest.h>

namespace AccessEventReminderTest
{
using namespace AccessShapesTestSupport;

// One minute as a fraction of a TDateTime day (1440 minutes per day); for example 9 * 60 * CMinute
// is 0.375, which is 09:00.
constexpr double CMinute = 1.0 / 1440;

// One converted reminder row as read back by Reminder; the fields keep their defaults when no row
// was found.
struct TReminderRow
{
    // Whether Reminder found a row at all; events 15 and 16 are expected to have none.
    bool Found = false;
    TDateTime Scheduled = 0;
    // False when C_ScheduledTime is NULL, as for a one-off event; Scheduled is then left at 0.
    bool HasScheduled = false;
    TDateTime Due = 0;
    TDateTime Remind = 0;
    QString Content;
    QString Place;
    bool WholeDay = false;
    QString Sound;
};

// Converts a shaped second-format source with recurring and one-off events, and reads back the
// event reminders from the Firebird target.
class AccessEventReminders : public AccessShapedConversion
{
protected:
    // The base setup runs first. Then the layers are registered, and T_Event's shape gains
    // C_LastDismissedScheduledTime so event 12 can set it.
    void SetUp() override
    {
        AccessShapedConversion::SetUp();
        // As the program starts: the record store's schema names the key
        // columns, and the calendars make their arithmetic.
        RegisterDataFileLayer();
        RegisterRecordsLayer();
        RegisterEvents();
        RegisterBuiltInCalendars();
        FShapes[QStringLiteral("T_Event")] << QStringLiteral("C_LastDismissedScheduledTime DATETIME");
    }

    // Undoes the records layer before the base fixture's teardown, in the reverse of SetUp's
    // order.
    void TearDown() override
    {
        UnregisterRecordsLayer();
        AccessShapedConversion::TearDown();
    }

    // Runs a whole conversion from FSource to FTarget; the upgrader is destroyed when Convert
    // returns, before the test opens the target.
    void Convert()
    {
        const QString source = FSource;
        TAccessDBFileUpgrader upgrader(
            [source]() -> std::unique_ptr<TVxDBFileBase> {
                auto file = std::make_unique<TShapedAccess2File>();
                file->Open(source, CPassword);
                return file;
            },
            FSource, FTarget);
        upgrader.StartUpgrade();
        // The test's events are all expected to convert; any left-out row is printed.
        EXPECT_TRUE(upgrader.GetLeftOutRows().isEmpty()) << upgrader.GetLeftOutRows().join(u';').toStdString();
    }

    // The reminder row of event AID in the converted file.
    static TReminderRow Reminder(TkwConnectionBase *AConn, int AID)
    {
        TReminderRow row;
        // The join keeps only reminders whose info type has the given GUID, so a reminder of
        // another record kind with the same C_InfoID is not picked up.
        IDataSetSourcePtr rows = AConn->ExecuteReader(
            QStringLiteral("SELECT r.C_ScheduledTime, r.C_DueTime, r.C_RemindTime, r.C_Content, r.C_Place, "
                           "r.C_WholeDayFlag, r.C_RemindSoundFile FROM T_Reminder r JOIN T_InfoType t ON "
                           "t.C_ID = r.C_InfoTypeID WHERE r.C_InfoID = %1 AND t.C_InfoTypeGUID = "
                           "'{F5E19E90-33F6-4115-92E6-075576E1DC86}'")
                .arg(AID));
        // No row: Found stays false and the other fields keep their defaults.
        if (rows->Eof())
            return row;
        row.Found = true;
        TFields &f = rows->Fields();
        row.HasScheduled = !f[0]->IsNull();
        row.Scheduled = row.HasScheduled ? f[0]->AsDateTime() : 0;
        row.Due = f[1]->AsDateTime();
        row.Remind = f[2]->AsDateTime();
        row.Content = f[3]->AsString();
        row.Place = f[4]->AsString();
        row.WholeDay = f[5]->AsInteger() != 0;
        row.Sound = f[6]->AsString();
        // Moves past the first row to check that the event has at most one reminder.
        rows->Next();
        EXPECT_TRUE(rows->Eof()) << "more than one reminder row for event " << AID;
        return row;
    }

    // A source event row: AStart to AEnd, recurring by APattern from the date
    // of AStart, reminding by ARemindType AMinutes before.
    static QList<QPair<QString, QVariant>> EventRow(int AID, const char *AContent, TDateTime AStart, TDateTime AEnd,
                                                   int APattern, int ARemindType, int AMinutes,
                                                   QList<QPair<QString, QVariant>> AMore = {})
    {
        // Common columns for every test event: place "Room", sound "Chime.wav", a frequency of 1,
        // range type 0, and a recurrence start date of AStart's date.
        QList<QPair<QString, QVariant>> row = RecordRow(
            AID, {{"C_HasSpecialItem", 0}, {"C_LabelID", 1}, {"C_Content", AContent}, {"C_Place", "Room"},
                  {"C_StartTime", AStart}, {"C_EndTime", AEnd}, {"C_WholeDayFlag", 0}, {"C_RemindType", ARemindType},
                  {"C_RemindBeforeMinutes", AMinutes}, {"C_RemindSoundFile", "Chime.wav"},
                  {"C_RecurrencePattern", APattern}, {"C_RecurrenceFrequency", 1}, {"C_RecurrenceSubPattern", 0},
                  {"C_CalendarID", 7}, {"C_Workdays", 62}, {"C_FirstDayOfWeek", 1}, {"C_RecurrenceRangeType", 0},
                  {"C_RecurrenceStartDate", TDateUtils::DateOf(AStart)}, {"C_AnniversaryType", 0}});
        // Each extra column replaces the column of the same name, or is appended when absent. For
        // example, {"C_WholeDayFlag", -1} overwrites the default 0, while C_DeletedEventItems is
        // added.
        for (const auto &more : AMore) {
            bool replaced = false;
            for (auto &value : row)
                if (value.first == more.first) {
                    value.second = more.second;
                    replaced = true;
                }
            if (!replaced)
                row << more;
        }
        return row;
    }
};

// Each event's coming occurrence is derived from today's date, so the expected times below are
// relative to today.
TEST_F(AccessEventReminders, RecurringEventsRemindOfTheirComingOccurrence)
{
    const TDateTime today = TDateTimeConv::Date();
    // 0.375 of a day, that is 09:00, added to a date.
    const TDateTime nine = 9 * 60 * CMinute;
    // Captures today and nine by reference for the inserted rows; Convert runs while both are
    // still in scope.
    TShapedAccessConnection::Fill = [&](TAdoWorkingCopy *ACopy) {
        FillSource(ACopy, [&](TAdoWorkingCopy *C) {
            // Daily at 09:00; today's occurrence is deleted.
            C->Insert("T_Event", EventRow(11, "Daily", today - 10 + nine, today - 10 + nine + 30 * CMinute, 1, 1, 15,
                                          {{"C_DeletedEventItems", FloatToStoredText(today + nine)}}));
            // Daily at 09:00; today's occurrence was dismissed already.
            C->Insert("T_Event", EventRow(12, "Dismissed", today - 10 + nine, today - 10 + nine + 30 * CMinute, 1, 1,
                                          0, {{"C_LastDismissedScheduledTime", today + nine}}));
            // Daily 10:00 to 11:00, reminding before the end; today's
            // occurrence moved to 14:00-15:00 with its own subject and sound.
            C->Insert("T_Event", EventRow(13, "Series", today - 10 + 10 * 60 * CMinute, today - 10 + 11 * 60 * CMinute,
                                          1, 2, 30, {{"C_HasSpecialItem", -1}}));
            // Today's 10:00 occurrence of event 13, moved to 14:00-15:00 with its own content,
            // time and sound. C_UseOwnRemindSetting is 0, so the series' 30 minutes before the end
            // apply rather than the item's own 5 minutes.
            C->Insert("T_EventItem",
                      {{"C_ID", 1}, {"C_EventID", 13}, {"C_ScheduledTime", today + 10 * 60 * CMinute}, {"C_LabelID", 1},
                       {"C_Content", "Moved"}, {"C_Place", "Room"}, {"C_StartTime", today + 14 * 60 * CMinute},
                       {"C_EndTime", today + 15 * 60 * CMinute}, {"C_WholeDayFlag", 0}, {"C_Priority", 2},
                       {"C_RemindType", 1}, {"C_RemindBeforeMinutes", 5}, {"C_RemindSoundFile", "Bell.wav"},
                       {"C_UseOwnLabelAndColor", 0}, {"C_UseOwnContent", -1}, {"C_UseOwnPlace", 0},
                       {"C_UseOwnTimeSetting", -1}, {"C_UseOwnPriority", 0}, {"C_UseOwnRemindSetting", 0},
                       {"C_UseOwnRemindSoundFile", -1}, {"C_UseOwnRemindActions", 0}, {"C_UseOwnComment", 0}});
            // Whole-day, daily, reminding an hour before its end.
            C->Insert("T_Event", EventRow(14, "All day", today - 3, today - 2, 1, 2, 60, {{"C_WholeDayFlag", -1}}));
            // In the recycle bin; and one whose occurrences are all past.
            C->Insert("T_Event", EventRow(15, "Binned", today - 10 + nine, today - 10 + nine + CMinute, 1, 1, 0,
                                          {{"C_DeletedFlag", -1}}));
            // Its range ends two days ago, so no occurrence is left and no reminder is expected.
            C->Insert("T_Event", EventRow(16, "Over", today - 10 + nine, today - 10 + nine + CMinute, 1, 1, 0,
                                          {{"C_RecurrenceRangeType", 1}, {"C_RecurrenceEndDate", today - 2}}));
            // One-off events remind without an occurrence: before the start,
            // before the end of a whole day, and at a time of their own.
            C->Insert("T_Event", EventRow(17, "Once", today + 2 + nine, today + 2 + nine + CMinute, 0, 1, 10));
            // A one-off whole day from today + 3 to today + 4 that reminds 60 minutes before its
            // end: Due is today + 3 and Remind is today + 4 minus one hour.
            C->Insert("T_Event", EventRow(18, "Day off", today + 3, today + 4, 0, 2, 60, {{"C_WholeDayFlag", -1}}));
            // Remind type 3 takes C_RemindSpecialTime as the reminder time; Due is expected to be
            // the event's end, today + 5 at 09:30.
            C->Insert("T_Event", EventRow(19, "Call", today + 5 + nine, today + 5 + nine + 30 * CMinute, 0, 3, 0,
                                          {{"C_RemindSpecialTime", today + 4 + nine}}));
        });
    };
    Convert();

    TVxFirebirdDBFile target;
    target.Open(FTarget, CPassword);
    TkwConnectionBase *c = target.Conn();

    const TReminderRow daily = Reminder(c, 11);
    ASSERT_TRUE(daily.Found);
    EXPECT_TRUE(daily.HasScheduled);
    // Today's occurrence is deleted, so the coming one is tomorrow at 09:00. Due equals the start
    // because the reminder is before the start, and Remind is 15 minutes earlier.
    EXPECT_NEAR(daily.Scheduled, today + 1 + nine, 1e-6);
    EXPECT_NEAR(daily.Due, today + 1 + nine, 1e-6);
    EXPECT_NEAR(daily.Remind, today + 1 + nine - 15 * CMinute, 1e-6);
    EXPECT_EQ(daily.Content, QStringLiteral("Daily"));
    EXPECT_EQ(daily.Place, QStringLiteral("Room"));
    EXPECT_EQ(daily.Sound, QStringLiteral("Chime.wav"));
    EXPECT_FALSE(daily.WholeDay);

    const TReminderRow dismissed = Reminder(c, 12);
    ASSERT_TRUE(dismissed.Found);
    // Today's 09:00 was the last dismissed occurrence, so the reminder moves on to tomorrow even
    // with 0 minutes before.
    EXPECT_NEAR(dismissed.Scheduled, today + 1 + nine, 1e-6);

    const TReminderRow moved = Reminder(c, 13);
    ASSERT_TRUE(moved.Found);
    // Scheduled keeps the occurrence's original 10:00 slot while Due is the moved end at 15:00,
    // and Remind is 30 minutes before that, at 14:30.
    EXPECT_NEAR(moved.Scheduled, today + 10 * 60 * CMinute, 1e-6);
    EXPECT_NEAR(moved.Due, today + 15 * 60 * CMinute, 1e-6);
    EXPECT_NEAR(moved.Remind, today + 15 * 60 * CMinute - 30 * CMinute, 1e-6);
    EXPECT_EQ(moved.Content, QStringLiteral("Moved"));
    EXPECT_EQ(moved.Place, QStringLiteral("Room"));
    EXPECT_EQ(moved.Sound, QStringLiteral("Bell.wav"));

    const TReminderRow allDay = Reminder(c, 14);
    ASSERT_TRUE(allDay.Found);
    EXPECT_TRUE(allDay.WholeDay);
    // For a whole day, Scheduled and Due are today's date and Remind is an hour before its end,
    // today + 1 minus 60 minutes.
    EXPECT_NEAR(allDay.Scheduled, today, 1e-6);
    EXPECT_NEAR(allDay.Due, today, 1e-6);
    EXPECT_NEAR(allDay.Remind, today + 1 - 60 * CMinute, 1e-6);

    // The binned event (C_DeletedFlag -1) gets no reminder.
    EXPECT_FALSE(Reminder(c, 15).Found);
    EXPECT_FALSE(Reminder(c, 16).Found);

    const TReminderRow once = Reminder(c, 17);
    ASSERT_TRUE(once.Found);
    // A one-off event has no occurrence, so its scheduled time is NULL.
    EXPECT_FALSE(once.HasScheduled);
    EXPECT_NEAR(once.Due, today + 2 + nine, 1e-6);
    EXPECT_NEAR(once.Remind, today + 2 + nine - 10 * CMinute, 1e-6);
    const TReminderRow dayOff = Reminder(c, 18);
    ASSERT_TRUE(dayOff.Found);
    EXPECT_NEAR(dayOff.Due, today + 3, 1e-6);
    EXPECT_NEAR(dayOff.Remind, today + 4 - 60 * CMinute, 1e-6);
    const TReminderRow call = Reminder(c, 19);
    ASSERT_TRUE(call.Found);
    // Due is the end of the call, 30 minutes after its 09:00 start on day 5.
    EXPECT_NEAR(call.Due, today + 5 + nine + 30 * CMinute, 1e-6);
    EXPECT_NEAR(call.Remind, today + 4 + nine, 1e-6);
    target.Close(nullptr, false, false);
}
} // namespace AccessEventReminderTest
