/*
 * Tests TEvent as a stored record. The first test covers the defaults a new event takes from the
 * TOptions object, and the second shows AutoSetWholeDayFlag deriving the whole-day flag from start
 * and end. The last two tests cover how a recurring event's times follow its recurrence start
 * date, and how deleted and changed occurrences mark the event modified and choose the
 * reminder-record operation of the next save. Events are saved to and read back from the data file
 * of EventsFileTest. SavedWeekly supplies a saved series that the later tests change and save
 * again.
 */
#include "calendar/events/Event.h"

#include "calendar/events/EventGateway.h"
#include "calendar/events/EventItem.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/options/Options.h"
#include "tests/calendar/events/EventsFile.h"

#include <memory>

// What an event adds to the scheduling record: its new-record defaults, the
// whole-day rule, the start following the recurrence start date, and its
// occurrence lists in the modified state and the reminder upkeep.
class EventRecordTest : public EventsFileTest
{
protected:
    // Builds an endless weekly series, 19:15 to 20:45 with no reminder, and saves it, so each test
    // starts from an event that has a row and reports no pending change.
    static std::unique_ptr<TEvent> SavedWeekly()
    {
        std::unique_ptr<TEvent> event = TDomainObject::New<TEvent>();
        event->SetContent(QStringLiteral("Choir"));
        event->SetStartTime(At(2024, 3, 4, 19, 15));
        event->SetEndTime(At(2024, 3, 4, 20, 45));
        event->SetRemindType(rtNoRemind);
        event->SetRecurrencePattern(rpWeekly);
        event->SetWeeklyPattern(TDaysOfWeek{1});
        event->SetRecurrenceFrequency(1);
        event->SetRecurrenceRangeType(rrtNoEndDate);
        // Set after the pattern: on a recurring event the recurrence start date moves start and
        // end onto its day, which here is the start's own day, so the times stay as set.
        event->SetRecurrenceStartDate(At(2024, 3, 4));
        event->Save();
        return event;
    }
};

TEST_F(EventRecordTest, NewEventDefaults)
{
    // The current option values are read first so the loop's changes can be put back at the end
    // and later tests see the values they had before.
    TOptions *options = TOptions::Sole();
    const bool remind = options->GetDefaultRemindEvent();
    const qint64 minutes = options->GetDefaultRemindEventBeforeMinutes();
    // Both settings of the default-remind option are tried: only the remind type depends on it,
    // while the 45 minutes are taken either way.
    for (const bool defaultRemind : {true, false}) {
        SCOPED_TRACE(defaultRemind);
        options->SetDefaultRemindEvent(defaultRemind);
        options->SetDefaultRemindEventBeforeMinutes(45);
        // The next half or full hour is read before and after creating the event, because creation
        // can cross such a boundary; the start must equal one of the two readings.
        const TDateTime before = TDateUtils::GetNextHalfOrFullTime();
        std::unique_ptr<TEvent> event = TDomainObject::New<TEvent>();
        const TDateTime after = TDateUtils::GetNextHalfOrFullTime();
        EXPECT_FALSE(event->GetHasSpecialItem());
        EXPECT_EQ(event->GetLabelID(), 1);
        EXPECT_FALSE(event->GetWholeDayFlag());
        EXPECT_TRUE(event->GetStartTime() == before || event->GetStartTime() == after);
        // A new event lasts 30 minutes: a start at 10:30 gives an end at 11:00.
        EXPECT_TRUE(TDateUtils::SameDateTime(event->GetEndTime(), TDateUtils::IncMinute(event->GetStartTime(), 30)));
        EXPECT_EQ(event->GetRemindType(), defaultRemind ? rtBeforeStartTime : rtNoRemind);
        EXPECT_EQ(event->GetRemindBeforeMinutes(), 45);
        EXPECT_EQ(event->GetRecurrencePattern(), rpOnce);
        EXPECT_EQ(event->GetCalendarID(), Calendars().GetGregorianCalendarID());
        EXPECT_EQ(event->GetRemindSoundFile(), options->GetDefaultRemindSoundFile());
        // Neither search finds a due time for a fresh one-off event, so both return the invalid
        // date-time.
        EXPECT_TRUE(TDateUtils::InvalidDateTime(event->GetPrevDueDateTime(At(2030, 1, 1))));
        EXPECT_TRUE(TDateUtils::InvalidDateTime(event->GetNextDueDateTime(At(2000, 1, 1))));
    }
    // EXPECT_ failures do not end the test, so this restore still runs after a failed check.
    options->SetDefaultRemindEvent(remind);
    options->SetDefaultRemindEventBeforeMinutes(minutes);
}

TEST_F(EventRecordTest, WholeDayFlag)
{
    // Each case gives start and end, the flag set before AutoSetWholeDayFlag and the flag expected
    // after it.
    struct TCase
    {
        const char *Name;
        TDateTime Start;
        TDateTime End;
        bool Before;
        bool After;
    };
    // Only a start at midnight with an end at midnight, or with no end, counts as whole-day; the
    // same start and end at 10:30 does not.
    const QList<TCase> cases = {
        {"a point in time is no whole day", At(2024, 3, 4, 10, 30), At(2024, 3, 4, 10, 30), true, false},
        {"midnight to midnight", At(2024, 3, 4), At(2024, 3, 5), false, true},
        {"a point at midnight", At(2024, 3, 4), At(2024, 3, 4), false, true},
        {"timed", At(2024, 3, 4, 9), At(2024, 3, 4, 10), true, false},
        {"no end counts as midnight", At(2024, 3, 4), NullDateTime, false, true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<TEvent> event = TDomainObject::New<TEvent>();
        event->SetStartTime(c.Start);
        event->SetEndTime(c.End);
        // In every case the flag is first set to the opposite of the expected value, so a call
        // that left the flag alone would fail each case.
        event->SetWholeDayFlag(c.Before);
        event->AutoSetWholeDayFlag();
        EXPECT_EQ(event->GetWholeDayFlag(), c.After);
    }
}

TEST_F(EventRecordTest, TheStartFollowsTheRecurrenceStartDate)
{
    std::unique_ptr<TEvent> event = SavedWeekly();
    // Moving the series' first date four weeks on carries both times with it, keeping 19:15 to
    // 20:45 on the new day.
    event->SetRecurrenceStartDate(At(2024, 4, 1));
    EXPECT_EQ(event->GetStartTime(), At(2024, 4, 1, 19, 15));
    EXPECT_EQ(event->GetEndTime(), At(2024, 4, 1, 20, 45));

    // A one-off event keeps its times.
    std::unique_ptr<TEvent> once = TDomainObject::New<TEvent>();
    once->SetStartTime(At(2024, 3, 4, 9));
    once->SetEndTime(At(2024, 3, 4, 10));
    // The recurrence start date lies four weeks after the start here, yet on a one-off event
    // neither start nor end moves.
    once->SetRecurrenceStartDate(At(2024, 4, 1));
    EXPECT_EQ(once->GetStartTime(), At(2024, 3, 4, 9));
    EXPECT_EQ(once->GetEndTime(), At(2024, 3, 4, 10));
}

TEST_F(EventRecordTest, OccurrenceListsInModifiedStateAndReminderUpkeep)
{
    std::unique_ptr<TEvent> event = SavedWeekly();
    // A freshly saved event reports no change, neither in the record nor in its list of deleted
    // occurrences.
    EXPECT_FALSE(event->GetModified());
    EXPECT_FALSE(event->DeletedItemsModified());

    // Only the deleted occurrences change: the event counts as modified and
    // its reminder rows are written again, although it reminds of nothing.
    event->DeleteItem(At(2024, 3, 11, 19, 15));
    // Deleting one occurrence alone is enough to mark the record modified.
    EXPECT_TRUE(event->DeletedItemsModified());
    EXPECT_TRUE(event->GetModified());
    event->Save();
    EXPECT_EQ(event->GetReminderRecordsOperationKind(), rrokReInsert);
    // The save resets both flags.
    EXPECT_FALSE(event->GetModified());
    EXPECT_FALSE(event->DeletedItemsModified());
    // The list is read again from the row.
    EXPECT_TRUE(event->ItemDeleted(At(2024, 3, 11, 19, 15)));

    // EditSpecialItem gives the third week's occurrence; changing its place marks the special-item
    // list modified, so this save again chooses rrokReInsert and sets the has-special-item flag.
    event->EditSpecialItem(At(2024, 3, 18, 19, 15))->SetPlace(QStringLiteral("Church hall"));
    EXPECT_TRUE(event->SpecialItemsModified());
    event->Save();
    EXPECT_EQ(event->GetReminderRecordsOperationKind(), rrokReInsert);
    EXPECT_TRUE(event->GetHasSpecialItem());

    // Nothing of the occurrences changed: the base's decision stands.
    event->SetLabelID(3);
    event->Save();
    EXPECT_EQ(event->GetReminderRecordsOperationKind(), rrokModify);

    // A new event whose occurrences changed before its first save.
    std::unique_ptr<TEvent> fresh = TDomainObject::New<TEvent>();
    fresh->SetRemindType(rtNoRemind);
    fresh->SetRecurrencePattern(rpDaily);
    fresh->SetRecurrenceFrequency(1);
    fresh->SetRecurrenceStartDate(At(2024, 3, 4));
    // The deletion is recorded while the event has no key yet; the first save writes the event and
    // the deletion with it.
    fresh->DeleteItem(At(2024, 3, 5, 9));
    fresh->Save();
    // A first save inserts reminder rows even though occurrences changed.
    EXPECT_EQ(fresh->GetReminderRecordsOperationKind(), rrokInsert);
    // A second object loaded by the key shows the deletion reached the data file, not only the
    // in-memory list.
    EXPECT_TRUE(TDomainObject::New<TEvent>(fresh->GetKey())->ItemDeleted(At(2024, 3, 5, 9)));
}
