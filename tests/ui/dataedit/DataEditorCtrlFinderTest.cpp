// A failed record check finds the control of its field in the editor the way
// the editor describes it, focuses it and shows (or returns) the message.
#include "foundation/data/CtrlFieldMap.h"
#include "foundation/data/KwDataChecker.h"
#include "persistence/schema/DataSchema.h"
#include "persistence/schema/FieldValueExceptions.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/dataedit/DataEditorBaseForm.h"
#include "ui/dataedit/DataEditorCtrlFinder.h"
#include "ui/KwCreateForm.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace DataEditorCtrlFinderTest {

// An editor with a frame holding a data-bound edit, edits found by name
// and one listed in its control-to-field map.
class TFinderEditorForm : public TDataEditorBaseForm
{
    Q_OBJECT

public:
    // The order of the edits matters: edtFullName comes before edtName, so a name-contains search
    // for the Name field finds it first. edtSomething can be found only through its dataField
    // binding, and "Phone" equals the field name without its prefix.
    explicit TFinderEditorForm(QWidget *AOwner = nullptr) : TDataEditorBaseForm(AOwner)
    {
        auto *layout = new QVBoxLayout(this);
        edtFullName = AddEdit(this, layout, "edtFullName");
        edtName = AddEdit(this, layout, "edtName");
        auto *frame = new QFrame(this);
        layout->addWidget(frame);
        auto *frameLayout = new QVBoxLayout(frame);
        edtBound = AddEdit(frame, frameLayout, "edtSomething");
        edtBound->setProperty("dataField", QStringLiteral("C_Email"));
        edtMapped = AddEdit(this, layout, "edtMapped");
        edtPhone = AddEdit(this, layout, "Phone");
    }

    // Returns the public Options field, so each case can pick which ways of searching apply.
    TFindCtrlOptions GetFindCtrlOptions() override { return Options; }
    // edtMapped is mapped to C_Name only for table T_Other and to C_Phone with no table given.
    void InitCtrlFieldMap(TCtrlFieldMap &AMap) override
    {
        AMap.Add(edtMapped, QStringLiteral("C_Name"), QStringLiteral("T_Other"));
        AMap.Add(edtMapped, QStringLiteral("C_Phone"));
    }
    // Fields checked without a table are taken as belonging to T_Contact.
    void GetDefaultTableName(QString &ATableName) override { ATableName = QStringLiteral("T_Contact"); }

    // Starts from the base form's options, so a form used without a case keeps the base behaviour.
    TFindCtrlOptions Options = TDataEditorBaseForm::GetFindCtrlOptions();
    QLineEdit *edtFullName;
    QLineEdit *edtName;
    QLineEdit *edtBound;
    QLineEdit *edtMapped;
    QLineEdit *edtPhone;

private:
    // Each edit starts with the text "text", so a later test can check that focusing a control
    // also selected its contents.
    static QLineEdit *AddEdit(QWidget *AParent, QVBoxLayout *ALayout, const char *AName)
    {
        auto *edit = new QLineEdit(QStringLiteral("text"), AParent);
        edit->setObjectName(QString::fromLatin1(AName));
        ALayout->addWidget(edit);
        return edit;
    }
};

// One search case: the field and table to look for, the search options, and the object name
// expected.
struct TFindCase
{
    const char *Name;
    const char *Field;
    const char *Table;
    TFindCtrlOptions Options;
    const char *Expected;  // object name, nullptr for none
};

// A record store schema with the data file's column prefix, for the
// test's lifetime.
class TColumnPrefixScope
{
public:
    // Registers a schema factory with the "C_" prefix, so a field such as C_Phone can match the
    // control named Phone.
    TColumnPrefixScope()
    {
        TkwDataSchema::RegisterSoleClass([] {
            auto schema = std::make_unique<TkwDataSchema>();
            schema->SetFieldNamePrefix(QStringLiteral("C_"));
            return schema;
        });
    }
    // Registering an empty factory on destruction undoes the registration, so later tests do not
    // see the prefix.
    ~TColumnPrefixScope() { TkwDataSchema::RegisterSoleClass({}); }
};

class DataEditorCtrlFinderFindTest : public ::testing::TestWithParam<TFindCase>
{
protected:
    // Held as a member, the scope registers the schema before each case and removes it after it.
    TColumnPrefixScope FPrefix;
};

TEST_P(DataEditorCtrlFinderFindTest, FindsTheControlOfTheField)
{
    std::unique_ptr<TFinderEditorForm> form(CreateForm<TFinderEditorForm>());
    // The options are set after the form is made, before the search reads them.
    form->Options = GetParam().Options;
    QWidget *found = TDataEditorCtrlFinder::FindCtrl(form.get(), QString::fromLatin1(GetParam().Field),
                                                     QString::fromLatin1(GetParam().Table));
    if (!GetParam().Expected)
        EXPECT_EQ(found, nullptr);
    else
        EXPECT_EQ(found ? found->objectName() : QString(), QString::fromLatin1(GetParam().Expected));
}

// Every search method except table matching.
const TFindCtrlOptions CAll = fcDataField | fcEqualName | fcNameContains | fcCtrlFieldMap;

// In the table-matching case the T_Other map entry is skipped for T_Contact, so the search falls
// back to names; leaving out fcDataField hides edtSomething, and C_Birthday has no control at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataEditorCtrlFinderFindTest,
    ::testing::Values(
        TFindCase{"BoundInsideAFrame", "C_Email", "T_Contact", CAll, "edtSomething"},
        TFindCase{"MapWinsOverNames", "C_Phone", "T_Contact", CAll, "edtMapped"},
        TFindCase{"MapEntryOfAnotherTableWhenTablesMatch", "C_Name", "T_Contact",
                  CAll | fcMatchTableName, "edtFullName"},
        TFindCase{"MapEntryOfItsTable", "C_Name", "T_Other", CAll | fcMatchTableName, "edtMapped"},
        TFindCase{"NameContainsTakesTheFirstInOrder", "C_Name", "T_Contact",
                  fcDataField | fcEqualName | fcNameContains, "edtFullName"},
        TFindCase{"EqualNameOnly", "C_Phone", "T_Contact", fcEqualName, "Phone"},
        TFindCase{"BindingNotAskedFor", "C_Email", "T_Contact", fcEqualName | fcNameContains, nullptr},
        TFindCase{"NoControl", "C_Birthday", "T_Contact", CAll, nullptr}),
    [](const ::testing::TestParamInfo<TFindCase> &AInfo) { return std::string(AInfo.param.Name); });

class DataEditorCtrlFinderCheckTest : public ::testing::Test
{
protected:
    // Registration makes the record checker use this finder to find the control of a failed field;
    // TearDown removes it after each test.
    void SetUp() override { TDataEditorCtrlFinder::Register(); }
    void TearDown() override { TDataEditorCtrlFinder::Unregister(); }
    TColumnPrefixScope FPrefix;
};

TEST_F(DataEditorCtrlFinderCheckTest, AFailedCheckFocusesTheFieldAndTellsTheMessage)
{
    QStringList shown;
    // Records the text of each message box shown and answers it with Ok, so no box waits for a
    // user.
    TTestPresenter presenter([&shown](QDialog *ADialog) {
        if (auto *box = qobject_cast<QMessageBox *>(ADialog))
            shown << box->text();
        return int(QMessageBox::Ok);
    });
    std::unique_ptr<TFinderEditorForm> form(CreateForm<TFinderEditorForm>());
    // The form has to be shown and active for focus changes and hasFocus to work.
    form->show();
    QApplication::setActiveWindow(form.get());
    // Focus starts on another edit, so the move to the failing field can be seen.
    form->edtName->setFocus();
    // Throws a field-value failure carrying the message, the table and the field.
    const auto failing = [] {
        throw EkwInvalidFieldValueException(QStringLiteral("E-mail is wrong"), QStringLiteral("T_Contact"),
                                            QStringLiteral("C_Email"));
    };

    // The check fails, shows the message, focuses the control bound to C_Email and selects all its
    // text.
    EXPECT_FALSE(TkwDataChecker::Check(failing, form.get()));
    EXPECT_EQ(shown, QStringList{QStringLiteral("E-mail is wrong")});
    EXPECT_TRUE(form->edtBound->hasFocus());
    EXPECT_EQ(form->edtBound->selectedText(), QStringLiteral("text"));

    // The quiet form: no box, the control still focused, the message back.
    form->edtName->setFocus();
    QString message;
    // The overload that takes a message string returns the text instead of showing a box.
    EXPECT_FALSE(TkwDataChecker::Check(failing, form.get(), message));
    EXPECT_EQ(message, QStringLiteral("E-mail is wrong"));
    EXPECT_EQ(shown.size(), 1);
    EXPECT_TRUE(form->edtBound->hasFocus());

    // A field without a control: the message, no focus change.
    form->edtName->setFocus();
    // No control matches C_Birthday, so the box is shown and focus stays on edtName.
    EXPECT_FALSE(TkwDataChecker::Check(
        [] {
            throw EkwInvalidFieldValueException(QStringLiteral("No such"), QStringLiteral("T_Contact"),
                                                QStringLiteral("C_Birthday"));
        },
        form.get()));
    EXPECT_EQ(shown.size(), 2);
    EXPECT_TRUE(form->edtName->hasFocus());
    // A check that throws nothing passes.
    EXPECT_TRUE(TkwDataChecker::Check([] {}, form.get()));
}

} // namespace DataEditorCtrlFinderTest

#include "DataEditorCtrlFinderTest.moc"
