/*
 * Tests the contact choice-list helpers, the gender captions and parsing, and the address entry
 * order. Three parameterized suites run over tables of cases: every fill function, gender texts,
 * and stored address-order texts. Each case is reported by its Name through PrintTo and the
 * instantiation name generator. Plain tests check that list indexes and values map onto the
 * ordinals, that values outside a type have empty captions, and how TEnterAddressOrder reads and
 * replaces parts. Text turns table literals into QString, and DefaultLetters gives the default
 * order expected on the running system.
 */
#include "foundation/KwUtils.h"
#include "platform/core/Exception.h"
#include "platform/core/StringList.h"
#include "records/contacts/ContactFieldTypes.h"
#include "records/contacts/EnterAddressOrder.h"

#include <QtCore/QString>

#include <gtest/gtest.h>

#include <ostream>

namespace {

QString Text(const char *AText)
{
    // The table literals are converted from UTF-8 so they compare with the QString the helpers
    // return.
    return QString::fromUtf8(AText);
}

// ---------------------------------------------------------------- choice lists

struct TChoiceListCase
{
    const char *Name;
    void (*Fill)(TStringList &);
    int Count;
    const char *FirstCaption;
    const char *LastCaption;
    // Makes gtest print the case name instead of the struct's bytes.
    friend void PrintTo(const TChoiceListCase &c, std::ostream *os) { *os << c.Name; }
};

// The lists hold 11, 6, 2 and 2 items; each case names its first and last caption.
const TChoiceListCase CChoiceLists[] = {
    {"FullNameOrder", &TContactTypesUtils::FillFullNameOrderList, 11, "Other", "[First Name][Last Name]"},
    {"ContactTitleOrder", &TContactTypesUtils::FillContactTitleOrderList, 6, "Other", "Nickname"},
    {"EnterContactNameKind", &TContactTypesUtils::FillEnterContactNameKindList, 2, "Enter First and Last Name",
     "Enter Full Name"},
    {"EnterPartialNameOrder", &TContactTypesUtils::FillEnterPartialNameOrderList, 2,
     "Enter First Name, then Last Name", "Enter Last Name, then First Name"},
};

class ContactChoiceListTest : public ::testing::TestWithParam<TChoiceListCase>
{
};

TEST_P(ContactChoiceListTest, ReplacesTheListWithOneItemPerValueInOrdinalOrder)
{
    const TChoiceListCase &c = GetParam();
    TStringList list;
    // A leftover item must be gone after filling, so Fill replaces the list rather than appending
    // to it.
    list.Add(QStringLiteral("left over"));
    c.Fill(list);
    ASSERT_EQ(list.Count(), c.Count);
    EXPECT_EQ(list.Get(0), Text(c.FirstCaption));
    EXPECT_EQ(list.Get(c.Count - 1), Text(c.LastCaption));
    // Filled twice: still one item per value.
    c.Fill(list);
    EXPECT_EQ(list.Count(), c.Count);
}

INSTANTIATE_TEST_SUITE_P(Lists, ContactChoiceListTest, ::testing::ValuesIn(CChoiceLists),
                         [](const ::testing::TestParamInfo<TChoiceListCase> &AInfo) {
                             // The case Name becomes the test name, so each must be unique and a
                             // valid identifier.
                             return std::string(AInfo.param.Name);
                         });

TEST(ContactTypesUtilsTest, ValuesAndIndexesOfAFilledListAreTheOrdinals)
{
    TStringList names;
    TContactTypesUtils::FillFullNameOrderList(names);
    // For each ordinal i, the index of value i, the value at index i and the caption at index i
    // all agree on i.
    for (int i = 0; i < FullNameOrderCount; ++i) {
        const auto order = static_cast<TFullNameOrder>(i);
        EXPECT_EQ(TContactTypesUtils::IndexOfFullNameOrder(names, order), i);
        EXPECT_EQ(TContactTypesUtils::GetFullNameOrder(names, i), order);
        EXPECT_EQ(names.Get(i), TContactTypesUtils::GetFullNameOrderName(order));
    }
    TStringList titles;
    TContactTypesUtils::FillContactTitleOrderList(titles);
    // Index 3 holds ctoFullNameCompany, and ctoNickname is at 5, the last of six.
    EXPECT_EQ(TContactTypesUtils::GetContactTitleOrder(titles, 3), ctoFullNameCompany);
    EXPECT_EQ(TContactTypesUtils::IndexOfContactTitleOrder(titles, ctoNickname), 5);
    TStringList kinds;
    TContactTypesUtils::FillEnterContactNameKindList(kinds);
    EXPECT_EQ(TContactTypesUtils::GetEnterContactNameKind(kinds, 1), ecnkEnterFullName);
    EXPECT_EQ(TContactTypesUtils::IndexOfEnterContactNameKind(kinds, ecnkEnterPartialName), 0);
    TStringList partial;
    TContactTypesUtils::FillEnterPartialNameOrderList(partial);
    EXPECT_EQ(TContactTypesUtils::GetEnterPartialNameOrder(partial, 1), epnoLastNameFirstName);
    EXPECT_EQ(TContactTypesUtils::IndexOfEnterPartialNameOrder(partial, epnoLastNameFirstName), 1);

    // A value the list does not hold, and a list of another type.
    partial.Delete(1);
    // After index 1 is deleted, the value is no longer found and gives -1; a list filled with
    // another type, or empty, gives -1 as well.
    EXPECT_EQ(TContactTypesUtils::IndexOfEnterPartialNameOrder(partial, epnoLastNameFirstName), -1);
    EXPECT_EQ(TContactTypesUtils::IndexOfFullNameOrder(kinds, fnoFLCompact), -1);
    EXPECT_EQ(TContactTypesUtils::IndexOfFullNameOrder(TStringList(false), fnoOther), -1);
}

TEST(ContactTypesUtilsTest, CaptionsOfValuesOutsideTheirTypeAreEmpty)
{
    EXPECT_EQ(TContactTypesUtils::GetFullNameOrderName(fnoLcommaFM), QStringLiteral("[Last Name], [First Name] [Middle Name]"));
    EXPECT_EQ(TContactTypesUtils::GetContactTitleOrderName(ctoCompanyFullName),
              QStringLiteral("[Company Name], [Full Name]"));
    // 11 is one past the last of the eleven full-name values (0 to 10), and -1 is below the first;
    // both give an empty caption, as do the one-past values of the other types.
    EXPECT_TRUE(TContactTypesUtils::GetFullNameOrderName(static_cast<TFullNameOrder>(11)).isEmpty());
    EXPECT_TRUE(TContactTypesUtils::GetFullNameOrderName(static_cast<TFullNameOrder>(-1)).isEmpty());
    EXPECT_TRUE(TContactTypesUtils::GetContactTitleOrderName(static_cast<TContactTitleOrder>(6)).isEmpty());
    EXPECT_TRUE(TContactTypesUtils::GetEnterContactNameKindName(static_cast<TEnterContactNameKind>(2)).isEmpty());
    EXPECT_TRUE(TContactTypesUtils::GetEnterPartialNameOrderName(static_cast<TEnterPartialNameOrder>(7)).isEmpty());
    EXPECT_TRUE(TContactTypesUtils::GetAddressPartName(static_cast<TContactAddressPart>(5)).isEmpty());
    EXPECT_EQ(TContactTypesUtils::GetAddressPartName(capCountry), QStringLiteral("Country/Region"));
    EXPECT_EQ(TContactTypesUtils::GetAddressPartName(capZipcode), QStringLiteral("Zip code"));
}

// ---------------------------------------------------------------- gender

TEST(ContactTypesUtilsTest, GenderCaptionsAndRange)
{
    EXPECT_EQ(TContactTypesUtils::GenderTypeToStr(gtMale), QStringLiteral("Male"));
    EXPECT_EQ(TContactTypesUtils::GenderTypeToStr(gtFemale), QStringLiteral("Female"));
    // gtUnknown has no caption, yet it is in range: 0 to 2 are valid and 3 and -1 are not.
    EXPECT_TRUE(TContactTypesUtils::GenderTypeToStr(gtUnknown).isEmpty());
    EXPECT_TRUE(TContactTypesUtils::GenderTypeToStr(static_cast<TGenderType>(9)).isEmpty());
    EXPECT_TRUE(TContactTypesUtils::GenderTypeInRange(0));
    EXPECT_TRUE(TContactTypesUtils::GenderTypeInRange(2));
    EXPECT_FALSE(TContactTypesUtils::GenderTypeInRange(3));
    EXPECT_FALSE(TContactTypesUtils::GenderTypeInRange(-1));
}

struct TGenderTextCase
{
    const char *Name;
    const char *Text;
    TGenderType Expected;
    friend void PrintTo(const TGenderTextCase &c, std::ostream *os) { *os << c.Name; }
};

// "m", "f", "male" and "female" parse in any case; other letters, empty text, padding and prefixes
// give gtUnknown.
const TGenderTextCase CGenderTexts[] = {
    {"LowerM", "m", gtMale},
    {"UpperM", "M", gtMale},
    {"MaleAnyCase", "mALE", gtMale},
    {"LowerF", "f", gtFemale},
    {"Female", "FEMALE", gtFemale},
    {"OtherLetter", "x", gtUnknown},
    {"Empty", "", gtUnknown},
    {"Padded", " m", gtUnknown},
    {"Prefix", "Ma", gtUnknown},
};

class GenderTextTest : public ::testing::TestWithParam<TGenderTextCase>
{
};

TEST_P(GenderTextTest, GivesTheGender)
{
    EXPECT_EQ(TContactTypesUtils::StrToGenderType(Text(GetParam().Text)), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, GenderTextTest, ::testing::ValuesIn(CGenderTexts),
                         [](const ::testing::TestParamInfo<TGenderTextCase> &AInfo) {
                             return std::string(AInfo.param.Name);
                         });

// ---------------------------------------------------------------- address order

// The default order of the language the tests run in.
QString DefaultLetters()
{
    // On a simplified Chinese system the default is "zscar", otherwise "acszr", so the
    // expectations follow the system the tests run on.
    return TkwUtils::IsSimplChineseSystem() ? QStringLiteral("zscar") : QStringLiteral("acszr");
}

struct TAddressOrderCase
{
    const char *Name;
    const char *Stored;
    bool IsDefault;
    const char *Full;   // nullptr: the default order
    friend void PrintTo(const TAddressOrderCase &c, std::ostream *os) { *os << c.Name; }
};

// Only texts of exactly five distinct lower-case letters from the default set become a chosen
// order; short, long, upper-case, repeated or foreign texts fall back to the default.
const TAddressOrderCase CAddressOrders[] = {
    {"Empty", "", true, nullptr},
    {"ThreeLetters", "acs", true, nullptr},
    {"SixLetters", "acszra", true, nullptr},
    {"UpperCase", "RZSCA", true, nullptr},
    {"RepeatedPart", "aacsz", true, nullptr},
    {"OtherLetter", "acszx", true, nullptr},
    {"Reversed", "rzsca", false, "rzsca"},
    {"Usual", "acszr", false, "acszr"},
    {"Chinese", "zscar", false, "zscar"},
};

class EnterAddressOrderTest : public ::testing::TestWithParam<TAddressOrderCase>
{
};

TEST_P(EnterAddressOrderTest, ReadsBackTheOrderOrFallsBackToTheDefault)
{
    const TAddressOrderCase &c = GetParam();
    const TEnterAddressOrder order(Text(c.Stored));
    const QString full = c.Full ? Text(c.Full) : DefaultLetters();
    EXPECT_EQ(order.IsDefault(), c.IsDefault);
    EXPECT_EQ(order.GetFullAsString(), full);
    // A default order stores as empty text, so only a chosen order is written.
    EXPECT_EQ(order.AsString(), c.IsDefault ? QString() : full);
    QString letters;
    // Rebuilding the letters from GetPart must reproduce the full text, so the parts and the text
    // agree.
    for (int i = 0; i < ContactAddressPartCount; ++i)
        letters += TContactTypesUtils::AddressPartLetter(order.GetPart(i));
    EXPECT_EQ(letters, full);
}

INSTANTIATE_TEST_SUITE_P(Orders, EnterAddressOrderTest, ::testing::ValuesIn(CAddressOrders),
                         [](const ::testing::TestParamInfo<TAddressOrderCase> &AInfo) {
                             return std::string(AInfo.param.Name);
                         });

TEST(EnterAddressOrderPartsTest, PositionsReadAndReplaced)
{
    // Read by position, "rzsca" is Country, Zipcode, State, City and Street, as the checks below
    // confirm.
    TEnterAddressOrder order(QStringLiteral("rzsca"));
    EXPECT_EQ(order.GetPart(0), capCountry);
    EXPECT_EQ(order.GetPart1(), capCountry);
    EXPECT_EQ(order.GetPart2(), capZipcode);
    EXPECT_EQ(order.GetPart3(), capState);
    EXPECT_EQ(order.GetPart4(), capCity);
    EXPECT_EQ(order.GetPart5(), capStreet);
    // The valid positions are 0 to 4; 5 and -1 throw on both reading and writing.
    EXPECT_THROW(order.GetPart(5), EArgumentOutOfRangeException);
    EXPECT_THROW(order.GetPart(-1), EArgumentOutOfRangeException);
    EXPECT_THROW(order.SetPart(5, capCity), EArgumentOutOfRangeException);

    order.SetPart1(capStreet);
    order.SetPart5(capCountry);
    // Putting Street first and Country last turns "rzsca" into "azscr".
    EXPECT_EQ(order.AsString(), QStringLiteral("azscr"));

    // Replacing a part of the default order keeps it the default: the
    // stored text stays empty while the full text shows the change.
    TEnterAddressOrder byDefault{QString()};
    byDefault.SetPart(0, capCountry);
    byDefault.SetPart(4, capStreet);
    EXPECT_TRUE(byDefault.IsDefault());
    EXPECT_TRUE(byDefault.AsString().isEmpty());
    // The change shows in the full text: position 0 is now Country, letter r.
    EXPECT_TRUE(byDefault.GetFullAsString().startsWith(u'r'));

    // A later valid text makes it a chosen order, an invalid one the default again.
    byDefault.SetAsString(QStringLiteral("czsar"));
    EXPECT_FALSE(byDefault.IsDefault());
    EXPECT_EQ(byDefault.AsString(), QStringLiteral("czsar"));
    byDefault.SetAsString(QStringLiteral("czsa"));
    EXPECT_TRUE(byDefault.IsDefault());
    // An invalid four-letter text drops the earlier edits, and the full text returns to the
    // language default.
    EXPECT_EQ(byDefault.GetFullAsString(), DefaultLetters());
}

} // namespace
