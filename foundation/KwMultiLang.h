#pragma once

#include "foundation/KwLanguageStrings.h"
#include "platform/core/Sole.h"
#include "platform/core/TObject.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <memory>

class IAppLanguageChangedListener;
class QObject;
class QWidget;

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

    // Listeners told at the start of every language switch, before the new
    // language file is loaded (the local settings of the language). A
    // listener is added once; removing one that is not registered does
    // nothing. The engine does not own them.
    void RegisterPrimaryListener(IAppLanguageChangedListener *AListener);
    void UnRegisterPrimaryListener(IAppLanguageChangedListener *AListener);
    const QList<IAppLanguageChangedListener *> &PrimaryListeners() const { return FPrimaryListeners; }

    // Listeners told at the end of every language switch, after the windows
    // were translated. A listener is added once; removing one that is not
    // registered does nothing. The engine does not own them.
    void RegisterAppLanguageChangedListener(IAppLanguageChangedListener *AListener);
    void UnRegisterAppLanguageChangedListener(IAppLanguageChangedListener *AListener);
    const QList<IAppLanguageChangedListener *> &AppLanguageChangedListeners() const
    {
        return FAppLanguageChangedListeners;
    }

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

    // Translation of one form, frame or data module: the hooks around the
    // component walk and the language-changed call after it.
    enum class TLocalizeTarget { Form, Frame, DataModule };
    void LocalizeTarget(QObject *ATarget, TLocalizeTarget AKind, bool ARaiseAppLanguageChanged,
                        const QString &ASection);
    // The component walk over the texts of AComponent from section ASection
    // (its class name when empty); nothing while no language file is loaded.
    // So far it translates a form's caption; the walk over the owned
    // components comes with the loading of language files.
    void LocalizeComponent(QObject *AComponent, bool AIsForm, bool ARaiseAppLanguageChanged,
                           const QString &ASection);
    // Clears the marks of SuppressLocalize (before and after the forms of a
    // language switch are translated).
    void ClearLocalizeMarks();

    QString FCurrLanguageFileName;
    std::unique_ptr<IkwLanguageStrings> FLanguageIniFile;
    // Forms marked by SuppressLocalize; guarded pointers, so a form closed
    // during a switch leaves no dangling entry.
    QList<QPointer<QObject>> FLocalizedForms;
    QList<IAppLanguageChangedListener *> FPrimaryListeners;
    QList<IAppLanguageChangedListener *> FAppLanguageChangedListeners;
};
