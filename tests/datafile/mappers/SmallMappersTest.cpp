#include "datafile/mappers/CalendarMapper.h"
#include "datafile/DataFileLayer.h"
#include "datafile/mappers/EventItemMapper.h"
#include "datafile/mappers/EventLabelMapper.h"
#include "datafile/mappers/HasSpecialItemInfoUpdater.h"
#include "datafile/mappers/InfoTypeMapper.h"
#include "datafile/connection/KwFIBConnection.h"
#include "datafile/connection/KwFIBDatabase.h"
#include "datafile/mappers/TaskLabelMapper.h"
#include "datafile/mappers/ViewSettingMapper.h"
#include "datafile/mappers/VxModificationTrackObjectBase.h"
#include "persistence/connection/KwConnectionBase.h"
#include "persistence/mapping/MapperRegistry.h"
#include "platform/core/Format.h"
#include "platform/dataset/Field.h"
#include "tests/datafile/schema/SchemaTestSupport.h"
#include "tests/datafile/mappers/TrackTestDataFile.h"

#include <gtest/gtest.h>

// Stand-ins of the domain classes the calendar and the record views define,
// under the names the data-file layer registers its mappers for.
namespace {

// A descriptor that gives one fixed table as both its table name and its actual table name, with
// C_ID as the key field and C_Name as the name field.
class TTableClass : public TDomainClass
{
public:
    TTableClass(const QString &AClassName, const TDomainClass *AParent, QString ATable)
        : TDomainClass(AClassName, AParent), FTable(std::move(ATable))
    {
    }
    QString GetTableName() const override { return FTable; }
    QString GetActualTableName() const override { return FTable; }
    QString GetKeyFieldName() const override { return QStringLiteral("C_ID"); }
    QString GetNameFieldName() const override { return QStringLiteral("C_Name"); }

private:
    QString FTable;
};

class TLabelTableClass : public TTableClass
{
public:
    // Drops the class name's first letter and prefixes T_. For "TEventLabel", mid(1) gives
    // "EventLabel", so the table is T_EventLabel, the table SetUp fills.
    TLabelTableClass(const QString &AClassName, const TDomainClass *AParent)
        : TTableClass(AClassName, AParent, QStringLiteral("T_") + AClassName.mid(1))
    {
    }
};

// Event items are modification-tracked, so this descriptor derives from the tracked class and
// points at T_EventItem. Its name field is C_Subject, the field the tests change.
class TItemTableClass : public TVxModificationTrackObjectClass
{
public:
    using TVxModificationTrackObjectClass::TVxModificationTrackObjectClass;
    QString GetTableName() const override { return QStringLiteral("T_EventItem"); }
    QString GetActualTableName() const override { return GetTableName(); }
    QString GetKeyFieldName() const override { return QStringLiteral("C_ID"); }
    QString GetNameFieldName() const override { return QStringLiteral("C_Subject"); }
};

class TEventLabel : public TDomainObject
{
    QAB_DOMAIN_OBJECT(TEventLabel)
};
class TTaskLabel : public TDomainObject
{
    QAB_DOMAIN_OBJECT(TTaskLabel)
};
class TEvent : public TDomainObject
{
    QAB_DOMAIN_OBJECT(TEvent)
};
class TEventItem : public TVxModificationTrackObjectBase
{
    QAB_DOMAIN_OBJECT(TEventItem)
};

} // namespace

QAB_DEFINE_DOMAIN_CLASS_WITH(TEventLabel, TDomainObject, TLabelTableClass)
QAB_DEFINE_DOMAIN_CLASS_WITH(TTaskLabel, TDomainObject, TLabelTableClass)
QAB_DEFINE_DOMAIN_CLASS_WITH(TEventItem, TVxModificationTrackObjectBase, TItemTableClass)

const TDomainClass &TEvent::ClassType()
{
    // The descriptor takes its table, T_Event, as a third argument, while the label descriptors
    // derive theirs from the name. As a function-local static it is built once, on the first call.
    static const TDomainClassOf<TEvent, TTableClass> descriptor(QStringLiteral("TEvent"), &TDomainObject::ClassType(),
                                                                QStringLiteral("T_Event"));
    return descriptor;
}
namespace {
// Registers the event class during static initialization. The comma expression turns the void call
// into a constant's initializer; the bool itself is never read.
const bool registeredTEvent = (TDomainClassRegistry::Register(TEvent::ClassType()), true);

// The events' mapper as the calendar gives it: it keeps the event's
// changed-occurrence flag, here by whether the event has item rows.
class TFlaggingEventMapper : public TVxDataMapper, public IHasSpecialItemInfoUpdater
{
public:
    // Event IDs in the order the updater was called. The list is static because the tests never
    // hold the mapper instance the registry creates; SetUp clears it.
    static inline QList<int> Calls;
    // Recomputes C_HasSpecialItem for one event from T_EventItem: 1 while any item row references
    // the event, otherwise 0. After event 11's only item is deleted, the flag reads 0.
    void UpdateHasSpecialItemInfo(int AEventID) override
    {
        Calls.append(AEventID);
        TkwConnectionBase *conn = GetConnection();
        // Both %d take the same ID, the first inside the item lookup and the second selecting the
        // event row.
        conn->ExecuteNonQuery(
            Format(QStringLiteral("UPDATE T_Event SET C_HasSpecialItem = IIF(EXISTS(SELECT 1 FROM T_EventItem i "
                                  "WHERE i.C_EventID = %d), 1, 0) WHERE C_ID = %d"),
                   {AEventID, AEventID}));
    }
};

// True only when the registry has a mapper class for AClass and the mapper it makes is an M. A
// class with no mapper class gives false instead of calling a null factory, and the mapper made
// for the check is destroyed on return.
template <class M>
bool MapperOf(const TDomainClass &AClass)
{
    const TDataMapperClass mapperClass = TMapperRegistry::GetMapperClass(AClass);
    const std::unique_ptr<TDataMapper> mapper = mapperClass ? mapperClass() : nullptr;
    return dynamic_cast<M *>(mapper.get()) != nullptr;
}

class SmallMappersTest : public TrackTestDataFileFixture
{
protected:
    void SetUp() override
    {
        TrackTestDataFileFixture::SetUp();
        TFlaggingEventMapper::Calls.clear();
        // The raw database lets rows be inserted outside the mappers. The cast holds because the
        // test file's NewConnection makes a Firebird connection.
        FDatabase = dynamic_cast<TkwFIBConnection *>(File()->Conn())->Database();
        // Three labels of each kind give the delete test a first label (ID 1) to receive records,
        // plus further labels to delete.
        for (const char *table : {"T_EventLabel", "T_TaskLabel"})
            for (int id = 1; id <= 3; ++id)
                TSchemaTestSupport::InsertRow(FDatabase, QString::fromLatin1(table), {{QStringLiteral("C_ID"), id}});
        TSchemaTestSupport::InsertRow(FDatabase, QStringLiteral("T_Calendar"), {{QStringLiteral("C_ID"), 1}});
        TSchemaTestSupport::InsertRow(FDatabase, QStringLiteral("T_Folder"),
                                      {{QStringLiteral("C_ID"), 1}, {QStringLiteral("C_InfoTypeID"), 1}});
    }

    void TearDown() override
    {
        // The event class keeps the default mapper after the layer registers (the registration
        // test checks this), so re-registering would not undo the flag test's swap. The default is
        // therefore restored explicitly first.
        TMapperRegistry::RegisterMapperClass(TEvent::ClassType(), DataMapperClassOf<TVxDataMapper>());
        RegisterDataFileLayer();   // the registrations of the program again
        TrackTestDataFileFixture::TearDown();
    }

    // Reads the first column of the first row as an int. An empty result is an invalid QVariant,
    // which reads as 0.
    int Int(const QString &ASQL) { return Scalar(ASQL).toInt(); }

    TFIBDatabase *FDatabase = nullptr;
};

} // namespace

TEST_F(SmallMappersTest, TheDataFileLayerRegistersEachMapperForItsClassName)
{
    EXPECT_TRUE(MapperOf<TEventLabelMapper>(TEventLabel::ClassType()));
    EXPECT_TRUE(MapperOf<TTaskLabelMapper>(TTaskLabel::ClassType()));
    EXPECT_TRUE(MapperOf<TEventItemMapper>(TEventItem::ClassType()));
    // The others by name: their classes lie in the layers above.
    const struct {
        const char *ClassName;
        // Each entry pairs a class name with MapperOf instantiated for the mapper expected under
        // that name.
        bool (*Check)(const TDomainClass &);
    } named[] = {{"TInfoType", &MapperOf<TInfoTypeMapper>},
                 {"TCalendar", &MapperOf<TCalendarMapper>},
                 {"TViewSetting", &MapperOf<TViewSettingMapper>}};
    for (const auto &entry : named) {
        SCOPED_TRACE(entry.ClassName);
        // A throwaway descriptor with only the class name and no table. The lookup succeeding for
        // it shows that these mappers are found by name alone.
        const TDomainClassOf<TEvent, TTableClass> stand(QString::fromLatin1(entry.ClassName),
                                                        &TDomainObject::ClassType(), QString());
        EXPECT_TRUE(entry.Check(stand));
    }
    // The events keep the default mapper.
    EXPECT_FALSE(MapperOf<TEventItemMapper>(TEvent::ClassType()));
}

TEST_F(SmallMappersTest, DeletingALabelRetiresItAndTheFileMovesItsRecordsToTheFirstLabel)
{
    // Task 7 is attached to label 3, the label about to be deleted.
    TSchemaTestSupport::InsertRow(FDatabase, QStringLiteral("T_Task"),
                                  {{QStringLiteral("C_ID"), 7}, {QStringLiteral("C_LabelID"), 3}});
    auto label = TDomainObject::New<TTaskLabel>(3);
    ASSERT_FALSE(label->IsNew());
    // Deleting sets C_DeletedFlag rather than removing the row, and task 7 moves to label 1. The
    // live task labels go from 3 to 2.
    label->Delete();
    EXPECT_EQ(Int(QStringLiteral("SELECT C_DeletedFlag FROM T_TaskLabel WHERE C_ID = 3")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT C_LabelID FROM T_Task WHERE C_ID = 7")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM T_TaskLabel WHERE C_DeletedFlag = 0")), 2);

    // No records reference event label 2, so only its own flag changes; label 1 stays live.
    auto eventLabel = TDomainObject::New<TEventLabel>(2);
    eventLabel->Delete();
    EXPECT_EQ(Int(QStringLiteral("SELECT C_DeletedFlag FROM T_EventLabel WHERE C_ID = 2")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT C_DeletedFlag FROM T_EventLabel WHERE C_ID = 1")), 0);
}

TEST_F(SmallMappersTest, EveryWriteOfAChangedOccurrenceUpdatesItsEventsFlag)
{
    // Swaps in the flag-keeping mapper for events; TearDown restores the default.
    TMapperRegistry::RegisterMapperClass(TEvent::ClassType(), DataMapperClassOf<TFlaggingEventMapper>());
    for (int id : {11, 12})
        TSchemaTestSupport::InsertRow(FDatabase, QStringLiteral("T_Event"),
                                      {{QStringLiteral("C_ID"), id}, {QStringLiteral("C_HasSpecialItem"), 0}});
    // Item 21 belongs to event 11; event 12 starts with no items.
    TSchemaTestSupport::InsertRow(FDatabase, QStringLiteral("T_EventItem"),
                                  {{QStringLiteral("C_ID"), 21}, {QStringLiteral("C_EventID"), 11}});
    const QString flagOf = QStringLiteral("SELECT C_HasSpecialItem FROM T_Event WHERE C_ID = %1");

    auto item = TDomainObject::New<TEventItem>(21);
    item->FieldByName(QStringLiteral("C_Subject"))->SetAsString(QStringLiteral("Moved"));
    // Saving the existing item calls the updater once with its event ID, 11, and the flag becomes
    // 1.
    item->Save();
    EXPECT_EQ(TFlaggingEventMapper::Calls, QList<int>{11});
    EXPECT_EQ(Int(flagOf.arg(11)), 1);

    // A copy for the other event: inserted.
    std::unique_ptr<TDomainObject> copy = item->Clone(false);
    // Clone(false) keeps the item's type, so the cast succeeds. SetAsNew together with the new
    // event ID makes the next save an insert under event 12.
    auto *other = dynamic_cast<TEventItem *>(copy.get());
    ASSERT_NE(other, nullptr);
    other->SetAsNew();
    other->SetIDFieldValue(QStringLiteral("C_EventID"), 12);
    other->Save();
    EXPECT_EQ(TFlaggingEventMapper::Calls, (QList<int>{11, 12}));
    EXPECT_EQ(Int(flagOf.arg(12)), 1);

    // Deleting item 21 calls the updater for 11 a third time. With its only item gone, the flag
    // drops to 0, while event 12 keeps the copy and stays at 1.
    item->Delete();
    EXPECT_EQ(TFlaggingEventMapper::Calls, (QList<int>{11, 12, 11}));
    EXPECT_EQ(Int(flagOf.arg(11)), 0);   // no changed occurrence left
    EXPECT_EQ(Int(flagOf.arg(12)), 1);
}

TEST_F(SmallMappersTest, WithoutAFlagKeepingEventMapperTheItemIsWrittenAlone)
{
    TSchemaTestSupport::InsertRow(FDatabase, QStringLiteral("T_Event"),
                                  {{QStringLiteral("C_ID"), 11}, {QStringLiteral("C_HasSpecialItem"), 0}});
    TSchemaTestSupport::InsertRow(FDatabase, QStringLiteral("T_EventItem"),
                                  {{QStringLiteral("C_ID"), 21}, {QStringLiteral("C_EventID"), 11}});
    auto item = TDomainObject::New<TEventItem>(21);
    item->FieldByName(QStringLiteral("C_Subject"))->SetAsString(QStringLiteral("Moved"));
    // The default event mapper is registered here, so the item is saved and deleted without any
    // flag update.
    EXPECT_NO_THROW(item->Save());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_Subject FROM T_EventItem WHERE C_ID = 21")).toString(),
              QStringLiteral("Moved"));
    EXPECT_NO_THROW(item->Delete());
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM T_EventItem")), 0);
    // SetUp cleared the list, so it being empty shows the flag mapper was never called.
    EXPECT_TRUE(TFlaggingEventMapper::Calls.isEmpty());
}
