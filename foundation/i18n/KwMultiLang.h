#pragma once

#include "foundation/i18n/KwLanguageFileInfo.h"
#include "platform/core/Sole.h"
#include "platform/core/TObject.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>

class IAppLanguageChangedListener;
class QFont;
class QLocale;
class QObject;
class QWidget;
class TkwLanguageIniFile;
class TkwSectionReader;

// The program's translation engine. It finds the language files ("*.lng" in
// the program's language folder), chooses the language at start-up from the
// user's last choice or the user's locale, loads the chosen file, translates
// every form, frame and data module from the file's section named after its
// class, answers the lookups of the two string catalogues, and switches the
// whole user interface to another language while the program runs.
//
// English is built in: while English is the language and no file has been
// loaded, no file is read, windows keep their texts and fonts, and the
// catalogues give their built-in texts.
//
// A switch (Localize with a file name) tells the primary listeners first
// (the language's local settings), then loads the file, translates every
// open form (except those a listener marked with SuppressLocalize) and data
// module, calling AppLanguageChanged of each that implements the listener,
// and tells the app-language-changed listeners last. Main thread only.
class TkwMultiLang : public TObject
{
public:
    // The one engine; created on the first call that passes true, nullptr when
    // it does not exist and ACreate is false.
    static TkwMultiLang *Sole(bool ACreate = true);

    ~TkwMultiLang() override;
    TkwMultiLang(const TkwMultiLang &) = delete;
    TkwMultiLang &operator=(const TkwMultiLang &) = delete;

    // ---- The language ----------------------------------------------------------
    // The current language file's name ("English.lng" until one was chosen).
    QString CurrLanguageFileName() const;
    // The loaded file's "LanguageName"; empty with no file.
    QString CurrLanguageName() const;
    // True when no language file is loaded or the current file is "English.lng"
    // (letter case ignored).
    bool CurrIsEnglishLanguage() const;
    // A file is loaded and the current file is "Chinese_Simpl.lng" or
    // "Chinese_Trad.lng" (either for the first; letter case ignored).
    bool CurrIsChineseLanguage() const;
    bool CurrIsSimplChineseLanguage() const;
    bool CurrIsTradChineseLanguage() const;
    // Whether a language file is loaded.
    bool LanguageFileLoaded() const { return FLanguageIniFile != nullptr; }
    // The loaded file's LangID (9 with no file) and SubLangIDs (none).
    int GetCurrLangID() const;
    QList<int> GetCurrSubLangIDs() const;
    // The loaded file's sizes for windows with large text; 10 and 12 with no file.
    int GetLargerFontSize() const;
    int GetLargestFontSize() const;
    QString GetTranslatorName() const;
    // The locale of the language in use, which picks Qt's own translation:
    // the language's own locale (its LangID with its first SubLangID:
    // Chinese 0x04 with 0x02 is zh_CN; en_US for English without a language
    // file), or the user's default locale when that is of the same language
    // and script (en_GB for an English file, zh_SG for Simplified Chinese,
    // but not zh_TW).
    QLocale CurrLocale() const;
    // The locale whose collation orders texts shown to a person
    // (TTextCollation). In English the user's default locale, whose
    // tailoring the English alphabet leaves alone (Å, Ä and Ö after Z for
    // sv_SE, Chinese names in pinyin for zh_CN), and CurrLocale (en_US)
    // where that names no language (C, POSIX); in another language
    // CurrLocale (pinyin for Chinese whatever the user's locale).
    QLocale CurrCollationLocale() const;
    // The code page (iconv name) that text of the language in use comes in
    // where it is not Unicode (a comma-separated file of a Chinese
    // spreadsheet program): the code page of the loaded file's FontCharset
    // (134: GBK), else the process-wide ANSI code page. Only what is read
    // from outside is decoded so; stored text keeps the process-wide one.
    QString CurrAnsiCodePage() const;

    // ---- Choosing and switching ------------------------------------------------
    // Switches to GetLastUsedLanguageFileName; called once at start-up.
    void Localize();
    // Switches the user interface to the language file ALanguageFileName (a
    // file name without folder, such as "German.lng"). A file that is missing
    // or lacks its byte-order mark loads as an empty file. The choice is
    // remembered in "Language.ini" (a folder that cannot be written is
    // logged, never an error).
    void Localize(const QString &ALanguageFileName);
    // The language file to use: the one "Language.ini" names when it exists;
    // else the one that suits the user's locale best (then remembered); else
    // what "Language.ini" names, "English.lng" by default.
    QString GetLastUsedLanguageFileName();
    // One entry per language file of the language folder, each read from its
    // header (every file is read whole).
    TLanguageFileInfoDynArray GetLanguageFileInfos() const;
    // The index of the file that suits the user's locale best: a file of the
    // locale's primary language that lists its sub-language at once, else the
    // last file of the primary language, else the first English file; -1
    // when none suits.
    int GetBestSuitLanguageFileInfoIndex(const TLanguageFileInfoDynArray &AFileInfos) const;
    // Makes AFileName (a file name without folder) the current language and
    // ALanguageFile its loaded texts; nullptr means that no file is loaded.
    // Nothing else of a switch happens (tests put a language in place so).
    void SetLanguageFile(const QString &AFileName, std::unique_ptr<TkwLanguageIniFile> ALanguageFile);

    // ---- Lookups ---------------------------------------------------------------
    // Product catalogue lookup (section "Strings").
    QString GetString(const QString &AName, const QString &ADefaultValue) const;
    // Library catalogue lookup (section "kwStrings").
    QString GetKwString(const QString &AName, const QString &ADefaultValue) const;
    // The raw value of any key of the loaded file; ADefaultValue when no file is
    // loaded or the key is missing.
    QString GetSectionValue(const QString &ASection, const QString &AName,
                            const QString &ADefaultValue) const;
    // A raw value of section "General"; ADefaultValue when no file is loaded.
    QString ReadGeneralSetting(const QString &AName, const QString &ADefaultValue) const;
    // The lines of a section ("key=value", or the values alone) of the loaded
    // file, or, with none loaded, of the current language's file read for
    // this call.
    QStringList ReadSectionValues(const QString &ASection, bool AIncludeNames) const;

    // ---- Translating windows ----------------------------------------------------
    // Translates one form (a top-level window) from the language-file section
    // AClassName, or from the section named after the form's class (its Qt
    // class name) when AClassName is empty. A form implementing IkwLocalizable
    // gets BeginLocalize before the component walk and EndLocalize after it,
    // also when the walk raised (the error then passes on). Afterwards, when
    // ARaiseAppLanguageChanged is true and the form implements
    // IAppLanguageChangedListener, its AppLanguageChanged runs. Nothing
    // happens for nullptr. Note: a form passes three arguments; the
    // two-argument overloads below are those of frames and data modules.
    void Localize(QWidget *AForm, bool ARaiseAppLanguageChanged, const QString &AClassName);
    // The same for a frame (a widget inside a form): section = the frame's
    // class name, bracketed by its IkwLocalizable hooks.
    void Localize(QWidget *AFrame, bool ARaiseAppLanguageChanged);
    // The same for a data module, without begin and end hooks.
    void Localize(QObject *ADataModule, bool ARaiseAppLanguageChanged);

    // Marks a form as translated already in the language switch under way (a
    // form's AppLanguageChanged that translates another open form itself marks
    // it, so that the switch does not translate it twice). A marked form that
    // is destroyed drops out of the marks by itself.
    void SuppressLocalize(QWidget *AForm);
    // Whether the form is marked; false for nullptr and for destroyed forms.
    bool IsLocalized(QWidget *AForm) const;

    // With a language file loaded: AFont becomes the menu font, and unless the
    // file says to use the system font, takes the file's font name and size.
    // With no file loaded AFont stays as it is.
    void AssignFontTo(QFont &AFont) const;

    // ---- Listeners -------------------------------------------------------------
    // Listeners told at the start of every language switch, before the new
    // language file is loaded (the local settings of the language). A
    // listener is added once; removing one that is not registered does
    // nothing. The engine does not own them.
    void RegisterPrimaryListener(IAppLanguageChangedListener *AListener);
    void UnRegisterPrimaryListener(IAppLanguageChangedListener *AListener);
    const QList<IAppLanguageChangedListener *> &PrimaryListeners() const { return FPrimaryListeners; }

    // Listeners told at the end of every language switch, after the windows
    // were translated.
    void RegisterAppLanguageChangedListener(IAppLanguageChangedListener *AListener);
    void UnRegisterAppLanguageChangedListener(IAppLanguageChangedListener *AListener);
    const QList<IAppLanguageChangedListener *> &AppLanguageChangedListeners() const
    {
        return FAppLanguageChangedListeners;
    }

    // ---- Translation templates ----------------------------------------------------
    // Writes the current texts of a form, frame or data module into the loaded
    // language file, in the section named after its class, unless that section
    // exists already; the file changes in memory only (SaveLanguageFile writes
    // it). Nothing happens with no file loaded.
    void GenerateLanguageFile(QObject *AComponent);
    // The same for a window class: ACreate makes one (without translating
    // it), which is freed afterwards.
    void GenerateLanguageFile(const std::function<std::unique_ptr<QObject>()> &ACreate);
    template <class T>
    void GenerateLanguageFileOf()
    {
        GenerateLanguageFile([] { return std::unique_ptr<QObject>(new T()); });
    }
    // Writes the loaded file back to its path; raises when no file is loaded
    // or the file cannot be written (a read-only language folder).
    void SaveLanguageFile();

    // Every carriage return and line feed pair becomes "{CrLf}", so that a text
    // of several lines fits on one line of a language file.
    static QString Format(const QString &AStr);
    // Every "{CrLf}" (exact letter case) becomes a carriage return and line feed.
    static QString UnFormat(const QString &AStr);

private:
    friend class TSole<TkwMultiLang>;
    TkwMultiLang();

    // A catalogue lookup: the default while English, else the file's value (or
    // the default when missing) with its line-break markers expanded. A
    // translated format text that does not take the English text's arguments
    // gives the English text (logged once per key).
    QString GetCatalogueString(const QString &ASection, const QString &AName,
                               const QString &ADefaultValue) const;

    // Translation of one form, frame or data module: the hooks around the
    // component walk and the language-changed call after it.
    enum class TLocalizeTarget { Form, Frame, DataModule };
    void LocalizeTarget(QObject *ATarget, TLocalizeTarget AKind, bool ARaiseAppLanguageChanged,
                        const QString &ASection);
    // The component walk over the texts of AComponent from section ASection
    // (its class name when empty); nothing while no language file is loaded.
    void LocalizeComponent(QObject *AComponent, TLocalizeTarget AKind, bool ARaiseAppLanguageChanged,
                           const QString &ASection);
    // One component a window owns.
    void LocalizeOwnedComponent(QObject *AComponent, const TkwSectionReader &AReader);
    // Clears the marks of SuppressLocalize (before and after the forms of a
    // language switch are translated).
    void ClearLocalizeMarks();
    // Stores the language file's name without extension as "Language" of
    // "Language.ini" when it differs from the stored one.
    void StoreLanguageChoice(const QString &ALanguageFileName) const;
    // The language file to read when none is loaded yet.
    std::unique_ptr<TkwLanguageIniFile> OpenCurrentLanguageFile() const;
    // Orders texts and loads Qt's own translation for the language in use.
    void ApplyCurrLocale() const;

    QString FCurrLanguageFileName;
    std::unique_ptr<TkwLanguageIniFile> FLanguageIniFile;
    // Forms marked by SuppressLocalize; guarded pointers, so a form closed
    // during a switch leaves no dangling entry.
    QList<QPointer<QObject>> FLocalizedForms;
    QList<IAppLanguageChangedListener *> FPrimaryListeners;
    QList<IAppLanguageChangedListener *> FAppLanguageChangedListeners;
    // Catalogue keys whose unfit translation was logged already.
    mutable QSet<QString> FUnfitFormatKeys;
};
