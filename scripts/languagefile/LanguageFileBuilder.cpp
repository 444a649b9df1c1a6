/*
 * Builds the English language file and merges a translation into its order. RunPass points the
 * single TkwMultiLang engine at an in-memory file that holds the catalogues. It makes the main
 * window, creates a data file, makes every listed window, adds the question sections and closes
 * the file. It then reads the generated window sections back into a TWindowTexts. Build runs an
 * English pass and a marked probe pass, and refuses to go on when a window class is not covered or
 * a loose text appears. It keeps only the window texts that are equal in both passes and saves
 * them after the header and catalogues.
 */
#include "scripts/languagefile/LanguageFileBuilder.h"

#include "datafile/services/MainWindowServices.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "foundation/app/AppInfo.h"
#include "foundation/i18n/KwLanguageIniFile.h"
#include "foundation/i18n/KwMultiLang.h"
#include "foundation/strings/KwRSStore.h"
#include "foundation/i18n/KwSectionWriter.h"
#include "foundation/app/Local.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Exception.h"
#include "platform/ini/IniFile.h"
#include "scripts/languagefile/LanguageFileLooseTexts.h"
#include "scripts/languagefile/LanguageFileSources.h"
#include "scripts/languagefile/LanguageFileWindows.h"

#include <QtCore/QDir>
#include <QtCore/QHash>
#include <QtCore/QSet>

#include <memory>
#include <span>

namespace {

const QString CGeneral = QStringLiteral("General");
const QString CStrings = QStringLiteral("Strings");
const QString CKwStrings = QStringLiteral("kwStrings");
// What the probe pass puts before every catalogue text.
const QString CProbeMark = QStringLiteral("\u00A4");

// The language's local settings ("Local.ini") of the probe pass: every
// text a window may take from them, marked. ALanguage names the language
// folder to use ("English" goes back to the built-in values).
void UseLocalSettings(const QString &ALanguage)
{
    // For any language other than English, the Local.ini texts get the probe mark and the
    // addresses are altered. A window text taken from them then differs from the English pass, and
    // DesignedTextLines drops it.
    if (ALanguage != QLatin1String("English")) {
        const TLocal *local = TLocal::Sole();
        // mkpath creates a missing language folder and leaves an existing one as it is, so the ini
        // file always has a folder to be written into.
        const QString folder = TAppInfo::LanguagePath() + ALanguage + QLatin1Char('/');
        QDir().mkpath(folder);
        TIniFile ini(folder + QStringLiteral("Local.ini"));
        const QList<std::pair<const char *, QString>> general = {
            {"DefaultFileName", local->DefaultFileName()}, {"DefaultIM1Title", local->DefaultIM1Title()},
            {"DefaultIM2Title", local->DefaultIM2Title()}, {"DefaultIM3Title", local->DefaultIM3Title()},
            {"DefaultIM4Title", local->DefaultIM4Title()}, {"ProductName", TAppInfo::ProductName()},
            {"CompanyName", TAppInfo::CompanyName()},      {"Slogan", local->Slogan()}};
        for (const auto &[key, value] : general)
            ini.WriteString(CGeneral, QString::fromLatin1(key), CProbeMark + value);
        const QList<std::pair<const char *, QString>> addresses = {
            {"CompanyWebsiteURL", local->CompanyWebsiteURL()}, {"ProductWebsiteURL", local->ProductWebsiteURL()},
            {"QuelmarinPIMWebsiteURL", local->QuelmarinPIMWebsiteURL()}, {"SupportEmail", local->SupportEmail()}};
        // An address gets a path appended instead of the leading mark. Either way its value no
        // longer equals the English one.
        for (const auto &[key, value] : addresses)
            ini.WriteString(QStringLiteral("URL"), QString::fromLatin1(key), value + QStringLiteral("/probe"));
    }
    // The language is selected in the program's language ini before TLocal and the application
    // title are told. Windows made after this call use the chosen settings.
    TIniFile(TAppInfo::LanguageIniFile()).WriteString(CGeneral, QStringLiteral("Language"), ALanguage);
    TLocal::Sole()->AppLanguageChanged();
    UpdateApplicationTitle();
}

// A catalogue text on one line: every line break ("\r\n", or a lone "\n"
// or "\r") as "{CrLf}".
QString CatalogueValue(const QString &AText)
{
    QString text = AText;
    // Breaks are first made into single "\n" characters, then turned into "\r\n" for Format. For
    // example, "a\r\nb\rc" becomes "a\nb\nc" and then "a\r\nb\r\nc". Without the first step,
    // "\r\n" would end up as "\r\r\n".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return TkwMultiLang::Format(text.replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
}

template <class TEntry>
void AppendCatalogue(QStringList &ALines, const QString &ASection, std::span<const TEntry> AEntries,
                     const QString &AMark)
{
    // Each section is written as a header line, then one "Key=" line per entry with AMark before
    // the text, then a blank line. Entry keys and English texts are read as UTF-8.
    ALines << QLatin1Char('[') + ASection + QLatin1Char(']');
    for (const TEntry &entry : AEntries)
        ALines << QString::fromUtf8(entry.Key) + QLatin1Char('=') + AMark
                      + CatalogueValue(QString::fromUtf8(entry.EnglishText));
    ALines << QString();
}

// The two catalogues, every text after AMark.
QStringList CatalogueLines(const QString &AMark)
{
    QStringList lines;
    // Both passes and the final file use the same order, Strings before kwStrings.
    AppendCatalogue(lines, CStrings, TVxRSStore::Entries(), AMark);
    AppendCatalogue(lines, CKwStrings, TkwRSStore::Entries(), AMark);
    return lines;
}

// The header of the English file.
QStringList HeaderLines()
{
    TkwLanguageIniFile header;
    header.SetLanguageName(QStringLiteral("English"));
    header.SetLangID(0x09);
    header.SetSubLangIDs({0x01});
    header.SetUseSystemFont(true);
    header.SetFontCharset(1);
    // The blank line separates the header from the catalogue sections that Build appends after it.
    QStringList lines = header.GetStrings();
    lines << QString();
    return lines;
}

// The sections of the windows, as one pass generated them: section ->
// (key -> value), and the order of sections and keys; and the window classes
// the pass made (the windows inside the windows too).
struct TWindowTexts
{
    QStringList Sections;
    QHash<QString, QStringList> Keys;
    QHash<QString, QHash<QString, QString>> Values;
    QSet<QString> MadeClasses;
    // The texts of the windows that no language file can hold (the probe
    // pass only).
    QStringList LooseTexts;
};

TWindowTexts ReadWindowTexts(TkwLanguageIniFile &AFile)
{
    TWindowTexts texts;
    // Sections keep their file order and keys their section order in Sections and Keys, because
    // the hashes keep no order. DesignedTextLines writes the English file in this order.
    for (const QString &section : AFile.ReadSections()) {
        // The catalogues and General come from CatalogueLines and the header, not from the
        // windows, so they are left out of the comparison.
        if (section == CStrings || section == CKwStrings || section == CGeneral)
            continue;
        texts.Sections << section;
        for (const QString &key : AFile.ReadSection(section)) {
            QString value;
            // std::as_const selects the const ReadString. Its result is not checked, because the
            // key was just listed by ReadSection.
            std::as_const(AFile).ReadString(section, key, value);
            texts.Keys[section] << key;
            texts.Values[section].insert(key, value);
        }
    }
    return texts;
}

bool IsWindow(const QObject *AObject)
{
    // Inheritance is tested by class name through the meta-object system. A class without Q_OBJECT
    // reports its base class instead.
    return AObject->inherits("TkwBaseForm") || AObject->inherits("TkwBaseFrame")
        || AObject->inherits("TkwBaseDataModule");
}

// Makes the window, writes its texts, and adds its class and those of the
// windows inside it to AMadeClasses.
void MakeWindow(TkwMultiLang &AEngine, const QString &AClassName, const TLanguageFileWindows::TMaker &AMake,
                QSet<QString> &AMadeClasses, QStringList *ALooseTexts)
{
    // The window is destroyed when this function returns, and also when a check below raises.
    const std::unique_ptr<QObject> window = AMake();
    const QString className = QString::fromLatin1(window->metaObject()->className());
    // A class without Q_OBJECT reports its base's name, so its texts would be filed under the
    // wrong section. The build stops here instead.
    if (className != AClassName)
        throw Exception(QStringLiteral("The window listed as %1 is of class %2 (a class without Q_OBJECT?)")
                            .arg(AClassName, className));
    AEngine.GenerateLanguageFile(window.get());
    // Only the probe pass gathers loose texts. A line is added once, even when several windows
    // show the same text.
    if (ALooseTexts)
        for (const QString &line :
             TLanguageFileLooseTexts::Of(window.get(), CProbeMark, TLanguageFileWindows::DerivedTexts()))
            if (!ALooseTexts->contains(line))
                ALooseTexts->append(line);
    AMadeClasses.insert(className);
    // Nested forms, frames and data modules count as made. A class used only inside another window
    // therefore passes Build's coverage check.
    for (const QObject *inner : window->findChildren<QObject *>())
        if (IsWindow(inner))
            AMadeClasses.insert(QString::fromLatin1(inner->metaObject()->className()));
}

// One pass: the engine with a language file of the name ALanguageFileName
// whose catalogues are ACatalogues; the main window, then a new data file
// ADataFile, every other window over it, and the file closed again. The
// probe pass (AProbe) also notes the windows' texts that no language file
// can hold.
TWindowTexts RunPass(const QString &ALanguageFileName, const QStringList &ACatalogues, const QString &ADataFile,
                     bool AProbe)
{
    // The language name is taken from the file name: "English.lng" gives English, and "Probe.lng"
    // gives Probe, whose Local.ini is written with marked texts.
    UseLocalSettings(QFileInfo(ALanguageFileName).completeBaseName());
    TkwMultiLang *engine = TkwMultiLang::Sole();
    auto file = std::make_unique<TkwLanguageIniFile>();
    file->SetStrings(ACatalogues);
    // The pointer is kept to read back what the windows wrote into the engine's file. It is used
    // only before the engine is given another file at the end of the pass.
    TkwLanguageIniFile *generated = file.get();
    engine->SetLanguageFile(ALanguageFileName, std::move(file));

    QSet<QString> made;
    QStringList loose;
    QStringList *looseTexts = AProbe ? &loose : nullptr;
    // The main window is made before any data file exists. The other windows are made after New,
    // over an open file.
    MakeWindow(*engine, QStringLiteral("TMainForm"), TLanguageFileWindows::MainWindow(), made, looseTexts);
    QDir().mkpath(QFileInfo(ADataFile).absolutePath());
    // Each pass uses its own data file path. Texts that show the file's name therefore differ
    // between the passes and are dropped.
    TVxDBFileBase::Sole()->New(ADataFile, QString());
    {
        // The window list exists only inside this block, so it is destroyed before the data file
        // is closed.
        const TLanguageFileWindows windows;
        for (const TLanguageFileWindows::TWindow &window : windows.Windows())
            MakeWindow(*engine, window.ClassName, window.Make, made, looseTexts);
    }
    // Question sections are counted as made for the coverage check. Each one is written from its
    // fixed texts only when no window already produced a section of that name.
    for (const TLanguageFileWindows::TSectionTexts &question : TLanguageFileWindows::QuestionTexts()) {
        made.insert(question.Section);
        if (generated->SectionExists(question.Section))
            continue;
        TkwSectionWriter writer(*generated, question.Section);
        for (const auto &[key, value] : question.Texts)
            writer.Write(key, value);
    }
    TVxDBFileBase::Sole()->Close(nullptr, false, false);

    // The sections are read only after every window and question has written into the engine's
    // file.
    TWindowTexts texts = ReadWindowTexts(*generated);
    texts.MadeClasses = made;
    texts.LooseTexts = loose;
    // The engine's file is released and the program goes back to English, so the next pass, or the
    // final save, starts from the same state.
    engine->SetLanguageFile(QString(), nullptr);
    UseLocalSettings(QStringLiteral("English"));
    return texts;
}

// A list of empty elements only: nothing to translate (read back, it would
// blank the elements).
bool EmptyList(const QString &AValue)
{
    // For example, "{CrLf}{CrLf} " leaves nothing once the markers are removed and the rest
    // trimmed, so the key is not kept.
    QString rest = AValue;
    return rest.remove(QStringLiteral("{CrLf}")).trimmed().isEmpty();
}

// The texts of AEnglish that AProbe has too, unchanged, but for the texts
// that the windows take from the system or from their state.
QStringList DesignedTextLines(const TWindowTexts &AEnglish, const TWindowTexts &AProbe)
{
    const QStringList derivedTexts = TLanguageFileWindows::DerivedTexts();
    QStringList lines;
    for (const QString &section : AEnglish.Sections) {
        QStringList sectionLines;
        for (const QString &key : AEnglish.Keys.value(section)) {
            const QString value = AEnglish.Values[section].value(key);
            // A key is kept only when the probe pass produced it with the same value. A value
            // changed by the mark, by Local.ini or by the other data file is dropped, and so is a
            // key the probe pass lacks. Entries of DerivedTexts ("Section/Key") are dropped in any
            // case.
            const auto probe = AProbe.Values.value(section).constFind(key);
            if (probe == AProbe.Values.value(section).constEnd() || *probe != value || EmptyList(value)
                || derivedTexts.contains(section + QLatin1Char('/') + key))
                continue;
            sectionLines << key + QLatin1Char('=') + value;
        }
        if (sectionLines.isEmpty())
            continue;
        // A section with no kept key is left out entirely rather than written empty.
        lines << QLatin1Char('[') + section + QLatin1Char(']') << sectionLines << QString();
    }
    return lines;
}

} // namespace

void TLanguageFileBuilder::Build(const QString &AWorkFolder, const QString &AOutputFile, const QString &ASourceRoot)
{
    const QDir work(AWorkFolder);
    // The English pass uses unmarked catalogues, so its texts are those the program shows in
    // English.
    const TWindowTexts english =
        RunPass(QStringLiteral("English.lng"), CatalogueLines(QString()),
                work.filePath(QStringLiteral("English pass/Texts.vktw")), false);
    QStringList notMade;
    // Coverage is checked against the English pass. The probe pass makes windows from the same
    // list.
    for (const QString &windowClass : TLanguageFileSources::WindowClasses(ASourceRoot))
        if (!english.MadeClasses.contains(windowClass))
            notMade << windowClass;
    // For example, two missing classes A and B give "window classes A, B ... texts of them: add a
    // window that makes each".
    if (!notMade.isEmpty())
        throw Exception(QStringLiteral("No window of scripts/languagefile/LanguageFileWindows.cpp makes the window "
                                       "class%1 %2 of the program's sources, so the language files would have no "
                                       "texts of %3: add a window that makes %4.")
                            .arg(notMade.size() == 1 ? QString() : QStringLiteral("es"), notMade.join(QStringLiteral(", ")),
                                 notMade.size() == 1 ? QStringLiteral("it") : QStringLiteral("them"),
                                 notMade.size() == 1 ? QStringLiteral("it") : QStringLiteral("each")));
    // The probe pass is run only after coverage passes. Its marked catalogues and other data file
    // are what the comparison needs.
    const TWindowTexts probe = RunPass(QStringLiteral("Probe.lng"), CatalogueLines(CProbeMark),
                                       work.filePath(QStringLiteral("Probe pass/Other texts.vktw")), true);
    if (!probe.LooseTexts.isEmpty())
        throw Exception(QStringLiteral("The windows show texts of the program's code that no language file can hold, "
                                       "so they would stay English in every language: name the control that shows "
                                       "each, or take the text from a string catalogue.\n%1")
                            .arg(probe.LooseTexts.join(u'\n')));

    QStringList lines = HeaderLines();
    // The catalogues written to the final file are unmarked. Only the window sections come from
    // comparing the two passes.
    lines << CatalogueLines(QString()) << DesignedTextLines(english, probe);
    // Trailing blank lines are removed, so the file ends with its last key.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();

    TkwMultiLang *engine = TkwMultiLang::Sole();
    // The file is made on AOutputFile and given to the engine under the name English.lng. The
    // engine's SaveLanguageFile then writes it.
    auto file = std::make_unique<TkwLanguageIniFile>(AOutputFile);
    file->SetStrings(lines);
    engine->SetLanguageFile(QStringLiteral("English.lng"), std::move(file));
    engine->SaveLanguageFile();
    // Releases the output file from the engine once it has been saved.
    engine->SetLanguageFile(QString(), nullptr);
}

QStringList TLanguageFileBuilder::MergeTranslation(const QString &AEnglishFile, const QString &ATranslationFile)
{
    TkwLanguageIniFile english(AEnglishFile);
    TkwLanguageIniFile translation(ATranslationFile);
    QStringList report;
    QStringList lines;
    // The translation's General section is copied unchanged, so its own header survives the merge.
    lines << QLatin1Char('[') + CGeneral + QLatin1Char(']') << translation.ReadSectionValues(CGeneral) << QString();
    QSet<QString> known;
    for (const QString &section : english.ReadSections()) {
        if (section == CGeneral)
            continue;
        lines << QLatin1Char('[') + section + QLatin1Char(']');
        for (const QString &key : english.ReadSection(section)) {
            // Known keys are matched without regard to case. A translation key that differs from
            // the English one only in case is therefore not reported as dropped.
            known.insert(section.toLower() + QLatin1Char('/') + key.toLower());
            QString value;
            // A value in the translation wins. Only a key the translation lacks falls back to the
            // English text.
            if (std::as_const(translation).ReadString(section, key, value)) {
                lines << key + QLatin1Char('=') + value;
                continue;
            }
            std::as_const(english).ReadString(section, key, value);
            // The leading ";" makes the line an ini comment. It stays unused until the translator
            // removes the ";" and translates the text.
            lines << QLatin1Char(';') + key + QLatin1Char('=') + value;
            report << QStringLiteral("missing: [%1] %2=%3").arg(section, key, value);
        }
        lines << QString();
    }
    // This loop only reports. Keys that the English file lacks were never written into lines, so
    // they are gone from the saved file.
    for (const QString &section : translation.ReadSections()) {
        if (section == CGeneral)
            continue;
        for (const QString &key : translation.ReadSection(section)) {
            if (!known.contains(section.toLower() + QLatin1Char('/') + key.toLower()))
                report << QStringLiteral("dropped: [%1] %2").arg(section, key);
        }
    }
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // The translation file itself is overwritten with the merged lines.
    translation.SetStrings(lines);
    translation.SaveIniFile();
    return report;
}
