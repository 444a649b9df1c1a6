/*
 * Checks which contact fields the import offers and how the shipped contact match rules map the
 * header lines of two kinds of exported files. The fixture registers the contact list, points the
 * program path at a temporary folder, copies the shipped Contact.ini into the default rule folder
 * and clears the custom rule folder, so proposals depend on that file alone. Proposed builds a
 * TImportTableDataFieldMapping from the columns, the importable fields and the rule manager's
 * match rule, and renders one "column -> field" line per column. Expected renders the same shape,
 * so a mismatch shows as a line diff. TearDown undoes the path override and the registration.
 */
#include "tools/import/ImportFieldMatchRuleManager.h"
#include "tools/import/ImportTableDataFieldMapping.h"
#include "tools/import/ImportableFieldInfoProvider.h"

#include "foundation/app/AppInfo.h"
#include "shell/infoview/ContactViewForm.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "tests/tools/ToolsTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace {

// The contact list registered and the contact rules that ship in the
// program folder.
class ImportableFieldInfoProviderTest : public ToolsFileTest
{
protected:
    // The order matters: the rule paths are read only after OverrideExePath, so they resolve under
    // the temporary folder.
    void SetUp() override
    {
        ToolsFileTest::SetUp();
        TContactViewForm::Register();
        // QTemporaryDir can fail to create its folder; without it the paths below would be
        // meaningless.
        ASSERT_TRUE(FProgram.isValid());
        TAppInfo::OverrideExePath(FProgram.path() + QLatin1Char('/'));
        // The folder is made first because QFile::copy does not create missing directories and
        // fails if the target already exists.
        ASSERT_TRUE(QDir().mkpath(TAppInfo::DefaultImportRulePath()));
        ASSERT_TRUE(QFile::copy(QStringLiteral(QAB_DEFAULT_IMPORT_RULE_DIR "/Contact.ini"),
                                TAppInfo::DefaultImportRulePath() + QStringLiteral("Contact.ini")));
        // Leftover custom rules from an earlier run would otherwise sit beside the shipped ones.
        QDir(TAppInfo::CustomImportRulePath()).removeRecursively();
    }
    void TearDown() override
    {
        // An empty path drops the override so later tests see the real program location.
        TAppInfo::OverrideExePath(QString());
        // This undoes the Register call in SetUp, so the Note-style "no registered list" case
        // stays true for other tests.
        TInfoViewBaseForm::UnRegisterInfoViewForm(static_cast<const TInfoObjectClass &>(TContact::ClassType()));
        ToolsFileTest::TearDown();
    }

    // What the shipped rules propose for a header line, column by column
    // (the columns that get no field left out).
    static std::string Proposed(const QStringList &AColumns)
    {
        TImportFieldMatchRuleManager rules(ContactTypeID());
        TImportTableDataFieldMapping mapping(
            AColumns, TImportableFieldInfoProvider::GetImportableFieldInfos(ContactTypeID()), rules.MatchRule());
        QStringList pairs;
        // Target names line up with the columns by index; an unmatched column gives an empty name
        // and renders as, for example, "Suffix -> ".
        for (int i = 0; i < AColumns.size(); ++i)
            pairs.append(AColumns.at(i) + QStringLiteral(" -> ") + mapping.TargetFieldNames().at(i));
        return pairs.join(QLatin1Char('\n')).toStdString();
    }
    static std::string Expected(const QList<QPair<QString, QString>> &APairs)
    {
        QStringList pairs;
        for (const auto &pair : APairs)
            pairs.append(pair.first + QStringLiteral(" -> ") + pair.second);
        return pairs.join(QLatin1Char('\n')).toStdString();
    }

    // The temporary program folder lives for one test and is deleted with the fixture.
    QTemporaryDir FProgram;
};

TEST_F(ImportableFieldInfoProviderTest, ARecordTypeImportsTheFieldsItsListOffers)
{
    const TFieldNameDisplayNamePairDynArray fields = TImportableFieldInfoProvider::GetImportableFieldInfos(ContactTypeID());
    ASSERT_FALSE(fields.isEmpty());
    QStringList names;
    for (const TFieldNameDisplayNamePair &field : fields)
        names.append(field.FieldName);
    // C_FirstName must sit exactly two entries before C_LastName; the record key C_ID is not
    // offered.
    EXPECT_EQ(names.indexOf(QStringLiteral("C_FirstName")), names.indexOf(QStringLiteral("C_LastName")) - 2);
    EXPECT_TRUE(names.contains(QStringLiteral("C_HomeStreet")));
    EXPECT_FALSE(names.contains(QStringLiteral("C_ID")));
    // The comment after the columns, then the reminder switches the list
    // offers beside its columns.
    ASSERT_GE(fields.size(), 3);
    EXPECT_EQ(fields.mid(fields.size() - 3),
              (TFieldNameDisplayNamePairDynArray{
                  {QStringLiteral("C_Comment"), QStringLiteral("Comment")},
                  {QStringLiteral("C_RemindBirthday"), QStringLiteral("Birthday Reminder On/Off")},
                  {QStringLiteral("C_RemindAnniversary"), QStringLiteral("Anniversary Reminder On/Off")}}));

    // A type without a registered list imports nothing.
    ASSERT_EQ(TInfoViewBaseForm::GetInfoViewForm(NoteClass()), nullptr);
    // Constructing the rule manager with a type ID that does not exist throws rather than yielding
    // empty rules.
    EXPECT_TRUE(TImportableFieldInfoProvider::GetImportableFieldInfos(NoteTypeID()).isEmpty());
    EXPECT_THROW(TImportFieldMatchRuleManager rules(-12345), EArgumentOutOfRangeException);
}

// Unmatched columns such as Suffix, Pager and Categories map to "". A second street column maps to
// the same field as the first, so one field can receive two columns.
TEST_F(ImportableFieldInfoProviderTest, TheShippedRulesPlaceADesktopMailProgramsColumns)
{
    const QStringList columns = {
        "Title", "First Name", "Middle Name", "Last Name", "Suffix", "Company", "Department", "Job Title",
        "Business Street", "Business Street 2", "Business City", "Business State", "Business Postal Code",
        "Business Country/Region", "Home Street", "Home Street 2", "Home City", "Home State", "Home Postal Code",
        "Home Country/Region", "Business Fax", "Business Phone", "Business Phone 2", "Home Fax", "Home Phone",
        "Mobile Phone", "Pager", "Anniversary", "Birthday", "E-mail Address", "E-mail Type", "E-mail Display Name",
        "E-mail 2 Address", "E-mail 3 Address", "Gender", "Hobby", "Manager's Name", "Assistant's Name", "Notes",
        "Office Location", "Spouse", "Web Page", "Categories"};
    const QList<QPair<QString, QString>> expected = {
        {"Title", "C_Salutation"}, {"First Name", "C_FirstName"}, {"Middle Name", "C_MiddleName"},
        {"Last Name", "C_LastName"}, {"Suffix", ""}, {"Company", "C_Company"}, {"Department", "C_Department"},
        {"Job Title", "C_JobTitle"}, {"Business Street", "C_BusinessStreet"},
        {"Business Street 2", "C_BusinessStreet"}, {"Business City", "C_BusinessCity"},
        {"Business State", "C_BusinessState"}, {"Business Postal Code", "C_BusinessZipcode"},
        {"Business Country/Region", "C_BusinessCountry"}, {"Home Street", "C_HomeStreet"},
        {"Home Street 2", "C_HomeStreet"}, {"Home City", "C_HomeCity"}, {"Home State", "C_HomeState"},
        {"Home Postal Code", "C_HomeZipcode"}, {"Home Country/Region", "C_HomeCountry"},
        {"Business Fax", "C_BusinessFax"}, {"Business Phone", "C_BusinessPhone"},
        {"Business Phone 2", "C_BusinessPhone2"}, {"Home Fax", "C_HomeFax"}, {"Home Phone", "C_HomePhone"},
        {"Mobile Phone", "C_Mobile"}, {"Pager", ""}, {"Anniversary", "C_Anniversary"}, {"Birthday", "C_Birthday"},
        {"E-mail Address", "C_Email"}, {"E-mail Type", ""}, {"E-mail Display Name", ""},
        {"E-mail 2 Address", "C_Email2"}, {"E-mail 3 Address", "C_Email3"}, {"Gender", "C_Gender"},
        {"Hobby", "C_Hobby"}, {"Manager's Name", "C_Supervisor"}, {"Assistant's Name", "C_Assistant"},
        {"Notes", "C_Comment"}, {"Office Location", "C_Office"}, {"Spouse", "C_Spouse"},
        {"Web Page", "C_PersonalWebPage"}, {"Categories", ""}};
    EXPECT_EQ(Proposed(columns), Expected(expected));
}

// The numbered columns map by position: the three phone values go to mobile, home and business,
// address 1 goes to home and address 2 to business. Every "Label" column stays unmatched.
TEST_F(ImportableFieldInfoProviderTest, TheShippedRulesPlaceAWebAddressBooksNumberedColumns)
{
    const QList<QPair<QString, QString>> expected = {
        {"First Name", "C_FirstName"}, {"Middle Name", "C_MiddleName"}, {"Last Name", "C_LastName"},
        {"Name Prefix", "C_Salutation"}, {"Name Suffix", ""}, {"Nickname", "C_Nickname"},
        {"Birthday", "C_Birthday"}, {"Notes", "C_Comment"}, {"Labels", ""},
        {"E-mail 1 - Label", ""}, {"E-mail 1 - Value", "C_Email"}, {"E-mail 2 - Label", ""},
        {"E-mail 2 - Value", "C_Email2"}, {"E-mail 3 - Value", "C_Email3"}, {"E-mail 4 - Value", "C_Email4"},
        {"Phone 1 - Label", ""}, {"Phone 1 - Value", "C_Mobile"}, {"Phone 2 - Value", "C_HomePhone"},
        {"Phone 3 - Value", "C_BusinessPhone"}, {"Address 1 - Label", ""},
        {"Address 1 - Street", "C_HomeStreet"}, {"Address 1 - Extended Address", "C_HomeStreet"},
        {"Address 1 - City", "C_HomeCity"}, {"Address 1 - Region", "C_HomeState"},
        {"Address 1 - Postal Code", "C_HomeZipcode"}, {"Address 1 - Country", "C_HomeCountry"},
        {"Address 2 - Street", "C_BusinessStreet"}, {"Address 2 - City", "C_BusinessCity"},
        {"Address 2 - Region", "C_BusinessState"}, {"Address 2 - Postal Code", "C_BusinessZipcode"},
        {"Address 2 - Country", "C_BusinessCountry"}, {"Organization Name", "C_Company"},
        {"Organization Title", "C_JobTitle"}, {"Organization Department", "C_Department"},
        {"Website 1 - Label", ""}, {"Website 1 - Value", "C_PersonalWebPage"}};
    // The columns are taken from the expected pairs, so the header line and the expectation cannot
    // drift apart.
    QStringList columns;
    for (const auto &pair : expected)
        columns.append(pair.first);
    EXPECT_EQ(Proposed(columns), Expected(expected));
}

} // namespace
