#pragma once

#include "foundation/i18n/KwLanguageStrings.h"
#include "foundation/files/UTF8IniFile.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

// A language file: a UTF-8 INI file with byte-order mark (a file without the
// mark reads as empty), read whole when the object is made. Section
// "General" is the header that describes the language and its fonts;
// "Strings" and "kwStrings" hold the two string catalogues; every other
// section holds the texts of one window class. Values of several lines stand
// on one line with "{CrLf}" for each line break.
//
// The header's properties read and write section "General"; writing changes
// the memory copy only (SaveIniFile writes the file). Every read goes through
// ReadString, so that a language file kept in memory by a test answers the
// same way.
class TkwLanguageIniFile : public TUTF8IniFile, public IkwLanguageStrings
{
public:
    // Loads the language file AFileName (a missing file gives an empty one;
    // an empty name makes one in memory only).
    explicit TkwLanguageIniFile(const QString &AFileName = QString());
    ~TkwLanguageIniFile() override;

    using TUTF8IniFile::ReadString;
    bool ReadString(const QString &ASection, const QString &AName, QString &AValue) const override;

    // "LanguageName": the language's own name; empty by default.
    QString LanguageName() const;
    void SetLanguageName(const QString &AValue);
    // "LangID": the primary language as hexadecimal digits ("09"); 9 when
    // missing or not hexadecimal. Written with upper-case digits, at least two.
    int LangID() const;
    void SetLangID(int AValue);
    // "SubLangIDs": hexadecimal items joined by "," without blanks; an item
    // that is not hexadecimal (" 0C" with its blank) counts as 0.
    QList<int> SubLangIDs() const;
    void SetSubLangIDs(const QList<int> &AValue);
    // The same two keys as raw text.
    QString ISO3LangID() const;
    void SetISO3LangID(const QString &AValue);
    QStringList ISO3SubLangIDs() const;
    void SetISO3SubLangIDs(const QStringList &AValue);
    QString TranslatorName() const;
    void SetTranslatorName(const QString &AValue);
    QString TranslatorEmail() const;
    void SetTranslatorEmail(const QString &AValue);
    // "UseSystemFont": an integer, 0 false and any other true; true when
    // missing or not a number.
    bool UseSystemFont() const;
    void SetUseSystemFont(bool AValue);
    // "FontSize" in points; the menu font's size by default.
    int FontSize() const;
    void SetFontSize(int AValue);
    // The sizes of windows with large text. With the system font: the menu
    // font's size plus "LargerFontSizeInc" (2) or "LargestFontSizeInc" (2 on
    // a Far-East or Middle-East system, else 4; also for a negative or
    // unreadable increment). Otherwise "LargerFontSize" (10) and
    // "LargestFontSize" (12) as stored.
    int LargerFontSize() const;
    void SetLargerFontSize(int AValue);
    int LargestFontSize() const;
    void SetLargestFontSize(int AValue);
    // "FontName"; the menu font's family by default.
    QString FontName() const;
    void SetFontName(const QString &AValue);
    // "FontCharset": the character set of the language's text (134: GB2312),
    // which names the code page of its text that is not Unicode; 1 (the
    // default set) by default.
    int FontCharset() const;
    void SetFontCharset(int AValue);

    // The header's section name, "General".
    static const QString CGeneral;

private:
    QString ReadHeader(const char *AKey, const QString &ADefault) const;
    int ReadHeaderInteger(const char *AKey, int ADefault) const;
    void WriteHeader(const char *AKey, const QString &AValue);
};
