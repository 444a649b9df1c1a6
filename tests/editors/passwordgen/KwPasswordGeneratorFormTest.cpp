/*
 * Tests TkwPasswordGeneratorForm, built either as a dialog that hands a password back (OK and
 * Cancel) or as the Tools dialog (Close only). The form loads its controls from
 * TkwPasswordGeneratorOptions, clamps the spin boxes to their ranges, generates a password from
 * the chosen character classes, and enables OK only while a password is present. Modal runs go
 * through TExecPresenter, whose callback drives the dialog in place of the user. The last test
 * runs the Tools service, stores its options through TOptions, and checks that the next
 * TkwDBPasswordEdit starts from them and stores its own when destroyed.
 */
#include "datafile/services/RecordEditingServices.h"
#include "datafile/options/StoreDataFileOptions.h"
#include "editors/EditorsLayer.h"
#include "editors/passwordgen/KwDBPasswordEdit.h"
#include "editors/passwordgen/KwPasswordGenerator.h"
#include "editors/passwordgen/KwPasswordGeneratorForm.h"
#include "foundation/options/Options.h"
#include "platform/core/Sole.h"
#include "shell/RecordEditingServices.h"
#include "shell/Service.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KwCreateForm.h"

#include <QtCore/QFile>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include <gtest/gtest.h>

#include <memory>

namespace KwPasswordGeneratorFormTests {

// AReturn selects the variant that hands a password back (OK and Cancel) rather than the Tools one
// (Close only); the caller owns the form.
std::unique_ptr<TkwPasswordGeneratorForm> MakeForm(const TkwPasswordGeneratorOptions &AOptions, bool AReturn)
{
    return std::unique_ptr<TkwPasswordGeneratorForm>(
        CreateForm<TkwPasswordGeneratorForm>(nullptr, AOptions, AReturn));
}

TEST(KwPasswordGeneratorForm, ShowsTheOptionsAndAFirstPassword)
{
    TkwPasswordGeneratorOptions options;
    options.PasswordLength = 12;
    options.IncludeLowercase = false;
    options.IncludeDigits = false;
    options.MinNumberOfDigits = 4;
    options.IncludeSpecialCharacters = true;
    auto form = MakeForm(options, true);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Password Generator"));
    EXPECT_EQ(form->edtPasswordLength->value(), 12);
    EXPECT_TRUE(form->cbUppercase->isChecked());
    EXPECT_FALSE(form->cbLowercase->isChecked());
    EXPECT_FALSE(form->cbDigits->isChecked());
    EXPECT_EQ(form->edtMinNumberOfDigits->value(), 4);
    EXPECT_TRUE(form->cbSpecialCharacters->isChecked());
    // Excluding similar characters is on although these options never set it.
    EXPECT_TRUE(form->cbExcludeSimilarCharacters->isChecked());
    // The minimum of digits counts only while digits are chosen.
    EXPECT_FALSE(form->edtMinNumberOfDigits->isEnabled());
    EXPECT_FALSE(form->lblMinNumberOfDigits->isEnabled());
    form->cbDigits->click();
    EXPECT_TRUE(form->edtMinNumberOfDigits->isEnabled());
    EXPECT_TRUE(form->lblMinNumberOfDigits->isEnabled());

    // A first password of the requested length is generated at once, so OK starts enabled.
    EXPECT_EQ(form->Password().size(), 12);
    EXPECT_TRUE(form->btnOK->isEnabled());
    // Options() reads the controls, so the ticked box already shows as digits included.
    EXPECT_EQ(form->Options().IncludeDigits, true);
}

// OK and Cancel for a dialog that hands a password back, Close alone for
// the Tools dialog; the spin edits keep to their ranges.
TEST(KwPasswordGeneratorForm, ButtonsAndRanges)
{
    auto returning = MakeForm(TkwPasswordGeneratorOptions(), true);
    EXPECT_FALSE(returning->btnOK->isHidden());
    EXPECT_FALSE(returning->btnCancel->isHidden());
    EXPECT_TRUE(returning->btnClose->isHidden());
    EXPECT_TRUE(returning->btnOK->isDefault());

    TkwPasswordGeneratorOptions outside;
    outside.PasswordLength = 200;
    outside.MinNumberOfDigits = 0;
    auto tools = MakeForm(outside, false);
    EXPECT_TRUE(tools->btnOK->isHidden());
    EXPECT_TRUE(tools->btnCancel->isHidden());
    EXPECT_FALSE(tools->btnClose->isHidden());
    // The spin boxes clamp their values: a length of 200 shows as 32 and a minimum of 0 shows as
    // 1.
    EXPECT_EQ(tools->edtPasswordLength->value(), 32);
    EXPECT_EQ(tools->edtMinNumberOfDigits->value(), 1);
    tools->edtPasswordLength->setValue(2);
    tools->edtMinNumberOfDigits->setValue(50);
    // Values set in the controls are clamped as well: length 2 becomes 4 and a minimum of 50
    // becomes 10.
    EXPECT_EQ(tools->Options().PasswordLength, 4);
    EXPECT_EQ(tools->Options().MinNumberOfDigits, 10);
    // Page Up steps the minimum of digits by two.
    tools->edtMinNumberOfDigits->setValue(3);
    QTest::keyClick(tools->edtMinNumberOfDigits, Qt::Key_PageUp);
    EXPECT_EQ(tools->edtMinNumberOfDigits->value(), 5);
    // What shows is what the password is made of.
    EXPECT_EQ(tools->Password().size(), 32);
}

// Re-generate takes the controls' options; nothing chosen gives no password
// and no OK; a password typed by hand enables OK again.
TEST(KwPasswordGeneratorForm, OKNeedsAPassword)
{
    auto form = MakeForm(TkwPasswordGeneratorOptions(), true);
    form->edtPasswordLength->setValue(20);
    form->cbDigits->setChecked(false);
    // With digits off, a new password of 20 characters contains no digit.
    form->btnGenerate->click();
    EXPECT_EQ(form->Password().size(), 20);
    for (QChar c : form->Password())
        EXPECT_FALSE(c.isDigit());

    form->cbUppercase->setChecked(false);
    form->cbLowercase->setChecked(false);
    // Special characters are off by default here, so with uppercase, lowercase and digits all off
    // there is nothing to draw from: the password is empty and OK is disabled.
    form->btnGenerate->click();
    EXPECT_TRUE(form->Password().isEmpty());
    EXPECT_FALSE(form->btnOK->isEnabled());

    // A typed password enables OK even though no character class is chosen.
    form->edtPassword->setText(QStringLiteral("typed by hand"));
    EXPECT_TRUE(form->btnOK->isEnabled());
    form->cbSpecialCharacters->setChecked(true);
    form->btnGenerate->click();
    EXPECT_EQ(form->Password().size(), 20);
    EXPECT_TRUE(form->btnOK->isEnabled());
}

TEST(KwPasswordGeneratorForm, CopyPutsANonEmptyPasswordOnTheClipboard)
{
    auto form = MakeForm(TkwPasswordGeneratorOptions(), false);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    form->btnCopy->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), form->Password());

    form->SetPassword(QStringLiteral("from the field's button"));
    // The first action on the password edit copies as well.
    form->edtPassword->actions().first()->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("from the field's button"));

    form->SetPassword(QString());
    // An empty password is not copied, so the clipboard keeps the earlier text.
    form->btnCopy->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("from the field's button"));
}

// The dialog run modally: the options always come back, the password only
// on OK; the Tools variant hands the options back however it closes.
TEST(KwPasswordGeneratorForm, ExecuteHandsBackOptionsAndPassword)
{
    struct TCase
    {
        const char *Button;
        bool Ok;
    };
    for (const TCase &c : {TCase{"btnOK", true}, TCase{"btnCancel", false}}) {
        SCOPED_TRACE(c.Button);
        QString shown;
        // The presenter's callback runs in place of the modal loop: it changes options, generates,
        // notes the shown password and clicks the case's button.
        TExecPresenter presenter([&](QDialog *ADialog) {
            auto *form = qobject_cast<TkwPasswordGeneratorForm *>(ADialog);
            form->edtPasswordLength->setValue(16);
            form->cbSpecialCharacters->setChecked(true);
            form->btnGenerate->click();
            shown = form->Password();
            ADialog->findChild<QPushButton *>(QString::fromLatin1(c.Button))->click();
            return -1;
        });
        TkwPasswordGeneratorOptions options;
        QString password = QStringLiteral("old");
        // Execute returns true only for OK, and changed options come back either way.
        EXPECT_EQ(TkwPasswordGeneratorForm::Execute(options, password), c.Ok);
        EXPECT_EQ(options.PasswordLength, 16);
        EXPECT_TRUE(options.IncludeSpecialCharacters);
        // The password argument is overwritten only on OK; after Cancel it still reads "old".
        EXPECT_EQ(password, c.Ok ? shown : QStringLiteral("old"));
    }

    for (const char *how : {"btnClose", "Escape"}) {
        SCOPED_TRACE(how);
        TExecPresenter presenter([how](QDialog *ADialog) {
            auto *form = qobject_cast<TkwPasswordGeneratorForm *>(ADialog);
            form->cbLowercase->setChecked(false);
            if (qstrcmp(how, "Escape") == 0)
                QTest::keyClick(ADialog, Qt::Key_Escape);
            else
                form->btnClose->click();
            return -1;
        });
        TkwPasswordGeneratorOptions options;
        // The Tools variant takes options only and hands them back whether Close or Escape ends
        // it.
        TkwPasswordGeneratorForm::Execute(options);
        EXPECT_FALSE(options.IncludeLowercase);
    }
}

// The options left in the Tools dialog are what the next password field
// starts from, through the options store; the field stores its own when it
// goes.
TEST(KwPasswordGeneratorForm, ToolsOptionsReachTheNextPasswordField)
{
    // Frees any existing TOptions so the store registered next starts from a fresh options object.
    TSole<TOptions>::Free();
    TStoreDataFileOptions::Register();
    RegisterEditorsLayer();
    // The Tools dialog is reached as a service once the editors layer is registered.
    IkwPasswordGeneratorForm *tools = TService<IkwPasswordGeneratorForm>::Get();
    ASSERT_NE(tools, nullptr);
    {
        TExecPresenter presenter([](QDialog *ADialog) {
            auto *form = qobject_cast<TkwPasswordGeneratorForm *>(ADialog);
            form->edtPasswordLength->setValue(24);
            form->cbSpecialCharacters->setChecked(true);
            form->cbExcludeSimilarCharacters->setChecked(false);
            form->btnClose->click();
            return -1;
        });
        // As the main window's command does: read, run, store on true.
        TkwPasswordGeneratorOptions options;
        TOptions::Sole()->GetPasswordGeneratorOptions(options);
        // The Tools dialog returns true after Close, and its options are stored on true.
        ASSERT_TRUE(tools->Execute(options));
        TOptions::Sole()->SetPasswordGeneratorOptions(options);
    }
    {
        // A new field reads the stored options when it is created; its first password already has
        // the stored length.
        TkwDBPasswordEdit field;
        const TkwPasswordGeneratorOptions options = field.GeneratorForm()->Options();
        EXPECT_EQ(options.PasswordLength, 24);
        EXPECT_TRUE(options.IncludeSpecialCharacters);
        EXPECT_FALSE(options.ExcludeSimilarCharacters);
        EXPECT_EQ(field.GeneratorForm()->Password().size(), 24);
        // Changed in the field's drop-down only; the field stores it when it leaves this scope.
        field.GeneratorForm()->edtPasswordLength->setValue(9);
    }
    TkwPasswordGeneratorOptions stored;
    TOptions::Sole()->GetPasswordGeneratorOptions(stored);
    // The length comes from the field, and the special-characters choice made in the Tools dialog
    // survives.
    EXPECT_EQ(stored.PasswordLength, 9);
    EXPECT_TRUE(stored.IncludeSpecialCharacters);

    UnregisterEditorsLayer();
    TStoreDataFileOptions::Unregister();
    // The options file name is read before TOptions is freed, then the file is removed.
    const QString file = TOptions::Sole()->FileName();
    TSole<TOptions>::Free();
    QFile::remove(file);
}

} // namespace KwPasswordGeneratorFormTests
