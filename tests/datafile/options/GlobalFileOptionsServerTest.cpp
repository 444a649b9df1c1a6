/*
 * Runs the file-wide options against one shared server file with two plain users connected at
 * once. The sole file holds the first user's connection and the sole options object, and a second,
 * non-exclusive file object with its own options object stands for another client. Each test
 * writes through one side and reads the stored column through the base fixture's admin connection,
 * so the checks show what reached the server rather than what either client holds in memory. When
 * the base fixture marks the test skipped, set-up stops before connecting anyone.
 */
#include "datafile/DataFileLayer.h"
#include "datafile/options/GlobalFileOptions.h"
#include "datafile/dbfile/Vx5FirebirdDBFile.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/dataset/Field.h"
#include "tests/datafile/users/ServerUsersTestSupport.h"

#include <gtest/gtest.h>

// Two standard users share a file on the private test server: Alice has it
// open as the program's file; Bob works on it from another client.
namespace {

class GlobalFileOptionsServerTest : public ServerUsersTest
{
protected:
    void SetUp() override
    {
        ServerUsersTest::SetUp();
        if (IsSkipped())
            return;
        RegisterDataFileLayer();
        TVxDBFileBase::InstallCurrConnectionProvider();
        AddServerUser(2, QStringLiteral("alice"), false);
        AddServerUser(3, QStringLiteral("bob"), false);
        TVxDBFileBase::Sole()->ConnectToServer(QStringLiteral("127.0.0.1"), FFile, QStringLiteral("alice"),
                                               Password(QStringLiteral("alice")), CFilePassword);
        // Non-exclusive, so this second connection can share the file the sole file already holds.
        FBob.SetExclusive(false);
        FBob.ConnectToServer(QStringLiteral("127.0.0.1"), FFile, QStringLiteral("bob"), Password(QStringLiteral("bob")),
                             CFilePassword);
        // Bound to the second connection, this object reads and saves the same row independently
        // of the sole options object.
        FBobsOptions.Init(FBob.Conn());
    }

    void TearDown() override
    {
        // Closed only if set-up got as far as connecting it; a skipped test never opened it.
        if (FBob.Active())
            FBob.Close(nullptr, false, false);
        TVxDBFileBase::FreeSole();
        ServerUsersTest::TearDown();
    }

    // Reads the committed value through the admin connection, outside either user's transaction,
    // and returns the first field of the first row.
    QString Stored(const QString &AColumn)
    {
        IDataSetSourcePtr row =
            FAdmin->ExecuteReader(QStringLiteral("SELECT %1 FROM T_GlobalFileOptions").arg(AColumn));
        return row->Fields().Field(0)->AsString();
    }

    TVx5FirebirdDBFile FBob;
    TGlobalFileOptions FBobsOptions;
};

} // namespace

TEST_F(GlobalFileOptionsServerTest, ACategoryAddedAfterAnotherUsersSaveKeepsBoth)
{
    TGlobalFileOptions *alices = TGlobalFileOptions::Sole();
    ASSERT_TRUE(alices->HasRow());
    EXPECT_TRUE(alices->CategoryArray().isEmpty());

    FBobsOptions.ModifyCategories({QStringLiteral("Work")}, {});
    ASSERT_TRUE(FBobsOptions.Save(false));

    // Alice's read sees Bob's category first; her change keeps it.
    EXPECT_EQ(alices->Categories(), QStringLiteral("Work"));
    // ModifyCategories reads the column again before adding, so the result keeps the other user's
    // Work ahead of the new Family.
    alices->ModifyCategories({QStringLiteral("Family")}, {});
    ASSERT_TRUE(alices->Save(false));
    EXPECT_EQ(Stored(QStringLiteral("C_Categories")), QStringLiteral("Work,Family"));

    // And Bob's next change builds on both.
    FBobsOptions.ModifyCategories({QStringLiteral("Trips")}, {QStringLiteral("Work")});
    // The second object reads again too: Family stays, Work is removed and Trips is appended,
    // which gives Family,Trips.
    ASSERT_TRUE(FBobsOptions.Save(false));
    EXPECT_EQ(Stored(QStringLiteral("C_Categories")), QStringLiteral("Family,Trips"));
}

TEST_F(GlobalFileOptionsServerTest, APlainUsersSaveWritesOnlyTheCategories)
{
    TGlobalFileOptions *alices = TGlobalFileOptions::Sole();
    // Captured before any change, so the checks below can show that no save by this user touched
    // the general column.
    const QString general = Stored(QStringLiteral("C_GeneralFileOptions"));
    alices->GeneralFileOptionsObj()->SetIMTitle(1, QStringLiteral("Mine"));
    alices->ModifyCategories({QStringLiteral("Home")}, {});
    // Save(false) writes only the categories, so the changed messenger title is not written.
    EXPECT_TRUE(alices->Save(false));
    EXPECT_EQ(Stored(QStringLiteral("C_Categories")), QStringLiteral("Home"));
    EXPECT_EQ(Stored(QStringLiteral("C_GeneralFileOptions")), general);

    // Asked to write the general column, the server refuses her: not kept,
    // and the answer says so.
    alices->GeneralFileOptionsObj()->SetIMTitle(1, QStringLiteral("Mine again"));
    // Save(true) also writes the general column; for this plain user it fails and returns false.
    EXPECT_FALSE(alices->Save(true));
    EXPECT_EQ(Stored(QStringLiteral("C_GeneralFileOptions")), general);
    // SetGroupHidden saves the general column at once, so it is refused in the same way.
    EXPECT_FALSE(TGlobalFileOptions::SetGroupHidden(5, true));
    EXPECT_EQ(Stored(QStringLiteral("C_GeneralFileOptions")), general);

    // Another user's change of a column she did not change is not undone.
    FAdmin->BeginTrans();
    FAdmin->ExecuteNonQuery(QStringLiteral("UPDATE T_GlobalFileOptions SET C_GeneralFileOptions = "
                                           "'<TGlobalGeneralFileOptions HiddenGroupIDs=\"4\"/>'"));
    FAdmin->CommitTrans();
    // The in-memory general options still hold the unsaved title, yet a save of the categories
    // alone leaves the admin's text in place.
    alices->ModifyCategories({QStringLiteral("Trips")}, {});
    EXPECT_TRUE(alices->Save(false));
    EXPECT_EQ(Stored(QStringLiteral("C_GeneralFileOptions")),
              QStringLiteral("<TGlobalGeneralFileOptions HiddenGroupIDs=\"4\"/>"));
}
