// The rows of a contact's fields a person sees. The details pane under the
// contact list shows the filled rows of the contact the list stands on, also
// after a save from the contact editor (of that contact, emptying and filling
// fields, in English and in Chinese; the first contact saved into an empty
// list) and after the focused contact left the list through another window;
// a save of another contact leaves it as it is. The All Fields page of a
// contact editor open during a language switch shows the name rows of the
// new language.
#include "tests/tools/ProgramWindowsFixture.h"

#include "calendarui/ContactAllFieldsFrame.h"
#include "editors/EditContactForm.h"
#include "editors/KwDBComboBox.h"
#include "editors/KwDBEdit.h"
#include "foundation/options/Options.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "platform/grid/GridTableView.h"
#include "platform/ini/CustomIniFile.h"
#include "platform/verticalgrid/VerticalGrid.h"
#include "platform/verticalgrid/VerticalGridRow.h"
#include "shell/infoview/InfoAllFieldsFrame.h"
#include "shell/infoview/InfoViewBaseForm.h"

#include <functional>

namespace ContactFieldRowsTest {

// The program with the regional settings of its languages (Chinese: the
// family name first, no middle name), and no name order chosen by the person.
class ContactFieldRowsTest : public ProgramWindowsTest
{
protected:
    void SetUp() override
    {
        ProgramWindowsTest::SetUp();
        for (const QString &language : {QStringLiteral("English"), QStringLiteral("Chinese_Simpl")})
            ASSERT_EQ(CopyFolderFiles(QStringLiteral(QAB_PROGRAM_LANGUAGE_DIR "/") + language,
                                      TAppInfo::LanguagePath() + language),
                      QString());
        for (const char *key : {"EnterContactNameKind", "EnterPartialNameOrder", "DefaultFullNameOrder"})
            TOptions::Sole()->IniFile().DeleteKey(QStringLiteral("Contact"), QString::fromLatin1(key));
    }

    // The fields of the rows the pane shows, top down; with AWatched, only
    // those among them.
    static QString ShownRows(const TInfoAllFieldsFrame *APane, const QStringList &AWatched = {})
    {
        QStringList shown;
        for (int i = 0; i < APane->grdAllFields->RowCount(); ++i)
            if (auto *row = qobject_cast<TcxEditorRow *>(APane->grdAllFields->Rows(i));
                row && row->Visible() && (AWatched.isEmpty() || AWatched.contains(row->FieldName())))
                shown << row->FieldName();
        return shown.join(u' ');
    }
    static int FocusedKey(TInfoViewBaseForm *APage)
    {
        const int row = APage->grdListMainView->FocusedRecordIndex();
        return row < 0 ? NullID : APage->grdListMainView->RecordKey(row).toInt();
    }
    static void Focus(TInfoViewBaseForm *APage, int AKey)
    {
        for (int row = 0; row < APage->grdListMainView->RecordCount(); ++row)
            if (APage->grdListMainView->RecordKey(row).toInt() == AKey)
                APage->grdListMainView->SetFocusedRecordIndex(row);
        Settle();
    }
    // The contact page of the shown program, in the table view with the
    // filled fields in its details pane.
    TInfoViewBaseForm *ContactPage()
    {
        auto *page = qobject_cast<TInfoViewBaseForm *>(ShownMainForm()->GetCurrWorkPage());
        if (page) {
            page->SetViewType(gvtTable);
            page->SetShowDetailsFieldRange(1);
            Settle();
        }
        return page;
    }
    static TInfoAllFieldsFrame *Pane(TInfoViewBaseForm *APage)
    {
        return qobject_cast<TInfoAllFieldsFrame *>(APage->InfoDetailsFrame());
    }
    // The pane shows what a click on AOther and back on AKey shows.
    static void ExpectTheRowsOfAClickAwayAndBack(TInfoViewBaseForm *APage, int AOther, int AKey)
    {
        const QString shown = ShownRows(Pane(APage));
        Focus(APage, AOther);
        Focus(APage, AKey);
        EXPECT_EQ(ShownRows(Pane(APage)).toStdString(), shown.toStdString());
    }

    // The contact's editor (a new contact for NullID); AEdit types into it,
    // then Save and Close.
    static void EditAndSaveAndClose(int AKey, const std::function<void(TEditContactForm *)> &AEdit)
    {
        const auto &contactClass = static_cast<const TInfoObjectClass &>(TContact::ClassType());
        auto *editor = static_cast<TEditContactForm *>(
            AKey == NullID ? TEditInfoBaseForm::ExecuteForNew(nullptr, contactClass, NullID, nullptr)
                           : TEditInfoBaseForm::ExecuteForEdit(nullptr, contactClass, AKey, NullID));
        ASSERT_NE(editor, nullptr);
        Settle();
        AEdit(editor);
        editor->alMain()->ActionByName(QStringLiteral("actFileSaveAndClose"))->trigger();
        Settle();
    }
    // Typed as a person types: the edit posts its text when left.
    static void Type(QLineEdit *AEdit, const QString &AText)
    {
        AEdit->setText(AText);
        AEdit->setModified(true);
        emit AEdit->editingFinished();
    }
    static void Type(TkwDBComboBox *ACombo, const QString &AText)
    {
        ACombo->setEditText(AText);
        ACombo->UpdateRecord();
    }
};

class DetailsPaneAfterSaveTest : public ContactFieldRowsTest
{};

TEST_F(DetailsPaneAfterSaveTest, ASaveOfTheFocusedContactChoosesThePanesRowsAgain)
{
    const int ann = NewContact(QStringLiteral("Ann Baker"), QStringLiteral("Acme"));
    const int bob = NewContact(QStringLiteral("Bob Carter"));
    Exec(QStringLiteral("UPDATE T_Contact SET C_BusinessPhone = '555-0100' WHERE C_ID = %1").arg(ann));
    const QStringList watched = {QStringLiteral("C_Company"), QStringLiteral("C_JobTitle"),
                                 QStringLiteral("C_BusinessPhone"), QStringLiteral("C_HomePhone"),
                                 QStringLiteral("C_Department")};

    TInfoViewBaseForm *page = ContactPage();
    ASSERT_NE(page, nullptr);
    TInfoAllFieldsFrame *pane = Pane(page);
    ASSERT_NE(pane, nullptr);
    Focus(page, ann);
    ASSERT_EQ(FocusedKey(page), ann);
    ASSERT_TRUE(pane->isVisible());
    ASSERT_EQ(ShownRows(pane, watched).toStdString(), "C_Company C_BusinessPhone");

    struct TStep
    {
        const char *Name;
        const char *Language;
        int Contact;
        std::function<void(TEditContactForm *)> Edit;
        const char *Rows;
    };
    const TStep steps[] = {
        {"Ann: Company and Business Phone emptied, Home Phone and Job Title filled", nullptr, ann,
         [](TEditContactForm *AEditor) {
             Type(AEditor->edtCompany, QString());
             Type(AEditor->edtBusinessPhone, QString());
             Type(AEditor->edtHomePhone, QStringLiteral("555-0200"));
             Type(AEditor->edtWorkPosition, QStringLiteral("Buyer"));
         },
         "C_JobTitle C_HomePhone"},
        {"Bob, not focused: Department filled", nullptr, bob,
         [](TEditContactForm *AEditor) { Type(AEditor->edtDepartment1, QStringLiteral("Sales")); },
         "C_JobTitle C_HomePhone"},
        {"Chinese, Ann: Company filled", "Chinese_Simpl.lng", ann,
         [](TEditContactForm *AEditor) { Type(AEditor->edtCompany, QStringLiteral("北斗商事")); },
         "C_Company C_JobTitle C_HomePhone"},
        {"Chinese, Ann: Home Phone emptied", nullptr, ann,
         [](TEditContactForm *AEditor) { Type(AEditor->edtHomePhone, QString()); }, "C_Company C_JobTitle"},
    };
    for (const TStep &step : steps) {
        SCOPED_TRACE(step.Name);
        if (step.Language) {
            ChooseLanguage(QString::fromLatin1(step.Language));
            // After the switch the focused contact stays highlighted and shown.
            EXPECT_EQ(FocusedKey(page), ann);
            EXPECT_TRUE(pane->isVisible());
        }
        EditAndSaveAndClose(step.Contact, step.Edit);
        EXPECT_EQ(FocusedKey(page), ann);
        EXPECT_TRUE(pane->isVisible());
        EXPECT_EQ(ShownRows(pane, watched).toStdString(), step.Rows);
    }
    ExpectTheRowsOfAClickAwayAndBack(page, bob, ann);
}

// The program closes its data file when its window goes: a suite per test.
class FirstContactPaneTest : public ContactFieldRowsTest
{};

TEST_F(FirstContactPaneTest, TheFirstContactSavedIntoAnEmptyListShowsItsFilledRowsOnly)
{
    TInfoViewBaseForm *page = ContactPage();
    ASSERT_NE(page, nullptr);
    TInfoAllFieldsFrame *pane = Pane(page);
    ASSERT_NE(pane, nullptr);
    ASSERT_EQ(page->grdListMainView->RecordCount(), 0);

    EditAndSaveAndClose(NullID, [](TEditContactForm *AEditor) {
        Type(AEditor->edtFirstName, QStringLiteral("Ann"));
        Type(AEditor->edtLastName, QStringLiteral("Baker"));
        Type(AEditor->edtBusinessPhone, QStringLiteral("555-0100"));
    });
    ASSERT_EQ(page->grdListMainView->RecordCount(), 1);
    const int ann = page->grdListMainView->RecordKey(0).toInt();
    EXPECT_EQ(FocusedKey(page), ann);
    EXPECT_TRUE(pane->isVisible());
    const QStringList shown = ShownRows(pane).split(u' ');
    for (const char *filled : {"C_FirstName", "C_LastName", "C_FullName", "C_BusinessPhone"})
        EXPECT_TRUE(shown.contains(QLatin1String(filled))) << filled;
    for (const char *empty : {"C_MiddleName", "C_Department", "C_BusinessPhone2", "C_HomePhone", "C_Custom1"})
        EXPECT_FALSE(shown.contains(QLatin1String(empty))) << empty;

    // The same rows as for every later contact: a second one, then back.
    const int bob = NewContact(QStringLiteral("Bob Carter"));
    Settle();
    ExpectTheRowsOfAClickAwayAndBack(page, bob, ann);
}

// The focused contact leaves the list through another window: into the
// recycle bin, or deleted for good. The pane shows the contact the list
// stands on then.
class FocusedContactLeavesTest : public ContactFieldRowsTest
{};

TEST_F(FocusedContactLeavesTest, ThePaneShowsTheRowsOfTheContactTheListStandsOnThen)
{
    const int ann = NewContact(QStringLiteral("Ann Baker"), QStringLiteral("Acme"));
    const int bob = NewContact(QStringLiteral("Bob Carter"));
    const int cid = NewContact(QStringLiteral("Cid Dale"));
    Exec(QStringLiteral("UPDATE T_Contact SET C_HomePhone = '555-0100' WHERE C_ID = %1").arg(bob));
    Exec(QStringLiteral("UPDATE T_Contact SET C_Mobile = '555-0101' WHERE C_ID = %1").arg(cid));
    const QMap<int, std::string> rows = {{ann, "C_Company"}, {bob, "C_HomePhone"}, {cid, "C_Mobile"}};
    const QStringList watched = {QStringLiteral("C_Company"), QStringLiteral("C_HomePhone"),
                                 QStringLiteral("C_Mobile")};
    TInfoViewBaseForm *page = ContactPage();
    ASSERT_NE(page, nullptr);
    TInfoAllFieldsFrame *pane = Pane(page);
    ASSERT_NE(pane, nullptr);
    Focus(page, ann);
    ASSERT_EQ(ShownRows(pane, watched).toStdString(), rows.value(ann));

    struct TStep
    {
        const char *Name;
        std::function<void(int AKey)> Remove;
    };
    const TStep steps[] = {
        {"into the recycle bin",
         [](int AKey) {
             auto contact = TDomainObject::New<TContact>(AKey);
             contact->SetDeletedFlag(true);
             contact->Save();
         }},
        {"deleted for good", [](int AKey) { TDomainObject::New<TContact>(AKey)->Delete(); }},
    };
    for (const TStep &step : steps) {
        SCOPED_TRACE(step.Name);
        const int left = FocusedKey(page);
        step.Remove(left);
        Settle();
        const int focused = FocusedKey(page);
        ASSERT_NE(focused, left);
        ASSERT_TRUE(rows.contains(focused));
        EXPECT_EQ(ShownRows(pane, watched).toStdString(), rows.value(focused));
    }
}

class EditorNameRowsTest : public ContactFieldRowsTest
{
protected:
    // The name rows a person sees, top down.
    static std::string NameRows(const TContactAllFieldsFrame *AFrame)
    {
        QStringList names;
        for (int i = 0; i < AFrame->grdAllFields->RowCount(); ++i)
            if (auto *row = qobject_cast<TcxEditorRow *>(AFrame->grdAllFields->Rows(i)); row && row->Visible())
                for (const char *name : {"C_FirstName", "C_MiddleName", "C_LastName"})
                    if (row->FieldName() == QLatin1String(name))
                        names << row->FieldName().mid(2);
        return names.join(u' ').toStdString();
    }
};

// A new contact's editor, not saved yet, open while the language changes.
TEST_F(EditorNameRowsTest, TheAllFieldsPageOfAnOpenEditorFollowsALanguageSwitch)
{
    ShownMainForm();
    auto *editor = static_cast<TEditContactForm *>(TEditInfoBaseForm::ExecuteForNew(
        nullptr, static_cast<const TInfoObjectClass &>(TContact::ClassType()), NullID, nullptr));
    ASSERT_NE(editor, nullptr);
    Settle();
    const auto *allFields = editor->findChild<TContactAllFieldsFrame *>();
    ASSERT_NE(allFields, nullptr);
    EXPECT_EQ(NameRows(allFields), "FirstName MiddleName LastName");

    ChooseLanguage(QStringLiteral("Chinese_Simpl.lng"));
    EXPECT_EQ(NameRows(allFields), "LastName FirstName");
    ChooseLanguage(QStringLiteral("English.lng"));
    EXPECT_EQ(NameRows(allFields), "FirstName MiddleName LastName");
    editor->close();
    Settle();
}

} // namespace ContactFieldRowsTest
