#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

class TkwAddictSpell;

// The language of the spell checker's dialogs by the program's language.
class TAddictUtils
{
public:
    TAddictUtils() = delete;

    // The dialog language for a primary language ID and its sub-language IDs.
    static QString LanguageName(int APrimaryLangID, const QList<int> &ASubLangIDs);
    static void SetLanguage(TkwAddictSpell &ASpell, int APrimaryLangID, const QList<int> &ASubLangIDs);
};
