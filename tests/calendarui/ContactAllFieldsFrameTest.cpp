/*
 * Tests the contact All Fields frame: which grid rows show under each field range, how the contact
 * options reorder the name and address rows, how a language's regional settings change the name
 * rows, how row captions follow the shared file settings, the gender choices, and the frame's
 * registration for contacts. Each test gets a new frame bound to the one-row dataset from
 * OneEmptyContact. The person's options are set before the frame is created, so it is built with
 * them. Later option changes are passed to the frame by ContactOptionsSaved, which sends a
 * contact-options notification.
 */
#include "calendarui/ContactAllFieldsFrame.h"
#include "datafile/options/GlobalFileOptions.h"
#include "datafile/options/GlobalGeneralFileOptions.h"
#include "datafile/options/OptionsNotificationMgr.h"
#include "foundation/app/AppInfo.h"
#include "foundation/i18n/KwMultiLang.h"
#include "foundation/options/Options.h"
#include "platform/ini/CustomIniFile.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "platform/grid/ImageComboBoxEditProperties.h"
#include "platform/verticalgrid/VerticalGrid.h"
#include "platform/verticalgrid/VerticalGridRow.h"
#include "records/contacts/Contact.h"
#include "tests/support/TestText.h"
#include "ui/dataedit/InfoDetailsFrame.h"
#include "ui/forms/KwBaseForm.h"
#include "ui/KwCreateForm.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ContactAllFieldsFrameTest {

// The 35 text columns of the test contact, in the order OneEmptyContact defines them and fills its
// row, so the two must stay in step.
const char *const CTextFields[] = {
    "C_FirstName", "C_MiddleName", "C_LastName", "C_FullName", "C_Company", "C_Department", "C_JobTitle",
    "C_BusinessStreet", "C_BusinessCity", "C_BusinessState", "C_BusinessZipcode", "C_BusinessCountry",
    "C_BusinessPhone", "C_BusinessPhone2", "C_BusinessPhone3", "C_BusinessPhone4", "C_BusinessFax",
    "C_BusinessWebPage", "C_HomeStreet", "C_HomeCity", "C_HomeState", "C_HomeZipcode", "C_HomeCountry",
    "C_HomePhone", "C_HomePhone2", "C_HomePhone3", "C_HomePhone4", "C_HomeFax", "C_PersonalWebPage", "C_Mobile",
    "C_Email", "C_IM", "C_Office", "C_Supervisor", "C_Categories"};

// One contact row with every text field empty, normal priority and no gender.
std::unique_ptr<TDataSet> OneEmptyContact()
{
    // The row loaded below must list one value per field definition in this order: the ID, each
    // text field, then gender and priority.
    auto ds = std::make_unique<TDataSet>();
    ds->FieldDefs().Add(QStringLiteral("C_ID"), TFieldType::ftInteger, 0, true);
    for (const char *field : CTextFields)
        ds->FieldDefs().Add(QLatin1String(field), TFieldType::ftString, 80);
    ds->FieldDefs().Add(QStringLiteral("C_Gender"), TFieldType::ftInteger);
    ds->FieldDefs().Add(QStringLiteral("C_Priority"), TFieldType::ftInteger);
    ds->Open();
    ds->BeginLoad();
    // Brace initialisation makes a list holding the single value 1 (the contact's ID), not a list
    // of one empty element.
    QList<Variant> row{1};
    for (int i = 0; i < int(std::size(CTextFields)); ++i)
        row.append(Variant());
    // Gender stays null.
    row.append(Variant());
    // Priority 2, which the visibility cases treat as normal importance, hidden under the filled
    // range.
    row.append(2);
    // LoadRow between BeginLoad and EndLoad puts the row in place without an edit, so the dataset
    // starts unmodified.
    ds->LoadRow(row);
    ds->EndLoad();
    return ds;
}

class ContactAllFieldsFrameTest : public ::testing::Test
{
protected:
    // The options are set before CreateForm because the frame reads them while it is built.
    // Without that, the name and address rows would follow whatever an earlier test left.
    void SetUp() override
    {
        TOptions *options = TOptions::Sole();
        options->SetDefaultCountry(QStringLiteral("Canada"));
        options->SetEnterContactNameKind(ecnkEnterPartialName);
        options->SetEnterPartialNameOrder(epnoFirstNameLastName);
        options->SetEnterAddressOrder(QString());
        // The shared settings of a file (their defaults without one).
        TGlobalFileOptions::Sole();
        // The frame is created without an owner, so FFrame alone frees it. The dataset is bound
        // right after so the grid rows have a record to read.
        FFrame.reset(CreateForm<TContactAllFieldsFrame>());
        FData = OneEmptyContact();
        FFrame->dsInfo.SetDataSet(FData.get());
    }
    void TearDown() override
    {
        // The frame goes before the dataset it is bound to, because FFrame is declared before
        // FData and members are destroyed in reverse order.
        FFrame.reset();
        // Puts back the name kind and address order that tests change, so the next test starts
        // from the values SetUp chooses.
        TOptions::Sole()->SetEnterContactNameKind(ecnkEnterPartialName);
        TOptions::Sole()->SetEnterAddressOrder(QString());
    }

    TcxEditorRow *Row(const QString &ASuffix) const
    {
        // Rows are found by the grid's name plus the field suffix, e.g. "grdAllFields" +
        // "C_Company". A row that isn't an editor row gives nullptr, and callers dereference it
        // without a check.
        return qobject_cast<TcxEditorRow *>(FFrame->grdAllFields->FindRow(QStringLiteral("grdAllFields") + ASuffix));
    }

    void SetValue(const QString &AField, const Variant &AValue)
    {
        // Edit and Post write the value through the dataset the same way an editor would, so the
        // frame sees a posted record rather than a pending change.
        FData->Edit();
        FData->FieldByName(AField)->SetValue(AValue);
        FData->Post();
    }

    // The suffixes of the rows in grid order between two rows (both included).
    QStringList RowsBetween(const QString &AFirst, const QString &ALast) const
    {
        // If AFirst comes after ALast in the grid, the loop doesn't run and the list is empty.
        QStringList names;
        for (int i = Row(AFirst)->Index(); i <= Row(ALast)->Index(); ++i)
            names << FFrame->grdAllFields->Rows(i)->objectName().mid(12);
        return names;
    }

    // Sends the same notification as saving the contact options, so the frame rebuilds its row
    // order and captions from the current settings.
    static void ContactOptionsSaved() { TOptionsNotificationMgr::Sole()->OptionsModified({okContact}); }

    std::unique_ptr<TContactAllFieldsFrame> FFrame;
    std::unique_ptr<TDataSet> FData;
};

// One visibility check: a field range, whether names are entered as one full name, the row to look
// at, the field set first, and whether the row should then be visible.
struct TVisibilityCase
{
    const char *Name;
    // The ranges used are 0 all, 1 filled, 2 empty, 3 business and 4 home, as the case names and
    // the offered ranges show.
    int Range;
    bool FullNameMode;
    const char *Row;    // suffix of the row name
    const char *Field;  // field set before the check
    // A null Variant leaves the field null, while S("") sets an empty string. The cases treat both
    // as empty.
    Variant Value;
    bool Shown;
};

class ContactAllFieldsVisibility : public ContactAllFieldsFrameTest,
                                   public ::testing::WithParamInterface<TVisibilityCase>
{
};

TEST_P(ContactAllFieldsVisibility, RowShowsUnderTheRange)
{
    const TVisibilityCase &c = GetParam();
    // Full-name mode has to reach the frame through the notification before the range is applied.
    // Otherwise the name rows would still follow the partial-name setup.
    if (c.FullNameMode) {
        TOptions::Sole()->SetEnterContactNameKind(ecnkEnterFullName);
        ContactOptionsSaved();
    }
    // The value is posted before the range is chosen so that refreshing visibility judges the new
    // value.
    SetValue(QLatin1String(c.Field), c.Value);
    FFrame->SetShowFieldRange(c.Range);
    // Setting the range alone does not change row visibility. The refresh applies it.
    FFrame->RefreshFieldsVisibleProp();
    EXPECT_EQ(Row(QLatin1String(c.Row))->Visible(), c.Shown);
}

// All cases run on the same starting contact, so a case that sets one field leaves every other
// field empty.
INSTANTIATE_TEST_SUITE_P(
    RangeRowValue, ContactAllFieldsVisibility,
    ::testing::Values(
        TVisibilityCase{"AllShowsAnEmptyRow", 0, false, "C_Company", "C_Company", Variant(), true},
        TVisibilityCase{"FilledShowsAFilledRow", 1, false, "C_Company", "C_Company", S("Acme"), true},
        TVisibilityCase{"FilledHidesAnEmptyText", 1, false, "C_Company", "C_Company", S(""), false},
        TVisibilityCase{"EmptyShowsAnEmptyText", 2, false, "C_Company", "C_Company", S(""), true},
        TVisibilityCase{"FullNameModeAllStillListsNames", 0, true, "C_FirstName", "C_FirstName", S("Ann"), true},
        TVisibilityCase{"FullNameModeFilledHidesNames", 1, true, "C_FirstName", "C_FirstName", S("Ann"), false},
        TVisibilityCase{"FullNameModeEmptyHidesNames", 2, true, "C_LastName", "C_LastName", Variant(), false},
        TVisibilityCase{"FullNameModeKeepsTheFullName", 1, true, "C_FullName", "C_FullName", S("Ann Lee"), true},
        TVisibilityCase{"DefaultCountryCountsAsEmpty", 1, false, "C_HomeCountry", "C_HomeCountry", S("Canada"),
                        false},
        TVisibilityCase{"DefaultCountryIsNoEmptyField", 2, false, "C_HomeCountry", "C_HomeCountry", S("Canada"),
                        false},
        TVisibilityCase{"CountryDifferingInCaseShows", 1, false, "C_BusinessCountry", "C_BusinessCountry",
                        S("CANADA"), true},
        TVisibilityCase{"OtherCountryShows", 1, false, "C_HomeCountry", "C_HomeCountry", S("France"), true},
        TVisibilityCase{"UnknownGenderHiddenWhenFilled", 1, false, "C_Gender", "C_Gender", 2, false},
        TVisibilityCase{"NoGenderHiddenWhenFilled", 1, false, "C_Gender", "C_Gender", Variant(), false},
        TVisibilityCase{"FemaleShownWhenFilled", 1, false, "C_Gender", "C_Gender", 1, true},
        TVisibilityCase{"UnknownGenderShownWhenEmpty", 2, false, "C_Gender", "C_Gender", 2, true},
        TVisibilityCase{"MaleHiddenWhenEmpty", 2, false, "C_Gender", "C_Gender", 0, false},
        TVisibilityCase{"NormalImportanceHiddenWhenFilled", 1, false, "C_Priority", "C_Priority", 2, false},
        TVisibilityCase{"HighImportanceShownWhenFilled", 1, false, "C_Priority", "C_Priority", 3, true},
        TVisibilityCase{"BusinessShowsEmptyBusinessStreet", 3, false, "C_BusinessStreet", "C_BusinessStreet",
                        Variant(), true},
        TVisibilityCase{"BusinessShowsTheWebPage", 3, false, "C_BusinessWebPage", "C_BusinessWebPage", Variant(),
                        true},
        TVisibilityCase{"BusinessHidesHomeRows", 3, false, "C_HomeStreet", "C_HomeStreet", S("Main St"), false},
        TVisibilityCase{"BusinessHidesTheCompany", 3, false, "C_Company", "C_Company", S("Acme"), false},
        TVisibilityCase{"HomeShowsTheHomeFax", 4, false, "C_HomeFax", "C_HomeFax", Variant(), true},
        TVisibilityCase{"HomeHidesThePersonalWebPage", 4, false, "C_PersonalWebPage", "C_PersonalWebPage",
                        S("example.org"), false},
        TVisibilityCase{"HomeHidesTheMobile", 4, false, "C_Mobile", "C_Mobile", S("555"), false},
        TVisibilityCase{"HomeHidesTheSupervisorRowNamedChief", 4, false, "C_Chief", "C_Supervisor", S("Bo"),
                        false}),
    CaseName);

TEST_F(ContactAllFieldsFrameTest, OffersBusinessAndHomeAfterTheBaseRanges)
{
    QStringList texts;
    QList<int> values;
    // The ranges are collected in the order the frame offers them, so the test checks both their
    // order and their values.
    for (const TInfoFieldRangeType &range : FFrame->GetShowInfoFieldRangeTypes()) {
        texts << range.Text;
        values << range.Value;
    }
    EXPECT_EQ(values, (QList<int>{0, 1, 2, 3, 4}));
    // Only the three base ranges are checked by text. Ranges 3 and 4 are checked only by value.
    EXPECT_EQ(texts.mid(0, 3), (QStringList{"All Fields", "Filled Fields", "Empty Fields"}));
}

TEST_F(ContactAllFieldsFrameTest, AddressOrderReordersBothBlocksAtOnceOnAContactOptionsChange)
{
    // The default order inside the home address block.
    const QStringList defaultHome{"C_HomeStreet", "C_HomeCity", "C_HomeState", "C_HomeZipcode", "C_HomeCountry"};
    EXPECT_EQ(RowsBetween("C_HomeStreet", "C_HomeCountry"), defaultHome);
    // The home phone's index is taken before the reorder, so the test can show that the phones
    // keep their place afterwards.
    const int homePhone = Row("C_HomePhone")->Index();

    // City, street, zip code, state, country.
    TOptions::Sole()->SetEnterAddressOrder(QStringLiteral("cazsr"));
    // The new order takes effect only once the notification reaches the frame.
    ContactOptionsSaved();
    // The range starts at C_HomeCity because after the reorder it is the first row of the block.
    EXPECT_EQ(RowsBetween("C_HomeCity", "C_HomeCountry"),
              (QStringList{"C_HomeCity", "C_HomeStreet", "C_HomeZipcode", "C_HomeState", "C_HomeCountry"}));
    // One option reorders the business block in the same way as the home block.
    EXPECT_EQ(RowsBetween("C_BusinessCity", "C_BusinessCountry"),
              (QStringList{"C_BusinessCity", "C_BusinessStreet", "C_BusinessZipcode", "C_BusinessState",
                           "C_BusinessCountry"}));
    // The blocks keep their places; the phones do not move.
    EXPECT_EQ(Row("C_BusinessCity")->Index(), Row("C_WorkPosition")->Index() + 1);
    // The block is reordered in place, so the rows after it keep their indices.
    EXPECT_EQ(Row("C_HomePhone")->Index(), homePhone);

    // An empty order brings back the default, as the final check shows.
    TOptions::Sole()->SetEnterAddressOrder(QString());
    ContactOptionsSaved();
    EXPECT_EQ(RowsBetween("C_HomeStreet", "C_HomeCountry"), defaultHome);
}

TEST_F(ContactAllFieldsFrameTest, NameOrderFollowsTheOptionBothWays)
{
    // With first-name-first, the middle name sits between first and last.
    EXPECT_EQ(RowsBetween("C_FirstName", "C_LastName"), (QStringList{"C_FirstName", "C_MiddleName", "C_LastName"}));
    TOptions::Sole()->SetEnterPartialNameOrder(epnoLastNameFirstName);
    ContactOptionsSaved();
    // With last-name-first, the order becomes last, first, middle, so the range now runs from
    // C_LastName to C_MiddleName.
    EXPECT_EQ(RowsBetween("C_LastName", "C_MiddleName"), (QStringList{"C_LastName", "C_FirstName", "C_MiddleName"}));
    // Setting first-name-first again must restore the starting order, which also leaves the option
    // as SetUp set it.
    TOptions::Sole()->SetEnterPartialNameOrder(epnoFirstNameLastName);
    ContactOptionsSaved();
    EXPECT_EQ(RowsBetween("C_FirstName", "C_LastName"), (QStringList{"C_FirstName", "C_MiddleName", "C_LastName"}));
}

// The regional settings of a language: a program folder whose Chinese
// language enters the family name first and has no middle names, as its
// "Local.ini" says; English says nothing and keeps the defaults. The frames
// stand in a window, as the details pane and an editor's All Fields page do.
class ContactAllFieldsLanguageTest : public ContactAllFieldsFrameTest
{
protected:
    // Builds the fake program folder and language file before the base SetUp, so the frame created
    // there finds them.
    void SetUp() override
    {
        // ASSERT in SetUp stops SetUp, and gtest then skips the test body.
        ASSERT_TRUE(FProgram.isValid());
        // The Chinese folder is created under the language path that is looked up after this
        // override, inside the temporary folder.
        TAppInfo::OverrideExePath(FProgram.path());
        const QString chinese = TAppInfo::LanguagePath() + QStringLiteral("Chinese_Simpl/");
        ASSERT_TRUE(QDir().mkpath(chinese));
        QFile local(chinese + QStringLiteral("Local.ini"));
        ASSERT_TRUE(local.open(QIODevice::WriteOnly));
        // The lines use CRLF endings, as in an ini file.
        local.write("[General]\r\nDefaultEnterPartialNameOrder=1\r\nDefaultFullNameOrder=9\r\n"
                    "SupportsMiddleName=0\r\n");
        local.close();
        // The base SetUp sets the partial name order as the person's own choice. The next line
        // removes it again.
        ContactAllFieldsFrameTest::SetUp();
        // Nothing chosen by the person: the language's default order holds.
        TOptions::Sole()->IniFile().DeleteKey(QStringLiteral("Contact"), QStringLiteral("EnterPartialNameOrder"));
        // The window is created before any frame, because NewFrame and the test create frames
        // owned by it.
        FWindow.reset(CreateForm<TkwBaseForm>());
        FShown = NewFrame();
    }
    void TearDown() override
    {
        // The window and the frames in it go first, while the options and languages they use still
        // exist. The language and exe path are put back last.
        FWindow.reset();
        ContactAllFieldsFrameTest::TearDown();
        TkwMultiLang::Sole()->Localize(QStringLiteral("English.lng"));
        TAppInfo::OverrideExePath(QString());
    }

    static void UseLanguage(const char *AFile) { TkwMultiLang::Sole()->Localize(QLatin1String(AFile)); }

    // The name rows a person sees, top down.
    static std::string ShownNameRows(const TContactAllFieldsFrame *AFrame)
    {
        // Only visible name rows count, in grid order, so the result shows both the order and
        // which rows are hidden.
        QStringList names;
        for (int i = 0; i < AFrame->grdAllFields->RowCount(); ++i) {
            const TcxCustomRow *row = AFrame->grdAllFields->Rows(i);
            const QString suffix = row->objectName().mid(12);
            if (row->Visible()
                && (suffix == QLatin1String("C_FirstName") || suffix == QLatin1String("C_MiddleName")
                    || suffix == QLatin1String("C_LastName")))
                names << suffix.mid(2);
        }
        // A std::string gives a readable gtest failure without a printer.
        return names.join(u' ').toStdString();
    }

    // A new frame in the window on the one contact.
    TContactAllFieldsFrame *NewFrame() const
    {
        // The frame is owned by the window, not by the test. The visibility refresh makes it show
        // rows like a frame that is already on screen.
        auto *frame = CreateForm<TContactAllFieldsFrame>(FWindow.get());
        frame->dsInfo.SetDataSet(FData.get());
        frame->RefreshFieldsVisibleProp();
        return frame;
    }

    QTemporaryDir FProgram;
    std::unique_ptr<TkwBaseForm> FWindow;
    TContactAllFieldsFrame *FShown = nullptr;
};

TEST_F(ContactAllFieldsLanguageTest, NameRowsFollowTheRegionalSettingsOfTheLanguageInUse)
{
    // What English shows: all three name rows, first name first.
    const std::string western = "FirstName MiddleName LastName";
    const std::string familyFirst = "LastName FirstName";
    EXPECT_EQ(ShownNameRows(FShown), western);
    // A frame without a record, as the All Fields page of a new contact.
    auto *blank = CreateForm<TContactAllFieldsFrame>(FWindow.get());
    EXPECT_EQ(ShownNameRows(blank), western);

    // Chinese: the frame that shows and a frame made now both put the family
    // name first and show no middle name, whatever fields they show.
    UseLanguage("Chinese_Simpl.lng");
    EXPECT_EQ(ShownNameRows(FShown), familyFirst);
    EXPECT_EQ(ShownNameRows(blank), familyFirst);
    EXPECT_EQ(ShownNameRows(NewFrame()), familyFirst);
    // Range 2 shows empty fields. The test contact's names are empty, so the name rows would all
    // qualify, yet the middle name stays hidden.
    FShown->SetShowFieldRange(2);
    FShown->RefreshFieldsVisibleProp();
    EXPECT_EQ(ShownNameRows(FShown), familyFirst);
    // Back to all fields, so the English checks below start from the same range as before.
    FShown->SetShowFieldRange(0);
    FShown->RefreshFieldsVisibleProp();

    // Back in English, as before.
    UseLanguage("English.lng");
    EXPECT_EQ(ShownNameRows(FShown), western);
    EXPECT_EQ(ShownNameRows(blank), western);
    EXPECT_EQ(ShownNameRows(NewFrame()), western);

    // The person's own order outweighs the language's.
    TOptions::Sole()->SetEnterPartialNameOrder(epnoFirstNameLastName);
    UseLanguage("Chinese_Simpl.lng");
    EXPECT_EQ(ShownNameRows(FShown), "FirstName LastName");
}

TEST_F(ContactAllFieldsFrameTest, CaptionsFollowTheSharedSettingsOnAContactOptionsChangeOnly)
{
    // The shared options object lives beyond this test, so the old values are kept and put back at
    // the end. The EXPECT checks don't stop the test, so the restore lines always run.
    TGlobalGeneralFileOptions *shared = TGlobalFileOptions::Sole()->GeneralFileOptionsObj();
    const QString oldTitle = shared->IMTitle(2);
    const QString oldName = shared->ContactCustomFieldName(8);
    shared->SetIMTitle(2, QStringLiteral("Signal"));
    shared->SetContactCustomFieldName(8, QStringLiteral("Shoe size"));
    // A font change must not refresh the captions.
    TOptionsNotificationMgr::Sole()->OptionsModified({okFont});
    EXPECT_EQ(Row("C_IM2")->Caption(), oldTitle);
    // Only the contact-options notification brings in the new IM title and custom field name.
    ContactOptionsSaved();
    EXPECT_EQ(Row("C_IM2")->Caption(), QStringLiteral("Signal"));
    EXPECT_EQ(Row("C_Custom8")->Caption(), QStringLiteral("Shoe size"));
    shared->SetIMTitle(2, oldTitle);
    shared->SetContactCustomFieldName(8, oldName);
}

TEST_F(ContactAllFieldsFrameTest, GenderRowOffersTheThreeGendersTheLastWithoutName)
{
    // The gender row's editor properties must be an image combo box, or the test stops here.
    auto *items = qobject_cast<TcxImageComboBoxProperties *>(Row("C_Gender")->Properties());
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->Items().size(), 3);
    EXPECT_EQ(items->Items().at(0).Description, QStringLiteral("Male"));
    EXPECT_EQ(items->Items().at(1).Description, QStringLiteral("Female"));
    EXPECT_EQ(items->Items().at(2).Description, QString());
    // The unnamed third choice has value 2, the same value the visibility cases treat as a gender
    // without a name.
    EXPECT_EQ(items->Items().at(2).Value.toInt(), 2);
}

TEST_F(ContactAllFieldsFrameTest, IsTheRegisteredDetailsFrameOfContacts)
{
    // Register is called first, so the lookups below find the frame classes it registers for
    // contacts.
    TContactAllFieldsFrame::Register();
    const TInfoDetailsFrameClass frameClass = TInfoDetailsFrame::GetInfoDetailsFrameClass(TContact::ClassType());
    ASSERT_TRUE(frameClass);
    // The frame is built without an owner, so the unique_ptr frees it.
    std::unique_ptr<TInfoDetailsFrame> frame(frameClass(nullptr));
    EXPECT_NE(qobject_cast<TContactAllFieldsFrame *>(frame.get()), nullptr);
    // Contacts must have an All Fields frame class as well as a details frame class.
    EXPECT_TRUE(TInfoAllFieldsFrame::GetInfoAllFieldsFrameClass(TContact::ClassType()));
}

} // namespace ContactAllFieldsFrameTest
