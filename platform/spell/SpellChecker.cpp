/*
 * Wraps a hunspell instance that Ready loads on first need. It uses the configured dictionary
 * name, or else the first English or first available one, found in the dictionary folder or the
 * system folders. Placeholder values and system folders live in one process-wide static shared by
 * every checker. Changing the folder, the learning dictionary or the dictionary name drops the
 * loaded instance, so the next check reloads. Learnt words are read once from a UTF-8 file, added
 * to each loaded dictionary and written back by Learn and Forget. Ignored words live only in
 * memory, and words pass to and from hunspell in the dictionary's own encoding.
 */
#include "platform/spell/SpellChecker.h"

#include "platform/core/CodePage.h"
#include "platform/core/SafeSave.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>
#include <QtCore/QSettings>

#include <hunspell.hxx>

namespace {

Q_LOGGING_CATEGORY(lcSpellChecker, "qab.spell")

struct TSpellPlaceholders
{
    QString AppDir;
    QString AppData;
    QString UserName;
    // Defaults to two Linux hunspell locations; SetSystemDictionaryFolders replaces them.
    QStringList SystemFolders{QStringLiteral("/usr/share/hunspell"), QStringLiteral("/usr/share/myspell/dicts")};
};

TSpellPlaceholders &SpellPlaceholders()
{
    // A function-local static, created on first use and shared by every caller.
    static TSpellPlaceholders values;
    return values;
}

const QString SpellConfigGroup = QStringLiteral("Spell");

} // namespace

TSpellChecker::TSpellChecker() = default;

TSpellChecker::~TSpellChecker() = default;

void TSpellChecker::SetPlaceholders(const QString &AAppDir, const QString &AAppData, const QString &AUserName)
{
    TSpellPlaceholders &values = SpellPlaceholders();
    values.AppDir = AAppDir;
    values.AppData = AAppData;
    values.UserName = AUserName;
}

QString TSpellChecker::ExpandPath(const QString &APath)
{
    const TSpellPlaceholders &values = SpellPlaceholders();
    QString path = APath;
    // Placeholders match case-insensitively, and backslashes become slashes before cleanPath
    // collapses ".." and repeated separators. "%AppDir%\dicts\..\spell" with AppDir "/opt/app"
    // gives "/opt/app/spell".
    path.replace(QLatin1String("%AppDir%"), values.AppDir, Qt::CaseInsensitive);
    path.replace(QLatin1String("%AppData%"), values.AppData, Qt::CaseInsensitive);
    path.replace(QLatin1String("%UserName%"), values.UserName, Qt::CaseInsensitive);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(path);
}

void TSpellChecker::SetSystemDictionaryFolders(const QStringList &AFolders)
{
    SpellPlaceholders().SystemFolders = AFolders;
}

void TSpellChecker::SetDictionaryFolder(const QString &APath)
{
    FDictionaryFolder = APath;
    // Dropping the instance makes the next Ready load from the new folder.
    Unload();
}

void TSpellChecker::SetLearningDictionary(const QString &APath)
{
    FLearningDictionary = APath;
    // Clearing the flag makes the next load read the new file.
    FLearntLoaded = false;
    Unload();
}

void TSpellChecker::SetConfigFile(const QString &APath)
{
    // Only stored; nothing is read until LoadConfig.
    FConfigFile = APath;
}

void TSpellChecker::SetDictionary(const QString &AName)
{
    // The same name keeps the loaded dictionary.
    if (FDictionary == AName)
        return;
    FDictionary = AName;
    Unload();
}

QStringList TSpellChecker::AvailableDictionaries() const
{
    QStringList names;
    QStringList folders{ExpandPath(FDictionaryFolder)};
    bool own = false;
    for (const QString &folder : folders) {
        const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.dic")}, QDir::Files, QDir::Name);
        for (const QFileInfo &file : files)
            if (QFileInfo::exists(file.absolutePath() + QLatin1Char('/') + file.completeBaseName() + QStringLiteral(".aff"))) {
                names << file.completeBaseName();
                own = true;
            }
    }
    // The system folders are consulted only when the own folder yields no dictionary, and a name
    // found in several of them is listed once.
    if (!own)
        for (const QString &folder : SpellPlaceholders().SystemFolders) {
            const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.dic")}, QDir::Files, QDir::Name);
            for (const QFileInfo &file : files)
                if (!names.contains(file.completeBaseName())
                    && QFileInfo::exists(file.absolutePath() + QLatin1Char('/') + file.completeBaseName()
                                         + QStringLiteral(".aff")))
                    names << file.completeBaseName();
        }
    return names;
}

QString TSpellChecker::DictionaryPath(const QString &AName, const char *AExtension) const
{
    QStringList folders{ExpandPath(FDictionaryFolder)};
    folders += SpellPlaceholders().SystemFolders;
    // Folders are tried in order, the own folder first, and the first existing file wins.
    for (const QString &folder : folders) {
        const QString path = folder + QLatin1Char('/') + AName + QLatin1String(AExtension);
        if (QFileInfo::exists(path))
            return path;
    }
    return QString();
}

void TSpellChecker::LoadConfig()
{
    const QString file = ExpandPath(FConfigFile);
    // An empty path or a missing file leaves the current settings untouched.
    if (FConfigFile.isEmpty() || !QFileInfo::exists(file))
        return;
    QSettings settings(file, QSettings::IniFormat);
    settings.beginGroup(SpellConfigGroup);
    // Going through SetDictionary unloads the instance when the name changes; a missing key gives
    // an empty name, which means automatic choice. Both options default to true when their keys
    // are absent.
    SetDictionary(settings.value(QStringLiteral("Dictionary")).toString());
    FIgnoreUpperCase = settings.value(QStringLiteral("IgnoreUpperCase"), true).toBool();
    FIgnoreWordsWithNumbers = settings.value(QStringLiteral("IgnoreWordsWithNumbers"), true).toBool();
}

bool TSpellChecker::SaveConfig() const
{
    if (FConfigFile.isEmpty())
        return false;
    // Written by hand as INI text in the Spell group, with true or false values that QSettings
    // reads back through toBool in LoadConfig.
    const QString text = QStringLiteral("[%1]\nDictionary=%2\nIgnoreUpperCase=%3\nIgnoreWordsWithNumbers=%4\n")
                             .arg(SpellConfigGroup, FDictionary, FIgnoreUpperCase ? QStringLiteral("true") : QStringLiteral("false"),
                                  FIgnoreWordsWithNumbers ? QStringLiteral("true") : QStringLiteral("false"));
    const QString file = ExpandPath(FConfigFile);
    QDir().mkpath(QFileInfo(file).absolutePath());
    return TSafeSave::TryWriteFile(file, text.toUtf8());
}

void TSpellChecker::Unload()
{
    FHunspell.reset();
    FLoadedDictionary.clear();
}

bool TSpellChecker::LoadDictionary()
{
    QString name = FDictionary;
    const QStringList available = AvailableDictionaries();
    // An empty or unavailable name falls back to the first name starting with "en" in any case,
    // else the first available one. With ["de_DE", "en_GB", "en_US"], "en_GB" is chosen.
    if (name.isEmpty() || !available.contains(name)) {
        name.clear();
        for (const QString &candidate : available)
            if (candidate.startsWith(QLatin1String("en"), Qt::CaseInsensitive)) {
                name = candidate;
                break;
            }
        if (name.isEmpty() && !available.isEmpty())
            name = available.first();
    }
    // Finding no dictionary returns false, which leaves Ready false, and IsCorrect then accepts
    // every word.
    if (name.isEmpty())
        return false;
    const QString aff = DictionaryPath(name, ".aff");
    const QString dic = DictionaryPath(name, ".dic");
    if (aff.isEmpty() || dic.isEmpty())
        return false;
    // File paths are converted with QFile::encodeName for the file system.
    FHunspell = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData());
    FEncoding = QString::fromStdString(FHunspell->get_dict_encoding());
    FLoadedDictionary = name;
    // Learnt words are added to each new instance so hunspell itself accepts them.
    LoadLearnt();
    for (const QString &word : std::as_const(FLearnt))
        FHunspell->add(TCodePage::Encode(word, FEncoding == QLatin1String("UTF-8") ? QStringLiteral("UTF-8") : FEncoding)
                           .toStdString());
    return true;
}

bool TSpellChecker::Ready()
{
    // A failed load leaves FHunspell null, so every later call tries to load again.
    return FHunspell || LoadDictionary();
}

void TSpellChecker::LoadLearnt()
{
    // The file is read at most once per learning-dictionary path; the flag is set before opening,
    // so a file that cannot be opened is not retried.
    if (FLearntLoaded)
        return;
    FLearntLoaded = true;
    FLearnt.clear();
    QFile file(ExpandPath(FLearningDictionary));
    if (FLearningDictionary.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        // Lines are trimmed, and blank lines, '#' lines and duplicates are dropped.
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')) && !FLearnt.contains(line))
            FLearnt << line;
    }
}

bool TSpellChecker::SaveLearnt() const
{
    if (FLearningDictionary.isEmpty())
        return false;
    const QString file = ExpandPath(FLearningDictionary);
    QDir().mkpath(QFileInfo(file).absolutePath());
    QString error;
    // Words are saved one per line with a trailing newline, and a failed write is logged with its
    // error.
    const bool ok = TSafeSave::TryWriteFile(file, (FLearnt.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(), &error);
    if (!ok)
        qCWarning(lcSpellChecker) << "The learning dictionary is not saved:" << error;
    return ok;
}

bool TSpellChecker::IsCorrect(const QString &AWord)
{
    const QString word = AWord.trimmed();
    // Checks run cheapest first, and an empty or session-ignored word passes before any dictionary
    // is loaded.
    if (word.isEmpty() || FIgnored.contains(word))
        return true;
    // A word with case that equals its upper-case form passes, so "NASA" passes but "123" does
    // not; the digit rule covers "123".
    if (FIgnoreUpperCase && word == word.toUpper() && word != word.toLower())
        return true;
    if (FIgnoreWordsWithNumbers && std::any_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); }))
        return true;
    // Without a dictionary every remaining word is accepted.
    if (!Ready())
        return true;
    if (FLearnt.contains(word))
        return true;
    const QString codePage = FEncoding == QLatin1String("UTF-8") ? QStringLiteral("UTF-8") : FEncoding;
    return FHunspell->spell(TCodePage::Encode(word, codePage).toStdString());
}

QStringList TSpellChecker::Suggestions(const QString &AWord)
{
    QStringList out;
    if (!Ready())
        return out;
    const QString codePage = FEncoding == QLatin1String("UTF-8") ? QStringLiteral("UTF-8") : FEncoding;
    // Suggestions come back in the dictionary's encoding and are decoded to QString; without a
    // dictionary the list is empty.
    for (const std::string &suggestion : FHunspell->suggest(TCodePage::Encode(AWord, codePage).toStdString()))
        out << TCodePage::Decode(QByteArray::fromStdString(suggestion), codePage);
    return out;
}

bool TSpellChecker::Learn(const QString &AWord)
{
    const QString word = AWord.trimmed();
    // A newline would break the one-word-per-line file, so such words are refused.
    if (word.isEmpty() || word.contains(QLatin1Char('\n')))
        return false;
    LoadLearnt();
    if (!FLearnt.contains(word))
        FLearnt << word;
    // A loaded instance learns the word at once; otherwise LoadDictionary adds it later from
    // FLearnt.
    if (FHunspell)
        FHunspell->add(TCodePage::Encode(word, FEncoding == QLatin1String("UTF-8") ? QStringLiteral("UTF-8") : FEncoding)
                           .toStdString());
    // The word stays learnt in memory even when saving fails.
    return SaveLearnt();
}

bool TSpellChecker::Forget(const QString &AWord)
{
    LoadLearnt();
    // An exact, untrimmed match is removed; when nothing matched, the result is false and nothing
    // is written.
    if (!FLearnt.removeAll(AWord))
        return false;
    if (FHunspell)
        FHunspell->remove(TCodePage::Encode(AWord, FEncoding == QLatin1String("UTF-8") ? QStringLiteral("UTF-8") : FEncoding)
                              .toStdString());
    return SaveLearnt();
}

void TSpellChecker::IgnoreAll(const QString &AWord)
{
    // Trimmed so it matches IsCorrect's lookup; kept only in memory.
    FIgnored.insert(AWord.trimmed());
}
