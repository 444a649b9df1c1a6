/*
 * Tests the surname and abbreviation parts of the Chinese name code. Both factories are tried with
 * GUID texts and QUuid values, and each one should build its object only for its own GUID. The
 * fixed surname table is checked for its size, its order and its readings, and against the Pinyin
 * initials. TChineseSurnameManager is checked for recognising whole surnames and giving their
 * initials. TChineseAbbrArithmetic and the Pinyin abbreviation functions are checked for the text
 * they produce, depending on option bits and on odd GBK byte sequences.
 */
#include "records/names/AbbrArithmeticFactory.h"
#include "records/names/ChineseAbbrArithmetic.h"
#include "records/names/ChineseSurnameManager.h"
#include "records/names/SurnameManagerFactory.h"

#include <QtCore/QByteArray>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <iterator>
#include <ostream>

// Names of this file stay apart from those of the program's other files
// (they are compiled together in batches).
namespace SurnamesTests {

namespace {

// GUID accepted by the surname manager factory and reported by TChineseSurnameManager.
const char *const CSurnameGUID = "{053E96C7-6E09-4EF3-A722-CD818A949C7E}";
// GUID accepted by the abbreviation factory and reported by TChineseAbbrArithmetic.
const char *const CAbbrGUID = "{9FBBC9F2-6363-48AF-AFF7-D62C7B026CAB}";
// A well-formed GUID that neither factory accepts.
const char *const COtherGUID = "{0D2C3F1E-9A57-4B7C-8E21-6C4F0A9B3D58}";

// Turns a UTF-8 literal of this source into a QString, so the Chinese and other non-Latin test
// texts keep their characters.
QString U(const char *AUtf8)
{
    return QString::fromUtf8(AUtf8);
}

// --- Factories -------------------------------------------------------------

struct TFactoryCase
{
    const char *Name;
    const char *GUIDText;
    bool SurnameManager; // the surname factory makes a manager
    bool AbbrArithmetic; // the abbreviation factory makes a method
    friend void PrintTo(const TFactoryCase &c, std::ostream *os) { *os << c.Name; }
};

class SurnameFactoryTest : public ::testing::TestWithParam<TFactoryCase>
{
};

// Both factories get the same text, so one case shows that each factory accepts its own GUID and
// rejects the other's.
TEST_P(SurnameFactoryTest, CreatesOnlyForItsOwnGUID)
{
    const TFactoryCase &c = GetParam();
    const QString text = U(c.GUIDText);

    std::unique_ptr<TSurnameManager> manager = TSurnameManagerFactory::CreateSurnameManager(text);
    EXPECT_EQ(manager != nullptr, c.SurnameManager);
    if (manager) {
        EXPECT_NE(dynamic_cast<TChineseSurnameManager *>(manager.get()), nullptr);
        // The object reports the canonical GUID even when the text was lower case or had no braces
        // or dashes.
        EXPECT_EQ(manager->GetSurnameManagerGUID(), QUuid::fromString(U(CSurnameGUID)));
    }

    std::unique_ptr<TAbbrArithmetic> abbr = TAbbrArithmeticFactory::CreateAbbrArithmetic(text);
    EXPECT_EQ(abbr != nullptr, c.AbbrArithmetic);
    if (abbr) {
        EXPECT_NE(dynamic_cast<TChineseAbbrArithmetic *>(abbr.get()), nullptr);
        EXPECT_EQ(abbr->GetAbbrArithmeticGUID(), QUuid::fromString(U(CAbbrGUID)));
    }
}

// The text is parsed as a GUID: the case of hex digits does not matter and digits alone are
// accepted, but surrounding blanks or trailing text make it fail, and the null GUID matches
// nothing.
const TFactoryCase FactoryCases[] = {
    {"Empty", "", false, false},
    {"NoGUID", "Chinese", false, false},
    {"BracesOnly", "{}", false, false},
    {"OtherGUID", COtherGUID, false, false},
    {"NullGUID", "{00000000-0000-0000-0000-000000000000}", false, false},
    {"SurnameGUID", CSurnameGUID, true, false},
    {"SurnameGUIDLowerCase", "{053e96c7-6e09-4ef3-a722-cd818a949c7e}", true, false},
    {"SurnameGUIDDigitsOnly", "053E96C76E094EF3A722CD818A949C7E", true, false},
    {"AbbrGUID", CAbbrGUID, false, true},
    {"AbbrGUIDPadded", " {9FBBC9F2-6363-48AF-AFF7-D62C7B026CAB} x", false, false},
};

INSTANTIATE_TEST_SUITE_P(Guids, SurnameFactoryTest, ::testing::ValuesIn(FactoryCases),
                         [](const auto &info) { return std::string(info.param.Name); });

// The QUuid overloads follow the same rule: each factory rejects the other's GUID and the null
// QUuid.
TEST(SurnameFactory, GUIDOverloads)
{
    EXPECT_NE(TSurnameManagerFactory::CreateSurnameManager(TChineseSurnameManager::GUID), nullptr);
    EXPECT_EQ(TSurnameManagerFactory::CreateSurnameManager(TChineseAbbrArithmetic::GUID), nullptr);
    EXPECT_EQ(TSurnameManagerFactory::CreateSurnameManager(QUuid()), nullptr);
    EXPECT_NE(TAbbrArithmeticFactory::CreateAbbrArithmetic(TChineseAbbrArithmetic::GUID), nullptr);
    EXPECT_EQ(TAbbrArithmeticFactory::CreateAbbrArithmetic(TChineseSurnameManager::GUID), nullptr);
    EXPECT_EQ(TAbbrArithmeticFactory::CreateAbbrArithmetic(QUuid()), nullptr);
}

// --- The surname table -----------------------------------------------------

TEST(SurnameTable, ShapeAndPositions)
{
    // The 437 entries are 407 one-character surnames followed by 30 compound ones.
    constexpr int count = int(std::size(ChineseSurnameTable));
    ASSERT_EQ(count, 437);
    int twoReadings = 0;
    for (int i = 0; i < count; ++i) {
        const QString surname = QString::fromUtf16(ChineseSurnameTable[i].Surname);
        // Initials holds one or more readings separated by ';', with one letter for each character
        // of the surname.
        const QStringList readings = QString::fromLatin1(ChineseSurnameTable[i].Initials).split(QLatin1Char(';'));
        // One-character surnames first, then the compound ones.
        EXPECT_EQ(surname.size(), i < 407 ? 1 : 2) << i + 1;
        for (const QString &reading : readings)
            EXPECT_EQ(reading.size(), surname.size()) << i + 1 << " " << qPrintable(reading);
        if (readings.size() == 2)
            ++twoReadings;
    }
    // Exactly 12 entries have two readings, and none have more.
    EXPECT_EQ(twoReadings, 12);

    TChineseSurnameManager manager;
    // Positions are 1-based, with 0 for an unknown text; 司马 at 409 is the second compound entry
    // (407 + 2), and 司空 at 437 is the last.
    EXPECT_EQ(manager.MaxSurnameWideStrLen(), 2);
    EXPECT_EQ(manager.SurnamePosition(U("赵")), 1);
    EXPECT_EQ(manager.SurnamePosition(U("司")), 259);
    EXPECT_EQ(manager.SurnamePosition(U("司马")), 409);
    EXPECT_EQ(manager.SurnamePosition(U("司空")), 437);
    EXPECT_EQ(manager.SurnamePosition(U("三")), 0);
    // Surnames that stand twice answer their first place, with the same initials.
    for (const char *twice : {"柯", "于", "郁"}) {
        const int first = manager.SurnamePosition(U(twice));
        ASSERT_GT(first, 0) << twice;
        int second = 0;
        // Because positions are 1-based, starting at i = first begins with the entry after the
        // first occurrence; i + 1 turns the index back into a position.
        for (int i = first; i < count && !second; ++i)
            if (QString::fromUtf16(ChineseSurnameTable[i].Surname) == U(twice))
                second = i + 1;
        ASSERT_GT(second, first) << twice;
        // first - 1 and second - 1 turn the positions back into table indices.
        EXPECT_STREQ(ChineseSurnameTable[first - 1].Initials, ChineseSurnameTable[second - 1].Initials);
    }
}

// --- IsSurname and GetSurnameAbbr ------------------------------------------

struct TSurnameCase
{
    const char *Name;
    const char *Text;
    const char *Initials; // readings separated by ';'; "" when no surname
    friend void PrintTo(const TSurnameCase &c, std::ostream *os) { *os << c.Name; }
};

class SurnameLookupTest : public ::testing::TestWithParam<TSurnameCase>
{
protected:
    // gtest builds a new fixture for each parameter, so every case gets its own manager.
    TChineseSurnameManager FManager;
};

TEST_P(SurnameLookupTest, RecognisesAndGivesInitials)
{
    const TSurnameCase &c = GetParam();
    const QString text = U(c.Text);
    // An empty Initials means "not a surname": the expected list is empty, so IsSurname must be
    // false and GetSurnameAbbr must return nothing.
    const QStringList expected =
        *c.Initials ? QString::fromLatin1(c.Initials).split(QLatin1Char(';')) : QStringList();
    EXPECT_EQ(FManager.IsSurname(text), !expected.isEmpty());
    EXPECT_EQ(FManager.GetSurnameAbbr(text), expected);
}

// Only a whole text that equals a table surname counts, so a full name, a leading blank, a
// reversed compound or the traditional form 趙 are all rejected; expected readings follow the
// table's order, e.g. 单于 gives dy before cy.
const TSurnameCase SurnameCases[] = {
    // Chinese one-character surnames
    {"Zhao", "赵", "z"},
    {"Zhang", "张", "z"},
    {"Chu", "褚", "c;z"},
    {"Le", "乐", "l;y"},
    {"Zeng", "曾", "z"},
    {"Shan", "单", "d;s"},
    {"KeTwice", "柯", "k"},
    {"YuTwice", "于", "y"},
    // Chinese compound surnames
    {"Ouyang", "欧阳", "oy"},
    {"Sima", "司马", "sm"},
    {"Si", "司", "s"},
    {"Zhangsun", "长孙", "cs;zs"},
    {"Yuchi", "尉迟", "yc"},
    {"Tantai", "澹台", "dt;tt"},
    {"Chanyu", "单于", "dy;cy"},
    {"Moqi", "万俟", "wq"},
    {"Sikong", "司空", "sk"},
    // No surnames: whole texts only, exact characters
    {"Given", "三", ""},
    {"FullName", "张三", ""},
    {"SimaGuang", "司马光", ""},
    {"ReversedCompound", "马司", ""},
    {"WithBlank", " 张", ""},
    {"Empty", "", ""},
    {"Traditional", "趙", ""},
    {"Western", "Smith", ""},
    {"WesternPrefix", "van der Berg", ""},
    {"WesternSuffix", "King Jr.", ""},
    {"Latin", "z", ""},
    {"Cyrillic", "Иванов", ""},
    {"Japanese", "やまだ", ""},
};

INSTANTIATE_TEST_SUITE_P(Names, SurnameLookupTest, ::testing::ValuesIn(SurnameCases),
                         [](const auto &info) { return std::string(info.param.Name); });

// The surname initials mostly agree with the pinyin initials of the characters;
// the exceptions are surnames read otherwise than the character's first
// reading, which is why the surname table exists.
TEST(SurnameTable, InitialsAgreeWithPinyinTables)
{
    const QSet<QString> otherReadings = {U("钭"), U("逄"), U("阙"), U("阚"), U("曾"), U("皇甫"), U("尉迟")};
    QStringList disagreeing;
    for (const TChineseSurnameEntry &entry : ChineseSurnameTable) {
        const QString surname = QString::fromUtf16(entry.Surname);
        // With options 0 each read character yields just its initial, e.g. 张三 gives "zs", so a
        // compound surname gives two letters here.
        const QString abbr = GetChinesePinyinAbbr(surname, 0);
        // A surname agrees when the computed initials equal any of its readings; the listed
        // surnames are exempt whatever they give.
        if (!QString::fromLatin1(entry.Initials).split(QLatin1Char(';')).contains(abbr) &&
            !otherReadings.contains(surname))
            disagreeing.append(surname + QLatin1Char('=') + abbr);
    }
    EXPECT_TRUE(disagreeing.isEmpty()) << qPrintable(disagreeing.join(QLatin1Char(' ')));
}

// --- Abbreviations -----------------------------------------------------------

struct TAbbrCase
{
    const char *Name;
    const char *Source;
    const char *Abbr;
    friend void PrintTo(const TAbbrCase &c, std::ostream *os) { *os << c.Name; }
};

class ChineseAbbrTest : public ::testing::TestWithParam<TAbbrCase>
{
};

TEST_P(ChineseAbbrTest, GivesTheInitials)
{
    const TAbbrCase &c = GetParam();
    // A new object for each case, so no state carries over between texts.
    TChineseAbbrArithmetic abbr;
    EXPECT_EQ(abbr.GetAbbr(U(c.Source)), U(c.Abbr));
}

// GetAbbr trims surrounding whitespace and keeps single-byte characters. GBK characters without a
// reading and characters GBK cannot encode both become '?'. Number rows give digits (⒛ gives
// "20"), and Greek letters give lower-case Latin letters, with θ, φ, χ and ψ taking two letters
// each and Ω giving "o".
const TAbbrCase AbbrCases[] = {
    // Chinese names
    {"ZhangSan", "张三", "zs"},
    {"FourSurnames", "赵钱孙李", "zqsl"},
    {"OuyangXiu", "欧阳修", "oyx"},
    {"SimaGuang", "司马光", "smg"},
    {"ZhugeLiang", "诸葛亮", "zgl"},
    {"ChinaCountry", "中国", "zg"},
    {"TraditionalInGBK", "趙錢", "zq"},
    {"NameWithLatin", "张三Tom", "zsTom"},
    // Western names: every single-byte character stays
    {"Western", "John Smith", "John Smith"},
    {"WesternPrefix", "Ludwig van Beethoven", "Ludwig van Beethoven"},
    {"WesternSuffix", "Martin Luther King, Jr.", "Martin Luther King, Jr."},
    {"Irish", "Sean O'Brien III", "Sean O'Brien III"},
    {"LettersBlankDigit", "abc 1", "abc 1"},
    {"Trimmed", "  \t张三 \r\n", "zs"},
    // GBK characters without a reading
    {"Punctuation", "张三。", "zs?"},
    {"Symbol", "※", "?"},
    {"PinyinLetterInGBK", "José", "Jos?"},
    {"Cyrillic", "Иван", "????"},
    {"Kana", "やまだ", "???"},
    // Characters GBK cannot hold come out as '?'
    {"NotInGBK", "Straße", "Stra?e"},
    {"Arabic", "محمد", "????"},
    {"Emoji", "A\U0001F600B", "A?B"},
    {"Hangul", "김", "?"},
    // Special rows of the code page
    {"Numbers", "①⑵⒈Ⅻⅰ", "121121"},
    {"LargeNumbers", "⒛⒇㈩", "202010"},
    {"FullWidth", "ＡＢ１！", "AB1!"},
    {"FullWidthBlank", "Ａ　Ｂ", "A?B"},
    {"GreekUpper", "ΑΒΓΘΦΧΨΩ", "abgthphkhpso"},
    {"GreekLower", "αβγθφχψω", "abgthphkhpso"},
    // Nothing at all
    {"Empty", "", ""},
    {"BlanksOnly", "   ", ""},
};

INSTANTIATE_TEST_SUITE_P(Texts, ChineseAbbrTest, ::testing::ValuesIn(AbbrCases),
                         [](const auto &info) { return std::string(info.param.Name); });

struct TOptionsCase
{
    const char *Name;
    const char *Source;
    int Options;
    const char *Abbr;
    friend void PrintTo(const TOptionsCase &c, std::ostream *os) { *os << c.Name; }
};

class PinyinAbbrOptionsTest : public ::testing::TestWithParam<TOptionsCase>
{
};

TEST_P(PinyinAbbrOptionsTest, FollowsTheOptionBits)
{
    const TOptionsCase &c = GetParam();
    // Only the Pinyin function is called here, with the option bits given directly rather than
    // through TChineseAbbrArithmetic.
    EXPECT_EQ(GetChinesePinyinAbbr(U(c.Source), c.Options), U(c.Abbr));
}

// With options 0 only letters and digits survive: "张三, No.1 ※" loses the comma, blanks, period and
// symbol and gives "zsNo1". paoFullSyllable writes whole syllables, paoAllSingleByte keeps blanks
// and punctuation, paoQuestionMark marks unread characters with '?', and any negative value gives
// "".
const TOptionsCase OptionsCases[] = {
    {"LettersDigitsOnly", "张三, No.1 ※", 0, "zsNo1"},
    {"Syllables", "张三", paoFullSyllable, "zhangsan"},
    {"LongSyllables", "庄双创", paoFullSyllable, "zhuangshuangchuang"},
    {"SyllablesKeepAll", "欧阳 修!", paoFullSyllable | paoAllSingleByte, "ouyang xiu!"},
    {"QuestionMarks", "张※三。", paoQuestionMark, "z?s?"},
    {"NoQuestionMarks", "张※三。", 0, "zs"},
    {"FullWidthLettersOnly", "Ａ！１", 0, "A1"},
    {"GreekWithoutBit", "Ω", 0, "o"},
    {"NumbersWithoutBit", "①", 0, "1"},
    {"NotInGBKDropped", "Straße", 0, "Strae"},
    {"AccentedDropped", "José", 0, "Jos"},
    {"Negative", "张三", -1, ""},
    {"NegativeLatin", "abc", -6, ""},
};

INSTANTIATE_TEST_SUITE_P(Options, PinyinAbbrOptionsTest, ::testing::ValuesIn(OptionsCases),
                         [](const auto &info) { return std::string(info.param.Name); });

// Byte sequences GBK text never has still come out without harm.
TEST(PinyinAbbrBytes, OddByteSequences)
{
    // Question marks and all single-byte characters on, so these results show what each odd byte
    // turns into.
    const int all = paoQuestionMark | paoAllSingleByte;
    // A lone lead byte at the end is a single-byte character.
    EXPECT_EQ(GetGBKPinyinAbbr(QByteArray("ab\xD5"), all), U("ab") + QChar(0xD5));
    // A lone lead byte at the end is read as Latin-1: 0xD5 is a letter and stays even with options
    // 0, while 0x81 is a control character, dropped with 0 and trimmed with all.
    EXPECT_EQ(GetGBKPinyinAbbr(QByteArray("ab\xD5"), 0), U("ab") + QChar(0xD5)); // a letter of Latin-1
    EXPECT_EQ(GetGBKPinyinAbbr(QByteArray("ab\x81"), 0), U("ab"));
    EXPECT_EQ(GetGBKPinyinAbbr(QByteArray("ab\x81"), all), U("ab")); // a control character, trimmed
    // A lead byte before a byte below 0x40: both single-byte characters.
    EXPECT_EQ(GetGBKPinyinAbbr(QByteArray("\xD5" "1"), 0), QString(QChar(0xD5)) + U("1"));
    // Trail bytes outside the table.
    EXPECT_EQ(GetGBKPinyinAbbr(QByteArray("\xD5\xFF"), all), U("?"));
    // A lead byte from a symbol row with a trail byte outside the table still counts as one unread
    // character, not as two single bytes.
    EXPECT_EQ(GetGBKPinyinAbbr(QByteArray("\xA2\xFF"), all), U("?"));
    EXPECT_EQ(GetGBKPinyinAbbr(QByteArray("\xA2\x50"), all), U("?"));
    EXPECT_EQ(GetGBKPinyinAbbr(QByteArray("\xA6\xB9"), all), U("?"));
    // The same pair without the question-mark bit leaves nothing behind.
    EXPECT_EQ(GetGBKPinyinAbbr(QByteArray("\xA6\xB9"), 0), U(""));
    EXPECT_EQ(GetGBKPinyinAbbr(QByteArray("\xA2\xAB"), all), U("")); // between the number groups
    // Every byte pair: never more than three characters per byte.
    QByteArray every;
    // Every lead byte from 0x80 to 0xFF paired with every trail byte: 128 × 256 pairs, 65536 bytes
    // in all.
    for (int lead = 0x80; lead <= 0xFF; ++lead)
        for (int trail = 0x00; trail <= 0xFF; ++trail)
            every.append(char(lead)).append(char(trail));
    for (int options : {0, 1, 2, 4, 7}) {
        const QString abbr = GetGBKPinyinAbbr(every, options);
        // Output stays within three characters per input byte for each option set tried, including
        // 0, and is never empty.
        EXPECT_LE(abbr.size(), 3 * every.size()) << options;
        EXPECT_FALSE(abbr.isEmpty()) << options;
    }
}

} // namespace

} // namespace SurnamesTests
