/*
 * Tests the static queries of TEventGateway against one suite data file that SetUpTestSuite seeds
 * once with one-off and recurring events placed inside, across and just outside a three-day range.
 * The range tests check both the generated WHERE text and the IDs of the rows it selects; IDsOf
 * sorts those IDs, so the query's own row order never matters. The other tests look up duplicates,
 * holidays, anniversaries and changed occurrences, adding rows of their own through InsertEvent
 * and Exec. Because every test shares the seeded table, the holiday test deletes the rows it adds
 * before it ends.
 */
#include "calendar/events/EventGateway.h"

#include "records/contacts/Contact.h"
#include "tests/calendar/events/EventsFile.h"

#include <QtCore/QList>

#include <algorithm>
#include <memory>

namespace {

// The range of the table below: 10 to 12 March 2024, so the prefilter's end
// is 13 March, midnight.
constexpr int RangeYear = 2024;

// Walks the set from First to Eof and collects C_ID. It leaves the caller's cursor at Eof, and an
// empty set yields an empty list.
QList<int> IDsOf(const IDataSetSourcePtr &ARows)
{
    QList<int> ids;
    for (ARows->First(); !ARows->Eof(); ARows->Next())
        ids.append(ARows->FieldByName(u"C_ID")->AsInteger());
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace

// The seeded rows live for the whole suite, not for one test, so a row a test adds is seen by
// every later test unless that test removes it.
class EventGatewayTest : public EventsFileTest
{
protected:
    static void SetUpTestSuite()
    {
        // The base setup must run first so the data file exists before InsertEvent writes to it.
        EventsFileTest::SetUpTestSuite();
        const auto day = [](int ADay, int AHour = 0, int AMinute = 0) { return At(RangeYear, 3, ADay, AHour, AMinute); };
        // One-off events around the range.
        InsertEvent({.ID = 101, .Subject = "inside", .Start = day(11, 10), .End = day(11, 11)});
        // Starts before the range and ends at 09:00 on 10 March, after From, so it matches the
        // branch for events already running at the start.
        InsertEvent({.ID = 102, .Subject = "lasting into", .Start = day(9, 10), .End = day(10, 9)});
        // Ends exactly at From; the test of C_EndTime against From is strict, so this event is
        // left out.
        InsertEvent({.ID = 103, .Subject = "ends at the start", .Start = day(9, 10), .End = day(10)});
        // Starts exactly at the end bound of 13 March, midnight; the test of C_StartTime against
        // that bound is strict, so this event is left out.
        InsertEvent({.ID = 104, .Subject = "starts at the end", .Start = day(13), .End = day(13, 1)});
        // Starts at 23:30 on the last day, which is before the end bound, so it is found even
        // though it runs past that bound.
        InsertEvent({.ID = 105, .Subject = "last half hour", .Start = day(12, 23, 30), .End = day(13, 0, 30)});
        // Same times as 101 but in the recycle bin, so only a clause on C_DeletedFlag brings it
        // back.
        InsertEvent({.ID = 106, .Subject = "binned", .Start = day(11, 10), .End = day(11, 11), .Deleted = true});
        // Starts exactly at From, which the inclusive lower bound admits; label 9 serves the
        // "caller narrows" case.
        InsertEvent({.ID = 107, .Subject = "at the very start", .Start = day(10), .End = day(10, 1), .LabelID = 9});
        // Recurring events.
        InsertEvent({.ID = 201, .Subject = "daily from March", .Pattern = rpDaily, .Start = day(1, 9),
                     .End = day(1, 10), .RecurrenceStart = day(1), .LabelID = 9});
        // Its series starts on 13 March, which is not before the end bound, so it is left out.
        InsertEvent({.ID = 202, .Subject = "daily from after", .Pattern = rpDaily, .Start = day(13, 9),
                     .End = day(13, 10), .RecurrenceStart = day(13)});
        // Starts in 2025, but the branch for series with changed occurrences has no date test, so
        // it still matches.
        InsertEvent({.ID = 203, .Subject = "changed, from 2025", .Pattern = rpWeekly,
                     .Start = At(2025, 1, 1, 9), .End = At(2025, 1, 1, 10), .RecurrenceStart = At(2025, 1, 1),
                     .HasSpecialItem = true});
        // A recurring event in the recycle bin: it matches the range and is removed only by the
        // deleted flag.
        InsertEvent({.ID = 204, .Subject = "recurring binned", .Pattern = rpDaily, .Start = day(1, 9),
                     .End = day(1, 10), .RecurrenceStart = day(1), .Deleted = true});
    }

    // The range passed to the gateway is 10 March to 12 March, both midnight; the expected SQL
    // uses 13 March as its end.
    static TDateTime From() { return At(RangeYear, 3, 10); }
    static TDateTime To() { return At(RangeYear, 3, 12); }
};

TEST_F(EventGatewayTest, OccursInRangeWhereText)
{
    TkwConnectionBase *conn = GetCurrConnection();
    const QString from = conn->DateTimeToSQL(From());
    const QString end = conn->DateTimeToSQL(At(RangeYear, 3, 13));
    // Pins the literal form the connection writes, so the expected text below matches whatever the
    // gateway builds with the same call.
    EXPECT_EQ(from, QStringLiteral("'2024-03-10 00:00:00'"));
    // The four ORed branches are: one-off events starting in [from, end), one-off events starting
    // before from and ending after it, series without changed occurrences that start before end,
    // and series with changed occurrences, which match at any date.
    const QString expected =
        QStringLiteral("(C_DeletedFlag = 0) AND ((C_RecurrencePattern = 0) AND (C_StartTime >= %1) AND "
                       "(C_StartTime < %2) OR (C_RecurrencePattern = 0) AND (C_StartTime < %1) AND (C_EndTime > %1) "
                       "OR (C_RecurrencePattern <> 0) AND (C_HasSpecialItem = 0) AND (C_RecurrenceStartDate < %2) OR "
                       "(C_RecurrencePattern <> 0) AND (C_HasSpecialItem <> 0) )")
            .arg(from, end);
    // An empty caller clause adds nothing after the range test.
    EXPECT_EQ(TEventGateway::OccursInRangeWhere(From(), To(), QString()), expected);
    // A caller clause is appended in parentheses after AND.
    EXPECT_EQ(TEventGateway::OccursInRangeWhere(From(), To(), QStringLiteral("C_LabelID = 9")),
              expected + QStringLiteral(" AND (C_LabelID = 9)"));
    // The caller's clause on the recycle bin stands alone.
    EXPECT_EQ(TEventGateway::OccursInRangeWhere(From(), To(), QStringLiteral("c_deletedflag = 1")),
              expected.mid(QStringLiteral("(C_DeletedFlag = 0) AND ").size()) +
                  QStringLiteral(" AND (c_deletedflag = 1)"));
}

// Runs each clause through the real query in reader mode and compares the sorted IDs with the rows
// that SetUpTestSuite placed in or out of the range.
TEST_F(EventGatewayTest, OccursInRangeRows)
{
    struct TCase
    {
        const char *Name;
        QString Where;
        QList<int> IDs;
    };
    // Without a clause, 103 and 104 fail the strict bounds, 202 starts too late, and 106 and 204
    // are binned. The last case shows the deleted-flag clause is recognised whatever the case of
    // the column name, which drops the default filter and lets both binned rows in.
    const QList<TCase> cases = {
        {"no clause", QString(), {101, 102, 105, 107, 201, 203}},
        {"caller narrows", QStringLiteral("C_LabelID = 9"), {107, 201}},
        {"binned only", QStringLiteral("C_DeletedFlag = 1"), {106, 204}},
        {"both, any case", QStringLiteral("c_deletedFLAG = 0 OR C_DELETEDFLAG = 1"),
         {101, 102, 105, 106, 107, 201, 203, 204}},
    };
    for (const TCase &c : cases) {
        // Names the case in any failure message from this loop iteration.
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(IDsOf(TEventGateway::FindOccursInRange(From(), To(), dstReader, c.Where)), c.IDs);
    }
    // Columns and order pass through.
    const IDataSetSourcePtr rows = TEventGateway::FindOccursInRange(From(), To(), dstOffline, QString(),
                                                                    QStringLiteral("C_ID, C_Subject"),
                                                                    QStringLiteral("C_ID DESC"));
    // Two fields show that the column list replaced the default selection.
    EXPECT_EQ(rows->FieldCount(), 2);
    rows->First();
    // With C_ID DESC, the first row is 203, the highest ID that matches.
    EXPECT_EQ(rows->FieldByName(u"C_ID")->AsInteger(), 203);
}

TEST_F(EventGatewayTest, DuplicateAndHolidayLookUps)
{
    const int gregorian = Calendars().GetGregorianCalendarID();
    // Every argument matches event 201 (subject, label 9, daily, 1, Gregorian calendar), so it is
    // found.
    EXPECT_TRUE(TEventGateway::HasEvent(QStringLiteral("daily from March"), 9, rpDaily, 1, gregorian));
    // Differs only in the case of the subject, so the subject comparison is case-sensitive.
    EXPECT_FALSE(TEventGateway::HasEvent(QStringLiteral("daily from march"), 9, rpDaily, 1, gregorian));
    // Each following line changes one argument of the matching call, and each change alone makes
    // the look-up fail.
    EXPECT_FALSE(TEventGateway::HasEvent(QStringLiteral("daily from March"), 1, rpDaily, 1, gregorian));
    EXPECT_FALSE(TEventGateway::HasEvent(QStringLiteral("daily from March"), 9, rpDaily, 2, gregorian));
    EXPECT_FALSE(TEventGateway::HasEvent(QStringLiteral("daily from March"), 9, rpWeekly, 1, gregorian));
    // Binned events do not count; quotes in the subject stay text.
    EXPECT_FALSE(TEventGateway::HasEvent(QStringLiteral("recurring binned"), 1, rpDaily, 1, gregorian));
    // The subject holds quotes and an OR clause; it finds nothing, so it is compared as a literal
    // string and not run as SQL.
    EXPECT_FALSE(TEventGateway::HasEvent(QStringLiteral("x' OR 1=1 OR C_Subject = '"), 1, rpOnce, 1, gregorian));

    // The holiday label is the built-in one of type 11 (ID 12).
    EXPECT_FALSE(TEventGateway::ContainsHoliday());
    // A binned event with label 12 does not make ContainsHoliday true.
    InsertEvent({.ID = 301, .Subject = "binned holiday", .Start = At(2023, 12, 25), .End = At(2023, 12, 26),
                 .Deleted = true, .LabelID = 12});
    EXPECT_FALSE(TEventGateway::ContainsHoliday());
    InsertEvent({.ID = 302, .Subject = "holiday", .Start = At(2023, 12, 25), .End = At(2023, 12, 26), .LabelID = 12});
    // One event with label 12 outside the bin is enough.
    EXPECT_TRUE(TEventGateway::ContainsHoliday());
    // Removes both holiday rows because the suite shares one table.
    Exec(QStringLiteral("DELETE FROM T_Event WHERE C_ID IN (301, 302)"));
}

TEST_F(EventGatewayTest, AnniversaryLookUpsAndChangedOccurrenceRows)
{
    // The contact is saved first so it has a key that the T_ContactEvent rows can point to.
    std::unique_ptr<TContact> contact = TDomainObject::New<TContact>();
    contact->SetFullName(QStringLiteral("Ann Lee"));
    contact->Save();
    const int contactID = contact->GetKey();
    InsertEvent({.ID = 401, .Subject = "Ann Lee's Birthday", .Pattern = rpAnnually, .Start = At(1980, 5, 17),
                 .End = At(1980, 5, 18), .RecurrenceStart = At(1980, 5, 17), .LabelID = 9});
    InsertEvent({.ID = 402, .Subject = "Ann Lee's Anniversary", .Pattern = rpAnnually, .Start = At(2005, 6, 1),
                 .End = At(2005, 6, 2), .RecurrenceStart = At(2005, 6, 1), .Deleted = true, .LabelID = 10});
    // The third column marks 401 as type 1, which atBirthday finds, and 402 as type 2, which
    // atAnniversary finds.
    Exec(QStringLiteral("INSERT INTO T_ContactEvent (C_ContactID, C_EventID, C_AnniversaryType) VALUES (%1, 401, 1)")
             .arg(contactID));
    Exec(QStringLiteral("INSERT INTO T_ContactEvent (C_ContactID, C_EventID, C_AnniversaryType) VALUES (%1, 402, 2)")
             .arg(contactID));

    EXPECT_EQ(IDsOf(TEventGateway::FindRemindingAnniversaryEvent(contactID, atBirthday, dstReader, false)),
              QList<int>{401});
    // The last argument set to true still finds 401; 401 is not binned, so both settings agree.
    EXPECT_EQ(IDsOf(TEventGateway::FindRemindingAnniversaryEvent(contactID, atBirthday, dstReader, true)),
              QList<int>{401});
    // The anniversary event is in the recycle bin.
    EXPECT_EQ(IDsOf(TEventGateway::FindRemindingAnniversaryEvent(contactID, atAnniversary, dstReader, false)),
              QList<int>{});
    // With true, the binned 402 is found, while false found nothing; the flag decides whether
    // recycle-bin rows count.
    EXPECT_EQ(IDsOf(TEventGateway::FindRemindingAnniversaryEvent(contactID, atAnniversary, dstOffline, true)),
              QList<int>{402});
    // A contact with no links gets an empty set, not an error.
    EXPECT_EQ(IDsOf(TEventGateway::FindRemindingAnniversaryEvent(contactID + 1, atBirthday, dstReader, true)),
              QList<int>{});

    EXPECT_TRUE(TEventGateway::IsAnniversaryEventForContact(401));
    // The link alone decides this: 402 counts even though it is in the recycle bin.
    EXPECT_TRUE(TEventGateway::IsAnniversaryEventForContact(402));
    EXPECT_FALSE(TEventGateway::IsAnniversaryEventForContact(101));
    EXPECT_EQ(TEventGateway::GetContactIDOfAnniversaryEvent(401), contactID);
    // An event with no contact link yields NullID.
    EXPECT_EQ(TEventGateway::GetContactIDOfAnniversaryEvent(101), NullID);

    // T_Event has C_HasSpecialItem set for 203, yet the result is false; the answer depends on
    // T_EventItem rows, not on that flag.
    EXPECT_FALSE(TEventGateway::HasSpecialItemInfo(203));
    // Adds a T_EventItem row for 203 dated 8 January 2025, 09:00, one week after the series' first
    // occurrence.
    Exec(QStringLiteral("INSERT INTO T_EventItem (C_ID, C_CreationTime, C_LastModificationTime, C_GUID, C_EventID, "
                        "C_ScheduledTime, C_StartTime, C_EndTime, C_AllDayFlag, C_Priority, C_RemindType, "
                        "C_UseOwnLabel, C_UseOwnSubject, C_UseOwnLocation, C_UseOwnTimeSetting, C_UseOwnPriority, "
                        "C_UseOwnRemindSetting, C_UseOwnRemindSound, C_UseOwnRemindActions, C_UseOwnComment, "
                        "C_UseOwnMobileComment) VALUES (9001, CURRENT_TIMESTAMP, CURRENT_TIMESTAMP, "
                        "'{4C1D2E3F-0000-4000-8000-000000000203}', 203, %1, %1, %1, 0, 2, 0, 0, 1, 0, 0, 0, 0, 0, 0, "
                        "0, 0)")
             .arg(GetCurrConnection()->DateTimeToSQL(At(2025, 1, 8, 9))));
    EXPECT_TRUE(TEventGateway::HasSpecialItemInfo(203));
    EXPECT_FALSE(TEventGateway::HasSpecialItemInfo(201));
}
