// The item storage: custom fields, items by index and by date range, edit
// and update notices, the filter callback and the resources.
#include "SchedulerTestFixture.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

using namespace SchedulerTestFixture;

namespace SchedulerStorageTest {

TEST(SchedulerStorageItems, CustomFieldsByIndexWithNullAndLateFields)
{
    TStorageFixture f;
    EXPECT_EQ(f.Storage.AddCustomField(QStringLiteral("EventID")), 0);
    EXPECT_EQ(f.Storage.AddCustomField(QStringLiteral("ScheduledTime")), 1);
    TcxSchedulerEvent *event = f.Add(QStringLiteral("A"), D(2024, 3, 5, 9), D(2024, 3, 5, 10));
    EXPECT_TRUE(event->GetCustomFieldValueByIndex(0).isNull());
    event->SetCustomFieldValueByIndex(0, 42);
    event->SetCustomFieldValueByIndex(1, D(2024, 3, 5, 9));
    EXPECT_EQ(event->GetCustomFieldValueByIndex(0).toInt(), 42);
    EXPECT_EQ(event->GetCustomFieldValueByName(QStringLiteral("scheduledtime")).toDouble(), D(2024, 3, 5, 9));
    // Back to Null, and indexes outside the fields.
    event->SetCustomFieldValueByIndex(1, Variant());
    EXPECT_TRUE(event->GetCustomFieldValueByIndex(1).isNull());
    event->SetCustomFieldValueByIndex(7, 1);
    EXPECT_TRUE(event->GetCustomFieldValueByIndex(7).isNull());
    EXPECT_TRUE(event->GetCustomFieldValueByIndex(-1).isNull());
    // A field added later is Null on the items already there.
    EXPECT_EQ(f.Storage.AddCustomField(QStringLiteral("LabelID")), 2);
    EXPECT_TRUE(event->GetCustomFieldValueByIndex(2).isNull());
    event->SetCustomFieldValueByIndex(2, 9);
    EXPECT_EQ(event->GetCustomFieldValueByIndex(2).toInt(), 9);
    EXPECT_EQ(event->GetCustomFieldValueByIndex(0).toInt(), 42);
}

TEST(SchedulerStorageItems, StableIDsAndDeletingWhileWalkingBack)
{
    TStorageFixture f;
    const int idField = f.Storage.AddCustomField(QStringLiteral("EventID"));
    QList<qint64> ids;
    for (int i = 0; i < 6; ++i) {
        TcxSchedulerEvent *event = f.Add(QString::number(i), D(2024, 3, 5 + i), D(2024, 3, 5 + i, 1));
        event->SetCustomFieldValueByIndex(idField, i % 2);
        ids.append(event->ID());
    }
    EXPECT_EQ(QSet<qint64>(ids.cbegin(), ids.cend()).size(), 6);
    // Storage order from either end.
    EXPECT_EQ(f.Storage.Events(0)->Caption(), QStringLiteral("0"));
    EXPECT_EQ(f.Storage.Events(f.Storage.Count() - 1)->Caption(), QStringLiteral("5"));
    EXPECT_EQ(f.Storage.Events(6), nullptr);

    // Delete every item of record 1, walking from the last to the first.
    for (int i = f.Storage.Count() - 1; i >= 0; --i)
        if (f.Storage.Events(i)->GetCustomFieldValueByIndex(idField).toInt() == 1)
            f.Storage.Events(i)->Delete();
    ASSERT_EQ(f.Storage.Count(), 3);
    QStringList left;
    for (int i = 0; i < f.Storage.Count(); ++i)
        left.append(f.Storage.Events(i)->Caption());
    EXPECT_EQ(left, (QStringList{"0", "2", "4"}));
    // IDs stay with their items and are never given again.
    EXPECT_EQ(f.Storage.FindEventByID(ids[2])->Caption(), QStringLiteral("2"));
    EXPECT_EQ(f.Storage.FindEventByID(ids[1]), nullptr);
    EXPECT_FALSE(ids.contains(f.Storage.CreateEvent()->ID()));
}

TEST(SchedulerStorageItems, DateRangeInStartOrder)
{
    TStorageFixture f;
    // Made out of start order on purpose.
    f.Add(QStringLiteral("late"), D(2024, 3, 5, 15), D(2024, 3, 5, 16));
    f.Add(QStringLiteral("span"), D(2024, 3, 1, 12), D(2024, 3, 7, 12));   // long, started before
    f.Add(QStringLiteral("early"), D(2024, 3, 5, 8), D(2024, 3, 5, 9));
    f.Add(QStringLiteral("allday"), D(2024, 3, 5), D(2024, 3, 6), true);
    f.Add(QStringLiteral("yesterday"), D(2024, 3, 4, 8), D(2024, 3, 5));   // ends at the range's start
    f.Add(QStringLiteral("tomorrow"), D(2024, 3, 6), D(2024, 3, 6, 1));    // starts at its end
    f.Add(QStringLiteral("point"), D(2024, 3, 5, 12), D(2024, 3, 5, 12));  // no duration
    f.Add(QStringLiteral("early2"), D(2024, 3, 5, 8), D(2024, 3, 5, 8, 30));
    EXPECT_EQ(TStorageFixture::Captions(f.Storage.GetEvents(D(2024, 3, 5), D(2024, 3, 6))),
              (QStringList{"span", "allday", "early", "early2", "point", "late"}));
    // Moving an item re-sorts it.
    f.Storage.Events(0)->MoveTo(D(2024, 3, 5, 7), D(2024, 3, 5, 7, 30));
    EXPECT_EQ(TStorageFixture::Captions(f.Storage.GetEvents(D(2024, 3, 5), D(2024, 3, 6))),
              (QStringList{"span", "allday", "late", "early", "early2", "point"}));
    EXPECT_TRUE(f.Storage.GetEvents(D(2024, 3, 6), D(2024, 3, 6)).isEmpty());
}

TEST(SchedulerStorageItems, LongItemsFoundAndOrderedWithTheShortOnes)
{
    TStorageFixture f;
    // Equal starts, made alternately long and short: storage order decides.
    f.Add(QStringLiteral("long1"), D(2024, 3, 5, 8), D(2024, 3, 9, 8));
    f.Add(QStringLiteral("short2"), D(2024, 3, 5, 8), D(2024, 3, 5, 9));
    f.Add(QStringLiteral("long3"), D(2024, 3, 5, 8), D(2024, 4, 5, 8));
    f.Add(QStringLiteral("short4"), D(2024, 3, 5, 8), D(2024, 3, 5, 8, 30));
    f.Add(QStringLiteral("year"), D(2023, 6, 1), D(2024, 6, 1), true);
    f.Add(QStringLiteral("twodays"), D(2024, 3, 4, 12), D(2024, 3, 6, 12));
    EXPECT_EQ(TStorageFixture::Captions(f.Storage.GetEvents(D(2024, 3, 5), D(2024, 3, 6))),
              (QStringList{"year", "twodays", "long1", "short2", "long3", "short4"}));
    // In the middle of the long ones only they are found.
    EXPECT_EQ(TStorageFixture::Captions(f.Storage.GetEvents(D(2024, 3, 20), D(2024, 3, 21))),
              (QStringList{"year", "long3"}));
    // An item that grows long moves between the lists.
    f.Storage.Events(1)->SetFinish(D(2024, 3, 25));
    EXPECT_EQ(TStorageFixture::Captions(f.Storage.GetEvents(D(2024, 3, 20), D(2024, 3, 21))),
              (QStringList{"year", "short2", "long3"}));
}

TEST(SchedulerStorageItems, FilterCallbackAskedOnQueries)
{
    TStorageFixture f;
    const int label = f.Storage.AddCustomField(QStringLiteral("LabelID"));
    for (int i = 0; i < 4; ++i)
        f.Add(QString::number(i), D(2024, 3, 5, 8 + i), D(2024, 3, 5, 9 + i))->SetCustomFieldValueByIndex(label, i);
    QSignalSpy changed(&f.Storage, &TcxSchedulerStorage::Changed);
    QSet<int> hidden{1, 3};
    int asked = 0;
    f.Storage.SetOnFilterEvent([&](TcxSchedulerEvent *AEvent) {
        ++asked;
        return !hidden.contains(AEvent->GetCustomFieldValueByIndex(label).toInt());
    });
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(TStorageFixture::Captions(f.Storage.GetEvents(D(2024, 3, 5), D(2024, 3, 6))), (QStringList{"0", "2"}));
    EXPECT_EQ(asked, 4);
    EXPECT_EQ(f.Storage.GetEvents(D(2024, 3, 5), D(2024, 3, 6), false).size(), 4);
    hidden.clear();
    f.Storage.FilterChanged();
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(f.Storage.GetEvents(D(2024, 3, 5), D(2024, 3, 6)).size(), 4);
}

TEST(SchedulerStorageNotices, EditingAndUpdatesNotifyOnce)
{
    TStorageFixture f;
    TcxSchedulerEvent *event = f.Add(QStringLiteral("A"), D(2024, 3, 5, 9), D(2024, 3, 5, 10));
    QSignalSpy changed(&f.Storage, &TcxSchedulerStorage::Changed);

    // One change outside any bracket: one notice; setting the same value: none.
    event->SetLocation(QStringLiteral("Room 1"));
    EXPECT_EQ(changed.count(), 1);
    event->SetLocation(QStringLiteral("Room 1"));
    EXPECT_EQ(changed.count(), 1);

    // Begin/end editing: one notice at the end, none when nothing changed.
    f.Add(QStringLiteral("other"), D(2024, 3, 5, 8), D(2024, 3, 5, 8, 30));
    changed.clear();
    EXPECT_EQ(f.Storage.GetEvents(D(2024, 3, 5), D(2024, 3, 6)).size(), 2);   // the start order is made
    event->BeginEditing();
    event->SetCaption(QStringLiteral("B"));
    event->MoveTo(D(2024, 3, 5, 7), D(2024, 3, 5, 7, 30));   // now before "other"
    event->SetLabelColor(TColors::clRed);
    EXPECT_EQ(changed.count(), 0);
    // A query while the notice waits already sees the new times.
    EXPECT_EQ(TStorageFixture::Captions(f.Storage.GetEvents(D(2024, 3, 5, 7), D(2024, 3, 5, 7, 30))), QStringList{"B"});
    EXPECT_TRUE(f.Storage.GetEvents(D(2024, 3, 5, 9), D(2024, 3, 5, 10)).isEmpty());
    f.Storage.Events(1)->Delete();
    changed.clear();
    event->EndEditing();
    EXPECT_EQ(changed.count(), 1);
    changed.clear();
    event->BeginEditing();
    event->EndEditing();
    EXPECT_EQ(changed.count(), 0);

    // Nested updates: one notice at the outermost end, deletions included.
    QSignalSpy deleting(&f.Storage, &TcxSchedulerStorage::EventDeleting);
    f.Storage.BeginUpdate();
    f.Storage.BeginUpdate();
    for (int i = 0; i < 20; ++i)
        f.Add(QString::number(i), D(2024, 3, 6, i % 24), D(2024, 3, 6, i % 24, 30));
    f.Storage.EndUpdate();
    f.Storage.Events(0)->Delete();
    EXPECT_EQ(deleting.count(), 1);   // told at once, before the item goes
    EXPECT_EQ(changed.count(), 0);
    f.Storage.EndUpdate();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(f.Storage.Count(), 20);
    // An unmatched EndUpdate does nothing.
    f.Storage.EndUpdate();
    EXPECT_EQ(changed.count(), 1);
}

TEST(SchedulerStorageResources, ClearedAppendedAndInsertedFirst)
{
    TStorageFixture f;
    f.Storage.AddResource(7, QStringLiteral("Ann"));
    f.Storage.AddResource(8, QStringLiteral("Bob"));
    f.Storage.InsertResource(0, 3, QStringLiteral("Me"));
    ASSERT_EQ(f.Storage.ResourceCount(), 3);
    EXPECT_EQ(f.Storage.Resources(0).Name, QStringLiteral("Me"));
    EXPECT_EQ(f.Storage.Resources(2).ResourceID.toInt(), 8);
    EXPECT_EQ(f.Storage.ResourceIndexOf(7), 1);
    f.Storage.InsertResource(99, 9, QStringLiteral("Eve"));   // past the end: appended
    EXPECT_EQ(f.Storage.Resources(3).Name, QStringLiteral("Eve"));
    f.Storage.ClearResources();
    EXPECT_EQ(f.Storage.ResourceCount(), 0);
    EXPECT_EQ(f.Storage.ResourceIndexOf(7), -1);
}

} // namespace SchedulerStorageTest
