#include "datafile/connection/KwFIBConnection.h"
#include "datafile/connection/KwFIBDatabase.h"
#include "foundation/strings/KwRSStore.h"
#include "foundation/dialogs/ModalResult.h"
#include "foundation/dialogs/UiServices.h"
#include "persistence/connection/DBExceptions.h"
#include "platform/core/PlatformSettings.h"
#include "platform/dataset/Field.h"
#include "platform/fibplus/FIBError.h"
#include "tests/datafile/connection/KwFIBConnectionTest.h"
#include "tests/support/firebird/FirebirdTestProxy.h"
#include "tests/support/firebird/FirebirdTestServer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QFile>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The message form handed to the reconnect procedure; OnPoll runs each time
// the procedure asks whether the form was closed.
class TFakeMessageForm : public IkwMessageForm
{
public:
    void SetBusyCursor(bool) override {}
    void SetModalResult(int AModalResult) override { FModalResult = AModalResult; }
    int ModalResult() const override
    {
        ++FPolls;
        if (OnPoll)
            OnPoll(FPolls);
        return FModalResult;
    }

    std::function<void(int APoll)> OnPoll;
    int FModalResult = mrNone;
    mutable int FPolls = 0;
};

struct TShownBox
{
    QString Msg;
    TMsgDlgType Type;
    TMsgDlgButtons Buttons;
    QObject *Owner;
};

// A window layer whose message form runs its procedure at once.
class TFakeUiServices : public IkwUiServices
{
public:
    int KwMessageDlgWithAutoExec(QObject *AOwner, const QString &AMsg, TMsgDlgType AType,
                                 const TkwMessageFormProc &AProc, TMsgDlgButtons AButtons) override
    {
        Boxes.push_back({AMsg, AType, AButtons, AOwner});
        if (!AProc)
            return mrOk;
        AProc(&Form);
        return Form.FModalResult;
    }
    int KwMessageDlgWithDontShowAgain(QObject *, const QString &, TMsgDlgType, bool &, TMsgDlgButtons) override
    {
        return mrOk;
    }
    void SetOwnerOfShowingMessageBox(QWidget *) override {}

    TFakeMessageForm Form;
    std::vector<TShownBox> Boxes;
};

} // namespace

struct TPingCounter
{
    explicit TPingCounter(int &ACount) : Count(ACount) {}
    void Ping() { ++Count; }
    int &Count;
};

class KwFIBConnectionServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FServer.SetWireCrypt(!FPlainWire);
        if (!FServer.Start())
            GTEST_SKIP() << FServer.ErrorText().toStdString();
        FFile = TFirebirdTestSupport::CopyOfTemplate(ConnectionTestSchema);
        TkwFIBConnection::SetExitHook([this](int ACode) { FExitCodes.push_back(ACode); });
        TkwFIBConnection::SetReconnectInterval(150);
        TkwUiServices::Register(nullptr);
    }

    void TearDown() override
    {
        TkwUiServices::Register(nullptr);
        TkwFIBConnection::SetExitHook(nullptr);
        TkwFIBConnection::SetReconnectInterval(0);
        TkwFIBConnection::SetReconnectTriesWithoutUi(3);
        TPlatformSettings::Instance().Reset();
        if (FConn)
            FConn->Close();
        FConn.reset();
        FServer.Stop();
        QFile::remove(FFile);
    }

    void OpenThroughServer()
    {
        FConn = std::make_unique<TkwFIBConnection>(true);
        FConn->Open(FServer.DataSource(FFile), QStringLiteral("SYSDBA"), FServer.Password(), false);
    }

    int CountRows()
    {
        IDataSetSourcePtr source = FConn->ExecuteReader(QStringLiteral("SELECT COUNT(*) FROM T_X"));
        return source->Fields().Field(0)->AsInteger();
    }

    // The names of T_X ordered by C_ID, joined by ",".
    QString Names()
    {
        QStringList names;
        IDataSetSourcePtr source = FConn->ExecuteReader(QStringLiteral("SELECT C_NAME FROM T_X ORDER BY C_ID"));
        for (source->First(); !source->Eof(); source->Next())
            names.append(source->Fields().Field(0)->AsString());
        return names.join(u',');
    }

    bool FPlainWire = false;
    TFirebirdTestServer FServer;
    QString FFile;
    std::unique_ptr<TkwFIBConnection> FConn;
    std::vector<int> FExitCodes;
};

// Nobody is logged in to a server on the user's behalf: without a user name
// the administrator is not tried, even with the configured password being
// the server's.
TEST_F(KwFIBConnectionServerTest, EmptyUserNeedsALogInAndIsNeverTheAdministrator)
{
    TPlatformSettings::Instance().SetSysdbaPassword(FServer.Password());
    FConn = std::make_unique<TkwFIBConnection>(true);
    const QString dataSource = FServer.DataSource(FFile);
    try {
        FConn->Open(dataSource, QString(), QString(), false);
        FAIL() << "connected without a user name";
    } catch (const EkwDBLoginNeeded &e) {
        EXPECT_TRUE(e.Message().contains(dataSource.left(dataSource.indexOf(u':')))) << e.Message().toStdString();
    }
    EXPECT_FALSE(FConn->Active());
    EXPECT_THROW(FConn->Open(dataSource, QString(), FServer.Password(), false), EkwDBLoginNeeded);
    // Named, the administrator logs in with the password given.
    FConn->Open(dataSource, QStringLiteral("sysdba"), FServer.Password(), false);
    IDataSetSourcePtr source = FConn->ExecuteReader(QStringLiteral(
        "SELECT TRIM(CURRENT_USER), TRIM(MON$REMOTE_PROTOCOL) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
    EXPECT_EQ(source->Fields().Field(0)->AsString(), QStringLiteral("SYSDBA"));
    EXPECT_EQ(source->Fields().Field(1)->AsString(), QStringLiteral("TCPv4"));
}

TEST_F(KwFIBConnectionServerTest, OpenFailuresThroughAServer)
{
    TFakeUiServices ui;
    TkwUiServices::Register(&ui);
    FConn = std::make_unique<TkwFIBConnection>(true);
    EXPECT_THROW(FConn->Open(FServer.DataSource(FFile), QStringLiteral("SYSDBA"), QStringLiteral("wrong"), false),
                 EkwDBInvalidUserPassword);
    // Without a user name: a log-in is needed.
    EXPECT_THROW(FConn->Open(FServer.DataSource(FFile), QString(), QString(), false), EkwDBLoginNeeded);

    // A missing file on the server: the file part of the data source.
    const QString missing = TFirebirdTestSupport::NewFileName(QStringLiteral("missing"));
    try {
        FConn->Open(FServer.DataSource(missing), QStringLiteral("SYSDBA"), FServer.Password(), false);
        FAIL() << "opened a missing file";
    } catch (const EkwDBFileNotExists &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("'") + missing + QStringLiteral("'")))
            << e.Message().toStdString();
    }

    // A port nobody listens on: the server part, port included. The first
    // connect never starts the reconnect box.
    TFirebirdTestServer spare;
    ASSERT_TRUE(spare.Start()) << spare.ErrorText().toStdString();
    const QString dataSource = spare.DataSource(FFile);
    spare.Kill();
    const QString server = dataSource.left(dataSource.indexOf(QLatin1Char(':')));
    try {
        FConn->Open(dataSource, QStringLiteral("SYSDBA"), FServer.Password(), false);
        FAIL() << "connected to a closed port";
    } catch (const EkwDBCannotConnectToServer &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("'") + server + QStringLiteral("'")))
            << e.Message().toStdString();
    }
    EXPECT_TRUE(ui.Boxes.empty());
    EXPECT_FALSE(FConn->Active());
}

TEST_F(KwFIBConnectionServerTest, LostConnectionReconnectsWhileTheBoxShows)
{
    TFakeUiServices ui;
    TkwUiServices::Register(&ui);
    OpenThroughServer();
    EXPECT_EQ(CountRows(), 3);
    int pings = 0;
    TPingCounter counter(pings);
    FConn->EventAlerter()->RegisterEvents({QStringLiteral("Ping")}, TDBEventHandler(&counter, &TPingCounter::Ping));
    FConn->BeginTrans();
    // Kept prepared with the connection that is about to be lost.
    const QString deleteRow = QStringLiteral("DELETE FROM T_X WHERE C_ID = ?");
    FConn->ExecuteNonQuery(deleteRow, {1});
    FServer.Kill();
    // The server comes back while the procedure waits after its first failed
    // try (on another port here, so the test points the database there).
    ui.Form.OnPoll = [this](int APoll) {
        if (APoll == 2) {
            ASSERT_TRUE(FServer.Start());
            FConn->Database()->SetDatabaseName(FServer.DataSource(FFile));
        }
    };
    // The statement belonged to the caller's transaction, which went with
    // the old connection: the caller hears so in plain words, not the
    // engine's text.
    try {
        FConn->ExecuteNonQuery(QStringLiteral("DELETE FROM T_X WHERE C_ID = 2"));
        FAIL() << "statement ran without a server";
    } catch (const EkwDBReconnectedOperationNotDone &e) {
        EXPECT_EQ(e.Message(), TkwRSStore::Sole()->DBReconnectedOperationNotDone());
    }
    ASSERT_EQ(ui.Boxes.size(), 1u);
    EXPECT_EQ(ui.Boxes[0].Msg, TkwRSStore::Sole()->TryingToReconnectToTheServerPrompt());
    EXPECT_EQ(ui.Boxes[0].Type, mtWait);
    EXPECT_EQ(ui.Boxes[0].Buttons, MsgDlgButtons({mbAbort}));
    EXPECT_EQ(ui.Boxes[0].Owner, nullptr);
    EXPECT_EQ(ui.Form.FModalResult, mrOk);
    EXPECT_GE(ui.Form.FPolls, 2);
    EXPECT_TRUE(FExitCodes.empty());

    // The lost transaction is gone; the caller's rollback finds nothing to undo
    // and work goes on over the restored connection.
    EXPECT_FALSE(FConn->InTransaction());
    FConn->RollbackTrans();
    EXPECT_TRUE(FConn->Active());
    EXPECT_TRUE(FConn->Database()->Opened());
    EXPECT_EQ(CountRows(), 3);
    // Statements of the lost connection are not reused: prepared anew.
    const qint64 prepared = FConn->Database()->StatementCounts().Prepared;
    FConn->BeginTrans();
    EXPECT_EQ(FConn->ExecuteNonQuery(deleteRow, {3}), 1);
    FConn->CommitTrans();
    EXPECT_EQ(FConn->Database()->StatementCounts().Prepared, prepared + 1);
    EXPECT_EQ(CountRows(), 2);

    // The event registration came back with the connection.
    FConn->BeginTrans();
    FConn->ExecuteNonQuery(QStringLiteral("EXECUTE BLOCK AS BEGIN POST_EVENT 'Ping'; END"));
    FConn->CommitTrans();
    QDeadlineTimer deadline(10000);
    while (pings == 0 && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
    EXPECT_EQ(pings, 1);
}

// The first statement after the server went away and came back (the person
// did nothing meanwhile, or his editor's save met the lost connection) runs
// on the new connection once the reconnect succeeds: no error reaches him.
struct TFirstAfterRestartCase
{
    const char *Name;
    std::function<void(TkwFIBConnection &)> Run;
};

class KwFIBConnectionServerFirstTest : public KwFIBConnectionServerTest,
                                       public ::testing::WithParamInterface<TFirstAfterRestartCase>
{
};

TEST_P(KwFIBConnectionServerFirstTest, RunsOnTheNewConnection)
{
    TFakeUiServices ui;
    TkwUiServices::Register(&ui);
    OpenThroughServer();
    EXPECT_EQ(CountRows(), 3);
    FServer.Kill();
    ui.Form.OnPoll = [this](int APoll) {
        if (APoll == 2) {
            ASSERT_TRUE(FServer.Start());
            FConn->Database()->SetDatabaseName(FServer.DataSource(FFile));
        }
    };
    GetParam().Run(*FConn);
    ASSERT_EQ(ui.Boxes.size(), 1u);
    EXPECT_EQ(ui.Form.FModalResult, mrOk);
    EXPECT_TRUE(FExitCodes.empty());
    EXPECT_EQ(CountRows(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Statements, KwFIBConnectionServerFirstTest,
    ::testing::Values(
        TFirstAfterRestartCase{"ARead",
                               [](TkwFIBConnection &AConn) {
                                   EXPECT_EQ(AConn.ExecuteReader(QStringLiteral("SELECT COUNT(*) FROM T_X"))
                                                 ->Fields()
                                                 .Field(0)
                                                 ->AsInteger(),
                                             3);
                                   AConn.BeginTrans();
                                   AConn.ExecuteNonQuery(QStringLiteral("DELETE FROM T_X WHERE C_ID = 1"));
                                   AConn.CommitTrans();
                               }},
        TFirstAfterRestartCase{"TheStartOfASave",
                               [](TkwFIBConnection &AConn) {
                                   EXPECT_EQ(AConn.BeginTrans(), 1);
                                   AConn.ExecuteNonQuery(QStringLiteral("DELETE FROM T_X WHERE C_ID = 1"));
                                   AConn.CommitTrans();
                               }}),
    [](const ::testing::TestParamInfo<TFirstAfterRestartCase> &AInfo) { return std::string(AInfo.param.Name); });

// A rollback that meets the lost connection has nothing left to undo.
TEST_F(KwFIBConnectionServerTest, ARollbackAfterTheLostConnectionIsDone)
{
    TFakeUiServices ui;
    TkwUiServices::Register(&ui);
    OpenThroughServer();
    FConn->BeginTrans();
    FConn->ExecuteNonQuery(QStringLiteral("DELETE FROM T_X WHERE C_ID = 1"));
    FServer.Kill();
    ui.Form.OnPoll = [this](int APoll) {
        if (APoll == 2) {
            ASSERT_TRUE(FServer.Start());
            FConn->Database()->SetDatabaseName(FServer.DataSource(FFile));
        }
    };
    EXPECT_NO_THROW(FConn->RollbackTrans());
    EXPECT_FALSE(FConn->InTransaction());
    EXPECT_EQ(CountRows(), 3);
}

TEST_F(KwFIBConnectionServerTest, AbortingTheReconnectEndsTheProgramWithExitCode1)
{
    TFakeUiServices ui;
    TkwUiServices::Register(&ui);
    OpenThroughServer();
    EXPECT_EQ(CountRows(), 3);
    FServer.Kill();
    // The user presses Abort while the procedure waits.
    ui.Form.OnPoll = [&ui](int APoll) {
        if (APoll == 3)
            ui.Form.FModalResult = mrAbort;
    };
    EXPECT_THROW(CountRows(), EFIBError);
    ASSERT_EQ(ui.Boxes.size(), 2u);
    EXPECT_EQ(ui.Boxes[1].Msg, TkwRSStore::Sole()->DBLostConnectErrMsg());
    EXPECT_EQ(ui.Boxes[1].Type, mtInformation);
    EXPECT_EQ(FExitCodes, std::vector<int>({1}));
}

TEST_F(KwFIBConnectionServerTest, WithoutAWindowLayerAFewTriesThenTheErrorGoesOn)
{
    TkwFIBConnection::SetReconnectTriesWithoutUi(2);
    TkwFIBConnection::SetReconnectInterval(50);
    OpenThroughServer();
    EXPECT_EQ(CountRows(), 3);
    FServer.Kill();
    EXPECT_THROW(CountRows(), EFIBError);
    EXPECT_FALSE(FConn->Active());
    EXPECT_TRUE(FExitCodes.empty());
    // Later calls fail plainly; closing is quiet.
    EXPECT_ANY_THROW(CountRows());
    EXPECT_NO_THROW(FConn->Close());
}

// A statement that commits by itself is not run again after a reconnect:
// the connection went before its commit was asked for, so nothing of it is
// stored, and the person is told it was not done.
TEST_F(KwFIBConnectionServerTest, AStatementWithItsOwnCommitIsNotRunAgain)
{
    TFakeUiServices ui;
    TkwUiServices::Register(&ui);
    OpenThroughServer();
    FConn->SetAutoCommit();
    FServer.Kill();
    ui.Form.OnPoll = [this](int APoll) {
        if (APoll == 2) {
            ASSERT_TRUE(FServer.Start());
            FConn->Database()->SetDatabaseName(FServer.DataSource(FFile));
        }
    };
    try {
        FConn->ExecuteNonQuery(QStringLiteral("UPDATE T_X SET C_NAME = C_NAME || '+' WHERE C_ID = 1"));
        FAIL() << "the statement ran again";
    } catch (const EkwDBReconnectedOperationNotDone &e) {
        EXPECT_EQ(e.Message(), TkwRSStore::Sole()->DBReconnectedOperationNotDone());
    }
    ASSERT_EQ(ui.Boxes.size(), 1u);
    EXPECT_EQ(Names(), QStringLiteral("Ann,Bob,Cid"));
}

// The link to the server is cut at a commit: before the server has the
// request, or after it committed and answered (the answer lost). The
// program cannot tell the two apart: nothing is written again, and the
// person hears that it may or may not have been saved.
struct TCommitCutCase
{
    const char *Name;
    TFirebirdTestProxy::TCut Cut;
    std::function<void(TkwFIBConnection &)> Run;
    const char *Names;  // T_X afterwards
    friend void PrintTo(const TCommitCutCase &ACase, std::ostream *AOut) { *AOut << ACase.Name; }
};

// The server sends in clear, so that a relay in front of it can read the
// requests and cut the link at a commit.
class KwFIBConnectionPlainWireTest : public KwFIBConnectionServerTest
{
protected:
    KwFIBConnectionPlainWireTest() { FPlainWire = true; }
};

class KwFIBConnectionCommitCutTest : public KwFIBConnectionPlainWireTest,
                                     public ::testing::WithParamInterface<TCommitCutCase>
{
};

TEST_P(KwFIBConnectionCommitCutTest, NothingIsWrittenTwiceAndThePersonHearsItMayBeSaved)
{
    const TCommitCutCase &row = GetParam();
    TFirebirdTestProxy proxy(FServer.Port());
    ASSERT_TRUE(proxy.Start());
    TFakeUiServices ui;
    TkwUiServices::Register(&ui);
    FConn = std::make_unique<TkwFIBConnection>(true);
    FConn->Open(proxy.DataSource(FFile), QStringLiteral("SYSDBA"), FServer.Password(), false);
    EXPECT_EQ(Names(), QStringLiteral("Ann,Bob,Cid"));

    proxy.CutAtNextCommit(row.Cut);
    try {
        row.Run(*FConn);
        FAIL() << "no word of the lost connection";
    } catch (const EkwDBReconnectedOperationMayBeDone &e) {
        EXPECT_EQ(e.Message(), TkwRSStore::Sole()->DBReconnectedOperationMayBeDone());
    }
    EXPECT_EQ(proxy.Cuts(), 1);
    ASSERT_EQ(ui.Boxes.size(), 1u);
    EXPECT_EQ(ui.Form.FModalResult, mrOk);
    EXPECT_FALSE(FConn->InTransaction());
    FConn->RollbackTrans();
    EXPECT_EQ(Names(), QString::fromUtf8(row.Names));
    EXPECT_TRUE(FExitCodes.empty());
}

const TFirebirdTestProxy::TCut CutAfterAnswer = TFirebirdTestProxy::TCut::ctAfterTheServerAnswered;
const TFirebirdTestProxy::TCut CutBefore = TFirebirdTestProxy::TCut::ctBeforeTheServerHasIt;

INSTANTIATE_TEST_SUITE_P(
    Operations, KwFIBConnectionCommitCutTest,
    ::testing::Values(
        TCommitCutCase{"TheCallersCommitReachedTheServer", CutAfterAnswer,
                       [](TkwFIBConnection &AConn) {
                           AConn.BeginTrans();
                           AConn.ExecuteNonQuery(QStringLiteral("UPDATE T_X SET C_NAME = C_NAME || '+' WHERE C_ID = 1"));
                           AConn.CommitTrans();
                       },
                       "Ann+,Bob,Cid"},
        TCommitCutCase{"TheCallersCommitNeverReachedTheServer", CutBefore,
                       [](TkwFIBConnection &AConn) {
                           AConn.BeginTrans();
                           AConn.ExecuteNonQuery(QStringLiteral("UPDATE T_X SET C_NAME = C_NAME || '+' WHERE C_ID = 1"));
                           AConn.CommitTrans();
                       },
                       "Ann,Bob,Cid"},
        TCommitCutCase{"AStatementWithItsOwnCommit", CutAfterAnswer,
                       [](TkwFIBConnection &AConn) {
                           AConn.SetAutoCommit();
                           AConn.ExecuteNonQuery(QStringLiteral("UPDATE T_X SET C_NAME = C_NAME || '+' WHERE C_ID = 1"));
                       },
                       "Ann+,Bob,Cid"},
        TCommitCutCase{"AStoredProcedure", CutAfterAnswer,
                       [](TkwFIBConnection &AConn) {
                           AConn.ExecuteStoredProc(QStringLiteral("P_ADDX"), {4, QStringLiteral("Dan")});
                       },
                       "Ann,Bob,Cid,Dan"},
        TCommitCutCase{"AScript", CutAfterAnswer,
                       [](TkwFIBConnection &AConn) {
                           AConn.ExecuteScript(QStringLiteral("UPDATE T_X SET C_NAME = C_NAME || '+' WHERE C_ID = 1;\n"
                                                              "UPDATE T_X SET C_NAME = C_NAME || '+' WHERE C_ID = 2;\n"));
                       },
                       "Ann+,Bob+,Cid"}),
    [](const ::testing::TestParamInfo<TCommitCutCase> &AInfo) { return std::string(AInfo.param.Name); });

// Whoever waits for the end of the caller's transaction hears of it when
// the transaction went with a lost commit, as rolled back: what the data
// file holds is to be read again.
TEST_F(KwFIBConnectionPlainWireTest, TheEndOfALostCommitsTransactionIsToldAsRolledBack)
{
    TFirebirdTestProxy proxy(FServer.Port());
    ASSERT_TRUE(proxy.Start());
    TFakeUiServices ui;
    TkwUiServices::Register(&ui);
    FConn = std::make_unique<TkwFIBConnection>(true);
    FConn->Open(proxy.DataSource(FFile), QStringLiteral("SYSDBA"), FServer.Password(), false);
    FConn->BeginTrans();
    FConn->ExecuteNonQuery(QStringLiteral("DELETE FROM T_X WHERE C_ID = 3"));
    std::vector<bool> ends;
    ASSERT_TRUE(FConn->CallWhenTransactionEnds([&ends](bool ARolledBack) { ends.push_back(ARolledBack); }));
    proxy.CutAtNextCommit(CutAfterAnswer);
    EXPECT_THROW(FConn->CommitTrans(), EkwDBReconnectedOperationMayBeDone);
    EXPECT_EQ(ends, std::vector<bool>({true}));
    EXPECT_EQ(Names(), QStringLiteral("Ann,Bob"));
}
