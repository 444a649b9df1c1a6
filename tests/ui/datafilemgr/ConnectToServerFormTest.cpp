/*
 * Tests the connect-to-server dialog and the manager's connecting through it. Parameterised cases
 * check how a server ID is sent and how a server-info answer in INI form fills the server and file
 * fields. Fixture tests drive the form's widgets directly. The tests that need a database start a
 * Firebird test server and skip when it cannot start. They run the manager's ConnectToServer while
 * OnDialog fills and confirms the dialog. Each of them points DBPort at its own port, and a local
 * struct's destructor sets 3050 back when the scope ends, even after a failed ASSERT.
 */
#include "foundation/options/QMOptions.h"
#include "foundation/strings/KwRSStore.h"
#include "platform/core/Format.h"
#include "platform/ini/IniFile.h"
#include "tests/support/TestText.h"
#include "tests/support/firebird/FirebirdTestServer.h"
#include "tests/ui/datafilemgr/BackupRestoreTestSupport.h"
#include "ui/datafilemgr/ConnectToServerForm.h"
#include "ui/KwCreateForm.h"
#include "ui/datafilemgr/VxDBFileMgr.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>

// Names of this file stay apart from those of the program's other files
// (they are compiled together in batches).
namespace ConnectToServerFormTests {

// Name becomes the suffix of the test's name; ID is what is typed; Sent is the text expected from
// EncodeServerID.
struct TServerIDCase
{
    const char *Name;
    const char *ID;
    const char *Sent;
};

class ConnectServerIDTest : public ::testing::TestWithParam<TServerIDCase>
{
};

TEST_P(ConnectServerIDTest, IsSentAsItIsOrAsHexadecimalText)
{
    // An ID of letters, digits and hyphens is sent as it is. Any other ID is sent as hexadecimal
    // text, two upper-case digits per character in these rows, so "a/b" gives "612F62".
    EXPECT_EQ(TConnectToServerForm::EncodeServerID(S(GetParam().ID)), S(GetParam().Sent));
}

INSTANTIATE_TEST_SUITE_P(IDs, ConnectServerIDTest,
                         ::testing::Values(TServerIDCase{"LettersDigitsHyphens", "Office-42", "Office-42"},
                                           TServerIDCase{"Blank", "My Office", "4D79204F6666696365"},
                                           TServerIDCase{"Slash", "a/b", "612F62"}),
                         [](const auto &AInfo) { return std::string(AInfo.param.Name); });

// RemoteAccess is the state of the remote-access box when the answer arrives. Server and
// DatabaseFile are the field texts expected afterwards.
struct TAnswerCase
{
    const char *Name;
    bool RemoteAccess;
    const char *Answer;
    const char *Server;
    const char *DatabaseFile;
};

class ConnectServerInfoTest : public ::testing::TestWithParam<TAnswerCase>
{
protected:
    TScopedUiLayer FUiLayer;
};

TEST_P(ConnectServerInfoTest, FillsServerAndFile)
{
    std::unique_ptr<TConnectToServerForm> form(CreateForm<TConnectToServerForm>(nullptr));
    // Old values show which parts of an answer leave a field unchanged.
    form->edtServer->setEditText(QStringLiteral("old"));
    form->edtDatabaseFile->setEditText(QStringLiteral("/old.vktw"));
    form->cbRemoteAccess->setChecked(GetParam().RemoteAccess);
    form->ApplyServerInfo(S(GetParam().Answer));
    EXPECT_EQ(form->edtServer->currentText(), S(GetParam().Server));
    EXPECT_EQ(form->edtDatabaseFile->currentText(), S(GetParam().DatabaseFile));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ConnectServerInfoTest,
    ::testing::Values(
        TAnswerCase{"Empty", false, "", "old", "/old.vktw"},
        TAnswerCase{"LocalAddress", false, "[Main]\r\nIP=1.2.3.4\r\nLocalIP=10.0.0.5\r\nDBFile=/srv/Book.vktw\r\n",
                    "10.0.0.5", "/srv/Book.vktw"},
        TAnswerCase{"NoLocalAddress", false, "[Main]\r\nIP=1.2.3.4\r\n", "old", "/old.vktw"},
        TAnswerCase{"RemoteWithPort", true, "[Main]\r\nIP=1.2.3.4\r\nLocalIP=10.0.0.5\r\nDBPort=3051\r\n",
                    "1.2.3.4/3051", "/old.vktw"}),
    [](const auto &AInfo) { return std::string(AInfo.param.Name); });

class ConnectToServerFormTest : public BackupRestoreTest
{
};

// OK waits for all four values; Get Server Info for an ID.
TEST_F(ConnectToServerFormTest, EnablesItsButtonsByWhatIsFilledIn)
{
    std::unique_ptr<TConnectToServerForm> form(CreateForm<TConnectToServerForm>(nullptr));
    form->edtServerID->setEditText(QString());
    EXPECT_FALSE(form->btnGetServerInfo->isEnabled());
    // Blanks around an ID still count as an ID.
    form->edtServerID->setEditText(QStringLiteral(" id "));
    EXPECT_TRUE(form->btnGetServerInfo->isEnabled());
    EXPECT_FALSE(form->btnOk->isEnabled());
    form->edtServer->setEditText(QStringLiteral("server"));
    form->edtDatabaseFile->setEditText(QStringLiteral("/file.vktw"));
    // A username of blanks alone is not filled in, so OK stays disabled until a real name is
    // typed.
    form->edtUsername->setEditText(QStringLiteral("  "));
    form->edtPassword->setText(QStringLiteral("pw"));
    EXPECT_FALSE(form->btnOk->isEnabled());
    form->edtUsername->setEditText(QStringLiteral("ann"));
    EXPECT_TRUE(form->btnOk->isEnabled());
    EXPECT_FALSE(form->findChild<QWidget *>(QStringLiteral("btnBrowseServer"))->isVisibleTo(form.get()));
    // The form is never shown, so it is sized before its picture is taken.
    form->adjustSize();
    SaveWindowPicture(form.get(), QStringLiteral("ConnectToServerForm"));
}

// The manager asks for the server through the dialog, which tests the
// connection before it closes; a wrong log-in keeps the dialog open.
TEST_F(ConnectToServerFormTest, TheManagerConnectsThroughTheDialog)
{
    TFirebirdTestServer server;
    if (!server.Start())
        GTEST_SKIP() << server.ErrorText().toStdString();
    TQMOptions::Sole()->SetDBPort(server.Port());
    struct TPortBack
    {
        ~TPortBack() { TQMOptions::Sole()->SetDBPort(3050); }
    } portBack;
    // Made closed, so the server's engine can open it.
    const QString shared = NewDataFile(QStringLiteral("Shared.vktw"), QString());

    TBackupDialogs dialogs;
    // The wrong password is refused and the dialog stays open. The loop then tries the server's
    // password with the same dialog.
    QStringList passwords{QStringLiteral("wrong"), server.Password()};
    dialogs.OnDialog = [&](QDialog *ADialog) {
        auto *form = qobject_cast<TConnectToServerForm *>(ADialog);
        if (!form)
            return int(QDialog::Rejected);
        // Blanks around the server name do not stop the connection.
        form->edtServer->setEditText(QStringLiteral(" 127.0.0.1 "));
        form->edtDatabaseFile->setEditText(shared);
        form->edtUsername->setEditText(QStringLiteral("sysdba"));
        form->cbRememberPassword->setChecked(false);
        while (!passwords.isEmpty()) {
            form->edtPassword->setText(passwords.takeFirst());
            form->btnOk->click();
            if (form->result() == QDialog::Accepted)
                return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    };

    TVxDBFileMgr manager(nullptr);
    ASSERT_TRUE(manager.ConnectToServer(QString(), QString(), QString(), QString()));
    EXPECT_TRUE(TVxDBFileBase::Sole()->NetworkMode());
    // Typed as "sysdba", the user is matched as "SYSDBA".
    EXPECT_TRUE(manager.IsConnectingToServer(TVxDBFileBase::Sole()->Server(), shared, QStringLiteral("SYSDBA")));
    // The refused log-in is the only message; the successful connection adds none.
    EXPECT_EQ(dialogs.Messages.size(), 1);  // the refused log-in
    // The same file for the same user is not connected again.
    EXPECT_FALSE(manager.ConnectToServer(TVxDBFileBase::Sole()->Server(), shared, QStringLiteral("SYSDBA"),
                                         server.Password()));
    TVxDBFileBase::Sole()->Close();
}

// Connect to Server on the file this program has open: the server's engine
// cannot open it while this program holds it, and the person is told to close
// it first (not that it does not exist); the file stays open here.
TEST_F(ConnectToServerFormTest, TheFileOpenHereIsToBeClosedFirst)
{
    TFirebirdTestServer server;
    if (!server.Start())
        GTEST_SKIP() << server.ErrorText().toStdString();
    TQMOptions::Sole()->SetDBPort(server.Port());
    struct TPortBack
    {
        ~TPortBack() { TQMOptions::Sole()->SetDBPort(3050); }
    } portBack;
    const QString file = NewDataFile(QStringLiteral("OpenHere.vktw"), QString());
    // Opened locally, so the file is held by this program when the server tries to open it.
    TVxDBFileBase::Sole()->Open(file, QString());

    TBackupDialogs dialogs;
    TVxDBFileMgr manager(nullptr);
    EXPECT_FALSE(manager.ConnectToServer(QStringLiteral("127.0.0.1"), file, QStringLiteral("SYSDBA"), server.Password()));
    ASSERT_EQ(dialogs.Messages.size(), 1) << dialogs.Messages.join(u'|').toStdString();
    EXPECT_EQ(dialogs.Messages.first().toStdString(),
              Format(TkwRSStore::Sole()->FileOpenHereCloseFirstFmt(), {file}).toStdString());
    // The failed attempt leaves the local connection as it was: active, not in network mode, on
    // the same file.
    EXPECT_TRUE(TVxDBFileBase::Sole()->Active());
    EXPECT_FALSE(TVxDBFileBase::Sole()->NetworkMode());
    EXPECT_EQ(TVxDBFileBase::Sole()->FilePathName(), file);
    TVxDBFileBase::Sole()->Close();
}

// The server of this computer is reached on DBPort's port alone: a server
// named with another port, typed in the dialog or met in a data source,
// fails with the port tried and the port that was not used; typed with
// DBPort's own port, the failure is the plain one. An options file that
// names no DBPort has the default port tried, and the message says so.
struct TLocalPortCase
{
    // Name gives the test its name. InTheDialog chooses a typed server over one passed as from a
    // data source. OtherPort makes the typed port differ from the one used. DBPortInOptions says
    // whether the options file names DBPort.
    const char *Name;
    bool InTheDialog;
    bool OtherPort;
    bool DBPortInOptions = true;
    friend void PrintTo(const TLocalPortCase &ACase, std::ostream *AOut) { *AOut << ACase.Name; }
};

// Whether a program listens on APort of 127.0.0.1.
bool Listened(int APort)
{
    // A TCP connection to the loopback address. A socket that cannot be made counts as nothing
    // listening. A connection that succeeds means something accepts on APort.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(APort));
    const bool connected = ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd);
    return connected;
}

class ConnectToServerLocalPortTest : public BackupRestoreTest, public ::testing::WithParamInterface<TLocalPortCase>
{
};

TEST_P(ConnectToServerLocalPortTest, TheFailureNamesThePortTriedAndThePortNotUsed)
{
    const TLocalPortCase &row = GetParam();
    // When the options name DBPort, a free port is used, so no server answers there. Otherwise the
    // default 3050 is what will be tried.
    const int dbPort = row.DBPortInOptions ? TFirebirdTestServer::FreePort() : 3050;
    ASSERT_NE(dbPort, 0);
    // A program on 3050 could answer the attempt, and then the expected failure would not be met.
    if (!row.DBPortInOptions && Listened(dbPort))
        GTEST_SKIP() << "a program listens on the default port";
    const int typedPort = row.OtherPort ? (row.DBPortInOptions ? dbPort + 1 : TFirebirdTestServer::FreePort()) : dbPort;
    TQMOptions::Sole()->SetDBPort(dbPort);
    struct TPortBack
    {
        ~TPortBack() { TQMOptions::Sole()->SetDBPort(3050); }
    } portBack;
    if (!row.DBPortInOptions)
        TIniFile(TQMOptions::FileName()).DeleteKey(QStringLiteral("General"), QStringLiteral("DBPort"));
    ASSERT_EQ(TQMOptions::Sole()->DBPortSet(), row.DBPortInOptions);
    const QString typed = QStringLiteral("127.0.0.1/%1").arg(typedPort);
    const QString file = QStringLiteral("/srv/office.vktw");

    TBackupDialogs dialogs;
    int connectDialogs = 0;
    dialogs.OnDialog = [&](QDialog *ADialog) {
        auto *form = qobject_cast<TConnectToServerForm *>(ADialog);
        // Only the first connect dialog is filled. Any later one, and every one in the data-source
        // rows, is rejected, so a failed attempt cannot loop.
        if (!form || connectDialogs++ > 0 || !row.InTheDialog)
            return int(QDialog::Rejected);
        form->edtServer->setEditText(typed);
        form->edtDatabaseFile->setEditText(file);
        form->edtUsername->setEditText(QStringLiteral("ANN"));
        form->edtPassword->setText(QStringLiteral("ann-pw"));
        form->btnOk->click();
        // The click has already shown the failure message. Rejecting then makes ConnectToServer
        // return false.
        return int(QDialog::Rejected);
    };
    TVxDBFileMgr manager(nullptr);
    if (row.InTheDialog)
        EXPECT_FALSE(manager.ConnectToServer(QString(), QString(), QString(), QString()));
    else
        EXPECT_FALSE(manager.ConnectToServer(typed, file, QStringLiteral("ANN"), QStringLiteral("ann-pw")));

    // With DBPort set, the server in the message carries that port. Without it, the server is
    // named bare. The note about the unused typed port is added only when the typed port differs.
    QString expected = row.DBPortInOptions ? QStringLiteral("Cannot connect to server '127.0.0.1/%1'.").arg(dbPort)
                                           : QStringLiteral("Cannot connect to server '127.0.0.1'.");
    if (row.OtherPort && row.DBPortInOptions)
        expected += QStringLiteral("\r\nThe database server of this computer is reached on port %1, the port set as "
                                   "DBPort in the options file; the port %2 typed with the server is not used.")
                        .arg(dbPort)
                        .arg(typedPort);
    if (row.OtherPort && !row.DBPortInOptions)
        expected += QStringLiteral("\r\nThe database server of this computer is reached on port %1, the default "
                                   "port, as the options file sets no DBPort; the port %2 typed with the server is "
                                   "not used.")
                        .arg(dbPort)
                        .arg(typedPort);
    ASSERT_EQ(dialogs.Messages.size(), 1) << dialogs.Messages.join(u'|').toStdString();
    EXPECT_EQ(dialogs.Messages.first().toStdString(), expected.toStdString());
    // The failure leaves no data file open.
    EXPECT_FALSE(TVxDBFileBase::Sole()->Active());
}

// Rows that give three values keep DBPortInOptions at its default of true.
INSTANTIATE_TEST_SUITE_P(
    Servers, ConnectToServerLocalPortTest,
    ::testing::Values(TLocalPortCase{"TypedInTheDialog", true, true},
                      TLocalPortCase{"InADataSource", false, true},
                      TLocalPortCase{"TypedWithDBPortsOwnPort", true, false},
                      TLocalPortCase{"TypedInTheDialogWithoutDBPort", true, true, false},
                      TLocalPortCase{"InADataSourceWithoutDBPort", false, true, false}),
    [](const ::testing::TestParamInfo<TLocalPortCase> &AInfo) { return std::string(AInfo.param.Name); });

} // namespace ConnectToServerFormTests
