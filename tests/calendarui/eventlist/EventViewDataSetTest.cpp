// The event list's rows: a recurring event on its current or next
// occurrence, changed occurrences with their data, and edits written back to
// the stored event without moving the series.
#include "tests/calendarui/eventlist/EventListFixture.h"

#include "calendar/events/EventItemGateway.h"
#include "platform/core/Exception.h"

namespace EventListFixture {

using EventViewDataSetTest = EventListFileTest;

// Which occurrence the row of a recurring event shows, now being 15 March
// 2026, noon.
TEST_F(EventViewDataSetTest, ARecurringEventShowsItsCurrentOrNextOccurrence)
{
    struct TCase
    {
        const char *Name;
        std::function<int()> Make;
        QDateTime Start;
        QDateTime End;
        QString Subject;
    };
    const std::vector<TCase> cases = {
        {"daily since last month: today, with its duration",
         [] { return NewDailyEvent(QStringLiteral("Stand-up"), At(2, 10, 9), At(2, 10, 10, 30))->GetKey(); },
         AsQt(At(3, 15, 9)), AsQt(At(3, 15, 10, 30)), QStringLiteral("Stand-up")},
        {"every 7 days, today's occurrence deleted: the next one",
         [] {
             auto event = NewDailyEvent(QStringLiteral("Review"), At(3, 1, 14), At(3, 1, 15), 7);
             event->DeleteItem(At(3, 15, 14));
             event->Save();
             return event->GetKey();
         },
         AsQt(At(3, 22, 14)), AsQt(At(3, 22, 15)), QStringLiteral("Review")},
        {"a series that ended last week: its last occurrence",
         [] {
             return NewDailyEvent(QStringLiteral("Course"), At(3, 1, 18), At(3, 1, 20), 1, [](TEvent &AEvent) {
                        AEvent.SetRecurrenceRangeType(rrtEndByDate);
                        AEvent.SetRecurrenceEndDate(At(3, 8));
                    })->GetKey();
         },
         AsQt(At(3, 8, 18)), AsQt(At(3, 8, 20)), QStringLiteral("Course")},
        {"today's occurrence moved and renamed: the changed occurrence",
         [] {
             auto event = NewDailyEvent(QStringLiteral("Stand-up"), At(3, 1, 9), At(3, 1, 9, 30));
             TEventItem *item = event->EditSpecialItem(At(3, 15, 9));
             item->SetContent(QStringLiteral("Stand-up with guests"));
             item->SetStartTime(At(3, 15, 15));
             item->SetEndTime(At(3, 15, 16));
             event->Save();
             return event->GetKey();
         },
         AsQt(At(3, 15, 15)), AsQt(At(3, 15, 16)), QStringLiteral("Stand-up with guests")},
        {"an end before the start shifts with no duration",
         [] { return NewDailyEvent(QStringLiteral("Odd"), At(3, 1, 11), At(3, 1, 10))->GetKey(); },
         AsQt(At(3, 15, 11)), AsQt(At(3, 15, 11)), QStringLiteral("Odd")},
        {"a one-off event stays where it is",
         [] { return NewEvent(QStringLiteral("Dentist"), At(2, 3, 8), At(2, 3, 9))->GetKey(); },
         AsQt(At(2, 3, 8)), AsQt(At(2, 3, 9)), QStringLiteral("Dentist")},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Exec(QStringLiteral("DELETE FROM T_EventItem"));
        Exec(QStringLiteral("DELETE FROM T_Event"));
        const int key = c.Make();
        NewList();
        EXPECT_EQ(RowCount(key), 1);
        EXPECT_EQ(RowStart(key), c.Start);
        EXPECT_EQ(RowEnd(key), c.End);
        EXPECT_EQ(RowSubject(key), c.Subject);
    }
}

// The list is stamped with today's midnight when it is made: the next day's
// list shows the next occurrence.
TEST_F(EventViewDataSetTest, ANewListOnTheNextDayShowsTheNextOccurrence)
{
    const int key = NewDailyEvent(QStringLiteral("Stand-up"), At(2, 10, 9), At(2, 10, 10))->GetKey();
    SetNow(At(3, 15, 23, 50));
    NewList();
    EXPECT_EQ(AsQt(FList->CurrentTime()), AsQt(At(3, 15)));
    EXPECT_EQ(RowStart(key), AsQt(At(3, 15, 9)));
    SetNow(At(3, 16, 0, 5));
    NewList();
    EXPECT_EQ(RowStart(key), AsQt(At(3, 16, 9)));
}

// The shifted times live in the row only: moving through the list, editing
// a recurring event's subject there and saving it leave the stored series
// where it starts and as long as it lasts.
TEST_F(EventViewDataSetTest, AnEditInTheListSavesTheStoredEventWithoutMovingTheSeries)
{
    const int key = NewDailyEvent(QStringLiteral("Stand-up"), At(2, 10, 9), At(2, 10, 10, 30))->GetKey();
    const int other = NewEvent(QStringLiteral("Dentist"), At(3, 20, 8), At(3, 20, 9))->GetKey();
    NewList();
    ASSERT_TRUE(Row(key));
    ASSERT_TRUE(Row(other));
    ASSERT_TRUE(Row(key));
    EXPECT_EQ(AsQt(Stored(key)->GetStartTime()), AsQt(At(2, 10, 9)));

    Rows()->Edit();
    FList->CurrEvent()->SetContent(QStringLiteral("Daily stand-up"));
    FList->Save();
    std::unique_ptr<TEvent> stored = Stored(key);
    EXPECT_EQ(stored->GetContent(), QStringLiteral("Daily stand-up"));
    EXPECT_EQ(AsQt(stored->GetStartTime()), AsQt(At(2, 10, 9)));
    EXPECT_EQ(AsQt(stored->GetEndTime()), AsQt(At(2, 10, 10, 30)));
    // The row shows the occurrence again, with the new subject.
    EXPECT_EQ(RowStart(key), AsQt(At(3, 15, 9)));
    EXPECT_EQ(RowSubject(key), QStringLiteral("Daily stand-up"));

    // A one-off event's edit is saved as it stands, times included.
    ASSERT_TRUE(Row(other));
    Rows()->Edit();
    FList->CurrEvent()->SetStartTime(At(3, 21, 8));
    FList->CurrEvent()->SetEndTime(At(3, 21, 9));
    FList->Save();
    EXPECT_EQ(AsQt(Stored(other)->GetStartTime()), AsQt(At(3, 21, 8)));
}

// A row that shows a changed occurrence writes to that changed occurrence;
// the series keeps its subject.
TEST_F(EventViewDataSetTest, AnEditOfAChangedOccurrencesRowSavesTheChangedOccurrence)
{
    auto event = NewDailyEvent(QStringLiteral("Stand-up"), At(3, 1, 9), At(3, 1, 9, 30));
    TEventItem *item = event->EditSpecialItem(At(3, 15, 9));
    item->SetStartTime(At(3, 15, 15));
    item->SetEndTime(At(3, 15, 16));
    event->Save();
    const int key = event->GetKey();
    NewList();
    ASSERT_TRUE(Row(key));
    ASSERT_NE(FList->CurrEventItem(), nullptr);
    EXPECT_EQ(AsQt(FList->CurrScheduledTime()), AsQt(At(3, 15, 9)));
    Rows()->Edit();
    FList->CurrEvent()->SetContent(QStringLiteral("Stand-up in the hall"));
    FList->Save();

    std::unique_ptr<TEvent> stored = Stored(key);
    EXPECT_EQ(stored->GetContent(), QStringLiteral("Stand-up"));
    EXPECT_EQ(AsQt(stored->GetStartTime()), AsQt(At(3, 1, 9)));
    TEventItem *changed = stored->GetSpecialItem(At(3, 15, 9));
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->GetContent(), QStringLiteral("Stand-up in the hall"));
    EXPECT_EQ(AsQt(changed->GetStartTime()), AsQt(At(3, 15, 15)));
    EXPECT_EQ(RowSubject(key), QStringLiteral("Stand-up in the hall"));
    EXPECT_EQ(RowStart(key), AsQt(At(3, 15, 15)));
}

// A stored event that fails its check is not saved: the message shows once,
// the post stops and the row stays in edit with what was typed.
TEST_F(EventViewDataSetTest, AFailedCheckSavesNothingAndKeepsTheEdit)
{
    TDialogScript script;
    const int key = NewEvent(QStringLiteral("Dentist"), At(3, 20, 8), At(3, 20, 9))->GetKey();
    NewList();
    ASSERT_TRUE(Row(key));
    Rows()->Edit();
    FList->CurrEvent()->SetContent(QStringLiteral("Dentist again"));
    FList->CurrEvent()->SetStartTime(At(3, 20, 10));
    EXPECT_THROW(Rows()->Post(), EAbort);
    EXPECT_EQ(script.Messages.size(), 1);
    EXPECT_EQ(Rows()->State(), TDataSetState::dsEdit);
    EXPECT_EQ(FList->CurrEvent()->GetContent(), QStringLiteral("Dentist again"));
    std::unique_ptr<TEvent> stored = Stored(key);
    EXPECT_EQ(stored->GetContent(), QStringLiteral("Dentist"));
    EXPECT_EQ(AsQt(stored->GetStartTime()), AsQt(At(3, 20, 8)));
    Rows()->Cancel();
}

// A row posted with none of its values changed, or changed and set back,
// writes nothing: the stored event keeps its last modification time.
TEST_F(EventViewDataSetTest, ARowPostedUnchangedWritesNothing)
{
    const int key = NewEvent(QStringLiteral("Dentist"), At(3, 20, 8), At(3, 20, 9))->GetKey();
    Exec(QStringLiteral("UPDATE T_Event SET C_LastModificationTime = '2020-01-01 10:00:00' WHERE C_ID = %1").arg(key));
    const QDateTime untouched(QDate(2020, 1, 1), QTime(10, 0), Qt::UTC);
    NewList();
    ASSERT_TRUE(Row(key));
    Rows()->Edit();
    Rows()->Post();
    EXPECT_EQ(AsQt(Stored(key)->LastModificationTime()), untouched);
    Rows()->Edit();
    FList->CurrEvent()->SetContent(QStringLiteral("Dentist again"));
    FList->CurrEvent()->SetContent(QStringLiteral("Dentist"));
    FList->Save();
    EXPECT_EQ(AsQt(Stored(key)->LastModificationTime()), untouched);
}

// Events saved elsewhere come into the list shifted, and a change of the
// series elsewhere shifts the row again.
TEST_F(EventViewDataSetTest, EventsSavedElsewhereAreShiftedToo)
{
    NewList();
    auto event = NewDailyEvent(QStringLiteral("Stand-up"), At(2, 10, 9), At(2, 10, 10));
    EXPECT_EQ(RowCount(event->GetKey()), 1);
    EXPECT_EQ(RowStart(event->GetKey()), AsQt(At(3, 15, 9)));

    auto changed = Stored(event->GetKey());
    changed->SetStartTime(At(2, 10, 11));
    changed->SetEndTime(At(2, 10, 12, 15));
    changed->Save();
    EXPECT_EQ(RowCount(event->GetKey()), 1);
    EXPECT_EQ(RowStart(event->GetKey()), AsQt(At(3, 15, 11)));
    EXPECT_EQ(RowEnd(event->GetKey()), AsQt(At(3, 15, 12, 15)));
    // Nothing of the row went back to the file.
    EXPECT_EQ(AsQt(Stored(event->GetKey())->GetStartTime()), AsQt(At(2, 10, 11)));
    FList.reset();
    EXPECT_EQ(AsQt(Stored(event->GetKey())->GetStartTime()), AsQt(At(2, 10, 11)));
}

} // namespace EventListFixture
