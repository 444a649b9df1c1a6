/*
 * Drives the login and password dialogs through scripted steps against a real current-format file
 * protected by a password. The fixture creates the file, registers the data-file layer, opens the
 * file as the sole file and removes the remembered-passwords file, so each test starts with none.
 * TearDown restores the default file class and the remember option. Each test installs a
 * TDialogScript whose step types into named edits and clicks buttons. It then calls the dialog's
 * static Execute and checks the result, the returned password and the messages the script
 * collected.
 */
#include "datafile/DataFileLayer.h"
#include "datafile/encryption/VxDBFileEncryptionFacade.h"
#include "datafile/passwords/VxModulePasswords3X.h"
#include "datafile/passwords/VxRememberedPasswordManager.h"
#include "foundation/options/Options.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/PlatformSettings.h"
#include "tests/datafile/dbfile/FirebirdDBFileTestSupport.h"
#include "tests/ui/DataFileDialogsTestSupport.h"
#include "ui/login/ChangeModulePasswordForm.h"
#include "ui/login/ChangePasswordForm.h"
#include "ui/login/LoginForm.h"
#include "ui/login/LoginModuleForm.h"

#include <QtCore/QFile>
#include <QtWidgets/QCheckBox>

#include <gtest/gtest.h>

namespace {

// A current-format file with a password, open as the sole file.
class LoginDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TPlatformSettings::Instance().SetUseSecretService(false);
        RegisterTestCalendars();
        FFile = NewCurrentFormatFile(QStringLiteral("login"), CPassword);
        RegisterDataFileLayer();
        // Opened with its password so every test starts with it as the open sole file; the module
        // and re-login tests work on this open file.
        TVxDBFileBase::Sole()->Open(FFile, CPassword);
        // Removed after opening so no password remembered by an earlier test or run is offered to
        // the dialogs.
        QFile::remove(TVxRememberedPasswordManager::RememberedPasswordsFile());
    }
    void TearDown() override
    {
        // Restores the default file class because one test registers the Firebird class as the
        // sole class.
        TVxDBFileBase::RegisterSoleClass(TDBFileClass());
        // Turned back off because the remember test leaves the option as its last login set it.
        TOptions::Sole()->SetRememberFilePassword(false);
    }

    // Types each password in turn and presses OK; stops when the dialog closed.
    static TDialogScript::TStep TypePasswords(const QStringList &APasswords, const char *AEdit = "edtPassword")
    {
        // The list is captured by value because the step runs later, when the dialog opens.
        // Example: with wrong, secret-1, Secret-1 the step types three times and the dialog
        // accepts on the third.
        return [APasswords, AEdit](QDialog *ADialog) {
            for (const QString &password : APasswords) {
                Type(ADialog, AEdit, password);
                Click(ADialog, "btnOk");
                if (ADialog->result() == QDialog::Accepted)
                    break;
            }
            // -1 when the dialog accepted; when every password failed, Rejected is returned
            // instead.
            return ADialog->result() == QDialog::Accepted ? -1 : int(QDialog::Rejected);
        };
    }

    // Held by the fixture so the UI layer exists for the whole test, SetUp and TearDown included.
    TScopedUiLayer FUiLayer;
    // The same password creates, opens and decrypts the file; the tests vary its case to show the
    // check is case-sensitive.
    const QString CPassword = QStringLiteral("Secret-1");
    QString FFile;
};

} // namespace

TEST_F(LoginDialogsTest, FileLogInKeepsTheUserUntilThePasswordIsRight)
{
    // 'wrong' and the lower-case 'secret-1' both fail, each adding one invalid-password message,
    // so two messages are collected before Secret-1 is accepted.
    TDialogScript script(TypePasswords({QStringLiteral("wrong"), QStringLiteral("secret-1"), CPassword}));
    // Starts non-empty to show Execute overwrites the output with the accepted password.
    QString password = QStringLiteral("stale");
    auto other = TVxDBFileBase::NewOfSoleClass();
    // A second file object checks the password of the (shared) file.
    TVx5FirebirdDBFile::RegisterSoleClass(DBFileClassOf<TVx5FirebirdDBFile>());
    RegisterDataFileLayer();
    // Closing the sole file encrypted it at rest; a file is decrypted before
    // its password is asked for.
    TVxDBFileEncryptionFacade::Decrypt(FFile, CPassword);
    // other is passed as the file object that checks the typed password.
    EXPECT_TRUE(TLoginForm::Execute(FFile, password, other.get()));
    EXPECT_EQ(password, CPassword);
    EXPECT_EQ(script.Messages, QStringList(2, TVxRSStore::Sole()->InvalidPassword()));
}

TEST_F(LoginDialogsTest, AValidatorIsAskedInsteadOfOpeningTheFile)
{
    QStringList asked;
    // The validator accepts only 'b', so 'a' is refused first and the dialog accepts on the second
    // try.
    TDialogScript script(TypePasswords({QStringLiteral("a"), QStringLiteral("b")}));
    QString password;
    // The file does not exist: only the validator can accept.
    EXPECT_TRUE(TLoginForm::Execute(QStringLiteral("/nowhere/none.vktw"), password, nullptr, QString(),
                                    [&asked](const QString &APassword) {
                                        asked << APassword;
                                        return APassword == u"b";
                                    }));
    // Each typed password reaches the validator once, in order, and the missing file is never
    // opened.
    EXPECT_EQ(asked, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(password, QStringLiteral("b"));
}

TEST_F(LoginDialogsTest, ReLogInAcceptsOnlyTheExactPasswordOfTheOpenFile)
{
    // The lower- and upper-case forms differ from Secret-1 only in case; both are refused, giving
    // two messages before the exact password is accepted.
    TDialogScript script(TypePasswords({CPassword.toLower(), CPassword.toUpper(), CPassword}));
    EXPECT_TRUE(TLoginForm::ExecuteForReLogin());
    EXPECT_EQ(script.Messages.size(), 2);

    // Cancelling returns false and shows no message even though a password was typed.
    TDialogScript cancel([](QDialog *ADialog) {
        Type(ADialog, "edtPassword", QStringLiteral("whatever"));
        Click(ADialog, "btnCancel");
        return -1;
    });
    EXPECT_FALSE(TLoginForm::ExecuteForReLogin());
    EXPECT_TRUE(cancel.Messages.isEmpty());
}

TEST_F(LoginDialogsTest, TheRememberBoxKeepsOrForgetsTheFilePassword)
{
    // Logs in once with the remember box set as given; the option and the remembered password are
    // checked after each call.
    const auto logIn = [this](bool ARemember) {
        TDialogScript script([this, ARemember](QDialog *ADialog) {
            auto *box = Child<QCheckBox>(ADialog, "cbRememberPassword");
            EXPECT_TRUE(box->isVisible());
            box->setChecked(ARemember);
            Snapshot(ADialog, QStringLiteral("LoginForm"));
            Type(ADialog, "edtPassword", CPassword);
            Click(ADialog, "btnOk");
            return -1;
        });
        QString password;
        auto checker = TVxDBFileBase::NewOfSoleClass();
        // The final true argument is passed in every login here, and the step expects the remember
        // box to be visible.
        EXPECT_TRUE(TLoginForm::Execute(FFile, password, checker.get(), QString(), nullptr, nullptr, true));
    };
    logIn(true);
    EXPECT_TRUE(TOptions::Sole()->GetRememberFilePassword());
    // Checking the box keeps both the option and the password for this file.
    EXPECT_EQ(TVxRememberedPasswordManager::GetPasswordForOpenFile(FFile), CPassword);
    logIn(false);
    EXPECT_FALSE(TOptions::Sole()->GetRememberFilePassword());
    // Unchecking it clears the option and drops the stored password.
    EXPECT_TRUE(TVxRememberedPasswordManager::GetPasswordForOpenFile(FFile).isEmpty());
}

TEST_F(LoginDialogsTest, ModuleLogInAsksOncePerOpeningOfTheFile)
{
    TVxModulePasswords3X *modules = TVxModulePasswords3X::Sole();
    {
        // No password: no dialog.
        TDialogScript script(TypePasswords({}));
        // Without a module password no dialog is shown and access is granted.
        EXPECT_TRUE(TLoginModuleForm::Execute(mkDiary));
        EXPECT_EQ(script.DialogCount, 0);
    }
    // The password is saved and the file reopened before the next check, so the module must ask on
    // this new opening.
    modules->ChangePassword(mkDiary, QStringLiteral("diary"));
    modules->Save();
    TVxDBFileBase::Sole()->Close(nullptr, false, false);
    TVxDBFileBase::Sole()->Open(FFile, CPassword);
    {
        // 'Diary' differs from 'diary' only in case, so one invalid-password message precedes
        // acceptance.
        TDialogScript script(TypePasswords({QStringLiteral("Diary"), QStringLiteral("diary")}));
        EXPECT_TRUE(TLoginModuleForm::Execute(mkDiary));
        EXPECT_EQ(script.Messages, QStringList{TVxRSStore::Sole()->InvalidPassword()});
    }
    {
        // Same opening: the diary was already accepted so no dialog appears, and notes, without a
        // password, is granted too.
        TDialogScript script(TypePasswords({}));
        EXPECT_TRUE(TLoginModuleForm::Execute(mkDiary));
        EXPECT_EQ(script.DialogCount, 0);
        EXPECT_TRUE(TLoginModuleForm::Execute(mkNotes));
    }
    // Reopening makes the diary ask again, and cancelling that dialog denies access.
    TVxDBFileBase::Sole()->Close(nullptr, false, false);
    TVxDBFileBase::Sole()->Open(FFile, CPassword);
    {
        TDialogScript script([](QDialog *ADialog) {
            Snapshot(ADialog, QStringLiteral("LoginModuleForm"));
            Click(ADialog, "btnCancel");
            return -1;
        });
        EXPECT_FALSE(TLoginModuleForm::Execute(mkDiary));
        EXPECT_EQ(script.DialogCount, 1);
    }
}

TEST_F(LoginDialogsTest, ChangePasswordChecksTheOldPasswordAndTheConfirmation)
{
    // One dialog runs the whole sequence: a wrong old password gives the first message, a
    // mismatched confirmation the second and leaves focus on the confirmation edit, and finally
    // both new edits cleared are accepted.
    TDialogScript script([this](QDialog *ADialog) {
        Snapshot(ADialog, QStringLiteral("ChangePasswordForm"));
        EXPECT_FALSE(Child<QWidget>(ADialog, "pnlIsPureFirebirdFile")->isVisible());
        Type(ADialog, "edtOldPassword", QStringLiteral("wrong"));
        Click(ADialog, "btnOk");
        Type(ADialog, "edtOldPassword", CPassword);
        Type(ADialog, "edtNewPassword", QStringLiteral("new"));
        Type(ADialog, "edtConfireNewPassword", QStringLiteral("New"));
        Click(ADialog, "btnOk");
        EXPECT_EQ(ADialog->focusWidget(), Child(ADialog, "edtConfireNewPassword"));
        // Both cleared: the password is removed.
        Type(ADialog, "edtNewPassword", QString());
        Type(ADialog, "edtConfireNewPassword", QString());
        Click(ADialog, "btnOk");
        return -1;
    });
    // Starts non-empty so the empty result shows that clearing both edits removes the password.
    QString newPassword = QStringLiteral("stale");
    EXPECT_TRUE(TChangePasswordForm::Execute(CPassword, newPassword));
    EXPECT_TRUE(newPassword.isEmpty());
    EXPECT_EQ(script.Messages,
              (QStringList{TVxRSStore::Sole()->InvalidPassword(), TVxRSStore::Sole()->PasswordNotSame()}));

    // Without an old password its box is greyed.
    TDialogScript greyed([](QDialog *ADialog) {
        EXPECT_FALSE(Child(ADialog, "edtOldPassword")->isEnabled());
        Type(ADialog, "edtNewPassword", QStringLiteral("x"));
        Type(ADialog, "edtConfireNewPassword", QStringLiteral("x"));
        Click(ADialog, "btnOk");
        return -1;
    });
    // With no old password there is nothing to check, so only matching new and confirmation values
    // are needed.
    EXPECT_TRUE(TChangePasswordForm::Execute(QString(), newPassword));
    EXPECT_EQ(newPassword, QStringLiteral("x"));
}

TEST_F(LoginDialogsTest, ChangeModulePasswordSavesTheNewPassword)
{
    TVxModulePasswords3X *modules = TVxModulePasswords3X::Sole();
    // The notes module starts without a password, so its old-password edit is disabled and the new
    // one is set directly.
    TDialogScript first([](QDialog *ADialog) {
        EXPECT_FALSE(Child(ADialog, "edtOldPassword")->isEnabled());
        Type(ADialog, "edtNewPassword", QStringLiteral("notes"));
        Type(ADialog, "edtConfireNewPassword", QStringLiteral("notes"));
        Click(ADialog, "btnOk");
        return -1;
    });
    EXPECT_TRUE(TChangeModulePasswordForm::Execute(mkNotes));
    // The file is reopened before the check, so the new module password must have been saved with
    // the file.
    TVxDBFileBase::Sole()->Close(nullptr, false, false);
    TVxDBFileBase::Sole()->Open(FFile, CPassword);
    EXPECT_TRUE(modules->IsValidPassword(mkNotes, QStringLiteral("notes")));

    // The old edit is now enabled; a wrong old password is refused once, then the right one with
    // the new edits left empty clears the module password.
    TDialogScript second([](QDialog *ADialog) {
        Snapshot(ADialog, QStringLiteral("ChangeModulePasswordForm"));
        EXPECT_TRUE(Child(ADialog, "edtOldPassword")->isEnabled());
        Type(ADialog, "edtOldPassword", QStringLiteral("wrong"));
        Click(ADialog, "btnOk");
        Type(ADialog, "edtOldPassword", QStringLiteral("notes"));
        Click(ADialog, "btnOk");
        return -1;
    });
    EXPECT_TRUE(TChangeModulePasswordForm::Execute(mkNotes));
    EXPECT_EQ(second.Messages, QStringList{TVxRSStore::Sole()->InvalidPassword()});
    EXPECT_FALSE(modules->HasPassword(mkNotes));
}
