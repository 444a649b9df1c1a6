/*
 * Tests how a recurring TEvent keeps its deleted occurrences and its changed occurrence copies.
 * Each test checks the object in memory, the T_Event and T_EventItem rows written by Save, and a
 * fresh object loaded by key. The helpers save a daily series that starts on Monday 4 March 2024
 * and runs 9:00 to 10:00, then read single stored columns through SQL. The usual order is: save
 * the series, delete or edit occurrences, Save again, then reload to see what was kept. The
 * due-time and reminder look-ups must skip deleted occurrences and take the changed copy's values.
 */
#include "calendar/events/Event.h"

#include "calendar/events/DeletedEventItems.h"
#include "calendar/events/EventItem.h"
#include "calendar/events/EventGateway.h"
#include "calendar/events/SpecialEventItems.h"
#include "foundation/dates/DateUtils.h"
#include "platform/core/Exception.h"
#include "tests/calendar/events/EventsFile.h"

#include <memory>

namespace {

// Monday 4 March 2024.
TDateTime Day(int ADay, int AHour = 0, int AMinute = 0)
{
    // The encoded date plus the time as a fraction of a day; Day(5, 9) is Tuesday 5 March, 09:00.
    return TDateTimeConv::EncodeDate(2024, 3, ADay) + TDateTimeConv::EncodeTime(AHour, AMinute, 0, 0);
}

bool Invalid(TDateTime ADateTime)
{
    // The due-time look-ups signal that no occurrence exists by returning a value this check
    // reports as invalid.
    return TDateUtils::InvalidDateTime(ADateTime);
}

} // namespace

class EventOccurrencesTest : public EventsFileTest
{
protected:
    // A stored event from Monday 4 March 2024, 9:00 to 10:00, every day;
    // with ATimes > 0 it ends after that many occurrences.
    static std::unique_ptr<TEvent> SavedDailyEvent(const QString &ASubject, int ATimes = 0)
    {
        std::unique_ptr<TEvent> event = TDomainObject::New<TEvent>();
        event->SetContent(ASubject);
        event->SetStartTime(Day(4, 9));
        event->SetEndTime(Day(4, 10));
        event->SetRemindType(rtBeforeStartTime);
        event->SetRemindBeforeMinutes(15);
        event->SetRecurrencePattern(rpDaily);
        event->SetDailyPattern(rdpEveryDay);
        event->SetRecurrenceFrequency(1);
        event->SetRecurrenceStartDate(Day(4));
        if (ATimes > 0) {
            event->SetRecurrenceRangeType(rrtEndByTimes);
            event->SetRecurrenceTimes(ATimes);
            // The end date is the last of the ATimes days; with 3 that is Day(6), after the
            // occurrences on the 4th, 5th and 6th.
            event->SetRecurrenceEndDate(Day(4 + ATimes - 1));
        } else {
            event->SetRecurrenceRangeType(rrtNoEndDate);
        }
        // Saved so the event has a key that item rows and the deleted-items column can belong to.
        event->Save();
        return event;
    }

    static std::unique_ptr<TEvent> Reloaded(const TEvent &AEvent)
    {
        // Loads a new object by key, so assertions see only what Save stored and none of the first
        // object's memory.
        return TDomainObject::New<TEvent>(AEvent.GetKey());
    }

    static int ItemRows(int AEventID)
    {
        // Counts the raw T_EventItem rows of the event.
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM T_EventItem WHERE C_EventID = %1").arg(AEventID));
    }

    static bool StoredHasSpecialItem(int AEventID)
    {
        return Scalar(QStringLiteral("SELECT C_HasSpecialItem FROM T_Event WHERE C_ID = %1").arg(AEventID)) != 0;
    }

    static QString StoredDeletedItems(int AEventID)
    {
        const IDataSetSourcePtr rows = GetCurrConnection()->ExecuteQuery(
            QStringLiteral("SELECT C_DeletedEventItems FROM T_Event WHERE C_ID = %1").arg(AEventID), dstReader);
        // A NULL column becomes the text "<NULL>", so tests can tell a cleared list from an empty
        // string.
        return rows->Fields().Field(0)->IsNull() ? QStringLiteral("<NULL>") : rows->Fields().Field(0)->AsString();
    }
};

TEST_F(EventOccurrencesTest, DailySeriesWithTuesdayDeleted)
{
    std::unique_ptr<TEvent> event = SavedDailyEvent(QStringLiteral("Stand-up"));
    event->DeleteItem(Day(5, 9));
    // The second deletion of the same time is not stored again; the count after reloading is 1.
    event->DeleteItem(Day(5, 9));
    EXPECT_TRUE(event->GetModified());
    event->Save();
    // The stored text is the single time written with 17 significant digits and no line break.
    EXPECT_EQ(StoredDeletedItems(event->GetKey()), QString::number(Day(5, 9), 'g', 17));

    std::unique_ptr<TEvent> stored = Reloaded(*event);
    EXPECT_TRUE(stored->ItemDeleted(Day(5, 9)));
    EXPECT_EQ(stored->GetDeletedItems()->GetCount(), 1);
    // After Monday's 09:00 the next occurrence skips the deleted Tuesday and lands on Wednesday, 6
    // March, 09:00.
    EXPECT_EQ(stored->GetNextDueDateTime(Day(4, 9)), Day(6, 9));
    EXPECT_EQ(stored->GetThisOrNextDueDateTime(Day(5)), Day(6, 9));
    // At an occurrence's own time, the this-or-next look-up returns that occurrence.
    EXPECT_EQ(stored->GetThisOrNextDueDateTime(Day(4, 9)), Day(4, 9));
    // Going back from Wednesday also skips Tuesday, landing on Monday.
    EXPECT_EQ(stored->GetPrevDueDateTime(Day(6, 9)), Day(4, 9));
    // Nothing comes before the first occurrence, so the result is invalid.
    EXPECT_TRUE(Invalid(stored->GetPrevDueDateTime(Day(4, 9))));

    // The coming occurrence's reminder skips Tuesday as well.
    std::unique_ptr<TReminderInfo> info = stored->GetReminderInfo(Day(5));
    EXPECT_EQ(info->GetScheduledTime(), Day(6, 9));
    // Fifteen minutes before the 09:00 start: 08:45 on Wednesday.
    EXPECT_EQ(info->GetNextRemindTime(), Day(6, 8, 45));

    stored->UnDeleteItem(Day(5, 9));
    stored->Save();
    // Removing the only deleted time stores NULL, not an empty string.
    EXPECT_EQ(StoredDeletedItems(event->GetKey()), QStringLiteral("<NULL>"));
    EXPECT_EQ(Reloaded(*event)->GetNextDueDateTime(Day(4, 9)), Day(5, 9));
}

TEST_F(EventOccurrencesTest, EveryOccurrenceDeleted)
{
    // Three occurrences, on 4, 5 and 6 March, and all three are deleted below.
    std::unique_ptr<TEvent> event = SavedDailyEvent(QStringLiteral("Three mornings"), 3);
    for (int day = 4; day <= 6; ++day)
        event->DeleteItem(Day(day, 9));
    event->Save();

    std::unique_ptr<TEvent> stored = Reloaded(*event);
    EXPECT_TRUE(Invalid(stored->GetThisOrNextDueDateTime(Day(1))));
    EXPECT_TRUE(Invalid(stored->GetNextDueDateTime(Day(4, 9))));
    EXPECT_TRUE(Invalid(stored->GetPrevDueDateTime(Day(10))));
    std::unique_ptr<TReminderInfo> info = stored->GetReminderInfo(Day(1));
    // With no occurrence left, the reminder has no next time either.
    EXPECT_TRUE(Invalid(info->GetNextRemindTime()));
}

TEST_F(EventOccurrencesTest, DeletedTextWithEitherSeparatorRoundTrips)
{
    std::unique_ptr<TEvent> event = SavedDailyEvent(QStringLiteral("Old format"));
    // As an older version wrote it on a locale with a decimal comma, with a
    // line that does not parse.
    Exec(QStringLiteral("UPDATE T_Event SET C_DeletedEventItems = '45000,5' || ASCII_CHAR(13) || ASCII_CHAR(10) || "
                        "'45001.25' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'garbage' WHERE C_ID = %1")
             .arg(event->GetKey()));
    std::unique_ptr<TEvent> stored = Reloaded(*event);
    // The line that is not a number still counts as one entry, so there are three.
    EXPECT_EQ(stored->GetDeletedItems()->GetCount(), 3);
    EXPECT_TRUE(stored->ItemDeleted(45000.5));
    EXPECT_TRUE(stored->ItemDeleted(45001.25));
    // Loading the list does not mark it as modified.
    EXPECT_FALSE(stored->DeletedItemsModified());

    stored->DeleteItem(Day(5, 9));
    stored->Save();
    // Saving again writes every entry with a decimal point, writes the unreadable line as 0, and
    // appends the new time.
    EXPECT_EQ(StoredDeletedItems(event->GetKey()),
              QStringLiteral("45000.5\r\n45001.25\r\n0\r\n") + QString::number(Day(5, 9), 'g', 17));
    std::unique_ptr<TEvent> again = Reloaded(*event);
    EXPECT_TRUE(again->ItemDeleted(45000.5));
    EXPECT_TRUE(again->ItemDeleted(Day(5, 9)));
}

TEST_F(EventOccurrencesTest, ChangedOccurrenceIsSavedWithItsFlags)
{
    std::unique_ptr<TEvent> event = SavedDailyEvent(QStringLiteral("Gym"));
    // Returns the copy for Wednesday's occurrence, starting with the series' own times.
    TEventItem *item = event->EditSpecialItem(Day(6, 9));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetStartTime(), Day(6, 9));
    EXPECT_EQ(item->GetEndTime(), Day(6, 10));
    item->SetContent(QStringLiteral("Swimming"));
    item->SetStartTime(Day(6, 18));
    item->SetEndTime(Day(6, 19, 30));
    // A change to the copy marks the owning event as modified.
    EXPECT_TRUE(event->GetModified());
    event->Save();

    EXPECT_EQ(ItemRows(event->GetKey()), 1);
    EXPECT_TRUE(StoredHasSpecialItem(event->GetKey()));
    // Packs the four own-value flags into bits 1, 2, 4 and 8. The expected 3 means subject and
    // time are the copy's own, while location and reminder follow the series.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_UseOwnSubject + 2 * C_UseOwnTimeSetting + 4 * C_UseOwnLocation + "
                                    "8 * C_UseOwnRemindSetting FROM T_EventItem WHERE C_EventID = %1")
                         .arg(event->GetKey())),
              3);

    std::unique_ptr<TEvent> stored = Reloaded(*event);
    EXPECT_TRUE(stored->GetHasSpecialItem());
    ASSERT_TRUE(stored->ContainsSpecialItem(Day(6, 9)));
    EXPECT_EQ(stored->GetSpecialItem(Day(6, 9))->GetContent(), QStringLiteral("Swimming"));
    // Thursday was never edited, so no copy is returned.
    EXPECT_EQ(stored->GetSpecialItem(Day(7, 9)), nullptr);

    // The reminder of that occurrence comes from the changed copy.
    std::unique_ptr<TReminderInfo> info = stored->GetReminderInfo(Day(6));
    // The scheduled time stays the series' 09:00, which identifies the occurrence, while the due
    // time is the copy's 18:00.
    EXPECT_EQ(info->GetScheduledTime(), Day(6, 9));
    EXPECT_EQ(info->GetContent(), QStringLiteral("Swimming"));
    EXPECT_EQ(info->GetDueTime(), Day(6, 18));
    // The series' 15-minute lead applies to the copy's start: 18:00 minus 15 minutes gives 17:45.
    EXPECT_EQ(info->GetNextRemindTime(), Day(6, 17, 45));

    // Deleting the occurrence drops its changed copy first.
    stored->DeleteItem(Day(6, 9));
    // Deleting the occurrence removes its copy at once, before any save.
    EXPECT_FALSE(stored->ContainsSpecialItem(Day(6, 9)));
    stored->Save();
    EXPECT_EQ(ItemRows(event->GetKey()), 0);
    // Without any copy, the stored flag is cleared as well.
    EXPECT_FALSE(StoredHasSpecialItem(event->GetKey()));
    EXPECT_TRUE(Reloaded(*event)->ItemDeleted(Day(6, 9)));
}

TEST_F(EventOccurrencesTest, SoundDifferingOnlyInCaseFollowsTheSeries)
{
    std::unique_ptr<TEvent> event = SavedDailyEvent(QStringLiteral("Tea"));
    event->SetRemindSoundFile(QStringLiteral("Alarm.wav"));
    event->Save();
    // The copy's sound name differs from the series' only in letter case.
    event->EditSpecialItem(Day(7, 9))->SetRemindSoundFile(QStringLiteral("ALARM.WAV"));
    event->Save();
    // That difference does not count as a change, so no row is written and the flag stays false.
    EXPECT_EQ(ItemRows(event->GetKey()), 0);
    EXPECT_FALSE(StoredHasSpecialItem(event->GetKey()));
    EXPECT_FALSE(event->GetHasSpecialItem());
}

TEST_F(EventOccurrencesTest, EveryFieldRevertedDropsTheRowAndTheFlagForGood)
{
    std::unique_ptr<TEvent> event = SavedDailyEvent(QStringLiteral("Review"));
    TEventItem *item = event->EditSpecialItem(Day(8, 9));
    item->SetPlace(QStringLiteral("Room 4"));
    item->SetLabelID(3);
    event->Save();
    // Changing the place and label makes the copy differ, so one row is stored.
    ASSERT_EQ(ItemRows(event->GetKey()), 1);

    // Editing the same time again gives the existing copy, now with its saved values.
    item = event->EditSpecialItem(Day(8, 9));
    item->SetPlace(event->GetPlace());
    item->SetLabelID(event->GetLabelID());
    event->Save();
    // Once every field matches the series again, saving deletes the row and clears the flag.
    EXPECT_EQ(ItemRows(event->GetKey()), 0);
    EXPECT_FALSE(StoredHasSpecialItem(event->GetKey()));
    EXPECT_FALSE(event->GetHasSpecialItem());

    // A later save of the same object keeps the flag as the rows say.
    event->SetPlace(QStringLiteral("Hall"));
    event->Save();
    // Saving only a change to the series leaves the flag false, because no item rows exist.
    EXPECT_FALSE(StoredHasSpecialItem(event->GetKey()));

    // A copy that never differed is not written, and the flag stays false.
    event->EditSpecialItem(Day(9, 9));
    event->Save();
    event->SetContent(QStringLiteral("Review, again"));
    event->Save();
    EXPECT_EQ(ItemRows(event->GetKey()), 0);
    EXPECT_FALSE(StoredHasSpecialItem(event->GetKey()));
}

TEST_F(EventOccurrencesTest, RuleChangeDropsBothLists)
{
    std::unique_ptr<TEvent> event = SavedDailyEvent(QStringLiteral("Walk"));
    event->DeleteItem(Day(5, 9));
    // One deleted time and one changed copy, both stored by the save below.
    event->EditSpecialItem(Day(6, 9))->SetContent(QStringLiteral("Run"));
    event->Save();
    ASSERT_EQ(ItemRows(event->GetKey()), 1);

    // Only the times, not the rule: both lists stay.
    event->SetContent(QStringLiteral("Long walk"));
    // Changing only the content, which is not part of the recurrence rule, keeps both lists.
    event->Save();
    EXPECT_EQ(ItemRows(event->GetKey()), 1);
    EXPECT_TRUE(Reloaded(*event)->ItemDeleted(Day(5, 9)));

    // Changing the frequency changes the rule, so at the next save the item rows go, the flag is
    // cleared and the deleted list becomes NULL.
    event->SetRecurrenceFrequency(2);
    event->Save();
    EXPECT_EQ(ItemRows(event->GetKey()), 0);
    EXPECT_FALSE(StoredHasSpecialItem(event->GetKey()));
    EXPECT_EQ(StoredDeletedItems(event->GetKey()), QStringLiteral("<NULL>"));
    std::unique_ptr<TEvent> stored = Reloaded(*event);
    EXPECT_FALSE(stored->ItemDeleted(Day(5, 9)));
    EXPECT_FALSE(stored->ContainsSpecialItem(Day(6, 9)));
}

TEST_F(EventOccurrencesTest, ItemsOfANeverSavedEventAreNotStored)
{
    std::unique_ptr<TEvent> event = TDomainObject::New<TEvent>();
    event->SetContent(QStringLiteral("Fresh"));
    event->SetStartTime(Day(4, 9));
    event->SetEndTime(Day(4, 10));
    event->SetRecurrencePattern(rpDaily);
    event->SetRecurrenceFrequency(1);
    event->SetRecurrenceStartDate(Day(4));
    // The copy is edited before the event has a key.
    event->EditSpecialItem(Day(5, 9))->SetContent(QStringLiteral("Changed before the first save"));
    event->Save();
    // That copy is not written when the event is first saved, so no rows exist and the flag is
    // false.
    EXPECT_EQ(ItemRows(event->GetKey()), 0);
    EXPECT_FALSE(StoredHasSpecialItem(event->GetKey()));
    EXPECT_FALSE(event->GetHasSpecialItem());
}

TEST_F(EventOccurrencesTest, FailureWhileItemsSaveRollsTheEventBack)
{
    std::unique_ptr<TEvent> event = SavedDailyEvent(QStringLiteral("Before"));
    event->SetContent(QStringLiteral("After"));
    event->DeleteItem(Day(5, 9));
    // Longer than the column holds: the engine refuses the item's row.
    event->EditSpecialItem(Day(6, 9))->SetContent(QString(300, QLatin1Char('x')));
    EXPECT_ANY_THROW(event->Save());

    // The reloaded event shows the old content, no deleted time and no item rows, so the event's
    // own update was undone together with the failed item row.
    std::unique_ptr<TEvent> stored = Reloaded(*event);
    EXPECT_EQ(stored->GetContent(), QStringLiteral("Before"));
    EXPECT_FALSE(stored->ItemDeleted(Day(5, 9)));
    EXPECT_EQ(ItemRows(event->GetKey()), 0);
    EXPECT_FALSE(StoredHasSpecialItem(event->GetKey()));
    // The object keeps what the user did.
    EXPECT_TRUE(event->ItemDeleted(Day(5, 9)));
    EXPECT_TRUE(event->ContainsSpecialItem(Day(6, 9)));
}

TEST_F(EventOccurrencesTest, ACopyOfAnEventWithChangedOccurrencesHasNone)
{
    std::unique_ptr<TEvent> event = SavedDailyEvent(QStringLiteral("Original"));
    event->EditSpecialItem(Day(6, 9))->SetContent(QStringLiteral("Changed"));
    event->Save();
    ASSERT_TRUE(event->GetHasSpecialItem());

    // Clones the event; copy is the cloned object viewed as a TEvent.
    std::unique_ptr<TDomainObject> copied = event->Clone(false);
    auto *copy = dynamic_cast<TEvent *>(copied.get());
    ASSERT_NE(copy, nullptr);
    // As the record clipboard pastes it.
    copy->SetAsNew();
    copy->Save();
    // The clone saves with no item rows and a false flag.
    EXPECT_EQ(ItemRows(copy->GetKey()), 0);
    EXPECT_FALSE(StoredHasSpecialItem(copy->GetKey()));
    EXPECT_FALSE(copy->GetHasSpecialItem());
    // The original keeps its flag.
    EXPECT_TRUE(StoredHasSpecialItem(event->GetKey()));
}
