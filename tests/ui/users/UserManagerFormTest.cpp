/*
 * UI tests for user management against a data file on a Firebird server started for the test. They
 * cover the user manager dialog, the edit user dialog, the connection text and the server log-in.
 * Each test drives the modal dialogs through a TDialogScript callback that receives each dialog as
 * it opens, works its controls by object name and returns -1. Messages shown meanwhile are
 * collected in the script's Messages. The fixture connects as SYSDBA to a fresh current-format
 * file and afterwards restores the port, the SYSDBA password and the data-file class, but only if
 * SetUp got that far.
 */
#include "datafile/DataFileLayer.h"
#include "datafile/users/User.h"
#include "datafile/users/UserGateway.h"
#include "datafile/users/UserManager.h"
#include "datafile/passwords/VxRememberedPasswordManager.h"
#include "foundation/data/DBUtils.h"
#include "foundation/KwUtils.h"
#include "foundation/options/QMOptions.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/connection/DBExceptions.h"
#include "persistence/connection/DBUserManager.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/PlatformSettings.h"
#include "tests/datafile/dbfile/FirebirdDBFileTestSupport.h"
#include "tests/support/firebird/FirebirdTestServer.h"
#include "tests/ui/DataFileDialogsTestSupport.h"
#include "ui/users/EditUserForm.h"
#include "ui/login/LoginForm.h"
#include "ui/login/LoginServerForm.h"
#include "ui/users/UserManagerForm.h"

#include <QtCore/QFile>
#include <QtGui/QClipboard>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

namespace {

// A shared file on the tests' own server, open for the administrator.
class UserManagerFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without a server the test is skipped; FPrepared stays false, so TearDown does not undo
        // settings that were never changed.
        if (!FServer.Start())
            GTEST_SKIP() << FServer.ErrorText().toStdString();
        // Passwords are kept out of the platform's secret service for these tests.
        TPlatformSettings::Instance().SetUseSecretService(false);
        RegisterTestCalendars();
        FFile = NewCurrentFormatFile(QStringLiteral("usersui"), QString());
        // Kept so TearDown can put the shared SYSDBA password setting back.
        FSharedSysdbaPassword = TQMOptions::Sole()->SYSDBAPassword();
        // The test server runs on its own port; TearDown restores 3050.
        TQMOptions::Sole()->SetDBPort(FServer.Port());
        RegisterDataFileLayer();
        // TearDown undoes the layer registration made just before this by registering an empty
        // TDBFileClass.
        TVxDBFileBase::Sole()->ConnectToServer(QStringLiteral("127.0.0.1"), FFile, QStringLiteral("SYSDBA"),
                                               FServer.Password(), QString());
        // Set only after every step above succeeded, so a skipped SetUp leaves TearDown with only
        // FServer.Stop to run.
        FPrepared = true;
    }
    void TearDown() override
    {
        if (FPrepared) {
            TVxDBFileBase::RegisterSoleClass(TDBFileClass());
            TQMOptions::Sole()->SetDBPort(3050);
            TQMOptions::Sole()->SetSYSDBAPassword(FSharedSysdbaPassword);
        }
        FServer.Stop();
    }

    static QStringList Names(QTreeWidget *AList)
    {
        QStringList names;
        // Column 0 of each top-level item, in list order.
        for (int i = 0; i < AList->topLevelItemCount(); ++i)
            names << AList->topLevelItem(i)->text(0);
        return names;
    }
    // Makes the item whose column 0 matches current; with no match the current item stays, with
    // several the last one wins.
    static void Select(QTreeWidget *AList, const QString &AName)
    {
        for (int i = 0; i < AList->topLevelItemCount(); ++i)
            if (AList->topLevelItem(i)->text(0) == AName)
                AList->setCurrentItem(AList->topLevelItem(i));
    }

    // Declared first, so by C++ member order it is built before the server and destroyed after it.
    TScopedUiLayer FUiLayer;
    TFirebirdTestServer FServer;
    QString FFile;
    QString FSharedSysdbaPassword;
    bool FPrepared = false;
};

} // namespace

TEST_F(UserManagerFormTest, UsersAreAddedEditedAndDeletedThroughTheDialogs)
{
    // Counts editor runs: 0 while adding, 1 while editing. The editors open from the manager's Add
    // and Edit buttons, so this one callback sees the manager and both editors.
    int step = 0;
    QString adminPrompt;
    TDialogScript script([&](QDialog *ADialog) -> int {
        // The administrator still has the default password: the prompt to
        // change it shows over the dialog, naming the setting.
        if (ADialog->objectName() == QLatin1String("MessageForm")) {
            // Kept so the text can be checked after Execute returns.
            adminPrompt = Child<QLabel>(ADialog, "Message")->text();
            Click(ADialog, "OK");
            return -1;
        }
        if (qobject_cast<TEditUserForm *>(ADialog) && step == 0) {
            auto *editor = static_cast<TEditUserForm *>(ADialog);
            EXPECT_FALSE(editor->EditMode());
            EXPECT_EQ(editor->windowTitle(), TVxRSStore::Sole()->AddUserCaption());
            Type(editor, "edtUsername", QStringLiteral("ann"));
            // The box upper-cases what is typed.
            EXPECT_EQ(Child(editor, "edtUsername")->text(), QStringLiteral("ANN"));
            // A blank or a character beyond ASCII is refused.
            Child(editor, "edtUsername")->insert(QStringLiteral(" é"));
            EXPECT_EQ(Child(editor, "edtUsername")->text(), QStringLiteral("ANN"));
            Type(editor, "edtFullName", QStringLiteral("  Ann Archer "));
            Type(editor, "edtPassword", QStringLiteral("ann-pw"));
            // OK stays off until the confirmation matches the password exactly, case included.
            EXPECT_FALSE(Child<QPushButton>(editor, "btnOk")->isEnabled());
            Type(editor, "edtConfirm", QStringLiteral("ann-PW"));
            EXPECT_FALSE(Child<QPushButton>(editor, "btnOk")->isEnabled());
            Type(editor, "edtConfirm", QStringLiteral("ann-pw"));
            EXPECT_TRUE(Child<QPushButton>(editor, "btnOk")->isEnabled());
            // The rights value a new standard user starts with; the next test stores a different
            // value once read-only is checked.
            EXPECT_EQ(editor->RightsValue(), 0x1127u);
            Click(editor, "btnAdvanced");
            // Advanced shows the rights list: 7 entries under standard access, 8 once super access
            // is chosen in the edit run.
            EXPECT_EQ(Child<QListWidget>(editor, "lbUserRights")->count(), 7);
            Snapshot(editor, QStringLiteral("EditUserForm-new"));
            Click(editor, "btnOk");
            ++step;
            return -1;
        }
        if (qobject_cast<TEditUserForm *>(ADialog) && step == 1) {
            auto *editor = static_cast<TEditUserForm *>(ADialog);
            EXPECT_TRUE(editor->EditMode());
            EXPECT_EQ(editor->windowTitle(), TVxRSStore::Sole()->EditUserCaption());
            // Editing hides the password box and makes the user name read-only.
            EXPECT_FALSE(Child(editor, "edtPassword")->isVisible());
            EXPECT_TRUE(Child(editor, "edtUsername")->isReadOnly());
            // The full name typed with blanks around it was stored trimmed.
            EXPECT_EQ(Child(editor, "edtFullName")->text(), QStringLiteral("Ann Archer"));
            // Super user: every right but emptying the recycle bin, other users' data offered.
            Child<QRadioButton>(editor, "rbSuperAccess")->click();
            EXPECT_EQ(Child<QListWidget>(editor, "lbUserRights")->count(), 8);
            Type(editor, "edtJobTitle", QStringLiteral("Keeper"));
            Snapshot(editor, QStringLiteral("EditUserForm-edit"));
            Click(editor, "btnOk");
            ++step;
            return -1;
        }
        // The user management dialog.
        auto *list = Child<QTreeWidget>(ADialog, "lvUsers");
        // Reached for the manager dialog itself; the Add and Edit clicks below re-enter this
        // callback with step 0 and then 1.
        EXPECT_EQ(Names(list), QStringList{QStringLiteral("SYSDBA")});
        // Delete is off while only the administrator is listed.
        EXPECT_FALSE(Child<QPushButton>(ADialog, "btnDelete")->isEnabled());
        const QString memo = Child<QPlainTextEdit>(ADialog, "mmInfoForConnectToServer")->toPlainText();
        EXPECT_TRUE(memo.startsWith(QStringLiteral("Connect to Server:\n\nServer ID: ")));
        EXPECT_TRUE(memo.contains(QStringLiteral("Username: SYSDBA")));
        // The server's port differs from 3050, so the memo names it after a '/'.
        EXPECT_TRUE(memo.contains(QStringLiteral("/%1 or ").arg(FServer.Port())));
        EXPECT_TRUE(memo.endsWith(QStringLiteral("Password: ******")));
        Click(ADialog, "btnAdd");
        EXPECT_EQ(Names(list), (QStringList{QStringLiteral("SYSDBA"), QStringLiteral("ANN")}));
        // The new user is made current, showing the trimmed full name in column 1.
        EXPECT_EQ(list->currentItem()->text(1), QStringLiteral("Ann Archer"));
        EXPECT_TRUE(Child<QPushButton>(ADialog, "btnDelete")->isEnabled());
        Snapshot(ADialog, QStringLiteral("UserManagerForm"));
        Click(ADialog, "btnEdit");
        Select(list, QStringLiteral("ANN"));
        // The confirmation is answered by the script and its text collected in Messages, checked
        // after Execute.
        Click(ADialog, "btnDelete");
        EXPECT_EQ(Names(list), QStringList{QStringLiteral("SYSDBA")});
        Click(ADialog, "btnClose");
        return -1;
    });
    TUserManagerForm::Execute();
    // Step 2 proves both editor runs happened.
    EXPECT_EQ(step, 2);
    EXPECT_TRUE(adminPrompt.contains(QStringLiteral("SYSDBAPassword"))) << adminPrompt.toStdString();
    ASSERT_EQ(script.Messages.size(), 1);
    EXPECT_EQ(script.Messages.at(0), QStringLiteral("Are you sure you want to delete 'ANN'?"));
    // Removed from the file, the server keeps the login.
    EXPECT_EQ(TUserGateway::GetUserIDByName(QStringLiteral("ANN")), NullID);
    EXPECT_TRUE(TUserManager::ServerUserExists(QStringLiteral("ANN")));
}

TEST_F(UserManagerFormTest, SavedRightsAndTheAdministratorsFixedRole)
{
    // With NullID Execute adds a new user and hands back the new key in the same variable, which
    // New<TUser> then reads.
    int key = NullID;
    TDialogScript script([](QDialog *ADialog) {
        Type(ADialog, "edtUsername", QStringLiteral("bob"));
        Type(ADialog, "edtPassword", QStringLiteral("b"));
        Type(ADialog, "edtConfirm", QStringLiteral("b"));
        Child<QCheckBox>(ADialog, "cbReadOnly")->setChecked(true);
        Type(ADialog, "edtDepartment", QStringLiteral(" Sales "));
        Click(ADialog, "btnOk");
        return -1;
    });
    ASSERT_TRUE(TEditUserForm::Execute(key));
    auto bob = TDomainObject::New<TUser>(key);
    EXPECT_EQ(bob->GetName(), QStringLiteral("BOB"));
    // The stored rights with read-only checked, compared with the 0x1127 a new user starts with in
    // the dialog test.
    EXPECT_EQ(bob->Rights(), 0x1125u);
    // The department typed with blanks around it was stored trimmed.
    EXPECT_EQ(bob->Department(), QStringLiteral("Sales"));
    // The server holds him to it: he reads the contacts and may write none.
    const auto privileges = [](const char *ARelation) {
        QString result;
        const IDataSetSourcePtr rows = TVxDBFileBase::Sole()->Conn()->ExecuteReader(
            QStringLiteral("SELECT TRIM(RDB$PRIVILEGE) FROM RDB$USER_PRIVILEGES WHERE RDB$USER = 'BOB' AND "
                           "RDB$RELATION_NAME = '%1' ORDER BY 1")
                .arg(QLatin1String(ARelation)));
        for (; !rows->Eof(); rows->Next())
            result += rows->Fields().Field(0)->AsString();
        return result;
    };
    EXPECT_EQ(privileges("V_CONTACT"), QStringLiteral("S"));
    EXPECT_EQ(privileges("V_VIEWSETTING"), QStringLiteral("DIRSU"));
    // StoredPassword stays empty even though the user was added with a password.
    EXPECT_TRUE(bob->StoredPassword().isEmpty());

    // Adding a name that exists shows the duplicate message and stays open.
    TDialogScript duplicate([](QDialog *ADialog) {
        Type(ADialog, "edtUsername", QStringLiteral("BOB"));
        Type(ADialog, "edtPassword", QStringLiteral("x"));
        Type(ADialog, "edtConfirm", QStringLiteral("x"));
        Click(ADialog, "btnOk");
        // The dialog is still open after OK because the duplicate message was shown; Cancel then
        // closes it and Execute returns false.
        EXPECT_TRUE(ADialog->isVisible());
        Click(ADialog, "btnCancel");
        return -1;
    });
    int other = NullID;
    EXPECT_FALSE(TEditUserForm::Execute(other));
    EXPECT_EQ(duplicate.Messages, QStringList{QStringLiteral("Name cannot be duplicated!")});

    // The administrator's role and rights cannot be changed.
    TDialogScript sysdba([](QDialog *ADialog) {
        for (const char *name : {"rbStandardAccess", "rbSuperAccess", "cbActive", "cbReadOnly"})
            EXPECT_FALSE(Child<QWidget>(ADialog, name)->isEnabled()) << name;
        EXPECT_FALSE(Child<QListWidget>(ADialog, "lbUserRights")->isEnabled());
        Click(ADialog, "btnCancel");
        return -1;
    });
    // Key 1 is the administrator, as New<TUser>(1) below reads him.
    int admin = 1;
    // Closing with Cancel makes Execute return false.
    EXPECT_FALSE(TEditUserForm::Execute(admin));

    // Saving the administrator's full name leaves him every right (the list
    // offers fewer than he has).
    TDialogScript rename([](QDialog *ADialog) {
        Type(ADialog, "edtFullName", QStringLiteral("Administrator"));
        Click(ADialog, "btnOk");
        return -1;
    });
    ASSERT_TRUE(TEditUserForm::Execute(admin));
    auto administrator = TDomainObject::New<TUser>(1);
    EXPECT_EQ(administrator->FullName(), QStringLiteral("Administrator"));
    // Compared as the whole value, so a right dropped because the list did not offer it would
    // show.
    EXPECT_EQ(administrator->UserRightsRecord().Value(), TUserRightsRecord::DefaultSYSDBARights);
}

TEST_F(UserManagerFormTest, TheConnectionTextShowsThePortOnlyWhenItIsNotTheDefault)
{
    const QString withPort = TUserManagerForm::InfoForConnectToServer(QStringLiteral("ANN"));
    // The port is not 3050, so both host and IP carry it; %2 appears twice and one arg call fills
    // both.
    EXPECT_TRUE(withPort.contains(QStringLiteral("Server: %1/%2 or %3/%2")
                                      .arg(TkwUtils::GetHostName())
                                      .arg(FServer.Port())
                                      .arg(TkwUtils::GetLocalIP())));
    // With the default port the ports are left out and the line ends after the IP.
    TQMOptions::Sole()->SetDBPort(3050);
    const QString plain = TUserManagerForm::InfoForConnectToServer(QStringLiteral("ANN"));
    EXPECT_TRUE(plain.contains(
        QStringLiteral("Server: %1 or %2\n").arg(TkwUtils::GetHostName(), TkwUtils::GetLocalIP())));
    // The text also names the data file by the path it was created under.
    EXPECT_TRUE(plain.contains(QStringLiteral("Database file: ") + FFile));
}

TEST_F(UserManagerFormTest, TheLogInOfAServerFileUsesTheRememberedServerUser)
{
    // No remembered-password file at the start or the end, so earlier runs cannot decide the
    // log-in.
    QFile::remove(TVxRememberedPasswordManager::RememberedPasswordsFile());
    const QString dataSource = FServer.DataSource(FFile);
    QString server;
    QString file;
    // Split into server and file, the two parts the remembered log-in is saved under.
    TDBUtils::ExtractDataSource(dataSource, server, file);
    QString password;
    // Nobody remembered: the server log-in comes first.
    EXPECT_THROW(TLoginForm::Execute(dataSource, password), EkwDBLoginNeeded);

    // Remembering SYSDBA for this server and file lets Execute go on to the file's own log-in
    // dialog.
    TVxRememberedPasswordManager::SaveUsernameAndPasswordForConnectServer(server, file, QStringLiteral("SYSDBA"),
                                                                          FServer.Password());
    TDialogScript script([](QDialog *ADialog) {
        EXPECT_NE(qobject_cast<TLoginServerForm *>(ADialog), nullptr);
        // The file has no password: anything else is refused.
        Type(ADialog, "edtPassword", QStringLiteral("wrong"));
        // The wrong password is refused with a message and the dialog stays open; the empty one
        // then succeeds.
        Click(ADialog, "btnOk");
        Type(ADialog, "edtPassword", QString());
        Click(ADialog, "btnOk");
        return -1;
    });
    password = QStringLiteral("stale");
    EXPECT_TRUE(TLoginForm::Execute(dataSource, password));
    // The stale value passed in is replaced by the accepted empty password.
    EXPECT_TRUE(password.isEmpty());
    // Exactly one refusal, for the wrong password.
    EXPECT_EQ(script.Messages, QStringList{TVxRSStore::Sole()->InvalidPassword()});
    QFile::remove(TVxRememberedPasswordManager::RememberedPasswordsFile());
}

// Types the text into the widget, one key a character, as a keyboard does
// (QTest's key clicks know ASCII only).
void TypeUsernameKeys(QWidget *AWidget, const QString &AText)
{
    // Each character goes out as a press and a release carrying the text but no key code, sent
    // straight to the widget, whether or not it has focus.
    for (const QChar c : AText) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(AWidget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(AWidget, &release);
    }
}

// The user name box refuses blanks and letters beyond ASCII; once it has
// refused one, typed or pasted, it says which characters a name may hold.
TEST_F(UserManagerFormTest, TheUserNameBoxSaysWhichCharactersANameMayHold)
{
    const QString expectedHint = QStringLiteral("A user name holds the letters A to Z, digits and other ASCII signs, "
                                                "but no blanks and no accented or other letters.");
    int key = NullID;
    TDialogScript typed([&](QDialog *ADialog) {
        auto *name = Child<QLineEdit>(ADialog, "edtUsername");
        auto *hint = Child<QLabel>(ADialog, "lblUsernameHint");
        // The hint stays hidden until a character is refused; a valid entry alone never shows it.
        EXPECT_FALSE(hint->isVisible());
        TypeUsernameKeys(name, QStringLiteral("jo-2"));
        EXPECT_EQ(name->text(), QStringLiteral("JO-2"));
        EXPECT_FALSE(hint->isVisible());
        name->clear();
        // The "ö" and the blank are dropped and the rest upper-cased, so "jö rg" ends as "JRG".
        TypeUsernameKeys(name, QStringLiteral("j\u00f6 rg"));
        EXPECT_EQ(name->text(), QStringLiteral("JRG"));
        EXPECT_TRUE(hint->isVisible());
        EXPECT_EQ(hint->text(), expectedHint);
        Snapshot(ADialog, QStringLiteral("EditUserFormNameHint"));
        Click(ADialog, "btnCancel");
        return -1;
    });
    EXPECT_FALSE(TEditUserForm::Execute(key));

    TDialogScript pasted([](QDialog *ADialog) {
        auto *name = Child<QLineEdit>(ADialog, "edtUsername");
        QApplication::clipboard()->setText(QStringLiteral("jo rg"));
        // A paste holding a blank is refused whole, leaving the box empty rather than "JORG".
        name->paste();
        EXPECT_TRUE(name->text().isEmpty());
        EXPECT_TRUE(Child<QLabel>(ADialog, "lblUsernameHint")->isVisible());
        Click(ADialog, "btnCancel");
        return -1;
    });
    // A second dialog shows that a refused paste brings up the hint just as a refused keystroke
    // does.
    EXPECT_FALSE(TEditUserForm::Execute(key));
}
