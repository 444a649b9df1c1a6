/*
 * Tests the event and task label objects over a fresh Firebird data file: built-in names in the
 * current language, reading and writing label rows, the label class answers, the deletion checks
 * and the lookup of labels in use. The fixture registers the data file layer, the schema, the file
 * class, the connection provider and the calendar layer, then creates a new file whose
 * T_EventLabel and T_TaskLabel tables hold the built-in labels; TearDown undoes this and resets
 * the language. Labels are loaded by ID with TDomainObject::New and written with Save. The helper
 * inserts and the Int query check the rows with plain SQL, each statement in its own transaction.
 */
#include "calendar/labels/DefaultLabels.h"
#include "calendar/labels/EventLabel.h"
#include "calendar/labels/EventTaskLabelGatewayBase.h"
#include "calendar/labels/TaskLabel.h"

#include "calendar/Calendar.h"
#include "calendar/CalendarLayer.h"
#include "datafile/DataFileLayer.h"
#include "datafile/dbfile/Vx5FirebirdDBFile.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "foundation/i18n/KwMultiLang.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/schema/DataSchema.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/Exception.h"
#include "platform/dataset/Field.h"
#include "records/core/InfoObject.h"
#include "tests/foundation/KwLanguageStringsStub.h"
#include "tests/support/firebird/FirebirdTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A new data file of the current format, made by the sole file object as the
// program makes it, with its built-in labels.
class EventTaskLabelTest : public testing::Test
{
protected:
    void SetUp() override
    {
        TFirebirdTestSupport::PrepareEngine();
        RegisterDataFileLayer();
        TkwDataSchema::Sole();
        TVxDBFileBase::RegisterSoleClass(DBFileClassOf<TVx5FirebirdDBFile>());
        TVxDBFileBase::InstallCurrConnectionProvider();
        // The calendar rows that events refer to.
        RegisterCalendarLayer();
        // Each test creates a new file, so changes to label rows never carry over from one test to
        // the next.
        TVxDBFileBase::Sole()->New(TFirebirdTestSupport::NewFileName(QStringLiteral("labels")), QString());
    }
    void TearDown() override
    {
        // A test that installs another language would otherwise leave it in place for the next
        // test.
        TkwMultiLang::Sole()->SetLanguageFile(QStringLiteral("English.lng"), nullptr);
        // The file is closed before the sole file object is freed and the provider cleared,
        // undoing SetUp.
        TVxDBFileBase::Sole()->Close(nullptr, false, false);
        TVxDBFileBase::FreeSole();
        UnregisterCalendarLayer();
        SetCurrConnectionProvider({});
    }

    static TkwConnectionBase *Conn() { return GetCurrConnection(); }
    // Each statement commits on its own, so its rows are in place before the label objects are
    // read afterwards.
    static void Exec(const QString &ASQL)
    {
        Conn()->BeginTrans();
        Conn()->ExecuteNonQuery(ASQL);
        Conn()->CommitTrans();
    }
    static int Int(const QString &ASQL)
    {
        const IDataSetSourcePtr rows = Conn()->ExecuteReader(ASQL);
        EXPECT_FALSE(rows->Eof()) << ASQL.toStdString();
        // A missing row fails the EXPECT above and returns -99999, a value that none of the IDs,
        // types or colours compared here takes, so the caller's check fails too.
        return rows->Eof() ? -99999 : rows->Fields().Field(0)->AsInteger();
    }
    // Writes a live event with label ALabelID and fixed values for the other columns; the ID,
    // padded to twelve digits, ends the GUID, so each ID gets its own GUID.
    static void InsertEvent(int AID, int ALabelID)
    {
        Exec(QStringLiteral(
                 "INSERT INTO T_Event (C_ID, C_Private, C_CreationTime, C_LastModificationTime, C_GUID, "
                 "C_DeletedFlag, C_AttachmentFlag, C_HasSpecialItem, C_LabelID, C_StartTime, C_EndTime, "
                 "C_AllDayFlag, C_Priority, C_RemindType, C_RecurrencePattern, C_CalendarID, C_Workdays, "
                 "C_FirstDayOfWeek) VALUES (%1, 0, CURRENT_TIMESTAMP, CURRENT_TIMESTAMP, "
                 "'{00000000-0000-0000-0000-%2}', 0, 0, 0, %3, CURRENT_TIMESTAMP, CURRENT_TIMESTAMP, 0, 1, 0, 0, "
                 "1, 62, 1)")
                 .arg(AID)
                 .arg(AID, 12, 10, QLatin1Char('0'))
                 .arg(ALabelID));
    }
    // A changed occurrence of event AEventID; C_UseOwnLabel is 1, so it keeps its own label
    // ALabelID apart from the event's label.
    static void InsertChangedOccurrence(int AID, int AEventID, int ALabelID)
    {
        Exec(QStringLiteral(
                 "INSERT INTO T_EventItem (C_ID, C_CreationTime, C_LastModificationTime, C_GUID, C_EventID, "
                 "C_ScheduledTime, C_LabelID, C_StartTime, C_EndTime, C_AllDayFlag, C_Priority, C_RemindType, "
                 "C_UseOwnLabel, C_UseOwnSubject, C_UseOwnLocation, C_UseOwnTimeSetting, C_UseOwnPriority, "
                 "C_UseOwnRemindSetting, C_UseOwnRemindSound, C_UseOwnRemindActions, C_UseOwnComment, "
                 "C_UseOwnMobileComment) VALUES (%1, CURRENT_TIMESTAMP, CURRENT_TIMESTAMP, "
                 "'{10000000-0000-0000-0000-%2}', %3, CURRENT_TIMESTAMP, %4, CURRENT_TIMESTAMP, CURRENT_TIMESTAMP, "
                 "0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0)")
                 .arg(AID)
                 .arg(AID, 12, 10, QLatin1Char('0'))
                 .arg(AEventID)
                 .arg(ALabelID));
    }
    // A live task with label ALabelID that uses its ID as its C_Order; its GUID prefix differs
    // from the event and occurrence prefixes.
    static void InsertTask(int AID, int ALabelID)
    {
        Exec(QStringLiteral(
                 "INSERT INTO T_Task (C_ID, C_Private, C_CreationTime, C_LastModificationTime, C_GUID, C_Order, "
                 "C_DeletedFlag, C_AttachmentFlag, C_LabelID, C_EndTimeIsNull, C_AllDayFlag, C_Priority, C_State, "
                 "C_CompletedFlag, C_CompletionPercent, C_RemindType, C_RecurrencePattern, "
                 "C_RecurrenceOnCompletionTime, C_CalendarID, C_Workdays, C_FirstDayOfWeek) VALUES (%1, 0, "
                 "CURRENT_TIMESTAMP, CURRENT_TIMESTAMP, '{20000000-0000-0000-0000-%2}', %1, 0, 0, %3, 1, 0, 1, 0, "
                 "0, 0, 0, 0, 0, 1, 62, 1)")
                 .arg(AID)
                 .arg(AID, 12, 10, QLatin1Char('0'))
                 .arg(ALabelID));
    }
    // Reads the C_ID of every row and uses up the reader, so the columns asked for must include
    // C_ID.
    static QList<int> IDs(const IDataSetSourcePtr &ARows)
    {
        QList<int> ids;
        for (; !ARows->Eof(); ARows->Next())
            ids.append(ARows->FieldByName(u"C_ID")->AsInteger());
        return ids;
    }
};

TEST_F(EventTaskLabelTest, BuiltInLabelsShowTheirTypeNameInTheCurrentLanguageUntilRenamed)
{
    // A built-in label's type is its ID minus one: event ID 9 is type 8, Birthday, and task ID 4
    // is type 3, shown as Custom 3.
    auto birthday = TDomainObject::New<TEventLabel>(9);
    auto none = TDomainObject::New<TEventLabel>(1);
    auto custom = TDomainObject::New<TTaskLabel>(4);
    // ID 13 lies past the twelve built-in rows.
    auto reserved = TDomainObject::New<TEventLabel>(13);
    EXPECT_EQ(birthday->GetName(), QStringLiteral("Birthday"));
    EXPECT_EQ(none->GetName(), QStringLiteral("None"));
    EXPECT_EQ(custom->GetName(), QStringLiteral("Custom 3"));
    // A reserved row is no built-in label: it has no name until given one.
    EXPECT_EQ(reserved->GetName(), QString());

    // The names are asked for again after the install, so objects made before it still follow the
    // language at each call.
    TKwLanguageStringsStub::Install(
        QStringLiteral("German.lng"),
        {{"Strings", "EventLabelTypeName_Birthday", QStringLiteral("Geburtstag")},
         {"Strings", "NoneWithoutBracket", QStringLiteral("Keine")},
         {"Strings", "EventTaskLabelTypeName_ReservedFmt", QStringLiteral("Eigene %d")}});
    EXPECT_EQ(birthday->GetName(), QStringLiteral("Geburtstag"));
    EXPECT_EQ(none->GetName(), QStringLiteral("Keine"));
    // The reserved format fills in the type number, here 3.
    EXPECT_EQ(custom->GetName(), QStringLiteral("Eigene 3"));

    // Renamed (in German), the name stays whatever the language.
    birthday->SetName(QStringLiteral("Kindergeburtstage"));
    birthday->Save();
    custom->SetName(QStringLiteral("Garten"));
    custom->Save();
    // Once saved, a row's own name wins over the language strings: after switching back to English
    // the renamed rows keep their German names, while label 1 of either table shows the English
    // None.
    TkwMultiLang::Sole()->SetLanguageFile(QStringLiteral("English.lng"), nullptr);
    EXPECT_EQ(TDomainObject::New<TEventLabel>(9)->GetName(), QStringLiteral("Kindergeburtstage"));
    EXPECT_EQ(TDomainObject::New<TTaskLabel>(4)->GetName(), QStringLiteral("Garten"));
    EXPECT_EQ(TDomainObject::New<TEventLabel>(1)->GetName(), QStringLiteral("None"));
    EXPECT_EQ(TDomainObject::New<TTaskLabel>(1)->GetName(), QStringLiteral("None"));
}

TEST_F(EventTaskLabelTest, RowsReadAndWriteThroughTheirProperties)
{
    // Label 12, the last built-in row, has order 12 and type 11, the holiday type.
    auto holiday = TDomainObject::New<TEventLabel>(12);
    EXPECT_FALSE(holiday->GetDeletedFlag());
    EXPECT_EQ(holiday->GetOrder(), 12);
    EXPECT_EQ(holiday->GetColor(), 12582860);
    EXPECT_EQ(holiday->GetLabelType(), 11);
    EXPECT_EQ(holiday->GetEventLabelType(), eltHoliday);
    EXPECT_EQ(holiday->GetTableName(), QStringLiteral("T_EventLabel"));

    holiday->SetEventLabelType(eltPhoneCall);
    holiday->SetColor(255);
    holiday->SetOrder(3);
    holiday->Save();
    // eltPhoneCall is stored as type 10, its place in the type-name list.
    EXPECT_EQ(Int(QStringLiteral("SELECT C_LabelType FROM T_EventLabel WHERE C_ID = 12")), 10);
    EXPECT_EQ(Int(QStringLiteral("SELECT C_Color FROM T_EventLabel WHERE C_ID = 12")), 255);
    EXPECT_EQ(Int(QStringLiteral("SELECT C_Order FROM T_EventLabel WHERE C_ID = 12")), 3);

    // Row 20 is a reserved row: flagged deleted, user-defined, with a task label type of -1.
    auto reserved = TDomainObject::New<TTaskLabel>(20);
    EXPECT_TRUE(reserved->GetDeletedFlag());
    EXPECT_EQ(reserved->GetLabelType(), UserDefinedLabelType);
    EXPECT_EQ(reserved->GetTaskLabelType(), static_cast<TTaskLabelType>(-1));
    reserved->SetTaskLabelType(tltReserved11);
    reserved->SetDeletedFlag(false);
    reserved->Save();
    EXPECT_EQ(Int(QStringLiteral("SELECT C_LabelType FROM T_TaskLabel WHERE C_ID = 20")), 11);
    EXPECT_EQ(Int(QStringLiteral("SELECT C_DeletedFlag FROM T_TaskLabel WHERE C_ID = 20")), 0);
    // Only the task table changed.
    EXPECT_EQ(Int(QStringLiteral("SELECT C_DeletedFlag FROM T_EventLabel WHERE C_ID = 20")), 1);

    // A new label object starts as a user's label in use, without colour.
    auto made = TDomainObject::New<TEventLabel>();
    EXPECT_FALSE(made->GetDeletedFlag());
    EXPECT_EQ(made->GetLabelType(), UserDefinedLabelType);
    EXPECT_EQ(made->GetColor(), TVx5FirebirdDBFile::NoLabelColor);
    // A new label belongs to the event label class, the same object that LabelClassOf returns for
    // TEventLabel.
    EXPECT_EQ(&made->LabelClassType(), &TEventTaskLabelBase::LabelClassOf(TEventLabel::ClassType()));
}

TEST(EventTaskLabelClassTest, ClassAnswers)
{
    // LabelClassOf maps a label class type to its class object; the checks below compare the
    // answers of the event and task label classes.
    const TEventTaskLabelClass &events = TEventTaskLabelBase::LabelClassOf(TEventLabel::ClassType());
    const TEventTaskLabelClass &tasks = TEventTaskLabelBase::LabelClassOf(TTaskLabel::ClassType());
    EXPECT_EQ(events.GetLabelManagerCaption(), QStringLiteral("Event Labels"));
    EXPECT_EQ(tasks.GetLabelManagerCaption(), QStringLiteral("Task Labels"));
    EXPECT_EQ(events.GetDefaultLabelType(), 0);
    EXPECT_EQ(tasks.GetDefaultLabelType(), 0);
    EXPECT_EQ(events.GetUserDefinedLabelType(), -1);
    EXPECT_EQ(tasks.GetUserDefinedLabelType(), -1);
    // Among event label types -1 to 11, only Birthday, Anniversary and Holiday may not be deleted;
    // each task label type in that range may be.
    for (int type = -1; type <= 11; ++type) {
        const bool kept = type == eltBirthday || type == eltAnniversary || type == eltHoliday;
        EXPECT_EQ(events.CanDeleteLabelType(type), !kept) << type;
        EXPECT_TRUE(tasks.CanDeleteLabelType(type)) << type;
    }
    // The server event of label changes is named after the table.
    EXPECT_EQ(events.GetTableNameWithoutPrefix(), QStringLiteral("EventLabel"));
    EXPECT_EQ(tasks.GetTableNameWithoutPrefix(), QStringLiteral("TaskLabel"));
    EXPECT_EQ(events.GetPhysicalTableName(), QStringLiteral("T_EventLabel"));
    EXPECT_EQ(tasks.GetPhysicalTableName(), QStringLiteral("T_TaskLabel"));

    // The base leaves them unanswered; other classes are no label classes.
    const TEventTaskLabelClass &base = TEventTaskLabelBase::LabelClassOf(TEventTaskLabelBase::ClassType());
    // The base class has no answers of its own and throws EAbstractError for each of them.
    EXPECT_THROW(base.GetLabelManagerCaption(), EAbstractError);
    EXPECT_THROW(base.CanDeleteLabelType(0), EAbstractError);
    EXPECT_THROW(base.GetDefaultLabelType(), EAbstractError);
    EXPECT_THROW(base.GetUserDefinedLabelType(), EAbstractError);
    // A class that is not a label class, here TCalendar, throws EInvalidOperation.
    EXPECT_THROW(TEventTaskLabelBase::LabelClassOf(TCalendar::ClassType()), EInvalidOperation);
}

TEST(EventTaskLabelClassTest, TypeNames)
{
    // English is set so the names below are the English ones, whatever an earlier test installed.
    TkwMultiLang::Sole()->SetLanguageFile(QStringLiteral("English.lng"), nullptr);
    // Type n is the n-th name: 0 is None and 11 is Holiday.
    const QStringList eventNames{"None",     "Important",    "Business",        "Personal",
                                 "Vacation", "Must Attend",  "Travel Required", "Needs Preparation",
                                 "Birthday", "Anniversary",  "Phone Call",      "Holiday"};
    for (int type = 0; type < eventNames.size(); ++type)
        EXPECT_EQ(TEventLabel::GetEventLabelTypeName(type), eventNames[type]) << type;
    EXPECT_EQ(TTaskLabel::GetTaskLabelTypeName(tltNone), QStringLiteral("None"));
    // Task types 1 to 11 read Custom n.
    for (int type = 1; type <= 11; ++type)
        EXPECT_EQ(TTaskLabel::GetTaskLabelTypeName(type), QStringLiteral("Custom %1").arg(type)) << type;
    // Types outside 0 to 11 have no name in either class.
    for (int type : {-1, 12, 100}) {
        EXPECT_EQ(TEventLabel::GetEventLabelTypeName(type), QString()) << type;
        EXPECT_EQ(TTaskLabel::GetTaskLabelTypeName(type), QString()) << type;
    }
}

TEST_F(EventTaskLabelTest, LabelHasBeenDeletedWhenMissingOrFlagged)
{
    // A missing row such as 60 and the flagged reserved row 13 both count as deleted; the live
    // built-in rows 1 and 12 do not.
    for (const QString table : {QStringLiteral("T_EventLabel"), QStringLiteral("T_TaskLabel")}) {
        EXPECT_TRUE(TEventTaskLabelGatewayBase::LabelHasBeenDeleted(table, 60)) << table.toStdString();
        EXPECT_TRUE(TEventTaskLabelGatewayBase::LabelHasBeenDeleted(table, 13)) << table.toStdString();
        EXPECT_FALSE(TEventTaskLabelGatewayBase::LabelHasBeenDeleted(table, 1)) << table.toStdString();
        EXPECT_FALSE(TEventTaskLabelGatewayBase::LabelHasBeenDeleted(table, 12)) << table.toStdString();
    }
    // Delete on an event label flags only that row in T_EventLabel; task label 7 stays live.
    TDomainObject::New<TEventLabel>(7)->Delete();
    EXPECT_TRUE(TEventTaskLabelGatewayBase::LabelHasBeenDeleted(QStringLiteral("T_EventLabel"), 7));
    EXPECT_FALSE(TEventTaskLabelGatewayBase::LabelHasBeenDeleted(QStringLiteral("T_TaskLabel"), 7));
}

TEST_F(EventTaskLabelTest, FlaggingALabelDeletedMovesItsRecordsToTheDefaultLabel)
{
    // The events, their changed occurrences and the tasks cross labels 5 and 3, so the checks
    // below can tell moved rows from kept ones.
    InsertEvent(101, 5);
    InsertEvent(102, 3);
    InsertChangedOccurrence(201, 102, 5);
    InsertChangedOccurrence(202, 101, 3);
    InsertTask(301, 5);
    InsertTask(302, 3);

    auto label = TDomainObject::New<TEventLabel>(5);
    label->SetDeletedFlag(true);
    // Saving the flag moves the event and the changed occurrence with label 5 to label 1, the
    // default label of type 0; those with label 3 stay.
    label->Save();
    EXPECT_EQ(Int(QStringLiteral("SELECT C_LabelID FROM T_Event WHERE C_ID = 101")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT C_LabelID FROM T_Event WHERE C_ID = 102")), 3);
    EXPECT_EQ(Int(QStringLiteral("SELECT C_LabelID FROM T_EventItem WHERE C_ID = 201")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT C_LabelID FROM T_EventItem WHERE C_ID = 202")), 3);
    // The task labels are another table.
    EXPECT_EQ(Int(QStringLiteral("SELECT C_LabelID FROM T_Task WHERE C_ID = 301")), 5);
    EXPECT_TRUE(TEventTaskLabelGatewayBase::LabelHasBeenDeleted(QStringLiteral("T_EventLabel"), 5));

    // Removing a task label through its mapper retires the row the same way.
    TDomainObject::New<TTaskLabel>(5)->Delete();
    // Task 301 moves from label 5 to label 1, and task 302 keeps label 3.
    EXPECT_EQ(Int(QStringLiteral("SELECT C_LabelID FROM T_Task WHERE C_ID = 301")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT C_LabelID FROM T_Task WHERE C_ID = 302")), 3);
    // The task label row itself is kept and only flagged.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM T_TaskLabel WHERE C_ID = 5")), 1);
}

TEST_F(EventTaskLabelTest, FindAllExcludeDeletedListsTheLabelsInUseInTheAskedOrder)
{
    const QString table = QStringLiteral("T_EventLabel");
    // The arguments are the table, the dataset kind, the column list and the ORDER BY column; the
    // twelve live built-in labels come in ID order.
    EXPECT_EQ(IDs(TEventTaskLabelGatewayBase::FindAllExcludeDeleted(table, dstReader, QStringLiteral("*"),
                                                                     QStringLiteral("C_Order"))),
              (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));

    // The user moves "Business" to the end, removes "Important" and adds a
    // label in a reserved row at the top.
    auto business = TDomainObject::New<TEventLabel>(3);
    business->SetOrder(100);
    business->Save();
    TDomainObject::New<TEventLabel>(2)->Delete();
    auto added = TDomainObject::New<TEventLabel>(20);
    added->SetDeletedFlag(false);
    added->SetOrder(0);
    added->SetName(QStringLiteral("Errands"));
    // Row 20 is revived by clearing its flag and is put first with order 0.
    added->Save();

    const IDataSetSourcePtr rows = TEventTaskLabelGatewayBase::FindAllExcludeDeleted(
        table, dstReader, QStringLiteral("C_ID, C_Name"), QStringLiteral("C_Order"));
    // 20 with order 0 leads, 2 is gone and 3 with order 100 comes last; the others keep their
    // order.
    EXPECT_EQ(IDs(rows), (QList<int>{20, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 3}));
    // The task labels did not change.
    EXPECT_EQ(IDs(TEventTaskLabelGatewayBase::FindAllExcludeDeleted(QStringLiteral("T_TaskLabel"), dstReader,
                                                                     QStringLiteral("C_ID"), QStringLiteral("C_ID"))),
              (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST_F(EventTaskLabelTest, DefaultLabelsAreTheColoursOfANewFile)
{
    // (ID, colour) of the built-in labels as they are published.
    const TDefaultLabelInfos expected{{{1, 536870912},
                                       {2, 8689404},
                                       {3, 14982788},
                                       {4, 6610596},
                                       {5, 13952740},
                                       {6, 7649020},
                                       {7, 16051844},
                                       {8, 8703700},
                                       {9, 16033476},
                                       {10, 12897956},
                                       {11, 7661308},
                                       {12, 12582860}}};
    // The built-in event labels and task labels share one list.
    EXPECT_EQ(DefaultEventLabels(), expected);
    EXPECT_EQ(DefaultTaskLabels(), expected);
    // A new file must hold exactly these colours in both label tables, each row with a C_LabelType
    // one less than its ID.
    for (const QString table : {QStringLiteral("T_EventLabel"), QStringLiteral("T_TaskLabel")})
        for (const TDefaultLabelInfo &label : expected) {
            EXPECT_EQ(Int(QStringLiteral("SELECT C_Color FROM %1 WHERE C_ID = %2").arg(table).arg(label.ID)),
                      label.Color)
                << table.toStdString() << " " << label.ID;
            EXPECT_EQ(Int(QStringLiteral("SELECT C_LabelType FROM %1 WHERE C_ID = %2").arg(table).arg(label.ID)),
                      label.ID - 1);
        }
}

} // namespace
