#pragma once

#include "foundation/KwLanguageStrings.h"
#include "platform/core/Sole.h"
#include "platform/core/TObject.h"

#include <QtCore/QString>

#include <memory>

// The program's translation engine: knows the current language and its loaded
// language file, and answers the lookups of the string catalogues. While the
// language is English the catalogues keep their built-in texts and no file is
// read.
class TkwMultiLang : public TObject
{
public:
    // The one engine; created on the first call that passes true, nullptr when
    // it does not exist and ACreate is false.
    static TkwMultiLang *Sole(bool ACreate = true);

    ~TkwMultiLang() override;
    TkwMultiLang(const TkwMultiLang &) = delete;
    TkwMultiLang &operator=(const TkwMultiLang &) = delete;

    // The current language file's name ("English.lng" until one was chosen).
    QString CurrLanguageFileName() const;
    // True when no language file is loaded or the current file is "English.lng"
    // (letter case ignored).
    bool CurrIsEnglishLanguage() const;
    // Whether a language file is loaded.
    bool LanguageFileLoaded() const { return FLanguageIniFile != nullptr; }

    // Makes AFileName (a file name without folder) the current language and
    // ALanguageFile its loaded texts; nullptr means that no file is loaded.
    void SetLanguageFile(const QString &AFileName, std::unique_ptr<IkwLanguageStrings> ALanguageFile);

    // Product catalogue lookup (section "Strings").
    QString GetString(const QString &AName, const QString &ADefaultValue) const;
    // Library catalogue lookup (section "kwStrings").
    QString GetKwString(const QString &AName, const QString &ADefaultValue) const;
    // The raw value of any key of the loaded file; ADefaultValue when no file is
    // loaded or the key is missing.
    QString GetSectionValue(const QString &ASection, const QString &AName,
                            const QString &ADefaultValue) const;

    // Every carriage return and line feed pair becomes "{CrLf}", so that a text
    // of several lines fits on one line of a language file.
    static QString Format(const QString &AStr);
    // Every "{CrLf}" (exact letter case) becomes a carriage return and line feed.
    static QString UnFormat(const QString &AStr);

private:
    friend class TSole<TkwMultiLang>;
    TkwMultiLang();

    // A catalogue lookup: the default while English, else the file's value (or
    // the default when missing) with its line-break markers expanded.
    QString GetCatalogueString(const QString &ASection, const QString &AName,
                               const QString &ADefaultValue) const;

    QString FCurrLanguageFileName;
    std::unique_ptr<IkwLanguageStrings> FLanguageIniFile;
};
