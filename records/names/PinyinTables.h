#pragma once

#include <cstdint>

// Pinyin syllables, indexed 1 to 405 (index 0 is no syllable): 1 to 393 the
// syllables of standard Mandarin pinyin in alphabetical order, 394 the empty
// text, 395 to 405 "ei", "m", "n", "dia", "cen", "nou", "jv", "qv", "xv",
// "lv", "nv" (v stands for u with diaeresis).
constexpr int PinyinSyllableCount = 405;
extern const char *const PinyinSyllableTable[PinyinSyllableCount + 1];

// The syllable index of every double-byte GBK character: row = lead byte -
// 0x81 (0x81 to 0xFE), column = trail byte - 0x40 (0x40 to 0xFE); 0 where the
// cell holds no Chinese character with a reading.
constexpr int GBKPinyinRowCount = 126;
constexpr int GBKPinyinColumnCount = 191;
extern const std::uint16_t GBKPinyinIndexTable[GBKPinyinRowCount][GBKPinyinColumnCount];

// The syllable index of the character (ALead, ATrail); 0 outside the table.
int GBKPinyinIndex(unsigned char ALead, unsigned char ATrail);
