/*
 * Tests the contact editor form: its layout under the name and address options, the kind combos
 * that rebind one edit to several columns, region-based completion, photos, save-and-new, recent
 * lists, refused saves, menus, link helpers and the all-fields page. EditContactFormFixture
 * registers the form once per suite and empties contacts and contact folders before each test.
 * Each test also gets a region file in a temporary program folder, a US English locale and saved
 * name, address and country options, all restored afterwards. Tests open editors through
 * ExecuteForNew or ExecuteForEdit and drive them as a person would through Type, Choose and Focus.
 * Several tests close every editor and flush deferred deletes between cases, and later ones check
 * that changes saved elsewhere while an editor is open are followed without losing what the person
 * typed.
 */
#include "datafile/options/GlobalFileOptions.h"
#include "datafile/options/GlobalGeneralFileOptions.h"
#include "datafile/options/OptionsNotificationMgr.h"
#include "editors/ContactLinkUtils.h"
#include "editors/EditContactForm.h"
#include "editors/KwDBComboBox.h"
#include "editors/KwDBMemo.h"
#include "foundation/app/AppInfo.h"
#include "foundation/dialogs/DialogPresenter.h"
#include "foundation/files/FileUtils.h"
#include "foundation/options/MRUItemsFileStore.h"
#include "foundation/options/MRUItemsManager.h"
#include "editors/EditInfoFormRegistry.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "platform/editors/CxDateEdit.h"
#include "platform/richedit/RichTextStore.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridTableView.h"
#include "records/contacts/Contact.h"
#include "records/contacts/ContactPhoto.h"
#include "records/contacts/ContactPhotos.h"
#include "records/types/Folder.h"
#include "platform/verticalgrid/VerticalGrid.h"
#include "platform/verticalgrid/VerticalGridRow.h"
#include "shell/grid/KwCxGridUtils.h"
#include "shell/infoview/ContactViewForm.h"
#include "shell/infoview/InfoAllFieldsFrame.h"
#include "ui/dataedit/EditInfoAllFieldsFrame.h"
#include "ui/dates/KwDBDateEdit.h"
#include "ui/richedit/DBRichViewEditDx.h"
#include "ui/richedit/KwDBRichViewEdit.h"
#include "ui/KwCreateForm.h"
#include "tests/editors/EditorsTestSupport.h"
#include "tests/support/ScopedTimeZone.h"
#include "tests/support/TestText.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTextEdit>

#include <gtest/gtest.h>

#include <functional>

namespace EditContactFormTest {

// The region file lists the countries, then each country's states, then each state's Items in
// groups of three, a city followed by its postal code and one more value. The completion test
// expects Eastmere to fill in 11020. Sylvania has no Items line, so it offers no states.
const char *const CRegionFixture =
    "\xEF\xBB\xBF[Country/Region]\r\n"
    "Items=Freedonia,Sylvania\r\n"
    "[Freedonia]\r\n"
    "Country/Region Code=FD\r\n"
    "LangID=1033\r\n"
    "Items=North Marsh,Upper Vale\r\n"
    "[North Marsh]\r\n"
    "Items=Harbourtown,11001,041,Eastmere,11020,042\r\n"
    "[Upper Vale]\r\n"
    "Items=Hillcrest,22001,051\r\n"
    "[Sylvania]\r\n"
    "Country/Region Code=SY\r\n"
    "LangID=2057\r\n";

// The contact editor over the data file, with a small region file in the
// program's language folder and the user's locale US English.
class EditContactFormFixture : public EditorsFileTest
{
protected:
    static void SetUpTestSuite()
    {
        // The base suite setup runs first, so the data file exists before the form registers.
        EditorsFileTest::SetUpTestSuite();
        TEditContactForm::Register();
    }
    static void TearDownTestSuite()
    {
        // Teardown runs in the reverse order of setup, so the form is unregistered while the base
        // suite's state still exists.
        TEditContactForm::UnRegister();
        EditorsFileTest::TearDownTestSuite();
    }

    void SetUp() override
    {
        EditorsFileTest::SetUp();
        // Contact folders and contacts are removed before each test, so counts such as the
        // COUNT(*) checks start at zero and lookups see no earlier test's rows.
        Exec(QStringLiteral("DELETE FROM T_InfoFolder WHERE C_InfoTypeID = %1").arg(ContactTypeID()));
        Exec(QStringLiteral("DELETE FROM T_Contact"));
        ASSERT_TRUE(FProgramDir.isValid());
        // The region file goes under Language/English in the temporary folder, which becomes the
        // program's path through OverrideExePath below.
        QDir().mkpath(FProgramDir.filePath(QStringLiteral("Language/English")));
        QFile region(FProgramDir.filePath(QStringLiteral("Language/English/RegionInfo.ini")));
        ASSERT_TRUE(region.open(QIODevice::WriteOnly));
        region.write(CRegionFixture);
        region.close();
        // The trailing slash is kept because the override is treated as a folder path; TearDown
        // passes an empty string to undo it.
        TAppInfo::OverrideExePath(FProgramDir.path() + u'/');
        // The current default locale is saved before it is replaced, so TearDown can restore it.
        FOldLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        TOptions *options = TOptions::Sole();
        FOldNameKind = options->GetEnterContactNameKind();
        FOldNameOrder = options->GetEnterPartialNameOrder();
        FOldAddressOrder = options->GetEnterAddressOrder();
        FOldCountry = options->GetDefaultCountry();
        // The default country is emptied, so a new contact's country has to come from the region
        // file and the locale, which the country test relies on.
        options->SetDefaultCountry(QString());
    }
    void TearDown() override
    {
        // The base teardown runs first and the options are restored afterwards, whatever a test
        // set them to.
        EditorsFileTest::TearDown();
        TOptions *options = TOptions::Sole();
        options->SetEnterContactNameKind(FOldNameKind);
        options->SetEnterPartialNameOrder(FOldNameOrder);
        options->SetEnterAddressOrder(FOldAddressOrder);
        options->SetDefaultCountry(FOldCountry);
        QLocale::setDefault(FOldLocale);
        TAppInfo::OverrideExePath(QString());
    }

    static int ContactTypeID() { return TEditContactForm::InfoClass().InfoTypeID(); }
    // The static_cast holds because SetUpTestSuite registered TEditContactForm for the contact
    // class. The call can return null, which is why each test asserts the form before using it.
    static TEditContactForm *OpenNewContact(int AFolderID = NullID)
    {
        return static_cast<TEditContactForm *>(
            TEditInfoBaseForm::ExecuteForNew(nullptr, TEditContactForm::InfoClass(), AFolderID, nullptr));
    }
    static TEditContactForm *OpenContact(int AKey)
    {
        return static_cast<TEditContactForm *>(
            TEditInfoBaseForm::ExecuteForEdit(nullptr, TEditContactForm::InfoClass(), AKey, NullID));
    }
    // A contact saved with the given columns.
    static int StoredContact(const QList<QPair<QString, QString>> &AValues)
    {
        // A full name is set so the contact can be saved even when the given columns hold no name.
        // Columns are filled by name as strings, and the key is read only after Save.
        auto contact = TDomainObject::New<TContact>();
        contact->SetFullName(S("Stored Contact"));
        for (const auto &value : AValues)
            contact->FieldByName(value.first)->SetAsString(value.second);
        contact->Save();
        return contact->GetKey();
    }
    // Types a text into a line edit and leaves it, as the user does.
    static void Type(QLineEdit *AEdit, const QString &AText)
    {
        AEdit->setText(AText);
        // QLineEdit::setText clears the modified flag, so it is set again. editingFinished is
        // emitted by hand because no focus change happens, and that signal is what makes the
        // editor take the text.
        AEdit->setModified(true);
        emit AEdit->editingFinished();
    }
    // Chooses a text in an editable combo as the user does.
    static void Choose(TkwDBComboBox *ACombo, const QString &AText)
    {
        ACombo->setEditText(AText);
        // UpdateRecord writes the combo's text into the record at once, without waiting for the
        // combo to lose focus.
        ACombo->UpdateRecord();
    }
    // The office line the layout shows (the first page's, or the details
    // page's).
    static QLineEdit *ShownOffice(TEditContactForm *AForm)
    {
        // Returns edtOffice2 when edtOffice1 is hidden. Tests that type into the office use it so
        // they follow whichever layout the options produced.
        return AForm->edtOffice1->isHidden() ? static_cast<QLineEdit *>(AForm->edtOffice2) : AForm->edtOffice1;
    }
    // The editor active, the page of AControl shown and AControl focused, as
    // a person clicks into it.
    static void Focus(TEditContactForm *AForm, QWidget *AControl)
    {
        // Walks up from the control. A QTabWidget keeps its pages in an inner stack, so a widget
        // whose grandparent is a tab widget and which that tab widget knows by indexOf is a page.
        // Each such page is made current, nested tabs included.
        for (QWidget *page = AControl; page && page != AForm; page = page->parentWidget())
            if (auto *tabs = qobject_cast<QTabWidget *>(page->parentWidget() ? page->parentWidget()->parentWidget()
                                                                            : nullptr);
                tabs && tabs->indexOf(page) >= 0)
                tabs->setCurrentWidget(page);
        AForm->activateWindow();
        // Focus is set only once the window is active; otherwise setFocus may not take, and the
        // callers assert hasFocus right after.
        if (QTest::qWaitForWindowActive(AForm))
            AControl->setFocus();
    }
    QString Column(TEditContactForm *AForm, const char *AColumn)
    {
        // Reads the value held in the editor's record, not the stored row, so it shows what the
        // form has written but not yet saved.
        return AForm->Contact()->FieldByName(QString::fromLatin1(AColumn))->AsString();
    }

    // A new temporary folder for each test, deleted when the fixture object goes, region file
    // included.
    QTemporaryDir FProgramDir;
    QLocale FOldLocale;
    // Options saved in SetUp and put back in TearDown.
    int FOldNameKind = 0;
    int FOldNameOrder = 0;
    QString FOldAddressOrder;
    QString FOldCountry;
};

struct TNameLayoutCase
{
    const char *Name;
    int NameKind;
    int NameOrder;
    // The object name of the control that should take the focus first.
    const char *FirstFocus;
    bool PartsShown;
    // Whether the department and office panel on the details page is shown.
    bool DetailsDepartmentShown;
};

class ContactNameLayout : public EditContactFormFixture, public ::testing::WithParamInterface<TNameLayoutCase>
{
};

TEST_P(ContactNameLayout, FollowsTheNameOptions)
{
    const TNameLayoutCase &c = GetParam();
    TOptions::Sole()->SetEnterContactNameKind(c.NameKind);
    TOptions::Sole()->SetEnterPartialNameOrder(c.NameOrder);
    TEditContactForm *form = OpenNewContact();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetFirstFocusControl()->objectName(), QString::fromLatin1(c.FirstFocus));
    // isVisibleTo(form) judges visibility relative to the form, so it works whether or not the
    // form itself is on screen.
    EXPECT_EQ(form->edtFirstName->isVisibleTo(form), c.PartsShown);
    EXPECT_EQ(form->cboFullName->isVisibleTo(form), c.PartsShown);
    EXPECT_EQ(form->edtFullName->isVisibleTo(form), !c.PartsShown);
    // The panel is checked with isHidden, its own explicit state, rather than its visibility
    // through its parents.
    EXPECT_EQ(!form->pnlDetailDepartmentOffice->isHidden(), c.DetailsDepartmentShown);
    if (c.PartsShown) {
        // The first of the two name edits comes first, left and in the tab order.
        QWidget *first = form->GetFirstFocusControl();
        // Picks whichever name edit is not first, so the check covers both name orders.
        QWidget *second = first == form->edtFirstName ? static_cast<QWidget *>(form->edtLastName) : form->edtFirstName;
        EXPECT_LT(first->geometry().x(), second->geometry().x());
        // The second edit must follow the first directly in the focus chain, with no control in
        // between.
        EXPECT_EQ(first->nextInFocusChain(), second);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Options, ContactNameLayout,
    ::testing::Values(TNameLayoutCase{"FirstNameFirst", ecnkEnterPartialName, epnoFirstNameLastName, "edtFirstName",
                                      true, true},
                      TNameLayoutCase{"LastNameFirst", ecnkEnterPartialName, epnoLastNameFirstName, "edtLastName",
                                      true, true},
                      TNameLayoutCase{"FullName", ecnkEnterFullName, epnoFirstNameLastName, "edtFullName", false,
                                      false}),
    CaseName);

struct TAddressOrderCase
{
    const char *Name;
    // One letter per address part, as the cases show: a street, c city, s state, z postal code, r
    // country. For example, zscar stacks the postal code, state, city, street and country from the
    // top down.
    const char *Order;
    QStringList Editors;
};

class ContactAddressOrder : public EditContactFormFixture, public ::testing::WithParamInterface<TAddressOrderCase>
{
};

TEST_P(ContactAddressOrder, StacksTheAddressPartsInOrder)
{
    const TAddressOrderCase &c = GetParam();
    TOptions::Sole()->SetEnterAddressOrder(QString::fromLatin1(c.Order));
    TEditContactForm *form = OpenNewContact();
    ASSERT_NE(form, nullptr);
    // Pending events run so the layout has placed the editors before their positions are read.
    QCoreApplication::processEvents();
    const QList<QWidget *> editors = form->AddressEditorsInOrder();
    QStringList names;
    for (QWidget *editor : editors)
        names.append(editor->objectName());
    EXPECT_EQ(names, c.Editors);
    for (qsizetype i = 1; i < editors.size(); ++i) {
        // Each editor must sit lower on the form than the one before it.
        EXPECT_LT(editors[i - 1]->mapTo(form, QPoint()).y(), editors[i]->mapTo(form, QPoint()).y()) << i;
        QWidget *next = editors[i - 1]->nextInFocusChain();
        // Widgets that can't take focus are skipped while following the focus chain from the
        // previous editor.
        while (next && next != editors[i] && next->focusPolicy() == Qt::NoFocus)
            next = next->nextInFocusChain();
        // Accepts the next editor itself, a widget inside it, or a widget inside the previous
        // editor, since composite editors pass focus through their children.
        EXPECT_TRUE(next == editors[i] || next->isAncestorOf(editors[i]) || editors[i - 1]->isAncestorOf(next))
            << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Options, ContactAddressOrder,
    ::testing::Values(
        TAddressOrderCase{"Western", "acszr", {"mmStreet", "cboCity", "cboState", "edtZipcode", "cboCountry"}},
        TAddressOrderCase{"ZipFirst", "zscar", {"edtZipcode", "cboState", "cboCity", "mmStreet", "cboCountry"}},
        TAddressOrderCase{"NotAnOrderGivesTheDefault", "xyz", {"mmStreet", "cboCity", "cboState", "edtZipcode",
                                                               "cboCountry"}}),
    CaseName);

struct TKindCase
{
    const char *Name;
    const char *Column;
    const char *Combo;
    // The combo index expected when the contact is opened.
    int Kind;
};

class ContactKindOpening : public EditContactFormFixture, public ::testing::WithParamInterface<TKindCase>
{
};

// A contact with a value in just one of a kind combo's columns opens with the combo on that
// column. C_Spouse is no messenger column, so the messenger combo stays at its first kind.
TEST_P(ContactKindOpening, ShowsTheColumnThatHoldsAValue)
{
    const TKindCase &c = GetParam();
    const int key = StoredContact({{QString::fromLatin1(c.Column), S("held value")}});
    TEditContactForm *form = OpenContact(key);
    ASSERT_NE(form, nullptr);
    auto *combo = form->findChild<QComboBox *>(QString::fromLatin1(c.Combo));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentIndex(), c.Kind);
}

INSTANTIATE_TEST_SUITE_P(Columns, ContactKindOpening,
                         ::testing::Values(TKindCase{"OnlyHomeFax", "C_HomeFax", "cboFaxType", 1},
                                           TKindCase{"OnlyBusinessFax", "C_BusinessFax", "cboFaxType", 0},
                                           TKindCase{"OnlyPersonalWebPage", "C_PersonalWebPage", "cboWebPageType", 1},
                                           TKindCase{"OnlyThirdMessenger", "C_IM3", "cboIMType", 2},
                                           TKindCase{"NoMessenger", "C_Spouse", "cboIMType", 0}),
                         CaseName);

TEST_F(EditContactFormFixture, AKindComboRebindsItsEditWithoutCopying)
{
    const int key = StoredContact({{S("C_BusinessFax"), S("100")}, {S("C_HomeFax"), S("200")}});
    TEditContactForm *form = OpenContact(key);
    ASSERT_NE(form, nullptr);
    // Index 0 shows the business fax and index 1 the home fax.
    EXPECT_EQ(form->edtFax->text(), S("100"));
    form->cboFaxType->setCurrentIndex(1);
    EXPECT_EQ(form->edtFax->text(), S("200"));
    // Typed, not yet left: the text still goes to the column it was typed for.
    form->edtFax->setText(S("201"));
    form->edtFax->setModified(true);
    form->cboFaxType->setCurrentIndex(0);
    EXPECT_EQ(form->edtFax->text(), S("100"));
    // Switching the kind first writes the pending text to the column it was typed for, then shows
    // the other column. The record ends with 201 in C_HomeFax while C_BusinessFax keeps 100.
    EXPECT_EQ(Column(form, "C_HomeFax"), S("201"));
    EXPECT_EQ(Column(form, "C_BusinessFax"), S("100"));
}

TEST_F(EditContactFormFixture, TypingTheNamePartsOffersTheFullNameForms)
{
    TOptions::Sole()->SetEnterContactNameKind(ecnkEnterPartialName);
    TEditContactForm *form = OpenNewContact();
    ASSERT_NE(form, nullptr);
    Type(form->edtFirstName, S("Anna"));
    Type(form->edtLastName, S("Berg"));
    EXPECT_TRUE(form->cboFullName->Items().contains(S("Anna Berg")));
    // The full name combo offers more than one form built from the parts, and "Anna Berg" is among
    // them.
    EXPECT_GT(form->cboFullName->Items().size(), 1);
}

TEST_F(EditContactFormFixture, TheMailingAddressFollowsTheAddressShown)
{
    const int key = StoredContact({{S("C_HomeCity"), S("Eastmere")}});
    {
        auto contact = TDomainObject::New<TContact>(key);
        contact->SetMailingAddressType(matHome);
        contact->Save();
    }
    TEditContactForm *form = OpenContact(key);
    ASSERT_NE(form, nullptr);
    // Kind 1 shows the home address and kind 0 the business one. The editor opens on the mailing
    // address, which is home here.
    EXPECT_EQ(form->AddressKind(), 1);
    EXPECT_EQ(form->cboCity->currentText(), S("Eastmere"));
    EXPECT_TRUE(form->chkIsMailingAddress->isChecked());
    form->SetAddressKind(0);
    EXPECT_FALSE(form->chkIsMailingAddress->isChecked());
    form->chkIsMailingAddress->click();
    // The first click on the business address makes it the mailing address; the second click takes
    // the mark away and leaves none.
    EXPECT_EQ(form->Contact()->GetMailingAddressType(), matBusiness);
    form->chkIsMailingAddress->click();
    EXPECT_EQ(form->Contact()->GetMailingAddressType(), matNone);
}

TEST_F(EditContactFormFixture, ANewContactStartsInTheCountryOfTheUsersLanguage)
{
    TEditContactForm *form = OpenNewContact();
    ASSERT_NE(form, nullptr);
    // Both addresses start in the region file's country for the user's locale, and the country and
    // state combos are filled from the file.
    EXPECT_EQ(form->Contact()->GetHomeCountry(), S("Freedonia"));
    EXPECT_EQ(form->Contact()->GetBusinessCountry(), S("Freedonia"));
    EXPECT_EQ(form->cboCountry->Items(), QStringList({S("Freedonia"), S("Sylvania")}));
    EXPECT_EQ(form->cboState->Items(), QStringList({S("North Marsh"), S("Upper Vale")}));
    // Filling in these defaults does not count as a change by the person.
    EXPECT_FALSE(form->IsModified());
}

TEST_F(EditContactFormFixture, WithoutARegionFileNothingIsListedOrChosen)
{
    QFile::remove(FProgramDir.filePath(QStringLiteral("Language/English/RegionInfo.ini")));
    TEditContactForm *form = OpenNewContact();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Contact()->GetHomeCountry(), QString());
    EXPECT_EQ(form->cboCountry->count(), 0);
    // Without the region file the combos are empty and the new contact gets no country.
    EXPECT_EQ(form->cboState->count(), 0);
}

TEST_F(EditContactFormFixture, ThePostalCodeIsCompletedButNeverOverwritten)
{
    TEditContactForm *form = OpenNewContact();
    ASSERT_NE(form, nullptr);
    Choose(form->cboState, S("North Marsh"));
    // The state's cities are listed sorted: Eastmere before Harbourtown, though the file gives
    // Harbourtown first.
    EXPECT_EQ(form->cboCity->Items(), QStringList({S("Eastmere"), S("Harbourtown")}));
    Choose(form->cboCity, S("Eastmere"));
    EXPECT_EQ(form->edtZipcode->text(), S("11020"));
    // The editor opens on the business address (kind 0), so the completed code lands in the
    // business postal code.
    EXPECT_EQ(form->Contact()->GetBusinessZipcode(), S("11020"));

    // A postal code typed first stays.
    form->SetAddressKind(1);
    // On the home address a code typed before the state and city stays; completion fills only an
    // empty postal code.
    Type(form->edtZipcode, S("99999"));
    Choose(form->cboState, S("Upper Vale"));
    Choose(form->cboCity, S("Hillcrest"));
    EXPECT_EQ(form->Contact()->GetHomeZipcode(), S("99999"));
    EXPECT_EQ(form->Contact()->GetBusinessZipcode(), S("11020"));

    // An unknown country lists nothing and completes nothing.
    form->SetAddressKind(0);
    // The business code is emptied first, so that a completion, had one happened, would show.
    Type(form->edtZipcode, QString());
    Choose(form->cboCountry, S("Atlantis"));
    EXPECT_EQ(form->cboState->count(), 0);
    Choose(form->cboState, S("North Marsh"));
    Choose(form->cboCity, S("Eastmere"));
    // Atlantis is not in the region file, so state and city names known under Freedonia complete
    // nothing.
    EXPECT_EQ(form->Contact()->GetBusinessZipcode(), QString());
}

TEST_F(EditContactFormFixture, PhotosAreAddedReplacedAndDeleted)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("face.png"));
    const QString jpeg = dir.filePath(QStringLiteral("face.jpg"));
    const QString broken = dir.filePath(QStringLiteral("broken.png"));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(png));
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(jpeg, "JPEG"));
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    TEditContactForm *form = OpenNewContact();
    ASSERT_NE(form, nullptr);
    form->pcMain->setCurrentWidget(form->tsPhotos);
    // Before any photo is added the index reads 0, yet the picture stays hidden because there is
    // nothing to show.
    EXPECT_EQ(form->CurrPhotoIndex(), 0);
    EXPECT_FALSE(form->imgPhoto->isVisibleTo(form));

    form->PhotoAdd(png);
    TContactPhotos &photos = form->Contact()->Photos();
    ASSERT_EQ(photos.Count(), 1);
    EXPECT_EQ(form->CurrPhotoIndex(), 0);
    EXPECT_TRUE(form->imgPhoto->isVisibleTo(form));
    // The best-size action turns on only while a readable picture is shown.
    EXPECT_TRUE(form->alMain()->ActionByName(S("actPhotoBestSize"))->isEnabled());

    // Add while a photo is shown replaces its file.
    form->edtPhotoComment->setText(S("at the lake"));
    form->PhotoAdd(jpeg);
    ASSERT_EQ(photos.Count(), 1);
    EXPECT_TRUE(photos.GetPhoto(0)->PhotoFilePathName().endsWith(S(".jpg")));
    EXPECT_EQ(photos.GetPhoto(0)->Comment(), S("at the lake"));
    EXPECT_TRUE(form->IsModified());

    form->SetPhotoBestFit(false);
    // With best fit off, the picture shows at its own size, here the 40 by 30 pixels of the saved
    // image.
    EXPECT_EQ(form->imgPhoto->size(), QSize(40, 30));

    form->PhotoDelete();
    EXPECT_EQ(photos.Count(), 0);
    // After the only photo is deleted the index becomes -1.
    EXPECT_EQ(form->CurrPhotoIndex(), -1);
    EXPECT_FALSE(form->imgPhoto->isVisibleTo(form));

    // A picture that cannot be read stays in the list, hidden.
    form->PhotoAdd(broken);
    EXPECT_EQ(photos.Count(), 1);
    EXPECT_FALSE(form->imgPhoto->isVisibleTo(form));
    EXPECT_FALSE(form->alMain()->ActionByName(S("actPhotoBestSize"))->isEnabled());
    // The unreadable file is kept in the list, but the picture, the best-size action and the
    // comment edit all stay off.
    EXPECT_FALSE(form->edtPhotoComment->isEnabled());
}

// Add opens the picture dialog in the user's documents folder, not in the
// folder the program happened to be started in; cancelling adds nothing.
TEST_F(EditContactFormFixture, ThePhotoDialogStartsInTheDocumentsFolder)
{
    // Installs itself as the dialog presenter for its lifetime, records the folder of any file
    // dialog shown and rejects it, so no file is chosen and nothing is added.
    class TPictureDialogs : public IkwDialogPresenter
    {
    public:
        TPictureDialogs() { TkwDialogPresenter::Install(this); }
        ~TPictureDialogs() override { TkwDialogPresenter::Install(nullptr); }
        int Exec(QDialog *ADialog) override
        {
            if (auto *files = qobject_cast<QFileDialog *>(ADialog))
                Folders << files->directory().absolutePath();
            return QDialog::Rejected;
        }
        QStringList Folders;
    };
    QTemporaryDir started;
    const QString before = QDir::currentPath();
    // The working folder is moved to an empty temporary one, so a dialog that opened in the
    // working folder would fail the check; the guard moves it back.
    QDir::setCurrent(started.path());
    const auto restore = qScopeGuard([before] { QDir::setCurrent(before); });

    TEditContactForm *form = OpenNewContact();
    ASSERT_NE(form, nullptr);
    // Created after the form opens, so only dialogs opened by PhotoAdd are captured.
    TPictureDialogs dialogs;
    // An empty path makes PhotoAdd ask for a file through the dialog.
    form->PhotoAdd(QString());
    // Exactly one dialog is expected, and its folder is compared after cleanPath, since the dialog
    // reports a cleaned absolute path.
    EXPECT_EQ(dialogs.Folders, QStringList{QDir::cleanPath(TFileUtils::GetMyDocumentsPath())});
    EXPECT_EQ(form->Contact()->Photos().Count(), 0);
}

TEST_F(EditContactFormFixture, SaveAndNewFromTheSameCompanyCopiesCompanyBusinessAndFolders)
{
    // Makes a folder for the contact type and returns its key.
    auto makeFolder = [](const QString &AName) {
        auto folder = TDomainObject::New<TFolder>();
        folder->SetInfoTypeID(ContactTypeID());
        folder->SetName(AName);
        folder->Save();
        return folder->GetKey();
    };
    const int clients = makeFolder(S("Clients"));
    const int suppliers = makeFolder(S("Suppliers"));
    // The editor opens in Clients, and Suppliers is added to the record by hand, so the copied
    // folders include both the one opened in and one added.
    TEditContactForm *form = OpenNewContact(clients);
    ASSERT_NE(form, nullptr);
    TContact *first = form->Contact();
    first->SetFullName(S("Anna Berg"));
    first->SetCompany(S("Berg & Sons"));
    first->SetBusinessStreet(S("1 Quay Road"));
    first->SetBusinessCity(S("Harbourtown"));
    first->SetBusinessPhone(S("555-0101"));
    first->SetBusinessPhone2(S("555-0102"));
    first->SetBusinessFax(S("555-0199"));
    first->SetBusinessWebPage(S("berg.example"));
    first->SetHomePhone(S("555-7777"));
    first->Folders().Add(suppliers);

    // The action saves the first contact and puts a new one in the same form, which is why
    // Contact() now points at a different, new record.
    form->alMain()->ActionByName(S("actFileSaveAndNewFromSameCompany"))->trigger();
    ASSERT_NE(form->Contact(), nullptr);
    EXPECT_EQ(Scalar(S("SELECT COUNT(*) FROM T_Contact")).toInt(), 1);
    TContact *next = form->Contact();
    EXPECT_TRUE(next->IsNew());
    EXPECT_EQ(next->GetFullName(), QString());
    EXPECT_EQ(next->GetCompany(), S("Berg & Sons"));
    EXPECT_EQ(next->GetBusinessStreet(), S("1 Quay Road"));
    EXPECT_EQ(next->GetBusinessCity(), S("Harbourtown"));
    EXPECT_EQ(next->GetBusinessPhone(), S("555-0101"));
    EXPECT_EQ(next->GetBusinessPhone2(), S("555-0102"));
    EXPECT_EQ(next->GetBusinessFax(), S("555-0199"));
    EXPECT_EQ(next->GetBusinessWebPage(), S("berg.example"));
    // Personal fields such as the home phone and the full name are not carried over; the company
    // and business fields are.
    EXPECT_EQ(next->GetHomePhone(), QString());
    // The saved company becomes the first item in the company list.
    EXPECT_EQ(form->edtCompany->Items().value(0), S("Berg & Sons"));
    QList<int> folders = next->Folders().IDs();
    // The IDs are sorted because the test does not depend on the order the folders are held in.
    std::sort(folders.begin(), folders.end());
    EXPECT_EQ(folders, QList<int>({clients, suppliers}));
}

// The salutation, company, job title and department typed into a saved
// contact are offered by every later contact editor, also after a restart;
// what the lists held before stays first.
TEST_F(EditContactFormFixture, TheFourRecentListsComeBackInTheNextEditor)
{
    // The MRU file store is registered for this test only, and the guard unregisters it at the
    // end, even after a failure.
    TMRUItemsFileStore::Register();
    auto unregister = qScopeGuard([] { TMRUItemsFileStore::UnRegister(); });
    // The four lists are cleared, so only Acme, saved below, is there before the editor opens.
    for (const QString &kind : {TMRUItemsManager::Salutations, TMRUItemsManager::Companies,
                                TMRUItemsManager::WorkPositions, TMRUItemsManager::Departments})
        TMRUItemsManager::ClearMRUItems(kind);
    TMRUItemsManager::SaveMRUCompanies({S("Acme")});

    TEditContactForm *form = OpenNewContact();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->edtCompany->Items(), QStringList{S("Acme")});
    EXPECT_TRUE(form->edtSalutation->Items().isEmpty());
    form->Contact()->SetFullName(S("Anna Berg"));
    // A non-Latin company checks that the file store writes and reads back text that is not ASCII.
    const QString company = QString::fromUtf8("北斗商事");
    Choose(form->edtSalutation, S("Dear Anna"));
    Choose(form->edtCompany, company);
    Choose(form->edtWorkPosition, S("Buyer"));
    Choose(form->edtDepartment1, S("Purchasing"));
    form->alMain()->ActionByName(S("actFileSave"))->trigger();
    ASSERT_FALSE(form->Contact()->IsNew());

    // The editor goes (the file closes), and so does the program.
    TEditInfoFormRegistry::Sole()->CloseAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TMRUItemsFileStore::UnRegister();
    TMRUItemsFileStore::Register();

    form = OpenNewContact();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->edtSalutation->Items(), QStringList{S("Dear Anna")});
    // Acme, held before, stays first and the new company follows it.
    EXPECT_EQ(form->edtCompany->Items(), (QStringList{S("Acme"), company}));
    EXPECT_EQ(form->edtWorkPosition->Items(), QStringList{S("Buyer")});
    EXPECT_EQ(form->edtDepartment1->Items(), QStringList{S("Purchasing")});
    // Both department fields offer the one Departments list.
    EXPECT_EQ(form->edtDepartment2->Items(), QStringList{S("Purchasing")});
    const QString folder = TAppInfo::MRUItemsPath();
    // One text file per list under MRUItemsPath.
    for (const char *file : {"Salutations.txt", "Companies.txt", "WorkPositions.txt", "Departments.txt"})
        EXPECT_TRUE(QFile::exists(folder + QString::fromLatin1(file))) << file;
}

// A phone longer than its column, typed under another kind than the one
// shown when saving: the save is refused with a message and nothing is lost.
TEST_F(EditContactFormFixture, ATooLongValueInAColumnNotShownRefusesTheSave)
{
    TMessageScript messages;
    // The scripted answer clicks OK on the one message the refused save shows.
    messages.Answers = {QStringLiteral("OK")};
    TEditContactForm *form = OpenNewContact();
    ASSERT_NE(form, nullptr);
    Type(form->edtFullName, S("Long Number"));
    form->Contact()->SetFullName(S("Long Number"));
    // Kind 1 is chosen so the 80 characters are typed into a column other than the one shown at
    // save time, which becomes kind 2 below.
    form->cboBusinessPhoneType->setCurrentIndex(1);
    Type(form->edtBusinessPhone, QString(80, u'5'));
    form->cboBusinessPhoneType->setCurrentIndex(2);
    EXPECT_FALSE(form->SaveInfoQuietly());
    EXPECT_EQ(messages.Messages.size(), 1);
    // Nothing was written, not even a partial row.
    EXPECT_EQ(Scalar(S("SELECT COUNT(*) FROM T_Contact")).toInt(), 0);
    // Kept (the record packs its phones to the front before the check).
    EXPECT_EQ(form->Contact()->GetBusinessPhone() + form->Contact()->GetBusinessPhone2(), QString(80, u'5'));
    // The editor stays open after the refusal, with the typed value still in it.
    EXPECT_TRUE(form->isVisible());
}

// A birthday on a day whose first hour (or 02:00 hour) the zone skips opens
// in the editor as that day, and a save of another change keeps it.
TEST_F(EditContactFormFixture, ABirthdayOnADayWithASkippedHourOpensAndSavesUnchanged)
{
    // WallTimeCases gives zones and days where a local hour is skipped. TScopedTimeZone sets the
    // zone for the case and restores it when the case's scope ends.
    for (const TWallTimeCase &c : WallTimeCases) {
        SCOPED_TRACE(c.Name);
        TScopedTimeZone zone(c.Zone);
        const TDateTime day = TDateTimeConv::EncodeDate(c.Year, c.Month, c.Day);
        auto contact = TDomainObject::New<TContact>();
        contact->SetFullName(S("Birthday Child"));
        contact->SetBirthday(day);
        contact->Save();
        const int key = contact->GetKey();
        TEditContactForm *form = OpenContact(key);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->edtBirthday->Date(), day);
        // The field's value must be a valid date and time on the same day, and not a time the zone
        // skips.
        const QDateTime shown = form->Contact()->FieldByName(S("C_Birthday"))->Value().toDateTime();
        EXPECT_TRUE(shown.isValid());
        EXPECT_EQ(shown.date(), TDateTimeConv::ToQDate(day));
        Type(form->edtFullName, S("Birthday Child Renamed"));
        form->Contact()->SetFullName(S("Birthday Child Renamed"));
        EXPECT_TRUE(form->SaveInfoQuietly());
        // A save triggered by another field must write the birthday back unchanged.
        EXPECT_EQ(TDomainObject::New<TContact>(key)->GetBirthday(), day);
        // The editor is closed and destroyed before the next zone is set, so each case opens a
        // fresh one.
        TEditInfoFormRegistry::Sole()->CloseAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(EditContactFormFixture, TheFileMenuOffersTheSameCompanyCommandsInPlace)
{
    TEditContactForm *form = OpenNewContact();
    ASSERT_NE(form, nullptr);
    auto *file = form->menuBar()->findChild<QMenu *>(S("siFile"));
    ASSERT_NE(file, nullptr);
    QStringList names;
    for (QAction *action : file->actions())
        names.append(action->isSeparator() ? S("|") : action->objectName());
    EXPECT_EQ(names, QStringList({S("actFileSaveAndClose"), S("actFileSaveAndNew"),
                                  S("actFileSaveAndNewFromSameCompany"), S("|"), S("actFileSave"),
                                  S("actFileDelete"), S("|"), S("actFileNewFromSameCompany"), S("|"),
                                  S("actFileClose")}));
}

TEST_F(EditContactFormFixture, ContactOptionChangesRelabelTheCustomFields)
{
    TEditContactForm *form = OpenNewContact();
    ASSERT_NE(form, nullptr);
    TGlobalGeneralFileOptions *general = TGlobalFileOptions::Sole()->GeneralFileOptionsObj();
    const QString old = general->ContactCustomFieldName(1);
    general->SetContactCustomFieldName(1, S("Pet"));
    // The notification carries only the contact kind of option, which is enough for the open
    // editor to relabel its first custom field.
    TOptionsNotificationMgr::Sole()->OptionsModified({okContact});
    EXPECT_EQ(form->lblCustoms[0]->text(), S("Pet:"));
    // The old name is put back; this line still runs when an EXPECT above fails, since EXPECT does
    // not end the test.
    general->SetContactCustomFieldName(1, old);
}

struct TLinkCase
{
    const char *Name;
    const char *Text;
    // The URL expected back; an empty one means the text is refused.
    const char *Url;
};

class ContactWebPageLink : public ::testing::TestWithParam<TLinkCase>
{
};

TEST_P(ContactWebPageLink, OpensOnlyWebAddresses)
{
    EXPECT_EQ(TContactLinkUtils::WebPageURL(QString::fromUtf8(GetParam().Text)), QString::fromUtf8(GetParam().Url));
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, ContactWebPageLink,
    ::testing::Values(TLinkCase{"BareHost", "www.example.com", "http://www.example.com"},
                      TLinkCase{"HostWithPortAndPath", " example.com:8080/shop ", "http://example.com:8080/shop"},
                      TLinkCase{"Https", "https://example.org/a?b=1", "https://example.org/a?b=1"},
                      TLinkCase{"Ftp", "ftp://files.example.net/x", "ftp://files.example.net/x"},
                      TLinkCase{"Script", "javascript:alert(1)", ""},
                      TLinkCase{"LocalFile", "file:///etc/passwd", ""},
                      TLinkCase{"MailAddress", "mailto:anna@example.com", ""},
                      TLinkCase{"Empty", "   ", ""}),
    CaseName);

class ContactMailLink : public ::testing::TestWithParam<TLinkCase>
{
};

TEST_P(ContactMailLink, EncodesTheWholeAddress)
{
    // The text is trimmed, and ?, = and & are percent-encoded, so the whole text stays one address
    // and nothing in it acts as a query. An inner blank becomes %20, @ is left as is, and empty
    // text gives empty.
    EXPECT_EQ(TContactLinkUtils::MailToURL(QString::fromUtf8(GetParam().Text)), QString::fromUtf8(GetParam().Url));
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, ContactMailLink,
    ::testing::Values(TLinkCase{"Plain", "anna@example.com", "mailto:anna@example.com"},
                      TLinkCase{"HeadersAreNoHeaders", "anna@example.com?bcc=eve@example.com&body=x",
                                "mailto:anna@example.com%3Fbcc%3Deve@example.com%26body%3Dx"},
                      TLinkCase{"Blanks", " anna berg@example.com ", "mailto:anna%20berg@example.com"},
                      TLinkCase{"Empty", "", ""}),
    CaseName);

// A contact's all-fields frame of a few rows, as the calendar layer
// registers the full one.
class TTestContactAllFieldsFrame : public TInfoAllFieldsFrame
{
public:
    // Two editor rows under one category. The row object names follow the grdAllFields plus column
    // pattern, and the rows are bound to C_FullName and C_BusinessPhone.
    explicit TTestContactAllFieldsFrame(QWidget *AOwner = nullptr)
        : TInfoAllFieldsFrame(AOwner)
    {
        TcxCategoryRow *general = grdAllFields->CreateCategoryRow(S("catGeneral"), S("General"));
        Name = grdAllFields->CreateEditorRow(S("grdAllFieldsC_FullName"), S("Full Name"), S("C_FullName"), general);
        Phone = grdAllFields->CreateEditorRow(S("grdAllFieldsC_BusinessPhone"), S("Business Phone"),
                                              S("C_BusinessPhone"), general);
    }
    // Ties the frame to the contact class, the class it is registered under below.
    const TDomainClass &GetInfoClass() const override { return TContact::ClassType(); }

    TcxEditorRow *Name = nullptr;
    TcxEditorRow *Phone = nullptr;
};

TEST_F(EditContactFormFixture, TheAllFieldsPageShowsTheContactsFields)
{
    // The factory is registered for contacts before the editor opens, so the all-fields page
    // builds this frame.
    TInfoAllFieldsFrame::RegisterInfoAllFieldsFrame(TContact::ClassType(), [](QWidget *AOwner) {
        return static_cast<TInfoAllFieldsFrame *>(CreateForm<TTestContactAllFieldsFrame>(AOwner));
    });
    // The guard clears the registered frames when the test ends, so no other test gets this frame.
    const auto unregister = qScopeGuard([] { TInfoDetailsFrame::ClearInfoDetailsFrames(); });
    const int first = StoredContact({{S("C_BusinessPhone"), S("555 0101")}});
    TEditContactForm *form = OpenContact(first);
    QApplication::processEvents();  // the first control takes the focus
    form->pcMain->setCurrentWidget(form->tsAllFields);
    QApplication::processEvents();

    auto *frame = form->tsAllFields->findChild<TEditInfoAllFieldsFrame *>();
    ASSERT_TRUE(frame) << "the frame lies on the page";
    EXPECT_TRUE(frame->isVisible());
    // The frame must fill at least three quarters of the page's height.
    EXPECT_GE(frame->height(), form->tsAllFields->height() * 3 / 4) << "it fills the page";
    auto *details = dynamic_cast<TTestContactAllFieldsFrame *>(frame->InfoDetailsFrame());
    ASSERT_TRUE(details);
    EXPECT_TRUE(details->grdAllFields->isVisible());
    EXPECT_EQ(details->grdAllFields->RowDisplayText(details->Name), S("Stored Contact"));
    EXPECT_EQ(details->grdAllFields->RowDisplayText(details->Phone), S("555 0101"));
    // A screenshot is saved only when the environment variable names a folder.
    const QString folder = qEnvironmentVariable("QAB_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        form->grab().save(folder + S("/contact-editor-all-fields.png"));

    // The same frame follows the next contact the editor shows.
    auto next = TDomainObject::New<TContact>();
    next->SetFullName(S("Next Contact"));
    next->Save();
    // The same form switches to another contact, and its rows must follow it.
    form->EditInfo(next->GetKey());
    QApplication::processEvents();
    // Exactly one frame is on the page, so switching contacts reuses the frame instead of adding a
    // second.
    EXPECT_EQ(form->tsAllFields->findChildren<TEditInfoAllFieldsFrame *>().size(), 1);
    EXPECT_EQ(details->grdAllFields->RowDisplayText(details->Name), S("Next Contact"));
}

// Fields changed, left and typed back to what they held when the editor
// opened (a text, an empty field, a choice, an empty choice) leave nothing
// to save: the contact and its last modification time stay as the file
// holds them, and the empty fields stay NULL. A change is saved and stamped.
TEST_F(EditContactFormFixture, FieldsTypedBackToTheirValuesSaveNothing)
{
    const int key = StoredContact({{S("C_Office"), S("HQ")}, {S("C_Company"), S("Acme")}});
    const QString untouched = S("2020-01-01 10:00:00");
    // A fixed old stamp and NULL columns are written directly, so any save that writes the row
    // shows up in the stamp or in the NULLs.
    Exec(S("UPDATE T_Contact SET C_LastModificationTime = '%1', C_Spouse = NULL, C_JobTitle = NULL WHERE C_ID = %2")
             .arg(untouched)
             .arg(key));
    const auto stored = [key](const char *AColumn) {
        return Scalar(S("SELECT %1 FROM T_Contact WHERE C_ID = %2").arg(QLatin1String(AColumn)).arg(key));
    };
    const auto stamp = [&] { return stored("C_LastModificationTime").toDateTime().toString(S("yyyy-MM-dd hh:mm:ss")); };
    TEditContactForm *form = OpenContact(key);
    ASSERT_NE(form, nullptr);
    // Saving an untouched contact writes nothing and leaves the stamp as it was.
    EXPECT_TRUE(form->SaveInfoQuietly());
    EXPECT_EQ(stamp(), untouched);

    Type(form->edtOffice1, S("Annex"));
    Type(form->edtSpouse, S("Kim"));
    Choose(form->edtCompany, S("Other"));
    Choose(form->edtWorkPosition, S("Boss"));
    // The four changes mark the record modified; typing each field back clears the mark below.
    EXPECT_TRUE(form->Contact()->GetModified());
    Type(form->edtOffice1, S("HQ"));
    Type(form->edtSpouse, QString());
    Choose(form->edtCompany, S("Acme"));
    Choose(form->edtWorkPosition, QString());
    EXPECT_FALSE(form->Contact()->GetModified());
    EXPECT_TRUE(form->SaveInfoQuietly());
    EXPECT_EQ(stamp(), untouched);
    // Fields emptied back stay NULL and do not become empty strings.
    EXPECT_TRUE(stored("C_Spouse").isNull());
    EXPECT_TRUE(stored("C_JobTitle").isNull());

    Type(form->edtOffice1, S("Annex"));
    EXPECT_TRUE(form->SaveInfoQuietly());
    EXPECT_EQ(stored("C_Office").toString(), S("Annex"));
    // A real change is saved with a new stamp.
    EXPECT_NE(stamp(), untouched);
}

// The open editor follows saves of its contact made elsewhere (another
// window, another user, a synchronisation) and measures the person's
// changes against the last of them: the company chosen back to what it was
// before the saves is saved, also with the office typed before them; a
// second save of the company is followed as well, and a save of the office
// alone keeps it.
TEST_F(EditContactFormFixture, TheEditorSavesWhatDiffersFromTheSavesItFollowed)
{
    // One scenario: an office typed before the outside saves, the companies saved elsewhere in
    // order, a company chosen and an office typed after them, and the company the file should
    // hold.
    struct TCase
    {
        const char *Name;
        const char *OfficeFirst;      // typed before the saves, or nothing typed
        QStringList SavedElsewhere;   // companies saved one after the other
        const char *CompanyChosen;    // chosen after the saves, or none
        const char *OfficeAfter;      // typed after the saves, or none
        const char *Stored;
    };
    const QList<TCase> cases{
        {"OneSaveThenTheFormerCompany", nullptr, {S("Beta")}, "Acme", nullptr, "Acme"},
        {"OfficeOneSaveThenTheFormerCompany", "Annex", {S("Beta")}, "Acme", nullptr, "Acme"},
        {"TwoSavesThenTheOffice", nullptr, {S("Beta"), S("Gamma")}, nullptr, "Annex", "Gamma"},
        {"OfficeTwoSaves", "Annex", {S("Beta"), S("Gamma")}, nullptr, nullptr, "Gamma"},
        {"OneSaveThenAThirdCompany", nullptr, {S("Beta")}, "Delta", nullptr, "Delta"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const int key = StoredContact({{S("C_Office"), S("HQ")}, {S("C_Company"), S("Acme")}});
        const auto stored = [key](const char *AColumn) {
            return Scalar(S("SELECT %1 FROM T_Contact WHERE C_ID = %2").arg(QLatin1String(AColumn)).arg(key))
                .toString();
        };
        TEditContactForm *form = OpenContact(key);
        ASSERT_NE(form, nullptr);
        if (c.OfficeFirst)
            Type(form->edtOffice1, QString::fromLatin1(c.OfficeFirst));
        for (const QString &company : c.SavedElsewhere) {
            // Each outside save goes through its own contact object, as another window would.
            auto elsewhere = TDomainObject::New<TContact>(key);
            elsewhere->SetCompany(company);
            elsewhere->Save();
        }
        // The editor already shows the last company saved elsewhere before the person touches it.
        EXPECT_EQ(form->edtCompany->currentText(), c.SavedElsewhere.last());
        if (c.CompanyChosen)
            Choose(form->edtCompany, QString::fromLatin1(c.CompanyChosen));
        if (c.OfficeAfter)
            Type(form->edtOffice1, QString::fromLatin1(c.OfficeAfter));
        EXPECT_TRUE(form->SaveInfoQuietly());
        EXPECT_EQ(stored("C_Company"), QString::fromLatin1(c.Stored));
        EXPECT_EQ(form->edtCompany->currentText(), QString::fromLatin1(c.Stored));
        // The office expected is the one typed last, otherwise the one typed first, otherwise the
        // HQ it was stored with.
        const char *office = c.OfficeAfter ? c.OfficeAfter : c.OfficeFirst ? c.OfficeFirst : "HQ";
        EXPECT_EQ(stored("C_Office"), QString::fromLatin1(office));
        // The editor is closed and destroyed, so the next case opens a new one.
        TEditInfoFormRegistry::Sole()->CloseAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Text the person is typing into a control of the editor, the control not
// left yet, is his change: a save of the contact made elsewhere (another
// window, another user, a synchronisation) that writes the control's field,
// or only another field, leaves the text in the control; once he leaves it
// the editor saves the text, and the other field as the other save wrote
// it. A date half typed stays as typed (it is read when the person leaves
// the date). Text typed back to what the control showed is no change: the
// control shows the other save's value; and the other save's value typed
// over the text kept leaves nothing to save.
TEST_F(EditContactFormFixture, TextBeingTypedStaysThroughASaveMadeElsewhereAndIsSaved)
{
    enum TControl
    {
        ctLine,
        ctCombo,
        ctMemo,
        ctDate,
        ctComment
    };
    struct TCase
    {
        const char *Name;
        TControl Control;
        // When true, the outside save also writes the field behind the control; when false, it
        // writes only the hobby.
        bool SameField;           // the other save writes the control's field besides the hobby
        const char *Typed;        // typed over what the control shows, the control not left
        const char *TypedAfter;   // typed after the other save, at the end of the text, or none
        const char *Shown;        // what the control shows after the other save; none: what was typed
        const char *Stored;       // what the file holds after the save
    };
    const QList<TCase> cases{
        {"line, same field", ctLine, true, "Annex", nullptr, "Annex", "Annex"},
        {"line, another field", ctLine, false, "Annex", nullptr, "Annex", "Annex"},
        {"line typed back, same field", ctLine, true, "HQ", nullptr, "Tower", "Tower"},
        {"combo, same field", ctCombo, true, "Quelmarin", nullptr, "Quelmarin", "Quelmarin"},
        {"combo, another field", ctCombo, false, "Quelmarin", nullptr, "Quelmarin", "Quelmarin"},
        {"memo, same field", ctMemo, true, "2 Side St", nullptr, "2 Side St", "2 Side St"},
        {"memo, another field", ctMemo, false, "2 Side St", nullptr, "2 Side St", "2 Side St"},
        // The date's text in the editor's format, less its last two digits.
        {"date half typed, same field", ctDate, true, nullptr, nullptr, nullptr, "1990-03-14"},
        {"date half typed, another field", ctDate, false, nullptr, nullptr, nullptr, "1990-03-14"},
        {"comment, same field", ctComment, true, "My note", nullptr, "My note", "My note"},
        {"comment, another field", ctComment, false, "My note", nullptr, "My note", "My note"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const int key = StoredContact({{S("C_Office"), S("HQ")},
                                       {S("C_Company"), S("Acme")},
                                       {S("C_BusinessStreet"), S("1 Main St")},
                                       {S("C_HomeStreet"), S("1 Main St")},
                                       {S("C_Hobby"), S("Chess")}});
        {
            auto born = TDomainObject::New<TContact>(key);
            // The birthday and comment get values first, so typing over them replaces something.
            born->SetBirthday(TDateTimeConv::EncodeDate(1980, 1, 1));
            // The rich comment bytes and the plain text are both set; C_CommentPlainText is the
            // column the comment cases read back.
            born->CommentField()->SetAsBytes(TRichTextStore::SavePlainText(S("First note")));
            born->SetCommentPlainText(S("First note"));
            born->Save();
        }
        TEditContactForm *form = OpenContact(key);
        ASSERT_NE(form, nullptr);
        QWidget *typing = nullptr;
        QString column;
        std::function<QString()> shown;
        // Picks the widget typed into, the column it writes and a way to read what it shows.
        switch (c.Control) {
        case ctLine:
            typing = ShownOffice(form);
            column = S("C_Office");
            shown = [typing] { return static_cast<QLineEdit *>(typing)->text(); };
            break;
        case ctCombo:
            typing = form->edtCompany->lineEdit();
            column = S("C_Company");
            shown = [form] { return form->edtCompany->currentText(); };
            break;
        case ctMemo:
            typing = form->mmStreet;
            // The street column is read from the memo, since it depends on which address the
            // editor shows.
            column = form->mmStreet->DataField();
            shown = [form] { return form->mmStreet->toPlainText(); };
            break;
        case ctDate:
            // The inner date editor, which is where the keys go.
            typing = form->edtBirthday->DateEdit();
            column = S("C_Birthday");
            shown = [form] { return form->edtBirthday->DateEdit()->text(); };
            break;
        case ctComment:
            typing = form->edtComment1->GetRichView();
            column = S("C_CommentPlainText");
            shown = [form] { return form->edtComment1->GetRichView()->toPlainText(); };
            break;
        }
        ASSERT_NE(typing, nullptr);
        QString typed = QString::fromLatin1(c.Typed);
        QString typedAfter = QString::fromLatin1(c.TypedAfter);
        if (c.Control == ctDate) {
            // The date is split so the control is left half typed. For a format ending in a
            // four-digit year, such as 3/14/1990, Typed is 3/14/19 and TypedAfter is 90.
            const QString date = QDate(1990, 3, 14).toString(form->edtBirthday->DateEdit()->displayFormat());
            typed = date.chopped(2);
            typedAfter = date.right(2);
        }
        // Without a Shown value in the case, the control must still show exactly what was typed.
        const QString shownAfter = c.Shown ? QString::fromLatin1(c.Shown) : typed;
        // The control focused, its text selected and typed over.
        Focus(form, typing);
        ASSERT_TRUE(typing->hasFocus());
        // The current text is selected so the typed keys replace it.
        if (auto *line = qobject_cast<QLineEdit *>(typing))
            line->selectAll();
        else if (auto *memo = qobject_cast<QPlainTextEdit *>(typing))
            memo->selectAll();
        else if (auto *rich = qobject_cast<QTextEdit *>(typing))
            rich->selectAll();
        else if (auto *spin = qobject_cast<QAbstractSpinBox *>(typing))
            spin->selectAll();
        QTest::keyClicks(typing, typed);

        // The outside save always changes the hobby, so every case can check that the other save's
        // field is kept.
        auto elsewhere = TDomainObject::New<TContact>(key);
        elsewhere->FieldByName(S("C_Hobby"))->SetAsString(S("Golf"));
        if (c.SameField) {
            if (c.Control == ctDate) {
                elsewhere->SetBirthday(TDateTimeConv::EncodeDate(1985, 2, 2));
            } else if (c.Control == ctComment) {
                elsewhere->CommentField()->SetAsBytes(TRichTextStore::SavePlainText(S("Their note")));
                elsewhere->SetCommentPlainText(S("Their note"));
            } else
                elsewhere->FieldByName(column)->SetAsString(c.Control == ctLine    ? S("Tower")
                                                            : c.Control == ctCombo ? S("Beta")
                                                                                   : S("9 Other Rd"));
        }
        elsewhere->Save();
        // The editor's reaction to the outside save is let through before the checks.
        Settle();
        // The text is compared as std::string so a failure prints both values.
        EXPECT_EQ(shown().toStdString(), shownAfter.toStdString());
        EXPECT_EQ(form->edtHobby->text().toStdString(), "Golf");

        // TypedAfter is empty unless the case gave it or the date set it, so only those cases
        // finish typing at the end.
        if (!typedAfter.isEmpty()) {
            QTest::keyClick(typing, Qt::Key_End);
            QTest::keyClicks(typing, typedAfter);
        }
        // clearFocus stands for the person leaving the control, which is when the typed text is
        // read into the record.
        typing->clearFocus();   // the person leaves the control
        Settle();
        EXPECT_FALSE(typing->hasFocus());
        EXPECT_TRUE(form->SaveInfoQuietly());
        const QVariant stored = Scalar(S("SELECT %1 FROM T_Contact WHERE C_ID = %2").arg(column).arg(key));
        // The date column is compared in ISO form, the other columns as text.
        EXPECT_EQ((c.Control == ctDate ? stored.toDate().toString(Qt::ISODate) : stored.toString()).toStdString(),
                  c.Stored);
        EXPECT_EQ(Scalar(S("SELECT C_Hobby FROM T_Contact WHERE C_ID = %1").arg(key)).toString().toStdString(),
                  "Golf");
        TEditInfoFormRegistry::Sole()->CloseAll();
        Settle();
    }
}

// The other save's value typed over the text kept leaves nothing to save;
// any other text, even what the control showed before the other save, is
// saved.
TEST_F(EditContactFormFixture, TextTypedOverAKeptTextIsMeasuredAgainstTheOtherSave)
{
    const struct
    {
        const char *Name;
        const char *TypedAfter;
        bool Modified;
        const char *Stored;
    } cases[] = {
        {"the other save's office", "Tower", false, "Tower"},
        {"the office shown before it", "HQ", true, "HQ"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const int key = StoredContact({{S("C_Office"), S("HQ")}});
        TEditContactForm *form = OpenContact(key);
        ASSERT_NE(form, nullptr);
        QLineEdit *office = ShownOffice(form);
        Focus(form, office);
        ASSERT_TRUE(office->hasFocus());
        office->selectAll();
        // Annex is typed but not left, so the outside save of Tower below must leave it in the
        // edit.
        QTest::keyClicks(office, S("Annex"));
        auto elsewhere = TDomainObject::New<TContact>(key);
        elsewhere->FieldByName(S("C_Office"))->SetAsString(S("Tower"));
        elsewhere->Save();
        Settle();
        ASSERT_EQ(office->text().toStdString(), "Annex");

        office->selectAll();
        QTest::keyClicks(office, QString::fromLatin1(c.TypedAfter));
        // Another save of the contact comes while the person types.
        auto again = TDomainObject::New<TContact>(key);
        // A save of another field arrives while the person types, and the office text must survive
        // it too.
        again->FieldByName(S("C_Hobby"))->SetAsString(S("Golf"));
        again->Save();
        Settle();
        EXPECT_EQ(office->text().toStdString(), c.TypedAfter);
        // Tab leaves the control, which is when the typed office is measured against the outside
        // save.
        QTest::keyClick(office, Qt::Key_Tab);
        Settle();
        EXPECT_FALSE(office->hasFocus());
        EXPECT_EQ(form->Contact()->GetModified(), c.Modified);
        EXPECT_TRUE(form->SaveInfoQuietly());
        EXPECT_EQ(Scalar(S("SELECT C_Office FROM T_Contact WHERE C_ID = %1").arg(key)).toString().toStdString(),
                  c.Stored);
        TEditInfoFormRegistry::Sole()->CloseAll();
        Settle();
    }
}

// A full name emptied while the first and last names stay is stored alike
// by the contact editor and by the contact list's in-place editor: the
// empty full name and title, the name parts kept.
TEST_F(EditContactFormFixture, AnEmptiedFullNameIsStoredAlikeByTheEditorAndTheList)
{
    // Saves a contact with only a first and last name, from which a full name is built.
    const auto newContact = [] {
        auto contact = TDomainObject::New<TContact>();
        contact->SetFirstName(S("Ann"));
        contact->SetLastName(S("Lee"));
        contact->Save();
        return contact->GetKey();
    };
    // Reads five columns of the stored row and writes <null> for NULL, so an empty string and NULL
    // compare differently.
    const auto stored = [](int AKey) {
        const IDataSetSourcePtr row = Conn()->ExecuteQuery(
            S("SELECT C_FullName, C_FirstName, C_LastName, C_Title, C_FullNameOrder FROM T_Contact WHERE C_ID = %1")
                .arg(AKey),
            dstReader);
        QStringList values;
        for (int i = 0; i < row->Fields().Count(); ++i)
            values << (row->Fields().Field(i)->IsNull() ? S("<null>") : row->Fields().Field(i)->AsString());
        return values;
    };
    const int edited = newContact();
    TEditContactForm *form = OpenContact(edited);
    ASSERT_NE(form, nullptr);
    // The full name is emptied in the editor while the name parts stay.
    Choose(form->cboFullName, QString());
    EXPECT_TRUE(form->SaveInfoQuietly());

    const QStringList byEditor = stored(edited);
    // The first four columns are checked here; the full name order column is compared only against
    // the list's result below.
    EXPECT_EQ(byEditor.mid(0, 4), (QStringList{QString(), S("Ann"), S("Lee"), QString()}));

    const int listed = newContact();
    std::unique_ptr<TContactViewForm> page(CreateForm<TContactViewForm>());
    page->show();
    page->ShowAllInfos();
    TcxGridTableView *view = page->grdListMainView;
    int row = 0;
    // Finds the row of the second contact by its key in the list's records.
    while (row < view->RecordCount() && view->RecordKey(row).toInt() != listed)
        ++row;
    ASSERT_LT(row, view->RecordCount());
    // The column is found by the name built from the C_FullName field.
    TcxCustomGridTableItem *fullName =
        view->FindItemByName(TkwCxGridUtils::MakeColumnNameOfField(view, S("C_FullName")));
    const QModelIndex cell = view->Model()->index(row, view->Model()->ColumnOf(fullName));
    EXPECT_TRUE(view->Model()->setData(cell, QString()));   // what Enter on the emptied cell writes
    page.reset();   // the page posts the row as it closes
    // All five columns, full name order included, must match what the editor stored.
    EXPECT_EQ(stored(listed), byEditor);
}

} // namespace EditContactFormTest
