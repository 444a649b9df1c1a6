// Events saved by a standard user of a shared file on the private test
// server: the views and grants such a user has carry a changed occurrence
// with its event, and a contact's birthday event with its link.
#include "calendar/CalendarLayer.h"
#include "calendar/CalendarMgr.h"
#include "calendar/events/Event.h"
#include "calendar/events/EventItem.h"
#include "datafile/DataFileLayer.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/dataset/Field.h"
#include "records/contacts/Contact.h"
#include "records/RecordsLayer.h"
#include "tests/datafile/users/ServerUsersTestSupport.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

namespace {

// The user ID given to the user created in SetUp; the first test checks that the connection
// reports it.
constexpr int CBob = 2;
// One minute as a fraction of a day: 9 * 60 * CMinute is 9:00, and adding 1 moves a day on.
constexpr double CMinute = 1.0 / 1440;

// Each test runs connected as a newly added user, while AdminScalar reads the same file through
// FAdmin to check what that user's saves wrote.
class EventsServerTest : public ServerUsersTest
{
protected:
    void SetUp() override
    {
        ServerUsersTest::SetUp();
        // When the base skips the test, nothing is registered or connected, and TearDown checks
        // the same flag so it undoes only what was done.
        if (IsSkipped())
            return;
        // Layers and the connection provider are set up before ConnectToServer; TearDown frees the
        // file first, then unregisters and clears them.
        RegisterDataFileLayer();
        RegisterRecordsLayer();
        RegisterCalendarLayer();
        TVxDBFileBase::InstallCurrConnectionProvider();
        AddServerUser(CBob, QStringLiteral("bob"), false);
        // Connects with the new user's name and password, so every save in the tests runs as that
        // user.
        TVxDBFileBase::Sole()->ConnectToServer(QStringLiteral("127.0.0.1"), FFile, QStringLiteral("bob"),
                                               Password(QStringLiteral("bob")), CFilePassword);
    }

    void TearDown() override
    {
        if (!IsSkipped()) {
            // The file object is freed before the layers are unregistered.
            TVxDBFileBase::FreeSole();
            UnregisterCalendarLayer();
            UnregisterRecordsLayer();
            SetCurrConnectionProvider({});
        }
        // The base's TearDown runs last, for skipped tests too.
        ServerUsersTest::TearDown();
    }

    // What the administrator reads: the first column of the first row.
    Variant AdminScalar(const QString &ASQL)
    {
        const IDataSetSourcePtr rows = FAdmin->ExecuteReader(ASQL);
        // An empty result gives a default Variant instead of reading a field.
        return rows->Eof() ? Variant() : rows->Fields().Field(0)->Value();
    }
};

} // namespace

TEST_F(EventsServerTest, AStandardUserSavesAChangedOccurrenceWithItsEvent)
{
    // ASSERT stops the test if the connection is not the added user's, since the creator checks
    // below would then say nothing.
    ASSERT_EQ(TVxDBFileBase::Sole()->UserID(), CBob);
    // 9:00 on the series' first day, which is also its recurrence start date.
    const TDateTime monday9 = TDateTimeConv::EncodeDate(2025, 3, 3) + 9 * 60 * CMinute;
    auto event = TDomainObject::New<TEvent>();
    event->SetContent(QStringLiteral("Stand-up"));
    event->SetStartTime(monday9);
    event->SetEndTime(monday9 + 30 * CMinute);
    event->SetRecurrencePattern(rpDaily);
    event->SetRecurrenceFrequency(1);
    event->SetDailyPattern(rdpEveryDay);
    event->SetRecurrenceRangeType(rrtNoEndDate);
    event->SetRecurrenceStartDate(TDateTimeConv::EncodeDate(2025, 3, 3));
    // The first save gives the event its key, which the occurrence needs before it can be stored.
    event->Save();
    const int eventID = event->GetKey();

    // Adding 1 gives the same time one day later, the second occurrence's scheduled time; it gets
    // its own subject and moves to 10:00 to 10:30.
    TEventItem *tuesday = event->EditSpecialItem(monday9 + 1);
    tuesday->SetContent(QStringLiteral("Stand-up with the board"));
    tuesday->SetStartTime(monday9 + 1 + 60 * CMinute);
    tuesday->SetEndTime(monday9 + 1 + 90 * CMinute);
    // This save writes the occurrence row and sets the event's C_HasSpecialItem.
    event->Save();

    // Read as the administrator: the event's creator is the user who saved it, and the occurrence
    // row holds the changed subject.
    EXPECT_EQ(AdminScalar(QStringLiteral("SELECT C_Creator FROM T_Event WHERE C_ID = %1").arg(eventID)).toInt(), CBob);
    EXPECT_EQ(AdminScalar(QStringLiteral("SELECT C_HasSpecialItem FROM T_Event WHERE C_ID = %1").arg(eventID)).toInt(),
              1);
    EXPECT_EQ(AdminScalar(QStringLiteral("SELECT C_Subject FROM T_EventItem WHERE C_EventID = %1").arg(eventID))
                  .toString(),
              S("Stand-up with the board"));

    // A fresh load by ID shows the occurrence comes back from its row.
    auto loaded = TDomainObject::New<TEvent>(eventID);
    ASSERT_TRUE(loaded->ContainsSpecialItem(monday9 + 1));
    EXPECT_EQ(loaded->GetSpecialItem(monday9 + 1)->GetContent(), S("Stand-up with the board"));
    // Set back to the series, the row goes and the flag with it.
    TEventItem *again = loaded->EditSpecialItem(monday9 + 1);
    // Subject, start and end are set back to the series' 9:00 to 9:30, so the occurrence keeps
    // nothing of its own.
    again->SetContent(loaded->GetContent());
    again->SetStartTime(monday9 + 1);
    again->SetEndTime(monday9 + 1 + 30 * CMinute);
    // The save deletes the occurrence row and clears C_HasSpecialItem.
    loaded->Save();
    EXPECT_EQ(AdminScalar(QStringLiteral("SELECT COUNT(*) FROM T_EventItem WHERE C_EventID = %1").arg(eventID)).toInt(),
              0);
    EXPECT_EQ(AdminScalar(QStringLiteral("SELECT C_HasSpecialItem FROM T_Event WHERE C_ID = %1").arg(eventID)).toInt(),
              0);
}

TEST_F(EventsServerTest, AStandardUsersContactWithABirthdayReminderGetsItsYearlyEvent)
{
    // A contact with a birthday, a birthday calendar and a birthday reminder; its save also
    // creates a yearly event and a T_ContactEvent link.
    auto contact = TDomainObject::New<TContact>();
    contact->SetFullName(QStringLiteral("Ann Lee"));
    contact->SetBirthday(TDateTimeConv::EncodeDate(1980, 5, 17));
    contact->SetBirthdayCalendarID(TCalendarMgr::Sole()->GetGregorianCalendarID());
    contact->SetRemindBirthday(true);
    contact->Save();
    const int contactID = contact->GetKey();

    // The link row of that anniversary type gives the event ID; ASSERT_GT stops the test if no row
    // names an event.
    const int eventID = AdminScalar(QStringLiteral("SELECT C_EventID FROM T_ContactEvent WHERE C_ContactID = %1 AND "
                                                   "C_AnniversaryType = 1")
                                        .arg(contactID))
                            .toInt();
    ASSERT_GT(eventID, 0);
    // Exactly one link row exists for the contact, so a single event was made.
    EXPECT_EQ(AdminScalar(QStringLiteral("SELECT COUNT(*) FROM T_ContactEvent WHERE C_ContactID = %1").arg(contactID))
                  .toInt(),
              1);
    // The subject is built from the contact's full name.
    EXPECT_EQ(AdminScalar(QStringLiteral("SELECT C_Subject FROM T_Event WHERE C_ID = %1").arg(eventID)).toString(),
              S("Ann Lee's Birthday"));
    // Label 9 is the label for which EventReminderTest adds the age to the reminder content.
    EXPECT_EQ(AdminScalar(QStringLiteral("SELECT C_LabelID FROM T_Event WHERE C_ID = %1").arg(eventID)).toInt(), 9);
    EXPECT_EQ(AdminScalar(QStringLiteral("SELECT C_RecurrencePattern FROM T_Event WHERE C_ID = %1").arg(eventID))
                  .toInt(),
              rpAnnually);
    // The yearly event is whole-day, and its creator is the user who saved the contact.
    EXPECT_EQ(AdminScalar(QStringLiteral("SELECT C_AllDayFlag FROM T_Event WHERE C_ID = %1").arg(eventID)).toInt(), 1);
    EXPECT_EQ(AdminScalar(QStringLiteral("SELECT C_Creator FROM T_Event WHERE C_ID = %1").arg(eventID)).toInt(), CBob);
}
