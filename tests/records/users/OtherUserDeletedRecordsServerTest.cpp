// Records deleted by other users of a file shared from a database server.
#include "calendar/events/EventsRegistration.h"
#include "calendar/tasks/TasksRegistration.h"
#include "foundation/strings/KwRSStore.h"
#include "foundation/options/QMOptions.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/Exception.h"
#include "records/notes/Note.h"
#include "records/users/VxOtherUserDeletedRecordMgr.h"
#include "tests/records/MessageBoxLog.h"
#include "tests/records/RecordTypesTestFile.h"
#include "tests/support/firebird/FirebirdTestServer.h"

#include <memory>

namespace {

// The same password is given when the file is created and again when connecting to it, so this one
// value keeps the two calls in step.
const QString FilePassword = QStringLiteral("shared");

// One Firebird server and one shared file serve the whole suite. Notes saved by one test stay in
// the file for the next.
class OtherUserDeletedServerTest : public ::testing::Test
{
protected:
    // If Start fails, nothing is registered or connected. SetUp then skips each test with the
    // server's error text, and TearDownTestSuite checks Running() for the same reason.
    static void SetUpTestSuite()
    {
        Server() = std::make_unique<TFirebirdTestServer>();
        if (!Server()->Start())
            return;
        RegisterDataFileLayer();
        RegisterRecordsLayer();
        RegisterEvents();
        RegisterTasks();
        RegisterTestCalendars();
        TVxDBFileBase::RegisterSoleClass(DBFileClassOf<TVx5FirebirdDBFile>());
        TVxDBFileBase::InstallCurrConnectionProvider();
        File() = NewCurrentFormatFile(QStringLiteral("shared"), FilePassword);
        // The port is set before ConnectToServer so the connection reaches the test server.
        // TearDownTestSuite puts back 3050.
        TQMOptions::Sole()->SetDBPort(Server()->Port());
        TVxDBFileBase::Sole()->ConnectToServer(QStringLiteral("127.0.0.1"), File(), QStringLiteral("SYSDBA"),
                                               Server()->Password(), FilePassword);
    }

    static void TearDownTestSuite()
    {
        // Registration is undone only when setup got past Start. The server is reset and the file
        // removed in either case, and File() is still empty if Start failed.
        if (Server()->Running()) {
            TVxDBFileBase::FreeSole();
            UnregisterRecordsLayer();
            TCalendarServices::Register({});
            SetCurrConnectionProvider({});
            TQMOptions::Sole()->SetDBPort(3050);
        }
        Server().reset();
        QFile::remove(File());
    }

    void SetUp() override
    {
        if (!Server()->Running())
            GTEST_SKIP() << Server()->ErrorText().toStdString();
    }

    // Function-local statics hold the suite's server and file path, because the suite setup and
    // teardown are static and have no fixture instance.
    static std::unique_ptr<TFirebirdTestServer> &Server()
    {
        static std::unique_ptr<TFirebirdTestServer> server;
        return server;
    }
    static QString &File()
    {
        static QString file;
        return file;
    }

    // Saves through the domain layer, as the program's user would, and returns the key the save
    // assigned. The tests then change that row directly.
    static int NewNote(const QString &ATitle)
    {
        auto note = TDomainObject::New<TNote>();
        note->SetTitle(ATitle);
        note->Save();
        return note->GetKey();
    }

    // What another user does: straight in the tables.
    static void Exec(const QString &ASQL)
    {
        TkwConnectionBase *conn = TVxDBFileBase::Sole()->Conn();
        // Each statement is committed in its own transaction, so the change is in the database
        // before the manager looks, as another user's commit would be.
        conn->BeginTrans();
        conn->ExecuteNonQuery(ASQL);
        conn->CommitTrans();
    }
};

TEST_F(OtherUserDeletedServerTest, GoneAndBinnedRecordsAreFoundAndToldOnce)
{
    // Only a file in network mode is shared with other users.
    ASSERT_TRUE(TVxDBFileBase::Sole()->NetworkMode());
    const int alive = NewNote(QStringLiteral("Alive"));
    const int gone = NewNote(QStringLiteral("Gone"));
    const int binned = NewNote(QStringLiteral("Binned"));
    Exec(QStringLiteral("DELETE FROM T_Note WHERE C_ID = %1").arg(gone));
    Exec(QStringLiteral("UPDATE T_Note SET C_DeletedFlag = 1 WHERE C_ID = %1").arg(binned));

    using M = TVxOtherUserDeletedRecordMgr;
    const TDomainClass &note = TNote::ClassType();
    // The third argument says whether a record flagged as deleted counts. The binned note is
    // reported with true but not with false. The note whose row is gone is reported either way,
    // and NullID is not reported.
    EXPECT_FALSE(M::RecordHasDeletedByOtherUser(note, alive, true));
    EXPECT_TRUE(M::RecordHasDeletedByOtherUser(note, gone, false));
    EXPECT_TRUE(M::RecordHasDeletedByOtherUser(note, binned, true));
    EXPECT_FALSE(M::RecordHasDeletedByOtherUser(note, binned, false));
    EXPECT_FALSE(M::RecordHasDeletedByOtherUser(note, NullID, true));
    EXPECT_TRUE(M::RecordHasDeletedByOtherUser(*TDomainObject::New<TNote>(binned), true));
    // The result keeps the input order and drops live keys and NullID: {alive, gone, NullID,
    // binned} with true gives {gone, binned}.
    EXPECT_EQ(M::GetDeletedByOtherUserRecordIDs(note, {alive, gone, NullID, binned}, true), (QList<int>{gone, binned}));
    EXPECT_EQ(M::GetDeletedByOtherUserRecordIDs(note, {alive, gone, binned}, false), QList<int>{gone});

    TMessageBoxLog log;
    EXPECT_THROW(M::CheckIfRecordsDeletedByOtherUser(note, {alive, gone, binned}, true, true), EAbort);
    EXPECT_EQ(TMessageBoxLog::Count(TkwRSStore::Sole()->SomeRecordsHasDeletedByOtherUser()), 1);
    EXPECT_NO_THROW(M::CheckIfRecordsDeletedByOtherUser(note, {alive, binned}, false, true));
    // With the last argument false, the single-record check shows its message for the gone note
    // but does not throw.
    EXPECT_NO_THROW(M::CheckIfRecordDeletedByOtherUser(note, gone, true, false));
    EXPECT_EQ(TMessageBoxLog::Count(TkwRSStore::Sole()->RecordHasDeletedByOtherUser()), 1);
    // Two messages in all, because the check that ignores the bin found nothing in {alive, binned}
    // and showed nothing.
    EXPECT_EQ(TMessageBoxLog::Texts().size(), 2);
}

TEST_F(OtherUserDeletedServerTest, AThousandsLongSelectionIsAskedInPieces)
{
    // 3,200 keys, more than the engine takes in one IN list: three live
    // notes spread over the pieces, one binned, the rest never there.
    const int first = NewNote(QStringLiteral("First"));
    const int middle = NewNote(QStringLiteral("Middle"));
    const int last = NewNote(QStringLiteral("Last"));
    const int binned = NewNote(QStringLiteral("Binned"));
    Exec(QStringLiteral("UPDATE T_Note SET C_DeletedFlag = 1 WHERE C_ID = %1").arg(binned));
    // ids is first, then 3,200 absent keys with middle placed before the 1,600th and binned before
    // the 2,000th, then last: 3,204 keys in all.
    QList<int> ids{first};
    QList<int> missing;
    for (int i = 0; i < 3200; ++i) {
        if (i == 1600)
            ids.append(middle);
        if (i == 2000)
            ids.append(binned);
        ids.append(900000 + i);
        missing.append(900000 + i);
    }
    ids.append(last);

    using M = TVxOtherUserDeletedRecordMgr;
    const TDomainClass &note = TNote::ClassType();
    const QList<int> gone = M::GetDeletedByOtherUserRecordIDs(note, ids, false);
    EXPECT_EQ(gone, missing);
    QList<int> goneOrBinned = missing;
    // binned came just before absent key number 2,000, so it is index 2000 in the flagged result
    // too. Input order holds across the whole list.
    goneOrBinned.insert(2000, binned);
    EXPECT_EQ(M::GetDeletedByOtherUserRecordIDs(note, ids, true), goneOrBinned);

    QList<int> alive;
    // There are 1,701 live keys with repeats: last for the 850 even i, first for the 850 odd i,
    // then middle.
    for (int i = 0; i < 1700; ++i)
        alive.append(i % 2 ? first : last);
    alive.append(middle);
    TMessageBoxLog log;
    EXPECT_TRUE(M::GetDeletedByOtherUserRecordIDs(note, alive, true).isEmpty());
    EXPECT_NO_THROW(M::CheckIfRecordsDeletedByOtherUser(note, alive, true, true));
    // With the bin ignored, the 3,200 absent keys still raise EAbort, and one message is shown for
    // the whole list.
    EXPECT_THROW(M::CheckIfRecordsDeletedByOtherUser(note, ids, false, true), EAbort);
    EXPECT_EQ(TMessageBoxLog::Count(TkwRSStore::Sole()->SomeRecordsHasDeletedByOtherUser()), 1);
    EXPECT_EQ(TMessageBoxLog::Texts().size(), 1);
}

} // namespace
