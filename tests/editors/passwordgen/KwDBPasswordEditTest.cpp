/*
 * Tests TkwDBPasswordEdit, a data-bound password field whose drop-down is a password generator
 * form. The fixture builds a one-row data set with a stored password and binds the field to
 * C_Password through a data source in a shown window. The tests follow the value in both
 * directions: the drop-down starts from the stored text, OK writes its password into the row and
 * puts the data set in edit, while Cancel and Escape leave the row alone. Typed text reaches the
 * column only through the data link or a post, a read-only data set blocks both paths, and the
 * field's generator options go to the save proc when the field is destroyed.
 */
#include "datafile/services/RecordEditingServices.h"
#include "editors/passwordgen/KwDBPasswordEdit.h"
#include "editors/passwordgen/KwPasswordGeneratorForm.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "foundation/data/DataLinkControl.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace KwDBPasswordEditTests {

// A window with a password field bound to the C_Password column of a data
// set of one row.
class KwDBPasswordEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The field is given a size of 100.
        Data.FieldDefs().Add(QStringLiteral("C_ID"), TFieldType::ftInteger);
        Data.FieldDefs().Add(QStringLiteral("C_Password"), TFieldType::ftString, 100);
        Data.Open();
        Data.Append();
        Data.FieldByName(u"C_ID")->SetAsInteger(1);
        Data.FieldByName(u"C_Password")->SetAsString(QStringLiteral("Stored#Pw1"));
        // The row is posted, so each test starts in browse state with "Stored#Pw1" stored.
        Data.Post();
        Source.SetDataSet(&Data);
        Window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(Window.get());
        Field = new TkwDBPasswordEdit(Window.get());
        Field->SetDataField(QStringLiteral("C_Password"));
        // The data field is named before the data source is set.
        Field->SetDataSource(&Source);
        layout->addWidget(Field);
        layout->addWidget(new QLineEdit(Window.get()));
        Window->show();
        Window->activateWindow();
        QCoreApplication::processEvents();
    }
    void TearDown() override { Window.reset(); }

    // Reads the column, not the editor, so it shows what was actually written to the row.
    QString Stored() { return Data.FieldByName(u"C_Password")->AsString(); }
    TkwPasswordGeneratorForm *Form() { return Field->GeneratorForm(); }
    // Clicks the field's button and asserts the drop-down opened. Under gtest an assertion failing
    // here ends only this helper, not the calling test.
    void DropDown()
    {
        Field->Button()->click();
        QCoreApplication::processEvents();
        ASSERT_TRUE(Field->DroppedDown());
    }

    TDataSet Data;
    TDataSource Source;
    std::unique_ptr<QWidget> Window;
    TkwDBPasswordEdit *Field = nullptr;
};

TEST_F(KwDBPasswordEditTest, ShowsTheStoredPasswordAndItsDropDownIsAGenerator)
{
    // The field shows the stored text, and its editor accepts typing.
    EXPECT_EQ(Field->Text(), QStringLiteral("Stored#Pw1"));
    EXPECT_FALSE(Field->Editor()->isReadOnly());
    ASSERT_NE(Form(), nullptr);
    EXPECT_TRUE(Form()->IsDropDown());
    // The generator sits inside the field as a drop-down child rather than a window of its own. It
    // has no title, and OK is not the default button.
    EXPECT_FALSE(Form()->isWindow());
    EXPECT_TRUE(Form()->windowTitle().isEmpty());
    EXPECT_FALSE(Form()->btnOK->isHidden());
    EXPECT_FALSE(Form()->btnCancel->isHidden());
    EXPECT_FALSE(Form()->btnOK->isDefault());
    // Typing does not open the drop-down; F4 does.
    QTest::keyClick(Field->Editor(), Qt::Key_X);
    EXPECT_FALSE(Field->DroppedDown());
    QTest::keyClick(Field->Editor(), Qt::Key_F4);
    EXPECT_TRUE(Field->DroppedDown());
}

// The drop-down shows the stored password; OK without re-generating writes
// the same text back, OK after re-generating writes the new one, Cancel
// and Escape only close.
TEST_F(KwDBPasswordEditTest, DropDownRoundTrip)
{
    DropDown();
    EXPECT_EQ(Form()->Password(), QStringLiteral("Stored#Pw1"));
    Form()->btnOK->click();
    EXPECT_FALSE(Field->DroppedDown());
    EXPECT_EQ(Stored(), QStringLiteral("Stored#Pw1"));

    DropDown();
    Form()->edtPasswordLength->setValue(15);
    Form()->btnGenerate->click();
    const QString generated = Form()->Password();
    // The length set in the spin box decides the generated password's length.
    ASSERT_EQ(generated.size(), 15);
    Form()->btnCancel->click();
    EXPECT_FALSE(Field->DroppedDown());
    EXPECT_EQ(Stored(), QStringLiteral("Stored#Pw1"));
    // Cancel leaves the data set in browse state, so the drop-down never started an edit.
    EXPECT_EQ(Data.State(), TDataSetState::dsBrowse);

    DropDown();
    // After a cancelled drop-down, opening it again shows the stored password, not the password
    // generated last time.
    EXPECT_EQ(Form()->Password(), QStringLiteral("Stored#Pw1"));
    Form()->btnGenerate->click();
    // Escape goes to the password edit inside the drop-down and closes the drop-down without
    // writing.
    QTest::keyClick(Form()->edtPassword, Qt::Key_Escape);
    EXPECT_FALSE(Field->DroppedDown());
    // The drop-down is closed, yet the form is still visible relative to its parent widget.
    EXPECT_TRUE(Form()->isVisibleTo(Form()->parentWidget()));
    EXPECT_EQ(Stored(), QStringLiteral("Stored#Pw1"));

    DropDown();
    Form()->btnGenerate->click();
    const QString taken = Form()->Password();
    Form()->btnOK->click();
    // OK writes the generated password into the row and leaves the data set in edit state, and the
    // editor shows it too.
    EXPECT_EQ(Data.State(), TDataSetState::dsEdit);
    EXPECT_EQ(Stored(), taken);
    EXPECT_EQ(Field->Text(), taken);
    Data.Post();
    EXPECT_EQ(Stored(), taken);
}

// While the editor hides the password, the drop-down hides it too.
TEST_F(KwDBPasswordEditTest, AHiddenPasswordStaysHiddenInTheDropDown)
{
    // The drop-down copies the editor's echo mode each time it opens, as the second opening with
    // Normal shows.
    Field->Editor()->setEchoMode(QLineEdit::Password);
    DropDown();
    EXPECT_EQ(Form()->edtPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Form()->Password(), QStringLiteral("Stored#Pw1"));
    Form()->btnCancel->click();
    Field->Editor()->setEchoMode(QLineEdit::Normal);
    DropDown();
    EXPECT_EQ(Form()->edtPassword->echoMode(), QLineEdit::Normal);
}

// An empty field leaves the generated password in the drop-down.
TEST_F(KwDBPasswordEditTest, AnEmptyFieldShowsAGeneratedPassword)
{
    Data.Edit();
    Data.FieldByName(u"C_Password")->Clear();
    Data.Post();
    EXPECT_TRUE(Field->Text().isEmpty());
    DropDown();
    // With no stored text, the drop-down keeps a password of the generator's configured length,
    // and OK stores it.
    EXPECT_EQ(Form()->Password().size(), Form()->Options().PasswordLength);
    Form()->btnOK->click();
    EXPECT_EQ(Stored(), Form()->Password());
}

// Typed text reaches the column when the editing ends or the row is posted;
// a cancelled edit shows the stored password again.
TEST_F(KwDBPasswordEditTest, TypedTextIsWritten)
{
    Field->Editor()->setFocus();
    Field->Editor()->selectAll();
    QTest::keyClicks(Field->Editor(), QStringLiteral("typed"));
    // Typing alone does not change the column.
    EXPECT_EQ(Stored(), QStringLiteral("Stored#Pw1"));
    // UpdateRecord pushes the typed text into the row and leaves the link editing; Cancel then
    // shows the stored password again.
    Field->GetDataLink()->UpdateRecord();
    EXPECT_EQ(Stored(), QStringLiteral("typed"));
    EXPECT_TRUE(Field->GetDataLink()->Editing());
    Data.Cancel();
    EXPECT_EQ(Field->Text(), QStringLiteral("Stored#Pw1"));

    QTest::keyClick(Field->Editor(), Qt::Key_End);
    QTest::keyClicks(Field->Editor(), QStringLiteral("2"));
    // Posting the row takes the editor's current text, so the appended "2" is stored.
    Data.Edit();
    Data.Post();
    EXPECT_EQ(Stored(), QStringLiteral("Stored#Pw12"));
}

// A data set that cannot be changed takes neither typing nor a generated
// password.
TEST_F(KwDBPasswordEditTest, ReadOnlyDataSet)
{
    Data.SetReadOnly(true);
    // The source is detached and attached again so the field picks up the data set's new read-only
    // state.
    Field->SetDataSource(nullptr);
    Field->SetDataSource(&Source);
    EXPECT_TRUE(Field->Editor()->isReadOnly());
    Field->Button()->click();
    EXPECT_FALSE(Field->DroppedDown());
    // WriteText returns false and leaves the row unchanged when the data set cannot change.
    EXPECT_FALSE(Field->WriteText(QStringLiteral("other")));
    EXPECT_EQ(Stored(), QStringLiteral("Stored#Pw1"));
}

// The field stores the options left in its drop-down when it goes.
TEST_F(KwDBPasswordEditTest, StoresTheOptionsWhenItGoes)
{
    TkwPasswordGeneratorOptions stored;
    // The save proc copies the options into a local. It is cleared before the test ends so no
    // later call writes into that variable once it is gone.
    SetPasswordGeneratorOptionsSaveProc([&stored](TkwPasswordGeneratorOptions &AOptions) { stored = AOptions; },
                                        nullptr);
    DropDown();
    Form()->edtPasswordLength->setValue(30);
    Form()->cbUppercase->setChecked(false);
    Form()->btnCancel->click();
    // Destroying the window destroys the field, which hands the drop-down's options to the save
    // proc even though Cancel closed it.
    Window.reset();
    SetPasswordGeneratorOptionsSaveProc({}, nullptr);
    EXPECT_EQ(stored.PasswordLength, 30);
    EXPECT_FALSE(stored.IncludeUppercase);
}

} // namespace KwDBPasswordEditTests
