/*
 * Checks TUserRights in three states: with no file open, with the administrator of a local file,
 * and with the administrator's stored rights value changed directly in T_User. With no file,
 * LoginUserRights is null and every query tested here is false. With the fixture's file, the
 * administrator holds every bit and may edit and delete an existing private record. After Exec,
 * the new value is asked for only once Reopen has loaded the changed row.
 */
#include "calendar/tasks/Task.h"
#include "datafile/users/UserRightsRecord.h"
#include "records/contacts/Contact.h"
#include "records/users/UserRights.h"
#include "tests/records/RecordsFileFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(UserRightsTest, WithNoFileOpenEveryAnswerIsNo)
{
    // The test needs no file to be open and stops at once if one is.
    ASSERT_EQ(TVxDBFileBase::Sole(false), nullptr);
    using R = TUserRights;
    EXPECT_EQ(R::LoginUserRights(), nullptr);
    for (bool allowed : {R::CanEditData(), R::CanEditPublicData(), R::CanEditOtherUsersData(),
                         R::CanAssignTaskToOtherUsers(), R::CanEditGroup(), R::CanEditEventLabel(),
                         R::CanEditTaskLabel(), R::CanEditCategory(), R::CanImportData(), R::CanExportData(),
                         R::CanPrintData(), R::CanDeleteRecycleBinData(), R::CanAccessOtherUsersData()})
        EXPECT_FALSE(allowed);
    EXPECT_FALSE(R::CanEditInfoObject(TContact::ClassType(), NullID, true));
    EXPECT_FALSE(R::CanDeleteInfoObject(TTask::ClassType(), 1, true));
    EXPECT_FALSE(R::CanUnDeleteInfoObject(nullptr, true));
}

using UserRightsFileTest = RecordsFileFixture;

TEST_F(UserRightsFileTest, TheAdministratorOfALocalFileMayDoEverything)
{
    using R = TUserRights;
    ASSERT_NE(R::LoginUserRights(), nullptr);
    // Every bit is set.
    EXPECT_EQ(R::LoginUserRights()->Value(), 0xFFFFFFFFu);
    for (bool allowed : {R::CanEditData(), R::CanEditPublicData(), R::CanEditOtherUsersData(),
                         R::CanAssignTaskToOtherUsers(), R::CanEditGroup(), R::CanEditEventLabel(),
                         R::CanEditTaskLabel(), R::CanEditCategory(), R::CanImportData(), R::CanExportData(),
                         R::CanPrintData(), R::CanDeleteRecycleBinData(), R::CanAccessOtherUsersData()})
        EXPECT_TRUE(allowed);
    auto contact = TDomainObject::New<TContact>();
    contact->SetName(QStringLiteral("Ann Lee"));
    // A new, unsaved contact may be edited. After two saves, the stored private contact still may
    // be, by key.
    EXPECT_TRUE(R::CanEditInfoObject(contact.get(), false));
    contact->Save();
    contact->SetIsPrivate(true);
    contact->Save();
    EXPECT_TRUE(R::CanEditInfoObject(TContact::ClassType(), contact->GetKey(), false));
    EXPECT_TRUE(R::CanDeleteInfoObject(TContact::ClassType(), contact->GetKey(), false));
    // A key without a record, and no record at all, are refused.
    EXPECT_FALSE(R::CanEditInfoObject(TContact::ClassType(), 12345, false));
    EXPECT_FALSE(R::CanDeleteInfoObject(nullptr, false));
}

TEST_F(UserRightsFileTest, ReadOnlyRightsRefuseEveryChangeButKeepTheirOwnBits)
{
    // The administrator's row given a valid value without the edit right.
    Exec(QStringLiteral("UPDATE T_User SET C_Rights = %1 WHERE C_ID = 1").arg(0x1125));
    Reopen();
    using R = TUserRights;
    EXPECT_FALSE(R::CanEditData());
    for (bool allowed : {R::CanEditPublicData(), R::CanEditGroup(), R::CanEditCategory(), R::CanImportData()})
        EXPECT_FALSE(allowed);
    EXPECT_FALSE(R::CanExportData());   // its own bit, clear in 0x1125
    EXPECT_FALSE(R::CanPrintData());
    EXPECT_TRUE(R::CanAccessOtherUsersData());   // the administrator sees everything
    EXPECT_FALSE(R::CanEditInfoObject(TContact::ClassType(), NullID, false));
    // Adding 0x600 turns export and print on, while editing stays off.
    Exec(QStringLiteral("UPDATE T_User SET C_Rights = %1 WHERE C_ID = 1").arg(0x1125 | 0x600));
    Reopen();
    EXPECT_TRUE(R::CanExportData());
    EXPECT_TRUE(R::CanPrintData());
    EXPECT_FALSE(R::CanEditData());
}

} // namespace
