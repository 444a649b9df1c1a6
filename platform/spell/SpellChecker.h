#pragma once

#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class Hunspell;

// The spell checker over hunspell. Its files: a folder of dictionaries
// (pairs of "<language>.aff" and "<language>.dic"; when the folder holds
// none, the system's hunspell dictionaries serve), a learning dictionary of
// the user's own words (one a line, UTF-8) and a configuration file (the
// chosen dictionary and the options, INI form). Paths may hold the
// placeholders "%AppDir%", "%AppData%" and "%UserName%".
class TSpellChecker
{
public:
    TSpellChecker();
    ~TSpellChecker();
    TSpellChecker(const TSpellChecker &) = delete;
    TSpellChecker &operator=(const TSpellChecker &) = delete;

    // The values the placeholders stand for.
    static void SetPlaceholders(const QString &AAppDir, const QString &AAppData, const QString &AUserName);
    static QString ExpandPath(const QString &APath);
    // Where the system's dictionaries are looked for when the folder has none.
    static void SetSystemDictionaryFolders(const QStringList &AFolders);

    QString DictionaryFolder() const { return FDictionaryFolder; }
    void SetDictionaryFolder(const QString &APath);
    QString LearningDictionary() const { return FLearningDictionary; }
    void SetLearningDictionary(const QString &APath);
    QString ConfigFile() const { return FConfigFile; }
    void SetConfigFile(const QString &APath);

    // The dictionaries found ("en_US" ...), the folder's first.
    QStringList AvailableDictionaries() const;
    // The chosen dictionary; empty: the first available (English preferred).
    QString Dictionary() const { return FDictionary; }
    void SetDictionary(const QString &AName);

    bool IgnoreUpperCase() const { return FIgnoreUpperCase; }
    void SetIgnoreUpperCase(bool AValue) { FIgnoreUpperCase = AValue; }
    bool IgnoreWordsWithNumbers() const { return FIgnoreWordsWithNumbers; }
    void SetIgnoreWordsWithNumbers(bool AValue) { FIgnoreWordsWithNumbers = AValue; }

    // Reads the configuration file (missing: the defaults).
    void LoadConfig();
    // Writes it through the safe save; false on failure.
    bool SaveConfig() const;

    // True when a dictionary is loaded.
    bool Ready();
    // True for a word spelt right (or ignored by the options, learnt, or
    // ignored for this session). Without a dictionary every word is right.
    bool IsCorrect(const QString &AWord);
    QStringList Suggestions(const QString &AWord);
    // Learns the word for good (the learning dictionary); false when the
    // file cannot be written (the word is still known for this session).
    bool Learn(const QString &AWord);
    // The learnt words.
    QStringList LearntWords() const { return FLearnt; }
    // Forgets a learnt word.
    bool Forget(const QString &AWord);
    // Ignored until the program ends.
    void IgnoreAll(const QString &AWord);

private:
    void Unload();
    bool LoadDictionary();
    void LoadLearnt();
    bool SaveLearnt() const;
    QString DictionaryPath(const QString &AName, const char *AExtension) const;

    std::unique_ptr<Hunspell> FHunspell;
    QString FLoadedDictionary;
    QString FEncoding;
    QString FDictionaryFolder;
    QString FLearningDictionary;
    QString FConfigFile;
    QString FDictionary;
    bool FIgnoreUpperCase = true;
    bool FIgnoreWordsWithNumbers = true;
    QStringList FLearnt;
    QSet<QString> FIgnored;
    bool FLearntLoaded = false;
};
