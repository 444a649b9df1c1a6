/*
 * Tests how contact names and titles are composed, recognised and split. TContactFullNameMgr joins
 * first, middle and last name in a chosen order, finds the order that reproduces a given full
 * name, and splits a full name back into parts. For non-Western names without blanks the split
 * uses a TChineseSurnameManager. TContactTitleMgr builds a title from full name, company and
 * nickname and finds the title's order. Table-driven suites pin each rule case by case, a
 * round-trip suite checks that splitting undoes composing, and the last fixture edits real
 * contacts whose change handlers keep full name, title and abbreviations in step with the parts
 * and the global contact options.
 */
#include "platform/core/StringList.h"
#include "records/names/ChineseAbbrArithmetic.h"
#include "records/names/ChineseSurnameManager.h"
#include "records/contacts/Contact.h"
#include "records/names/ContactFieldRelations.h"
#include "records/names/ContactFullNameMgr.h"
#include "records/contacts/ContactOptions.h"
#include "records/names/ContactTitleMgr.h"
#include "tests/records/RecordTypesTestFile.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

// Shown by the test framework when parts differ.
static void PrintTo(const TContactNameParts &AParts, std::ostream *AStream)
{
    *AStream << "{first \"" << AParts.FirstName.toStdString() << "\", middle \"" << AParts.MiddleName.toStdString()
             << "\", last \"" << AParts.LastName.toStdString() << "\"}";
}

namespace {

// Converts the table literals from UTF-8; they hold Chinese, Korean, Japanese and accented text
// and characters outside the basic plane.
QString U(const char *AUtf8)
{
    return QString::fromUtf8(AUtf8);
}

TContactNameParts Parts(const char *AFirst, const char *AMiddle, const char *ALast)
{
    return {U(AFirst), U(AMiddle), U(ALast)};
}

// ------------------------------------------------------------ composition

struct ComposeCase
{
    const char *Name;
    TFullNameOrder Order;
    const char *First;
    const char *Middle;
    const char *Last;
    const char *FullName;
    // Lets gtest print a failing case by its name; each case struct below does the same.
    friend void PrintTo(const ComposeCase &c, std::ostream *os) { *os << c.Name; }
};

class ContactNameComposeTest : public ::testing::TestWithParam<ComposeCase>
{
};

TEST_P(ContactNameComposeTest, ComposesTheFullNameOfTheOrder)
{
    const ComposeCase &c = GetParam();
    EXPECT_EQ(TContactFullNameMgr::ComposeFullName(c.Order, Parts(c.First, c.Middle, c.Last)), U(c.FullName));
}

// Traced over these cases: an empty part drops out together with the separator next to it. The
// comma of the Lcomma orders is written only when both last and first name are present, and the
// compact comma order writes it without a blank. LF and FL leave the middle name out. Compact
// orders write a blank only where two ASCII letters or digits meet, so Chinese, Korean and
// Japanese parts, and Latin mixed with Chinese, are joined directly. fnoOther, all-empty parts and
// an order outside the enum give an empty full name.
const ComposeCase ComposeCases[] = {
    {"FML", fnoFML, "John", "Q.", "Public", "John Q. Public"},
    {"FMLWithoutMiddle", fnoFML, "John", "", "Public", "John Public"},
    {"FMLOnlyMiddle", fnoFML, "", "Q.", "", "Q."},
    {"FMLParticle", fnoFML, "Ludwig", "van", "Beethoven", "Ludwig van Beethoven"},
    {"FMLFirstNameWithBlank", fnoFML, "Mary Ann", "", "Smith", "Mary Ann Smith"},
    {"LFM", fnoLFM, "John", "Q", "Public", "Public John Q"},
    {"LcommaFM", fnoLcommaFM, "John", "Q", "Smith", "Smith, John Q"},
    {"LcommaFMOnlyLast", fnoLcommaFM, "", "", "Smith", "Smith"},
    {"LcommaFMNoFirstNoComma", fnoLcommaFM, "", "Q", "Smith", "Smith Q"},
    {"LcommaFMOnlyFirst", fnoLcommaFM, "John", "", "", "John"},
    {"LcommaFMParticleInLastName", fnoLcommaFM, "Ludwig", "", "van Beethoven", "van Beethoven, Ludwig"},
    {"LcommaFMCompact", fnoLcommaFMCompact, "John", "Q", "Smith", "Smith,John Q"},
    {"LcommaFMCompactChinese", fnoLcommaFMCompact, "三", "", "张", "张,三"},
    {"LF", fnoLF, "John", "Q", "Smith", "Smith John"},
    {"FL", fnoFL, "John", "Q", "Smith", "John Smith"},
    {"FMLCompactLatin", fnoFMLCompact, "John", "Q", "Smith", "John Q Smith"},
    // No blank after a full stop: the round trip of such names does not hold.
    {"FMLCompactAfterFullStop", fnoFMLCompact, "John", "Q.", "Public", "John Q.Public"},
    {"FMLCompactDigits", fnoFMLCompact, "R2", "", "D2", "R2 D2"},
    {"LFMCompactChinese", fnoLFMCompact, "修", "", "欧阳", "欧阳修"},
    {"LFCompactChinese", fnoLFCompact, "三", "", "张", "张三"},
    {"LFCompactCompoundSurname", fnoLFCompact, "光", "", "司马", "司马光"},
    {"LFCompactLatin", fnoLFCompact, "John", "", "Smith", "Smith John"},
    {"LFCompactChineseThenLatin", fnoLFCompact, "Tom", "", "张", "张Tom"},
    {"FLCompactLatinThenChinese", fnoFLCompact, "Anna", "", "李", "Anna李"},
    {"LFCompactKorean", fnoLFCompact, "민준", "", "김", "김민준"},
    {"LFCompactJapanese", fnoLFCompact, "太郎", "", "山田", "山田太郎"},
    {"LFKoreanWithBlank", fnoLF, "민준", "", "김", "김 민준"},
    // Accented letters are not ASCII letters: the compact join writes no blank.
    {"LFCompactAccented", fnoLFCompact, "Özil", "", "Müller", "MüllerÖzil"},
    {"LFCompactSurrogatePair", fnoLFCompact, "A", "", "\U00020000", "\U00020000A"},
    {"Other", fnoOther, "John", "Q", "Smith", ""},
    {"AllEmpty", fnoFML, "", "", "", ""},
    {"UnknownOrder", static_cast<TFullNameOrder>(42), "John", "", "Smith", ""},
};

// Names each instantiated test after the case's Name, so the names must stay unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Orders, ContactNameComposeTest, ::testing::ValuesIn(ComposeCases),
                         [](const ::testing::TestParamInfo<ComposeCase> &AInfo) {
                             return std::string(AInfo.param.Name);
                         });

// ------------------------------------------------------------ order found

struct FindOrderCase
{
    const char *Name;
    const char *FullName;
    const char *First;
    const char *Middle;
    const char *Last;
    TFullNameOrder DefaultOrder;
    TFullNameOrder DefaultEngOrder;
    TFullNameOrder Expected;
    friend void PrintTo(const FindOrderCase &c, std::ostream *os) { *os << c.Name; }
};

class ContactNameFindOrderTest : public ::testing::TestWithParam<FindOrderCase>
{
};

TEST_P(ContactNameFindOrderTest, FindsTheFirstOrderThatReproducesTheFullName)
{
    const FindOrderCase &c = GetParam();
    EXPECT_EQ(TContactFullNameMgr::FindFullNameOrder(U(c.FullName), Parts(c.First, c.Middle, c.Last),
                                                     c.DefaultOrder, c.DefaultEngOrder),
              c.Expected);
}

// Traced over these cases: both defaults are tried before the remaining orders, and the first
// order whose composition equals the full name exactly is returned. So "Smith John" with both
// defaults FML gives fnoLFM, which with an empty middle composes the same text as fnoLF and is
// tried before it. Letter case and extra blanks prevent a match. A name no order reproduces gives
// fnoOther, and so does an empty full name, although empty parts compose to empty text.
const FindOrderCase FindOrderCases[] = {
    {"WesternDefaultFirst", "John Smith", "John", "", "Smith", fnoLFCompact, fnoFL, fnoFL},
    {"DefaultBeforeOrdinals", "Smith John", "John", "", "Smith", fnoLF, fnoFML, fnoLF},
    {"FirstOrdinalWins", "Smith John", "John", "", "Smith", fnoFML, fnoFML, fnoLFM},
    {"ChineseDefault", "张三", "三", "", "张", fnoLFCompact, fnoFML, fnoLFCompact},
    {"ChineseFirstCompactOrdinal", "张三", "三", "", "张", fnoFML, fnoFML, fnoLFMCompact},
    // The Western default is not tried for a non-Western name.
    {"NonWesternSkipsEngDefault", "Anna 李", "Anna", "", "李", fnoLF, fnoFL, fnoFML},
    {"CommaOrder", "Smith, John Q", "John", "Q", "Smith", fnoFML, fnoFML, fnoLcommaFM},
    {"CompactCommaOrder", "Smith,John Q", "John", "Q", "Smith", fnoFML, fnoFML, fnoLcommaFMCompact},
    {"NoOrderReproducesIt", "Smith, John", "", "", "", fnoFML, fnoFML, fnoOther},
    {"LetterCaseCounts", "john smith", "John", "", "Smith", fnoFML, fnoFML, fnoOther},
    {"ExtraBlanksCount", "John  Smith", "John", "", "Smith", fnoFML, fnoFML, fnoOther},
    {"EmptyFullName", "", "", "", "", fnoFML, fnoFML, fnoOther},
};

INSTANTIATE_TEST_SUITE_P(Names, ContactNameFindOrderTest, ::testing::ValuesIn(FindOrderCases),
                         [](const ::testing::TestParamInfo<FindOrderCase> &AInfo) {
                             return std::string(AInfo.param.Name);
                         });

// ------------------------------------------------------------ split

struct SplitCase
{
    const char *Name;
    const char *FullName;
    // The order to split by. In these cases fnoOther falls back to DefaultEngOrder for a Western
    // name and to DefaultOrder for a non-Western one. An Order equal to DefaultOrder gives way to
    // DefaultEngOrder for a Western name, and one equal to DefaultEngOrder gives way to
    // DefaultOrder for a non-Western name. With no usable order, a Western name keeps first and
    // last of Before and clears the middle, while a non-Western name clears all three.
    TFullNameOrder Order;
    TFullNameOrder DefaultOrder;
    TFullNameOrder DefaultEngOrder;
    // Passes a TChineseSurnameManager to the split. Without one, a non-Western name without blanks
    // takes only its first character as surname, so "欧阳修" gives 欧 and 阳修.
    bool WithSurnames;
    // Supplies the parts a split leaves unfilled. "Cher" under FML fills the first name, keeps
    // Old3 as last name and clears the middle, and a blank-only name returns all three parts of
    // Before.
    TContactNameParts Before;
    TContactNameParts After;
    friend void PrintTo(const SplitCase &c, std::ostream *os) { *os << c.Name; }
};

class ContactNameSplitTest : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(ContactNameSplitTest, SplitsTheFullNameIntoItsParts)
{
    const SplitCase &c = GetParam();
    // For a non-Western name with no blank or comma, the manager's longest listed surname becomes
    // the last name: at the start for last-first orders, at the end for first-last orders, so
    // "司马光" splits as 司马 and 光. An unlisted surname takes one character, with a character outside
    // the basic plane counting as one. A name that is all surname leaves the first name empty.
    // With a blank, Chinese and Korean names are split at the blank like Western ones.
    TChineseSurnameManager surnames;
    EXPECT_EQ(TContactFullNameMgr::SplitFullName(U(c.FullName), c.Order, c.DefaultOrder, c.DefaultEngOrder,
                                                 c.Before, c.WithSurnames ? &surnames : nullptr),
              c.After);
}

// Starting parts for cases where every part the split leaves unfilled is expected empty.
const TContactNameParts NoParts{};
// Marker parts: any OldN in a result shows a part the split left as it was.
const TContactNameParts OldParts{QStringLiteral("Old1"), QStringLiteral("Old2"), QStringLiteral("Old3")};

// Blanks and commas separate the pieces, and the order says which piece fills which part. Under
// FML, "Dr. John Q. Public Jr." ends with last name "Q. Public Jr.", so the last part to be filled
// takes the rest of the text. LcommaFM reads last, first, middle in turn. So "van Beethoven,
// Ludwig" yields last "van", first "Beethoven" and middle " Ludwig", which keeps the blank after
// the comma.
const SplitCase SplitCases[] = {
    // Blanks and commas.
    {"FML", "John Q Public", fnoFML, fnoLFCompact, fnoFML, false, NoParts, Parts("John", "Q", "Public")},
    {"FMLRestInLastPiece", "Dr. John Q. Public Jr.", fnoFML, fnoLFCompact, fnoFML, false, NoParts,
     Parts("Dr.", "John", "Q. Public Jr.")},
    {"LcommaFM", "Smith, John Q", fnoLcommaFM, fnoLFCompact, fnoFML, false, NoParts, Parts("John", "Q", "Smith")},
    {"LcommaFMCompact", "Smith,John Q", fnoLcommaFMCompact, fnoLFCompact, fnoFML, false, NoParts,
     Parts("John", "Q", "Smith")},
    {"LcommaFMTwoPieces", "Smith, John", fnoLcommaFM, fnoLFCompact, fnoFML, false, OldParts,
     Parts("John", "", "Smith")},
    // A particle is a piece of its own.
    {"ParticleCountsAsPiece", "van Beethoven, Ludwig", fnoLcommaFM, fnoLFCompact, fnoFML, false, NoParts,
     Parts("Beethoven", " Ludwig", "van")},
    {"FLKeepsTheRest", "John Ronald Reuel Tolkien", fnoFL, fnoLFCompact, fnoFML, false, OldParts,
     Parts("John", "", "Ronald Reuel Tolkien")},
    // Leading separators are skipped; the last piece starts right after the piece before it.
    {"RunsOfSeparators", " John ,  Smith ", fnoFL, fnoLFCompact, fnoFML, false, NoParts,
     Parts("John", "", ",  Smith ")},
    {"OnePieceFirstLast", "Cher", fnoFML, fnoLFCompact, fnoFML, false, OldParts, Parts("Cher", "", "Old3")},
    {"OnePieceLastFirst", "Cher", fnoLF, fnoLFCompact, fnoFML, false, OldParts, Parts("Old1", "", "Cher")},
    // fnoOther and the non-Western default give way to the Western default.
    {"OtherTakesEngDefault", "Smith, John", fnoOther, fnoLFCompact, fnoLcommaFM, false, NoParts,
     Parts("John", "", "Smith")},
    {"OtherWithFirstLastEngDefault", "Smith, John", fnoOther, fnoLFCompact, fnoFML, false, NoParts,
     Parts("Smith", "", "John")},
    {"DefaultOrderTakesEngDefault", "John Smith", fnoLF, fnoLF, fnoFL, false, NoParts, Parts("John", "", "Smith")},
    {"NoEffectiveOrder", "John Smith", fnoOther, fnoLF, fnoOther, false, OldParts, Parts("Old1", "", "Old3")},
    {"BlankOnly", "   ", fnoFML, fnoLFCompact, fnoFML, false, OldParts, OldParts},
    {"ChineseWithBlank", "张 三", fnoLF, fnoLFCompact, fnoFML, true, NoParts, Parts("三", "", "张")},
    {"KoreanWithBlank", "김 민준", fnoLF, fnoLFCompact, fnoFML, true, NoParts, Parts("민준", "", "김")},
    {"AccentedWithBlank", "José García", fnoFL, fnoLFCompact, fnoFML, true, NoParts,
     Parts("José", "", "García")},
    // Surnames: a non-Western name without blanks and commas.
    {"OneCharacterSurname", "张三", fnoLFCompact, fnoLFCompact, fnoFML, true, OldParts,
     Parts("三", "", "张")},
    {"CompoundSurname", "欧阳修", fnoLFCompact, fnoLFCompact, fnoFML, true, NoParts, Parts("修", "", "欧阳")},
    {"CompoundSurnameBeforeOneCharacter", "司马光", fnoLFCompact, fnoLFCompact, fnoFML, true, NoParts,
     Parts("光", "", "司马")},
    {"CompoundSurnameOtherOrder", "欧阳明", fnoOther, fnoLFCompact, fnoFML, true, NoParts,
     Parts("明", "", "欧阳")},
    {"EngDefaultTakesDefault", "欧阳明", fnoFML, fnoLFCompact, fnoFML, true, NoParts,
     Parts("明", "", "欧阳")},
    {"WholeNameIsSurname", "司马", fnoLFCompact, fnoLFCompact, fnoFML, true, NoParts, Parts("", "", "司马")},
    {"SingleCharacter", "张", fnoLFCompact, fnoLFCompact, fnoFML, true, NoParts, Parts("", "", "张")},
    {"UnknownSurnameTakesFirstCharacter", "丂三", fnoLFCompact, fnoLFCompact, fnoFML, true, NoParts,
     Parts("三", "", "丂")},
    {"WithoutManagerFirstCharacter", "欧阳修", fnoLFCompact, fnoLFCompact, fnoFML, false, NoParts,
     Parts("阳修", "", "欧")},
    {"KoreanFirstCharacter", "김민준", fnoLFCompact, fnoLFCompact, fnoFML, true, NoParts,
     Parts("민준", "", "김")},
    {"SurrogatePairIsOneCharacter", "\U00020000\U00020001", fnoLFCompact, fnoLFCompact, fnoFML, true, NoParts,
     Parts("\U00020001", "", "\U00020000")},
    {"FirstLastSurnameAtTheEnd", "三张", fnoFLCompact, fnoLFCompact, fnoFML, true, NoParts,
     Parts("三", "", "张")},
    {"FirstLastCompoundAtTheEnd", "修欧阳", fnoFLCompact, fnoLFCompact, fnoFML, true, NoParts,
     Parts("修", "", "欧阳")},
    {"FirstLastUnknownTakesLastCharacter", "三丂", fnoFL, fnoLFCompact, fnoFML, true, NoParts,
     Parts("三", "", "丂")},
    {"SurnameSplitWithoutOrder", "张三", fnoOther, fnoOther, fnoFML, true, OldParts, Parts("", "", "")},
    // Any non-ASCII character makes a one-word name non-Western.
    {"AccentedOneWord", "Müller", fnoLF, fnoLF, fnoFML, true, NoParts, Parts("üller", "", "M")},
};

INSTANTIATE_TEST_SUITE_P(Names, ContactNameSplitTest, ::testing::ValuesIn(SplitCases),
                         [](const ::testing::TestParamInfo<SplitCase> &AInfo) {
                             return std::string(AInfo.param.Name);
                         });

// ------------------------------------------------------------ round trips

struct RoundTripCase
{
    const char *Name;
    TFullNameOrder Order;
    friend void PrintTo(const RoundTripCase &c, std::ostream *os) { *os << c.Name; }
};

class ContactNameRoundTripTest : public ::testing::TestWithParam<RoundTripCase>
{
};

// Parts without blanks or commas come back from the full name of every
// order; Chinese two-part names come back from the compact orders through
// the surname table.
TEST_P(ContactNameRoundTripTest, SplitGivesBackThePartsOfTheComposition)
{
    const TFullNameOrder order = GetParam().Order;
    TChineseSurnameManager surnames;
    // Orders that leave out the middle name get parts without one, since a dropped middle name
    // could not come back.
    const bool middle = TContactFullNameMgr::HasMiddleName(order);
    QList<TContactNameParts> names = {Parts("John", middle ? "Q" : "", "Public"), Parts("Li", "", "Wang")};
    if (TContactFullNameMgr::IsCompactOrder(order)) {
        for (const char *name : {"三|张", "修|欧阳", "光|司马", "亮|诸葛", "明|单"}) {
            // Each entry is first|last, split on the bar into the two parts. The entries mix one-
            // and two-character surnames.
            const QStringList pair = U(name).split(QLatin1Char('|'));
            names.append({pair[0], QString(), pair[1]});
        }
    }
    for (const TContactNameParts &parts : names) {
        const QString fullName = TContactFullNameMgr::ComposeFullName(order, parts);
        SCOPED_TRACE(fullName.toStdString());
        // Both defaults are fnoOther, so the split uses only the order under test. If any part
        // were left unfilled, OldParts as the starting point would show up in the result.
        EXPECT_EQ(TContactFullNameMgr::SplitFullName(fullName, order, fnoOther, fnoOther, OldParts, &surnames),
                  parts);
        // Each composition is also recognised by some order, though not necessarily the one under
        // test: a compact Latin name can equal an earlier order's composition.
        EXPECT_NE(TContactFullNameMgr::FindFullNameOrder(fullName, parts, fnoOther, fnoOther), fnoOther);
    }
}

const RoundTripCase RoundTripCases[] = {
    {"FML", fnoFML},
    {"LFM", fnoLFM},
    {"LcommaFM", fnoLcommaFM},
    {"LF", fnoLF},
    {"FL", fnoFL},
    {"FMLCompact", fnoFMLCompact},
    {"LFMCompact", fnoLFMCompact},
    {"LcommaFMCompact", fnoLcommaFMCompact},
    {"LFCompact", fnoLFCompact},
    {"FLCompact", fnoFLCompact},
};

INSTANTIATE_TEST_SUITE_P(Orders, ContactNameRoundTripTest, ::testing::ValuesIn(RoundTripCases),
                         [](const ::testing::TestParamInfo<RoundTripCase> &AInfo) {
                             return std::string(AInfo.param.Name);
                         });

TEST(ContactNameRoundTrip, LongestSurnameWinsOverTheComposedOne)
{
    // 司 and 马光 compose to 司马光, which reads back as 司马 and 光.
    TChineseSurnameManager surnames;
    // ComposeFullName takes no surname table, so these parts compose without complaint; only the
    // split consults the table.
    const TContactNameParts parts = Parts("马光", "", "司");
    const QString fullName = TContactFullNameMgr::ComposeFullName(fnoLFCompact, parts);
    EXPECT_EQ(fullName, U("司马光"));
    EXPECT_EQ(TContactFullNameMgr::SplitFullName(fullName, fnoLFCompact, fnoOther, fnoOther, NoParts, &surnames),
              Parts("光", "", "司马"));
}

// ------------------------------------------------------------ titles

struct TitleCase
{
    const char *Name;
    TContactTitleOrder Order;
    const char *FullName;
    const char *Company;
    const char *Nickname;
    const char *Title;
    friend void PrintTo(const TitleCase &c, std::ostream *os) { *os << c.Name; }
};

class ContactNameTitleTest : public ::testing::TestWithParam<TitleCase>
{
};

TEST_P(ContactNameTitleTest, ComposesTheTitleOfTheOrder)
{
    const TitleCase &c = GetParam();
    EXPECT_EQ(TContactTitleMgr::ComposeTitle(c.Order, U(c.FullName), U(c.Company), U(c.Nickname)), U(c.Title));
}

// Traced over these cases: the joined orders put a comma and a blank between the two texts and
// drop them when either text is empty. ctoOther and an order outside the enum give an empty title.
const TitleCase TitleCases[] = {
    {"FullName", ctoFullName, "John Smith", "Acme", "Johnny", "John Smith"},
    {"Company", ctoCompany, "John Smith", "Acme", "Johnny", "Acme"},
    {"FullNameCompany", ctoFullNameCompany, "John Smith", "Acme", "Johnny", "John Smith, Acme"},
    {"FullNameCompanyNoCompany", ctoFullNameCompany, "John Smith", "", "Johnny", "John Smith"},
    {"FullNameCompanyNoName", ctoFullNameCompany, "", "Acme", "Johnny", "Acme"},
    {"CompanyFullName", ctoCompanyFullName, "John Smith", "Acme", "Johnny", "Acme, John Smith"},
    {"CompanyFullNameChinese", ctoCompanyFullName, "张三", "华为", "", "华为, 张三"},
    {"CompanyFullNameBothEmpty", ctoCompanyFullName, "", "", "Johnny", ""},
    {"Nickname", ctoNickname, "John Smith", "Acme", "Johnny", "Johnny"},
    {"Other", ctoOther, "John Smith", "Acme", "Johnny", ""},
    {"UnknownOrder", static_cast<TContactTitleOrder>(9), "John Smith", "Acme", "Johnny", ""},
};

INSTANTIATE_TEST_SUITE_P(Orders, ContactNameTitleTest, ::testing::ValuesIn(TitleCases),
                         [](const ::testing::TestParamInfo<TitleCase> &AInfo) {
                             return std::string(AInfo.param.Name);
                         });

struct FindTitleOrderCase
{
    const char *Name;
    const char *Title;
    TContactTitleOrder DefaultOrder;
    const char *FullName;
    const char *Company;
    const char *Nickname;
    TContactTitleOrder Expected;
    friend void PrintTo(const FindTitleOrderCase &c, std::ostream *os) { *os << c.Name; }
};

class ContactNameFindTitleOrderTest : public ::testing::TestWithParam<FindTitleOrderCase>
{
};

TEST_P(ContactNameFindTitleOrderTest, FindsTheOrderThatGivesTheTitle)
{
    const FindTitleOrderCase &c = GetParam();
    EXPECT_EQ(TContactTitleMgr::FindTitleOrder(U(c.Title), c.DefaultOrder, U(c.FullName), U(c.Company),
                                               U(c.Nickname)),
              c.Expected);
}

// Traced: the default order is tried first, then the others, and the first whose title equals the
// text exactly wins. So "John Smith" with no company matches the default ctoFullNameCompany. With
// a ctoNickname default, whose empty nickname fails, ctoFullName wins instead. Unlike full names,
// an empty title does match: it gives ctoFullName for an empty full name, since the ctoCompany
// default yields the company. Free text and a change of letter case give ctoOther.
const FindTitleOrderCase FindTitleOrderCases[] = {
    {"Company", "Acme", ctoFullName, "John Smith", "Acme", "Johnny", ctoCompany},
    {"DefaultFirst", "John Smith", ctoFullNameCompany, "John Smith", "", "", ctoFullNameCompany},
    {"OrdinalsInTurn", "John Smith", ctoNickname, "John Smith", "", "", ctoFullName},
    {"Joined", "Acme, John Smith", ctoFullName, "John Smith", "Acme", "", ctoCompanyFullName},
    {"Nickname", "Johnny", ctoFullName, "John Smith", "Acme", "Johnny", ctoNickname},
    {"FreeText", "My dentist", ctoFullName, "John Smith", "Acme", "Johnny", ctoOther},
    {"LetterCaseCounts", "acme", ctoFullName, "John Smith", "Acme", "", ctoOther},
    {"EmptyTitleOfEmptyName", "", ctoCompany, "", "Acme", "", ctoFullName},
};

INSTANTIATE_TEST_SUITE_P(Titles, ContactNameFindTitleOrderTest, ::testing::ValuesIn(FindTitleOrderCases),
                         [](const ::testing::TestParamInfo<FindTitleOrderCase> &AInfo) {
                             return std::string(AInfo.param.Name);
                         });

// ------------------------------------------------------------ on a contact

const QString ChineseSurnamesGUID = QStringLiteral("{053E96C7-6E09-4EF3-A722-CD818A949C7E}");
// These two GUIDs select the surname manager and the abbreviation method in the contact options.
// UseChinese sets both, along with the compact last-first default order.
const QString ChineseAbbrGUID = QStringLiteral("{9FBBC9F2-6363-48AF-AFF7-D62C7B026CAB}");

// New contacts on a new data file, with the handlers that keep names and
// title consistent registered (by the contact itself when it does so).
class ContactNameEditTest : public RecordTypesFileTest
{
protected:
    // The options are one process-wide object that the tests change, so each test resets it
    // afterwards.
    void TearDown() override { TContactOptions::Default().Reset(); }

    TContactOptions &Options() { return TContactOptions::Default(); }

    void UseChinese()
    {
        Options().SetDefaultFullNameOrder(fnoLFCompact);
        Options().SetSurnameManagerGUIDString(ChineseSurnamesGUID);
        Options().SetAbbrArithmeticGUIDString(ChineseAbbrGUID);
    }

    // Each contact gets relations unless it registers them itself. The fixture keeps them in
    // FRelations for the rest of the test, so their handlers stay in place while the test edits
    // the contact.
    std::unique_ptr<TContact> NewContact()
    {
        std::unique_ptr<TContact> contact = TDomainObject::New<TContact>();
        if (!ContactRegistersRelations()) {
            FRelations.push_back(std::make_unique<TContactFieldRelations>(*contact));
            FRelations.back()->RegisterFieldOnChanges();
        }
        return contact;
    }

private:
    // Whether a new contact already composes its full name by itself.
    static bool ContactRegistersRelations()
    {
        // Probed once per process: a new contact gets a first name under a Western default of FML,
        // and it composes a full name only if it registers its own relations. The saved default is
        // restored before the answer is read, so the probe leaves the options as they were.
        static const bool registers = [] {
            std::unique_ptr<TContact> probe = TDomainObject::New<TContact>();
            const TFullNameOrder saved = TContactOptions::Default().GetDefaultEngFullNameOrder();
            TContactOptions::Default().SetDefaultEngFullNameOrder(fnoFML);
            probe->SetFirstName(QStringLiteral("Probe"));
            TContactOptions::Default().SetDefaultEngFullNameOrder(saved);
            return !probe->GetFullName().isEmpty();
        }();
        return registers;
    }

    std::vector<std::unique_ptr<TContactFieldRelations>> FRelations;
};

TEST_F(ContactNameEditTest, TypedPartsComposeTheFullNameAndTheTitleFollows)
{
    Options().SetDefaultEngFullNameOrder(fnoFML);
    Options().SetDefaultFullNameOrder(fnoLFCompact);
    std::unique_ptr<TContact> contact = NewContact();
    // A new contact starts with no full-name order and with a title that follows the full name.
    ASSERT_EQ(contact->GetFullNameOrder(), fnoOther);
    ASSERT_EQ(contact->GetTitleOrder(), ctoFullName);

    contact->SetFirstName(QStringLiteral("John"));
    // The first part typed fixes the order: a Western name takes the Western default FML, not the
    // default fnoLFCompact.
    EXPECT_EQ(contact->GetFullNameOrder(), fnoFML);
    EXPECT_EQ(contact->GetFullName(), QStringLiteral("John"));
    EXPECT_EQ(contact->GetTitle(), QStringLiteral("John"));

    contact->SetLastName(QStringLiteral("Smith"));
    contact->SetMiddleName(QStringLiteral("Q."));
    EXPECT_EQ(contact->GetFullName(), QStringLiteral("John Q. Smith"));
    EXPECT_EQ(contact->GetTitle(), QStringLiteral("John Q. Smith"));
    EXPECT_EQ(contact->GetFullNameOrder(), fnoFML);
    // Western names get no abbreviations.
    EXPECT_EQ(contact->GetFullNameAbbr(), QString());
    EXPECT_EQ(contact->GetTitleAbbr(), QString());

    // A new order recomposes at once.
    contact->SetFullNameOrder(fnoLcommaFMCompact);
    EXPECT_EQ(contact->GetFullName(), QStringLiteral("Smith,John Q."));
    EXPECT_EQ(contact->GetFullNameOrder(), fnoLcommaFMCompact);
    EXPECT_EQ(contact->GetTitle(), QStringLiteral("Smith,John Q."));

    // Clearing all three parts clears the full name, and with it the title.
    contact->SetFirstName(QString());
    contact->SetMiddleName(QString());
    EXPECT_EQ(contact->GetFullName(), QStringLiteral("Smith"));
    contact->SetLastName(QString());
    EXPECT_EQ(contact->GetFullName(), QString());
    EXPECT_EQ(contact->GetTitle(), QString());
}

TEST_F(ContactNameEditTest, NonWesternPartsTakeTheDefaultOrderAndStoreEveryReading)
{
    UseChinese();
    std::unique_ptr<TContact> contact = NewContact();
    contact->SetLastName(U("单"));
    // A Chinese last name takes the default order, here fnoLFCompact.
    EXPECT_EQ(contact->GetFullNameOrder(), fnoLFCompact);
    contact->SetFirstName(U("雄"));
    EXPECT_EQ(contact->GetFullName(), U("单雄"));
    // The full-name abbreviation holds two entries between semicolons, one per reading of the
    // surname; the title abbreviation holds one.
    EXPECT_EQ(contact->GetFullNameAbbr(), QStringLiteral(";dx;sx;"));
    EXPECT_EQ(contact->GetTitle(), U("单雄"));
    EXPECT_EQ(contact->GetTitleAbbr(), QStringLiteral(";dx;"));

    // First-last: the surname's readings go last.
    contact->SetFullNameOrder(fnoFLCompact);
    EXPECT_EQ(contact->GetFullName(), U("雄单"));
    EXPECT_EQ(contact->GetFullNameAbbr(), QStringLiteral(";xd;xs;"));

    // A surname outside the table is abbreviated as any text.
    contact->SetFullNameOrder(fnoLFMCompact);
    contact->SetLastName(U("赵"));
    contact->SetMiddleName(QStringLiteral("Li"));
    // The Latin middle name follows the Chinese first name without a blank and is part of the
    // abbreviation as it stands.
    EXPECT_EQ(contact->GetFullName(), U("赵雄Li"));
    EXPECT_EQ(contact->GetFullNameAbbr(), QStringLiteral(";zxLi;"));
    contact->SetLastName(U("天"));
    EXPECT_EQ(contact->GetFullNameAbbr(), QStringLiteral(";txLi;"));
}

TEST_F(ContactNameEditTest, NoDefaultOrderLeavesTheFullNameEmpty)
{
    Options().SetDefaultEngFullNameOrder(fnoOther);
    Options().SetDefaultFullNameOrder(fnoOther);
    std::unique_ptr<TContact> contact = NewContact();
    contact->SetFirstName(QStringLiteral("John"));
    EXPECT_EQ(contact->GetFullNameOrder(), fnoOther);
    // With both defaults fnoOther, the order stays fnoOther and nothing is composed.
    EXPECT_EQ(contact->GetFullName(), QString());

    // Only the Western default is missing: a Western name takes the other default.
    Options().SetDefaultFullNameOrder(fnoFL);
    contact->SetLastName(QStringLiteral("Smith"));
    EXPECT_EQ(contact->GetFullNameOrder(), fnoFL);
    EXPECT_EQ(contact->GetFullName(), QStringLiteral("John Smith"));
}

TEST_F(ContactNameEditTest, TypedWesternFullNameIsSplitAndKeptAsTyped)
{
    Options().SetEnterContactNameKind(ecnkEnterFullName);
    Options().SetDefaultEngFullNameOrder(fnoLcommaFM);
    std::unique_ptr<TContact> contact = NewContact();

    // The split fills the parts, but the order stays fnoOther: it is looked up with the parts
    // present before the split, which are all empty here.
    contact->SetFullName(QStringLiteral("Smith, John"));
    EXPECT_EQ(contact->GetFullNameOrder(), fnoOther);
    EXPECT_EQ(contact->GetLastName(), QStringLiteral("Smith"));
    EXPECT_EQ(contact->GetFirstName(), QStringLiteral("John"));
    EXPECT_EQ(contact->GetMiddleName(), QString());
    EXPECT_EQ(contact->GetFullName(), QStringLiteral("Smith, John"));
    EXPECT_EQ(contact->GetTitle(), QStringLiteral("Smith, John"));
    EXPECT_EQ(contact->GetFullNameAbbr(), QString());

    // With the parts in place the same text now finds its order.
    contact->SetFullName(QStringLiteral("Smith, John"));
    EXPECT_EQ(contact->GetFullNameOrder(), fnoLcommaFM);

    // A name typed with extra blanks is split but not recomposed.
    contact->SetFullName(QStringLiteral("Public,  Jane Q"));
    EXPECT_EQ(contact->GetFullName(), QStringLiteral("Public,  Jane Q"));
    EXPECT_EQ(contact->GetFullNameOrder(), fnoOther);
    EXPECT_EQ(contact->GetLastName(), QStringLiteral("Public"));
    EXPECT_EQ(contact->GetFirstName(), QStringLiteral("Jane"));
    EXPECT_EQ(contact->GetMiddleName(), QStringLiteral("Q"));
}

TEST_F(ContactNameEditTest, ComposedFullNameIsNotSplit)
{
    Options().SetEnterContactNameKind(ecnkEnterFullName);
    Options().SetDefaultEngFullNameOrder(fnoFML);
    std::unique_ptr<TContact> contact = NewContact();
    contact->SetFirstName(QStringLiteral("Mary Ann"));
    contact->SetLastName(QStringLiteral("Smith"));
    // Composing does not trigger a split. Under FML this text would split into Mary, Ann and
    // Smith, but the parts stay as typed.
    EXPECT_EQ(contact->GetFullName(), QStringLiteral("Mary Ann Smith"));
    EXPECT_EQ(contact->GetFirstName(), QStringLiteral("Mary Ann"));
    EXPECT_EQ(contact->GetMiddleName(), QString());
    EXPECT_EQ(contact->GetLastName(), QStringLiteral("Smith"));
    EXPECT_EQ(contact->GetFullNameOrder(), fnoFML);
}

TEST_F(ContactNameEditTest, PartialEntryDoesNotSplitATypedFullName)
{
    std::unique_ptr<TContact> contact = NewContact();
    // Without ecnkEnterFullName set, a typed full name is not split; it is kept, and the title
    // follows it.
    contact->SetFullName(QStringLiteral("John Smith"));
    EXPECT_EQ(contact->GetFirstName(), QString());
    EXPECT_EQ(contact->GetLastName(), QString());
    EXPECT_EQ(contact->GetFullNameOrder(), fnoOther);
    EXPECT_EQ(contact->GetTitle(), QStringLiteral("John Smith"));
}

TEST_F(ContactNameEditTest, TypedChineseFullNameIsSplitAtTheLongestSurname)
{
    UseChinese();
    Options().SetEnterContactNameKind(ecnkEnterFullName);
    std::unique_ptr<TContact> contact = NewContact();

    // With the surname table, the surname is 欧阳 rather than its first character alone.
    contact->SetFullName(U("欧阳明"));
    EXPECT_EQ(contact->GetLastName(), U("欧阳"));
    EXPECT_EQ(contact->GetFirstName(), U("明"));
    EXPECT_EQ(contact->GetFullNameOrder(), fnoOther);
    // Without an order the whole name is abbreviated.
    EXPECT_EQ(contact->GetFullNameAbbr(), QStringLiteral(";oym;"));
    EXPECT_EQ(contact->GetTitleAbbr(), QStringLiteral(";oym;"));

    // Typed again, the name finds its order and each surname reading is kept.
    contact->SetFullName(U("单雄"));
    EXPECT_EQ(contact->GetLastName(), U("单"));
    EXPECT_EQ(contact->GetFirstName(), U("雄"));
    // This second typing finds fnoLFCompact because the parts now match the text.
    contact->SetFullName(U("单雄"));
    EXPECT_EQ(contact->GetFullNameOrder(), fnoLFCompact);
    EXPECT_EQ(contact->GetFullNameAbbr(), QStringLiteral(";dx;sx;"));

    // A Western name clears the abbreviations.
    contact->SetFullName(QStringLiteral("Wang Li"));
    EXPECT_EQ(contact->GetFullNameAbbr(), QString());
    EXPECT_EQ(contact->GetTitleAbbr(), QString());
}

TEST_F(ContactNameEditTest, AbbreviationsNeedTheChosenServices)
{
    UseChinese();
    // An empty GUID selects no surname manager.
    Options().SetSurnameManagerGUIDString(QString());
    std::unique_ptr<TContact> contact = NewContact();
    contact->SetLastName(U("单"));
    contact->SetFirstName(U("雄"));
    // Without a surname manager: the full name as one text.
    EXPECT_EQ(contact->GetFullNameAbbr(), QStringLiteral(";dx;"));

    // An abbreviation method no factory knows: no abbreviations at all.
    Options().SetSurnameManagerGUIDString(ChineseSurnamesGUID);
    Options().SetAbbrArithmeticGUIDString(QStringLiteral("{00000000-1111-2222-3333-444444444444}"));
    contact->SetFirstName(U("三"));
    // The full name is still composed; only the abbreviations are dropped, for the title too.
    EXPECT_EQ(contact->GetFullName(), U("单三"));
    EXPECT_EQ(contact->GetFullNameAbbr(), QString());
    EXPECT_EQ(contact->GetTitleAbbr(), QString());
}

TEST_F(ContactNameEditTest, TitleFindsItsOrderAndFollowsIt)
{
    Options().SetDefaultEngFullNameOrder(fnoFML);
    std::unique_ptr<TContact> contact = NewContact();
    contact->SetFirstName(QStringLiteral("John"));
    contact->SetLastName(QStringLiteral("Smith"));
    contact->SetCompany(QStringLiteral("Acme"));
    // Under the default title order the title is the full name, even though a company is set.
    EXPECT_EQ(contact->GetTitle(), QStringLiteral("John Smith"));

    contact->SetTitle(QStringLiteral("Acme, John Smith"));
    // The typed title is matched against the compositions. The order found then recomposes the
    // title when company or name change.
    EXPECT_EQ(contact->GetTitleOrder(), ctoCompanyFullName);
    contact->SetCompany(QStringLiteral("Acme Ltd"));
    EXPECT_EQ(contact->GetTitle(), QStringLiteral("Acme Ltd, John Smith"));
    contact->SetFirstName(QStringLiteral("Jane"));
    EXPECT_EQ(contact->GetTitle(), QStringLiteral("Acme Ltd, Jane Smith"));

    // Free text: no order, and later changes leave the title alone.
    contact->SetTitle(QStringLiteral("My dentist"));
    EXPECT_EQ(contact->GetTitleOrder(), ctoOther);
    contact->SetNickname(QStringLiteral("Doc"));
    contact->SetLastName(QStringLiteral("Doe"));
    EXPECT_EQ(contact->GetTitle(), QStringLiteral("My dentist"));

    // Choosing an order composes the title again.
    contact->SetTitleOrder(ctoNickname);
    EXPECT_EQ(contact->GetTitle(), QStringLiteral("Doc"));
}

TEST_F(ContactNameEditTest, ChoiceListsHoldEachDistinctComposition)
{
    Options().SetDefaultFullNameOrder(fnoLcommaFM);
    Options().SetDefaultContactTitleOrder(ctoCompany);
    std::unique_ptr<TContact> contact = NewContact();
    contact->SetFirstName(QStringLiteral("John"));
    contact->SetMiddleName(QStringLiteral("Q"));
    contact->SetLastName(QStringLiteral("Public"));
    contact->SetCompany(QStringLiteral("Acme"));

    // A stale entry shows that filling clears the list first.
    TStringList list;
    list.Add(QStringLiteral("stale"));
    TContactFullNameMgr::FillFullNameList(*contact, list);
    // Traced: the default order's composition comes first, then those of the other orders with
    // repeats left out. The compact Latin forms all equal earlier ones except "Public,John Q".
    EXPECT_EQ(list.ToQStringList(), QStringList({"Public, John Q", "John Q Public", "Public John Q", "Public John",
                                                 "John Public", "Public,John Q"}));

    TContactTitleMgr::FillTitleList(*contact, list);
    // The default ctoCompany's composition comes first, then the full name, the full name with the
    // company, and the company with the full name. The empty nickname is left out.
    EXPECT_EQ(list.ToQStringList(),
              QStringList({"Acme", "John Q Public", "John Q Public, Acme", "Acme, John Q Public"}));

    // Empty compositions are left out.
    std::unique_ptr<TContact> empty = NewContact();
    TContactFullNameMgr::FillFullNameList(*empty, list);
    EXPECT_EQ(list.Count(), 0);
    TContactTitleMgr::FillTitleList(*empty, list);
    EXPECT_EQ(list.Count(), 0);
}

}   // namespace
