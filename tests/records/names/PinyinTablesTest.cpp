/*
 * Checks the tables that map a GBK character to a Pinyin syllable. Each character case is encoded
 * to GBK through TCodePage, and its two bytes are looked up both through GBKPinyinIndex and
 * directly in GBKPinyinIndexTable. The resulting index then names a string in PinyinSyllableTable.
 * Other tests check that the syllable table is ordered and that the index table has empty cells
 * and ignores bytes outside its range.
 */
#include "records/names/PinyinTables.h"

#include "platform/core/CodePage.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

namespace {

// One case: a character, its expected GBK lead and trail bytes, the syllable index of its cell and
// that syllable; Name only labels the test instance.
struct TCellCase
{
    const char *Name;
    const char *Character;
    unsigned char Lead;
    unsigned char Trail;
    int Index;
    const char *Syllable;
    friend void PrintTo(const TCellCase &c, std::ostream *os) { *os << c.Name; }
};

class PinyinTablesCellTest : public ::testing::TestWithParam<TCellCase>
{
};

TEST_P(PinyinTablesCellTest, CharacterHasItsSyllable)
{
    const TCellCase &c = GetParam();
    // The character reaches the cell through iconv's GBK.
    const QByteArray bytes = TCodePage::Encode(QString::fromUtf8(c.Character), QStringLiteral("GBK"));
    // ASSERT rather than EXPECT, so a character that does not encode to exactly two bytes stops
    // the case before its bytes are used to index the table.
    ASSERT_EQ(bytes.size(), 2);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), c.Lead);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), c.Trail);
    EXPECT_EQ(GBKPinyinIndex(c.Lead, c.Trail), c.Index);
    // The raw table is indexed from lead 0x81 and trail 0x40, e.g. 赵 at 0xD5 0xD4 is row 0x54
    // (84), column 0x94 (148), holding 371.
    EXPECT_EQ(GBKPinyinIndexTable[c.Lead - 0x81][c.Trail - 0x40], c.Index);
    EXPECT_STREQ(PinyinSyllableTable[c.Index], c.Syllable);
}

// Lv, Nv and Cen have indices past 393 (404, 405, 399) because their syllables sit after the
// alphabetical run of the syllable table.
const TCellCase CellCases[] = {
    {"Zhao", "赵", 0xD5, 0xD4, 371, "zhao"},
    {"Qian", "钱", 0xC7, 0xAE, 243, "qian"},
    {"Zhong", "中", 0xD6, 0xD0, 376, "zhong"},
    {"Guo", "国", 0xB9, 0xFA, 104, "guo"},
    {"A", "啊", 0xB0, 0xA1, 1, "a"},
    {"Zuo", "做", 0xD7, 0xF6, 393, "zuo"},
    {"Lv", "吕", 0xC2, 0xC0, 404, "lv"},
    {"Nv", "女", 0xC5, 0xAE, 405, "nv"},
    {"Cen", "岑", 0xE1, 0xAF, 399, "cen"},
};

INSTANTIATE_TEST_SUITE_P(Cells, PinyinTablesCellTest, ::testing::ValuesIn(CellCases),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(PinyinTables, SyllableTable)
{
    // Index 0 holds "", the value every cell without a reading has.
    EXPECT_STREQ(PinyinSyllableTable[0], "");
    const char *const first[] = {"a", "ai", "an", "ang", "ao", "ba"};
    for (int i = 0; i < 6; ++i)
        EXPECT_STREQ(PinyinSyllableTable[i + 1], first[i]);
    // 1 to 393 in alphabetical order, lower-case letters, at most six of them.
    for (int i = 1; i <= 393; ++i) {
        const char *syllable = PinyinSyllableTable[i];
        ASSERT_GT(std::strlen(syllable), 0u) << i;
        EXPECT_LE(std::strlen(syllable), 6u) << i;
        for (const char *p = syllable; *p; ++p)
            EXPECT_TRUE(*p >= 'a' && *p <= 'z') << i;
        if (i > 1) {
            EXPECT_LT(std::strcmp(PinyinSyllableTable[i - 1], syllable), 0) << i;
        }
    }
    EXPECT_STREQ(PinyinSyllableTable[393], "zuo");
    // Positions 394 to 405 hold syllables kept outside the alphabetical run, beginning with an
    // empty one at 394.
    const char *const extra[] = {"", "ei", "m", "n", "dia", "cen", "nou", "jv", "qv", "xv", "lv", "nv"};
    for (int i = 0; i < 12; ++i)
        EXPECT_STREQ(PinyinSyllableTable[394 + i], extra[i]) << 394 + i;
}

TEST(PinyinTables, IndexTable)
{
    int nonZero = 0;
    for (int row = 0; row < GBKPinyinRowCount; ++row)
        for (int column = 0; column < GBKPinyinColumnCount; ++column) {
            const int index = GBKPinyinIndexTable[row][column];
            // Every cell is either 0 or a valid position in PinyinSyllableTable.
            EXPECT_LE(index, PinyinSyllableCount);
            EXPECT_NE(index, 394) << "the empty syllable";
            if (index)
                ++nonZero;
        }
    // Every ideograph of GBK with a Mandarin reading in the Unihan database.
    EXPECT_EQ(nonZero, 20893);
    // The column of trail byte 0x7F holds no character.
    for (int row = 0; row < GBKPinyinRowCount; ++row)
        EXPECT_EQ(GBKPinyinIndexTable[row][0x7F - 0x40], 0);
    // Rows of symbols hold no syllables.
    for (int trail = 0xA1; trail <= 0xFE; ++trail) {
        EXPECT_EQ(GBKPinyinIndex(0xA1, trail), 0);
        EXPECT_EQ(GBKPinyinIndex(0xA3, trail), 0);
    }
    // Outside the table.
    EXPECT_EQ(GBKPinyinIndex(0x80, 0xA1), 0);
    // Lead bytes 0x80 and 0xFF and trail bytes 0x3F and 0xFF lie outside the table's rows and
    // columns, and give 0 instead of reading past it.
    EXPECT_EQ(GBKPinyinIndex(0xFF, 0xA1), 0);
    EXPECT_EQ(GBKPinyinIndex(0xD5, 0x3F), 0);
    EXPECT_EQ(GBKPinyinIndex(0xD5, 0xFF), 0);
    // The extension areas of GBK have readings too (U+4E02, read kao).
    EXPECT_STREQ(PinyinSyllableTable[GBKPinyinIndex(0x81, 0x40)], "kao");
}

} // namespace
