#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// Builds the program's English language file, the one a translator starts
// from: the header, the two string catalogues with their English texts, and
// the texts of every form, frame and data module class (the engine's
// templates, GenerateLanguageFile), written by the engine's SaveLanguageFile.
//
// Only texts a window is designed with belong in the file. A text a window
// takes from a string catalogue or from what it shows (a file name, a record)
// is made again at every language switch; read from a language file it would
// replace what the window shows. So the windows are made twice: once in
// English and once with every catalogue text marked and another data file
// open, and only the texts that come out the same both times are kept.
class TLanguageFileBuilder
{
public:
    // Runs both passes in AWorkFolder (their data files are made there) and
    // writes AOutputFile. Raises when a window cannot be made, a class is
    // not the one the window list names, or a window class of the sources
    // under ASourceRoot (TLanguageFileSources) is made by no window.
    static void Build(const QString &AWorkFolder, const QString &AOutputFile, const QString &ASourceRoot);

    // Puts the translation ATranslationFile into the order of AEnglishFile,
    // keeping its header and every value it has for a key of the English
    // file; a key of the English file it lacks is written as a comment with
    // the English text (";Key=English"), to be translated in place; keys the
    // English file no longer has are dropped. Answers the lines that tell
    // what is missing and what was dropped.
    static QStringList MergeTranslation(const QString &AEnglishFile, const QString &ATranslationFile);
};
