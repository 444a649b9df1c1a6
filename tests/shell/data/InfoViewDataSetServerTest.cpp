// The record-list data set on a file shared from the private test server:
// rows whose records another user deleted (or moved to the recycle bin)
// drop out, and the user is told.
#include "foundation/KwRSStore.h"
#include "foundation/QMOptions.h"
#include "persistence/KwConnectionBase.h"
#include "platform/core/Exception.h"
#include "platform/core/NullValues.h"
#include "records/Note.h"
#include "shell/InfoViewDataSet.h"
#include "tests/records/RecordTypesTestFile.h"
#include "tests/support/firebird/FirebirdTestServer.h"
#include "tests/ui/data/RecordsFileFixture.h"
#include "ui/KwUiLayer.h"

#include <memory>

namespace InfoViewDataSetServerTest {

// One password serves both for creating the shared file and for connecting to it.
const QString CSharedFilePassword = QStringLiteral("shared");

class InfoViewDataSetServerTest : public ::testing::Test
{
protected:
    // Runs once for the suite. If the server does not start, nothing else is set up, and SetUp
    // then skips every test with the server's error text.
    static void SetUpTestSuite()
    {
        Server() = std::make_unique<TFirebirdTestServer>();
        if (!Server()->Start())
            return;
        RegisterDataFileLayer();
        RegisterRecordsLayer();
        RegisterTestCalendars();
        TVxDBFileBase::RegisterSoleClass(DBFileClassOf<TVx5FirebirdDBFile>());
        TVxDBFileBase::InstallCurrConnectionProvider();
        // The file is created before the port option is set and the connection made. The UI layer
        // starts only once the connection stands.
        File() = NewCurrentFormatFile(QStringLiteral("sharedlist"), CSharedFilePassword);
        TQMOptions::Sole()->SetDBPort(Server()->Port());
        TVxDBFileBase::Sole()->ConnectToServer(QStringLiteral("127.0.0.1"), File(), QStringLiteral("SYSDBA"),
                                               Server()->Password(), CSharedFilePassword);
        TkwUiLayer::Start();
    }

    static void TearDownTestSuite()
    {
        // Only a running server had the layers registered and the file connected, so only then is
        // all of it undone, and the port option goes back to 3050.
        if (Server()->Running()) {
            TkwUiLayer::Stop();
            TVxDBFileBase::FreeSole();
            UnregisterRecordsLayer();
            TCalendarServices::Register({});
            SetCurrConnectionProvider({});
            TQMOptions::Sole()->SetDBPort(3050);
        }
        Server().reset();
        // The server object is dropped and the file removed whether or not the server ran.
        QFile::remove(File());
    }

    void SetUp() override
    {
        // GTEST_SKIP ends SetUp here, so the network check and the cleanup run only against a live
        // server.
        if (!Server()->Running())
            GTEST_SKIP() << Server()->ErrorText().toStdString();
        ASSERT_TRUE(TVxDBFileBase::Sole()->NetworkMode());
        // Emptying T_Note gives each test a table with no notes, whatever an earlier test left.
        OtherUser(QStringLiteral("DELETE FROM T_Note"));
    }

    // Function-local statics keep the server and the file name alive between the static suite
    // hooks and the tests.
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

    static int NewNote(const QString &ATitle)
    {
        auto note = TDomainObject::New<TNote>();
        note->SetTitle(ATitle);
        note->Save();
        // The key is what the tests use both to locate the row and to build the other user's SQL.
        return note->GetKey();
    }

    // What another user does on the server, in a transaction of its own.
    static void OtherUser(const QString &ASQL)
    {
        // Runs on the sole file's connection but in a transaction of its own. The commit puts the
        // change on the server before the list next touches the rows.
        TkwConnectionBase *conn = TVxDBFileBase::Sole()->Conn();
        conn->BeginTrans();
        conn->ExecuteNonQuery(ASQL);
        conn->CommitTrans();
    }

    static std::unique_ptr<TInfoViewDataSet> AllNotes()
    {
        // A fresh selection of all notes ordered by title. Every later check reads the rows it
        // loaded at this point.
        const auto &noteClass = static_cast<const TInfoObjectClass &>(TNote::ClassType());
        return TInfoViewDataSet::GetInfoViewDataSetClass(noteClass)
            .CreateForSelection(noteClass, NullID, true, false, QStringLiteral(" ORDER BY C_Title"), false, {});
    }

    static QStringList NoteTitles(TInfoViewDataSet &AList)
    {
        // Titles come from the rows the data set holds, in their order, not from a new query.
        TDataSet *dataSet = AList.DataSet();
        const int index = dataSet->FieldByName(QStringLiteral("C_Title"))->Index();
        QStringList titles;
        for (int i = 0; i < dataSet->RecordCount(); ++i)
            titles.append(dataSet->RowText(i, index));
        return titles;
    }

    static int NoteCount()
    {
        // Counting on the server itself shows what was really stored, apart from what the list
        // holds.
        const IDataSetSourcePtr rows =
            TVxDBFileBase::Sole()->Conn()->ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM T_Note"), dstReader);
        return rows->Fields().Field(0)->Value().toInt();
    }

    // Records the message boxes the code under test shows, in the order shown.
    TDialogScript FBoxes;
};

TEST_F(InfoViewDataSetServerTest, SavingARecordAnotherUserDeletedDropsItsRow)
{
    NewNote(QStringLiteral("Alpha"));
    const int gone = NewNote(QStringLiteral("Beta"));
    NewNote(QStringLiteral("Gamma"));
    auto list = AllNotes();
    // The list's current row is Beta before the other user deletes that record behind its back.
    ASSERT_TRUE(list->LocateKey(gone));
    OtherUser(QStringLiteral("DELETE FROM T_Note WHERE C_ID = %1").arg(gone));

    static_cast<TNote *>(list->DomainObject())->SetTitle(QStringLiteral("Beta, edited"));
    // Posting an edit of a record that is gone aborts with EAbort. The user gets one message, the
    // row leaves the list, and the data set is back in browse state.
    EXPECT_THROW(list->Post(), EAbort);
    EXPECT_EQ(FBoxes.Messages, QStringList{TkwRSStore::Sole()->RecordHasDeletedByOtherUser()});
    EXPECT_EQ(NoteTitles(*list), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Gamma")}));
    EXPECT_EQ(list->DataSet()->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(NoteCount(), 2)
        << "nothing was written back";
}

TEST_F(InfoViewDataSetServerTest, SeveralGoneOrBinnedRecordsAreToldOnce)
{
    const int alive = NewNote(QStringLiteral("Alive"));
    const int gone = NewNote(QStringLiteral("Gone"));
    const int binned = NewNote(QStringLiteral("Binned"));
    auto list = AllNotes();
    // One record is deleted outright and the other is only flagged as deleted; the list treats
    // both as gone.
    OtherUser(QStringLiteral("DELETE FROM T_Note WHERE C_ID = %1").arg(gone));
    OtherUser(QStringLiteral("UPDATE T_Note SET C_DeletedFlag = 1 WHERE C_ID = %1").arg(binned));

    // Two of the three keys are gone, yet a single summary message is shown rather than one per
    // record, and only Alive stays.
    list->CheckIfRecordsDeletedByOtherUser({alive, gone, binned}, false);
    EXPECT_EQ(FBoxes.Messages, QStringList{TkwRSStore::Sole()->SomeRecordsHasDeletedByOtherUser()});
    EXPECT_EQ(NoteTitles(*list), QStringList{QStringLiteral("Alive")});

    // Nothing gone: nothing told.
    list->CheckIfRecordsDeletedByOtherUser({alive}, true);
    // The message list still holds only the message from before.
    EXPECT_EQ(FBoxes.Messages.size(), 1);
}

} // namespace InfoViewDataSetServerTest
