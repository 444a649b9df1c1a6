/*
 * Checks the bit layout of the user rights record, its validity rule and role defaults, and the
 * user gateway's name lookups. A table of getter and setter member pointers lets one parameterized
 * test cover every right. The fixture tests use a track test data file with users 1 to 3 and add a
 * fourth user where a case needs one. Rights are read through TUser, so they show how a stored
 * value that is not valid falls back to a default for the user's role.
 */
#include "datafile/users/User.h"
#include "datafile/users/UserGateway.h"
#include "datafile/users/UserRightsRecord.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/Field.h"
#include "tests/datafile/mappers/TrackTestDataFile.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// One right under test: its name, the single bit it owns, and pointers to its getter and setter,
// so one test body can drive any right.
struct RightBitCase
{
    const char *Name;
    quint32 Mask;
    bool (TUserRightsRecord::*Get)() const;
    void (TUserRightsRecord::*Set)(bool);
    // gtest calls PrintTo when it prints a parameter, so a failure names the right instead of
    // dumping the struct's bytes.
    friend void PrintTo(const RightBitCase &c, std::ostream *os) { *os << c.Name; }
};

class UserRightsRecordBits : public ::testing::TestWithParam<RightBitCase>
{
};

// Two checks per right. Setting it on a zero value must give exactly its mask, which shows that no
// other bit is touched. Clearing it on an all-ones value must give the complement, which shows
// that only its own bit drops.
TEST_P(UserRightsRecordBits, EachRightIsOneBitAndLeavesTheOthers)
{
    const RightBitCase &c = GetParam();
    TUserRightsRecord rights(0);
    (rights.*c.Set)(true);
    EXPECT_EQ(rights.Value(), c.Mask);
    EXPECT_TRUE((rights.*c.Get)());
    // All 32 bits are set, the basic bit and unused high bits included, so the clear below shows
    // that the setter masks out a single bit.
    rights.SetValue(0xFFFFFFFFu);
    (rights.*c.Set)(false);
    EXPECT_EQ(rights.Value(), ~c.Mask);
    EXPECT_FALSE((rights.*c.Get)());
}

// Stringizes the getter name for the test name and pastes Set in front of it to reach the setter,
// so a case can't pair a getter with the wrong setter.
#define RIGHT(name, mask) RightBitCase{#name, mask, &TUserRightsRecord::name, &TUserRightsRecord::Set##name}
// The masks run from 0x2 to 0x1000, one bit each; 0x1 is left out because it is the basic bit that
// the validity test checks.
INSTANTIATE_TEST_SUITE_P(
    Rights, UserRightsRecordBits,
    ::testing::Values(RIGHT(CanEditData, 0x2), RIGHT(CanEditPublicData, 0x4), RIGHT(CanEditOtherUsersData, 0x8),
                      RIGHT(CanAssignTaskToOtherUsers, 0x10), RIGHT(CanEditGroup, 0x20),
                      RIGHT(CanEditEventLabel, 0x40), RIGHT(CanEditTaskLabel, 0x80), RIGHT(CanImportData, 0x100),
                      RIGHT(CanExportData, 0x200), RIGHT(CanPrintData, 0x400),
                      RIGHT(CanDeleteRecycleBinData, 0x800), RIGHT(CanEditCategory, 0x1000)),
    [](const ::testing::TestParamInfo<RightBitCase> &info) { return std::string(info.param.Name); });
#undef RIGHT

// A value is valid only when bit 0x1 is set. For example, 0x1126 holds rights bits but lacks 0x1,
// so it is rejected, while 0x1 alone passes.
TEST(UserRightsRecordTest, OnlyValuesWithTheBasicBitAreValid)
{
    EXPECT_FALSE(TUserRightsRecord::IsValidUserRightsValue(0));
    EXPECT_FALSE(TUserRightsRecord::IsValidUserRightsValue(0x1126));
    EXPECT_TRUE(TUserRightsRecord::IsValidUserRightsValue(1));
    EXPECT_TRUE(TUserRightsRecord::IsValidUserRightsValue(0x1125));
    // 4391 is 0x1127, which is 0x1125 plus CanEditData (0x2); 6143 is 0x17FF, which is bits 0x1 to
    // 0x400 plus 0x1000.
    EXPECT_EQ(TUserRightsRecord::DefaultCommonUserRights, 4391u);
    EXPECT_EQ(TUserRightsRecord::DefaultSuperUserRights, 6143u);
}

// Users 1 "SYSDBA" (super), 2 "ALICE" ("Alice Archer") and 3 "BOB", rights 0.
using UserRightsOfUsers = TrackTestDataFileFixture;

// Every fixture user is stored with rights 0, which is not valid, so each gets a fallback: SYSDBA
// gets all 32 bits, a common user gets DefaultCommonUserRights, and the added CAROL gets
// DefaultSuperUserRights.
TEST_F(UserRightsOfUsers, AnInvalidStoredValueGivesTheDefaultOfTheRole)
{
    // O'HARA in the gateway test is added with false, true and comes out inactive and super, so
    // CAROL's true, true makes an active super user. That is why she expects 0x17FF rather than
    // 0x1127.
    AddUser(4, QStringLiteral("CAROL"), QString(), true, true);
    const struct {
        int ID;
        quint32 Expected;
    } cases[] = {{1, 0xFFFFFFFFu}, {2, 0x1127u}, {4, 0x17FFu}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ID);
        // A fresh TUser is made for each ID, so the rights come from the stored row and not from
        // an object cached by an earlier iteration.
        EXPECT_EQ(TDomainObject::New<TUser>(c.ID)->UserRightsRecord().Value(), c.Expected);
    }

    // A valid stored value is the user's own, also for the administrator.
    for (int id : {1, 2}) {
        // The write goes straight to T_User inside a transaction and around the domain object, so
        // the new TUser below reads 0x1125 from the file.
        File()->Conn()->BeginTrans();
        File()->Conn()->ExecuteNonQuery(QStringLiteral("UPDATE T_User SET C_Rights = %1 WHERE C_ID = %2")
                                            .arg(0x1125).arg(id));
        File()->Conn()->CommitTrans();
        const auto user = TDomainObject::New<TUser>(id);
        const TUserRightsRecord &rights = user->UserRightsRecord();
        EXPECT_EQ(rights.Value(), 0x1125u);
        // 0x1125 lacks 0x2, so CanEditData is false; it has 0x4, so CanEditPublicData is true.
        EXPECT_FALSE(rights.CanEditData());
        EXPECT_TRUE(rights.CanEditPublicData());   // its own bit; TUserRights asks CanEditData too
        // Setting the rights makes the record anew.
        user->SetRights(0);
        // SetRights(0) puts back a value that is not valid, so the record rebuilt from it falls
        // back again: all bits for SYSDBA, 0x1127 for ALICE.
        EXPECT_EQ(user->UserRightsRecord().Value(), id == 1 ? 0xFFFFFFFFu : 0x1127u);
    }
}

// Name lookups ignore case, full name lookups don't, and a name with quotes is matched as plain
// text: O'HARA is found, and a string of quotes and OR matches nobody.
TEST_F(UserRightsOfUsers, GatewayFindsUsersByNameAndFullName)
{
    AddUser(4, QStringLiteral("O'HARA"), QString(), false, true);
    EXPECT_EQ(TUserGateway::GetUserIDByName(QStringLiteral("sysdba")), 1);
    EXPECT_EQ(TUserGateway::GetUserIDByName(QStringLiteral("Alice")), 2);
    EXPECT_EQ(TUserGateway::GetUserIDByName(QStringLiteral("o'hara")), 4);
    EXPECT_EQ(TUserGateway::GetUserIDByName(QStringLiteral("nobody' OR ''='")), NullID);
    EXPECT_EQ(TUserGateway::GetUserIDByFullName(QStringLiteral("Alice Archer")), 2);
    EXPECT_EQ(TUserGateway::GetUserIDByFullName(QStringLiteral("alice archer")), NullID);

    EXPECT_TRUE(TUserGateway::IsSuperUser(QStringLiteral("sysdba")));
    EXPECT_TRUE(TUserGateway::IsSuperUser(QStringLiteral("O'Hara")));
    EXPECT_FALSE(TUserGateway::IsSuperUser(QStringLiteral("bob")));
    EXPECT_FALSE(TUserGateway::IsSuperUser(QStringLiteral("nobody")));
    // UserCount counts O'HARA although she is inactive: three fixture users plus one.
    EXPECT_EQ(TUserGateway::UserCount(), 4);

    // The inactive O'HARA is left out.
    IDataSetSourcePtr active = TUserGateway::FindActiveUsers(dstReader, QStringLiteral("C_ID"), QStringLiteral("C_ID"));
    // The IDs are compared as an ordered list, so the check relies on the reader returning the
    // rows in C_ID order.
    QList<int> ids;
    for (; !active->Eof(); active->Next())
        ids.append(active->FieldByName(u"C_ID")->AsInteger());
    EXPECT_EQ(ids, (QList<int>{1, 2, 3}));
}

} // namespace
