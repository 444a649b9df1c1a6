// Emptying the recycle bin of a file shared on the private test server:
// another user's private records stay, and a user without the right to
// delete recycle-bin data is refused.
#include "calendar/events/EventsRegistration.h"
#include "calendar/tasks/TasksRegistration.h"
#include "datafile/DataFileLayer.h"
#include "datafile/users/UserRightsRecord.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/connection/CurrConnection.h"
#include "records/notes/Note.h"
#include "records/RecordsLayer.h"
#include "shell/InfoClassOf.h"
#include "shell/navigator/RecycleBinManager.h"
#include "tests/datafile/users/ServerUsersTestSupport.h"
#include "ui/KwUiLayer.h"

#include <functional>

namespace RecycleBinManagerServerTest {

class RecycleBinManagerServerTest : public ServerUsersTest
{
protected:
    void SetUp() override
    {
        ServerUsersTest::SetUp();
        // When the server test is skipped nothing is registered, and TearDown checks the same flag
        // before undoing anything.
        if (IsSkipped())
            return;
        TkwUiLayer::Start();
        RegisterDataFileLayer();
        RegisterRecordsLayer();
        RegisterEvents();
        RegisterTasks();
        RegisterTestCalendars();
        TVxDBFileBase::InstallCurrConnectionProvider();
        // All three users start from the basic rights and may edit data. Only the first value also
        // allows deleting recycle-bin data, so alice and bob may empty the bin and carol may not.
        TUserRightsRecord mayEmpty(TUserRightsRecord::BasicRightsValue);
        mayEmpty.SetCanEditData(true);
        mayEmpty.SetCanDeleteRecycleBinData(true);
        TUserRightsRecord mayNotEmpty(TUserRightsRecord::BasicRightsValue);
        mayNotEmpty.SetCanEditData(true);
        // Each user gets its own number and one of the two rights values built above.
        AddServerUser(2, QStringLiteral("alice"), false, mayEmpty.Value());
        AddServerUser(3, QStringLiteral("bob"), false, mayEmpty.Value());
        AddServerUser(4, QStringLiteral("carol"), false, mayNotEmpty.Value());
    }

    void TearDown() override
    {
        if (!IsSkipped()) {
            // The layers are undone roughly in reverse of SetUp, the file going first.
            TVxDBFileBase::FreeSole();
            UnregisterRecordsLayer();
            TCalendarServices::Register({});
            SetCurrConnectionProvider({});
            TkwUiLayer::Stop();
        }
        ServerUsersTest::TearDown();
    }

    void LogIn(const QString &AName)
    {
        // Connecting again as AName makes records saved afterwards belong to that user.
        TVxDBFileBase::Sole()->ConnectToServer(QStringLiteral("127.0.0.1"), FFile, AName, Password(AName),
                                               CFilePassword);
    }

    // A note of the logged-in user, moved to the recycle bin.
    void NewBinnedNote(const QString &ATitle, bool APrivate)
    {
        auto note = TDomainObject::New<TNote>();
        note->SetTitle(ATitle);
        note->SetIsPrivate(APrivate);
        note->Save();
        // The note is marked deleted through the admin connection, so it keeps its owner and its
        // private flag while in the bin.
        AdminExec(QStringLiteral("UPDATE T_Note SET C_DeletedFlag = 1 WHERE C_ID = %1").arg(note->GetKey()));
    }

    // The titles of every note in the file, whoever may see them.
    QStringList StoredNotes()
    {
        // The query runs on the admin connection, so its rows do not depend on who is logged in.
        // Sorting by title keeps the list comparisons stable.
        const IDataSetSourcePtr rows =
            FAdmin->ExecuteQuery(QStringLiteral("SELECT C_Title FROM T_Note ORDER BY C_Title"), dstReader);
        QStringList titles;
        for (; !rows->Eof(); rows->Next())
            titles.append(rows->Fields().Field(0)->AsString());
        return titles;
    }
};

TEST_F(RecycleBinManagerServerTest, OnlyWhatTheUserSeesIsRemovedAndOnlyWithTheRight)
{
    LogIn(QStringLiteral("alice"));
    NewBinnedNote(QStringLiteral("alice private"), true);
    NewBinnedNote(QStringLiteral("alice public"), false);
    const QStringList all{QStringLiteral("alice private"), QStringLiteral("alice public")};
    ASSERT_EQ(StoredNotes(), all);

    LogIn(QStringLiteral("carol"));
    const int noteType = InfoClassOf<TNote>()->InfoTypeID();
    // Both ways of emptying must throw for carol with the deny message. A call that returns
    // normally is recorded as a failure.
    for (const auto &empty : {std::function<void()>([] { TRecycleBinManager::EmptyAllDeletedInfos(); }),
                              std::function<void()>([noteType] { TRecycleBinManager::EmptyDeletedInfos(noteType); })}) {
        try {
            empty();
            ADD_FAILURE() << "a user without the right emptied the bin";
        } catch (const ERecycleBinNotEmptied &AError) {
            EXPECT_EQ(AError.Message(), TVxRSStore::Sole()->EmptyRecycleBinDenyMsg());
        }
    }
    // Both notes are still stored, so neither refused call removed anything.
    EXPECT_EQ(StoredNotes(), all);

    LogIn(QStringLiteral("bob"));
    // bob has the right but cannot see alice's private note. Only the public one is removed, and
    // the private one stays in the file.
    TRecycleBinManager::EmptyAllDeletedInfos();
    EXPECT_EQ(StoredNotes(), QStringList{QStringLiteral("alice private")});
}

} // namespace RecycleBinManagerServerTest
