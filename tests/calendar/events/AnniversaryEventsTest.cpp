#include "calendar/events/AnniversaryEventsHandler.h"

#include "calendar/CalendarGUIDs.h"
#include "calendar/events/Event.h"
#include "calendar/events/EventGateway.h"
#include "records/contacts/Contact.h"
#include "records/contacts/ContactMapper.h"
#include "tests/calendar/events/EventsFile.h"

#include <memory>

// The yearly events of contacts, as the contact mapper writes them through
// the registered handler.
class AnniversaryEventsTest : public EventsFileTest
{
protected:
    void SetUp() override { ASSERT_TRUE(TAnniversaryEvents::IsRegistered()); }

    static std::unique_ptr<TContact> SavedContact(const QString &AName, TDateTime ABirthday, bool ARemind)
    {
        std::unique_ptr<TContact> contact = TDomainObject::New<TContact>();
        contact->SetFullName(AName);
        contact->SetBirthday(ABirthday);
        contact->SetRemindBirthday(ARemind);
        contact->Save();
        return contact;
    }

    // The contact's events of the kind as "subject|label|deleted" and the
    // number of their links.
    static QStringList EventsOf(int AContactID, TAnniversaryType AType)
    {
        const IDataSetSourcePtr rows = GetCurrConnection()->ExecuteQuery(
            QStringLiteral("SELECT e.C_Subject, e.C_LabelID, e.C_DeletedFlag FROM T_Event e JOIN T_ContactEvent ce "
                           "ON ce.C_EventID = e.C_ID WHERE ce.C_ContactID = %1 AND ce.C_AnniversaryType = %2")
                .arg(AContactID)
                .arg(int(AType)),
            dstReader);
        QStringList events;
        for (; !rows->Eof(); rows->Next())
            events.append(QStringLiteral("%1|%2|%3")
                              .arg(rows->Fields().Field(0)->AsString())
                              .arg(rows->Fields().Field(1)->AsInteger())
                              .arg(rows->Fields().Field(2)->AsInteger()));
        return events;
    }

    static int EventCount() { return Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Event")); }

    static std::unique_ptr<TEvent> EventOf(int AContactID, TAnniversaryType AType)
    {
        return TEvent::Create(AContactID, AType, false);
    }
};

TEST_F(AnniversaryEventsTest, BirthdayReminderOnTwiceRenamedAndOff)
{
    const int before = EventCount();
    std::unique_ptr<TContact> contact = SavedContact(QStringLiteral("Ann Lee"), At(1980, 5, 17), true);
    EXPECT_EQ(EventsOf(contact->GetKey(), atBirthday), QStringList{QStringLiteral("Ann Lee's Birthday|9|0")});

    std::unique_ptr<TEvent> event = EventOf(contact->GetKey(), atBirthday);
    ASSERT_FALSE(event->IsNew());
    EXPECT_EQ(event->GetRecurrencePattern(), rpAnnually);
    EXPECT_EQ(event->GetRecurrenceFrequency(), 1);
    EXPECT_EQ(event->GetRecurrenceStartDate(), At(1980, 5, 17));
    EXPECT_EQ(event->GetStartTime(), At(1980, 5, 17));
    EXPECT_EQ(event->GetEndTime(), At(1980, 5, 18));
    EXPECT_TRUE(event->GetWholeDayFlag());
    EXPECT_EQ(event->GetRemindType(), rtBeforeStartTime);
    EXPECT_EQ(event->GetRemindBeforeMinutes(), TContactMapper::RemindBirthdayBeforeMinutes());
    EXPECT_EQ(event->GetCalendarID(), Calendars().GetGregorianCalendarID());
    EXPECT_FALSE(event->IsPrivate());
    EXPECT_EQ(event->GetThisOrNextDueDateTime(At(2024, 5, 1)), At(2024, 5, 17));
    EXPECT_EQ(event->GetReminderInfo(At(2024, 5, 1))->GetContent(), QStringLiteral("Ann Lee's Birthday (44)"));
    EXPECT_TRUE(TEventGateway::IsAnniversaryEventForContact(event->GetKey()));
    EXPECT_EQ(TEventGateway::GetContactIDOfAnniversaryEvent(event->GetKey()), contact->GetKey());

    // Switched on a second time (off and on in one go is not a change; the
    // handler is asked again directly): still one event and one link.
    TAnniversaryEvents::Get()->InsertAnniversaryEvent(contact.get(), atBirthday, 60);
    EXPECT_EQ(EventCount(), before + 1);
    EXPECT_EQ(EventsOf(contact->GetKey(), atBirthday).size(), 1);
    EXPECT_EQ(EventOf(contact->GetKey(), atBirthday)->GetRemindBeforeMinutes(), 60);

    contact->SetFullName(QStringLiteral("Ann Smith"));
    contact->SetBirthday(At(1980, 5, 18));
    contact->Save();
    EXPECT_EQ(EventsOf(contact->GetKey(), atBirthday), QStringList{QStringLiteral("Ann Smith's Birthday|9|0")});
    EXPECT_EQ(EventOf(contact->GetKey(), atBirthday)->GetRecurrenceStartDate(), At(1980, 5, 18));
    EXPECT_EQ(EventCount(), before + 1);

    const int eventID = event->GetKey();
    contact->SetRemindBirthday(false);
    contact->Save();
    EXPECT_TRUE(EventsOf(contact->GetKey(), atBirthday).isEmpty());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Event WHERE C_ID = %1").arg(eventID)), 0);
    EXPECT_EQ(EventCount(), before);
    // Nothing to remove a second time.
    TAnniversaryEvents::Get()->DeleteAnniversaryEvent(contact.get(), atBirthday);
    EXPECT_EQ(EventCount(), before);
}

TEST_F(AnniversaryEventsTest, LunarAndPrivateAnniversary)
{
    const int lunar = Calendars().ItemByCalendarGUID(CLunarCalendarGUID)->GetKey();
    std::unique_ptr<TContact> contact = TDomainObject::New<TContact>();
    contact->SetFullName(QStringLiteral("Mei Lin"));
    contact->SetAnniversary(At(2000, 2, 5));
    contact->SetAnniversaryCalendarID(lunar);
    contact->SetRemindAnniversary(true);
    contact->SetIsPrivate(true);
    contact->Save();

    EXPECT_EQ(EventsOf(contact->GetKey(), atAnniversary),
              QStringList{QStringLiteral("Mei Lin's Anniversary|10|0")});
    std::unique_ptr<TEvent> event = EventOf(contact->GetKey(), atAnniversary);
    EXPECT_EQ(event->GetCalendarID(), lunar);
    EXPECT_TRUE(event->IsPrivate());
    // 5 February 2000 is the first day of the lunar year; so is 10 February 2024.
    EXPECT_EQ(event->GetThisOrNextDueDateTime(At(2024, 1, 1)), At(2024, 2, 10));
    EXPECT_EQ(event->GetReminderInfo(At(2024, 1, 1))->GetContent(), QStringLiteral("Mei Lin's Anniversary (24)"));

    contact->SetIsPrivate(false);
    contact->SetFullName(QStringLiteral("Mei Lin-Wong"));
    contact->Save();
    EXPECT_FALSE(EventOf(contact->GetKey(), atAnniversary)->IsPrivate());
}

TEST_F(AnniversaryEventsTest, BirthdayClearedAndEventBinned)
{
    std::unique_ptr<TContact> contact = SavedContact(QStringLiteral("Bo Chen"), At(1975, 9, 1), true);
    ASSERT_EQ(EventsOf(contact->GetKey(), atBirthday).size(), 1);

    // Without a birthday the contact stops reminding, and its event goes.
    contact->SetBirthday(NullDateTime);
    contact->Save();
    EXPECT_FALSE(contact->GetRemindBirthday());
    EXPECT_TRUE(EventsOf(contact->GetKey(), atBirthday).isEmpty());

    // The user bins the event itself: the contact no longer asks for it.
    contact->SetBirthday(At(1975, 9, 1));
    contact->SetRemindBirthday(true);
    contact->Save();
    std::unique_ptr<TEvent> event = EventOf(contact->GetKey(), atBirthday);
    ASSERT_FALSE(event->IsNew());
    event->Delete();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_RemindBirthday FROM T_Contact WHERE C_ID = %1").arg(contact->GetKey())),
              0);
    EXPECT_EQ(EventsOf(contact->GetKey(), atBirthday), QStringList{QStringLiteral("Bo Chen's Birthday|9|1")});

    // Switched on again, the binned event comes back instead of a second one.
    std::unique_ptr<TContact> stored = TDomainObject::New<TContact>(contact->GetKey());
    stored->SetRemindBirthday(true);
    stored->Save();
    EXPECT_EQ(EventsOf(contact->GetKey(), atBirthday), QStringList{QStringLiteral("Bo Chen's Birthday|9|0")});
    EXPECT_EQ(EventOf(contact->GetKey(), atBirthday)->GetKey(), event->GetKey());
}
