#pragma once

#include "records/names/AbbrArithmetic.h"

#include <QtCore/QByteArray>

// Option bits of GetChinesePinyinAbbr.
enum : int {
    // Each Chinese character's syllable (at most its first 6 letters) instead
    // of its first letter.
    paoFullSyllable = 1,
    // "?" for a double-byte character without a syllable instead of nothing.
    paoQuestionMark = 2,
    // Every single-byte character kept instead of only letters and digits.
    paoAllSingleByte = 4,
};

// The text of each numbered symbol of the GBK row with lead byte 0xA2, by
// trail byte 0xA1 to 0xFE ("1" to "20"; the empty text between the groups).
extern const char *const GBKNumberTextTable[0xFE - 0xA1 + 1];
// The Latin texts of the 24 Greek letters in alphabet order (GBK lead byte
// 0xA6: upper case at trail bytes 0xA1 to 0xB8, lower case at 0xC1 to 0xD8).
extern const char *const GreekLetterTextTable[24];

// The pinyin initials (or syllables, by AOptions) of the text, read through
// the GBK code page. A negative AOptions gives the empty text.
QString GetChinesePinyinAbbr(const QString &ASource, int AOptions);
// The same for text already converted to GBK bytes (ASource's bytes).
QString GetGBKPinyinAbbr(const QByteArray &AGBKBytes, int AOptions);

// The abbreviation method of Chinese text: the first letters of the pinyin
// readings, "?" for characters without one, every single-byte character kept.
class TChineseAbbrArithmetic : public TAbbrArithmetic
{
public:
    static const QUuid GUID; // {9FBBC9F2-6363-48AF-AFF7-D62C7B026CAB}

    QUuid GetAbbrArithmeticGUID() const override;
    QString GetAbbr(const QString &ASource) const override; // GetChinesePinyinAbbr(ASource, 6)
};
