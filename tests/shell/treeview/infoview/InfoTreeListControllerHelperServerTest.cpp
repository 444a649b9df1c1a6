// The tree commands on a file shared from the private test server: a
// command that meets a task another user deleted shows one message, the
// task's row leaves the tree and nothing is moved.
#include "tests/shell/treeview/infoview/TreeViewTestPage.h"

#include "foundation/options/QMOptions.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/Exception.h"
#include "shell/infoview/InfoViewController.h"
#include "tests/support/firebird/FirebirdTestServer.h"

namespace TreeViewTest {

// All tests of the suite share one Firebird test server, one data file and one connection, held in
// the function-local statics behind Server and File. When the server fails to start,
// SetUpTestSuite returns before any registration, and SetUp skips every test with the server's
// error text.
class InfoTreeListControllerHelperServerTest : public ::testing::Test
{
protected:
    // The steps run in a fixed order: the server, the layers and classes, the connection provider,
    // the new file, the server's port, the connection to the server, and last the UI layer.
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
        File() = NewCurrentFormatFile(QStringLiteral("sharedtree"), QStringLiteral("shared"));
        TQMOptions::Sole()->SetDBPort(Server()->Port());
        TVxDBFileBase::Sole()->ConnectToServer(QStringLiteral("127.0.0.1"), File(), QStringLiteral("SYSDBA"),
                                               Server()->Password(), QStringLiteral("shared"));
        TkwUiLayer::Start();
    }

    // Undoes the setup only when the server ran, because otherwise none of it was done; the server
    // object and the data file are dropped in either case.
    static void TearDownTestSuite()
    {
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

    void SetUp() override
    {
        if (!Server()->Running())
            GTEST_SKIP() << Server()->ErrorText().toStdString();
        // The tests rely on the file being opened over the server, not as a local file.
        ASSERT_TRUE(TVxDBFileBase::Sole()->NetworkMode());
    }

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

    // What another user does on the server, in a transaction of its own.
    static void OtherUser(const QString &ASQL)
    {
        // Runs the statement on the shared connection in a transaction of its own and commits at
        // once, so the change is in the file before the command under test reads it.
        TkwConnectionBase *conn = TVxDBFileBase::Sole()->Conn();
        conn->BeginTrans();
        conn->ExecuteNonQuery(ASQL);
        conn->CommitTrans();
    }
    // Returns the parent ID and order as "parent/order", or an empty string once the row is gone,
    // so comparing the value before and after shows any move.
    static QString Stored(int AID)
    {
        const IDataSetSourcePtr row = TVxDBFileBase::Sole()->Conn()->ExecuteQuery(
            QStringLiteral("SELECT C_ParentID, C_Order FROM T_Task WHERE C_ID = %1").arg(AID), dstReader);
        return row->Eof() ? QString()
                          : row->Fields().Field(0)->Value().toString() + QLatin1Char('/')
                                + row->Fields().Field(1)->Value().toString();
    }
};

TEST_F(InfoTreeListControllerHelperServerTest, ACommandMeetingATaskAnotherUserDeletedStopsAfterOneMessage)
{
    struct TCase
    {
        const char *Subject;
        void (TInfoViewController::*Command)();
        const char *Gone;
    };
    // Each case focuses one task, runs one tree command and first deletes the neighbour that
    // command would need.
    for (const TCase &c : {TCase{"Roof", &TInfoViewController::MoveUp, "Frame"},
                           TCase{"Frame", &TInfoViewController::MoveDown, "Roof"},
                           TCase{"Ship", &TInfoViewController::Indent, "Roof"},
                           TCase{"Frame", &TInfoViewController::Outdent, "Ship"}}) {
        // Every task from the previous case is deleted, so NewTestProject starts each case on an
        // empty table with new IDs.
        OtherUser(QStringLiteral("DELETE FROM T_Task"));
        const QHash<QString, int> ids = NewTestProject();
        TTaskListTree list;
        TInfoViewController controller(list.List.get());
        controller.SetTreeList(&list.Tree);
        TcxTreeListNode *node = list.Tree.FindNodeByKeyValue(ids.value(QLatin1String(c.Subject)));
        ASSERT_NE(node, nullptr) << c.Subject;
        list.Tree.SetFocusedNode(node);
        const int id = ids.value(QLatin1String(c.Subject));
        // Taken before the deletion, while the tree and the file still agree.
        const QString before = Stored(id);
        TDialogScript boxes;
        // The row is deleted after the tree was loaded, so the tree still shows the gone task when
        // the command runs.
        OtherUser(QStringLiteral("DELETE FROM T_Task WHERE C_ID = %1").arg(ids.value(QLatin1String(c.Gone))));

        // The command ends with EAbort after showing exactly one message, and the focused task
        // keeps its stored parent and order.
        EXPECT_THROW((controller.*c.Command)(), EAbort) << c.Subject;
        EXPECT_EQ(boxes.Messages.size(), 1) << c.Subject;
        EXPECT_EQ(Stored(id), before) << c.Subject << " was not moved";
        EXPECT_EQ(list.Tree.FindNodeByKeyValue(ids.value(QLatin1String(c.Gone))), nullptr)
            << c.Gone << "'s row left the tree";
    }
}

} // namespace TreeViewTest
