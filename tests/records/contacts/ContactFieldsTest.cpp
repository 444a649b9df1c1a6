/*
 * Google Test checks of how a contact record maps onto the T_Contact table. The checks cover
 * defaults taken from the contact options and the data file, the round trip of every column-bound
 * property, compaction of the four-slot phone, mobile and email groups on save, clearing of
 * reminders that have no date, modification tracking, name and title derivation, and the class's
 * default view layout. The helpers run SQL on the sole data file's connection and read the saved
 * row directly, so the tests compare stored columns with the object's properties. The fixture
 * resets the default contact options after each test, and the parameterized gap suite inherits
 * that reset.
 */
#include "datafile/dbfile/VxDBFileBase.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Fields.h"
#include "records/contacts/Contact.h"
#include "records/contacts/ContactOptions.h"
#include "tests/records/RecordTypesTestFile.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

TkwConnectionBase *Conn()
{
    // Every query in this file goes through the connection of the data file returned by
    // TVxDBFileBase::Sole().
    return TVxDBFileBase::Sole()->Conn();
}

QVariant Scalar(const QString &ASQL)
{
    // Returns the first column of the first row, or an invalid QVariant when no row comes back;
    // toInt() turns that into 0, which is why callers assert keys are non-zero.
    const IDataSetSourcePtr rows = Conn()->ExecuteQuery(ASQL, dstReader);
    return rows->Eof() ? QVariant() : rows->Fields().Field(0)->Value();
}

// A column of a saved contact as the table holds it.
QVariant Column(int AKey, const char *AColumn)
{
    // The key and the column name are pasted into the SQL text, so AColumn must be a plain column
    // name such as "C_TitleOrder".
    return Scalar(QStringLiteral("SELECT %1 FROM T_Contact WHERE C_ID = %2").arg(QString::fromLatin1(AColumn)).arg(AKey));
}

std::unique_ptr<TContact> LoadContact(int AKey)
{
    // The class type builds the object by key; the result is owned by a base-class pointer until
    // the cast succeeds.
    std::unique_ptr<TDomainObject> object = TContact::ClassType().Create(AKey, false);
    auto *contact = dynamic_cast<TContact *>(object.get());
    // On a failed cast, returning here lets the base unique_ptr free the object.
    if (!contact)
        return nullptr;
    // Ownership moves only after the cast has succeeded, so the object is never owned by two
    // pointers and is not leaked.
    object.release();
    return std::unique_ptr<TContact>(contact);
}

class ContactFieldsTest : public RecordTypesFileTest
{
protected:
    // The default options are shared by all tests, so a changed country or title order must not
    // reach the next test.
    void TearDown() override { TContactOptions::Default().Reset(); }

    static int GregorianKey()
    {
        // Key of the calendar row flagged as Gregorian; Scalar yields 0 when no such row exists.
        return Scalar(QStringLiteral("SELECT C_ID FROM T_Calendar WHERE C_IsGregorianCalendar = 1")).toInt();
    }
};

TEST_F(ContactFieldsTest, NewContactTakesItsDefaultsFromTheOptionsAndTheFile)
{
    // The options are set before New because a contact takes its defaults when it is created.
    TContactOptions::Default().SetDefaultContactTitleOrder(ctoCompanyFullName);
    TContactOptions::Default().SetDefaultCountry(QStringLiteral("Norway"));

    std::unique_ptr<TContact> contact = TDomainObject::New<TContact>();
    ASSERT_TRUE(contact->IsNew());
    EXPECT_FALSE(contact->GetPhotoFlag());
    EXPECT_EQ(contact->GetFullNameOrder(), fnoOther);
    EXPECT_EQ(contact->GetTitleOrder(), ctoCompanyFullName);
    EXPECT_EQ(contact->GetGender(), gtUnknown);
    EXPECT_EQ(contact->GetMailingAddressType(), matBusiness);
    EXPECT_EQ(contact->GetHomeCountry(), QStringLiteral("Norway"));
    EXPECT_EQ(contact->GetBusinessCountry(), QStringLiteral("Norway"));
    // A zero key would mean there is no Gregorian row, and the two checks below could then pass by
    // comparing zeros.
    ASSERT_NE(GregorianKey(), 0);
    EXPECT_EQ(contact->GetBirthdayCalendarID(), GregorianKey());
    EXPECT_EQ(contact->GetAnniversaryCalendarID(), GregorianKey());
    EXPECT_FALSE(contact->GetRemindBirthday());
    EXPECT_FALSE(contact->GetRemindAnniversary());
    EXPECT_EQ(contact->GetBirthday(), NullDateTime);
    EXPECT_EQ(contact->GetAnniversary(), NullDateTime);
    EXPECT_TRUE(contact->GetFullName().isEmpty());
    EXPECT_TRUE(contact->GetEmail().isEmpty());

    // The defaults are enough to store the contact.
    contact->SetFullName(QStringLiteral("Defaults Only"));
    ASSERT_NO_THROW(contact->Save());
    // Reading the stored columns back shows that the option-derived title order and the
    // file-derived calendar were written, not just held in memory.
    EXPECT_EQ(Column(contact->GetKey(), "C_TitleOrder").toInt(), ctoCompanyFullName);
    EXPECT_EQ(Column(contact->GetKey(), "C_BirthdayCalendarID").toInt(), GregorianKey());

    // The options as a new user has them.
    TContactOptions::Default().Reset();
    std::unique_ptr<TContact> plain = TDomainObject::New<TContact>();
    // After Reset, the title order falls back to ctoFullName and the default country is empty.
    EXPECT_EQ(plain->GetTitleOrder(), ctoFullName);
    EXPECT_TRUE(plain->GetHomeCountry().isEmpty());
}

TEST_F(ContactFieldsTest, InstalledOptionsAreTheOnesRead)
{
    TContactOptions mine;
    mine.SetDefaultCountry(QStringLiteral("Chile"));
    mine.SetDefaultContactTitleOrder(ctoNickname);
    // Set installs an options object owned by the caller, and New reads it; it is uninstalled
    // before mine goes out of scope.
    TContactOptions::Set(&mine);
    std::unique_ptr<TContact> contact = TDomainObject::New<TContact>();
    TContactOptions::Set(nullptr);
    // The contact keeps the values it read at creation even though the options were uninstalled
    // before these checks.
    EXPECT_EQ(contact->GetBusinessCountry(), QStringLiteral("Chile"));
    EXPECT_EQ(contact->GetTitleOrder(), ctoNickname);
    // Set(nullptr) puts the default options back in place.
    EXPECT_EQ(&TContactOptions::Get(), &TContactOptions::Default());
}

// Every column property, written, saved, found in its column and read back.
TEST_F(ContactFieldsTest, EveryPropertyRoundTripsThroughItsColumn)
{
    std::unique_ptr<TContact> contact = TDomainObject::New<TContact>();
    // Each row binds a column to a setter and a getter of TContactRec. C_JobTitle maps to
    // WorkPosition and C_Supervisor to Chief, so property names are not column names.
    struct TText
    {
        const char *Column;
        void (TContactRec::*Set)(const QString &);
        QString (TContactRec::*Get)() const;
    };
    const TText texts[] = {
        {"C_Salutation", &TContactRec::SetSalutation, &TContactRec::GetSalutation},
        {"C_FirstName", &TContactRec::SetFirstName, &TContactRec::GetFirstName},
        {"C_MiddleName", &TContactRec::SetMiddleName, &TContactRec::GetMiddleName},
        {"C_LastName", &TContactRec::SetLastName, &TContactRec::GetLastName},
        {"C_FullName", &TContactRec::SetFullName, &TContactRec::GetFullName},
        {"C_FullNameAbbr", &TContactRec::SetFullNameAbbr, &TContactRec::GetFullNameAbbr},
        {"C_Title", &TContactRec::SetTitle, &TContactRec::GetTitle},
        {"C_TitleAbbr", &TContactRec::SetTitleAbbr, &TContactRec::GetTitleAbbr},
        {"C_Nickname", &TContactRec::SetNickname, &TContactRec::GetNickname},
        {"C_Spouse", &TContactRec::SetSpouse, &TContactRec::GetSpouse},
        {"C_Family", &TContactRec::SetFamily, &TContactRec::GetFamily},
        {"C_Hobby", &TContactRec::SetHobby, &TContactRec::GetHobby},
        {"C_Specialty", &TContactRec::SetSpecialty, &TContactRec::GetSpecialty},
        {"C_Strength", &TContactRec::SetStrength, &TContactRec::GetStrength},
        {"C_HomeStreet", &TContactRec::SetHomeStreet, &TContactRec::GetHomeStreet},
        {"C_HomeCity", &TContactRec::SetHomeCity, &TContactRec::GetHomeCity},
        {"C_HomeState", &TContactRec::SetHomeState, &TContactRec::GetHomeState},
        {"C_HomeZipcode", &TContactRec::SetHomeZipcode, &TContactRec::GetHomeZipcode},
        {"C_HomeCountry", &TContactRec::SetHomeCountry, &TContactRec::GetHomeCountry},
        {"C_HomePhone", &TContactRec::SetHomePhone, &TContactRec::GetHomePhone},
        {"C_HomePhone2", &TContactRec::SetHomePhone2, &TContactRec::GetHomePhone2},
        {"C_HomePhone3", &TContactRec::SetHomePhone3, &TContactRec::GetHomePhone3},
        {"C_HomePhone4", &TContactRec::SetHomePhone4, &TContactRec::GetHomePhone4},
        {"C_HomeFax", &TContactRec::SetHomeFax, &TContactRec::GetHomeFax},
        {"C_PersonalWebPage", &TContactRec::SetPersonalWebPage, &TContactRec::GetPersonalWebPage},
        {"C_Company", &TContactRec::SetCompany, &TContactRec::GetCompany},
        {"C_JobTitle", &TContactRec::SetWorkPosition, &TContactRec::GetWorkPosition},
        {"C_Department", &TContactRec::SetDepartment, &TContactRec::GetDepartment},
        {"C_Office", &TContactRec::SetOffice, &TContactRec::GetOffice},
        {"C_Supervisor", &TContactRec::SetChief, &TContactRec::GetChief},
        {"C_Assistant", &TContactRec::SetAssistant, &TContactRec::GetAssistant},
        {"C_BusinessStreet", &TContactRec::SetBusinessStreet, &TContactRec::GetBusinessStreet},
        {"C_BusinessCity", &TContactRec::SetBusinessCity, &TContactRec::GetBusinessCity},
        {"C_BusinessState", &TContactRec::SetBusinessState, &TContactRec::GetBusinessState},
        {"C_BusinessZipcode", &TContactRec::SetBusinessZipcode, &TContactRec::GetBusinessZipcode},
        {"C_BusinessCountry", &TContactRec::SetBusinessCountry, &TContactRec::GetBusinessCountry},
        {"C_BusinessPhone", &TContactRec::SetBusinessPhone, &TContactRec::GetBusinessPhone},
        {"C_BusinessPhone2", &TContactRec::SetBusinessPhone2, &TContactRec::GetBusinessPhone2},
        {"C_BusinessPhone3", &TContactRec::SetBusinessPhone3, &TContactRec::GetBusinessPhone3},
        {"C_BusinessPhone4", &TContactRec::SetBusinessPhone4, &TContactRec::GetBusinessPhone4},
        {"C_BusinessFax", &TContactRec::SetBusinessFax, &TContactRec::GetBusinessFax},
        {"C_BusinessWebPage", &TContactRec::SetBusinessWebPage, &TContactRec::GetBusinessWebPage},
        {"C_Email", &TContactRec::SetEmail, &TContactRec::GetEmail},
        {"C_Email2", &TContactRec::SetEmail2, &TContactRec::GetEmail2},
        {"C_Email3", &TContactRec::SetEmail3, &TContactRec::GetEmail3},
        {"C_Email4", &TContactRec::SetEmail4, &TContactRec::GetEmail4},
        {"C_Mobile", &TContactRec::SetMobile, &TContactRec::GetMobile},
        {"C_Mobile2", &TContactRec::SetMobile2, &TContactRec::GetMobile2},
        {"C_Mobile3", &TContactRec::SetMobile3, &TContactRec::GetMobile3},
        {"C_Mobile4", &TContactRec::SetMobile4, &TContactRec::GetMobile4},
        {"C_IM", &TContactRec::SetIM, &TContactRec::GetIM},
        {"C_IM2", &TContactRec::SetIM2, &TContactRec::GetIM2},
        {"C_IM3", &TContactRec::SetIM3, &TContactRec::GetIM3},
        {"C_IM4", &TContactRec::SetIM4, &TContactRec::GetIM4},
    };
    // Each column gets its own value (with leading and trailing blanks,
    // which are kept), so a property bound to the wrong column shows. The
    // name and title handlers are held off: each value must stay as written.
    const auto valueOf = [](const char *AColumn) { return QStringLiteral(" v%1 ").arg(QString::fromLatin1(AColumn + 2)); };
    contact->DisableFieldOnChange();
    // For example, valueOf("C_HomeCity") skips the "C_" and gives " vHomeCity ", so no two columns
    // get the same value.
    for (const TText &t : texts)
        (contact.get()->*t.Set)(valueOf(t.Column));
    contact->SetPhotoFlag(true);
    contact->SetFullNameOrder(fnoLcommaFMCompact);
    contact->SetTitleOrder(ctoNickname);
    contact->SetGender(gtFemale);
    contact->SetMailingAddressType(matNone);
    // Dates are doubles; the .25 fraction checks that the time of day survives the round trip as
    // well as the day.
    contact->SetBirthday(30000.25);
    contact->SetRemindBirthday(true);
    contact->SetAnniversary(40000.0);
    contact->SetRemindAnniversary(true);
    // Key of the first calendar row not flagged as Gregorian; it is asserted non-zero because
    // Scalar gives 0 when there is none.
    const int lunar = Scalar(QStringLiteral("SELECT C_ID FROM T_Calendar WHERE C_IsGregorianCalendar = 0")).toInt();
    ASSERT_NE(lunar, 0);
    contact->SetAnniversaryCalendarID(lunar);
    contact->EnableFieldOnChange();
    contact->Save();
    const int key = contact->GetKey();

    // The exact strings are compared, blanks included, so any trimming on save would fail here.
    for (const TText &t : texts)
        EXPECT_EQ(Column(key, t.Column).toString(), valueOf(t.Column)) << t.Column;
    // Enumerations are stored as integers: 8, 5, 1 and 3 are the stored values for
    // fnoLcommaFMCompact, ctoNickname, gtFemale and matNone.
    EXPECT_EQ(Column(key, "C_FullNameOrder").toInt(), 8);
    EXPECT_EQ(Column(key, "C_TitleOrder").toInt(), 5);
    EXPECT_EQ(Column(key, "C_Gender").toInt(), 1);
    EXPECT_EQ(Column(key, "C_MailingAddressType").toInt(), 3);
    EXPECT_EQ(Column(key, "C_AnniversaryCalendarID").toInt(), lunar);

    // A fresh load from the table shows that each getter reads the same column its setter wrote.
    std::unique_ptr<TContact> loaded = LoadContact(key);
    ASSERT_TRUE(loaded);
    for (const TText &t : texts)
        EXPECT_EQ((loaded.get()->*t.Get)(), valueOf(t.Column)) << t.Column;
    EXPECT_TRUE(loaded->GetPhotoFlag());
    EXPECT_EQ(loaded->GetFullNameOrder(), fnoLcommaFMCompact);
    EXPECT_EQ(loaded->GetTitleOrder(), ctoNickname);
    EXPECT_EQ(loaded->GetGender(), gtFemale);
    EXPECT_EQ(loaded->GetMailingAddressType(), matNone);
    EXPECT_DOUBLE_EQ(loaded->GetBirthday(), 30000.25);
    EXPECT_TRUE(loaded->GetRemindBirthday());
    EXPECT_DOUBLE_EQ(loaded->GetAnniversary(), 40000.0);
    EXPECT_TRUE(loaded->GetRemindAnniversary());
    EXPECT_EQ(loaded->GetAnniversaryCalendarID(), lunar);
    // The birthday calendar was never set, so the Gregorian default given at creation is what was
    // stored.
    EXPECT_EQ(loaded->GetBirthdayCalendarID(), GregorianKey());

    // The null date-time writes NULL; the empty text is stored as such.
    loaded->SetBirthday(NullDateTime);
    loaded->SetRemindBirthday(false);
    // A null QString is written as an empty string, not as NULL, as the next two checks show.
    loaded->SetNickname(QString());
    loaded->Save();
    EXPECT_TRUE(Column(key, "C_Birthday").isNull());
    EXPECT_FALSE(Column(key, "C_Nickname").isNull());
    EXPECT_TRUE(Column(key, "C_Nickname").toString().isEmpty());
    std::unique_ptr<TContact> again = LoadContact(key);
    // The NULL column reads back as NullDateTime.
    EXPECT_EQ(again->GetBirthday(), NullDateTime);
}

TEST_F(ContactFieldsTest, ReadingAnUnknownColumnIsAnError)
{
    std::unique_ptr<TContact> contact = TDomainObject::New<TContact>();
    // FieldByName looks up column names only, so the property names WorkPosition and Chief are
    // rejected with an exception.
    EXPECT_ANY_THROW(contact->FieldByName(QStringLiteral("C_WorkPosition")));
    EXPECT_ANY_THROW(contact->FieldByName(QStringLiteral("C_Chief")));
}

// ---------------------------------------------------------------- gaps

struct TGapCase
{
    // The case name serves as the test-name suffix and as the printed form of the case.
    const char *Name;
    const char *Base;   // the first column of the group; the others add 2, 3, 4
    // Before holds the values written to the four columns in order; After holds what both the
    // fields and the table must contain after Save.
    const char *Before[4];
    const char *After[4];
    // Lets gtest print a failing case by its name instead of as raw bytes.
    friend void PrintTo(const TGapCase &c, std::ostream *os) { *os << c.Name; }
};

// For example, BusinessKeepsOrder goes from {"", b2, "", b4} to {b2, b4, "", ""}, so filled values
// keep their relative order. In BlanksCountAsFilled, " " moves forward: only an empty value counts
// as a gap.
const TGapCase CGaps[] = {
    {"MobileThirdOnly", "C_Mobile", {"", "", "m3", ""}, {"m3", "", "", ""}},
    {"HomeFirstEmpty", "C_HomePhone", {"", "h2", "", ""}, {"h2", "", "", ""}},
    {"BusinessKeepsOrder", "C_BusinessPhone", {"", "b2", "", "b4"}, {"b2", "b4", "", ""}},
    {"EmailMiddleGap", "C_Email", {"e1", "", "e3", "e4"}, {"e1", "e3", "e4", ""}},
    {"BlanksCountAsFilled", "C_Email", {"", " ", "", "e4"}, {" ", "e4", "", ""}},
    {"NoGap", "C_HomePhone", {"h1", "h2", "h3", "h4"}, {"h1", "h2", "h3", "h4"}},
    {"AllEmpty", "C_Mobile", {"", "", "", ""}, {"", "", "", ""}},
};

// Inheriting the contact fixture gives each case the same option reset in TearDown.
class ContactGapsTest : public ContactFieldsTest, public ::testing::WithParamInterface<TGapCase>
{
};

TEST_P(ContactGapsTest, SaveMovesFilledValuesToTheFront)
{
    const TGapCase &c = GetParam();
    const QString base = QString::fromLatin1(c.Base);
    // The first column has no suffix: C_Mobile, then C_Mobile2, C_Mobile3 and C_Mobile4.
    const QStringList columns = {base, base + u'2', base + u'3', base + u'4'};
    std::unique_ptr<TContact> contact = TDomainObject::New<TContact>();
    contact->SetFullName(QStringLiteral("Gaps %1").arg(QString::fromLatin1(c.Name)));
    // Values go in through column names with FieldByName, so one loop serves every group.
    for (int i = 0; i < 4; ++i)
        contact->FieldByName(columns[i])->SetAsString(QString::fromLatin1(c.Before[i]));
    // An unrelated group is left alone.
    contact->SetIM2(QStringLiteral("im2"));
    contact->Save();
    for (int i = 0; i < 4; ++i) {
        // Both the in-memory field and the stored column are checked, so the values are moved in
        // the object itself and not only in what gets written.
        EXPECT_EQ(contact->FieldByName(columns[i])->AsString(), QString::fromLatin1(c.After[i])) << i;
        EXPECT_EQ(Scalar(QStringLiteral("SELECT %1 FROM T_Contact WHERE C_ID = %2").arg(columns[i]).arg(contact->GetKey()))
                      .toString(),
                  QString::fromLatin1(c.After[i]))
            << i;
    }
    // IM2 keeps its slot and IM stays empty, so this save does not compact the IM group.
    EXPECT_EQ(contact->GetIM2(), QStringLiteral("im2"));
    EXPECT_TRUE(contact->GetIM().isEmpty());
}

// The generator names each instance after its case, as in
// Groups/ContactGapsTest.SaveMovesFilledValuesToTheFront/MobileThirdOnly; names must therefore be
// unique identifiers.
INSTANTIATE_TEST_SUITE_P(Groups, ContactGapsTest, ::testing::ValuesIn(CGaps),
                         [](const ::testing::TestParamInfo<TGapCase> &AInfo) { return std::string(AInfo.param.Name); });

TEST_F(ContactFieldsTest, SaveClearsRemindersOfMissingDates)
{
    std::unique_ptr<TContact> contact = TDomainObject::New<TContact>();
    contact->SetFullName(QStringLiteral("Reminders"));
    // The birthday stays NullDateTime, so Save must clear this reminder, while the anniversary has
    // a date and keeps its reminder.
    contact->SetRemindBirthday(true);
    contact->SetAnniversary(45000.0);
    contact->SetRemindAnniversary(true);
    contact->Save();
    EXPECT_FALSE(contact->GetRemindBirthday());
    EXPECT_TRUE(contact->GetRemindAnniversary());
    EXPECT_EQ(Column(contact->GetKey(), "C_RemindBirthday").toInt(), 0);
    EXPECT_EQ(Column(contact->GetKey(), "C_RemindAnniversary").toInt(), 1);
}

TEST_F(ContactFieldsTest, OldValuesFollowLoadAndSave)
{
    std::unique_ptr<TContact> contact = TDomainObject::New<TContact>();
    contact->SetFullName(QStringLiteral("Ann Old"));
    contact->SetBirthday(30000.0);
    contact->Save();
    // After Save the old values are taken from the saved state, so nothing reports as modified.
    EXPECT_FALSE(contact->NameModified());
    EXPECT_FALSE(contact->BirthdayModified());

    std::unique_ptr<TContact> loaded = LoadContact(contact->GetKey());
    // A change in letter case alone does not count as a name change.
    loaded->SetFullName(QStringLiteral("ANN OLD"));
    EXPECT_FALSE(loaded->NameModified());
    loaded->SetFullName(QStringLiteral("Ann New"));
    EXPECT_TRUE(loaded->NameModified());
    // Only the fraction of the day differs, so the birthday counts as unchanged; a whole-day step
    // does count.
    loaded->SetBirthday(30000.75);   // the same day
    EXPECT_FALSE(loaded->BirthdayModified());
    loaded->SetBirthday(30001.0);
    EXPECT_TRUE(loaded->BirthdayModified());
    EXPECT_FALSE(loaded->AnniversaryModified());
    // A different calendar marks the anniversary as modified even though its date is the same.
    loaded->SetAnniversaryCalendarID(loaded->GetAnniversaryCalendarID() + 1);
    EXPECT_TRUE(loaded->AnniversaryModified());
    loaded->SetAnniversaryCalendarID(GregorianKey());
    loaded->SetRemindAnniversary(true);
    EXPECT_TRUE(loaded->RemindAnniversaryModified());
    // The birthday reminder was not touched, so only the anniversary reminder reports a change.
    EXPECT_FALSE(loaded->RemindBirthdayModified());
    loaded->Save();
    EXPECT_FALSE(loaded->NameModified());
    // After this second save the name and birthday changes become the new old values.
    EXPECT_FALSE(loaded->BirthdayModified());
}

TEST_F(ContactFieldsTest, EditsKeepNameAndTitleConsistent)
{
    std::unique_ptr<TContact> contact = TDomainObject::New<TContact>();
    // With the handlers on, setting the first and last names rebuilds the full name in fnoFML
    // order, and the title follows it under the default ctoFullName title order.
    contact->SetFullNameOrder(fnoFML);
    contact->SetFirstName(QStringLiteral("Ann"));
    contact->SetLastName(QStringLiteral("Lee"));
    EXPECT_EQ(contact->GetFullName(), QStringLiteral("Ann Lee"));
    EXPECT_EQ(contact->GetTitle(), QStringLiteral("Ann Lee"));
}

TEST(ContactClassTest, DefaultLayoutShowsDetailsAndComment)
{
    // A plain TEST without a file fixture: only the class's built-in defaults are read, and the
    // cast relies on the contact class type being a TInfoObjectClass.
    const auto &cls = static_cast<const TInfoObjectClass &>(TContact::ClassType());
    const TGeneralViewSettingRec rec = cls.DefaultGeneralViewSetting();
    EXPECT_TRUE(rec.ShowDetails);
    EXPECT_EQ(rec.ShowDetailsFieldRange, 1);
    EXPECT_TRUE(rec.ShowComment);
    EXPECT_DOUBLE_EQ(rec.CommentWidthPercent, 60.0);
    EXPECT_TRUE(rec.AllowLocateOrFilter);
    EXPECT_DOUBLE_EQ(rec.DetailsCommentHeightPercent, 25.0);
}

} // namespace
