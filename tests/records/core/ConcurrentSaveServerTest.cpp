// Two users of a file shared from the private test server change the same
// record: a save writes what its user changed and keeps the other user's
// changes of other fields.
#include "calendar/events/EventsRegistration.h"
#include "calendar/tasks/TasksRegistration.h"
#include "datafile/connection/KwFIBConnection.h"
#include "datafile/users/UserManager.h"
#include "foundation/options/QMOptions.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/NullValues.h"
#include "records/contacts/Contact.h"
#include "records/notes/Note.h"
#include "tests/records/RecordTypesTestFile.h"
#include "tests/support/firebird/FirebirdTestServer.h"

#include <memory>

namespace {

// Password of the data file itself, given both when the file is made and when the sole connects to
// it; the server users have passwords of their own.
const QString CConcurrentFilePassword = QStringLiteral("shared");

// The administrator works through the program (the sole file); BOB, a second
// server user with the rights of a super user, through a connection of his
// own.
class ConcurrentSaveServerTest : public ::testing::Test
{
protected:
    // Runs once for the suite. When the server does not start it returns before any registration
    // and leaves Bob() empty, and SetUp then skips every test with the server's error text. The
    // layers and the Firebird file class are registered before the file is made, and the options'
    // port is pointed at the test server before ConnectToServer runs.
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
        File() = NewCurrentFormatFile(QStringLiteral("concurrent"), CConcurrentFilePassword);
        TQMOptions::Sole()->SetDBPort(Server()->Port());
        TVxDBFileBase::Sole()->ConnectToServer(QStringLiteral("127.0.0.1"), File(), QStringLiteral("SYSDBA"),
                                               Server()->Password(), CConcurrentFilePassword);
        // The second server user is made through the administrator's connection and has to exist
        // before his own connection is opened on the same file.
        TUserManager::AddUser(QStringLiteral("bob"), QStringLiteral("Bob"), QStringLiteral("bob-pw"), true, true);
        Bob() = std::make_unique<TkwFIBConnection>(true);
        Bob()->Open(Server()->DataSource(File()), QStringLiteral("BOB"), QStringLiteral("bob-pw"), false);
    }

    // Undoes only what SetUpTestSuite did: the registrations and the port change are undone only
    // when the server ran, and the port goes back to 3050.
    static void TearDownTestSuite()
    {
        if (Bob())
            Bob()->Close();
        Bob().reset();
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
        // Either missing piece means the suite's setup did not finish, so the test is skipped
        // rather than failed.
        if (!Server()->Running() || !Bob())
            GTEST_SKIP() << Server()->ErrorText().toStdString();
        ASSERT_TRUE(TVxDBFileBase::Sole()->NetworkMode());
    }

    // Function-local statics carry the suite's server, second connection and file name from the
    // static suite setup into each test and into the suite teardown.
    static std::unique_ptr<TFirebirdTestServer> &Server()
    {
        static std::unique_ptr<TFirebirdTestServer> server;
        return server;
    }
    static std::unique_ptr<TkwFIBConnection> &Bob()
    {
        static std::unique_ptr<TkwFIBConnection> bob;
        return bob;
    }
    static QString &File()
    {
        static QString file;
        return file;
    }

    // What BOB does, committed at once.
    static void BobExec(const QString &ASQL)
    {
        // The commit makes the change visible to the sole's connection before the test's next save
        // or read.
        Bob()->BeginTrans();
        Bob()->ExecuteNonQuery(ASQL);
        Bob()->CommitTrans();
    }

    // One column of one row as it is stored now.
    static QVariant Stored(const QString &ATable, int AKey, const QString &AColumn)
    {
        const IDataSetSourcePtr row = TVxDBFileBase::Sole()->Conn()->ExecuteReader(
            QStringLiteral("SELECT %1 FROM %2 WHERE C_ID = %3").arg(AColumn, ATable).arg(AKey));
        // A missing row reads as a null QVariant rather than failing.
        return row->Eof() ? QVariant() : row->Fields().Field(0)->AsVariant();
    }

    static int NewNote(const QString &ATitle)
    {
        auto note = TDomainObject::New<TNote>();
        note->SetTitle(ATitle);
        note->Save();
        return note->GetKey();
    }
};

TEST_F(ConcurrentSaveServerTest, ASavedRecordObjectKeepsTheOtherUsersChangesOfOtherFields)
{
    // The note is made and saved through one object; the object used below is read afresh by key,
    // so it holds the stored values from before the second user's change.
    const int key = NewNote(QStringLiteral("Minutes"));
    // Read before Bob's change.
    auto note = TDomainObject::New<TNote>(key);
    // Priority and categories change behind the object's back; the save below touches only the
    // title, so both must survive it.
    BobExec(QStringLiteral("UPDATE V_Note SET C_Priority = 4, C_Categories = 'Board' WHERE C_ID = %1").arg(key));

    note->SetTitle(QStringLiteral("Minutes of May"));
    note->Save();
    EXPECT_EQ(Stored(QStringLiteral("V_Note"), key, QStringLiteral("C_Title")).toString(),
              QStringLiteral("Minutes of May"));
    // The 4 written by the second user is expected to read as vxpHighest.
    EXPECT_EQ(Stored(QStringLiteral("V_Note"), key, QStringLiteral("C_Priority")).toInt(), static_cast<int>(vxpHighest));
    EXPECT_EQ(Stored(QStringLiteral("V_Note"), key, QStringLiteral("C_Categories")).toString(),
              QStringLiteral("Board"));

    // Saved again after Bob changed the title: what this object wrote the
    // first time is not written again.
    BobExec(QStringLiteral("UPDATE V_Note SET C_Title = 'Bob''s title' WHERE C_ID = %1").arg(key));
    // Only the priority changed since the last save, so the title this object wrote earlier is not
    // written over the second user's newer one.
    note->SetPriority(vxpLow);
    note->Save();
    EXPECT_EQ(Stored(QStringLiteral("V_Note"), key, QStringLiteral("C_Title")).toString(), QStringLiteral("Bob's title"));
    EXPECT_EQ(Stored(QStringLiteral("V_Note"), key, QStringLiteral("C_Priority")).toInt(), static_cast<int>(vxpLow));

    // Both change the title: the later save wins.
    BobExec(QStringLiteral("UPDATE V_Note SET C_Title = 'Bob again' WHERE C_ID = %1").arg(key));
    // Now both sides changed the same field, so this save overwrites the other user's title, while
    // the categories, changed only by the other user, stay.
    note->SetTitle(QStringLiteral("Mine"));
    note->Save();
    EXPECT_EQ(Stored(QStringLiteral("V_Note"), key, QStringLiteral("C_Title")).toString(), QStringLiteral("Mine"));
    EXPECT_EQ(Stored(QStringLiteral("V_Note"), key, QStringLiteral("C_Categories")).toString(),
              QStringLiteral("Board"));
}

TEST_F(ConcurrentSaveServerTest, ASaveWithoutChangesWritesOnlyTheModificationTime)
{
    const int key = NewNote(QStringLiteral("Plain"));
    auto note = TDomainObject::New<TNote>(key);
    BobExec(QStringLiteral("UPDATE V_Note SET C_Title = 'Bob''s', C_Priority = 0, "
                           "C_LastModificationTime = '2001-01-01 00:00:00' WHERE C_ID = %1")
                .arg(key));

    // The object has no changes of its own, so the other user's title and priority of 0 survive;
    // comparing the time with a day after the other user's value shows it was rewritten, not kept.
    note->Save();
    EXPECT_EQ(Stored(QStringLiteral("V_Note"), key, QStringLiteral("C_Title")).toString(), QStringLiteral("Bob's"));
    EXPECT_EQ(Stored(QStringLiteral("V_Note"), key, QStringLiteral("C_Priority")).toInt(), 0);
    // The save is still recorded.
    EXPECT_GT(Stored(QStringLiteral("V_Note"), key, QStringLiteral("C_LastModificationTime")).toDateTime(),
              QDateTime(QDate(2001, 1, 2), QTime(0, 0)));
}

TEST_F(ConcurrentSaveServerTest, AContactSavedThroughItsMapperKeepsTheOtherUsersChanges)
{
    int key = NullID;
    {
        // Made in a block of its own so this object is gone before the contact is read again by
        // key below.
        auto contact = TDomainObject::New<TContact>();
        contact->SetFirstName(QStringLiteral("Ada"));
        contact->SetLastName(QStringLiteral("Lovelace"));
        contact->Save();
        key = contact->GetKey();
    }
    auto contact = TDomainObject::New<TContact>(key);
    // The second user changes two columns this object never touches; the save writes only the
    // e-mail, through the contact's mapper.
    BobExec(QStringLiteral("UPDATE V_Contact SET C_Company = 'Analytical Engines', C_BusinessCity = 'London' "
                           "WHERE C_ID = %1")
                .arg(key));

    contact->SetEmail(QStringLiteral("ada@example.org"));
    contact->Save();
    EXPECT_EQ(Stored(QStringLiteral("V_Contact"), key, QStringLiteral("C_Email")).toString(),
              QStringLiteral("ada@example.org"));
    EXPECT_EQ(Stored(QStringLiteral("V_Contact"), key, QStringLiteral("C_Company")).toString(),
              QStringLiteral("Analytical Engines"));
    EXPECT_EQ(Stored(QStringLiteral("V_Contact"), key, QStringLiteral("C_BusinessCity")).toString(),
              QStringLiteral("London"));
    // The first name is still the one the first object saved.
    EXPECT_EQ(Stored(QStringLiteral("V_Contact"), key, QStringLiteral("C_FirstName")).toString(), QStringLiteral("Ada"));
}

} // namespace
