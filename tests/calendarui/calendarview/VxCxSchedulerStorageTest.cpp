// The calendar storage over a real data file: what it loads month by month,
// the items it makes of one-off, recurring, changed and long events, and how
// it follows saves, the recycle bin and the page's own partial reloads.
#include "tests/calendarui/eventlist/EventListFixture.h"

#include "calendarui/calendarview/ReloadEventParas.h"
#include "calendarui/calendarview/VxCxSchedulerStorage.h"
#include "persistence/mapping/DomainNotificationMgr.h"
#include "platform/core/Exception.h"
#include "platform/core/NullValues.h"
#include "platform/scheduler/SchedulerEvent.h"
#include "platform/scheduler/SchedulerStorage.h"
#include "records/users/FileOptions.h"
#include "records/users/GeneralFileOptions.h"
#include "records/core/InfoObjectMapper.h"
#include "shell/tasks/EventTaskLabelColorProvider.h"

#include <algorithm>

namespace EventListFixture {

class VxCxSchedulerStorageTest : public EventListFileTest
{
protected:
    void SetUp() override
    {
        EventListFileTest::SetUp();
        TVxCxSchedulerStorage::SetQueryRangeHook([this](TDateTime AFrom, TDateTime ATo) {
            FQueried << TDateTimeConv::ToQDate(AFrom).toString(Qt::ISODate) + QLatin1String("..")
                            + TDateTimeConv::ToQDate(ATo).toString(Qt::ISODate);
        });
    }
    void TearDown() override
    {
        FBridge.reset();
        TVxCxSchedulerStorage::SetQueryRangeHook({});
        EventListFileTest::TearDown();
    }

    TVxCxSchedulerStorage *NewBridge()
    {
        FBridge.reset();
        FQueried.clear();
        FBridge = std::make_unique<TVxCxSchedulerStorage>(nullptr);
        return FBridge.get();
    }

    static TDateTime Day(int AYear, int AMonth, int ADay, int AHour = 0, int AMinute = 0)
    {
        return TDateTimeConv::FromQDateTime(QDateTime(QDate(AYear, AMonth, ADay), QTime(AHour, AMinute)));
    }

    // The items, in start order: "caption yyyy-MM-dd hh:mm".
    QStringList Items() const
    {
        QList<TcxSchedulerEvent *> items;
        TcxSchedulerStorage *storage = FBridge->Storage();
        for (int i = 0; i < storage->Count(); ++i)
            items << storage->Events(i);
        std::stable_sort(items.begin(), items.end(),
                         [](TcxSchedulerEvent *A, TcxSchedulerEvent *B) { return A->Start() < B->Start(); });
        QStringList shown;
        for (TcxSchedulerEvent *item : items)
            shown << item->Caption() + QLatin1Char(' ')
                         + AsQt(item->Start()).toString(QStringLiteral("yyyy-MM-dd hh:mm"));
        return shown;
    }

    QList<TcxSchedulerEvent *> ItemsOf(int AEventID) const
    {
        QList<TcxSchedulerEvent *> items;
        for (int i = 0; i < FBridge->Storage()->Count(); ++i)
            if (FBridge->GetEventID(FBridge->Storage()->Events(i)) == AEventID)
                items << FBridge->Storage()->Events(i);
        return items;
    }

    std::unique_ptr<TVxCxSchedulerStorage> FBridge;
    QStringList FQueried;
};

// Twelve months around today at first; then only months not loaded yet.
TEST_F(VxCxSchedulerStorageTest, MonthsAreQueriedOnceEach)
{
    NewBridge();
    EXPECT_EQ(FQueried, QStringList{"2025-10-01..2026-09-30"});
    EXPECT_EQ(FBridge->LoadedMonths().Count(), 12);

    FQueried.clear();
    FBridge->ForceLoadData(Day(2026, 9, 30, 23), Day(2025, 10, 1));
    EXPECT_TRUE(FQueried.isEmpty());

    FBridge->ForceLoadData(Day(2026, 8, 3), Day(2026, 11, 10));
    FBridge->ForceLoadData(Day(2026, 7, 1), Day(2026, 11, 30));
    FBridge->ForceLoadData(Day(2025, 6, 20), Day(2025, 6, 21));
    EXPECT_EQ(FQueried, (QStringList{"2026-10-01..2026-11-30", "2025-06-01..2025-06-30"}));
    EXPECT_EQ(FBridge->GetLoadedRanges().size(), 2);

    // Clamped to the first and the last supported month.
    FQueried.clear();
    FBridge->ForceLoadData(Day(1, 1, 1) - 100, Day(1, 1, 20));
    FBridge->ForceLoadData(Day(9999, 12, 1), Day(9999, 12, 31) + 45);
    EXPECT_EQ(FQueried, (QStringList{"0001-01-01..0001-01-31", "9999-12-01..9999-12-31"}));
}

// A load that fails leaves its months unloaded, so the next request for
// them queries again.
TEST_F(VxCxSchedulerStorageTest, AFailedLoadLeavesItsMonthsUnloaded)
{
    NewEvent(QStringLiteral("Later"), Day(2026, 11, 3, 9), Day(2026, 11, 3, 10));
    NewBridge();
    TVxCxSchedulerStorage::SetQueryRangeHook([](TDateTime, TDateTime) { throw Exception(QStringLiteral("offline")); });
    EXPECT_THROW(FBridge->ForceLoadData(Day(2026, 11, 1), Day(2026, 11, 30)), Exception);
    EXPECT_FALSE(FBridge->LoadedMonths().ContainsMonth(2026, 11));
    EXPECT_FALSE(FBridge->Storage()->IsUpdating());
    EXPECT_EQ(FBridge->Storage()->Count(), 0);

    TVxCxSchedulerStorage::SetQueryRangeHook({});
    FBridge->ForceLoadData(Day(2026, 11, 1), Day(2026, 11, 30));
    EXPECT_TRUE(FBridge->LoadedMonths().ContainsMonth(2026, 11));
    EXPECT_EQ(Items(), QStringList{"Later 2026-11-03 09:00"});
}

// One item per occurrence, each with its fields.
TEST_F(VxCxSchedulerStorageTest, ItemsStandForOccurrences)
{
    auto lunch = NewEvent(QStringLiteral("Lunch"), At(3, 16, 12), At(3, 16, 13), [](TEvent &AEvent) {
        AEvent.SetPlace(QStringLiteral("Canteen"));
        AEvent.SetLabelID(3);
        AEvent.SetAttachmentFlag(true);
    });
    auto standUp = NewDailyEvent(QStringLiteral("Stand-up"), At(3, 14, 9), At(3, 14, 9, 30), 1, [](TEvent &AEvent) {
        AEvent.SetRecurrenceRangeType(rrtEndByDate);
        AEvent.SetRecurrenceEndDate(At(3, 18));
    });
    // 16th deleted; 17th moved, renamed, relabelled, with attachments.
    standUp->DeleteItem(At(3, 16, 9));
    TEventItem *moved = standUp->EditSpecialItem(At(3, 17, 9));
    moved->SetContent(QStringLiteral("Demo"));
    moved->SetStartTime(At(3, 17, 15));
    moved->SetEndTime(At(3, 17, 16));
    moved->SetLabelID(5);
    moved->SetAttachmentFlag(true);
    standUp->Save();
    // A series and a one-off outside the loaded months.
    NewEvent(QStringLiteral("Far"), Day(2027, 3, 1, 9), Day(2027, 3, 1, 10));

    NewBridge();
    EXPECT_EQ(Items(), (QStringList{"Stand-up 2026-03-14 09:00", "Stand-up 2026-03-15 09:00", "Lunch 2026-03-16 12:00",
                                    "Demo 2026-03-17 15:00", "Stand-up 2026-03-18 09:00"}));

    const QList<TcxSchedulerEvent *> lunchItems = ItemsOf(lunch->GetKey());
    ASSERT_EQ(lunchItems.size(), 1);
    TcxSchedulerEvent *item = lunchItems.first();
    EXPECT_EQ(item->Location(), QStringLiteral("Canteen"));
    EXPECT_EQ(item->Finish(), At(3, 16, 13));
    EXPECT_EQ(item->State(), int(tlsBusy));
    EXPECT_FALSE(FBridge->IsRecurrenceEvent(item));
    EXPECT_EQ(FBridge->GetScheduledTime(item), NullDateTime);
    EXPECT_TRUE(FBridge->GetAttachmentFlag(item));
    EXPECT_EQ(FBridge->GetLabelID(item), 3);
    EXPECT_EQ(item->LabelColor(), TEventTaskLabelColorProvider::CreateEventLabelColorProvider()->GetColor(3));
    EXPECT_TRUE(item->ResourceID().isNull());
    EXPECT_EQ(FBridge->Storage()->CustomFieldName(0), QStringLiteral("EventID"));
    EXPECT_EQ(FBridge->Storage()->CustomFieldName(1), QStringLiteral("ScheduledTime"));
    EXPECT_EQ(FBridge->Storage()->CustomFieldName(2), QStringLiteral("AttachmentFlag"));
    EXPECT_EQ(FBridge->Storage()->CustomFieldName(3), QStringLiteral("LabelID"));

    // The changed copy keeps the occurrence's scheduled time.
    for (TcxSchedulerEvent *occurrence : ItemsOf(standUp->GetKey())) {
        EXPECT_TRUE(FBridge->IsRecurrenceEvent(occurrence));
        if (occurrence->Caption() == QStringLiteral("Demo")) {
            EXPECT_EQ(AsQt(FBridge->GetScheduledTime(occurrence)), AsQt(At(3, 17, 9)));
            EXPECT_EQ(FBridge->GetLabelID(occurrence), 5);
            EXPECT_TRUE(FBridge->GetAttachmentFlag(occurrence));
        } else {
            EXPECT_EQ(FBridge->GetScheduledTime(occurrence), occurrence->Start());
            EXPECT_EQ(occurrence->Finish() - occurrence->Start(), At(3, 14, 9, 30) - At(3, 14, 9));
        }
    }

    // An empty field reads as its null value.
    TcxSchedulerEvent *bare = FBridge->Storage()->CreateEvent();
    EXPECT_EQ(FBridge->GetEventID(bare), NullID);
    EXPECT_EQ(FBridge->GetLabelID(bare), NullID);
    EXPECT_FALSE(FBridge->GetAttachmentFlag(bare));
}

// Yearly birthdays and anniversaries carry the years since they began.
TEST_F(VxCxSchedulerStorageTest, YearlyBirthdaysShowTheirAge)
{
    struct TCase
    {
        const char *Name;
        int LabelID;
        int Frequency;
        const char *Shown;
    };
    const std::vector<TCase> cases = {
        {"birthday", 9, 1, "Ann Lee (36) 2026-03-20 00:00"},
        {"anniversary", 10, 1, "Ann Lee (36) 2026-03-20 00:00"},
        {"every second year", 9, 2, "Ann Lee 2026-03-20 00:00"},
        {"another label", 4, 1, "Ann Lee 2026-03-20 00:00"},
    };
    for (const TCase &c : cases) {
        Exec(QStringLiteral("DELETE FROM T_Event"));
        NewEvent(QStringLiteral("Ann Lee"), Day(1990, 3, 20), Day(1990, 3, 21), [&](TEvent &AEvent) {
            AEvent.SetLabelID(c.LabelID);
            AEvent.SetWholeDayFlag(true);
            AEvent.SetRecurrencePattern(rpAnnually);
            AEvent.SetAnnuallyPattern(rapOneDayOfMonth);
            AEvent.SetRecurrenceFrequency(c.Frequency);
            AEvent.SetRecurrenceRangeType(rrtNoEndDate);
            AEvent.SetRecurrenceStartDate(Day(1990, 3, 20));
        });
        NewBridge();
        const QStringList shown = Items();
        EXPECT_EQ(shown, QStringList{QString::fromLatin1(c.Shown)}) << c.Name;
    }
}

// An event begun before a range and still lasting shows on its days, once,
// however the months around it are loaded.
TEST_F(VxCxSchedulerStorageTest, LongEventsShowOnceOverLoadedMonths)
{
    // Begins and ends outside the first twelve months.
    const int trip = NewEvent(QStringLiteral("Trip"), Day(2025, 8, 10, 8), Day(2026, 10, 20, 18))->GetKey();
    // Three days each week from 22 September to 13 October: the one of 29
    // September lasts into October.
    const int course = NewDailyEvent(QStringLiteral("Course"), Day(2025, 9, 22, 10), Day(2025, 9, 25, 10), 7,
                                     [](TEvent &AEvent) {
                                         AEvent.SetRecurrenceRangeType(rrtEndByDate);
                                         AEvent.SetRecurrenceEndDate(Day(2025, 10, 13));
                                     })
                           ->GetKey();
    NewBridge();
    EXPECT_EQ(ItemsOf(trip).size(), 1);
    QStringList courseStarts;
    for (TcxSchedulerEvent *item : ItemsOf(course))
        courseStarts << AsQt(item->Start()).toString(QStringLiteral("MM-dd"));
    std::sort(courseStarts.begin(), courseStarts.end());
    EXPECT_EQ(courseStarts, (QStringList{"09-29", "10-06", "10-13"}));

    // Then its start's months: nothing twice, the earlier course added.
    const int courseItems = ItemsOf(course).size();
    FBridge->ForceLoadData(Day(2025, 8, 1), Day(2025, 9, 30));
    FBridge->ForceLoadData(Day(2026, 10, 1), Day(2026, 10, 31));
    EXPECT_EQ(ItemsOf(trip).size(), 1);
    EXPECT_EQ(ItemsOf(course).size(), courseItems + 1);

    // Saved again with every range loaded: still one item.
    auto changed = Stored(trip);
    changed->SetContent(QStringLiteral("Long trip"));
    changed->Save();
    ASSERT_EQ(ItemsOf(trip).size(), 1);
    EXPECT_EQ(ItemsOf(trip).first()->Caption(), QStringLiteral("Long trip"));
}

// January to March, then February to May: an event of 31 March to 2 April
// stays one item.
TEST_F(VxCxSchedulerStorageTest, AnEventOverTheEdgeOfLoadedMonthsIsNotAddedTwice)
{
    SetNow(Day(2030, 1, 15, 12));
    const int key = NewEvent(QStringLiteral("Fair"), Day(2031, 3, 31, 9), Day(2031, 4, 2, 17))->GetKey();
    NewBridge();
    FQueried.clear();
    FBridge->ForceLoadData(Day(2031, 1, 1), Day(2031, 3, 31));
    FBridge->ForceLoadData(Day(2031, 2, 1), Day(2031, 5, 31));
    EXPECT_EQ(FQueried, (QStringList{"2031-01-01..2031-03-31", "2031-04-01..2031-05-31"}));
    EXPECT_EQ(ItemsOf(key).size(), 1);
}

// Saves, the recycle bin and deletions elsewhere reach the items.
TEST_F(VxCxSchedulerStorageTest, ItemsFollowChangesElsewhere)
{
    NewBridge();
    auto standUp = NewDailyEvent(QStringLiteral("Stand-up"), At(3, 14, 9), At(3, 14, 9, 30), 1, [](TEvent &AEvent) {
        AEvent.SetRecurrenceRangeType(rrtEndByDate);
        AEvent.SetRecurrenceEndDate(At(3, 19));
    });
    const int key = standUp->GetKey();
    ASSERT_EQ(ItemsOf(key).size(), 6);

    // Every second day: the items of the 14th, 16th and 18th are kept as
    // they were, the others go.
    QMap<QString, qint64> idsBefore;
    for (TcxSchedulerEvent *item : ItemsOf(key))
        idsBefore.insert(AsQt(item->Start()).toString(QStringLiteral("dd")), item->ID());
    auto changed = Stored(key);
    changed->SetRecurrenceFrequency(2);
    changed->Save();
    QMap<QString, qint64> idsAfter;
    for (TcxSchedulerEvent *item : ItemsOf(key))
        idsAfter.insert(AsQt(item->Start()).toString(QStringLiteral("dd")), item->ID());
    EXPECT_EQ(idsAfter.keys(), (QStringList{"14", "16", "18"}));
    for (const QString &day : idsAfter.keys())
        EXPECT_EQ(idsAfter.value(day), idsBefore.value(day)) << day.toStdString();

    // Into the recycle bin, back, and deleted for good.
    Stored(key)->Delete();
    EXPECT_TRUE(ItemsOf(key).isEmpty());
    TInfoObjectMapper::ExecuteUnDelete(Stored(key).get());
    EXPECT_EQ(ItemsOf(key).size(), 3);
    TDomainNotificationMgr::Sole().DeletedFlagChanged(TEvent::ClassType(), {key}, true);
    EXPECT_TRUE(ItemsOf(key).isEmpty());
    TDomainNotificationMgr::Sole().DeletedFlagChanged(TEvent::ClassType(), {key}, false);
    EXPECT_EQ(ItemsOf(key).size(), 3);
    TDomainNotificationMgr::Sole().RecordDeleted(TEvent::ClassType(), {key});
    EXPECT_TRUE(ItemsOf(key).isEmpty());

    // While the page writes itself, saves change nothing.
    FBridge->DisableObserveDomainObject();
    const int quiet = NewEvent(QStringLiteral("Quiet"), At(3, 20, 9), At(3, 20, 10))->GetKey();
    FBridge->EnableObserveDomainObject();
    EXPECT_TRUE(ItemsOf(quiet).isEmpty());
    const int loud = NewEvent(QStringLiteral("Loud"), At(3, 20, 9), At(3, 20, 10))->GetKey();
    EXPECT_EQ(ItemsOf(loud).size(), 1);
    Stored(loud)->Delete();
    Stored(loud)->Delete();
    EXPECT_TRUE(ItemsOf(loud).isEmpty());
}

// The page's partial reload: single occurrences out, whole events out, and
// events rebuilt from the file.
TEST_F(VxCxSchedulerStorageTest, APartialReloadActsOnTheListedItems)
{
    auto standUp = NewDailyEvent(QStringLiteral("Stand-up"), At(3, 14, 9), At(3, 14, 9, 30), 1, [](TEvent &AEvent) {
        AEvent.SetRecurrenceRangeType(rrtEndByDate);
        AEvent.SetRecurrenceEndDate(At(3, 18));
    });
    const int series = standUp->GetKey();
    const int lunch = NewEvent(QStringLiteral("Lunch"), At(3, 16, 12), At(3, 16, 13))->GetKey();
    const int tea = NewEvent(QStringLiteral("Tea"), At(3, 16, 16), At(3, 16, 17))->GetKey();
    NewBridge();

    FBridge->DisableObserveDomainObject();
    auto renamed = Stored(tea);
    renamed->SetContent(QStringLiteral("Coffee"));
    renamed->Save();
    FBridge->EnableObserveDomainObject();

    TReloadEventParas paras;
    paras.UnloadOneOccurrenceOfEvent(series, At(3, 15, 9));
    paras.UnloadAllOccurrencesOfEvent(lunch);
    paras.ReloadAllOccurrencesOfEvent(tea);
    FBridge->ReloadEvent(paras);
    EXPECT_EQ(Items(), (QStringList{"Stand-up 2026-03-14 09:00", "Stand-up 2026-03-16 09:00", "Coffee 2026-03-16 16:00",
                                    "Stand-up 2026-03-17 09:00", "Stand-up 2026-03-18 09:00"}));
}

// Labels hidden in the calendar are filtered out without a reload.
TEST_F(VxCxSchedulerStorageTest, HiddenLabelsAreFilteredOut)
{
    NewEvent(QStringLiteral("Red"), At(3, 16, 12), At(3, 16, 13), [](TEvent &AEvent) { AEvent.SetLabelID(2); });
    NewEvent(QStringLiteral("Blue"), At(3, 16, 14), At(3, 16, 15), [](TEvent &AEvent) { AEvent.SetLabelID(3); });
    NewBridge();
    TGeneralFileOptions *options = TFileOptions::Sole()->GeneralFileOptionsObj();
    options->SetEventLabelShowInCalendar(2, false);
    QStringList shown;
    for (TcxSchedulerEvent *item : FBridge->Storage()->GetEvents(At(3, 16), At(3, 17)))
        shown << item->Caption();
    options->SetEventLabelShowInCalendar(2, true);
    EXPECT_EQ(shown, QStringList{"Blue"});
    EXPECT_EQ(FBridge->Storage()->Count(), 2);
}

} // namespace EventListFixture
