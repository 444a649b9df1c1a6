// The date-range event list: one row per occurrence in the range, kept
// current while events are saved, binned, restored and deleted elsewhere.
#include "tests/calendarui/eventlist/EventListFixture.h"

#include "calendarui/daterange/DateRangeEventViewDataSet.h"
#include "records/core/InfoObjectMapper.h"
#include "shell/CalendarViewServices.h"
#include "shell/Service.h"

#include <QtCore/QPair>

namespace EventListFixture {

class DateRangeEventViewDataSetTest : public EventListFileTest
{
protected:
    void TearDown() override
    {
        FRange.reset();
        EventListFileTest::TearDown();
    }

    // Today (15 March 2026) to the day after tomorrow.
    TDateRangeEventViewDataSet *NewRange(TDateTime AFrom = At(3, 15), TDateTime ATo = At(3, 17))
    {
        FRange.reset();
        FRange = TDateRangeEventViewDataSet::Create(AFrom, ATo);
        return FRange.get();
    }

    // The rows shown, in the list's order: "subject start" with the start
    // as "d hh:mm".
    QStringList Shown() const
    {
        QStringList rows;
        TDataSet *dataSet = FRange->DataSet();
        const int subject = dataSet->FieldByName(u"C_Subject")->Index();
        const int start = dataSet->FieldByName(u"C_StartTime")->Index();
        for (int i = 0; i < dataSet->RecordCount(); ++i)
            rows << dataSet->RowValue(i, subject).toString() + QLatin1Char(' ')
                        + dataSet->RowValue(i, start).toDateTime().toString(QStringLiteral("d hh:mm"));
        return rows;
    }

    // The occurrence planned at AScheduled moved to AStart - AEnd (and
    // renamed when a subject is given), saved.
    static void MoveOccurrence(TEvent &AEvent, TDateTime AScheduled, TDateTime AStart, TDateTime AEnd,
                               const QString &ASubject = QString())
    {
        TEventItem *item = AEvent.EditSpecialItem(AScheduled);
        if (!ASubject.isEmpty())
            item->SetContent(ASubject);
        item->SetStartTime(AStart);
        item->SetEndTime(AEnd);
        AEvent.Save();
    }

    std::unique_ptr<TDateRangeEventViewDataSet> FRange;
};

// What a range from today to the day after tomorrow shows of each event.
TEST_F(DateRangeEventViewDataSetTest, EachOccurrenceInTheRangeHasItsRow)
{
    struct TCase
    {
        const char *Name;
        std::function<void()> Make;
        QStringList Shown;
    };
    const std::vector<TCase> cases = {
        {"daily at 09:00 since last week: three rows",
         [] { NewDailyEvent(QStringLiteral("Stand-up"), At(3, 8, 9), At(3, 8, 9, 30)); },
         {"Stand-up 15 09:00", "Stand-up 16 09:00", "Stand-up 17 09:00"}},
        {"tomorrow's occurrence deleted: two rows",
         [] {
             auto event = NewDailyEvent(QStringLiteral("Stand-up"), At(3, 8, 9), At(3, 8, 9, 30));
             event->DeleteItem(At(3, 16, 9));
             event->Save();
         },
         {"Stand-up 15 09:00", "Stand-up 17 09:00"}},
        {"tomorrow's occurrence moved to 15:00 and renamed",
         [] {
             auto event = NewDailyEvent(QStringLiteral("Stand-up"), At(3, 8, 9), At(3, 8, 9, 30));
             TEventItem *item = event->EditSpecialItem(At(3, 16, 9));
             item->SetContent(QStringLiteral("Demo"));
             item->SetStartTime(At(3, 16, 15));
             item->SetEndTime(At(3, 16, 16));
             event->Save();
         },
         {"Stand-up 15 09:00", "Stand-up 17 09:00", "Demo 16 15:00"}},
        {"every 7 days, next after the range: hidden",
         [] { NewDailyEvent(QStringLiteral("Weekly"), At(3, 11, 10), At(3, 11, 11), 7); }, {}},
        {"ended last month: hidden",
         [] {
             NewDailyEvent(QStringLiteral("Course"), At(2, 1, 18), At(2, 1, 19), 1, [](TEvent &AEvent) {
                 AEvent.SetRecurrenceRangeType(rrtEndByDate);
                 AEvent.SetRecurrenceEndDate(At(2, 20));
             });
         },
         {}},
        {"a later occurrence moved into the range: shown there",
         [] {
             auto event = NewDailyEvent(QStringLiteral("Stand-up"), At(3, 8, 9), At(3, 8, 9, 30));
             MoveOccurrence(*event, At(4, 25, 9), At(3, 16, 15), At(3, 16, 16), QStringLiteral("Demo"));
         },
         {"Stand-up 15 09:00", "Stand-up 16 09:00", "Stand-up 17 09:00", "Demo 16 15:00"}},
        {"tomorrow's occurrence moved out of the range: gone",
         [] {
             auto event = NewDailyEvent(QStringLiteral("Stand-up"), At(3, 8, 9), At(3, 8, 9, 30));
             MoveOccurrence(*event, At(3, 16, 9), At(4, 20, 9), At(4, 20, 10));
         },
         {"Stand-up 15 09:00", "Stand-up 17 09:00"}},
        {"today's occurrence moved out of the range: gone",
         [] {
             auto event = NewDailyEvent(QStringLiteral("Stand-up"), At(3, 8, 9), At(3, 8, 9, 30));
             MoveOccurrence(*event, At(3, 15, 9), At(3, 1, 9), At(3, 1, 10));
         },
         {"Stand-up 16 09:00", "Stand-up 17 09:00"}},
        {"every 7 days, next after the range, one occurrence moved in",
         [] {
             auto event = NewDailyEvent(QStringLiteral("Weekly"), At(3, 11, 10), At(3, 11, 11), 7);
             MoveOccurrence(*event, At(3, 18, 10), At(3, 17, 10), At(3, 17, 11));
         },
         {"Weekly 17 10:00"}},
        {"ended last month, its last occurrence moved in",
         [] {
             auto event =
                 NewDailyEvent(QStringLiteral("Course"), At(2, 1, 18), At(2, 1, 19), 1, [](TEvent &AEvent) {
                     AEvent.SetRecurrenceRangeType(rrtEndByDate);
                     AEvent.SetRecurrenceEndDate(At(2, 20));
                 });
             MoveOccurrence(*event, At(2, 20, 18), At(3, 16, 18), At(3, 16, 19));
         },
         {"Course 16 18:00"}},
        {"ended last month, another occurrence moved in",
         [] {
             auto event =
                 NewDailyEvent(QStringLiteral("Course"), At(2, 1, 18), At(2, 1, 19), 1, [](TEvent &AEvent) {
                     AEvent.SetRecurrenceRangeType(rrtEndByDate);
                     AEvent.SetRecurrenceEndDate(At(2, 20));
                 });
             MoveOccurrence(*event, At(2, 10, 18), At(3, 16, 18), At(3, 16, 19));
         },
         {"Course 16 18:00"}},
        {"an occurrence moved to start before the range and end in it",
         [] {
             auto event = NewDailyEvent(QStringLiteral("Weekly"), At(3, 11, 10), At(3, 11, 11), 7);
             MoveOccurrence(*event, At(3, 25, 10), At(3, 14, 22), At(3, 15, 1));
         },
         {"Weekly 14 22:00"}},
        {"yesterday 22:00 to today 02:00: shown",
         [] { NewEvent(QStringLiteral("Night shift"), At(3, 14, 22), At(3, 15, 2)); }, {"Night shift 14 22:00"}},
        {"ends at the range's first midnight: not shown",
         [] { NewEvent(QStringLiteral("Evening"), At(3, 14, 20), At(3, 15)); }, {}},
        {"starts the day after the range: not shown",
         [] { NewEvent(QStringLiteral("Later"), At(3, 18), At(3, 18, 1)); }, {}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Exec(QStringLiteral("DELETE FROM T_EventItem"));
        Exec(QStringLiteral("DELETE FROM T_Event"));
        c.Make();
        NewRange();
        QStringList shown = Shown();
        QStringList expected = c.Shown;
        // The changed occurrence's row keeps its place by its own start.
        std::sort(shown.begin(), shown.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected);
    }
}

// The rows are in time order, the occurrence rows carry the event's key, and
// the days left count from the range's first day.
TEST_F(DateRangeEventViewDataSetTest, RowsAreInTimeOrderAndCountFromTheFirstDay)
{
    const int key = NewDailyEvent(QStringLiteral("Stand-up"), At(3, 8, 9), At(3, 8, 9, 30))->GetKey();
    NewEvent(QStringLiteral("Lunch"), At(3, 16, 12), At(3, 16, 13));
    SetNow(At(3, 13, 18));
    NewRange();
    EXPECT_EQ(Shown(), (QStringList{"Stand-up 15 09:00", "Stand-up 16 09:00", "Lunch 16 12:00", "Stand-up 17 09:00"}));
    FList.reset();
    EXPECT_EQ(AsQt(FRange->CurrentTime()), AsQt(At(3, 15)));
    TDataSet *dataSet = FRange->DataSet();
    int rowsOfKey = 0;
    for (int i = 0; i < dataSet->RecordCount(); ++i)
        rowsOfKey += dataSet->RowValue(i, dataSet->FieldByName(u"C_ID")->Index()).toInt() == key ? 1 : 0;
    EXPECT_EQ(rowsOfKey, 3);
}

// A daily event saved elsewhere comes in with its three rows at once;
// changing it, binning it, restoring and deleting it for good act on every
// row of it. A binned event changed elsewhere stays out.
TEST_F(DateRangeEventViewDataSetTest, ChangesElsewhereActOnEveryRowOfTheEvent)
{
    NewEvent(QStringLiteral("Lunch"), At(3, 16, 12), At(3, 16, 13));
    NewRange();
    ASSERT_EQ(Shown(), QStringList{"Lunch 16 12:00"});

    auto event = NewDailyEvent(QStringLiteral("Stand-up"), At(3, 8, 9), At(3, 8, 9, 30));
    EXPECT_EQ(Shown(), (QStringList{"Stand-up 15 09:00", "Stand-up 16 09:00", "Lunch 16 12:00", "Stand-up 17 09:00"}));

    auto changed = Stored(event->GetKey());
    changed->SetContent(QStringLiteral("Sync"));
    changed->SetStartTime(At(3, 8, 8));
    changed->SetEndTime(At(3, 8, 8, 15));
    changed->Save();
    EXPECT_EQ(Shown(), (QStringList{"Sync 15 08:00", "Sync 16 08:00", "Lunch 16 12:00", "Sync 17 08:00"}));

    // Into the recycle bin.
    Stored(event->GetKey())->Delete();
    EXPECT_EQ(Shown(), QStringList{"Lunch 16 12:00"});
    // Changed while in the recycle bin: still out of the list.
    auto binned = Stored(event->GetKey());
    ASSERT_TRUE(binned->DeletedFlag());
    binned->SetContent(QStringLiteral("Sync (old)"));
    binned->Save();
    EXPECT_EQ(Shown(), QStringList{"Lunch 16 12:00"});
    // Restored.
    TInfoObjectMapper::ExecuteUnDelete(Stored(event->GetKey()).get());
    EXPECT_EQ(Shown(), (QStringList{"Sync (old) 15 08:00", "Sync (old) 16 08:00", "Lunch 16 12:00",
                                    "Sync (old) 17 08:00"}));
    // Deleted for good (binned first, then removed).
    Stored(event->GetKey())->Delete();
    Stored(event->GetKey())->Delete();
    EXPECT_EQ(Shown(), QStringList{"Lunch 16 12:00"});
    EXPECT_EQ(FRange->DataSet()->RecordCount(), 1);
}

// A record another user deleted leaves the list with all its rows.
TEST_F(DateRangeEventViewDataSetTest, AnEventOtherUsersDeletedLeavesWithEveryRow)
{
    const int key = NewDailyEvent(QStringLiteral("Stand-up"), At(3, 8, 9), At(3, 8, 9, 30))->GetKey();
    NewEvent(QStringLiteral("Lunch"), At(3, 16, 12), At(3, 16, 13));
    NewRange();
    ASSERT_EQ(Shown().size(), 4);
    FRange->RemoveOtherUserDeletedRecord(key);
    EXPECT_EQ(Shown(), QStringList{"Lunch 16 12:00"});
}

// An edit in the list goes to the stored event: an occurrence's row renames
// the series (which keeps its start), a changed occurrence's row changes
// that occurrence only; every row follows.
TEST_F(DateRangeEventViewDataSetTest, AnEditOfAnOccurrenceRowIsSavedOnTheStoredEvent)
{
    auto event = NewDailyEvent(QStringLiteral("Stand-up"), At(3, 8, 9), At(3, 8, 9, 30));
    TEventItem *item = event->EditSpecialItem(At(3, 17, 9));
    item->SetStartTime(At(3, 17, 15));
    item->SetEndTime(At(3, 17, 16));
    event->Save();
    const int key = event->GetKey();
    NewRange();
    ASSERT_EQ(Shown(), (QStringList{"Stand-up 15 09:00", "Stand-up 16 09:00", "Stand-up 17 15:00"}));

    // The row of tomorrow (an occurrence of the series).
    TDataSet *rows = FRange->DataSet();
    rows->First();
    rows->Next();
    ASSERT_EQ(FRange->CurrEventItem(), nullptr);
    rows->Edit();
    FRange->CurrEvent()->SetContent(QStringLiteral("Sync"));
    FRange->Save();
    EXPECT_EQ(Stored(key)->GetContent(), QStringLiteral("Sync"));
    EXPECT_EQ(AsQt(Stored(key)->GetStartTime()), AsQt(At(3, 8, 9)));
    EXPECT_EQ(Shown(), (QStringList{"Sync 15 09:00", "Sync 16 09:00", "Sync 17 15:00"}));

    // The changed occurrence's row.
    rows->Last();
    ASSERT_NE(FRange->CurrEventItem(), nullptr);
    rows->Edit();
    FRange->CurrEvent()->SetContent(QStringLiteral("Retro"));
    FRange->Save();
    std::unique_ptr<TEvent> stored = Stored(key);
    EXPECT_EQ(stored->GetContent(), QStringLiteral("Sync"));
    ASSERT_NE(stored->GetSpecialItem(At(3, 17, 9)), nullptr);
    EXPECT_EQ(stored->GetSpecialItem(At(3, 17, 9))->GetContent(), QStringLiteral("Retro"));
    EXPECT_EQ(Shown(), (QStringList{"Sync 15 09:00", "Sync 16 09:00", "Retro 17 15:00"}));
}

// A changed occurrence is in the range by the times it has now, also when
// the event is saved elsewhere while the list shows: moved in from later in
// the series it shows, moved out it leaves.
TEST_F(DateRangeEventViewDataSetTest, AChangedOccurrenceFollowsItsOwnTimesWhenSavedElsewhere)
{
    const auto lastOfMay = [](TEvent &AEvent) {
        AEvent.SetRecurrenceRangeType(rrtEndByDate);
        AEvent.SetRecurrenceEndDate(At(5, 31));
    };
    const int key = NewDailyEvent(QStringLiteral("Stand-up"), At(3, 1, 9), At(3, 1, 9, 30), 1, lastOfMay)->GetKey();
    const int weekly = NewDailyEvent(QStringLiteral("Weekly"), At(3, 5, 10), At(3, 5, 11), 7)->GetKey();
    NewRange(At(3, 16), At(3, 18));
    ASSERT_EQ(Shown(), (QStringList{"Stand-up 16 09:00", "Stand-up 17 09:00", "Stand-up 18 09:00"}));

    auto event = Stored(key);
    TEventItem *item = event->EditSpecialItem(At(4, 25, 9));
    item->SetContent(QStringLiteral("Moved"));
    item->SetStartTime(At(3, 17, 15));
    item->SetEndTime(At(3, 17, 16));
    event->Save();
    const QStringList movedIn = {"Stand-up 16 09:00", "Stand-up 17 09:00", "Moved 17 15:00", "Stand-up 18 09:00"};
    EXPECT_EQ(Shown(), movedIn);
    NewRange(At(3, 16), At(3, 18));
    EXPECT_EQ(Shown(), movedIn);

    // The weekly event has no occurrence in the range until one is moved in.
    auto other = Stored(weekly);
    item = other->EditSpecialItem(At(3, 26, 10));
    item->SetStartTime(At(3, 16, 11));
    item->SetEndTime(At(3, 16, 12));
    other->Save();
    EXPECT_EQ(Shown(), (QStringList{"Stand-up 16 09:00", "Weekly 16 11:00", "Stand-up 17 09:00", "Moved 17 15:00",
                                    "Stand-up 18 09:00"}));

    // Moved out again, and the 17th's own occurrence moved away.
    event = Stored(key);
    item = event->EditSpecialItem(At(4, 25, 9));
    item->SetStartTime(At(4, 25, 15));
    item->SetEndTime(At(4, 25, 16));
    item = event->EditSpecialItem(At(3, 17, 9));
    item->SetStartTime(At(3, 20, 9));
    item->SetEndTime(At(3, 20, 9, 30));
    event->Save();
    const QStringList movedOut = {"Stand-up 16 09:00", "Weekly 16 11:00", "Stand-up 18 09:00"};
    EXPECT_EQ(Shown(), movedOut);
    NewRange(At(3, 16), At(3, 18));
    EXPECT_EQ(Shown(), movedOut);
}

// A range that ends on 31 December 9999, the last day a file holds, lists
// what is stored on that day.
TEST_F(DateRangeEventViewDataSetTest, ARangeEndingOnTheLastDayListsItsEvents)
{
    const TDateTime lastDay = TDateTimeConv::EncodeDate(9999, 12, 31);
    NewEvent(QStringLiteral("Last"), lastDay + 0.5, lastDay + 0.75);
    NewDailyEvent(QStringLiteral("Daily"), At(3, 8, 9), At(3, 8, 9, 30));
    NewRange(lastDay - 1, lastDay);
    EXPECT_EQ(Shown(), (QStringList{"Daily 30 09:00", "Daily 31 09:00", "Last 31 12:00"}));
}

// The main window reaches the list through its service.
TEST_F(DateRangeEventViewDataSetTest, TheServiceMakesTheList)
{
    NewDailyEvent(QStringLiteral("Stand-up"), At(3, 8, 9), At(3, 8, 9, 30));
    TDateRangeEventViewDataSet::Register();
    IDateRangeViewDataSetFactory *factory = TService<IDateRangeViewDataSetFactory>::Get();
    ASSERT_NE(factory, nullptr);
    std::unique_ptr<TInfoViewDataSet> list =
        factory->CreateEventViewDataSet(At(3, 16), At(3, 16), QString(), QStringLiteral("*"), QString(), false);
    ASSERT_NE(dynamic_cast<TDateRangeEventViewDataSet *>(list.get()), nullptr);
    EXPECT_EQ(list->DataSet()->RecordCount(), 1);
}

} // namespace EventListFixture
