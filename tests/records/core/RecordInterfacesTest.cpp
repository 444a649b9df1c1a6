/*
 * Tests two record-layer services on a data file: the check for records that other users have
 * deleted, and the contact lookup. The first test runs with no file open. The fixture then creates
 * a file and inserts one calendar, one contact and one info link, which the later tests read. The
 * engine queries are called on the raw connection with a table, a key column and a deleted-flag
 * column. The per-type entry points of TVxOtherUserDeletedRecordMgr are checked to report nothing
 * on a local file. The lookup comes from one global slot that holds the default lookup until
 * another is installed.
 */
#include "records/contacts/Contact.h"
#include "records/contacts/ContactLookup.h"
#include "records/contacts/ContactLookupDefault.h"
#include "records/users/VxOtherUserDeletedRecordMgr.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/Exception.h"
#include "platform/core/NullValues.h"
#include "tests/records/RecordTypesTestFile.h"

#include <gtest/gtest.h>

namespace {

TEST(OtherUserDeletedRecordsTest, NoFileOpenNothingIsDeletedByOthers)
{
    // Everything below depends on no data file being open. In that state the manager reports key
    // 999 neither as deleted nor in the ID list, and the throwing check over two keys raises
    // nothing.
    ASSERT_EQ(TVxDBFileBase::Sole(false), nullptr);
    EXPECT_FALSE(TVxOtherUserDeletedRecordMgr::RecordHasDeletedByOtherUser(TContact::ClassType(), 999, true));
    EXPECT_TRUE(TVxOtherUserDeletedRecordMgr::GetDeletedByOtherUserRecordIDs(TContact::ClassType(), {999}, true)
                    .isEmpty());
    EXPECT_NO_THROW(TVxOtherUserDeletedRecordMgr::CheckIfRecordsDeletedByOtherUser(TContact::ClassType(), {999, 998},
                                                                                   true, true));
}

// On a new data file: one calendar and one contact (key 501, "Ann Lee"), linked to event 7.
class RecordInterfacesFileTest : public RecordTypesFileTest
{
protected:
    // Runs once for the suite, after the base set-up has created the file that Sole() returns. The
    // calendar row goes in before the contact because the contact's birthday and anniversary
    // calendar columns both hold its ID 9001. One transaction covers all three inserts.
    static void SetUpTestSuite()
    {
        RecordTypesFileTest::SetUpTestSuite();
        TkwConnectionBase *conn = TVxDBFileBase::Sole()->Conn();
        conn->BeginTrans();
        conn->ExecuteNonQuery(QStringLiteral("INSERT INTO T_Calendar (C_ID, C_CalendarGUID, C_IsGregorianCalendar) "
                                             "VALUES (9001, '{00000000-0000-0000-0000-0000000090C1}', 1)"));
        conn->ExecuteNonQuery(QStringLiteral(
            "INSERT INTO T_Contact (C_ID, C_FullName, C_Private, C_CreationTime, C_LastModificationTime, C_GUID, "
            "C_DeletedFlag, C_AttachmentFlag, C_PhotoFlag, C_Priority, C_FullNameOrder, C_TitleOrder, C_Gender, "
            "C_BirthdayCalendarID, C_RemindBirthday, C_AnniversaryCalendarID, C_RemindAnniversary, "
            "C_MailingAddressType) VALUES (501, 'Ann Lee', 0, CURRENT_TIMESTAMP, CURRENT_TIMESTAMP, "
            "'{00000000-0000-0000-0000-000000000501}', 0, 0, 0, 0, 0, 0, 0, 9001, 0, 9001, 0, 0)"));
        // Links info 7 of info type 2 to contact 501. The lookup test finds this link with
        // FindByInfoID(2, 7) and finds nothing for type 3.
        conn->ExecuteNonQuery(
            QStringLiteral("INSERT INTO T_InfoContact (C_InfoTypeID, C_InfoID, C_ContactID) VALUES (2, 7, 501)"));
        conn->CommitTrans();
    }

    static TkwConnectionBase *Conn() { return TVxDBFileBase::Sole()->Conn(); }

    // Flips the deleted flag of contact 501 in its own transaction. The rows are shared by the
    // whole suite, so each test that sets the flag must clear it again.
    static void SetDeletedFlag(bool AValue)
    {
        Conn()->BeginTrans();
        Conn()->ExecuteNonQuery(
            QStringLiteral("UPDATE T_Contact SET C_DeletedFlag = %1 WHERE C_ID = 501").arg(AValue ? 1 : 0));
        Conn()->CommitTrans();
    }
};

TEST_F(RecordInterfacesFileTest, EngineQueriesFindTheRowsThatAreGone)
{
    const QString table = QStringLiteral("T_Contact");
    const QString key = QStringLiteral("C_ID");
    const QString flag = QStringLiteral("C_DeletedFlag");
    using M = TOtherUserDeletedRecordMgr;
    // Traced: 999 has no row and is returned, 501 exists with its flag clear and is not, and
    // NullID is dropped. The second 999 is returned again, so the input's order and duplicates are
    // kept.
    EXPECT_EQ(M::GetDeletedByOtherUserRecordIDs(Conn(), table, {999, 501, NullID, 999}, key, flag),
              (QList<int>{999, 999}));
    EXPECT_TRUE(M::GetDeletedByOtherUserRecordIDs(Conn(), table, {}, key, flag).isEmpty());
    EXPECT_TRUE(M::RecordHasDeletedByOtherUser(Conn(), table, 999, key, flag));
    EXPECT_FALSE(M::RecordHasDeletedByOtherUser(Conn(), table, 501, key, flag));
    EXPECT_FALSE(M::RecordHasDeletedByOtherUser(Conn(), table, NullID, key, flag));

    // In the recycle bin: gone only when the flag counts.
    SetDeletedFlag(true);
    EXPECT_TRUE(M::RecordHasDeletedByOtherUser(Conn(), table, 501, key, flag));
    // An empty flag column means only a missing row counts, so a row in the recycle bin still
    // counts as present.
    EXPECT_FALSE(M::RecordHasDeletedByOtherUser(Conn(), table, 501, key, QString()));
    EXPECT_EQ(M::GetDeletedByOtherUserRecordIDs(Conn(), table, {501}, key, flag), QList<int>{501});
    EXPECT_TRUE(M::GetDeletedByOtherUserRecordIDs(Conn(), table, {501}, key, QString()).isEmpty());

    // A local file is no shared file: nothing is asked, nothing is gone.
    EXPECT_FALSE(TVxOtherUserDeletedRecordMgr::RecordHasDeletedByOtherUser(TContact::ClassType(), 501, true));
    EXPECT_TRUE(TVxOtherUserDeletedRecordMgr::GetDeletedByOtherUserRecordIDs(TContact::ClassType(), {501, 999}, true)
                    .isEmpty());
    EXPECT_NO_THROW(
        TVxOtherUserDeletedRecordMgr::CheckIfRecordDeletedByOtherUser(TContact::ClassType(), 999, true, true));
    // Clears the flag so the suite's other tests see contact 501 as it was inserted.
    SetDeletedFlag(false);
}

TEST_F(RecordInterfacesFileTest, DefaultContactLookupReadsTheContactView)
{
    IContactLookup *lookup = GetContactLookup();
    ASSERT_NE(dynamic_cast<TDefaultContactLookup *>(lookup), nullptr);

    IDataSetSourcePtr linked = lookup->FindByInfoID(2, 7, dstReader);
    linked->First();
    ASSERT_FALSE(linked->Eof());
    EXPECT_EQ(linked->FieldByName(u"C_ID")->AsInteger(), 501);
    EXPECT_EQ(linked->FieldByName(u"C_FullName")->AsString(), QStringLiteral("Ann Lee"));
    linked->Next();
    EXPECT_TRUE(linked->Eof());
    // Same info ID with another info type finds nothing, so the type is part of the match.
    IDataSetSourcePtr none = lookup->FindByInfoID(3, 7, dstReader);
    none->First();
    EXPECT_TRUE(none->Eof());

    // Traced: 501 maps to its name once despite the duplicate. 999 has no row and NullID has no
    // contact, so neither gets an entry.
    const QHash<int, QString> names = lookup->GetContactNames({501, 999, NullID, 501});
    EXPECT_EQ(names, (QHash<int, QString>{{501, QStringLiteral("Ann Lee")}}));
    EXPECT_TRUE(lookup->GetContactNames({}).isEmpty());
    EXPECT_EQ(lookup->GetContactName(501), QStringLiteral("Ann Lee"));
    EXPECT_EQ(lookup->GetContactName(999), QString());
}

// Answers the same for any input, so the test can tell it from the default by its results.
class FixedContactLookup : public IContactLookup
{
public:
    IDataSetSourcePtr FindByInfoID(int, int, TkwDataSetType) override { return nullptr; }
    QHash<int, QString> GetContactNames(const QList<int> &) override { return {{1, QStringLiteral("Fixed")}}; }
    QString GetContactName(int) override { return QStringLiteral("Fixed"); }
};

TEST(ContactLookupTest, AnInstalledLookupReplacesTheDefaultUntilRemoved)
{
    auto fixed = std::make_unique<FixedContactLookup>();
    // The raw pointer is taken before the move, because after it the unique_ptr is empty and the
    // slot owns the object.
    IContactLookup *installed = fixed.get();
    SetContactLookup(std::move(fixed));
    EXPECT_EQ(GetContactLookup(), installed);
    EXPECT_EQ(GetContactLookup()->GetContactName(5), QStringLiteral("Fixed"));
    // Null clears the slot and restores the default, which also leaves the default in place for
    // any later test.
    SetContactLookup(nullptr);
    EXPECT_NE(dynamic_cast<TDefaultContactLookup *>(GetContactLookup()), nullptr);
}

} // namespace
