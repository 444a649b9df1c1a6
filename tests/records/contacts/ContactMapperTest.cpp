/*
 * Google Test checks of how the contact mapper reacts to saves, deletes and undeletes. The
 * reactions checked are calls to the registered yearly-event hook for birthdays and anniversaries,
 * removal of the links between notes and a binned contact, queries for linked contacts through the
 * installed lookup, and the storing of anniversary kinds by ordinal. Before each test the fixture
 * registers a hook that records every call as a line of text in a shared static list, and it
 * unregisters the hook afterwards. Tests clear that list before the step they check and compare it
 * with the expected lines. The last test swaps in a hook that writes real event rows, so the
 * file's own reaction to binning an event can be observed.
 */
#include "records/contacts/ContactMapper.h"

#include "persistence/connection/DataSetSource.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Fields.h"
#include "records/contacts/AnniversaryEvents.h"
#include "records/contacts/Contact.h"
#include "records/contacts/ContactGateway.h"
#include "records/contacts/ContactLookup.h"
#include "records/core/InfoObjectLists.h"
#include "records/notes/Note.h"
#include "tests/records/RecordTypesTestFile.h"

#include <QtCore/QStringList>

#include <memory>

namespace {

// Every call of the yearly events, as "Insert Birthday 7200 Ada".
QStringList &EventCalls()
{
    // A function-local static shared by every test in the process; SetUp empties it.
    static QStringList calls;
    return calls;
}

class TRecordingAnniversaryEvents : public IAnniversaryEvents
{
public:
    void InsertAnniversaryEvent(TContact *AContact, TAnniversaryType AType, qint64 AMinutes) override
    {
        // The lead time in minutes becomes the third word of the recorded line.
        Record(QStringLiteral("Insert"), AContact, AType, QString::number(AMinutes));
    }
    void UpdateAnniversaryEvent(TContact *AContact, TAnniversaryType AType, qint64 AMinutes) override
    {
        Record(QStringLiteral("Update"), AContact, AType, QString::number(AMinutes));
    }
    void DeleteAnniversaryEvent(TContact *AContact, TAnniversaryType AType) override
    {
        // A delete has no lead time, so an empty string is passed and Record leaves out that word.
        Record(QStringLiteral("Delete"), AContact, AType, QString());
    }

private:
    static void Record(const QString &AKind, TContact *AContact, TAnniversaryType AType, const QString &AMinutes)
    {
        // Every type other than atBirthday is recorded as "Anniversary".
        QStringList parts{AKind, AType == atBirthday ? QStringLiteral("Birthday") : QStringLiteral("Anniversary")};
        if (!AMinutes.isEmpty())
            parts.append(AMinutes);
        // The name is read at the time of the call, so a rename shows up in the Update line.
        parts.append(AContact->GetFullName());
        EventCalls().append(parts.join(u' '));
    }
};

} // namespace

class ContactMapperTest : public RecordTypesFileTest
{
protected:
    void SetUp() override
    {
        // Register takes ownership of the hook; the list is cleared after registering so calls
        // from earlier tests don't show.
        TAnniversaryEvents::Register(std::make_unique<TRecordingAnniversaryEvents>());
        EventCalls().clear();
    }
    // Unregistering keeps later suites from recording into the shared list.
    void TearDown() override { TAnniversaryEvents::Register(nullptr); }

    static TkwConnectionBase *Conn() { return TVxDBFileBase::Sole()->Conn(); }

    static int Count(const QString &ASQL)
    {
        // ASQL is the text after FROM, a table and an optional WHERE; the first row is read
        // without an Eof check, which COUNT(*) always satisfies.
        return Conn()->ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM ") + ASQL, dstReader)->Fields().Field(0)->AsInteger();
    }

    static std::unique_ptr<TContact> NewContact(const QString &AName)
    {
        std::unique_ptr<TContact> contact = TDomainObject::New<TContact>();
        contact->SetFullName(AName);
        return contact;
    }

    // Saves a note linked to each (key, name) pair and returns the note's key; those links are the
    // rows later counted in T_InfoContact.
    static int NewNoteLinkedTo(const QList<std::pair<int, QString>> &AContacts)
    {
        std::unique_ptr<TNote> note = TDomainObject::New<TNote>();
        note->SetName(QStringLiteral("Linked note"));
        for (const auto &[id, name] : AContacts)
            note->Contacts().Add(id, name);
        note->Save();
        return note->GetKey();
    }
};

TEST_F(ContactMapperTest, BirthdayEventFollowsFlagNameAndDate)
{
    std::unique_ptr<TContact> contact = NewContact(QStringLiteral("Ada"));
    contact->SetBirthday(30000.0);
    contact->SetRemindBirthday(true);
    contact->Save();
    // The expected lead time comes from the mapper itself, so the test holds no fixed number.
    const QString minutes = QString::number(TContactMapper::RemindBirthdayBeforeMinutes());
    EXPECT_EQ(EventCalls(), QStringList({QStringLiteral("Insert Birthday %1 Ada").arg(minutes)}));

    EventCalls().clear();
    // An edit that touches neither the name, the date nor the flag must not produce any event
    // call.
    contact->SetMobile(QStringLiteral("555"));
    contact->Save();
    EXPECT_TRUE(EventCalls().isEmpty());

    // Only the letter case of the name: no change.
    contact->SetFullName(QStringLiteral("ADA"));
    contact->Save();
    EXPECT_TRUE(EventCalls().isEmpty());

    // A real rename sends an Update carrying the new name.
    contact->SetFullName(QStringLiteral("Ada Lovelace"));
    contact->Save();
    EXPECT_EQ(EventCalls(), QStringList({QStringLiteral("Update Birthday %1 Ada Lovelace").arg(minutes)}));

    EventCalls().clear();
    contact->SetBirthday(30001.0);
    contact->Save();
    EXPECT_EQ(EventCalls(), QStringList({QStringLiteral("Update Birthday %1 Ada Lovelace").arg(minutes)}));

    EventCalls().clear();
    // Turning the reminder off sends a Delete without a lead time.
    contact->SetRemindBirthday(false);
    contact->Save();
    EXPECT_EQ(EventCalls(), QStringList({QStringLiteral("Delete Birthday Ada Lovelace")}));

    // A reminder without a date is cleared before the save: no event.
    EventCalls().clear();
    std::unique_ptr<TContact> noDate = NewContact(QStringLiteral("No Date"));
    noDate->SetRemindAnniversary(true);
    noDate->Save();
    EXPECT_FALSE(noDate->GetRemindAnniversary());
    EXPECT_TRUE(EventCalls().isEmpty());
}

TEST_F(ContactMapperTest, DeleteRemovesEventsAndLinksAndUndeleteWritesEventsAgain)
{
    std::unique_ptr<TContact> contact = NewContact(QStringLiteral("Both"));
    contact->SetBirthday(30000.0);
    contact->SetRemindBirthday(true);
    contact->SetAnniversary(40000.0);
    contact->SetRemindAnniversary(true);
    contact->Save();
    const int key = contact->GetKey();
    std::unique_ptr<TContact> other = NewContact(QStringLiteral("Other"));
    other->Save();
    NewNoteLinkedTo({{key, QStringLiteral("Both")}, {other->GetKey(), QStringLiteral("Other")}});
    // Exactly one link to this contact exists before the delete.
    EXPECT_EQ(Count(QStringLiteral("T_InfoContact WHERE C_ContactID = %1").arg(key)), 1);

    // Into the recycle bin.
    EventCalls().clear();
    // The first Delete only bins the contact. Both event deletes are recorded, birthday first, and
    // only this contact's links are removed.
    contact->Delete();
    EXPECT_TRUE(contact->DeletedFlag());
    EXPECT_EQ(EventCalls(), QStringList({QStringLiteral("Delete Birthday Both"), QStringLiteral("Delete Anniversary Both")}));
    EXPECT_EQ(Count(QStringLiteral("T_InfoContact WHERE C_ContactID = %1").arg(key)), 0);
    EXPECT_EQ(Count(QStringLiteral("T_InfoContact WHERE C_ContactID = %1").arg(other->GetKey())), 1);

    EventCalls().clear();
    // Undelete inserts both events again, each with its own kind's lead time.
    TInfoObjectMapper::ExecuteUnDelete(contact.get());
    EXPECT_FALSE(contact->DeletedFlag());
    const QString b = QString::number(TContactMapper::RemindBirthdayBeforeMinutes());
    const QString a = QString::number(TContactMapper::RemindAnniversaryBeforeMinutes());
    EXPECT_EQ(EventCalls(), QStringList({QStringLiteral("Insert Birthday %1 Both").arg(b),
                                         QStringLiteral("Insert Anniversary %1 Both").arg(a)}));

    // Into the bin and out for good.
    contact->Delete();
    // A second Delete on a binned contact removes its row from T_Contact.
    contact->Delete();
    EXPECT_EQ(Count(QStringLiteral("T_Contact WHERE C_ID = %1").arg(key)), 0);
}

TEST_F(ContactMapperTest, LinkedContactsQueriedThroughTheInstalledLookup)
{
    std::unique_ptr<TContact> first = NewContact(QStringLiteral("First Linked"));
    first->Save();
    std::unique_ptr<TContact> second = NewContact(QStringLiteral("Second Linked"));
    second->Save();
    std::unique_ptr<TContact> unlinked = NewContact(QStringLiteral("Unlinked"));
    unlinked->Save();
    const int noteKey = NewNoteLinkedTo({{first->GetKey(), QStringLiteral("First Linked")},
                                         {second->GetKey(), QStringLiteral("Second Linked")}});
    // The note class's info type ID, together with the note key, identifies the links to look up.
    const int noteType = static_cast<const TInfoObjectClass &>(TNote::ClassType()).InfoTypeID();

    // Contacts and links through their privacy views.
    const QString sql = TContactGateway::FindByInfoIDSQL();
    EXPECT_TRUE(sql.contains(QStringLiteral("JOIN V_Contact ")) && sql.contains(QStringLiteral("FROM V_InfoContact ")))
        << sql.toStdString();
    // The installed lookup must be the gateway-backed one, so the results below come from the same
    // SQL.
    ASSERT_NE(dynamic_cast<TContactGatewayLookup *>(GetContactLookup()), nullptr);
    const IDataSetSourcePtr rows = GetContactLookup()->FindByInfoID(noteType, noteKey, dstReader);
    QStringList names;
    for (rows->First(); !rows->Eof(); rows->Next())
        names.append(rows->FieldByName(QStringLiteral("C_FullName"))->AsString());
    // Sorted because the test does not fix the order of the rows.
    names.sort();
    EXPECT_EQ(names, QStringList({QStringLiteral("First Linked"), QStringLiteral("Second Linked")}));
    EXPECT_EQ(GetContactLookup()->GetContactName(unlinked->GetKey()), QStringLiteral("Unlinked"));

    // Binning a contact removes its links.
    first->Delete();
    // The gateway is queried directly after binning; only the second link should remain.
    const IDataSetSourcePtr after = TContactGateway::FindByInfoID(noteType, noteKey, dstReader);
    int count = 0;
    for (after->First(); !after->Eof(); after->Next())
        ++count;
    EXPECT_EQ(count, 1);
}

namespace {

// Writes the yearly events into the file as the calendar layer does: an event
// row and its T_ContactEvent link carrying the kind's ordinal.
class TStoringAnniversaryEvents : public IAnniversaryEvents
{
public:
    void InsertAnniversaryEvent(TContact *AContact, TAnniversaryType AType, qint64) override
    {
        TkwConnectionBase *conn = TVxDBFileBase::Sole()->Conn();
        // Event IDs start above 900000 and count up per hook instance. The GUID pads the ID to 12
        // digits, so 900001 gives "{00000000-0000-0000-0000-000000900001}".
        const int event = ++FLastEvent;
        conn->ExecuteNonQuery(
            QStringLiteral("INSERT INTO T_Event (C_ID, C_Private, C_CreationTime, C_LastModificationTime, C_GUID, "
                           "C_DeletedFlag, C_AttachmentFlag, C_HasSpecialItem, C_StartTime, C_EndTime, C_AllDayFlag, "
                           "C_Priority, C_RemindType, C_RecurrencePattern, C_CalendarID, C_Workdays, C_FirstDayOfWeek) "
                           "VALUES (%1, 0, CURRENT_TIMESTAMP, CURRENT_TIMESTAMP, '{%2}', 0, 0, 0, CURRENT_TIMESTAMP, "
                           "CURRENT_TIMESTAMP, 1, 1, 0, 4, 1, 62, 7)")
                .arg(event)
                .arg(QStringLiteral("00000000-0000-0000-0000-%1").arg(event, 12, 10, QLatin1Char('0'))));
        // Values in table column order: contact key, event ID, and the kind as its integer
        // ordinal.
        conn->ExecuteNonQuery(QStringLiteral("INSERT INTO T_ContactEvent VALUES (%1, %2, %3)")
                                  .arg(AContact->GetKey())
                                  .arg(event)
                                  .arg(static_cast<int>(AType)));
    }
    // Updates and deletes are not needed here, so they do nothing.
    void UpdateAnniversaryEvent(TContact *, TAnniversaryType, qint64) override {}
    void DeleteAnniversaryEvent(TContact *, TAnniversaryType) override {}

private:
    int FLastEvent = 900000;
};

} // namespace

// The kinds are stored by ordinal and the schema reads them: binning the only
// event of a contact's birthday clears its birthday reminder, binning the
// anniversary event clears the anniversary reminder.
TEST_F(ContactMapperTest, StoredAnniversaryKindsAreThoseTheSchemaTests)
{
    // Checks the ordinal base that the stored kinds are counted from.
    EXPECT_EQ(static_cast<int>(atNone), 0);
    // This replaces the recording hook; TearDown still unregisters it.
    TAnniversaryEvents::Register(std::make_unique<TStoringAnniversaryEvents>());
    std::unique_ptr<TContact> contact = NewContact(QStringLiteral("Kinds"));
    contact->SetBirthday(30000.0);
    contact->SetRemindBirthday(true);
    contact->SetAnniversary(40000.0);
    contact->SetRemindAnniversary(true);
    contact->Save();
    const int key = contact->GetKey();
    // Returns the ID of the event linked for the given kind; there is no Eof check, so such a link
    // must exist.
    const auto eventOf = [key](TAnniversaryType AType) {
        return Conn()
            ->ExecuteQuery(QStringLiteral("SELECT C_EventID FROM T_ContactEvent WHERE C_ContactID = %1 AND "
                                          "C_AnniversaryType = %2")
                               .arg(key)
                               .arg(static_cast<int>(AType)),
                           dstReader)
            ->Fields()
            .Field(0)
            ->AsInteger();
    };
    // Reloads the contact by key so the flags come from the table, formatted as
    // "birthday,anniversary", such as "1,1".
    const auto flags = [key] {
        std::unique_ptr<TContact> stored = TDomainObject::New<TContact>(key);
        return QStringLiteral("%1,%2").arg(stored->GetRemindBirthday()).arg(stored->GetRemindAnniversary());
    };
    // Marks the event as deleted inside a transaction; the flag changes checked next come from the
    // file's reaction to this update.
    const auto toBin = [](int AEvent) {
        Conn()->BeginTrans();
        Conn()->ExecuteNonQuery(QStringLiteral("UPDATE T_Event SET C_DeletedFlag = 1 WHERE C_ID = %1").arg(AEvent));
        Conn()->CommitTrans();
    };
    EXPECT_EQ(flags(), QStringLiteral("1,1"));
    toBin(eventOf(atBirthday));
    EXPECT_EQ(flags(), QStringLiteral("0,1"));
    toBin(eventOf(atAnniversary));
    EXPECT_EQ(flags(), QStringLiteral("0,0"));
}
