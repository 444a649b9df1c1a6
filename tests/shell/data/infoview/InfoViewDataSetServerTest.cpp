// The record-list data set on a file shared from the private test server:
// rows whose records another user deleted (or moved to the recycle bin)
// drop out, and the user is told.
#include "calendar/events/EventsRegistration.h"
#include "calendar/tasks/TasksRegistration.h"
#include "datafile/connection/KwFIBConnection.h"
#include "datafile/users/UserManager.h"
#include "foundation/strings/KwRSStore.h"
#include "foundation/options/QMOptions.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/Exception.h"
#include "platform/core/NullValues.h"
#include "records/notes/Note.h"
#include "shell/infoview/InfoViewDataSet.h"
#include "tests/records/RecordTypesTestFile.h"
#include "tests/support/firebird/FirebirdTestServer.h"
#include "tests/ui/data/RecordsFileFixture.h"
#include "ui/KwUiLayer.h"

#include <memory>

namespace InfoViewDataSetServerTest {

// The password the shared data file is created with and then opened with over the server;
// NewCurrentFormatFile and ConnectToServer must be given the same value.
const QString CSharedFilePassword = QStringLiteral("shared");

class InfoViewDataSetServerTest : public ::testing::Test
{
protected:
    // Runs once for the suite. If the server does not start, it returns before any layer, file or
    // CORA connection is set up; SetUp then skips every test with the server's error text.
    static void SetUpTestSuite()
    {
        // The server object is made before Start so that SetUp and TearDownTestSuite can always
        // ask it whether it is running, even when the start failed.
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
        File() = NewCurrentFormatFile(QStringLiteral("sharedlist"), CSharedFilePassword);
        // The port is set before ConnectToServer, so the connection uses this server's port;
        // TearDownTestSuite sets the port back to a fixed value.
        TQMOptions::Sole()->SetDBPort(Server()->Port());
        TVxDBFileBase::Sole()->ConnectToServer(QStringLiteral("127.0.0.1"), File(), QStringLiteral("SYSDBA"),
                                               Server()->Password(), CSharedFilePassword);
        TkwUiLayer::Start();
        // CORA is added as a user of the file before her connection opens with the same name and
        // password.
        TUserManager::AddUser(QStringLiteral("cora"), QStringLiteral("Cora"), QStringLiteral("cora-pw"), true, true);
        // Cora has a connection of her own to the same file through the server's data source,
        // apart from TVxDBFileBase::Sole()->Conn(). Her committed changes therefore reach the list
        // only as another user's work.
        Cora() = std::make_unique<TkwFIBConnection>(true);
        Cora()->Open(Server()->DataSource(File()), QStringLiteral("CORA"), QStringLiteral("cora-pw"), false);
    }

    // Undoes SetUpTestSuite. Cora's connection closes first. The layers, the sole file object, the
    // registrations and the port are undone only when the server ran, because only then were they
    // set up. The server is reset and the file removed in either case.
    static void TearDownTestSuite()
    {
        // Cora() stays null when the server failed to start, since SetUpTestSuite returned before
        // creating her connection.
        if (Cora())
            Cora()->Close();
        Cora().reset();
        if (Server()->Running()) {
            TkwUiLayer::Stop();
            TVxDBFileBase::FreeSole();
            UnregisterRecordsLayer();
            TCalendarServices::Register({});
            SetCurrConnectionProvider({});
            TQMOptions::Sole()->SetDBPort(3050);
        }
        Server().reset();
        QFile::remove(File());
    }

    // Each test starts with an empty T_Note. The table is emptied through OtherUser, so the
    // deletion is committed before the test makes its own notes.
    void SetUp() override
    {
        if (!Server()->Running())
            GTEST_SKIP() << Server()->ErrorText().toStdString();
        // Every case here depends on network mode. On a local file no record counts as deleted by
        // another user, so the checks would prove nothing.
        ASSERT_TRUE(TVxDBFileBase::Sole()->NetworkMode());
        OtherUser(QStringLiteral("DELETE FROM T_Note"));
    }

    // Function-local statics hold the suite-wide state shared by the static suite hooks and the
    // tests. They live until TearDownTestSuite resets them.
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
    // CORA, a second user of the file, on a connection of her own.
    static std::unique_ptr<TkwFIBConnection> &Cora()
    {
        static std::unique_ptr<TkwFIBConnection> cora;
        return cora;
    }

    // Saves a note through the domain layer and returns its key, which the tests put into raw SQL
    // to reach that row.
    static int NewNote(const QString &ATitle)
    {
        auto note = TDomainObject::New<TNote>();
        note->SetTitle(ATitle);
        note->Save();
        return note->GetKey();
    }

    // What another user does on the server, in a transaction of its own.
    static void OtherUser(const QString &ASQL)
    {
        // Raw SQL on the file's own connection, in a transaction that is committed at once. It
        // bypasses the domain objects, so lists already open still hold their rows.
        TkwConnectionBase *conn = TVxDBFileBase::Sole()->Conn();
        conn->BeginTrans();
        conn->ExecuteNonQuery(ASQL);
        conn->CommitTrans();
    }

    // What CORA does, committed at once.
    static void CoraExec(const QString &ASQL)
    {
        // Committed straight away on Cora's connection, so the change is already in the database
        // before the list user acts.
        Cora()->BeginTrans();
        Cora()->ExecuteNonQuery(ASQL);
        Cora()->CommitTrans();
    }

    // Reads one column of one note straight from the table. AColumn and AKey go into the SQL text
    // as they are, so AColumn must be a column name.
    static QVariant StoredNoteValue(int AKey, const QString &AColumn)
    {
        const IDataSetSourcePtr row = TVxDBFileBase::Sole()->Conn()->ExecuteQuery(
            QStringLiteral("SELECT %1 FROM T_Note WHERE C_ID = %2").arg(AColumn).arg(AKey), dstReader);
        // When no row has that key, for example after a deletion, this returns a null QVariant
        // instead of reading a field.
        return row->Eof() ? QVariant() : row->Fields().Field(0)->Value();
    }

    // All live notes of every folder, sorted by title, with no sub-folders; this is the same
    // selection as AllList(false) in the other test file.
    static std::unique_ptr<TInfoViewDataSet> AllNotes()
    {
        const auto &noteClass = static_cast<const TInfoObjectClass &>(TNote::ClassType());
        return TInfoViewDataSet::GetInfoViewDataSetClass(noteClass)
            .CreateForSelection(noteClass, NullID, true, false, QStringLiteral(" ORDER BY C_Title"), false, {});
    }

    static QStringList NoteTitles(TInfoViewDataSet &AList)
    {
        // Titles of the rows the list shows, in the shown order. The C_Title column index is
        // looked up once and then read with RowText for each row.
        TDataSet *dataSet = AList.DataSet();
        const int index = dataSet->FieldByName(QStringLiteral("C_Title"))->Index();
        QStringList titles;
        for (int i = 0; i < dataSet->RecordCount(); ++i)
            titles.append(dataSet->RowText(i, index));
        return titles;
    }

    // Counts every row of T_Note in the database, whatever any list shows.
    static int NoteCount()
    {
        const IDataSetSourcePtr rows =
            TVxDBFileBase::Sole()->Conn()->ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM T_Note"), dstReader);
        return rows->Fields().Field(0)->Value().toInt();
    }

    // Collects the messages shown to the user; the tests compare its Messages with the expected
    // resource strings.
    TDialogScript FBoxes;
};

TEST_F(InfoViewDataSetServerTest, SavingARecordAnotherUserDeletedDropsItsRow)
{
    NewNote(QStringLiteral("Alpha"));
    const int gone = NewNote(QStringLiteral("Beta"));
    NewNote(QStringLiteral("Gamma"));
    auto list = AllNotes();
    ASSERT_TRUE(list->LocateKey(gone));
    // The delete bypasses the list, so Beta is still its current row when it is edited below.
    OtherUser(QStringLiteral("DELETE FROM T_Note WHERE C_ID = %1").arg(gone));

    static_cast<TNote *>(list->DomainObject())->SetTitle(QStringLiteral("Beta, edited"));
    // Post must abort with EAbort and not write the edit.
    EXPECT_THROW(list->Post(), EAbort);
    // Exactly one message, the one for a single record deleted by another user.
    EXPECT_EQ(FBoxes.Messages, QStringList{TkwRSStore::Sole()->RecordHasDeletedByOtherUser()});
    EXPECT_EQ(NoteTitles(*list), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Gamma")}));
    // After the aborted post the data set is back in browse state, not left in edit.
    EXPECT_EQ(list->DataSet()->State(), TDataSetState::dsBrowse);
    // Two rows, Alpha and Gamma: the edit of Beta did not bring its row back.
    EXPECT_EQ(NoteCount(), 2)
        << "nothing was written back";
}

// One note is deleted outright and one only gets C_DeletedFlag = 1 (moved to the recycle bin).
// Both count as gone, and a single message for several records is shown instead of one per record.
TEST_F(InfoViewDataSetServerTest, SeveralGoneOrBinnedRecordsAreToldOnce)
{
    const int alive = NewNote(QStringLiteral("Alive"));
    const int gone = NewNote(QStringLiteral("Gone"));
    const int binned = NewNote(QStringLiteral("Binned"));
    auto list = AllNotes();
    OtherUser(QStringLiteral("DELETE FROM T_Note WHERE C_ID = %1").arg(gone));
    OtherUser(QStringLiteral("UPDATE T_Note SET C_DeletedFlag = 1 WHERE C_ID = %1").arg(binned));

    // All three keys are checked in one call, so the two gone records give a single message.
    list->CheckIfRecordsDeletedByOtherUser({alive, gone, binned}, false);
    EXPECT_EQ(FBoxes.Messages, QStringList{TkwRSStore::Sole()->SomeRecordsHasDeletedByOtherUser()});
    EXPECT_EQ(NoteTitles(*list), QStringList{QStringLiteral("Alive")});

    // Nothing gone: nothing told.
    list->CheckIfRecordsDeletedByOtherUser({alive}, true);
    // Checking only a live key adds no message, so the count stays at one.
    EXPECT_EQ(FBoxes.Messages.size(), 1);
}

// Cora changes priority and categories after the list has read the row. The list user then edits
// only the title, and the post must keep Cora's values.
TEST_F(InfoViewDataSetServerTest, AnEditInTheListKeepsAnotherUsersChangesOfOtherFields)
{
    const int key = NewNote(QStringLiteral("Agenda"));
    NewNote(QStringLiteral("Budget"));
    auto list = AllNotes();
    ASSERT_TRUE(list->LocateKey(key));
    // Cora writes through V_Note on her own connection, and the change is committed before the
    // list edits.
    CoraExec(QStringLiteral("UPDATE V_Note SET C_Priority = 4, C_Categories = 'Board' WHERE C_ID = %1").arg(key));

    // As the grid's editor does: the cell's field of the list row, then the post.
    TDataSet *dataSet = list->DataSet();
    // Unlike the first test, the edit goes through the data set's field and not the domain object.
    dataSet->Edit();
    dataSet->FieldByName(QStringLiteral("C_Title"))->SetAsString(QStringLiteral("Agenda, edited"));
    list->Post();
    EXPECT_TRUE(FBoxes.Messages.isEmpty()) << FBoxes.Messages.join(u'\n').toStdString();
    EXPECT_EQ(StoredNoteValue(key, QStringLiteral("C_Title")).toString(), QStringLiteral("Agenda, edited"));
    EXPECT_EQ(StoredNoteValue(key, QStringLiteral("C_Priority")).toInt(), 4);
    EXPECT_EQ(StoredNoteValue(key, QStringLiteral("C_Categories")).toString(), QStringLiteral("Board"));

    // Cora changes the title again, the list user another field of the row:
    // the list's earlier edit is not written a second time.
    CoraExec(QStringLiteral("UPDATE V_Note SET C_Title = 'Cora''s agenda' WHERE C_ID = %1").arg(key));
    // Locating the key again makes this note the current row before the second edit.
    ASSERT_TRUE(list->LocateKey(key));
    dataSet->Edit();
    dataSet->FieldByName(QStringLiteral("C_Categories"))->SetAsString(QStringLiteral("Board;Staff"));
    list->Post();
    // The title is still Cora's, so the second post wrote only the changed categories and not the
    // earlier title edit.
    EXPECT_EQ(StoredNoteValue(key, QStringLiteral("C_Title")).toString(), QStringLiteral("Cora's agenda"));
    EXPECT_EQ(StoredNoteValue(key, QStringLiteral("C_Categories")).toString(), QStringLiteral("Board;Staff"));
    EXPECT_EQ(StoredNoteValue(key, QStringLiteral("C_Priority")).toInt(), 4);
}

} // namespace InfoViewDataSetServerTest
