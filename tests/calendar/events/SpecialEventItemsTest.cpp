/*
 * Tests TSpecialEventItems, the list of changed occurrences of one event, together with its
 * TEventItem occurrences. EditSpecialItem returns the held occurrence for a scheduled time, or
 * makes one from the event's values. UseOwnInfo decides whether an occurrence differs from the
 * series. Save writes only the occurrences that differ, deletes rows of those set back or removed,
 * and stores nothing for an event without a key. Each stored row carries C_UseOwn flags per group
 * of fields, so the groups it did not change keep following the event. Tests start from the daily
 * events of EventItemsFileTest and check rows through V_EventItem.
 */
#include "calendar/events/EventItem.h"
#include "calendar/events/EventItemGateway.h"
#include "calendar/events/SpecialEventItems.h"

#include "platform/core/Exception.h"
#include "platform/core/NullValues.h"
#include "tests/calendar/events/EventItemsFile.h"
#include "tests/support/TestText.h"

#include <functional>
#include <vector>

namespace {

// Adds ItemColumn to read one stored value of an occurrence.
class SpecialEventItemsTest : public EventItemsFileTest
{
protected:
    // One column of the event's row for that scheduled time.
    static Variant ItemColumn(int AEventID, TDateTime AScheduledTime, const QString &AColumn)
    {
        // The WHERE clause comes from the gateway's FindWhere, so the lookup matches the
        // gateway's. The column is inserted into the SQL as given, which allows expressions such
        // as the CASTs used below.
        return Scalar(QStringLiteral("SELECT %1 FROM V_EventItem WHERE %2")
                          .arg(AColumn, TEventItemGateway::FindWhere(AEventID, AScheduledTime)));
    }
};

TEST_F(SpecialEventItemsTest, ANewOccurrenceFollowsTheEventAndIsNoChange)
{
    const auto event = SavedDailyEvent();
    // The list is bound to the event's key and to the event object, whose values new occurrences
    // copy.
    TSpecialEventItems items(event->GetKey(), event.get());
    EXPECT_EQ(items.GetCount(), 0);
    EXPECT_FALSE(items.ContainsSpecialItem(Day9(2)));

    // Editing the same scheduled time twice returns the same object, not a second occurrence.
    TEventItem *item = items.EditSpecialItem(Day9(2));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(items.EditSpecialItem(Day9(2)), item);
    // A new occurrence copies every shown field of the event, down to sound, actions and comment
    // bytes, and its start is its scheduled time.
    EXPECT_TRUE(item->IsNew());
    EXPECT_EQ(item->GetEventID(), event->GetKey());
    EXPECT_DOUBLE_EQ(item->GetScheduledTime(), Day9(2));
    EXPECT_EQ(item->GetContent(), S("Stand-up"));
    EXPECT_EQ(item->GetPlace(), S("Room 4"));
    EXPECT_EQ(item->GetLabelID(), 1);
    EXPECT_DOUBLE_EQ(item->GetStartTime(), Day9(2));
    EXPECT_NEAR(item->GetEndTime(), Day9(2) + 30 * CMinute, 1e-9);
    EXPECT_FALSE(item->GetWholeDayFlag());
    EXPECT_EQ(item->GetRemindType(), rtBeforeStartTime);
    EXPECT_EQ(item->GetRemindBeforeMinutes(), 15);
    EXPECT_EQ(item->GetRemindSoundFile(), S("Chime.wav"));
    EXPECT_EQ(item->GetRemindActions(), S("<actions/>"));
    ASSERT_NE(item->GetCommentField(), nullptr);
    EXPECT_EQ(item->GetCommentField()->AsBytes(), event->GetCommentField()->AsBytes());
    // Copying the series' values is no change: neither the item nor the list is modified.
    EXPECT_FALSE(item->GetModified());
    EXPECT_FALSE(items.GetModified());
    // The occurrence is held and counted from now on, and GetItem past the count throws.
    EXPECT_TRUE(items.ContainsSpecialItem(Day9(2)));
    EXPECT_EQ(items.GetCount(), 1);
    EXPECT_EQ(items.GetItem(0), item);
    EXPECT_THROW(items.GetItem(1), EArgumentOutOfRangeException);

    // Nothing differs from the series: nothing is stored.
    EXPECT_FALSE(item->UseOwnInfo());
    items.Save();
    EXPECT_EQ(ItemRowCount(event->GetKey()), 0);
}

TEST_F(SpecialEventItemsTest, AChangedOccurrenceKeepsItsOwnGroupsAndFollowsTheEventInTheOthers)
{
    const auto event = SavedDailyEvent();
    const int eventID = event->GetKey();
    {
        // The first list lives in its own block, so the rows are read back afresh by the second
        // list.
        TSpecialEventItems items(eventID, event.get());
        // Subject and times change; start and end both move, giving an hour-long occurrence an
        // hour later than scheduled.
        TEventItem *item = items.EditSpecialItem(Day9(1));
        item->SetContent(QStringLiteral("Stand-up with the board"));
        item->SetStartTime(Day9(1) + 60 * CMinute);
        item->SetEndTime(Day9(1) + 120 * CMinute);
        EXPECT_TRUE(items.GetModified());
        items.Save();
        // After the save the occurrence has its row and is no longer new.
        EXPECT_FALSE(item->IsNew());
    }
    ASSERT_EQ(ItemRowCount(eventID), 1);
    // Of the ten C_UseOwn columns only subject and time are set: each group is flagged on its own,
    // and start and end together form the time group.
    const QStringList flags{QStringLiteral("C_UseOwnLabel"),        QStringLiteral("C_UseOwnSubject"),
                            QStringLiteral("C_UseOwnLocation"),     QStringLiteral("C_UseOwnTimeSetting"),
                            QStringLiteral("C_UseOwnPriority"),     QStringLiteral("C_UseOwnRemindSetting"),
                            QStringLiteral("C_UseOwnRemindSound"),  QStringLiteral("C_UseOwnRemindActions"),
                            QStringLiteral("C_UseOwnComment"),      QStringLiteral("C_UseOwnMobileComment")};
    QStringList set;
    for (const QString &flag : flags)
        if (ItemColumn(eventID, Day9(1), flag).toInt() != 0)
            set.append(flag);
    EXPECT_EQ(set, (QStringList{QStringLiteral("C_UseOwnSubject"), QStringLiteral("C_UseOwnTimeSetting")}));

    // The event changes its place afterwards: the occurrence follows it.
    event->SetPlace(QStringLiteral("Room 7"));
    event->Save();
    // GetEventItemID finds a row by event and scheduled time; the day left unchanged has none.
    const int itemID = TEventItemGateway::GetEventItemID(eventID, Day9(1));
    ASSERT_NE(itemID, NullID);
    EXPECT_EQ(TEventItemGateway::GetEventItemID(eventID, Day9(2)), NullID);

    // Reloaded, the occurrence keeps its own subject and start but shows the event's new place,
    // since location is not its own group. GetSpecialItem finds it by scheduled time or by row ID.
    TSpecialEventItems loaded(eventID, event.get());
    ASSERT_EQ(loaded.GetCount(), 1);
    TEventItem *item = loaded.GetSpecialItem(Day9(1));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(loaded.GetSpecialItem(itemID), item);
    EXPECT_EQ(loaded.GetSpecialItem(Day9(2)), nullptr);
    EXPECT_EQ(item->GetContent(), S("Stand-up with the board"));
    EXPECT_EQ(item->GetPlace(), S("Room 7"));
    EXPECT_NEAR(item->GetStartTime(), Day9(1) + 60 * CMinute, 1e-9);
    EXPECT_FALSE(item->GetModified());
    EXPECT_FALSE(loaded.GetModified());
    // Made for the event and the time, an occurrence binds to its row.
    const auto bound = TEventItem::Create(eventID, event.get(), Day9(1));
    EXPECT_EQ(bound->GetKey(), itemID);
    EXPECT_EQ(bound->GetContent(), S("Stand-up with the board"));
}

TEST_F(SpecialEventItemsTest, WhatCountsAsAChangeOfTheSeries)
{
    const auto event = SavedDailyEvent();
    struct TCase
    {
        const char *Name;
        std::function<void(TEventItem &)> Change;
        bool Own;
    };
    // Case matters for the subject but not for the sound file or the actions. The mobile comment
    // flag alone is no change, and the loop expects it read back as false.
    const std::vector<TCase> cases{
        {"nothing, on a later day", [](TEventItem &) {}, false},
        {"sound differing only in case", [](TEventItem &I) { I.SetRemindSoundFile(S("CHIME.wav")); }, false},
        {"actions differing only in case", [](TEventItem &I) { I.SetRemindActions(S("<ACTIONS/>")); }, false},
        {"mobile comment", [](TEventItem &I) { I.SetUseOwnMobileComment(true); }, false},
        {"subject differing only in case", [](TEventItem &I) { I.SetContent(S("stand-up")); }, true},
        {"location", [](TEventItem &I) { I.SetPlace(S("Room 5")); }, true},
        {"label", [](TEventItem &I) { I.SetLabelID(2); }, true},
        {"start a minute later", [](TEventItem &I) { I.SetStartTime(I.GetStartTime() + CMinute); }, true},
        {"whole day", [](TEventItem &I) { I.SetWholeDayFlag(true); }, true},
        {"priority", [](TEventItem &I) { I.SetPriority(vxpHigh); }, true},
        {"remind minutes", [](TEventItem &I) { I.SetRemindBeforeMinutes(30); }, true},
        {"remind type", [](TEventItem &I) { I.SetRemindType(rtNoRemind); }, true},
        {"special remind time", [](TEventItem &I) { I.SetRemindSpecialTime(Day9(0)); }, true},
        {"sound", [](TEventItem &I) { I.SetRemindSoundFile(S("Bell.wav")); }, true},
        {"comment", [](TEventItem &I) { I.GetCommentField()->SetAsBytes(QByteArray("other")); }, true},
    };
    // Each case uses a later day, so no two cases share a scheduled time; items are made by Create
    // outside any list and nothing is saved.
    int day = 3;
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const auto item = TEventItem::Create(event->GetKey(), event.get(), Day9(day++));
        c.Change(*item);
        EXPECT_EQ(item->UseOwnInfo(), c.Own);
        // Even after the mobile comment case set the flag, it reads back false.
        EXPECT_FALSE(item->GetUseOwnMobileComment());
    }
}

TEST_F(SpecialEventItemsTest, AnOccurrenceSetBackToTheSeriesLosesItsRow)
{
    const auto event = SavedDailyEvent();
    const int eventID = event->GetKey();
    {
        // Subject, location and reminder are changed and saved, leaving one row.
        TSpecialEventItems items(eventID, event.get());
        TEventItem *item = items.EditSpecialItem(Day9(1));
        item->SetContent(QStringLiteral("Moved"));
        item->SetPlace(QStringLiteral("Hall"));
        item->SetRemindBeforeMinutes(60);
        items.Save();
    }
    ASSERT_EQ(ItemRowCount(eventID), 1);

    // A second list reads the stored row.
    TSpecialEventItems items(eventID, event.get());
    TEventItem *item = items.GetSpecialItem(Day9(1));
    ASSERT_NE(item, nullptr);
    // Each changed value is copied back from the event, so UseOwnInfo turns false; the save then
    // deletes the row and drops the item from the list.
    item->SetContent(event->GetContent());
    item->SetPlace(event->GetPlace());
    item->SetRemindBeforeMinutes(event->GetRemindBeforeMinutes());
    items.Save();
    EXPECT_EQ(ItemRowCount(eventID), 0);
    EXPECT_EQ(items.GetCount(), 0);
    // A later save leaves it so.
    items.Save();
    EXPECT_EQ(ItemRowCount(eventID), 0);
}

TEST_F(SpecialEventItemsTest, RemovedOccurrencesGoWithTheNextSaveUnlessEditedAgain)
{
    const auto event = SavedDailyEvent();
    const int eventID = event->GetKey();
    {
        TSpecialEventItems items(eventID, event.get());
        items.EditSpecialItem(Day9(1))->SetContent(QStringLiteral("Tuesday's"));
        items.EditSpecialItem(Day9(2))->SetContent(QStringLiteral("Wednesday's"));
        items.Save();
    }
    ASSERT_EQ(ItemRowCount(eventID), 2);

    TSpecialEventItems items(eventID, event.get());
    // Kept to compare with what a later EditSpecialItem returns.
    TEventItem *tuesday = items.GetSpecialItem(Day9(1));
    // Removal hides the occurrence at once and marks the list modified; its row stays until the
    // next Save.
    items.RemoveSpecialItem(Day9(1));
    EXPECT_FALSE(items.ContainsSpecialItem(Day9(1)));
    EXPECT_EQ(items.GetCount(), 1);
    EXPECT_TRUE(items.GetModified());
    // Edited again before the save: the same occurrence, from the series' values.
    TEventItem *again = items.EditSpecialItem(Day9(1));
    EXPECT_EQ(again, tuesday);
    EXPECT_EQ(again->GetContent(), S("Stand-up"));
    again->SetContent(QStringLiteral("Tuesday's, later"));
    // The second occurrence is removed for good: the save deletes its row and rewrites the first
    // with the new subject, leaving one row.
    items.RemoveSpecialItem(Day9(2));
    items.Save();
    EXPECT_EQ(ItemRowCount(eventID), 1);
    EXPECT_EQ(ItemColumn(eventID, Day9(1), QStringLiteral("C_Subject")).toString(), S("Tuesday's, later"));

    TSpecialEventItems reloaded(eventID, event.get());
    // Clear empties the list, so the save deletes the remaining row.
    reloaded.Clear();
    EXPECT_EQ(reloaded.GetCount(), 0);
    reloaded.Save();
    EXPECT_EQ(ItemRowCount(eventID), 0);
}

TEST_F(SpecialEventItemsTest, OccurrencesOfAnEventNeverSavedAreNotStored)
{
    // Counted over the whole view, so a row written under any event would show.
    const int before = Scalar(QStringLiteral("SELECT COUNT(*) FROM V_EventItem")).toInt();
    const auto event = NewDailyEvent();
    // NullID as the key: the event was never saved.
    TSpecialEventItems items(NullID, event.get());
    TEventItem *item = items.EditSpecialItem(Day9(1));
    item->SetContent(QStringLiteral("Never stored"));
    items.Save();
    // A list with neither key nor event saves without error and writes nothing.
    TSpecialEventItems withoutEvent(NullID, nullptr);
    withoutEvent.Save();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM V_EventItem")).toInt(), before);
}

TEST_F(SpecialEventItemsTest, StoredValuesAreNormalisedBeforeTheSave)
{
    const auto event = SavedDailyEvent();
    const int eventID = event->GetKey();
    TSpecialEventItems items(eventID, event.get());
    // Whole-day with times of day: cut to the dates.
    TEventItem *wholeDay = items.EditSpecialItem(Day9(1));
    wholeDay->SetWholeDayFlag(true);
    wholeDay->SetEndTime(Day9(2) + 90 * CMinute);
    // Start and end at midnight: whole-day.
    TEventItem *midnight = items.EditSpecialItem(Day9(2));
    midnight->SetStartTime(TDateTimeConv::EncodeDate(2024, 5, 8));
    midnight->SetEndTime(TDateTimeConv::EncodeDate(2024, 5, 9));
    // A reminder too far ahead for the column.
    TEventItem *far = items.EditSpecialItem(Day9(3));
    far->SetRemindBeforeMinutes(3000000000LL);
    items.Save();

    // Read as text, so the check compares the stored value with no date-time arithmetic on the
    // read value.
    EXPECT_EQ(ItemColumn(eventID, Day9(1), QStringLiteral("CAST(C_StartTime AS VARCHAR(24))")).toString(),
              S("2024-05-07 00:00:00.0000"));
    EXPECT_EQ(ItemColumn(eventID, Day9(1), QStringLiteral("CAST(C_EndTime AS VARCHAR(24))")).toString(),
              S("2024-05-08 00:00:00.0000"));
    EXPECT_EQ(ItemColumn(eventID, Day9(2), QStringLiteral("C_AllDayFlag")).toInt(), 1);
    EXPECT_EQ(ItemColumn(eventID, Day9(3), QStringLiteral("C_RemindBeforeMinutes")).toLongLong(), 2147483647LL);
    EXPECT_EQ(far->GetRemindBeforeMinutes(), 2147483647LL);
}

TEST_F(SpecialEventItemsTest, AttachmentsAreTheEvents)
{
    const auto event = SavedDailyEvent();
    TSpecialEventItems items(event->GetKey(), event.get());
    TEventItem *item = items.EditSpecialItem(Day9(1));
    // Through IWritableEventInfo, attachments are the event's: setting them on the occurrence
    // changes the event, and the occurrence reads the event's value.
    IWritableEventInfo &info = *item;
    info.SetAttachments(QStringLiteral("/home/ann/plan.pdf"));
    EXPECT_EQ(event->GetAttachments(), S("/home/ann/plan.pdf"));
    EXPECT_EQ(info.GetAttachments(), S("/home/ann/plan.pdf"));
    info.SetAttachmentFlag(true);
    EXPECT_TRUE(event->GetAttachmentFlag());
    EXPECT_TRUE(info.GetAttachmentFlag());
    // Attachments do not make the occurrence differ from the series.
    EXPECT_FALSE(item->UseOwnInfo());
}

TEST_F(SpecialEventItemsTest, AFailedSaveLeavesEveryOccurrenceToBeWrittenAgain)
{
    const auto event = SavedDailyEvent();
    const int eventID = event->GetKey();
    {
        TSpecialEventItems items(eventID, event.get());
        items.EditSpecialItem(Day9(1))->SetContent(QStringLiteral("Tuesday's"));
        items.Save();
    }
    TSpecialEventItems items(eventID, event.get());
    // Four pending changes: one stored occurrence changed, two new ones, and one whose label the
    // data file refuses.
    items.GetSpecialItem(Day9(1))->SetContent(QStringLiteral("Tuesday's, changed"));
    items.EditSpecialItem(Day9(2))->SetContent(QStringLiteral("Wednesday's"));
    TEventItem *failing = items.EditSpecialItem(Day9(3));
    failing->SetLabelID(987654);  // no such label: the row is refused
    items.EditSpecialItem(Day9(4))->SetContent(QStringLiteral("Friday's"));

    // As inside the event's save: one transaction, rolled back on failure.
    Conn()->BeginTrans();
    // After the rollback the stored row keeps its old subject, and the list still counts as
    // modified, so the same list can be saved again.
    EXPECT_ANY_THROW(items.Save());
    Conn()->RollbackTrans();
    EXPECT_EQ(ItemRowCount(eventID), 1);
    EXPECT_EQ(ItemColumn(eventID, Day9(1), QStringLiteral("C_Subject")).toString(), S("Tuesday's"));
    EXPECT_TRUE(items.GetModified());

    // With a valid label the retry writes all four, including the occurrences whose writes were
    // rolled back in the failed attempt.
    failing->SetLabelID(2);
    Conn()->BeginTrans();
    items.Save();
    Conn()->CommitTrans();
    EXPECT_EQ(ItemRowCount(eventID), 4);
    EXPECT_EQ(ItemColumn(eventID, Day9(1), QStringLiteral("C_Subject")).toString(), S("Tuesday's, changed"));
    EXPECT_EQ(ItemColumn(eventID, Day9(2), QStringLiteral("C_Subject")).toString(), S("Wednesday's"));
    EXPECT_EQ(ItemColumn(eventID, Day9(3), QStringLiteral("C_LabelID")).toInt(), 2);
    EXPECT_EQ(ItemColumn(eventID, Day9(4), QStringLiteral("C_Subject")).toString(), S("Friday's"));
}

} // namespace
