/*
 * Holds the current language file and answers catalogue lookups from it, falling back to the
 * built-in texts when English is current or a key is missing. The three Localize overloads route
 * forms, frames and data modules through LocalizeTarget. LocalizeTarget brackets the component
 * walk with the IkwLocalizable hooks and then notifies the target itself. Two listener lists and a
 * guarded list of marked forms are kept for a language switch to use.
 */
#include "foundation/KwMultiLang.h"

#include "foundation/AppLanguageChangedListener.h"
#include "foundation/KwLocalizable.h"

#include <QtWidgets/QWidget>

namespace {
const QString CEnglishLanguageFileName = QStringLiteral("English.lng");
const QString CLineBreakMarker = QStringLiteral("{CrLf}");
const QString CLineBreak = QStringLiteral("\r\n");
} // namespace

TkwMultiLang *TkwMultiLang::Sole(bool ACreate)
{
    return TSole<TkwMultiLang>::Get(ACreate);
}

TkwMultiLang::TkwMultiLang() = default;

TkwMultiLang::~TkwMultiLang() = default;

QString TkwMultiLang::CurrLanguageFileName() const
{
    // An empty name means none was set yet, so SetLanguageFile("", file) also falls back to the
    // English name.
    return FCurrLanguageFileName.isEmpty() ? CEnglishLanguageFileName : FCurrLanguageFileName;
}

bool TkwMultiLang::CurrIsEnglishLanguage() const
{
    // A missing file counts as English whatever the name: after SetLanguageFile("German.lng",
    // nullptr) every lookup returns its default.
    return !FLanguageIniFile
        || CurrLanguageFileName().compare(CEnglishLanguageFileName, Qt::CaseInsensitive) == 0;
}

void TkwMultiLang::SetLanguageFile(const QString &AFileName,
                                   std::unique_ptr<IkwLanguageStrings> ALanguageFile)
{
    FCurrLanguageFileName = AFileName;
    FLanguageIniFile = std::move(ALanguageFile);
}

QString TkwMultiLang::GetString(const QString &AName, const QString &ADefaultValue) const
{
    return GetCatalogueString(QStringLiteral("Strings"), AName, ADefaultValue);
}

QString TkwMultiLang::GetKwString(const QString &AName, const QString &ADefaultValue) const
{
    return GetCatalogueString(QStringLiteral("kwStrings"), AName, ADefaultValue);
}

QString TkwMultiLang::GetSectionValue(const QString &ASection, const QString &AName,
                                      const QString &ADefaultValue) const
{
    QString value;
    // When ReadString reports no key, the default is returned whatever value holds.
    if (FLanguageIniFile && FLanguageIniFile->ReadString(ASection, AName, value))
        return value;
    return ADefaultValue;
}

QString TkwMultiLang::GetCatalogueString(const QString &ASection, const QString &AName,
                                         const QString &ADefaultValue) const
{
    // English returns the default untouched; otherwise a missing key's default also passes through
    // UnFormat, so "a{CrLf}b" becomes two lines.
    if (CurrIsEnglishLanguage())
        return ADefaultValue;
    return UnFormat(GetSectionValue(ASection, AName, ADefaultValue));
}

QString TkwMultiLang::Format(const QString &AStr)
{
    QString result = AStr;
    // Only the pair is replaced: "a\r\nb" becomes "a{CrLf}b", while a lone "\n" stays.
    return result.replace(CLineBreak, CLineBreakMarker);
}

QString TkwMultiLang::UnFormat(const QString &AStr)
{
    QString result = AStr;
    return result.replace(CLineBreakMarker, CLineBreak);
}

void TkwMultiLang::RegisterPrimaryListener(IAppLanguageChangedListener *AListener)
{
    // nullptr is skipped and registration order is kept.
    if (AListener && !FPrimaryListeners.contains(AListener))
        FPrimaryListeners.append(AListener);
}

void TkwMultiLang::UnRegisterPrimaryListener(IAppLanguageChangedListener *AListener)
{
    FPrimaryListeners.removeAll(AListener);
}

void TkwMultiLang::RegisterAppLanguageChangedListener(IAppLanguageChangedListener *AListener)
{
    if (AListener && !FAppLanguageChangedListeners.contains(AListener))
        FAppLanguageChangedListeners.append(AListener);
}

void TkwMultiLang::UnRegisterAppLanguageChangedListener(IAppLanguageChangedListener *AListener)
{
    FAppLanguageChangedListeners.removeAll(AListener);
}

// ---- Translating forms, frames and data modules ----

void TkwMultiLang::Localize(QWidget *AForm, bool ARaiseAppLanguageChanged, const QString &AClassName)
{
    LocalizeTarget(AForm, TLocalizeTarget::Form, ARaiseAppLanguageChanged, AClassName);
}

void TkwMultiLang::Localize(QWidget *AFrame, bool ARaiseAppLanguageChanged)
{
    LocalizeTarget(AFrame, TLocalizeTarget::Frame, ARaiseAppLanguageChanged, QString());
}

void TkwMultiLang::Localize(QObject *ADataModule, bool ARaiseAppLanguageChanged)
{
    LocalizeTarget(ADataModule, TLocalizeTarget::DataModule, ARaiseAppLanguageChanged, QString());
}

void TkwMultiLang::LocalizeTarget(QObject *ATarget, TLocalizeTarget AKind, bool ARaiseAppLanguageChanged,
                                  const QString &ASection)
{
    if (!ATarget)
        return;
    // Data modules get no hooks even when they implement IkwLocalizable.
    IkwLocalizable *hooks =
        AKind == TLocalizeTarget::DataModule ? nullptr : dynamic_cast<IkwLocalizable *>(ATarget);
    if (hooks)
        hooks->BeginLocalize();
    try {
        LocalizeComponent(ATarget, AKind == TLocalizeTarget::Form, ARaiseAppLanguageChanged, ASection);
    } catch (...) {
        // EndLocalize must pair with BeginLocalize on failure too; the language-changed call is
        // then skipped.
        if (hooks)
            hooks->EndLocalize();
        throw;
    }
    if (hooks)
        hooks->EndLocalize();
    if (ARaiseAppLanguageChanged) {
        if (auto *listener = dynamic_cast<IAppLanguageChangedListener *>(ATarget))
            listener->AppLanguageChanged();
    }
}

void TkwMultiLang::LocalizeComponent(QObject *AComponent, bool AIsForm, bool /*ARaiseAppLanguageChanged*/,
                                     const QString &ASection)
{
    if (!FLanguageIniFile)
        return;
    // className() names the most derived class that declares Q_OBJECT.
    const QString section =
        ASection.isEmpty() ? QString::fromLatin1(AComponent->metaObject()->className()) : ASection;
    if (AIsForm) {
        QString caption;
        // The caption key is the section name without its first letter, so section "TMainForm"
        // reads key "MainForm".
        FLanguageIniFile->ReadString(section, section.mid(1), caption);
        // AIsForm is true only on the form path, whose target arrived as a QWidget, so the cast
        // holds; an empty caption leaves the title unchanged.
        if (!caption.isEmpty())
            static_cast<QWidget *>(AComponent)->setWindowTitle(caption);
    }
}

void TkwMultiLang::SuppressLocalize(QWidget *AForm)
{
    if (!AForm || IsLocalized(AForm))
        return;
    // Entries of destroyed forms are dropped first, so the list does not grow with null pointers
    // over repeated switches.
    FLocalizedForms.removeAll(QPointer<QObject>());
    FLocalizedForms.append(AForm);
}

bool TkwMultiLang::IsLocalized(QWidget *AForm) const
{
    if (!AForm)
        return false;
    for (const QPointer<QObject> &form : FLocalizedForms) {
        // A destroyed form's pointer reads null, so a new widget at the same address never
        // matches.
        if (form && form.data() == AForm)
            return true;
    }
    return false;
}

void TkwMultiLang::ClearLocalizeMarks()
{
    FLocalizedForms.clear();
}
