/*
 * The translation engine reached through Sole. It holds the loaded language file and its name,
 * answers catalogue lookups (also for the platform's texts, through the lookup set in the
 * constructor) and translates forms, frames and data modules. Localize(name) stores the choice,
 * tells the primary listeners, loads the file unless it is already loaded or English is built in,
 * and applies the locale. It then translates every open form and data module and tells the other
 * listeners last. LocalizeTarget wraps LocalizeComponent in a form's BeginLocalize/EndLocalize,
 * and LocalizeComponent walks the owned components, recursing into frames and component owners.
 */
#include "foundation/i18n/KwMultiLang.h"

#include "foundation/app/AppInfo.h"
#include "foundation/i18n/AppLanguageChangedListener.h"
#include "foundation/files/FileUtils.h"
#include "foundation/i18n/KwComponentLocalizer.h"
#include "foundation/i18n/KwFormatFit.h"
#include "foundation/i18n/KwLanguageIniFile.h"
#include "foundation/i18n/KwLocalizable.h"
#include "foundation/i18n/KwMenuFont.h"
#include "foundation/i18n/KwScreen.h"
#include "foundation/i18n/KwSectionReader.h"
#include "foundation/i18n/KwSectionWriter.h"
#include "foundation/i18n/LanguageIds.h"
#include "foundation/i18n/QtTranslations.h"
#include "platform/core/CodePage.h"
#include "platform/core/Exception.h"
#include "platform/core/PlatformSettings.h"
#include "platform/core/PlatformTexts.h"
#include "platform/core/TextCollation.h"
#include "platform/ini/IniFile.h"

#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QLoggingCategory>
#include <QtGui/QFont>
#include <QtWidgets/QWidget>

#include <utility>

namespace {
Q_LOGGING_CATEGORY(lcMultiLang, "qab.multilang")

const QString CEnglishLanguageFileName = QStringLiteral("English.lng");
const QString CSimplChineseLanguageFileName = QStringLiteral("Chinese_Simpl.lng");
const QString CTradChineseLanguageFileName = QStringLiteral("Chinese_Trad.lng");
const QString CLanguageExt = QStringLiteral(".lng");
const QString CLineBreakMarker = QStringLiteral("{CrLf}");
const QString CLineBreak = QStringLiteral("\r\n");
const QString CGeneral = QStringLiteral("General");
const QString CLanguageKey = QStringLiteral("Language");

bool SameName(const QString &A, const QString &B)
{
    return A.compare(B, Qt::CaseInsensitive) == 0;
}

// "German.lng" -> "German".
QString WithoutExtension(const QString &AFileName)
{
    return QFileInfo(AFileName).completeBaseName();
}

// The value is stored without the ".lng" extension; ADefault is returned when the key is missing.
QString StoredLanguage(const QString &ADefault)
{
    return TIniFile(TAppInfo::LanguageIniFile()).ReadString(CGeneral, CLanguageKey, ADefault);
}
} // namespace

TkwMultiLang *TkwMultiLang::Sole(bool ACreate)
{
    return TSole<TkwMultiLang>::Get(ACreate);
}

// The platform's texts are entries of the library catalogue: the engine
// gives them in the language in use as long as it exists.
TkwMultiLang::TkwMultiLang()
{
    // The lookup captures this; the destructor clears it, so the platform's texts stop reaching
    // the engine once it is destroyed.
    TPlatformTexts::SetLookup([this](const QString &AKey, const QString &AEnglishText) {
        return GetKwString(AKey, AEnglishText);
    });
}

TkwMultiLang::~TkwMultiLang()
{
    TPlatformTexts::SetLookup({});
}

// ---- The language --------------------------------------------------------------------

QString TkwMultiLang::CurrLanguageFileName() const
{
    // An empty name means built-in English.
    return FCurrLanguageFileName.isEmpty() ? CEnglishLanguageFileName : FCurrLanguageFileName;
}

QString TkwMultiLang::CurrLanguageName() const
{
    return FLanguageIniFile ? FLanguageIniFile->LanguageName() : QString();
}

bool TkwMultiLang::CurrIsEnglishLanguage() const
{
    // Without a loaded file the engine counts as English, whatever name was last chosen.
    return !FLanguageIniFile || SameName(CurrLanguageFileName(), CEnglishLanguageFileName);
}

bool TkwMultiLang::CurrIsChineseLanguage() const
{
    return CurrIsSimplChineseLanguage() || CurrIsTradChineseLanguage();
}

bool TkwMultiLang::CurrIsSimplChineseLanguage() const
{
    return FLanguageIniFile && SameName(CurrLanguageFileName(), CSimplChineseLanguageFileName);
}

bool TkwMultiLang::CurrIsTradChineseLanguage() const
{
    return FLanguageIniFile && SameName(CurrLanguageFileName(), CTradChineseLanguageFileName);
}

int TkwMultiLang::GetCurrLangID() const
{
    return FLanguageIniFile ? FLanguageIniFile->LangID() : TLanguageIds::LangEnglish;
}

QList<int> TkwMultiLang::GetCurrSubLangIDs() const
{
    return FLanguageIniFile ? FLanguageIniFile->SubLangIDs() : QList<int>();
}

int TkwMultiLang::GetLargerFontSize() const
{
    return FLanguageIniFile ? FLanguageIniFile->LargerFontSize() : 10;
}

int TkwMultiLang::GetLargestFontSize() const
{
    return FLanguageIniFile ? FLanguageIniFile->LargestFontSize() : 12;
}

QString TkwMultiLang::GetTranslatorName() const
{
    return ReadGeneralSetting(QStringLiteral("TranslatorName"), QString());
}

QLocale TkwMultiLang::CurrLocale() const
{
    const QLocale own = TLanguageIds::ToLocale(
        TLanguageIds::MakeLangID(TLanguageIds::PrimaryLangID(GetCurrLangID()), GetCurrSubLangIDs().value(0, 0x01)));
    const QLocale user;
    // The user's locale is kept when language and script match, so its country's formats stay: own
    // German (Germany) with a user locale of German (Austria) gives the Austrian one.
    return user.language() == own.language() && user.script() == own.script() ? user : own;
}

QLocale TkwMultiLang::CurrCollationLocale() const
{
    const QLocale own = CurrLocale();
    const QLocale user;
    // For English, texts are ordered by the user's locale unless that locale is C.
    return own.language() == QLocale::English && user.language() != QLocale::C ? user : own;
}

QString TkwMultiLang::CurrAnsiCodePage() const
{
    const QString codePage =
        FLanguageIniFile ? TCodePage::OfCharset(FLanguageIniFile->FontCharset()) : QString();
    // With no file loaded, or a charset that names no code page, the platform's ANSI code page is
    // used.
    return codePage.isEmpty() ? TPlatformSettings::Instance().AnsiCodePage() : codePage;
}

void TkwMultiLang::ApplyCurrLocale() const
{
    const QLocale collation = CurrCollationLocale();
    TTextCollation::SetLocale(collation);
    TQtTranslations::Load(CurrLocale());
    qCInfo(lcMultiLang).noquote() << "Texts are ordered as in" << collation.name() << "- Qt's own texts:"
                                  << TQtTranslations::Loaded().name();
}

void TkwMultiLang::SetLanguageFile(const QString &AFileName, std::unique_ptr<TkwLanguageIniFile> ALanguageFile)
{
    // Replaces name and file together, without telling listeners or translating anything.
    FCurrLanguageFileName = AFileName;
    FLanguageIniFile = std::move(ALanguageFile);
}

// ---- Choosing and switching ---------------------------------------------------------------

void TkwMultiLang::Localize()
{
    Localize(GetLastUsedLanguageFileName());
}

void TkwMultiLang::Localize(const QString &ALanguageFileName)
{
    // The name is set before loading, so CurrLanguageFileName already gives it while the listeners
    // run.
    FCurrLanguageFileName = ALanguageFileName;
    StoreLanguageChoice(ALanguageFileName);

    // The loop runs over a copy and checks membership again, so a listener may unregister itself
    // or others while it is called; listeners removed this way are skipped.
    for (IAppLanguageChangedListener *listener : QList<IAppLanguageChangedListener *>(FPrimaryListeners)) {
        if (FPrimaryListeners.contains(listener))
            listener->AppLanguageChanged();
    }

    // English with no file loaded needs no file, only the locale. A loaded non-English file falls
    // through and English.lng is read from the language folder.
    if (!FLanguageIniFile && SameName(ALanguageFileName, CEnglishLanguageFileName)) {
        ApplyCurrLocale();
        return;  // built-in English
    }
    // The loaded file is kept only when its file name matches, compared without case; otherwise
    // the old one is released before the new one is read.
    if (!FLanguageIniFile || !SameName(QFileInfo(FLanguageIniFile->FileName()).fileName(), ALanguageFileName)) {
        FLanguageIniFile.reset();
        FLanguageIniFile = std::make_unique<TkwLanguageIniFile>(TAppInfo::LanguagePath() + ALanguageFileName);
    }
    ApplyCurrLocale();
    // Qt's date editor has no popup buttons of its own to rename: the date
    // editors of the window layer read the library catalogue's texts
    // (DatePopupClear, DatePopupNow, DatePopupOK, DatePopupToday, DateError)
    // whenever they show them.

    // Forms closed while others are translated are skipped; forms made
    // meanwhile were translated when they were made.
    ClearLocalizeMarks();
    struct TClearMarks
    {
        TkwMultiLang *Engine;
        ~TClearMarks() { Engine->ClearLocalizeMarks(); }
    } clearMarks{this};
    // QPointer lets a form destroyed while an earlier form is translated read as null, so it is
    // skipped.
    QList<QPointer<QWidget>> forms;
    for (QWidget *form : TkwScreen::Forms())
        forms.append(form);
    for (const QPointer<QWidget> &form : forms) {
        if (form && !IsLocalized(form))
            Localize(form.data(), true, QString());
    }
    ClearLocalizeMarks();

    QList<QPointer<QObject>> dataModules;
    for (QObject *dataModule : TkwScreen::DataModules())
        dataModules.append(dataModule);
    for (const QPointer<QObject> &dataModule : dataModules) {
        if (dataModule)
            Localize(dataModule.data(), true);
    }

    // These listeners run only after every form and data module has been translated.
    for (IAppLanguageChangedListener *listener :
         QList<IAppLanguageChangedListener *>(FAppLanguageChangedListeners)) {
        if (FAppLanguageChangedListeners.contains(listener))
            listener->AppLanguageChanged();
    }
}

void TkwMultiLang::StoreLanguageChoice(const QString &ALanguageFileName) const
{
    // The choice is stored without its extension and written only when it differs, compared
    // without case. A failure is logged and does not stop the switch.
    const QString name = WithoutExtension(ALanguageFileName);
    try {
        TIniFile languageIni(TAppInfo::LanguageIniFile());
        if (!SameName(languageIni.ReadString(CGeneral, CLanguageKey, QString()), name))
            languageIni.WriteString(CGeneral, CLanguageKey, name);
    } catch (const std::exception &e) {
        qCWarning(lcMultiLang) << "The language choice cannot be remembered:" << e.what();
    }
}

QString TkwMultiLang::GetLastUsedLanguageFileName()
{
    QString result = StoredLanguage(QString());
    // A stored name whose file no longer exists is ignored.
    if (!result.isEmpty() && !QFileInfo::exists(TAppInfo::LanguagePath() + result + CLanguageExt))
        result.clear();
    // With no usable choice, the best-fitting file is stored and then read back. When no file fits
    // or the write failed, English.lng is the result.
    if (result.isEmpty()) {
        const TLanguageFileInfoDynArray infos = GetLanguageFileInfos();
        if (!infos.isEmpty()) {
            const int index = GetBestSuitLanguageFileInfoIndex(infos);
            if (index != -1)
                StoreLanguageChoice(QFileInfo(infos[index].LanguageFile).fileName());
        }
        result = StoredLanguage(CEnglishLanguageFileName);
    }
    // The stored name has no extension: "German" gives "German.lng".
    if (QFileInfo(result).suffix().isEmpty())
        result += CLanguageExt;
    return result;
}

TLanguageFileInfoDynArray TkwMultiLang::GetLanguageFileInfos() const
{
    TLanguageFileInfoDynArray result;
    for (const QString &file : TFileUtils::FindFiles(TAppInfo::LanguagePath(), QStringLiteral("*.lng"))) {
        // Each file is loaded whole only to read its header.
        const TkwLanguageIniFile languageFile(file);
        TLanguageFileInfo info;
        info.LanguageFile = file;
        info.LanguageName = languageFile.LanguageName();
        info.LangID = languageFile.LangID();
        info.SubLangIDs = languageFile.SubLangIDs();
        result.append(info);
    }
    return result;
}

int TkwMultiLang::GetBestSuitLanguageFileInfoIndex(const TLanguageFileInfoDynArray &AFileInfos) const
{
    const int userLangID = TLanguageIds::UserDefaultLangID();
    const int primary = TLanguageIds::PrimaryLangID(userLangID);
    const int sub = TLanguageIds::SubLangID(userLangID);
    int result = -1;
    // A file matching both primary language and sub-language wins at once. Otherwise the last file
    // matching the primary language wins, and otherwise the first English file. Files [English,
    // (7, {2}), (7, {1})] for user primary 7, sub 1 give 2; without the last file they give 1.
    for (int i = 0; i < AFileInfos.size(); ++i) {
        const TLanguageFileInfo &info = AFileInfos[i];
        if (info.LangID == primary) {
            if (info.SubLangIDs.contains(sub))
                return i;
            result = i;
        } else if (info.LangID == TLanguageIds::LangEnglish && result == -1) {
            result = i;
        }
    }
    return result;
}

// ---- Lookups ---------------------------------------------------------------------------------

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
    // std::as_const selects the const bool overload instead of the inherited QString-returning
    // ReadString.
    if (FLanguageIniFile && std::as_const(*FLanguageIniFile).ReadString(ASection, AName, value))
        return value;
    return ADefaultValue;
}

QString TkwMultiLang::ReadGeneralSetting(const QString &AName, const QString &ADefaultValue) const
{
    return GetSectionValue(CGeneral, AName, ADefaultValue);
}

QStringList TkwMultiLang::ReadSectionValues(const QString &ASection, bool AIncludeNames) const
{
    // Without a loaded file, the current file (English.lng for built-in English) is opened for
    // this call only.
    std::unique_ptr<TkwLanguageIniFile> opened;
    TkwLanguageIniFile *file = FLanguageIniFile.get();
    if (!file) {
        opened = OpenCurrentLanguageFile();
        file = opened.get();
    }
    if (AIncludeNames)
        return file->ReadSectionValues(ASection);
    QStringList values;
    for (const QString &key : file->ReadSection(ASection)) {
        QString value;
        // Values come in the section's key order.
        std::as_const(*file).ReadString(ASection, key, value);
        values.append(value);
    }
    return values;
}

std::unique_ptr<TkwLanguageIniFile> TkwMultiLang::OpenCurrentLanguageFile() const
{
    return std::make_unique<TkwLanguageIniFile>(TAppInfo::LanguagePath() + CurrLanguageFileName());
}

QString TkwMultiLang::GetCatalogueString(const QString &ASection, const QString &AName,
                                         const QString &ADefaultValue) const
{
    // English answers the built-in text without reading any file.
    if (CurrIsEnglishLanguage())
        return ADefaultValue;
    // "{CrLf}" markers are expanded before the value is compared with the default.
    const QString value = UnFormat(GetSectionValue(ASection, AName, ADefaultValue));
    // A text counts as a format text when its English text has '%' or its key ends with "Fmt"; an
    // untranslated value equal to the default skips the check.
    const bool formatText = ADefaultValue.contains(QLatin1Char('%')) || AName.endsWith(QLatin1String("Fmt"));
    if (formatText && value != ADefaultValue && !TkwFormatFit::Fits(value, ADefaultValue)) {
        const QString key = ASection + QLatin1Char('/') + AName;
        // The warning is given once per section and key for the engine's lifetime.
        if (!FUnfitFormatKeys.contains(key)) {
            FUnfitFormatKeys.insert(key);
            qCWarning(lcMultiLang).noquote() << "The translation of" << AName << "in section" << ASection << "of"
                                             << CurrLanguageFileName()
                                             << "does not take the English text's arguments; the English text is used.";
        }
        return ADefaultValue;
    }
    return value;
}

QString TkwMultiLang::Format(const QString &AStr)
{
    QString result = AStr;
    // Only CR-LF pairs become "{CrLf}": "a\r\nb" gives "a{CrLf}b", and a lone "\n" stays.
    return result.replace(CLineBreak, CLineBreakMarker);
}

QString TkwMultiLang::UnFormat(const QString &AStr)
{
    QString result = AStr;
    return result.replace(CLineBreakMarker, CLineBreak);
}

// ---- Listeners -------------------------------------------------------------------------------

void TkwMultiLang::RegisterPrimaryListener(IAppLanguageChangedListener *AListener)
{
    // Null and duplicate listeners are ignored, and listeners are told in the order they were
    // registered.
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

// ---- Translating forms, frames and data modules ----------------------------------------------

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
    // Guards against the target being destroyed while its components are translated.
    const QPointer<QObject> target(ATarget);
    IkwLocalizable *hooks =
        AKind == TLocalizeTarget::DataModule ? nullptr : dynamic_cast<IkwLocalizable *>(ATarget);
    if (hooks)
        hooks->BeginLocalize();
    try {
        LocalizeComponent(ATarget, AKind, ARaiseAppLanguageChanged, ASection);
    } catch (...) {
        // On failure, EndLocalize still runs if the target still exists, and the exception is then
        // passed on.
        if (hooks && target)
            hooks->EndLocalize();
        throw;
    }
    if (!target)
        return;  // freed while its components were translated
    if (hooks)
        hooks->EndLocalize();
    if (ARaiseAppLanguageChanged && target) {
        // The target's own listener runs after EndLocalize, once its texts are in place.
        if (auto *listener = dynamic_cast<IAppLanguageChangedListener *>(ATarget))
            listener->AppLanguageChanged();
    }
}

void TkwMultiLang::LocalizeComponent(QObject *AComponent, TLocalizeTarget AKind, bool ARaiseAppLanguageChanged,
                                     const QString &ASection)
{
    // Without a loaded file (built-in English) texts and fonts stay as they are.
    if (!FLanguageIniFile)
        return;
    const QString section = ASection.isEmpty() ? TkwComponentLocalizer::ClassNameOf(AComponent) : ASection;
    if (AKind == TLocalizeTarget::Form || AKind == TLocalizeTarget::Frame) {
        auto *widget = static_cast<QWidget *>(AComponent);
        if (AKind == TLocalizeTarget::Form) {
            QString caption;
            // The caption key is the section name without its first character: section "TMainForm"
            // gives key "MainForm". An empty or missing caption keeps the title.
            std::as_const(*FLanguageIniFile).ReadString(section, section.mid(1), caption);
            if (!caption.isEmpty())
                widget->setWindowTitle(caption);
        }
        // Forms and frames get the menu font, or the language's own font when it does not use the
        // system font.
        QFont font = widget->font();
        AssignFontTo(font);
        widget->setFont(font);
    }
    const TkwSectionReader reader(*FLanguageIniFile, section);
    const QPointer<QObject> owner(AComponent);
    // The component list is taken before any translation and held as QPointers, because
    // translating may destroy components.
    QList<QPointer<QObject>> owned;
    for (QObject *component : TkwComponentLocalizer::OwnedComponents(AComponent))
        owned.append(component);
    for (const QPointer<QObject> &component : owned) {
        if (!owner)
            return;  // a listener freed the window
        if (!component)
            continue;
        if (TkwComponentLocalizer::IsFrame(component)) {
            // A frame is translated from its own class's section and gets AppLanguageChanged
            // itself.
            Localize(static_cast<QWidget *>(component.data()), true);
            continue;
        }
        if (TkwComponentLocalizer::IsSelfTranslating(component)) {
            // A self-translating component only gets AppLanguageChanged; it reads no key from this
            // section.
            dynamic_cast<IAppLanguageChangedListener *>(component.data())->AppLanguageChanged();
            continue;
        }
        TkwComponentLocalizer::Localize(component, reader);
        // A control with controls of its own: those from its class's section.
        if (component && TkwComponentLocalizer::IsComponentOwner(component))
            LocalizeComponent(component, TLocalizeTarget::DataModule, ARaiseAppLanguageChanged, QString());
    }
}

void TkwMultiLang::AssignFontTo(QFont &AFont) const
{
    if (!FLanguageIniFile)
        return;
    AFont = TkwMenuFont::Font();
    if (!FLanguageIniFile->UseSystemFont()) {
        AFont.setFamily(FLanguageIniFile->FontName());
        const int size = FLanguageIniFile->FontSize();
        // A size of 0 or less keeps the menu font's size.
        if (size > 0)
            AFont.setPointSize(size);
    }
}

void TkwMultiLang::SuppressLocalize(QWidget *AForm)
{
    if (!AForm || IsLocalized(AForm))
        return;
    // Entries of destroyed forms are pruned before the form is appended.
    FLocalizedForms.removeAll(QPointer<QObject>());
    FLocalizedForms.append(AForm);
}

bool TkwMultiLang::IsLocalized(QWidget *AForm) const
{
    if (!AForm)
        return false;
    for (const QPointer<QObject> &form : FLocalizedForms) {
        if (form && form.data() == AForm)
            return true;
    }
    return false;
}

void TkwMultiLang::ClearLocalizeMarks()
{
    FLocalizedForms.clear();
}

// ---- Translation templates ------------------------------------------------------------------------

void TkwMultiLang::GenerateLanguageFile(QObject *AComponent)
{
    if (!FLanguageIniFile || !AComponent)
        return;
    const QString section = TkwComponentLocalizer::ClassNameOf(AComponent);
    // An existing section is never rewritten; this also stops repeated output for a frame class
    // used more than once.
    if (FLanguageIniFile->SectionExists(section))
        return;
    TkwSectionWriter writer(*FLanguageIniFile, section);
    if (TkwScreen::IsForm(AComponent))
        writer.Write(section.mid(1), static_cast<QWidget *>(AComponent)->windowTitle());
    for (QObject *component : TkwComponentLocalizer::OwnedComponents(AComponent)) {
        // Frames get a section of their own. Children of a component owner are not in
        // OwnedComponents, so they stay out.
        if (TkwComponentLocalizer::IsFrame(component))
            GenerateLanguageFile(component);
        else if (!TkwComponentLocalizer::IsSelfTranslating(component))
            TkwComponentLocalizer::Generate(component, writer);
    }
}

void TkwMultiLang::GenerateLanguageFile(const std::function<std::unique_ptr<QObject>()> &ACreate)
{
    if (!FLanguageIniFile)
        return;
    // The component is made only for the template and destroyed on return.
    const std::unique_ptr<QObject> component = ACreate();
    GenerateLanguageFile(component.get());
}

void TkwMultiLang::SaveLanguageFile()
{
    // Saving needs a loaded file and throws otherwise; the template lives only in the loaded
    // file's memory copy until this call.
    if (!FLanguageIniFile)
        throw Exception(QStringLiteral("No language file is loaded, so there is none to save."));
    FLanguageIniFile->SaveIniFile();
}
