#pragma once

#include <QtCore/QLocale>

// Language identifiers as language files carry them: a primary language in
// the low 10 bits (English 0x09, German 0x07, Chinese 0x04 ...) and a
// sub-language above them (US English 0x01, Simplified Chinese 0x02 ...), the
// numbering of the platform the files were first written for, mapped here
// from Qt's locales.
class TLanguageIds
{
public:
    TLanguageIds() = delete;

    static constexpr int LangEnglish = 0x09;

    // The identifier of ALocale's language and territory; 0 for a language
    // the table does not know. A territory the table does not know gets the
    // language's default sub-language 0x01.
    static int FromLocale(const QLocale &ALocale);
    // The identifier of the user's default locale (QLocale()).
    static int UserDefaultLangID();
    // The locale of a language identifier: its language in the country of
    // its sub-language (Chinese 0x02: China), or in the language's main
    // country when the table knows no country for the sub-language; the C
    // locale for a language the table does not know.
    static QLocale ToLocale(int ALangID);
    static int PrimaryLangID(int ALangID) { return ALangID & 0x3FF; }
    static int SubLangID(int ALangID) { return ALangID >> 10; }
    static int MakeLangID(int APrimary, int ASub) { return (ASub << 10) | APrimary; }

    // The user's language is written with double-byte characters (Chinese,
    // Japanese, Korean).
    static bool FarEastLanguageSupport();
    // The user's language is written right to left (Arabic, Hebrew, Persian ...).
    static bool MiddleEastLanguageSupport();
};
